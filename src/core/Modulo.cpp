#include "core/Modulo.h"

const TablaTextos::Fila &TablaTextos::FilaVacia()
{
    static const Fila vacia;
    return vacia;
}

void VaciarTabla(TablaTextos &tabla)
{
    // Only the rows reached so far can hold a text; they stay allocated for
    // the next fill, which usually writes the same rows again.
    for (std::size_t f = 0; f < MaxSistemas; ++f)
        if (tabla.FilaReservada(f))
            for (QString &celda : tabla[f])
                if (!celda.isNull())
                    celda = QString();
}

QString Celda(const TablaTextos &tabla, int fila, int columna)
{
    if (fila < 0 || fila >= MaxSistemas || columna < 0 || columna >= MaxColumnas)
        return QString();
    return tabla[size_t(fila)][size_t(columna)];
}

namespace {

std::unique_ptr<Modulo> &instancia()
{
    static std::unique_ptr<Modulo> m;
    return m;
}

} // namespace

Modulo &modulo()
{
    auto &m = instancia();
    if (!m)
        m = std::make_unique<Modulo>();
    return *m;
}

Modulo &NuevoModulo()
{
    instancia() = std::make_unique<Modulo>();
    return *instancia();
}
