/*
 * Implements the helpers the benchmark sections share: medians and ranges of figures and their
 * printing, clocks read from getrusage and /proc, fixture files, a generated GIF snapshot, a
 * folder listing split over threads and a tree removal done in parallel. CrearRoms makes the ROM
 * and snapshot folders by running CrearArchivos on two threads, the snapshots all linked to
 * CapturaReal, which draws Pantalla once and encodes it through Gif and CodigosLzw.
 * CarpetaFixtures finds its place through CarpetaTemporalBanco and on destruction hands its folder
 * to BorrarArbol. Apart from the cached snapshot, no state lasts between calls.
 */
#include "Banco.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <future>
#include <random>
#include <string>
#include <thread>

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

// Works on its own copy, so the caller's runs keep their order; an empty set gives 0.
double Mediana(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    // An odd count takes the middle value, an even one the mean of the two middles: {4,1,3,2}
    // sorts to 1,2,3,4 and gives (2+3)/2 = 2.5, while {5,1,3} gives 3.
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double Minimo(const std::vector<double> &v)
{
    // As in Mediana, an empty set gives 0 instead of dereferencing an end iterator.
    return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

double Maximo(const std::vector<double> &v)
{
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

void ImprimirCifra(const char *nombre, std::vector<double> valores, int decimales)
{
    // All three values share one precision: with 2 decimals a figure prints as 1.23 (1.10 … 1.40).
    std::printf("%s: %.*f (%.*f \u2026 %.*f)\n", nombre, decimales, Mediana(valores), decimales,
                Minimo(valores), decimales, Maximo(valores));
    // Flushed at once so each figure is out before the next note reaches the error output, even
    // when the standard output is a pipe.
    std::fflush(stdout);
}

double Milisegundos(const QElapsedTimer &t)
{
    // nsecsElapsed keeps the fraction of a millisecond that elapsed() would drop.
    return double(t.nsecsElapsed()) / 1e6;
}

double SegundosCPU()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    // Seconds and microseconds are summed apart; a microsecond sum above 1e6 just adds as a
    // fraction, so 0.9 s of user and 0.3 s of system time give 1.2.
    return double(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec)
           + double(uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e6;
}

double FallosPagina(pid_t pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    // A process that has ended has no stat file, so the open fails and 0 is returned.
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    // The fields after the command's name, which ends with the last ')'.
    const QByteArray linea = f.readAll();
    // The command name may hold spaces or ')', so the split starts two bytes after the last ')',
    // skipping it and its space; field 0 is then the state letter.
    const QList<QByteArray> campos = linea.mid(linea.lastIndexOf(')') + 2).split(' ');
    // Counted from the state, index 7 is minflt and index 9 majflt; a shorter line gives 0.
    return campos.size() > 9 ? campos.at(7).toDouble() + campos.at(9).toDouble() : 0;
}

qint64 NanosegundosCPU(pid_t pid)
{
    const std::string tareas = "/proc/" + std::to_string(pid) + "/task";
    DIR *dir = ::opendir(tareas.c_str());
    if (!dir)
        return -1;
    qint64 total = 0;
    while (const dirent *d = ::readdir(dir)) {
        if (d->d_name[0] == '.')
            continue;
        // Each thread has a folder under task; the first number of its schedstat is the
        // nanoseconds it has run on a CPU.
        const std::string ruta = tareas + '/' + d->d_name + "/schedstat";
        const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue; // the thread ended meanwhile
        char texto[128];
        // One byte is kept free for the terminator; strtoll stops at the space after the first
        // number.
        const ssize_t n = ::read(fd, texto, sizeof texto - 1);
        ::close(fd);
        if (n > 0) {
            texto[n] = 0;
            total += std::strtoll(texto, nullptr, 10);
        }
    }
    ::closedir(dir);
    // Threads that ended before this read are gone from task, so their time is not in the total.
    return total;
}

void Nota(const char *formato, ...)
{
    va_list args;
    va_start(args, formato);
    std::vfprintf(stderr, formato, args);
    va_end(args);
    // The newline is added here, so callers write their formats without one.
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

bool EscribirArchivo(const QString &ruta, const QByteArray &datos)
{
    QFile f(ruta);
    // Truncate leaves no old tail after a shorter rewrite; a short write counts as failure.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(datos) == datos.size();
}

bool EscribirLineas(const QString &ruta, const QStringList &lineas)
{
    QByteArray datos;
    for (const QString &l : lineas)
        datos += l.toUtf8() + "\r\n";
    return EscribirArchivo(ruta, datos);
}

namespace {

// The empty archive: an end-of-central-directory record and nothing else.
const char ZipVacio[22] = {'P', 'K', 5, 6};

// Writes `largo` bytes of `datos` to the first name, and with `enlazar`
// makes every other name a hard link to it (one picture for the whole
// folder: it is read from the page cache as any one snapshot is). A file
// system that allows fewer links to one file (ext4: 65,000) gets a fresh
// copy whenever the last one is full.
bool CrearArchivos(const QString &carpeta, const std::vector<std::string> &nombres, const char *sufijo,
                   const void *datos, size_t largo, bool enlazar = false)
{
    // Every file is created relative to this one folder descriptor, so the path is resolved once
    // instead of once per file.
    const int dirfd = ::open(QFile::encodeName(carpeta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirfd < 0)
        return false;
    bool bien = true;
    std::string nombre, primero;
    for (const std::string &base : nombres) {
        nombre = base + sufijo;
        if (enlazar && !primero.empty()) {
            if (::linkat(dirfd, primero.c_str(), dirfd, nombre.c_str(), 0) == 0)
                continue;
            // EMLINK falls through to write a fresh copy, which becomes the target of the links
            // that follow; any other link error ends the run.
            if (errno != EMLINK) {
                bien = false;
                break;
            }
        }
        const int fd = ::openat(dirfd, nombre.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        // A failed open or a short write ends the run; the descriptor is closed in both cases.
        if (fd < 0 || ::write(fd, datos, largo) != ssize_t(largo))
            bien = false;
        if (fd >= 0)
            ::close(fd);
        if (!bien)
            break;
        primero = nombre;
    }
    ::close(dirfd);
    return bien;
}

// GIF's variable-length LZW code stream of 8-bit pixels, packed in
// sub-blocks.
class CodigosLzw
{
public:
    explicit CodigosLzw(QByteArray &salida) : m_salida(salida) {}

    // Each pixel that extends the current string moves to the longer string's code through
    // m_arbol; on a miss the current code is written and the string plus that pixel gets the next
    // free code.
    void Codificar(const uchar *pixeles, qsizetype n)
    {
        m_salida.append(char(8)); // minimum code size
        Empezar();
        Escribir(Limpiar);
        int actual = -1;
        for (qsizetype i = 0; i < n; ++i) {
            const uchar p = pixeles[i];
            if (actual < 0) {
                actual = p;
                continue;
            }
            // An entry of 0 means no such string: assigned codes start at 258, so 0 never names a
            // stored one.
            const int siguiente = m_arbol[size_t(actual) * 256 + p];
            if (siguiente) {
                actual = siguiente;
                continue;
            }
            Escribir(actual);
            m_arbol[size_t(actual) * 256 + p] = ++m_ultimo;
            // The width grows once the last assigned code no longer fits: assigning 512 switches
            // from 9 to 10 bits.
            if (m_ultimo >= (1 << m_bits))
                ++m_bits;
            // At 4095 the 12-bit table is full; a clear code takes it back to single pixels and 9
            // bits.
            if (m_ultimo == 4095) {
                Escribir(Limpiar);
                Empezar();
            }
            actual = p;
        }
        // With n = 0, actual stays -1 and only the clear and end codes are written.
        if (actual >= 0)
            Escribir(actual);
        Escribir(Fin);
        // Bits left over, fewer than 8, are padded out to a last byte.
        if (m_cuantos > 0)
            Byte(uchar(m_acumulado));
        Bloque();
        m_salida.append(char(0)); // end of the image's data
    }

private:
    static constexpr int Limpiar = 256;
    static constexpr int Fin = 257;

    void Empezar()
    {
        // 4096 prefix codes by 256 next pixels, every entry zeroed again on each reset: 2 MiB of
        // quint16.
        m_arbol.assign(size_t(4096) * 256, 0);
        m_ultimo = Fin;
        m_bits = 9;
    }
    void Escribir(int codigo)
    {
        // Codes are packed least significant bit first; after the loop fewer than 8 bits wait in
        // m_acumulado.
        m_acumulado |= quint32(codigo) << m_cuantos;
        m_cuantos += m_bits;
        while (m_cuantos >= 8) {
            Byte(uchar(m_acumulado & 0xFF));
            m_acumulado >>= 8;
            m_cuantos -= 8;
        }
    }
    void Byte(uchar b)
    {
        m_bloque.append(char(b));
        // A data sub-block holds at most 255 bytes and is written after a byte giving its length.
        if (m_bloque.size() == 255)
            Bloque();
    }
    void Bloque()
    {
        if (m_bloque.isEmpty())
            return;
        m_salida.append(char(m_bloque.size()));
        m_salida.append(m_bloque);
        m_bloque.clear();
    }

    QByteArray &m_salida;
    QByteArray m_bloque;
    std::vector<quint16> m_arbol;
    int m_ultimo = Fin;
    int m_bits = 9;
    quint32 m_acumulado = 0;
    int m_cuantos = 0;
};

void Palabra(QByteArray &b, int v)
{
    // Low byte first, GIF's byte order.
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}

// An 8-bit picture (Format_Indexed8, at most 256 colours) as a GIF file.
QByteArray Gif(const QImage &imagen)
{
    QByteArray b("GIF89a");
    Palabra(b, imagen.width());
    Palabra(b, imagen.height());
    b.append(char(0xF7)); // a global table of 256 colours
    // Background colour index 0, then no pixel aspect ratio.
    b.append(char(0));
    b.append(char(0));
    const QList<QRgb> colores = imagen.colorTable();
    for (int i = 0; i < 256; ++i) {
        // Entries past the picture's own table are filled with black, so all 256 declared colours
        // are present.
        const QRgb c = i < colores.size() ? colores.at(i) : qRgb(0, 0, 0);
        b.append(char(qRed(c)));
        b.append(char(qGreen(c)));
        b.append(char(qBlue(c)));
    }
    // The image descriptor: at 0,0 and as large as the screen.
    b.append(char(0x2C));
    Palabra(b, 0);
    Palabra(b, 0);
    Palabra(b, imagen.width());
    Palabra(b, imagen.height());
    // No local colour table, not interlaced.
    b.append(char(0));
    QByteArray filas;
    for (int y = 0; y < imagen.height(); ++y)
        filas.append(reinterpret_cast<const char *>(imagen.constScanLine(y)), imagen.width());
    CodigosLzw(b).Codificar(reinterpret_cast<const uchar *>(filas.constData()), filas.size());
    b.append(char(0x3B));
    return b;
}

// A game's screen as an emulator saves it: 320 x 224 pixels of a few dozen
// colours, a dithered sky, hills, a brick floor, sprites and a score line.
QImage Pantalla()
{
    constexpr int Ancho = 320, Alto = 224;
    QImage imagen(Ancho, Alto, QImage::Format_Indexed8);
    // Indices 0-15 sky, 16-23 hills, 24-31 bricks, 32-63 sprites and text: 64 colours.
    QList<QRgb> colores;
    for (int i = 0; i < 16; ++i) // sky, dark to light
        colores << qRgb(16 + 8 * i, 40 + 10 * i, 120 + 8 * i);
    for (int i = 0; i < 8; ++i) // hills
        colores << qRgb(20 + 12 * i, 90 + 14 * i, 30 + 6 * i);
    for (int i = 0; i < 8; ++i) // bricks
        colores << qRgb(120 + 14 * i, 60 + 8 * i, 30 + 4 * i);
    for (int i = 0; i < 32; ++i) // sprites and text
        colores << qRgb((i * 97) % 256, (i * 57 + 80) % 256, (i * 151 + 40) % 256);
    imagen.setColorTable(colores);
    // A fixed seed draws the same picture on every run.
    std::mt19937 azar(20240229u);
    const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    const int suelo = 176;
    for (int y = 0; y < Alto; ++y) {
        uchar *fila = imagen.scanLine(y);
        for (int x = 0; x < Ancho; ++x) {
            const double colina = 130 + 18 * std::sin(x / 23.0) + 9 * std::sin(x / 7.0 + 1.3);
            int c;
            if (y >= suelo) {
                // Bricks are 16 x 12 pixels, every other course shifted by 8; a brick's first
                // column or row takes colour 24, the mortar.
                const int fx = (x + ((y - suelo) / 12 % 2) * 8) % 16, fy = (y - suelo) % 12;
                c = fx == 0 || fy == 0 ? 24 : 25 + (x / 16 * 7 + y / 12 * 3) % 7;
            } else if (y >= colina) {
                // One shade darker every 6 rows below the ridge, capped at 23, with a speckle
                // every 11th diagonal step.
                c = std::min(23, 16 + int((y - colina) / 6) + ((x * 3 + y) % 11 == 0 ? 1 : 0));
            } else {
                // The sky level runs 0..255 above the floor; adding the 4x4 threshold before
                // dividing by 16 mixes neighbouring bands: at y = 95 the level is 138, giving 8
                // where the threshold is under 6 and 9 elsewhere.
                const int nivel = y * 16 * 16 / suelo;
                c = std::min(15, (nivel + bayer[y % 4][x % 4]) / 16);
            }
            fila[x] = uchar(c);
        }
    }
    // Sprites: mirrored blocks of random pixels.
    for (int s = 0; s < 14; ++s) {
        // x0 stays under 304 so the mirrored column x0+15 fits the 320 width; y0 is at most 151,
        // so the 24 rows end at 174, above the floor at 176.
        const int x0 = int(azar() % (Ancho - 16)), y0 = 40 + int(azar() % (suelo - 64));
        const int base = 40 + int(azar() % 20);
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 8; ++x) {
                if (azar() % 4 == 0)
                    continue;
                const uchar c = uchar(base + azar() % 4);
                imagen.scanLine(y0 + y)[x0 + x] = c;
                imagen.scanLine(y0 + y)[x0 + 15 - x] = c;
            }
    }
    // The score line: blocky digits.
    for (int k = 0; k < 24; ++k)
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 5; ++x)
                if (azar() % 3)
                    imagen.scanLine(8 + y)[12 + k * 8 + x] = uchar(60 + k % 4);
    return imagen;
}

} // namespace

const QByteArray &CapturaReal()
{
    // Encoded on the first call only and kept for the process; C++ runs that first initialisation
    // once even across threads.
    static const QByteArray gif = Gif(Pantalla());
    return gif;
}

bool CrearRoms(const QString &carpetaRoms, const QString &carpetaCapturas, int n, unsigned semilla,
               QStringList &registros)
{
    // Both folders are made first; with no snapshot folder only the archives are written.
    if (!QDir().mkpath(carpetaRoms) || (!carpetaCapturas.isEmpty() && !QDir().mkpath(carpetaCapturas)))
        return false;
    std::mt19937 azar(semilla);
    const char letras[] = "abcdefghijklmnopqrstuvwxyz";
    const char *palabras[] = {"Super",  "Street",  "Dragon",  "Galaxy", "Ninja",  "Turbo",  "Metal",
                              "Space",  "Final",   "Power",   "Royal",  "Star",   "Battle", "Magic",
                              "Double", "Crystal", "Thunder", "Shadow", "Golden", "Rally"};
    std::vector<std::string> nombres;
    nombres.reserve(size_t(n));
    registros.clear();
    registros.reserve(n);
    for (int i = 0; i < n; ++i) {
        std::string nombre;
        // Names are 3 to 7 random letters and then the index; the index is all digits, so no two
        // names can clash.
        const int largo = 3 + int(azar() % 5);
        for (int k = 0; k < largo; ++k)
            nombre += letras[azar() % 26];
        nombre += std::to_string(i);
        const QString descripcion =
            QStringLiteral("%1 %2 (set %3)")
                .arg(QString::fromLatin1(palabras[azar() % 20]), QString::fromLatin1(palabras[azar() % 20]))
                .arg(i);
        registros << QString::fromStdString(nombre).toUpper() + QStringLiteral(",\"") + descripcion
                         + QLatin1Char('"');
        nombres.push_back(std::move(nombre));
    }
    // The two folders are written side by side: creating files is mostly
    // the file system's time, and each folder has its own lock.
    auto capturas = std::async(std::launch::async, [&] {
        // With no snapshot folder this side succeeds at once.
        return carpetaCapturas.isEmpty()
               || CrearArchivos(carpetaCapturas, nombres, ".gif", CapturaReal().constData(),
                                size_t(CapturaReal().size()), true);
    });
    const bool roms = CrearArchivos(carpetaRoms, nombres, ".zip", ZipVacio, sizeof ZipVacio);
    // get() waits for the snapshot thread, so both folders are finished whichever side failed.
    return capturas.get() && roms;
}

qint64 ListadoPosix(const QString &carpeta, int hilos, std::vector<std::string> &nombres)
{
    // Cleared first, so a -1 return leaves it empty.
    nombres.clear();
    DIR *dir = ::opendir(QFile::encodeName(carpeta).constData());
    if (!dir)
        return -1;
    // Every thread resolves names against this descriptor, which is why the folder is closed only
    // after all have joined.
    const int fd = ::dirfd(dir);
    while (const dirent *d = ::readdir(dir))
        if (d->d_name[0] != '.')
            nombres.emplace_back(d->d_name);
    const size_t n = nombres.size();
    // -1 marks entries that are not regular files or whose stat failed; each thread writes only
    // its own indices.
    std::vector<qint64> tamanos(n, -1);
    auto tramo = [&](size_t desde, size_t hasta) {
        for (size_t i = desde; i < hasta; ++i) {
            struct stat st;
            // Flag 0 follows symbolic links, so a link to a regular file counts with its target's
            // size.
            if (::fstatat(fd, nombres[i].c_str(), &st, 0) == 0 && S_ISREG(st.st_mode))
                tamanos[i] = st.st_size;
        }
    };
    // A count of 0 or less runs on the calling thread alone.
    const size_t h = size_t(std::max(1, hilos));
    // Ceiling division: 10 names on 3 threads give a step of 4 and the stretches [0,4), [4,8),
    // [8,10); past n a stretch is empty.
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

QStringList BaseDatosRom(const QList<QPair<QString, QStringList>> &secciones)
{
    // The parameter section comes first, closed by a lone quote; each system then gives its name,
    // its records and a closing quote.
    QStringList rom{QStringLiteral("Parametros especificos"), QStringLiteral("'")};
    for (const auto &s : secciones)
        rom << s.first << s.second << QStringLiteral("'");
    rom << QStringLiteral("[EOF]");
    return rom;
}

QStringList SistemaCatalogo(const QString &sistema, const QStringList &extensiones,
                            const QList<EmuladorBanco> &emuladores)
{
    // A system opens with '-' and its name, an empty WEB1 and its extension patterns; each
    // emulator opens with '+' and gives its keys in this fixed order.
    QStringList l{QLatin1Char('-') + sistema, QStringLiteral("WEB1=")};
    l << extensiones << QStringLiteral("'");
    for (const EmuladorBanco &e : emuladores) {
        l << QLatin1Char('+') + e.nombre << QStringLiteral("WEB2=") << QStringLiteral("EXE=") + e.exe
          << QStringLiteral("XDI=%1").arg(e.modo) << QStringLiteral("ROM=") + e.carpetaRoms
          << QStringLiteral("IMG=") + e.carpetaCapturas << QStringLiteral("PAR1=") << QStringLiteral("PAR2=");
    }
    // A quote and 70 dashes close the system.
    l << QStringLiteral("'") + QString(70, QLatin1Char('-'));
    return l;
}

namespace {

// Owns dirfd from here: closedir releases it through the DIR, or it is closed at once when
// fdopendir fails.
void BorrarDentro(int dirfd)
{
    DIR *dir = ::fdopendir(dirfd);
    if (!dir) {
        ::close(dirfd);
        return;
    }
    std::vector<std::string> carpetas;
    while (const dirent *d = ::readdir(dir)) {
        const char *n = d->d_name;
        // Only "." and ".." are skipped; other names starting with a dot are removed too.
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
            continue;
        // Whatever unlinkat cannot remove, such as a folder whose type readdir reports as unknown,
        // is queued as a folder.
        if (d->d_type == DT_DIR || ::unlinkat(dirfd, n, 0) != 0)
            carpetas.emplace_back(n);
    }
    std::vector<std::future<void>> otros;
    for (const std::string &c : carpetas) {
        // O_NOFOLLOW keeps the removal inside the tree: a symbolic link is never opened as a
        // folder.
        const int fd = ::openat(dirfd, c.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0)
            otros.push_back(std::async(std::launch::async, BorrarDentro, fd));
    }
    for (auto &f : otros)
        f.get();
    // A folder can go only once it is empty, hence after every thread has finished.
    for (const std::string &c : carpetas)
        ::unlinkat(dirfd, c.c_str(), AT_REMOVEDIR);
    ::closedir(dir);
}

} // namespace

void BorrarArbol(const QString &carpeta)
{
    if (carpeta.isEmpty())
        return;
    const QByteArray ruta = QFile::encodeName(carpeta);
    const int fd = ::open(ruta.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    BorrarDentro(fd);
    ::rmdir(ruta.constData());
}

QString CarpetaTemporalBanco()
{
    if (!qEnvironmentVariableIsEmpty("TMPDIR"))
        return QDir::tempPath(); // the user's choice
    const char *memoria = "/dev/shm";
    struct statvfs fs;
    // Asks for more than 4e9 bytes free, execution allowed (the programs run from their fixture
    // folders) and write access.
    if (::statvfs(memoria, &fs) == 0 && double(fs.f_bavail) * double(fs.f_frsize) > 4e9
        && !(fs.f_flag & ST_NOEXEC) && ::access(memoria, W_OK) == 0)
        return QString::fromLatin1(memoria);
    return QDir::tempPath();
}

CarpetaFixtures::CarpetaFixtures()
{
    // QTemporaryDir replaces the six X's to make a name no other folder has.
    QTemporaryDir temporal(CarpetaTemporalBanco() + QStringLiteral("/kelvbench-XXXXXX"));
    if (!temporal.isValid()) {
        Nota("cannot make a temporary folder");
        return;
    }
    // Removal is the destructor's job, so the folder outlives this local object.
    temporal.setAutoRemove(false);
    m_ruta = temporal.path();
}

CarpetaFixtures::~CarpetaFixtures()
{
    if (m_ruta.isEmpty())
        return;
    if (qEnvironmentVariableIsSet("KELVBENCH_CONSERVAR")) {
        Nota("  (fixtures kept in %s)", qPrintable(m_ruta));
        return;
    }
    QElapsedTimer t;
    t.start();
    BorrarArbol(m_ruta);
    Nota("  (fixtures removed in %.1f s)", Milisegundos(t) / 1e3);
}

void EsperarAsentados()
{
    // Half a second beyond the 3 s window, so everything written before the call is past it.
    QThread::msleep(3500);
}

QString CarpetaDatosFuente()
{
    // __FILE__ is this source's path as built; data sits beside the bench folder, and a relative
    // __FILE__ resolves against the current folder.
    return QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + QStringLiteral("/../data");
}
