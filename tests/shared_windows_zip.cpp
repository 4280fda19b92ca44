// Unpacking ZIP archives made here with libzip: flat landing, names that
// would leave the folder, links, the overwrite question, passwords and
// damaged archives.
#include "core/Modulo.h"
#include "core/Zip.h"
#include "shared_windows/PreguntasZip.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <zip.h>

#include <deque>
#include <functional>
#include <memory>
#include <tuple>

#include "ayuda_interlocutor.h"
#include "ayuda_pruebas.h"
#include "ayuda_zip.h"

namespace {

// Returns about 2000 groups of the seed, a number below 1000 and a space, so the data runs to
// several kilobytes. For example, i = 1 adds seed + "919 " and i = 2 adds seed + "838 ", since
// 15838 % 1000 = 838.
QByteArray Relleno(const QByteArray &semilla)
{
    QByteArray datos;
    for (int i = 0; i < 2000; ++i)
        datos += semilla + QByteArray::number(i * 7919 % 1000) + ' ';
    return datos;
}

// A wrong password that passes the quick check at opening (one in 256 for
// the traditional encryption): the member then fails while it is read.
QByteArray ClaveFalsa(const QString &archivo, const QByteArray &buena)
{
    // Returns empty when the archive cannot be opened or no candidate opens. The caller's QVERIFY
    // then stops the row rather than feeding it an empty password.
    int error = 0;
    zip_t *za = zip_open(QFile::encodeName(archivo).constData(), ZIP_RDONLY, &error);
    if (!za)
        return {};
    QByteArray hallada;
    // Tries "falsa0", "falsa1" and so on, up to 100000 candidates. It only probes member index 0,
    // which in claves is the encrypted uno.rom.
    for (int n = 0; n < 100000 && hallada.isEmpty(); ++n) {
        const QByteArray intento = "falsa" + QByteArray::number(n);
        if (intento == buena)
            continue;
        // Opening only passes the header check; the wrong password then fails while the member's
        // data is read.
        if (zip_file_t *zf = zip_fopen_index_encrypted(za, 0, 0, intento.constData())) {
            hallada = intento;
            zip_fclose(zf);
        }
        // Clears the failed open's error from the archive, so the next attempt starts without it.
        zip_error_clear(za);
    }
    // The archive was opened read-only, so it is closed without writing anything back.
    zip_discard(za);
    return hallada;
}

// What a member's headers declare, patched below.
enum class Declarado { Crc, Tamano };

// Patches the CRC-32 or the uncompressed size that an archive's headers
// (local and central) declare for its member `nombre`.
bool Declarar(QByteArray &zip, const QByteArray &nombre, Declarado campo, quint32 valor)
{
    // Writes valor little-endian over four bytes. For example, 4010 = 0x0FAA becomes AA 0F 00 00.
    const auto poner = [&](qsizetype donde) {
        for (int b = 0; b < 4; ++b)
            zip[donde + b] = char((valor >> (8 * b)) & 0xFF);
    };
    // Reads the little-endian 16-bit name length stored in the header.
    const auto leer16 = [&](qsizetype donde) {
        return int(quint8(zip[donde])) | (int(quint8(zip[donde + 1])) << 8);
    };
    // Counts the headers patched. A well-formed archive has exactly one local and one central
    // header per member.
    int puestos = 0;
    // Local header: the CRC at 14, the size at 22, the name at 30. Central
    // header: the CRC at 16, the size at 24, the name at 46.
    const bool crc = campo == Declarado::Crc;
    // Each tuple holds the signature, the field's offset, the name-length offset and the name's
    // offset. Local and central headers lay these out at different places.
    for (const auto &[firma, offCampo, offLargo, offNombre] :
         {std::tuple{QByteArray("PK\x03\x04", 4), crc ? 14 : 22, 26, 30},
          std::tuple{QByteArray("PK\x01\x02", 4), crc ? 16 : 24, 28, 46}}) {
        // The signature bytes may also occur inside member data. The name check below skips such
        // false hits and headers of other members.
        for (qsizetype i = zip.indexOf(firma); i >= 0; i = zip.indexOf(firma, i + 1)) {
            if (i + offNombre > zip.size() || zip.mid(i + offNombre, leer16(i + offLargo)) != nombre)
                continue;
            poner(i + offCampo);
            ++puestos;
        }
    }
    // Fails unless both headers were patched. A second member of the same name or a missed header
    // gives a count other than 2.
    return puestos == 2;
}

// The bytes this process has handed to write() so far, whatever they went
// to; -1 when the system does not tell.
qint64 BytesEscritos()
{
    // On Linux, the wchar line of this file counts the bytes passed to write calls, whether they
    // went to files, pipes or terminals.
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &linea : io.readAll().split('\n'))
        if (linea.startsWith("wchar: "))
            return linea.mid(7).toLongLong();
    // The file opened but had no wchar line.
    return -1;
}

} // namespace

// Lets a list of answers serve as a QTest data column, as reemplazo_data needs.
Q_DECLARE_METATYPE(QList<RespuestaReemplazo>)

class PruebaZip : public QObject
{
    Q_OBJECT

private:
    // One temporary folder lives as long as the test object; each case gets its own subfolder
    // inside it.
    QTemporaryDir m_dir;
    QString m_base;    // a fresh folder for every test
    QString m_destino; // m_base + "/destino"
    // The paths the overwrite question was asked about, in the order asked.
    QStringList m_preguntasReemplazo;
    // How many times a password was asked for.
    int m_preguntasClave = 0;
    // init resets its reemplazo and clave callables before every case; several tests then replace
    // them.
    InterlocutorDePrueba m_quien; // answers the unpacking's questions

private slots:
    void init();
    void miembrosPlanos();
    void nombresQueSalenDeLaCarpeta_data();
    void nombresQueSalenDeLaCarpeta();
    void nuncaEscribeATravesDeUnEnlace_data();
    void nuncaEscribeATravesDeUnEnlace();
    void reemplazo_data();
    void reemplazo();
    void claves_data();
    void claves();
    void fallos_data();
    void fallos();
    void cajaReemplazo_data();
    void cajaReemplazo();
    void cajaClave();
    void cajaReemplazoTextoPlano();
};

// Runs before every test function and every data row. The static counter gives caso1, caso2 and so
// on, so each case starts from an empty destination in a folder no earlier case touched.
void PruebaZip::init()
{
    QVERIFY(m_dir.isValid());
    static int n = 0;
    m_base = m_dir.path() + QStringLiteral("/caso") + QString::number(++n);
    m_destino = m_base + QStringLiteral("/destino");
    QVERIFY(QDir().mkpath(m_destino));
    NuevoModulo();
    m_preguntasReemplazo.clear();
    m_preguntasClave = 0;
    // By default every overwrite is refused and every password prompt gets an empty answer. Tests
    // that expect no questions check that both counters stay at zero.
    m_quien.reemplazo = [this](const QString &archivo) {
        m_preguntasReemplazo << archivo;
        return RespuestaReemplazo::No;
    };
    m_quien.clave = [this] {
        ++m_preguntasClave;
        return QString();
    };
}

// Folder parts of member names are dropped, backslash-separated ones included, so every file lands
// directly in the destination. The folder entry "datos/" is the one member discarded.
void PruebaZip::miembrosPlanos()
{
    const QString zip = m_base + QStringLiteral("/juego.zip");
    QVERIFY(CrearZip(zip, {
                              {"leeme.txt", "hola"},
                              {"datos/", "", Clase::Carpeta},
                              {"datos/sub/juego.smc", "smc"},
                              {"win\\dir\\juego.bin", "bin"},
                              {"otra/leeme.txt", "segundo"},
                              {"vacio.dat", ""},
                          }));
    // Answers yes, so the second leeme.txt replaces the first.
    m_quien.reemplazo = [this](const QString &archivo) {
        m_preguntasReemplazo << archivo;
        return RespuestaReemplazo::Si;
    };
    const ResultadoZip r = Descomprimir(zip, m_destino, &m_quien);
    QVERIFY(!r.fallo);
    // Lists each file member in archive order, duplicate name included, but not the folder entry.
    QCOMPARE(r.archivos, QStringList({"leeme.txt", "juego.smc", "juego.bin", "leeme.txt", "vacio.dat"}));
    QCOMPARE(r.descartados, 1);
    QCOMPARE(EntradasDeCarpeta(m_destino), QStringList({"juego.bin", "juego.smc", "leeme.txt", "vacio.dat"}));
    QCOMPARE(LeerBytes(m_destino + "/juego.smc"), QByteArray("smc"));
    QCOMPARE(LeerBytes(m_destino + "/juego.bin"), QByteArray("bin"));
    QCOMPARE(LeerBytes(m_destino + "/vacio.dat"), QByteArray());
    // Two members of one name meet in the folder: the second one is asked about.
    QCOMPARE(m_preguntasReemplazo, QStringList({m_destino + "/leeme.txt"}));
    QCOMPARE(LeerBytes(m_destino + "/leeme.txt"), QByteArray("segundo"));
    QCOMPARE(m_preguntasClave, 0);
}

// An empty llega means the member is dropped and counted in descartados instead.
void PruebaZip::nombresQueSalenDeLaCarpeta_data()
{
    QTest::addColumn<QByteArray>("nombre");
    QTest::addColumn<int>("clase");
    QTest::addColumn<QString>("llega"); // name in the folder, empty when skipped
    // Parent steps and leading slashes are stripped, so "../fuera.rom" lands as fuera.rom inside
    // the destination.
    QTest::newRow("parent") << QByteArray("../fuera.rom") << int(Clase::Archivo) << "fuera.rom";
    QTest::newRow("parent of parent") << QByteArray("../../fuera.rom") << int(Clase::Archivo) << "fuera.rom";
    QTest::newRow("absolute") << QByteArray("/tmp/abs/fuera.rom") << int(Clase::Archivo) << "fuera.rom";
    QTest::newRow("backslashes") << QByteArray("..\\..\\fuera.rom") << int(Clase::Archivo) << "fuera.rom";
    // Names that reduce to nothing, folders and links are discarded rather than written.
    QTest::newRow("ends in ..") << QByteArray("sub/..") << int(Clase::Archivo) << "";
    QTest::newRow("dot") << QByteArray(".") << int(Clase::Archivo) << "";
    QTest::newRow("trailing backslash") << QByteArray("sub\\") << int(Clase::Archivo) << "";
    QTest::newRow("folder") << QByteArray("../carpeta/") << int(Clase::Carpeta) << "";
    QTest::newRow("link") << QByteArray("enlace.rom") << int(Clase::Enlace) << "";
    QTest::newRow("link upward") << QByteArray("../enlace.rom") << int(Clase::Enlace) << "";
}

void PruebaZip::nombresQueSalenDeLaCarpeta()
{
    QFETCH(QByteArray, nombre);
    QFETCH(int, clase);
    QFETCH(QString, llega);
    // The destination lies two folders down, so "../" and "../../" would
    // land in folders that the test watches.
    const QString hondo = m_destino + QStringLiteral("/a/b");
    QVERIFY(QDir().mkpath(hondo));
    const QString zip = m_base + QStringLiteral("/malo.zip");
    // Every row uses the same data, whatever the member's class.
    QVERIFY(CrearZip(zip, {{nombre, "../../etc/passwd", Clase(clase)}}));

    const ResultadoZip r = Descomprimir(zip, hondo, &m_quien);
    QVERIFY(!r.fallo);
    QCOMPARE(EntradasDeCarpeta(hondo), llega.isEmpty() ? QStringList() : QStringList{llega});
    QCOMPARE(r.descartados, llega.isEmpty() ? 1 : 0);
    if (!llega.isEmpty())
        QVERIFY(!QFileInfo(hondo + "/" + llega).isSymLink());
    // "../fuera.rom" resolved against a/b would land in a, and "../../fuera.rom" in destino. These
    // checks find nothing extra at either level, nor beside the archive.
    QCOMPARE(EntradasDeCarpeta(m_destino + "/a"), QStringList{"b"});
    QCOMPARE(EntradasDeCarpeta(m_destino), QStringList{"a"});
    QCOMPARE(EntradasDeCarpeta(m_base), QStringList({"destino", "malo.zip"}));
    // Where the absolute row would have landed had the leading slash been kept.
    QVERIFY(!QFile::exists("/tmp/abs/fuera.rom"));
}

void PruebaZip::nuncaEscribeATravesDeUnEnlace_data()
{
    QTest::addColumn<RespuestaReemplazo>("respuesta");
    QTest::newRow("yes replaces the link itself") << RespuestaReemplazo::Si;
    QTest::newRow("no keeps the link") << RespuestaReemplazo::No;
}

// The destination already holds juego.rom as a link to a file outside it. Either answer must leave
// that file holding "intacto".
void PruebaZip::nuncaEscribeATravesDeUnEnlace()
{
    QFETCH(RespuestaReemplazo, respuesta);
    const QString victima = m_base + QStringLiteral("/victima.txt");
    EscribirBytes(victima, "intacto");
    QVERIFY(QFile::link(victima, m_destino + "/juego.rom"));
    const QString zip = m_base + QStringLiteral("/juego.zip");
    QVERIFY(CrearZip(zip, {{"juego.rom", "rom"}}));
    // The lambda captures respuesta by reference; it only runs during this test's Descomprimir.
    m_quien.reemplazo = [&](const QString &archivo) {
        m_preguntasReemplazo << archivo;
        return respuesta;
    };

    const ResultadoZip r = Descomprimir(zip, m_destino, &m_quien);
    QVERIFY(!r.fallo);
    // The link counts as an existing file, so the question is asked exactly once.
    QCOMPARE(m_preguntasReemplazo, QStringList{m_destino + "/juego.rom"});
    QCOMPARE(LeerBytes(victima), QByteArray("intacto"));
    const QFileInfo llegado(m_destino + "/juego.rom");
    if (respuesta == RespuestaReemplazo::Si) {
        // Yes replaces the link itself with a regular file holding the member's data.
        QVERIFY(!llegado.isSymLink());
        QCOMPARE(LeerBytes(llegado.filePath()), QByteArray("rom"));
    } else {
        QVERIFY(llegado.isSymLink());
        // No keeps the link and counts the member as skipped.
        QCOMPARE(r.omitidos, 1);
    }
    QCOMPARE(EntradasDeCarpeta(m_destino), QStringList{"juego.rom"});
}

void PruebaZip::reemplazo_data()
{
    // The folder holds a, b and c; the archive holds a, b, c and the new d.
    // The answers are given in the order of the questions.
    QTest::addColumn<QList<RespuestaReemplazo>>("respuestas");
    QTest::addColumn<QString>("reemplazados"); // which of a, b, c are replaced
    QTest::addColumn<int>("preguntas");
    using R = RespuestaReemplazo;
    // d is new, so it is never asked about; only a, b and c can raise the question.
    QTest::newRow("yes to each") << QList<R>{R::Si, R::Si, R::Si} << "abc" << 3;
    QTest::newRow("no to each") << QList<R>{R::No, R::No, R::No} << "" << 3;
    QTest::newRow("no, yes, no") << QList<R>{R::No, R::Si, R::No} << "b" << 3;
    // Cancel ends the questions for the rest of this unpacking and skips every later existing
    // file. d still arrives.
    QTest::newRow("cancel first") << QList<R>{R::Ninguno} << "" << 1;
    QTest::newRow("yes then cancel") << QList<R>{R::Si, R::Ninguno} << "a" << 2;
}

// Answers come from a queue; once it is empty, every further question gets No.
void PruebaZip::reemplazo()
{
    QFETCH(QList<RespuestaReemplazo>, respuestas);
    QFETCH(QString, reemplazados);
    QFETCH(int, preguntas);
    for (const char *n : {"a", "b", "c"})
        EscribirBytes(m_destino + "/" + n, "viejo");
    const QString zip = m_base + QStringLiteral("/juego.zip");
    QVERIFY(CrearZip(zip, {{"x/a", "nuevo"}, {"x/b", "nuevo"}, {"x/c", "nuevo"}, {"x/d", "nuevo"}}));
    std::deque<RespuestaReemplazo> cola(respuestas.begin(), respuestas.end());
    m_quien.reemplazo = [&](const QString &archivo) {
        m_preguntasReemplazo << archivo;
        if (cola.empty())
            return RespuestaReemplazo::No;
        const RespuestaReemplazo r = cola.front();
        cola.pop_front();
        return r;
    };

    const ResultadoZip r = Descomprimir(zip, m_destino, &m_quien);
    QVERIFY(!r.fallo);
    QCOMPARE(m_preguntasReemplazo.size(), preguntas);
    // Members are asked about in archive order, so a always comes first.
    QCOMPARE(m_preguntasReemplazo.first(), m_destino + "/a");
    for (const char *n : {"a", "b", "c"})
        QCOMPARE(LeerBytes(m_destino + "/" + n),
                 QByteArray(reemplazados.contains(QLatin1String(n)) ? "nuevo" : "viejo"));
    QCOMPARE(LeerBytes(m_destino + "/d"), QByteArray("nuevo"));
    // Every existing file not replaced is skipped. For example, "yes then cancel" replaces a and
    // skips b and c, giving 2.
    QCOMPARE(r.omitidos, 3 - int(reemplazados.size()));
    QCOMPARE(EntradasDeCarpeta(m_destino), QStringList({"a", "b", "c", "d"}));

    // A Cancel lasts for one unpacking only: the next one asks again.
    m_preguntasReemplazo.clear();
    // The queue is empty by now, so each question gets No. All four names exist this time, d
    // included, giving four questions.
    Descomprimir(zip, m_destino, &m_quien);
    QCOMPARE(m_preguntasReemplazo.size(), 4);
}

void PruebaZip::claves_data()
{
    // The archive holds two members under the password "secreta" and a plain
    // one between them. The answers are given in the order of the prompts.
    QTest::addColumn<int>("metodo");
    // leidos: both encrypted members come out. sinClave: the value modulo().SinClave must hold
    // afterwards.
    QTest::addColumn<QStringList>("respuestas"); // "<falsa>": a wrong password passing the check
    QTest::addColumn<int>("preguntas");
    QTest::addColumn<bool>("leidos");
    QTest::addColumn<bool>("sinClave");
    struct Metodo {
        const char *nombre;
        zip_uint16_t em;
    };
    // A method this libzip build cannot encrypt with gives no rows.
    for (const Metodo m : {Metodo{"traditional", ZIP_EM_TRAD_PKWARE}, Metodo{"AES-256", ZIP_EM_AES_256}}) {
        if (!zip_encryption_method_supported(m.em, 1))
            continue;
        const auto fila = [&](const char *caso) {
            // newRow returns a reference; the pointer lets each row be dereferenced and streamed
            // into on one line.
            return &QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(m.nombre, caso)));
        };
        *fila("right") << int(m.em) << QStringList{"secreta"} << 1 << true << false;
        *fila("wrong, then right") << int(m.em) << QStringList{"mala", "secreta"} << 2 << true << false;
        *fila("empty") << int(m.em) << QStringList{""} << 1 << false << true;
        *fila("wrong, then empty") << int(m.em) << QStringList{"mala", "otra", ""} << 3 << false << true;
        // Only for the traditional method, whose quick check at opening a wrong password can pass.
        if (m.em == ZIP_EM_TRAD_PKWARE)
            *fila("wrong but passing the check, then right")
                << int(m.em) << QStringList{"<falsa>", "secreta"} << 2 << true << false;
    }
}

// uno.rom comes first in the archive, which is what ClaveFalsa probes. libre.txt, between the two
// encrypted members, must arrive in every row.
void PruebaZip::claves()
{
    QFETCH(int, metodo);
    QFETCH(QStringList, respuestas);
    QFETCH(int, preguntas);
    QFETCH(bool, leidos);
    QFETCH(bool, sinClave);
    const auto em = zip_uint16_t(metodo);
    const QByteArray uno = Relleno("uno"), dos = Relleno("dos");
    const QString zip = m_base + QStringLiteral("/cerrado.zip");
    QVERIFY(CrearZip(zip, {{"uno.rom", uno, Clase::Archivo, em, "secreta"},
                           {"libre.txt", "libre"},
                           {"dos.rom", dos, Clase::Archivo, em, "secreta"}}));
    // The placeholder becomes a password found against this very archive, since whether a wrong
    // one passes depends on the headers just written.
    const int falsa = int(respuestas.indexOf("<falsa>"));
    if (falsa >= 0) {
        const QByteArray clave = ClaveFalsa(zip, "secreta");
        QVERIFY(!clave.isEmpty());
        respuestas[falsa] = QString::fromUtf8(clave);
    }
    std::deque<QString> cola(respuestas.begin(), respuestas.end());
    // Once the queue is empty, prompts get an empty answer, which stops them.
    m_quien.clave = [&] {
        ++m_preguntasClave;
        if (cola.empty())
            return QString();
        const QString c = cola.front();
        cola.pop_front();
        return c;
    };

    const ResultadoZip r = Descomprimir(zip, m_destino, &m_quien);
    QVERIFY(!r.fallo);
    QCOMPARE(m_preguntasClave, preguntas);
    QCOMPARE(modulo().SinClave, sinClave);
    QCOMPARE(LeerBytes(m_destino + "/libre.txt"), QByteArray("libre"));
    if (leidos) {
        QCOMPARE(EntradasDeCarpeta(m_destino), QStringList({"dos.rom", "libre.txt", "uno.rom"}));
        QCOMPARE(LeerBytes(m_destino + "/uno.rom"), uno);
        QCOMPARE(LeerBytes(m_destino + "/dos.rom"), dos);
        QCOMPARE(r.omitidos, 0);
    } else {
        QCOMPARE(EntradasDeCarpeta(m_destino), QStringList({"libre.txt"}));
        QCOMPARE(r.omitidos, 2);
        // Silenced: a later unpacking asks nothing and leaves encrypted members out.
        const QString otro = m_base + QStringLiteral("/otro");
        QVERIFY(QDir().mkpath(otro));
        // The same module carries over between unpackings, so a second archive run after an empty
        // answer must not prompt again.
        const ResultadoZip r2 = Descomprimir(zip, otro, &m_quien);
        QVERIFY(!r2.fallo);
        QCOMPARE(m_preguntasClave, preguntas);
        QCOMPARE(EntradasDeCarpeta(otro), QStringList({"libre.txt"}));
    }
}

// Every case fails except the empty archive, which is a valid archive with nothing in it.
void PruebaZip::fallos_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<bool>("fallo");
    QTest::newRow("missing archive") << "missing" << true;
    QTest::newRow("not an archive") << "text" << true;
    QTest::newRow("damaged member") << "damaged" << true;
    QTest::newRow("a FIFO in the archive's place") << "fifo" << true;
    QTest::newRow("missing destination") << "nowhere" << true;
    QTest::newRow("no destination given") << "unset" << true;
    QTest::newRow("existing folder of the member's name") << "folder" << true;
    QTest::newRow("member inflating past its declared size") << "bomb" << true;
    QTest::newRow("member inflating short of its declared size") << "short" << true;
    QTest::newRow("empty member with another CRC") << "crc" << true;
    QTest::newRow("empty archive") << "empty" << false;
}

// Each case builds its archive or its destination. The rest of the test then checks the result,
// the questions asked and what was left in the destination.
void PruebaZip::fallos()
{
    QFETCH(QString, caso);
    QFETCH(bool, fallo);
    const QString zip = m_base + QStringLiteral("/juego.zip");
    QString carpeta = m_destino;
    // Stays null except in the fifo case.
    std::unique_ptr<FifoVigilado> fifo; // nothing writes to it
    if (caso == "text") {
        EscribirBytes(zip, "this is no archive at all, just some words");
    } else if (caso == "damaged") {
        // A stored member with one byte changed: its CRC no longer matches.
        QVERIFY(CrearZip(zip, {{"bien.rom", "bien"},
                               {"roto.rom", QByteArray(4000, 'R'), Clase::Archivo, ZIP_EM_NONE, {}, true}}));
        QByteArray bytes = LeerBytes(zip);
        const qsizetype donde = bytes.indexOf(QByteArray(4000, 'R'));
        QVERIFY(donde > 0);
        // Changes one byte in the middle of the member's 4000 stored bytes, so its data no longer
        // matches its CRC.
        bytes[donde + 2000] = 'X';
        EscribirBytes(zip, bytes);
    } else if (caso == "bomb") {
        // A member that declares 10 bytes but inflates to 4 MiB (its CRC is
        // that of the whole data, so only the size tells).
        QVERIFY(CrearZip(zip, {{"bien.rom", "bien"}, {"roto.rom", QByteArray(4 << 20, 'B')}}));
        QByteArray bytes = LeerBytes(zip);
        QVERIFY(Declarar(bytes, "roto.rom", Declarado::Tamano, 10));
        EscribirBytes(zip, bytes);
    } else if (caso == "crc") {
        QVERIFY(CrearZip(zip, {{"bien.rom", "bien"}, {"roto.rom", ""}}));
        QByteArray bytes = LeerBytes(zip);
        // The CRC-32 of empty data is 0, so any nonzero declared value no longer matches.
        QVERIFY(Declarar(bytes, "roto.rom", Declarado::Crc, 0xB752));
        EscribirBytes(zip, bytes);
    } else if (caso == "short") {
        QVERIFY(CrearZip(zip, {{"bien.rom", "bien"}, {"roto.rom", QByteArray(4000, 'B')}}));
        QByteArray bytes = LeerBytes(zip);
        // 4000 real bytes against 4010 declared, so the data ends 10 bytes short.
        QVERIFY(Declarar(bytes, "roto.rom", Declarado::Tamano, 4010));
        EscribirBytes(zip, bytes);
    } else if (caso == "fifo") {
        fifo = std::make_unique<FifoVigilado>(zip);
        QVERIFY(fifo->Creado());
    } else if (caso == "nowhere") {
        QVERIFY(CrearZip(zip, {{"bien.rom", "bien"}}));
        carpeta = m_base + QStringLiteral("/no-existe");
    } else if (caso == "unset") {
        QVERIFY(CrearZip(zip, {{"bien.rom", "bien"}}));
        carpeta.clear();
    } else if (caso == "folder") {
        QVERIFY(CrearZip(zip, {{"bien.rom", "bien"}}));
        // A folder already takes the member's name. The yes answer below cannot replace it, and
        // the folder must survive.
        QVERIFY(QDir(m_destino).mkdir("bien.rom"));
        m_quien.reemplazo = [this](const QString &archivo) {
            m_preguntasReemplazo << archivo;
            return RespuestaReemplazo::Si;
        };
    } else if (caso == "empty") {
        QVERIFY(CrearZip(zip, {}));
        // libzip writes nothing for an archive without members: make the
        // smallest real one, the end record alone.
        if (!QFile::exists(zip))
            EscribirBytes(zip, QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
    }

    // Read just around the unpacking, so the setup's own writes do not count.
    const qint64 antes = BytesEscritos();
    // Only the bomb row depends on the counter; the other rows run without it.
    if (caso == "bomb" && antes < 0)
        QSKIP("this kernel keeps no count of the bytes a process writes (/proc/self/io)");
    const ResultadoZip r = Descomprimir(zip, carpeta, &m_quien);
    const qint64 escritos = BytesEscritos() - antes;
    if (caso == "bomb") {
        // Stopped as soon as it inflates past its size: besides the good
        // member's 4 bytes, no more than its declared 10 bytes and one
        // buffer of 64 KiB were written, not its 4 MiB.
        QVERIFY2(escritos <= 4 + 10 + (1 << 16), qPrintable(QString::number(escritos)));
    }
    if (fifo)
        QCOMPARE(fifo->Esperas(), 0);
    QCOMPARE(r.fallo, fallo);
    // Only the folder case meets an existing name, so only it asks the overwrite question.
    QCOMPARE(m_preguntasReemplazo.size(), caso == "folder" ? 1 : 0);
    QCOMPARE(m_preguntasClave, 0);
    // A member that fails its checks leaves no file behind, while the good member before it stays.
    if (caso == "damaged" || caso == "bomb" || caso == "short" || caso == "crc") {
        // The good member is there, the damaged one left nothing behind.
        QCOMPARE(EntradasDeCarpeta(m_destino), QStringList{"bien.rom"});
        QCOMPARE(r.archivos, QStringList{"bien.rom"});
    } else if (caso == "folder") {
        QVERIFY(QFileInfo(m_destino + "/bien.rom").isDir());
        QCOMPARE(EntradasDeCarpeta(m_destino), QStringList{"bien.rom"});
    } else {
        // Nothing was unpacked into m_destino. In the nowhere and unset cases the destination was
        // somewhere else or empty.
        QCOMPARE(EntradasDeCarpeta(m_destino), QStringList());
    }
}

void PruebaZip::cajaReemplazo_data()
{
    QTest::addColumn<int>("boton");
    QTest::addColumn<RespuestaReemplazo>("respuesta");
    QTest::newRow("yes") << int(QMessageBox::Yes) << RespuestaReemplazo::Si;
    QTest::newRow("no") << int(QMessageBox::No) << RespuestaReemplazo::No;
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << RespuestaReemplazo::Ninguno;
}

// The responder records the box's title, text, icon and buttons before clicking the row's button.
// Any other modal window is closed so the call cannot block.
void PruebaZip::cajaReemplazo()
{
    QFETCH(int, boton);
    QFETCH(RespuestaReemplazo, respuesta);
    QString titulo, texto;
    QMessageBox::Icon icono = QMessageBox::NoIcon;
    QAbstractButton *porDefecto = nullptr, *yes = nullptr;
    ResponderSiguienteModal([&](QWidget *w) {
        auto *caja = qobject_cast<QMessageBox *>(w);
        if (!caja) {
            w->close();
            return;
        }
        titulo = caja->windowTitle();
        texto = caja->text();
        icono = caja->icon();
        porDefecto = caja->defaultButton();
        yes = caja->button(QMessageBox::Yes);
        caja->button(QMessageBox::StandardButton(boton))->click();
    });
    QCOMPARE(CajaReemplazo("/roms/KV-TMP/juego.smc"), respuesta);
    QCOMPARE(titulo, QStringLiteral("VBUnZip32 - File Already Exists!"));
    QCOMPARE(texto, QStringLiteral("Overwrite /roms/KV-TMP/juego.smc?"));
    QCOMPARE(icono, QMessageBox::Warning);
    // Yes must be the default button, not merely present.
    QVERIFY(yes && porDefecto == yes);
}

// The dialog's expected title equals the application display name set here.
void PruebaZip::cajaClave()
{
    QApplication::setApplicationDisplayName(QStringLiteral("Kelvandor"));
    QString titulo, etiqueta;
    QLineEdit::EchoMode eco = QLineEdit::Normal;
    ResponderSiguienteModal([&](QWidget *w) {
        auto *caja = qobject_cast<QInputDialog *>(w);
        if (!caja) {
            w->close();
            return;
        }
        titulo = caja->windowTitle();
        etiqueta = caja->labelText();
        eco = caja->textEchoMode();
        caja->setTextValue(QStringLiteral("secreta"));
        caja->accept();
    });
    QCOMPARE(CajaClave(), QStringLiteral("secreta"));
    QCOMPARE(titulo, QStringLiteral("Kelvandor"));
    QCOMPARE(etiqueta, QStringLiteral("Please Enter The Password!"));
    // Typed characters must not show.
    QCOMPARE(eco, QLineEdit::Password);

    // Cancel gives an empty answer even with text typed.
    ResponderSiguienteModal([](QWidget *w) {
        if (auto *caja = qobject_cast<QInputDialog *>(w))
            caja->setTextValue(QStringLiteral("tecleada"));
        // Rejects whatever the window is, so the call returns even if it is not an input dialog.
        static_cast<QDialog *>(w)->reject();
    });
    QCOMPARE(CajaClave(), QString());
}

// The name holds "%2F" and no real slash, so it is one file name in the destination.
void PruebaZip::cajaReemplazoTextoPlano()
{
    // A member named like a link: the overwrite question shows the name's
    // characters; no red link shows and nothing reaches the desktop.
    const QByteArray nombre = R"(<a href="file:%2Fetc%2Fpasswd"><font size=5 color=red>Click here.smc)";
    const QString zip = m_base + QStringLiteral("/juego.zip");
    QVERIFY(CrearZip(zip, {{nombre, "nuevo"}}));
    const QString existente = m_destino + QLatin1Char('/') + QString::fromUtf8(nombre);
    EscribirBytes(existente, "viejo");
    // The real question box answers here instead of the test's own callable.
    m_quien.reemplazo = CajaReemplazo;

    QString texto;
    // Starts true, so the check fails if the message label is not found.
    bool rojo = true;
    ResponderSiguienteModal([&](QWidget *w) {
        auto *caja = qobject_cast<QMessageBox *>(w);
        if (!caja) {
            w->close();
            return;
        }
        texto = caja->text();
        if (auto *etiqueta = caja->findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
            rojo = MuestraRojo(etiqueta);
        // Answers No, so the existing file must keep "viejo" and the member counts as skipped.
        caja->button(QMessageBox::No)->click();
    });
    const ResultadoZip r = Descomprimir(zip, m_destino, &m_quien);
    QCOMPARE(texto, QStringLiteral("Overwrite ") + existente + QStringLiteral("?"));
    QVERIFY(!rojo);
    QCOMPARE(r.omitidos, 1);
    QCOMPARE(LeerBytes(existente), QByteArray("viejo"));
}

QTEST_MAIN(PruebaZip)
#include "shared_windows_zip.moc"
