#include "platform/Listado.h"

#include "platform/Hilos.h"

#include <QFile>
#include <QScopeGuard>
#include <QHash>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <future>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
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

// Entries read from the folder are measured in batches of this many; a
// thread more is started for every two batches, up to the number of cores
// (at most eight).
constexpr size_t PorTanda = 1024;
constexpr size_t TandasPorHilo = 2;

// A batch of names as read, NUL-terminated end to end in one pool, and
// what their measuring makes of them.
struct Tanda {
    std::vector<char> nombres;
    std::vector<size_t> inicio;
    std::vector<unsigned char> tipos;
    std::vector<EntradaCarpeta> entradas;
    std::vector<EntradaCarpeta> sinUtf8;
};

// The batches of one listing: the reading thread publishes each as it is
// filled, the measuring threads take them in turn.
class Tandas
{
public:
    Tandas(int fd, bool medir, bool conSinUtf8) : m_fd(fd), m_medir(medir), m_conSinUtf8(conSinUtf8) {}

    // Publishes a filled batch; returns how many have been published.
    size_t Publicar(std::unique_ptr<Tanda> t)
    {
        size_t publicadas;
        {
            const std::lock_guard<std::mutex> bloqueo(m_mutex);
            m_tandas.push_back(std::move(t));
            publicadas = m_tandas.size();
        }
        m_hay.notify_one();
        return publicadas;
    }
    // No more batches will come.
    void Terminar()
    {
        {
            const std::lock_guard<std::mutex> bloqueo(m_mutex);
            m_terminado = true;
        }
        m_hay.notify_all();
    }
    // Measures batches as they come until they are all done.
    void Trabajar()
    {
        while (Tanda *t = Tomar())
            MedirTanda(*t);
    }
    std::vector<std::unique_ptr<Tanda>> &Hechas() { return m_tandas; }

private:
    Tanda *Tomar()
    {
        std::unique_lock<std::mutex> bloqueo(m_mutex);
        m_hay.wait(bloqueo, [this] { return m_siguiente < m_tandas.size() || m_terminado; });
        return m_siguiente < m_tandas.size() ? m_tandas[m_siguiente++].get() : nullptr;
    }
    void MedirTanda(Tanda &t) const;

    const int m_fd;
    const bool m_medir;
    const bool m_conSinUtf8;
    std::mutex m_mutex;
    std::condition_variable m_hay;
    std::vector<std::unique_ptr<Tanda>> m_tandas;
    size_t m_siguiente = 0;
    bool m_terminado = false;
};

void Tandas::MedirTanda(Tanda &t) const
{
    t.entradas.reserve(t.inicio.size());
    for (size_t i = 0; i < t.inicio.size(); ++i) {
        const char *nombre = t.nombres.data() + t.inicio[i];
        const QByteArray crudo = QByteArray::fromRawData(nombre, qsizetype(std::strlen(nombre)));
        EntradaCarpeta e;
        if (NombreUtf8(crudo)) {
            Medir(m_fd, nombre, t.tipos[i], m_medir, e);
            if (e.esArchivo || e.esCarpeta)
                t.entradas.push_back(std::move(e));
        } else if (m_conSinUtf8) {
            Medir(m_fd, nombre, t.tipos[i], false, e);
            e.nombre = NombreVisible(crudo);
            if (e.esArchivo || e.esCarpeta)
                t.sinUtf8.push_back(std::move(e));
        }
    }
}

} // namespace

namespace {

// Qt's decoding drops a byte-order mark at the start of a name, so its
// text would name another file.
bool EmpiezaConMarca(const QByteArray &nombre)
{
    return nombre.startsWith("\xEF\xBB\xBF");
}

} // namespace

bool NombreUtf8(const QByteArray &nombre)
{
    if (EmpiezaConMarca(nombre))
        return false;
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
        const int largo = i == 0 && EmpiezaConMarca(nombre) ? 0 : LargoUtf8(p + i, nombre.size() - i);
        if (largo == 0) {
            texto += QStringLiteral("\\x")
                     + QString::number(p[i], 16).toUpper().rightJustified(2, QLatin1Char('0'));
            ++i;
        } else {
            // A mark inside the name stays (decoding alone would drop it).
            if (EmpiezaConMarca(QByteArray::fromRawData(nombre.constData() + i, largo)))
                texto += QChar(0xFEFF);
            else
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
    // Closed once the threads below have ended, however this is left.
    const auto cerrar = qScopeGuard([dir] { ::closedir(dir); });
    const int fd = ::dirfd(dir);

    // A stat costs a system call each; on folders of tens of thousands of
    // archives they dominate, and they run well side by side, also while
    // the folder is still being read. The threads end before this returns.
    Tandas tandas(fd, medir, sinUtf8 != nullptr);
    const size_t maximo = HilosPosibles(8);
    {
        // Waited for however this block is left.
        std::vector<std::future<void>> trabajo;
        // However this block is left, the threads learn that no batch will
        // come before they are joined.
        struct AlSalir {
            Tandas &t;
            ~AlSalir() { t.Terminar(); }
        } terminar{tandas};
        auto tanda = std::make_unique<Tanda>();
        auto publicar = [&] {
            const size_t publicadas = tandas.Publicar(std::move(tanda));
            tanda = std::make_unique<Tanda>();
            // This thread measures too once the folder is read.
            if (publicadas % TandasPorHilo == 0 && trabajo.size() + 1 < maximo) {
                std::future<void> hilo = EnParalelo(&Tandas::Trabajar, &tandas);
                // Without a thread to be had the batches wait for this one.
                if (!SinHilo(hilo))
                    trabajo.push_back(std::move(hilo));
            }
        };
        while (const dirent *d = ::readdir(dir)) {
            if (d->d_name[0] == '.')
                continue; // ".", ".." and hidden entries
            tanda->inicio.push_back(tanda->nombres.size());
            tanda->tipos.push_back(d->d_type);
            tanda->nombres.insert(tanda->nombres.end(), d->d_name, d->d_name + std::strlen(d->d_name) + 1);
            if (tanda->inicio.size() == PorTanda)
                publicar();
        }
        if (!tanda->inicio.empty())
            publicar();
        tandas.Terminar();
        tandas.Trabajar();
        // A thread that failed (out of memory) left its batches unmeasured:
        // its failure is this listing's.
        for (std::future<void> &hilo : trabajo)
            hilo.get();
    }

    size_t n = 0;
    for (const auto &t : tandas.Hechas())
        n += t->entradas.size();
    entradas.reserve(n);
    for (const auto &t : tandas.Hechas()) {
        std::move(t->entradas.begin(), t->entradas.end(), std::back_inserter(entradas));
        if (sinUtf8)
            std::move(t->sinUtf8.begin(), t->sinUtf8.end(), std::back_inserter(*sinUtf8));
    }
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
    // The names first, so that the hash is made at its size once: growing
    // it entry by entry rehashes a large folder many times over.
    std::vector<QString> leidos;
    while (const dirent *d = ::readdir(dir)) {
        const char *n = d->d_name;
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
            continue;
        if (!NombreUtf8(QByteArray::fromRawData(n, qsizetype(std::strlen(n)))))
            continue; // its text would name another entry
        leidos.push_back(QFile::decodeName(n));
    }
    ::closedir(dir);
    indice->nombres.reserve(qsizetype(leidos.size()));
    for (QString &e : leidos) {
        // Names that differ only in case: the first in listing order, that
        // is the smallest by exact comparison.
        QString &hallado = indice->nombres[ClaveSinMayusculas(e)];
        if (hallado.isEmpty() || e < hallado)
            hallado = std::move(e);
    }
    return indice;
}

// Reads the folder `base` into an index and keeps it when the folder's
// times are old enough to show the next change.
std::shared_ptr<const IndiceCarpeta> LeerYGuardar(const QByteArray &base)
{
    timespec ahora{};
    ::clock_gettime(CLOCK_REALTIME, &ahora);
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

// Readings started ahead (PrepararBusquedaSinMayusculas), by folder; a
// look waits for the one of its folder instead of reading it again.
std::map<QByteArray, std::shared_future<std::shared_ptr<const IndiceCarpeta>>> g_enCurso;
// Their threads, waited for when the program ends.
std::vector<std::future<void>> g_hilosPreparacion;

// The index of the folder `base` as it is now: a kept one when the folder
// has not changed since, else a fresh reading.
std::shared_ptr<const IndiceCarpeta> IndiceActual(const QByteArray &base)
{
    struct stat st;
    if (::stat(base.constData(), &st) != 0)
        return nullptr;
    std::shared_future<std::shared_ptr<const IndiceCarpeta>> enCurso;
    {
        const std::lock_guard<std::mutex> bloqueo(g_indicesMutex);
        for (const auto &i : g_indices)
            if (i->ruta == base && i->MismaCarpeta(st))
                return i;
        if (const auto it = g_enCurso.find(base); it != g_enCurso.end())
            enCurso = it->second;
    }
    if (enCurso.valid())
        if (std::shared_ptr<const IndiceCarpeta> indice = enCurso.get(); indice && indice->MismaCarpeta(st))
            return indice;
    return LeerYGuardar(base);
}

} // namespace

void PrepararBusquedaSinMayusculas(const QString &carpeta)
{
    const QByteArray base = RutaNativa(carpeta);
    struct stat st;
    if (::stat(base.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return;
    const std::lock_guard<std::mutex> bloqueo(g_indicesMutex);
    for (const auto &i : g_indices)
        if (i->ruta == base && i->MismaCarpeta(st))
            return;
    if (g_enCurso.count(base))
        return;
    std::erase_if(g_hilosPreparacion, [](const std::future<void> &f) {
        return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    auto promesa = std::make_shared<std::promise<std::shared_ptr<const IndiceCarpeta>>>();
    std::future<void> hilo = EnParalelo([base, promesa] {
        std::shared_ptr<const IndiceCarpeta> indice = LeerYGuardar(base);
        {
            const std::lock_guard<std::mutex> b(g_indicesMutex);
            g_enCurso.erase(base);
        }
        promesa->set_value(std::move(indice));
    });
    if (SinHilo(hilo))
        return; // no thread to be had: the first look reads the folder
    g_hilosPreparacion.push_back(std::move(hilo));
    g_enCurso[base] = promesa->get_future().share();
}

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
