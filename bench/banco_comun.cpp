#include "Banco.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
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

double Mediana(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double Minimo(const std::vector<double> &v)
{
    return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

double Maximo(const std::vector<double> &v)
{
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

void ImprimirCifra(const char *nombre, std::vector<double> valores, int decimales)
{
    std::printf("%s: %.*f (%.*f \u2026 %.*f)\n", nombre, decimales, Mediana(valores), decimales,
                Minimo(valores), decimales, Maximo(valores));
    std::fflush(stdout);
}

double Milisegundos(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

double SegundosCPU()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return double(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec)
           + double(uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e6;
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
        const std::string ruta = tareas + '/' + d->d_name + "/schedstat";
        const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue; // the thread ended meanwhile
        char texto[128];
        const ssize_t n = ::read(fd, texto, sizeof texto - 1);
        ::close(fd);
        if (n > 0) {
            texto[n] = 0;
            total += std::strtoll(texto, nullptr, 10);
        }
    }
    ::closedir(dir);
    return total;
}

void Nota(const char *formato, ...)
{
    va_list args;
    va_start(args, formato);
    std::vfprintf(stderr, formato, args);
    va_end(args);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

bool EscribirArchivo(const QString &ruta, const QByteArray &datos)
{
    QFile f(ruta);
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

// A one-pixel GIF picture.
const unsigned char GifMinimo[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80,
                                   0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x21, 0xF9, 0x04,
                                   0x01, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x01,
                                   0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};

bool CrearArchivos(const QString &carpeta, const std::vector<std::string> &nombres, const char *sufijo,
                   const void *datos, size_t largo)
{
    const int dirfd = ::open(QFile::encodeName(carpeta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirfd < 0)
        return false;
    bool bien = true;
    std::string nombre;
    for (const std::string &base : nombres) {
        nombre = base + sufijo;
        const int fd = ::openat(dirfd, nombre.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || ::write(fd, datos, largo) != ssize_t(largo))
            bien = false;
        if (fd >= 0)
            ::close(fd);
        if (!bien)
            break;
    }
    ::close(dirfd);
    return bien;
}

} // namespace

bool CrearRoms(const QString &carpetaRoms, const QString &carpetaCapturas, int n, unsigned semilla,
               QStringList &registros)
{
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
        return carpetaCapturas.isEmpty()
               || CrearArchivos(carpetaCapturas, nombres, ".gif", GifMinimo, sizeof GifMinimo);
    });
    const bool roms = CrearArchivos(carpetaRoms, nombres, ".zip", ZipVacio, sizeof ZipVacio);
    return capturas.get() && roms;
}

QStringList BaseDatosRom(const QList<QPair<QString, QStringList>> &secciones)
{
    QStringList rom{QStringLiteral("Parametros especificos"), QStringLiteral("'")};
    for (const auto &s : secciones)
        rom << s.first << s.second << QStringLiteral("'");
    rom << QStringLiteral("[EOF]");
    return rom;
}

QStringList SistemaCatalogo(const QString &sistema, const QStringList &extensiones,
                            const QList<EmuladorBanco> &emuladores)
{
    QStringList l{QLatin1Char('-') + sistema, QStringLiteral("WEB1=")};
    l << extensiones << QStringLiteral("'");
    for (const EmuladorBanco &e : emuladores) {
        l << QLatin1Char('+') + e.nombre << QStringLiteral("WEB2=") << QStringLiteral("EXE=") + e.exe
          << QStringLiteral("XDI=%1").arg(e.modo) << QStringLiteral("ROM=") + e.carpetaRoms
          << QStringLiteral("IMG=") + e.carpetaCapturas << QStringLiteral("PAR1=") << QStringLiteral("PAR2=");
    }
    l << QStringLiteral("'") + QString(70, QLatin1Char('-'));
    return l;
}

namespace {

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
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
            continue;
        if (d->d_type == DT_DIR || ::unlinkat(dirfd, n, 0) != 0)
            carpetas.emplace_back(n);
    }
    std::vector<std::future<void>> otros;
    for (const std::string &c : carpetas) {
        const int fd = ::openat(dirfd, c.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0)
            otros.push_back(std::async(std::launch::async, BorrarDentro, fd));
    }
    for (auto &f : otros)
        f.get();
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
    if (::statvfs(memoria, &fs) == 0 && double(fs.f_bavail) * double(fs.f_frsize) > 4e9
        && !(fs.f_flag & ST_NOEXEC) && ::access(memoria, W_OK) == 0)
        return QString::fromLatin1(memoria);
    return QDir::tempPath();
}

CarpetaFixtures::CarpetaFixtures()
{
    QTemporaryDir temporal(CarpetaTemporalBanco() + QStringLiteral("/kelvbench-XXXXXX"));
    if (!temporal.isValid()) {
        Nota("cannot make a temporary folder");
        return;
    }
    temporal.setAutoRemove(false);
    m_ruta = temporal.path();
}

CarpetaFixtures::~CarpetaFixtures()
{
    if (m_ruta.isEmpty())
        return;
    QElapsedTimer t;
    t.start();
    BorrarArbol(m_ruta);
    Nota("  (fixtures removed in %.1f s)", Milisegundos(t) / 1e3);
}

QString CarpetaDatosFuente()
{
    return QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + QStringLiteral("/../data");
}
