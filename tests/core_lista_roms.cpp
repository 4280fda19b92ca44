// Building the ROM list: every layout on a small folder, the count line,
// and the described entries against a plain search of the test's own (each
// entry's first record by name).
#include "ayuda_archivos.h"
#include "core/BaseDatosRom.h"
#include "core/EdicionRom.h"
#include "core/InfoRom.h"
#include "core/ListaRoms.h"
#include "core/Modulo.h"
#include "core/Texto.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <chrono>

#include <csignal>
#include <memory>
#include <cstdio>
#include <system_error>
#include <thread>

#include <pthread.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

// A locale with the decimal comma and the thousands point, and one with the
// decimal point and the thousands comma.
const QLocale Coma(QLocale::Spanish, QLocale::Spain);
const QLocale Punto(QLocale::English, QLocale::UnitedStates);

// The template of a temporary folder on a memory file system when there is
// one: the cases that write thousands of files then do not wait on a busy
// disk.
QString PlantillaEnMemoria()
{
    const QFileInfo memoria(QStringLiteral("/dev/shm"));
    const QString base = memoria.isDir() && memoria.isWritable() ? memoria.filePath() : QDir::tempPath();
    return base + QStringLiteral("/kelv-XXXXXX");
}

// A new folder, in `dir` when made, on a file system that takes a sparse
// file of `bytes`: the system's temporary folder or, when that refuses such
// sizes (ext4 stops at 16 TiB), a memory file system. Empty when none does.
QString CarpetaParaDispersos(std::unique_ptr<QTemporaryDir> &dir, qint64 bytes)
{
    for (const QString &base : {QDir::tempPath(), QStringLiteral("/dev/shm")}) {
        auto d = std::make_unique<QTemporaryDir>(base + QStringLiteral("/kelv-XXXXXX"));
        if (!d->isValid())
            continue;
        QFile f(d->filePath(QStringLiteral("prueba")));
        const bool cabe = f.open(QIODevice::WriteOnly) && f.resize(bytes);
        f.remove();
        if (cabe) {
            dir = std::move(d);
            return dir->path();
        }
    }
    return QString();
}

bool BaseDatos(const QString &ruta, const QStringList &registros)
{
    QStringList lineas{"Parametros especificos", "'", "OTRO", "X.NES,\"Other system\"", "'", "SIS"};
    lineas += registros;
    lineas << "'"
           << "[";
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly) && f.write(CodificarLineas(lineas)) > 0;
}

// A copy of the texts that shares nothing with `l`: an index made for `l`
// does not answer for it, so BuscarDescripcion searches it record by record.
QStringList CopiaAparte(const QStringList &l)
{
    QStringList c;
    for (const QString &t : l)
        c << QString(t.constData(), t.size());
    return c;
}

// The list of the system SIS in `dir` (its folder "roms", digit 0, files
// "*.NES"), built and stored as Llena_Lista stores it.
ResultadoListaRoms ConstruirYGuardar(const QTemporaryDir &dir)
{
    Modulo &m = modulo();
    m.DirectorioPrograma = dir.path() + '/';
    m.Nombres[0][0] = "-SIS";
    m.EmuROM[0][1] = "ROM=" + dir.filePath("roms") + '/';
    m.EmuXDI[0][1] = "XDI=0";
    m.SisEXT[0][0] = "*.NES";
    VaciarListaModulo(m);
    const DatosListaRoms d = DatosListaModulo(m, 0, 1);
    const ResultadoListaRoms r = ConstruirListaRoms(d);
    GuardarListaModulo(m, d, r);
    return r;
}

} // namespace

class PruebaListaRoms : public QObject
{
    Q_OBJECT
private slots:
    void modos_data();
    void modos();
    void ordenDelListado();
    void lineaCuenta_data();
    void lineaCuenta();
    void comoLaBusquedaCompleta_data();
    void comoLaBusquedaCompleta();
    void casosLimite_data();
    void casosLimite();
    void nombresNoUtf8_data();
    void nombresNoUtf8();
    void carpetaGrande();
    void sinHilos();
    void desdeElModulo();
    void historial();
    void tamanosEnormes();
    void indiceDescripciones_data();
    void indiceDescripciones();
    void seccionGuardada();
};

void PruebaListaRoms::modos_data()
{
    QTest::addColumn<int>("modo");
    QTest::addColumn<QStringList>("carpeta");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("filtros");
    QTest::addColumn<QStringList>("entradas");
    QTest::addColumn<QString>("cuenta");

    const QStringList archivos{"b.nes:1048576", "e.nes:10",       "GAMENES:524288",     "game.bin:0",
                               "a.zip:0",       "x.nesx:5000000", "readme.txt:5000000", ".hidden.nes:5000000",
                               "sub.nes/"};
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
        << 0 << QStringList{"a.nes:2048", "b.nes->nowhere", "c.nes->a.nes"} << QStringList{} << QStringList{}
        << QStringList{"a.nes", "b.nes", "c.nes"} << "3 ROMS - 0,0MB";
    QTest::newRow("0 no extension matches") << 0 << QStringList{"a.txt:10", "b.doc:10"} << QStringList{}
                                            << QStringList{} << QStringList{} << "0 ROMS - 0,00MB";

    const QStringList carpetas{"Roms/", "SAMPLES/", "romset/", "mario/", "zelda/", "hidden/", "file.txt:100"};
    const QStringList regCarpetas{"ZELDA,\"Legend\"", "hidden,\"\""};
    QTest::newRow("1 folders, filters") << 1 << carpetas << regCarpetas << QStringList{"ROMS", "SAMPLES"}
                                        << QStringList{"Legend", "MARIO", "ROMSET"} << "3 Dirs";
    QTest::newRow("6 folders, filters") << 6 << carpetas << regCarpetas << QStringList{"ROMS", "SAMPLES"}
                                        << QStringList{"Legend", "MARIO", "ROMSET"} << "3 Dirs";
    QStringList muchos;
    for (int i = 0; i < 26; ++i)
        muchos << QString("F%1").arg(i);
    QTest::newRow("1 only 26 filters consulted")
        << 1 << QStringList{"F25/", "F26/"} << QStringList{} << (muchos + QStringList{"F26"})
        << QStringList{"F26"} << "1 Dirs";
    QTest::newRow("1 empty filter ends them")
        << 1 << QStringList{"a/", "b/"} << QStringList{} << QStringList{"", "A", "B"} << QStringList{"A", "B"}
        << "2 Dirs";

    const QStringList zips{"pacman.zip:1048576",  "PACMAN.7Z:10", "TOOLZIP:1048576",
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
    QTest::newRow("0 empty folder") << 0 << QStringList{} << regArchivos << QStringList{} << QStringList{}
                                    << "0 ROMS - 0,00MB";
    QTest::newRow("1 empty folder") << 1 << QStringList{} << regArchivos << QStringList{} << QStringList{}
                                    << "0 ROMS - 0,00MB";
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
    const ResultadoListaRoms r = ConstruirListaRoms(d, Coma);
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
    DatosListaRoms d{dir.path() + "/ROMS/",      0,     {"NES"}, {"SAMPLES"},
                     dir.filePath("Kelvan.rom"), "SIS", "Dirs"};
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
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<int>("modo");
    QTest::addColumn<int>("m");
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("linea");
    QTest::newRow("1.5 MB, decimal comma") << Coma << 0 << 1 << qint64(1572864) << 1 << "1 ROMS - 1,5MB";
    QTest::newRow("1.5 MB, decimal point") << Punto << 0 << 1 << qint64(1572864) << 1 << "1 ROMS - 1.5MB";
    QTest::newRow("10.0 MB, nine entries, decimal comma")
        << Coma << 0 << 1 << qint64(10485760) << 9 << "1 ROMS - 10,0MB";
    QTest::newRow("10.0 MB, nine entries, decimal point")
        << Punto << 0 << 1 << qint64(10485760) << 9 << "1 ROMS - 10.0MB";
    QTest::newRow("C locale") << QLocale::c() << 0 << 7 << qint64(1293942) << 7 << "7 ROMS - 1.23MB";
    QTest::newRow("ten entries") << Coma << 2 << 2 << qint64(0) << 10 << "2 ROMS - 0,0MB ";
    QTest::newRow("99 entries") << Coma << 3 << 2 << qint64(0) << 99 << "2 ROMS - 0,0MB ";
    QTest::newRow("100 entries") << Punto << 5 << 2 << qint64(0) << 100 << "2 ROMS - 0.0MB  ";
    QTest::newRow("two decimals") << Coma << 0 << 7 << qint64(1293942) << 7 << "7 ROMS - 1,23MB";
    QTest::newRow("half up") << Coma << 0 << 1 << qint64(131072) << 1 << "1 ROMS - 0,13MB";
    QTest::newRow("rounds to whole") << Coma << 0 << 1 << qint64(1047552) << 1 << "1 ROMS - 1,0MB";
    QTest::newRow("under a hundredth") << Coma << 0 << 1 << qint64(5000) << 1 << "1 ROMS - 0,0MB";
    QTest::newRow("no grouping, decimal comma")
        << Coma << 8 << 3 << qint64(5368709120) << 3 << "3 ROMS - 5120,0MB";
    QTest::newRow("no grouping, decimal point")
        << Punto << 8 << 3 << qint64(5368709120) << 3 << "3 ROMS - 5120.0MB";
    QTest::newRow("folders") << Punto << 1 << 12 << qint64(0) << 12 << "12 Directorios ";
    QTest::newRow("folders, few") << Coma << 6 << 3 << qint64(0) << 3 << "3 Directorios";
    // The empty list's line is the same in every locale.
    QTest::newRow("empty list, decimal comma") << Coma << 0 << 0 << qint64(0) << 500 << "0 ROMS - 0,00MB";
    QTest::newRow("empty list, decimal point") << Punto << 0 << 0 << qint64(0) << 500 << "0 ROMS - 0,00MB";
    QTest::newRow("empty folder list") << Punto << 1 << 0 << qint64(0) << 3 << "0 ROMS - 0,00MB";
}

void PruebaListaRoms::lineaCuenta()
{
    QFETCH(QLocale, locale);
    QFETCH(int, modo);
    QFETCH(int, m);
    QFETCH(qint64, bytes);
    QFETCH(int, n);
    QFETCH(QString, linea);
    QCOMPARE(LineaCuentaRoms(modo, m, bytes, n, "Directorios", locale), linea);
}

void PruebaListaRoms::comoLaBusquedaCompleta_data()
{
    QTest::addColumn<int>("modo");
    QTest::addColumn<int>("archivos");  // names drawn for the folder
    QTest::addColumn<int>("registros"); // records drawn
    for (int m : {0, 1, 2})
        QTest::newRow(qPrintable(QString::number(m))) << m << 150 << 120;
    // A small folder against a large section of as many descriptions.
    for (int m : {0, 1, 2})
        QTest::newRow(qPrintable(QString("%1, large section").arg(m))) << m << 40 << 4000;
}

// Random names in mixed case against records with repeated names, empty
// descriptions and an empty name in the middle: the list must hold what
// comparing every entry with every record in turn gives.
void PruebaListaRoms::comoLaBusquedaCompleta()
{
    QFETCH(int, modo);
    QFETCH(int, archivos);
    QFETCH(int, registros);
    QRandomGenerator azar(1234 + modo);
    auto nombre = [&]() {
        static const char *const bases[] = {"pac", "Pac", "dk", "DK", "zel", "mario", "ñu", "ÑU"};
        static const char *const ext[] = {".nes", ".NES", ".zip", ".ZIP", "", ".bin", "zip"};
        return QString::fromUtf8(bases[azar.bounded(8)]) + QString::number(azar.bounded(40))
               + (modo == 1 ? QString() : QString::fromUtf8(ext[azar.bounded(7)]));
    };
    QStringList nombres, entradas, lineas;
    for (int i = 0; i < archivos; ++i) {
        const QString n = nombre();
        if (!nombres.contains(n)) {
            nombres << n;
            entradas << (modo == 1 ? n + "/" : n + ":1");
        }
    }
    for (int i = 0; i < registros; ++i) {
        QString n = nombre();
        if (modo == 2)
            n = n.section('.', 0, 0);
        const QString descripcion =
            i % 7 == 0 ? QString() : QString("Desc %1, part %2").arg(i % (registros * 5 / 12)).arg(i % 3);
        if (i % 11 == 5) // a record continued on the next line
            lineas << n << '"' + descripcion + '"';
        else
            lineas << LineaRegistroROM(n, descripcion);
        if (i == registros * 5 / 6)
            lineas << ",\"after the end\"";
    }
    QTemporaryDir dir;
    const QString roms = dir.filePath("roms");
    QVERIFY(Poblar(roms, entradas));
    QVERIFY(BaseDatos(dir.filePath("Kelvan.rom"), lineas));
    DatosListaRoms d{roms + '/', modo, {"NES", "BIN", "ZIP"}, {"PAC3"}, dir.filePath("Kelvan.rom"),
                     "SIS",      "D"};
    const ResultadoListaRoms r = ConstruirListaRoms(d);

    // The build's records are the section as the readers read it.
    QStringList leidas, BDNombre, BDDescripcion;
    QVERIFY(LeerLineas(dir.filePath("Kelvan.rom"), leidas));
    QList<RegistroROM> leidos;
    QCOMPARE(LeerSeccionSistema(leidas, "SIS", leidos), EstadoSeccion::Leida);
    ListasBaseDatos(leidos, BDNombre, BDDescripcion);
    QCOMPARE(leidos.size(), registros + 1);
    QCOMPARE(r.BDNombre, BDNombre);
    QCOMPARE(r.BDDescripcion, BDDescripcion);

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
    std::stable_sort(esperadas.begin(), esperadas.end(), MenorNombre);
    QVERIFY(esperadas.size() > archivos / 8);
    QCOMPARE(r.entradas, esperadas);
    if (modo != 1)
        QCOMPARE(qint64(r.bytes), bytes);
}

void PruebaListaRoms::casosLimite_data()
{
    QTest::addColumn<int>("modo");
    QTest::addColumn<int>("archivos");
    QTest::addColumn<int>("registros");
    for (int m : {0, 1, 2, 3, 5, 6, 7, 8})
        QTest::newRow(qPrintable(QString("%1, small").arg(m))) << m << 120 << 100;
    // Enough entries for the work to be split between threads.
    for (int m : {0, 1, 2})
        QTest::newRow(qPrintable(QString("%1, large").arg(m))) << m << 6000 << 5000;
}

// Names and descriptions built to be hard on the ordering and the look-ups:
// names equal but for case (also through characters whose upper case lies
// elsewhere: y with diaeresis, dotless i), texts that begin with one
// another or share their first twenty characters, characters outside the
// BMP, a NUL inside a description, the same description on several
// records, descriptions equal but for case, records without a file and
// files without a record, a repeated record name, and an empty name that
// ends the records. The result must be what listing the folder in its
// order and comparing every entry with every record gives.
void PruebaListaRoms::casosLimite()
{
    QFETCH(int, modo);
    QFETCH(int, archivos);
    QFETCH(int, registros);
    const bool carpetas = ModoCarpetas(modo);
    QRandomGenerator azar(777 + modo + archivos);
    static const char *const piezas[] = {"a",
                                         "A",
                                         "ab",
                                         "AB",
                                         "b",
                                         "\xc3\xb1",
                                         "\xc3\x91",
                                         "\xc3\xbf",
                                         "\xc5\xb8",
                                         "\xc4\xb1",
                                         "i",
                                         "I",
                                         "\xc3\x9f",
                                         "\xf0\x9f\x98\x80",
                                         "the-long-shared-part-",
                                         "THE-LONG-SHARED-PART-",
                                         "!",
                                         "-",
                                         "0",
                                         "9",
                                         " ",
                                         "~",
                                         "zip",
                                         "ZIP",
                                         "p"};
    static const char *const extensiones[] = {"", ".zip", ".ZIP", ".nes", ".NES", ".p", ".Zip"};
    auto pieza = [&]() { return QString::fromUtf8(piezas[azar.bounded(int(std::size(piezas)))]); };
    auto nombreBase = [&]() {
        QString n;
        const int partes = 1 + azar.bounded(4);
        for (int k = 0; k < partes; ++k)
            n += pieza();
        if (archivos > 200)
            n += QString::number(azar.bounded(archivos / 2));
        return n;
    };

    // The folder: the entries of the layout and a few of the other kind.
    QStringList nombres, entradas;
    QStringList otros; // entries of the other kind: never listed
    while (nombres.size() < archivos) {
        const QString n =
            nombreBase() + (carpetas ? QString() : QString::fromLatin1(extensiones[azar.bounded(7)]));
        if (nombres.contains(n) || otros.contains(n))
            continue;
        if (azar.bounded(20) == 0) {
            otros << n;
            entradas << (carpetas ? n + ":3" : n + "/");
        } else {
            nombres << n;
            entradas << (carpetas ? n + "/" : QString("%1:%2").arg(n).arg(nombres.size() % 5));
        }
    }

    // The records: some name an entry (in another case, and without ".zip"
    // in the archive layouts), some name nothing.
    static const char *const descripciones[] = {"",
                                                "Zelda",
                                                "ZELDA",
                                                "zelda",
                                                "Zelda II",
                                                "Street Fighter II (World 910522)",
                                                "Street Fighter II (World 910522) [b]",
                                                "street fighter ii (world 910522)",
                                                "Street Fighter II (World 9",
                                                "\xc3\x91"
                                                "and\xc3\xba",
                                                "\xc3\xb1"
                                                "and\xc3\xba",
                                                "\xc5\xb8",
                                                "\xc3\xbf",
                                                "\xf0\x9f\x98\x80 game",
                                                "A",
                                                "Pac-Man, the game",
                                                "a",
                                                "I",
                                                "\xc4\xb1"};
    QStringList lineas, nombresRegistro;
    for (int k = 0; k < registros; ++k) {
        QString n;
        if (azar.bounded(4) != 0 && !nombres.isEmpty()) {
            n = nombres[azar.bounded(nombres.size())];
            if (azar.bounded(2))
                n = Mayusculas(n);
            if (ModoZip(modo) && n.endsWith(".zip", Qt::CaseInsensitive))
                n.chop(4);
        } else if (azar.bounded(3) == 0 && !nombresRegistro.isEmpty()) {
            n = nombresRegistro[azar.bounded(nombresRegistro.size())]; // a repeated name
        } else {
            n = nombreBase();
        }
        if (n.contains(',') || n.contains('"'))
            continue;
        QString descripcion = QString::fromUtf8(descripciones[azar.bounded(int(std::size(descripciones)))]);
        if (azar.bounded(3) == 0)
            descripcion += QString::number(azar.bounded(7));
        if (azar.bounded(17) == 0)
            descripcion += QChar(0) + (azar.bounded(2) ? QString() : QString::number(azar.bounded(2)));
        if (k == registros * 9 / 10)
            lineas << ",\"after the end\""; // an empty name: the records end here
        nombresRegistro << n;
        lineas << LineaRegistroROM(n, descripcion);
    }

    QTemporaryDir dir(PlantillaEnMemoria());
    QVERIFY(dir.isValid());
    const QString roms = dir.filePath("roms");
    QVERIFY(Poblar(roms, entradas));
    QVERIFY(BaseDatos(dir.filePath("Kelvan.rom"), lineas));
    const QStringList filtros{Mayusculas(nombres.value(3)), Mayusculas(nombres.value(7)), "NOTHING"};
    const DatosListaRoms d{roms + '/', modo,  {"NES", "ZIP", "P", "ES"}, filtros, dir.filePath("Kelvan.rom"),
                           "SIS",      "Dirs"};
    const ResultadoListaRoms r = ConstruirListaRoms(d, Coma);
    QVERIFY(!r.fallo);

    // The records as the readers read them.
    QStringList todas, BDNombre, BDDescripcion;
    QVERIFY(LeerLineas(dir.filePath("Kelvan.rom"), todas));
    QList<RegistroROM> leidos;
    QCOMPARE(LeerSeccionSistema(todas, "SIS", leidos), EstadoSeccion::Leida);
    ListasBaseDatos(leidos, BDNombre, BDDescripcion);
    QCOMPARE(r.BDNombre, BDNombre);
    QCOMPARE(r.BDDescripcion, BDDescripcion);

    // The folder in listing order.
    QStringList listado = nombres;
    OrdenarListado(listado);
    QStringList ArchOrig, ArchMay;
    for (const QString &n : std::as_const(listado)) {
        const QString u = Mayusculas(n);
        if (carpetas) {
            const QString visible = CarpetaFiltrada(u, filtros) ? QString() : u;
            ArchOrig << visible;
            ArchMay << visible;
        } else {
            ArchOrig << n;
            ArchMay << u;
        }
    }
    QCOMPARE(r.ArchOrig, ArchOrig);
    QCOMPARE(r.ArchMay, ArchMay);
    QCOMPARE(r.vistos, nombres.size());

    // Each entry's record: the first one whose name (with ".ZIP" in the
    // archive layouts) is the entry's, as comparing every entry with every
    // record in turn finds it.
    QHash<QString, qsizetype> primero;
    for (qsizetype k = 0; k < BDNombre.size() && (k == 0 || !BDNombre[k].isEmpty()); ++k) {
        const QString clave = ModoZip(modo) ? BDNombre[k] + ".ZIP" : BDNombre[k];
        if (!primero.contains(clave))
            primero.insert(clave, k);
    }
    QStringList esperadas;
    qint64 bytes = 0;
    int descritas = 0;
    for (qsizetype i = 0; i < ArchMay.size(); ++i) {
        const QString &u = ArchMay[i];
        const qsizetype hallado = u.isEmpty() ? -1 : primero.value(u, -1);
        QString texto;
        if (carpetas) {
            if (u.isEmpty() || (hallado >= 0 && BDDescripcion[hallado].isEmpty()))
                continue;
        } else if (ModoArchivos(modo)) {
            bool rom = false;
            for (const QString x : {"NES", "ZIP", "P", "ES"})
                rom = rom || u.endsWith(x);
            if (!rom)
                continue;
        } else if (hallado < 0 && !u.endsWith("ZIP")) {
            continue;
        }
        esperadas << (hallado >= 0 ? BDDescripcion[hallado] : ArchOrig[i]);
        descritas += hallado >= 0;
        if (!carpetas)
            bytes += QFileInfo(roms + '/' + listado[i]).size();
    }
    std::stable_sort(esperadas.begin(), esperadas.end(), MenorNombre);
    QVERIFY(descritas > esperadas.size() / 4);
    QCOMPARE(r.entradas, esperadas);
    QCOMPARE(qint64(r.bytes), carpetas ? 0 : bytes);
    QCOMPARE(r.lineaCuenta,
             LineaCuentaRoms(modo, esperadas.size(), TotalBytes(bytes), nombres.size(), "Dirs", Coma));
}

void PruebaListaRoms::nombresNoUtf8_data()
{
    QTest::addColumn<int>("modo");
    QTest::addColumn<QStringList>("listadas");
    QTest::addColumn<QStringList>("apartadas");
    QTest::newRow("files") << 0 << QStringList{"Good", "z.nes"}
                           << QStringList{"B\\xC9.NES", "caf\\xE9.nes", "caf\\xE9.ZIP"};
    QTest::newRow("folders") << 1 << QStringList{"Good", "Z"} << QStringList{"B\\xC9.NES", "CAF\\xE9"};
    QTest::newRow("archives") << 2 << QStringList{"Good", "z.zip"} << QStringList{"caf\\xE9.ZIP"};
}

// Names that are not UTF-8 are left out of the list, its count and its
// size, and reported in listing order when they would have been listed;
// a record of the same text describes nothing.
void PruebaListaRoms::nombresNoUtf8()
{
    QFETCH(int, modo);
    QFETCH(QStringList, listadas);
    QFETCH(QStringList, apartadas);
    // Names that no text names: removed by their bytes when the folder goes.
    CarpetaTemporal dir;
    const QString roms = dir.filePath("roms");
    QVERIFY(QDir().mkpath(roms));
    auto crear = [&](const QByteArray &nombre, bool carpeta) {
        return CrearCrudo(roms, nombre, 1 << 20, carpeta);
    };
    const bool carpetas = ModoCarpetas(modo);
    QVERIFY(crear("caf\xe9.nes", false));
    QVERIFY(crear("B\xc9.NES", carpetas));
    QVERIFY(crear("caf\xe9.ZIP", false));
    QVERIFY(crear("caf\xe9.txt", false));
    QVERIFY(crear("CAF\xe9", true));
    QVERIFY(crear(carpetas ? "good" : (modo == 2 ? "good.zip" : "good.nes"), carpetas));
    QVERIFY(crear(carpetas ? "z" : (modo == 2 ? "z.zip" : "z.nes"), carpetas));
    QVERIFY(BaseDatos(dir.filePath("Kelvan.rom"),
                      {LineaRegistroROM(modo == 2 ? "GOOD" : (carpetas ? "GOOD" : "GOOD.NES"), "Good"),
                       LineaRegistroROM(QString::fromUtf8("CAF\xef\xbf\xbd.NES"), "Never")}));
    const ResultadoListaRoms r = ConstruirListaRoms(
        {dir.filePath("roms/"), modo, {"NES", "ZIP"}, {}, dir.filePath("Kelvan.rom"), "SIS", "D"}, Coma);
    QVERIFY(!r.fallo);
    QCOMPARE(r.entradas, listadas);
    QCOMPARE(r.sinUtf8, apartadas);
    QCOMPARE(r.lineaCuenta, carpetas ? QString("2 D") : QString("2 ROMS - 2,0MB"));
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
    const ResultadoListaRoms r =
        ConstruirListaRoms({roms + '/', 3, {}, {}, dir.filePath("Kelvan.rom"), "SIS", "D"}, Coma);
    QCOMPARE(r.entradas.size(), 9000);
    QCOMPARE(qint64(r.bytes), bytes);
    QCOMPARE(r.ArchOrig.first(), QString("g0000.zip"));
    QCOMPARE(r.ArchOrig.last(), QString("g8999.zip"));
    QCOMPARE(r.entradas.first(), QString("g0001.zip"));
    QCOMPARE(r.entradas.last(), QString("Game 999"));
    QCOMPARE(r.lineaCuenta, QString("9000 ROMS - 0,03MB  "));
    // Without a locale the user's own separator is used.
    const ResultadoListaRoms usuario =
        ConstruirListaRoms({roms + '/', 3, {}, {}, dir.filePath("Kelvan.rom"), "SIS", "D"});
    QCOMPARE(usuario.lineaCuenta, "9000 ROMS - 0" + QLocale::system().decimalPoint() + "03MB  ");
}

// A large folder when the system can start no thread: the listing, the
// section's reading and the look-ups are done on the calling thread, with
// the same result. Run in a child process whose new threads each want a
// stack larger than the address space it may still take.
void PruebaListaRoms::sinHilos()
{
    QTemporaryDir dir;
    const QString roms = dir.filePath("roms");
    QStringList entradas, registros;
    for (int i = 0; i < 9000; ++i) {
        entradas << QString("g%1.zip:%2").arg(i, 4, 10, QChar('0')).arg(i % 5);
        if (i % 4 == 0)
            registros << QString("G%1,\"Game %2\"").arg(i, 4, 10, QChar('0')).arg(i);
    }
    QVERIFY(Poblar(roms, entradas));
    QVERIFY(BaseDatos(dir.filePath("Kelvan.rom"), registros));
    const DatosListaRoms d{roms + '/', 3, {}, {}, dir.filePath("Kelvan.rom"), "SIS", "D"};
    const ResultadoListaRoms esperado = ConstruirListaRoms(d, Coma);
    QCOMPARE(esperado.entradas.size(), 9000);

    const pid_t hijo = ::fork();
    QVERIFY(hijo >= 0);
    if (hijo == 0) {
        // A crash here ends the child at once (no test framework report).
        for (int senal : {SIGABRT, SIGSEGV, SIGBUS, SIGILL, SIGFPE})
            std::signal(senal, SIG_DFL);
        pthread_attr_t atributos;
        pthread_attr_init(&atributos);
        pthread_attr_setstacksize(&atributos, size_t(1) << 34);
        pthread_setattr_default_np(&atributos);
        long paginas = 0;
        if (FILE *f = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(f, "%ld", &paginas) != 1)
                paginas = 0;
            std::fclose(f);
        }
        if (paginas <= 0)
            ::_exit(4);
        rlimit limite{};
        ::getrlimit(RLIMIT_AS, &limite);
        limite.rlim_cur = rlim_t(paginas) * rlim_t(::sysconf(_SC_PAGESIZE)) + (rlim_t(1) << 30);
        if (::setrlimit(RLIMIT_AS, &limite) != 0)
            ::_exit(4);
        try {
            std::thread prueba([] {});
            prueba.join();
            ::_exit(3); // threads still start: nothing to show here
        } catch (const std::system_error &) {
        }
        // Nothing may leave the child but through _exit.
        try {
            const ResultadoListaRoms r = ConstruirListaRoms(d, Coma);
            const bool igual = r.entradas == esperado.entradas && r.ArchOrig == esperado.ArchOrig
                               && r.BDNombre == esperado.BDNombre && r.bytes == esperado.bytes
                               && r.lineaCuenta == esperado.lineaCuenta && !r.fallo;
            ::_exit(igual ? 0 : 1);
        } catch (...) {
            ::_exit(5);
        }
    }
    int estado = 0;
    QCOMPARE(::waitpid(hijo, &estado, 0), hijo);
    QVERIFY(WIFEXITED(estado));
    if (WEXITSTATUS(estado) == 3 || WEXITSTATUS(estado) == 4)
        QSKIP("threads cannot be kept from starting here");
    QCOMPARE(WEXITSTATUS(estado), 0);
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
    QCOMPARE(m.BD.BDNombre, QStringList({"A.NES"}));
    QCOMPARE(m.BD.BDDescripcion, QStringList({"Alpha"}));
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

    const OrigenLista ultima{true, "ROM=/roms/", "NES", 0, QString()};
    QVERIFY(MantenerLista(ultima, "ROM=/ROMS/", "ROM=/roms/", "NES", 0));
    QVERIFY(!MantenerLista(ultima, "", "ROM=/roms/", "NES", 0));           // after a cleared state
    QVERIFY(!MantenerLista(ultima, "ROM=/ROMS/", "ROM=/Roms/", "NES", 0)); // another folder here
    QVERIFY(!MantenerLista(ultima, "ROM=/ROMS/", "ROM=/roms/", "SNES", 0));
    QVERIFY(!MantenerLista(ultima, "ROM=/ROMS/", "ROM=/roms/", "NES", 1));
    QVERIFY(!MantenerLista(OrigenLista{}, "ROM=/ROMS/", "ROM=/roms/", "NES", 0));
}

void PruebaListaRoms::tamanosEnormes()
{
    // Sparse files of 100 PiB, 4 EiB and the largest size there is: the
    // total is well past what a signed 64-bit number holds.
    const qint64 mayor = std::numeric_limits<qint64>::max();
    std::unique_ptr<QTemporaryDir> dir;
    const QString base = CarpetaParaDispersos(dir, mayor);
    if (base.isEmpty())
        QSKIP("no file system here takes sparse files of 8 EiB");
    const QString roms = base + QStringLiteral("/roms");
    QVERIFY(Poblar(roms, {QStringLiteral("a.nes:%1").arg(qint64(100) << 50),
                          QStringLiteral("b.nes:%1").arg(qint64(4) << 60),
                          QStringLiteral("c.nes:%1").arg(mayor), QStringLiteral("d.zip:%1").arg(mayor)}));
    QVERIFY(BaseDatos(base + QStringLiteral("/Kelvan.rom"), {}));
    const ResultadoListaRoms r = ConstruirListaRoms(
        {roms + '/', 0, {"NES"}, {}, base + QStringLiteral("/Kelvan.rom"), "SIS", "D"}, Punto);
    QCOMPARE(r.entradas, QStringList({"a.nes", "b.nes", "c.nes"}));
    // 13,947,648,045,966,426,111 bytes.
    QCOMPARE(r.lineaCuenta, QString("3 ROMS - 13301513715712.0MB"));

    // The largest files in the information line: their kilobytes, rounded.
    QCOMPARE(LineaInfoRom("c.nes", {}, 0, roms + '/', r.ArchOrig, r.ArchMay, Punto).value_or("-"),
             QString("c.nes 9,007,199,254,740,992Kb  [NOR]"));
    QCOMPARE(LineaInfoRom("Dee", RegistrosBD({"D"}, {"Dee"}), 3, roms + '/', {}, {}, Punto).value_or("-"),
             QString("D.ZIP  9007199254740992Kb [ZIP]"));
}

// Every entry, and texts that are no entry, is found through the list's
// index as the record-by-record search finds it.
void PruebaListaRoms::indiceDescripciones_data()
{
    QTest::addColumn<QStringList>("archivos");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("entradas");
    QTest::addColumn<QStringList>("otros");
    QTest::newRow("first record of a shared description")
        << QStringList{"a.nes:1", "b.nes:1", "c.nes:1"}
        << QStringList{"C.NES,\"Same\"", "A.NES,\"Same\"", "B.NES,\"Other\""}
        << QStringList{"Other", "Same", "Same"} << QStringList{"same", "Same "};
    QTest::newRow("a description that is another file's name")
        << QStringList{"a.nes:1", "b.nes:1"} << QStringList{"A.NES,\"b.nes\""}
        << QStringList{"b.nes", "b.nes"} << QStringList{"B.NES", "a.nes"};
    QTest::newRow("records after an empty name do not count")
        << QStringList{"a.nes:1", "c.nes:1"}
        << QStringList{"A.NES,\"Alpha\"", ",\"Nothing\"", "C.NES,\"Gamma\""} << QStringList{"Alpha", "c.nes"}
        << QStringList{"Gamma", "Nothing"};
    QTest::newRow("record 0 with an empty name counts")
        << QStringList{"a.nes:1"} << QStringList{",\"Zero\"", "A.NES,\"Alpha\""} << QStringList{"Alpha"}
        << QStringList{"Zero", ""};
    QTest::newRow("empty description") << QStringList{"a.nes:1", "b.nes:1"} << QStringList{"A.NES,\"\""}
                                       << QStringList{"", "b.nes"} << QStringList{" "};
}

void PruebaListaRoms::indiceDescripciones()
{
    QFETCH(QStringList, archivos);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, entradas);
    QFETCH(QStringList, otros);
    QTemporaryDir dir;
    QVERIFY(Poblar(dir.filePath("roms"), archivos));
    QVERIFY(BaseDatos(dir.filePath("Kelvan.rom"), registros));
    NuevoModulo();
    const ResultadoListaRoms r = ConstruirYGuardar(dir);
    QCOMPARE(r.entradas, entradas);
    const Modulo &m = modulo();
    QVERIFY(m.BD.Indice && m.BD.Indice->Sirve(m.BD.BDNombre, m.BD.BDDescripcion));
    RegistrosBD aparte;
    aparte.BDNombre = CopiaAparte(m.BD.BDNombre);
    aparte.BDDescripcion = CopiaAparte(m.BD.BDDescripcion);
    aparte.Indice = m.BD.Indice;
    QVERIFY(!m.BD.Indice->Sirve(aparte.BDNombre, aparte.BDDescripcion));
    for (const QString &t : entradas + otros)
        QCOMPARE(BuscarDescripcion(m.BD, t), BuscarDescripcion(aparte, t));

    // A list changed in place no longer takes the index's answers.
    Modulo &cambiado = modulo();
    cambiado.BD.BDDescripcion[0] = "Changed";
    QVERIFY(!cambiado.BD.Indice->Sirve(cambiado.BD.BDNombre, cambiado.BD.BDDescripcion));
    QCOMPARE(BuscarDescripcion(cambiado.BD, "Changed"), 0);
}

// A section is kept while its file is unchanged; a change of any kind is
// read again: a rewrite through the program's writer, and one in place of
// the same size whose times are put back (only the change time tells), and
// one within moments of the reading.
void PruebaListaRoms::seccionGuardada()
{
    QTemporaryDir dir;
    QVERIFY(Poblar(dir.filePath("roms"), {"a.nes:1", "b.nes:1"}));
    const QString rom = dir.filePath("Kelvan.rom");
    QVERIFY(BaseDatos(rom, {"A.NES,\"Alpha\""}));
    NuevoModulo();
    // Until its times are some seconds old a file is read on every build.
    const ResultadoListaRoms nuevo1 = ConstruirYGuardar(dir);
    const ResultadoListaRoms nuevo2 = ConstruirYGuardar(dir);
    QVERIFY(nuevo1.indice != nuevo2.indice);
    std::this_thread::sleep_for(std::chrono::milliseconds(3300));
    const ResultadoListaRoms r1 = ConstruirYGuardar(dir);
    const ResultadoListaRoms r2 = ConstruirYGuardar(dir);
    QCOMPARE(r2.entradas, QStringList({"Alpha", "b.nes"}));
    QVERIFY(r1.indice == r2.indice); // kept

    // In place, the same size, the times put back.
    auto enSuSitio = [&](const QByteArray &de, const QByteArray &a) {
        struct stat st;
        QFile f(rom);
        if (::stat(QFile::encodeName(rom).constData(), &st) != 0 || !f.open(QIODevice::ReadWrite))
            return false;
        QByteArray bytes = f.readAll();
        bytes.replace(de, a);
        if (!f.seek(0) || f.write(bytes) != bytes.size())
            return false;
        f.close();
        const timespec tiempos[2] = {st.st_atim, st.st_mtim};
        return ::utimensat(AT_FDCWD, QFile::encodeName(rom).constData(), tiempos, 0) == 0;
    };
    QVERIFY(enSuSitio("Alpha", "Omega"));
    const ResultadoListaRoms r3 = ConstruirYGuardar(dir);
    QCOMPARE(r3.entradas, QStringList({"b.nes", "Omega"}));
    QCOMPARE(BuscarDescripcion(modulo().BD, "Omega"), 0);

    // Again at once: the change time may be the same as the last reading's.
    QVERIFY(enSuSitio("Omega", "Gamma"));
    const ResultadoListaRoms r4 = ConstruirYGuardar(dir);
    QCOMPARE(r4.entradas, QStringList({"b.nes", "Gamma"}));
    QVERIFY(enSuSitio("Gamma", "Delta"));
    const ResultadoListaRoms r5 = ConstruirYGuardar(dir);
    QCOMPARE(r5.entradas, QStringList({"b.nes", "Delta"}));

    // Through the program's writer: the list rebuilt after the edit shows
    // the new description and finds its record.
    QCOMPARE(EditarBaseDatos(
                 rom, [](QStringList &lineas) { return CambiarDescripcion(lineas, "SIS", "Delta", "Beta"); }),
             EstadoEdicion::Cambiada);
    const ResultadoListaRoms r6 = ConstruirYGuardar(dir);
    QCOMPARE(r6.entradas, QStringList({"b.nes", "Beta"}));
    const Modulo &m = modulo();
    QVERIFY(m.BD.Indice->Sirve(m.BD.BDNombre, m.BD.BDDescripcion));
    QCOMPARE(BuscarDescripcion(m.BD, "Beta"), 0);
    QCOMPARE(BuscarDescripcion(m.BD, "Delta"), -1);
}

QTEST_GUILESS_MAIN(PruebaListaRoms)
#include "core_lista_roms.moc"
