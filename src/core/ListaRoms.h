#pragma once
// The ROM list of the selected emulator, without the widget: the folder's
// entries, each under its description from the ROM database or under its
// own name, sorted as the list shows them, and the count line.
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

class IndiceDescripciones;

// The mode digit of an emulator: the last character of its "XDI=" line as
// a number, -1 when that is no digit (a missing line).
int DigitoModo(const QString &lineaXDI);

// Digits 5..8 launch only the executable, with the layout of digit - 5.
inline bool ModoArchivos(int modo)
{
    return modo == 0 || modo == 5;
}
inline bool ModoCarpetas(int modo)
{
    return modo == 1 || modo == 6;
}
inline bool ModoZip(int modo)
{
    return modo == 2 || modo == 3 || modo == 7 || modo == 8;
}

// A system's extensions from its extension lines ("*." and the
// extension): each line without its first two characters, up to the first
// empty line.
QStringList ExtensionesSistema(const QStringList &lineasEXT);

// Number of folder-name filters the folder layout consults.
constexpr int FiltrosConsultados = 26;

// True when a sub-folder named `nombreMayusculas` is hidden: one of the
// first 26 filters equals it exactly; an empty filter ends the comparison.
bool CarpetaFiltrada(const QString &nombreMayusculas, const QStringList &filtros);

// A sum of file sizes: wide enough for any number of files of the largest
// size a file system reports.
__extension__ typedef unsigned __int128 TotalBytes;

// A size in megabytes as the count line shows it: at least one digit before
// the decimal separator of `locale` (the user's), one or two after it
// (rounded, half up); no thousands separator.
QString FormatoMegas(TotalBytes bytes, const QLocale &locale = QLocale::system());

// The count line after a build: `m` entries listed, `bytes` in total, `n`
// folder entries looked at (hidden ones included), sizes written for
// `locale`. An empty list reads "0 ROMS - 0,00MB" whatever the digit and
// the locale.
QString LineaCuentaRoms(int modo, qsizetype m, TotalBytes bytes, qsizetype n, const QString &textoDirectorios,
                        const QLocale &locale = QLocale::system());

inline const QString CuentaVacia = QStringLiteral("0 ROMS - 0,00MB");

struct DatosListaRoms {
    QString carpeta;          // the ROM folder, ending with "/"; matched to
                              // the disk ignoring case
    int modo = -1;            // DigitoModo of the emulator
    QStringList extensiones;  // ExtensionesSistema of the system
    QStringList filtros;      // Filtros of the settings
    QString rutaBaseDatos;    // Kelvan.rom
    QString sistema;          // the system's name, the header of its section
    QString textoDirectorios; // TXT_Directorios
};

struct ResultadoListaRoms {
    // The list's entries in the list's order: fill the list with one
    // addItems call, with the widget's own sorting off.
    QStringList entradas;
    // The folder's entries in listing order (files as on disk; sub-folders
    // upper-cased, a hidden one empty) and the same upper-cased.
    QStringList ArchOrig;
    QStringList ArchMay;
    // The system's records: names upper-cased, in file order.
    QStringList BDNombre;
    QStringList BDDescripcion;
    // BuscarDescripcion's index over these two lists.
    std::shared_ptr<const IndiceDescripciones> indice;
    TotalBytes bytes = 0; // total size of the listed files
    qsizetype vistos = 0; // folder entries looked at
    QString carpeta;      // the ROM folder as found on disk (RutaCorta)
    // The entries that would be listed but have a name that is not valid
    // UTF-8 (NombreVisible), in listing order: they are left out.
    QStringList sinUtf8;
    QString lineaCuenta; // TXT_InfoRoms
    // The folder could not be read, or the system has no complete section
    // in the database: nothing is listed.
    bool fallo = false;
};

// Builds the list. Entries are described through a hash of the record
// names; the first record of a name counts, and the records end as
// RegistrosValidos says. A hidden sub-folder matches no record. A file that
// cannot be measured counts 0 bytes. The count line's size is written for
// `locale`.
//
// The system's section is read and sorted once for a given file: it is
// kept while the file has the same identity, size and times (a file
// changed in the last few seconds is read again each time), and its
// description index comes with it (`indice`).
//
// `lectura`, when given, is the section's reading started beforehand by
// EmpezarLecturaSeccion for the same data; a reading for other data is
// waited for and dropped.
struct LecturaSeccion;
std::shared_ptr<LecturaSeccion> EmpezarLecturaSeccion(const DatosListaRoms &datos);
ResultadoListaRoms ConstruirListaRoms(const DatosListaRoms &datos, const QLocale &locale = QLocale::system(),
                                      std::shared_ptr<LecturaSeccion> lectura = nullptr);

// Frees `textos` on the thread that frees the old lists (VaciarListaModulo).
void LiberarAparte(QStringList textos);

class Modulo;

// The build's data from the shared tables, for the system at row `sistema`
// and the emulator at column `columna` (the emulator list's item data plus
// one): its "ROM=" folder, its digit, the system's extensions and name, the
// filters, the program folder's Kelvan.rom and TXT_Directorios.
DatosListaRoms DatosListaModulo(const Modulo &m, int sistema, int columna);

// Empties ArchOrig, ArchMay and the records BD at the start of a build.
// Their texts are freed on a thread of their own: releasing tens of
// thousands of them need not hold up the build that follows.
void VaciarListaModulo(Modulo &m);

// Stores a build into the shared state: ArchOrig, ArchMay, the records BD
// (BDNombre and BDDescripcion with their index), the first entries of
// Extensiones and NumROMs. (TipoXDI is the last character of the
// emulator's "XDI=" line, set by the caller.)
void GuardarListaModulo(Modulo &m, const DatosListaRoms &d, const ResultadoListaRoms &r);

// The ROM-folder history of the emulator list. A store goes to the slot
// after the last one, wrapping from 2 to 0.
void GuardarHistorialDirROM(std::array<QString, 3> &historial, int &indice, const QString &valor);

// What the list on show was built from; an emulator choice keeps the list
// only when its folder line (exact), system and digit are the same and the
// last history store was not a cleared state.
struct OrigenLista {
    bool valido = false;
    QString lineaROM; // the emulator's whole "ROM=" line
    QString sistema;
    int modo = -1;
    QString carpetaEnDisco; // the folder the build listed, as found on disk
};

// `ultimoGuardado` is the history's last stored value before this choice
// stores its own (empty for a cleared state).
bool MantenerLista(const OrigenLista &ultima, const QString &ultimoGuardado, const QString &lineaROM,
                   const QString &sistema, int modo);
