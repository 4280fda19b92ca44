// The ROM list's section (offscreen platform). Each set is a ROM folder of
// N empty ZIP archives, every one described by a record of the system's
// section of Kelvan.rom, and a snapshot folder holding a GIF for every
// archive, named in lower case as such sets come (so the snapshot of the
// ROM a build selects is found only by the case-blind search). Every set
// has a program folder of its own, so a build reads only its own database.
//
// A rebuild is Llena_Lista through the real main window, from the folder to
// the list filled, sorted and shown with its first entry selected and its
// snapshot shown, plus the events it leaves behind (layout, painting). The
// same list is on show when the clock starts, so its clearing is timed as a
// real rebuild's is. Figures, each a ratio taken within one round:
//   romlist_N_ms                  the rebuild
//   romlist_N_ratio               rebuild / QDir::entryInfoList with sizes
//   romlist_N_floor_ratio         rebuild / readdir + fstatat, one thread
//   romlist_40000_parallel_floor_ratio
//                                 rebuild / readdir, then fstatat spread over
//                                 as many threads as the rebuild ran on at
//                                 once (counted, not assumed)
//   romlist_scaling_200k_10k      time per file at 200,000 / at 10,000 of the
//                                 list's own stages (listing, sorting, merging,
//                                 filling the view), without the clearing of
//                                 the list before and the selection after
//   select_snapshot_ratio         one Down arrow on the 40,000 list (the list's
//                                 handler: information line and snapshot)
//                                 with the 40,000 snapshots / with an empty
//                                 snapshot folder
//   select_ratio_200k_10k         CPU per Down arrow on the 200,000 list / on
//                                 the 10,000 list, each with its snapshots and
//                                 a section of five records per file (one for
//                                 each file, four for ROMs the folder lacks)
//   switch_bigdb_floor_ratio      choosing, in the emulator list, the emulator
//                                 of the 10,000 folder whose section holds
//                                 50,000 records (chosen before, so the
//                                 section was read once) / readdir + fstatat of
//                                 that folder on one thread
//   rss_switch_ratio              resident memory after ten more changes
//                                 between the 200,000 and the 40,000 list
//                                 (ending on the 200,000) / after the first
//                                 200,000 build, each once the program has
//                                 settled (1.5 s); measured first, on a
//                                 fresh process
#include "Banco.h"

#include "core/ListaRoms.h"
#include "core/Modulo.h"
#include "main_window/Formularios.h"
#include "main_window/Portada.h"
#include "main_window/VistaTextos.h"
#include "shared_windows/ImagenClic.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QThread>

#include <cstdio>
#include <fstream>
#include <future>
#include <random>
#include <string>
#include <thread>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int Rondas = 9;
constexpr int RondasEscala = 7;
constexpr int TeclasPorRonda = 8;

struct Conjunto {
    int n = 0;
    QString programa; // the program folder, ending with "/"
    QString roms;
    QString capturas;
    QString otra; // the second emulator's folder (sets with a large section)
};

bool EscribirPrograma(const Conjunto &c, const QStringList &registros)
{
    const QString sistema = QStringLiteral("Arcade");
    QList<EmuladorBanco> emuladores{
        {QStringLiteral("MAME"), QStringLiteral("/bin/true"), 2, c.roms, c.capturas}};
    if (!c.otra.isEmpty())
        emuladores.append({QStringLiteral("Other"), QStringLiteral("/bin/true"), 2, c.otra, c.capturas});
    return QDir().mkpath(c.programa)
           && EscribirLineas(c.programa + QStringLiteral("Kelvan.rom"), BaseDatosRom({{sistema, registros}}))
           && EscribirLineas(c.programa + QStringLiteral("Kelvan.emu"),
                             SistemaCatalogo(sistema, {QStringLiteral("*.ZIP")}, emuladores)
                                 << QStringLiteral("[EOF]"));
}

// A set of `n` archives with their snapshots, one record each. `registros`
// gets the records.
bool PrepararConjunto(const QString &base, int n, Conjunto &c, QStringList &registros)
{
    c.n = n;
    c.programa = base + QStringLiteral("/p%1/").arg(n);
    c.roms = base + QStringLiteral("/roms%1/").arg(n);
    c.capturas = base + QStringLiteral("/snap%1/").arg(n);
    return CrearRoms(c.roms, c.capturas, n, 1234567u + unsigned(n), registros)
           && EscribirPrograma(c, registros);
}

// The same folders under a program folder of their own whose section holds
// five records per file, as a full arcade database over a partial set: the
// files' own records and four times as many for ROMs the folder lacks,
// mixed in one fixed order. A second emulator of the system lists `otra`.
bool PrepararGrande(const QString &base, const Conjunto &c, QStringList registros, const QString &otra,
                    Conjunto &g)
{
    g = c;
    g.programa = base + QStringLiteral("/p%1x5/").arg(c.n);
    g.otra = otra;
    std::mt19937 azar(7654321u + unsigned(c.n));
    const char *palabras[] = {"Hyper", "Mega",  "Ultra",   "Twin",  "Iron",  "Sky",    "Neo",
                              "Blade", "Storm", "Fighter", "Quest", "Force", "Strike", "Legend"};
    registros.reserve(registros.size() * 5);
    for (int i = 0; i < 4 * c.n; ++i) {
        std::string nombre;
        for (int k = 0; k < 4 + int(azar() % 4); ++k)
            nombre += char('A' + azar() % 26);
        registros << QString::fromStdString(nombre)
                         + QStringLiteral("X%1,\"%2 %3 (missing %1)\"")
                               .arg(i)
                               .arg(QString::fromLatin1(palabras[azar() % 14]),
                                    QString::fromLatin1(palabras[azar() % 14]));
    }
    std::shuffle(registros.begin(), registros.end(), azar);
    return EscribirPrograma(g, registros);
}

// The bare listings the rebuild is compared with: names and sizes.
qint64 ListadoQDir(const QString &carpeta, QStringList &nombres)
{
    nombres.clear();
    qint64 total = 0;
    const QFileInfoList lista = QDir(carpeta).entryInfoList(QDir::Files | QDir::NoDotAndDotDot);
    for (const QFileInfo &fi : lista) {
        nombres.append(fi.fileName());
        total += fi.size();
    }
    return total;
}

// One readdir pass, then a stat per entry through the open folder, the
// entries split in `hilos` stretches measured side by side (the calling
// thread takes the first).
qint64 ListadoPosix(const QString &carpeta, int hilos, std::vector<std::string> &nombres)
{
    nombres.clear();
    DIR *dir = ::opendir(QFile::encodeName(carpeta).constData());
    if (!dir)
        return -1;
    const int fd = ::dirfd(dir);
    while (const dirent *d = ::readdir(dir))
        if (d->d_name[0] != '.')
            nombres.emplace_back(d->d_name);
    const size_t n = nombres.size();
    std::vector<qint64> tamanos(n, -1);
    auto tramo = [&](size_t desde, size_t hasta) {
        for (size_t i = desde; i < hasta; ++i) {
            struct stat st;
            if (::fstatat(fd, nombres[i].c_str(), &st, 0) == 0 && S_ISREG(st.st_mode))
                tamanos[i] = st.st_size;
        }
    };
    const size_t h = size_t(std::max(1, hilos));
    const size_t paso = (n + h - 1) / h;
    std::vector<std::thread> otros;
    for (size_t k = 1; k < h; ++k)
        otros.emplace_back(tramo, std::min(n, k * paso), std::min(n, (k + 1) * paso));
    tramo(0, std::min(n, paso));
    for (std::thread &t : otros)
        t.join();
    ::closedir(dir);
    qint64 total = 0;
    size_t archivos = 0;
    for (qint64 t : tamanos)
        if (t >= 0) {
            total += t;
            ++archivos;
        }
    nombres.resize(archivos); // only the count is checked
    return total;
}

class Banco
{
public:
    Banco()
    {
        DescargarFormularios();
        Modulo &nuevo = NuevoModulo();
        nuevo.UltimoSis = 0;
        nuevo.UltimoEmu = 0;
        nuevo.FactorZoom = 2;
        nuevo.TXT_Leyendo = QStringLiteral("Reading the folder...");
        nuevo.TXT_Añadiendo = QStringLiteral("Adding the ROMs to the list...");
        nuevo.TXT_NingunaROM = QStringLiteral("No ROM found");
        nuevo.TXT_Jugar = QStringLiteral("Play");
        p = portada();
        p->show();
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    // Puts the set's list on show (untimed).
    bool Mostrar(const Conjunto &c)
    {
        modulo().DirectorioPrograma = c.programa;
        p->Llena_Combos();
        if (p->Combo2->currentText().isEmpty()) {
            Nota("no emulator selected for the %d set", c.n);
            return false;
        }
        p->Llena_Lista();
        QCoreApplication::processEvents();
        return Comprobar(c);
    }

    // One timed rebuild of the list on show; `cpu` gets its CPU time.
    double Reconstruir(double *cpu = nullptr)
    {
        QCoreApplication::processEvents();
        const double cpu0 = SegundosCPU();
        QElapsedTimer t;
        t.start();
        p->Llena_Lista();
        QCoreApplication::processEvents();
        const double ms = Milisegundos(t);
        if (cpu)
            *cpu = (SegundosCPU() - cpu0) * 1e3;
        return ms;
    }

    // The list holds the whole set, its first entry is selected, and the
    // snapshot shown is that ROM's (found in its folder, not the black
    // picture).
    bool Comprobar(const Conjunto &c) const
    {
        if (p->Lista1->Cuenta() != c.n || p->Lista1->FilaActual() != 0 || modulo().NumROMs != c.n) {
            Nota("the list holds %d entries, %d expected", int(p->Lista1->Cuenta()), c.n);
            return false;
        }
        if (!SeVeCaptura()) {
            Nota("the first ROM's snapshot is not shown");
            return false;
        }
        return true;
    }

    bool SeVeCaptura() const { return p->Graf_Imagen->pixmap().size() == QSize(1, 1); }

    // The list's own stages of a rebuild of the list on show, timed alone:
    // the folder listed, the entries sorted and merged with the records
    // (ConstruirListaRoms) and shown by the view. The clearing before and
    // the selection of the first entry after are done as Llena_Lista does
    // them, untimed.
    double Etapas()
    {
        Modulo &m = modulo();
        const int sistema = p->Combo1->currentData().toInt();
        const int columna = p->Combo2->currentData().toInt() + 1;
        VaciarListaModulo(m);
        {
            const QSignalBlocker bloqueo(p->Lista1);
            LiberarAparte(p->Lista1->Vaciar());
        }
        QCoreApplication::processEvents();
        QElapsedTimer t;
        t.start();
        const DatosListaRoms d = DatosListaModulo(m, sistema, columna);
        ResultadoListaRoms r = ConstruirListaRoms(d);
        GuardarListaModulo(m, d, r);
        {
            const QSignalBlocker bloqueo(p->Lista1);
            p->Lista1->Llenar(std::move(r.entradas));
        }
        QCoreApplication::processEvents();
        const double ms = Milisegundos(t);
        p->SeleccionarRom(0);
        QCoreApplication::processEvents();
        return ms;
    }

    // Chooses emulator `k` in the emulator list as a user does, and lets
    // the events it leaves behind run.
    void Emulador(int k)
    {
        p->Combo2->setCurrentIndex(k);
        emit p->Combo2->activated(k);
        QCoreApplication::processEvents();
    }

    // CPU milliseconds per Down arrow over `n` of them; -1 when one did not
    // select the next entry or its snapshot did not show.
    double CpuFlechas(int n)
    {
        QCoreApplication::processEvents();
        const double cpu0 = SegundosCPU();
        for (int k = 0; k < n; ++k)
            if (Flecha() < 0 || !SeVeCaptura())
                return -1;
        return (SegundosCPU() - cpu0) * 1e3 / n;
    }

    // One Down arrow on the list, as the keyboard gives it, and the events
    // it leaves behind.
    double Flecha()
    {
        QCoreApplication::processEvents();
        const int antes = p->Lista1->FilaActual();
        QElapsedTimer t;
        t.start();
        QKeyEvent pulsa(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QKeyEvent suelta(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(p->Lista1, &pulsa);
        QApplication::sendEvent(p->Lista1, &suelta);
        QCoreApplication::processEvents();
        const double ms = Milisegundos(t);
        return p->Lista1->FilaActual() == antes + 1 ? ms : -1;
    }

    Portada *p = nullptr;
};

bool MedirConjunto(Banco &b, const Conjunto &c, bool paralelo)
{
    if (!b.Mostrar(c))
        return false;
    QStringList nombresQt;
    std::vector<std::string> nombresPosix;

    // Rounds to warm the caches; they also count the threads the rebuild
    // runs on at once (the most seen: how many overlap depends on timing).
    int hilos = 1;
    for (int i = 0; i < 3; ++i) {
        EmpezarCuentaHilos();
        b.Reconstruir();
        hilos = std::max(hilos, HilosUsados());
    }
    ListadoQDir(c.roms, nombresQt);
    ListadoPosix(c.roms, 1, nombresPosix);
    ListadoPosix(c.roms, hilos, nombresPosix);

    std::vector<double> ms, cpu, qdir, suelo, sueloParalelo;
    std::vector<double> ratio, ratioSuelo, ratioParalelo;
    int hilosMax = hilos;
    for (int i = 0; i < Rondas; ++i) {
        double c0 = 0;
        EmpezarCuentaHilos();
        const double a = b.Reconstruir(&c0);
        hilosMax = std::max(hilosMax, HilosUsados());
        if (!b.Comprobar(c))
            return false;
        QElapsedTimer t;
        t.start();
        ListadoQDir(c.roms, nombresQt);
        const double q = Milisegundos(t);
        t.restart();
        ListadoPosix(c.roms, 1, nombresPosix);
        const double s = Milisegundos(t);
        if (int(nombresQt.size()) != c.n || int(nombresPosix.size()) != c.n) {
            Nota("the bare listings found %d and %d files", int(nombresQt.size()), int(nombresPosix.size()));
            return false;
        }
        double sp = 0;
        if (paralelo) {
            t.restart();
            ListadoPosix(c.roms, hilos, nombresPosix);
            sp = Milisegundos(t);
            sueloParalelo.push_back(sp);
            ratioParalelo.push_back(a / sp);
        }
        ms.push_back(a);
        cpu.push_back(c0);
        qdir.push_back(q);
        suelo.push_back(s);
        ratio.push_back(a / q);
        ratioSuelo.push_back(a / s);
    }

    const std::string n = std::to_string(c.n);
    ImprimirCifra(("romlist_" + n + "_ms").c_str(), ms, 1);
    ImprimirCifra(("romlist_" + n + "_ratio").c_str(), ratio, 2);
    ImprimirCifra(("romlist_" + n + "_floor_ratio").c_str(), ratioSuelo, 2);
    if (paralelo)
        ImprimirCifra(("romlist_" + n + "_parallel_floor_ratio").c_str(), ratioParalelo, 2);
    Nota("  (%d archives, medians: rebuild %.1f ms using %.1f ms CPU on %d threads at once; "
         "QDir %.1f ms; readdir+fstatat %.1f ms on 1 thread%s)",
         c.n, Mediana(ms), Mediana(cpu), hilos, Mediana(qdir), Mediana(suelo),
         paralelo ? QStringLiteral(", %1 ms on %2")
                        .arg(Mediana(sueloParalelo), 0, 'f', 1)
                        .arg(hilos)
                        .toUtf8()
                        .constData()
                  : "");
    if (hilosMax != hilos)
        Nota("  (note: some rebuilds ran on %d threads at once)", hilosMax);
    return true;
}

// Arrow keys on the list on show, the snapshot folder switched between the
// full one and an empty one (the emulator's "IMG=" line the list's handler
// reads), in turns.
bool MedirSeleccion(Banco &b, const Conjunto &c, const QString &vacia)
{
    if (!b.Mostrar(c))
        return false;
    Modulo &m = modulo();
    const int s = b.p->Combo1->currentData().toInt();
    const int e = b.p->Combo2->currentData().toInt() + 1;
    QString &img = m.EmuIMG[size_t(s)][size_t(e)];
    const QString llena = QStringLiteral("IMG=") + c.capturas;
    const QString sinCapturas = QStringLiteral("IMG=") + vacia;

    auto tanda = [&](const QString &linea, bool conCaptura) {
        img = linea;
        double total = 0;
        for (int k = 0; k < TeclasPorRonda; ++k) {
            const double ms = b.Flecha();
            if (ms < 0 || b.SeVeCaptura() != conCaptura)
                return -1.0;
            total += ms;
        }
        return total / TeclasPorRonda;
    };
    tanda(llena, true);
    tanda(sinCapturas, false);
    std::vector<double> con, sin, ratio;
    for (int i = 0; i < Rondas; ++i) {
        double a, z;
        if (i % 2 == 0) {
            a = tanda(llena, true);
            z = tanda(sinCapturas, false);
        } else {
            z = tanda(sinCapturas, false);
            a = tanda(llena, true);
        }
        if (a < 0 || z < 0) {
            Nota("an arrow key did not select the next ROM with the expected snapshot");
            img = llena;
            return false;
        }
        con.push_back(a);
        sin.push_back(z);
        ratio.push_back(a / z);
    }
    img = llena;
    ImprimirCifra("select_snapshot_ms", con, 2);
    ImprimirCifra("select_empty_ms", sin, 2);
    ImprimirCifra("select_snapshot_ratio", ratio, 2);
    return true;
}

// The list's own stages on the 10,000 and the 200,000 set in turns; a
// round's time per file is the median of its rebuilds of that set.
bool MedirEscala(Banco &b, const Conjunto &chico, const Conjunto &grande)
{
    constexpr int VecesChico = 5, VecesGrande = 3;
    auto tanda = [&](const Conjunto &c, int veces, double &usPorArchivo) {
        if (!b.Mostrar(c))
            return false;
        std::vector<double> ms;
        for (int k = 0; k < veces; ++k) {
            ms.push_back(b.Etapas());
            if (!b.Comprobar(c))
                return false;
        }
        usPorArchivo = Mediana(ms) * 1e3 / c.n;
        return true;
    };
    std::vector<double> porChico, porGrande, ratio;
    for (int i = -1; i < RondasEscala; ++i) {
        double a = 0, z = 0;
        if (!tanda(chico, VecesChico, a) || !tanda(grande, VecesGrande, z))
            return false;
        if (i < 0)
            continue; // the warming round
        porChico.push_back(a);
        porGrande.push_back(z);
        ratio.push_back(z / a);
    }
    ImprimirCifra(("romlist_" + std::to_string(chico.n) + "_us_per_file").c_str(), porChico, 2);
    ImprimirCifra(("romlist_" + std::to_string(grande.n) + "_us_per_file").c_str(), porGrande, 2);
    ImprimirCifra("romlist_scaling_200k_10k", ratio, 2);
    return true;
}

// Down arrows on the 10,000 and the 200,000 list with large sections, in
// turns, each list put on show (untimed) before its keys.
bool MedirSeleccionGrande(Banco &b, const Conjunto &chico, const Conjunto &grande)
{
    constexpr int Teclas = 16;
    std::vector<double> cpuChico, cpuGrande, ratio;
    auto tanda = [&](const Conjunto &c) { return b.Mostrar(c) ? b.CpuFlechas(Teclas) : -1.0; };
    for (int i = -1; i < Rondas; ++i) {
        const bool alReves = i % 2 != 0;
        const double a = alReves ? -2 : tanda(chico);
        const double z = tanda(grande);
        const double a2 = alReves ? tanda(chico) : a;
        if (a2 < 0 || z < 0) {
            Nota("an arrow key did not select the next ROM with its snapshot");
            return false;
        }
        if (i < 0)
            continue;
        cpuChico.push_back(a2);
        cpuGrande.push_back(z);
        ratio.push_back(z / a2);
    }
    ImprimirCifra("select_cpu_ms_10k", cpuChico, 3);
    ImprimirCifra("select_cpu_ms_200k", cpuGrande, 3);
    ImprimirCifra("select_ratio_200k_10k", ratio, 2);
    return true;
}

// Choosing the emulator of the 10,000 folder (its section of 50,000
// records read once before) after the other emulator of its system.
bool MedirCambio(Banco &b, const Conjunto &c)
{
    if (!b.Mostrar(c) || b.p->Combo2->count() != 2)
        return false;
    std::vector<std::string> nombres;
    std::vector<double> ms, suelo, ratio;
    for (int i = -2; i < Rondas; ++i) {
        b.Emulador(1);
        if (b.p->Lista1->Cuenta() == c.n) {
            Nota("the other emulator lists the 10,000 set");
            return false;
        }
        QElapsedTimer t;
        t.start();
        b.Emulador(0);
        const double a = Milisegundos(t);
        if (!b.Comprobar(c))
            return false;
        t.restart();
        ListadoPosix(c.roms, 1, nombres);
        const double f = Milisegundos(t);
        if (i < 0)
            continue; // warming: the section is read, and kept from here on
        ms.push_back(a);
        suelo.push_back(f);
        ratio.push_back(a / f);
    }
    ImprimirCifra("switch_bigdb_ms", ms, 1);
    ImprimirCifra("switch_bigdb_floor_ratio", ratio, 2);
    Nota("  (%d archives, %d records: switch %.1f ms; readdir+fstatat %.1f ms on 1 thread)", c.n, 5 * c.n,
         Mediana(ms), Mediana(suelo));
    return true;
}

// This process's resident memory in MB once the program has settled: the
// old lists' release (on a thread of its own) has ended, and so has the
// trim that gives their memory back after a second of quiet.
double ResidenteMb()
{
    for (int k = 0; k < 150; ++k) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    std::ifstream statm("/proc/self/statm");
    long paginas = 0, residentes = 0;
    statm >> paginas >> residentes;
    return double(residentes) * double(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

// The first build of the 200,000 list, then rounds of ten changes between
// the 40,000 and the 200,000 list.
bool MedirMemoria(Banco &b, const Conjunto &c40000, const Conjunto &c200000)
{
    constexpr int RondasMemoria = 3;
    if (!b.Mostrar(c200000))
        return false;
    const double inicial = ResidenteMb();
    std::vector<double> despues, ratio;
    for (int i = 0; i < RondasMemoria; ++i) {
        for (int k = 0; k < 5; ++k)
            if (!b.Mostrar(c40000) || !b.Mostrar(c200000))
                return false;
        despues.push_back(ResidenteMb());
        ratio.push_back(despues.back() / inicial);
    }
    ImprimirCifra("rss_switch_ratio", ratio, 2);
    Nota("  (resident memory: %.0f MB after the first 200,000 build, %.0f MB after 10 more changes "
         "(median of %d rounds))",
         inicial, Mediana(despues), RondasMemoria);
    return true;
}

} // namespace

int MedirListas(const QString &parte)
{
    const CarpetaFixtures fixtures;
    const QString base = fixtures.Ruta();
    if (base.isEmpty())
        return 1;

    QElapsedTimer reloj;
    reloj.start();
    Conjunto c40000, c6667, c10000, c200000, c10000x5, c200000x5, otro;
    const QString vacia = base + QStringLiteral("/snapvacia/");
    {
        QStringList r200000, r40000, r10000, r6667, rOtro;
        auto f1 = std::async(std::launch::async, PrepararConjunto, base, 200000, std::ref(c200000),
                             std::ref(r200000));
        auto f2 =
            std::async(std::launch::async, PrepararConjunto, base, 40000, std::ref(c40000), std::ref(r40000));
        auto f3 =
            std::async(std::launch::async, PrepararConjunto, base, 10000, std::ref(c10000), std::ref(r10000));
        auto f4 =
            std::async(std::launch::async, PrepararConjunto, base, 6667, std::ref(c6667), std::ref(r6667));
        auto f5 =
            std::async(std::launch::async, PrepararConjunto, base, 100, std::ref(otro), std::ref(rOtro));
        bool bien = f1.get() & f2.get() & f3.get() & f4.get() & f5.get();
        auto f6 = std::async(std::launch::async, PrepararGrande, base, std::cref(c200000), r200000, otro.roms,
                             std::ref(c200000x5));
        bien = PrepararGrande(base, c10000, r10000, otro.roms, c10000x5) & f6.get() & bien;
        if (!bien || !QDir().mkpath(vacia)) {
            Nota("cannot make the ROM folders");
            return 1;
        }
    }
    Nota("  (fixtures: %d files made in %.1f s)", 2 * (200000 + 40000 + 10000 + 6667 + 100),
         Milisegundos(reloj) / 1e3);

    Banco b;
    auto toca = [&](const char *nombre) { return parte.isEmpty() || parte == QLatin1String(nombre); };
    bool bien = true;
    // First, on a process that has built no list yet.
    if (toca("memory"))
        bien = MedirMemoria(b, c40000, c200000) && bien;
    if (toca("romlist"))
        bien = MedirConjunto(b, c40000, true) && bien;
    if (toca("select"))
        bien = MedirSeleccion(b, c40000, vacia) && bien;
    if (toca("romlist"))
        bien = MedirConjunto(b, c6667, false) && bien;
    if (toca("scaling"))
        bien = MedirEscala(b, c10000, c200000) && bien;
    if (toca("select"))
        bien = MedirSeleccionGrande(b, c10000x5, c200000x5) && bien;
    if (toca("switch"))
        bien = MedirCambio(b, c10000x5) && bien;
    DescargarFormularios();
    return bien ? 0 : 1;
}
