// Configuration step 1: its lists filled from Kelvan.sye in the list order,
// the emulators of the selected system, adding and deleting systems and
// emulators, the extension and address editors, the kind of system handed
// to step 2, and the window opened with its captions and left by its back
// arrow.
#include <QtTest>

#include "catalogue_config/Configuracion1.h"
#include "core/Idioma.h"
#include "core/Modulo.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

#include "ayuda_roms.h"

namespace {

// C is the closing line that ends each block in the lists below; dropping it is how the
// damaged-block test is built.
const QString &C = Cierre;

// The Qt::UserRole value of each row, in display order; here it is the file index of the system or
// emulator shown.
QList<int> Datos(const QListWidget *lista)
{
    QList<int> d;
    for (int i = 0; i < lista->count(); ++i)
        d << lista->item(i)->data(Qt::UserRole).toInt();
    return d;
}

// The first row whose text matches exactly, or -1; QListWidget::item(-1) gives null, which
// Pulsar's QVERIFY catches.
int Fila(const QListWidget *lista, const QString &texto)
{
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->text() == texto)
            return i;
    return -1;
}

// A user's click on a list entry.
void Pulsar(QListWidget *lista, const QString &texto)
{
    QListWidgetItem *item = lista->item(Fila(lista, texto));
    QVERIFY(item);
    // Clicks the item's centre in the viewport, so the selection goes through the list's own mouse
    // handling, as a user's click would.
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(item).center());
}

// The catalogue of these tests: NES with two emulators, Lynx with none.
const QStringList Sye = {
    "' test", "-NES", "WEB1=http://nes", "*.NES", "*.ZIP", "'", "+Nestopia", "WEB2=http://n", "+FCEUX",
    "WEB2=",  C,      "-Lynx",           "WEB1=", "'",     C,   "[EOF]"};
// NES configured with FCEUX.
const QStringList Emu = {"' conf", "-NES",  "WEB1=http://nes", "*.NES", "*.ZIP", "'",     "+FCEUX", "WEB2=",
                         "EXE=/f", "XDI=0", "ROM=/r/",         "IMG=",  "PAR1=", "PAR2=", C,        "[EOF]"};
// Kelvan.rom with one parameter line for NES's FCEUX, then a section for each catalogue system,
// each section ended by "'".
const QStringList Rom = {"Parametros especificos", "X,NES,FCEUX,-p", "'", "NES", "'", "Lynx", "'", "[EOF]"};

// The answer to a yes/no question (deleting a system or emulator): OK is pressed without typing,
// unlike AceptarCon, which fills Casilla first.
std::function<void(QWidget *)> Aceptar()
{
    return [](QWidget *caja) { PulsarYSoltar(HijoLlamado(caja, "Aceptar2")); };
}

} // namespace

// One object runs every test, so all tests share m_dir; each test rewrites the three catalogue
// files through Preparar, and cleanup unloads the windows after it.
class PruebaConfiguracion1 : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // The program folder ending with "/", set by Preparar; sye(), emu() and rom() build their
    // paths on it.
    QString m_p;

    QString sye() const { return m_p + QStringLiteral("Kelvan.sye"); }
    QString emu() const { return m_p + QStringLiteral("Kelvan.emu"); }
    QString rom() const { return m_p + QStringLiteral("Kelvan.rom"); }

    // A program folder with the shipped files, these catalogue files, the
    // English texts and the main window's tables read from Kelvan.emu.
    void Preparar(const QStringList &catalogo = Sye, const QStringList &configurado = Emu)
    {
        // Unloading first makes the later portada() and configuracion1() calls build fresh windows
        // over this test's files, not windows left by a previous test.
        DescargarFormularios();
        QVERIFY(m_dir.isValid());
        m_p = m_dir.path() + QLatin1Char('/');
        CopiarDatos(m_p);
        EscribirBytes(sye(), Bytes(catalogo));
        EscribirBytes(emu(), Bytes(configurado));
        EscribirBytes(rom(), Bytes(Rom));
        // The folder and language are set on the fresh Modulo before Textos() runs, so the English
        // texts from KV-ENG.LNG are the ones loaded.
        Modulo &m = NuevoModulo();
        m.DirectorioPrograma = m_p;
        m.ArchivoIdioma = QStringLiteral("KV-ENG.LNG");
        QVERIFY(portada()->Textos());
        // The first system and no remembered emulator are set before Llena_Combos fills the main
        // window's lists from Kelvan.emu.
        m.UltimoSis = 0;
        m.UltimoEmu = SinEmulador;
        portada()->Llena_Combos();
    }

private slots:
    // Runs after every test function and data row, so no window outlives its test.
    void cleanup() { DescargarFormularios(); }

    void listasEnElOrdenDeLasListas()
    {
        // Upper-cased texts by character code ("_" after the letters),
        // equal texts in file order; item data the file's indexes.
        Preparar({"-b",    "WEB1=", "'",     C,       "-A",  "WEB1=", "'",     "+zeta", "WEB2=",
                  "+Alfa", "WEB2=", "+beta", "WEB2=", C,     "-_x",   "WEB1=", "'",     "+e",
                  "WEB2=", C,       "-a",    "WEB1=", "*.A", "'",     C,       "[EOF]"});
        Configuracion1 *c = configuracion1();
        c->show();
        QVERIFY(QTest::qWaitForWindowExposed(c));

        // Systems in file order are b(0), A(1), _x(2), a(3). Upper-cased they are A, A, B, _X, and
        // "_" (0x5F) comes after "Z" (0x5A). The two A's keep file order, which gives A, a, b, _x
        // with data 1, 3, 0, 2.
        QCOMPARE(Entradas(c->Lista1), (QStringList{"A", "a", "b", "_x"}));
        QCOMPARE(Datos(c->Lista1), (QList<int>{1, 3, 0, 2}));
        // The first row of each list is selected when the window opens, and Texto5 shows "system
        // -> emulator".
        QCOMPARE(Configuracion1::TextoLista(c->Lista1), QStringLiteral("A"));
        // A's emulators in the file are zeta(0), Alfa(1), beta(2); sorted as ALFA, BETA, ZETA they
        // carry data 1, 2, 0.
        QCOMPARE(Entradas(c->Lista2), (QStringList{"Alfa", "beta", "zeta"}));
        QCOMPARE(Datos(c->Lista2), (QList<int>{1, 2, 0}));
        QCOMPARE(Configuracion1::TextoLista(c->Lista2), QStringLiteral("Alfa"));
        QCOMPARE(c->Texto5->text(), QStringLiteral("A -> Alfa"));
        // The tables stay in file order while the list is sorted: "a" is system 3, so its one
        // extension is at [3][0].
        QCOMPARE(modulo().CatSisEXT[3][0], QStringLiteral("*.A"));

        Pulsar(c->Lista1, QStringLiteral("a"));
        // A system without emulators empties the emulator list, and Texto5 ends with the arrow
        // alone.
        QVERIFY(Entradas(c->Lista2).isEmpty());
        QCOMPARE(c->Texto5->text(), QStringLiteral("a -> "));

        Pulsar(c->Lista1, QStringLiteral("_x"));
        QCOMPARE(Entradas(c->Lista2), QStringList{"e"});
        QCOMPARE(c->Texto5->text(), QStringLiteral("_x -> e"));

        // Going back to A selects its first emulator again, and clicking zeta then updates Texto5.
        Pulsar(c->Lista1, QStringLiteral("A"));
        Pulsar(c->Lista2, QStringLiteral("zeta"));
        QCOMPARE(c->Texto5->text(), QStringLiteral("A -> zeta"));
    }

    void sistemaConTodosLosEmuladores()
    {
        QStringList catalogo{"-Big", "WEB1=", "'"};
        // Emulators are named E000, E001 and so on, three digits padded with zeros, up to
        // MaxEmuladores of them.
        for (int e = 0; e < MaxEmuladores; ++e)
            catalogo << QStringLiteral("+E%1").arg(e, 3, 10, QLatin1Char('0')) << QStringLiteral("WEB2=");
        catalogo << C << "[EOF]";
        Preparar(catalogo);
        Configuracion1 *c = configuracion1();
        QCOMPARE(c->Lista2->count(), MaxEmuladores);
        // At the limit, every emulator is listed but none is selected, so Texto5 names no
        // emulator.
        QVERIFY(Configuracion1::TextoLista(c->Lista2).isEmpty());
        QCOMPARE(c->Texto5->text(), QStringLiteral("Big -> "));
    }

    void abrirYVolver_data()
    {
        QTest::addColumn<QString>("como");
        // Each row leaves the window in a different way; every row must show the same captions and
        // end with the window unloaded.
        QTest::newRow("back arrow") << "flecha";
        QTest::newRow("back arrow, right button released outside") << "fuera";
        QTest::newRow("window manager's close") << "cerrar";
        QTest::newRow("Escape") << "escape";
    }

    void abrirYVolver()
    {
        QFETCH(QString, como);
        Preparar();
        Modulo &m = modulo();
        QStringList visto;
        QPointer<QWidget> ventana;
        // Set before AbrirConfiguracion, because that call runs the window's exec() and returns
        // only after the window is left.
        ResponderSiguienteModal([&](QWidget *w) {
            ventana = w;
            auto texto = [w](const QString &nombre) {
                auto *l = w->findChild<QLabel *>(nombre);
                return l ? l->text() : QStringLiteral("<none>");
            };
            visto << w->windowTitle() << texto(QStringLiteral("TXT_Aceptar"))
                  << texto(QStringLiteral("TXT_Volver")) << texto(QStringLiteral("TXT_Escoge"))
                  << texto(QStringLiteral("TXT_Sistemas")) << texto(QStringLiteral("TXT_Emuladores"))
                  << texto(QStringLiteral("TXT_Sevaaañadir")) << texto(QStringLiteral("TXT_Añadir"))
                  << texto(QStringLiteral("TXT_Extensiones")) << texto(QStringLiteral("TXT_Leyenda"))
                  << texto(QStringLiteral("TXT_Borrar")) << texto(QStringLiteral("TXT_Webs"));
            // The window must be a child of the main window.
            QCOMPARE(w->parentWidget(), static_cast<QWidget *>(portada()));
            auto *flecha = HijoLlamado(w, "Flecha2");
            if (como == QLatin1String("flecha"))
                PulsarYSoltar(flecha);
            else if (como == QLatin1String("fuera"))
                PulsarYSoltar(flecha, Qt::RightButton, QPoint(-200, -200));
            else if (como == QLatin1String("cerrar"))
                w->close();
            else
                QTest::keyClick(w, Qt::Key_Escape);
        });
        AbrirConfiguracion();

        // The captions come from the loaded texts, except the last two, which are compared as
        // literal English words.
        QCOMPARE(visto,
                 (QStringList{m.TXT_TituloCFG1, m.TXT_Aceptar, m.TXT_Volver, m.TXT_Escoge, m.TXT_Sistemas,
                              m.TXT_Emuladores, m.TXT_Sevaaañadir, m.TXT_Añadir, m.TXT_Extensiones,
                              m.TXT_Leyenda, QStringLiteral("Delete"), QStringLiteral("Webs")}));
        // Leaving the window unloads it; the flush of deferred deletions below then ends a window
        // deleted through deleteLater, so the QPointer must read null.
        QVERIFY(!Configuracion1Cargada());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(ventana.isNull());
        // The next use loads a fresh window.
        QVERIFY(configuracion1() != nullptr);
    }

    void claseParaElPaso2_data()
    {
        QTest::addColumn<QString>("sistema");
        QTest::addColumn<int>("clase");
        // Names are compared exactly: the built-in name with a slash is known, while blanks around
        // the slash, another letter case or "NeoGeo" without its hyphen make a new system.
        QTest::newRow("built-in") << "NES" << int(SistemaConocido);
        QTest::newRow("built-in with slash") << "Mega Drive/Genesis" << int(SistemaConocido);
        QTest::newRow("blanks around the slash") << "Mega Drive / Genesis" << int(SistemaNuevo);
        QTest::newRow("other letter case") << "nes" << int(SistemaNuevo);
        QTest::newRow("Arcade") << "Arcade" << int(SistemaArcade);
        QTest::newRow("Neo-Geo") << "Neo-Geo" << int(SistemaArcade);
        QTest::newRow("NeoGeo") << "NeoGeo" << int(SistemaNuevo);
        QTest::newRow("another system") << "WonderSwan" << int(SistemaNuevo);
    }

    // OK, pressed with the right button, opens step 2 for the pair, with
    // the kind of the system in TipoSistema.
    void claseParaElPaso2()
    {
        QFETCH(QString, sistema);
        QFETCH(int, clase);
        // A catalogue of one system with one emulator, and a Kelvan.emu holding only "[EOF]", so
        // the pair is not configured yet.
        Preparar({"-" + sistema, "WEB1=", "'", "+Emu", "WEB2=", C, "[EOF]"}, {"[EOF]"});
        Configuracion1 *c = configuracion1();
        QStringList titulos;
        // The one modal that opens is recognised by its class name and closed at once; the test
        // only checks which window opened.
        ConRespuestas([&] { PulsarYSoltar(c->Aceptar2, Qt::RightButton); }, {[&](QWidget *w) {
                          titulos << w->metaObject()->className();
                          w->close();
                      }});
        QCOMPARE(titulos, QStringList{"Configuracion2"});
        // The kind is set in TipoSistema before step 2 opens, so it can be read after that window
        // closes.
        QCOMPARE(modulo().TipoSistema, clase);
    }

    void sinEmuladorNoHayPaso2()
    {
        Preparar();
        Modulo &m = modulo();
        Configuracion1 *c = configuracion1();
        // Lynx sorts first and has no emulators, so OK has no pair to hand to step 2.
        QCOMPARE(Configuracion1::TextoLista(c->Lista1), QStringLiteral("Lynx"));
        // A kind is set beforehand, so the check after the notice shows that the notice path
        // resets it.
        m.TipoSistema = SistemaNuevo;
        const QStringList titulos = ConRespuestas([&] { PulsarYSoltar(c->Aceptar2); }, {Volver()});
        QCOMPARE(titulos, QStringList{m.Msg_NoEmuLD0});
        QCOMPARE(m.TipoSistema, int(SistemaSinTipo));
    }

    // Adding a system and an emulator to it, then deleting both, from the
    // buttons over the lists.
    void anadirYBorrar()
    {
        Preparar();
        Modulo &m = modulo();
        Configuracion1 *c = configuracion1();

        // Mas1 asks for a name under Msg_AñadirSis0, and "Vectrex" is typed and accepted.
        QCOMPARE(ConRespuestas([&] { c->Mas1->click(); }, {AceptarCon(QStringLiteral("Vectrex"))}),
                 QStringList{m.Msg_AñadirSis0});
        // The expected Kelvan.sye is Sye with a Vectrex block at index 15, just ahead of "[EOF]";
        // the block has an empty address and *.ZIP as its one extension.
        const QStringList sye1 = Con(Sye, 15, {"-Vectrex", "WEB1=", "*.ZIP", "'", C});
        QCOMPARE(LeerBytes(sye()), Bytes(sye1));
        QCOMPARE(LeerBytes(rom()), Bytes(Con(Rom, 7, {"Vectrex", "'"})));
        // The new system becomes the selected one, and its emulator list is empty.
        QCOMPARE(Configuracion1::TextoLista(c->Lista1), QStringLiteral("Vectrex"));
        QCOMPARE(c->Lista2->count(), 0);
        QCOMPARE(c->Texto5->text(), QStringLiteral("Vectrex -> "));

        QCOMPARE(ConRespuestas([&] { c->Boton_Mas2->click(); }, {AceptarCon(QStringLiteral("ParaJVE"))}),
                 QStringList{m.Msg_AñadirEmu0});
        // In sye1 the Vectrex block spans indexes 15 to 19 (-Vectrex, WEB1=, *.ZIP, ', closing
        // line), so the new emulator goes in at 19, inside the block before its closing line.
        QCOMPARE(LeerBytes(sye()), Bytes(Con(sye1, 19, {"+ParaJVE", "WEB2="})));
        QCOMPARE(c->Texto5->text(), QStringLiteral("Vectrex -> ParaJVE"));

        // Deleting asks a question that is accepted, and the file goes back byte for byte to its
        // state before the emulator was added.
        QCOMPARE(ConRespuestas([&] { c->Boton_Menos2->click(); }, {Aceptar()}),
                 QStringList{m.Msg_BorrarEmu0});
        QCOMPARE(LeerBytes(sye()), Bytes(sye1));
        QCOMPARE(c->Texto5->text(), QStringLiteral("Vectrex -> "));

        // Deleting the system restores both files exactly; Lynx, first in the list, becomes the
        // selected system.
        QCOMPARE(ConRespuestas([&] { c->Menos1->click(); }, {Aceptar()}), QStringList{m.Msg_BorrarSis0});
        QCOMPARE(LeerBytes(sye()), Bytes(Sye));
        QCOMPARE(LeerBytes(rom()), Bytes(Rom));
        QCOMPARE(Entradas(c->Lista1), (QStringList{"Lynx", "NES"}));
        QCOMPARE(c->Texto5->text(), QStringLiteral("Lynx -> "));
    }

    // Insert and Delete in the lists ask like the buttons over them.
    void teclas()
    {
        Preparar();
        Modulo &m = modulo();
        Configuracion1 *c = configuracion1();
        // NES is selected so that Delete in the emulator list has an emulator to act on.
        c->SeleccionarSistema(Fila(c->Lista1, QStringLiteral("NES")));
        const QStringList titulos = ConRespuestas(
            [&] {
                QTest::keyClick(c->Lista1, Qt::Key_Insert);
                QTest::keyClick(c->Lista1, Qt::Key_Delete);
                QTest::keyClick(c->Lista2, Qt::Key_Insert);
                QTest::keyClick(c->Lista2, Qt::Key_Delete);
            },
            {Volver(), Volver(), Volver(), Volver()});
        QCOMPARE(titulos,
                 (QStringList{m.Msg_AñadirSis0, m.Msg_BorrarSis0, m.Msg_AñadirEmu0, m.Msg_BorrarEmu0}));
        QCOMPARE(LeerBytes(sye()), Bytes(Sye));
    }

    void rechazos_data()
    {
        QTest::addColumn<QString>("sistema");  // selected first
        QTest::addColumn<QString>("emulador"); // selected next, when given
        QTest::addColumn<QString>("boton");
        QTest::addColumn<QString>("texto"); // typed, or empty for a question
        QTest::addColumn<QString>("aviso"); // title of the notice, or empty
        QTest::addColumn<QStringList>("despues");

        // Names are matched without regard to case: "lynx" clashes with Lynx.
        QTest::newRow("system name in another letter case") << "NES"
                                                            << ""
                                                            << "Mas1"
                                                            << "lynx"
                                                            << "Msg_SisYaAñadido0" << Sye;
        QTest::newRow("emulator name in another letter case") << "NES"
                                                              << ""
                                                              << "Boton_Mas2"
                                                              << "fceux"
                                                              << "Msg_EmuYaAñadido0" << Sye;
        // Sye.mid(0, 14) keeps indexes 0 to 13, so the expected file has +Nestopia and its WEB2=
        // at index 14, inside Lynx's block before its closing line.
        QTest::newRow("the same emulator in another system is accepted")
            << "Lynx"
            << ""
            << "Boton_Mas2"
            << "Nestopia"
            << "" << Sye.mid(0, 14) + QStringList{"+Nestopia", "WEB2=", C, "[EOF]"};
        QTest::newRow("system name with a comma") << "NES"
                                                  << ""
                                                  << "Mas1"
                                                  << "A,B"
                                                  << "Msg_NombreNoAdm0" << Sye;
        QTest::newRow("emulator name starting with [") << "NES"
                                                       << ""
                                                       << "Boton_Mas2"
                                                       << "[x"
                                                       << "Msg_NombreNoAdm0" << Sye;
        // NES and FCEUX are configured in Kelvan.emu, so deleting either is refused with
        // Msg_YaAñadido0.
        QTest::newRow("a configured system is kept") << "NES"
                                                     << ""
                                                     << "Menos1"
                                                     << ""
                                                     << "Msg_YaAñadido0" << Sye;
        QTest::newRow("a configured emulator is kept") << "NES"
                                                       << "FCEUX"
                                                       << "Boton_Menos2"
                                                       << ""
                                                       << "Msg_YaAñadido0" << Sye;
        QTest::newRow("an emulator not configured goes") << "NES"
                                                         << "Nestopia"
                                                         << "Boton_Menos2"
                                                         << ""
                                                         << "" << Sin(Sye, 6, 2);
        // A pasted line break looks like a blank in the box.
        QTest::newRow("system address with line breaks") << "NES"
                                                         << ""
                                                         << "Boton_W1"
                                                         << "http://x.example\n-Evil System\nWEB1="
                                                         << "Msg_TextoNoAdm0" << Sye;
        QTest::newRow("emulator address with CR LF") << "NES"
                                                     << "FCEUX"
                                                     << "Boton_W2"
                                                     << "http://x\r\n+Ghost"
                                                     << "Msg_TextoNoAdm0" << Sye;
        QTest::newRow("extensions with a line break") << "NES"
                                                      << ""
                                                      << "Boton_E"
                                                      << "A26\n-Ghost2"
                                                      << "Msg_TextoNoAdm0" << Sye;
        // A tab is refused like the line breaks in the rows around it.
        QTest::newRow("system name with a tab") << "NES"
                                                << ""
                                                << "Mas1"
                                                << "Evil\tSystem"
                                                << "Msg_TextoNoAdm0" << Sye;
        QTest::newRow("emulator name with a line break") << "NES"
                                                         << ""
                                                         << "Boton_Mas2"
                                                         << "Ghost\n+Two"
                                                         << "Msg_TextoNoAdm0" << Sye;
        // Unicode's own line breaks would show the name on two lines.
        QTest::newRow("system name with a line separator")
            << "NES"
            << ""
            << "Mas1" << QStringLiteral("Evil\u2028System") << "Msg_TextoNoAdm0" << Sye;
        QTest::newRow("emulator name with a paragraph separator")
            << "NES"
            << ""
            << "Boton_Mas2" << QStringLiteral("Ghost\u2029Two") << "Msg_TextoNoAdm0" << Sye;
        QTest::newRow("system address with a next-line character")
            << "NES"
            << ""
            << "Boton_W1" << QStringLiteral("http://x\u0085-Evil") << "Msg_TextoNoAdm0" << Sye;
    }

    void rechazos()
    {
        QFETCH(QString, sistema);
        QFETCH(QString, emulador);
        QFETCH(QString, boton);
        QFETCH(QString, texto);
        QFETCH(QString, aviso);
        QFETCH(QStringList, despues);
        Preparar();
        Modulo &m = modulo();
        // Titles that name their keys.
        m.Msg_SisYaAñadido0 = QStringLiteral("Msg_SisYaAñadido0");
        m.Msg_EmuYaAñadido0 = QStringLiteral("Msg_EmuYaAñadido0");
        m.Msg_NombreNoAdm0 = QStringLiteral("Msg_NombreNoAdm0");
        m.Msg_YaAñadido0 = QStringLiteral("Msg_YaAñadido0");
        m.Msg_TextoNoAdm0 = QStringLiteral("Msg_TextoNoAdm0");
        Configuracion1 *c = configuracion1();
        // Fila gives the row of each wanted name in the sorted list.
        c->SeleccionarSistema(Fila(c->Lista1, sistema));
        if (!emulador.isEmpty())
            c->SeleccionarEmulador(Fila(c->Lista2, emulador));

        // The first answer accepts a question or types the text; the second leaves any notice that
        // follows through its back arrow.
        const QStringList titulos =
            ConRespuestas([&] { c->findChild<QPushButton *>(boton)->click(); },
                          {texto.isEmpty() ? Aceptar() : AceptarCon(texto), Volver()});
        // Without a notice, only the question or name box shows, so there is one title.
        QCOMPARE(titulos.size(), aviso.isEmpty() ? 1 : 2);
        if (!aviso.isEmpty())
            QCOMPARE(titulos.last(), aviso);
        QCOMPARE(LeerBytes(sye()), Bytes(despues));
        // In every row, Kelvan.rom and Kelvan.emu stay as written; only Kelvan.sye may change.
        QCOMPARE(LeerBytes(rom()), Bytes(Rom));
        QCOMPARE(LeerBytes(emu()), Bytes(Emu));
    }

    // A block that has lost its closing line: deleting one of its emulators
    // writes nothing, says so, and leaves the lists as they were.
    void borrarEmuladorDeBloqueDanado()
    {
        // Removing index 10 drops NES's closing line, so NES's block runs on into the -Lynx line.
        const QStringList danado = Sin(Sye, 10, 1);
        Preparar(danado);
        Modulo &m = modulo();
        Configuracion1 *c = configuracion1();
        c->SeleccionarSistema(Fila(c->Lista1, QStringLiteral("NES")));
        c->SeleccionarEmulador(Fila(c->Lista2, QStringLiteral("Nestopia")));
        const QStringList sistemas = Entradas(c->Lista1);
        const QStringList emuladores = Entradas(c->Lista2);

        const QStringList titulos = ConRespuestas([&] { c->Boton_Menos2->click(); }, {Aceptar(), Volver()});
        // The question is accepted, then Msg_CatNoGrabado0 reports that nothing could be saved.
        QCOMPARE(titulos, (QStringList{m.Msg_BorrarEmu0, m.Msg_CatNoGrabado0}));
        QCOMPARE(LeerBytes(sye()), Bytes(danado));
        QCOMPARE(Entradas(c->Lista1), sistemas);
        QCOMPARE(Configuracion1::TextoLista(c->Lista1), QStringLiteral("NES"));
        // Both lists and both selections must survive the failed save unchanged.
        QCOMPARE(Entradas(c->Lista2), emuladores);
        QCOMPARE(Configuracion1::TextoLista(c->Lista2), QStringLiteral("Nestopia"));
    }

    void grabacionFallida_data()
    {
        QTest::addColumn<QString>("emulador"); // selected in NES, when given
        QTest::addColumn<QString>("boton");
        QTest::addColumn<QString>("texto");        // typed, or empty for a question
        // Each of these files must be named in a failure line on standard error.
        QTest::addColumn<QStringList>("archivos"); // the files the edit changes

        QTest::newRow("adding a system") << ""
                                         << "Mas1"
                                         << "Vectrex" << QStringList{"Kelvan.sye", "Kelvan.rom"};
        QTest::newRow("deleting an emulator") << "Nestopia"
                                              << "Boton_Menos2"
                                              << "" << QStringList{"Kelvan.sye"};
        QTest::newRow("address of a configured system")
            << ""
            << "Boton_W1"
            << "http://x" << QStringList{"Kelvan.sye", "Kelvan.emu"};
    }

    // A folder in the scratch file's place: the notice, no file changed, and
    // on standard error the files and the reason.
    void grabacionFallida()
    {
        QFETCH(QString, emulador);
        QFETCH(QString, boton);
        QFETCH(QString, texto);
        QFETCH(QStringList, archivos);
        Preparar();
        Modulo &m = modulo();
        m.Msg_CatNoGrabado0 = QStringLiteral("Msg_CatNoGrabado0");
        Configuracion1 *c = configuracion1();
        c->SeleccionarSistema(Fila(c->Lista1, QStringLiteral("NES")));
        if (!emulador.isEmpty())
            c->SeleccionarEmulador(Fila(c->Lista2, emulador));

        // A folder named Kelvan.tmp takes the place of the scratch file, so the save fails; it is
        // removed after the dialogs, because later tests share the folder.
        const QString temporal = m_p + QStringLiteral("Kelvan.tmp");
        QVERIFY(QDir().mkdir(temporal));
        QStringList titulos;
        // The dialogs run inside ErrorEstandar, so the failure lines written while they are open
        // are caught.
        const QByteArray error = ErrorEstandar([&] {
            titulos = ConRespuestas([&] { c->findChild<QPushButton *>(boton)->click(); },
                                    {texto.isEmpty() ? Aceptar() : AceptarCon(texto), Volver()});
        });
        QVERIFY(QDir().rmdir(temporal));
        QCOMPARE(titulos.size(), 2);
        QCOMPARE(titulos.last(), QStringLiteral("Msg_CatNoGrabado0"));
        // The reason given must contain the path of the blocking folder.
        for (const QString &a : archivos)
            QVERIFY2(InformaFallo(error, m_p + a, temporal), error.constData());
        // All three files stay unchanged, including those the edit would not have written.
        QCOMPARE(LeerBytes(sye()), Bytes(Sye));
        QCOMPARE(LeerBytes(rom()), Bytes(Rom));
        QCOMPARE(LeerBytes(emu()), Bytes(Emu));
    }

    void editores_data()
    {
        QTest::addColumn<QString>("boton");
        QTest::addColumn<QString>("preset");
        QTest::addColumn<QString>("texto"); // accepted; empty: back arrow
        QTest::addColumn<QStringList>("sye");
        QTest::addColumn<QStringList>("emu");

        QStringList sye = Sye, emu = Emu;
        // NES's extensions sit at index 3 and 4 in both files: "fds,nes" typed is written as *.FDS
        // and *.NES, while the box shows "NES,ZIP" from the current lines.
        sye[3] = emu[3] = QStringLiteral("*.FDS");
        sye[4] = emu[4] = QStringLiteral("*.NES");
        QTest::newRow("extensions of a configured system: both files") << "Boton_E"
                                                                       << "NES,ZIP"
                                                                       << "fds,nes" << sye << emu;
        sye = Sye;
        emu = Emu;
        sye[2] = emu[2] = QStringLiteral("WEB1=https://nes.example");
        QTest::newRow("address of a configured system: both files") << "Boton_W1"
                                                                    << "http://nes"
                                                                    << "https://nes.example" << sye << emu;
        sye = Sye;
        emu = Emu;
        // FCEUX's address is Sye index 9 and Emu index 7; it is empty, so the box shows nothing,
        // and the capital H is kept as typed.
        sye[9] = emu[7] = QStringLiteral("WEB2=Http://f");
        QTest::newRow("address of a configured emulator, case counts") << "Boton_W2"
                                                                       << ""
                                                                       << "Http://f" << sye << emu;
        // Accepting the unchanged text writes nothing.
        QTest::newRow("the preset accepted writes nothing") << "Boton_E"
                                                            << "NES,ZIP"
                                                            << "NES,ZIP" << Sye << Emu;
        QTest::newRow("back arrow writes nothing") << "Boton_W1"
                                                   << "http://nes"
                                                   << "" << Sye << Emu;
    }

    // The editors rewrite the files, reload step 1's and the main window's
    // tables and leave every list and selection as it was.
    void editores()
    {
        QFETCH(QString, boton);
        QFETCH(QString, preset);
        QFETCH(QString, texto);
        QFETCH(QStringList, sye);
        QFETCH(QStringList, emu);
        Preparar();
        Modulo &m = modulo();
        Configuracion1 *c = configuracion1();
        c->SeleccionarSistema(Fila(c->Lista1, QStringLiteral("NES")));
        c->SeleccionarEmulador(Fila(c->Lista2, QStringLiteral("FCEUX")));
        // NES's file index in Kelvan.sye, which indexes the CatSis tables below.
        const int s = Configuracion1::DatoLista(c->Lista1);
        // Cleared first, so after the edit it shows whether the main window's lists were marked to
        // reload; that happens only when Kelvan.emu changed.
        m.Combo1Listo = false;

        QString visto;
        ConRespuestas([&] { c->findChild<QPushButton *>(boton)->click(); }, {[&](QWidget *caja) {
                          visto = HijoLlamado<QLineEdit>(caja, "Casilla")->text();
                          if (texto.isEmpty())
                              Volver()(caja);
                          else
                              AceptarCon(texto)(caja);
                      }});
        // The box opens with the current value: the extensions without "*." joined by commas, or
        // the address without its key.
        QCOMPARE(visto, preset);
        QCOMPARE(LeerBytes(this->sye()), Bytes(sye));
        QCOMPARE(LeerBytes(this->emu()), Bytes(emu));

        // Step 1's tables and the main window's follow the files.
        QCOMPARE(m.CatSisEXT[s][0], sye[3]);
        QCOMPARE(m.CatSisWEB[s], sye[2]);
        QCOMPARE(m.SisEXT[0][0], emu[3]);
        QCOMPARE(m.SisWEB[0], emu[2]);
        QCOMPARE(m.EmuWEB[0][1], emu[7]);
        const bool configuradoCambia = emu != Emu;
        // Combo1Listo becomes true exactly in the rows where Kelvan.emu was rewritten.
        QCOMPARE(m.Combo1Listo, configuradoCambia);
        QCOMPARE(c->Texto5->text(), QStringLiteral("NES -> FCEUX"));
        QCOMPARE(Entradas(c->Lista1), (QStringList{"Lynx", "NES"}));
        // The main window still lists the one configured system, with no duplicate added.
        QCOMPARE(portada()->Combo1->count(), 1);

        // Another system still refills the emulator list.
        c->SeleccionarSistema(Fila(c->Lista1, QStringLiteral("Lynx")));
        // Lynx has no emulators, so an empty list shows that selecting a system still refills the
        // emulator list after the edit.
        QCOMPARE(c->Lista2->count(), 0);
    }
};

// QTEST_MAIN makes the QApplication the widgets need and runs the private slots in declaration
// order.
QTEST_MAIN(PruebaConfiguracion1)
#include "catalogue_config_configuracion1.moc"
