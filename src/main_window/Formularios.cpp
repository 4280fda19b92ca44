/*
 * Keeps one main window and one Aumento window, each made on first request; the Aumento is given
 * the main window.
 */
#include "main_window/Formularios.h"

#include "main_window/Aumento.h"
#include "main_window/Portada.h"
#include "shared_windows/Unica.h"

namespace {
Unica<Portada> g_portada;
Unica<Aumento> g_aumento;
} // namespace

Portada *portada()
{
    return g_portada.Obtener();
}

Aumento *aumento()
{
    // Asking for the Aumento also brings the main window into being, since it is passed in.
    return g_aumento.Obtener(portada());
}

void DescargarFormularios()
{
    delete g_aumento.Cargada();
    delete g_portada.Cargada();
}
