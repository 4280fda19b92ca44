// The main window's picture buttons, its own Enter, the web links and the
// dragging of the window by its title. The desktop's programs (xdg-open,
// x-terminal-emulator) and the emulator are scripts that record each run.
#include "core/Configuracion.h"
#include "shared_windows/Fuentes.h"

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QDesktopServices>
#include <QScopeGuard>
#include <QUrl>
#include <QtTest>

#include "ayuda_roms.h"

namespace {

// The lines of a record file; empty when it is not there.
QStringList Registro(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Empty lines are dropped, and each script run appends one line, so the size of the result is
    // the number of runs.
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// A shown main window with one system, one emulator (a script in its own
// folder) and two ROMs, in a program folder with the shipped data files;
// the desktop's programs are found only in `bin`.
struct Ventana : EscenarioRoms {
    // During a test this is the only folder on PATH, so xdg-open and x-terminal-emulator resolve
    // to the scripts in it; removing one of them stands for a desktop without that program.
    QString bin;
    // Holds emu.sh; the shell and file-browser buttons act on this folder.
    QString carpetaEmu;

    QString logEmu() const { return programa + QStringLiteral("emu.log"); }
    QString logEscritorio() const { return programa + QStringLiteral("desktop.log"); }

    // Builds the scenario with two ROMs, the help and FAQ files, the desktop scripts and the
    // emulator script. It then points the emulator entry at the script, names the messages after
    // themselves, and shows and activates the window with row 0 selected.
    void Abrir()
    {
        const QStringList roms{"a.nes", "b.nes"};
        Preparar("Parametros especificos\r\n'\r\nNES\r\n'\r\n[END\r\n", QStringLiteral("NES"),
                 QStringLiteral("Nestopia"), 0, roms);
        if (QTest::currentTestFailed())
            return;
        CrearRoms(roms);
        EscribirBytes(programa + QStringLiteral("Kelvan.txt"), "help\r\n");
        EscribirBytes(programa + QStringLiteral("Kelvan.faq"), "faq\r\n");
        bin = programa + QStringLiteral("bin/");
        carpetaEmu = programa + QStringLiteral("emus/nestopia/");
        QVERIFY(QDir().mkpath(bin));
        QVERIFY(QDir().mkpath(carpetaEmu));
        // Like xdg-open, both fail on a path that is not there.
        const QByteArray registro =
            "[ $# -eq 0 ] || [ -e \"$1\" ] || exit 2\necho \"${0##*/}|$(pwd)|$*\" >> '"
            + logEscritorio().toUtf8() + "'\n";
        QVERIFY(!Guion(bin + QStringLiteral("xdg-open"), registro).isEmpty());
        QVERIFY(!Guion(bin + QStringLiteral("x-terminal-emulator"), registro).isEmpty());
        // emu.sh appends its arguments as one line per run, which jugarUnaVez counts and checks
        // for the ROM name.
        QVERIFY(!Guion(carpetaEmu + QStringLiteral("emu.sh"), "echo \"$@\" >> '" + logEmu().toUtf8() + "'\n")
                     .isEmpty());
        // PATH is replaced by bin, and cleanup restores it. TERMINAL is unset so the choice of
        // terminal does not depend on the user's environment.
        qputenv("PATH", QFile::encodeName(bin));
        qunsetenv("TERMINAL");

        Modulo &m = modulo();
        // The emulator's EXE line gets the script path, with the EXE= prefix the lines carry in
        // Kelvan.emu.
        m.EmuEXE[0][1] = QStringLiteral("EXE=") + carpetaEmu + QStringLiteral("emu.sh");
        // Each message text is set to its own name, so a dialog's title or text can be compared
        // with names such as Msg_NoArranca0.
        m.Msg_SisNoWeb0 = QStringLiteral("Msg_SisNoWeb0");
        m.Msg_EmuNoWeb0 = QStringLiteral("Msg_EmuNoWeb0");
        m.Msg_NoAbierto0 = QStringLiteral("Msg_NoAbierto0");
        m.Msg_NoCarpeta0 = QStringLiteral("Msg_NoCarpeta0");
        m.Msg_NoArranca0 = QStringLiteral("Msg_NoArranca0");
        m.Msg_NoArranca1 = QStringLiteral("Msg_NoArranca1");
        // The window is exposed and active before any clicks or keys, because the focus and Enter
        // checks need an active window.
        p->show();
        QVERIFY(QTest::qWaitForWindowExposed(p));
        p->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(p));
        p->SeleccionarRom(0);
    }
};

} // namespace

// Stands in for the desktop's browser.
class Abridor : public QObject
{
    Q_OBJECT
public:
    QStringList abiertas;
public slots:
    void abrir(const QUrl &url) { abiertas << url.toString(); }
};

class PruebaBotones : public QObject
{
    Q_OBJECT

    QByteArray m_path;
    // PATH and the current folder are saved here and restored in cleanup, because Abrir changes
    // PATH and the shell button changes the current folder.
    QString m_carpeta;

private slots:
    void initTestCase()
    {
        m_path = qgetenv("PATH");
        m_carpeta = QDir::currentPath();
    }
    void cleanup()
    {
        DescargarFormularios();
        qputenv("PATH", m_path);
        QDir::setCurrent(m_carpeta);
    }
    void textosDelPrograma_data();
    void textosDelPrograma();
    void consolaYNavegador_data();
    void consolaYNavegador();
    void dialogos_data();
    void dialogos();
    void jugarUnaVez_data();
    void jugarUnaVez();
    void enlacesWeb_data();
    void enlacesWeb();
    void arrastrarTitulo_data();
    void arrastrarTitulo();
};

// Help and FAQ buttons with different mouse buttons, released on the button or away from it; each
// must open its text file through xdg-open.
void PruebaBotones::textosDelPrograma_data()
{
    QTest::addColumn<QString>("pareja");
    QTest::addColumn<int>("boton");
    QTest::addColumn<bool>("fuera"); // released away from the button
    QTest::addColumn<QString>("archivo");
    QTest::newRow("help, left") << "Boton5b" << int(Qt::LeftButton) << false << "Kelvan.txt";
    QTest::newRow("help, right, released elsewhere")
        << "Boton5b" << int(Qt::RightButton) << true << "Kelvan.txt";
    QTest::newRow("FAQ, middle") << "Boton6b" << int(Qt::MiddleButton) << false << "Kelvan.faq";
    QTest::newRow("FAQ, left, released elsewhere")
        << "Boton6b" << int(Qt::LeftButton) << true << "Kelvan.faq";
}

void PruebaBotones::textosDelPrograma()
{
    QFETCH(QString, pareja);
    QFETCH(int, boton);
    QFETCH(bool, fuera);
    QFETCH(QString, archivo);
    Ventana v;
    v.Abrir();
    if (QTest::currentTestFailed())
        return;
    auto *b = v.p->findChild<BotonImagen *>(pareja);
    QVERIFY(b);
    // Focus is put on Combo1 first, so the move of focus to Lista1 caused by the press can be
    // seen.
    v.p->Combo1->setFocus();

    const QPoint centro = b->rect().center();
    QTest::mousePress(b, Qt::MouseButton(boton), Qt::NoModifier, centro);
    // The press alone shows the button pressed and moves focus to Lista1.
    QVERIFY(b->estaPresionado());
    QCOMPARE(QApplication::focusWidget(), v.p->Lista1);
    // The editor has been waited for when the release returns.
    const QStringList avisos = ConRespuestas(
        [&] {
            // Releasing at (-150, -150), away from the button, still opens the file in the rows
            // with fuera.
            QTest::mouseRelease(b, Qt::MouseButton(boton), Qt::NoModifier,
                                fuera ? QPoint(-150, -150) : centro);
        },
        {});
    QVERIFY(avisos.isEmpty());
    // xdg-open runs in the test's current folder with the file's full path, and runs exactly once.
    QCOMPARE(Registro(v.logEscritorio()),
             QStringList{QStringLiteral("xdg-open|%1|%2").arg(QDir::currentPath(), v.programa + archivo)});
    QVERIFY(!b->estaPresionado());
}

// Shell and file-browser buttons, with or without an emulator, with its folder removed, or with a
// desktop program missing. Each row gives the notice expected and, for a failed start, the program
// the notice names.
void PruebaBotones::consolaYNavegador_data()
{
    QTest::addColumn<QString>("pareja");
    QTest::addColumn<bool>("conEmulador");
    QTest::addColumn<bool>("sinCarpeta");     // the emulator's folder is gone
    QTest::addColumn<QString>("sinPrograma"); // this desktop program is not installed
    QTest::addColumn<QString>("aviso");       // the notice's title, or empty
    QTest::addColumn<QString>("nombrado");    // the program a start failure names
    QTest::newRow("shell") << "D1" << true << false << ""
                           << ""
                           << "";
    QTest::newRow("shell, no emulator") << "D1" << false << false << ""
                                        << ""
                                        << "";
    QTest::newRow("shell, folder gone") << "D1" << true << true << ""
                                        << "Msg_NoCarpeta0"
                                        << "";
    // With no terminal at all, the last one tried is named.
    QTest::newRow("shell, no terminal") << "D1" << true << false << "x-terminal-emulator"
                                        << "Msg_NoArranca0"
                                        << "xterm";
    QTest::newRow("file browser") << "E1" << true << false << ""
                                  << ""
                                  << "";
    QTest::newRow("file browser, no emulator") << "E1" << false << false << ""
                                               << ""
                                               << "";
    QTest::newRow("file browser, folder gone") << "E1" << true << true << ""
                                               << "Msg_NoAbierto0"
                                               << "";
    QTest::newRow("file browser, no opener") << "E1" << true << false << "xdg-open"
                                             << "Msg_NoArranca0"
                                             << "xdg-open";
}

void PruebaBotones::consolaYNavegador()
{
    QFETCH(QString, pareja);
    QFETCH(bool, conEmulador);
    QFETCH(bool, sinCarpeta);
    QFETCH(QString, sinPrograma);
    QFETCH(QString, aviso);
    QFETCH(QString, nombrado);
    Ventana v;
    v.Abrir();
    if (QTest::currentTestFailed())
        return;
    // Index -1 leaves no emulator selected.
    if (!conEmulador)
        v.p->Combo2->setCurrentIndex(-1);
    if (sinCarpeta)
        QVERIFY(QDir(v.carpetaEmu).removeRecursively());
    if (!sinPrograma.isEmpty())
        QVERIFY(QFile::remove(v.bin + sinPrograma));
    const QString antes = QDir::currentPath();
    auto *b = v.p->findChild<BotonImagen *>(pareja);
    QVERIFY(b);
    // Each failure is told in the message dialog, in the user's language.
    QString texto;
    // The text of the notice's Texto2 label is kept before the dialog is dismissed.
    const QStringList avisos = ConRespuestas([&] { PulsarYSoltar(b, Qt::LeftButton); }, {[&](QWidget *caja) {
                                                 texto = HijoLlamado<QLabel>(caja, "Texto2")->text();
                                                 Volver()(caja);
                                             }});
    QVERIFY(!b->estaPresionado());

    // cleanPath drops the trailing "/" of carpetaEmu, so it matches the current folder and the
    // logged working folder.
    const QString emu = QDir::cleanPath(v.carpetaEmu);
    QCOMPARE(avisos, aviso.isEmpty() ? QStringList() : QStringList{aviso});
    if (!sinPrograma.isEmpty()) {
        // The program named by its file name, on a line of its own; nothing ran.
        QCOMPARE(texto, QStringLiteral("Msg_NoArranca1\n") + nombrado);
        QVERIFY(Registro(v.logEscritorio()).isEmpty());
    } else if (sinCarpeta) {
        QCOMPARE(QDir::currentPath(), antes);
        if (pareja == QLatin1String("D1")) {
            // The 200 ms wait gives a terminal that is not waited for time to log; the log must
            // stay empty.
            QTest::qWait(200);
            QVERIFY(Registro(v.logEscritorio()).isEmpty());
        }
    } else if (!conEmulador) {
        QTest::qWait(200);
        QVERIFY(Registro(v.logEscritorio()).isEmpty());
        QCOMPARE(QDir::currentPath(), antes);
    } else if (pareja == QLatin1String("D1")) {
        // A terminal in the emulator's folder, which is ours now too; not waited for.
        QTRY_COMPARE(Registro(v.logEscritorio()), QStringList{"x-terminal-emulator|" + emu + "|"});
        // The shell button also moves the program's own current folder to the emulator's folder.
        QCOMPARE(QDir::currentPath(), emu);
    } else {
        // Waited for: done when the release returns.
        QCOMPARE(Registro(v.logEscritorio()), QStringList{"xdg-open|" + antes + "|" + v.carpetaEmu});
    }
}

// Each picture button opens one dialog, identified by the name sent with dialogoAbierto.
void PruebaBotones::dialogos_data()
{
    QTest::addColumn<QString>("pareja");
    QTest::addColumn<QString>("dialogo");
    QTest::newRow("configuration") << "Boton1b"
                                   << "Configuracion1";
    QTest::newRow("options") << "Boton2b"
                             << "Opciones1";
    QTest::newRow("utilities") << "Boton3b"
                               << "Utilidades";
    QTest::newRow("about") << "Boton4b"
                           << "AcercaDe";
}

void PruebaBotones::dialogos()
{
    QFETCH(QString, pareja);
    QFETCH(QString, dialogo);
    Ventana v;
    // The dialogs open over a full program folder with English settings and KV-ENG.LNG as the
    // language.
    CopiarDatos(v.dir.path());
    v.Abrir();
    if (QTest::currentTestFailed())
        return;
    QVERIFY(EscribirConfiguracionPorDefecto(RutaConfiguracion(v.programa), QStringLiteral("KV-ENG.LNG")));
    modulo().ArchivoIdioma = QStringLiteral("KV-ENG.LNG");
    auto *b = v.p->findChild<BotonImagen *>(pareja);
    QVERIFY(b);
    QSignalSpy abiertos(v.p, &Portada::dialogoAbierto);
    // Whatever the dialog shows is closed as it comes.
    ConRespuestas([&] { PulsarYSoltar(b, Qt::RightButton); }, {});
    // Exactly one dialogoAbierto signal, with the dialog's name as its first argument.
    QCOMPARE(abiertos.count(), 1);
    QCOMPARE(abiertos.first().first().toString(), dialogo);
    QVERIFY(!b->estaPresionado());
}

// Enter plays the selected ROM from the window, the title or the TV frame, but not from the
// catalogue checkbox.
void PruebaBotones::jugarUnaVez_data()
{
    QTest::addColumn<QString>("como");
    QTest::addColumn<int>("ejecuciones");
    QTest::newRow("play button") << "boton" << 1;
    QTest::newRow("Enter on the window") << "ventana" << 1;
    QTest::newRow("Enter on the title") << "titulo" << 1;
    QTest::newRow("Enter on the TV frame") << "tv" << 1;
    QTest::newRow("Enter in the catalogue box") << "casilla" << 0;
}

void PruebaBotones::jugarUnaVez()
{
    QFETCH(QString, como);
    QFETCH(int, ejecuciones);
    Ventana v;
    v.Abrir();
    if (QTest::currentTestFailed())
        return;
    // Row 1 is selected so that the logged run must end with b.nes, not with the a.nes that Abrir
    // selected.
    v.p->SeleccionarRom(1);

    QWidget *destino = nullptr;
    if (como == QLatin1String("boton")) {
        PulsarYSoltar(v.p->JugarB1, Qt::MiddleButton);
    } else {
        if (como == QLatin1String("ventana")) {
            // With no focus widget, the key goes to the window itself.
            if (QWidget *foco = QApplication::focusWidget())
                foco->clearFocus();
            QCOMPARE(QApplication::focusWidget(), nullptr);
            destino = v.p;
        } else {
            destino = como == QLatin1String("titulo") ? static_cast<QWidget *>(v.p->Titulo1)
                      : como == QLatin1String("tv")   ? static_cast<QWidget *>(v.p->Graf_TV)
                                                      : static_cast<QWidget *>(v.p->Check1);
            destino->setFocus();
            QCOMPARE(QApplication::focusWidget(), destino);
        }
        QTest::keyClick(destino, Qt::Key_Return);
    }
    // QTRY waits for the expected count, then 100 ms more in case a second run arrives; exactly
    // that many lines must remain. In the checkbox row the count is 0 at once, so only the extra
    // wait can catch a late run.
    QTRY_COMPARE(Registro(v.logEmu()).size(), ejecuciones);
    QTest::qWait(100);
    const QStringList corridas = Registro(v.logEmu());
    QCOMPARE(corridas.size(), ejecuciones);
    if (ejecuciones)
        QVERIFY(corridas.first().endsWith(QLatin1String("b.nes")));
}

void PruebaBotones::enlacesWeb_data()
{
    QTest::addColumn<QString>("enlace");
    QTest::addColumn<QString>("linea");   // the system's or emulator's address line
    QTest::addColumn<bool>("elegido");    // a system / emulator is selected
    QTest::addColumn<QString>("aviso");   // the notice's title; empty: none
    QTest::addColumn<QString>("abierta"); // the address handed to the desktop
    QTest::newRow("system: empty address") << "WEB1"
                                           << "WEB1=" << true << "Msg_SisNoWeb0"
                                           << "";
    QTest::newRow("system: no address line") << "WEB1"
                                             << "" << true << "Msg_SisNoWeb0"
                                             << "";
    QTest::newRow("system: a file") << "WEB1"
                                    << "WEB1=file:///etc/passwd" << true << "Msg_SisNoWeb0"
                                    << "";
    QTest::newRow("system: a program") << "WEB1"
                                       << "WEB1=/usr/bin/xterm" << true << "Msg_SisNoWeb0"
                                       << "";
    QTest::newRow("system: none selected") << "WEB1"
                                           << "WEB1=" << false << ""
                                           << "";
    QTest::newRow("system: web address") << "WEB1"
                                         << "WEB1=https://example.org/nes" << true << ""
                                         << "https://example.org/nes";
    QTest::newRow("emulator: empty address") << "WEB2"
                                             << "WEB2=" << true << "Msg_EmuNoWeb0"
                                             << "";
    QTest::newRow("emulator: script address") << "WEB2"
                                              << "WEB2=javascript:alert(1)" << true << "Msg_EmuNoWeb0"
                                              << "";
    QTest::newRow("emulator: none selected") << "WEB2"
                                             << "WEB2=" << false << ""
                                             << "";
    QTest::newRow("emulator: www address") << "WEB2"
                                           << "WEB2=www.example.org" << true << ""
                                           << "http://www.example.org";
    QTest::newRow("emulator: mail address asking for a file")
        << "WEB2"
        << "WEB2=mailto:a@b.c?attach=/etc/passwd" << true << ""
        << "mailto:a@b.c";
}

void PruebaBotones::enlacesWeb()
{
    QFETCH(QString, enlace);
    QFETCH(QString, linea);
    QFETCH(bool, elegido);
    QFETCH(QString, aviso);
    QFETCH(QString, abierta);
    // Addresses go to this recorder, never to a real browser.
    Abridor abridor;
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &abridor, "abrir");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &abridor, "abrir");
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &abridor, "abrir");
    auto quitar = qScopeGuard([] {
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    });
    Ventana v;
    v.Abrir();
    if (QTest::currentTestFailed())
        return;
    Modulo &m = modulo();
    // The link of the system reads SisWEB[0] and the link of the emulator reads EmuWEB[0][1]. The
    // whole line, "WEB1=" included, is replaced, and an empty string stands for a missing line.
    const bool sistema = enlace == QLatin1String("WEB1");
    if (sistema)
        m.SisWEB[0] = linea;
    else
        m.EmuWEB[0][1] = linea;
    if (!elegido)
        (sistema ? v.p->Combo1 : v.p->Combo2)->setCurrentIndex(-1);
    QLabel *etiqueta = sistema ? v.p->WEB1 : v.p->WEB2;

    // The label turns yellow while pressed and red after release; when a notice appears, it is
    // already red while the notice is up.
    QColor alSoltar;
    QTest::mousePress(etiqueta, Qt::LeftButton);
    const QColor pulsado = etiqueta->palette().color(QPalette::WindowText);
    const QStringList avisos =
        ConRespuestas([&] { QTest::mouseRelease(etiqueta, Qt::LeftButton); }, {[&](QWidget *caja) {
                          alSoltar = etiqueta->palette().color(QPalette::WindowText);
                          caja->close();
                      }});
    QCOMPARE(avisos, aviso.isEmpty() ? QStringList() : QStringList{aviso});
    QCOMPARE(abridor.abiertas, abierta.isEmpty() ? QStringList() : QStringList{abierta});
    QCOMPARE(pulsado, QColor(Qt::yellow));
    QCOMPARE(etiqueta->palette().color(QPalette::WindowText), QColor(Qt::red));
    if (!aviso.isEmpty())
        QCOMPARE(alSoltar, QColor(Qt::red));
}

// Dragging the title with the left or middle button moves the window; the right button does not.
void PruebaBotones::arrastrarTitulo_data()
{
    QTest::addColumn<int>("boton");
    QTest::addColumn<bool>("mueve");
    QTest::newRow("left") << int(Qt::LeftButton) << true;
    QTest::newRow("middle") << int(Qt::MiddleButton) << true;
    QTest::newRow("right") << int(Qt::RightButton) << false;
}

void PruebaBotones::arrastrarTitulo()
{
    QFETCH(int, boton);
    QFETCH(bool, mueve);
    Ventana v;
    v.Abrir();
    if (QTest::currentTestFailed())
        return;
    QWidget *titulo = v.p->Titulo1;
    const Qt::MouseButton b = Qt::MouseButton(boton);
    const QPoint inicio = v.p->pos();
    const QPoint local(20, 10);
    const QPoint global = titulo->mapToGlobal(local);
    // The window must move by exactly this step, for example (37, 21) from its start position.
    const QPoint paso(37, 21);

    // Raton is given the button and the held buttons separately; the move carries the held button
    // only in its buttons.
    Raton(titulo, QEvent::MouseButtonPress, b, b, local, global);
    Raton(titulo, QEvent::MouseMove, Qt::NoButton, b, local + paso, global + paso);
    QTRY_COMPARE(v.p->pos(), mueve ? inicio + paso : inicio);
    Raton(titulo, QEvent::MouseButtonRelease, b, Qt::NoButton, local + paso, global + paso);
    // Once released, the window no longer follows the mouse.
    Raton(titulo, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, local, global + paso * 2);
    QTest::qWait(20);
    QCOMPARE(v.p->pos(), mueve ? inicio + paso : inicio);
}

QTEST_MAIN(PruebaBotones)
#include "main_window_botones.moc"
