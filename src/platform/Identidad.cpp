/*
 * Captures a file's stat data and compares two captures to tell whether the file changed.
 * IdentidadFiable says when an equal identity can be believed, given the time AhoraReal took
 * before the reading.
 */
#include "platform/Identidad.h"

#include <QFile>

#include <sys/stat.h>

namespace {

bool MismoInstante(const timespec &a, const timespec &b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

qint64 Nanosegundos(const timespec &t)
{
    // Seconds are widened to 64 bits before scaling, so the product does not overflow.
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// Three seconds: a two-second stamp plus a margin.
constexpr qint64 AntiguedadSeguraNs = 3'000'000'000;

} // namespace

bool IdentidadDe(const QString &ruta, Identidad &id)
{
    struct stat st;
    // stat follows links, so the target is described.
    if (::stat(QFile::encodeName(ruta).constData(), &st) != 0)
        return false;
    id = {st.st_dev, st.st_ino, st.st_size, st.st_ctim, st.st_mtim};
    return true;
}

bool MismaIdentidad(const Identidad &a, const Identidad &b)
{
    return a.dispositivo == b.dispositivo && a.nodo == b.nodo && a.tamano == b.tamano
           && MismoInstante(a.cambio, b.cambio) && MismoInstante(a.modificacion, b.modificacion);
}

timespec AhoraReal()
{
    timespec ahora{};
    ::clock_gettime(CLOCK_REALTIME, &ahora);
    return ahora;
}

bool IdentidadFiable(const Identidad &id, const timespec &lectura)
{
    const qint64 limite = Nanosegundos(lectura) - AntiguedadSeguraNs;
    // Both times must be old: with lectura at 100 s the limit is 97 s, and a file modified at 98 s
    // is not trusted.
    return Nanosegundos(id.cambio) < limite && Nanosegundos(id.modificacion) < limite;
}
