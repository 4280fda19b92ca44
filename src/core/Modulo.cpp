#include "core/Modulo.h"

void VaciarTabla(TablaTextos &tabla)
{
    // Most cells of a catalogue's tables are empty: only the others are
    // written, so clearing a table is mostly reading it.
    for (auto &fila : tabla)
        for (QString &celda : fila)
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
