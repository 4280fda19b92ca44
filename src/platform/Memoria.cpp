/*
 * Gives the heap's freed pages back to the system, but only where glibc is in use.
 */
#include "platform/Memoria.h"

#include <malloc.h>

void DevolverMemoriaLibre()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}
