#include "shared_windows/VentanaPrincipal.h"

#include <QPointer>

namespace {

QPointer<VentanaPrincipal> &Registrada()
{
    static QPointer<VentanaPrincipal> ventana;
    return ventana;
}

} // namespace

VentanaPrincipal::VentanaPrincipal(QWidget *parent, Qt::WindowFlags banderas) : QWidget(parent, banderas)
{
    Registrada() = this;
}

VentanaPrincipal::~VentanaPrincipal()
{
    // Forgotten before its controls go: nothing may ask it anything then.
    if (Registrada() == this)
        Registrada() = nullptr;
}

VentanaPrincipal *ventanaPrincipal()
{
    return Registrada();
}
