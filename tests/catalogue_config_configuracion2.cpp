// Configuration step 2 over a real program folder: loading an emulator's
// record into the fields and boxes, the save's checks, the record written
// into Kelvan.emu, the main window brought in line afterwards (which pair
// it shows, when the ROM list is rebuilt, the one notice), leaving without
// saving, the browse buttons, and the whole way from step 1.
#include "ayuda_catalogo.h"
#include "ayuda_pruebas.h"

#include "catalogue_config/Configuracion1.h"
#include "catalogue_config/Configuracion2.h"
#include "catalogue_config/Examinar.h"
#include "core/Catalogo.h"
#include "core/Configuracion.h"
#include "core/Modulo.h"
#include "main_window/Aumento.h"
#include "main_window/Formularios.h"
#include "main_window/Portada.h"
#include "main_window/VistaTextos.h"
#include "shared_windows/BotonImagen.h"
#include "shared_windows/Caja.h"
#include "shared_windows/Conversion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Creates or empties the file and writes the three bytes "rom". It returns true only if the open
// succeeded and all three bytes were written. It makes the ROM files and both executables.
bool Archivo(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write("rom") == 3;
}

// Opaque ARGB colours. Red and green are painted into the two a.gif snapshots, so the main
// window's picture shows which folder it came from. Black is the picture expected once the
// snapshot folder is emptied.
constexpr QRgb Rojo = 0xffff0000;
constexpr QRgb Verde = 0xff00ff00;
constexpr QRgb Negro = 0xff000000;

// Labels draw their text in the palette's WindowText colour, so this tells a bright label from a
// dim one.
QColor ColorLetra(const QWidget *w)
{
    return w->palette().color(QPalette::WindowText);
}

// Answers every message dialog that shows while it lives (its visible
// button), and keeps their titles.
class Respondedor : public QObject
{
public:
    // Polls every 5 ms. It acts only on a visible Caja that is the active modal widget and differs
    // from the last one answered, so each dialog is counted once. It presses Aceptar2, or Flecha2
    // when Aceptar2 is hidden.
    Respondedor()
    {
        m_reloj.setInterval(5);
        QObject::connect(&m_reloj, &QTimer::timeout, this, [this] {
            auto *caja = qobject_cast<Caja *>(QApplication::activeModalWidget());
            if (!caja || !caja->isVisible() || caja == m_ultima)
                return;
            m_ultima = caja;
            titulos << caja->windowTitle();
            PulsarYSoltar(caja->Aceptar2->isHidden() ? static_cast<QWidget *>(caja->Flecha2)
                                                     : static_cast<QWidget *>(caja->Aceptar2));
        });
        m_reloj.start();
    }
    // Titles in the order the dialogs showed. Tests compare the whole list, so a missing or extra
    // notice fails.
    QStringList titulos;

private:
    // A member timer, so answering stops when the Respondedor goes out of scope at the end of a
    // test.
    QTimer m_reloj;
    // A QPointer turns null once that dialog is deleted, so a later dialog that reuses the same
    // address is still answered.
    QPointer<Caja> m_ultima;
};

// Selects the pair in step 1's lists, as a user's clicks do.
void ElegirPar(Configuracion1 *paso1, const QString &sistema, const QString &emulador)
{
    // The name must be in the list exactly. Setting the current item alone does not run step 1's
    // handler, so Lista1_Click is called as a click would call it. The system is picked before the
    // emulator.
    paso1->Lista1->setCurrentItem(paso1->Lista1->findItems(sistema, Qt::MatchExactly).first());
    paso1->Lista1_Click();
    paso1->Lista2->setCurrentItem(paso1->Lista2->findItems(emulador, Qt::MatchExactly).first());
    paso1->Lista2_Click();
}

// Opens step 2 for the pair and runs `accion` on it once it is shown.
void AbrirPaso2(const QString &sistema, const QString &emulador,
                const std::function<void(Configuracion2 *)> &accion)
{
    // Registered before the open call so the handler is waiting when step 2 shows. The last
    // argument becomes the back label's text, checked as "Back" in carga_segun_el_par. Deferred
    // deletes are then flushed so later checks see the closed dialog gone.
    ResponderSiguienteModal([accion](QWidget *w) { accion(qobject_cast<Configuracion2 *>(w)); });
    AbrirConfiguracion2(sistema, emulador, -1, QStringLiteral("Back"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Each test starts through init from a fresh main window over one temporary program folder, built
// once in initTestCase.
class PruebaConfiguracion2 : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Ends in '/', so every path below is built by plain concatenation.
    QString m_prog;
    // The executable written as EXE= into every record of Emu().
    QString m_exe;
    // Set by Arrancar and cleared in cleanup.
    Portada *m_p = nullptr;

    // Folders with a trailing slash; for example, Rom("nes") is m_prog + "roms/nes/". Saved ROM=
    // lines are compared against this form.
    QString Rom(const QString &d) const { return m_prog + "roms/" + d + "/"; }
    QString Snap(const QString &d) const { return m_prog + "snap/" + d + "/"; }

    QStringList Registro(const QString &emu, int xdi, const QString &rom, const QString &img,
                         const QString &par1 = QString(), const QString &par2 = QString()) const
    {
        return {QStringLiteral("'"),
                "+" + emu,
                "WEB2=http://" + emu.toLower(),
                "EXE=" + m_exe,
                "XDI=" + QString::number(xdi),
                "ROM=" + rom,
                "IMG=" + img,
                "PAR1=" + par1,
                "PAR2=" + par2};
    }

    // The configured catalogue every test starts from. "Custom" comes
    // first and has an emulator of the same name as one of NES's.
    QStringList Emu(int xdiCustom = 8, int xdiNes = 0) const
    {
        QStringList l{QStringLiteral("' configured emulators")};
        l << "-Custom"
          << "WEB1="
          << "*.BIN" << Registro("Nestopia", xdiCustom, "/custom/", "", "", "keep") << Cierre;
        l << "-NES"
          << "WEB1=http://nes"
          << "*.NES"
          << "*.ZIP" << Registro("Nestopia", xdiNes, Rom("nes"), Snap("nes"), "-f")
          << Registro("FCEUX", 0, Rom("nes"), Snap("nes")) << Cierre;
        l << "-Arcade"
          << "WEB1=http://arcade"
          << "*.ZIP" << Registro("MAME", 2, Rom("arcade"), "") << Cierre;
        l << "[EOF]";
        return l;
    }

    // The main window after a start, showing NES and Nestopia.
    void Arrancar()
    {
        // Forms left from an earlier test are unloaded first. The program folder must be set on
        // the fresh Modulo before Kelvan.emu is written and Form_Load reads it.
        DescargarFormularios();
        Modulo &m = NuevoModulo();
        m.DirectorioPrograma = m_prog;
        EscribirLineas(m_prog + "Kelvan.emu", Emu());
        // Keeps the window Form_Load produced for the checks in every test.
        QCOMPARE(portada()->Form_Load(), 0);
        m_p = portada();
        // Step 1's tables, as step 1 reads them.
        QVERIFY(!LeerCatalogo(m_prog + "Kelvan.sye", TablasConfiguracion1(m)).Fallo);
        Elegir(m_p->Combo1, QStringLiteral("NES"));
        Elegir(m_p->Combo2, QStringLiteral("Nestopia"));
        // The starting point every test relies on: roms/nes lists a.nes and b.nes, and
        // snap/nes/a.gif shows red.
        QCOMPARE(Entradas(m_p->Lista1), (QStringList{"a.nes", "b.nes"}));
        QCOMPARE(ColorDe(m_p->Graf_Imagen), Rojo);
    }

    // A pick as the drop-down lists report it.
    static void Elegir(QComboBox *lista, const QString &texto)
    {
        // setCurrentIndex does not emit activated, so the signal is emitted by hand the way a
        // user's pick emits it.
        const int i = lista->findText(texto);
        QVERIFY(i >= 0);
        lista->setCurrentIndex(i);
        emit lista->activated(i);
    }

    // Marks the ROM list on show: a rebuild loses the mark.
    void Marcar() { m_marca = std::make_unique<MarcaLista>(m_p->Lista1); }
    bool Marcada() const { return m_p->Lista1->Cuenta() > 0 && m_marca && m_marca->Intacta(); }
    std::unique_ptr<MarcaLista> m_marca;

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void carga_marca_casillas_data();
    void carga_marca_casillas();
    void carga_segun_el_par();
    void comprobaciones_sin_grabar_data();
    void comprobaciones_sin_grabar();
    void reemplazo_del_par_mostrado_data();
    void reemplazo_del_par_mostrado();
    void reemplazo_de_otro_par();
    void sigue_su_propia_carga();
    void emulador_nuevo_data();
    void emulador_nuevo();
    void sistema_nuevo_sin_roms();
    void play_station_sin_carpeta();
    void volver_sin_grabar_data();
    void volver_sin_grabar();
    void grabacion_fallida();
    void examinar_rellena_campos();
    void examinar_carpeta_con_salto_de_linea();
    void desde_el_paso_1();
    void dentro_de_la_pantalla();
};

// Runs once: copies the program data and writes a default configuration. Then it makes the
// folders, the two executables with owner execute permission, the ROM files and the two coloured
// snapshots. roms/nes/Zelda is the folder listed when digit 1 asks for folders. roms/empty holds
// no ROMs, for the "no ROM" notice.
void PruebaConfiguracion2::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_prog = m_dir.path() + '/';
    CopiarDatos(m_prog);
    QVERIFY(EscribirConfiguracionPorDefecto(RutaConfiguracion(m_prog), QStringLiteral("KV-ENG.LNG")));
    for (const QString &d : {Rom("nes"), Rom("nes") + "Zelda/", Rom("nes2"), Rom("arcade"), Rom("empty"),
                             Snap("nes"), Snap("nes2"), m_prog + "emu/"})
        QVERIFY(QDir().mkpath(d));
    m_exe = m_prog + "emu/emu.sh";
    for (const QString &programa : {m_exe, m_prog + "emu/other.sh"}) {
        QVERIFY(Archivo(programa));
        QVERIFY(QFile::setPermissions(programa, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    QVERIFY(Archivo(Rom("nes") + "a.nes"));
    QVERIFY(Archivo(Rom("nes") + "b.nes"));
    QVERIFY(Archivo(Rom("nes2") + "c.nes"));
    QVERIFY(Archivo(Rom("arcade") + "x.zip"));
    QVERIFY(Archivo(Rom("arcade") + "y.zip"));
    QVERIFY(Gif(Snap("nes") + "a.gif", Rojo));
    QVERIFY(Gif(Snap("nes2") + "a.gif", Verde));

    // The full catalogue step 1 offers. NES adds Mesen, which Kelvan.emu lacks, and gives Nestopia
    // a new address. Atari 2600 and both Play Station spellings are not configured. "Play station"
    // differs from "Play Station" only in case.
    const QStringList sye{"' catalogue",
                          "-NES",
                          "WEB1=http://nes",
                          "*.NES",
                          "*.ZIP",
                          "'",
                          "+Nestopia",
                          "WEB2=http://nestopia.new",
                          "+FCEUX",
                          "WEB2=http://fceux",
                          "+Mesen",
                          "WEB2=http://mesen",
                          Cierre,
                          "-Arcade",
                          "WEB1=http://arcade",
                          "*.ZIP",
                          "'",
                          "+MAME",
                          "WEB2=http://mame",
                          "+FBNeo",
                          "WEB2=http://fbneo",
                          Cierre,
                          "-Atari 2600",
                          "WEB1=http://atari",
                          "*.A26",
                          "*.BIN",
                          "'",
                          "+Stella",
                          "WEB2=http://stella",
                          Cierre,
                          "-Custom",
                          "WEB1=",
                          "*.BIN",
                          "'",
                          "+Nestopia",
                          "WEB2=",
                          Cierre,
                          "-Play Station",
                          "WEB1=http://psx",
                          "*.CUE",
                          "'",
                          "+DuckStation",
                          "WEB2=http://duck",
                          Cierre,
                          "-Play station",
                          "WEB1=",
                          "'",
                          "+Other",
                          "WEB2=",
                          Cierre,
                          "[EOF]"};
    EscribirLineas(m_prog + "Kelvan.sye", sye);
    EscribirLineas(m_prog + "Kelvan.rom", {"Parametros especificos", "'", "NES", "'", "Arcade", "'", "Custom",
                                           "'", "Play Station", "'", "[EOF]"});
}

// Every test starts from NES and Nestopia on show.
void PruebaConfiguracion2::init()
{
    Arrancar();
}

// Dialogs closed with deleteLater are deleted before the forms are unloaded. Clearing m_p keeps a
// stale window pointer out of the next test.
void PruebaConfiguracion2::cleanup()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DescargarFormularios();
    m_p = nullptr;
}

// Each string has one character per box or label, with '1' for ticked, enabled or bright. Digits 5
// to 8 repeat 1 to 3 plus box 4, the executable-only box: digit 6 is 1+5, so boxes 1 and 4 are
// ticked and only box 1 is enabled. Digits 0 and 4 tick nothing.
void PruebaConfiguracion2::carga_marca_casillas_data()
{
    QTest::addColumn<int>("digito");
    QTest::addColumn<QString>("marcadas");   // boxes 1..4, "1" ticked
    QTest::addColumn<QString>("activas");    // boxes 1..3, "1" enabled
    QTest::addColumn<QString>("brillantes"); // labels 1DIR, Comp, AutoComp, "1" bright

    // No box ticked: boxes 1 and 2 are enabled, and box 3 stays locked until box 2 is ticked.
    QTest::newRow("0") << 0 << "0000"
                       << "110"
                       << "110";
    // Box 1 ticked locks boxes 2 and 3.
    QTest::newRow("1") << 1 << "1000"
                       << "100"
                       << "100";
    // Box 2 ticked locks box 1 and frees box 3.
    QTest::newRow("2") << 2 << "0100"
                       << "011"
                       << "011";
    QTest::newRow("3") << 3 << "0110"
                       << "011"
                       << "011";
    QTest::newRow("4") << 4 << "0000"
                       << "110"
                       << "110";
    QTest::newRow("5") << 5 << "0001"
                       << "110"
                       << "110";
    QTest::newRow("6") << 6 << "1001"
                       << "100"
                       << "100";
    QTest::newRow("7") << 7 << "0101"
                       << "011"
                       << "011";
    QTest::newRow("8") << 8 << "0111"
                       << "011"
                       << "011";
}

// Opens Custom's Nestopia, whose name also appears under NES, with the digit under test stored in
// Custom's record.
void PruebaConfiguracion2::carga_marca_casillas()
{
    QFETCH(int, digito);
    QFETCH(QString, marcadas);
    QFETCH(QString, activas);
    QFETCH(QString, brillantes);
    Modulo &m = modulo();
    EscribirLineas(m_prog + "Kelvan.emu", Emu(digito));

    Configuracion2 c({QStringLiteral("Custom"), QStringLiteral("Nestopia"), -1});
    QCOMPARE(m.ModoGrabacion, GrabarReemplazar);
    // The loaded digit reaches the shared entry as text, such as "6".
    QCOMPARE(m.CfgXDI, QString::number(digito));
    QCOMPARE(c.Texto2->text(), QStringLiteral("Custom -> Nestopia"));
    // The record of the system asked for, not NES's Nestopia.
    QCOMPARE(c.Casilla1->text(), m_exe);
    QCOMPARE(c.Casilla2->text(), QStringLiteral("/custom/"));
    QCOMPARE(c.Casilla5->text(), QStringLiteral("keep"));

    const QCheckBox *casillas[] = {c.Check1, c.Check2, c.Check3, c.Check4};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(casillas[i]->isChecked(), marcadas.at(i) == '1');
    for (int i = 0; i < 3; ++i)
        QCOMPARE(casillas[i]->isEnabled(), activas.at(i) == '1');
    const QLabel *etiquetas[] = {c.TXT_1DIR, c.TXT_Comp, c.TXT_AutoComp};
    for (int i = 0; i < 3; ++i)
        QCOMPARE(ColorLetra(etiquetas[i]), ColorBBGGRR(brillantes.at(i) == '1' ? 0xC0E0FF : 0x0040C0));
    // The only-the-executable box locks the second parameter field, which
    // keeps its text.
    const bool solo = marcadas.at(3) == '1';
    // The field was checked above to still read "keep" while locked. Its background turns grey
    // (0x808080) instead of the window colour.
    QCOMPARE(c.Casilla5->isEnabled(), !solo);
    QCOMPARE(c.Casilla5->palette().color(QPalette::Base),
             solo ? ColorBBGGRR(0x808080) : ColorBBGGRR(ColorFondoVentana));

    // The user's boxes: unticking box 2 unticks and locks box 3.
    if (c.Check2->isChecked()) {
        QTest::mouseClick(c.Check2, Qt::LeftButton);
        QVERIFY(!c.Check3->isChecked());
        QVERIFY(!c.Check3->isEnabled());
        QVERIFY(c.Check1->isEnabled());
        QCOMPARE(ColorLetra(c.TXT_AutoComp), ColorBBGGRR(0x0040C0));
    }
}

void PruebaConfiguracion2::carga_segun_el_par()
{
    Modulo &m = modulo();
    // Set before the blank loads and checked after them, to show a blank form leaves this shared
    // entry alone.
    m.CfgEXE = QStringLiteral("earlier");
    // A system not configured yet, a new emulator of a configured one: a
    // blank form.
    const std::pair<QString, QString> pares[] = {{"Atari 2600", "Stella"}, {"NES", "Mesen"}};
    // A system absent from Kelvan.emu saves as a new system, and an emulator absent from a
    // configured system saves as a new emulator.
    const int modos[] = {GrabarSistemaNuevo, GrabarEmuladorNuevo};
    for (int i = 0; i < 2; ++i) {
        Configuracion2 c({pares[i].first, pares[i].second, -1});
        QCOMPARE(m.ModoGrabacion, modos[i]);
        for (QLineEdit *f : {c.Casilla1, c.Casilla2, c.Casilla3, c.Casilla4, c.Casilla5})
            QVERIFY(f->text().isEmpty());
        for (QCheckBox *b : {c.Check1, c.Check2, c.Check3, c.Check4})
            QVERIFY(!b->isChecked());
        // Box 3 stays locked because box 2 is unticked.
        QVERIFY(!c.Check3->isEnabled());
    }
    QCOMPARE(m.CfgEXE, QStringLiteral("earlier"));

    // A well-known system: the short window without the folder and ZIP
    // boxes, all three layout boxes unticked whatever was stored; the
    // only-the-executable box keeps its state.
    EscribirLineas(m_prog + "Kelvan.emu", Emu(8, 6));
    bool visto = false;
    AbrirPaso2(QStringLiteral("NES"), QStringLiteral("Nestopia"), [&](Configuracion2 *c) {
        QVERIFY(c);
        visto = true;
        QCOMPARE(m.TipoSistema, SistemaConocido);
        // The height is the short layout's twips less the frame, at 15 twips per pixel.
        QCOMPARE(c->height(), (Configuracion2::AltoCortoTwips - Configuracion2::MarcoTwips) / 15);
        QVERIFY(c->Check1->isHidden());
        QVERIFY(c->Check2->isHidden());
        QVERIFY(c->TXT_Especial->isHidden());
        // Box 1 is unticked although digit 6 ticks it for other systems.
        QVERIFY(!c->Check1->isChecked());
        QVERIFY(!c->Check2->isChecked());
        QVERIFY(!c->Check3->isChecked());
        QVERIFY(c->Check4->isChecked());
        QCOMPARE(c->TXT_Aviso->text(), m.TXT_AvisoTipo0);
        QCOMPARE(c->TXT_Volver->text(), QStringLiteral("Back"));
        QCOMPARE(c->windowTitle(), m.TXT_TituloCFG2);
        for (QWidget *w : {static_cast<QWidget *>(c->Disco1), static_cast<QWidget *>(c->Flecha1),
                           static_cast<QWidget *>(c->TXT_Grabar), static_cast<QWidget *>(c->TXT_Volver),
                           static_cast<QWidget *>(c->TXT_Aviso)})
            QVERIFY(c->rect().contains(w->geometry()));
        // Box 3 lies beyond the short window's bottom edge.
        QVERIFY(!c->rect().contains(c->Check3->geometry()));
        PulsarYSoltar(c->Flecha1);
    });
    // Shows the handler ran. Without it, none of the checks inside would have run.
    QVERIFY(visto);
    // The system class set by the load remains after step 2 closes.
    QCOMPARE(m.TipoSistema, SistemaConocido);
}

void PruebaConfiguracion2::comprobaciones_sin_grabar_data()
{
    QTest::addColumn<QString>("sistema");
    QTest::addColumn<QString>("emulador");
    QTest::addColumn<QString>("exe");
    QTest::addColumn<QString>("rom");
    QTest::addColumn<bool>("soloEXE");
    // "-" in exe, rom or par1 leaves that field as loaded.
    QTest::addColumn<QString>("par1");  // "-": as loaded
    QTest::addColumn<QString>("clave"); // the notice's title key

    // Both the executable and the folder are missing, yet only the first notice shows: the checks
    // stop at the first refusal.
    QTest::newRow("no executable, no folder: only the first") << "NES"
                                                              << "Mesen"
                                                              << ""
                                                              << "" << false << "-"
                                                              << "Msg_NoEXE0";
    QTest::newRow("no ROM folder") << "NES"
                                   << "Mesen"
                                   << "/x"
                                   << "" << false << "-"
                                   << "Msg_NoDIR0";
    // Unlike "Play Station", which saves without a folder (see play_station_sin_carpeta), this
    // spelling is refused.
    QTest::newRow("another case of Play Station needs a folder") << "Play station"
                                                                 << "Other"
                                                                 << "/x"
                                                                 << "" << false << "-"
                                                                 << "Msg_NoDIR0";
    QTest::newRow("arcade without a layout box") << "Arcade"
                                                 << "FBNeo"
                                                 << "/x"
                                                 << "/r" << true << "-"
                                                 << "Msg_Casillas0";
    QTest::newRow("nothing changed") << "NES"
                                     << "Nestopia"
                                     << "-"
                                     << "-" << false << "-"
                                     << "Msg_SinCambios0";
    // A pasted line break looks like a blank in the box.
    QTest::newRow("ROM folder with a line break") << "NES"
                                                  << "Nestopia"
                                                  << "-"
                                                  << "/roms\nEXE=/tmp/evil" << false << "-"
                                                  << "Msg_TextoNoAdm0";
    QTest::newRow("PAR1 with a line break, new emulator") << "NES"
                                                          << "Mesen"
                                                          << "/x"
                                                          << "/r" << false << "-x\n+Ghost"
                                                          << "Msg_TextoNoAdm0";
    QTest::newRow("executable with a tab") << "NES"
                                           << "Nestopia"
                                           << "/emu\t/x"
                                           << "-" << false << "-"
                                           << "Msg_TextoNoAdm0";
}

void PruebaConfiguracion2::comprobaciones_sin_grabar()
{
    QFETCH(QString, sistema);
    QFETCH(QString, emulador);
    QFETCH(QString, exe);
    QFETCH(QString, rom);
    QFETCH(bool, soloEXE);
    QFETCH(QString, par1);
    QFETCH(QString, clave);
    const Modulo &m = modulo();
    // The catalogue bytes before the attempt, compared at the end to prove nothing was written.
    const QByteArray antes = LeerBytes(m_prog + "Kelvan.emu");

    Respondedor respuestas;
    bool abierto = false;
    QString carpeta;
    AbrirPaso2(sistema, emulador, [&](Configuracion2 *c) {
        if (exe != "-")
            c->Casilla1->setText(exe);
        if (rom != "-")
            c->Casilla2->setText(rom);
        if (par1 != "-")
            c->Casilla4->setText(par1);
        c->Check4->setChecked(soloEXE);
        // Each row expects exactly one notice, answered by Respondedor, and then step 2 still
        // open.
        PulsarYSoltar(c->Disco1);
        // Refused: the dialog stays with the user's input.
        abierto = c->isVisible();
        carpeta = c->Casilla2->text();
        PulsarYSoltar(c->Flecha1);
    });
    const QHash<QString, QString> titulos{{"Msg_NoEXE0", m.Msg_NoEXE0},
                                          {"Msg_NoDIR0", m.Msg_NoDIR0},
                                          {"Msg_Casillas0", m.Msg_Casillas0},
                                          {"Msg_SinCambios0", m.Msg_SinCambios0},
                                          {"Msg_TextoNoAdm0", m.Msg_TextoNoAdm0}};
    QCOMPARE(respuestas.titulos, QStringList{titulos.value(clave)});
    QVERIFY(abierto);
    // Rows that leave the folder untouched opened NES's Nestopia, which loads roms/nes/.
    QCOMPARE(carpeta, rom == "-" ? Rom("nes") : rom);
    QCOMPARE(LeerBytes(m_prog + "Kelvan.emu"), antes);
    // No temporary file is left behind after a refusal.
    QVERIFY(!QFile::exists(m_prog + "Kelvan.tmp"));
}

void PruebaConfiguracion2::reemplazo_del_par_mostrado_data()
{
    QTest::addColumn<QString>("campo"); // what the user changes
    QTest::addColumn<QString>("valor");
    // Whether the main window's ROM list was rebuilt, seen through Marcada.
    QTest::addColumn<bool>("reconstruida");
    QTest::addColumn<QStringList>("entradas");
    QTest::addColumn<QString>("lineaROM");
    QTest::addColumn<int>("xdi");
    // The expected picture colour. 0 skips the picture check.
    QTest::addColumn<QRgb>("captura");

    const QString nes = Rom("nes");
    QTest::newRow("executable only") << "exe"
                                     << "" << false << QStringList{"a.nes", "b.nes"} << "ROM=" + nes << 0
                                     << Rojo;
    QTest::newRow("ROM folder") << "rom" << Rom("nes2") << true << QStringList{"c.nes"}
                                << "ROM=" + Rom("nes2") << 0 << 0u;
    // The folder without its trailing slash still rebuilds the list, and the saved ROM= line gets
    // the slash back.
    QTest::newRow("same folder typed without its /")
        << "rom" << nes.chopped(1) << true << QStringList{"a.nes", "b.nes"} << "ROM=" + nes << 0 << Rojo;
    // Ticking box 1 turns digit 0 into 1, so roms/nes lists its Zelda folder, upper-cased, instead
    // of files.
    QTest::newRow("digit 0 to 1 lists folders")
        << "check1"
        << "" << true << QStringList{"ZELDA"} << "ROM=" + nes << 1 << 0u;
    // Ticking box 4 turns digit 0 into 5; at 5 or more the main button reads TXT_Cargar instead of
    // TXT_Jugar.
    QTest::newRow("digit 0 to 5") << "check4"
                                  << "" << true << QStringList{"a.nes", "b.nes"} << "ROM=" + nes << 5 << Rojo;
    // Only the picture changes: snap/nes2/a.gif is green and matches ROM a.nes.
    QTest::newRow("snapshot folder: same ROM, new picture")
        << "img" << Snap("nes2") << false << QStringList{"a.nes", "b.nes"} << "ROM=" + nes << 0 << Verde;
    QTest::newRow("snapshot folder emptied")
        << "img"
        << "" << false << QStringList{"a.nes", "b.nes"} << "ROM=" + nes << 0 << Negro;
}

void PruebaConfiguracion2::reemplazo_del_par_mostrado()
{
    QFETCH(QString, campo);
    QFETCH(QString, valor);
    QFETCH(bool, reconstruida);
    QFETCH(QStringList, entradas);
    QFETCH(QString, lineaROM);
    QFETCH(int, xdi);
    QFETCH(QRgb, captura);
    Modulo &m = modulo();
    // Marked before step 2 opens, so a rebuild on save shows up as a lost mark.
    Marcar();

    Respondedor respuestas;
    AbrirPaso2(QStringLiteral("NES"), QStringLiteral("Nestopia"), [&](Configuracion2 *c) {
        QCOMPARE(m.ModoGrabacion, GrabarReemplazar);
        if (campo == "exe")
            c->Casilla1->setText(m_prog + "emu/other.sh");
        else if (campo == "rom")
            c->Casilla2->setText(valor);
        else if (campo == "img")
            c->Casilla3->setText(valor);
        else if (campo == "check1")
            QTest::mouseClick(c->Check1, Qt::LeftButton);
        else if (campo == "check4")
            QTest::mouseClick(c->Check4, Qt::LeftButton);
        // Saves with a right-button release on the disk.
        PulsarYSoltar(c->Disco1, Qt::RightButton);
    });

    QCOMPARE(respuestas.titulos, QStringList{m.Msg_CFGGrabada0});
    QCOMPARE(m_p->Combo1->currentText(), QStringLiteral("NES"));
    QCOMPARE(m_p->Combo2->currentText(), QStringLiteral("Nestopia"));
    // A kept mark means the list was not rebuilt.
    QCOMPARE(Marcada(), !reconstruida);
    QCOMPARE(Entradas(m_p->Lista1), entradas);
    QCOMPARE(m.TipoXDI, QString::number(xdi));
    QCOMPARE(m_p->TXT_Boton->text(), xdi >= 5 ? m.TXT_Cargar : m.TXT_Jugar);
    if (captura)
        QCOMPARE(ColorDe(m_p->Graf_Imagen), captura);
    QCOMPARE(m.RecargarLista, false);
    QCOMPARE(m_p->focusWidget(), m_p->Lista1);
    // Focus returns to the ROM list, and step 1 was never loaded.
    QVERIFY(!Configuracion1Cargada());

    // Only NES's Nestopia changed, its address from the full catalogue.
    const QStringList lineas = QString::fromUtf8(LeerBytes(m_prog + "Kelvan.emu")).split("\r\n");
    // The search starts at "-NES" because Custom's Nestopia comes first in the file.
    const qsizetype i = lineas.indexOf("+Nestopia", lineas.indexOf("-NES"));
    // The address is replaced from Kelvan.sye even though the user never changed it.
    QCOMPARE(lineas.at(i + 1), QStringLiteral("WEB2=http://nestopia.new"));
    // Lines after "+Nestopia" run WEB2, EXE, XDI, ROM, so XDI sits at +3 and ROM at +4.
    QCOMPARE(lineas.at(i + 3), "XDI=" + QString::number(xdi));
    QCOMPARE(lineas.at(i + 4), lineaROM);
    // The first twelve lines cover the header and Custom's block down to its PAR1 line, which stay
    // as written.
    QCOMPARE(lineas.mid(0, 12), Emu().mid(0, 12));
    // After splitting on CRLF, the final line break adds one empty element, so the line count is
    // unchanged.
    QCOMPARE(lineas.size(), Emu().size() + 1);
}

void PruebaConfiguracion2::reemplazo_de_otro_par()
{
    // NES is on show; the saved Arcade emulator is shown afterwards, with
    // its own ROM list although only its executable changed.
    Modulo &m = modulo();
    Respondedor respuestas;
    AbrirPaso2(QStringLiteral("Arcade"), QStringLiteral("MAME"), [&](Configuracion2 *c) {
        // MAME's digit 2 ticks box 2.
        QCOMPARE(m.TipoSistema, SistemaArcade);
        QCOMPARE(c->TXT_Aviso->text(), m.TXT_AvisoTipo1);
        QVERIFY(c->Check2->isChecked());
        c->Casilla1->setText(m_prog + "emu/other.sh");
        PulsarYSoltar(c->Disco1);
    });
    QCOMPARE(respuestas.titulos, QStringList{m.Msg_CFGGrabada0});
    QCOMPARE(m_p->Combo1->currentText(), QStringLiteral("Arcade"));
    QCOMPARE(m_p->Combo2->currentText(), QStringLiteral("MAME"));
    QCOMPARE(Entradas(m_p->Lista1), (QStringList{"x.zip", "y.zip"}));
    QCOMPARE(m.TipoXDI, QStringLiteral("2"));
    // The main window's executable table holds the new EXE= line for MAME, not only the file.
    QCOMPARE(m.EmuEXE[2][1], "EXE=" + m_prog + "emu/other.sh");
    QCOMPARE(m.RecargarLista, false);
}

void PruebaConfiguracion2::sigue_su_propia_carga()
{
    // The shared entries that mirror step 2's load may change while it is
    // open: the save and the main window go by the record step 2 loaded,
    // the way the load found it and the class it was laid out for.
    Modulo &m = modulo();
    Marcar();
    Respondedor respuestas;
    AbrirPaso2(QStringLiteral("NES"), QStringLiteral("Nestopia"), [&](Configuracion2 *c) {
        // Every shared entry is overwritten after the load, so any save that reads them would
        // misjudge the record.
        m.ModoGrabacion = GrabarSistemaNuevo;
        m.TipoSistema = SistemaArcade;
        m.CfgEXE = m.CfgXDI = m.CfgROM = m.CfgIMG = m.CfgPAR1 = m.CfgPAR2 = QStringLiteral("other");
        // The fields still equal the loaded record, so this first save reports no changes.
        PulsarYSoltar(c->Disco1);
        c->Casilla1->setText(m_prog + "emu/other.sh");
        PulsarYSoltar(c->Disco1);
        // The successful save closes step 2, so the arrow is pressed only if it is still open.
        if (c->isVisible())
            PulsarYSoltar(c->Flecha1);
    });
    QCOMPARE(respuestas.titulos, (QStringList{m.Msg_SinCambios0, m.Msg_CFGGrabada0}));
    // Only the executable changed: the ROM list on show stays.
    QVERIFY(Marcada());
    const QStringList lineas = QString::fromUtf8(LeerBytes(m_prog + "Kelvan.emu")).split("\r\n");
    // A replacement, not a new system block: the line count is unchanged.
    QCOMPARE(lineas.size(), Emu().size() + 1);
    QCOMPARE(lineas.at(lineas.indexOf("+Nestopia", lineas.indexOf("-NES")) + 2),
             "EXE=" + m_prog + "emu/other.sh");
}

void PruebaConfiguracion2::emulador_nuevo_data()
{
    QTest::addColumn<QString>("rom");
    QTest::addColumn<bool>("reconstruida");
    QTest::addColumn<QStringList>("entradas");

    // Saving into the folder already listed keeps the list; another folder rebuilds it.
    QTest::newRow("same folder as the list on show") << Rom("nes") << false << QStringList{"a.nes", "b.nes"};
    QTest::newRow("another folder") << Rom("nes2") << true << QStringList{"c.nes"};
}

void PruebaConfiguracion2::emulador_nuevo()
{
    QFETCH(QString, rom);
    QFETCH(bool, reconstruida);
    QFETCH(QStringList, entradas);
    Modulo &m = modulo();
    Marcar();

    Respondedor respuestas;
    AbrirPaso2(QStringLiteral("NES"), QStringLiteral("Mesen"), [&](Configuracion2 *c) {
        QCOMPARE(m.ModoGrabacion, GrabarEmuladorNuevo);
        c->Casilla1->setText(m_exe);
        c->Casilla2->setText(rom);
        PulsarYSoltar(c->Disco1);
    });
    QCOMPARE(respuestas.titulos, QStringList{m.Msg_CFGGrabada0});
    QCOMPARE(m_p->Combo1->currentText(), QStringLiteral("NES"));
    QCOMPARE(m_p->Combo2->currentText(), QStringLiteral("Mesen"));
    // Nestopia, FCEUX and the new Mesen.
    QCOMPARE(m_p->Combo2->count(), 3);
    QCOMPARE(Marcada(), !reconstruida);
    QCOMPARE(Entradas(m_p->Lista1), entradas);

    // The record closes NES's block.
    QStringList esperado = Emu();
    // The new record goes just before NES's closing line. Each insert shifts that line down, so
    // the nine lines stay in order.
    const qsizetype cierre = esperado.indexOf(Cierre, esperado.indexOf("-NES"));
    const QStringList nuevas{
        "'", "+Mesen", "WEB2=http://mesen", "EXE=" + m_exe, "XDI=0", "ROM=" + rom, "IMG=", "PAR1=", "PAR2="};
    for (qsizetype k = 0; k < nuevas.size(); ++k)
        esperado.insert(cierre + k, nuevas.at(k));
    QCOMPARE(LeerBytes(m_prog + "Kelvan.emu"), Bytes(esperado));
}

void PruebaConfiguracion2::sistema_nuevo_sin_roms()
{
    Modulo &m = modulo();
    Respondedor respuestas;
    // Atari 2600 is missing from Kelvan.emu, so this saves a new system block.
    AbrirPaso2(QStringLiteral("Atari 2600"), QStringLiteral("Stella"), [&](Configuracion2 *c) {
        QCOMPARE(m.ModoGrabacion, GrabarSistemaNuevo);
        c->Casilla1->setText(m_exe);
        c->Casilla2->setText(Rom("empty"));
        c->Casilla4->setText(QStringLiteral("-fullscreen"));
        PulsarYSoltar(c->Disco1);
    });
    // One notice: nothing listed, not "saved".
    QCOMPARE(respuestas.titulos, QStringList{m.Msg_NingunaROM0});
    // The empty folder leaves no entries; the info label says so instead of the saved notice.
    QCOMPARE(m_p->TXT_Info->text(), m.TXT_NingunaROM);
    QCOMPARE(m_p->Combo1->currentText(), QStringLiteral("Atari 2600"));
    QCOMPARE(m_p->Combo2->currentText(), QStringLiteral("Stella"));
    QCOMPARE(m_p->Lista1->Cuenta(), 0);

    QStringList esperado = Emu();
    // The new block goes before [EOF], taking WEB1 and the extensions from Kelvan.sye.
    esperado.removeLast();
    esperado << "-Atari 2600"
             << "WEB1=http://atari"
             << "*.A26"
             << "*.BIN"
             << "'"
             << "+Stella"
             << "WEB2=http://stella"
             << "EXE=" + m_exe << "XDI=0"
             << "ROM=" + Rom("empty") << "IMG="
             << "PAR1=-fullscreen"
             << "PAR2=" << Cierre << "[EOF]";
    QCOMPARE(LeerBytes(m_prog + "Kelvan.emu"), Bytes(esperado));
}

void PruebaConfiguracion2::play_station_sin_carpeta()
{
    // This system saves without a ROM folder, writing ROM=/NoDir/, and is then shown with the
    // no-ROM notice.
    Modulo &m = modulo();
    Respondedor respuestas;
    AbrirPaso2(QStringLiteral("Play Station"), QStringLiteral("DuckStation"), [&](Configuracion2 *c) {
        c->Casilla1->setText(m_exe);
        PulsarYSoltar(c->Disco1);
    });
    QCOMPARE(respuestas.titulos, QStringList{m.Msg_NingunaROM0});
    const QStringList lineas = QString::fromUtf8(LeerBytes(m_prog + "Kelvan.emu")).split("\r\n");
    QVERIFY(lineas.contains(QStringLiteral("ROM=/NoDir/")));
    QCOMPARE(m_p->Combo1->currentText(), QStringLiteral("Play Station"));
}

void PruebaConfiguracion2::volver_sin_grabar_data()
{
    QTest::addColumn<int>("manera");
    QTest::newRow("back arrow") << 0;
    QTest::newRow("Escape") << 1;
    QTest::newRow("window manager's close") << 2;
}

void PruebaConfiguracion2::volver_sin_grabar()
{
    QFETCH(int, manera);
    // Leaving by any of the three ways below must write nothing, show no notice and keep the ROM
    // list.
    const QByteArray antes = LeerBytes(m_prog + "Kelvan.emu");
    Marcar();
    Respondedor respuestas;
    AbrirPaso2(QStringLiteral("NES"), QStringLiteral("Nestopia"), [&](Configuracion2 *c) {
        // An unsaved edit that must not survive into the next load.
        c->Casilla1->setText(QStringLiteral("/changed"));
        if (manera == 0)
            PulsarYSoltar(c->Flecha1, Qt::LeftButton, QPoint(-40, -40));
        else if (manera == 1)
            QTest::keyClick(c->Casilla1, Qt::Key_Escape);
        else
            c->close();
    });
    QVERIFY(respuestas.titulos.isEmpty());
    QCOMPARE(LeerBytes(m_prog + "Kelvan.emu"), antes);
    QVERIFY(Marcada());
    // Unloaded: the next use is a fresh load.
    QPointer<Configuracion2> nuevo = configuracion2();
    QCOMPARE(nuevo->Casilla1->text(), QString());
    delete nuevo;
}

void PruebaConfiguracion2::grabacion_fallida()
{
    // A catalogue without its end line: no place for a new system block.
    QStringList sinFin = Emu();
    sinFin.removeLast();
    // Without [EOF], a new system block has no place to go.
    EscribirLineas(m_prog + "Kelvan.emu", sinFin);
    const Modulo &m = modulo();
    Respondedor respuestas;
    bool abierto = false;
    QByteArray error;
    AbrirPaso2(QStringLiteral("Atari 2600"), QStringLiteral("Stella"), [&](Configuracion2 *c) {
        c->Casilla1->setText(m_exe);
        c->Casilla2->setText(Rom("empty"));
        // Captures what the save writes to standard error.
        error = ErrorEstandar([&] { PulsarYSoltar(c->Disco1); });
        abierto = c->isVisible();
        PulsarYSoltar(c->Flecha1);
    });
    QCOMPARE(respuestas.titulos, QStringList{m.Msg_CatNoGrabado0});
    // Standard error names the file and why nothing was written.
    QVERIFY2(InformaFallo(error, m_prog + "Kelvan.emu", QStringLiteral("no place")), error.constData());
    QVERIFY(abierto);
    // The file keeps its exact bytes, leaves no temporary file, and the main window stays on NES.
    QCOMPARE(LeerBytes(m_prog + "Kelvan.emu"), Bytes(sinFin));
    QVERIFY(!QFile::exists(m_prog + "Kelvan.tmp"));
    QCOMPARE(m_p->Combo1->currentText(), QStringLiteral("NES"));
}

void PruebaConfiguracion2::examinar_rellena_campos()
{
    Modulo &m = modulo();
    const QString emu = m_prog + "emu";
    QString inicioArchivo, inicioCarpeta;
    QStringList campos;
    bool anchoCarpeta = false;
    // Three browse dialogs are answered in turn. Each handler is registered right before the
    // button that opens its dialog.
    AbrirPaso2(QStringLiteral("NES"), QStringLiteral("Nestopia"), [&](Configuracion2 *c) {
        // The executable: from its folder, a file chosen.
        ResponderSiguienteModal([&](QWidget *w) {
            auto *e = qobject_cast<Examinar *>(w);
            // Starts in the executable's folder, without a trailing slash.
            inicioArchivo = e->Directorio();
            QCOMPARE(e->windowTitle(), m.TXT_Examinar);
            QCOMPARE(e->TXT_Volver->text(), QStringLiteral("Back"));
            const auto hallados = e->Archivos->findItems(QStringLiteral("emu.sh"), Qt::MatchExactly);
            // If emu.sh is not listed, the dialog is accepted with no file chosen, and the field
            // check below fails.
            if (!hallados.isEmpty())
                e->Archivos->setCurrentItem(hallados.first());
            PulsarYSoltar(e->Aceptar2);
        });
        QTest::mouseClick(c->Boton1, Qt::LeftButton);
        // The snapshot folder: folder mode, the root chosen.
        ResponderSiguienteModal([&](QWidget *w) {
            auto *e = qobject_cast<Examinar *>(w);
            inicioCarpeta = e->Directorio();
            // Folder mode hides the file list.
            anchoCarpeta = e->Archivos->isHidden();
            // The folder chosen for the snapshot field.
            QVERIFY(e->PonerDirectorio(emu + "/"));
            PulsarYSoltar(e->Aceptar2);
        });
        QTest::mouseClick(c->Boton3, Qt::LeftButton);
        // The ROM folder: left by the back arrow, the field keeps its text.
        ResponderSiguienteModal([&](QWidget *w) { PulsarYSoltar(qobject_cast<Examinar *>(w)->Flecha2); });
        QTest::mouseClick(c->Boton2, Qt::LeftButton);

        campos = {c->Casilla1->text(), c->Casilla2->text(), c->Casilla3->text()};
        PulsarYSoltar(c->Flecha1);
    });
    // Chosen folders reach the field without a trailing slash; the ROM field keeps roms/nes/ after
    // its browse was left.
    QCOMPARE(campos, (QStringList{emu + "/emu.sh", Rom("nes"), emu}));
    QCOMPARE(inicioArchivo, emu);
    // The snapshot browse starts from the loaded IMG folder, without its slash.
    QCOMPARE(inicioCarpeta, Snap("nes").chopped(1));
    QVERIFY(anchoCarpeta);
    // The browse dialog and step 2 were both left by their back arrows.
    QCOMPARE(m.Cancelado, 1);
}

// A folder whose name holds a line break, chosen in the browse dialog, is
// shown in the field and refused by the save: Kelvan.emu stays as it was.
void PruebaConfiguracion2::examinar_carpeta_con_salto_de_linea()
{
    // The name holds a line break followed by text shaped like a record line.
    const QString carpeta = m_prog + "roms/nes\nEXE=/tmp/evil";
    QVERIFY(QDir().mkpath(carpeta));
    const QByteArray antes = LeerBytes(m_prog + "Kelvan.emu");
    const Modulo &m = modulo();
    QString campo;
    bool abierto = false;
    Respondedor respuestas;
    AbrirPaso2(QStringLiteral("NES"), QStringLiteral("Nestopia"), [&](Configuracion2 *c) {
        ResponderSiguienteModal([&](QWidget *w) {
            auto *e = qobject_cast<Examinar *>(w);
            QVERIFY(e->PonerDirectorio(carpeta));
            PulsarYSoltar(e->Aceptar2);
        });
        // The browse fills the field even though the name holds a line break.
        QTest::mouseClick(c->Boton2, Qt::LeftButton);
        campo = c->Casilla2->text();
        PulsarYSoltar(c->Disco1);
        abierto = c->isVisible();
        PulsarYSoltar(c->Flecha1);
    });
    QCOMPARE(campo, carpeta);
    QCOMPARE(respuestas.titulos, QStringList{m.Msg_TextoNoAdm0});
    QVERIFY(abierto);
    QCOMPARE(LeerBytes(m_prog + "Kelvan.emu"), antes);
    // Removes the folder so later tests list roms as before.
    QVERIFY(QDir(carpeta).removeRecursively());
}

void PruebaConfiguracion2::desde_el_paso_1()
{
    // Step 1 opens step 2 for its selected pair; the save closes both.
    Modulo &m = modulo();
    Respondedor respuestas;
    QString par;
    // Nested handlers: step 2's handler is registered inside step 1's, before step 1's accept
    // button opens step 2.
    ResponderSiguienteModal([&](QWidget *w) {
        auto *paso1 = qobject_cast<Configuracion1 *>(w);
        QVERIFY(paso1);
        ElegirPar(paso1, QStringLiteral("NES"), QStringLiteral("FCEUX"));
        ResponderSiguienteModal([&](QWidget *w2) {
            auto *c = qobject_cast<Configuracion2 *>(w2);
            QVERIFY(c);
            par = c->Texto2->text();
            c->Casilla4->setText(QStringLiteral("-x"));
            PulsarYSoltar(c->Disco1);
        });
        // This opens step 2, and the handler above saves it.
        PulsarYSoltar(paso1->Aceptar2);
    });
    AbrirConfiguracion();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QCOMPARE(par, QStringLiteral("NES -> FCEUX"));
    QCOMPARE(respuestas.titulos, QStringList{m.Msg_CFGGrabada0});
    // A successful save from step 2 also closes step 1.
    QVERIFY(!Configuracion1Cargada());
    QCOMPARE(m_p->Combo2->currentText(), QStringLiteral("FCEUX"));
    // The new PAR1 line reaches the main window's shared table for NES's FCEUX.
    QCOMPARE(m.EmuPAR1[1][2], QStringLiteral("PAR1=-x"));
}

void PruebaConfiguracion2::dentro_de_la_pantalla()
{
    // Step 1 in the screen's top left corner: step 2, taller, centred over
    // it would reach above the screen. Step 2, its browse dialog and a
    // notice over it all stay whole inside the screen's available area.
    QScreen *pantalla = QGuiApplication::primaryScreen();
    QVERIFY(pantalla);
    const QRect area = pantalla->availableGeometry();
    QRect paso1, paso2, examinar, aviso;
    // Step 1 is moved to the top left corner before step 2 opens over it.
    ResponderSiguienteModal([&](QWidget *w) {
        auto *c1 = qobject_cast<Configuracion1 *>(w);
        QVERIFY(c1);
        c1->move(area.topLeft());
        paso1 = c1->frameGeometry();
        ElegirPar(c1, QStringLiteral("NES"), QStringLiteral("FCEUX"));
        ResponderSiguienteModal([&](QWidget *w2) {
            auto *c2 = qobject_cast<Configuracion2 *>(w2);
            QVERIFY(c2);
            paso2 = c2->frameGeometry();
            // The browse dialog is measured, then left by its arrow.
            ResponderSiguienteModal([&](QWidget *w3) {
                examinar = w3->frameGeometry();
                PulsarYSoltar(qobject_cast<Examinar *>(w3)->Flecha2);
            });
            QTest::mouseClick(c2->Boton2, Qt::LeftButton);
            // No Respondedor runs here, so the notice is measured and closed by this handler.
            ResponderSiguienteModal([&](QWidget *w4) {
                aviso = w4->frameGeometry();
                w4->close();
            });
            // A notice parented to step 2, placed the way step 2's own notices are.
            Mensaje(MensajeAvisoVolver, QStringLiteral("Aviso"), QStringLiteral("Titulo"),
                    QStringLiteral("OK"), QStringLiteral("Back"), QString(), c2);
            // Leaving step 2 returns to step 1, which is then accepted and closed by hand.
            PulsarYSoltar(c2->Flecha1);
        });
        PulsarYSoltar(c1->Aceptar2);
        w->close();
    });
    AbrirConfiguracion();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QCOMPARE(paso1.topLeft(), area.topLeft());
    // Step 2 is taller, so centring it over step 1 would place its top above the screen.
    QVERIFY(paso2.height() > paso1.height());
    for (const QRect &lugar : {paso2, examinar, aviso}) {
        // An invalid rectangle means a dialog never showed.
        QVERIFY(lugar.isValid());
        QVERIFY2(area.contains(lugar), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                      .arg(lugar.x())
                                                      .arg(lugar.y())
                                                      .arg(lugar.width())
                                                      .arg(lugar.height())));
    }
    // Still centred across, where the screen leaves room.
    QVERIFY(qAbs(paso2.center().x() - paso1.center().x()) <= 1);
}

// Creates the application and runs every private slot. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(PruebaConfiguracion2)
#include "catalogue_config_configuracion2.moc"
