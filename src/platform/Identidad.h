#pragma once

#include <QString>

#include <sys/types.h>
#include <time.h>

// What tells a file apart from its later versions: the file (device and
// inode), its size and its change and modification times.
struct Identidad {
    dev_t dispositivo = 0;
    ino_t nodo = 0;
    off_t tamano = 0;
    timespec cambio{};
    timespec modificacion{};
};

// The identity of the file at `ruta` (followed through links); false when
// it cannot be had.
bool IdentidadDe(const QString &ruta, Identidad &id);

bool MismaIdentidad(const Identidad &a, const Identidad &b);

// The time now, to hold a reading's identity against (IdentidadFiable).
timespec AhoraReal();

// Whether a later change of the file is bound to show in its identity:
// its times must be older than `lectura` (taken before the file was read)
// by more than the coarsest stamp a file system gives (FAT: 2 s) plus a
// clock tick. A change made just after the reading of a file changed more
// recently could leave the same size and times behind.
bool IdentidadFiable(const Identidad &id, const timespec &lectura);
