#include "main_window/Formularios.h"

#include "main_window/Aumento.h"
#include "main_window/Portada.h"

#include <QPointer>

namespace {
QPointer<Portada> g_portada;
QPointer<Aumento> g_aumento;
} // namespace

Portada *portada()
{
    if (!g_portada)
        g_portada = new Portada;
    return g_portada;
}

Aumento *aumento()
{
    if (!g_aumento)
        g_aumento = new Aumento(portada());
    return g_aumento;
}

void DescargarFormularios()
{
    delete g_aumento.data();
    delete g_portada.data();
}
