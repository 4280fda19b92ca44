#include "main_window/Portada.h"

void Portada::ConectarVisor()
{
}
