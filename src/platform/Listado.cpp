#include "platform/Listado.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Names equal but for the case of their letters, each character
// upper-cased alone (the names keep their length).
bool MismoNombreSinMayusculas(const QString &a, const QString &b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](QChar x, QChar y) {
               return x.toUpper() == y.toUpper();
           });
}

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

QString BuscarEntradaSinMayusculas(const QString &carpeta, const QString &nombre)
{
    if (nombre.isEmpty() || nombre.contains(QLatin1Char('/')))
        return QString();
    const QByteArray base = RutaNativa(carpeta);
    struct stat st;
    if (::lstat((base + '/' + QFile::encodeName(nombre)).constData(), &st) == 0)
        return nombre;
    DIR *dir = ::opendir(base.constData());
    if (!dir)
        return QString();
    QString hallado;
    while (const dirent *d = ::readdir(dir)) {
        const char *n = d->d_name;
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
            continue;
        if (!NombreUtf8(QByteArray::fromRawData(n, qsizetype(std::strlen(n)))))
            continue; // its text would name another entry
        const QString e = QFile::decodeName(n);
        // Names that differ only in case: the first in listing order, that
        // is the smallest by exact comparison.
        if (MismoNombreSinMayusculas(e, nombre) && (hallado.isEmpty() || e < hallado))
            hallado = e;
    }
    ::closedir(dir);
    return hallado;
}
