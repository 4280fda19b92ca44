#pragma once
// File-system calls that Qt has no portable form for.
#include <QFile>
#include <QString>

// Resolves each component of `ruta` to its name on disk, ignoring case (an
// exact match is preferred). A path that does not exist gives an empty text.
// A relative path is taken from the current folder and stays relative.
// A final "/" is kept.
QString RutaCorta(const QString &ruta);

// The user's temporary folder, ending with "/"; empty when the folder the
// environment names (TMPDIR, else /tmp) does not exist.
QString DirectorioTemporalSistema();

// The temporary folder the environment names, whether or not it exists.
QString DirectorioTemporalPedido();

// True when the path is a directory (not a link to one) owned by this user.
bool EsDirectorioPropio(const QString &ruta);

// Makes a directory readable and writable by its owner only.
bool CrearDirectorioPrivado(const QString &ruta);

// True when the path is a directory (not a link to one) owned by this user
// that no one else may enter (no rights for the group or others).
bool EsDirectorioPrivado(const QString &ruta);

// Makes a new directory readable and writable by its owner only, named
// `prefijo` followed by six letters or digits chosen so that nothing of that
// name was there. Its path, or an empty text when it cannot be made.
QString CrearDirectorioPrivadoNuevo(const QString &prefijo);
