#pragma once
// Every rewrite of a data file goes through here: the new lines are written
// to Kelvan.tmp beside the file, flushed to disk, and Kelvan.tmp is renamed
// over the old file in one step. On any failure the old file is left as it
// was and Kelvan.tmp is removed.
#include "core/Texto.h"

#include <QString>
#include <QStringList>

// Name of the scratch file of every rewrite.
inline const QString ArchivoTemporalReescritura = QStringLiteral("Kelvan.tmp");

// Writes `lineas` (UTF-8, CR LF) as the new content of `ruta`. Returns false
// and sets `error` (when given) if anything failed; `ruta` is then untouched.
bool ReescribirArchivo(const QString &ruta, const QStringList &lineas, QString *error = nullptr);

// Reads `ruta` as lines, lets `cambiar` edit them, and writes them back with
// ReescribirArchivo. `cambiar` returns false to leave the file alone (its
// own failure); the whole call then returns false as well.
template <typename F>
bool ModificarArchivo(const QString &ruta, F &&cambiar, QString *error = nullptr);

template <typename F>
bool ModificarArchivo(const QString &ruta, F &&cambiar, QString *error)
{
    QStringList lineas;
    if (!LeerLineas(ruta, lineas)) {
        if (error)
            *error = QStringLiteral("cannot read ") + ruta;
        return false;
    }
    if (!cambiar(lineas)) {
        if (error && error->isEmpty())
            *error = QStringLiteral("nothing to change in ") + ruta;
        return false;
    }
    return ReescribirArchivo(ruta, lineas, error);
}
