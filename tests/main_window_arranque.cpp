// The start-up: required files, the first start, the settings and the
// language, and the selection the lists start with.
#include "ayuda_pruebas.h"

#include "core/Configuracion.h"
#include "core/Modulo.h"
#include "main_window/Formularios.h"
#include "main_window/Portada.h"
#include "main_window/VistaTextos.h"

#include <QComboBox>
#include <QDirIterator>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTimer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Sistema builds one system block in the Kelvan.emu text layout. It writes a "-" line with the
// system's name, an empty WEB1 line and the *.NES extension, then one "+" block per emulator with
// fixed fields, then a closing line of dashes. Each emulator runs /usr/bin/true and has an empty
// ROM line, so a test that needs a ROM folder rewrites "ROM=\r\n" afterwards, as archivoNoRegular
// does.
QByteArray Sistema(const QByteArray &nombre, const QList<QByteArray> &emuladores)
{
    QByteArray b = "-" + nombre + "\r\nWEB1=\r\n*.NES\r\n";
    for (const QByteArray &e : emuladores)
        b += "'\r\n+" + e + "\r\nWEB2=\r\nEXE=/usr/bin/true\r\nXDI=0\r\nROM=\r\nIMG=\r\nPAR1=\r\nPAR2=\r\n";
    return b + "'" + QByteArray(70, '-') + "\r\n";
}

} // namespace

// Each test works in a fresh temporary program folder that init fills with the shipped data files.
// The test edits files there and then starts the main window through Arrancar.
class PruebaArranque : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void primeraVezYSegunda();
    void faltaArchivo_data();
    void faltaArchivo();
    void configuracionRota();
    void archivoNoRegular_data();
    void archivoNoRegular();
    void seleccionGuardada_data();
    void seleccionGuardada();

private:
    // Created in init and deleted in cleanup, so the folder and everything written into it is gone
    // before the next test.
    QTemporaryDir *m_dir = nullptr;
    // The folder path with a trailing slash, so file names are appended directly, as in m_prog +
    // "Kelvan.cfg".
    QString m_prog;

    // Unloads the forms of any earlier start, makes a new module, points it at m_prog and returns
    // Form_Load's status: 0 for a completed start, anything else for one that ended early. A
    // second call in the same test starts again from scratch, using whatever files the first start
    // left behind.
    int Arrancar()
    {
        DescargarFormularios();
        NuevoModulo();
        modulo().DirectorioPrograma = m_prog;
        return portada()->Form_Load();
    }
};

void PruebaArranque::init()
{
    m_dir = new QTemporaryDir;
    // Without a usable temporary folder the test stops here, before writing anywhere.
    QVERIFY(m_dir->isValid());
    m_prog = m_dir->path() + '/';
    // Every test starts from the full set of data files; faltaArchivo then removes the ones its
    // row names.
    CopiarDatos(m_prog);
}

void PruebaArranque::cleanup()
{
    // Unloads the forms the test left so that the next test's start does not find them; the folder
    // is deleted only afterwards.
    DescargarFormularios();
    delete m_dir;
    m_dir = nullptr;
}

// The first start, with no settings, must show the first-install dialog and accept it through
// Aceptar2. It then writes a non-empty settings file, picks KV-ESP.LNG and shows an empty main
// window with Spanish captions. The second half checks that a start using those settings opens no
// dialog at all.
void PruebaArranque::primeraVezYSegunda()
{
    bool elegido = false;
    // Records whether the modal window is the first-install one, by object name or by class, and
    // presses Aceptar2 in either case.
    ResponderSiguienteModal([&](QWidget *ventana) {
        elegido = ventana->objectName() == QLatin1String("PrimeraInstalacion")
                  || ventana->inherits("PrimeraInstalacion");
        PulsarYSoltar(HijoLlamado(ventana, "Aceptar2"));
    });
    QCOMPARE(Arrancar(), 0);
    QVERIFY(elegido);
    QVERIFY(portada()->isVisible());
    // The settings file is checked after the start, because it is the first start that must write
    // it.
    QVERIFY(!EsConfiguracionVacia(RutaConfiguracion(m_prog)));
    QCOMPARE(modulo().ArchivoIdioma, QStringLiteral("KV-ESP.LNG"));
    // The Spanish texts are in place, in the captions too.
    QVERIFY(!modulo().TXT_Aceptar.isEmpty());
    QCOMPARE(portada()->TXT_Describir->text(), modulo().TXT_Describir);
    QCOMPARE(portada()->TXT_Info->text(), modulo().TXT_NingunaROM);
    // No systems are configured, so the combo and the list are empty and the ROM counter reads
    // zero; its text uses a comma in "0,00MB".
    QCOMPARE(portada()->Combo1->count(), 0);
    QCOMPARE(portada()->Lista1->Cuenta(), 0);
    QCOMPARE(portada()->TXT_InfoRoms->text(), QStringLiteral("0 ROMS - 0,00MB"));
    QCOMPARE(portada()->TXT_Boton->text(), QStringLiteral("-----"));
    QVERIFY(!portada()->Editor->isVisible());
    QVERIFY(!portada()->BotonARR->isVisible());
    QCOMPARE(modulo().FactorZoom, 2);

    // The second start finds its settings and asks nothing.
    bool preguntado = false;
    // Any window that shows up is closed and marks preguntado. The wait after Arrancar gives a
    // dialog that appears late the chance to be seen.
    ResponderSiguienteModal(
        [&](QWidget *ventana) {
            preguntado = true;
            ventana->close();
        },
        300);
    QCOMPARE(Arrancar(), 0);
    QTest::qWait(400);
    QVERIFY(!preguntado);
    QVERIFY(portada()->isVisible());
}

// Each row removes one required file. The last row removes both language files at once;
// faltaArchivo splits the row on the space.
void PruebaArranque::faltaArchivo_data()
{
    QTest::addColumn<QString>("archivo");
    for (const char *f : {"Kelvan.emu", "Kelvan.rom", "Kelvan.sye", "Kelvan.cfg", "Kelvan.faq", "Kelvan.txt",
                          "Cvtgif15.exe", "LNG/KV-ESP.LNG LNG/KV-ENG.LNG"})
        QTest::newRow(f) << QString::fromLatin1(f);
}

void PruebaArranque::faltaArchivo()
{
    QFETCH(QString, archivo);
    // The remove has to succeed, which also proves init copied the file, so the row really takes
    // away a file that was there.
    for (const QString &f : archivo.split(' '))
        QVERIFY(QFile::remove(m_prog + f));
    QString informe, titulo;
    // Only a QMessageBox gives up its title and text; any other modal window is just closed.
    ResponderSiguienteModal([&](QWidget *ventana) {
        if (auto *caja = qobject_cast<QMessageBox *>(ventana)) {
            titulo = caja->windowTitle();
            informe = caja->text();
        }
        ventana->close();
    });
    // A missing file ends the start with a non-zero status and leaves the main window hidden.
    QVERIFY(Arrancar() != 0);
    QCOMPARE(titulo, QStringLiteral("ERROR"));
    // The report is checked by its shape: a heading, a line of 23 macrons, the lines in between,
    // and a closing line about the LNG folder, 11 lines in all.
    const QStringList lineas = informe.split('\n');
    QCOMPARE(lineas.size(), 11);
    QCOMPARE(lineas.first(), QStringLiteral("Cannot find any of these files:"));
    QCOMPARE(lineas[1], QString(23, QChar(0x00AF)));
    QCOMPARE(lineas.last(), QStringLiteral("In LNG subdirectory any *.LNG file"));
    QVERIFY(!portada()->isVisible());
}

// A settings file that breaks its rules ends the start-up with the error report.
void PruebaArranque::configuracionRota()
{
    // The copied settings file is replaced by one that holds only a single [General] entry.
    EscribirBytes(m_prog + "Kelvan.cfg", "[General]\r\nLastSisUsed = 0\r\n");
    QString informe;
    ResponderSiguienteModal([&](QWidget *ventana) {
        if (auto *caja = qobject_cast<QMessageBox *>(ventana))
            informe = caja->text();
        ventana->close();
    });
    QVERIFY(Arrancar() != 0);
    // The failure's number right after "ERR", closed by ")".
    QVERIFY2(QRegularExpression(QStringLiteral("^An unknown error has occurred\\. \\(ERR\\d+\\)$"))
                 .match(informe)
                 .hasMatch(),
             qPrintable(informe));
    QVERIFY(!portada()->isVisible());
}

// The three data files that the start reads.
void PruebaArranque::archivoNoRegular_data()
{
    QTest::addColumn<QString>("archivo");
    for (const char *f : {"Kelvan.cfg", "Kelvan.emu", "Kelvan.rom"})
        QTest::newRow(f) << QString::fromLatin1(f);
}

void PruebaArranque::archivoNoRegular()
{
    // A data file that is a FIFO is not waited for: the start-up ends or
    // goes on just as with a file that cannot be read (a folder in its
    // place).
    QFETCH(QString, archivo);
    // A complete setup is built first: English settings, a roms folder holding juego.nes, the
    // system Alfa with one emulator, and a Kelvan.rom that describes the game. Each file in the
    // rows therefore matters to a normal start.
    QVERIFY(EscribirConfiguracionPorDefecto(RutaConfiguracion(m_prog), QStringLiteral("KV-ENG.LNG")));
    QVERIFY(QDir().mkpath(m_prog + "roms"));
    EscribirBytes(m_prog + "roms/juego.nes", "rom");
    QByteArray emu = "' configured\r\n" + Sistema("Alfa", {"Emu A"}) + "[END]\r\n";
    // Sistema leaves ROM empty, so here the emulator's ROM line is given the roms folder in the
    // file system's encoding.
    emu.replace("ROM=\r\n", "ROM=" + QFile::encodeName(m_prog) + "roms/\r\n");
    EscribirBytes(m_prog + "Kelvan.emu", emu);
    EscribirBytes(m_prog + "Kelvan.rom",
                  "Parametros especificos\r\n'\r\nAlfa\r\nJUEGO.NES,\"Juego\"\r\n'\r\n[END]\r\n");
    // The normal start succeeds and lists "Juego", the description from Kelvan.rom, rather than
    // the file name.
    QCOMPARE(Arrancar(), 0);
    QCOMPARE(portada()->Lista1->Texto(0), QStringLiteral("Juego")); // Kelvan.rom is read at start

    // What a start shows: its exit status, the reports, the lists.
    const auto arranque = [this] {
        QStringList vistos;
        QTimer reloj;
        // Timers keep firing while a modal dialog's event loop runs, so this 5 ms poll sees each
        // dialog during Arrancar and closes it so the start can go on.
        reloj.setInterval(5);
        QObject::connect(&reloj, &QTimer::timeout, [&] {
            QWidget *w = QApplication::activeModalWidget();
            // Skips ticks that find no modal window, or one that is no longer visible, so each
            // window is recorded once.
            if (!w || !w->isVisible())
                return;
            auto *caja = qobject_cast<QMessageBox *>(w);
            vistos << w->windowTitle() + QLatin1Char('|') + (caja ? caja->text() : QString());
            w->close();
        });
        reloj.start();
        // The status is prepended, so it comes first even though the windows were appended during
        // the start.
        vistos.prepend(QString::number(Arrancar()));
        reloj.stop();
        Portada *p = portada();
        vistos << QString::number(p->isVisible()) << QString::number(p->Combo1->count())
               << QStringLiteral("%1 entries").arg(p->Lista1->Cuenta());
        if (p->Lista1->Cuenta() > 0)
            vistos << p->Lista1->Texto(0);
        return vistos;
    };

    // A folder in the file's place gives the unreadable case. It is removed again so the FIFO can
    // take the same name.
    QVERIFY(QFile::remove(m_prog + archivo));
    QVERIFY(QDir().mkdir(m_prog + archivo));
    const QStringList ilegible = arranque();
    QVERIFY(QDir().rmdir(m_prog + archivo));

    FifoVigilado fifo(m_prog + archivo);
    QVERIFY(fifo.Creado());
    const QStringList conFifo = arranque();
    // The FIFO must never have been waited on, and the start must show exactly what it showed with
    // the folder.
    QCOMPARE(fifo.Esperas(), 0);
    QCOMPARE(conFifo, ilegible);
    if (archivo == QLatin1String("Kelvan.cfg"))
        QCOMPARE(conFifo.mid(0, 2), (QStringList{"3", "ERROR|An unknown error has occurred. (ERR101)"}));
    else
        QCOMPARE(conFifo.first(), QStringLiteral("0"));
}

// Each row gives the saved "keep last" flag, the saved system and emulator positions, and the
// names the combos must then show. The positions count in the sorted combos (Alfa, beta, Gamma;
// Emu B1, Emu B2). For example, 1 and 1 give beta and Emu B2. A system position of 7 falls back to
// Alfa with Emu A. Position 2 with emulator 5 gives Gamma with no emulator, and the unsaved row
// gives Alfa with no emulator.
void PruebaArranque::seleccionGuardada_data()
{
    QTest::addColumn<int>("guardar");
    QTest::addColumn<int>("sistema");
    QTest::addColumn<int>("emulador");
    QTest::addColumn<QString>("sistemaVisto");
    QTest::addColumn<QString>("emuladorVisto");
    QTest::newRow("saved") << 1 << 1 << 1 << "beta"
                           << "Emu B2";
    QTest::newRow("not saved") << 0 << 1 << 1 << "Alfa"
                               << "";
    QTest::newRow("saved, system outside") << 1 << 7 << 0 << "Alfa"
                                           << "Emu A";
    QTest::newRow("saved, emulator outside") << 1 << 2 << 5 << "Gamma"
                                             << "";
}

void PruebaArranque::seleccionGuardada()
{
    QFETCH(int, guardar);
    QFETCH(int, sistema);
    QFETCH(int, emulador);
    QFETCH(QString, sistemaVisto);
    QFETCH(QString, emuladorVisto);

    QVERIFY(EscribirConfiguracionPorDefecto(RutaConfiguracion(m_prog), QStringLiteral("KV-ENG.LNG")));
    QVERIFY(GuardarGuardarUltimos(RutaConfiguracion(m_prog), guardar));
    QVERIFY(GuardarUltimaSeleccion(RutaConfiguracion(m_prog), sistema, emulador));
    // File order differs from list order: the lists sort ignoring case.
    EscribirBytes(m_prog + "Kelvan.emu", "' configured\r\n" + Sistema("Gamma", {"Emu G"})
                                             + Sistema("beta", {"Emu B2", "Emu B1"})
                                             + Sistema("Alfa", {"Emu A"}) + "[END]\r\n");

    QCOMPARE(Arrancar(), 0);
    Portada *p = portada();
    QCOMPARE(p->Combo1->count(), 3);
    QCOMPARE(p->Combo1->itemText(0), QStringLiteral("Alfa"));
    QCOMPARE(p->Combo1->currentText(), sistemaVisto);
    // The item data is the system's position in Kelvan.emu (Gamma 0, beta 1, Alfa 2), while the
    // item text follows the sorted order.
    QCOMPARE(p->Combo1->currentData().toInt(), sistemaVisto == "Alfa" ? 2 : sistemaVisto == "beta" ? 1 : 0);
    QCOMPARE(p->Combo2->currentText(), emuladorVisto);
    // Both combos count as ready after the start in every row, whether or not an emulator ended up
    // selected.
    QCOMPARE(modulo().Combo1Listo, true);
    QCOMPARE(modulo().Combo2Listo, true);
    if (emuladorVisto.isEmpty()) {
        QCOMPARE(p->TXT_InfoRoms->text(), modulo().TXT_EmuNoSelec);
        QCOMPARE(modulo().IndiceDirROM, 0);
        // No emulator's handler ran: no mode digit, no play caption.
        QVERIFY(modulo().TipoXDI.isEmpty());
        QCOMPARE(p->TXT_Boton->text(), QStringLiteral("-----"));
    } else {
        // With an emulator selected, IndiceDirROM becomes 1; without one it stays 0.
        QCOMPARE(modulo().IndiceDirROM, 1);
    }
}

QTEST_MAIN(PruebaArranque)
#include "main_window_arranque.moc"
