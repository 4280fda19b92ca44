// The system, emulator and ROM lists of the main window, driven as the user
// drives them, over a program folder with a configured catalogue, ROM
// folders, snapshots and ROM database records.
#include "ayuda_portada.h"
#include "ayuda_catalogo.h"
#include "ayuda_pruebas.h"

#include "core/Configuracion.h"
#include "core/InfoRom.h"
#include "core/Modulo.h"
#include "main_window/Aumento.h"
#include "main_window/Formularios.h"
#include "main_window/Portada.h"
#include "main_window/VistaTextos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QLabel>
#include <QLocale>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString g_exe;

// The separators of the count and information lines: the user's locale's.
QString Decimal()
{
    return QLocale::system().decimalPoint();
}

QString Miles()
{
    return QLocale::system().groupSeparator();
}

QStringList Emulador(const QString &nombre, int xdi, const QString &rom, const QString &img)
{
    return {QStringLiteral("'"),
            "+" + nombre,
            QStringLiteral("WEB2="),
            "EXE=" + g_exe,
            "XDI=" + QString::number(xdi),
            "ROM=" + rom,
            "IMG=" + img,
            QStringLiteral("PAR1="),
            QStringLiteral("PAR2=")};
}

constexpr QRgb Rojo = 0xffff0000;
constexpr QRgb Verde = 0xff00ff00;
constexpr QRgb Azul = 0xff0000ff;
constexpr QRgb Negro = 0xff000000;

} // namespace

class PruebaListas : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_prog;
    Portada *m_p = nullptr;

    // The window after a start with the first system and emulator saved.
    void Arrancar() { AbrirPortada(m_prog, m_p); }

    void VerificarCaptura(QRgb color)
    {
        QCOMPARE(ColorDe(m_p->Graf_Imagen), color);
        QCOMPARE(ColorDe(aumento()->Imagen), color);
        QCOMPARE(modulo().ImagenNegra, color == Negro ? 1 : 0);
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void arranque_y_seleccion_de_roms();
    void sistema_con_varios_emuladores();
    void mismo_directorio_en_otro_sistema_reconstruye();
    void construccion_apaga_controles_y_atiende_eventos();
    void rom_guardada_y_zoom_apagado();
    void rom_guardada_que_falta();
    void enter_juega_una_vez_data();
    void enter_juega_una_vez();
    void nombre_en_listado_data();
    void nombre_en_listado();
    void captura_que_no_es_archivo();
};

void PruebaListas::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_prog = m_dir.path() + '/';
    CopiarDatos(m_prog);
    QVERIFY(EscribirConfiguracionPorDefecto(RutaConfiguracion(m_prog), QStringLiteral("KV-ENG.LNG")));

    const QString nes = m_prog + "roms/nes/";
    const QString arcade = m_prog + "roms/arcade/";
    const QString vacio = m_prog + "roms/vacio/";
    const QString snapNes = m_prog + "snap/nes/";
    const QString snapArcade = m_prog + "snap/arcade/";
    for (const QString &d : {nes, arcade, vacio, snapNes, snapArcade, m_prog + "emu/"})
        QVERIFY(QDir().mkpath(d));
    // A stand-in emulator that does nothing.
    g_exe = m_prog + "emu/emu.sh";
    QVERIFY(!Guion(g_exe, "exit 0").isEmpty());

    // NES: two files described under other letter case, two not; one
    // without an extension of the system. 1,572,864 bytes listed.
    QVERIFY(ArchivoDeTamano(nes + "Game.nes", 1048576));
    QVERIFY(ArchivoDeTamano(nes + "Mario.NES", 262144));
    QVERIFY(ArchivoDeTamano(nes + "other.FDS", 131072));
    QVERIFY(ArchivoDeTamano(nes + "zelda.nes", 131072));
    QVERIFY(ArchivoDeTamano(nes + "readme.txt", 10));
    QVERIFY(Gif(snapNes + "mario.gif", Rojo));
    QVERIFY(Gif(snapNes + "other.GIF", Azul));
    // Arcade: archives, one skipped.
    QVERIFY(ArchivoDeTamano(arcade + "dkong.ZIP", 10485760));
    QVERIFY(ArchivoDeTamano(arcade + "pacman.zip", 1265664));
    QVERIFY(ArchivoDeTamano(arcade + "galaga.zip", 2048));
    QVERIFY(ArchivoDeTamano(arcade + "tool.7z", 100));
    QVERIFY(Gif(snapArcade + "pacman.gif", Verde));
    QVERIFY(Gif(snapArcade + "DKong.gif", Rojo));
    QVERIFY(Gif(snapArcade + "galaga.GIF", Azul));

    QStringList emu{QStringLiteral("' configured emulators")};
    emu << "-NES"
        << "WEB1="
        << "*.NES"
        << "*.FDS" << Emulador("Nestopia", 0, nes, snapNes) << Emulador("FCEU", 0, nes, snapNes)
        << Emulador("Loader", 5, nes, snapNes) << Emulador("Vacio", 0, vacio, snapNes) << Cierre;
    emu << "-Arcade"
        << "WEB1="
        << "*.ZIP" << Emulador("MAME", 2, arcade, snapArcade) << Cierre;
    // The NES emulator's very folder, under another system.
    emu << "-Famicom"
        << "WEB1="
        << "*.FDS" << Emulador("Disk", 0, nes, snapNes) << Cierre;
    emu << "[EOF]";
    EscribirLineas(m_prog + "Kelvan.emu", emu);

    const QStringList rom{"Parametros especificos",
                          "'",
                          "NES",
                          "GAME.NES,\"Super Game\"",
                          "MARIO.NES,\"Mario Bros, the game\"",
                          "'",
                          "Arcade",
                          "PACMAN,\"Pac-Man\"",
                          "DKONG,\"Donkey Kong\"",
                          "'",
                          "Famicom",
                          "'",
                          "[EOF]"};
    EscribirLineas(m_prog + "Kelvan.rom", rom);
}

void PruebaListas::init()
{
    Arrancar();
}

void PruebaListas::cleanup()
{
    DescargarFormularios();
    m_p = nullptr;
}

void PruebaListas::arranque_y_seleccion_de_roms()
{
    Modulo &m = modulo();
    // The saved first system and emulator: the sorted lists start at Arcade.
    QCOMPARE(m_p->Combo1->currentText(), QStringLiteral("Arcade"));
    QCOMPARE(m_p->Combo2->currentText(), QStringLiteral("MAME"));
    QCOMPARE(Entradas(m_p->Lista1), (QStringList{"Donkey Kong", "galaga.zip", "Pac-Man"}));
    QCOMPARE(m_p->TXT_InfoRoms->text(), "3 ROMS - 11" + Decimal() + "21MB");
    QCOMPARE(m.NumROMs, 3);
    QCOMPARE(m.ArchOrig, (QStringList{"dkong.ZIP", "galaga.zip", "pacman.zip", "tool.7z"}));
    QCOMPARE(m.BD.BDNombre, (QStringList{"PACMAN", "DKONG"}));
    QCOMPARE(m_p->TXT_Boton->text(), m.TXT_Jugar);
    QCOMPARE(m.TipoXDI, QStringLiteral("2"));

    // The first entry is selected, with its line and snapshot (the zoom
    // factor is not set yet at that moment).
    QCOMPARE(m_p->Lista1->FilaActual(), 0);
    QCOMPARE(m_p->TXT_Info->text(), QStringLiteral("DKONG.ZIP  10240Kb [ZIP]"));
    VerificarCaptura(Rojo);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    for (QWidget *c : m_p->ControlesLlenaLista())
        QVERIFY2(c->isEnabled(), qPrintable(c->objectName()));

    // The user's arrow keys: a described archive, then an undescribed one;
    // both snapshots are found whatever their letter case.
    m_p->Lista1->setFocus();
    QTest::keyClick(m_p->Lista1, Qt::Key_End);
    QCOMPARE(m_p->Lista1->currentIndex().data().toString(), QStringLiteral("Pac-Man"));
    QCOMPARE(m_p->TXT_Info->text(), QStringLiteral("PACMAN.ZIP  1236Kb [ZIP]"));
    VerificarCaptura(Verde);
    QTest::keyClick(m_p->Lista1, Qt::Key_Up);
    QCOMPARE(m_p->TXT_Info->text(), QStringLiteral("GALAGA.ZIP 2Kb [ZIP]"));
    VerificarCaptura(Azul);
    // A click on the first entry.
    const QRect r = m_p->Lista1->RectFila(0);
    QTest::mouseClick(m_p->Lista1->viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(m_p->Lista1->FilaActual(), 0);
    QCOMPARE(m_p->TXT_Info->text(), QStringLiteral("DKONG.ZIP  10240Kb [ZIP]"));
    VerificarCaptura(Rojo);
}

void PruebaListas::sistema_con_varios_emuladores()
{
    Modulo &m = modulo();
    Elegir(m_p->Combo1, QStringLiteral("NES"));
    // Several emulators: none chosen, the state cleared.
    QCOMPARE(m_p->Combo2->count(), 4);
    QCOMPARE(m_p->Combo2->currentIndex(), -1);
    QCOMPARE(m_p->Lista1->Cuenta(), 0);
    QCOMPARE(m_p->TXT_InfoRoms->text(), m.TXT_EmuNoSelec);
    QCOMPARE(m_p->TXT_Boton->text(), QStringLiteral("-----"));
    QCOMPARE(m_p->TXT_Info->text(), m.TXT_NingunaROM);
    QCOMPARE(ColorDe(m_p->Graf_Imagen), Negro);
    QCOMPARE(m_p->focusWidget(), m_p->Combo1);

    // The list, described entries under their descriptions (the database's
    // names differ in case from the files').
    Elegir(m_p->Combo2, QStringLiteral("FCEU"));
    QCOMPARE(Entradas(m_p->Lista1),
             (QStringList{"Mario Bros, the game", "other.FDS", "Super Game", "zelda.nes"}));
    QCOMPARE(m_p->TXT_InfoRoms->text(), "4 ROMS - 1" + Decimal() + "5MB");
    QCOMPARE(m_p->TXT_Boton->text(), m.TXT_Jugar);
    QCOMPARE(m_p->TXT_Info->text(), QStringLiteral("MARIO.NES 256Kb  [NOR]"));
    VerificarCaptura(Rojo);
    QCOMPARE(m_p->focusWidget(), m_p->Combo2);

    m_p->Lista1->setFocus();
    QTest::keyClick(m_p->Lista1, Qt::Key_Down);
    QCOMPARE(m_p->TXT_Info->text(), QStringLiteral("other.FDS 128Kb  [NOR]"));
    VerificarCaptura(Azul);
    QTest::keyClick(m_p->Lista1, Qt::Key_Down);
    QCOMPARE(m_p->TXT_Info->text(), "GAME.NES 1" + Miles() + "024Kb  [NOR]");
    VerificarCaptura(Negro);

    // Another emulator of the same folder and digit keeps the list as it
    // stands: same entries, same selection.
    const MarcaLista marca(m_p->Lista1);
    Elegir(m_p->Combo2, QStringLiteral("Nestopia"));
    QVERIFY(marca.Intacta());
    QCOMPARE(m_p->Lista1->FilaActual(), 2);
    QCOMPARE(m_p->TXT_InfoRoms->text(), "4 ROMS - 1" + Decimal() + "5MB");

    // Another digit rebuilds, and the caption follows it.
    Elegir(m_p->Combo2, QStringLiteral("Loader"));
    QCOMPARE(m_p->TXT_Boton->text(), m.TXT_Cargar);
    QCOMPARE(m.TipoXDI, QStringLiteral("5"));
    QCOMPARE(m_p->Lista1->Cuenta(), 4);
    QCOMPARE(m_p->Lista1->FilaActual(), 0);

    // An empty folder.
    Elegir(m_p->Combo2, QStringLiteral("Vacio"));
    QCOMPARE(m_p->Lista1->Cuenta(), 0);
    QCOMPARE(m.NumROMs, 0);
    QCOMPARE(m_p->TXT_InfoRoms->text(), QStringLiteral("0 ROMS - 0,00MB"));
    QCOMPARE(m_p->TXT_Info->text(), m.TXT_NingunaROM);
    QCOMPARE(ColorDe(m_p->Graf_Imagen), Negro);

    // The user's arrow key in the emulator list: back to a full folder.
    m_p->Combo2->setFocus();
    QTest::keyClick(m_p->Combo2, Qt::Key_Up);
    QCOMPARE(m_p->Combo2->currentText(), QStringLiteral("Nestopia"));
    QCOMPARE(m_p->Lista1->Cuenta(), 4);
    QCOMPARE(m_p->Lista1->FilaActual(), 0);
    QCOMPARE(m_p->TXT_Boton->text(), m.TXT_Jugar);
}

void PruebaListas::mismo_directorio_en_otro_sistema_reconstruye()
{
    Elegir(m_p->Combo1, QStringLiteral("NES"));
    Elegir(m_p->Combo2, QStringLiteral("Nestopia"));
    QCOMPARE(m_p->Lista1->Cuenta(), 4);

    // Famicom's only emulator has the very same "ROM=" line: its own
    // extensions and database section give another list.
    Elegir(m_p->Combo1, QStringLiteral("Famicom"));
    QCOMPARE(m_p->Combo2->currentText(), QStringLiteral("Disk"));
    QCOMPARE(Entradas(m_p->Lista1), (QStringList{"other.FDS"}));
    QCOMPARE(m_p->TXT_InfoRoms->text(), "1 ROMS - 0" + Decimal() + "13MB");
    QCOMPARE(m_p->TXT_Info->text(), QStringLiteral("other.FDS 128Kb  [NOR]"));
    QVERIFY(modulo().BD.BDNombre.isEmpty() || modulo().BD.BDNombre.first().isEmpty());
    QCOMPARE(m_p->focusWidget(), m_p->Combo1);

    // And back: NES is listed again once an emulator is chosen.
    Elegir(m_p->Combo1, QStringLiteral("NES"));
    QCOMPARE(m_p->Lista1->Cuenta(), 0);
    Elegir(m_p->Combo2, QStringLiteral("Nestopia"));
    QCOMPARE(m_p->Lista1->Cuenta(), 4);
}

void PruebaListas::construccion_apaga_controles_y_atiende_eventos()
{
    // The build lets pending events run once, with the controls off.
    bool atendido = false, apagados = false;
    QString cuenta;
    QTimer::singleShot(0, m_p, [&] {
        atendido = true;
        apagados = true;
        for (QWidget *c : m_p->ControlesLlenaLista())
            apagados = apagados && !c->isEnabled();
        cuenta = m_p->TXT_InfoRoms->text();
    });
    m_p->Llena_Lista();
    QVERIFY(atendido);
    QVERIFY(apagados);
    QCOMPARE(cuenta, QStringLiteral("..."));
    for (QWidget *c : m_p->ControlesLlenaLista())
        QVERIFY(c->isEnabled());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QCOMPARE(m_p->TXT_Info->palette().color(QPalette::WindowText), QColor(Qt::black));
    QCOMPARE(m_p->Lista1->Cuenta(), 3);
}

void PruebaListas::rom_guardada_y_zoom_apagado()
{
    Modulo &m = modulo();
    m.RestaurarRom = true;
    m.RomGuardada = QStringLiteral("Pac-Man");
    m_p->Llena_Lista();
    QCOMPARE(m_p->Lista1->currentIndex().data().toString(), QStringLiteral("Pac-Man"));
    QCOMPARE(m_p->TXT_Info->text(), QStringLiteral("PACMAN.ZIP  1236Kb [ZIP]"));
    VerificarCaptura(Verde);
    m.RestaurarRom = false;

    // The zoom switched off: the line is written, no snapshot is read and
    // the OFF light shows.
    m.FactorZoom = 0;
    m_p->BotonABJ->show();
    m_p->Lista1->setFocus();
    QTest::keyClick(m_p->Lista1, Qt::Key_Up);
    QCOMPARE(m_p->TXT_Info->text(), QStringLiteral("GALAGA.ZIP 2Kb [ZIP]"));
    VerificarCaptura(Negro);
    QVERIFY(!m_p->BotonARR->isHidden());
}

// A saved ROM that is gone selects nothing: the line keeps the caption of
// the list being filled, fitted to it as it was when it was put there.
void PruebaListas::rom_guardada_que_falta()
{
    Modulo &m = modulo();
    const QString antes = m.TXT_Añadiendo;
    const auto restaurar = qScopeGuard([&] {
        m.TXT_Añadiendo = antes;
        m.RestaurarRom = false;
    });
    // A caption a little wider than the line in the line's own font.
    const QLabel *info = m_p->TXT_Info;
    const QFontMetrics disenada(info->font());
    QString caption = QStringLiteral("Adding the ROMs to the list");
    while (disenada.horizontalAdvance(caption) <= info->contentsRect().width() * 21 / 20)
        caption += QLatin1Char('.');
    m.TXT_Añadiendo = caption;
    m.RestaurarRom = true;
    m.RomGuardada = QStringLiteral("Gone");
    m_p->Llena_Lista();

    QVERIFY(m_p->Lista1->Cuenta() > 0);
    QCOMPARE(m_p->Lista1->FilaActual(), -1);
    QCOMPARE(info->text(), caption);
    QVERIFY2(QFontMetrics(info->font()).horizontalAdvance(caption) <= info->contentsRect().width(),
             "the caption does not show whole");
}

void PruebaListas::enter_juega_una_vez_data()
{
    QTest::addColumn<bool>("sistemas");
    QTest::newRow("Combo1") << true;
    QTest::newRow("Combo2") << false;
}

void PruebaListas::enter_juega_una_vez()
{
    QFETCH(bool, sistemas);
    QComboBox *lista = sistemas ? m_p->Combo1 : m_p->Combo2;
    QSignalSpy jugadas(m_p, &Portada::jugarDesdeListas);
    // The launch's temporary folder inside the test's own.
    const QString temporal = m_prog + "tmp";
    QVERIFY(QDir().mkpath(temporal));
    const QByteArray tmpdirAnterior = qgetenv("TMPDIR");
    const bool habiaTmpdir = qEnvironmentVariableIsSet("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temporal));
    const auto restaurar = qScopeGuard([&] {
        if (habiaTmpdir)
            qputenv("TMPDIR", tmpdirAnterior);
        else
            qunsetenv("TMPDIR");
    });
    // A plain file ROM of an emulator that starts only its executable.
    Elegir(m_p->Combo1, QStringLiteral("NES"));
    Elegir(m_p->Combo2, QStringLiteral("Nestopia"));
    QCOMPARE(m_p->Lista1->Cuenta(), 4);
    // A Return that got past the list would reach the window too.
    struct Espia : QObject {
        int enters = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Return)
                ++enters;
            return false;
        }
    } espia;
    m_p->installEventFilter(&espia);
    lista->setFocus();
    QTest::keyClick(lista, Qt::Key_Return);
    QCOMPARE(jugadas.count(), 1);
    QCOMPARE(espia.enters, 0);
    // Other keys keep their use in the list.
    QTest::keyClick(lista, Qt::Key_End);
    QCOMPARE(lista->currentIndex(), lista->count() - 1);
    QCOMPARE(jugadas.count(), 1);
}

void PruebaListas::nombre_en_listado_data()
{
    // The listing as the ROM list keeps it: names as on disk, in the order
    // of their upper-cased forms, ties by the exact name.
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("other case") << "PACMAN.ZIP"
                                << "pacman.zip";
    QTest::newRow("exact") << "galaga.zip"
                           << "galaga.zip";
    QTest::newRow("exact among case twins") << "game.NES"
                                            << "game.NES";
    QTest::newRow("first twin") << "GAME.nes"
                                << "GAME.NES";
    QTest::newRow("missing") << "PAC.ZIP"
                             << "";
    QTest::newRow("empty") << ""
                           << "";
}

void PruebaListas::nombre_en_listado()
{
    QFETCH(QString, nombre);
    QFETCH(QString, esperado);
    const QStringList orig{"galaga.zip", "GAME.NES", "game.NES", "pacman.zip"};
    const QStringList may{"GALAGA.ZIP", "GAME.NES", "GAME.NES", "PACMAN.ZIP"};
    QCOMPARE(NombreListado(orig, may, nombre), esperado);
}

void PruebaListas::captura_que_no_es_archivo()
{
    // A snapshot that is a FIFO is not waited for: the black picture shows
    // and the window goes on.
    const QString gif = m_prog + "snap/arcade/pacman.gif";
    QVERIFY(QFile::remove(gif));
    const auto restaurar = qScopeGuard([&] {
        QFile::remove(gif);
        Gif(gif, Verde);
    });
    FifoVigilado fifo(gif);
    QVERIFY(fifo.Creado());
    VerificarCaptura(Rojo);
    m_p->Lista1->setFocus();
    QTest::keyClick(m_p->Lista1, Qt::Key_End);
    QCOMPARE(m_p->Lista1->currentIndex().data().toString(), QStringLiteral("Pac-Man"));
    QCOMPARE(fifo.Esperas(), 0);
    QCOMPARE(m_p->TXT_Info->text(), QStringLiteral("PACMAN.ZIP  1236Kb [ZIP]"));
    VerificarCaptura(Negro);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

QTEST_MAIN(PruebaListas)
#include "main_window_listas.moc"
