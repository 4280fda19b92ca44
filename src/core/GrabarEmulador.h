#pragma once
// One emulator's settings in the configured catalogue Kelvan.emu: finding
// its record, reading it back, turning the four layout boxes of
// configuration step 2 into the mode digit and back, and writing the record
// (a new system block, a new record in a system's block, or a replacement).
// No widgets here: the functions work on lines and tables, and one call
// rewrites the file through the one writer of Reescritura.h.
#include "core/EdicionCatalogo.h"
#include "core/Modulo.h"

#include <QList>
#include <QString>
#include <QStringList>

// The system that may be saved without a ROM folder, and the folder its
// record then gets (it is stored with the folder rule's "/").
inline const QString SistemaSinCarpeta = QStringLiteral("Play Station");
inline const QString CarpetaInexistente = QStringLiteral("/NoDir");

// --- Mode digit and layout boxes -------------------------------------------
// The boxes: 1 one folder per game, 2 ZIP files in one folder, 3 the
// emulator reads the ZIP files (only with 2), 4 start only the executable.
//
// The digit of a combination: 0 none, 1 box 1, 2 box 2, 3 boxes 2 and 3;
// box 4 adds 5. A combination the boxes' interlocks never allow counts as
// the nearest allowed one (box 1 wins over box 2, box 3 needs box 2).
int DigitoDeCasillas(bool casilla1, bool casilla2, bool casilla3, bool casilla4);

// The boxes a stored digit ticks, in the order they are ticked (so the
// interlocks apply as they go): 5 to 8 tick box 4 first. 0, 4 and any other
// value tick none.
QList<int> CasillasDeDigito(int digito);

// A stored "XDI=" value as a number, -1 when it is not one digit.
int ValorDigito(const QString &valor);

// --- The record -------------------------------------------------------------
// Folder rule of the "ROM=" and "IMG=" lines: empty stays empty, a text
// ending with "/" stays as it is, any other text gets one "/".
QString CarpetaConBarra(const QString &texto);

// The six values of an emulator's record, each the text of its line
// without the key: as loaded from Kelvan.emu, as typed in configuration
// step 2 (the mode digit as its one digit), as saved.
struct ValoresEmulador {
    QString EXE;
    QString XDI;
    QString ROM;
    QString IMG;
    QString PAR1;
    QString PAR2;
};

// Whether saving `tomados` over the record loaded as `cargados` would
// change nothing: the five texts equal exactly, the digits as numbers (a
// loaded value that is not one digit always differs).
bool SinCambios(const ValoresEmulador &tomados, const ValoresEmulador &cargados);

struct RegistroEmulador {
    QString Nombre;          // the emulator's name, without "+"
    QString LineaWEB;        // its whole "WEB2=" line from Kelvan.sye, or empty
    ValoresEmulador Valores; // ROM and IMG as typed: the folder rule is applied when written
};

// The eight lines of a record, in their fixed order.
QStringList LineasRegistro(const RegistroEmulador &r);

// --- Where the pair stands in the tables -------------------------------------
struct PosicionPar {
    int Modo = GrabarSistemaNuevo; // TipoGrabacion
    int Fila = -1;                 // the system's row, -1 when not configured
    int Columna = 0;               // the emulator's column where the search stopped
};

// Looks for the system among the rows of `nombres` (every row up to the
// first that holds no system), exact text; then for the emulator among the
// columns 1..150 of that row, up to the first empty cell.
PosicionPar LocalizarPar(const TablaTextos &nombres, const QString &sistema, const QString &emulador);

// A record as read back.
struct RegistroLeido {
    bool Encontrado = false; // the record's "+" line was met
    ValoresEmulador Valores; // the lines met, each without its key
};

// Reads the record of `emulador` inside the block of `sistema`: the lines
// after the line "-" and the system name, from the line "+" and the
// emulator name to its "PAR2" line or the next line beginning with "'".
// The block's closing line before the "+" line ends the search.
RegistroLeido LeerRegistro(const QStringList &lineas, const QString &sistema, const QString &emulador);

// --- Lines taken from Kelvan.sye ---------------------------------------------
struct LineasWeb {
    QString Sistema;  // the system's whole "WEB1=" line, or empty
    QString Emulador; // the emulator's whole "WEB2=" line, or empty
};

// Within the block of `sistema` (its "-" line to its closing line): the
// last "WEB1" line before the emulator's address, and the first "WEB2" line
// among the emulator's own lines (after its "+" line, before the next "+"
// line or the block's end).
LineasWeb BuscarLineasWeb(const QStringList &lineasSye, const QString &sistema, const QString &emulador);

// --- The edits of Kelvan.emu ----------------------------------------------------
struct DatosGrabacion {
    QString Sistema;         // the system's name
    QString LineaSistema;    // its line in step 1's tables ("-" and the name)
    QString WebSistema;      // its "WEB1=" line, or empty
    QStringList Extensiones; // its "*." lines
    RegistroEmulador Registro;
};

// Each edit returns false, leaving `lineas` as they were, when it finds no
// place for its change.
//
// A new block ("-" and the name, the WEB1 line, the extension lines, "'",
// the record, the closing line) in front of the last line that begins with "[".
bool InsertarSistemaNuevo(QStringList &lineas, const DatosGrabacion &d);
// "'" and the record in front of the first closing line ("'-") after the
// line equal to d.LineaSistema.
bool InsertarEmuladorNuevo(QStringList &lineas, const DatosGrabacion &d);
// Within the block of d.Sistema: the lines from the emulator's "+" line up
// to, not including, the next line that begins with "'" are replaced by
// the record. Every line outside that block is copied unchanged.
bool ReemplazarRegistro(QStringList &lineas, const DatosGrabacion &d);

// The edit of `modo` (TipoGrabacion).
bool AplicarGrabacion(QStringList &lineas, int modo, const DatosGrabacion &d);

// Reads Kelvan.emu at `ruta`, applies the edit of `modo` and rewrites it
// through Kelvan.tmp: Hecha when the file was rewritten, NoAplicada when the
// edit found no place for the change, Fallo when the file could not be read
// or written (the file is untouched unless Hecha).
ResultadoEdicion GrabarEmulador(const QString &ruta, int modo, const DatosGrabacion &d,
                                QString *error = nullptr);
