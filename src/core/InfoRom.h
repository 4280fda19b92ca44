#pragma once
// The information line of the selected ROM (name, size, kind) and the
// snapshot picture that goes with it.
#include "core/BaseDatosRom.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

// The path of `nombre` inside `carpeta` (ending with "/", or empty for the
// current folder), both matched to the names on disk ignoring case, an
// exact name first. Empty when it does not exist, or when `nombre` could
// name no entry of the folder itself (NombreRomAdmisible).
QString RutaEnCarpeta(const QString &carpeta, const QString &nombre);

// Starts reading the names of the snapshot folder `carpeta` (as
// RutaEnCarpeta finds it) on a thread of its own, for the case-blind look
// of the list's first snapshot. Nothing for an empty folder (the current
// one).
void PrepararCapturas(const QString &carpeta);

// A size in whole kilobytes as the information line shows it: rounded half
// up, grouped in threes with the thousands separator of `locale` (the
// user's), and no digit at all under half a kilobyte.
QString FormatoKilobytes(qint64 bytes, const QLocale &locale = QLocale::system());

// The information line for the list entry `texto`. The entry stands for
// the first record whose description it equals; otherwise it is the ROM's
// own name. Nothing (the line stays as it is) for a digit without a line,
// a name that NombreRomAdmisible refuses, a file that cannot be found or
// measured, or a described archive of the ZIP digits under half a kilobyte
// (its size has no number to show).
//
// `ArchOrig` and `ArchMay`, when given, are the listing of `carpetaROM` that
// the ROM list was built from: the file's name on disk is looked up there
// first (NombreListado), which spares a scan of a large folder when a
// record's upper-case name differs in case from the file's.
//
// Sizes are written with the separators of `locale` (FormatoKilobytes).
//
// With `unaMirada` (the turns of a wait) the file is looked at once: under
// its name in the listing, in `carpetaROM` taken as it is on disk; nothing
// is looked up without regard to case and no folder is listed. Then
// `medido`, when given, gets that file's path and the size the line was
// made from; an empty path when the line measures no file (it then depends
// on nothing on disk).
struct ArchivoMedido {
    QString ruta;
    qint64 bytes = -1;
};
std::optional<QString> LineaInfoRom(const QString &texto, const RegistrosBD &registros, int modo,
                                    const QString &carpetaROM, const QStringList &ArchOrig = {},
                                    const QStringList &ArchMay = {},
                                    const QLocale &locale = QLocale::system(), bool unaMirada = false,
                                    ArchivoMedido *medido = nullptr);

// The name in a folder listing (ArchOrig as on disk, ArchMay the same
// upper-cased, in listing order) that equals `nombre`: exactly, else
// ignoring case, the first in listing order. Empty when it is not listed.
QString NombreListado(const QStringList &ArchOrig, const QStringList &ArchMay, const QString &nombre);

// The path of the database name `nombre` in the ROM folder `carpeta` (as
// found on disk, ending with "/"), as RutaCorta(carpeta + nombre) finds it:
// the name as written when it is there, else an entry equal to it but for
// case. When `carpetaListado` is that same folder, `ArchOrig` and `ArchMay`
// are the listing the ROM list was made from: a file listed in another
// case is taken from there while it is still on disk, so a large folder is
// not read through to find it. Empty when there is no such entry.
QString RutaRegistroEnCarpeta(const QString &carpeta, const QString &nombre, const QString &carpetaListado,
                              const QStringList &ArchOrig, const QStringList &ArchMay);

// The snapshot's file name, without folder and ".GIF": for the record's
// name when the entry is described, else for the entry's text. Empty (the
// black picture) when the name cannot be made: NombreRomAdmisible refuses
// the record's name or the text, or there is no "." where the part before
// it is wanted. Nothing for a digit that loads no picture.
std::optional<QString> NombreCaptura(const QString &texto, const RegistrosBD &registros, int modo);

// The snapshot to show for the entry: the GIF's path in `carpetaIMG`, or
// empty for the black picture (no name, or no such file). Nothing: the
// digit loads no picture and the previous one stays.
std::optional<QString> ArchivoCaptura(const QString &texto, const RegistrosBD &registros, int modo,
                                      const QString &carpetaIMG);
