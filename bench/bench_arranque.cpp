// The start-up section, on a virtual X display (run under xvfb-run). The
// program is started as the user starts it, from a program folder of its
// own, and watched from outside: nothing in it is changed or asked.
//
// - The map: this process listens to the root window's structure events
//   and takes the time from just before the start to the first MapNotify
//   of a top-level (not override-redirect) window of the started process
//   (its _NET_WM_PID).
// - Settled: after the map, the process's CPU time (the scheduler's count
//   of every thread, sampled each millisecond) is watched until it has not
//   grown for 300 ms; the time of its last growth is when the program
//   settled: lists filled, first ROM and its snapshot shown, painted.
//
// Three programs are started in turns, each round in a rotated order:
//   the minimal Qt Widgets window (kelvbench_minima);
//   the program on its shipped data files with a real settings file;
//   the program on a large catalogue: 150 systems of 150 emulators each,
//     whose first system's first emulator (the one chosen at start) lists
//     40,000 ZIP archives, all described in Kelvan.rom, with their 40,000
//     snapshots named in lower case (links to one real 320 x 224 GIF).
// The rounds begin once the fixtures are old enough for the program to
// trust what it reads ahead of them.
// Figures, each a ratio within one round:
//   startup_map_ratio          program's map / minimal window's map (with
//                              the CPU and page faults of each up to its map)
//   startup_big_floor_ratio    large catalogue's settled / (minimal's map +
//                              readdir + fstatat of its 40,000 archives on
//                              one thread): what the program adds to the
//                              least a window and a listing of the folder
//                              cost
#include "Banco.h"

#include "core/Catalogo.h"
#include "core/Configuracion.h"
#include "core/ListaRoms.h"
#include "core/Modulo.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>

#include <cstdio>
#include <map>
#include <string>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace {

constexpr int Rondas = 9;
constexpr int SistemasGrandes = 150;
constexpr int EmuladoresPorSistema = 150;
constexpr int RomsGrandes = 40000;
constexpr double QuietudMs = 300;
constexpr double LimiteMs = 30000;

double Ahora()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// A program folder as an installed program has it: the executable, the
// shipped data files and languages, and a settings file of a finished
// first run.
bool PrepararPrograma(const QString &carpeta)
{
    const QString datos = CarpetaDatosFuente();
    QDirIterator it(datos, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString origen = it.next();
        const QString destino = carpeta + QLatin1Char('/') + QDir(datos).relativeFilePath(origen);
        if (!QDir().mkpath(QFileInfo(destino).absolutePath()) || !QFile::copy(origen, destino))
            return false;
    }
    const QString exe = carpeta + QStringLiteral("/kelvandor");
    return QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/kelvandor"), exe)
           && QFile::setPermissions(exe, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)
           && QFile::remove(carpeta + QStringLiteral("/Kelvan.cfg"))
           && EscribirLineas(carpeta + QStringLiteral("/Kelvan.cfg"),
                             LineasConfiguracionPorDefecto(QStringLiteral("KV-ENG.LNG")));
}

// The large catalogue over a program folder; the settings choose the first
// system and its first emulator.
bool PrepararGrande(const QString &carpeta, const QString &base)
{
    const QString roms = base + QStringLiteral("/roms/");
    const QString capturas = base + QStringLiteral("/snap/");
    const QString otras = base + QStringLiteral("/otras/");
    QStringList registros;
    if (!QDir().mkpath(otras) || !CrearRoms(roms, capturas, RomsGrandes, 424242u, registros))
        return false;
    QStringList emu{QStringLiteral("' Kelvandor: configured systems and emulators")};
    for (int s = 1; s <= SistemasGrandes; ++s) {
        QList<EmuladorBanco> emuladores;
        for (int e = 1; e <= EmuladoresPorSistema; ++e) {
            const bool elegido = s == 1 && e == 1;
            emuladores.append({QStringLiteral("Emulator %1").arg(e, 3, 10, QLatin1Char('0')),
                               QStringLiteral("/usr/games/emu%1").arg(e), 2,
                               elegido ? roms : otras + QString::number(e) + QLatin1Char('/'),
                               elegido ? capturas : otras});
        }
        emu << SistemaCatalogo(QStringLiteral("System %1").arg(s, 3, 10, QLatin1Char('0')),
                               {QStringLiteral("*.ZIP"), QStringLiteral("*.BIN"), QStringLiteral("*.ROM")},
                               emuladores);
    }
    emu << QStringLiteral("[EOF]");
    return EscribirLineas(carpeta + QStringLiteral("/Kelvan.emu"), emu)
           && EscribirLineas(carpeta + QStringLiteral("/Kelvan.rom"),
                             BaseDatosRom({{QStringLiteral("System 001"), registros}}));
}

// What the program will list at start in the large folder, read with the
// program's own code: the fixture is checked, not trusted.
bool ComprobarGrande(const QString &carpeta)
{
    Modulo &m = NuevoModulo();
    m.DirectorioPrograma = carpeta + QLatin1Char('/');
    if (LeerConfiguracion(RutaConfiguracion(m.DirectorioPrograma), m) != ConfiguracionCorrecta) {
        Nota("the settings file of the start-up folder does not read");
        return false;
    }
    const ResultadoCatalogo c = LeerCatalogo(RutaCatalogoPortada(m), TablasPortada(m));
    const QList<EntradaLista> sistemas = EntradasSistemas(m.Nombres, c.Sistemas);
    if (c.Fallo || c.FueraDeLimite || c.Sistemas != SistemasGrandes || sistemas.isEmpty() || m.UltimoSis != 0
        || m.UltimoEmu != 0) {
        Nota("the large catalogue reads as %d systems", c.Sistemas);
        return false;
    }
    const QList<EntradaLista> emuladores = EntradasEmuladores(m.Nombres, sistemas.first().Dato);
    if (emuladores.size() != EmuladoresPorSistema) {
        Nota("the first system has %d emulators", int(emuladores.size()));
        return false;
    }
    const ResultadoListaRoms r =
        ConstruirListaRoms(DatosListaModulo(m, sistemas.first().Dato, emuladores.first().Dato + 1));
    if (r.fallo || r.entradas.size() != RomsGrandes) {
        Nota("the first emulator lists %d ROMs", int(r.entradas.size()));
        return false;
    }
    return true;
}

struct Arranque {
    double mapa = -1;      // ms from the start to the first map
    double cpuMapa = 0;    // ms of CPU up to the map (every thread)
    double fallosMapa = 0; // page faults up to the map
    double asentado = -1;  // ms from the start to the last CPU growth
    double cpu = 0;        // ms of CPU up to then
    double fallos = 0;     // page faults up to then
    double memoria = 0;    // MB, the process's peak resident size then
    QByteArray titulo;     // of the mapped window
    int mapas = 0;         // top-level windows mapped
};

QByteArray Propiedad(Display *d, Window w, Atom nombre, Atom tipo)
{
    Atom real = None;
    int formato = 0;
    unsigned long n = 0, resto = 0;
    unsigned char *datos = nullptr;
    QByteArray valor;
    if (XGetWindowProperty(d, w, nombre, 0, 1024, False, tipo, &real, &formato, &n, &resto, &datos) == Success
        && datos && real == tipo)
        valor =
            QByteArray(reinterpret_cast<const char *>(datos), formato == 32 ? int(n * sizeof(long)) : int(n));
    if (datos)
        XFree(datos);
    return valor;
}

double PicoMemoriaMb(pid_t pid)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith("VmHWM:"))
            return l.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

// The CPU time of every thread of a process, followed sample by sample:
// what was added since the last sample (threads that ended keep what they
// had; new ones count whole).
class CuentaCpu
{
public:
    explicit CuentaCpu(pid_t pid) : m_tareas("/proc/" + std::to_string(pid) + "/task") {}

    qint64 Crecimiento()
    {
        qint64 suma = 0;
        DIR *dir = ::opendir(m_tareas.c_str());
        if (!dir)
            return 0;
        while (const dirent *d = ::readdir(dir)) {
            if (d->d_name[0] == '.')
                continue;
            const int fd = ::open((m_tareas + '/' + d->d_name + "/schedstat").c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0)
                continue;
            char texto[128];
            const ssize_t n = ::read(fd, texto, sizeof texto - 1);
            ::close(fd);
            if (n <= 0)
                continue;
            texto[n] = 0;
            const qint64 ns = std::strtoll(texto, nullptr, 10);
            qint64 &antes = m_hilos[std::atoi(d->d_name)];
            if (ns > antes) {
                suma += ns - antes;
                antes = ns;
            }
        }
        ::closedir(dir);
        m_total += suma;
        return suma;
    }
    qint64 Total() const { return m_total; }

private:
    std::string m_tareas;
    std::map<int, qint64> m_hilos;
    qint64 m_total = 0;
};

class Vigia
{
public:
    bool Abrir()
    {
        m_d = XOpenDisplay(nullptr);
        if (!m_d)
            return false;
        XSelectInput(m_d, DefaultRootWindow(m_d), SubstructureNotifyMask);
        m_pid = XInternAtom(m_d, "_NET_WM_PID", False);
        m_nombre = XInternAtom(m_d, "_NET_WM_NAME", False);
        m_utf8 = XInternAtom(m_d, "UTF8_STRING", False);
        const QProcessEnvironment sistema = QProcessEnvironment::systemEnvironment();
        for (const QString &k : sistema.keys())
            if (k != QLatin1String("QT_QPA_PLATFORM"))
                m_entorno.push_back((k + QLatin1Char('=') + sistema.value(k)).toStdString());
        m_entorno.push_back("QT_QPA_PLATFORM=xcb");
        return true;
    }
    ~Vigia()
    {
        if (m_d)
            XCloseDisplay(m_d);
    }

    // Starts `programa`, watches it until it has settled, and ends it.
    bool Medir(const QString &programa, Arranque &r)
    {
        r = Arranque();
        XSync(m_d, True); // events of earlier runs are dropped
        const std::string exe = QFile::encodeName(programa).toStdString();
        std::vector<char *> argv{const_cast<char *>(exe.c_str()), nullptr};
        std::vector<char *> envp;
        for (std::string &v : m_entorno)
            envp.push_back(v.data());
        envp.push_back(nullptr);

        const double t0 = Ahora();
        pid_t pid = 0;
        if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) {
            Nota("cannot start %s", exe.c_str());
            return false;
        }
        CuentaCpu cpu(pid);
        double ultimoCrecimiento = t0;
        bool bien = false;
        for (;;) {
            while (XPending(m_d)) {
                XEvent ev;
                XNextEvent(m_d, &ev);
                if (ev.type != MapNotify || ev.xmap.override_redirect)
                    continue;
                const QByteArray duenio = Propiedad(m_d, ev.xmap.window, m_pid, XA_CARDINAL);
                if (duenio.size() < int(sizeof(long))
                    || *reinterpret_cast<const long *>(duenio.constData()) != pid)
                    continue;
                if (++r.mapas == 1) {
                    r.mapa = Ahora() - t0;
                    cpu.Crecimiento();
                    r.cpuMapa = double(cpu.Total()) / 1e6;
                    r.fallosMapa = FallosPagina(pid);
                    r.titulo = Propiedad(m_d, ev.xmap.window, m_nombre, m_utf8);
                }
            }
            const double t = Ahora();
            if (cpu.Crecimiento() > 0)
                ultimoCrecimiento = t;
            if (r.mapa >= 0 && t - ultimoCrecimiento >= QuietudMs) {
                r.asentado = ultimoCrecimiento - t0;
                r.cpu = double(cpu.Total()) / 1e6;
                r.fallos = FallosPagina(pid);
                r.memoria = PicoMemoriaMb(pid);
                bien = true;
                break;
            }
            int estado = 0;
            if (waitpid(pid, &estado, WNOHANG) == pid) {
                Nota("%s ended by itself (status %d) before it settled", exe.c_str(), estado);
                return false;
            }
            if (t - t0 > LimiteMs) {
                Nota("%s did not %s within %.0f s", exe.c_str(), r.mapa < 0 ? "show a window" : "settle",
                     LimiteMs / 1e3);
                break;
            }
            pollfd p{ConnectionNumber(m_d), POLLIN, 0};
            ::poll(&p, 1, 1);
        }
        ::kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return bien;
    }

private:
    Display *m_d = nullptr;
    Atom m_pid = None, m_nombre = None, m_utf8 = None;
    std::vector<std::string> m_entorno;
};

} // namespace

int MedirArranque()
{
    const CarpetaFixtures fixtures;
    const QString base = fixtures.Ruta();
    if (base.isEmpty())
        return 1;

    const QString chica = base + QStringLiteral("/programa");
    const QString grande = base + QStringLiteral("/grande");
    if (!PrepararPrograma(chica) || !PrepararPrograma(grande) || !PrepararGrande(grande, base)) {
        Nota("cannot make the program folders for the start-up");
        return 1;
    }
    if (!ComprobarGrande(grande))
        return 1;
    EsperarAsentados();

    Vigia vigia;
    if (!vigia.Abrir()) {
        Nota("the start-up is measured on an X display: run this section under xvfb-run");
        return 1;
    }
    struct Caso {
        QString programa;
        QByteArray titulo;
        Arranque r;
    };
    Caso casos[3] = {
        {QCoreApplication::applicationDirPath() + QStringLiteral("/kelvbench_minima"), "Minimal", {}},
        {chica + QStringLiteral("/kelvandor"), "Kelvandor", {}},
        {grande + QStringLiteral("/kelvandor"), "Kelvandor", {}},
    };
    std::vector<double> mapaMinima, asentadaMinima, mapa, asentada, mapaGrande, asentadaGrande;
    std::vector<double> ratioMapa, ratioGrande, cpuGrande, memMinima, memGrande, suelo;
    std::vector<double> cpuMapaMinima, cpuMapa, fallosMapaMinima, fallosMapa, fallosGrande;
    const QString roms = base + QStringLiteral("/roms/");
    std::vector<std::string> nombres;
    ListadoPosix(roms, 1, nombres);
    for (int i = -1; i < Rondas; ++i) {
        for (int k = 0; k < 3; ++k) {
            Caso &c = casos[(k + std::max(i, 0)) % 3];
            if (!vigia.Medir(c.programa, c.r))
                return 1;
            if (c.r.mapas != 1 || c.r.titulo != c.titulo) {
                Nota("%s showed %d windows, the first titled \"%s\"", qPrintable(c.programa), c.r.mapas,
                     c.r.titulo.constData());
                return 1;
            }
        }
        QElapsedTimer t;
        t.start();
        ListadoPosix(roms, 1, nombres);
        const double listado = Milisegundos(t);
        if (int(nombres.size()) != RomsGrandes) {
            Nota("the bare listing found %d files", int(nombres.size()));
            return 1;
        }
        if (i < 0)
            continue; // the warming round
        const Arranque &m = casos[0].r, &p = casos[1].r, &g = casos[2].r;
        suelo.push_back(listado);
        mapaMinima.push_back(m.mapa);
        cpuMapaMinima.push_back(m.cpuMapa);
        cpuMapa.push_back(p.cpuMapa);
        fallosMapaMinima.push_back(m.fallosMapa);
        fallosMapa.push_back(p.fallosMapa);
        asentadaMinima.push_back(m.asentado);
        mapa.push_back(p.mapa);
        asentada.push_back(p.asentado);
        mapaGrande.push_back(g.mapa);
        asentadaGrande.push_back(g.asentado);
        ratioMapa.push_back(p.mapa / m.mapa);
        ratioGrande.push_back(g.asentado / (m.mapa + listado));
        cpuGrande.push_back(g.cpu);
        fallosGrande.push_back(g.fallos);
        memMinima.push_back(m.memoria);
        memGrande.push_back(g.memoria);
    }
    ImprimirCifra("startup_minimal_map_ms", mapaMinima, 1);
    ImprimirCifra("startup_map_ms", mapa, 1);
    ImprimirCifra("startup_map_ratio", ratioMapa, 2);
    Nota(
        "  (up to the map, medians: minimal window %.1f ms CPU and %.0f page faults; program %.1f ms CPU and "
        "%.0f page faults)",
        Mediana(cpuMapaMinima), Mediana(fallosMapaMinima), Mediana(cpuMapa), Mediana(fallosMapa));
    ImprimirCifra("startup_big_settled_ms", asentadaGrande, 1);
    ImprimirCifra("startup_big_floor_ratio", ratioGrande, 2);
    Nota("  (medians: minimal window settled at %.1f ms, %.0f MB; program on its shipped data settled at "
         "%.1f ms; large catalogue mapped at %.1f ms, settled at %.1f ms using %.0f ms CPU, %.0f page "
         "faults and %.0f MB; readdir+fstatat of its %d archives %.1f ms on 1 thread)",
         Mediana(asentadaMinima), Mediana(memMinima), Mediana(asentada), Mediana(mapaGrande),
         Mediana(asentadaGrande), Mediana(cpuGrande), Mediana(fallosGrande), Mediana(memGrande), RomsGrandes,
         Mediana(suelo));
    return 0;
}
