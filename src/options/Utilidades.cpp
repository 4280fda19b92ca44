#include "options/Utilidades.h"

void AbrirUtilidades()
{
}
