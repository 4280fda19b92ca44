#include "core/Modulo.h"

void VaciarTabla(TablaTextos &tabla)
{
    for (auto &fila : tabla)
        fila.fill(QString());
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
