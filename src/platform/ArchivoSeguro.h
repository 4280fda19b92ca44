#pragma once
// Writing a file into a folder without ever writing through a link, and
// replacing a data file in one step under the lock its writers share.
#include <QByteArray>
#include <QString>

class QProcess;

// What a path names, a link itself not followed.
enum class ClaseEntrada { Ninguna, Archivo, Carpeta, Enlace, Otra };
ClaseEntrada ClaseSinSeguir(const QString &ruta);

// A new file written under a hidden provisional name in its folder and put in
// place under its final name in one step. Whatever held the final name (a
// file, a link) is replaced as an entry of the folder, never written through;
// until then it stays untouched. An unplaced file is removed.
class ArchivoProvisional
{
public:
    ArchivoProvisional() = default;
    ~ArchivoProvisional();
    ArchivoProvisional(const ArchivoProvisional &) = delete;
    ArchivoProvisional &operator=(const ArchivoProvisional &) = delete;

    // Creates the provisional file in `carpeta` (never an existing entry),
    // with the user's default permissions.
    bool Crear(const QString &carpeta);
    bool Escribir(const char *datos, qint64 n);
    // Closes the file and renames it to `destino`, which must lie in the same
    // folder. False (and the file removed) when that fails.
    bool Colocar(const QString &destino);
    // Closes and removes the provisional file.
    void Descartar();

private:
    int m_fd = -1;
    QString m_ruta;
};

// An exclusive lock on the file `ruta` (created when missing, never through
// a link), held until the object goes. Every writer of a program folder's
// data files takes the same one, so two running copies never mix them.
class CerrojoArchivo
{
public:
    CerrojoArchivo() = default;
    ~CerrojoArchivo();
    CerrojoArchivo(const CerrojoArchivo &) = delete;
    CerrojoArchivo &operator=(const CerrojoArchivo &) = delete;

    // Waits at most `esperaMs` while another holder keeps the lock. False
    // (with the reason) when the lock file cannot be opened or locked, or
    // is still held after that time.
    bool Tomar(const QString &ruta, int esperaMs, QString *motivo = nullptr);

private:
    int m_fd = -1;
};

// An exclusive lock on a folder of this user's, held until the object goes
// or lets it go. Taking it never waits. Locks belong to each opening of the
// folder: one taken elsewhere in this same program keeps it from being
// taken again here too.
class CerrojoCarpeta
{
public:
    enum class Toma {
        Tomado,   // held now, and the path still names the folder locked
        Ocupado,  // another holder keeps it
        Cambiado, // the folder went, or was replaced, while it was being taken
        Ajeno,    // nothing there, a link, not a folder, not this user's, or
                  // it cannot be opened
    };

    CerrojoCarpeta() = default;
    ~CerrojoCarpeta();
    CerrojoCarpeta(const CerrojoCarpeta &) = delete;
    CerrojoCarpeta &operator=(const CerrojoCarpeta &) = delete;

    // Locks the folder `ruta` names (a link there is not followed),
    // letting go of any folder held before.
    Toma Tomar(const QString &ruta);
    // Whether `ruta` names the very folder held (not a link to it).
    bool EstaEn(const QString &ruta) const;
    // The program that `proceso` starts holds the lock too, for as long as
    // it (or anything it leaves running with the lock) lives, also when
    // this copy of the program has ended meanwhile.
    void CompartirCon(QProcess &proceso) const;
    void Soltar();

private:
    int m_fd = -1;
};

// The new content of a file, written under a scratch name beside the file
// it replaces, flushed to the disk and renamed over it in one step. A file
// reached through links is replaced at its real place: the links stay.
// An unplaced scratch file is removed.
class ReemplazoArchivo
{
public:
    ReemplazoArchivo() = default;
    ~ReemplazoArchivo();
    ReemplazoArchivo(const ReemplazoArchivo &) = delete;
    ReemplazoArchivo &operator=(const ReemplazoArchivo &) = delete;

    // Gets ready to replace `ruta`: its real file must be a regular file
    // this user may write (a missing one is created when `puedeFaltar`).
    // The scratch file is created in that file's folder, exclusively, with
    // the old file's mode (and its owner and group, as far as this user
    // may give them). Under `nombreTemporal` (a name of the program's own
    // folder) whatever stands there (a file left by a crash, a link) is
    // removed first, never followed. With an empty `nombreTemporal` (any
    // other folder) the file gets a new name made up there, and nothing
    // that stands in that folder is removed.
    bool Preparar(const QString &ruta, const QString &nombreTemporal, bool puedeFaltar,
                  QString *motivo = nullptr);
    // Writes all of `datos`, flushes them to the disk and closes the file.
    bool Escribir(const QByteArray &datos, QString *motivo = nullptr);
    // Renames the written scratch file over the real file.
    bool Colocar(QString *motivo = nullptr);

private:
    int m_fd = -1;
    QByteArray m_temporal;
    QByteArray m_destino;
};
