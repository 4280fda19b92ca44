#include "platform/ArchivoSeguro.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Writes all `n` bytes of `datos` to `fd`.
bool EscribirTodo(int fd, const char *datos, qint64 n)
{
    while (n > 0) {
        const ssize_t escritos = ::write(fd, datos, size_t(n));
        if (escritos < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        datos += escritos;
        n -= escritos;
    }
    return true;
}

bool Fallar(QString *motivo, const QString &que)
{
    if (motivo)
        *motivo = que + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

} // namespace

ClaseEntrada ClaseSinSeguir(const QString &ruta)
{
    struct stat st;
    if (::lstat(QFile::encodeName(ruta).constData(), &st) != 0)
        return ClaseEntrada::Ninguna;
    if (S_ISLNK(st.st_mode))
        return ClaseEntrada::Enlace;
    if (S_ISDIR(st.st_mode))
        return ClaseEntrada::Carpeta;
    if (S_ISREG(st.st_mode))
        return ClaseEntrada::Archivo;
    return ClaseEntrada::Otra;
}

ArchivoProvisional::~ArchivoProvisional()
{
    Descartar();
}

bool ArchivoProvisional::Crear(const QString &carpeta)
{
    Descartar();
    QByteArray plantilla = QFile::encodeName(carpeta);
    if (!plantilla.endsWith('/'))
        plantilla += '/';
    plantilla += ".kvzip-XXXXXX";
    // mkstemp opens with O_CREAT | O_EXCL: it never opens an existing entry,
    // a link included.
    const int nuevo = ::mkstemp(plantilla.data());
    if (nuevo < 0)
        return false;
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    ::fchmod(nuevo, 0666 & ~mascara);
    m_fd = nuevo;
    m_ruta = QFile::decodeName(plantilla);
    return true;
}

bool ArchivoProvisional::Escribir(const char *datos, qint64 n)
{
    return m_fd >= 0 && EscribirTodo(m_fd, datos, n);
}

bool ArchivoProvisional::Colocar(const QString &destino)
{
    if (m_fd < 0)
        return false;
    const bool cerrado = ::close(m_fd) == 0;
    m_fd = -1;
    // rename() replaces the entry `destino` itself: a link there is replaced,
    // not followed.
    if (!cerrado
        || std::rename(QFile::encodeName(m_ruta).constData(), QFile::encodeName(destino).constData()) != 0) {
        Descartar();
        return false;
    }
    m_ruta.clear();
    return true;
}

void ArchivoProvisional::Descartar()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_ruta.isEmpty()) {
        ::unlink(QFile::encodeName(m_ruta).constData());
        m_ruta.clear();
    }
}

CerrojoArchivo::~CerrojoArchivo()
{
    // Closing the file releases the lock.
    if (m_fd >= 0)
        ::close(m_fd);
}

bool CerrojoArchivo::Tomar(const QString &ruta, int esperaMs, QString *motivo)
{
    const QByteArray nombre = QFile::encodeName(ruta);
    if (m_fd < 0) {
        m_fd = ::open(nombre.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
        // Another user's lock file: reading is enough to lock it. When that
        // fails too (in a folder this user cannot write, where no lock file
        // is yet), the reason given is the first failure's.
        if (m_fd < 0 && errno == EACCES) {
            m_fd = ::open(nombre.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
            if (m_fd < 0)
                errno = EACCES;
        }
        if (m_fd < 0)
            return Fallar(motivo, QStringLiteral("cannot open the lock ") + ruta);
    }
    const QDeadlineTimer limite(esperaMs);
    while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR)
            return Fallar(motivo, QStringLiteral("cannot lock ") + ruta);
        if (limite.hasExpired()) {
            if (motivo)
                *motivo = ruta + QStringLiteral(" is held by another copy of the program");
            return false;
        }
        ::usleep(10000);
    }
    return true;
}

CerrojoCarpeta::~CerrojoCarpeta()
{
    Soltar();
}

CerrojoCarpeta::Toma CerrojoCarpeta::Tomar(const QString &ruta)
{
    Soltar();
    const int fd =
        ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return Toma::Ajeno;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) {
        ::close(fd);
        return Toma::Ajeno;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        const bool ocupado = errno == EWOULDBLOCK;
        ::close(fd);
        return ocupado ? Toma::Ocupado : Toma::Ajeno;
    }
    m_fd = fd;
    // Whoever removed or replaced it meanwhile held it then: the lock is
    // on a folder no longer there.
    if (!EstaEn(ruta)) {
        Soltar();
        return Toma::Cambiado;
    }
    return Toma::Tomado;
}

bool CerrojoCarpeta::EstaEn(const QString &ruta) const
{
    // The open folder keeps its number for as long as it is held: no other
    // folder can be given the same one meanwhile.
    struct stat mia, alli;
    return m_fd >= 0 && ::fstat(m_fd, &mia) == 0 && ::lstat(QFile::encodeName(ruta).constData(), &alli) == 0
           && S_ISDIR(alli.st_mode) && mia.st_dev == alli.st_dev && mia.st_ino == alli.st_ino;
}

void CerrojoCarpeta::CompartirCon(QProcess &proceso) const
{
    if (m_fd < 0)
        return;
    // The folder stays open in the started program: it no longer closes at
    // the exec, and the lock is on that open folder, whoever else holds it.
    const int fd = m_fd;
    proceso.setChildProcessModifier([fd] { ::fcntl(fd, F_SETFD, 0); });
}

void CerrojoCarpeta::Soltar()
{
    // Closing the folder releases the lock.
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

ReemplazoArchivo::~ReemplazoArchivo()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_temporal.isEmpty())
        ::unlink(m_temporal.constData());
}

bool ReemplazoArchivo::Preparar(const QString &ruta, const QString &nombreTemporal, bool puedeFaltar,
                                QString *motivo)
{
    const QByteArray nombre = QFile::encodeName(ruta);
    struct stat viejo;
    bool existe = false;
    if (::lstat(nombre.constData(), &viejo) == 0) {
        char *real = ::realpath(nombre.constData(), nullptr);
        if (!real)
            return Fallar(motivo, QStringLiteral("cannot follow ") + ruta);
        m_destino = real;
        std::free(real);
        if (::stat(m_destino.constData(), &viejo) != 0)
            return Fallar(motivo, QStringLiteral("cannot read ") + ruta);
        if (!S_ISREG(viejo.st_mode)) {
            if (motivo)
                *motivo = ruta + QStringLiteral(" is not a regular file");
            return false;
        }
        if (::access(m_destino.constData(), W_OK) != 0)
            return Fallar(motivo, QStringLiteral("cannot write ") + ruta);
        existe = true;
    } else if (errno == ENOENT && puedeFaltar) {
        m_destino = QFile::encodeName(QFileInfo(ruta).absoluteFilePath());
    } else {
        return Fallar(motivo, QStringLiteral("cannot read ") + ruta);
    }

    const QByteArray carpeta = m_destino.left(m_destino.lastIndexOf('/') + 1);
    QByteArray nuevo;
    if (nombreTemporal.isEmpty()) {
        // A name of this program's own, new in that folder: mkostemp opens
        // with O_CREAT | O_EXCL, so nothing that was there is touched.
        nuevo = carpeta + '.' + m_destino.mid(carpeta.size()) + ".kelvandor-XXXXXX";
        m_fd = ::mkostemp(nuevo.data(), O_CLOEXEC);
        if (m_fd >= 0 && !existe) {
            const mode_t mascara = ::umask(0);
            ::umask(mascara);
            ::fchmod(m_fd, 0666 & ~mascara);
        }
    } else {
        nuevo = carpeta + QFile::encodeName(nombreTemporal);
        // What a crash left under the scratch name goes; unlink() removes
        // a link itself, and fails on a folder, which then stays in the way.
        if (::unlink(nuevo.constData()) != 0 && errno != ENOENT)
            return Fallar(motivo, QStringLiteral("cannot remove ") + QFile::decodeName(nuevo));
        m_fd = ::open(nuevo.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                      existe ? 0600 : 0666);
    }
    if (m_fd < 0)
        return Fallar(motivo, QStringLiteral("cannot create ") + QFile::decodeName(nuevo));
    m_temporal = nuevo;
    if (existe) {
        // The old owner and group where this user may give them (root
        // may); otherwise the new file is this user's, in the old group
        // when the user belongs to it. The mode is kept in any case.
        if (::fchown(m_fd, viejo.st_uid, viejo.st_gid) != 0 && ::fchown(m_fd, uid_t(-1), viejo.st_gid) != 0)
            errno = 0;
        if (::fchmod(m_fd, viejo.st_mode & 07777) != 0)
            return Fallar(motivo, QStringLiteral("cannot set the mode of ") + QFile::decodeName(nuevo));
    }
    return true;
}

bool ReemplazoArchivo::Escribir(const QByteArray &datos, QString *motivo)
{
    if (m_fd < 0)
        return false;
    const bool escrito = EscribirTodo(m_fd, datos.constData(), datos.size()) && ::fsync(m_fd) == 0;
    const int error = errno;
    const bool cerrado = ::close(m_fd) == 0;
    m_fd = -1;
    if (!escrito)
        errno = error;
    if (!escrito || !cerrado)
        return Fallar(motivo, QStringLiteral("cannot write ") + QFile::decodeName(m_temporal));
    return true;
}

bool ReemplazoArchivo::Colocar(QString *motivo)
{
    if (m_fd >= 0 || m_temporal.isEmpty())
        return false;
    if (std::rename(m_temporal.constData(), m_destino.constData()) != 0)
        return Fallar(motivo, QStringLiteral("cannot replace ") + QFile::decodeName(m_destino));
    m_temporal.clear();
    return true;
}
