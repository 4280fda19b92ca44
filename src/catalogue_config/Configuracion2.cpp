#include "catalogue_config/Configuracion2.h"

void AbrirConfiguracion2()
{
}
