#pragma once
// Files and folders made and read by the tests: data files as the program
// stores them, files of a given size or with raw names, stand-in scripts,
// and the shipped data folder of the source tree.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

// Lines as the data files store them: UTF-8, each ended by CR LF.
inline QByteArray Bytes(const QStringList &lineas)
{
    QByteArray b;
    for (const QString &l : lineas)
        b += l.toUtf8() + "\r\n";
    return b;
}

// A file's bytes, or "<missing>" when it cannot be read.
inline QByteArray LeerBytes(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

inline void EscribirBytes(const QString &ruta, const QByteArray &bytes)
{
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// A data file of these lines, CR LF ended.
inline void EscribirLineas(const QString &ruta, const QStringList &lineas)
{
    EscribirBytes(ruta, Bytes(lineas));
}

// A file of `bytes` bytes (sparse: only its length matters).
inline bool ArchivoDeTamano(const QString &ruta, qint64 bytes)
{
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.resize(bytes);
}

// A new entry of `carpeta` named by these raw bytes: a folder when
// `esCarpeta`, else a file of `bytes` bytes. QString cannot make such a
// name: it would turn the bytes into other ones.
inline bool CrearCrudo(const QString &carpeta, const QByteArray &nombre, qint64 bytes = 0,
                       bool esCarpeta = false)
{
    const QByteArray ruta = QFile::encodeName(carpeta) + '/' + nombre;
    if (esCarpeta)
        return ::mkdir(ruta.constData(), 0755) == 0;
    const int fd = ::open(ruta.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0)
        return false;
    const bool bien = ::ftruncate(fd, off_t(bytes)) == 0;
    return ::close(fd) == 0 && bien;
}

// Removes the folder `ruta` with everything in it, by the entries' raw
// names, links not followed. True when nothing of it is left.
inline bool BorrarArbolCrudo(const QString &ruta)
{
    const auto borrar = [](const char *r, const struct stat *, int, struct FTW *) { return std::remove(r); };
    return ::nftw(QFile::encodeName(ruta).constData(), borrar, 16, FTW_DEPTH | FTW_PHYS) == 0
           || errno == ENOENT;
}

// A temporary folder that also goes when it holds names that are not
// UTF-8: QTemporaryDir reads the names as text, cannot remove such an
// entry, and so leaves it and every folder above it behind.
class CarpetaTemporal : public QTemporaryDir
{
public:
    using QTemporaryDir::QTemporaryDir;
    ~CarpetaTemporal()
    {
        if (isValid() && autoRemove())
            BorrarArbolCrudo(path());
    }
};

// Every entry of a folder, hidden ones included, by name.
inline QStringList EntradasDeCarpeta(const QString &carpeta)
{
    return QDir(carpeta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                   QDir::Name);
}

// An executable shell script running `cuerpo`, standing in for an emulator
// or a desktop program. Returns `ruta`, or an empty text when it cannot be
// made.
inline QString Guion(const QString &ruta, const QByteArray &cuerpo)
{
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write("#!/bin/sh\n" + cuerpo + "\n") < 0)
        return QString();
    f.close();
    return f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) ? ruta : QString();
}

// The shipped data files of the source tree (no "/" at the end).
inline QString DirectorioDatos()
{
    return QDir::cleanPath(QFileInfo(QString::fromUtf8(__FILE__)).absolutePath()
                           + QStringLiteral("/../data"));
}

// The language files shipped in data/LNG/, by name.
inline QStringList IdiomasDistribuidos()
{
    return QDir(DirectorioDatos() + QStringLiteral("/LNG"))
        .entryList({QStringLiteral("*.LNG")}, QDir::Files, QDir::Name);
}
