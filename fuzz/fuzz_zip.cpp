// Unpacking a ZIP archive into a folder, with the overwrite and password
// questions answered from the fuzzer's bytes.
//
// Properties: nothing is written outside the destination folder, nor
// through a link (a link that was there may only be replaced as an entry);
// the folder ends up holding plain files only, each either there before or
// reported as unpacked; no provisional file is left behind; an unpacked file
// holds what the archive declares for a member of its name (its size and
// its CRC-32).
#include "AyudaFuzz.h"

#include "core/Modulo.h"
#include "core/Zip.h"
#include "platform/ArchivoSeguro.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QHash>

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <utility>

namespace {

// Every entry under `carpeta`, hidden ones included, as paths relative to it.
QStringList Todo(const QString &carpeta)
{
    QStringList r;
    QDirIterator it(carpeta, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        r << QDir(carpeta).relativeFilePath(it.next());
    r.sort();
    return r;
}

// The CRC-32 of ZIP archives.
quint32 Crc32(const QByteArray &datos)
{
    return quint32(::crc32(0, reinterpret_cast<const Bytef *>(datos.constData()), uInt(datos.size())));
}

// What the archive declares for its members, by the name each lands
// under (the last part of its name): size and CRC-32, one pair per member.
QMultiHash<QString, std::pair<quint64, quint32>> Declarados(const QString &archivo)
{
    QMultiHash<QString, std::pair<quint64, quint32>> r;
    int error = 0;
    zip_t *za = zip_open(QFile::encodeName(archivo).constData(), ZIP_RDONLY, &error);
    if (!za)
        return r;
    const zip_int64_t n = zip_get_num_entries(za, 0);
    for (zip_int64_t k = 0; k < n; ++k) {
        zip_stat_t st;
        zip_stat_init(&st);
        const char *bruto = zip_get_name(za, zip_uint64_t(k), ZIP_FL_ENC_GUESS);
        if (!bruto || zip_stat_index(za, zip_uint64_t(k), 0, &st) != 0)
            continue;
        if (!(st.valid & ZIP_STAT_SIZE) || !(st.valid & ZIP_STAT_CRC))
            continue;
        const QString nombre = QString::fromUtf8(bruto);
        const qsizetype corte =
            std::max(nombre.lastIndexOf(QLatin1Char('/')), nombre.lastIndexOf(QLatin1Char('\\')));
        r.insert(nombre.mid(corte + 1), {st.size, st.crc});
    }
    zip_discard(za);
    return r;
}

// Answers the overwrite questions from the input's answer bits, two bits a
// question in turn, and offers the input's password a given number of
// times, then no more.
class Respuestas : public Interlocutor
{
public:
    Respuestas(QString destino, unsigned respuestas, int claves, QString clave)
        : m_destino(std::move(destino)), m_respuestas(respuestas), m_claves(claves), m_clave(std::move(clave))
    {
    }

    RespuestaReemplazo PreguntaReemplazo(const QString &ruta) override
    {
        EXIGIR(QFileInfo(ruta).absolutePath() == m_destino);
        const unsigned r = (m_respuestas >> (2 * (m_preguntas++ % 4))) & 3u;
        return r == 0   ? RespuestaReemplazo::No
               : r == 1 ? RespuestaReemplazo::Ninguno
                        : RespuestaReemplazo::Si;
    }
    QString PreguntaClave() override { return m_ofrecidas++ < m_claves ? m_clave : QString(); }

private:
    QString m_destino;
    unsigned m_respuestas;
    int m_claves;
    QString m_clave;
    int m_preguntas = 0;
    int m_ofrecidas = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t n)
{
    Entrada e(datos, n);
    const unsigned previos = e.Byte();    // which files are in the folder before
    const unsigned respuestas = e.Byte(); // the overwrite answers, two bits each
    const unsigned claves = e.Byte() % 4; // how many passwords are offered
    const QString clave = e.Texto(12);
    const QByteArray archivo = e.Resto();

    const QString base = Carpeta() + QStringLiteral("/zip");
    QDir(base).removeRecursively();
    EXIGIR(QDir().mkpath(base));
    const QString zip = base + QStringLiteral("/a.zip");
    const QString destino = base + QStringLiteral("/destino");
    const QString fuera = base + QStringLiteral("/fuera.txt");
    Escribir(zip, archivo);
    Escribir(fuera, "outside");
    EXIGIR(QDir().mkdir(destino));

    // Files already in the folder, and a link to a file outside it.
    const QStringList nombres{QStringLiteral("a"), QStringLiteral("b.txt"), QStringLiteral("game.nes")};
    QStringList antes;
    for (int i = 0; i < nombres.size(); ++i) {
        if (previos & (1u << i)) {
            Escribir(destino + QLatin1Char('/') + nombres[i], "before");
            antes << nombres[i];
        }
    }
    if (previos & 8u) {
        EXIGIR(QFile::link(fuera, destino + QStringLiteral("/enlace")));
        antes << QStringLiteral("enlace");
    }

    Respuestas quien(destino, respuestas, int(claves), clave);
    // Each input starts from a fresh state: no password refused yet.
    NuevoModulo();

    const ResultadoZip r = Descomprimir(zip, destino, &quien);

    // Nothing outside the folder changed.
    EXIGIR(Leer(fuera) == "outside");
    EXIGIR(Leer(zip) == archivo);
    QStringList esperadoFuera{QStringLiteral("a.zip"), QStringLiteral("destino"),
                              QStringLiteral("fuera.txt")};
    QStringList hallado = Todo(base);
    hallado.removeIf([](const QString &p) { return p.startsWith(QLatin1String("destino/")); });
    EXIGIR(hallado == esperadoFuera);

    // Plain files only, each there before or unpacked now.
    for (const QString &nombre : Todo(destino)) {
        const QString ruta = destino + QLatin1Char('/') + nombre;
        const ClaseEntrada clase = ClaseSinSeguir(ruta);
        if (nombre == QLatin1String("enlace") && clase == ClaseEntrada::Enlace)
            continue; // kept
        EXIGIR(clase == ClaseEntrada::Archivo);
        EXIGIR(antes.contains(nombre) || r.archivos.contains(nombre));
    }
    for (const QString &nombre : r.archivos) {
        EXIGIR(!nombre.isEmpty() && !nombre.contains(QLatin1Char('/')) && nombre != QLatin1String(".")
               && nombre != QLatin1String(".."));
        EXIGIR(ClaseSinSeguir(destino + QLatin1Char('/') + nombre) == ClaseEntrada::Archivo);
    }

    // Every unpacked file is as large as a member of its name says, and
    // holds bytes of that member's CRC: a member that inflates to more or
    // less than it declares is never reported unpacked.
    const auto declarados = Declarados(zip);
    for (const QString &nombre : r.archivos) {
        const QByteArray dentro = Leer(destino + QLatin1Char('/') + nombre);
        EXIGIR(declarados.contains(nombre, {quint64(dentro.size()), Crc32(dentro)}));
    }

    return 0;
}
