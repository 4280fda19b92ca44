// The ROM database file: items, records, system sections and the
// parameter look-up.
#include "core/BaseDatosRom.h"
#include "core/Texto.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "ayuda_archivos.h"

namespace {

// A database as shipped, with CR LF line ends, a blank line before one
// header, a description holding commas, two systems sharing a record, and
// a section whose records run across lines.
const QByteArray Fixture = "Parametros especificos de cada ROM\r\n"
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
                           "Partido\r\n"
                           "A.NES\r\n"
                           "\"Alpha, one\"\r\n"
                           "B.NES,\"Beta\",C.NES\r\n"
                           "\"Gamma\"\r\n"
                           "'\r\n"
                           "Sin fin\r\n"
                           "X,\"Y\"\r\n"
                           "[END]\r\n";

} // namespace

// Each private slot is one QtTest case. A slot ending in _data declares columns and rows, and
// QtTest runs the slot of the same name once per row, where QFETCH takes that row's values.
class PruebaBaseDatosRom : public QObject
{
    Q_OBJECT
private slots:
    void items_data();
    void items();
    void flujo_data();
    void flujo();
    void lineasEscritas_data();
    void lineasEscritas();
    void secciones_data();
    void secciones();
    void seccionEnLineas_data();
    void seccionEnLineas();
    void registrosConNombreVacio();
    void parametros_data();
    void parametros();
    void parametrosSinArchivo();
};

// Rows for PartirItems, which splits one line at commas outside double quotes and drops the
// quotes. An empty line still yields one empty item, and each comma opens a new item even when
// nothing follows it. Blanks around items are kept, and a quote left open runs to the end of the
// line, so "a,\"b,c" gives "a" and "b,c".
void PruebaBaseDatosRom::items_data()
{
    QTest::addColumn<QString>("linea");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("record") << "GAME.NES,\"Game\"" << QStringList{"GAME.NES", "Game"};
    QTest::newRow("commas in quotes")
        << "GAME.NES,\"Game, part 2, final\"" << QStringList{"GAME.NES", "Game, part 2, final"};
    QTest::newRow("quoted name") << "\"A,B.NES\",\"d\"" << QStringList{"A,B.NES", "d"};
    QTest::newRow("empty line") << "" << QStringList{""};
    QTest::newRow("leading comma") << ",x" << QStringList{"", "x"};
    QTest::newRow("two commas") << "a,,b" << QStringList{"a", "", "b"};
    QTest::newRow("trailing comma") << "a," << QStringList{"a", ""};
    QTest::newRow("empty quotes") << "A,\"\"" << QStringList{"A", ""};
    // Text between a closing quote and the next comma is dropped, so "\"a\"b,c" yields "a" and
    // then "c".
    QTest::newRow("text after closing quote") << "\"a\"b,c" << QStringList{"a", "c"};
    QTest::newRow("unclosed quote") << "a,\"b,c" << QStringList{"a", "b,c"};
    QTest::newRow("blanks kept") << "a , b" << QStringList{"a ", " b"};
    // At this level the section terminator is an ordinary item; only the section readers give it a
    // meaning.
    QTest::newRow("terminator") << "'" << QStringList{"'"};
}

void PruebaBaseDatosRom::items()
{
    QFETCH(QString, linea);
    QFETCH(QStringList, items);
    QCOMPARE(PartirItems(linea), items);
}

// Rows for LectorRegistros, which pools the items of successive lines and hands them out n at a
// time, so record boundaries need not fall at line ends. With n = 2, "A,\"a\",B" then "\"b\""
// gives "A|a", then "B" joined with "b" from the next line.
void PruebaBaseDatosRom::flujo_data()
{
    // The readers' stream: each expected record is its items joined by
    // "|"; `resto` is what was read of the record the lines ended in.
    QTest::addColumn<QStringList>("lineas");
    QTest::addColumn<int>("n");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("resto");
    QTest::newRow("one record a line")
        << QStringList{"A,\"a\"", "B,\"b\""} << 2 << QStringList{"A|a", "B|b"} << QStringList{};
    QTest::newRow("a short line continued on the next")
        << QStringList{"A", "\"a\",B,\"b\""} << 2 << QStringList{"A|a", "B|b"} << QStringList{};
    QTest::newRow("a long line lends its last item to the next record")
        << QStringList{"A,\"a\",B", "\"b\""} << 2 << QStringList{"A|a", "B|b"} << QStringList{};
    QTest::newRow("quoted items with commas") << QStringList{"\"A,B\",\"x, y, z\"", "C", "\"1,2\""} << 2
                                              << QStringList{"A,B|x, y, z", "C|1,2"} << QStringList{};
    QTest::newRow("four items over three lines")
        << QStringList{"r,s", "e", "-p \"q\""} << 4 << QStringList{"r|s|e|-p \"q\""} << QStringList{};
    // An empty line adds one empty item. With n = 2, "A" and "" make the record "A|", and "B,C"
    // starts the next one.
    QTest::newRow("an empty line is one item")
        << QStringList{"A", "", "B,C"} << 2 << QStringList{"A|", "B|C"} << QStringList{};
    QTest::newRow("a trailing comma gives an empty item")
        << QStringList{"A,", "B,C"} << 2 << QStringList{"A|", "B|C"} << QStringList{};
    QTest::newRow("an unclosed quote ends at its line")
        << QStringList{"A,\"b,c", "D,E"} << 2 << QStringList{"A|b,c", "D|E"} << QStringList{};
    // The terminator has no special meaning in the stream, so with n = 2 it pairs with "NES", the
    // header line that follows it.
    QTest::newRow("a terminator takes the next line's first item")
        << QStringList{"'", "NES", "A,\"a\""} << 2 << QStringList{"'|NES", "A|a"} << QStringList{};
    // "B" alone cannot fill a two-item record, so Leer returns false and leaves "B" in the output
    // list.
    QTest::newRow("the lines end inside a record")
        << QStringList{"A,\"a\"", "B"} << 2 << QStringList{"A|a"} << QStringList{"B"};
    // With no lines at all, Leer fails at once and leaves nothing behind, even for n = 4.
    QTest::newRow("no lines") << QStringList{} << 4 << QStringList{} << QStringList{};
}

// Each successful Leer must yield exactly n items. Whatever is left in the list after the loop is
// the unfinished record, which is why `items` is checked after the loop ends.
void PruebaBaseDatosRom::flujo()
{
    QFETCH(QStringList, lineas);
    QFETCH(int, n);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, resto);
    LectorRegistros lector(lineas);
    QStringList leidos, items;
    while (lector.Leer(n, items)) {
        QCOMPARE(items.size(), n);
        leidos << items.join('|');
    }
    QCOMPARE(leidos, registros);
    QCOMPARE(items, resto);
    // Once the lines are done, they stay done.
    QVERIFY(!lector.Leer(1, items));
    // A further call after the end also empties the output list, so the unfinished record is
    // dropped.
    QVERIFY(items.isEmpty());
}

// Rows are checked both ways: the writer must produce the line, and reading that line must give
// the fields back. A description record always quotes its description, even an empty one. A
// parameter record quotes only a field that holds a comma: "-a -b" stays bare, while "-res
// 640,480" is quoted. A name that holds a comma is quoted too.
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
    QTest::newRow("parameters with comma")
        << QStringList{"pacman", "Arcade", "MAME", "-res 640,480"} << "pacman,Arcade,MAME,\"-res 640,480\"";
}

void PruebaBaseDatosRom::lineasEscritas()
{
    QFETCH(QStringList, campos);
    QFETCH(QString, linea);
    // Two fields select the description-record writer and reader; any other count selects the
    // four-field parameter pair.
    if (campos.size() == 2) {
        QCOMPARE(LineaRegistroROM(campos[0], campos[1]), linea);
        const RegistroROM r = LeerRegistroROM(linea);
        QCOMPARE(QStringList({r.Nombre, r.Descripcion}), campos);
    } else {
        QCOMPARE(LineaRegistroParametros({campos[0], campos[1], campos[2], campos[3]}), linea);
        const RegistroParametros r = LeerRegistroParametros(linea);
        QCOMPARE(QStringList({r.Rom, r.Sistema, r.Emulador, r.Parametros}), campos);
    }
    // CampoAdmisible accepts every last field used in these rows, yet rejects the same text with a
    // double quote appended.
    QVERIFY(CampoAdmisible(campos.last()));
    QVERIFY(!CampoAdmisible(campos.last() + "\""));
}

// Rows for LeerSeccionSistema against Fixture. A section starts at a line equal to the system
// name, compared with case, so "ARCADE" finds nothing; its two-item records run up to the
// terminator. The name "other.nes" in the file is expected back as "OTHER.NES".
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
    QTest::newRow("header in other case")
        << "ARCADE" << int(EstadoSeccion::SinSeccion) << QStringList{} << QStringList{};
    QTest::newRow("missing section") << "Amiga" << int(EstadoSeccion::SinSeccion) << QStringList{}
                                     << QStringList{};
    // The terminator record of the section before takes this header line
    // as its second item; the section is still found by its whole line.
    QTest::newRow("records across lines")
        << "Partido" << int(EstadoSeccion::Leida) << QStringList{"A.NES", "B.NES", "C.NES"}
        << QStringList{"Alpha, one", "Beta", "Gamma"};
    // "[END]" starts a record that the end of the file cuts short.
    QTest::newRow("no terminator") << "Sin fin" << int(EstadoSeccion::SinTerminador) << QStringList{"X"}
                                   << QStringList{"Y"};
}

// Writes Fixture to a temporary file, reads one section and flattens the records into parallel
// name and description lists with ListasBaseDatos. A path that does not exist must give
// SinArchivo.
void PruebaBaseDatosRom::secciones()
{
    QFETCH(QString, sistema);
    QFETCH(int, estado);
    QFETCH(QStringList, nombres);
    QFETCH(QStringList, descripciones);
    QTemporaryDir dir;
    const QString ruta = dir.filePath("Kelvan.rom");
    EscribirBytes(ruta, Fixture);

    QList<RegistroROM> registros;
    QCOMPARE(int(LeerSeccionSistema(ruta, sistema, registros)), estado);
    QStringList BDNombre, BDDescripcion;
    ListasBaseDatos(registros, BDNombre, BDDescripcion);
    QCOMPARE(BDNombre, nombres);
    QCOMPARE(BDDescripcion, descripciones);

    QCOMPARE(int(LeerSeccionSistema(dir.filePath("nada.rom"), sistema, registros)),
             int(EstadoSeccion::SinArchivo));
}

// Rows read from lines held in memory; each expected record is its name and description joined by
// "|", exactly as stored.
void PruebaBaseDatosRom::seccionEnLineas_data()
{
    QTest::addColumn<QStringList>("lineas");
    QTest::addColumn<int>("estado");
    QTest::addColumn<QStringList>("registros"); // name|description, as stored
    QTest::newRow("records continued across lines")
        << QStringList{"Otro", "'", "NES", "A.NES", "\"Alpha, one\",B.NES", "\"Beta\"", "'", "["}
        << int(EstadoSeccion::Leida) << QStringList{"A.NES|Alpha, one", "B.NES|Beta"};
    // The terminator, read as a description, is missed.
    QTest::newRow("an empty line shifts the items after it")
        << QStringList{"NES", "A.NES,\"a\"", "", "B.NES,\"b\"", "'", "["} << int(EstadoSeccion::SinTerminador)
        << QStringList{"A.NES|a", "|B.NES", "b|'"};
    // A terminator ends the section when it is the first item of a record, whatever follows it on
    // the line, so "',x" ends the section before any record is kept.
    QTest::newRow("terminator with items after it")
        << QStringList{"NES", "',x", "A,\"a\""} << int(EstadoSeccion::Leida) << QStringList{};
    // The quotes are removed before the check, so "\"'\"" still ends the section.
    QTest::newRow("quoted terminator")
        << QStringList{"NES", "\"'\",\"x\"", "["} << int(EstadoSeccion::Leida) << QStringList{};
    // Only an item that is exactly "'" ends the section; "'A" is kept as a name.
    QTest::newRow("an item that only starts with ' is a name")
        << QStringList{"NES", "'A,\"a\"", "'", "["} << int(EstadoSeccion::Leida) << QStringList{"'A|a"};
    // Read as a record, the terminator needs one more item after it.
    QTest::newRow("terminator on the last line")
        << QStringList{"NES", "A,\"a\"", "'"} << int(EstadoSeccion::SinTerminador) << QStringList{"A|a"};
    QTest::newRow("lines end inside a record")
        << QStringList{"NES", "A,\"a\"", "B"} << int(EstadoSeccion::SinTerminador) << QStringList{"A|a"};
    // The header must match "NES" in case, so "nes" gives SinSeccion.
    QTest::newRow("no header") << QStringList{"nes", "'", "["} << int(EstadoSeccion::SinSeccion)
                               << QStringList{};
}

// Runs every row through both forms of LeerSeccionSistema, the list of lines and the file path,
// and expects the same state and records from each.
void PruebaBaseDatosRom::seccionEnLineas()
{
    QFETCH(QStringList, lineas);
    QFETCH(int, estado);
    QFETCH(QStringList, registros);
    // The lines in memory and the same lines in a file (LF, no final line
    // end) read alike.
    QTemporaryDir dir;
    const QString ruta = dir.filePath("Kelvan.rom");
    // The lines are joined with LF and the last one has no line end, so the file reader must split
    // lines just as the in-memory list does.
    EscribirBytes(ruta, lineas.join('\n').toUtf8());
    for (bool archivo : {false, true}) {
        QList<RegistroROM> leidos;
        const EstadoSeccion e =
            archivo ? LeerSeccionSistema(ruta, "NES", leidos) : LeerSeccionSistema(lineas, "NES", leidos);
        QCOMPARE(int(e), estado);
        QStringList texto;
        for (const RegistroROM &r : std::as_const(leidos))
            texto << r.Nombre + '|' + r.Descripcion;
        QCOMPARE(texto, registros);
    }
}

// Two rules meet here. ListasBaseDatos keeps every record read, but RegistrosValidos counts only
// the records before the first empty name, and BuscarDescripcion and ClaveRom look only among
// those.
void PruebaBaseDatosRom::registrosConNombreVacio()
{
    // A record with an empty name ends the records for every user, though
    // the terminator is further on.
    const QStringList lineas{"NES", "A.NES,\"Same\"", "B.NES,\"Same\"", ",\"Empty\"", "C.NES,\"Late\"", "'",
                             "["};
    QList<RegistroROM> registros;
    QCOMPARE(LeerSeccionSistema(lineas, "NES", registros), EstadoSeccion::Leida);
    QStringList BDNombre, BDDescripcion;
    ListasBaseDatos(registros, BDNombre, BDDescripcion);
    QCOMPARE(BDNombre.size(), 4);
    // A.NES and B.NES come before the empty name at index 2, so the count is 2 and C.NES at index
    // 3 is never searched.
    QCOMPARE(RegistrosValidos(BDNombre), 2);
    const RegistrosBD bd(BDNombre, BDDescripcion);
    // Descriptions match exactly and the first match wins: "Same" gives index 0, while "same" and
    // "Late" give -1.
    QCOMPARE(BuscarDescripcion(bd, "Same"), 0); // the first of two
    QCOMPARE(BuscarDescripcion(bd, "Late"), -1);
    QCOMPARE(BuscarDescripcion(bd, "same"), -1);
    // ClaveRom gives the name of the first valid record whose description matches, and returns its
    // argument unchanged when none does, as "game.nes" shows.
    QCOMPARE(ClaveRom(bd, "Same"), QString("A.NES"));
    QCOMPARE(ClaveRom(bd, "game.nes"), QString("game.nes"));

    // Record 0 counts even with an empty name; the next empty one ends them.
    const QStringList n0{"", "B", "", "D"}, d0{"Zero", "One", "Two", "Three"};
    QCOMPARE(RegistrosValidos(n0), 2);
    const RegistrosBD bd0(n0, d0);
    QCOMPARE(BuscarDescripcion(bd0, "Zero"), 0);
    QCOMPARE(BuscarDescripcion(bd0, "One"), 1);
    QCOMPARE(BuscarDescripcion(bd0, "Three"), -1);
}

// Rows for BuscarParametros, which finds a parameter section by its header and matches ROM, system
// and emulator ignoring case. EncabezadoParametrosCorto finds both the bare "Parametros" header
// and the fixture's longer one, while EncabezadoParametros misses the bare one. On a miss the
// parameters come back empty.
void PruebaBaseDatosRom::parametros_data()
{
    QTest::addColumn<QByteArray>("archivo");
    QTest::addColumn<QString>("encabezado");
    QTest::addColumn<QStringList>("clave");
    QTest::addColumn<bool>("hallado");
    QTest::addColumn<QString>("parametros");
    const QString largo = EncabezadoParametros;
    const QString corto = EncabezadoParametrosCorto;
    QTest::newRow("exact") << Fixture << largo << QStringList{"GAME.NES", "NES", "Nestopia"} << true
                           << "-fullscreen";
    QTest::newRow("case ignored") << Fixture << corto << QStringList{"PACMAN", "Arcade", "MAME"} << true
                                  << "-skip_gameinfo -nowindow";
    QTest::newRow("quoted fields") << Fixture << largo << QStringList{"a,b", "msx", "FMSX"} << true
                                   << "-rom 2,3";
    QTest::newRow("other emulator") << Fixture << largo << QStringList{"GAME.NES", "NES", "FCEUX"} << false
                                    << "";
    QTest::newRow("other system") << Fixture << largo << QStringList{"GAME.NES", "SNES", "Nestopia"} << false
                                  << "";
    // Description records after the terminator are never read as parameters.
    QTest::newRow("terminator ends") << Fixture << largo << QStringList{"PACMAN", "Pac-Man", ""} << false
                                     << "";
    // A file whose only header is the bare "Parametros" line; the launcher and editor rows below
    // differ only in the header constant they pass.
    const QByteArray corta = "Parametros\r\nGAME.NES,NES,Nestopia,-x\r\n'\r\n[\r\n";
    QTest::newRow("short header, launcher")
        << corta << corto << QStringList{"game.nes", "nes", "nestopia"} << true << "-x";
    QTest::newRow("short header, editor")
        << corta << largo << QStringList{"game.nes", "nes", "nestopia"} << false << "";
    QTest::newRow("no section") << QByteArray("NES\r\n'\r\n[\r\n") << corto << QStringList{"NES", "'", ""}
                                << false << "";
    // The file ends right after a complete four-item record with no line end, and that record is
    // still found.
    QTest::newRow("no terminator") << QByteArray("Parametros especificos\r\nA,B,C,D") << largo
                                   << QStringList{"a", "b", "c"} << true << "D";
    // Records are read four items at a time across lines, so "GAME.NES,NES" and the line after it
    // form one record.
    QTest::newRow("record continued on the next line")
        << QByteArray("Parametros\r\nGAME.NES,NES\r\nNestopia,\"-x, -y\"\r\n'\r\nNES\r\n'\r\n[\r\n") << corto
        << QStringList{"game.nes", "nes", "nestopia"} << true << "-x, -y";
    // An unquoted comma splits its text: what follows reads one item on.
    const QByteArray partida = "Parametros\r\na,S,E,-res 640,480\r\nb,S,E,-b\r\n'\r\nNES\r\n'\r\n[\r\n";
    // Trace: "-res 640,480" gives "-res 640" as record a's fourth item. "480" then starts the next
    // record, so b's record reads "480|b|S|E" and b is missed.
    QTest::newRow("unquoted comma: the text up to it")
        << partida << corto << QStringList{"a", "s", "e"} << true << "-res 640";
    QTest::newRow("unquoted comma: later records read wrongly")
        << partida << corto << QStringList{"b", "s", "e"} << false << "";
    // "A,B" and "C" make only three items, so no record forms and nothing is found.
    QTest::newRow("lines end inside a record")
        << QByteArray("Parametros\r\nA,B\r\nC") << corto << QStringList{"a", "b", "c"} << false << "";
    // A long section, a record split over two lines far down, a header
    // after other lines, and description sections after the terminator.
    QByteArray larga = "[x\r\n\r\nNES\r\n'\r\nParametros especificos\r\n";
    for (int i = 0; i < 300; ++i)
        larga += "R" + QByteArray::number(i) + ",S,E,-p" + QByteArray::number(i) + "\r\n";
    // R300's four items span two lines, and they must still be read as one record among a
    // thousand.
    larga += "R300,S\r\nE,-p300\r\n";
    for (int i = 301; i < 1000; ++i)
        larga += "R" + QByteArray::number(i) + ",S,E,-p" + QByteArray::number(i) + "\r\n";
    larga += "'\r\nArcade\r\nR1000,\"S\"\r\nE\r\n-x\r\n'\r\n[\r\n";
    QTest::newRow("long section, early record")
        << larga << largo << QStringList{"r3", "s", "e"} << true << "-p3";
    QTest::newRow("long section, split record")
        << larga << largo << QStringList{"r300", "s", "e"} << true << "-p300";
    QTest::newRow("long section, last record")
        << larga << largo << QStringList{"r999", "s", "e"} << true << "-p999";
    QTest::newRow("long section, past the terminator")
        << larga << largo << QStringList{"r1000", "s", "e"} << false << "";
    // Cutting the file at the terminator and appending a record with no line end checks that the
    // last record is found when the section runs to the end of the file.
    QTest::newRow("long section, no terminator") << larga.left(larga.indexOf("'\r\nArcade")) + "R1000,S,E,-q"
                                                 << largo << QStringList{"r1000", "s", "e"} << true << "-q";
}

// p starts as "old", so each row shows that BuscarParametros writes its output whether or not the
// record is found, and clears it on a miss.
void PruebaBaseDatosRom::parametros()
{
    QFETCH(QByteArray, archivo);
    QFETCH(QString, encabezado);
    QFETCH(QStringList, clave);
    QFETCH(bool, hallado);
    QFETCH(QString, parametros);
    QTemporaryDir dir;
    const QString ruta = dir.filePath("Kelvan.rom");
    EscribirBytes(ruta, archivo);
    QString p = "old";
    QCOMPARE(BuscarParametros(ruta, encabezado, clave[0], clave[1], clave[2], p), hallado);
    QCOMPARE(p, parametros);
}

// A missing file returns false and also clears the output.
void PruebaBaseDatosRom::parametrosSinArchivo()
{
    QTemporaryDir dir;
    QString p = "old";
    QVERIFY(!BuscarParametros(dir.filePath("Kelvan.rom"), EncabezadoParametrosCorto, "A", "B", "C", p));
    QVERIFY(p.isEmpty());
}

// QTEST_GUILESS_MAIN gives the test a main with a QCoreApplication. The .moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(PruebaBaseDatosRom)
#include "core_base_datos_rom.moc"
