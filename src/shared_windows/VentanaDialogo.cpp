/*
 * Gives each dialog of this kind a system menu and close button, and the skin's Icono picture as
 * its window icon.
 */
#include "shared_windows/VentanaDialogo.h"

#include "shared_windows/Recursos.h"

#include <QIcon>

VentanaDialogo::VentanaDialogo(const char *nombre, int anchoTwips, int altoTwips, QWidget *propietario)
    : Formulario(nombre, anchoTwips, altoTwips, propietario,
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setWindowIcon(QIcon(PixmapSkin(QStringLiteral("Icono"))));
}
