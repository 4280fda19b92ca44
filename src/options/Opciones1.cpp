#include "options/Opciones1.h"

void AbrirOpciones()
{
}
