// Benchmark of waiting for an emulator. Prints:
//   wait_cpu_share: the front-end's own CPU time (user and system, this
//     process only) while `Jugar` runs a stand-in emulator that sleeps 5 s,
//     as a share of the wall time of that launch;
//   launch_overhead_ms: the median time of EjecutarYEsperar on /bin/true
//     minus the median time of a bare QProcess start and wait of the same
//     program, both measured in this run, interleaved.
#include "core/Ejecutar.h"
#include "core/Modulo.h"
#include "main_window/Formularios.h"
#include "main_window/Portada.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <sys/resource.h>

namespace {

double SegundosCPU()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return double(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec)
           + double(uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e6;
}

double MedianaDe(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

bool Escribir(const QString &ruta, const QByteArray &datos)
{
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(datos) == datos.size();
}

// The share of one core that the front-end burns while an emulator runs:
// a whole launch through Jugar (mode 5) of a program that sleeps 5 s.
bool MedirCuotaEspera()
{
    QTemporaryDir temporal;
    const QString base = temporal.path();
    const QString emus = base + QStringLiteral("/emus");
    const QString roms = base + QStringLiteral("/roms/");
    if (!temporal.isValid() || !QDir().mkpath(emus) || !QDir().mkpath(roms)
        || !QDir().mkpath(base + QStringLiteral("/prog"))
        || !Escribir(emus + QStringLiteral("/espera.sh"), "#!/bin/sh\nexec sleep 5\n")
        || !QFile::setPermissions(emus + QStringLiteral("/espera.sh"),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)
        || !Escribir(roms + QStringLiteral("juego.smc"), QByteArray(300000, 'x'))
        || !Escribir(base + QStringLiteral("/prog/Kelvan.rom"),
                     "Parametros especificos\r\n'\r\nBench\r\n'\r\n[EOF\r\n")) {
        std::fprintf(stderr, "cannot make the program folder for the wait\n");
        return false;
    }

    // The launch's KV-TMP goes into this folder, not the system's.
    const QString tmp = base + QStringLiteral("/tmp");
    if (!QDir().mkpath(tmp)) {
        std::fprintf(stderr, "cannot make the temporary folder for the wait\n");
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
    AlGirar = nullptr;
    Modulo &m = NuevoModulo();
    m.DirectorioPrograma = base + QStringLiteral("/prog/");
    m.TXT_Cargando = QStringLiteral("Loading");
    m.TXT_NingunaROM = QStringLiteral("No ROM found");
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
        p->Lista1->addItem(QStringLiteral("juego.smc"));
        p->Lista1->setCurrentRow(0);
    }
    p->show();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();

    const QString anterior = QDir::currentPath();
    QElapsedTimer reloj;
    const double cpu0 = SegundosCPU();
    reloj.start();
    p->Jugar();
    const double pared = double(reloj.nsecsElapsed()) / 1e9;
    const double cpu = SegundosCPU() - cpu0;
    QDir::setCurrent(anterior);

    if (pared < 4.5) {
        std::fprintf(stderr, "the stand-in emulator did not run (%.2f s)\n", pared);
        return false;
    }
    std::printf("wait_cpu_share: %.3f\n", cpu / pared);
    std::fflush(stdout);
    std::fprintf(stderr, "  (wait: %.3f s CPU over %.3f s)\n", cpu, pared);
    return true;
}

// What EjecutarYEsperar adds to starting and waiting for a program.
bool MedirSobrecarga()
{
    constexpr int Vueltas = 21;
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
        const ResultadoEspera r = EjecutarYEsperar(programa, QStringList());
        return r.fin == FinEspera::Terminado ? double(t.nsecsElapsed()) / 1e6 : -1.0;
    };

    desnudo();
    nuestro();
    std::vector<double> a, b;
    for (int i = 0; i < Vueltas; ++i) {
        a.push_back(nuestro());
        b.push_back(desnudo());
        if (a.back() < 0 || b.back() < 0) {
            std::fprintf(stderr, "%s could not be run\n", qPrintable(programa));
            return false;
        }
    }
    const double ma = MedianaDe(a), mb = MedianaDe(b);
    std::printf("launch_overhead_ms: %.3f\n", ma - mb);
    std::fflush(stdout);
    std::fprintf(stderr, "  (EjecutarYEsperar %.3f ms, bare QProcess %.3f ms)\n", ma, mb);
    return true;
}

} // namespace

// Called by the benchmark program's main. A failure is reported on the
// error output and its figure is left out.
void MedirEspera()
{
    MedirCuotaEspera();
    MedirSobrecarga();
    DescargarFormularios();
    AlGirar = nullptr;
}
