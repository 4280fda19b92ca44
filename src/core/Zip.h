#pragma once
// Unpacking a ZIP archive for a launch.
#include "core/Interlocutor.h"

#include <QString>
#include <QStringList>

struct ResultadoZip {
    // The unpacking failed: the archive could not be opened, or a member
    // could not be read or written. Members the user chose not to unpack do
    // not count.
    bool fallo = false;
    QStringList archivos; // names written into the folder, in archive order
    int omitidos = 0;     // existing files kept, members left without a password
    int descartados = 0;  // folders, links and names that are no file name
};

// The overwrite question, asked of `quien` (the file is kept without
// anyone to ask): `archivo` is the existing file's path.
RespuestaReemplazo UzReemplazar(Interlocutor *quien, const QString &archivo);
// The password question, asked of `quien`: false without asking while the
// shared `SinClave` is set; an empty answer (or no one to ask) sets it and
// gives false; otherwise `clave` holds the answer.
bool UzClave(Interlocutor *quien, QString &clave);

// Unpacks every member of `archivo` directly into the folder `destino`, each
// under the last part of its name (after "/" and "\"). Folders, links and
// the names "", "." and ".." are not unpacked; nothing is written outside
// `destino` nor through a link. The questions go to `quien`.
ResultadoZip Descomprimir(const QString &archivo, const QString &destino, Interlocutor *quien = nullptr);
