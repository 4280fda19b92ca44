// The command line of every mode digit (the argument list that runs and the
// joined text of the debug box), the shape of its pieces, and the choice of
// the unpacked file of a zipped ROM.
#include "core/LineaComando.h"

#include <QtTest>

class PruebaLineaComando : public QObject
{
    Q_OBJECT

private slots:
    void lineas_data();
    void lineas();
    void piezas();
    void miembro_data();
    void miembro();
};

namespace {

const QString EXE = QStringLiteral("/juegos/Mis Emus/snes9x.bin");
const QString ROMS = QStringLiteral("/juegos/Mis ROMs/");

// The base pieces hold blanks and quotes in paths and parameters, so each row checks both the
// quote-aware split into arguments and the text kept as written.
PiezasLanzamiento Base(int modo)
{
    PiezasLanzamiento p;
    p.modo = modo;
    p.rutaEXE = EXE;
    p.par1 = QStringLiteral("-Full -o \"dos palabras\"");
    p.par2 = QStringLiteral("-V");
    p.carpetaROM = ROMS;
    p.archivoROM = QStringLiteral("Super Juego (E).smc");
    p.parametrosROM = QStringLiteral("-cheat \"God Mode\"");
    return p;
}

// The split of par1: the quoted pair becomes one argument, without its quotes.
const QStringList Par1{QStringLiteral("-Full"), QStringLiteral("-o"), QStringLiteral("dos palabras")};
const QStringList Par2{QStringLiteral("-V")};
const QStringList ParRom{QStringLiteral("-cheat"), QStringLiteral("God Mode")};

} // namespace

void PruebaLineaComando::lineas_data()
{
    QTest::addColumn<int>("modo");
    QTest::addColumn<bool>("descrita");
    QTest::addColumn<bool>("neorage");
    QTest::addColumn<QString>("archivoROM");
    QTest::addColumn<QString>("romset");
    QTest::addColumn<QString>("rutaMiembro");
    QTest::addColumn<bool>("vacias"); // PAR1, PAR2 and the ROM's parameters empty
    QTest::addColumn<bool>("ejecuta");
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QString>("texto");

    const QString smc = QStringLiteral("Super Juego (E).smc");
    const QString zip = QStringLiteral("juego.ZIP");
    const QString pacman = QStringLiteral("pacman.zip");
    const QString miembro = QStringLiteral("/tmp/KV-TMP/Juego Uno.smc");
    // Pieces of the expected text: each parameter string is set off by single blanks, so an empty
    // one leaves two blanks in a row.
    const QString params = QStringLiteral(" -Full -o \"dos palabras\" ");
    const QString fin = QStringLiteral(" -V -cheat \"God Mode\"");

    // Mode 0 passes the ROM folder plus the file name as one argument between PAR1 and PAR2, with
    // the ROM's parameters last.
    QTest::newRow("0, a file") << 0 << false << false << smc << QString() << QString() << false << true
                               << (Par1 + QStringList{ROMS + smc} + Par2 + ParRom)
                               << EXE + params + ROMS + smc + fin;
    // Empty strings drop out of the argument list, but the text keeps their blanks: EXE, two
    // blanks, the path, two blanks.
    QTest::newRow("0, a file, empty parameter strings")
        << 0 << true << false << smc << QString() << QString() << true << true << QStringList{ROMS + smc}
        << EXE + QStringLiteral("  ") + ROMS + smc + QStringLiteral("  ");
    // A zipped ROM runs with the unpacked member's path instead; with no member, nothing runs.
    QTest::newRow("0, zipped: the unpacked member")
        << 0 << false << false << zip << QString() << miembro << false << true
        << (Par1 + QStringList{miembro} + Par2 + ParRom) << EXE + params + miembro + fin;
    QTest::newRow("0, zipped without a member runs nothing")
        << 0 << false << false << zip << QString() << QString() << false << false << QStringList()
        << QString();
    // Mode 1 passes the file name alone, without the ROM folder.
    QTest::newRow("1, the game's folder alone")
        << 1 << false << false << QStringLiteral("Juego Uno") << QString() << QString() << false << true
        << (Par1 + QStringList{QStringLiteral("Juego Uno")} + Par2 + ParRom)
        << EXE + params + QStringLiteral("Juego Uno") + fin;
    // Mode 2 passes the romset instead of the file pacman.zip.
    QTest::newRow("2, described") << 2 << true << false << pacman << QStringLiteral("pacman") << QString()
                                  << false << true
                                  << (Par1 + QStringList{QStringLiteral("pacman")} + Par2 + ParRom)
                                  << EXE + params + QStringLiteral("pacman") + fin;
    // Undescribed mode 2 starts the text with the executable's file name instead of its path, then
    // a blank and params, which opens with a blank of its own.
    QTest::newRow("2, undescribed: the file name and two blanks")
        << 2 << false << false << pacman << QStringLiteral("pacman") << QString() << false << true
        << (Par1 + QStringList{QStringLiteral("pacman")} + Par2 + ParRom)
        << QStringLiteral("snes9x.bin ") + params + QStringLiteral("pacman") + fin;
    QTest::newRow("2, undescribed, empty parameter strings")
        << 2 << false << false << pacman << QStringLiteral("pacman") << QString() << true << true
        << QStringList{QStringLiteral("pacman")} << QStringLiteral("snes9x.bin   pacman  ");
    QTest::newRow("3, described PACMAN")
        << 3 << true << false << pacman << QStringLiteral("pacman") << QString() << false << true
        << (Par1 + QStringList{QStringLiteral("pacman")} + Par2 + ParRom)
        << EXE + params + QStringLiteral("pacman") + fin;
    // With NEORAGE set, mode 3 passes the full path of the ROM file instead of the romset.
    QTest::newRow("3, described PACMAN, NEORAGE: the whole path")
        << 3 << true << true << pacman << QStringLiteral("pacman") << QString() << false << true
        << (Par1 + QStringList{ROMS + pacman} + Par2 + ParRom) << EXE + params + ROMS + pacman + fin;
    QTest::newRow("4 runs nothing") << 4 << false << false << smc << QString() << QString() << false << false
                                    << QStringList() << QString();
    QTest::newRow("no digit runs nothing") << -1 << false << false << smc << QString() << QString() << false
                                           << false << QStringList() << QString();
    // Modes 5 to 8 ignore the ROM and the romset and pass only PAR1's arguments; the text shows
    // the executable's file name.
    for (int modo = 5; modo <= 8; ++modo)
        QTest::addRow("%d, only the executable and PAR1", modo)
            << modo << false << false << smc << QStringLiteral("x") << QString() << false << true << Par1
            << QStringLiteral("snes9x.bin -Full -o \"dos palabras\"");
    // With PAR1 empty, the argument list is empty and the text ends in the blank after the file
    // name.
    QTest::newRow("5, empty PAR1") << 5 << false << false << QString() << QString() << QString() << true
                                   << true << QStringList() << QStringLiteral("snes9x.bin ");
    // With no ROM file, mode 0 still runs and passes the ROM folder as the argument.
    QTest::newRow("0, a missing ROM leaves the folder")
        << 0 << false << false << QString() << QString() << QString() << true << true << QStringList{ROMS}
        << EXE + QStringLiteral("  ") + ROMS + QStringLiteral("  ");
}

void PruebaLineaComando::lineas()
{
    QFETCH(int, modo);
    QFETCH(bool, descrita);
    QFETCH(bool, neorage);
    QFETCH(QString, archivoROM);
    QFETCH(QString, romset);
    QFETCH(QString, rutaMiembro);
    QFETCH(bool, vacias);
    QFETCH(bool, ejecuta);
    QFETCH(QStringList, argumentos);
    QFETCH(QString, texto);

    PiezasLanzamiento p = Base(modo);
    p.descrita = descrita;
    p.neorage = neorage;
    p.archivoROM = archivoROM;
    p.romset = romset;
    p.rutaMiembro = rutaMiembro;
    // vacias empties the three parameter strings at once and leaves the executable and ROM pieces
    // as they are.
    if (vacias)
        p.par1 = p.par2 = p.parametrosROM = QString();

    const LineaComando l = ConstruirLineaComando(p);
    QCOMPARE(l.ejecutar, ejecuta);
    // When nothing runs, only the flag is checked.
    if (!ejecuta)
        return;
    // The full executable path is run, even in rows whose text shows only its file name.
    QCOMPARE(l.programa, EXE);
    QCOMPARE(l.argumentos, argumentos);
    QCOMPARE(l.texto, texto);
}

void PruebaLineaComando::piezas()
{
    // Only a digit gives a mode; other text and an empty string give -1, the value the line tests
    // use for "no digit".
    QCOMPARE(DigitoLanzamiento(QStringLiteral("3")), 3);
    QCOMPARE(DigitoLanzamiento(QStringLiteral("x")), -1);
    QCOMPARE(DigitoLanzamiento(QString()), -1);

    // The folder keeps its trailing slash, so a file name can be appended directly; an empty path
    // gives an empty folder.
    QCOMPARE(CarpetaDeRuta(EXE), QStringLiteral("/juegos/Mis Emus/"));
    QCOMPARE(ArchivoDeRuta(EXE), QStringLiteral("snes9x.bin"));
    QCOMPARE(CarpetaDeRuta(QString()), QString());

    // Linux programs seldom have a dot: the whole name is the base name.
    QCOMPARE(NombreBaseEXE(QStringLiteral("snes9x.bin")), QStringLiteral("snes9x"));
    // The base name ends at the first dot.
    QCOMPARE(NombreBaseEXE(QStringLiteral("a.b.exe")), QStringLiteral("a"));
    QCOMPARE(NombreBaseEXE(QStringLiteral("mame")), QStringLiteral("mame"));

    // For a described ROM in modes 2 and 3, .ZIP is added to the record name unless it already
    // ends that way; mode 0 leaves GAME.SMC as it is.
    QCOMPARE(NombreRomLanzamiento(QStringLiteral("PACMAN"), true, 3), QStringLiteral("PACMAN.ZIP"));
    QCOMPARE(NombreRomLanzamiento(QStringLiteral("PACMAN"), true, 2), QStringLiteral("PACMAN.ZIP"));
    QCOMPARE(NombreRomLanzamiento(QStringLiteral("PACMAN.ZIP"), true, 2), QStringLiteral("PACMAN.ZIP"));
    QCOMPARE(NombreRomLanzamiento(QStringLiteral("pacman.zip"), false, 2), QStringLiteral("pacman.zip"));
    QCOMPARE(NombreRomLanzamiento(QStringLiteral("GAME.SMC"), true, 0), QStringLiteral("GAME.SMC"));

    QVERIFY(TerminaEnZip(QStringLiteral("juego.ZIP")));
    // Only the last three letters count, with no dot needed and any case: TOOLZIP ends in zip.
    QVERIFY(TerminaEnZip(QStringLiteral("TOOLZIP")));
    QVERIFY(!TerminaEnZip(QStringLiteral("juego.7z")));

    QCOMPARE(RomsetDe(QStringLiteral("pacman.zip")), QStringLiteral("pacman"));
    QCOMPARE(RomsetDe(QStringLiteral("Pacman.ZIP")), QStringLiteral("Pacman"));
    // RomsetDe removes a dotted zip ending in either case, so TOOLZIP, which has no dot, stays
    // whole.
    QCOMPARE(RomsetDe(QStringLiteral("TOOLZIP")), QStringLiteral("TOOLZIP"));

    QVERIFY(RomsetAdmisible(QStringLiteral("pacman")));
    // A romset may not be empty, be a dot entry or hold a slash.
    for (const char *malo : {"", ".", "..", "a/b"})
        QVERIFY2(!RomsetAdmisible(QString::fromLatin1(malo)), malo);

    QVERIFY(EsNeoRage(QStringLiteral("NeoRage")));
    // The NeoRage test matches the exact name, not a prefix.
    QVERIFY(!EsNeoRage(QStringLiteral("NeoRage 2")));
}

void PruebaLineaComando::miembro_data()
{
    // ElegirMiembro returns the index of the first unpacked name, in listing order, whose
    // extension fits one of the extension lines, or -1.
    QTest::addColumn<QStringList>("nombres");
    QTest::addColumn<QStringList>("lineas");
    QTest::addColumn<int>("elegido");

    const QStringList zipSmc{QStringLiteral("*.ZIP"), QStringLiteral("*.SMC")};
    QTest::newRow("readme and game, ZIP and SMC")
        << QStringList{QStringLiteral("readme.txt"), QStringLiteral("game.smc")} << zipSmc << 1;
    // The order of the extension lines doesn't matter, only the order of the names.
    QTest::newRow("first name in listing order wins, BIN then SMC")
        << QStringList{QStringLiteral("game.bin"), QStringLiteral("game.smc")}
        << QStringList{QStringLiteral("*.BIN"), QStringLiteral("*.SMC")} << 0;
    QTest::newRow("first name in listing order wins, SMC then BIN")
        << QStringList{QStringLiteral("game.bin"), QStringLiteral("game.smc")}
        << QStringList{QStringLiteral("*.SMC"), QStringLiteral("*.BIN")} << 0;
    QTest::newRow("no fitting name") << QStringList{QStringLiteral("readme.txt"), QStringLiteral("GAME")}
                                     << zipSmc << -1;
    QTest::newRow("nothing unpacked") << QStringList() << zipSmc << -1;
    QTest::newRow("no extension lines") << QStringList{QStringLiteral("game.smc")} << QStringList() << -1;
    // A name that fits *.ZIP in capitals counts as a nested archive and is passed over, so
    // game.smc at index 1 is chosen.
    QTest::newRow("a nested archive is passed over")
        << QStringList{QStringLiteral("INNER.ZIP"), QStringLiteral("game.smc")} << zipSmc << 1;
    // inner.zip is not in capitals, so it is taken as the member at index 0.
    QTest::newRow("the capitals test is exact")
        << QStringList{QStringLiteral("inner.zip"), QStringLiteral("game.smc")} << zipSmc << 0;
    // After A.ZIP is passed over, B.ZIP right behind it is chosen at index 1, not game.smc.
    QTest::newRow("a second archive right behind is tried once")
        << QStringList{QStringLiteral("A.ZIP"), QStringLiteral("B.ZIP"), QStringLiteral("game.smc")} << zipSmc
        << 1;

    QStringList muchos;
    // The names f000.txt upward, padded to three digits, fill the first MaxMiembros places without
    // fitting any line.
    for (int i = 0; i < MaxMiembros; ++i)
        muchos << QStringLiteral("f%1.txt").arg(i, 3, 10, QLatin1Char('0'));
    QStringList ultimo = muchos;
    ultimo[MaxMiembros - 1] = QStringLiteral("z.smc");
    // Only the first MaxMiembros names are looked at: z.smc in the last of those places is found,
    // but one place later it is not.
    QTest::newRow("the 151st name is tried") << ultimo << zipSmc << MaxMiembros - 1;
    QTest::newRow("the 152nd is not") << (muchos + QStringList{QStringLiteral("z.smc")}) << zipSmc << -1;
}

void PruebaLineaComando::miembro()
{
    QFETCH(QStringList, nombres);
    QFETCH(QStringList, lineas);
    QFETCH(int, elegido);
    QCOMPARE(ElegirMiembro(nombres, lineas), elegido);
}

// The tests call only functions on strings, so no application object is created.
QTEST_APPLESS_MAIN(PruebaLineaComando)
#include "core_linea_comando.moc"
