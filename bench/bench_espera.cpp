// The wait's section, on the xcb platform of a virtual X display (run
// under xvfb-run), where the finished-window check really looks at the
// display's windows. Figures:
//   wait_cpu_share          the front-end's own CPU time (user and system,
//                           this process only) while `Jugar` runs a stand-in
//                           emulator that sleeps 5 s, as a share of the wall
//                           time of that launch; the display holds only the
//                           main window
//   wait_cpu_share_300win   the same with 300 more named top-level windows
//                           on the display (a helper program maps them)
//   wait_cpu_share_40k      the same as wait_cpu_share with a list of 40,000
//   wait_cpu_share_200k     (200,000) ZIP archives on show, each described by
//                           a record of its own, built by Llena_Lista; the
//                           last entry is selected and launched (digit 3:
//                           the archive's name goes to the emulator)
//   wait_cpu_share_200k_first  the first of those rounds alone: its launch is
//                           the first of that list (the median leaves it out)
//   first_launch_200k_ratio  Enter to the emulator's start for the first
//                           launch after a new list of the 200,000 archives
//                           (lower-case files, upper-case records), against
//                           the median of three later launches of the same
//                           list, round by round
//   launch_overhead_ms      EjecutarYEsperar on /bin/true minus a bare
//                           QProcess start and wait of the same program,
//                           pair by pair
// The X server's own share is noted beside the first two.
#include "Banco.h"

#include "core/Ejecutar.h"
#include "core/Modulo.h"
#include "main_window/Formularios.h"
#include "main_window/Portada.h"
#include "main_window/VistaTextos.h"
#include "platform/Ventanas.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <future>
#include <string>

#include <unistd.h>

namespace {

constexpr int Rondas = 7;
constexpr int VentanasAjenas = 300;

// The X server xvfb-run started: the Xvfb among its children.
pid_t ServidorX()
{
    const std::string padre = std::to_string(::getppid());
    std::ifstream hijos("/proc/" + padre + "/task/" + padre + "/children");
    pid_t pid = 0;
    while (hijos >> pid) {
        std::ifstream nombre("/proc/" + std::to_string(pid) + "/comm");
        std::string comm;
        if (std::getline(nombre, comm) && comm == "Xvfb")
            return pid;
    }
    return 0;
}

// The helper that keeps `n` named windows on the display until killed.
class OtrasVentanas
{
public:
    bool Abrir(int n)
    {
        const QString programa =
            QCoreApplication::applicationDirPath() + QStringLiteral("/kelvbench_ventanas");
        m_proceso.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_proceso.start(programa, {QString::number(n)});
        bool listo = m_proceso.waitForStarted(5000);
        while (listo && !m_proceso.canReadLine())
            listo = m_proceso.waitForReadyRead(10000);
        if (!listo || m_proceso.readLine().trimmed() != "ready") {
            Nota("the helper's windows did not show");
            return false;
        }
        return true;
    }
    ~OtrasVentanas()
    {
        if (m_proceso.state() == QProcess::NotRunning)
            return;
        m_proceso.kill();
        m_proceso.waitForFinished(5000);
    }

private:
    QProcess m_proceso;
};

struct Espera {
    double programa = 0; // share of a core
    double servidor = 0;
    double cpu = 0;   // the front-end's CPU seconds
    double pared = 0; // the launch's wall seconds
};

// One launch through Jugar of the selected entry, by a program that sleeps
// 5 s.
bool UnaEspera(Portada *p, pid_t servidor, Espera &e)
{
    const QString anterior = QDir::currentPath();
    const qint64 x0 = servidor > 0 ? NanosegundosCPU(servidor) : 0;
    const double cpu0 = SegundosCPU();
    QElapsedTimer reloj;
    reloj.start();
    p->Jugar();
    const double pared = double(reloj.nsecsElapsed()) / 1e9;
    const double cpu = SegundosCPU() - cpu0;
    const qint64 x1 = servidor > 0 ? NanosegundosCPU(servidor) : 0;
    QDir::setCurrent(anterior);
    if (pared < 4.5) {
        Nota("the stand-in emulator did not run (%.2f s)", pared);
        return false;
    }
    e.programa = cpu / pared;
    e.servidor = double(x1 - x0) / 1e9 / pared;
    e.cpu = cpu;
    e.pared = pared;
    return true;
}

// The lists the wait is measured with: system row `fila` of the tables,
// its one emulator, `n` entries.
struct ListaEspera {
    int fila;
    QString sistema;
    int n;
};

// Puts the list on show through Llena_Lista and selects its last entry;
// then lets the release of the old list end, and the memory trim that
// follows it after a second of quiet, so that the wait that follows is
// measured alone.
bool MostrarLista(Portada *p, const ListaEspera &l)
{
    {
        const QSignalBlocker b1(p->Combo1), b2(p->Combo2);
        p->Combo1->clear();
        p->Combo1->addItem(l.sistema, l.fila);
        p->Combo2->clear();
        p->Combo2->addItem(QStringLiteral("Espera"), 0);
    }
    p->Llena_Lista();
    QCoreApplication::processEvents();
    if (p->Lista1->Cuenta() != l.n) {
        Nota("the %s list holds %d entries, %d expected", qPrintable(l.sistema), p->Lista1->Cuenta(), l.n);
        return false;
    }
    p->SeleccionarRom(l.n - 1);
    for (int k = 0; k < 150; ++k) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    return true;
}

// One launch of the selected entry by the Enter key in the ROM list, as a
// user starts it: milliseconds from the key to the start of the stand-in
// emulator, which writes the monotonic clock into `marca` as it starts.
// -1 when it did not run.
double HastaElArranque(Portada *p, const QString &marca)
{
    QFile::remove(marca);
    const QString anterior = QDir::currentPath();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    timespec t0{};
    ::clock_gettime(CLOCK_MONOTONIC, &t0);
    QCoreApplication::sendEvent(p->Lista1, &enter);
    QDir::setCurrent(anterior);
    QFile f(marca);
    bool leido = false;
    const qint64 arranque = f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toLongLong(&leido) : 0;
    if (!leido)
        return -1;
    return double(arranque - (qint64(t0.tv_sec) * 1'000'000'000 + t0.tv_nsec)) / 1e6;
}

// The first launch after a new list of the 200,000 archives of `roms200k`
// (system `sistema`, its records in the database) against later launches
// of the same list, with table row `fila`. Every round shows the list from
// a path of its own, a link to the same folder, so that nothing the program
// keeps about a folder it looked in before carries over: each round's list
// is as new to it as a folder never shown.
bool MedirPrimerLanzamiento(Portada *p, int fila, const QString &sistema, const QString &roms200k,
                            const QString &base)
{
    const QString emus = base + QStringLiteral("/primera");
    const QString emulador = emus + QStringLiteral("/marca");
    const QString marca = base + QStringLiteral("/inicio");
    if (!QDir().mkpath(emus)
        || !QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/kelvbench_marca"),
                        emulador)) {
        Nota("cannot make the stand-in emulator of the first launch");
        return false;
    }
    Modulo &m = modulo();
    const auto f = size_t(fila);
    m.Nombres[f][0] = QLatin1Char('-') + sistema;
    m.Nombres[f][1] = QStringLiteral("+Espera");
    m.EmuEXE[f][1] = QStringLiteral("EXE=") + emulador;
    m.EmuXDI[f][1] = QStringLiteral("XDI=3");
    m.EmuIMG[f][1] = QStringLiteral("IMG=");
    m.EmuPAR1[f][1] = QStringLiteral("PAR1=") + marca;
    m.EmuPAR2[f][1] = QStringLiteral("PAR2=");
    m.SisEXT[f][0] = QStringLiteral("*.ZIP");

    // A user's ROM folder has not changed in the last seconds; the program
    // trusts a folder's times only once they are a few seconds old.
    const QString carpeta = QDir(roms200k).absolutePath();
    const qint64 cambio = QFileInfo(carpeta).lastModified().toMSecsSinceEpoch();
    const qint64 espera = cambio + 4000 - QDateTime::currentMSecsSinceEpoch();
    if (espera > 0)
        QThread::msleep(quint64(espera));

    constexpr int Despues = 3;
    std::vector<double> primera, despues, cociente;
    for (int i = 0; i < Rondas; ++i) {
        const QString enlace = base + QStringLiteral("/lista%1").arg(i);
        if (!QFile::link(carpeta, enlace)) {
            Nota("cannot make the link %s", qPrintable(enlace));
            return false;
        }
        m.EmuROM[f][1] = QStringLiteral("ROM=") + enlace + QLatin1Char('/');
        if (!MostrarLista(p, {fila, sistema, 200000}))
            return false;
        std::vector<double> ms{HastaElArranque(p, marca)};
        for (int k = 0; k < Despues; ++k)
            ms.push_back(HastaElArranque(p, marca));
        if (*std::min_element(ms.begin(), ms.end()) <= 0) {
            Nota("the stand-in emulator of the first launch did not run");
            return false;
        }
        primera.push_back(ms.front());
        despues.push_back(Mediana(std::vector<double>(ms.begin() + 1, ms.end())));
        cociente.push_back(primera.back() / despues.back());
    }
    ImprimirCifra("first_launch_200k_ratio", cociente, 2);
    Nota("  (Enter to the emulator's start, medians: the first launch %.2f ms, later ones %.2f ms)",
         Mediana(primera), Mediana(despues));
    return true;
}

bool MedirCuotaEspera(const QString &parte)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        Nota("the wait is measured on an X display: run this section under xvfb-run");
        return false;
    }
    const bool listas = parte.isEmpty() || parte == QLatin1String("lists");
    const bool sola = parte.isEmpty() || parte == QLatin1String("wait");
    const bool primera = parte.isEmpty() || parte == QLatin1String("first");
    const CarpetaFixtures fixtures;
    const QString base = fixtures.Ruta();
    const QString emus = base + QStringLiteral("/emus");
    const QString roms = base + QStringLiteral("/roms/");
    const QString roms40k = base + QStringLiteral("/roms40k/");
    const QString roms200k = base + QStringLiteral("/roms200k/");
    QStringList registros40k, registros200k;
    if (listas || primera) {
        auto f = std::async(std::launch::async, CrearRoms, roms200k, QString(), 200000, 200200u,
                            std::ref(registros200k));
        const bool bien = !listas || CrearRoms(roms40k, QString(), 40000, 404040u, registros40k);
        if (!f.get() || !bien) {
            Nota("cannot make the ROM folders for the wait");
            return false;
        }
    }
    if (base.isEmpty() || !QDir().mkpath(emus) || !QDir().mkpath(roms)
        || !QDir().mkpath(base + QStringLiteral("/prog"))
        || !EscribirArchivo(emus + QStringLiteral("/espera.sh"), "#!/bin/sh\nexec sleep 5\n")
        || !QFile::setPermissions(emus + QStringLiteral("/espera.sh"),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)
        || !EscribirArchivo(roms + QStringLiteral("juego.smc"), QByteArray(300000, 'x'))
        || !EscribirLineas(base + QStringLiteral("/prog/Kelvan.rom"),
                           BaseDatosRom({{QStringLiteral("Bench"), {}},
                                         {QStringLiteral("Bench40k"), registros40k},
                                         {QStringLiteral("Bench200k"), registros200k}}))) {
        Nota("cannot make the program folder for the wait");
        return false;
    }
    registros40k.clear();
    registros200k.clear();

    // The launch's KV-TMP goes into this folder, not the system's.
    const QString tmp = base + QStringLiteral("/tmp");
    if (!QDir().mkpath(tmp)) {
        Nota("cannot make the temporary folder for the wait");
        return false;
    }
    const QByteArray tmpdirAnterior = qgetenv("TMPDIR");
    const bool habiaTmpdir = qEnvironmentVariableIsSet("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(tmp));
    const auto restaurar = qScopeGuard([&] {
        if (habiaTmpdir)
            qputenv("TMPDIR", tmpdirAnterior);
        else
            qunsetenv("TMPDIR");
    });

    DescargarFormularios();
    Modulo &m = NuevoModulo();
    m.DirectorioPrograma = base + QStringLiteral("/prog/");
    m.TXT_Cargando = QStringLiteral("Loading");
    m.TXT_NingunaROM = QStringLiteral("No ROM found");
    m.TXT_Leyendo = QStringLiteral("Reading the folder...");
    m.TXT_Añadiendo = QStringLiteral("Adding the ROMs to the list...");
    // The finished-window check looks for "Finished - <program>" on every
    // turn of the wait; none of the display's windows is called so.
    m.TituloFinDOS = QStringLiteral("Finished");
    // Row 0: one file, digit 5 (the executable alone); rows 1 and 2: the
    // archives, digit 3.
    const QString lineaEXE = QStringLiteral("EXE=") + emus + QStringLiteral("/espera.sh");
    const QString sistemas[3] = {QStringLiteral("Bench"), QStringLiteral("Bench40k"),
                                 QStringLiteral("Bench200k")};
    const QString carpetas[3] = {roms, roms40k, roms200k};
    for (size_t f = 0; f < 3; ++f) {
        m.Nombres[f][0] = QLatin1Char('-') + sistemas[f];
        m.Nombres[f][1] = QStringLiteral("+Espera");
        m.EmuEXE[f][1] = lineaEXE;
        m.EmuXDI[f][1] = f == 0 ? QStringLiteral("XDI=5") : QStringLiteral("XDI=3");
        m.EmuROM[f][1] = QStringLiteral("ROM=") + carpetas[f];
        m.EmuIMG[f][1] = QStringLiteral("IMG=");
        m.EmuPAR1[f][1] = QStringLiteral("PAR1=");
        m.EmuPAR2[f][1] = QStringLiteral("PAR2=");
        m.SisEXT[f][0] = f == 0 ? QStringLiteral("*.SMC") : QStringLiteral("*.ZIP");
    }
    const ListaEspera una{0, sistemas[0], 1}, de40k{1, sistemas[1], 40000}, de200k{2, sistemas[2], 200000};

    Portada *p = portada();
    // Every turn of a wait rewrites the information line: Jugar hands the
    // wait the main window's own interlocutor.
    p->show();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    if (!MostrarLista(p, una))
        return false;

    const pid_t servidor = ServidorX();
    if (servidor <= 0)
        Nota("  (the X server's process was not found: its share is not noted)");

    // The check finds the helper's windows by their titles on this display.
    if (sola) {
        OtrasVentanas otras;
        if (!otras.Abrir(VentanasAjenas))
            return false;
        const int halladas = CerrarVentanaPorTitulo(QStringLiteral("Document 17 - Editor"));
        if (halladas != 1) {
            Nota("the finished-window check found %d of the helper's windows, 1 expected", halladas);
            return false;
        }
    }

    // Rounds of one wait on the bare display and one among the helper's
    // windows, their order alternating, then one with each large list.
    std::vector<double> vacia, llena, grande40k, grande200k, xVacia, xLlena;
    Espera e, primera200k;
    auto medir = [&](bool conVentanas, std::vector<double> &cuota, std::vector<double> *x) {
        OtrasVentanas otras;
        if (conVentanas && !otras.Abrir(VentanasAjenas))
            return false;
        if (!UnaEspera(p, servidor, e))
            return false;
        cuota.push_back(e.programa);
        if (x)
            x->push_back(e.servidor);
        return true;
    };
    for (int i = 0; i < Rondas; ++i) {
        if (sola) {
            const bool primero = i % 2 != 0;
            if (!MostrarLista(p, una) || !medir(primero, primero ? llena : vacia, primero ? &xLlena : &xVacia)
                || !medir(!primero, primero ? vacia : llena, primero ? &xVacia : &xLlena))
                return false;
        }
        if (listas) {
            if (!MostrarLista(p, de40k) || !medir(false, grande40k, nullptr) || !MostrarLista(p, de200k)
                || !medir(false, grande200k, nullptr))
                return false;
            if (i == 0)
                primera200k = e;
        }
    }
    if (sola) {
        ImprimirCifra("wait_cpu_share", vacia, 4);
        ImprimirCifra("wait_cpu_share_300win", llena, 4);
        if (servidor > 0)
            Nota("  (the X server's share of a core meanwhile, medians: %.4f alone, %.4f with %d windows)",
                 Mediana(xVacia), Mediana(xLlena), VentanasAjenas);
    }
    if (listas) {
        ImprimirCifra("wait_cpu_share_40k", grande40k, 4);
        ImprimirCifra("wait_cpu_share_200k", grande200k, 4);
        ImprimirCifra("wait_cpu_share_200k_first", {primera200k.cpu / primera200k.pared}, 4);
        Nota("  (the first 200k round: %.3f s of CPU over %.2f s; its launch is the first of that list)",
             primera200k.cpu, primera200k.pared);
    }
    // The archives' system again, on a row of its own.
    return !primera || MedirPrimerLanzamiento(p, 3, sistemas[2], roms200k, base);
}

// What EjecutarYEsperar adds to starting and waiting for a program.
bool MedirSobrecarga()
{
    constexpr int Vueltas = 51;
    const QString programa = QStringLiteral("/bin/true");
    auto desnudo = [&] {
        QElapsedTimer t;
        t.start();
        QProcess proceso;
        proceso.start(programa, QStringList());
        const bool bien = proceso.waitForFinished(-1);
        return bien ? double(t.nsecsElapsed()) / 1e6 : -1.0;
    };
    auto nuestro = [&] {
        QElapsedTimer t;
        t.start();
        const ResultadoEspera r = EjecutarYEsperar(programa, QStringList(), QString(), TituloVentanaFinal());
        return r.fin == FinEspera::Terminado ? double(t.nsecsElapsed()) / 1e6 : -1.0;
    };

    desnudo();
    nuestro();
    std::vector<double> a, b, diferencia;
    for (int i = 0; i < Vueltas; ++i) {
        a.push_back(nuestro());
        b.push_back(desnudo());
        if (a.back() < 0 || b.back() < 0) {
            Nota("%s could not be run", qPrintable(programa));
            return false;
        }
        diferencia.push_back(a.back() - b.back());
    }
    ImprimirCifra("launch_overhead_ms", diferencia, 3);
    Nota("  (medians: EjecutarYEsperar %.3f ms, bare QProcess %.3f ms)", Mediana(a), Mediana(b));
    return true;
}

} // namespace

int MedirEspera(const QString &parte)
{
    bool bien = true;
    if (parte.isEmpty() || parte == QLatin1String("wait") || parte == QLatin1String("lists")
        || parte == QLatin1String("first"))
        bien = MedirCuotaEspera(parte) && bien;
    if (parte.isEmpty() || parte == QLatin1String("overhead"))
        bien = MedirSobrecarga() && bien;
    DescargarFormularios();
    return bien ? 0 : 1;
}
