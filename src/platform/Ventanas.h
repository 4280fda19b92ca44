#pragma once
// Closing another program's window by its title.
#include <QString>

// True when the program shows its windows on an X11 display.
bool HayPantallaX11();

// Asks every top-level window whose title is exactly `titulo` to close, as
// its close box would. Returns how many were asked; does nothing (0) where no
// X11 display is in use.
//
// The first call looks at every window once; from then on the display's
// windows are followed through the X server's events, so that a call when
// no window appeared, vanished or changed its title since the last one
// costs no request to the server. SoltarVentanas() ends that following.
int CerrarVentanaPorTitulo(const QString &titulo);

// Stops following the display's windows until the next
// CerrarVentanaPorTitulo: the waits call it when they end.
void SoltarVentanas();
