#include "platform/Listado.h"

#include <QFile>
#include <QHash>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace {

QByteArray RutaNativa(const QString &carpeta)
{
    return carpeta.isEmpty() ? QByteArray(".") : QFile::encodeName(carpeta);
}

// The length of the valid UTF-8 sequence that starts `p` (`n` bytes left),
// 0 when there is none: no overlong form, no surrogate, nothing past
// U+10FFFF.
int LargoUtf8(const unsigned char *p, qsizetype n)
{
    const unsigned char c = p[0];
    if (c < 0x80)
        return 1;
    const int largo = (c >= 0xC2 && c <= 0xDF)   ? 2
                      : (c >= 0xE0 && c <= 0xEF) ? 3
                      : (c >= 0xF0 && c <= 0xF4) ? 4
                                                 : 0;
    if (largo == 0 || n < largo)
        return 0;
    char32_t codigo = c & (0x7F >> largo);
    for (int i = 1; i < largo; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        codigo = (codigo << 6) | (p[i] & 0x3F);
    }
    if ((largo == 3 && codigo < 0x800) || (largo == 4 && (codigo < 0x10000 || codigo > 0x10FFFF))
        || (codigo >= 0xD800 && codigo <= 0xDFFF))
        return 0;
    return largo;
}

// Types, names and measures one entry through the open folder.
void Medir(int fd, const char *nombre, unsigned char tipo, bool medir, EntradaCarpeta &e)
{
    e.nombre = QFile::decodeName(nombre);
    if (tipo == DT_DIR) {
        e.esCarpeta = true;
        return;
    }
    if (tipo == DT_REG && !medir) {
        e.esArchivo = true;
        return;
    }
    if (tipo != DT_LNK && tipo != DT_UNKNOWN && tipo != DT_REG) {
        e.esArchivo = true; // fifo, socket, device: listed like a file
        return;
    }
    struct stat st;
    if (::fstatat(fd, nombre, &st, 0) == 0) {
        if (S_ISDIR(st.st_mode)) {
            e.esCarpeta = true;
        } else {
            e.esArchivo = true;
            e.tamano = st.st_size;
        }
    } else if (::fstatat(fd, nombre, &st, AT_SYMLINK_NOFOLLOW) == 0) {
        e.esArchivo = true; // a link that leads nowhere
    }
    // else gone since it was read: neither a file nor a folder
}

// Threads that are joined however the scope that started them is left.
struct Hilos {
    std::vector<std::thread> hilos;
    Hilos() = default;
    Hilos(const Hilos &) = delete;
    Hilos &operator=(const Hilos &) = delete;
    ~Hilos()
    {
        for (std::thread &t : hilos)
            if (t.joinable())
                t.join();
    }
};

// Below this many entries per thread, fewer threads do the work.
constexpr size_t MinimoPorHilo = 2048;

} // namespace

bool NombreUtf8(const QByteArray &nombre)
{
    const auto *p = reinterpret_cast<const unsigned char *>(nombre.constData());
    for (qsizetype i = 0; i < nombre.size();) {
        const int largo = LargoUtf8(p + i, nombre.size() - i);
        if (largo == 0)
            return false;
        i += largo;
    }
    return true;
}

QString NombreVisible(const QByteArray &nombre)
{
    const auto *p = reinterpret_cast<const unsigned char *>(nombre.constData());
    QString texto;
    for (qsizetype i = 0; i < nombre.size();) {
        const int largo = LargoUtf8(p + i, nombre.size() - i);
        if (largo == 0) {
            texto += QStringLiteral("\\x")
                     + QString::number(p[i], 16).toUpper().rightJustified(2, QLatin1Char('0'));
            ++i;
        } else {
            texto += QString::fromUtf8(nombre.constData() + i, largo);
            i += largo;
        }
    }
    return texto;
}

bool ListarCarpeta(const QString &carpeta, bool medir, std::vector<EntradaCarpeta> &entradas,
                   std::vector<EntradaCarpeta> *sinUtf8)
{
    entradas.clear();
    if (sinUtf8)
        sinUtf8->clear();
    DIR *dir = ::opendir(RutaNativa(carpeta).constData());
    if (!dir)
        return false;
    const int fd = ::dirfd(dir);
    // Names go into one pool, NUL-terminated, to save an allocation each.
    std::vector<char> nombres;
    std::vector<size_t> inicio;
    std::vector<unsigned char> tipos;
    while (const dirent *d = ::readdir(dir)) {
        if (d->d_name[0] == '.')
            continue; // ".", ".." and hidden entries
        const QByteArray crudo = QByteArray::fromRawData(d->d_name, qsizetype(std::strlen(d->d_name)));
        if (!NombreUtf8(crudo)) {
            if (sinUtf8) {
                EntradaCarpeta e;
                Medir(fd, d->d_name, d->d_type, false, e);
                e.nombre = NombreVisible(crudo);
                if (e.esArchivo || e.esCarpeta)
                    sinUtf8->push_back(e);
            }
            continue;
        }
        inicio.push_back(nombres.size());
        tipos.push_back(d->d_type);
        nombres.insert(nombres.end(), d->d_name, d->d_name + std::strlen(d->d_name) + 1);
    }
    const size_t n = inicio.size();
    entradas.resize(n);

    // A stat costs a system call each; on folders of tens of thousands of
    // archives they dominate, and they run well side by side. The threads
    // end before this returns.
    const size_t nucleos = std::max(1u, std::thread::hardware_concurrency());
    const size_t hilos = std::clamp<size_t>(n / MinimoPorHilo, 1, std::min<size_t>(nucleos, 8));
    auto tramo = [&](size_t desde, size_t hasta) {
        for (size_t i = desde; i < hasta; ++i)
            Medir(fd, nombres.data() + inicio[i], tipos[i], medir, entradas[i]);
    };
    if (hilos <= 1) {
        tramo(0, n);
    } else {
        Hilos trabajo;
        trabajo.hilos.reserve(hilos - 1);
        const size_t paso = (n + hilos - 1) / hilos;
        for (size_t h = 1; h < hilos; ++h) {
            const size_t desde = std::min(n, h * paso), hasta = std::min(n, (h + 1) * paso);
            try {
                trabajo.hilos.emplace_back(tramo, desde, hasta);
            } catch (const std::system_error &) {
                tramo(desde, hasta); // no thread to be had: done here
            }
        }
        tramo(0, std::min(n, paso));
    }
    ::closedir(dir);
    std::erase_if(entradas, [](const EntradaCarpeta &e) { return !e.esArchivo && !e.esCarpeta; });
    return true;
}

qint64 TamanoArchivo(const QString &ruta)
{
    if (ruta.isEmpty())
        return -1;
    struct stat st;
    if (::stat(QFile::encodeName(ruta).constData(), &st) != 0 || S_ISDIR(st.st_mode))
        return -1;
    return st.st_size;
}

namespace {

// A name with each character upper-cased alone (it keeps its length): two
// names are equal but for case when their keys are equal.
QString ClaveSinMayusculas(const QString &nombre)
{
    QString clave(nombre.size(), Qt::Uninitialized);
    QChar *d = clave.data();
    for (const QChar c : nombre)
        *d++ = c.toUpper();
    return clave;
}

// The case-blind index of one folder: for every key, the smallest name by
// exact comparison. It belongs to the folder as it was when read: the same
// folder (device and inode) with the same change and modification times.
struct IndiceCarpeta {
    QByteArray ruta;
    dev_t dispositivo = 0;
    ino_t nodo = 0;
    timespec cambio{};
    timespec modificacion{};
    QHash<QString, QString> nombres;

    bool MismaCarpeta(const struct stat &st) const
    {
        return st.st_dev == dispositivo && st.st_ino == nodo && st.st_ctim.tv_sec == cambio.tv_sec
               && st.st_ctim.tv_nsec == cambio.tv_nsec && st.st_mtim.tv_sec == modificacion.tv_sec
               && st.st_mtim.tv_nsec == modificacion.tv_nsec;
    }
};

// A folder's times tell a change apart only when they are older than the
// coarsest stamp a file system gives (FAT keeps modification times in
// steps of 2 s) plus a clock tick: an entry added just after the reading
// could otherwise leave the same times behind. Folders changed more
// recently than this are read again on every look.
constexpr qint64 AntiguedadSeguraNs = 3'000'000'000;

qint64 Nanosegundos(const timespec &t)
{
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// The few folders looked in most recently (snapshot folders, the parts of
// a path being resolved), newest last.
constexpr size_t IndicesGuardados = 4;
std::mutex g_indicesMutex;
std::vector<std::shared_ptr<const IndiceCarpeta>> g_indices;

// Reads the folder `base` into an index; null when it cannot be read.
std::shared_ptr<IndiceCarpeta> LeerIndice(const QByteArray &base)
{
    const int fd = ::open(base.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat st;
    DIR *dir = ::fstat(fd, &st) == 0 ? ::fdopendir(fd) : nullptr;
    if (!dir) {
        ::close(fd);
        return nullptr;
    }
    auto indice = std::make_shared<IndiceCarpeta>();
    indice->ruta = base;
    indice->dispositivo = st.st_dev;
    indice->nodo = st.st_ino;
    indice->cambio = st.st_ctim;
    indice->modificacion = st.st_mtim;
    while (const dirent *d = ::readdir(dir)) {
        const char *n = d->d_name;
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
            continue;
        if (!NombreUtf8(QByteArray::fromRawData(n, qsizetype(std::strlen(n)))))
            continue; // its text would name another entry
        QString e = QFile::decodeName(n);
        // Names that differ only in case: the first in listing order, that
        // is the smallest by exact comparison.
        QString &hallado = indice->nombres[ClaveSinMayusculas(e)];
        if (hallado.isEmpty() || e < hallado)
            hallado = std::move(e);
    }
    ::closedir(dir);
    return indice;
}

// The index of the folder `base` as it is now: a kept one when the folder
// has not changed since, else a fresh reading (kept when the folder's
// times are old enough to show the next change).
std::shared_ptr<const IndiceCarpeta> IndiceActual(const QByteArray &base)
{
    timespec ahora{};
    ::clock_gettime(CLOCK_REALTIME, &ahora);
    struct stat st;
    if (::stat(base.constData(), &st) != 0)
        return nullptr;
    {
        const std::lock_guard<std::mutex> bloqueo(g_indicesMutex);
        for (const auto &i : g_indices)
            if (i->ruta == base && i->MismaCarpeta(st))
                return i;
    }
    std::shared_ptr<IndiceCarpeta> indice = LeerIndice(base);
    if (!indice)
        return nullptr;
    const qint64 limite = Nanosegundos(ahora) - AntiguedadSeguraNs;
    if (Nanosegundos(indice->cambio) < limite && Nanosegundos(indice->modificacion) < limite) {
        const std::lock_guard<std::mutex> bloqueo(g_indicesMutex);
        std::erase_if(g_indices, [&](const auto &i) { return i->ruta == base; });
        if (g_indices.size() >= IndicesGuardados)
            g_indices.erase(g_indices.begin());
        g_indices.push_back(indice);
    }
    return indice;
}

} // namespace

QString BuscarEntradaSinMayusculas(const QString &carpeta, const QString &nombre)
{
    if (nombre.isEmpty() || nombre.contains(QLatin1Char('/')))
        return QString();
    const QByteArray base = RutaNativa(carpeta);
    struct stat st;
    if (::lstat((base + '/' + QFile::encodeName(nombre)).constData(), &st) == 0)
        return nombre;
    const std::shared_ptr<const IndiceCarpeta> indice = IndiceActual(base);
    return indice ? indice->nombres.value(ClaveSinMayusculas(nombre)) : QString();
}
