#include "platform/ArchivoSeguro.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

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
    fd = nuevo;
    ruta = QFile::decodeName(plantilla);
    return true;
}

bool ArchivoProvisional::Escribir(const char *datos, qint64 n)
{
    if (fd < 0)
        return false;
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

bool ArchivoProvisional::Colocar(const QString &destino)
{
    if (fd < 0)
        return false;
    const bool cerrado = ::close(fd) == 0;
    fd = -1;
    // rename() replaces the entry `destino` itself: a link there is replaced,
    // not followed.
    if (!cerrado
        || std::rename(QFile::encodeName(ruta).constData(), QFile::encodeName(destino).constData()) != 0) {
        Descartar();
        return false;
    }
    ruta.clear();
    return true;
}

void ArchivoProvisional::Descartar()
{
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
    if (!ruta.isEmpty()) {
        ::unlink(QFile::encodeName(ruta).constData());
        ruta.clear();
    }
}
