#pragma once
// Unpacking a ZIP archive for a launch.
#include <QString>
#include <QStringList>

#include <functional>

// Values of the unpacking module: the archive and the folder that the
// launcher sets before each unpacking, and the flag set when the password
// box came back empty, which silences every later password question until
// the program is started again.
extern QString ZipArchivo; // full path of the archive
extern QString ZipDestino; // folder to unpack into, without a final "/"
extern int SinClave;

// Answers to the overwrite question (the values of the unpacking callback).
enum class RespuestaReemplazo : int {
    No = 100,      // keep the existing file
    Si = 102,      // replace it
    Ninguno = 104, // keep it and every later existing file of this unpacking
};

struct ResultadoZip {
    // The unpacking failed: the archive could not be opened, or a member
    // could not be read or written. Members the user chose not to unpack do
    // not count.
    bool fallo = false;
    QStringList archivos; // names written into the folder, in archive order
    int omitidos = 0;     // existing files kept, members left without a password
    int descartados = 0;  // folders, links and names that are no file name
};

// The two questions, replaceable (tests answer them without a window). By
// default they are CajaReemplazo and CajaClave.
extern std::function<RespuestaReemplazo(const QString &archivo)> PreguntaReemplazo;
extern std::function<QString()> PreguntaClave;

// The platform's message box "Overwrite <archivo>?" with Yes, No and Cancel.
RespuestaReemplazo CajaReemplazo(const QString &archivo);
// The platform's input box asking for a password (typing hidden); empty when
// cancelled.
QString CajaClave();

// The overwrite question: `archivo` is the existing file's path.
RespuestaReemplazo UzReemplazar(const QString &archivo);
// The password question: false without asking while `SinClave` is set;
// an empty answer sets `SinClave` and gives false; otherwise `clave` holds
// the answer.
bool UzClave(QString &clave);

// Unpacks every member of `archivo` directly into the folder `destino`, each
// under the last part of its name (after "/" and "\"). Folders, links and
// the names "", "." and ".." are not unpacked; nothing is written outside
// `destino` nor through a link.
ResultadoZip Descomprimir(const QString &archivo, const QString &destino);

// The same for `ZipArchivo` into `ZipDestino`.
ResultadoZip Descomprimir();
