#pragma once

// Gives the heap's free pages back to the system. glibc keeps what was
// freed in each of its malloc arenas, each as large as the most it ever
// held, until it is asked to trim them; elsewhere this does nothing.
void DevolverMemoriaLibre();
