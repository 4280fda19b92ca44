// Launching through the main window: a script standing in for the emulator
// records its folder, its arguments and what the ROM paths it got hold;
// archives are made here with libzip.
#include "core/Ejecutar.h"
#include "core/Lanzamiento.h"
#include "core/Modulo.h"
#include "core/Zip.h"
#include "main_window/Formularios.h"
#include "main_window/Portada.h"
#include "main_window/VistaTextos.h"
#include "platform/ArchivoSeguro.h"
#include "shared_windows/Caja.h"

#include "ayuda_interlocutor.h"
#include "ayuda_pruebas.h"
#include "ayuda_zip.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTimer>
#include <QtTest>

#include <zip.h>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool ExisteCrudo(const QString &carpeta, const QByteArray &nombre)
{
    struct stat st;
    return ::lstat((QFile::encodeName(carpeta) + '/' + nombre).constData(), &st) == 0;
}

// Counts the times the watched folders themselves are opened (listed):
// looking at a file in them by its name opens no folder.
class VigiaAperturas
{
public:
    explicit VigiaAperturas(const QStringList &carpetas) : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        for (const QString &c : carpetas)
            if (m_fd < 0 || inotify_add_watch(m_fd, QFile::encodeName(c).constData(), IN_OPEN) < 0)
                valido = false;
        valido = valido && m_fd >= 0;
    }
    ~VigiaAperturas()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    VigiaAperturas(const VigiaAperturas &) = delete;
    VigiaAperturas &operator=(const VigiaAperturas &) = delete;

    bool valido = true;

    int Aperturas()
    {
        int n = 0;
        alignas(inotify_event) char memoria[4096];
        for (;;) {
            const ssize_t leidos = ::read(m_fd, memoria, sizeof memoria);
            if (leidos <= 0)
                return n;
            for (ssize_t i = 0; i < leidos;) {
                const auto *e = reinterpret_cast<const inotify_event *>(memoria + i);
                if ((e->mask & IN_OPEN) && (e->mask & IN_ISDIR) && e->len == 0)
                    ++n;
                i += ssize_t(sizeof(inotify_event) + e->len);
            }
        }
    }

private:
    int m_fd;
};

// The catalogue's one system "SNES" with the emulator `nombreEmulador` in
// column 1: the executable `emulador`, the mode digit, the ROM folder
// `roms` (ending with "/") and the PAR1 line.
void ConfigurarEmulador(int modo, const QString &nombreEmulador, const QString &emulador, const QString &roms,
                        const QString &par1)
{
    Modulo &m = modulo();
    m.Nombres[0][0] = QStringLiteral("-SNES");
    m.Nombres[0][1] = QStringLiteral("+") + nombreEmulador;
    m.EmuEXE[0][1] = QStringLiteral("EXE=") + emulador;
    m.EmuXDI[0][1] = QStringLiteral("XDI=%1").arg(modo);
    m.EmuROM[0][1] = QStringLiteral("ROM=") + roms;
    m.EmuPAR1[0][1] = par1;
    m.EmuPAR2[0][1] = QStringLiteral("PAR2=");
    m.SisEXT[0][0] = QStringLiteral("*.ZIP");
    m.SisEXT[0][1] = QStringLiteral("*.SMC");
}

// The folders of the case folder `base`: the program's, the emulators' and
// the ROMs', the stand-in emulator among the emulators.
QString CarpetaPrograma(const QString &base)
{
    return base + QStringLiteral("/prog/");
}
QString CarpetaEmus(const QString &base)
{
    return base + QStringLiteral("/Mis Emus");
}
QString CarpetaRoms(const QString &base)
{
    return base + QStringLiteral("/Mis ROMs/");
}
QString EmuladorDelCaso(const QString &base)
{
    return CarpetaEmus(base) + QStringLiteral("/emu.sh");
}

// The other copy of the program in dosCopias: a process of its own that
// launches otro.zip from the ROM folder of the case folder `base` in mode
// 0, with the same stand-in emulator. 0 when the launch ran through
// without a notice.
int OtraCopia(const QString &base)
{
    Modulo &m = modulo();
    m.DirectorioPrograma = CarpetaPrograma(base);
    ConfigurarEmulador(0, QStringLiteral("Snes9x"), EmuladorDelCaso(base), CarpetaRoms(base),
                       QStringLiteral("PAR1="));
    struct : Interlocutor {
        bool avisado = false;
        void Avisar(const QString &titulo, const QString &texto, const QString &nombre) override
        {
            qWarning("notice: %s %s %s", qPrintable(titulo), qPrintable(texto), qPrintable(nombre));
            avisado = true;
        }
    } quien;
    const PeticionLanzamiento sel{.sistema = 0,
                                  .columna = 1,
                                  .modo = 0,
                                  .textoSistema = QStringLiteral("SNES"),
                                  .textoEmulador = QStringLiteral("Snes9x"),
                                  .textoRom = QStringLiteral("otro.zip"),
                                  .carpetaListado = QString()};
    return Lanzar(sel, quien) && !quien.avisado ? 0 : 1;
}

// What the stand-in emulator recorded.
struct Registro {
    bool corrio = false;
    QString carpeta;
    QStringList argumentos;
    QStringList contenido; // "in:<file>" for a folder argument, "file:<name>:<data>" for a file
};

} // namespace

class PruebaJugar : public QObject
{
    Q_OBJECT

private:
    CarpetaTemporal m_raiz;
    QString m_base;     // a fresh folder per test
    QString m_temporal; // TMPDIR during the test
    QString emus;       // the emulator's folder (with a blank)
    QString roms;       // the ROM folder (with a blank), ending with "/"
    QString m_emulador; // the stand-in emulator
    QString m_anterior; // current folder before the test
    // Answers the launches' ZIP questions; the rest goes to the main window.
    InterlocutorDePrueba m_quien;

    void Configurar(int modo, const QString &nombreEmulador, const QStringList &lista, int fila,
                    const QString &par1 = QStringLiteral("PAR1=-fs -X"));
    Registro Leido() const;
    QString KVTMP() const { return m_temporal + QStringLiteral("/KV-TMP"); }
    // Launches, the ZIP questions answered by `quien`.
    void Jugar();
    // Launches while answering the notice that may show; returns its text
    // (empty when none showed).
    QString JugarConAviso();
    // The same for any call.
    QString ConAviso(const std::function<void()> &llamada);
    // Makes `nombres` in the ROM folder (an archive, a name ending in "zip"
    // in any case, holds one ROM) and builds the list of the digit and the
    // emulator through the main window.
    void ListaDeArchivos(int modo, const QString &emulador, const QStringList &nombres);
    // The note `nombre` of the emulator that EmuladorQueEspera makes.
    QString Nota(const QString &nombre) const { return m_base + QLatin1Char('/') + nombre; }
    // A stand-in emulator that notes, under the letter its ROM holds, the
    // ROM's path ("<letter>.ruta") and what it read there ("<letter>.antes"),
    // that it runs ("<letter>.corre"), waits for its go-ahead
    // ("<letter>.sigue"), then reads again ("<letter>.despues").
    bool EmuladorQueEspera();
    // Two archives of one member, juego.smc: juego.zip holds "A", otro.zip
    // (the one the other copy launches) "B", and a list of both.
    bool DosArchivos();

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void sinEmulador();
    void lanzamientos_data();
    void lanzamientos();
    void modo0Comprimido();
    void modo0SinMiembro_data();
    void modo0SinMiembro();
    void modo2_data();
    void modo2();
    void modo2SinRomset();
    void modo2CarpetaAjena_data();
    void modo2CarpetaAjena();
    void modo2EnlaceDuranteElJuego();
    void kvtmpSobrante();
    void kvtmpEnlace();
    void noArranca();
    void ejecutableSinPunto_data();
    void ejecutableSinPunto();
    void depuracion();
    void giroMiraUnArchivo_data();
    void giroMiraUnArchivo();
    void giroSigueElArchivo();
    void nombresNoUtf8_data();
    void nombresNoUtf8();
    void miembroSinUtf8();
    void romDesaparecida_data();
    void romDesaparecida();
    void registroFueraDeLaCarpeta_data();
    void registroFueraDeLaCarpeta();
    void gemeloDeMayusculas_data();
    void gemeloDeMayusculas();
    void modo2GemeloDeMayusculas();
    void registroEnOtraCaja_data();
    void registroEnOtraCaja();
    void temporalInexistente();
    void kvtmpDeOtro();
    void kvtmpQuitadoSinCerrojo();
    void dosCopias_data();
    void dosCopias();
    void copiaTerminada();
    void carpetasPropiasSobrantes();
};

void PruebaJugar::initTestCase()
{
    QVERIFY(m_raiz.isValid());
    m_anterior = QDir::currentPath();
}

void PruebaJugar::init()
{
    static int n = 0;
    m_base = m_raiz.path() + QStringLiteral("/caso%1").arg(++n);
    m_temporal = m_base + QStringLiteral("/tmp");
    emus = CarpetaEmus(m_base);
    roms = CarpetaRoms(m_base);
    QVERIFY(QDir().mkpath(m_temporal));
    QVERIFY(QDir().mkpath(emus));
    QVERIFY(QDir().mkpath(roms));
    QVERIFY(QDir().mkpath(CarpetaPrograma(m_base)));
    qputenv("TMPDIR", QFile::encodeName(m_temporal));

    // The stand-in emulator.
    m_emulador = EmuladorDelCaso(m_base);
    const QByteArray salida = QFile::encodeName(m_base + QStringLiteral("/registro.txt"));
    QVERIFY(!Guion(m_emulador, "out='" + salida
                                   + "'\n"
                                     "pwd -P > \"$out\"\n"
                                     "for a in \"$@\"; do printf 'arg:%s\\n' \"$a\" >> \"$out\"; done\n"
                                     "for a in \"$@\"; do\n"
                                     "  if [ -d \"$a\" ]; then\n"
                                     "    for f in \"$a\"/*; do [ -e \"$f\" ] && printf 'in:%s\\n' "
                                     "\"${f##*/}\" >> \"$out\"; done\n"
                                     "  elif [ -f \"$a\" ]; then\n"
                                     "    printf 'file:%s:%s\\n' \"${a##*/}\" \"$(cat \"$a\")\" >> \"$out\"\n"
                                     "  fi\n"
                                     "done\n")
                 .isEmpty());

    EscribirBytes(CarpetaPrograma(m_base) + QStringLiteral("Kelvan.rom"),
                  "Parametros especificos\r\n"
                  "super juego (e).smc,snes,SNES9X,-cheat \"God Mode\"\r\n"
                  "Super Juego (E).smc,SNES,Otro,-otro\r\n"
                  "'\r\n"
                  "SNES\r\n"
                  "SUPER JUEGO (E).SMC,\"Super Juego\"\r\n"
                  "'\r\n"
                  "[END\r\n");

    Modulo &m = NuevoModulo();
    m.DirectorioPrograma = CarpetaPrograma(m_base);
    m.TXT_Cargando = QStringLiteral("Cargando");
    m.TXT_NingunaROM = QStringLiteral("Ninguna ROM");
    m.TXT_Aceptar = QStringLiteral("Aceptar");
    m.TXT_Volver = QStringLiteral("Volver");
    m.Msg_ZipSinRoms0 = QStringLiteral("ZIP");
    m.Msg_ZipSinRoms1 = QStringLiteral("No hay ROMs en el ZIP");
    m.Msg_RomNoHallada0 = QStringLiteral("ROM");
    m.Msg_RomNoHallada1 = QStringLiteral("No esta:");
    m.Msg_TMPBloqueado0 = QStringLiteral("TMP");
    m.Msg_TMPBloqueado1 = QStringLiteral("Lo impide:");
    m.Msg_SetAjeno0 = QStringLiteral("SET");
    m.Msg_SetAjeno1 = QStringLiteral("Carpeta ajena:");
    m_quien.clave = [] { return QString(); };
    m_quien.reemplazo = [](const QString &) { return RespuestaReemplazo::No; };
}

void PruebaJugar::cleanup()
{
    DescargarFormularios();
    QDir::setCurrent(m_anterior);
    qunsetenv("TMPDIR");
}

void PruebaJugar::Configurar(int modo, const QString &nombreEmulador, const QStringList &lista, int fila,
                             const QString &par1)
{
    ConfigurarEmulador(modo, nombreEmulador, m_emulador, roms, par1);
    Modulo &m = modulo();
    m.BD = RegistrosBD({QStringLiteral("SUPER JUEGO (E).SMC"), QStringLiteral("PACMAN")},
                       {QStringLiteral("Super Juego"), QStringLiteral("Pac-Man")});

    Portada *p = portada();
    const QSignalBlocker b1(p->Combo1), b2(p->Combo2), b3(p->Lista1);
    p->Combo1->clear();
    p->Combo1->addItem(QStringLiteral("SNES"), 0);
    p->Combo2->clear();
    p->Combo2->addItem(nombreEmulador, 0);
    p->Lista1->Vaciar();
    p->Lista1->Llenar(lista);
    if (fila >= 0)
        p->Lista1->PonerFilaActual(fila);
}

Registro PruebaJugar::Leido() const
{
    Registro r;
    QFile f(m_base + QStringLiteral("/registro.txt"));
    if (!f.open(QIODevice::ReadOnly))
        return r;
    r.corrio = true;
    QStringList lineas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (!lineas.isEmpty())
        r.carpeta = lineas.takeFirst();
    for (const QString &l : lineas) {
        if (l.startsWith(QLatin1String("arg:")))
            r.argumentos << l.mid(4);
        else
            r.contenido << l;
    }
    return r;
}

void PruebaJugar::Jugar()
{
    InterlocutorPortada ventana(portada());
    m_quien.resto = &ventana;
    portada()->Jugar(&m_quien);
    m_quien.resto = nullptr;
}

QString PruebaJugar::JugarConAviso()
{
    return ConAviso([this] { Jugar(); });
}

QString PruebaJugar::ConAviso(const std::function<void()> &llamada)
{
    // Any modal window that shows during the call is answered and noted;
    // the watch ends with the call.
    QString aviso;
    QTimer reloj;
    reloj.setInterval(5);
    QObject::connect(&reloj, &QTimer::timeout, [&aviso] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || !w->isVisible())
            return;
        if (auto *caja = qobject_cast<Caja *>(w)) {
            aviso += w->windowTitle() + QLatin1Char('|') + caja->Texto2->text();
            PulsarYSoltar(caja->Aceptar2);
        } else {
            aviso += QStringLiteral("<other>");
            w->close();
        }
    });
    reloj.start();
    llamada();
    return aviso;
}

void PruebaJugar::ListaDeArchivos(int modo, const QString &emulador, const QStringList &nombres)
{
    for (const QString &n : nombres) {
        if (n.endsWith(QLatin1String("zip"), Qt::CaseInsensitive))
            QVERIFY(CrearZip(roms + n, {{"twin.smc", "datos"}}));
        else
            EscribirBytes(roms + n, "rom");
    }
    Configurar(modo, emulador, {}, -1);
    portada()->Llena_Lista();
}

void PruebaJugar::sinEmulador()
{
    Configurar(0, QStringLiteral("Snes9x"), {QStringLiteral("a.smc")}, 0);
    Portada *p = portada();
    {
        const QSignalBlocker b(p->Combo2);
        p->Combo2->clear();
    }
    p->TXT_Info->setText(QStringLiteral("antes"));
    Jugar();
    QCOMPARE(p->TXT_Info->text(), QStringLiteral("antes"));
    QVERIFY(!Leido().corrio);
}

void PruebaJugar::lanzamientos_data()
{
    QTest::addColumn<int>("modo");
    QTest::addColumn<QString>("nombreEmulador");
    QTest::addColumn<QStringList>("archivos"); // made in the ROM folder ("/" at the end: a folder)
    QTest::addColumn<QStringList>("lista");
    QTest::addColumn<QStringList>("argumentos"); // "<ROMS>" stands for the ROM folder
    QTest::addColumn<bool>("corre");

    const QStringList smc{QStringLiteral("Super Juego (E).smc"), QStringLiteral("otro.smc")};
    QTest::newRow("0, described: file name on disk, parameters matched across case")
        << 0 << QStringLiteral("Snes9x") << smc
        << QStringList{QStringLiteral("Super Juego"), QStringLiteral("otro.smc")}
        << QStringList{"-fs", "-X", "<ROMS>Super Juego (E).smc", "-cheat", "God Mode"} << true;
    QTest::newRow("0, undescribed, another emulator's parameters")
        << 0 << QStringLiteral("Otro") << smc << QStringList{QStringLiteral("Super Juego (E).smc")}
        << QStringList{"-fs", "-X", "<ROMS>Super Juego (E).smc", "-otro"} << true;
    QTest::newRow("1, the folder's name on disk alone")
        << 1 << QStringLiteral("Snes9x") << QStringList{QStringLiteral("Juego Uno/")}
        << QStringList{QStringLiteral("JUEGO UNO")} << QStringList{"-fs", "-X", "Juego Uno"} << true;
    QTest::newRow("3, described PACMAN")
        << 3 << QStringLiteral("MAME") << QStringList{QStringLiteral("pacman.zip")}
        << QStringList{QStringLiteral("Pac-Man")} << QStringList{"-fs", "-X", "pacman"} << true;
    QTest::newRow("3, described PACMAN for NEORAGE")
        << 3 << QStringLiteral("NeoRage") << QStringList{QStringLiteral("pacman.zip")}
        << QStringList{QStringLiteral("Pac-Man")} << QStringList{"-fs", "-X", "<ROMS>pacman.zip"} << true;
    QTest::newRow("5 with an empty ROM list") << 5 << QStringLiteral("Snes9x") << QStringList()
                                              << QStringList() << QStringList{"-fs", "-X"} << true;
    QTest::newRow("8: only the executable")
        << 8 << QStringLiteral("Snes9x") << smc << smc << QStringList{"-fs", "-X"} << true;
    QTest::newRow("4 runs nothing") << 4 << QStringLiteral("Snes9x") << smc << smc << QStringList() << false;
    QTest::newRow("0 with an empty ROM list runs nothing")
        << 0 << QStringLiteral("Snes9x") << smc << QStringList() << QStringList() << false;
}

void PruebaJugar::lanzamientos()
{
    QFETCH(int, modo);
    QFETCH(QString, nombreEmulador);
    QFETCH(QStringList, archivos);
    QFETCH(QStringList, lista);
    QFETCH(QStringList, argumentos);
    QFETCH(bool, corre);

    for (const QString &a : archivos) {
        if (a.endsWith(QLatin1Char('/')))
            QVERIFY(QDir().mkpath(roms + a));
        else
            EscribirBytes(roms + a, "rom");
    }
    Configurar(modo, nombreEmulador, lista, lista.isEmpty() ? -1 : 0);
    Portada *p = portada();
    modulo().NombreEXE = QStringLiteral("antes");
    Jugar();

    const Registro r = Leido();
    QCOMPARE(r.corrio, corre);
    if (corre) {
        QCOMPARE(r.carpeta, QDir(emus).canonicalPath());
        QCOMPARE(QDir::currentPath(), QDir(emus).canonicalPath());
        QStringList esperados;
        for (const QString &a : argumentos)
            esperados << QString(a).replace(QStringLiteral("<ROMS>"), roms);
        QCOMPARE(r.argumentos, esperados);
        QCOMPARE(modulo().NombreEXE, QStringLiteral("emu"));
    }
    // The end steps: the entry selected again, or the empty-list text.
    if (lista.isEmpty()) {
        if (modo == 5)
            QCOMPARE(p->TXT_Info->text(), QStringLiteral("Ninguna ROM"));
    } else {
        QVERIFY(p->Lista1->currentIndex().isValid());
        QCOMPARE(p->Lista1->currentIndex().data().toString(), lista.first());
    }
}

void PruebaJugar::modo0Comprimido()
{
    // The ROM sits in a folder of the archive, encrypted, behind a readme.
    QVERIFY(CrearZip(roms + QStringLiteral("juego.zip"),
                     {{"leeme.txt", "texto"},
                      {"dentro/Juego Uno.SMC", "datos", Clase::Archivo, ZIP_EM_TRAD_PKWARE, "clave"}}));
    m_quien.clave = [] { return QStringLiteral("clave"); };
    Configurar(0, QStringLiteral("Snes9x"), {QStringLiteral("juego.zip")}, 0);
    QCOMPARE(JugarConAviso(), QString());

    const Registro r = Leido();
    QVERIFY(r.corrio);
    QCOMPARE(r.argumentos, (QStringList{"-fs", "-X", KVTMP() + QStringLiteral("/Juego Uno.SMC")}));
    QCOMPARE(r.contenido, QStringList{QStringLiteral("file:Juego Uno.SMC:datos")});
    QVERIFY(!QFileInfo::exists(KVTMP()));
    QVERIFY(QFileInfo::exists(roms + QStringLiteral("juego.zip")));
}

void PruebaJugar::modo0SinMiembro_data()
{
    QTest::addColumn<bool>("danado");
    QTest::newRow("no file with the system's extensions") << false;
    QTest::newRow("a damaged archive") << true;
}

void PruebaJugar::modo0SinMiembro()
{
    QFETCH(bool, danado);
    const QString zip = roms + QStringLiteral("juego.zip");
    if (danado)
        EscribirBytes(zip, "PK\x03\x04 not really an archive");
    else
        QVERIFY(CrearZip(zip, {{"leeme.txt", "texto"}, {"juego.nes", "datos"}}));
    Configurar(0, QStringLiteral("Snes9x"), {QStringLiteral("juego.zip")}, 0);

    QCOMPARE(JugarConAviso(), QStringLiteral("ZIP|No hay ROMs en el ZIP"));
    QVERIFY(!Leido().corrio);
    QVERIFY(!QFileInfo::exists(KVTMP()));
}

void PruebaJugar::modo2_data()
{
    QTest::addColumn<bool>("existe"); // a folder "pacman" is in the emulator's folder already
    QTest::addColumn<bool>("llena");  // ... holding files of its own
    QTest::addColumn<bool>("descrita");
    QTest::newRow("described, folder made and removed") << false << false << true;
    QTest::newRow("undescribed, folder made and removed") << false << false << false;
    QTest::newRow("an existing folder keeps its own files") << true << true << true;
    QTest::newRow("an existing empty folder stays") << true << false << true;
}

void PruebaJugar::modo2()
{
    QFETCH(bool, existe);
    QFETCH(bool, llena);
    QFETCH(bool, descrita);
    QVERIFY(CrearZip(roms + QStringLiteral("pacman.zip"), {{"pacman.6e", "nuevo"}, {"sub/pacman.6f", "6f"}}));
    const QString carpeta = emus + QStringLiteral("/pacman");
    if (existe)
        QVERIFY(QDir().mkpath(carpeta));
    if (llena) {
        EscribirBytes(carpeta + QStringLiteral("/hiscore.dat"), "records");
        EscribirBytes(carpeta + QStringLiteral("/pacman.6e"), "viejo"); // kept: the answer is No
    }
    const QStringList antes = EntradasDeCarpeta(emus);
    Configurar(2, QStringLiteral("MAME"),
               {descrita ? QStringLiteral("Pac-Man") : QStringLiteral("pacman.zip")}, 0);
    Jugar();

    const Registro r = Leido();
    QVERIFY(r.corrio);
    QCOMPARE(r.carpeta, QDir(emus).canonicalPath());
    QCOMPARE(r.argumentos, (QStringList{"-fs", "-X", "pacman"}));
    QStringList durante{QStringLiteral("in:pacman.6e"), QStringLiteral("in:pacman.6f")};
    if (llena)
        durante.prepend(QStringLiteral("in:hiscore.dat"));
    QCOMPARE(r.contenido, durante);

    // The emulator's folder is as it was.
    QCOMPARE(EntradasDeCarpeta(emus), antes);
    if (llena) {
        QCOMPARE(EntradasDeCarpeta(carpeta), (QStringList{"hiscore.dat", "pacman.6e"}));
        QCOMPARE(LeerBytes(carpeta + QStringLiteral("/pacman.6e")), QByteArray("viejo"));
    }
}

void PruebaJugar::modo2SinRomset()
{
    // The archive has gone since the list was built: no romset, nothing runs,
    // nothing is made or deleted; the user is told which ROM is missing.
    EscribirBytes(emus + QStringLiteral("/otro.dat"), "x");
    const QStringList antes = EntradasDeCarpeta(emus);
    Configurar(2, QStringLiteral("MAME"), {QStringLiteral("perdido.zip")}, 0);
    QCOMPARE(JugarConAviso(), QStringLiteral("ROM|No esta:\nperdido.zip"));
    QVERIFY(!Leido().corrio);
    QCOMPARE(EntradasDeCarpeta(emus), antes);
}

void PruebaJugar::modo2CarpetaAjena_data()
{
    QTest::addColumn<QString>("caso");
    QTest::newRow("a link to the user's folder") << "link";
    QTest::newRow("a link leading nowhere") << "dangling";
    QTest::newRow("another user's folder") << "other user";
}

void PruebaJugar::modo2CarpetaAjena()
{
    // The romset's folder in the emulator's folder is a link, or belongs
    // to someone else: nothing is unpacked through it or into it, nothing
    // is deleted there, nothing runs; the notice names the folder.
    QFETCH(QString, caso);
    QVERIFY(CrearZip(roms + QStringLiteral("pacman.zip"), {{"pac.rom", "rom"}, {"keep.txt", "nuevo"}}));
    const QString carpeta = emus + QStringLiteral("/pacman");
    const QString otra = m_base + QStringLiteral("/otra");
    QVERIFY(QDir().mkpath(otra));
    EscribirBytes(otra + QStringLiteral("/keep.txt"), "del usuario");
    if (caso == "link") {
        QVERIFY(QFile::link(otra, carpeta));
    } else if (caso == "dangling") {
        QVERIFY(QFile::link(m_base + QStringLiteral("/no-esta"), carpeta));
    } else {
        QVERIFY(QDir().mkpath(carpeta));
        EscribirBytes(carpeta + QStringLiteral("/keep.txt"), "del usuario");
        if (::chown(QFile::encodeName(carpeta).constData(), 65534, 65534) != 0)
            QSKIP("only root can give a folder to another user");
    }
    int preguntas = 0;
    m_quien.reemplazo = [&preguntas](const QString &) {
        ++preguntas;
        return RespuestaReemplazo::Si;
    };
    Configurar(2, QStringLiteral("MAME"), {QStringLiteral("Pac-Man")}, 0);

    const QString aviso = JugarConAviso();
    QCOMPARE(EntradasDeCarpeta(otra), QStringList{QStringLiteral("keep.txt")});
    QCOMPARE(LeerBytes(otra + QStringLiteral("/keep.txt")), QByteArray("del usuario"));
    QVERIFY2(MuestraNombre(aviso, QStringLiteral("SET|Carpeta ajena:\n"), carpeta, {}), qPrintable(aviso));
    QVERIFY(!Leido().corrio);
    QCOMPARE(preguntas, 0);
    QVERIFY(!QFileInfo::exists(m_base + QStringLiteral("/no-esta")));
    if (caso == "other user") {
        QCOMPARE(EntradasDeCarpeta(carpeta), QStringList{QStringLiteral("keep.txt")});
        QCOMPARE(LeerBytes(carpeta + QStringLiteral("/keep.txt")), QByteArray("del usuario"));
    } else {
        QVERIFY(QFileInfo(carpeta).isSymLink());
    }
}

void PruebaJugar::modo2EnlaceDuranteElJuego()
{
    // While the emulator runs, the romset's folder is swapped for a link to
    // a folder holding files of the same names: the clean-up deletes
    // nothing through it.
    QVERIFY(CrearZip(roms + QStringLiteral("pacman.zip"), {{"pac.rom", "rom"}, {"keep.txt", "nuevo"}}));
    const QString otra = m_base + QStringLiteral("/otra");
    QVERIFY(QDir().mkpath(otra));
    EscribirBytes(otra + QStringLiteral("/keep.txt"), "del usuario");
    EscribirBytes(otra + QStringLiteral("/pac.rom"), "del usuario");
    QVERIFY(!Guion(m_emulador, "mv pacman pacman.antes && ln -s '" + QFile::encodeName(otra) + "' pacman")
                 .isEmpty());
    Configurar(2, QStringLiteral("MAME"), {QStringLiteral("Pac-Man")}, 0);
    QCOMPARE(JugarConAviso(), QString());
    QVERIFY(QFileInfo(emus + QStringLiteral("/pacman")).isSymLink());
    QCOMPARE(EntradasDeCarpeta(otra), (QStringList{"keep.txt", "pac.rom"}));
    QCOMPARE(LeerBytes(otra + QStringLiteral("/keep.txt")), QByteArray("del usuario"));
    QCOMPARE(EntradasDeCarpeta(emus + QStringLiteral("/pacman.antes")), (QStringList{"keep.txt", "pac.rom"}));
}

void PruebaJugar::kvtmpSobrante()
{
    // A left-over folder with a read-only file and a hidden one goes before
    // any launch.
    QVERIFY(QDir().mkpath(KVTMP()));
    EscribirBytes(KVTMP() + QStringLiteral("/viejo.smc"), "x");
    EscribirBytes(KVTMP() + QStringLiteral("/.oculto"), "x");
    QVERIFY(QFile::setPermissions(KVTMP() + QStringLiteral("/viejo.smc"), QFile::ReadOwner));
    QVERIFY(QFile::setPermissions(KVTMP(), QFile::ReadOwner | QFile::ExeOwner));
    EscribirBytes(roms + QStringLiteral("a.smc"), "rom");
    Configurar(0, QStringLiteral("Snes9x"), {QStringLiteral("a.smc")}, 0);
    Jugar();
    QVERIFY(Leido().corrio);
    QVERIFY(!QFileInfo::exists(KVTMP()));

    // One that cannot go (it holds a folder) stops a zipped launch; the
    // notice names the folder in the way.
    QVERIFY(QDir().mkpath(KVTMP() + QStringLiteral("/sub")));
    EscribirBytes(KVTMP() + QStringLiteral("/viejo.smc"), "x");
    QVERIFY(QFile::remove(m_base + QStringLiteral("/registro.txt")));
    QVERIFY(CrearZip(roms + QStringLiteral("juego.zip"), {{"juego.smc", "datos"}}));
    Configurar(0, QStringLiteral("Snes9x"), {QStringLiteral("juego.zip")}, 0);
    QVERIFY(MuestraNombre(JugarConAviso(), QStringLiteral("TMP|Lo impide:\n"),
                          KVTMP() + QStringLiteral("/sub"), {}));
    QVERIFY(!Leido().corrio);
    QCOMPARE(EntradasDeCarpeta(KVTMP()), QStringList{QStringLiteral("sub")});
}

void PruebaJugar::kvtmpEnlace()
{
    // A KV-TMP that is a link is neither followed nor removed.
    const QString victima = m_base + QStringLiteral("/victima");
    QVERIFY(QDir().mkpath(victima));
    EscribirBytes(victima + QStringLiteral("/importante.txt"), "no tocar");
    QVERIFY(QFile::link(victima, KVTMP()));
    QVERIFY(CrearZip(roms + QStringLiteral("juego.zip"), {{"juego.smc", "datos"}}));
    Configurar(0, QStringLiteral("Snes9x"), {QStringLiteral("juego.zip")}, 0);

    QVERIFY(MuestraNombre(JugarConAviso(), QStringLiteral("TMP|Lo impide:\n"), KVTMP(), {}));
    QVERIFY(!Leido().corrio);
    QVERIFY(QFileInfo(KVTMP()).isSymLink());
    QCOMPARE(EntradasDeCarpeta(victima), QStringList{QStringLiteral("importante.txt")});
    QCOMPARE(LeerBytes(victima + QStringLiteral("/importante.txt")), QByteArray("no tocar"));
}

void PruebaJugar::noArranca()
{
    // An emulator that cannot start: the clean-up and the end steps still run.
    QVERIFY(QFile::setPermissions(m_emulador, QFile::ReadOwner | QFile::WriteOwner));
    QVERIFY(CrearZip(roms + QStringLiteral("juego.zip"), {{"juego.smc", "datos"}}));
    Configurar(0, QStringLiteral("Snes9x"), {QStringLiteral("juego.zip"), QStringLiteral("z.smc")}, 0);
    QCOMPARE(JugarConAviso(), QString());
    QVERIFY(!Leido().corrio);
    QVERIFY(!QFileInfo::exists(KVTMP()));
    QCOMPARE(portada()->Lista1->currentIndex().data().toString(), QStringLiteral("juego.zip"));
}

void PruebaJugar::ejecutableSinPunto_data()
{
    QTest::addColumn<int>("modo");
    QTest::newRow("5, only the executable") << 5;
    QTest::newRow("0, a ROM file") << 0;
}

// A Linux program has no extension: its whole name is the base name that
// the finished-window close looks for.
void PruebaJugar::ejecutableSinPunto()
{
    QFETCH(int, modo);
    const QString sinPunto = emus + QStringLiteral("/mame");
    QVERIFY(QFile::rename(m_emulador, sinPunto));
    m_emulador = sinPunto;
    EscribirBytes(roms + QStringLiteral("otro.smc"), "rom");
    Configurar(modo, QStringLiteral("Snes9x"), {QStringLiteral("otro.smc")}, 0);
    modulo().NombreEXE = QStringLiteral("antes");
    Jugar();
    QVERIFY(Leido().corrio);
    QCOMPARE(modulo().NombreEXE, QStringLiteral("mame"));
}

void PruebaJugar::depuracion()
{
    QVERIFY(CrearZip(roms + QStringLiteral("pacman.zip"), {{"pacman.6e", "x"}}));
    modulo().ModoDepuracion = 1;
    Configurar(2, QStringLiteral("MAME"), {QStringLiteral("pacman.zip")}, 0, QStringLiteral("PAR1=-fs"));
    QString texto, info;
    bool corrioAntes = true;
    ResponderSiguienteModal([&](QWidget *w) {
        auto *caja = qobject_cast<QMessageBox *>(w);
        QVERIFY(caja);
        texto = caja->text();
        info = portada()->TXT_Info->text();
        corrioAntes = QFileInfo::exists(m_base + QStringLiteral("/registro.txt"));
        caja->button(QMessageBox::Ok)->click();
    });
    Jugar();
    QCOMPARE(texto, QStringLiteral("emu.sh  -fs pacman  "));
    QCOMPARE(info, QStringLiteral("CARGANDO")); // the loading text while the launch prepares
    QVERIFY(!corrioAntes);
    QCOMPARE(Leido().argumentos, (QStringList{"-fs", "pacman"}));
}

void PruebaJugar::giroMiraUnArchivo_data()
{
    QTest::addColumn<bool>("otraCaja"); // the "ROM=" line differs in case from the disk
    QTest::newRow("folder as on disk") << false;
    QTest::newRow("folder in another case") << true;
}

void PruebaJugar::giroMiraUnArchivo()
{
    // Every turn of a wait writes the information line again. It looks at
    // the selected file alone: no folder is listed, also when the file has
    // gone (the line then stays) and when the "ROM=" line spells the
    // folder in another case.
    QFETCH(bool, otraCaja);
    for (int i = 0; i < 2000; ++i)
        EscribirBytes(roms + QStringLiteral("r%1.smc").arg(i, 4, 10, QLatin1Char('0')), "r");
    EscribirBytes(roms + QStringLiteral("a.smc"), QByteArray(2048, 'a'));
    Configurar(0, QStringLiteral("Snes9x"), {}, -1);
    if (otraCaja)
        modulo().EmuROM[0][1] = QStringLiteral("ROM=") + m_base + QStringLiteral("/MIS roms/");
    Portada *p = portada();
    p->Llena_Lista();
    QCOMPARE(p->Lista1->Cuenta(), 2001);
    p->SeleccionarRom(0);
    QCOMPARE(p->TXT_Info->text(), QStringLiteral("a.smc 2Kb  [NOR]"));

    VigiaAperturas vigia({roms, m_base});
    QVERIFY(vigia.valido);
    int giros = 0;
    InterlocutorPortada ventana(p);
    InterlocutorDePrueba contador;
    contador.giro = [&] {
        ++giros;
        ventana.AlGirar();
    };
    p->TXT_Info->setText(QStringLiteral("CARGANDO"));
    QCOMPARE(EjecutarYEsperar(QStringLiteral("/bin/sleep"), {QStringLiteral("0.35")}, QString(), QString(),
                              &contador)
                 .fin,
             FinEspera::Terminado);
    QVERIFY(giros >= 2);
    QCOMPARE(p->TXT_Info->text(), QStringLiteral("a.smc 2Kb  [NOR]"));

    QVERIFY(QFile::remove(roms + QStringLiteral("a.smc")));
    p->TXT_Info->setText(QStringLiteral("antes"));
    giros = 0;
    QCOMPARE(EjecutarYEsperar(QStringLiteral("/bin/sleep"), {QStringLiteral("0.35")}, QString(), QString(),
                              &contador)
                 .fin,
             FinEspera::Terminado);
    QVERIFY(giros >= 2);
    QCOMPARE(p->TXT_Info->text(), QStringLiteral("antes"));
    QCOMPARE(vigia.Aperturas(), 0);
}

void PruebaJugar::giroSigueElArchivo()
{
    // A turn that finds the same entry measures its file again: a new size
    // shows at once, and a line another step wrote over is written back.
    EscribirBytes(roms + QStringLiteral("a.smc"), QByteArray(2048, 'a'));
    EscribirBytes(roms + QStringLiteral("b.smc"), QByteArray(1024, 'b'));
    Configurar(0, QStringLiteral("Snes9x"), {}, -1);
    Portada *p = portada();
    p->Llena_Lista();
    p->SeleccionarRom(0);
    QCOMPARE(p->TXT_Info->text(), QStringLiteral("a.smc 2Kb  [NOR]"));

    InterlocutorPortada ventana(p);
    InterlocutorDePrueba contador;
    QStringList vistos;
    int giros = 0;
    contador.giro = [&] {
        ++giros;
        if (giros == 3) {
            QFile f(roms + QStringLiteral("a.smc"));
            QVERIFY(f.open(QIODevice::Append));
            f.write(QByteArray(3072, 'a'));
        }
        if (giros == 4)
            p->TXT_Info->setText(QStringLiteral("otro"));
        ventana.AlGirar();
        vistos << p->TXT_Info->text();
    };
    QCOMPARE(EjecutarYEsperar(QStringLiteral("/bin/sleep"), {QStringLiteral("0.55")}, QString(), QString(),
                              &contador)
                 .fin,
             FinEspera::Terminado);
    QVERIFY2(giros >= 5, qPrintable(vistos.join(QLatin1Char('|'))));
    QCOMPARE(vistos.mid(0, 5), (QStringList{"a.smc 2Kb  [NOR]", "a.smc 2Kb  [NOR]", "a.smc 5Kb  [NOR]",
                                            "a.smc 5Kb  [NOR]", "a.smc 5Kb  [NOR]"}));
}

void PruebaJugar::nombresNoUtf8_data()
{
    QTest::addColumn<int>("modo");
    QTest::addColumn<QString>("emulador");
    QTest::addColumn<QByteArray>("sufijo");      // of every name; "/" for folders
    QTest::addColumn<QStringList>("argumentos"); // the good ROM's launch; "<ROMS>" the ROM folder
    QTest::newRow("0, files") << 0 << "Snes9x" << QByteArray(".smc")
                              << QStringList{"-fs", "-X", "<ROMS>bueno.smc"};
    QTest::newRow("1, folders") << 1 << "Snes9x" << QByteArray("/") << QStringList{"-fs", "-X", "bueno"};
    QTest::newRow("2, archives unpacked")
        << 2 << "MAME" << QByteArray(".zip") << QStringList{"-fs", "-X", "bueno"};
    QTest::newRow("3, archives") << 3 << "MAME" << QByteArray(".zip") << QStringList{"-fs", "-X", "bueno"};
    QTest::newRow("3, archives for NEORAGE")
        << 3 << "NeoRage" << QByteArray(".zip") << QStringList{"-fs", "-X", "<ROMS>bueno.zip"};
}

void PruebaJugar::nombresNoUtf8()
{
    // Names from old collections in Latin-1 or another code page: their
    // text would name other files (or none). They are left out of the
    // list, the user is told which, the count and size leave them out, and
    // they stay on disk; the other ROMs launch as before.
    QFETCH(int, modo);
    QFETCH(QString, emulador);
    QFETCH(QByteArray, sufijo);
    QFETCH(QStringList, argumentos);
    const bool carpetas = sufijo == "/";
    const QByteArray ext = carpetas ? QByteArray() : sufijo;
    const QList<QByteArray> malos{"caf\xe9" + ext, "bad\xff\xfename" + ext};
    for (const QByteArray &n : malos)
        QVERIFY(CrearCrudo(roms, n, 5 << 20, carpetas));
    if (carpetas)
        QVERIFY(QDir().mkpath(roms + QStringLiteral("bueno")));
    else if (ext == ".zip")
        QVERIFY(CrearZip(roms + QStringLiteral("bueno.zip"), {{"bueno.smc", QByteArray(1 << 20, 'b')}}));
    else
        QVERIFY(CrearCrudo(roms, "bueno" + ext, 1 << 20));
    modulo().Msg_NombreNoUTF80 = QStringLiteral("UTF8");
    modulo().Msg_NombreNoUTF81 = QStringLiteral("No listado:");
    Configurar(modo, emulador, {}, -1);
    Portada *p = portada();

    const QString aviso = ConAviso([p] { p->Llena_Lista(); });
    QCOMPARE(aviso, QStringLiteral("UTF8|No listado:\nbad\\xFF\\xFEname") + QString::fromLatin1(ext)
                        + QStringLiteral(" (+1)"));
    QCOMPARE(p->Lista1->Cuenta(), 1);
    const QString bueno =
        carpetas ? QStringLiteral("BUENO") : QStringLiteral("bueno") + QString::fromLatin1(ext);
    QCOMPARE(p->Lista1->Texto(0), bueno);
    if (!carpetas)
        QVERIFY2(p->TXT_InfoRoms->text().startsWith(QStringLiteral("1 ROMS - ")),
                 qPrintable(p->TXT_InfoRoms->text()));
    if (!carpetas && ext == ".smc")
        QCOMPARE(p->TXT_InfoRoms->text(),
                 QStringLiteral("1 ROMS - 1") + QLocale::system().decimalPoint() + QStringLiteral("0MB"));

    p->SeleccionarRom(0);
    QCOMPARE(JugarConAviso(), QString());
    const Registro r = Leido();
    QVERIFY(r.corrio);
    QCOMPARE(r.argumentos, argumentos.replaceInStrings(QStringLiteral("<ROMS>"), roms));
    for (const QByteArray &n : malos)
        QVERIFY(ExisteCrudo(roms, n));
}

void PruebaJugar::miembroSinUtf8()
{
    // A zipped ROM whose member's name is stored in code page 437, as old
    // archivers did (no UTF-8 flag): it is unpacked and launched under that
    // name read as code page 437.
    int error = 0;
    zip_t *za = zip_open(QFile::encodeName(roms + QStringLiteral("juego.zip")).constData(),
                         ZIP_CREATE | ZIP_TRUNCATE, &error);
    QVERIFY(za);
    static const char datos[] = "datos";
    zip_source_t *fuente = zip_source_buffer(za, datos, 5, 0);
    QVERIFY(zip_file_add(za, "caf\x82.smc", fuente, ZIP_FL_ENC_RAW) >= 0);
    QCOMPARE(zip_close(za), 0);
    Configurar(0, QStringLiteral("Snes9x"), {QStringLiteral("juego.zip")}, 0);
    QCOMPARE(JugarConAviso(), QString());
    const Registro r = Leido();
    QVERIFY(r.corrio);
    QCOMPARE(r.argumentos, (QStringList{"-fs", "-X", KVTMP() + QStringLiteral("/caf\u00e9.smc")}));
    QCOMPARE(r.contenido, QStringList{QStringLiteral("file:caf\u00e9.smc:datos")});
    QVERIFY(!QFileInfo::exists(KVTMP()));
}

void PruebaJugar::romDesaparecida_data()
{
    QTest::addColumn<int>("modo");
    QTest::addColumn<QString>("emulador");
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QString>("nombre");
    QTest::newRow("0, a file") << 0 << "Snes9x"
                               << "ido.smc"
                               << "ido.smc";
    QTest::newRow("0, described") << 0 << "Snes9x"
                                  << "Super Juego"
                                  << "SUPER JUEGO (E).SMC";
    QTest::newRow("0, an archive") << 0 << "Snes9x"
                                   << "ido.zip"
                                   << "ido.zip";
    QTest::newRow("1, a folder") << 1 << "Snes9x"
                                 << "IDO"
                                 << "IDO";
    QTest::newRow("3, an archive") << 3 << "MAME"
                                   << "ido.zip"
                                   << "ido.zip";
    QTest::newRow("3, NEORAGE") << 3 << "NeoRage"
                                << "Pac-Man"
                                << "PACMAN.ZIP";
}

void PruebaJugar::romDesaparecida()
{
    // The ROM went after the list was built: the emulator never gets the
    // ROM folder, another file or nothing in its place; the user is told.
    QFETCH(int, modo);
    QFETCH(QString, emulador);
    QFETCH(QString, entrada);
    QFETCH(QString, nombre);
    EscribirBytes(roms + QStringLiteral("otro.smc"), "rom");
    Configurar(modo, emulador, {entrada}, 0);
    const QString aviso = JugarConAviso();
    QVERIFY2(MuestraNombre(aviso, QStringLiteral("ROM|No esta:\n"), nombre, {}), qPrintable(aviso));
    QVERIFY(!Leido().corrio);
    QCOMPARE(portada()->Lista1->currentIndex().data().toString(), entrada);
}

void PruebaJugar::registroFueraDeLaCarpeta_data()
{
    QTest::addColumn<int>("modo");
    QTest::addColumn<QString>("emulador");
    QTest::addColumn<QString>("registro"); // the record's name
    QTest::addColumn<QString>("nombre");   // the ROM the notice names
    QTest::newRow("0, the parent folder") << 0 << "Snes9x"
                                          << ".."
                                          << "..";
    QTest::newRow("0, the ROM folder") << 0 << "Snes9x"
                                       << "."
                                       << ".";
    QTest::newRow("0, an empty name") << 0 << "Snes9x"
                                      << ""
                                      << "";
    QTest::newRow("0, a path through a folder") << 0 << "Snes9x"
                                                << "SUB/../OTRO.SMC"
                                                << "SUB/../OTRO.SMC";
    QTest::newRow("0, a path below the folder") << 0 << "Snes9x"
                                                << "SUB/DENTRO.SMC"
                                                << "SUB/DENTRO.SMC";
    QTest::newRow("1, the parent folder") << 1 << "Snes9x"
                                          << ".."
                                          << "..";
    QTest::newRow("3, a path through a folder") << 3 << "MAME"
                                                << "SUB/../PACMAN"
                                                << "SUB/../PACMAN.ZIP";
    QTest::newRow("3, NEORAGE, a path through a folder") << 3 << "NeoRage"
                                                         << "SUB/../PACMAN"
                                                         << "SUB/../PACMAN.ZIP";
}

void PruebaJugar::registroFueraDeLaCarpeta()
{
    // A record's name never makes a path of its own: one that is empty,
    // "." or "..", or holds a "/", is refused like a missing ROM, also
    // where the path it makes exists.
    QFETCH(int, modo);
    QFETCH(QString, emulador);
    QFETCH(QString, registro);
    QFETCH(QString, nombre);
    QVERIFY(QDir().mkpath(roms + QStringLiteral("sub")));
    EscribirBytes(roms + QStringLiteral("otro.smc"), "rom");
    EscribirBytes(roms + QStringLiteral("sub/dentro.smc"), "rom");
    QVERIFY(CrearZip(roms + QStringLiteral("pacman.zip"), {{"pacman.6e", "x"}}));
    Configurar(modo, emulador, {QStringLiteral("Zelda")}, 0);
    modulo().BD = RegistrosBD({registro, QStringLiteral("PACMAN")},
                              {QStringLiteral("Zelda"), QStringLiteral("Pac-Man")});
    const QString aviso = JugarConAviso();
    QVERIFY2(MuestraNombre(aviso, QStringLiteral("ROM|No esta:\n"), nombre, {}), qPrintable(aviso));
    QVERIFY(!Leido().corrio);
    QCOMPARE(EntradasDeCarpeta(emus), QStringList{QStringLiteral("emu.sh")});
}

void PruebaJugar::gemeloDeMayusculas_data()
{
    QTest::addColumn<int>("modo");
    QTest::addColumn<QString>("emulador");
    QTest::addColumn<QString>("ido");    // listed, then deleted
    QTest::addColumn<QString>("gemelo"); // the same name in capitals, still there
    QTest::newRow("0, files") << 0 << "Snes9x"
                              << "Twin.smc"
                              << "TWIN.SMC";
    QTest::newRow("0, archives") << 0 << "Snes9x"
                                 << "Twin.zip"
                                 << "TWIN.ZIP";
    QTest::newRow("2, archives unpacked") << 2 << "MAME"
                                          << "Twin.zip"
                                          << "TWIN.ZIP";
    QTest::newRow("3, archives") << 3 << "MAME"
                                 << "Twin.zip"
                                 << "TWIN.ZIP";
}

void PruebaJugar::gemeloDeMayusculas()
{
    // Both spellings are listed; the one that has gone is missing, Enter
    // never runs its case twin.
    QFETCH(int, modo);
    QFETCH(QString, emulador);
    QFETCH(QString, ido);
    QFETCH(QString, gemelo);
    ListaDeArchivos(modo, emulador, {ido, gemelo});
    if (QTest::currentTestFailed())
        return;
    Portada *p = portada();
    const int fila = p->Lista1->Fila(ido);
    QVERIFY(fila >= 0 && p->Lista1->Fila(gemelo) >= 0);
    p->SeleccionarRom(fila);
    QVERIFY(QFile::remove(roms + ido));

    QCOMPARE(ConAviso([p] { QTest::keyClick(p->Lista1, Qt::Key_Return); }),
             QStringLiteral("ROM|No esta:\n") + ido);
    QVERIFY(!Leido().corrio);
    QCOMPARE(EntradasDeCarpeta(emus), QStringList{QStringLiteral("emu.sh")});
    QVERIFY(QFileInfo::exists(roms + gemelo));
}

void PruebaJugar::modo2GemeloDeMayusculas()
{
    // Both spellings are there: the archive played is the one unpacked.
    QVERIFY(CrearZip(roms + QStringLiteral("Twin.ZIP"), {{"mayusculas.rom", "M"}}));
    QVERIFY(CrearZip(roms + QStringLiteral("Twin.zip"), {{"minusculas.rom", "m"}}));
    Configurar(2, QStringLiteral("MAME"), {QStringLiteral("Twin.ZIP")}, 0);
    Jugar();
    const Registro r = Leido();
    QVERIFY(r.corrio);
    QCOMPARE(r.contenido, QStringList{QStringLiteral("in:mayusculas.rom")});
}

void PruebaJugar::registroEnOtraCaja_data()
{
    QTest::addColumn<int>("modo");
    QTest::addColumn<QString>("emulador");
    QTest::addColumn<QStringList>("archivos"); // made in the ROM folder before the list
    QTest::addColumn<QString>("despues");      // the first of them renamed to this after the
                                               // list was built ("-": deleted; "": left)
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QStringList>("argumentos"); // none: nothing runs, the ROM is missing
    QTest::addColumn<bool>("listaCarpeta");      // the launch reads the ROM folder's names

    const QString super = QStringLiteral("super juego (e).smc");
    QTest::newRow("0, a file in lower case")
        << 0 << "Snes9x" << QStringList{super, "otro.smc"} << ""
        << "Super Juego" << QStringList{"-fs", "-X", "<ROMS>" + super, "-cheat", "God Mode"} << false;
    QTest::newRow("0, the name as written first")
        << 0 << "Snes9x" << QStringList{super, "SUPER JUEGO (E).SMC"} << ""
        << "Super Juego" << QStringList{"-fs", "-X", "<ROMS>SUPER JUEGO (E).SMC", "-cheat", "God Mode"}
        << false;
    QTest::newRow("0, of two twins the first in listing order")
        << 0 << "Snes9x" << QStringList{super, "Super Juego (E).smc"} << ""
        << "Super Juego" << QStringList{"-fs", "-X", "<ROMS>Super Juego (E).smc", "-cheat", "God Mode"}
        << false;
    QTest::newRow("3, an archive") << 3 << "MAME" << QStringList{"pacman.zip"} << ""
                                   << "Pac-Man" << QStringList{"-fs", "-X", "pacman"} << false;
    QTest::newRow("3, an archive for NEORAGE")
        << 3 << "NeoRage" << QStringList{"pacman.zip"} << ""
        << "Pac-Man" << QStringList{"-fs", "-X", "<ROMS>pacman.zip"} << false;
    QTest::newRow("2, an archive unpacked") << 2 << "MAME" << QStringList{"pacman.zip"} << ""
                                            << "Pac-Man" << QStringList{"-fs", "-X", "pacman"} << false;
    QTest::newRow("0, the listed file has gone") << 0 << "Snes9x" << QStringList{super} << "-"
                                                 << "Super Juego" << QStringList() << true;
    QTest::newRow("0, the listed file is there in another case")
        << 0 << "Snes9x" << QStringList{super} << "Super JUEGO (e).smc"
        << "Super Juego" << QStringList{"-fs", "-X", "<ROMS>Super JUEGO (e).smc", "-cheat", "God Mode"}
        << true;
}

void PruebaJugar::registroEnOtraCaja()
{
    // A record's name is upper case while its file keeps the user's case.
    // The launch finds the file in the listing the list on show was made
    // from, without reading the folder's names again, the name as written
    // first; only a listed file that has gone since sends it to the folder.
    QFETCH(int, modo);
    QFETCH(QString, emulador);
    QFETCH(QStringList, archivos);
    QFETCH(QString, despues);
    QFETCH(QString, entrada);
    QFETCH(QStringList, argumentos);
    QFETCH(bool, listaCarpeta);
    EscribirBytes(CarpetaPrograma(m_base) + QStringLiteral("Kelvan.rom"),
                  "Parametros especificos\r\n"
                  "super juego (e).smc,snes,SNES9X,-cheat \"God Mode\"\r\n"
                  "'\r\n"
                  "SNES\r\n"
                  "SUPER JUEGO (E).SMC,\"Super Juego\"\r\n"
                  "PACMAN,\"Pac-Man\"\r\n"
                  "'\r\n"
                  "[END\r\n");
    ListaDeArchivos(modo, emulador, archivos);
    if (QTest::currentTestFailed())
        return;
    Portada *p = portada();
    const int fila = p->Lista1->Fila(entrada);
    QVERIFY(fila >= 0);
    p->SeleccionarRom(fila);
    if (despues == QLatin1String("-"))
        QVERIFY(QFile::remove(roms + archivos.first()));
    else if (!despues.isEmpty())
        QVERIFY(QFile::rename(roms + archivos.first(), roms + despues));

    VigiaAperturas vigia({roms});
    QVERIFY(vigia.valido);
    const QString aviso = JugarConAviso();
    const Registro r = Leido();
    if (argumentos.isEmpty()) {
        QCOMPARE(aviso, QStringLiteral("ROM|No esta:\nSUPER JUEGO (E).SMC"));
        QVERIFY(!r.corrio);
    } else {
        QCOMPARE(aviso, QString());
        QVERIFY(r.corrio);
        QStringList esperados;
        for (const QString &a : argumentos)
            esperados << QString(a).replace(QStringLiteral("<ROMS>"), roms);
        QCOMPARE(r.argumentos, esperados);
    }
    QCOMPARE(vigia.Aperturas() > 0, listaCarpeta);
}

void PruebaJugar::temporalInexistente()
{
    // TMPDIR names a folder that is not there: no temporary folder at all
    // (not the root), a zipped launch is refused naming the folder, and
    // the other launches run as ever.
    const QString falta = m_base + QStringLiteral("/no-esta");
    qputenv("TMPDIR", QFile::encodeName(falta));
    QCOMPARE(Portada::DirectorioTemporal(), QString());
    QVERIFY(CrearZip(roms + QStringLiteral("juego.zip"), {{"juego.smc", "datos"}}));
    Configurar(0, QStringLiteral("Snes9x"), {QStringLiteral("juego.zip")}, 0);
    QVERIFY(MuestraNombre(JugarConAviso(), QStringLiteral("TMP|Lo impide:\n"), falta, {}));
    QVERIFY(!Leido().corrio);
    QVERIFY(!QFileInfo::exists(QStringLiteral("/KV-TMP")));
    QVERIFY(!QFileInfo::exists(falta));

    EscribirBytes(roms + QStringLiteral("a.smc"), "rom");
    Configurar(0, QStringLiteral("Snes9x"), {QStringLiteral("a.smc")}, 0);
    QCOMPARE(JugarConAviso(), QString());
    QVERIFY(Leido().corrio);
}

void PruebaJugar::kvtmpDeOtro()
{
    // A KV-TMP of another user is neither emptied nor used; the notice
    // names it.
    QVERIFY(QDir().mkpath(KVTMP()));
    EscribirBytes(KVTMP() + QStringLiteral("/suyo.smc"), "ajeno");
    if (::chown(QFile::encodeName(KVTMP()).constData(), 65534, 65534) != 0)
        QSKIP("only root can give a folder to another user");
    QVERIFY(CrearZip(roms + QStringLiteral("juego.zip"), {{"juego.smc", "datos"}}));
    Configurar(0, QStringLiteral("Snes9x"), {QStringLiteral("juego.zip")}, 0);
    QVERIFY(MuestraNombre(JugarConAviso(), QStringLiteral("TMP|Lo impide:\n"), KVTMP(), {}));
    QVERIFY(!Leido().corrio);
    QCOMPARE(EntradasDeCarpeta(KVTMP()), QStringList{QStringLiteral("suyo.smc")});
    QCOMPARE(LeerBytes(KVTMP() + QStringLiteral("/suyo.smc")), QByteArray("ajeno"));
}

void PruebaJugar::kvtmpQuitadoSinCerrojo()
{
    // Another copy's launch takes the KV-TMP this launch has just made for
    // a left-over and removes it before it is locked: this launch makes it
    // afresh and runs its ROM.
    static int hechas;
    hechas = 0;
    PruebaKVTMPSinCerrojo = [](const QString &kv) {
        if (++hechas == 1)
            QDir().rmdir(kv);
    };
    const auto restaurar = qScopeGuard([] { PruebaKVTMPSinCerrojo = nullptr; });
    QVERIFY(CrearZip(roms + QStringLiteral("juego.zip"), {{"juego.smc", "datos"}}));
    Configurar(0, QStringLiteral("Snes9x"), {QStringLiteral("juego.zip")}, 0);
    QCOMPARE(JugarConAviso(), QString());
    QCOMPARE(hechas, 2);
    QCOMPARE(Leido().contenido, QStringList{QStringLiteral("file:juego.smc:datos")});
    QCOMPARE(EntradasDeCarpeta(m_temporal), QStringList());
}

bool PruebaJugar::EmuladorQueEspera()
{
    return !Guion(m_emulador,
                  "d='" + QFile::encodeName(m_base)
                      + "'\n"
                        "c=$(cat \"$1\")\n"
                        "printf '%s' \"$1\" > \"$d/$c.ruta\"\n"
                        "cp \"$1\" \"$d/$c.antes\"\n"
                        ": > \"$d/$c.corre\"\n"
                        "n=0\n"
                        "while [ ! -e \"$d/$c.sigue\" ] && [ $n -lt 600 ]; do sleep 0.05; n=$((n+1)); done\n"
                        "if [ -f \"$1\" ]; then cp \"$1\" \"$d/$c.despues\"; fi\n")
                .isEmpty();
}

bool PruebaJugar::DosArchivos()
{
    if (!CrearZip(roms + QStringLiteral("juego.zip"), {{"juego.smc", "A"}})
        || !CrearZip(roms + QStringLiteral("otro.zip"), {{"juego.smc", "B"}}))
        return false;
    Configurar(0, QStringLiteral("Snes9x"), {QStringLiteral("juego.zip"), QStringLiteral("otro.zip")}, 0,
               QStringLiteral("PAR1="));
    return true;
}

void PruebaJugar::dosCopias_data()
{
    // The second launch is another copy's, or one nested in this one's wait.
    QTest::addColumn<bool>("otraCopia");
    // The second launch ends (and cleans up) first.
    QTest::addColumn<bool>("segundaAntes");
    QTest::newRow("another copy, which ends first") << true << true;
    QTest::newRow("another copy, which ends last") << true << false;
    QTest::newRow("a launch nested in this copy's wait") << false << true;
}

// Two launches of zipped ROMs in mode 0 at once, both with the same
// temporary folder. Two copies of the program (two processes): neither
// removes, empties or unpacks into the folder the other unpacked into,
// whichever ends first, and both ROMs run. A launch nested in this copy's
// own wait takes KV-TMP over instead, the first launch's ROM with it.
void PruebaJugar::dosCopias()
{
    QFETCH(bool, otraCopia);
    QFETCH(bool, segundaAntes);
    QVERIFY(EmuladorQueEspera());
    const auto nota = [this](const char *nombre) { return Nota(QLatin1String(nombre)); };
    if (segundaAntes)
        EscribirBytes(nota("B.sigue"), "");
    QVERIFY(DosArchivos());

    // The second launch starts once the first one's emulator runs; the
    // first one's emulator goes on once the second launch has ended, or
    // once its emulator runs.
    QProcess copia;
    copia.setProcessChannelMode(QProcess::ForwardedChannels);
    const auto soltar = qScopeGuard([&] {
        EscribirBytes(nota("A.sigue"), "");
        EscribirBytes(nota("B.sigue"), "");
        copia.waitForFinished(30000);
    });
    bool empezada = false;
    bool anidadaTerminada = false;
    m_quien.giro = [&] {
        if (!empezada && QFileInfo::exists(nota("A.corre"))) {
            empezada = true;
            if (otraCopia) {
                copia.start(QCoreApplication::applicationFilePath(),
                            {QStringLiteral("--otra-copia"), m_base});
            } else {
                portada()->Lista1->PonerFilaActual(1);
                portada()->Jugar(&m_quien);
                anidadaTerminada = true;
            }
        }
        const bool segundaTerminada =
            otraCopia ? empezada && copia.state() == QProcess::NotRunning : anidadaTerminada;
        if (segundaAntes ? segundaTerminada : QFileInfo::exists(nota("B.corre")))
            EscribirBytes(nota("A.sigue"), "");
    };
    QCOMPARE(JugarConAviso(), QString());
    m_quien.giro = nullptr;

    QCOMPARE(LeerBytes(nota("A.antes")), QByteArray("A"));
    if (!segundaAntes) {
        // The first launch's clean-up left the second one's ROM alone.
        QCOMPARE(LeerBytes(QString::fromUtf8(LeerBytes(nota("B.ruta")))), QByteArray("B"));
        EscribirBytes(nota("B.sigue"), "");
    }
    if (otraCopia) {
        QVERIFY(copia.state() == QProcess::NotRunning || copia.waitForFinished(30000));
        QCOMPARE(copia.exitStatus(), QProcess::NormalExit);
        QCOMPARE(copia.exitCode(), 0);
        // The first launch's ROM was still there after the second copy had
        // launched (and, when it ended first, cleaned up).
        QCOMPARE(LeerBytes(nota("A.despues")), QByteArray("A"));
    } else {
        QVERIFY(!QFileInfo::exists(nota("A.despues")));
    }
    QCOMPARE(LeerBytes(nota("B.antes")), QByteArray("B"));
    QCOMPARE(LeerBytes(nota("B.despues")), QByteArray("B"));
    // Each launch removed the folder it unpacked into.
    QCOMPARE(EntradasDeCarpeta(m_temporal), QStringList());
}

// A copy that ends while its emulator runs (killed here; one that quits
// leaves its emulator running too) leaves the folder it unpacked into held
// by that emulator: a launch of another copy runs from a folder of its own
// and leaves the running game's ROM alone.
void PruebaJugar::copiaTerminada()
{
    QVERIFY(EmuladorQueEspera());
    QVERIFY(DosArchivos());
    // This copy's emulator goes on at once.
    EscribirBytes(Nota(QStringLiteral("A.sigue")), "");
    QProcess copia;
    copia.setProcessChannelMode(QProcess::ForwardedChannels);
    const auto soltar = qScopeGuard([&] { EscribirBytes(Nota(QStringLiteral("B.sigue")), ""); });
    copia.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--otra-copia"), m_base});
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(Nota(QStringLiteral("B.corre"))), 20000);
    copia.kill();
    QVERIFY(copia.waitForFinished(20000));

    QCOMPARE(JugarConAviso(), QString());
    QCOMPARE(LeerBytes(Nota(QStringLiteral("A.antes"))), QByteArray("A"));
    QCOMPARE(LeerBytes(Nota(QStringLiteral("A.despues"))), QByteArray("A"));
    EscribirBytes(Nota(QStringLiteral("B.sigue")), "");
    QTRY_COMPARE_WITH_TIMEOUT(LeerBytes(Nota(QStringLiteral("B.despues"))), QByteArray("B"), 20000);
}

void PruebaJugar::carpetasPropiasSobrantes()
{
    // What launches of copies now gone left beside KV-TMP goes at the next
    // launch: only an owner-only folder of this user, not a link, named as
    // a launch names its own, that no one holds.
    const auto carpeta = [this](const QString &nombre, QFile::Permissions permisos) {
        const QString ruta = m_base + QLatin1Char('/') + nombre;
        if (!QDir().mkpath(ruta))
            return QString();
        EscribirBytes(ruta + QStringLiteral("/viejo.smc"), "x");
        return QFile::setPermissions(ruta, permisos) ? ruta : QString();
    };
    const QFile::Permissions privada = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    QVERIFY(!carpeta(QStringLiteral("tmp/KV-TMP-Ab12Cd"), privada).isEmpty());
    // What stays: a name a letter too long, a folder others may enter, a
    // held KV-TMP and a held folder, a link to an owner-only folder.
    QVERIFY(!carpeta(QStringLiteral("tmp/KV-TMP-Ab12Cde"), privada).isEmpty());
    QVERIFY(!carpeta(QStringLiteral("tmp/KV-TMP-Zz99Zz"), privada | QFile::ReadGroup | QFile::ExeGroup)
                 .isEmpty());
    CerrojoCarpeta deOtroKV, deOtro;
    QCOMPARE(deOtroKV.Tomar(carpeta(QStringLiteral("tmp/KV-TMP"), privada)), CerrojoCarpeta::Toma::Tomado);
    QCOMPARE(deOtro.Tomar(carpeta(QStringLiteral("tmp/KV-TMP-Tomada"), privada)),
             CerrojoCarpeta::Toma::Tomado);
    QVERIFY(QFile::link(carpeta(QStringLiteral("destino"), privada),
                        m_temporal + QStringLiteral("/KV-TMP-Enlace")));
    const QStringList quedan{QStringLiteral("KV-TMP"), QStringLiteral("KV-TMP-Ab12Cde"),
                             QStringLiteral("KV-TMP-Enlace"), QStringLiteral("KV-TMP-Tomada"),
                             QStringLiteral("KV-TMP-Zz99Zz")};

    EscribirBytes(roms + QStringLiteral("a.smc"), "rom");
    Configurar(0, QStringLiteral("Snes9x"), {QStringLiteral("a.smc")}, 0);
    Jugar();
    QVERIFY(Leido().corrio);
    QCOMPARE(EntradasDeCarpeta(m_temporal), quedan);
    for (const QString &n : quedan)
        QCOMPARE(EntradasDeCarpeta(m_temporal + QLatin1Char('/') + n),
                 QStringList{QStringLiteral("viejo.smc")});
}

int main(int argc, char *argv[])
{
    // The other copy of the program in dosCopias.
    if (argc == 3 && qstrcmp(argv[1], "--otra-copia") == 0) {
        QCoreApplication app(argc, argv);
        return OtraCopia(QCoreApplication::arguments().at(2));
    }
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    PruebaJugar prueba;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&prueba, argc, argv);
}
#include "main_window_jugar.moc"
