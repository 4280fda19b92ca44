// The ROM list's section (offscreen platform). Each set is a ROM folder of
// N empty ZIP archives, every one described by a record of the system's
// section of Kelvan.rom, and a snapshot folder holding a GIF for every
// archive (each a link to one real 320 x 224 snapshot), named in lower case
// as such sets come (so the snapshot of the ROM a build selects is found
// only by the case-blind search). Every set has a program folder of its
// own, so a build reads only its own database. The sets are made only for
// the parts asked for, and measured once the files are old enough for the
// program to keep what it reads of them.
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
//                                 with the 40,000 snapshots in the folder /
//                                 with the selected ROM's snapshot alone in it
//   select_snapshot_decode_ratio  CPU of a Down arrow with its snapshot /
//                                 CPU of decoding that GIF alone (QImageReader)
//   select_ratio_200k_10k         CPU per Down arrow on the 200,000 list / on
//                                 the 10,000 list, each with its snapshots and
//                                 a section of five records per file (one for
//                                 each file, four for ROMs the folder lacks)
//   switch_bigdb_floor_ratio      choosing, in the emulator list, the emulator
//                                 of the 10,000 folder whose section holds
//                                 50,000 records (chosen before, so the
//                                 section was read once) / readdir + fstatat of
//                                 that folder on one thread; with the time and
//                                 the window thread's CPU of each stage of the
//                                 switch (EtapaLlenaLista)
//   rss_switch_ratio              resident memory after ten more changes
//                                 between the 200,000 and the 40,000 list
//                                 (ending on the 200,000) / after the first
//                                 200,000 build, each once the program has
//                                 settled (1.5 s); measured first, on a
//                                 fresh process
#include "Banco.h"

#include "core/InfoRom.h"
#include "core/ListaRoms.h"
#include "core/Modulo.h"
#include "main_window/Formularios.h"
#include "main_window/Portada.h"
#include "main_window/VistaTextos.h"
#include "shared_windows/ImagenClic.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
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
#include <time.h>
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

    bool SeVeCaptura() const { return p->Graf_Imagen->pixmap().size() == QSize(AnchoCaptura, AltoCaptura); }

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

// Arrow keys on the list on show, in turns with two snapshot folders (the
// emulator's "IMG=" line the list's handler reads): the full one, and one
// that holds only the snapshot of the ROM the next key selects, linked in
// before the key (untimed). Then, in the same round, the CPU of the keys
// with the full folder and of decoding their GIF alone.
bool MedirSeleccion(Banco &b, const Conjunto &c, const QString &una)
{
    if (!b.Mostrar(c))
        return false;
    Modulo &m = modulo();
    const int s = b.p->Combo1->currentData().toInt();
    const int e = b.p->Combo2->currentData().toInt() + 1;
    QString &img = m.EmuIMG[size_t(s)][size_t(e)];
    const QString llena = QStringLiteral("IMG=") + c.capturas;
    const QString sola = QStringLiteral("IMG=") + una;

    // The snapshot of the entry after the current one, alone in `una`.
    QString enlazada;
    auto enlazarSiguiente = [&] {
        if (!enlazada.isEmpty())
            QFile::remove(una + enlazada);
        const std::optional<QString> nombre =
            NombreCaptura(b.p->Lista1->Texto(b.p->Lista1->FilaActual() + 1), m.BD, DigitoModo(m.TipoXDI));
        if (!nombre || nombre->isEmpty())
            return false;
        enlazada = nombre->toLower() + QStringLiteral(".gif");
        return ::link(QFile::encodeName(c.capturas + enlazada).constData(),
                      QFile::encodeName(una + enlazada).constData())
               == 0;
    };
    auto tanda = [&](bool todas) {
        img = todas ? llena : sola;
        double total = 0;
        for (int k = 0; k < TeclasPorRonda; ++k) {
            if (!todas && !enlazarSiguiente())
                return -1.0;
            const double ms = b.Flecha();
            if (ms < 0 || !b.SeVeCaptura())
                return -1.0;
            total += ms;
        }
        return total / TeclasPorRonda;
    };
    // CPU milliseconds of one decoding of the snapshot, as the list's
    // handler gets it (from its bytes, the format found from them).
    const QByteArray gif = CapturaReal();
    auto cpuDecodificar = [&](int n) {
        const double cpu0 = SegundosCPU();
        for (int k = 0; k < n; ++k) {
            QBuffer datos;
            datos.setData(gif);
            QImageReader lector(&datos);
            if (lector.read().size() != QSize(AnchoCaptura, AltoCaptura))
                return -1.0;
        }
        return (SegundosCPU() - cpu0) * 1e3 / n;
    };

    tanda(true);
    tanda(false);
    cpuDecodificar(TeclasPorRonda);
    std::vector<double> todas, unaSola, ratio, cpuTecla, cpuGif, ratioGif;
    for (int i = 0; i < Rondas; ++i) {
        double a, z;
        if (i % 2 == 0) {
            a = tanda(true);
            z = tanda(false);
        } else {
            z = tanda(false);
            a = tanda(true);
        }
        img = llena;
        const double tecla = b.CpuFlechas(2 * TeclasPorRonda);
        const double decodificar = cpuDecodificar(2 * TeclasPorRonda);
        if (a < 0 || z < 0 || tecla < 0 || decodificar <= 0) {
            Nota("an arrow key did not select the next ROM with its snapshot");
            img = llena;
            return false;
        }
        todas.push_back(a);
        unaSola.push_back(z);
        ratio.push_back(a / z);
        cpuTecla.push_back(tecla);
        cpuGif.push_back(decodificar);
        ratioGif.push_back(tecla / decodificar);
    }
    img = llena;
    if (!enlazada.isEmpty())
        QFile::remove(una + enlazada);
    ImprimirCifra("select_snapshot_ms", todas, 2);
    ImprimirCifra("select_one_snapshot_ms", unaSola, 2);
    ImprimirCifra("select_snapshot_ratio", ratio, 2);
    ImprimirCifra("select_key_cpu_ms", cpuTecla, 3);
    ImprimirCifra("select_gif_decode_cpu_ms", cpuGif, 3);
    ImprimirCifra("select_snapshot_decode_ratio", ratioGif, 2);
    Nota("  (%d archives, each snapshot a link to one %dx%d GIF of %d bytes: a key %.2f ms with %d snapshots "
         "in the folder, %.2f ms with its own alone; CPU of a key %.3f ms, of decoding its GIF %.3f ms)",
         c.n, AnchoCaptura, AltoCaptura, int(gif.size()), Mediana(todas), c.n, Mediana(unaSola),
         Mediana(cpuTecla), Mediana(cpuGif));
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

// CPU milliseconds of the calling thread so far.
double CpuHilo()
{
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// The stages of one list build (EtapaLlenaLista): each with the time since
// the start of the switch and the window thread's CPU time then.
struct EtapasCambio {
    QElapsedTimer reloj;
    double cpu0 = CpuHilo();
    struct Marca {
        std::string etapa;
        double ms, cpu;
    };
    std::vector<Marca> marcas;
};
EtapasCambio *g_etapas = nullptr;

void MarcarEtapa(const char *etapa)
{
    if (g_etapas)
        g_etapas->marcas.push_back({etapa, Milisegundos(g_etapas->reloj), CpuHilo() - g_etapas->cpu0});
}

// Choosing the emulator of the 10,000 folder (its section of 50,000
// records read once before) after the other emulator of its system. Each
// switch is also cut into its stages: the events before the build, the
// build's own (Llena_Lista's), and the events after it (painting).
bool MedirCambio(Banco &b, const Conjunto &c)
{
    if (!b.Mostrar(c) || b.p->Combo2->count() != 2)
        return false;
    const char *const nombres[] = {"off", "clear", "build", "fill", "select", "on", "end"};
    constexpr size_t Etapas = std::size(nombres) + 1; // and the events before and after
    std::vector<std::vector<double>> etapas(Etapas), cpuEtapas(Etapas);
    std::vector<std::string> listado;
    std::vector<double> ms, suelo, ratio, cpu, fallos;
    EtapaLlenaLista = MarcarEtapa;
    bool bien = true;
    for (int i = -2; i < Rondas && bien; ++i) {
        b.Emulador(1);
        if (b.p->Lista1->Cuenta() == c.n) {
            Nota("the other emulator lists the 10,000 set");
            bien = false;
            break;
        }
        EtapasCambio marcas;
        g_etapas = &marcas;
        const double cpu0 = SegundosCPU();
        const double fallos0 = FallosPagina(::getpid());
        marcas.cpu0 = CpuHilo();
        marcas.reloj.start();
        b.Emulador(0);
        const double a = Milisegundos(marcas.reloj);
        const double cpuHilo = CpuHilo() - marcas.cpu0;
        const double c0 = (SegundosCPU() - cpu0) * 1e3;
        const double f0 = FallosPagina(::getpid()) - fallos0;
        g_etapas = nullptr;
        if (!b.Comprobar(c)) {
            bien = false;
            break;
        }
        QElapsedTimer t;
        t.start();
        ListadoPosix(c.roms, 1, listado);
        const double f = Milisegundos(t);
        if (i < 0)
            continue; // warming: the section is read, and kept from here on
        if (marcas.marcas.size() != std::size(nombres)) {
            Nota("the switch went through %d stages", int(marcas.marcas.size()));
            bien = false;
            break;
        }
        double antes = 0, cpuAntes = 0;
        for (size_t k = 0; k < marcas.marcas.size(); ++k) {
            const EtapasCambio::Marca &marca = marcas.marcas[k];
            if (marca.etapa != nombres[k]) {
                Nota("the switch's stage %d is \"%s\"", int(k), marca.etapa.c_str());
                bien = false;
            }
            etapas[k].push_back(marca.ms - antes);
            cpuEtapas[k].push_back(marca.cpu - cpuAntes);
            antes = marca.ms;
            cpuAntes = marca.cpu;
        }
        etapas.back().push_back(a - antes);
        cpuEtapas.back().push_back(cpuHilo - cpuAntes);
        ms.push_back(a);
        suelo.push_back(f);
        ratio.push_back(a / f);
        cpu.push_back(c0);
        fallos.push_back(f0);
    }
    EtapaLlenaLista = nullptr;
    if (!bien)
        return false;
    ImprimirCifra("switch_bigdb_ms", ms, 1);
    ImprimirCifra("switch_bigdb_floor_ratio", ratio, 2);
    Nota("  (%d archives, %d records: switch %.1f ms using %.1f ms CPU and %.0f page faults; readdir+fstatat "
         "%.1f ms on 1 thread)",
         c.n, 5 * c.n, Mediana(ms), Mediana(cpu), Mediana(fallos), Mediana(suelo));
    const char *const textos[] = {"events before the build",
                                  "switching the controls off and repainting",
                                  "clearing the list and its events",
                                  "building",
                                  "filling the view",
                                  "selecting the first ROM",
                                  "switching the controls on",
                                  "events after (painting)"};
    QString lineas;
    for (size_t k = 0; k < Etapas; ++k)
        lineas += QStringLiteral("%1%2 %3 (%4)")
                      .arg(k ? QStringLiteral("; ") : QString(), QString::fromLatin1(textos[k]))
                      .arg(Mediana(etapas[k]), 0, 'f', 2)
                      .arg(Mediana(cpuEtapas[k]), 0, 'f', 2);
    Nota("  (switch stages, medians in ms, with the window thread's CPU ms in brackets: %s)",
         qPrintable(lineas));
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

    auto toca = [&](const char *nombre) { return parte.isEmpty() || parte == QLatin1String(nombre); };
    // Only the sets the parts asked for are made.
    const bool con200000 = toca("memory") || toca("scaling") || toca("select");
    const bool con40000 = toca("memory") || toca("romlist") || toca("select");
    const bool con10000 = toca("scaling") || toca("select") || toca("switch");
    const bool con6667 = toca("romlist");
    const bool conGrande = toca("select") || toca("switch"); // the x5 sections and `otro`

    QElapsedTimer reloj;
    reloj.start();
    Conjunto c40000, c6667, c10000, c200000, c10000x5, c200000x5, otro;
    const QString una = base + QStringLiteral("/snapuna/");
    int archivos = 0;
    {
        QStringList r200000, r40000, r10000, r6667, rOtro;
        std::vector<std::future<bool>> hechos;
        auto preparar = [&](bool hace, int n, Conjunto &c, QStringList &r) {
            if (!hace)
                return;
            archivos += 2 * n;
            hechos.push_back(
                std::async(std::launch::async, PrepararConjunto, base, n, std::ref(c), std::ref(r)));
        };
        preparar(con200000, 200000, c200000, r200000);
        preparar(con40000, 40000, c40000, r40000);
        preparar(con10000, 10000, c10000, r10000);
        preparar(con6667, 6667, c6667, r6667);
        preparar(conGrande, 100, otro, rOtro);
        bool bien = true;
        for (auto &h : hechos)
            bien = h.get() && bien;
        if (bien && conGrande) {
            auto f6 = std::async(std::launch::async, [&] {
                return !toca("select") || PrepararGrande(base, c200000, r200000, otro.roms, c200000x5);
            });
            bien = PrepararGrande(base, c10000, r10000, otro.roms, c10000x5) & f6.get();
        }
        if (!bien || !QDir().mkpath(una)) {
            Nota("cannot make the ROM folders");
            return 1;
        }
    }
    Nota("  (fixtures: %d files made in %.1f s)", archivos, Milisegundos(reloj) / 1e3);
    EsperarAsentados();

    Banco b;
    bool bien = true;
    // First, on a process that has built no list yet.
    if (toca("memory"))
        bien = MedirMemoria(b, c40000, c200000) && bien;
    if (toca("romlist"))
        bien = MedirConjunto(b, c40000, true) && bien;
    if (toca("select"))
        bien = MedirSeleccion(b, c40000, una) && bien;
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
