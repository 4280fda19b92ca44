// The emulator's documentation and configuration buttons: the candidates
// beside the executable found without regard to case, the notice when none
// is there, and the viewer's two outside editors.
#include "ayuda_portada.h"
#include "ayuda_pruebas.h"
#include "ayuda_roms.h"

#include "core/Configuracion.h"
#include "core/Modulo.h"
#include "main_window/Formularios.h"
#include "main_window/Portada.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest>

// Test fixture for the emulator's documentation and configuration buttons; initTestCase builds the
// program folder once, init opens a fresh main window into m_p before each test, and cleanup puts
// back the environment that editores changes.
class PruebaVisorEmulador : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_prog;
    QString m_emu;     // the emulator's folder, ending with "/"
    QString m_bin;     // the stand-in desktop programs
    QByteArray m_path; // PATH as the test started
    Portada *m_p = nullptr;

    // Empties the emulator's folder and makes `archivos` there (a name
    // ending in "/" is a folder); each file holds its own name.
    void Carpeta(const QStringList &archivos)
    {
        // Emptied first so files from an earlier data row never become candidates; README.TXT left
        // from "readme first" would otherwise outrank every later row.
        QDir(m_emu).removeRecursively();
        QVERIFY(QDir().mkpath(m_emu));
        for (const QString &a : archivos) {
            if (a.endsWith(QLatin1Char('/'))) {
                QVERIFY(QDir().mkpath(m_emu + a));
            } else {
                // Makes the parent folders of a nested name, e.g. "Docs" for "Docs/Manual.TXT".
                QVERIFY(QDir().mkpath(QFileInfo(m_emu + a).absolutePath()));
                // Because the content equals the name, the viewer's text alone tells which
                // candidate was loaded.
                EscribirBytes(m_emu + a, a.toUtf8());
            }
        }
    }

    void ElegirEmulador(const QString &texto)
    {
        // findText gives -1 when no entry has that text; QVERIFY then fails the test and returns
        // from this helper only.
        const int i = m_p->Combo2->findText(texto);
        QVERIFY(i >= 0);
        m_p->SeleccionarEmulador(i);
    }

    // Both the text box and its back arrow must be shown; isVisibleTo judges this relative to the
    // window.
    bool EnVisor() const { return m_p->Editor->isVisibleTo(m_p) && m_p->FlechaE2->isVisibleTo(m_p); }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void documentacion_data();
    void documentacion();
    void documentacionFifo();
    void configuracion_data();
    void configuracion();
    void sin_emulador();
    void editores();
};

void PruebaVisorEmulador::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_prog = m_dir.path() + QLatin1Char('/');
    // Both emulators' EXE paths written below point into this folder, so their candidates are
    // looked for here.
    m_emu = m_prog + QStringLiteral("emus/snes/");
    m_bin = m_prog + QStringLiteral("bin/");
    QVERIFY(QDir().mkpath(m_emu));
    QVERIFY(QDir().mkpath(m_bin));
    m_path = qgetenv("PATH");
    CopiarDatos(m_prog);
    QVERIFY(EscribirConfiguracionPorDefecto(RutaConfiguracion(m_prog), QStringLiteral("KV-ENG.LNG")));

    // Builds one emulator's block: a quote line, "+" and its name, an EXE key with the given path
    // and the other keys left empty.
    auto emulador = [](const QString &nombre, const QString &exe) {
        return QStringList{
            QStringLiteral("'"),     "+" + nombre,           QStringLiteral("WEB2="), "EXE=" + exe,
            QStringLiteral("XDI=0"), QStringLiteral("ROM="), QStringLiteral("IMG="),  QStringLiteral("PAR1="),
            QStringLiteral("PAR2=")};
    };
    // One SNES system with the pattern *.SMC and two emulators: SnesEmu, whose executable has an
    // extension, and Linux, whose snes9x has none; Cierre and the [END] line close the file.
    QStringList emu{QStringLiteral("-SNES"), QStringLiteral("WEB1="), QStringLiteral("*.SMC")};
    emu << emulador(QStringLiteral("SnesEmu"), m_emu + QStringLiteral("SNESEMU.EXE"))
        << emulador(QStringLiteral("Linux"), m_emu + QStringLiteral("snes9x")) << Cierre
        << QStringLiteral("[END]");
    EscribirLineas(m_prog + QStringLiteral("Kelvan.emu"), emu);
}

void PruebaVisorEmulador::init()
{
    // A new window each test, so the viewer layout one test leaves never carries into the next.
    AbrirPortada(m_prog, m_p);
}

void PruebaVisorEmulador::cleanup()
{
    // VISUAL and EDITOR are unset rather than restored, since editores sets both.
    qputenv("PATH", m_path);
    qunsetenv("VISUAL");
    qunsetenv("EDITOR");
}

void PruebaVisorEmulador::documentacion_data()
{
    QTest::addColumn<QString>("emulador");
    QTest::addColumn<QStringList>("archivos");
    QTest::addColumn<QString>("mostrado"); // empty: none, the notice shows

    const QString e = QStringLiteral("SnesEmu");
    // Candidates match without regard to case and follow a fixed order: README.TXT wins here over
    // snesemu.txt.
    QTest::newRow("readme first") << e << QStringList{"snesemu.txt", "README.TXT"} << "README.TXT";
    QTest::newRow("base name and .TXT") << e << QStringList{"SnesEmu.Txt", "changes.txt"} << "SnesEmu.Txt";
    QTest::newRow(".DOC before the others") << e << QStringList{"snesemu.doc", "read.me"} << "snesemu.doc";
    QTest::newRow("readme without extension") << e << QStringList{"ReadMe", "beta.txt"} << "ReadMe";
    QTest::newRow("manual in docs") << e << QStringList{"Docs/Manual.TXT", "english.txt"}
                                    << "Docs/Manual.TXT";
    // A candidate that is a folder cannot be loaded: the next one shows.
    QTest::newRow("folder skipped") << e << QStringList{"docs/manual.txt/", "CHANGES.TXT"} << "CHANGES.TXT";
    // A name with a blank in it is matched whole.
    QTest::newRow("name with a blank") << e << QStringList{"WRJVSPSM DOC", "other.txt"} << "WRJVSPSM DOC";
    QTest::newRow("last but one") << e << QStringList{"vsmc.doc"} << "vsmc.doc";
    // An executable without extension: its whole name is the base name.
    QTest::newRow("no extension") << "Linux" << QStringList{"Snes9x.eng"} << "Snes9x.eng";
    // Neither an unrelated .txt nor the executable itself counts, so the notice shows.
    QTest::newRow("none") << e << QStringList{"notes.txt", "snesemu.exe"} << "";
}

void PruebaVisorEmulador::documentacion()
{
    QFETCH(QString, emulador);
    QFETCH(QStringList, archivos);
    QFETCH(QString, mostrado);

    Carpeta(archivos);
    ElegirEmulador(emulador);
    const Modulo &m = modulo();
    QString texto;
    bool ventanaApagada = false;
    // ConRespuestas runs the press and answers each dialog with the lambda, which records the
    // dialog's text and whether the window was disabled under it, then closes the dialog with its
    // own Flecha2; the dialogs' titles come back.
    const QStringList titulos = ConRespuestas([&] { PulsarYSoltar(m_p->BotonC2); }, {[&](QWidget *caja) {
                                                  texto = HijoLlamado<QLabel>(caja, "Texto2")->text();
                                                  ventanaApagada = !m_p->isEnabled();
                                                  PulsarYSoltar(HijoLlamado(caja, "Flecha2"));
                                              }});

    if (mostrado.isEmpty()) {
        QCOMPARE(titulos, QStringList{m.Msg_AyudaNoEnc0});
        QCOMPARE(texto, m.Msg_AyudaNoEnc1);
        QVERIFY(ventanaApagada);
        QVERIFY(!EnVisor());
        // After the notice the main layout is unchanged: the documentation button is still there.
        QVERIFY(m_p->BotonC2->isVisibleTo(m_p));
    } else {
        QCOMPARE(titulos, QStringList());
        QVERIFY(EnVisor());
        QCOMPARE(m_p->Editor->toPlainText(), mostrado);
        // The viewer's file and both outside-editor commands name the same full path, so the
        // editor buttons open what is shown.
        QCOMPARE(m_p->ArchivoVisor, m_emu + mostrado);
        QVERIFY(m.ComandoBlocDeNotas.endsWith(m_emu + mostrado));
        QVERIFY(m.ComandoEdit.endsWith(m_emu + mostrado));
    }
    QVERIFY(m_p->isEnabled());
}

void PruebaVisorEmulador::documentacionFifo()
{
    // A candidate that is a FIFO is not waited for: the next one shows.
    Carpeta({QStringLiteral("CHANGES.TXT")});
    // README.TXT, which would win, is a FIFO; Esperas staying at 0 shows it was never waited on,
    // and CHANGES.TXT shows instead.
    FifoVigilado fifo(m_emu + QStringLiteral("README.TXT"));
    QVERIFY(fifo.Creado());
    ElegirEmulador(QStringLiteral("SnesEmu"));
    const QStringList titulos = ConRespuestas([&] { PulsarYSoltar(m_p->BotonC2); }, {Volver()});
    QCOMPARE(fifo.Esperas(), 0);
    QCOMPARE(titulos, QStringList());
    QVERIFY(EnVisor());
    QCOMPARE(m_p->Editor->toPlainText(), QStringLiteral("CHANGES.TXT"));
    QCOMPARE(m_p->ArchivoVisor, m_emu + QStringLiteral("CHANGES.TXT"));
    QVERIFY(m_p->isEnabled());
}

void PruebaVisorEmulador::configuracion_data()
{
    QTest::addColumn<QStringList>("archivos");
    QTest::addColumn<QString>("mostrado");

    // .INI ranks above .CFG; the next rows show a .CFG of the base name, then other known names,
    // and that a readme is never a configuration.
    QTest::newRow(".INI first") << QStringList{"SNESEMU.CFG", "snesemu.ini"} << "snesemu.ini";
    QTest::newRow(".CFG") << QStringList{"SnesEmu.Cfg", "gen.ini"} << "SnesEmu.Cfg";
    QTest::newRow("known name") << QStringList{"Mame.CFG", "nez.cfg"} << "Mame.CFG";
    QTest::newRow("last") << QStringList{"NEZ.CFG"} << "NEZ.CFG";
    QTest::newRow("documentation is no configuration") << QStringList{"readme.txt"} << "";
}

void PruebaVisorEmulador::configuracion()
{
    QFETCH(QStringList, archivos);
    QFETCH(QString, mostrado);

    Carpeta(archivos);
    ElegirEmulador(QStringLiteral("SnesEmu"));
    const Modulo &m = modulo();
    const QStringList titulos =
        ConRespuestas([&] { PulsarYSoltar(m_p->BotonD2, Qt::MiddleButton); }, {Volver()});
    if (mostrado.isEmpty()) {
        QCOMPARE(titulos, QStringList{m.Msg_CFGNoEnc0});
        QVERIFY(!EnVisor());
    } else {
        QCOMPARE(titulos, QStringList());
        QVERIFY(EnVisor());
        QCOMPARE(m_p->Editor->toPlainText(), mostrado);
    }
}

void PruebaVisorEmulador::sin_emulador()
{
    Carpeta({QStringLiteral("readme.txt"), QStringLiteral("snesemu.ini")});
    // Index -1 leaves no emulator chosen: both buttons then do nothing, with no dialog, no viewer
    // and BotonC2 not left pressed.
    m_p->Combo2->setCurrentIndex(-1);
    const QStringList titulos = ConRespuestas(
        [&] {
            PulsarYSoltar(m_p->BotonC2);
            PulsarYSoltar(m_p->BotonD2);
        },
        {});
    QCOMPARE(titulos, QStringList());
    QVERIFY(!EnVisor());
    QVERIFY(!m_p->BotonC2->estaPresionado());
}

void PruebaVisorEmulador::editores()
{
    // Stand-ins for the desktop's programs record their arguments.
    const QString registro = m_prog + QStringLiteral("registro.txt");
    QFile::remove(registro);
    // The script body prints the program's name and each argument, each followed by "|", then ends
    // the line, so each run adds one line to registro.
    auto guarda = [&](const QByteArray &nombre) {
        return "printf '%s|' " + nombre + " \"$@\" >> '" + registro.toUtf8() + "'\necho >> '"
               + registro.toUtf8() + "'\n";
    };
    QVERIFY(!Guion(m_bin + QStringLiteral("xdg-open"), guarda("xdg-open")).isEmpty());
    QVERIFY(!Guion(m_bin + QStringLiteral("x-terminal-emulator"), guarda("x-terminal-emulator")).isEmpty());
    qputenv("PATH", QFile::encodeName(QDir::toNativeSeparators(m_bin)));
    qputenv("VISUAL", "");
    qputenv("EDITOR", "vi -R");
    qunsetenv("TERMINAL");

    Carpeta({QStringLiteral("README")});
    ElegirEmulador(QStringLiteral("SnesEmu"));
    PulsarYSoltar(m_p->BotonC2);
    QVERIFY(EnVisor());
    const QString archivo = m_emu + QStringLiteral("README");

    PulsarYSoltar(m_p->BlocDeNotas2);
    // QTRY because the program starts on its own; the first run is awaited before Edit2 is
    // pressed, so the log's lines come in a known order.
    QTRY_VERIFY(QFile::exists(registro));
    PulsarYSoltar(m_p->Edit2);
    // Two line ends mean both programs ran exactly once.
    QTRY_COMPARE(LeerBytes(registro).count('\n'), 2);
    const QStringList lineas =
        QString::fromUtf8(LeerBytes(registro)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // For example "xdg-open|" + m_emu + "README|": the name, then the file as its only argument.
    QCOMPARE(lineas[0], "xdg-open|" + archivo + "|");
    QCOMPARE(lineas[1], "x-terminal-emulator|-e|vi|-R|" + archivo + "|");

    // A program that cannot be started is named in the message dialog, in
    // the user's language; the viewer stays.
    qputenv("PATH", QFile::encodeName(m_prog + QStringLiteral("nowhere")));
    // The messages are set to their own keys, so the check reads them back whatever language file
    // is loaded.
    modulo().Msg_NoArranca0 = QStringLiteral("Msg_NoArranca0");
    modulo().Msg_NoArranca1 = QStringLiteral("Msg_NoArranca1");
    QString texto;
    const QStringList titulos = ConRespuestas([&] { PulsarYSoltar(m_p->BlocDeNotas2); }, {[&](QWidget *caja) {
                                                  texto = HijoLlamado<QLabel>(caja, "Texto2")->text();
                                                  Volver()(caja);
                                              }});
    QCOMPARE(titulos, QStringList{QStringLiteral("Msg_NoArranca0")});
    // The message's text is followed by the program's name on a line of its own.
    QCOMPARE(texto, QStringLiteral("Msg_NoArranca1\nxdg-open"));
    QVERIFY(EnVisor());
    qputenv("EDITOR", "");
}

QTEST_MAIN(PruebaVisorEmulador)
#include "main_window_visor_emulador.moc"
