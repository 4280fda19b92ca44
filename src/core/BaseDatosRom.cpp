/*
 * Reads and writes the ROM database's records, all built on SiguienteItem, which cuts one item out
 * of a line. The editor helpers apply it to a single line, while ItemDelFlujo and LectorRegistros
 * chain it across lines so that items flow on from one line to the next. A system's section or a
 * parameter record can be looked up in a list of lines or straight from the file; the file reader
 * of a section keeps the decoded text and hands out views into it, which the list variant then
 * copies. ListasBaseDatos turns records into the BDNombre and BDDescripcion arrays.
 * IndiceDescripciones hashes their descriptions, and BuscarDescripcion uses it only while the
 * arrays are the ones it was built from, otherwise searching one record at a time.
 */
#include "core/BaseDatosRom.h"

#include "core/Texto.h"
#include "platform/LecturaRegular.h"

#include <QFile>
#include <QHash>

#include <algorithm>
#include <utility>

namespace {

const QChar Coma = QLatin1Char(',');
const QChar Comillas = QLatin1Char('"');

// Finds the item that starts at `pos` (a view into `linea`) and moves
// `pos` past the comma that ends it, or to -1 when it was the line's last
// item.
void SiguienteItem(QStringView linea, qsizetype &pos, QStringView &item)
{
    const qsizetype n = linea.size();
    qsizetype fin;
    // A quoted item ends at the next quote, and whatever lies between that quote and the following
    // comma is dropped. In a,"b,c"x,d with pos 2, the closing quote is at 6, the item is b,c, the
    // next comma is at 8 and pos becomes 9.
    if (pos < n && linea[pos] == Comillas) {
        const qsizetype cierre = linea.indexOf(Comillas, pos + 1);
        // An unclosed quote makes the rest of the line the item, and the line is done.
        if (cierre < 0) {
            item = linea.mid(pos + 1);
            pos = -1;
            return;
        }
        item = linea.mid(pos + 1, cierre - pos - 1);
        fin = linea.indexOf(Coma, cierre + 1);
    } else {
        // With ab,cd and pos 0, fin is 2, the item is ab and pos becomes 3; the next call finds no
        // comma, returns cd and sets pos to -1. An empty line, or the position just after a
        // trailing comma, gives an empty item in the same way.
        fin = linea.indexOf(Coma, pos);
        item = linea.mid(pos, fin < 0 ? n - pos : fin - pos);
    }
    pos = fin < 0 ? -1 : fin + 1;
}

// Copying overload for callers that keep the item after the line goes away.
void SiguienteItem(QStringView linea, qsizetype &pos, QString &item)
{
    QStringView vista;
    SiguienteItem(linea, pos, vista);
    item = vista.toString();
}

// A quoted "'" also counts even when text follows its closing quote, since SiguienteItem drops
// that text and the item is still exactly '.
bool Terminador(QStringView linea)
{
    if (linea.startsWith(QLatin1Char('\'')))
        return linea.size() == 1 || linea[1] == Coma;
    if (linea.startsWith(QLatin1String("\"'\"")))
        return true;
    return false;
}

// The description is read only when the name ended at a comma; otherwise it stays empty.
RegistroROM RegistroDeLinea(QStringView linea)
{
    RegistroROM r;
    qsizetype pos = 0;
    SiguienteItem(linea, pos, r.Nombre);
    if (pos >= 0)
        SiguienteItem(linea, pos, r.Descripcion);
    return r;
}

// One item of the readers' stream: the next item of the line being read,
// or the first one of the next line once it is done (`siguiente` gives the
// next line; false when there is none). False at the end of the lines.
template <class Siguiente, class Item>
bool ItemDelFlujo(Siguiente &&siguiente, QStringView &linea, qsizetype &pos, Item &item)
{
    // pos below 0 means the current line is done, or none has started, so the next line is
    // fetched. An empty line then yields one empty item.
    if (pos < 0) {
        if (!siguiente(linea))
            return false;
        pos = 0;
    }
    SiguienteItem(linea, pos, item);
    return true;
}

const QString ItemTerminador = QStringLiteral("'");

} // namespace

QStringList PartirItems(const QString &linea)
{
    QStringList items;
    qsizetype pos = 0;
    // The loop ends only when SiguienteItem reports the line end, so there is always at least one
    // item.
    while (pos >= 0) {
        QString item;
        SiguienteItem(linea, pos, item);
        items.append(item);
    }
    return items;
}

QStringList ItemsRegistro(const QString &linea, int n)
{
    QStringList items;
    qsizetype pos = 0;
    for (int i = 0; i < n; ++i) {
        QString item;
        // Once the line has ended, the remaining slots are filled with empty items, and any items
        // past n are never read.
        if (pos >= 0)
            SiguienteItem(linea, pos, item);
        items.append(item);
    }
    return items;
}

bool EsTerminador(const QString &linea)
{
    return Terminador(linea);
}

RegistroROM LeerRegistroROM(const QString &linea)
{
    return RegistroDeLinea(linea);
}

RegistroParametros LeerRegistroParametros(const QString &linea)
{
    // ItemsRegistro always returns exactly four items, so the four indices exist.
    const QStringList it = ItemsRegistro(linea, 4);
    return RegistroParametros{it[0], it[1], it[2], it[3]};
}

// A negative first line is clamped to 0.
LectorRegistros::LectorRegistros(const QStringList &lineas, qsizetype primera)
    : m_lineas(lineas), m_siguiente(std::max<qsizetype>(primera, 0))
{
}

bool LectorRegistros::Leer(int n, QStringList &items)
{
    items.clear();
    // m_linea and m_pos outlive this call, so the next Leer picks up mid-line where this one
    // stopped.
    auto siguiente = [this](QStringView &linea) {
        if (m_siguiente >= m_lineas.size())
            return false;
        linea = m_lineas.at(m_siguiente++);
        return true;
    };
    for (int i = 0; i < n; ++i) {
        QString item;
        if (!ItemDelFlujo(siguiente, m_linea, m_pos, item))
            return false;
        items.append(item);
    }
    return true;
}

bool EsRegistroTerminador(const QStringList &items)
{
    // The comparison is exact: a first item of ' with blanks around it is an ordinary record.
    return !items.isEmpty() && items.first() == ItemTerminador;
}

QString CampoRegistro(const QString &campo)
{
    if (campo.contains(Coma))
        return Comillas + campo + Comillas;
    return campo;
}

QString LineaRegistroROM(const QString &nombre, const QString &descripcion)
{
    // The description is quoted even without a comma, so the name alone decides whether the name
    // is quoted.
    return CampoRegistro(nombre) + Coma + Comillas + descripcion + Comillas;
}

QString LineaRegistroParametros(const RegistroParametros &r)
{
    return CampoRegistro(r.Rom) + Coma + CampoRegistro(r.Sistema) + Coma + CampoRegistro(r.Emulador) + Coma
           + CampoRegistro(r.Parametros);
}

bool CampoAdmisible(const QString &campo)
{
    return !campo.contains(Comillas) && !campo.contains(QLatin1Char('\r'))
           && !campo.contains(QLatin1Char('\n'));
}

EstadoSeccion LeerSeccionSistema(const QStringList &lineas, const QString &sistema,
                                 QList<RegistroROM> &registros)
{
    registros.clear();
    // The header is the first line equal to the system's name as a whole; records start on the
    // line after it.
    const qsizetype cabecera = lineas.indexOf(sistema);
    if (cabecera < 0)
        return EstadoSeccion::SinSeccion;
    LectorRegistros lector(lineas, cabecera + 1);
    QStringList items;
    while (lector.Leer(2, items)) {
        if (EsRegistroTerminador(items))
            return EstadoSeccion::Leida;
        registros.append(RegistroROM{items[0], items[1]});
    }
    return EstadoSeccion::SinTerminador;
}

EstadoSeccion LeerSeccionSistema(const QString &rutaBaseDatos, const QString &sistema, QString &texto,
                                 std::vector<RegistroVista> &registros)
{
    registros.clear();
    texto.clear();
    QFile f;
    if (!AbrirArchivoRegular(rutaBaseDatos, f))
        return EstadoSeccion::SinArchivo;
    const QByteArray bytes = f.readAll();
    // A read error is reported like a missing file.
    if (f.error() != QFileDevice::NoError)
        return EstadoSeccion::SinArchivo;
    f.close();
    // The lines as LeerLineas makes them, looked at in place.
    texto = DecodificarTexto(bytes);
    const QStringView todo(texto);
    qsizetype inicio = 0;
    // The text is cut at each \n and one trailing \r is dropped, so a\r\nb gives a and b. A final
    // \n adds no empty last line, because inicio then equals the size.
    auto siguiente = [&](QStringView &linea) {
        if (inicio >= todo.size())
            return false;
        qsizetype fin = todo.indexOf(QLatin1Char('\n'), inicio);
        if (fin < 0)
            fin = todo.size();
        linea = todo.mid(inicio, fin - inicio);
        if (linea.endsWith(QLatin1Char('\r')))
            linea.chop(1);
        inicio = fin + 1;
        return true;
    };

    QStringView linea;
    bool cabecera = false;
    while (!cabecera && siguiente(linea))
        cabecera = linea == sistema;
    if (!cabecera)
        return EstadoSeccion::SinSeccion;

    // Records of two items from the stream, up to the terminator's.
    qsizetype pos = -1;
    RegistroVista r;
    // Both items must come in; a record cut short by the end of the text leaves the loop and gives
    // SinTerminador. Each pushed record copies the two views and not the text.
    while (ItemDelFlujo(siguiente, linea, pos, r.Nombre)
           && ItemDelFlujo(siguiente, linea, pos, r.Descripcion)) {
        if (r.Nombre == ItemTerminador)
            return EstadoSeccion::Leida;
        registros.push_back(r);
    }
    return EstadoSeccion::SinTerminador;
}

EstadoSeccion LeerSeccionSistema(const QString &rutaBaseDatos, const QString &sistema,
                                 QList<RegistroROM> &registros)
{
    registros.clear();
    QString texto;
    std::vector<RegistroVista> vistas;
    // The views point into the local texto, so they are copied into strings before it is freed.
    const EstadoSeccion estado = LeerSeccionSistema(rutaBaseDatos, sistema, texto, vistas);
    registros.reserve(qsizetype(vistas.size()));
    for (const RegistroVista &v : vistas)
        registros.append(RegistroROM{v.Nombre.toString(), v.Descripcion.toString()});
    return estado;
}

void ListasBaseDatos(const QList<RegistroROM> &registros, QStringList &BDNombre, QStringList &BDDescripcion)
{
    BDNombre.clear();
    BDDescripcion.clear();
    BDNombre.reserve(registros.size());
    BDDescripcion.reserve(registros.size());
    for (const RegistroROM &r : registros) {
        BDNombre.append(Mayusculas(r.Nombre));
        BDDescripcion.append(r.Descripcion);
    }
}

// Counting starts at 1, so record 0 counts even with an empty name. Names "", A, "", B give 2.
qsizetype RegistrosValidos(const QStringList &BDNombre)
{
    for (qsizetype k = 1; k < BDNombre.size(); ++k)
        if (BDNombre[k].isEmpty())
            return k;
    return BDNombre.size();
}

namespace {

// The hash a description is filed under: the same in every run.
size_t HashDescripcion(QStringView texto)
{
    return qHash(texto, size_t(0x9E3779B97F4A7C15ull));
}

} // namespace

IndiceDescripciones::IndiceDescripciones(const QStringList &BDNombre, const QStringList &BDDescripcion)
    : m_nombres(BDNombre), m_descripciones(BDDescripcion)
{
    // The records BuscarDescripcion looks at.
    const qsizetype n = std::min(BDNombre.size(), BDDescripcion.size());
    qsizetype validos = n;
    // Same count as RegistrosValidos, limited to the shorter list.
    for (qsizetype k = 1; k < n; ++k)
        if (BDNombre[k].isEmpty()) {
            validos = k;
            break;
        }
    // Size is a power of two of at least 16 and twice the valid records, so the table is at most
    // half full and every probe reaches an empty slot. With 100 records it is 256 and the mask is
    // 255.
    size_t tamano = 16;
    while (tamano < size_t(validos) * 2)
        tamano *= 2;
    m_huecos.assign(tamano, 0);
    m_mascara = tamano - 1;
    for (qsizetype k = 0; k < validos; ++k) {
        const QString &d = BDDescripcion[k];
        const size_t h = HashDescripcion(d);
        // The upper hash half is kept in the slot so most mismatches are rejected without
        // comparing texts.
        const quint64 marca = quint64(h >> 32) << 32;
        // Linear probing from the hash's low bits, wrapping through the mask.
        for (size_t i = h & m_mascara;; i = (i + 1) & m_mascara) {
            const quint64 hueco = m_huecos[i];
            if (hueco == 0) {
                m_huecos[i] = marca | quint64(k + 1);
                break;
            }
            // The first record of a description keeps its place.
            if ((hueco & ~quint64(0xFFFFFFFF)) == marca
                && BDDescripcion[qsizetype(hueco & 0xFFFFFFFF) - 1] == d)
                break;
        }
    }
}

bool IndiceDescripciones::Sirve(const QStringList &BDNombre, const QStringList &BDDescripcion) const
{
    // The index holds shared copies of the lists, and changing either caller list detaches it, so
    // equal data pointers mean unchanged lists. An index built by the default constructor never
    // serves.
    return !m_huecos.empty() && BDNombre.size() == m_nombres.size()
           && BDDescripcion.size() == m_descripciones.size() && BDNombre.constData() == m_nombres.constData()
           && BDDescripcion.constData() == m_descripciones.constData();
}

qsizetype IndiceDescripciones::Buscar(QStringView texto) const
{
    if (m_huecos.empty())
        return -1;
    const size_t h = HashDescripcion(texto);
    const quint64 marca = quint64(h >> 32) << 32;
    // Probing follows the same path as insertion; an empty slot means the description was never
    // filed.
    for (size_t i = h & m_mascara;; i = (i + 1) & m_mascara) {
        const quint64 hueco = m_huecos[i];
        if (hueco == 0)
            return -1;
        if ((hueco & ~quint64(0xFFFFFFFF)) == marca) {
            const qsizetype k = qsizetype(hueco & 0xFFFFFFFF) - 1;
            // The full text is compared because two descriptions can share the upper hash half.
            if (m_descripciones[k] == texto)
                return k;
        }
    }
}

// Indice is built from the members after they are moved in, which depends on Indice being declared
// after both lists.
RegistrosBD::RegistrosBD(QStringList nombres, QStringList descripciones)
    : BDNombre(std::move(nombres)), BDDescripcion(std::move(descripciones)),
      Indice(std::make_shared<const IndiceDescripciones>(BDNombre, BDDescripcion))
{
}

RegistrosBD::RegistrosBD(QStringList nombres, QStringList descripciones,
                         std::shared_ptr<const IndiceDescripciones> indice)
    : BDNombre(std::move(nombres)), BDDescripcion(std::move(descripciones)), Indice(std::move(indice))
{
}

qsizetype BuscarDescripcion(const RegistrosBD &registros, const QString &texto)
{
    const QStringList &BDNombre = registros.BDNombre;
    const QStringList &BDDescripcion = registros.BDDescripcion;
    if (registros.Indice && registros.Indice->Sirve(BDNombre, BDDescripcion))
        return registros.Indice->Buscar(texto);
    const qsizetype n = std::min(BDNombre.size(), BDDescripcion.size());
    // The fallback mirrors the index: record 0 is always examined, the search stops before a later
    // empty name, and the first match wins.
    for (qsizetype k = 0; k < n; ++k) {
        if (k > 0 && BDNombre[k].isEmpty())
            break;
        if (BDDescripcion[k] == texto)
            return k;
    }
    return -1;
}

QString ClaveRom(const RegistrosBD &registros, const QString &texto)
{
    const qsizetype k = BuscarDescripcion(registros, texto);
    // An entry that is no description is its own key.
    return k >= 0 ? registros.BDNombre[k] : texto;
}

namespace {

// FaltanLineas tells the file reader to read more lines before concluding.
enum class BusquedaParametros { Hallados, NoEstan, FaltanLineas };

// The parameter records from line `desde` on: the ROM, system and
// emulator's record, the section's end without it, or the lines ending
// first.
BusquedaParametros BuscarEnSeccion(const QStringList &lineas, qsizetype desde, const QString &rom,
                                   const QString &sistema, const QString &emulador, QString &parametros)
{
    LectorRegistros lector(lineas, desde);
    QStringList r;
    while (lector.Leer(4, r)) {
        // The terminator is checked before matching, so no record after it is looked at.
        if (EsRegistroTerminador(r))
            return BusquedaParametros::NoEstan;
        if (IgualSinMayusculas(r[0], rom) && IgualSinMayusculas(r[1], sistema)
            && IgualSinMayusculas(r[2], emulador)) {
            parametros = r[3];
            return BusquedaParametros::Hallados;
        }
    }
    return BusquedaParametros::FaltanLineas;
}

} // namespace

bool BuscarParametros(const QStringList &lineas, const QString &encabezado, const QString &rom,
                      const QString &sistema, const QString &emulador, QString &parametros)
{
    parametros.clear();
    qsizetype i = 0;
    // The header is matched as a prefix, so EncabezadoParametrosCorto also finds a line that
    // begins with EncabezadoParametros.
    while (i < lineas.size() && !lineas[i].startsWith(encabezado))
        ++i;
    if (i >= lineas.size())
        return false;
    return BuscarEnSeccion(lineas, i + 1, rom, sistema, emulador, parametros) == BusquedaParametros::Hallados;
}

bool BuscarParametros(const QString &rutaBaseDatos, const QString &encabezado, const QString &rom,
                      const QString &sistema, const QString &emulador, QString &parametros)
{
    parametros.clear();
    // The parameter section is near the top of a file that may hold tens
    // of thousands of description records after it: its lines are read up
    // to the header, then in growing stretches until the search ends within
    // the lines read.
    LineasDeArchivo archivo;
    if (!archivo.Abrir(rutaBaseDatos))
        return false;
    QStringList lineas;
    qsizetype cabecera = -1;
    // Reading stops right after the header line is appended; cabecera is its index.
    for (QString linea; cabecera < 0 && archivo.Siguiente(linea);) {
        if (linea.startsWith(encabezado))
            cabecera = lineas.size();
        lineas.append(std::move(linea));
    }
    if (cabecera < 0 || archivo.Fallo())
        return false;
    bool quedan = true;
    // The section is searched over 64 lines after the header, then 128, 256 and so on, each time
    // again from the start of the section. A section of 100 one-line records and its terminator
    // fails at 64 and is settled at 128.
    for (qsizetype tramo = 64;; tramo *= 2) {
        for (QString linea; quedan && lineas.size() < cabecera + 1 + tramo;) {
            quedan = archivo.Siguiente(linea);
            if (quedan)
                lineas.append(std::move(linea));
        }
        const BusquedaParametros b =
            BuscarEnSeccion(lineas, cabecera + 1, rom, sistema, emulador, parametros);
        if (b != BusquedaParametros::FaltanLineas)
            return b == BusquedaParametros::Hallados;
        // FaltanLineas with the file exhausted means the section never ended.
        if (!quedan || archivo.Fallo())
            return false;
    }
}
