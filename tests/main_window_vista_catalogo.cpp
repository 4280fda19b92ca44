// The catalogue view ("DB" box) and the two delete pairs beside the system
// and emulator lists, over a program folder with a configured catalogue, a
// full catalogue, ROM folders and the ROM database.
#include "ayuda_portada.h"
#include "ayuda_pruebas.h"
#include "ayuda_roms.h"

#include "core/Configuracion.h"
#include "core/ListaRoms.h"
#include "core/Modulo.h"
#include "main_window/Aumento.h"
#include "main_window/Formularios.h"
#include "main_window/Portada.h"
#include "main_window/VistaTextos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Collects each item text of the combo box in row order, so a whole list can be checked with one
// QCOMPARE.
QStringList Textos(const QComboBox *lista)
{
    QStringList r;
    for (int i = 0; i < lista->count(); ++i)
        r << lista->itemText(i);
    return r;
}

// Text of the list's current row; with no current row the invalid index gives an empty string,
// which is how "no ROM selected" is recorded.
QString Seleccion(const VistaTextos *lista)
{
    return lista->currentIndex().data().toString();
}

} // namespace

// The tests share one program folder, which initTestCase builds once. Each test rewrites
// Kelvan.emu and opens the main window again through Arrancar, so no test depends on what an
// earlier delete left in the file.
class PruebaVistaCatalogo : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Ends with '/', so file names are appended directly.
    QString m_prog;
    QStringList m_emu; // the configured catalogue each test starts with
    // Set by AbrirPortada in Arrancar; only valid after that call.
    Portada *m_p = nullptr;

    // The configured catalogue. Tests read its raw bytes before and after a delete to tell a
    // rewrite from an untouched file.
    QString RutaEmu() const { return m_prog + QStringLiteral("Kelvan.emu"); }

    // One emulator block: a "'" line, then "+name", then key=value lines. EXE and ROM are absolute
    // paths under the program folder, and the ROM folder ends with '/'. For example,
    // Emulador("FCEUX", 5, "nes2") yields "XDI=5" and "ROM=<prog>roms/nes2/".
    QStringList Emulador(const QString &nombre, int xdi, const QString &carpeta) const
    {
        return {QStringLiteral("'"),
                "+" + nombre,
                QStringLiteral("WEB2="),
                "EXE=" + m_prog + QStringLiteral("emu.sh"),
                "XDI=" + QString::number(xdi),
                "ROM=" + m_prog + QStringLiteral("roms/") + carpeta + QLatin1Char('/'),
                QStringLiteral("IMG="),
                QStringLiteral("PAR1="),
                QStringLiteral("PAR2=")};
    }

    // Opens a system: "-name", an empty WEB1 and the extension pattern. Emulator blocks follow it,
    // and Cierre closes it.
    QStringList Cabecera(const QString &sistema, const QString &ext) const
    {
        return {"-" + sistema, QStringLiteral("WEB1="), "*." + ext};
    }

    // The catalogue is written before the window opens, so the window reads it at start-up.
    void Arrancar(const QStringList &emu)
    {
        EscribirLineas(RutaEmu(), emu);
        AbrirPortada(m_prog, m_p);
    }

    // True only when the snapshot label is visible within the window and both the snapshot and the
    // magnifier's image match the magnifier's black pixmap.
    bool CapturaNegra() const
    {
        const QImage negro = aumento()->Negro->pixmap().toImage();
        return m_p->Graf_Imagen->isVisibleTo(m_p) && m_p->Graf_Imagen->pixmap().toImage() == negro
               && aumento()->Imagen->pixmap().toImage() == negro;
    }

    // Object names of the view's controls that are disabled. The full catalogue view expects 16 of
    // them, and the normal view expects none.
    QStringList Apagados() const
    {
        QStringList r;
        for (QWidget *w : m_p->ControlesVistaCatalogo())
            if (!w->isEnabled())
                r << w->objectName();
        return r;
    }

    // Presses a delete pair and answers its question: accept, or back.
    QStringList Borrar(BotonImagen *pareja, bool aceptar, QString *pregunta = nullptr,
                       QList<std::function<void(QWidget *)>> mas = {})
    {
        // First answer, for the confirmation box: optionally stores its question text, then
        // presses Aceptar2 to accept or Flecha2 to go back.
        QList<std::function<void(QWidget *)>> respuestas{[&](QWidget *caja) {
            if (pregunta)
                *pregunta = HijoLlamado<QLabel>(caja, "Texto1")->text();
            PulsarYSoltar(HijoLlamado(caja, aceptar ? "Aceptar2" : "Flecha2"));
        }};
        // Answers for any boxes the press shows after the question go after the question's answer.
        respuestas += mas;
        // The tests compare this result with the message titles the press should show.
        return ConRespuestas([&] { PulsarYSoltar(pareja); }, respuestas);
    }

private slots:
    void initTestCase();
    void vista_entrar_y_salir_data();
    void vista_entrar_y_salir();
    void vista_sin_sistemas();
    void borrar_sistema_data();
    void borrar_sistema();
    void borrar_unico_sistema();
    void borrar_emulador_data();
    void borrar_emulador();
    void borrar_sin_poder_grabar_data();
    void borrar_sin_poder_grabar();
};

// Builds the shared program folder: copied data and a default configuration with the language
// file, ROM files, the configured catalogue kept in m_emu, the full catalogue Kelvan.sye and the
// ROM database Kelvan.rom.
void PruebaVistaCatalogo::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_prog = m_dir.path() + QLatin1Char('/');
    CopiarDatos(m_prog);
    QVERIFY(EscribirConfiguracionPorDefecto(RutaConfiguracion(m_prog), QStringLiteral("KV-ENG.LNG")));

    // nes2/duck.nes sits in FCEUX's folder, while the other NES ROMs sit in Nestopia's. The two
    // NES emulators therefore list different ROMs: one for FCEUX, three for Nestopia.
    const QStringList roms{"nes/Game.nes",      "nes/Mario.nes",     "nes/zelda.nes", "nes2/duck.nes",
                           "atari/pitfall.a26", "arcade/pacman.zip", "snes/mario.smc"};
    for (const QString &r : roms) {
        // The ROM folders do not exist yet, so each file's parent is created first.
        QVERIFY(QDir().mkpath(QFileInfo(m_prog + "roms/" + r).absolutePath()));
        EscribirBytes(m_prog + "roms/" + r, "rom");
    }

    // Four systems: NES (Nestopia, FCEUX), Atari (Stella), SNES (Snes9x, ZSNES, Higan, all three
    // on the same folder) and Arcade (MAME). The list opens with a comment line and ends with
    // [END].
    m_emu = QStringList{QStringLiteral("' configured emulators")};
    m_emu << Cabecera("NES", "NES") << Emulador("Nestopia", 0, "nes") << Emulador("FCEUX", 5, "nes2")
          << Cierre;
    m_emu << Cabecera("Atari", "A26") << Emulador("Stella", 0, "atari") << Cierre;
    m_emu << Cabecera("SNES", "SMC") << Emulador("Snes9x", 0, "snes") << Emulador("ZSNES", 0, "snes")
          << Emulador("Higan", 0, "snes") << Cierre;
    m_emu << Cabecera("Arcade", "ZIP") << Emulador("MAME", 3, "arcade") << Cierre;
    m_emu << QStringLiteral("[END]");

    // The full catalogue has NES with three emulators, including Nesticle, plus Amiga, Commodore
    // 64 and Arcade. It has no Atari or SNES, which is why the view lists exactly Amiga, Arcade,
    // Commodore 64 and NES.
    EscribirLineas(m_prog + "Kelvan.sye",
                   {"-NES",  "WEB1=",     "*.NES", "'",    "+Nestopia",     "WEB2=", "+FCEUX",
                    "WEB2=", "+Nesticle", "WEB2=", Cierre, "-Amiga",        "WEB1=", "*.ADF",
                    "'",     "+UAE",      "WEB2=", Cierre, "-Commodore 64", "WEB1=", "*.D64",
                    "'",     "+VICE",     "WEB2=", Cierre, "-Arcade",       "WEB1=", "*.ZIP",
                    "'",     "+MAME",     "WEB2=", Cierre, "[END]"});
    // Only ZELDA.NES has a description, so the expected lists show "The Legend of Zelda" where
    // zelda.nes would otherwise appear.
    EscribirLineas(m_prog + "Kelvan.rom",
                   {"Parametros especificos", "'", "NES", "ZELDA.NES,\"The Legend of Zelda\"", "'", "Atari",
                    "'", "SNES", "'", "Arcade", "'", "[END]"});
}

// Each row gives the state to set up before entering the view; leaving must bring exactly that
// state back.
void PruebaVistaCatalogo::vista_entrar_y_salir_data()
{
    QTest::addColumn<QString>("sistema");
    QTest::addColumn<QString>("emulador");
    QTest::addColumn<int>("fila"); // the ROM list's row selected, -1 none
    QTest::addColumn<QString>("boton");

    // Nestopia's sorted list is Game.nes, Mario.nes, The Legend of Zelda, so row 2 is the
    // described ROM.
    QTest::newRow("described ROM") << "NES"
                                   << "Nestopia" << 2 << "Play";
    // FCEUX, whose block carries a different XDI value, is expected to show "Start" instead of
    // "Play".
    QTest::newRow("load caption") << "NES"
                                  << "FCEUX" << 0 << "Start";
    // The system's only emulator comes back through the system list.
    QTest::newRow("single emulator") << "Arcade"
                                     << "MAME" << 0 << "Play";
    QTest::newRow("first ROM") << "NES"
                               << "Nestopia" << 0 << "Play";
    QTest::newRow("no emulator") << "SNES"
                                 << "" << -1 << "-----";
}

// Records the window state, enters the full catalogue through Check1, browses it, leaves, and
// checks that every recorded value came back.
void PruebaVistaCatalogo::vista_entrar_y_salir()
{
    QFETCH(QString, sistema);
    QFETCH(QString, emulador);
    QFETCH(int, fila);
    QFETCH(QString, boton);

    Arrancar(m_emu);
    const Modulo &m = modulo();
    Elegir(m_p->Combo1, sistema);
    if (!emulador.isEmpty())
        Elegir(m_p->Combo2, emulador);
    if (fila >= 0)
        m_p->SeleccionarRom(fila);
    const QStringList lista = Entradas(m_p->Lista1);
    const QString rom = Seleccion(m_p->Lista1);
    const QString info = m_p->TXT_Info->text();
    const QString cuenta = m_p->TXT_InfoRoms->text();
    const QStringList sistemas = Textos(m_p->Combo1);
    // Kept to prove that the switched-off buttons write nothing to the catalogue.
    const QByteArray emu = LeerBytes(RutaEmu());
    // The view's caption is fitted to the information line, which gets its
    // own font back when the view is left.
    const QFont fuenteInfo = m_p->TXT_Info->font();
    // A known caption is set before entering, so the caption check below compares against it. The
    // font check then expects the fitted font to differ from the saved one.
    modulo().TXT_BaseDeDatos = QStringLiteral("Catalogue of all the known systems");

    // Entering lists the full catalogue's systems, sorted. The first system is chosen with no
    // emulator, so the ROM list is empty.
    m_p->Check1->click();
    QCOMPARE(m.VerTodos, true);
    QCOMPARE(Textos(m_p->Combo1), (QStringList{"Amiga", "Arcade", "Commodore 64", "NES"}));
    QCOMPARE(m_p->Combo1->currentText(), QStringLiteral("Amiga"));
    QCOMPARE(m_p->Combo2->currentText(), QString());
    QCOMPARE(m_p->Lista1->Cuenta(), 0);
    QCOMPARE(Apagados().size(), 16);
    QCOMPARE(m_p->TXT_Boton->text(), QStringLiteral("-----"));
    QCOMPARE(m_p->TXT_InfoRoms->text(), m.TXT_EmuNoSelec);
    QCOMPARE(m_p->TXT_Info->text(), m.TXT_BaseDeDatos);
    QVERIFY(m_p->TXT_Info->font() != fuenteInfo);
    QVERIFY(CapturaNegra());

    // Browsing the full catalogue lists no ROM; the switched-off buttons
    // do nothing.
    Elegir(m_p->Combo1, QStringLiteral("NES"));
    // Nesticle exists only in the full catalogue, and the emulators are sorted.
    QCOMPARE(Textos(m_p->Combo2), (QStringList{"FCEUX", "Nesticle", "Nestopia"}));
    Elegir(m_p->Combo2, QStringLiteral("Nesticle"));
    QCOMPARE(m_p->Lista1->Cuenta(), 0);
    // With a full catalogue emulator chosen, the count line shows "---" instead of the "no
    // emulator" text.
    QCOMPARE(m_p->TXT_InfoRoms->text(), QStringLiteral("---"));
    // No answers are given, so an empty result means neither delete pair nor BotonC2 opened any
    // box.
    const QStringList titulos = ConRespuestas(
        [&] {
            PulsarYSoltar(m_p->Menos2a);
            PulsarYSoltar(m_p->Menos2b);
            PulsarYSoltar(m_p->BotonC2);
        },
        {});
    QCOMPARE(titulos, QStringList());
    QCOMPARE(LeerBytes(RutaEmu()), emu);

    // Leaving turns VerTodos off, leaves RestaurarRom false and enables every control again.
    m_p->Check1->click();
    QCOMPARE(m.VerTodos, false);
    QCOMPARE(m.RestaurarRom, false);
    QCOMPARE(Apagados(), QStringList());
    QCOMPARE(Textos(m_p->Combo1), sistemas);
    QCOMPARE(m_p->Combo1->currentText(), sistema);
    QCOMPARE(m_p->Combo2->currentText(), emulador);
    QCOMPARE(Entradas(m_p->Lista1), lista);
    QCOMPARE(Seleccion(m_p->Lista1), rom);
    QCOMPARE(m_p->TXT_Boton->text(), boton);
    QCOMPARE(m_p->TXT_InfoRoms->text(), cuenta);
    QCOMPARE(m_p->TXT_Info->text(), info);
    QCOMPARE(m_p->TXT_Info->palette().color(QPalette::WindowText), QColor(Qt::black));
    QCOMPARE(m_p->TXT_Info->font(), fuenteInfo);
}

// With an empty configured catalogue the view still lists the four full catalogue systems. Leaving
// brings back empty lists, the empty count text and no disabled controls.
void PruebaVistaCatalogo::vista_sin_sistemas()
{
    Arrancar({QStringLiteral("' nothing configured"), QStringLiteral("[END]")});
    const Modulo &m = modulo();
    m_p->Check1->click();
    QCOMPARE(m_p->Combo1->count(), 4);
    m_p->Check1->click();
    QCOMPARE(m_p->Combo1->count(), 0);
    QCOMPARE(m_p->TXT_InfoRoms->text(), CuentaVacia);
    QCOMPARE(m_p->TXT_Boton->text(), QStringLiteral("-----"));
    QCOMPARE(m_p->TXT_Info->text(), m.TXT_NingunaROM);
    QCOMPARE(Apagados(), QStringList());
}

// queda and emulador are what Combo1 and Combo2 show after the delete; lista is the ROM list shown
// then.
void PruebaVistaCatalogo::borrar_sistema_data()
{
    QTest::addColumn<QString>("sistema");
    QTest::addColumn<bool>("aceptar");
    QTest::addColumn<QString>("queda");    // the system selected afterwards
    QTest::addColumn<QString>("emulador"); // the emulator selected afterwards
    QTest::addColumn<QStringList>("lista");

    // Sorted: Arcade, Atari, NES, SNES.
    QTest::newRow("first: the new first, its only emulator chosen") << "Arcade" << true << "Atari"
                                                                    << "Stella" << QStringList{"pitfall.a26"};
    QTest::newRow("middle: the one that followed") << "Atari" << true << "NES"
                                                   << "" << QStringList();
    QTest::newRow("another middle") << "NES" << true << "SNES"
                                    << "" << QStringList();
    QTest::newRow("last: the one before") << "SNES" << true << "NES"
                                          << "" << QStringList();
    // Going back changes nothing: Nestopia stays chosen with its three entries.
    QTest::newRow("back") << "NES" << false << "NES"
                          << "Nestopia" << QStringList{"Game.nes", "Mario.nes", "The Legend of Zelda"};
}

void PruebaVistaCatalogo::borrar_sistema()
{
    QFETCH(QString, sistema);
    QFETCH(bool, aceptar);
    QFETCH(QString, queda);
    QFETCH(QString, emulador);
    QFETCH(QStringList, lista);

    Arrancar(m_emu);
    const Modulo &m = modulo();
    Elegir(m_p->Combo1, sistema);
    // Only NES gets an emulator chosen beforehand, so the back row can check that Nestopia
    // survives.
    if (sistema == QLatin1String("NES"))
        Elegir(m_p->Combo2, QStringLiteral("Nestopia"));
    const QByteArray antes = LeerBytes(RutaEmu());

    QString pregunta;
    // Exactly one box is expected. Its question ends with the system name and '?'; for Atari it is
    // Msg_BorrarSis1 followed by "Atari?".
    const QStringList titulos = Borrar(m_p->Menos2a, aceptar, &pregunta);
    QCOMPARE(titulos, QStringList{m.Msg_BorrarSis0});
    QCOMPARE(pregunta, m.Msg_BorrarSis1 + sistema + QLatin1Char('?'));

    QStringList sistemas{"Arcade", "Atari", "NES", "SNES"};
    if (aceptar) {
        sistemas.removeOne(sistema);
        // Lines end in CRLF, so the header line is searched as "-name\r\n". The scratch file
        // Kelvan.tmp must not remain after a save.
        QVERIFY(!QString::fromUtf8(LeerBytes(RutaEmu())).contains("-" + sistema + "\r\n"));
        QVERIFY(!QFile::exists(m_prog + QStringLiteral("Kelvan.tmp")));
    } else {
        QCOMPARE(LeerBytes(RutaEmu()), antes);
    }
    QCOMPARE(Textos(m_p->Combo1), sistemas);
    QCOMPARE(m_p->Combo1->currentText(), queda);
    QCOMPARE(m_p->Combo2->currentText(), emulador);
    QCOMPARE(Entradas(m_p->Lista1), lista);
    // When the deletion leaves no emulator chosen, the window falls back to the empty ROM state
    // with a black snapshot.
    if (aceptar && emulador.isEmpty()) {
        QCOMPARE(m_p->TXT_InfoRoms->text(), m.TXT_EmuNoSelec);
        QCOMPARE(m_p->TXT_Boton->text(), QStringLiteral("-----"));
        QCOMPARE(m_p->TXT_Info->text(), m.TXT_NingunaROM);
        QVERIFY(CapturaNegra());
    }
    if (!emulador.isEmpty())
        QCOMPARE(m_p->TXT_Boton->text(), m.TXT_Jugar);
}

// With Atari as the only system, deleting it leaves the file holding just "[END]\r\n" and every
// list empty.
void PruebaVistaCatalogo::borrar_unico_sistema()
{
    QStringList emu{Cabecera("Atari", "A26")};
    emu << Emulador("Stella", 0, "atari") << Cierre << QStringLiteral("[END]");
    Arrancar(emu);
    const Modulo &m = modulo();
    Elegir(m_p->Combo1, QStringLiteral("Atari"));
    Elegir(m_p->Combo2, QStringLiteral("Stella"));
    QCOMPARE(m_p->Lista1->Cuenta(), 1);

    Borrar(m_p->Menos2a, true);
    QCOMPARE(LeerBytes(RutaEmu()), QByteArray("[END]\r\n"));
    QCOMPARE(m_p->Combo1->count(), 0);
    QCOMPARE(m_p->Combo2->count(), 0);
    QCOMPARE(m_p->Lista1->Cuenta(), 0);
    QCOMPARE(m_p->TXT_InfoRoms->text(), CuentaVacia);
    QCOMPARE(m_p->TXT_Boton->text(), QStringLiteral("-----"));
    QCOMPARE(m_p->TXT_Info->text(), m.TXT_NingunaROM);
    QVERIFY(CapturaNegra());

    // Nothing left to delete: the count line and the caption stay empty.
    const QStringList titulos = ConRespuestas(
        [&] {
            PulsarYSoltar(m_p->Menos2a);
            PulsarYSoltar(m_p->Menos2b);
        },
        {});
    QCOMPARE(titulos, QStringList());
    QCOMPARE(m_p->TXT_InfoRoms->text(), CuentaVacia);
}

void PruebaVistaCatalogo::borrar_emulador_data()
{
    QTest::addColumn<QString>("sistema");
    QTest::addColumn<QString>("emulador");
    QTest::addColumn<bool>("aceptar");
    QTest::addColumn<QStringList>("quedan");
    QTest::addColumn<QString>("elegido");
    QTest::addColumn<QStringList>("lista");

    // Deleting one NES emulator chooses the other. The other has its own ROM folder, so the list
    // switches, for example from Nestopia's three entries to duck.nes.
    QTest::newRow("one of two: the other chosen")
        << "NES"
        << "Nestopia" << true << QStringList{"FCEUX"} << "FCEUX" << QStringList{"duck.nes"};
    QTest::newRow("the other of two") << "NES"
                                      << "FCEUX" << true << QStringList{"Nestopia"} << "Nestopia"
                                      << QStringList{"Game.nes", "Mario.nes", "The Legend of Zelda"};
    // With three SNES emulators, deleting one chooses none of the remaining two.
    QTest::newRow("one of three: none chosen")
        << "SNES"
        << "Snes9x" << true << QStringList{"Higan", "ZSNES"} << "" << QStringList();
    // Deleting Stella keeps the Atari system, with no emulator lines left in its block.
    QTest::newRow("the only one: the system stays")
        << "Atari"
        << "Stella" << true << QStringList() << "" << QStringList();
    QTest::newRow("back") << "SNES"
                          << "ZSNES" << false << QStringList{"Higan", "Snes9x", "ZSNES"} << "ZSNES"
                          << QStringList{"mario.smc"};
}

void PruebaVistaCatalogo::borrar_emulador()
{
    QFETCH(QString, sistema);
    QFETCH(QString, emulador);
    QFETCH(bool, aceptar);
    QFETCH(QStringList, quedan);
    QFETCH(QString, elegido);
    QFETCH(QStringList, lista);

    Arrancar(m_emu);
    const Modulo &m = modulo();
    Elegir(m_p->Combo1, sistema);
    Elegir(m_p->Combo2, emulador);
    const QByteArray antes = LeerBytes(RutaEmu());

    QString pregunta;
    const QStringList titulos = Borrar(m_p->Menos2b, aceptar, &pregunta);
    QCOMPARE(titulos, QStringList{m.Msg_BorrarEmu0});
    QCOMPARE(pregunta, m.Msg_BorrarEmu1 + emulador + QLatin1Char('?'));

    if (aceptar) {
        const QString texto = QString::fromUtf8(LeerBytes(RutaEmu()));
        QVERIFY(!texto.contains("+" + emulador + "\r\n"));
        // For Atari, the block must shrink to its header lines directly followed by Cierre and
        // CRLF.
        if (quedan.isEmpty()) // the header lines directly followed by the closing line
            QVERIFY(texto.contains("-Atari\r\nWEB1=\r\n*.A26\r\n" + Cierre + "\r\n"));
    } else {
        QCOMPARE(LeerBytes(RutaEmu()), antes);
    }
    QCOMPARE(m_p->Combo1->currentText(), sistema);
    QCOMPARE(Textos(m_p->Combo2), quedan);
    QCOMPARE(m_p->Combo2->currentText(), elegido);
    QCOMPARE(Entradas(m_p->Lista1), lista);
    // With no emulator chosen, the count line is empty, the caption is the placeholder, the
    // snapshot is black, and the current ROM folder history entry is empty.
    if (elegido.isEmpty()) {
        QCOMPARE(m_p->TXT_InfoRoms->text(), CuentaVacia);
        QCOMPARE(m_p->TXT_Boton->text(), QStringLiteral("-----"));
        QVERIFY(CapturaNegra());
        QCOMPARE(m.HistorialDirROM[m.IndiceDirROM], QString());
    } else if (aceptar) {
        // The history holds the chosen emulator's folder.
        const QString carpeta =
            Mayusculas(m.EmuROM[m_p->Combo1->currentData().toInt()][m_p->Combo2->currentData().toInt() + 1]);
        QVERIFY(m.HistorialDirROM[1] == carpeta || m.HistorialDirROM[2] == carpeta);
    }
}

// false makes saving fail because Kelvan.tmp already exists as a directory. true removes the
// closing line of a system block.
void PruebaVistaCatalogo::borrar_sin_poder_grabar_data()
{
    QTest::addColumn<bool>("danado");
    QTest::newRow("the scratch file cannot be made") << false;
    QTest::newRow("the block has lost its closing line") << true;
}

// Neither delete writes anything: the notice shows and the lists stay.
void PruebaVistaCatalogo::borrar_sin_poder_grabar()
{
    QFETCH(bool, danado);
    QStringList catalogo = m_emu;
    if (danado)
        catalogo.removeAt(catalogo.indexOf(QStringLiteral("-Atari")) - 1);
    Arrancar(catalogo);
    const Modulo &m = modulo();
    Elegir(m_p->Combo1, QStringLiteral("NES"));
    Elegir(m_p->Combo2, QStringLiteral("Nestopia"));
    const QByteArray antes = LeerBytes(RutaEmu());
    const QStringList lista = Entradas(m_p->Lista1);
    const QStringList sistemas = Textos(m_p->Combo1);

    // A directory with the scratch file's name stops that file from being created.
    if (!danado)
        QVERIFY(QDir(m_prog).mkdir(QStringLiteral("Kelvan.tmp")));
    QStringList emu, sis;
    // Standard error is captured while the emulator delete runs. The question is accepted, and
    // Volver answers the notice that follows it.
    const QByteArray errorEmu = ErrorEstandar([&] {
        emu = ConRespuestas([&] { PulsarYSoltar(m_p->Menos2b); },
                            {[](QWidget *caja) { PulsarYSoltar(HijoLlamado(caja, "Aceptar2")); }, Volver()});
    });
    const QByteArray errorSis = ErrorEstandar([&] {
        sis = ConRespuestas([&] { PulsarYSoltar(m_p->Menos2a); },
                            {[](QWidget *caja) { PulsarYSoltar(HijoLlamado(caja, "Aceptar2")); }, Volver()});
    });
    // The blocking directory is removed so later tests can save again.
    if (!danado)
        QVERIFY(QDir(m_prog).rmdir(QStringLiteral("Kelvan.tmp")));
    // Standard error names the file and why it could not be saved.
    const QString motivo =
        danado ? QStringLiteral("has lost its closing line") : m_prog + QStringLiteral("Kelvan.tmp");
    // Both messages must name the catalogue file and the reason it was not saved.
    for (const QByteArray &error : {errorEmu, errorSis})
        QVERIFY2(InformaFallo(error, RutaEmu(), motivo), error.constData());

    // Each delete shows its question, then the "not saved" notice.
    QCOMPARE(emu, (QStringList{m.Msg_BorrarEmu0, m.Msg_CatNoGrabado0}));
    QCOMPARE(sis, (QStringList{m.Msg_BorrarSis0, m.Msg_CatNoGrabado0}));
    QCOMPARE(LeerBytes(RutaEmu()), antes);
    QCOMPARE(Textos(m_p->Combo1), sistemas);
    QCOMPARE(m_p->Combo1->currentText(), QStringLiteral("NES"));
    // Nestopia was not deleted, so NES still has both emulators, with Nestopia still chosen.
    QCOMPARE(Textos(m_p->Combo2), (QStringList{"FCEUX", "Nestopia"}));
    QCOMPARE(m_p->Combo2->currentText(), QStringLiteral("Nestopia"));
    QCOMPARE(Entradas(m_p->Lista1), lista);
}

QTEST_MAIN(PruebaVistaCatalogo)
#include "main_window_vista_catalogo.moc"
