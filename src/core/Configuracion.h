#pragma once
// The settings file Kelvan.cfg: the first-run placeholder test, the default
// file, the read by line position into the settings in memory, and the
// anchor-and-resume rewrite that every writer of a setting uses.
//
// The file is read by position, never by key: line 11 LastSisUsed, 12
// LastEmuUsed, 13 SaveLastEmu&Sis, 14 TypeOfEditor, 15 MsgEndDOS,
// 16 LanguageFile, 17 DebugMode, then the filter names from line 20 up to the
// first empty line.
#include <QString>
#include <QStringList>

class Modulo;

inline const QString ArchivoConfiguracion = QStringLiteral("Kelvan.cfg");

// The program folder's Kelvan.cfg (`directorioPrograma` ends with "/").
QString RutaConfiguracion(const QString &directorioPrograma);

// Failure numbers of LeerConfiguracion, shown by the start-up as
// "An unknown error has occurred. (ERR n)". They never change.
enum ErrorConfiguracion : int {
    ConfiguracionCorrecta = 0,
    ErrCfgNoSeLee = 101,       // the file cannot be opened or read
    ErrCfgSinLineas = 102,     // the file has no line at all
    ErrCfgPocasLineas = 103,   // fewer than 18 lines
    ErrCfgSinValor = 104,      // a setting line (11..17) gives no value: its last
                               // "=" is its last character, or it is empty
    ErrCfgMuchosFiltros = 105, // more than 151 filter names
};

// The 41 lines of the default settings file, with `archivoIdioma` as the
// language file (line 16).
QStringList LineasConfiguracionPorDefecto(const QString &archivoIdioma);

// Writes the default settings file over `ruta` (through Kelvan.tmp). On
// failure the old file is left as it was.
bool EscribirConfiguracionPorDefecto(const QString &ruta, const QString &archivoIdioma,
                                     QString *error = nullptr);

// First-run test: true when the file is the shipped placeholder, that is,
// an item "VACIO" comes before any "[General]" line. Items are the texts
// between commas and line ends, leading blanks skipped, quotes removed.
// A file that cannot be read is not the placeholder.
bool EsConfiguracionVacia(const QString &ruta);

// Reads the settings by line position into `m` (UltimoSis, UltimoEmu,
// GuardarUltimos, TipoEditor, TituloFinDOS, ArchivoIdioma, ModoDepuracion,
// Filtros, FiltrosCSV). Returns ConfiguracionCorrecta or one of the numbers
// above; on failure `m` is left as it was.
//
// A value is what follows the line's last "=", minus its first character
// (the blank): "MsgEndDOS = A=B" gives an empty value, a line without "="
// gives the line without its first character. A numeric setting whose value
// is not a whole number reads as ValorNoNumerico. Filter lines lose their
// trailing blanks. An empty filter list is accepted (no filters).
int LeerConfiguracion(const QString &ruta, Modulo &m, QString *error = nullptr);

// What a numeric setting that is not a whole number reads as: outside every
// list, and neither 0 nor 1.
constexpr int ValorNoNumerico = -1;

// The settings of lines 11 to 17 as the file holds them.
struct AjustesArchivo {
    int UltimoSis = 0;
    int UltimoEmu = 0;
    int GuardarUltimos = 0;
    int TipoEditor = 0;
    QString TituloFinDOS;
    QString ArchivoIdioma;
    int ModoDepuracion = 0;
};

// Reads those settings as LeerConfiguracion does, without the filters:
// ConfiguracionCorrecta, or the number of the first failure (`a` is then
// left as it was).
int LeerAjustes(const QString &ruta, AjustesArchivo &a, QString *error = nullptr);

// The anchor-and-resume rewrite. Lines are compared by their first 9
// characters, case-sensitively. The anchor and the resume line are looked
// for only from the "[General]" line itself up to, not including, the
// "[Filters]" line; the resume line must follow the anchor. The anchor line
// stays, `nuevas` follow it, the old lines up to the resume line are dropped,
// and the resume line and all after it stay. When a line is missing the file
// is left untouched and false is returned; so it is when the write fails.
bool ReescribirAjustes(const QString &ruta, const QString &ancla, const QString &reanudar,
                       const QStringList &nuevas, QString *error = nullptr);

// The writers' rewrites, each one call of ReescribirAjustes.
// Exit: LastSisUsed and LastEmuUsed (anchor "[General]", resume "SaveLastE").
bool GuardarUltimaSeleccion(const QString &ruta, int sistema, int emulador, QString *error = nullptr);
// Options, editor type: TypeOfEditor (anchor "SaveLastE", resume "MsgEndDOS").
bool GuardarTipoEditor(const QString &ruta, int tipo, QString *error = nullptr);
// Options, language: LanguageFile (anchor "MsgEndDOS", resume "DebugMode").
bool GuardarArchivoIdioma(const QString &ruta, const QString &archivo, QString *error = nullptr);
// Advanced options: SaveLastEmu&Sis (anchor "LastEmuUs", resume "TypeOfEdi").
bool GuardarGuardarUltimos(const QString &ruta, int guardar, QString *error = nullptr);
// Advanced options: MsgEndDOS (anchor "TypeOfEdi", resume "LanguageF").
bool GuardarTituloFinDOS(const QString &ruta, const QString &titulo, QString *error = nullptr);
