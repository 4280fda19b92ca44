// Building the ROM list: every layout on a small folder, the count line,
// and the described entries against a plain every-entry-against-every-
// record search.
#include "core/BaseDatosRom.h"
#include "core/ListaRoms.h"
#include "core/Modulo.h"
#include "core/Texto.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Makes the folder's entries: "name:bytes" a file of that size, "name/" a
// sub-folder, "name->target" a symbolic link.
bool Poblar(const QString &carpeta, const QStringList &entradas)
{
    if (!QDir().mkpath(carpeta))
        return false;
    for (const QString &e : entradas) {
        if (e.endsWith('/')) {
            if (!QDir(carpeta).mkdir(e.chopped(1)))
                return false;
        } else if (e.contains("->")) {
            const QStringList p = e.split("->");
            if (!QFile::link(p[1], carpeta + '/' + p[0]))
                return false;
        } else {
            const QStringList p = e.split(':');
            QFile f(carpeta + '/' + p[0]);
            if (!f.open(QIODevice::WriteOnly) || !f.resize(p.value(1).toLongLong()))
                return false;
        }
    }
    return true;
}

bool BaseDatos(const QString &ruta, const QStringList &registros)
{
    QStringList lineas{"Parametros especificos", "'", "OTRO", "X.NES,\"Other system\"", "'", "SIS"};
    lineas += registros;
    lineas << "'" << "[";
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly) && f.write(CodificarLineas(lineas)) > 0;
}

} // namespace

class PruebaListaRoms : public QObject {
    Q_OBJECT
private slots:
    void modos_data();
    void modos();
    void ordenDelListado();
    void lineaCuenta_data();
    void lineaCuenta();
    void comoLaBusquedaCompleta_data();
    void comoLaBusquedaCompleta();
    void carpetaGrande();
    void desdeElModulo();
    void historial();
};

void PruebaListaRoms::modos_data()
{
    QTest::addColumn<int>("modo");
    QTest::addColumn<QStringList>("carpeta");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("filtros");
    QTest::addColumn<QStringList>("entradas");
    QTest::addColumn<QString>("cuenta");

    const QStringList archivos{
        "b.nes:1048576", "e.nes:10", "GAMENES:524288", "game.bin:0", "a.zip:0", "x.nesx:5000000",
        "readme.txt:5000000", ".hidden.nes:5000000", "sub.nes/"};
    // Names differ in case from the records; a record with an empty
    // description shows as an empty entry; the other system's record is
    // not used.
    const QStringList regArchivos{"b.nes,\"Zelda\"", "E.NES,\"\"", "X.NES,\"no\""};
    const QStringList listaArchivos{"", "a.zip", "game.bin", "GAMENES", "Zelda"};
    QTest::newRow("0 files") << 0 << archivos << regArchivos << QStringList{} << listaArchivos
                             << "5 ROMS - 1,5MB";
    QTest::newRow("5 files") << 5 << archivos << regArchivos << QStringList{} << listaArchivos
                             << "5 ROMS - 1,5MB";
    QTest::newRow("0 dangling link counts 0 bytes")
        << 0 << QStringList{"a.nes:2048", "b.nes->nowhere", "c.nes->a.nes"} << QStringList{}
        << QStringList{} << QStringList{"a.nes", "b.nes", "c.nes"} << "3 ROMS - 0,0MB";
    QTest::newRow("0 no extension matches") << 0 << QStringList{"a.txt:10", "b.doc:10"}
                                            << QStringList{} << QStringList{} << QStringList{}
                                            << "0 ROMS - 0,00MB";

    const QStringList carpetas{"Roms/", "SAMPLES/", "romset/", "mario/", "zelda/", "hidden/",
                               "file.txt:100"};
    const QStringList regCarpetas{"ZELDA,\"Legend\"", "hidden,\"\""};
    QTest::newRow("1 folders, filters") << 1 << carpetas << regCarpetas
                                        << QStringList{"ROMS", "SAMPLES"}
                                        << QStringList{"Legend", "MARIO", "ROMSET"} << "3 Dirs";
    QTest::newRow("6 folders, filters") << 6 << carpetas << regCarpetas
                                        << QStringList{"ROMS", "SAMPLES"}
                                        << QStringList{"Legend", "MARIO", "ROMSET"} << "3 Dirs";
    QStringList muchos;
    for (int i = 0; i < 26; ++i)
        muchos << QString("F%1").arg(i);
    QTest::newRow("1 only 26 filters consulted") << 1 << QStringList{"F25/", "F26/"} << QStringList{}
                                                 << (muchos + QStringList{"F26"})
                                                 << QStringList{"F26"} << "1 Dirs";
    QTest::newRow("1 empty filter ends them") << 1 << QStringList{"a/", "b/"} << QStringList{}
                                              << QStringList{"", "A", "B"}
                                              << QStringList{"A", "B"} << "2 Dirs";

    const QStringList zips{"pacman.zip:1048576", "PACMAN.7Z:10", "TOOLZIP:1048576",
                           "galaga.ZIP:10485760", "readme.txt:1", "dk.zip/"};
    const QStringList regZips{"PACMAN,\"Pac-Man\"", "GALAGA.ZIP,\"never\""};
    const QStringList listaZips{"galaga.ZIP", "Pac-Man", "TOOLZIP"};
    for (int m : {2, 3, 7, 8})
        QTest::newRow(qPrintable(QString("%1 zip archives").arg(m)))
            << m << zips << regZips << QStringList{} << listaZips << "3 ROMS - 12,0MB";

    QTest::newRow("4 nothing") << 4 << archivos << regArchivos << QStringList{} << QStringList{}
                               << "0 ROMS - 0,00MB";
    QTest::newRow("no digit") << -1 << archivos << regArchivos << QStringList{} << QStringList{}
                              << "0 ROMS - 0,00MB";
    QTest::newRow("0 empty folder") << 0 << QStringList{} << regArchivos << QStringList{}
                                    << QStringList{} << "0 ROMS - 0,00MB";
    QTest::newRow("1 empty folder") << 1 << QStringList{} << regArchivos << QStringList{}
                                    << QStringList{} << "0 ROMS - 0,00MB";
}

void PruebaListaRoms::modos()
{
    QFETCH(int, modo);
    QFETCH(QStringList, carpeta);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, filtros);
    QFETCH(QStringList, entradas);
    QFETCH(QString, cuenta);
    QTemporaryDir dir;
    QVERIFY(Poblar(dir.filePath("roms"), carpeta));
    QVERIFY(BaseDatos(dir.filePath("Kelvan.rom"), registros));

    DatosListaRoms d;
    d.carpeta = dir.filePath("roms") + '/';
    d.modo = modo;
    d.extensiones = ExtensionesSistema({"*.NES", "*.BIN", "*.IN", "*.ZIP", "*.ZIP", "*.NESX", "", "*.TXT"});
    d.filtros = filtros;
    d.rutaBaseDatos = dir.filePath("Kelvan.rom");
    d.sistema = "SIS";
    d.textoDirectorios = "Dirs";
    const ResultadoListaRoms r = ConstruirListaRoms(d);
    QVERIFY(!r.fallo);
    QCOMPARE(r.entradas, entradas);
    QCOMPARE(r.lineaCuenta, cuenta);
    QCOMPARE(r.BDNombre.size(), registros.size());
    for (const QString &n : r.BDNombre)
        QCOMPARE(n, Mayusculas(n));
}

void PruebaListaRoms::ordenDelListado()
{
    QTemporaryDir dir;
    const QString roms = dir.filePath("roms");
    QVERIFY(Poblar(roms, {"b.nes:1", "B.NES:1", "a.nes:1", "Juegos/", "SAMPLES/", "abc/"}));
    QVERIFY(BaseDatos(dir.filePath("Kelvan.rom"), {"a.nes,\"zz\""}));
    // The folder's own name in another case still finds it.
    DatosListaRoms d{dir.path() + "/ROMS/", 0, {"NES"}, {"SAMPLES"}, dir.filePath("Kelvan.rom"),
                     "SIS", "Dirs"};
    ResultadoListaRoms r = ConstruirListaRoms(d);
    QCOMPARE(r.ArchOrig, QStringList({"a.nes", "B.NES", "b.nes"}));
    QCOMPARE(r.ArchMay, QStringList({"A.NES", "B.NES", "B.NES"}));
    // Equal texts keep the listing order.
    QCOMPARE(r.entradas, QStringList({"B.NES", "b.nes", "zz"}));
    QCOMPARE(r.vistos, 3);

    d.modo = 1;
    r = ConstruirListaRoms(d);
    QCOMPARE(r.ArchOrig, QStringList({"ABC", "JUEGOS", ""}));
    QCOMPARE(r.ArchMay, r.ArchOrig);
    QCOMPARE(r.entradas, QStringList({"ABC", "JUEGOS"}));

    // A missing folder or section lists nothing.
    d.carpeta = dir.filePath("nothing/");
    r = ConstruirListaRoms(d);
    QVERIFY(r.fallo);
    QVERIFY(r.entradas.isEmpty());
    QCOMPARE(r.lineaCuenta, CuentaVacia);
    d.carpeta = roms + '/';
    d.sistema = "sis";
    r = ConstruirListaRoms(d);
    QVERIFY(r.fallo);
    QVERIFY(r.entradas.isEmpty());
    QCOMPARE(r.lineaCuenta, CuentaVacia);
}

void PruebaListaRoms::lineaCuenta_data()
{
    QTest::addColumn<int>("modo");
    QTest::addColumn<int>("m");
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("linea");
    QTest::newRow("1.5 MB") << 0 << 1 << qint64(1572864) << 1 << "1 ROMS - 1,5MB";
    QTest::newRow("10.0 MB, nine entries") << 0 << 1 << qint64(10485760) << 9 << "1 ROMS - 10,0MB";
    QTest::newRow("ten entries") << 2 << 2 << qint64(0) << 10 << "2 ROMS - 0,0MB ";
    QTest::newRow("99 entries") << 3 << 2 << qint64(0) << 99 << "2 ROMS - 0,0MB ";
    QTest::newRow("100 entries") << 5 << 2 << qint64(0) << 100 << "2 ROMS - 0,0MB  ";
    QTest::newRow("two decimals") << 0 << 7 << qint64(1293942) << 7 << "7 ROMS - 1,23MB";
    QTest::newRow("half up") << 0 << 1 << qint64(131072) << 1 << "1 ROMS - 0,13MB";
    QTest::newRow("rounds to whole") << 0 << 1 << qint64(1047552) << 1 << "1 ROMS - 1,0MB";
    QTest::newRow("under a hundredth") << 0 << 1 << qint64(5000) << 1 << "1 ROMS - 0,0MB";
    QTest::newRow("no grouping") << 8 << 3 << qint64(5368709120) << 3 << "3 ROMS - 5120,0MB";
    QTest::newRow("folders") << 1 << 12 << qint64(0) << 12 << "12 Directorios ";
    QTest::newRow("folders, few") << 6 << 3 << qint64(0) << 3 << "3 Directorios";
    QTest::newRow("empty list") << 0 << 0 << qint64(0) << 500 << "0 ROMS - 0,00MB";
    QTest::newRow("empty folder list") << 1 << 0 << qint64(0) << 3 << "0 ROMS - 0,00MB";
}

void PruebaListaRoms::lineaCuenta()
{
    QFETCH(int, modo);
    QFETCH(int, m);
    QFETCH(qint64, bytes);
    QFETCH(int, n);
    QFETCH(QString, linea);
    QCOMPARE(LineaCuentaRoms(modo, m, bytes, n, "Directorios"), linea);
}

void PruebaListaRoms::comoLaBusquedaCompleta_data()
{
    QTest::addColumn<int>("modo");
    for (int m : {0, 1, 2})
        QTest::newRow(qPrintable(QString::number(m))) << m;
}

// Random names in mixed case against records with repeated names, empty
// descriptions and an empty name in the middle: the list must hold what
// comparing every entry with every record in turn gives.
void PruebaListaRoms::comoLaBusquedaCompleta()
{
    QFETCH(int, modo);
    QRandomGenerator azar(1234 + modo);
    auto nombre = [&]() {
        static const char *const bases[] = {"pac", "Pac", "dk", "DK", "zel", "mario", "ñu", "ÑU"};
        static const char *const ext[] = {".nes", ".NES", ".zip", ".ZIP", "", ".bin", "zip"};
        return QString::fromUtf8(bases[azar.bounded(8)]) + QString::number(azar.bounded(40))
            + (modo == 1 ? QString() : QString::fromUtf8(ext[azar.bounded(7)]));
    };
    QStringList nombres, entradas, registros;
    for (int i = 0; i < 150; ++i) {
        const QString n = nombre();
        if (!nombres.contains(n)) {
            nombres << n;
            entradas << (modo == 1 ? n + "/" : n + ":1");
        }
    }
    for (int i = 0; i < 120; ++i) {
        QString n = nombre();
        if (modo == 2)
            n = n.section('.', 0, 0);
        registros << LineaRegistroROM(n, i % 7 == 0 ? QString() : QString("Desc %1").arg(i % 50));
        if (i == 100)
            registros << ",\"after the end\"";
    }
    QTemporaryDir dir;
    const QString roms = dir.filePath("roms");
    QVERIFY(Poblar(roms, entradas));
    QVERIFY(BaseDatos(dir.filePath("Kelvan.rom"), registros));
    DatosListaRoms d{roms + '/', modo, {"NES", "BIN", "ZIP"}, {"PAC3"}, dir.filePath("Kelvan.rom"), "SIS", "D"};
    const ResultadoListaRoms r = ConstruirListaRoms(d);

    // The plain search over the arrays the build itself produced.
    QStringList esperadas;
    qint64 bytes = 0;
    for (qsizetype i = 0; i < r.ArchMay.size(); ++i) {
        const QString &u = r.ArchMay[i];
        qsizetype hallado = -1;
        for (qsizetype k = 0; k < r.BDNombre.size() && (k == 0 || !r.BDNombre[k].isEmpty()); ++k) {
            const QString buscado = modo == 2 ? r.BDNombre[k] + ".ZIP" : r.BDNombre[k];
            if (buscado == u) {
                hallado = k;
                break;
            }
        }
        if (modo == 1) {
            if (hallado >= 0 && !r.BDDescripcion[hallado].isEmpty())
                esperadas << r.BDDescripcion[hallado];
            else if (hallado < 0 && !r.ArchOrig[i].isEmpty())
                esperadas << r.ArchOrig[i];
            continue;
        }
        bool rom = hallado >= 0;
        if (modo == 0) {
            rom = false;
            for (const QString x : {"NES", "BIN", "ZIP"})
                for (int l = 1; l <= 3; ++l)
                    rom = rom || u.right(l) == x;
        } else if (!rom) {
            rom = u.right(3) == "ZIP";
        }
        if (!rom)
            continue;
        esperadas << (hallado >= 0 ? r.BDDescripcion[hallado] : r.ArchOrig[i]);
        ++bytes;
    }
    OrdenarNombres(esperadas);
    QVERIFY(esperadas.size() > 20);
    QCOMPARE(r.entradas, esperadas);
    if (modo != 1)
        QCOMPARE(r.bytes, bytes);
}

// Enough archives for the folder to be measured by several threads: every
// size still counts once.
void PruebaListaRoms::carpetaGrande()
{
    QTemporaryDir dir;
    const QString roms = dir.filePath("roms");
    QStringList entradas, registros;
    qint64 bytes = 0;
    for (int i = 0; i < 9000; ++i) {
        entradas << QString("g%1.zip:%2").arg(i, 4, 10, QChar('0')).arg(i % 7);
        bytes += i % 7;
        if (i % 3 == 0)
            registros << QString("G%1,\"Game %2\"").arg(i, 4, 10, QChar('0')).arg(i);
    }
    QVERIFY(Poblar(roms, entradas));
    QVERIFY(BaseDatos(dir.filePath("Kelvan.rom"), registros));
    const ResultadoListaRoms r = ConstruirListaRoms(
        {roms + '/', 3, {}, {}, dir.filePath("Kelvan.rom"), "SIS", "D"});
    QCOMPARE(r.entradas.size(), 9000);
    QCOMPARE(r.bytes, bytes);
    QCOMPARE(r.ArchOrig.first(), QString("g0000.zip"));
    QCOMPARE(r.ArchOrig.last(), QString("g8999.zip"));
    QCOMPARE(r.entradas.first(), QString("g0001.zip"));
    QCOMPARE(r.entradas.last(), QString("Game 999"));
    QCOMPARE(r.lineaCuenta, QString("9000 ROMS - 0,03MB  "));
}

void PruebaListaRoms::desdeElModulo()
{
    QTemporaryDir dir;
    QVERIFY(Poblar(dir.filePath("roms"), {"a.nes:1", "b.nes:1", "c.txt:1"}));
    QVERIFY(BaseDatos(dir.filePath("Kelvan.rom"), {"A.NES,\"Alpha\""}));
    Modulo &m = NuevoModulo();
    m.DirectorioPrograma = dir.path() + '/';
    m.Nombres[3][0] = "-SIS";
    m.EmuROM[3][2] = "ROM=" + dir.filePath("roms") + '/';
    m.EmuXDI[3][2] = "XDI=5";
    m.SisEXT[3][0] = "*.NES";
    m.SisEXT[3][2] = "*.TXT"; // after the first empty line: not an extension
    m.Extensiones[1] = "OLD";
    m.TXT_Directorios = "Dirs";
    const DatosListaRoms d = DatosListaModulo(m, 3, 2);
    QCOMPARE(d.modo, 5);
    QCOMPARE(d.sistema, QString("SIS"));
    const ResultadoListaRoms r = ConstruirListaRoms(d);
    GuardarListaModulo(m, d, r);
    QCOMPARE(r.entradas, QStringList({"Alpha", "b.nes"}));
    QCOMPARE(m.ArchOrig, QStringList({"a.nes", "b.nes", "c.txt"}));
    QCOMPARE(m.BDNombre, QStringList({"A.NES"}));
    QCOMPARE(m.BDDescripcion, QStringList({"Alpha"}));
    QCOMPARE(m.Extensiones[0], QString("NES"));
    QCOMPARE(m.Extensiones[1], QString("OLD"));
    QCOMPARE(m.NumROMs, 2);
}

void PruebaListaRoms::historial()
{
    std::array<QString, 3> h;
    int indice = 0;
    GuardarHistorialDirROM(h, indice, "ROM=/A/");
    QCOMPARE(indice, 1);
    GuardarHistorialDirROM(h, indice, "ROM=/B/");
    QCOMPARE(indice, 0);
    QCOMPARE(h[1], QString("ROM=/A/"));
    QCOMPARE(h[2], QString("ROM=/B/"));
    GuardarHistorialDirROM(h, indice, "");
    QCOMPARE(h[1], QString());

    const OrigenLista ultima{true, "ROM=/roms/", "NES", 0};
    QVERIFY(MantenerLista(ultima, "ROM=/ROMS/", "ROM=/roms/", "NES", 0));
    QVERIFY(!MantenerLista(ultima, "", "ROM=/roms/", "NES", 0));          // after a cleared state
    QVERIFY(!MantenerLista(ultima, "ROM=/ROMS/", "ROM=/Roms/", "NES", 0)); // another folder here
    QVERIFY(!MantenerLista(ultima, "ROM=/ROMS/", "ROM=/roms/", "SNES", 0));
    QVERIFY(!MantenerLista(ultima, "ROM=/ROMS/", "ROM=/roms/", "NES", 1));
    QVERIFY(!MantenerLista(OrigenLista{}, "ROM=/ROMS/", "ROM=/roms/", "NES", 0));
}

QTEST_GUILESS_MAIN(PruebaListaRoms)
#include "core_lista_roms.moc"
