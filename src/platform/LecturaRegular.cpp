/*
 * Opens a path for reading only after fstat on the open descriptor shows a regular file.
 * AbrirArchivoRegular hands that descriptor to a QFile, and LeerArchivoRegular reads it whole.
 */
#include "platform/LecturaRegular.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int AbrirDescriptorRegular(const QString &ruta)
{
    if (ruta.isEmpty()) {
        // An empty path fails as missing without a system call.
        errno = ENOENT;
        return -1;
    }
    // Opening without waiting: a FIFO with no writer would block here.
    const int fd = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st;
    int error = 0;
    // fstat checks the file actually opened, not the path again, which could have changed.
    if (::fstat(fd, &st) != 0)
        error = errno;
    else if (S_ISDIR(st.st_mode))
        error = EISDIR;
    else if (!S_ISREG(st.st_mode))
        error = EINVAL;
    if (error == 0) {
        // A regular file: reads go on as usual.
        const int banderas = ::fcntl(fd, F_GETFL);
        // Clearing O_NONBLOCK makes later reads wait for data as usual.
        if (banderas < 0 || ::fcntl(fd, F_SETFL, banderas & ~O_NONBLOCK) != 0)
            error = errno;
    }
    if (error != 0) {
        ::close(fd);
        // errno is set after close, which could change it.
        errno = error;
        return -1;
    }
    return fd;
}

bool AbrirArchivoRegular(const QString &ruta, QFile &archivo)
{
    if (archivo.isOpen())
        archivo.close();
    const int fd = AbrirDescriptorRegular(ruta);
    if (fd < 0)
        return false;
    if (!archivo.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

bool LeerArchivoRegular(const QString &ruta, QByteArray &bytes)
{
    QFile f;
    if (!AbrirArchivoRegular(ruta, f))
        return false;
    bytes = f.readAll();
    // readAll gives no sign of failure itself; the device error does.
    return f.error() == QFileDevice::NoError;
}
