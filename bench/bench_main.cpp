// Benchmark of the ROM list of a large arcade folder. For a folder of N
// empty ZIP archives, each described by a record of the system's section of
// Kelvan.rom, it times in one run:
//   (a) Llena_Lista through the real main window, from the folder to the
//       list filled, sorted and shown with its first entry selected (the
//       events it leaves behind, layout and painting, included; the list
//       of the previous run is still filled when the clock starts, so its
//       clearing inside Llena_Lista is timed as a real rebuild's is);
//   (b) a bare listing of the folder with names and sizes through
//       QDir::entryInfoList;
//   (c) the floor: readdir with fstatat over the same folder.
// Each figure is the median of several runs on a warm folder. It prints
// `name: value` lines: romlist_N_ms (a), romlist_N_ratio (a)/(b) and
// romlist_N_floor_ratio (a)/(c).
#include "core/Modulo.h"
#include "main_window/Formularios.h"
#include "main_window/Portada.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int Repeticiones = 7;

bool EscribirLineas(const QString &ruta, const QStringList &lineas)
{
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray datos;
    for (const QString &l : lineas)
        datos += l.toUtf8() + "\r\n";
    return f.write(datos) == datos.size();
}

// A program folder with one arcade system (mode 2) whose ROM folder holds
// `n` empty archives, every one described in Kelvan.rom.
bool PrepararPrograma(const QString &base, int n)
{
    const QString roms = base + QStringLiteral("/roms/");
    if (!QDir().mkpath(roms) || !QDir().mkpath(base + QStringLiteral("/snap")))
        return false;

    // Arcade-like set names: a few letters and digits, unique.
    std::mt19937 azar(1234567u + unsigned(n));
    const char letras[] = "abcdefghijklmnopqrstuvwxyz";
    const char *palabras[] = {"Super", "Street", "Dragon", "Galaxy", "Ninja", "Turbo", "Metal",
                              "Space", "Final", "Power", "Royal", "Star", "Battle", "Magic",
                              "Double", "Crystal", "Thunder", "Shadow", "Golden", "Rally"};
    QStringList registros;
    registros.reserve(n);
    // The empty archive: an end-of-central-directory record and nothing else.
    static const char zipVacio[22] = {'P', 'K', 5, 6};
    for (int i = 0; i < n; ++i) {
        std::string nombre;
        const int largo = 3 + int(azar() % 5);
        for (int k = 0; k < largo; ++k)
            nombre += letras[azar() % 26];
        nombre += std::to_string(i);
        const QString archivo = QString::fromStdString(nombre);
        const QByteArray ruta = QFile::encodeName(roms + archivo + QStringLiteral(".zip"));
        const int fd = ::open(ruta.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || ::write(fd, zipVacio, sizeof zipVacio) != sizeof zipVacio) {
            if (fd >= 0)
                ::close(fd);
            return false;
        }
        ::close(fd);
        const QString descripcion = QStringLiteral("%1 %2 (set %3)")
                                        .arg(QString::fromLatin1(palabras[azar() % 20]),
                                             QString::fromLatin1(palabras[azar() % 20]))
                                        .arg(i);
        registros << archivo.toUpper() + QStringLiteral(",\"") + descripcion + QLatin1Char('"');
    }

    QStringList rom{QStringLiteral("Parametros especificos"), QStringLiteral("'"),
                    QStringLiteral("Arcade")};
    rom << registros << QStringLiteral("'") << QStringLiteral("[EOF]");
    const QStringList emu{QStringLiteral("' benchmark"),
                          QStringLiteral("-Arcade"),
                          QStringLiteral("WEB1="),
                          QStringLiteral("*.ZIP"),
                          QStringLiteral("'"),
                          QStringLiteral("+MAME"),
                          QStringLiteral("WEB2="),
                          QStringLiteral("EXE=/bin/true"),
                          QStringLiteral("XDI=2"),
                          QStringLiteral("ROM=") + roms,
                          QStringLiteral("IMG=") + base + QStringLiteral("/snap/"),
                          QStringLiteral("PAR1="),
                          QStringLiteral("PAR2="),
                          QStringLiteral("'") + QString(70, QLatin1Char('-')),
                          QStringLiteral("[EOF]")};
    return EscribirLineas(base + QStringLiteral("/Kelvan.rom"), rom)
        && EscribirLineas(base + QStringLiteral("/Kelvan.emu"), emu);
}

double Mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double Milisegundos(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// (b): names and sizes through Qt's own listing.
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

// (c): names and sizes with one readdir pass and a stat per entry.
qint64 ListadoPosix(const QString &carpeta, std::vector<std::string> &nombres)
{
    nombres.clear();
    qint64 total = 0;
    DIR *dir = ::opendir(QFile::encodeName(carpeta).constData());
    if (!dir)
        return -1;
    const int fd = ::dirfd(dir);
    while (const dirent *d = ::readdir(dir)) {
        if (d->d_name[0] == '.')
            continue;
        struct stat st;
        if (::fstatat(fd, d->d_name, &st, 0) == 0 && S_ISREG(st.st_mode)) {
            nombres.emplace_back(d->d_name);
            total += st.st_size;
        }
    }
    ::closedir(dir);
    return total;
}

bool Medir(int n)
{
    QTemporaryDir temporal;
    if (!temporal.isValid() || !PrepararPrograma(temporal.path(), n)) {
        std::fprintf(stderr, "cannot make the program folder for %d archives\n", n);
        return false;
    }
    const QString base = temporal.path() + QLatin1Char('/');
    const QString roms = base + QStringLiteral("roms/");

    DescargarFormularios();
    Modulo &m = NuevoModulo();
    m.DirectorioPrograma = base;
    m.UltimoSis = 0;
    m.UltimoEmu = 0;
    m.FactorZoom = 2;
    m.TXT_Leyendo = QStringLiteral("Reading the folder...");
    m.TXT_Añadiendo = QStringLiteral("Adding the ROMs to the list...");
    m.TXT_NingunaROM = QStringLiteral("No ROM found");
    m.TXT_Jugar = QStringLiteral("Play");

    Portada *p = portada();
    p->Llena_Combos();
    p->show();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    if (p->Combo2->currentText().isEmpty()) {
        std::fprintf(stderr, "no emulator selected\n");
        return false;
    }

    auto construir = [&] {
        QCoreApplication::processEvents();
        QElapsedTimer t;
        t.start();
        p->Llena_Lista();
        // What the build leaves for the event loop: layout and painting.
        QCoreApplication::processEvents();
        return Milisegundos(t);
    };
    QStringList nombresQt;
    std::vector<std::string> nombresPosix;
    auto qdir = [&] {
        QElapsedTimer t;
        t.start();
        ListadoQDir(roms, nombresQt);
        return Milisegundos(t);
    };
    auto posix = [&] {
        QElapsedTimer t;
        t.start();
        ListadoPosix(roms, nombresPosix);
        return Milisegundos(t);
    };

    // One round to warm the caches, then the measured rounds, interleaved.
    construir();
    qdir();
    posix();
    std::vector<double> a, b, c;
    for (int i = 0; i < Repeticiones; ++i) {
        a.push_back(construir());
        b.push_back(qdir());
        c.push_back(posix());
    }

    if (p->Lista1->count() != n || p->Lista1->currentRow() != 0 || m.NumROMs != n) {
        std::fprintf(stderr, "the list holds %d entries, %d expected\n", int(p->Lista1->count()), n);
        return false;
    }
    if (nombresQt.size() != n || int(nombresPosix.size()) != n) {
        std::fprintf(stderr, "the bare listings found %d and %d files\n", int(nombresQt.size()),
                     int(nombresPosix.size()));
        return false;
    }

    const double ma = Mediana(a), mb = Mediana(b), mc = Mediana(c);
    std::printf("romlist_%d_ms: %.1f\n", n, ma);
    std::printf("romlist_%d_ratio: %.2f\n", n, ma / mb);
    std::printf("romlist_%d_floor_ratio: %.2f\n", n, ma / mc);
    std::fflush(stdout);
    std::fprintf(stderr, "  (%d archives: Llena_Lista %.1f ms, QDir %.1f ms, readdir+fstatat %.1f ms)\n",
                 n, ma, mb, mc);
    DescargarFormularios();
    return true;
}

} // namespace

void MedirEspera(); // bench_espera.cpp

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bool bien = Medir(40000);
    bien = Medir(6667) && bien;
    MedirEspera();
    return bien ? 0 : 1;
}
