#pragma once
// Opening a file for reading only when it is a regular file, and never
// waiting for it: a FIFO in the place of a data file, a language file, a
// picture or a text would block the program on opening or on reading, and a
// device could be read for ever.
#include <QByteArray>
#include <QFile>
#include <QString>

// A read-only descriptor of `ruta` (links followed) when it names a regular
// file; -1 otherwise, with errno set (EISDIR for a folder, EINVAL for a
// FIFO, a device or a socket). Reads on it block as usual.
int AbrirDescriptorRegular(const QString &ruta);

// The same in `archivo`, which owns the descriptor: false (and `archivo`
// left closed) when `ruta` is not a regular file or cannot be opened.
bool AbrirArchivoRegular(const QString &ruta, QFile &archivo);

// Every byte of the regular file `ruta`; false when it is no regular file or
// cannot be opened or read.
bool LeerArchivoRegular(const QString &ruta, QByteArray &bytes);
