#pragma once
// Every rewrite of a data file goes through here. A writer first takes the
// lock (the file Kelvan.lck) of every folder its edit touches: the program
// folder's, and that of each folder a data file links into, always in the
// order of the folders' real paths. Only then does it read, change and
// write its files, so two running copies of the program never mix their
// data, even through links to one shared file.
// The new lines of a file are written to a scratch file beside it, flushed
// to disk and renamed over the old file in one step; an edit of several
// files writes every scratch file before it renames any, and renames them
// in the order given. A line the edit keeps is written back byte for byte
// (LineasArchivo). A file that is a link is replaced at its real place
// (the link stays), with its mode; a file the user cannot write is
// refused. A line the edit added or changed that holds a control
// character is refused (TextoSinControles). On a failure no scratch file
// stays, and no file is touched (only a rename refused after another one
// went through, which takes a change of the folder by someone else in
// between, leaves the files renamed before it).
#include "core/Texto.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Name of the scratch file of a rewrite in the program folder. An edit of
// several files writes its second and further files under their own names
// followed by ".tmp" (Kelvan.rom.tmp), as all of them must exist at once.
// In a folder that a data file links into, the scratch file gets a new
// name of its own instead (ReemplazoArchivo).
inline const QString ArchivoTemporalReescritura = QStringLiteral("Kelvan.tmp");

// The lock file of a folder whose data files are edited.
inline const QString ArchivoCerrojo = QStringLiteral("Kelvan.lck");

// How long a writer waits for another copy of the program to finish its
// rewrite before it gives up (the failure is reported like any other).
constexpr int EsperaCerrojoMs = 5000;

// One file of an edit.
struct EdicionArchivo {
    QString Ruta;
    // Changes the file's lines; false when it finds nothing to change.
    std::function<bool(QStringList &)> Edicion;
    // When this edit finds nothing, no file of the whole edit is written.
    bool Obligatoria = false;
    // A missing file reads as no lines and is created.
    bool PuedeFaltar = false;
};

enum class ResultadoEdicion {
    Hecha,      // every file whose lines changed was rewritten
    NoAplicada, // no edit applied, or an obligatory one found nothing
    Fallo,      // a file could not be read or written, or a new line was refused
};

// Under the locks of every folder involved: reads every file, applies the
// edits, and rewrites the files whose lines changed, renamed in the order
// of `ediciones`. `escritos` (when given) gets the paths of the files
// rewritten, `error` why it failed. Nothing is written unless the result
// is Hecha.
ResultadoEdicion EditarArchivos(const QList<EdicionArchivo> &ediciones, QStringList *escritos = nullptr,
                                QString *error = nullptr);

// Tests only: when set, called between two renames of an edit of several
// files, where a test ends the process as a crash would.
inline void (*PruebaEntreReemplazos)() = nullptr;

// Reads `ruta` as lines, lets `cambiar` edit them, and writes them back.
// `cambiar` returns false to leave the file alone (its own failure); the
// whole call then returns false as well.
bool ModificarArchivo(const QString &ruta, const std::function<bool(QStringList &)> &cambiar,
                      QString *error = nullptr);

// Writes `lineas` (UTF-8, CR LF) as the whole content of `ruta`, which may
// be missing. False (and `error` set, when given) if anything failed;
// `ruta` is then untouched.
bool ReescribirArchivo(const QString &ruta, const QStringList &lineas, QString *error = nullptr);

// Writes to standard error that a save of `rutas` (the files it meant to
// change) failed, and `motivo`, the reason the writer gave: one line that a
// user reporting a problem can quote. What the user is told on screen is
// the window's own notice.
void InformarGrabacionFallida(const QStringList &rutas, const QString &motivo);
