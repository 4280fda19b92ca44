// The information line of the selected ROM and the snapshot it shows.
#include "core/InfoRom.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "ayuda_archivos.h"

namespace {

// Printed for a nullopt result, so the rows can tell "no result" apart from a result that is
// present but empty.
const QString Ninguna = QStringLiteral("<unchanged>");

QString Texto(const std::optional<QString> &v)
{
    return v ? *v : Ninguna;
}

// A locale with the thousands point, and one with the thousands comma.
const QLocale Coma(QLocale::Spanish, QLocale::Spain);
const QLocale Punto(QLocale::English, QLocale::UnitedStates);

// Records: a ROM name and its description, at the same index. The last two
// name files outside the folders.
const RegistrosBD Registros({"SONIC.BIN", "PACMAN", "A.NES", "B.NES", "TINY", "GAME.NES", "ZELDA",
                             "../NES/HELLO.NES", "../snap2/PIC"},
                            {"Sonic", "Pac-Man", "Same", "Same", "Tiny", "Game", "Zelda", "Hello",
                             "Picture"});

} // namespace

class PruebaInfoRom : public QObject
{
    Q_OBJECT
private slots:
    void kilobytes_data();
    void kilobytes();
    void linea_data();
    void linea();
    void captura_data();
    void captura();
    void capturaEnCarpetaActual();
};

// FormatoKilobytes rounds to the nearest kilobyte, half up, and shows zero as an empty string: 511
// bytes is 0.499 Kb, shown as "", and 512 is 0.5, shown as "1".
void PruebaInfoRom::kilobytes_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("texto");
    QTest::newRow("nothing") << Coma << qint64(0) << "";
    QTest::newRow("under half") << Punto << qint64(511) << "";
    QTest::newRow("half") << Coma << qint64(512) << "1";
    // 1536 bytes is 1.5 Kb, which rounds up to 2.
    QTest::newRow("1.5 rounds up") << Coma << qint64(1536) << "2";
    QTest::newRow("999") << Punto << qint64(999 * 1024) << "999";
    // Four digits are grouped too, whatever the locale's own number format.
    QTest::newRow("thousands, point") << Coma << qint64(1265664) << "1.236";
    QTest::newRow("thousands, comma") << Punto << qint64(1265664) << "1,236";
    QTest::newRow("millions, point") << Coma << qint64(1234567) * 1024 << "1.234.567";
    QTest::newRow("millions, comma") << Punto << qint64(1234567) * 1024 << "1,234,567";
    // qint64 max divided by 1024 is 9,007,199,254,740,991.999..., which rounds up, so the rounding
    // must not overflow at the top of the range.
    QTest::newRow("largest size") << Punto << std::numeric_limits<qint64>::max() << "9,007,199,254,740,992";
}

void PruebaInfoRom::kilobytes()
{
    QFETCH(QLocale, locale);
    QFETCH(qint64, bytes);
    QFETCH(QString, texto);
    QCOMPARE(FormatoKilobytes(bytes, locale), texto);
}

void PruebaInfoRom::linea_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<int>("modo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("linea");
    // A described text is looked up in the records and the record's name is shown, here SONIC.BIN,
    // while the disk holds sonic.bin; 512000 bytes give 500 Kb.
    QTest::newRow("0 described, file in lower case") << Coma << 0 << "Sonic"
                                                     << "SONIC.BIN 500Kb  [NOR]";
    QTest::newRow("5 described") << Coma << 5 << "Sonic"
                                 << "SONIC.BIN 500Kb  [NOR]";
    // An undescribed text is the file name itself, shown as given, and the .zip ending picks
    // [ZIP].
    QTest::newRow("0 undescribed zip") << Coma << 0 << "game.zip"
                                       << "game.zip 2Kb  [ZIP]";
    // 100 bytes round to 0 Kb, so the size is empty and "Kb" follows the single blank.
    QTest::newRow("0 under half a kilobyte") << Coma << 0 << "tiny.nes"
                                             << "tiny.nes Kb  [NOR]";
    // Two records share "Same", and the first one, A.NES, wins.
    QTest::newRow("0 shared description: first record") << Coma << 0 << "Same"
                                                        << "A.NES 1Kb  [NOR]";
    // "sonic" does not match the description Sonic; it is taken as a file name, and no such file
    // exists.
    QTest::newRow("0 description in other case is a name") << Coma << 0 << "sonic" << Ninguna;
    QTest::newRow("0 file gone") << Coma << 0 << "gone.nes" << Ninguna;
    // The undescribed name b.nes is not matched to B.NES on disk.
    QTest::newRow("0 file gone, its case twin is another ROM") << Coma << 0 << "b.nes" << Ninguna;
    // Mode 1 shows the upper-cased name with [DIR] without checking the disk: no Mario exists.
    QTest::newRow("1 undescribed") << Coma << 1 << "Mario"
                                   << "MARIO [DIR]";
    QTest::newRow("6 described") << Coma << 6 << "Zelda"
                                 << "ZELDA [DIR]";
    // Described in mode 3, the record PACMAN gets .ZIP, and the size is printed after two blanks
    // with no thousands separator in either locale.
    QTest::newRow("3 described") << Coma << 3 << "Pac-Man"
                                 << "PACMAN.ZIP  1236Kb [ZIP]";
    QTest::newRow("3 described, thousands comma") << Punto << 3 << "Pac-Man"
                                                  << "PACMAN.ZIP  1236Kb [ZIP]";
    QTest::newRow("7 described") << Coma << 7 << "Pac-Man"
                                 << "PACMAN.ZIP  1236Kb [ZIP]";
    // Undescribed in mode 3, the size follows one blank and uses the locale's thousands grouping,
    // 1265664 bytes being 1236 Kb.
    QTest::newRow("3 undescribed, thousands point") << Coma << 3 << "pacman.zip"
                                                    << "PACMAN.ZIP 1.236Kb [ZIP]";
    QTest::newRow("3 undescribed, thousands comma") << Punto << 3 << "pacman.zip"
                                                    << "PACMAN.ZIP 1,236Kb [ZIP]";
    // The record TINY in mode 2 yields no result, while the same file named directly in the next
    // row does.
    QTest::newRow("2 described, under half a kilobyte") << Coma << 2 << "Tiny" << Ninguna;
    QTest::newRow("2 undescribed, under half a kilobyte") << Coma << 2 << "Tiny.Zip"
                                                          << "TINY.ZIP Kb [ZIP]";
    QTest::newRow("2 archive gone") << Coma << 2 << "gone.zip" << Ninguna;
    QTest::newRow("4") << Coma << 4 << "game.zip" << Ninguna;
    QTest::newRow("no digit") << Coma << -1 << "game.zip" << Ninguna;
    // HELLO.NES exists at the record's "../NES/" path, yet no result is given.
    QTest::newRow("0 record naming a file in another folder") << Coma << 0 << "Hello" << Ninguna;
}

void PruebaInfoRom::linea()
{
    QFETCH(QLocale, locale);
    QFETCH(int, modo);
    QFETCH(QString, texto);
    QFETCH(QString, linea);
    QTemporaryDir dir;
    const QString roms = dir.filePath("Roms");
    QVERIFY(QDir().mkpath(roms));
    QVERIFY(ArchivoDeTamano(roms + "/sonic.bin", 512000));
    QVERIFY(ArchivoDeTamano(roms + "/game.zip", 2048));
    QVERIFY(ArchivoDeTamano(roms + "/tiny.nes", 100));
    QVERIFY(ArchivoDeTamano(roms + "/a.nes", 1024));
    QVERIFY(ArchivoDeTamano(roms + "/B.NES", 2048));
    QVERIFY(ArchivoDeTamano(roms + "/pacman.zip", 1265664));
    QVERIFY(ArchivoDeTamano(roms + "/Tiny.Zip", 22));
    QVERIFY(QDir().mkpath(dir.filePath("NES")));
    QVERIFY(ArchivoDeTamano(dir.filePath("NES/HELLO.NES"), 1024));
    // The folder as stored may differ in case from the disk.
    QCOMPARE(Texto(LineaInfoRom(texto, Registros, modo, dir.filePath("ROMS/"), {}, {}, locale)), linea);
}

void PruebaInfoRom::captura_data()
{
    QTest::addColumn<int>("modo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("archivo");
    // NombreCaptura gives the base name for the picture, and ArchivoCaptura finds that picture in
    // the folder regardless of case: GAME finds game.gif.
    QTest::newRow("0 described") << 0 << "Game"
                                 << "GAME"
                                 << "game.gif";
    QTest::newRow("5 undescribed") << 5 << "game.nes"
                                   << "game"
                                   << "game.gif";
    // With no dot the name and the picture are empty, yet a result is present.
    QTest::newRow("0 no dot") << 0 << "gamenes"
                              << ""
                              << "";
    QTest::newRow("0 shared description: first record") << 0 << "Same"
                                                        << "A"
                                                        << "A.GIF";
    QTest::newRow("0 picture missing") << 0 << "Sonic"
                                       << "SONIC"
                                       << "";
    // Mode 1 keeps the whole name with its dots.
    QTest::newRow("1 whole name") << 1 << "Game.Deluxe"
                                  << "Game.Deluxe"
                                  << "Game.Deluxe.gif";
    QTest::newRow("6 described") << 6 << "Zelda"
                                 << "ZELDA"
                                 << "";
    // Mode 2 strips the extension from pacman.zip, and pacman finds PacMan.GIF.
    QTest::newRow("2 undescribed") << 2 << "pacman.zip"
                                   << "pacman"
                                   << "PacMan.GIF";
    QTest::newRow("3 described") << 3 << "Pac-Man"
                                 << "PACMAN"
                                 << "PacMan.GIF";
    // Mode 8 keeps the record's dots, and GAME.NES finds no picture.
    QTest::newRow("8 described, dots kept") << 8 << "Game"
                                            << "GAME.NES"
                                            << "";
    QTest::newRow("4") << 4 << "game.nes" << Ninguna << Ninguna;
    QTest::newRow("no digit") << -1 << "game.nes" << Ninguna << Ninguna;
    // snap2/PIC.GIF exists, but the record points outside the snapshot folder, so the name and the
    // picture come back empty.
    QTest::newRow("3 record naming a picture in another folder") << 3 << "Picture"
                                                                 << ""
                                                                 << "";
}

void PruebaInfoRom::captura()
{
    QFETCH(int, modo);
    QFETCH(QString, texto);
    QFETCH(QString, nombre);
    QFETCH(QString, archivo);
    QTemporaryDir dir;
    const QString img = dir.filePath("snap/");
    QVERIFY(QDir().mkpath(img));
    for (const char *n : {"game.gif", "A.GIF", "b.gif", "Game.Deluxe.gif", "PacMan.GIF"})
        QVERIFY(ArchivoDeTamano(img + n, 10));
    QVERIFY(QDir().mkpath(dir.filePath("snap2")));
    QVERIFY(ArchivoDeTamano(dir.filePath("snap2/PIC.GIF"), 10));
    QCOMPARE(Texto(NombreCaptura(texto, Registros, modo)), nombre);
    const std::optional<QString> ruta = ArchivoCaptura(texto, Registros, modo, img);
    // An empty or absent expected picture is compared as it is; a found one comes back as the
    // folder plus the file's name on disk.
    if (archivo == Ninguna || archivo.isEmpty())
        QCOMPARE(Texto(ruta), archivo);
    else
        QCOMPARE(Texto(ruta), img + archivo);
}

void PruebaInfoRom::capturaEnCarpetaActual()
{
    // Without a snapshot folder the picture is looked up in the current one.
    QTemporaryDir dir;
    // The picture is Game.Gif while the ROM is game.nes: the match ignores case and returns the
    // name as on disk, relative to the current folder.
    QVERIFY(ArchivoDeTamano(dir.filePath("Game.Gif"), 10));
    const QString antes = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    const std::optional<QString> ruta = ArchivoCaptura("game.nes", {}, 0, QString());
    // The current folder is restored before comparing, because a failing QCOMPARE returns at once
    // and would leave it changed for the rest of the run.
    QDir::setCurrent(antes);
    QCOMPARE(Texto(ruta), QString("Game.Gif"));
}

QTEST_GUILESS_MAIN(PruebaInfoRom)
#include "core_info_rom.moc"
