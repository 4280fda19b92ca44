#pragma once
// The edits of configuration step 1 on the catalogue files and the ROM
// database: adding a system (Kelvan.sye and Kelvan.rom) or an emulator
// (Kelvan.sye), a system's extension lines and the systems' and emulators'
// web-address lines (Kelvan.sye, and Kelvan.emu when configured).
//
// The functions on `lineas` edit a file's lines in memory. Lines are found
// by whole lines or fixed prefixes, case-sensitively; every line the edit
// does not name is kept as it was. They return false when they found
// nothing to edit, and then leave `lineas` exactly as it was.
//
// The ...EnArchivos functions read every file an edit touches, apply the
// edits in memory and only then rewrite the files that changed, all in one
// call of EditarArchivos: every new file is written before any replaces its
// old one, so a failure leaves every file as it was and the catalogue and
// the ROM database never disagree.
#include "core/EdicionCatalogo.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The name a new system or emulator may have: not empty, no "," and no
// double quote, no line break, and not beginning with "[", "'" or
// "Parametros" (each would break the grammar of Kelvan.sye or Kelvan.rom).
bool NombreCatalogoAdmisible(const QString &nombre);

// The block a new system gets in Kelvan.sye: "-" and the name, "WEB1=",
// "*.ZIP", "'" and the closing line.
QStringList BloqueSistemaNuevo(const QString &nombre);

// Kelvan.sye: the block of a new system before the end line.
bool AnadirSistemaCatalogo(QStringList &lineas, const QString &nombre);

// Kelvan.rom: a new empty section (the name and "'") before the end line.
// A section of that name that the readers find whole (one an addition cut
// short left behind) serves the system as it is: true, nothing added.
bool AnadirSistemaBaseDatos(QStringList &lineas, const QString &nombre);

// Kelvan.sye: "+" and the name, then "WEB2=", in front of the closing line
// (the first line beginning "'-") after the first line equal to
// `lineaSistema`; the new emulator is the last of its system.
bool AnadirEmuladorCatalogo(QStringList &lineas, const QString &lineaSistema, const QString &nombre);

// The extension lines for the text typed in the extensions box: the text
// cut at every ",", each piece upper-cased after "*.", blanks kept, in the
// typed order; empty pieces are skipped.
QStringList LineasExtensiones(const QString &texto);

// The extensions offered for editing: the text after the last "." of each
// line, each followed by ",". The box shows it without its last character.
QString CadenaExtensiones(const QStringList &lineasExt);

// In the block of `sistema` (the first line "-" and the name): its first
// "WEB1" line, found before the first line beginning "'", is followed by
// `lineasExt` and one "'"; the old lines after the "WEB1" line up to and
// including that first "'" line go. When that line is the block's closing
// line (a configured system without emulators), the closing line stays.
// False when the block or its "WEB1" line is missing.
bool CambiarExtensiones(QStringList &lineas, const QString &sistema, const QStringList &lineasExt);

// The line "WEB1=" and `direccion` right after the first line "-" and the
// name of `sistema`: it replaces the "WEB1" line there, or is inserted
// when the next line is not one.
bool CambiarWebSistema(QStringList &lineas, const QString &sistema, const QString &direccion);

// The same for "WEB2=" after the line "+" and the name of `emulador`,
// inside the block of `sistema` only (up to its closing line).
bool CambiarWebEmulador(QStringList &lineas, const QString &sistema, const QString &emulador,
                        const QString &direccion);

// Reads every file, applies the edits (EdicionArchivo, Reescritura.h),
// then rewrites the changed files. Hecha when at least one file was
// rewritten (`escritos` gets their paths), NoAplicada when no edit changed
// anything or an obligatory one found nothing (nothing written), Fallo
// when a file could not be read or written (every file is then as it was).
ResultadoEdicion EditarArchivosJuntos(const QList<EdicionArchivo> &ediciones, QStringList *escritos = nullptr,
                                      QString *error = nullptr);

// The edits of step 1 on the program's folder `dir` (ending with "/").
// Adding a system needs the end line in Kelvan.sye, and in Kelvan.rom
// unless the system's section is there already: without it, nothing is
// written (NoAplicada). Adding renames Kelvan.rom first, deleting
// Kelvan.sye first: a system of Kelvan.sye has its section in Kelvan.rom
// whenever either process stops.
ResultadoEdicion AnadirSistemaEnArchivos(const QString &dir, const QString &nombre, QString *error = nullptr);
ResultadoEdicion AnadirEmuladorEnArchivos(const QString &dir, const QString &lineaSistema,
                                          const QString &nombre, QString *error = nullptr);
// Kelvan.sye's block of `sistema` and its section and parameter records in
// Kelvan.rom. Without that block whole in Kelvan.sye, nothing is written
// (NoAplicada).
ResultadoEdicion BorrarSistemaEnArchivos(const QString &dir, const QString &sistema,
                                         QString *error = nullptr);
// Kelvan.sye, and Kelvan.emu too when `configurado`. `escritos` as above.
ResultadoEdicion CambiarExtensionesEnArchivos(const QString &dir, const QString &sistema,
                                              const QStringList &lineasExt, bool configurado,
                                              QStringList *escritos = nullptr, QString *error = nullptr);
ResultadoEdicion CambiarWebSistemaEnArchivos(const QString &dir, const QString &sistema,
                                             const QString &direccion, bool configurado,
                                             QStringList *escritos = nullptr, QString *error = nullptr);
// Kelvan.sye and Kelvan.emu (which keeps its content when it does not hold
// the pair).
ResultadoEdicion CambiarWebEmuladorEnArchivos(const QString &dir, const QString &sistema,
                                              const QString &emulador, const QString &direccion,
                                              QStringList *escritos = nullptr, QString *error = nullptr);
