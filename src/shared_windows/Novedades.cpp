/*
 * Holds the single Novedades, made on the first call and shared by all windows.
 */
#include "shared_windows/Novedades.h"

Novedades &novedades()
{
    static Novedades unica;
    return unica;
}
