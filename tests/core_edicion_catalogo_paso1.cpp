// Configuration step 1's edits of Kelvan.sye, Kelvan.emu and Kelvan.rom:
// the files before and after, byte for byte.
#include "ayuda_catalogo.h"

#include "core/EdicionCatalogoPaso1.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// C is a short name for the shared closing line Cierre, so the catalogue tables below stay
// readable. In Sye, index 10 is NES's closing line, index 14 is Lynx's closing line and index 15
// is "[EOF]".
const QString &C = Cierre;

// Kelvan.sye: NES with two emulators, Lynx with none, the end line.
const QStringList Sye = {"' Kelvandor catalogue",
                         "-NES",
                         "WEB1=http://nes",
                         "*.NES",
                         "*.ZIP",
                         "'",
                         "+Nestopia",
                         "WEB2=http://nestopia",
                         "+FCEUX",
                         "WEB2=",
                         C,
                         "-Lynx",
                         "WEB1=",
                         "'",
                         C,
                         "[EOF]"};
// Kelvan.rom with a parameter record, two sections and the end line.
const QStringList Rom = {"Parametros especificos",
                         "GAME,NES,Nestopia,-x",
                         "'",
                         "NES",
                         "A.NES,\"Game A\"",
                         "'",
                         "Lynx",
                         "'",
                         "[EOF]"};

} // namespace

// Each test writes the catalogue files it needs into one temporary folder, calls one edit, and
// compares the result with an expected list of lines or bytes. The helpers Con, Sin,
// EscribirLineas, LeerBytes and Bytes come from ayuda_catalogo.h.
class PruebaEdicionPaso1 : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_p; // the program's folder, ending with "/"

    // Each path is the folder plus a fixed name, so the three catalogue files sit side by side, as
    // the edits expect when they are given only m_p.
    QString sye() const { return m_p + QStringLiteral("Kelvan.sye"); }
    QString emu() const { return m_p + QStringLiteral("Kelvan.emu"); }
    QString rom() const { return m_p + QStringLiteral("Kelvan.rom"); }

private slots:
    // Qt Test calls init before each test function and before each data row. The QTemporaryDir
    // lives as long as the object, so anything an earlier row left in it must be removed here.
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_p = m_dir.path() + QLatin1Char('/');
        // Each entry is removed as a file or, failing that, as a whole folder. If both fail, the
        // test stops, so no row ever starts with an earlier row's Kelvan.rom or Kelvan.tmp.
        for (const QString &n : QDir(m_p).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
            QVERIFY(QFile::remove(m_p + n) || QDir(m_p + n).removeRecursively());
    }

    void anadirSistema_data()
    {
        QTest::addColumn<QStringList>("antesSye");
        QTest::addColumn<QStringList>("antesRom");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("escrito");
        QTest::addColumn<QStringList>("despuesSye");
        QTest::addColumn<QStringList>("despuesRom");

        // The block expected for a new system: its line, an empty WEB1, a single *.ZIP extension,
        // the "'" line and the closing line.
        const QStringList bloque = {"-Mi consola 2", "WEB1=", "*.ZIP", "'", C};
        // Sye[15] and Rom[8] are both "[EOF]", so the block and the section's name with its "'"
        // are expected just before each file's end line. The name is written exactly as typed.
        QTest::newRow("before the end line, name as typed")
            << Sye << Rom << "Mi consola 2" << true << Con(Sye, 15, bloque)
            << Con(Rom, 8, {"Mi consola 2", "'"});
        // An extra "[" line goes in at index 11, before "-Lynx", which pushes "[EOF]" to index 16.
        // The block must go before that last "[" line, not before the first one. In the same way,
        // "[EOF]" moves from 8 to 9 in Kelvan.rom.
        const QStringList dosFinales = Con(Sye, 11, {"[not the end]"});
        QTest::newRow("only before the last [ line") << dosFinales << Con(Rom, 3, {"[old]"}) << "X" << true
                                                     << Con(dosFinales, 16, {"-X", "WEB1=", "*.ZIP", "'", C})
                                                     << Con(Con(Rom, 3, {"[old]"}), 9, {"X", "'"});
        // Sye.mid(0, 15) drops only "[EOF]", so Kelvan.sye has no place for the block and neither
        // file changes.
        QTest::newRow("no end line in Kelvan.sye: nothing written")
            << Sye.mid(0, 15) << Rom << "X" << false << Sye.mid(0, 15) << Rom;
        // Here Kelvan.sye still has its end line and is left unchanged all the same. Neither file
        // is written unless both files have a place.
        QTest::newRow("no end line in Kelvan.rom: nothing written")
            << Sye << Rom.mid(0, 8) << "X" << false << Sye << Rom.mid(0, 8);
    }

    // The bytes are compared, not the parsed lines, so the line endings and the file's last
    // newline must match too. Hecha is expected exactly when escrito is true.
    void anadirSistema()
    {
        QFETCH(QStringList, antesSye);
        QFETCH(QStringList, antesRom);
        QFETCH(QString, nombre);
        QFETCH(bool, escrito);
        QFETCH(QStringList, despuesSye);
        QFETCH(QStringList, despuesRom);
        EscribirLineas(sye(), antesSye);
        EscribirLineas(rom(), antesRom);

        const ResultadoEdicion estado = AnadirSistemaEnArchivos(m_p, nombre);
        QCOMPARE(estado, escrito ? ResultadoEdicion::Hecha : ResultadoEdicion::NoAplicada);
        QCOMPARE(LeerBytes(sye()), Bytes(despuesSye));
        QCOMPARE(LeerBytes(rom()), Bytes(despuesRom));
        // Kelvan.tmp must not be left in the folder, whether the edit wrote or not.
        QVERIFY(!QFile::exists(m_p + QStringLiteral("Kelvan.tmp")));
    }

    // Only Kelvan.sye exists. The missing Kelvan.rom gives Fallo rather than NoAplicada,
    // Kelvan.sye keeps its bytes, and no Kelvan.rom is created.
    void anadirSistemaSinBaseDatosNoEscribeNada()
    {
        EscribirLineas(sye(), Sye);
        QCOMPARE(AnadirSistemaEnArchivos(m_p, QStringLiteral("X")), ResultadoEdicion::Fallo);
        QCOMPARE(LeerBytes(sye()), Bytes(Sye));
        QVERIFY(!QFile::exists(rom()));
    }

    void anadirEmulador_data()
    {
        QTest::addColumn<QStringList>("antes");
        QTest::addColumn<QString>("sistema");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QStringList>("despues");

        // The system is given as its whole line, with the "-". Sye[10] is NES's closing line, so
        // +Mesen and an empty WEB2 are expected after FCEUX's lines, as the block's last record.
        QTest::newRow("last of its block, before the closing line")
            << Sye << "-NES"
            << "Mesen" << Con(Sye, 10, {"+Mesen", "WEB2="});
        // Lynx has only its "'" before its closing line at index 14, so the new record goes in at
        // 14.
        QTest::newRow("a system without emulators") << Sye << "-Lynx"
                                                    << "Handy" << Con(Sye, 14, {"+Handy", "WEB2="});
        // With index 14 removed, nothing closes Lynx's block before "[EOF]". The record has no
        // place, and the lines must stay as they were.
        QTest::newRow("a block without its closing line takes nothing") << Sin(Sye, 14, 1) << "-Lynx"
                                                                        << "Handy" << Sin(Sye, 14, 1);
        QTest::newRow("an unknown system takes nothing") << Sye << "-Amiga"
                                                         << "UAE" << Sye;
    }

    void anadirEmulador()
    {
        QFETCH(QStringList, antes);
        QFETCH(QString, sistema);
        QFETCH(QString, nombre);
        QFETCH(QStringList, despues);
        EscribirLineas(sye(), antes);

        const ResultadoEdicion estado = AnadirEmuladorEnArchivos(m_p, sistema, nombre);
        // NoAplicada is expected exactly for the rows whose expected list equals the starting one.
        QCOMPARE(estado, antes == despues ? ResultadoEdicion::NoAplicada : ResultadoEdicion::Hecha);
        QCOMPARE(LeerBytes(sye()), Bytes(despues));
    }

    void extensiones_data()
    {
        QTest::addColumn<QStringList>("antes");
        QTest::addColumn<QString>("sistema");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QStringList>("despues");

        const QStringList nes = Sin(Sye, 3, 2); // NES's block without its extension lines
        // The pieces are upper-cased, given "*.", and written from index 3, right after NES's WEB1
        // line, in the typed order. So ZIP now comes before NES.
        QTest::newRow("lower case upper-cased, in the typed order")
            << Sye << "NES"
            << "zip,nes,fds" << Con(nes, 3, {"*.ZIP", "*.NES", "*.FDS"});
        // Only the letter case changes. The second piece keeps its leading blank, which gives "*.
        // ZIP".
        QTest::newRow("a blank after a comma stays") << Sye << "NES"
                                                     << "NES, ZIP" << Con(nes, 3, {"*.NES", "*. ZIP"});
        QTest::newRow("empty pieces skipped, the rest written")
            << Sye << "NES"
            << "NES,,ZIP,,,UNF" << Con(nes, 3, {"*.NES", "*.ZIP", "*.UNF"});
        QTest::newRow("a trailing comma changes nothing") << Sye << "NES"
                                                          << "NES," << Con(nes, 3, {"*.NES"});
        // Empty text gives no lines, so both *.NES and *.ZIP go, and NES's "'" follows its WEB1
        // line directly.
        QTest::newRow("a cleared box removes every extension line") << Sye << "NES"
                                                                    << "" << nes;
        // Lynx's WEB1 line is at index 12, so *.LNX goes in at 13, before Lynx's "'".
        QTest::newRow("a system without extensions gains them") << Sye << "Lynx"
                                                                << "lnx" << Con(Sye, 13, {"*.LNX"});
        // Clearing Lynx, which has no extensions, leaves all of Sye alone, NES's lines included.
        QTest::newRow("only the named system's block") << Sye << "Lynx"
                                                       << "" << Sye;

        // This is a block as it stands once configured: after the "'", +Nestopia's record has its
        // EXE to PAR2 lines.
        const QStringList emu = {"-NES",  "WEB1=",   "*.NES", "'",     "+Nestopia", "WEB2=", "EXE=/e",
                                 "XDI=0", "ROM=/r/", "IMG=",  "PAR1=", "PAR2=",     C,       "[EOF]"};
        // *.NES stays at index 2 and *.UNF goes in at 3. The "'" that opens +Nestopia's record
        // still follows the extensions.
        QTest::newRow("configured: the \"'\" before the first record is kept")
            << emu << "NES"
            << "nes,unf" << Con(emu, 3, {"*.UNF"});
        const QStringList vacio = {"-NES", "WEB1=", "*.NES", "*.ZIP", C, "[EOF]"};
        // This block has no "'" line. After the change, one "'" stands between *.NES and C, and C
        // stays in place.
        QTest::newRow("configured without emulators: the closing line survives")
            << vacio << "NES"
            << "NES" << QStringList{"-NES", "WEB1=", "*.NES", "'", C, "[EOF]"};
        // The line after "-NES" is not a WEB1 line, so the extensions are not touched even though
        // the system exists.
        const QStringList sinWeb = {"-NES", "*.NES", "'", C, "[EOF]"};
        QTest::newRow("a block without its WEB1 line is left alone") << sinWeb << "NES"
                                                                     << "ZIP" << sinWeb;
    }

    // This calls the list functions directly, with no file involved: LineasExtensiones turns the
    // typed text into lines, and CambiarExtensiones edits lineas in place.
    void extensiones()
    {
        QFETCH(QStringList, antes);
        QFETCH(QString, sistema);
        QFETCH(QString, tecleado);
        QFETCH(QStringList, despues);
        QStringList lineas = antes;
        CambiarExtensiones(lineas, sistema, LineasExtensiones(tecleado));
        QCOMPARE(lineas, despues);
    }

    void extensionesOfrecidas()
    {
        // The offered text is each extension followed by a comma, and "*.TAR.GZ" offers only "GZ".
        // An empty list gives an empty string, not a lone comma.
        QCOMPARE(CadenaExtensiones({"*.A26", "*.TAR.GZ", "*.BIN"}), QStringLiteral("A26,GZ,BIN,"));
        QCOMPARE(CadenaExtensiones({}), QString());
    }

    void direcciones_data()
    {
        QTest::addColumn<QStringList>("antes");
        QTest::addColumn<QString>("sistema");
        QTest::addColumn<QString>("emulador"); // empty: the system's address
        QTest::addColumn<QString>("direccion");
        QTest::addColumn<QStringList>("despues");

        QStringList web1 = Sye;
        // Sye[2] is NES's WEB1 line, the line right after "-NES", so it is replaced where it
        // stands.
        web1[2] = QStringLiteral("WEB1=https://new");
        QTest::newRow("system: the line after the system line replaced") << Sye << "NES"
                                                                         << ""
                                                                         << "https://new" << web1;
        // Removing index 12 takes Lynx's WEB1 line away. "WEB1=x" is expected back at 12, right
        // after "-Lynx" at 11, with the "'" after it.
        QTest::newRow("system: inserted when the next line is not its address")
            << Sin(Sye, 12, 1) << "Lynx"
            << ""
            << "x" << Con(Sin(Sye, 12, 1), 12, {"WEB1=x"});
        QStringList web2 = Sye;
        // Sye[9] is FCEUX's empty WEB2 line, the line after "+FCEUX" at 8.
        web2[9] = QStringLiteral("WEB2=ftp://f");
        QTest::newRow("emulator: its address replaced") << Sye << "NES"
                                                        << "FCEUX"
                                                        << "ftp://f" << web2;
        // Removing index 7 drops Nestopia's WEB2 line, so "+FCEUX" follows "+Nestopia" directly.
        // "WEB2=n" is expected at 7, and FCEUX keeps its own empty WEB2.
        QTest::newRow("emulator: inserted when missing, the next record kept")
            << Sin(Sye, 7, 1) << "NES"
            << "Nestopia"
            << "n" << Con(Sin(Sye, 7, 1), 7, {"WEB2=n"});
        // Two systems each hold a +MAME record. Index 4 is NES's WEB2 line and index 10 is
        // Arcade's.
        const QStringList dos = {"-NES",  "WEB1=", "'",     "+MAME",  "WEB2=a", C,      "-Arcade",
                                 "WEB1=", "'",     "+MAME", "WEB2=b", C,        "[EOF]"};
        QStringList soloArcade = dos;
        soloArcade[10] = QStringLiteral("WEB2=c");
        QTest::newRow("emulator: the same name in another system keeps its address") << dos << "Arcade"
                                                                                     << "MAME"
                                                                                     << "c" << soloArcade;
        QTest::newRow("emulator: not in the system's block, nothing changes") << Sye << "Lynx"
                                                                              << "Nestopia"
                                                                              << "z" << Sye;
        // A block that lost its closing line ends at the next system line.
        const QStringList sinCierre = Sin(dos, 5, 1);
        // With index 5 gone, NES's block runs on until "-Arcade". Index 4 is still NES's own MAME
        // address, and only that line changes.
        QStringList propio = sinCierre;
        propio[4] = QStringLiteral("WEB2=d");
        QTest::newRow("emulator: a block without its closing line keeps its own") << sinCierre << "NES"
                                                                                  << "MAME"
                                                                                  << "d" << propio;
        // Indices 3 and 4 are now gone too. The only +MAME left lies past "-Arcade", and it must
        // not be taken for NES's.
        const QStringList sinCierreNiPropio = Sin(sinCierre, 3, 2);
        QTest::newRow("emulator: the next system's emulator is not taken") << sinCierreNiPropio << "NES"
                                                                           << "MAME"
                                                                           << "e" << sinCierreNiPropio;
    }

    void direcciones()
    {
        QFETCH(QStringList, antes);
        QFETCH(QString, sistema);
        QFETCH(QString, emulador);
        QFETCH(QString, direccion);
        QFETCH(QStringList, despues);
        QStringList lineas = antes;
        // An empty emulador selects the system's WEB1 line. The returned flag must be true exactly
        // when the list changed.
        const bool hecho = emulador.isEmpty() ? CambiarWebSistema(lineas, sistema, direccion)
                                              : CambiarWebEmulador(lineas, sistema, emulador, direccion);
        QCOMPARE(lineas, despues);
        QCOMPARE(hecho, antes != despues);
    }

    // The same change on both catalogue files; Kelvan.emu only when asked,
    // and left as it is when it does not hold the pair.
    void ambosCatalogos()
    {
        // The same NES block as in Sye, with a full record for FCEUX and no Nestopia record.
        const QStringList emuNes = {"' conf",  "-NES",   "WEB1=http://nes", "*.NES",  "*.ZIP",
                                    "'",       "+FCEUX", "WEB2=",           "EXE=/f", "XDI=0",
                                    "ROM=/r/", "IMG=",   "PAR1=",           "PAR2=",  C,
                                    "[EOF]"};
        EscribirLineas(sye(), Sye);
        EscribirLineas(emu(), emuNes);
        QStringList escritos;
        // With true, both files are edited, and escritos lists them in the order Kelvan.sye,
        // Kelvan.emu. In each file, index 4 (*.ZIP) is the only line expected to go.
        QCOMPARE(CambiarExtensionesEnArchivos(m_p, QStringLiteral("NES"), {"*.NES"}, true, &escritos),
                 ResultadoEdicion::Hecha);
        QCOMPARE(escritos, (QStringList{sye(), emu()}));
        QCOMPARE(LeerBytes(sye()), Bytes(Sin(Sye, 4, 1)));
        QCOMPARE(LeerBytes(emu()), Bytes(Sin(emuNes, 4, 1)));

        escritos.clear();
        // With false, only Kelvan.sye is written. Kelvan.emu keeps the bytes from the step before.
        QCOMPARE(
            CambiarWebSistemaEnArchivos(m_p, QStringLiteral("NES"), QStringLiteral("w"), false, &escritos),
            ResultadoEdicion::Hecha);
        QCOMPARE(escritos, QStringList{sye()});
        QCOMPARE(LeerBytes(emu()), Bytes(Sin(emuNes, 4, 1)));

        escritos.clear();
        // Kelvan.emu has no +Nestopia record, so only Kelvan.sye is written and listed.
        QCOMPARE(CambiarWebEmuladorEnArchivos(m_p, QStringLiteral("NES"), QStringLiteral("Nestopia"),
                                              QStringLiteral("n"), &escritos),
                 ResultadoEdicion::Hecha);
        QCOMPARE(escritos, QStringList{sye()});
        QCOMPARE(LeerBytes(emu()), Bytes(Sin(emuNes, 4, 1)));
    }

    // Deleting a system takes its block from Kelvan.sye and its section and
    // parameter records from Kelvan.rom, in one go.
    void borrarSistema()
    {
        EscribirLineas(sye(), Sye);
        EscribirLineas(rom(), Rom);
        QCOMPARE(BorrarSistemaEnArchivos(m_p, QStringLiteral("NES")), ResultadoEdicion::Hecha);
        // The expected Kelvan.sye lacks indices 1 to 10, from "-NES" through its closing line. In
        // Kelvan.rom, the GAME,NES record and the NES section with its "'" go, and Lynx stays.
        QCOMPARE(LeerBytes(sye()), Bytes(Sin(Sye, 1, 10)));
        QCOMPARE(LeerBytes(rom()), Bytes(QStringList{"Parametros especificos", "'", "Lynx", "'", "[EOF]"}));
    }

    // A system whose block lost its closing line is not deleted at all:
    // the next system's block and the ROM descriptions stay.
    void borrarSistemaSinCierre()
    {
        // Index 10 is NES's closing line. Without it the call gives NoAplicada, and both files
        // keep their bytes.
        EscribirLineas(sye(), Sin(Sye, 10, 1));
        EscribirLineas(rom(), Rom);
        QCOMPARE(BorrarSistemaEnArchivos(m_p, QStringLiteral("NES")), ResultadoEdicion::NoAplicada);
        QCOMPARE(LeerBytes(sye()), Bytes(Sin(Sye, 10, 1)));
        QCOMPARE(LeerBytes(rom()), Bytes(Rom));
    }

    void nombres_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("admitido");
        // "[", "'" and "Parametros" are refused only at the start of a name, and "Parametros" only
        // in that letter case. Empty names, commas, double quotes and line breaks are refused
        // anywhere.
        QTest::newRow("plain") << "Super Nintendo" << true;
        QTest::newRow("slash and hyphen") << "Mega Drive/Genesis" << true;
        QTest::newRow("[ inside") << "Game [JP]" << true;
        QTest::newRow("' inside") << "Sinclair's QL" << true;
        QTest::newRow("Parametros later") << "My Parametros" << true;
        QTest::newRow("parametros in lower case") << "parametros" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("comma") << "NES, Famicom" << false;
        QTest::newRow("double quote") << "The \"best\"" << false;
        QTest::newRow("starts with [") << "[EOF]" << false;
        QTest::newRow("starts with '") << "'Lynx" << false;
        QTest::newRow("starts with Parametros") << "Parametros especificos" << false;
        QTest::newRow("line break") << "NES\nX" << false;
    }

    void nombres()
    {
        QFETCH(QString, nombre);
        QFETCH(bool, admitido);
        QCOMPARE(NombreCatalogoAdmisible(nombre), admitido);
    }
};

// QTEST_GUILESS_MAIN creates a QCoreApplication, with no GUI, and runs every private slot in
// order.
QTEST_GUILESS_MAIN(PruebaEdicionPaso1)
#include "core_edicion_catalogo_paso1.moc"
