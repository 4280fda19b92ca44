// Catalogue files: reading into the tables, the limits, and the sorted list
// entries with their item data.
#include "core/Catalogo.h"
#include "core/Modulo.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <utility>

#include "ayuda_archivos.h"

namespace {

// A line that begins with an apostrophe, the mark of comment lines in these files, used to close
// each system's block in the fixtures.
const QString Cierre = QStringLiteral("'") + QString(70, QLatin1Char('-'));

// A configured emulator's record.
QStringList Emulador(const QString &nombre, int xdi = 0)
{
    // Builds one emulator's lines: a comment, then the "+" name line that gives the emulator its
    // column, then one key line for each per-emulator table. Each value embeds the name, so a cell
    // that lands in the wrong column shows at once.
    return {QStringLiteral("'"),
            "+" + nombre,
            "WEB2=w/" + nombre,
            "EXE=/emu/" + nombre,
            "XDI=" + QString::number(xdi),
            "ROM=/roms/" + nombre + "/",
            "IMG=/img/" + nombre + "/",
            "PAR1=-a " + nombre,
            "PAR2=-b " + nombre};
}

// Textos and Datos split list entries into their displayed texts and their indices, for comparison
// with expected lists.
QStringList Textos(const QList<EntradaLista> &l)
{
    QStringList r;
    for (const EntradaLista &e : l)
        r << e.Texto;
    return r;
}

QList<int> Datos(const QList<EntradaLista> &l)
{
    QList<int> r;
    for (const EntradaLista &e : l)
        r << e.Dato;
    return r;
}

} // namespace

// init runs before every test function, so each test starts from NuevoModulo(). All tests share
// the object's one temporary directory and catalogue path; LeerCatalogo fills modulo() through the
// table sets built from it.
class PruebaCatalogo : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_emu;

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_emu = m_dir.filePath(QStringLiteral("Kelvan.emu"));
        NuevoModulo();
    }

    // Layout: column 0 of a Nombres row holds the system line with its "-", and emulators take
    // columns 1 and up in file order. Extensions take SisEXT columns from 0, WEB1 goes to SisWEB,
    // and each emulator key line goes to its own table at the emulator's column. A comment line
    // and a "[" line before the first system are ignored.
    void tablas()
    {
        QStringList f{"' configured emulators", "[ignored before the first system]"};
        f << "-NES"
          << "WEB1=http://nes"
          << "*.NES"
          << "*.ZIP";
        f << Emulador("Nestopia", 3) << Emulador("fceu", 1) << Cierre;
        f << "-Atari 2600"
          << "WEB1="
          << "*.A26"
          << "'" << Cierre; // no emulators
        f << "-nes"
          << "WEB1="
          << "*.X" << Emulador("Zeta") << Cierre << "[END]";
        EscribirLineas(m_emu, f);

        Modulo &m = modulo();
        // A value planted in an unused cell must be gone after the read, which shows that
        // LeerCatalogo empties the tables before filling them.
        m.EmuEXE[5][5] = QStringLiteral("stale");
        const ResultadoCatalogo r = LeerCatalogo(m_emu, TablasPortada(m));
        QVERIFY(!r.Fallo);
        QVERIFY(!r.FueraDeLimite);
        QCOMPARE(r.Sistemas, 3);
        QVERIFY(m.EmuEXE[5][5].isEmpty());

        QCOMPARE(m.Nombres[0][0], QStringLiteral("-NES"));
        QCOMPARE(m.Nombres[0][2], QStringLiteral("+fceu"));
        // Nestopia and fceu fill columns 1 and 2, so column 3 is empty.
        QVERIFY(m.Nombres[0][3].isEmpty());
        QCOMPARE(m.EmuEXE[0][1], QStringLiteral("EXE=/emu/Nestopia"));
        QCOMPARE(m.EmuXDI[0][1], QStringLiteral("XDI=3"));
        QCOMPARE(m.EmuROM[0][2], QStringLiteral("ROM=/roms/fceu/"));
        QCOMPARE(m.EmuIMG[0][2], QStringLiteral("IMG=/img/fceu/"));
        QCOMPARE(m.EmuPAR1[0][2], QStringLiteral("PAR1=-a fceu"));
        QCOMPARE(m.EmuPAR2[0][1], QStringLiteral("PAR2=-b Nestopia"));
        QCOMPARE(m.EmuWEB[0][1], QStringLiteral("WEB2=w/Nestopia"));
        QCOMPARE(m.SisWEB[0], QStringLiteral("WEB1=http://nes"));
        QCOMPARE(m.SisEXT[0][1], QStringLiteral("*.ZIP"));
        QVERIFY(m.SisEXT[0][2].isEmpty());
        // Atari 2600 has no emulators, so its column 1 is empty; row 3 lies past the three systems
        // read.
        QVERIFY(m.Nombres[1][1].isEmpty());
        QCOMPARE(m.SisEXT[1][0], QStringLiteral("*.A26"));
        QCOMPARE(m.SisEXT[2][0], QStringLiteral("*.X"));
        QCOMPARE(m.SisWEB[2], QStringLiteral("WEB1="));
        QVERIFY(m.Nombres[3][0].isEmpty());

        // Systems differing only in case are adjacent, in index order.
        const QList<EntradaLista> sis = EntradasSistemas(m.Nombres, r.Sistemas);
        // Texts drop the leading "-", and Dato is the system's row. "Atari 2600" from row 1 comes
        // first, and "NES" (row 0) precedes "nes" (row 2).
        QCOMPARE(Textos(sis), (QStringList{"Atari 2600", "NES", "nes"}));
        QCOMPARE(Datos(sis), (QList<int>{1, 0, 2}));
        QVERIFY(EntradasEmuladores(m.Nombres, 1).isEmpty());
        // Emulator texts drop the "+", and Dato is the column less one: fceu in column 2 gives 1,
        // and Nestopia in column 1 gives 0.
        const QList<EntradaLista> emus = EntradasEmuladores(m.Nombres, 0);
        QCOMPARE(Textos(emus), (QStringList{"fceu", "Nestopia"}));
        QCOMPARE(Datos(emus), (QList<int>{1, 0}));
        // A system index of 151 is out of range and yields no entries.
        QVERIFY(EntradasEmuladores(m.Nombres, 151).isEmpty());
    }

    // A table allocates the rows that are written and no others: reading
    // through a const table, Celda and the list entries allocate nothing, and
    // a reload empties the rows the previous catalogue used.
    void filasReservadas()
    {
        QStringList f{"-NES", "*.NES"};
        f << Emulador("Nestopia") << Cierre;
        f << "-SNES"
          << "*.SFC" << Emulador("snes9x") << Emulador("bsnes") << Cierre << "[END]";
        EscribirLineas(m_emu, f);

        Modulo &m = modulo();
        QCOMPARE(LeerCatalogo(m_emu, TablasPortada(m)).Sistemas, 2);
        const Modulo &lectura = m;
        // Every table is checked through the const reference, so none of these checks can reserve
        // a row.
        for (const TablaTextos *t :
             {&lectura.Nombres, &lectura.EmuEXE, &lectura.SisEXT, &lectura.CatNombres}) {
            for (int s = 0; s < MaxSistemas; ++s) {
                // Only rows 0 and 1, the two systems read, may have a non-null first cell.
                QVERIFY((*t)[size_t(s)][0].isNull() || s < 2);
                QVERIFY(Celda(*t, s, MaxColumnas - 1).isEmpty());
            }
            // Celda returns an empty string for a row or column out of range on either side.
            QVERIFY(Celda(*t, -1, 0).isEmpty());
            QVERIFY(Celda(*t, MaxSistemas, 0).isEmpty());
            QVERIFY(Celda(*t, 0, MaxColumnas).isEmpty());
            QVERIFY(!t->FilaReservada(2));
            QVERIFY(!t->FilaReservada(MaxSistemas - 1));
        }
        // Asking a const table for row 150 yields nothing and reserves nothing.
        QVERIFY(EntradasEmuladores(lectura.Nombres, 150).isEmpty());
        QCOMPARE(EntradasSistemas(lectura.Nombres, 2).size(), 2);
        QVERIFY(!lectura.Nombres.FilaReservada(2));
        // CatNombres belongs to the step 1 tables, which a front-page reading does not touch, so
        // not even its row 0 is reserved.
        QVERIFY(!lectura.CatNombres.FilaReservada(0));
        QCOMPARE(Celda(lectura.EmuEXE, 1, 2), QStringLiteral("EXE=/emu/bsnes"));
        QCOMPARE(lectura.Nombres[1][2], QStringLiteral("+bsnes"));

        // A write through a non-const table allocates its row, with every
        // other cell empty.
        m.EmuIMG[size_t(140)][7] = QStringLiteral("IMG=/x/");
        QVERIFY(lectura.EmuIMG.FilaReservada(140));
        QCOMPARE(Celda(lectura.EmuIMG, 140, 7), QStringLiteral("IMG=/x/"));
        QVERIFY(lectura.EmuIMG[140][6].isNull());

        // A smaller catalogue leaves nothing of the larger one behind.
        EscribirLineas(m_emu, QStringList{"-GB", "*.GB"} << Emulador("gambatte") << Cierre << "[END]");
        QCOMPARE(LeerCatalogo(m_emu, TablasPortada(m)).Sistemas, 1);
        QCOMPARE(lectura.Nombres[0][0], QStringLiteral("-GB"));
        QVERIFY(lectura.Nombres[1][0].isNull());
        QVERIFY(lectura.Nombres[1][2].isNull());
        QVERIFY(lectura.EmuEXE[1][1].isNull());
        QVERIFY(lectura.SisEXT[1][0].isNull());
        // Row 140 was written outside any reading, yet the reload still empties it.
        QVERIFY(lectura.EmuIMG[140][7].isNull());
        QVERIFY(EntradasEmuladores(lectura.Nombres, 1).isEmpty());

        // Tables on the heap on their own, as callers make them.
        auto suelta = std::make_unique<TablaTextos>();
        (*suelta)[3][4] = QStringLiteral("x");
        // VaciarTabla leaves the written cell null again.
        VaciarTabla(*suelta);
        QVERIFY(std::as_const(*suelta)[3][4].isNull());
    }

    // With ten emulators under one system, EntradasEmuladores sorts without regard to case and
    // keeps table order among texts that are equal that way: "mame", "MAME" and "MAME" come out as
    // nombres indices 0, 1 and 9. Digits sort first, "_tools" sorts after "Zinc", and "Ému" comes
    // last.
    void orden()
    {
        Modulo &m = modulo();
        const QStringList nombres{"mame",  "MAME",     "Zinc", "_tools", "1942",
                                  "amiga", "\u00c9mu", "Ab",   "A",      "MAME"};
        // The file has no extension lines, no closing line and no end line; the reading still
        // counts its one system.
        QStringList f{"-S"};
        for (const QString &n : nombres)
            f << "+" + n;
        EscribirLineas(m_emu, f);
        QCOMPARE(LeerCatalogo(m_emu, TablasPortada(m)).Sistemas, 1);
        const QList<EntradaLista> l = EntradasEmuladores(m.Nombres, 0);
        QCOMPARE(Textos(l), (QStringList{"1942", "A", "Ab", "amiga", "mame", "MAME", "MAME", "Zinc", "_tools",
                                         "\u00c9mu"}));
        for (const EntradaLista &e : l)
            QCOMPARE(nombres[e.Dato], e.Texto);
        QCOMPARE(l[4].Dato, 0); // equal texts in table order
        QCOMPARE(l[5].Dato, 1);
        QCOMPARE(l[6].Dato, 9);
    }

    // Each row sits at a limit or one past it. 150 emulators, 151 extensions and 151 systems still
    // fit, and one more of any of them sets FueraDeLimite.
    void limites_data()
    {
        QTest::addColumn<int>("sistemas");
        QTest::addColumn<int>("emuladores");  // of the first system
        QTest::addColumn<int>("extensiones"); // of the first system
        QTest::addColumn<bool>("fuera");
        QTest::newRow("150 emulators") << 2 << 150 << 1 << false;
        QTest::newRow("151 emulators") << 2 << 151 << 1 << true;
        QTest::newRow("151 extensions") << 2 << 1 << 151 << false;
        QTest::newRow("152 extensions") << 2 << 1 << 152 << true;
        QTest::newRow("151 systems") << 151 << 1 << 1 << false;
        QTest::newRow("152 systems") << 152 << 1 << 1 << true;
    }

    // Only the first system carries the count under test; every other system has one extension and
    // one emulator. The checks at the last system therefore show that lines beyond a limit do not
    // push later data out of place.
    void limites()
    {
        QFETCH(int, sistemas);
        QFETCH(int, emuladores);
        QFETCH(int, extensiones);
        QFETCH(bool, fuera);
        QStringList f;
        for (int s = 0; s < sistemas; ++s) {
            f << QStringLiteral("-S%1").arg(s) << QStringLiteral("WEB1=s%1").arg(s);
            for (int k = 0; k < (s == 0 ? extensiones : 1); ++k)
                f << QStringLiteral("*.E%1").arg(k);
            for (int e = 1; e <= (s == 0 ? emuladores : 1); ++e)
                f << Emulador(QStringLiteral("E%1").arg(e));
            f << Cierre;
        }
        EscribirLineas(m_emu, f);

        Modulo &m = modulo();
        const ResultadoCatalogo r = LeerCatalogo(m_emu, TablasPortada(m));
        QVERIFY(!r.Fallo);
        QCOMPARE(r.FueraDeLimite, fuera);
        QCOMPARE(r.Sistemas, std::min(sistemas, MaxSistemas));
        // What fits is kept, and the lines of what did not fit change nothing.
        const int emus = std::min(emuladores, MaxEmuladores);
        QCOMPARE(EntradasEmuladores(m.Nombres, 0).size(), emus);
        // The last emulator that fits sits at column emus, because column 0 holds the system.
        // Extensions start at column 0, so the last one is at exts - 1.
        QCOMPARE(m.Nombres[0][emus], QStringLiteral("+E%1").arg(emus));
        QCOMPARE(m.EmuEXE[0][emus], QStringLiteral("EXE=/emu/E%1").arg(emus));
        QCOMPARE(m.EmuWEB[0][emus], QStringLiteral("WEB2=w/E%1").arg(emus));
        const int exts = std::min(extensiones, MaxExtensiones);
        QCOMPARE(m.SisEXT[0][exts - 1], QStringLiteral("*.E%1").arg(exts - 1));
        // The systems after the first are read whole.
        const int ultimo = r.Sistemas - 1;
        QCOMPARE(m.Nombres[ultimo][0], QStringLiteral("-S%1").arg(ultimo));
        QCOMPARE(m.Nombres[ultimo][1], QStringLiteral("+E1"));
        QCOMPARE(m.SisWEB[ultimo], QStringLiteral("WEB1=s%1").arg(ultimo));
        QCOMPARE(m.SisEXT[ultimo][0], QStringLiteral("*.E0"));
        QCOMPARE(EntradasSistemas(m.Nombres, r.Sistemas).size(), r.Sistemas);
    }

    // Whether a line before the first system line fails the reading depends on the tables being
    // filled. The front-page set fails on every line here except the comment and the "[" line. The
    // step 1 set, which keeps only names, addresses and extensions, fails only on the emulator,
    // extension and address lines.
    void lineaAntesDelPrimerSistema_data()
    {
        QTest::addColumn<QString>("linea");
        QTest::addColumn<bool>("falloPortada");
        QTest::addColumn<bool>("falloPaso1");
        QTest::newRow("emulator") << "+Emu" << true << true;
        QTest::newRow("extension") << "*.ZIP" << true << true;
        QTest::newRow("address") << "WEB1=x" << true << true;
        QTest::newRow("executable") << "EXE=x" << true << false;
        QTest::newRow("ROMS heading") << "ROMS of all systems" << true << false;
        QTest::newRow("comment") << "' EXE=x" << false << false;
        QTest::newRow("end line") << "[x]" << false << false;
    }

    // On failure no system is counted and nothing is stored, so the "-S" and "+E" lines that
    // follow are lost too.
    void lineaAntesDelPrimerSistema()
    {
        QFETCH(QString, linea);
        QFETCH(bool, falloPortada);
        QFETCH(bool, falloPaso1);
        EscribirLineas(m_emu, {linea, "-S", "+E"});
        Modulo &m = modulo();
        ResultadoCatalogo r = LeerCatalogo(m_emu, TablasPortada(m));
        QCOMPARE(r.Fallo, falloPortada);
        QCOMPARE(r.Sistemas, falloPortada ? 0 : 1);
        QCOMPARE(m.Nombres[0][0].isEmpty(), falloPortada);
        r = LeerCatalogo(m_emu, TablasConfiguracion1(m));
        QCOMPARE(r.Fallo, falloPaso1);
        QCOMPARE(m.CatNombres[0][1].isEmpty(), falloPaso1);
    }

    void paso1()
    {
        // Step 1 keeps only names, addresses and extensions, and its
        // extension slots do not start again at an emulator line.
        EscribirLineas(m_emu, {"-S", "WEB1=a", "*.A", "'", "+E", "WEB2=b", "EXE=x", "*.B", Cierre});
        Modulo &m = modulo();
        const ResultadoCatalogo r = LeerCatalogo(m_emu, TablasConfiguracion1(m));
        QCOMPARE(r.Sistemas, 1);
        QCOMPARE(m.CatNombres[0][1], QStringLiteral("+E"));
        QCOMPARE(m.CatEmuWEB[0][1], QStringLiteral("WEB2=b"));
        QCOMPARE(m.CatSisWEB[0], QStringLiteral("WEB1=a"));
        QCOMPARE(m.CatSisEXT[0][1], QStringLiteral("*.B"));
        // Step 1 writes no executable and leaves the front-page names alone.
        QVERIFY(m.EmuEXE[0][1].isEmpty());
        QVERIFY(m.Nombres[0][0].isEmpty());

        // Trace: the lines are "*.A", then "+E", then "*.B". Step 1 put "*.B" at extension 1. The
        // front-page reading starts the slots again at the emulator line, so it puts "*.B" at 0,
        // over "*.A".
        LeerCatalogo(m_emu, TablasPortada(m));
        QCOMPARE(m.SisEXT[0][0], QStringLiteral("*.B"));
    }

    // The file's bytes as they come: line ends of either kind, a last line
    // without its end, a CR alone inside a line, blank lines, Windows-1252
    // or UTF-8 letters. A second reading over filled tables leaves nothing
    // of the first behind.
    void bytesDelArchivo_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("sistema");
        QTest::addColumn<QString>("emulador");
        QTest::addColumn<QString>("exe");
        QTest::addColumn<QString>("extension");
        const QString cafe = QStringLiteral("-Caf") + QChar(0xE9);
        QTest::newRow("crlf") << QByteArray("-NES\r\n*.NES\r\n+Nestopia\r\nEXE=/n\r\n[EOF]\r\n") << "-NES"
                              << "+Nestopia"
                              << "EXE=/n"
                              << "*.NES";
        QTest::newRow("lf, no closing line, no last end")
            << QByteArray("-NES\n*.NES\n+Nestopia\nEXE=/n") << "-NES"
            << "+Nestopia"
            << "EXE=/n"
            << "*.NES";
        QTest::newRow("mixed ends, blank lines")
            << QByteArray("\r\n-NES\n\n*.NES\r\n\r\n+Nestopia\nEXE=/n\r\n\n") << "-NES"
            << "+Nestopia"
            << "EXE=/n"
            << "*.NES";
        // A CR not followed by LF stays in the text, so "EXE=/n\r\r\n" keeps one CR at its end.
        QTest::newRow("cr alone kept")
            << QByteArray("-N\rES\r\r\n*.NES\r\n+Nes\rtopia\r\nEXE=/n\r\r\n") << "-N\rES\r"
            << "+Nes\rtopia"
            << "EXE=/n\r"
            << "*.NES";
        // These bytes are not valid UTF-8, so they are taken as Windows-1252: 0x80 becomes the
        // euro sign, and 0x93 and 0x94 become curly quotes.
        QTest::newRow("windows-1252")
            << QByteArray("-Caf\xe9\r\n*.\x80\r\n+Emu \x93x\x94\r\nEXE=/\xe9\r\n") << cafe
            << QStringLiteral("+Emu ") + QChar(0x201C) + "x" + QChar(0x201D)
            << QStringLiteral("EXE=/") + QChar(0xE9) << QStringLiteral("*.") + QChar(0x20AC);
        QTest::newRow("utf-8") << QByteArray("-Caf\xc3\xa9\r\n*.\xe2\x82\xac\r\n+Emu\r\nEXE=/\xc3\xa9\r\n")
                               << cafe << "+Emu" << QStringLiteral("EXE=/") + QChar(0xE9)
                               << QStringLiteral("*.") + QChar(0x20AC);
        // The explicit length of 28 keeps the NUL and the bytes after it, where a plain C string
        // would stop.
        QTest::newRow("nul byte") << QByteArray("-N\0S\r\n*.NES\r\n+Emu\r\nEXE=/n\r\n", 28)
                                  << QStringLiteral("-N") + QChar(0) + "S"
                                  << "+Emu"
                                  << "EXE=/n"
                                  << "*.NES";
    }

    // The tables are first filled from a two-system file, so the second reading must clear them;
    // the raw bytes are then written through QFile. The final checks expect null cells, not merely
    // empty ones, wherever the new file has nothing.
    void bytesDelArchivo()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, sistema);
        QFETCH(QString, emulador);
        QFETCH(QString, exe);
        QFETCH(QString, extension);
        Modulo &m = modulo();
        QStringList lleno{"-Old", "*.OLD", "*.OLD2", "WEB1=w"};
        lleno << Emulador(QStringLiteral("a")) << Emulador(QStringLiteral("b"));
        lleno << "-Other" << Emulador(QStringLiteral("c"));
        EscribirLineas(m_emu, lleno);
        QCOMPARE(LeerCatalogo(m_emu, TablasPortada(m)).Sistemas, 2);

        QFile f(m_emu);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(bytes), bytes.size());
        f.close();
        const ResultadoCatalogo r = LeerCatalogo(m_emu, TablasPortada(m));
        QVERIFY(!r.Fallo);
        QVERIFY(!r.FueraDeLimite);
        QCOMPARE(r.Sistemas, 1);
        QCOMPARE(m.Nombres[0][0], sistema);
        QCOMPARE(m.Nombres[0][1], emulador);
        QCOMPARE(m.EmuEXE[0][1], exe);
        QCOMPARE(m.SisEXT[0][0], extension);
        QVERIFY(m.Nombres[0][2].isNull());
        QVERIFY(m.Nombres[1][0].isNull());
        QVERIFY(m.SisEXT[0][1].isNull());
        QVERIFY(m.EmuWEB[0][1].isNull());
        QVERIFY(m.EmuROM[0][1].isNull());
        QVERIFY(m.SisWEB[0].isNull());
    }

    // A catalogue large enough to be read in parts: every cell of every
    // system is where one pass over the file puts it, whatever part its
    // system fell in. A system with too many emulators skips only its own
    // extra lines; the systems past the last row are not read; a stored
    // line before the first system line fails the whole reading.
    void catalogoGrande_data()
    {
        QTest::addColumn<int>("sistemas");
        QTest::addColumn<bool>("latin1");   // non-ASCII letters, in Windows-1252
        QTest::addColumn<QString>("antes"); // the line before the first system
        QTest::newRow("150 systems") << 150 << false << "' configured";
        QTest::newRow("151 systems, windows-1252") << 151 << true << "[x]";
        QTest::newRow("160 systems") << 160 << false << "";
        QTest::newRow("emulator line first") << 150 << false << "+E";
    }

    void catalogoGrande()
    {
        QFETCH(int, sistemas);
        QFETCH(bool, latin1);
        QFETCH(QString, antes);
        const QString letra = latin1 ? QString(QChar(0xE9)) : QStringLiteral("e");
        // System 120 gets two emulators more than fit. Every other system gets 1 + (s * 7) % 60,
        // so s = 9 gets 4 and s = 10 gets 11.
        auto emuladores = [](int s) { return s == 120 ? MaxEmuladores + 2 : 1 + (s * 7) % 60; };
        auto nombre = [&](int s, int e) { return QStringLiteral("%1%2 %3").arg(letra).arg(s).arg(e); };
        QStringList f;
        if (!antes.isEmpty())
            f << antes;
        for (int s = 0; s < sistemas; ++s) {
            f << QStringLiteral("-S%1").arg(s) << QStringLiteral("WEB1=s%1").arg(s);
            // Each system gets 1 + s % 3 extensions, that is 1, 2 or 3, so column 3 of SisEXT
            // stays empty for every system.
            for (int k = 0; k < 1 + s % 3; ++k)
                f << QStringLiteral("*.%1%2").arg(s).arg(k);
            for (int e = 1; e <= emuladores(s); ++e)
                f << Emulador(nombre(s, e), e % 10);
            f << Cierre;
        }
        f << "[EOF]";
        QFile archivo(m_emu);
        QVERIFY(archivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Each line is written with CR LF, in Latin-1 or in UTF-8. For "é", Latin-1 and
        // Windows-1252 give the same byte.
        for (const QString &l : std::as_const(f))
            archivo.write((latin1 ? l.toLatin1() : l.toUtf8()) + "\r\n");
        archivo.close();
        QVERIFY(archivo.size() > 512 * 1024);

        Modulo &m = modulo();
        const ResultadoCatalogo r = LeerCatalogo(m_emu, TablasPortada(m));
        // Only a "+" line fails the reading; a comment or "[" line before the first system does
        // not. Every row has a system 120, so any reading that does not fail is out of limit.
        const bool fallo = antes.startsWith(QLatin1Char('+'));
        QCOMPARE(r.Fallo, fallo);
        QCOMPARE(r.FueraDeLimite, !fallo);
        QCOMPARE(r.Sistemas, fallo ? 0 : std::min(sistemas, MaxSistemas));
        for (int s = 0; s < MaxSistemas; ++s) {
            const bool leido = !fallo && s < sistemas;
            QCOMPARE(m.Nombres[s][0], leido ? QStringLiteral("-S%1").arg(s) : QString());
            QCOMPARE(m.SisWEB[s], leido ? QStringLiteral("WEB1=s%1").arg(s) : QString());
            for (int k = 0; k < 4; ++k)
                QCOMPARE(m.SisEXT[s][k],
                         leido && k < 1 + s % 3 ? QStringLiteral("*.%1%2").arg(s).arg(k) : QString());
            const int emus = leido ? std::min(emuladores(s), MaxEmuladores) : 0;
            // The loop also checks one column past the last emulator to see that it is empty,
            // except where the system is full.
            for (int e = 1; e <= std::min(emus + 1, MaxEmuladores); ++e) {
                const bool hay = e <= emus;
                const QString n = nombre(s, e);
                QCOMPARE(m.Nombres[s][e], hay ? "+" + n : QString());
                QCOMPARE(m.EmuEXE[s][e], hay ? "EXE=/emu/" + n : QString());
                QCOMPARE(m.EmuXDI[s][e], hay ? QStringLiteral("XDI=%1").arg(e % 10) : QString());
                QCOMPARE(m.EmuROM[s][e], hay ? "ROM=/roms/" + n + "/" : QString());
                QCOMPARE(m.EmuIMG[s][e], hay ? "IMG=/img/" + n + "/" : QString());
                QCOMPARE(m.EmuPAR1[s][e], hay ? "PAR1=-a " + n : QString());
                QCOMPARE(m.EmuPAR2[s][e], hay ? "PAR2=-b " + n : QString());
                QCOMPARE(m.EmuWEB[s][e], hay ? "WEB2=w/" + n : QString());
            }
        }
    }

    // The reading started ahead stands for the main window's first reading
    // while the file is the one it read: every table as LeerCatalogo fills
    // it. A file changed since, or another file, is read anew.
    void lecturaAdelantada()
    {
        Modulo &m = modulo();
        m.DirectorioPrograma = m_dir.path() + QLatin1Char('/');
        QStringList a{"-NES", "WEB1=n", "*.NES", "*.ZIP"};
        a << Emulador("Nestopia", 3) << Emulador("fceu", 1) << Cierre << "-SNES" << Emulador("snes9x");
        QStringList b{"-Atari", "WEB1=a", "*.A26"};
        b << Emulador("Stella", 5) << Cierre;
        EscribirLineas(m_emu, a);
        EscribirLineas(m_dir.filePath(QStringLiteral("Kelvan.sye")), b);
        // Only a file changed more than a few seconds ago is taken as it
        // was read.
        QTest::qSleep(3200);

        // comprobar reads the same lines with LeerCatalogo into a separate Modulo. The result
        // flags must be equal, and so must the first three systems and four columns of every
        // table.
        auto comprobar = [&](const QStringList &lineas, const ResultadoCatalogo &r) {
            Modulo esperado;
            EscribirLineas(m_dir.filePath(QStringLiteral("esperado")), lineas);
            const ResultadoCatalogo e =
                LeerCatalogo(m_dir.filePath(QStringLiteral("esperado")), TablasPortada(esperado));
            QCOMPARE(r.Sistemas, e.Sistemas);
            QCOMPARE(r.Fallo, e.Fallo);
            QCOMPARE(r.FueraDeLimite, e.FueraDeLimite);
            for (int s = 0; s < 3; ++s) {
                QCOMPARE(m.SisWEB[s], esperado.SisWEB[s]);
                for (int c = 0; c < 4; ++c) {
                    QCOMPARE(m.Nombres[s][c], esperado.Nombres[s][c]);
                    QCOMPARE(m.EmuEXE[s][c], esperado.EmuEXE[s][c]);
                    QCOMPARE(m.EmuXDI[s][c], esperado.EmuXDI[s][c]);
                    QCOMPARE(m.EmuROM[s][c], esperado.EmuROM[s][c]);
                    QCOMPARE(m.EmuIMG[s][c], esperado.EmuIMG[s][c]);
                    QCOMPARE(m.EmuPAR1[s][c], esperado.EmuPAR1[s][c]);
                    QCOMPARE(m.EmuPAR2[s][c], esperado.EmuPAR2[s][c]);
                    QCOMPARE(m.EmuWEB[s][c], esperado.EmuWEB[s][c]);
                    QCOMPARE(m.SisEXT[s][c], esperado.SisEXT[s][c]);
                }
            }
        };

        // Kelvan.sye, as read while the catalogue view is on.
        m.VerTodos = true;
        // With VerTodos set, the front-page path is Kelvan.sye, as rutaPorVista shows, so the
        // reading started on that file matches it.
        EmpezarLecturaCatalogo(m_dir.filePath(QStringLiteral("Kelvan.sye")));
        comprobar(b, LeerCatalogoPortada(m));
        m.VerTodos = false;

        // Changed after the reading (done well within the pause).
        EmpezarLecturaCatalogo(m_emu);
        // The file is rewritten after the reading was started, so LeerCatalogoPortada must read it
        // anew and see "-Famicom".
        QTest::qSleep(300);
        QStringList c = a;
        c[0] = QStringLiteral("-Famicom");
        EscribirLineas(m_emu, c);
        comprobar(c, LeerCatalogoPortada(m));

        // Another file; and a reading is taken once only.
        EmpezarLecturaCatalogo(m_dir.filePath(QStringLiteral("Kelvan.sye")));
        // With VerTodos off the path is Kelvan.emu, so the reading started on Kelvan.sye does not
        // match. The next call, with no reading started, must also read anew and see b.
        EscribirLineas(m_emu, a);
        comprobar(a, LeerCatalogoPortada(m));
        EscribirLineas(m_emu, b);
        comprobar(b, LeerCatalogoPortada(m));
    }

    // A missing file fails with no systems, and the tables are still emptied.
    void archivoQueFalta()
    {
        Modulo &m = modulo();
        m.Nombres[0][0] = QStringLiteral("-old");
        const ResultadoCatalogo r =
            LeerCatalogo(m_dir.filePath(QStringLiteral("none.emu")), TablasPortada(m));
        QVERIFY(r.Fallo);
        QCOMPARE(r.Sistemas, 0);
        QVERIFY(m.Nombres[0][0].isEmpty());
    }

    // The directory is joined to the file name as given, trailing slash included.
    void rutaPorVista()
    {
        Modulo &m = modulo();
        m.DirectorioPrograma = QStringLiteral("/p/");
        QCOMPARE(RutaCatalogoPortada(m), QStringLiteral("/p/Kelvan.emu"));
        m.VerTodos = true;
        QCOMPARE(RutaCatalogoPortada(m), QStringLiteral("/p/Kelvan.sye"));
    }

    void archivosEntregados_data()
    {
        QTest::addColumn<QString>("archivo");
        QTest::newRow("Kelvan.sye") << "Kelvan.sye";
        QTest::newRow("Kelvan.emu") << "Kelvan.emu";
    }

    // Each shipped data file must read with both table sets without failure or overflow. The check
    // is skipped when the file is not in DirectorioDatos().
    void archivosEntregados()
    {
        QFETCH(QString, archivo);
        const QString ruta = DirectorioDatos() + QLatin1Char('/') + archivo;
        if (!QFile::exists(ruta))
            QSKIP("not shipped");
        Modulo &m = modulo();
        for (const TablasCatalogo &t : {TablasPortada(m), TablasConfiguracion1(m)}) {
            const ResultadoCatalogo r = LeerCatalogo(ruta, t);
            QVERIFY(!r.Fallo);
            QVERIFY(!r.FueraDeLimite);
            if (archivo == QLatin1String("Kelvan.sye"))
                QVERIFY(r.Sistemas > 0);
        }
    }
};

// As in the other test file, QTEST_GUILESS_MAIN supplies main, and the .moc include serves the
// Q_OBJECT class declared here.
QTEST_GUILESS_MAIN(PruebaCatalogo)
#include "core_catalogo.moc"
