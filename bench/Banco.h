#pragma once
// What the benchmark's sections share: the figures' statistics and output,
// clocks, the fixtures' files, and the count of threads a measured call
// runs on.
#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <sys/types.h>

#include <string>
#include <vector>

// Every figure is printed on its own line of the standard output as
// `name: median (min … max)`, over the runs in `valores` (one value per
// run; a ratio is taken within each run, never between medians).
void ImprimirCifra(const char *nombre, std::vector<double> valores, int decimales);

double Mediana(std::vector<double> v);
double Minimo(const std::vector<double> &v);
double Maximo(const std::vector<double> &v);

// Milliseconds since `t` started.
double Milisegundos(const QElapsedTimer &t);

// CPU seconds (user and system) of this process, all its threads.
double SegundosCPU();

// The page faults of process `pid` so far, minor and major (its threads
// included; 0 when the process is gone).
double FallosPagina(pid_t pid);

// CPU nanoseconds so far of every live thread of process `pid`, from the
// scheduler's own accounting (-1 when the process is gone).
qint64 NanosegundosCPU(pid_t pid);

// The section's progress notes go to the error output, figures to the
// standard output.
void Nota(const char *formato, ...) __attribute__((format(printf, 1, 2)));

bool EscribirArchivo(const QString &ruta, const QByteArray &datos);
// Lines ended with CR LF, as the program's data files are.
bool EscribirLineas(const QString &ruta, const QStringList &lineas);

// A ROM folder of `n` empty ZIP archives with arcade-like set names (lower
// case, unique), and when `carpetaCapturas` is not empty a snapshot GIF for
// each named as the archive in lower case, as such sets come: all of them
// hard links to one CapturaReal. `registros` gets each archive's
// description record (name upper-cased, quoted description), in creation
// order.
bool CrearRoms(const QString &carpetaRoms, const QString &carpetaCapturas, int n, unsigned semilla,
               QStringList &registros);

// A snapshot as an emulator saves one: a 320 x 224 GIF of a game's screen
// (a few dozen colours, flat areas, dithering and sprites), so that it
// decodes as a real one does.
const QByteArray &CapturaReal();
constexpr int AnchoCaptura = 320;
constexpr int AltoCaptura = 224;

// The floor of a folder listing: one readdir pass, then a stat per entry
// through the open folder, the entries split in `hilos` stretches measured
// side by side (the calling thread takes the first). Returns the size of
// the regular files, -1 when the folder cannot be read; `nombres` ends
// with as many names as regular files were found.
qint64 ListadoPosix(const QString &carpeta, int hilos, std::vector<std::string> &nombres);

// Kelvan.rom with an empty parameter section and one section per system.
QStringList BaseDatosRom(const QList<QPair<QString, QStringList>> &secciones);

// One system of Kelvan.emu and its emulators, each pointing at a ROM and a
// snapshot folder; `extensiones` as "*.ZIP".
struct EmuladorBanco {
    QString nombre;
    QString exe = QStringLiteral("/bin/true");
    int modo = 2;
    QString carpetaRoms;
    QString carpetaCapturas;
};
QStringList SistemaCatalogo(const QString &sistema, const QStringList &extensiones,
                            const QList<EmuladorBanco> &emuladores);

// Removes a folder tree quickly (large fixtures): unlinks through the open
// folder, the sub-folders side by side.
void BorrarArbol(const QString &carpeta);

// Threads started by this process and still running: counted from the
// moment EmpezarCuentaHilos is called; HilosUsados gives the most that ran
// at once since then, the calling thread included.
void EmpezarCuentaHilos();
int HilosUsados();

// Where the fixtures go: TMPDIR when it is set; else a memory file system
// when there is one with room and programs may run from it (no disk
// writes to time by mistake, and hundreds of thousands of files are made
// and removed in seconds); else the system's temporary folder.
QString CarpetaTemporalBanco();

// A section's folder for its fixtures, under CarpetaTemporalBanco, removed
// with everything in it when the section ends (kept, and named on the
// error output, when KELVBENCH_CONSERVAR is set: to profile the program on
// them afterwards).
class CarpetaFixtures
{
public:
    CarpetaFixtures();
    ~CarpetaFixtures();
    CarpetaFixtures(const CarpetaFixtures &) = delete;
    CarpetaFixtures &operator=(const CarpetaFixtures &) = delete;
    // Empty when the folder could not be made.
    const QString &Ruta() const { return m_ruta; }

private:
    QString m_ruta;
};

// Waits until files written before the call are old enough for the
// program to keep what it reads of them (it reads a file changed in the
// last 3 s again on every look): the figures are taken on data as a user
// has it, settled.
void EsperarAsentados();

// The benchmark's program folder files from the source tree.
QString CarpetaDatosFuente();
