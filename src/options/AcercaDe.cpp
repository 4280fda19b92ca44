#include "options/AcercaDe.h"

void AbrirAcercaDe()
{
}
