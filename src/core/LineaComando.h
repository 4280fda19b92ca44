#pragma once
// The command line of a launch, without any window or file: from the mode
// digit and the pieces worked out for the selected emulator and ROM, the
// program and argument list that run, and the same line joined as text for
// the debug box. Also the small rules that give the pieces their shape and
// the choice of the unpacked file of a zipped ROM.
#include <QString>
#include <QStringList>

// The mode digit of a launch (the last character of the "XDI=" line), or
// -1 when that character is no digit.
int DigitoLanzamiento(const QString &tipoXDI);

// Digits 5..8 run only the executable, with no ROM.
inline bool SoloEjecutable(int modo)
{
    return modo >= 5 && modo <= 8;
}

// A path up to and including its last "/"; empty without one.
QString CarpetaDeRuta(const QString &ruta);
// A path after its last "/" (the whole text without one).
QString ArchivoDeRuta(const QString &ruta);

// The base name of an executable file, stored in `NombreEXE`: the name up
// to its first ".", or the whole name when it has none. Empty for an empty
// name.
QString NombreBaseEXE(const QString &archivoEXE);

// The ROM name looked up in the ROM folder: the ROM key, and for a
// described ROM in modes 2 and 3 with ".ZIP" added unless it already ends
// so (case ignored).
QString NombreRomLanzamiento(const QString &claveRom, bool descrita, int modo);

// A ROM file that ends in "zip", case ignored (no dot needed).
bool TerminaEnZip(const QString &archivoROM);

// The romset of modes 2 and 3: the ROM file without a final ".zip" (case
// ignored).
QString RomsetDe(const QString &archivoROM);

// A ROM name that can only stand for an entry of the folder it is looked
// up in (the ROM folder, the snapshot folder): not empty, not "." or "..",
// no "/" and no NUL. Every use of a database name as a path asks it.
bool NombreRomAdmisible(const QString &nombre);

// A romset that names a folder inside the emulator's folder: not empty,
// not "." or "..", no "/".
bool RomsetAdmisible(const QString &romset);

// The emulator whose mode-3 launch gets the ROM's whole path.
bool EsNeoRage(const QString &textoEmulador);

// Everything a command line is built from. Paths are the names on disk.
struct PiezasLanzamiento {
    int modo = -1;         // DigitoLanzamiento
    bool descrita = false; // the list entry is a database description
    bool neorage = false;  // the emulator list shows "NEORAGE" (any case)
    QString rutaEXE;       // the executable's path (empty when missing)
    QString par1;          // the emulator's parameter strings, as stored
    QString par2;
    QString carpetaROM;    // the ROM folder, ending with "/" (or empty)
    QString archivoROM;    // the ROM's file or folder name in it (or empty)
    QString romset;        // modes 2 and 3
    QString parametrosROM; // the ROM's own parameters, as read
    QString rutaMiembro;   // mode 0 with a zipped ROM: the unpacked file's
                           // path (the launch's unpacking folder, member)
};

struct LineaComando {
    bool ejecutar = false;  // false: this shape runs nothing
    QString programa;       // the executable's full path
    QStringList argumentos; // one per path piece; the parameter strings
                            // split into words like a shell would
    QString texto;          // the joined line the debug box shows
};

// The shape of the digit:
//   5..8                   EXE file " " PAR1
//   0, ROM not zipped      EXE path " " PAR1 " " ROM folder+file " " PAR2 " " ROM parameters
//   0, zipped ROM          EXE path " " PAR1 " " member path " " PAR2 " " ROM parameters
//   1                      EXE path " " PAR1 " " ROM file " " PAR2 " " ROM parameters
//   2, described           EXE path " " PAR1 " " romset " " PAR2 " " ROM parameters
//   2, undescribed         EXE file "  " PAR1 " " romset " " PAR2 " " ROM parameters
//   3, NEORAGE             EXE path " " PAR1 " " ROM folder+file " " PAR2 " " ROM parameters
//   3, other emulators     EXE path " " PAR1 " " romset " " PAR2 " " ROM parameters
//   4, anything else       nothing runs
// The text joins the pieces exactly so; an empty piece leaves its blanks.
// The program is always the executable's full path; an empty piece gives
// no argument. A zipped mode-0 ROM without a member runs nothing.
LineaComando ConstruirLineaComando(const PiezasLanzamiento &p);

// Most names of the unpacked folder that are tried.
constexpr int MaxMiembros = 151;

// The file of a zipped ROM that the emulator gets: `nombres` are the
// unpacked files in listing order (only the first 151 are looked at),
// `lineasEXT` the system's extension lines ("*." and the extension in
// upper case, up to the first empty one). Each name is tried against every
// line in turn before the next name; a name ending in "ZIP" (capitals) is
// passed over when the scan reaches it. The index of the chosen name, or -1.
int ElegirMiembro(const QStringList &nombres, const QStringList &lineasEXT);
