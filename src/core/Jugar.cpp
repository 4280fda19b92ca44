// Launching the selected emulator on the selected ROM.
#include "core/Modulo.h"
#include "main_window/Portada.h"

void Portada::Jugar()
{
}
