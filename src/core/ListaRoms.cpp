#include "core/ListaRoms.h"

#include "core/BaseDatosRom.h"
#include "core/Modulo.h"
#include "core/Texto.h"
#include "platform/Archivos.h"
#include "platform/Listado.h"

#include <algorithm>
#include <future>
#include <numeric>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// Upper-cased texts compared as UTF-16 code units: the order of
// CompararNombres, without upper-casing on every comparison.
std::u16string_view Vista(const QString &s)
{
    return std::u16string_view(reinterpret_cast<const char16_t *>(s.utf16()), size_t(s.size()));
}

// A sort key: an upper-cased text and where it came from. Its first eight
// code units are packed into two numbers that compare in the same order,
// so most comparisons never touch the text itself.
struct Clave {
    quint64 prefijo[2] = {0, 0};
    std::u16string_view texto;
    size_t indice = 0;

    Clave(const QString &mayusculas, size_t i) : texto(Vista(mayusculas)), indice(i)
    {
        for (size_t k = 0; k < 8 && k < texto.size(); ++k)
            prefijo[k / 4] |= quint64(texto[k]) << (48 - 16 * (k % 4));
    }

    int comparar(const Clave &o) const
    {
        // A text shorter than eight units pads with 0, below every unit, so
        // a prefix sorts first; equal packed prefixes say nothing for the
        // units after the shorter text's end, hence the full comparison.
        if (prefijo[0] != o.prefijo[0])
            return prefijo[0] < o.prefijo[0] ? -1 : 1;
        if (prefijo[1] != o.prefijo[1])
            return prefijo[1] < o.prefijo[1] ? -1 : 1;
        return texto.compare(o.texto);
    }
};

// A system's section as the build uses it: the record arrays, and the
// record names hashed once (views into BDNombre; the first record of a
// name counts, and the records end as RegistrosValidos says).
struct Seccion {
    EstadoSeccion estado = EstadoSeccion::SinArchivo;
    QStringList BDNombre;
    QStringList BDDescripcion;
    std::unordered_map<std::u16string_view, qsizetype> porNombre;
    // The descriptions upper-cased: their sort keys.
    std::vector<QString> clavesRegistro;
};

Seccion LeerSeccion(const QString &ruta, const QString &sistema)
{
    Seccion s;
    QList<RegistroROM> registros;
    s.estado = LeerSeccionSistema(ruta, sistema, registros);
    ListasBaseDatos(registros, s.BDNombre, s.BDDescripcion);
    const qsizetype validos = RegistrosValidos(s.BDNombre);
    s.porNombre.reserve(size_t(validos));
    for (qsizetype k = 0; k < validos; ++k)
        s.porNombre.emplace(Vista(std::as_const(s.BDNombre)[k]), k);
    // Made here, beside the folder's listing, rather than per entry later.
    s.clavesRegistro.reserve(size_t(s.BDDescripcion.size()));
    for (const QString &descripcion : std::as_const(s.BDDescripcion))
        s.clavesRegistro.push_back(Mayusculas(descripcion));
    return s;
}

// Runs `f` on a thread of its own; when the system cannot start one, the
// future runs it on the thread that waits for it.
template <class F, class... Args> auto EnParalelo(F &&f, Args &&...args)
{
    try {
        return std::async(std::launch::async, f, args...);
    } catch (const std::system_error &) {
        return std::async(std::launch::deferred, std::forward<F>(f), std::forward<Args>(args)...);
    }
}

const QString SufijoZip = QStringLiteral(".ZIP");
const QString Zip = QStringLiteral("ZIP");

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

ResultadoListaRoms ConstruirListaRoms(const DatosListaRoms &d, const QLocale &locale)
{
    ResultadoListaRoms r;
    const int modo = d.modo;
    const bool carpetas = ModoCarpetas(modo);

    // The system's records are read and hashed while the folder is being
    // listed; both are done before anything is built from them. Without a
    // thread to spare they are read here, when first waited for.
    std::future<Seccion> lectura = EnParalelo(LeerSeccion, d.rutaBaseDatos, d.sistema);

    // The folder's entries in listing order: upper-cased name, then the
    // exact name on ties.
    std::vector<EntradaCarpeta> crudas;
    std::vector<EntradaCarpeta> sinUtf8;
    const QString carpeta = RutaCorta(d.carpeta);
    r.carpeta = carpeta;
    if (carpeta.isEmpty() || !ListarCarpeta(carpeta, !carpetas, crudas, &sinUtf8)) {
        lectura.wait();
        r.fallo = true;
        r.lineaCuenta = CuentaVacia;
        return r;
    }
    std::erase_if(crudas,
                  [carpetas](const EntradaCarpeta &e) { return carpetas ? !e.esCarpeta : !e.esArchivo; });
    const size_t total = crudas.size();
    std::vector<QString> mayus;
    mayus.reserve(total);
    for (const EntradaCarpeta &e : crudas)
        mayus.push_back(Mayusculas(e.nombre));
    std::vector<Clave> orden;
    orden.reserve(total);
    for (size_t i = 0; i < total; ++i)
        orden.emplace_back(mayus[i], i);
    std::sort(orden.begin(), orden.end(), [&](const Clave &a, const Clave &b) {
        const int c = a.comparar(b);
        return c != 0 ? c < 0 : crudas[a.indice].nombre < crudas[b.indice].nombre;
    });

    r.vistos = qsizetype(total);
    r.ArchOrig.reserve(qsizetype(total));
    r.ArchMay.reserve(qsizetype(total));
    std::vector<qint64> tamanos;
    tamanos.reserve(total);
    for (const Clave &c : orden) {
        const size_t i = c.indice;
        if (carpetas) {
            const QString visible = CarpetaFiltrada(mayus[i], d.filtros) ? QString() : mayus[i];
            r.ArchOrig.append(visible);
            r.ArchMay.append(visible);
        } else {
            r.ArchOrig.append(crudas[i].nombre);
            r.ArchMay.append(mayus[i]);
        }
        tamanos.push_back(std::max<qint64>(crudas[i].tamano, 0));
    }
    orden.clear();
    crudas.clear();
    mayus.clear();

    // The system's records; a missing section or terminator lists nothing.
    Seccion seccion = lectura.get();
    // Moving the lists keeps their texts where they are, so the hash's
    // views stay valid; r.BDNombre is not changed from here on.
    r.BDNombre = std::move(seccion.BDNombre);
    r.BDDescripcion = std::move(seccion.BDDescripcion);
    if (seccion.estado != EstadoSeccion::Leida) {
        r.fallo = true;
        r.lineaCuenta = CuentaVacia;
        return r;
    }
    const QStringList &descripciones = r.BDDescripcion;
    auto buscar = [&](std::u16string_view nombre) -> qsizetype {
        const auto it = seccion.porNombre.find(nombre);
        return it == seccion.porNombre.end() ? -1 : it->second;
    };
    auto claveRegistro = [&](qsizetype k) -> const QString & { return seccion.clavesRegistro[size_t(k)]; };

    QStringList extensiones;
    for (const QString &x : d.extensiones)
        if (!x.isEmpty() && x.size() <= 3 && !extensiones.contains(x))
            extensiones.append(x);
    auto esRom = [&](const QString &u) {
        for (const QString &x : std::as_const(extensiones))
            if (u.endsWith(x))
                return true;
        return false;
    };

    // The record each entry stands for, -1 for none. The lookups touch
    // memory all over a large hash and its names, so they run in a few
    // stretches side by side; the hash and the lists are only read.
    std::vector<qsizetype> registroDe(total, -1);
    {
        auto tramo = [&](size_t desde, size_t hasta) {
            for (size_t i = desde; i < hasta; ++i) {
                const QString &u = r.ArchMay.at(qsizetype(i));
                if (u.isEmpty())
                    continue; // a hidden sub-folder
                std::u16string_view v(reinterpret_cast<const char16_t *>(u.constData()), size_t(u.size()));
                if (ModoZip(modo)) {
                    if (!u.endsWith(SufijoZip))
                        continue;
                    v = v.substr(0, v.size() - 4);
                }
                registroDe[i] = buscar(v);
            }
        };
        const size_t hilos = std::clamp<size_t>(total / 4096, 1, 4);
        const size_t paso = (total + hilos - 1) / hilos;
        // A stretch whose thread cannot be started is done here, when
        // waited for. The futures wait for their threads however this
        // block is left.
        std::vector<std::future<void>> otros;
        otros.reserve(hilos);
        for (size_t h = 1; h < hilos; ++h)
            otros.push_back(EnParalelo(tramo, std::min(total, h * paso), std::min(total, (h + 1) * paso)));
        tramo(0, std::min(total, paso));
        for (std::future<void> &f : otros)
            f.get();
    }

    // Entries in listing order, each a record (k) or a folder entry
    // (-1 - i), with its sort key; the texts are copied once, in the
    // list's order.
    std::vector<qsizetype> fuentes;
    std::vector<const QString *> claves;
    fuentes.reserve(total);
    claves.reserve(total);
    auto anadirNombre = [&](qsizetype i) {
        fuentes.push_back(-1 - i);
        claves.push_back(&r.ArchMay.at(i));
    };
    auto anadirRegistro = [&](qsizetype k) {
        fuentes.push_back(k);
        claves.push_back(&claveRegistro(k));
    };
    for (qsizetype i = 0; i < qsizetype(total); ++i) {
        const QString &u = r.ArchMay.at(i);
        const qsizetype k = registroDe[size_t(i)];
        if (carpetas) {
            if (u.isEmpty())
                continue; // a hidden sub-folder
            if (k < 0)
                anadirNombre(i);
            else if (!descripciones[k].isEmpty())
                anadirRegistro(k);
        } else if (ModoArchivos(modo)) {
            if (!esRom(u))
                continue;
            if (k < 0)
                anadirNombre(i);
            else
                anadirRegistro(k);
            r.bytes += tamanos[size_t(i)];
        } else if (ModoZip(modo)) {
            if (k >= 0)
                anadirRegistro(k);
            else if (u.endsWith(Zip))
                anadirNombre(i);
            else
                continue;
            r.bytes += tamanos[size_t(i)];
        }
    }

    // The list's order: upper-cased texts by character code, equal texts
    // in the order they were added.
    std::vector<Clave> posicion;
    posicion.reserve(claves.size());
    for (size_t i = 0; i < claves.size(); ++i)
        posicion.emplace_back(*claves[i], i);
    std::stable_sort(posicion.begin(), posicion.end(),
                     [](const Clave &a, const Clave &b) { return a.comparar(b) < 0; });
    r.entradas.reserve(qsizetype(posicion.size()));
    for (const Clave &c : posicion) {
        const qsizetype f = fuentes[c.indice];
        r.entradas.append(f >= 0 ? descripciones[f] : r.ArchOrig.at(-1 - f));
    }

    // What would have been listed but for a name that is not UTF-8.
    for (const EntradaCarpeta &e : sinUtf8) {
        const QString u = Mayusculas(e.nombre);
        if (carpetas
                ? e.esCarpeta
                : e.esArchivo && ((ModoArchivos(modo) && esRom(u)) || (ModoZip(modo) && u.endsWith(Zip))))
            r.sinUtf8 << e.nombre;
    }
    OrdenarListado(r.sinUtf8);

    r.lineaCuenta = LineaCuentaRoms(modo, r.entradas.size(), r.bytes,
                                    (modo >= 0 && modo <= 8 && modo != 4) ? qsizetype(total) : 0,
                                    d.textoDirectorios, locale);
    return r;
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
    d.carpeta = m.EmuROM[size_t(sistema)][size_t(columna)].mid(4);
    d.modo = DigitoModo(m.EmuXDI[size_t(sistema)][size_t(columna)]);
    d.extensiones =
        ExtensionesSistema(QStringList(m.SisEXT[size_t(sistema)].begin(), m.SisEXT[size_t(sistema)].end()));
    d.filtros = QStringList(m.Filtros.begin(), m.Filtros.end());
    d.rutaBaseDatos = m.DirectorioPrograma + QStringLiteral("Kelvan.rom");
    d.sistema = m.Nombres[size_t(sistema)][0].mid(1);
    d.textoDirectorios = m.TXT_Directorios;
    return d;
}

void GuardarListaModulo(Modulo &m, const DatosListaRoms &d, const ResultadoListaRoms &r)
{
    m.ArchOrig = r.ArchOrig;
    m.ArchMay = r.ArchMay;
    m.BDNombre = r.BDNombre;
    m.BDDescripcion = r.BDDescripcion;
    const qsizetype n = std::min<qsizetype>(d.extensiones.size(), MaxExtensiones);
    for (qsizetype k = 0; k < n; ++k)
        m.Extensiones[size_t(k)] = d.extensiones[k];
    m.NumROMs = int(r.entradas.size());
}
