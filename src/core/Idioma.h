#pragma once
// Language files (LNG/*.LNG): the keys, the line layout, loading a file into
// the shared texts, and listing the LNG folder.
//
// Line layout: a line starting with "'" is a comment. Every other line has
// at least 21 characters: 1..18 the key filled up with "." to 18 characters,
// 19..20 a separator (never read), 21..last but one the text, and a closing
// character that is dropped. A key not known is ignored; a key given twice
// takes its last line's text; a key not given leaves its text as it was,
// except a key added since the first version (below), which a file made
// before it lacks: that one takes its built-in English text.
#include <QList>
#include <QString>
#include <QStringView>

#include <span>

class Modulo;

inline const QString CarpetaIdiomas = QStringLiteral("LNG");
inline const QString IdiomaPorDefecto = QStringLiteral("KV-ESP.LNG");

constexpr int LongitudClaveIdioma = 18;

// One key of the language file and the shared text it fills.
struct ClaveIdioma {
    QStringView Clave;      // the key as written, without the dots
    QString Modulo::*Texto; // its text in the shared state
    bool DePortada;         // one of the twelve that go to a caption of the
                            // main window (labels and pop-up menu items)
};

// All keys, in the order the language file's reference gives them: the
// twelve main-window captions, the 54 TXT_/Boton_ texts and the 62 messages
// that the files have held from the first version on, then the keys added
// since (ClavesIdioma.def).
std::span<const ClaveIdioma> ClavesIdioma();

// How many of the first keys of ClavesIdioma() the files have held from the
// first version on; every later key was added since.
constexpr int ClavesOriginales = 128;

// The built-in English text of a key added since the first version: its
// text in the English language file this program was built with. Empty for
// any other key.
QString TextoIncorporado(QStringView clave);

// The key filled up with "." to 18 characters, as the file holds it.
QString ClaveRellena(QStringView clave);

// Failure numbers of CargarIdioma, for the start-up's "(ERR n)" report.
enum ErrorIdioma : int {
    IdiomaCorrecto = 0,
    ErrIdiomaNoSeLee = 201, // the file is missing or cannot be read
    ErrIdiomaLinea = 202,   // a text line of 20 characters or fewer
};

// Loads the language file at `ruta` into `m`'s language texts (every key,
// the twelve captions included). The whole file is checked first: a file
// that cannot be read or has a line that breaks the layout changes nothing
// and gives false, with the failure number in `numero` and a description
// in `error`.
bool CargarIdioma(const QString &ruta, Modulo &m, QString *error = nullptr, int *numero = nullptr);

// Loads the language file the settings name (`ArchivoIdioma`, in the
// program's LNG folder) into `m`'s texts with CargarIdioma; false, with the
// failure number in `numero`, when it cannot be loaded.
bool CargarTextos(Modulo &m, int *numero = nullptr);

// The path on disk of the language file `archivo` in the program's LNG
// folder, folder and file names matched without regard to case (exact
// spelling first). Empty when `archivo` is empty or no such file exists.
QString RutaIdioma(const QString &directorioPrograma, const QString &archivo);

// Description of one language file: the text of its first line starting
// "TXT_InfoLNG" (the line without its first 20 characters and its last
// one); empty when the file has no such line or cannot be read.
QString DescripcionIdioma(const QString &ruta);

// A language file found in the LNG folder.
struct ArchivoIdiomaListado {
    QString Nombre;      // the file name upper-cased, as the lists show it
    QString Ruta;        // the path on disk
    QString Descripcion; // DescripcionIdioma of the file
};

// The language files ("*.lng", any case) of the program's LNG folder (any
// case), ordered by name with the one list order (ties by exact name), at
// most `maximo`. Descriptions are read only when `conDescripcion`.
QList<ArchivoIdiomaListado> ListarIdiomas(const QString &directorioPrograma, int maximo = 101,
                                          bool conDescripcion = true);
