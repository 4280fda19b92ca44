// The ROM database file: items, records, system sections and the
// parameter look-up.
#include "core/BaseDatosRom.h"
#include "core/Texto.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

bool Escribir(const QString &ruta, const QByteArray &bytes)
{
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A database as shipped, with CR LF line ends, a blank line before one
// header, a description holding commas and two systems sharing a record.
const QByteArray Fixture =
    "Parametros especificos de cada ROM\r\n"
    "GAME.NES,NES,Nestopia,-fullscreen\r\n"
    "pacman,arcade,mame,-skip_gameinfo -nowindow\r\n"
    "\"A,B\",MSX,fMSX,\"-rom 2,3\"\r\n"
    "'\r\n"
    "NES\r\n"
    "GAME.NES,\"Game, the sequel\"\r\n"
    "other.nes,\"Other\"\r\n"
    "'\r\n"
    "\r\n"
    "Arcade\r\n"
    "PACMAN,\"Pac-Man\"\r\n"
    "GAME.NES,\"Game, the sequel\"\r\n"
    "'\r\n"
    "Sin fin\r\n"
    "X,\"Y\"\r\n"
    "[END]\r\n";

} // namespace

class PruebaBaseDatosRom : public QObject {
    Q_OBJECT
private slots:
    void items_data();
    void items();
    void lineasEscritas_data();
    void lineasEscritas();
    void secciones_data();
    void secciones();
    void registrosConNombreVacio();
    void parametros_data();
    void parametros();
    void parametrosSinArchivo();
};

void PruebaBaseDatosRom::items_data()
{
    QTest::addColumn<QString>("linea");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("record") << "GAME.NES,\"Game\"" << QStringList{"GAME.NES", "Game"};
    QTest::newRow("commas in quotes") << "GAME.NES,\"Game, part 2, final\""
                                      << QStringList{"GAME.NES", "Game, part 2, final"};
    QTest::newRow("quoted name") << "\"A,B.NES\",\"d\"" << QStringList{"A,B.NES", "d"};
    QTest::newRow("empty line") << "" << QStringList{""};
    QTest::newRow("leading comma") << ",x" << QStringList{"", "x"};
    QTest::newRow("two commas") << "a,,b" << QStringList{"a", "", "b"};
    QTest::newRow("trailing comma") << "a," << QStringList{"a", ""};
    QTest::newRow("empty quotes") << "A,\"\"" << QStringList{"A", ""};
    QTest::newRow("text after closing quote") << "\"a\"b,c" << QStringList{"a", "c"};
    QTest::newRow("unclosed quote") << "a,\"b,c" << QStringList{"a", "b,c"};
    QTest::newRow("blanks kept") << "a , b" << QStringList{"a ", " b"};
    QTest::newRow("terminator") << "'" << QStringList{"'"};
}

void PruebaBaseDatosRom::items()
{
    QFETCH(QString, linea);
    QFETCH(QStringList, items);
    QCOMPARE(PartirItems(linea), items);
}

void PruebaBaseDatosRom::lineasEscritas_data()
{
    QTest::addColumn<QStringList>("campos");
    QTest::addColumn<QString>("linea");
    // Two fields: a description record; four: a parameter record.
    QTest::newRow("description") << QStringList{"GAME.NES", "Game"} << "GAME.NES,\"Game\"";
    QTest::newRow("description with commas")
        << QStringList{"GAME.NES", "Game, the sequel"} << "GAME.NES,\"Game, the sequel\"";
    QTest::newRow("name with comma") << QStringList{"A,B.NES", "x"} << "\"A,B.NES\",\"x\"";
    QTest::newRow("empty description") << QStringList{"GAME.NES", ""} << "GAME.NES,\"\"";
    QTest::newRow("parameters") << QStringList{"pacman", "Arcade", "MAME", "-a -b"}
                                << "pacman,Arcade,MAME,-a -b";
    QTest::newRow("parameters with comma") << QStringList{"pacman", "Arcade", "MAME", "-res 640,480"}
                                           << "pacman,Arcade,MAME,\"-res 640,480\"";
}

void PruebaBaseDatosRom::lineasEscritas()
{
    QFETCH(QStringList, campos);
    QFETCH(QString, linea);
    if (campos.size() == 2) {
        QCOMPARE(LineaRegistroROM(campos[0], campos[1]), linea);
        const RegistroROM r = LeerRegistroROM(linea);
        QCOMPARE(QStringList({r.Nombre, r.Descripcion}), campos);
    } else {
        QCOMPARE(LineaRegistroParametros({campos[0], campos[1], campos[2], campos[3]}), linea);
        const RegistroParametros r = LeerRegistroParametros(linea);
        QCOMPARE(QStringList({r.Rom, r.Sistema, r.Emulador, r.Parametros}), campos);
    }
    QVERIFY(CampoAdmisible(campos.last()));
    QVERIFY(!CampoAdmisible(campos.last() + "\""));
}

void PruebaBaseDatosRom::secciones_data()
{
    QTest::addColumn<QString>("sistema");
    QTest::addColumn<int>("estado");
    QTest::addColumn<QStringList>("nombres");
    QTest::addColumn<QStringList>("descripciones");
    QTest::newRow("first section") << "NES" << int(EstadoSeccion::Leida)
                                   << QStringList{"GAME.NES", "OTHER.NES"}
                                   << QStringList{"Game, the sequel", "Other"};
    QTest::newRow("after a blank line, same record as another system")
        << "Arcade" << int(EstadoSeccion::Leida) << QStringList{"PACMAN", "GAME.NES"}
        << QStringList{"Pac-Man", "Game, the sequel"};
    QTest::newRow("header in other case") << "ARCADE" << int(EstadoSeccion::SinSeccion)
                                          << QStringList{} << QStringList{};
    QTest::newRow("missing section") << "Amiga" << int(EstadoSeccion::SinSeccion)
                                     << QStringList{} << QStringList{};
    QTest::newRow("no terminator") << "Sin fin" << int(EstadoSeccion::SinTerminador)
                                   << QStringList{"X", "[END]"} << QStringList{"Y", ""};
}

void PruebaBaseDatosRom::secciones()
{
    QFETCH(QString, sistema);
    QFETCH(int, estado);
    QFETCH(QStringList, nombres);
    QFETCH(QStringList, descripciones);
    QTemporaryDir dir;
    const QString ruta = dir.filePath("Kelvan.rom");
    QVERIFY(Escribir(ruta, Fixture));

    QList<RegistroROM> registros;
    QCOMPARE(int(LeerSeccionSistema(ruta, sistema, registros)), estado);
    QStringList BDNombre, BDDescripcion;
    ListasBaseDatos(registros, BDNombre, BDDescripcion);
    QCOMPARE(BDNombre, nombres);
    QCOMPARE(BDDescripcion, descripciones);

    QCOMPARE(int(LeerSeccionSistema(dir.filePath("nada.rom"), sistema, registros)),
             int(EstadoSeccion::SinArchivo));
}

void PruebaBaseDatosRom::registrosConNombreVacio()
{
    // An empty line inside a section is a record with an empty name: it
    // ends the records for every user, though the terminator is further on.
    const QStringList lineas{"NES", "A.NES,\"Same\"", "B.NES,\"Same\"", "", "C.NES,\"Late\"", "'", "["};
    QList<RegistroROM> registros;
    QCOMPARE(LeerSeccionSistema(lineas, "NES", registros), EstadoSeccion::Leida);
    QStringList BDNombre, BDDescripcion;
    ListasBaseDatos(registros, BDNombre, BDDescripcion);
    QCOMPARE(BDNombre.size(), 4);
    QCOMPARE(RegistrosValidos(BDNombre), 2);
    QCOMPARE(BuscarDescripcion(BDNombre, BDDescripcion, "Same"), 0); // the first of two
    QCOMPARE(BuscarDescripcion(BDNombre, BDDescripcion, "Late"), -1);
    QCOMPARE(BuscarDescripcion(BDNombre, BDDescripcion, "same"), -1);
    QCOMPARE(ClaveRom(BDNombre, BDDescripcion, "Same"), QString("A.NES"));
    QCOMPARE(ClaveRom(BDNombre, BDDescripcion, "game.nes"), QString("game.nes"));

    // Record 0 counts even with an empty name; the next empty one ends them.
    const QStringList n0{"", "B", "", "D"}, d0{"Zero", "One", "Two", "Three"};
    QCOMPARE(RegistrosValidos(n0), 2);
    QCOMPARE(BuscarDescripcion(n0, d0, "Zero"), 0);
    QCOMPARE(BuscarDescripcion(n0, d0, "One"), 1);
    QCOMPARE(BuscarDescripcion(n0, d0, "Three"), -1);
}

void PruebaBaseDatosRom::parametros_data()
{
    QTest::addColumn<QByteArray>("archivo");
    QTest::addColumn<QString>("encabezado");
    QTest::addColumn<QStringList>("clave");
    QTest::addColumn<bool>("hallado");
    QTest::addColumn<QString>("parametros");
    const QString largo = EncabezadoParametros;
    const QString corto = EncabezadoParametrosCorto;
    QTest::newRow("exact") << Fixture << largo << QStringList{"GAME.NES", "NES", "Nestopia"}
                           << true << "-fullscreen";
    QTest::newRow("case ignored") << Fixture << corto << QStringList{"PACMAN", "Arcade", "MAME"}
                                  << true << "-skip_gameinfo -nowindow";
    QTest::newRow("quoted fields") << Fixture << largo << QStringList{"a,b", "msx", "FMSX"}
                                   << true << "-rom 2,3";
    QTest::newRow("other emulator") << Fixture << largo << QStringList{"GAME.NES", "NES", "FCEUX"}
                                    << false << "";
    QTest::newRow("other system") << Fixture << largo << QStringList{"GAME.NES", "SNES", "Nestopia"}
                                  << false << "";
    // Description records after the terminator are never read as parameters.
    QTest::newRow("terminator ends") << Fixture << largo << QStringList{"PACMAN", "Pac-Man", ""}
                                     << false << "";
    const QByteArray corta = "Parametros\r\nGAME.NES,NES,Nestopia,-x\r\n'\r\n[\r\n";
    QTest::newRow("short header, launcher") << corta << corto << QStringList{"game.nes", "nes", "nestopia"}
                                            << true << "-x";
    QTest::newRow("short header, editor") << corta << largo << QStringList{"game.nes", "nes", "nestopia"}
                                          << false << "";
    QTest::newRow("no section") << QByteArray("NES\r\n'\r\n[\r\n") << corto
                                << QStringList{"NES", "'", ""} << false << "";
    QTest::newRow("no terminator") << QByteArray("Parametros especificos\r\nA,B,C,D")
                                   << largo << QStringList{"a", "b", "c"} << true << "D";
}

void PruebaBaseDatosRom::parametros()
{
    QFETCH(QByteArray, archivo);
    QFETCH(QString, encabezado);
    QFETCH(QStringList, clave);
    QFETCH(bool, hallado);
    QFETCH(QString, parametros);
    QTemporaryDir dir;
    const QString ruta = dir.filePath("Kelvan.rom");
    QVERIFY(Escribir(ruta, archivo));
    QString p = "old";
    QCOMPARE(BuscarParametros(ruta, encabezado, clave[0], clave[1], clave[2], p), hallado);
    QCOMPARE(p, parametros);
}

void PruebaBaseDatosRom::parametrosSinArchivo()
{
    QTemporaryDir dir;
    QString p = "old";
    QVERIFY(!BuscarParametros(dir.filePath("Kelvan.rom"), EncabezadoParametrosCorto, "A", "B", "C", p));
    QVERIFY(p.isEmpty());
}

QTEST_GUILESS_MAIN(PruebaBaseDatosRom)
#include "core_base_datos_rom.moc"
