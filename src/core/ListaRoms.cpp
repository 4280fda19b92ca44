#include "core/ListaRoms.h"

#include "core/BaseDatosRom.h"
#include "core/Liberacion.h"
#include "core/Modulo.h"
#include "core/OrdenTextos.h"
#include "core/SeccionRom.h"
#include "core/Texto.h"
#include "platform/Archivos.h"
#include "platform/Hilos.h"
#include "platform/Listado.h"

#include <algorithm>
#include <array>
#include <future>
#include <memory>
#include <numeric>
#include <string_view>
#include <utility>
#include <vector>

namespace {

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
    OrdenTextos orden = OrdenarTextos(mayusculas);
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

    // By rank, in listing order within each rank: counted when the entries
    // are many for the section's ranks, else sorted (a small folder against
    // a large section).
    const size_t rangos = s.descripciones.size();
    if (descritos.size() * 8 < rangos) {
        e.descritos = std::move(descritos);
        std::stable_sort(e.descritos.begin(), e.descritos.end(), [&](quint32 a, quint32 b) {
            return s.rango[size_t(registroDe[a])] < s.rango[size_t(registroDe[b])];
        });
        return e;
    }
    std::vector<size_t> desde(rangos + 1, 0);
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
    // A section kept from an earlier build needs no thread (the usual case
    // when switching between emulators).
    if (std::shared_ptr<const Seccion> guardada = SeccionGuardada(l->ruta, l->sistema, l->zip)) {
        std::promise<std::shared_ptr<const Seccion>> lista;
        lista.set_value(std::move(guardada));
        l->seccion = lista.get_future();
        return l;
    }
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
