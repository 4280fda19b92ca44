/*
 * Wraps POSIX file-system calls for four jobs: resolving a path whose parts may differ in case
 * from the names on disk, finding the temporary folder, checking that a directory belongs to this
 * user alone, and making private directories. RutaCorta builds its result one part at a time and
 * resolves each part inside the text built so far through BuscarEntradaSinMayusculas.
 */
#include "platform/Archivos.h"

#include "platform/Listado.h"

#include <QDir>
#include <QFileInfo>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

QString RutaCorta(const QString &ruta)
{
    if (ruta.isEmpty())
        return QString();
    const bool absoluta = ruta.startsWith(QLatin1Char('/'));
    // The size test keeps "/" alone from counting as a final slash; for "docs/" the slash is added
    // back at the end because split drops it.
    const bool barraFinal = ruta.size() > 1 && ruta.endsWith(QLatin1Char('/'));
    const QStringList partes = ruta.split(QLatin1Char('/'), Qt::SkipEmptyParts);

    QString resuelta = absoluta ? QStringLiteral("/") : QString();
    for (const QString &parte : partes) {
        // The first part of a relative path is looked up in "." but "." is never added, so the
        // result stays relative.
        const QString base = resuelta.isEmpty() ? QStringLiteral(".") : resuelta;
        // "." and ".." are kept as written and never looked up.
        const QString nombre = (parte == QLatin1String(".") || parte == QLatin1String(".."))
                                   ? parte
                                   : BuscarEntradaSinMayusculas(base, parte);
        if (nombre.isEmpty())
            return QString();
        // After the root "/" no second slash is added.
        if (!resuelta.isEmpty() && !resuelta.endsWith(QLatin1Char('/')))
            resuelta += QLatin1Char('/');
        resuelta += nombre;
    }
    // Needed because "." and ".." parts are never checked: "notes.txt/.." resolves part by part
    // but does not exist, since a file has no "..".
    if (!QFileInfo::exists(resuelta.isEmpty() ? QStringLiteral(".") : resuelta))
        return QString();
    if (barraFinal && !resuelta.endsWith(QLatin1Char('/')))
        resuelta += QLatin1Char('/');
    return resuelta;
}

QString DirectorioTemporalSistema()
{
    // Qt gives an empty path when the folder that TMPDIR names is missing.
    QString t = QDir::tempPath();
    if (t.isEmpty())
        return QString();
    if (!t.endsWith(QLatin1Char('/')))
        t += QLatin1Char('/');
    return t;
}

QString DirectorioTemporalPedido()
{
    const QString t = qEnvironmentVariable("TMPDIR");
    return t.isEmpty() ? QStringLiteral("/tmp") : t;
}

bool EsDirectorioPropio(const QString &ruta)
{
    struct stat st;
    // lstat, so a link to a directory is refused and not followed.
    if (::lstat(QFile::encodeName(ruta).constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::getuid();
}

bool CrearDirectorioPrivado(const QString &ruta)
{
    if (::mkdir(QFile::encodeName(ruta).constData(), 0700) != 0)
        return false;
    return true;
}

bool EsDirectorioPrivado(const QString &ruta)
{
    struct stat st;
    if (::lstat(QFile::encodeName(ruta).constData(), &st) != 0)
        return false;
    // The mask 077 covers every group and other permission bit.
    return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

QString CrearDirectorioPrivadoNuevo(const QString &prefijo)
{
    // mkdtemp makes the directory with mode 0700, never over an existing
    // entry.
    QByteArray plantilla = QFile::encodeName(prefijo) + "XXXXXX";
    if (!::mkdtemp(plantilla.data()))
        return QString();
    // mkdtemp replaced the six X in place, so the buffer now holds the path made.
    return QFile::decodeName(plantilla);
}
