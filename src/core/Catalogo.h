#pragma once
// The catalogue files Kelvan.sye (every known system and emulator) and
// Kelvan.emu (the configured ones): reading them into the system and
// emulator tables, and the sorted entries of the system and emulator lists.
//
// A line's kind is told by its first characters, case-sensitively, and the
// whole line is stored: "-" a system, "+" an emulator of the current system,
// "EXE", "XDI", "ROM", "IMG", "PAR1", "PAR2", "WEB2" the current emulator's
// lines, "*." one extension and "WEB1" the address of the current system.
// Other lines ("'" lines, the closing line, the "[" end line) are skipped.
#include "core/Modulo.h"

#include <QList>
#include <QString>

inline const QString ArchivoCatalogoCompleto = QStringLiteral("Kelvan.sye");
inline const QString ArchivoCatalogoConfigurado = QStringLiteral("Kelvan.emu");

// Where one reading goes. A table left out (null) is not filled, and its
// kind of line counts as one the reader skips; system and emulator lines
// always count, since they give the rows and columns.
struct TablasCatalogo {
    TablaTextos *Nombres = nullptr;
    TablaTextos *EmuEXE = nullptr;
    TablaTextos *EmuXDI = nullptr;
    TablaTextos *EmuROM = nullptr;
    TablaTextos *EmuIMG = nullptr;
    TablaTextos *EmuPAR1 = nullptr;
    TablaTextos *EmuPAR2 = nullptr;
    TablaTextos *EmuWEB = nullptr;
    TablaTextos *SisEXT = nullptr;
    ListaTextos<MaxSistemas> *SisWEB = nullptr;
    // The main window's reading starts a system's extension slots again at
    // every emulator line; configuration step 1's does not.
    bool ExtensionesDesdeCadaEmulador = true;
};

// The ten tables the main window's lists are filled from (Nombres, EmuEXE,
// EmuXDI, EmuROM, EmuIMG, EmuPAR1, EmuPAR2, EmuWEB, SisEXT, SisWEB).
TablasCatalogo TablasPortada(Modulo &m);
// Configuration step 1's four (CatNombres, CatSisWEB, CatEmuWEB, CatSisEXT).
TablasCatalogo TablasConfiguracion1(Modulo &m);

struct ResultadoCatalogo {
    // The reading failed and stopped: the file could not be read, or a line
    // of a kind that is stored came before the first system line. The
    // tables keep what was read before the failure.
    bool Fallo = false;
    // A 152nd system, a 151st emulator of a system or a 152nd extension line
    // of a system was met. What fits was kept; the lines of the system or
    // emulator that did not fit were skipped, and reading went on.
    bool FueraDeLimite = false;
    // Systems read (rows filled), at most 151. The caller decides whether it
    // becomes TotalSis / CatTotalSis.
    int Sistemas = 0;
};

// Empties the given tables, then reads the catalogue file at `ruta` into
// them, in file order: system s is the s-th "-" line (from 0), emulator e
// the e-th "+" line of its system (from 1).
ResultadoCatalogo LeerCatalogo(const QString &ruta, const TablasCatalogo &tablas);

// The file Llena_Combos reads: Kelvan.sye when VerTodos is 1, else Kelvan.emu.
QString RutaCatalogoPortada(const Modulo &m);

// Starts reading the catalogue at `ruta` into tables of its own, on a
// thread of its own, while the program does other things: the main
// window's first reading (LeerCatalogoPortada) then takes it instead of
// reading the file itself.
void EmpezarLecturaCatalogo(const QString &ruta);

// LeerCatalogo of RutaCatalogoPortada into the main window's tables
// (TablasPortada). A reading started by EmpezarLecturaCatalogo is waited
// for and used once, when it was for that file and the file is the same
// one, unchanged since (same identity, size and times, changed more than a
// few seconds before the reading began); otherwise the file is read again.
ResultadoCatalogo LeerCatalogoPortada(Modulo &m);

// An emulator of the tables: its system's row and its column (1..150). The
// main window's lists give it as their item data: the system list's is the
// row, the emulator list's the column minus 1.
struct ParSisEmu {
    int sistema = -1;
    int columna = 0;
};

// True when the pair names an emulator's cell of the tables.
bool CeldaValida(const ParSisEmu &par);

// One row of a sorted list: the text it shows and its item data.
struct EntradaLista {
    QString Texto;
    int Dato = 0;
};

// The system list: for s = 0 .. totalSis - 1 the system line without its
// first character ("-"), item data s; sorted by the list order (upper-cased
// texts by character code), equal texts in index order.
QList<EntradaLista> EntradasSistemas(const TablaTextos &nombres, int totalSis);

// The emulator list of system row `sistema`: for e = 1 .. 150 up to the first
// empty cell, the emulator line without its first character ("+"), item data
// e - 1; sorted the same way. An index outside the table gives no entry.
QList<EntradaLista> EntradasEmuladores(const TablaTextos &nombres, int sistema);

// Sorts entries by their texts with the list order; equal texts keep their
// order.
void OrdenarEntradas(QList<EntradaLista> &entradas);
