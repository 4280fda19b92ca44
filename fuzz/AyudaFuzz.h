#pragma once
// What the fuzz targets share: reading the fuzzer's bytes as choices, texts
// and a file; a scratch folder; checks that stop the program on a broken
// property.
//
// Each target is built two ways: with clang and libFuzzer (`make fuzz`), and
// as a plain program (Repeticion.cpp) that replays the seed files given on
// its command line, which CTest runs on every build.
#include "core/Modulo.h"
#include "core/Texto.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t n);

// A property that must hold: its failure ends the program with a report,
// which the fuzzer records as a finding.
#define EXIGIR(condicion)                                                                                    \
    do {                                                                                                     \
        if (!(condicion)) {                                                                                  \
            std::fprintf(stderr, "property broken: %s (%s:%d)\n", #condicion, __FILE__, __LINE__);           \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (0)

// The fuzzer's bytes, taken from the front: small choices and texts first,
// the rest as a file's content.
class Entrada
{
public:
    Entrada(const uint8_t *datos, size_t n) : m_datos(reinterpret_cast<const char *>(datos)), m_n(n) {}

    unsigned Byte() { return m_pos < m_n ? static_cast<unsigned char>(m_datos[m_pos++]) : 0u; }

    int Entero()
    {
        unsigned v = 0;
        for (int i = 0; i < 4; ++i)
            v = (v << 8) | Byte();
        return static_cast<int>(v);
    }

    // A text of up to `maximo` bytes (its length comes first), read as
    // UTF-8.
    QString Texto(unsigned maximo)
    {
        const size_t largo = std::min<size_t>(Byte() % (maximo + 1), m_n - m_pos);
        const QString t = QString::fromUtf8(m_datos + m_pos, qsizetype(largo));
        m_pos += largo;
        return t;
    }

    // The same without control characters: a text with a line break or
    // another control character is refused before any writer gets it (the
    // one check of every data-file write).
    QString TextoEscribible(unsigned maximo)
    {
        QString t = Texto(maximo);
        t.removeIf([](QChar c) { return !TextoSinControles(QString(c)); });
        return t;
    }

    QByteArray Resto()
    {
        const QByteArray r(m_datos + m_pos, qsizetype(m_n - m_pos));
        m_pos = m_n;
        return r;
    }

private:
    const char *m_datos;
    size_t m_n;
    size_t m_pos = 0;
};

// The shared state of this process, made once: it is large.
inline Modulo &Memoria()
{
    static Modulo *m = new Modulo;
    return *m;
}

// A folder of this process for the files of every input, removed when the
// process ends normally (the seeds' replay, or the fuzzer's time running
// out).
inline QString Carpeta()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/kelvfuzz-XXXXXX"));
    EXIGIR(dir.isValid());
    return dir.path();
}

inline void Escribir(const QString &ruta, const QByteArray &bytes)
{
    QFile f(ruta);
    EXIGIR(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    EXIGIR(f.write(bytes) == bytes.size());
}

inline QByteArray Leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A rewrite's scratch file Kelvan.tmp in `carpeta`: a folder in its place
// makes every rewrite fail; without `bloquear` nothing is there.
void BloquearReescritura(const QString &carpeta, bool bloquear);

// The data file `nombre` of the scratch folder with these bytes, and no
// scratch file of a rewrite beside it. Its path.
inline QString ArchivoDeDatos(const QString &nombre, const QByteArray &bytes)
{
    const QString ruta = Carpeta() + QLatin1Char('/') + nombre;
    BloquearReescritura(Carpeta(), false);
    Escribir(ruta, bytes);
    return ruta;
}

inline void BloquearReescritura(const QString &carpeta, bool bloquear)
{
    const QString tmp = carpeta + QStringLiteral("/Kelvan.tmp");
    QFile::remove(tmp);
    QDir(tmp).removeRecursively();
    if (bloquear)
        EXIGIR(QDir().mkdir(tmp));
}

// A file's lines as bytes, split where LeerLineas splits them (CR LF or LF
// alone; a final line end adds no line), each without its line end.
inline QList<QByteArray> LineasCrudas(const QByteArray &bytes)
{
    QList<QByteArray> lineas;
    LectorLineas<QByteArrayView> lector(bytes);
    for (QByteArrayView l; lector.Siguiente(l);)
        lineas.append(l.toByteArray());
    return lineas;
}

// True when `menos` is `mas` with lines taken out and nothing else changed
// (lines of text or of bytes).
template <typename Lista> inline bool SoloQuitadas(const Lista &mas, const Lista &menos)
{
    qsizetype j = 0;
    for (qsizetype i = 0; i < mas.size() && j < menos.size(); ++i)
        if (mas[i] == menos[j])
            ++j;
    return j == menos.size();
}

// True when `despues` is `antes` with exactly one line added, removed or
// replaced (lines of text or of bytes).
template <typename Lista> inline bool UnaLineaCambiada(const Lista &antes, const Lista &despues)
{
    qsizetype inicio = 0;
    while (inicio < antes.size() && inicio < despues.size() && antes[inicio] == despues[inicio])
        ++inicio;
    qsizetype fa = antes.size(), fd = despues.size();
    while (fa > inicio && fd > inicio && antes[fa - 1] == despues[fd - 1]) {
        --fa;
        --fd;
    }
    // What differs: antes[inicio, fa) became despues[inicio, fd).
    return (fa - inicio) + (fd - inicio) >= 1 && fa - inicio <= 1 && fd - inicio <= 1;
}
