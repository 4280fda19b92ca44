#pragma once
// Deleting systems and emulators from the catalogue files and the ROM
// database, line by line.
//
// The Quitar... functions edit the lines of a file in memory: they find
// what they remove by whole lines or fixed prefixes (case-sensitive, the
// ROM database's parameter records' system ignoring case), drop only those
// lines and leave every other line as it was. They return true when they
// removed something; false leaves `lineas` exactly as it was.
//
// The Borrar... functions read a file, apply one of them and rewrite the
// file through the one writer of Reescritura.h.
#include "core/Reescritura.h"

#include <QString>
#include <QStringList>

#include <functional>

// The closing line of a system block: "'" followed by 70 "-".
QString LineaCierreBloque();

// Whether `linea` closes a system block (begins "'-").
bool EsCierreBloque(const QString &linea);

// Where a system's block stands in a catalogue's lines, and an emulator's
// "+" line inside it.
struct LugarBloque {
    qsizetype Sistema = -1;  // the system line; -1 when there is none
    qsizetype Cierre = -1;   // the closing line; -1 also for a damaged block
    qsizetype Emulador = -1; // the emulator's line; -1 when not asked or not there

    // The system line is there and so is its closing line.
    bool Entero() const { return Sistema >= 0 && Cierre >= 0; }
};

// The block whose system line is the first line equal to `lineaSistema`
// ("-" and the name), found in one walk: its closing line is the first line
// after it that begins "'-", and a damaged block, whose closing line is
// missing before the next system line (one that begins "-") or the end of
// the file, has none, so that an edit never runs on into the next block.
// When `lineaEmulador` ("+" and a name) is given, the first line equal to
// it before the closing line (or before the next system line or the end of
// a damaged block) is the emulator's.
LugarBloque BuscarBloque(const QStringList &lineas, const QString &lineaSistema,
                         const QString &lineaEmulador = QString());

// Where the record whose "+" line stands at `lugar.Emulador` ends: the next
// line that begins "'" (the next record's "'" line, or the block's closing
// line at the latest). For a block found whole with its emulator.
qsizetype FinRegistro(const QStringList &lineas, const LugarBloque &lugar);

// Puts `nuevas` in front of the last line that begins with "[" (the end
// line). False, and nothing inserted, when there is no such line.
bool InsertarAntesDelFinal(QStringList &lineas, const QStringList &nuevas);

// Kelvan.emu or Kelvan.sye: the block of `sistema`, from the line "-" and
// the name through the next line that begins "'-" (its closing line), both
// included. A block without a closing line is left alone.
bool QuitarSistemaCatalogo(QStringList &lineas, const QString &sistema);

// Kelvan.emu: the record of `emulador` inside the block of `sistema` (only
// there): its "+" line and the lines after it up to the next line that
// begins "'" (the next record's "'" line or the block's closing line), and
// the "'" line right before the "+" line. So one "'" line stays before each
// remaining record, and a system whose only emulator goes keeps its header
// lines directly followed by its closing line.
bool QuitarEmuladorConfigurado(QStringList &lineas, const QString &sistema, const QString &emulador);

// Kelvan.sye: inside the block of `sistema`, the line "+" and the name of
// `emulador`, and its "WEB2=" line only when it directly follows.
bool QuitarEmuladorCatalogo(QStringList &lineas, const QString &sistema, const QString &emulador);

// Kelvan.rom: the name-and-description section of `sistema` (the first
// line equal to the name through its terminator; left alone without a
// terminator) and, in the parameter section, every record whose system is
// `sistema` ignoring case.
bool QuitarSistemaBaseDatos(QStringList &lineas, const QString &sistema);

// Reads `ruta`, applies `edicion` and, when it returns true, rewrites the
// file (the writer's result: Hecha when the lines were changed and the file
// rewritten, NoAplicada when there was nothing to change and nothing was
// written, Fallo when the file could not be read or rewritten and is
// untouched). `error` (when given) tells why on Fallo.
ResultadoEdicion EditarCatalogo(const QString &ruta, const std::function<bool(QStringList &)> &edicion,
                                QString *error = nullptr);

// The three deletions applied to a catalogue file. A block that has lost
// its closing line is left as it is and gives Fallo.
ResultadoEdicion BorrarSistemaEnCatalogo(const QString &ruta, const QString &sistema,
                                         QString *error = nullptr);
ResultadoEdicion BorrarEmuladorEnConfigurado(const QString &rutaEmu, const QString &sistema,
                                             const QString &emulador, QString *error = nullptr);
ResultadoEdicion BorrarEmuladorEnCatalogo(const QString &rutaSye, const QString &sistema,
                                          const QString &emulador, QString *error = nullptr);
