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
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTemporaryDir>

#include <cstdio>
#include <fstream>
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
};

// One launch through Jugar (mode 5) of a program that sleeps 5 s.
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
    return true;
}

bool MedirCuotaEspera()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        Nota("the wait is measured on an X display: run this section under xvfb-run");
        return false;
    }
    QTemporaryDir temporal;
    const QString base = temporal.path();
    const QString emus = base + QStringLiteral("/emus");
    const QString roms = base + QStringLiteral("/roms/");
    if (!temporal.isValid() || !QDir().mkpath(emus) || !QDir().mkpath(roms)
        || !QDir().mkpath(base + QStringLiteral("/prog"))
        || !EscribirArchivo(emus + QStringLiteral("/espera.sh"), "#!/bin/sh\nexec sleep 5\n")
        || !QFile::setPermissions(emus + QStringLiteral("/espera.sh"),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)
        || !EscribirArchivo(roms + QStringLiteral("juego.smc"), QByteArray(300000, 'x'))
        || !EscribirArchivo(base + QStringLiteral("/prog/Kelvan.rom"),
                            "Parametros especificos\r\n'\r\nBench\r\n'\r\n[EOF\r\n")) {
        Nota("cannot make the program folder for the wait");
        return false;
    }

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
    // The finished-window check looks for "Finished - <program>" on every
    // turn of the wait; none of the display's windows is called so.
    m.TituloFinDOS = QStringLiteral("Finished");
    m.Nombres[0][0] = QStringLiteral("-Bench");
    m.Nombres[0][1] = QStringLiteral("+Espera");
    m.EmuEXE[0][1] = QStringLiteral("EXE=") + emus + QStringLiteral("/espera.sh");
    m.EmuXDI[0][1] = QStringLiteral("XDI=5");
    m.EmuROM[0][1] = QStringLiteral("ROM=") + roms;
    m.EmuPAR1[0][1] = QStringLiteral("PAR1=");
    m.EmuPAR2[0][1] = QStringLiteral("PAR2=");
    m.SisEXT[0][0] = QStringLiteral("*.SMC");

    Portada *p = portada();
    {
        const QSignalBlocker b1(p->Combo1), b2(p->Combo2), b3(p->Lista1);
        p->Combo1->addItem(QStringLiteral("Bench"), 0);
        p->Combo2->addItem(QStringLiteral("Espera"), 0);
        p->Lista1->Llenar({QStringLiteral("juego.smc")});
        p->Lista1->PonerFilaActual(0);
    }
    p->show();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();

    const pid_t servidor = ServidorX();
    if (servidor <= 0)
        Nota("  (the X server's process was not found: its share is not noted)");

    // The check finds the helper's windows by their titles on this display.
    {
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
    // windows, their order alternating.
    std::vector<double> vacia, llena, xVacia, xLlena;
    auto medir = [&](bool conVentanas) {
        OtrasVentanas otras;
        if (conVentanas && !otras.Abrir(VentanasAjenas))
            return false;
        Espera e;
        if (!UnaEspera(p, servidor, e))
            return false;
        (conVentanas ? llena : vacia).push_back(e.programa);
        (conVentanas ? xLlena : xVacia).push_back(e.servidor);
        return true;
    };
    for (int i = 0; i < Rondas; ++i) {
        const bool primero = i % 2 != 0;
        if (!medir(primero) || !medir(!primero))
            return false;
    }
    ImprimirCifra("wait_cpu_share", vacia, 4);
    ImprimirCifra("wait_cpu_share_300win", llena, 4);
    if (servidor > 0)
        Nota("  (the X server's share of a core meanwhile, medians: %.4f alone, %.4f with %d windows)",
             Mediana(xVacia), Mediana(xLlena), VentanasAjenas);
    return true;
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
    if (parte.isEmpty() || parte == QLatin1String("wait"))
        bien = MedirCuotaEspera() && bien;
    if (parte.isEmpty() || parte == QLatin1String("overhead"))
        bien = MedirSobrecarga() && bien;
    DescargarFormularios();
    return bien ? 0 : 1;
}
