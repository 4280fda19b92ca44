/*
 * Builds one system's section of the ROM database for the list build and keeps the last few built.
 * LeerSeccion reads the records and upper-cases their names, then sorts keys and descriptions and
 * builds the description index in parallel on one shared Seccion. Only after all three finish is
 * the result handed out as const. Built sections live in a small most-recently-used list guarded
 * by a mutex and matched by path, system, zip flag and file identity; SeccionGuardada only looks
 * there.
 */
#include "core/SeccionRom.h"

#include "core/Liberacion.h"
#include "platform/Hilos.h"
#include "platform/Identidad.h"

#include <algorithm>
#include <future>
#include <mutex>

namespace {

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
    // Each key is sized with room for the suffix when zip is set, so every one of the validos keys
    // gets four more units for ".ZIP".
    s.claves = Bloque(validos, Unidades(s.BDNombre, validos, zip ? SufijoZip.size() : 0));
    for (size_t k = 0; k < validos; ++k)
        s.claves.Anadir(s.BDNombre.at(qsizetype(k)), false, zip ? SufijoZip : std::u16string_view());
    const OrdenTextos orden = OrdenarTextos(s.claves);
    s.porClave.reserve(validos);
    // orden.igual marks a key equal to the one sorted before it; skipping those keeps only the
    // first record of each duplicate key in porClave.
    for (size_t p = 0; p < validos; ++p)
        if (!orden.igual[p])
            s.porClave.push_back(orden.indices[p]);
}

void OrdenarPorDescripcion(Seccion &s, size_t validos)
{
    Bloque mayusculas(validos, Unidades(s.BDDescripcion, validos));
    for (size_t k = 0; k < validos; ++k)
        mayusculas.Anadir(s.BDDescripcion.at(qsizetype(k)), true);
    const OrdenTextos orden = OrdenarTextos(mayusculas);
    s.rango.resize(validos);
    s.descripciones = Bloque(validos, Unidades(s.BDDescripcion, validos));
    quint32 rango = 0;
    // Ranks start at 0 and rise once per new distinct text after the first, so sorted descriptions
    // "a", "A", "b" get ranks 0, 0, 1 and descripciones holds two texts.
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
            // Rotating the hit to the back marks it newest, so GuardarSeccion drops the front
            // entry, the least recently used.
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
            // An entry for the same path, system and zip flag is dropped whatever its identity, so
            // a changed file leaves no stale copy beside the new one.
            if (it->zip == nueva.zip && it->ruta == nueva.ruta && it->sistema == nueva.sistema) {
                fuera.push_back(std::move(*it));
                it = g_secciones.erase(it);
            } else {
                ++it;
            }
        }
        // At most SeccionesGuardadas entries remain, the oldest leaving first.
        if (g_secciones.size() >= SeccionesGuardadas) {
            fuera.push_back(std::move(g_secciones.front()));
            g_secciones.erase(g_secciones.begin());
        }
        g_secciones.push_back(std::move(nueva));
    }
    // The removed entries go to Liberar only after the lock is released, so that work happens
    // without holding the mutex.
    if (!fuera.empty())
        Liberacion().Liberar(std::move(fuera), true);
}

} // namespace

std::shared_ptr<const Seccion> SeccionGuardada(const QString &ruta, const QString &sistema, bool zip)
{
    Identidad id;
    return IdentidadDe(ruta, id) ? SeccionGuardadaDe(ruta, sistema, zip, id) : nullptr;
}

std::shared_ptr<const Seccion> LeerSeccion(const QString &ruta, const QString &sistema, bool zip)
{
    // The time is taken before the first identity read, so IdentidadFiable can judge the file's
    // times against the moment the read began.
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
    // A file that changed during the read, or whose identity could not be taken, gives a section
    // that is returned but not kept.
    if (medida && IdentidadDe(ruta, despues) && MismaIdentidad(antes, despues)
        && IdentidadFiable(antes, ahora))
        GuardarSeccion({ruta, sistema, zip, antes, s});
    return s;
}
