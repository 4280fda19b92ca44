#include "core/ListaRoms.h"

#include "core/BaseDatosRom.h"
#include "core/Modulo.h"
#include "core/Texto.h"
#include "platform/Archivos.h"
#include "platform/Hilos.h"
#include "platform/Identidad.h"
#include "platform/Listado.h"
#include "platform/Memoria.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <numeric>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace {

// ---------------------------------------------------------------------------
// Texts in the list's order: upper-cased, compared code unit by code unit,
// a text that begins another one first (CompararNombres).

// One code unit upper-cased as Mayusculas does it.
char16_t MayusculaDe(char16_t u)
{
    if (u < 0x80)
        return (u >= u'a' && u <= u'z') ? char16_t(u - 32) : u;
    return QChar(u).toUpper().unicode();
}

std::u16string_view Vista(QStringView s)
{
    return std::u16string_view(reinterpret_cast<const char16_t *>(s.utf16()), size_t(s.size()));
}

// Texts stored end to end in one block: no allocation of their own, and
// nothing to free one by one. Made for a known number of texts and code
// units.
class Bloque
{
public:
    Bloque() = default;
    Bloque(size_t textos, size_t unidades) : m_unidades(new char16_t[unidades]), m_capacidad(unidades)
    {
        m_inicio.reserve(textos + 1);
    }
    // Adds `texto`, upper-cased when `mayusculas`, followed by `sufijo`.
    void Anadir(QStringView texto, bool mayusculas, std::u16string_view sufijo = {})
    {
        const size_t n = size_t(texto.size()) + sufijo.size();
        Q_ASSERT(m_inicio.back() + n <= m_capacidad);
        char16_t *d = m_unidades.get() + m_inicio.back();
        const char16_t *c = reinterpret_cast<const char16_t *>(texto.utf16());
        if (mayusculas)
            d = std::transform(c, c + texto.size(), d, MayusculaDe);
        else
            d = std::copy(c, c + texto.size(), d);
        std::copy(sufijo.begin(), sufijo.end(), d);
        m_inicio.push_back(m_inicio.back() + n);
    }
    void Anadir(std::u16string_view texto)
    {
        Anadir(QStringView(texto.data(), qsizetype(texto.size())), false);
    }
    size_t size() const { return m_inicio.size() - 1; }
    std::u16string_view operator[](size_t i) const
    {
        return std::u16string_view(m_unidades.get() + m_inicio[i], m_inicio[i + 1] - m_inicio[i]);
    }

private:
    std::unique_ptr<char16_t[]> m_unidades;
    size_t m_capacidad = 0;
    std::vector<size_t> m_inicio{0};
};

// The code units of the first `n` texts of `textos`, each followed by
// `extra` more.
size_t Unidades(const QStringList &textos, size_t n, size_t extra = 0)
{
    size_t total = 0;
    for (size_t k = 0; k < n; ++k)
        total += size_t(textos.at(qsizetype(k)).size()) + extra;
    return total;
}

// A text's sort key from some depth on: its next eight code units packed
// into two numbers that compare in code-unit order (0 past its end), and
// how many units it has left from that depth, 9 standing for more than
// eight. Two keys with the same units and the same count below 9 are equal
// texts from that depth on; of two with the same units, the one with
// fewer units left begins the other and comes first.
struct ClaveOrden {
    quint64 alto = 0;
    quint64 bajo = 0;
    quint32 resto = 0;
    quint32 indice = 0;
};

constexpr quint32 MasDeOcho = 9;

// How far ahead memory is asked for where it is read in no order of its own.
constexpr size_t Adelanto = 16;

bool MismoTramo(const ClaveOrden &a, const ClaveOrden &b)
{
    return a.alto == b.alto && a.bajo == b.bajo && a.resto == b.resto;
}

bool MenorClave(const ClaveOrden &a, const ClaveOrden &b)
{
    if (a.alto != b.alto)
        return a.alto < b.alto;
    if (a.bajo != b.bajo)
        return a.bajo < b.bajo;
    if (a.resto != b.resto)
        return a.resto < b.resto;
    return a.indice < b.indice;
}

// The texts 0..n-1 in order, and for each position whether its text
// equals the one before it.
struct Orden {
    std::vector<quint32> indices;
    std::vector<bool> igual;
};

// A stretch of sort keys still to sort, with the depth to which their
// texts are known to be equal.
struct Tramo {
    size_t desde, hasta, profundidad;
};

// Makes the keys of the stretch `t` from its depth on (`texto` and
// `mayusculas` as for OrdenarTextos).
template <class Texto>
void LlenarClaves(std::vector<ClaveOrden> &claves, const Tramo &t, const Texto &texto, bool mayusculas)
{
    for (size_t p = t.desde; p < t.hasta; ++p) {
        // Past the first depth the texts are read in no order of theirs:
        // each is asked for a few keys ahead.
        if (p + Adelanto < t.hasta) {
            const std::u16string_view siguiente = texto(claves[p + Adelanto].indice);
            __builtin_prefetch(siguiente.data() + std::min(t.profundidad, siguiente.size()));
        }
        ClaveOrden &c = claves[p];
        const std::u16string_view v = texto(c.indice);
        const size_t resto = v.size() > t.profundidad ? v.size() - t.profundidad : 0;
        c.alto = c.bajo = 0;
        c.resto = quint32(std::min<size_t>(resto, MasDeOcho));
        for (size_t k = 0; k < std::min<size_t>(resto, 8); ++k) {
            const char16_t u = v[t.profundidad + k];
            (k < 4 ? c.alto : c.bajo) |= quint64(mayusculas ? MayusculaDe(u) : u) << (48 - 16 * (k % 4));
        }
    }
}

// After the stretch `t` is sorted: each run of equal keys in it is either
// equal texts, marked in `igual`, or texts to look at again eight units
// further on, added to `pendientes`.
void Repartir(const std::vector<ClaveOrden> &claves, const Tramo &t, std::vector<bool> &igual,
              std::vector<Tramo> &pendientes)
{
    for (size_t p = t.desde; p < t.hasta;) {
        size_t q = p + 1;
        while (q < t.hasta && MismoTramo(claves[p], claves[q]))
            ++q;
        if (q - p > 1) {
            if (claves[p].resto == MasDeOcho)
                pendientes.push_back({p, q, t.profundidad + 8});
            else
                std::fill(igual.begin() + qsizetype(p + 1), igual.begin() + qsizetype(q), true);
        }
        p = q;
    }
}

// Sorts texts 0..n-1 (`texto(i)` gives text i as a u16string_view; it is
// upper-cased on the way when `mayusculas`) in the list's order, equal
// texts by their number. The keys are sorted as numbers, eight units at a
// time: only the texts that are still equal are looked at again, eight
// units further on, so texts sharing long beginnings (descriptions of one
// series) cost no more than a few passes.
template <class Texto> Orden OrdenarTextos(size_t n, const Texto &texto, bool mayusculas)
{
    std::vector<ClaveOrden> claves(n);
    for (size_t i = 0; i < n; ++i)
        claves[i].indice = quint32(i);
    Orden orden;
    orden.igual.assign(n, false);
    std::vector<Tramo> pendientes{{0, n, 0}};
    while (!pendientes.empty()) {
        const Tramo t = pendientes.back();
        pendientes.pop_back();
        LlenarClaves(claves, t, texto, mayusculas);
        std::sort(claves.begin() + qsizetype(t.desde), claves.begin() + qsizetype(t.hasta), MenorClave);
        Repartir(claves, t, orden.igual, pendientes);
    }
    orden.indices.reserve(n);
    for (const ClaveOrden &c : claves)
        orden.indices.push_back(c.indice);
    return orden;
}

// Gives the heap's free pages back to the system (DevolverMemoriaLibre)
// once no list has been built or freed for a second. The lists are made
// and freed on threads of their own, so glibc keeps what they freed in
// several malloc arenas until it is asked to trim them. The trim waits for
// a quiet moment: it would otherwise slow the build it runs beside.
class Recorte
{
public:
    ~Recorte()
    {
        {
            const std::lock_guard<std::mutex> bloqueo(m_mutex);
            m_fin = true;
        }
        m_aviso.notify_one();
        if (m_hilo.joinable())
            m_hilo.join();
    }

    // A list was freed just now: trim once things stay quiet.
    void Aplazar()
    {
        const std::lock_guard<std::mutex> bloqueo(m_mutex);
        m_ultima = std::chrono::steady_clock::now();
        m_pendiente = true;
        if (!m_hilo.joinable()) {
            try {
                m_hilo = std::thread([this] { Bucle(); });
            } catch (const std::system_error &) {
                m_pendiente = false;
            }
        }
        m_aviso.notify_one();
    }

    // A list is being built: no trim until it is done and things stay
    // quiet again.
    void Empezar()
    {
        const std::lock_guard<std::mutex> bloqueo(m_mutex);
        ++m_enCurso;
    }
    void Terminar()
    {
        {
            const std::lock_guard<std::mutex> bloqueo(m_mutex);
            --m_enCurso;
            m_ultima = std::chrono::steady_clock::now();
        }
        m_aviso.notify_one();
    }

private:
    static constexpr std::chrono::milliseconds Quietud{1000};

    void Bucle()
    {
        std::unique_lock<std::mutex> bloqueo(m_mutex);
        while (!m_fin) {
            if (!m_pendiente || m_enCurso > 0) {
                m_aviso.wait(bloqueo);
                continue;
            }
            // Every wake-up looks at the whole state again: a build may
            // have begun, or a release come, while this thread slept.
            const auto hora = m_ultima + Quietud;
            if (std::chrono::steady_clock::now() < hora) {
                m_aviso.wait_until(bloqueo, hora);
                continue;
            }
            m_pendiente = false;
            bloqueo.unlock();
            DevolverMemoriaLibre();
            bloqueo.lock();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_aviso;
    std::thread m_hilo;
    std::chrono::steady_clock::time_point m_ultima;
    int m_enCurso = 0;
    bool m_pendiente = false;
    bool m_fin = false;
};

Recorte &Recortes()
{
    static Recorte r;
    return r;
}

// Holds the trim back while a list is being built.
class SinRecorte
{
public:
    SinRecorte() { Recortes().Empezar(); }
    ~SinRecorte() { Recortes().Terminar(); }
    SinRecorte(const SinRecorte &) = delete;
    SinRecorte &operator=(const SinRecorte &) = delete;
};

// Frees what it is given on a thread of its own, one release at a time:
// a new one first waits for the one before, long done by then. Without a
// thread to spare it is freed at once. The last release is waited for when
// the program ends.
class Liberador
{
public:
    // `mucho`: what is freed is a list or more, worth giving back.
    template <class T> void Liberar(T basura, bool mucho)
    {
        const std::lock_guard<std::mutex> bloqueo(m_mutex);
        if (m_pendiente.valid())
            m_pendiente.get();
        try {
            // Freed inside the thread, not with the task that holds it.
            m_pendiente = std::async(std::launch::async,
                                     [b = std::move(basura)]() mutable { const T suelto = std::move(b); });
        } catch (const std::system_error &) {
        }
        if (mucho)
            Recortes().Aplazar();
    }

private:
    std::mutex m_mutex;
    std::future<void> m_pendiente;
};

Liberador &Liberacion()
{
    static Liberador l;
    return l;
}

// ---------------------------------------------------------------------------
// The system's records.

const std::u16string_view SufijoZip = u".ZIP";

// The section as the build uses it, made on the thread that reads it.
struct Seccion {
    EstadoSeccion estado = EstadoSeccion::SinArchivo;
    QStringList BDNombre;
    QStringList BDDescripcion;
    // The key of each record that counts (RegistrosValidos): its name, and
    // ".ZIP" after it in the archive layouts, as the upper-cased folder
    // entry it stands for reads.
    Bloque claves;
    // Those records in the order of their keys; of records with the same
    // key only the first, the one that counts.
    std::vector<quint32> porClave;
    // Each such record's description rank in the list's order (equal
    // upper-cased descriptions share one), and the upper-cased description
    // of each rank, in rank order.
    std::vector<quint32> rango;
    Bloque descripciones;
    // BuscarDescripcion's index over BDNombre and BDDescripcion.
    std::shared_ptr<const IndiceDescripciones> indice;
};

// The two arrays, names upper-cased on the way out of the file's text.
void CopiarRegistros(const std::vector<RegistroVista> &registros, Seccion &s)
{
    s.BDNombre.reserve(qsizetype(registros.size()));
    s.BDDescripcion.reserve(qsizetype(registros.size()));
    for (const RegistroVista &v : registros) {
        QString nombre(v.Nombre.size(), Qt::Uninitialized);
        std::transform(v.Nombre.begin(), v.Nombre.end(), nombre.data(),
                       [](QChar c) { return QChar(MayusculaDe(c.unicode())); });
        s.BDNombre.append(std::move(nombre));
        s.BDDescripcion.append(v.Descripcion.toString());
    }
}

void OrdenarPorClave(Seccion &s, size_t validos, bool zip)
{
    s.claves = Bloque(validos, Unidades(s.BDNombre, validos, zip ? SufijoZip.size() : 0));
    for (size_t k = 0; k < validos; ++k)
        s.claves.Anadir(s.BDNombre.at(qsizetype(k)), false, zip ? SufijoZip : std::u16string_view());
    const Orden orden = OrdenarTextos(
        validos, [&](quint32 k) { return s.claves[k]; }, false);
    s.porClave.reserve(validos);
    for (size_t p = 0; p < validos; ++p)
        if (!orden.igual[p])
            s.porClave.push_back(orden.indices[p]);
}

void OrdenarPorDescripcion(Seccion &s, size_t validos)
{
    Bloque mayusculas(validos, Unidades(s.BDDescripcion, validos));
    for (size_t k = 0; k < validos; ++k)
        mayusculas.Anadir(s.BDDescripcion.at(qsizetype(k)), true);
    const Orden orden = OrdenarTextos(
        validos, [&](quint32 k) { return mayusculas[k]; }, false);
    s.rango.resize(validos);
    s.descripciones = Bloque(validos, Unidades(s.BDDescripcion, validos));
    quint32 rango = 0;
    for (size_t p = 0; p < validos; ++p) {
        const quint32 k = orden.indices[p];
        if (!orden.igual[p]) {
            rango += p > 0;
            s.descripciones.Anadir(mayusculas[k]);
        }
        s.rango[k] = rango;
    }
}

// The sections read last, kept while their file is unchanged: switching
// between emulators, or rebuilding a list, does not read and sort a large
// section again. Newest last.
struct SeccionGuardada {
    QString ruta;
    QString sistema;
    bool zip = false;
    Identidad identidad;
    std::shared_ptr<const Seccion> seccion;
};
constexpr size_t SeccionesGuardadas = 2;
std::mutex g_seccionesMutex;
std::vector<SeccionGuardada> g_secciones;

std::shared_ptr<const Seccion> SeccionGuardadaDe(const QString &ruta, const QString &sistema, bool zip,
                                                 const Identidad &id)
{
    const std::lock_guard<std::mutex> bloqueo(g_seccionesMutex);
    for (auto it = g_secciones.begin(); it != g_secciones.end(); ++it)
        if (it->zip == zip && it->ruta == ruta && it->sistema == sistema
            && MismaIdentidad(it->identidad, id)) {
            std::rotate(it, it + 1, g_secciones.end());
            return g_secciones.back().seccion;
        }
    return nullptr;
}

void GuardarSeccion(SeccionGuardada nueva)
{
    std::vector<SeccionGuardada> fuera;
    {
        const std::lock_guard<std::mutex> bloqueo(g_seccionesMutex);
        for (auto it = g_secciones.begin(); it != g_secciones.end();) {
            if (it->zip == nueva.zip && it->ruta == nueva.ruta && it->sistema == nueva.sistema) {
                fuera.push_back(std::move(*it));
                it = g_secciones.erase(it);
            } else {
                ++it;
            }
        }
        if (g_secciones.size() >= SeccionesGuardadas) {
            fuera.push_back(std::move(g_secciones.front()));
            g_secciones.erase(g_secciones.begin());
        }
        g_secciones.push_back(std::move(nueva));
    }
    if (!fuera.empty())
        Liberacion().Liberar(std::move(fuera), true);
}

std::shared_ptr<const Seccion> LeerSeccion(const QString &ruta, const QString &sistema, bool zip)
{
    const timespec ahora = AhoraReal();
    Identidad antes;
    const bool medida = IdentidadDe(ruta, antes);
    if (medida)
        if (std::shared_ptr<const Seccion> guardada = SeccionGuardadaDe(ruta, sistema, zip, antes))
            return guardada;

    auto s = std::make_shared<Seccion>();
    {
        QString texto;
        std::vector<RegistroVista> registros;
        s->estado = LeerSeccionSistema(ruta, sistema, texto, registros);
        CopiarRegistros(registros, *s);
    }
    const size_t validos = size_t(RegistrosValidos(s->BDNombre));
    // The two orders and the index side by side.
    std::future<void> claves = EnParalelo([&] { OrdenarPorClave(*s, validos, zip); });
    std::future<void> indice = EnParalelo(
        [&] { s->indice = std::make_shared<const IndiceDescripciones>(s->BDNombre, s->BDDescripcion); });
    OrdenarPorDescripcion(*s, validos);
    claves.get();
    indice.get();

    Identidad despues;
    if (medida && IdentidadDe(ruta, despues) && MismaIdentidad(antes, despues)
        && IdentidadFiable(antes, ahora))
        GuardarSeccion({ruta, sistema, zip, antes, s});
    return s;
}

// ---------------------------------------------------------------------------
// The folder.

// What the listing leaves besides ArchOrig and ArchMay.
struct Carpeta {
    bool leida = false;
    std::vector<qint64> tamanos; // of each entry, in listing order
    // Entries left out for a name that is not UTF-8.
    std::vector<EntradaCarpeta> sinUtf8;
};

// The order of the folder's entries (`mayusculas` their names upper-cased):
// upper-cased names, names equal but for case by their exact names.
std::vector<quint32> OrdenListado(const std::vector<EntradaCarpeta> &entradas,
                                  const std::vector<QString> &mayusculas)
{
    Orden orden = OrdenarTextos(
        entradas.size(), [&](quint32 i) { return Vista(mayusculas[i]); }, false);
    std::vector<quint32> &indices = orden.indices;
    for (size_t p = 0; p < indices.size();) {
        size_t q = p + 1;
        while (q < indices.size() && orden.igual[q])
            ++q;
        if (q - p > 1)
            std::sort(indices.begin() + qsizetype(p), indices.begin() + qsizetype(q),
                      [&](quint32 a, quint32 b) { return entradas[a].nombre < entradas[b].nombre; });
        p = q;
    }
    return std::move(indices);
}

// Lists the ROM folder into r.carpeta, r.ArchOrig, r.ArchMay and r.vistos:
// its files, or in the folder layouts its sub-folders, upper-cased and
// empty when a filter hides them. The names are moved, not copied.
Carpeta ListarRoms(const DatosListaRoms &d, ResultadoListaRoms &r)
{
    Carpeta c;
    const bool carpetas = ModoCarpetas(d.modo);
    std::vector<EntradaCarpeta> entradas;
    r.carpeta = RutaCorta(d.carpeta);
    if (r.carpeta.isEmpty() || !ListarCarpeta(r.carpeta, !carpetas, entradas, &c.sinUtf8))
        return c;
    c.leida = true;
    std::erase_if(entradas,
                  [carpetas](const EntradaCarpeta &e) { return carpetas ? !e.esCarpeta : !e.esArchivo; });
    // Upper-cased side by side, in the listing's own order (each thread
    // reads and writes one stretch of memory).
    std::vector<QString> mayusculas(entradas.size());
    EnTramos(entradas.size(), 4096, [&](size_t desde, size_t hasta) {
        for (size_t i = desde; i < hasta; ++i)
            mayusculas[i] = Mayusculas(entradas[i].nombre);
    });
    const std::vector<quint32> orden = OrdenListado(entradas, mayusculas);
    r.vistos = qsizetype(entradas.size());
    r.ArchOrig.reserve(r.vistos);
    r.ArchMay.reserve(r.vistos);
    c.tamanos.reserve(entradas.size());
    for (const quint32 i : orden) {
        EntradaCarpeta &e = entradas[i];
        QString &u = mayusculas[i];
        if (carpetas) {
            if (CarpetaFiltrada(u, d.filtros))
                u.clear();
            r.ArchOrig.append(u);
        } else {
            r.ArchOrig.append(std::move(e.nombre));
        }
        r.ArchMay.append(std::move(u));
        c.tamanos.push_back(std::max<qint64>(e.tamano, 0));
    }
    return c;
}

// ---------------------------------------------------------------------------
// Entries and records.

// The record each folder entry stands for, -1 for none: the first record
// whose key equals the entry's upper-cased name. The entries and the keys
// are in the same order, so one pass over both finds every pair. A hidden
// sub-folder, and in the archive layouts an entry not ending in ".ZIP",
// stands for none.
std::vector<qsizetype> Emparejar(const QStringList &ArchMay, const Seccion &s, bool zip)
{
    std::vector<qsizetype> registroDe(size_t(ArchMay.size()), -1);
    size_t p = 0;
    for (qsizetype i = 0; i < ArchMay.size() && p < s.porClave.size(); ++i) {
        const std::u16string_view u = Vista(ArchMay.at(i));
        if (u.empty() || (zip && !u.ends_with(SufijoZip)))
            continue;
        for (; p < s.porClave.size(); ++p) {
            const int c = s.claves[s.porClave[p]].compare(u);
            if (c >= 0) {
                if (c == 0)
                    registroDe[size_t(i)] = s.porClave[p];
                break;
            }
        }
    }
    return registroDe;
}

// A system's extensions as the file layouts test them: the non-empty ones
// of up to three characters, each once.
class ExtensionesRom
{
public:
    explicit ExtensionesRom(const QStringList &extensiones)
    {
        for (const QString &x : extensiones)
            if (!x.isEmpty() && x.size() <= 3 && !m_lista.contains(x))
                m_lista.append(x);
    }
    bool EsRom(const QString &mayusculas) const
    {
        for (const QString &x : m_lista)
            if (mayusculas.endsWith(x))
                return true;
        return false;
    }

private:
    QStringList m_lista;
};

const QString Zip = QStringLiteral("ZIP");

// The folder entries the list shows, by the layout's rules: those shown
// under their own name, in listing order, which is already the list's
// order for them; and those shown under a record's description, in the
// order of the description's rank, equal ranks in listing order.
struct Eleccion {
    std::vector<quint32> nombrados;
    std::vector<quint32> descritos;
    TotalBytes bytes = 0;
};

Eleccion Elegir(const DatosListaRoms &d, const ResultadoListaRoms &r,
                const std::vector<qsizetype> &registroDe, const Carpeta &carpeta, const Seccion &s)
{
    const int modo = d.modo;
    const ExtensionesRom extensiones(d.extensiones);
    Eleccion e;
    std::vector<quint32> descritos; // in listing order
    for (qsizetype i = 0; i < r.ArchMay.size(); ++i) {
        const QString &u = r.ArchMay.at(i);
        const qsizetype k = registroDe[size_t(i)];
        if (ModoCarpetas(modo)) {
            if (u.isEmpty() || (k >= 0 && r.BDDescripcion.at(k).isEmpty()))
                continue; // hidden by a filter or by its record
        } else if (ModoArchivos(modo)) {
            if (!extensiones.EsRom(u))
                continue;
        } else if (!ModoZip(modo) || (k < 0 && !u.endsWith(Zip))) {
            continue;
        }
        (k >= 0 ? descritos : e.nombrados).push_back(quint32(i));
        if (!ModoCarpetas(modo))
            e.bytes += carpeta.tamanos[size_t(i)];
    }

    // Counting by rank keeps the listing order within each rank.
    std::vector<size_t> desde(s.descripciones.size() + 1, 0);
    for (const quint32 i : descritos)
        ++desde[s.rango[size_t(registroDe[i])] + 1];
    std::partial_sum(desde.begin(), desde.end(), desde.begin());
    e.descritos.resize(descritos.size());
    for (const quint32 i : descritos)
        e.descritos[desde[s.rango[size_t(registroDe[i])]]++] = i;
    return e;
}

// The list's entries in the list's order: the two sequences of Elegir
// merged by their upper-cased texts, equal texts in listing order.
QStringList Intercalar(const Eleccion &e, const ResultadoListaRoms &r,
                       const std::vector<qsizetype> &registroDe, const Seccion &s)
{
    QStringList entradas;
    entradas.reserve(qsizetype(e.nombrados.size() + e.descritos.size()));
    auto a = e.nombrados.begin();
    auto b = e.descritos.begin();
    while (a != e.nombrados.end() || b != e.descritos.end()) {
        bool nombre = b == e.descritos.end();
        if (!nombre && a != e.nombrados.end()) {
            const int c = Vista(r.ArchMay.at(*a)).compare(s.descripciones[s.rango[size_t(registroDe[*b])]]);
            nombre = c < 0 || (c == 0 && *a < *b);
        }
        if (nombre)
            entradas.append(r.ArchOrig.at(*a++));
        else
            entradas.append(r.BDDescripcion.at(registroDe[*b++]));
    }
    return entradas;
}

// The entries that would have been listed but for a name that is not
// UTF-8, in listing order.
QStringList NoListadas(const std::vector<EntradaCarpeta> &sinUtf8, const DatosListaRoms &d)
{
    const ExtensionesRom extensiones(d.extensiones);
    QStringList nombres;
    for (const EntradaCarpeta &e : sinUtf8) {
        const QString u = Mayusculas(e.nombre);
        if (ModoCarpetas(d.modo) ? e.esCarpeta
                                 : e.esArchivo
                                       && ((ModoArchivos(d.modo) && extensiones.EsRom(u))
                                           || (ModoZip(d.modo) && u.endsWith(Zip))))
            nombres << e.nombre;
    }
    OrdenarListado(nombres);
    return nombres;
}

ResultadoListaRoms Fallo(ResultadoListaRoms &r)
{
    r.fallo = true;
    r.lineaCuenta = CuentaVacia;
    return std::move(r);
}

} // namespace

int DigitoModo(const QString &lineaXDI)
{
    if (lineaXDI.isEmpty())
        return -1;
    const QChar c = lineaXDI.back();
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ? c.unicode() - '0' : -1;
}

QStringList ExtensionesSistema(const QStringList &lineasEXT)
{
    QStringList ext;
    for (const QString &l : lineasEXT) {
        if (l.isEmpty())
            break;
        ext.append(l.mid(2));
    }
    return ext;
}

bool CarpetaFiltrada(const QString &nombreMayusculas, const QStringList &filtros)
{
    const qsizetype n = std::min<qsizetype>(filtros.size(), FiltrosConsultados);
    for (qsizetype k = 0; k < n; ++k) {
        if (filtros[k].isEmpty())
            return false;
        if (filtros[k] == nombreMayusculas)
            return true;
    }
    return false;
}

QString FormatoMegas(TotalBytes bytes, const QLocale &locale)
{
    // Hundredths of a megabyte, rounded half up, in integers: the size is
    // exact and no binary fraction can round the wrong way.
    const TotalBytes centesimas = (bytes * 100 + 524288) / 1048576;
    TotalBytes entero = centesimas / 100;
    const int fraccion = int(centesimas % 100);
    QString s;
    do {
        s.prepend(QChar(u'0' + int(entero % 10)));
        entero /= 10;
    } while (entero != 0);
    s += locale.decimalPoint();
    if (fraccion % 10 == 0)
        s += QString::number(fraccion / 10);
    else
        s += QString::number(fraccion).rightJustified(2, QLatin1Char('0'));
    return s;
}

QString LineaCuentaRoms(int modo, qsizetype m, TotalBytes bytes, qsizetype n, const QString &textoDirectorios,
                        const QLocale &locale)
{
    if (m == 0)
        return CuentaVacia;
    QString linea = QString::number(m);
    if (ModoCarpetas(modo))
        linea += QLatin1Char(' ') + textoDirectorios;
    else
        linea += QStringLiteral(" ROMS - ") + FormatoMegas(bytes, locale) + QStringLiteral("MB");
    if (n >= 100)
        linea += QStringLiteral("  ");
    else if (n >= 10)
        linea += QLatin1Char(' ');
    return linea;
}

struct LecturaSeccion {
    QString ruta;
    QString sistema;
    bool zip = false;
    std::future<std::shared_ptr<const Seccion>> seccion;
};

std::shared_ptr<LecturaSeccion> EmpezarLecturaSeccion(const DatosListaRoms &d)
{
    auto l = std::make_shared<LecturaSeccion>();
    l->ruta = d.rutaBaseDatos;
    l->sistema = d.sistema;
    l->zip = ModoZip(d.modo);
    l->seccion = EnParalelo(LeerSeccion, l->ruta, l->sistema, l->zip);
    return l;
}

ResultadoListaRoms ConstruirListaRoms(const DatosListaRoms &d, const QLocale &locale,
                                      std::shared_ptr<LecturaSeccion> lectura)
{
    const SinRecorte sinRecorte;
    ResultadoListaRoms r;
    // The system's records are read, and put in the two orders the build
    // needs, while the folder is being listed (when the caller has not
    // started that already). Without a thread to spare they are read here,
    // when first waited for.
    if (!lectura || lectura->ruta != d.rutaBaseDatos || lectura->sistema != d.sistema
        || lectura->zip != ModoZip(d.modo))
        lectura = EmpezarLecturaSeccion(d);
    const Carpeta carpeta = ListarRoms(d, r);
    const std::shared_ptr<const Seccion> s = lectura->seccion.get();
    lectura.reset();
    const Seccion &seccion = *s;
    if (!carpeta.leida)
        return Fallo(r);
    // A missing section or terminator lists nothing.
    r.BDNombre = seccion.BDNombre;
    r.BDDescripcion = seccion.BDDescripcion;
    r.indice = seccion.indice;
    if (seccion.estado != EstadoSeccion::Leida)
        return Fallo(r);

    const std::vector<qsizetype> registroDe = Emparejar(r.ArchMay, seccion, ModoZip(d.modo));
    const Eleccion eleccion = Elegir(d, r, registroDe, carpeta, seccion);
    r.entradas = Intercalar(eleccion, r, registroDe, seccion);
    r.bytes = eleccion.bytes;
    r.sinUtf8 = NoListadas(carpeta.sinUtf8, d);
    const bool listado = d.modo >= 0 && d.modo <= 8 && d.modo != 4;
    r.lineaCuenta = LineaCuentaRoms(d.modo, r.entradas.size(), r.bytes, listado ? r.vistos : 0,
                                    d.textoDirectorios, locale);
    return r;
}

void LiberarAparte(QStringList textos)
{
    const bool mucho = !textos.isEmpty();
    Liberacion().Liberar(std::move(textos), mucho);
}

void GuardarHistorialDirROM(std::array<QString, 3> &historial, int &indice, const QString &valor)
{
    indice = (indice + 1) % 3;
    historial[size_t(indice)] = valor;
    if (indice == 2)
        indice = 0;
}

bool MantenerLista(const OrigenLista &ultima, const QString &ultimoGuardado, const QString &lineaROM,
                   const QString &sistema, int modo)
{
    return ultima.valido && !ultimoGuardado.isEmpty() && ultima.lineaROM == lineaROM
           && ultima.sistema == sistema && ultima.modo == modo;
}

DatosListaRoms DatosListaModulo(const Modulo &m, int sistema, int columna)
{
    DatosListaRoms d;
    if (sistema < 0 || sistema >= MaxSistemas || columna < 0 || columna >= MaxColumnas)
        return d;
    d.carpeta = ValorDeLinea(m.EmuROM[size_t(sistema)][size_t(columna)], u"ROM");
    d.modo = DigitoModo(m.EmuXDI[size_t(sistema)][size_t(columna)]);
    d.extensiones =
        ExtensionesSistema(QStringList(m.SisEXT[size_t(sistema)].begin(), m.SisEXT[size_t(sistema)].end()));
    d.filtros = QStringList(m.Filtros.begin(), m.Filtros.end());
    d.rutaBaseDatos = m.DirectorioPrograma + QStringLiteral("Kelvan.rom");
    d.sistema = m.Nombres[size_t(sistema)][0].mid(1);
    d.textoDirectorios = m.TXT_Directorios;
    return d;
}

void VaciarListaModulo(Modulo &m)
{
    const bool mucho = !m.ArchOrig.isEmpty() || !m.BD.BDNombre.isEmpty();
    std::pair<std::array<QStringList, 2>, RegistrosBD> listas{{std::move(m.ArchOrig), std::move(m.ArchMay)},
                                                              std::move(m.BD)};
    m.ArchOrig.clear();
    m.ArchMay.clear();
    m.BD = RegistrosBD();
    Liberacion().Liberar(std::move(listas), mucho);
}

void GuardarListaModulo(Modulo &m, const DatosListaRoms &d, const ResultadoListaRoms &r)
{
    m.ArchOrig = r.ArchOrig;
    m.ArchMay = r.ArchMay;
    m.BD = RegistrosBD(r.BDNombre, r.BDDescripcion, r.indice);
    const qsizetype n = std::min<qsizetype>(d.extensiones.size(), MaxExtensiones);
    for (qsizetype k = 0; k < n; ++k)
        m.Extensiones[size_t(k)] = d.extensiones[k];
    m.NumROMs = int(r.entradas.size());
}
