#pragma once
// Closing another program's window by its title.
#include <QString>

// True when the program shows its windows on an X11 display.
bool HayPantallaX11();

// Asks every top-level window whose title is exactly `titulo` to close, as
// its close box would. Returns how many were asked; does nothing (0) where no
// X11 display is in use.
int CerrarVentanaPorTitulo(const QString &titulo);
