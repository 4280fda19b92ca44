#pragma once
// Unpacking a ZIP archive for a launch.
#include <QString>
#include <QStringList>

#include <functional>

// Set when the password box came back empty: every later password
// question is answered "none" without asking, until the program is started
// again.
extern bool SinClave;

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

// The two questions. Empty, the overwrite question keeps the existing file
// and the password question has no answer; the program sets them to the
// platform's boxes (PreguntarConCajas), tests to their own answers.
extern std::function<RespuestaReemplazo(const QString &archivo)> PreguntaReemplazo;
extern std::function<QString()> PreguntaClave;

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
