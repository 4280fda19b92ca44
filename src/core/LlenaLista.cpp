// Building the ROM list and its information line.
#include "core/Modulo.h"
#include "main_window/Portada.h"

void Portada::Llena_Lista()
{
}

void Portada::LLena_INFO()
{
}
