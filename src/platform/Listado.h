#pragma once
// Fast folder listings: one readdir pass, entries measured through the open
// folder. QDir builds a QFileInfo per entry, which is far slower on the
// folders of tens of thousands of archives that arcade sets come in.
#include <QByteArray>
#include <QString>

#include <vector>

struct EntradaCarpeta {
    QString nombre;         // as on disk
    bool esCarpeta = false; // a directory, or a link to one
    bool esArchivo = false; // anything else that is not a directory: regular
                            // files, links to them and dangling links
    qint64 tamano = -1;     // bytes; -1 when not measured or not measurable
};

// Lists `carpeta` without "." and "..", and without hidden (dot) entries.
// With `medir`, every non-directory entry gets its size (a link is
// followed; one that leads nowhere keeps -1). Without it, entries are only
// typed, which costs no system call where the file system reports types.
// A large folder is measured by a few threads, batch by batch while it is
// still being read; they end before the call returns. The order is the
// file system's. False when the folder cannot be read.
//
// A name that is not valid UTF-8 has no text that names it again: such an
// entry is left out, and goes to `sinUtf8` (when given) typed, unmeasured,
// with its name as NombreVisible shows it.
bool ListarCarpeta(const QString &carpeta, bool medir, std::vector<EntradaCarpeta> &entradas,
                   std::vector<EntradaCarpeta> *sinUtf8 = nullptr);

// True when the bytes of a name are valid UTF-8, that is, its text names
// the same entry again.
bool NombreUtf8(const QByteArray &nombre);

// A name's bytes for showing: valid UTF-8 as text, every other byte as
// "\xHH" (hexadecimal, upper case).
QString NombreVisible(const QByteArray &nombre);

// Size in bytes of the file at `ruta` (links followed), or -1 when it does
// not exist or is a directory.
qint64 TamanoArchivo(const QString &ruta);

// The name of the entry of `carpeta` that equals `nombre` ignoring case:
// `nombre` itself when it exists as written, else the first such entry in
// listing order (of names equal but for case, the smallest by exact
// comparison; names that are not valid UTF-8 never match). Empty when there
// is none or the folder cannot be read. An empty `carpeta` is the current
// folder.
//
// The names of the folders looked in last are kept, case-blind, and read
// again when the folder has changed since (its identity or its times), so
// a look in a large folder costs about one stat call.
QString BuscarEntradaSinMayusculas(const QString &carpeta, const QString &nombre);

// Starts reading the case-blind names of `carpeta` on a thread of its own,
// unless they are kept already: a later BuscarEntradaSinMayusculas there
// (the first snapshot of a list) finds them ready, or waits only for what
// is left of the reading.
void PrepararBusquedaSinMayusculas(const QString &carpeta);
