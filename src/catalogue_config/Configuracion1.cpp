#include "catalogue_config/Configuracion1.h"

void AbrirConfiguracion()
{
}
