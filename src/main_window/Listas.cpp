// The system, emulator and ROM lists' handlers.
#include "core/Modulo.h"
#include "main_window/Portada.h"

void Portada::Combo1_Click()
{
}

void Portada::Combo2_Click()
{
}

void Portada::Lista1_Click()
{
}
