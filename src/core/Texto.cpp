#include "core/Texto.h"

#include "platform/LecturaRegular.h"

#include <QFile>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

namespace {

using TablaAlta = std::array<char16_t, 128>;

// Windows-1252, 0x80..0xFF: its own characters at 0x80..0x9F, Latin-1 from
// 0xA0 on. Undefined codes map to the same C1 control, as Windows does.
constexpr TablaAlta Cp1252Alto = [] {
    constexpr char16_t c1[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    TablaAlta tabla{};
    for (std::size_t i = 0; i < tabla.size(); ++i)
        tabla[i] = i < 32 ? c1[i] : char16_t(0x80 + i);
    return tabla;
}();

// Code page 437, 0x80..0xFF.
constexpr TablaAlta Cp437Alto = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// `primera`: the bytes open the file, where a byte order mark is dropped;
// further on it is the character U+FEFF, as in a file decoded whole.
bool DecodificarUtf8(QByteArrayView bytes, QString &texto, bool primera = true)
{
    QStringDecoder utf8(QStringDecoder::Utf8,
                        primera ? QStringDecoder::Flag::Stateless
                                : QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    texto = utf8.decode(bytes);
    return !utf8.hasError();
}

// Bytes of a one-byte code page whose upper half is `alto`.
QString DecodificarPagina(QByteArrayView bytes, const TablaAlta &alto)
{
    QString texto(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        texto[i] = b >= 0x80 ? QChar(alto[b - 0x80]) : QChar(b);
    }
    return texto;
}

const TablaAlta &TablaDePagina(PaginaCodigos pagina)
{
    return pagina == PaginaCodigos::Oem437 ? Cp437Alto : Cp1252Alto;
}

// One line's bytes as text: UTF-8 when they are valid UTF-8, else the code
// page `pagina`. True when the text written as UTF-8 gives the same bytes
// back (not so for the code page, nor for a byte order mark at the start).
bool DecodificarLinea(QByteArrayView bytes, bool primera, QString &texto,
                      PaginaCodigos pagina = PaginaCodigos::Windows1252)
{
    if (SoloAscii(bytes)) {
        texto = QString::fromLatin1(bytes);
        return true;
    }
    if (DecodificarUtf8(bytes, texto, primera))
        return !(primera && bytes.startsWith("\xEF\xBB\xBF"));
    texto = DecodificarPagina(bytes, TablaDePagina(pagina));
    return false;
}

// How a data file is opened for reading: only a regular file, never
// waiting on it.
bool AbrirLectura(QFile &f, const QString &ruta)
{
    return AbrirArchivoRegular(ruta, f);
}

} // namespace

QString DecodificarTexto(const QByteArray &bytes, PaginaCodigos pagina)
{
    QString texto;
    if (DecodificarUtf8(bytes, texto))
        return texto;
    // A data file falls back line by line: one Windows-1252 line leaves the
    // UTF-8 lines around it as they are. A DOS document is in its code page
    // throughout.
    const bool porLineas = pagina == PaginaCodigos::Windows1252;
    texto.clear();
    texto.reserve(bytes.size());
    QString parte;
    for (qsizetype inicio = 0; inicio <= bytes.size();) {
        qsizetype fin = porLineas ? bytes.indexOf('\n', inicio) : -1;
        if (fin < 0)
            fin = bytes.size();
        DecodificarLinea(QByteArrayView(bytes).sliced(inicio, fin - inicio), inicio == 0, parte, pagina);
        texto += parte;
        if (fin < bytes.size())
            texto += QLatin1Char('\n');
        inicio = fin + 1;
    }
    return texto;
}

QStringList PartirLineas(const QString &texto)
{
    QStringList lineas;
    LectorLineas<QStringView> lector(texto);
    for (QStringView l; lector.Siguiente(l);)
        lineas.append(l.toString());
    return lineas;
}

bool LeerBytes(const QString &ruta, QByteArray &bytes)
{
    return LeerArchivoRegular(ruta, bytes);
}

bool SoloAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool LeerLineas(const QString &ruta, QStringList &lineas)
{
    QByteArray bytes;
    if (!LeerBytes(ruta, bytes))
        return false;
    lineas = PartirLineas(DecodificarTexto(bytes));
    return true;
}

bool LineasDeArchivo::Abrir(const QString &ruta)
{
    return AbrirLectura(m_archivo, ruta);
}

bool LineasDeArchivo::Leer(qint64 n)
{
    if (m_todo || m_fallo)
        return false;
    const QByteArray mas = n < 0 ? m_archivo.readAll() : m_archivo.read(n);
    if (m_archivo.error() != QFileDevice::NoError) {
        m_fallo = true;
        return false;
    }
    if (mas.isEmpty() || n < 0)
        m_todo = true;
    m_datos += mas;
    return !mas.isEmpty();
}

bool LineasDeArchivo::Siguiente(QString &linea)
{
    constexpr qint64 Bloque = 64 * 1024;
    qsizetype fin;
    while ((fin = m_datos.indexOf('\n', m_inicio)) < 0 && Leer(Bloque)) {
    }
    if (m_fallo)
        return false;
    if (fin < 0) {
        if (m_inicio >= m_datos.size())
            return false;
        fin = m_datos.size();
    }
    QByteArrayView v = QByteArrayView(m_datos).sliced(m_inicio, fin - m_inicio);
    if (v.endsWith('\r'))
        v.chop(1);
    const bool primera = m_inicio == 0;
    m_inicio = fin + 1;
    // A byte-order mark that is all the file holds gives no line, as the
    // whole file decoded at once gives none.
    if (primera && m_todo && fin == m_datos.size() && v == QByteArrayView("\xEF\xBB\xBF"))
        return false;
    DecodificarLinea(v, primera, linea);
    return true;
}

QByteArray CodificarLineas(const QStringList &lineas)
{
    QByteArray out;
    for (const QString &l : lineas) {
        out += l.toUtf8();
        out += "\r\n";
    }
    return out;
}

LineasArchivo::LineasArchivo(const QByteArray &bytes)
{
    QString texto;
    if (DecodificarUtf8(bytes, texto) && !bytes.startsWith("\xEF\xBB\xBF")) {
        m_lineas = PartirLineas(texto);
        return;
    }
    // Texts that lines of another spelling hold too: a new line of that
    // text is written in UTF-8.
    QSet<QString> enUtf8;
    QSet<QString> dudosos;
    LectorLineas<QByteArrayView> lector(bytes);
    bool primera = true;
    for (QByteArrayView crudos; lector.Siguiente(crudos); primera = false) {
        QString linea;
        if (DecodificarLinea(crudos, primera, linea)) {
            enUtf8.insert(linea);
        } else {
            const QByteArray propios = crudos.toByteArray();
            m_porDatos.insert(linea.constData(), {linea.size(), propios});
            // A byte order mark belongs at the start only.
            const auto hallado = m_porTexto.constFind(linea);
            if (primera && crudos.startsWith("\xEF\xBB\xBF"))
                enUtf8.insert(linea);
            else if (hallado == m_porTexto.cend())
                m_porTexto.insert(linea, propios);
            else if (*hallado != propios)
                dudosos.insert(linea);
        }
        m_lineas.append(linea);
    }
    for (const QString &t : std::as_const(dudosos))
        m_porTexto.remove(t);
    for (auto it = m_porTexto.begin(); it != m_porTexto.end();)
        it = enUtf8.contains(it.key()) ? m_porTexto.erase(it) : std::next(it);
}

QByteArray LineasArchivo::Codificar(const QStringList &nuevas) const
{
    QByteArray out;
    for (const QString &l : nuevas) {
        const auto propia = m_porDatos.constFind(l.constData());
        if (propia != m_porDatos.cend() && propia->largo == l.size()) {
            out += propia->bytes;
        } else if (const auto igual = m_porTexto.constFind(l); igual != m_porTexto.cend()) {
            out += *igual;
        } else {
            out += l.toUtf8();
        }
        out += "\r\n";
    }
    return out;
}

bool TextoSinControles(const QString &texto)
{
    for (const QChar c : texto)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator || c == QChar(0x85))
            return false;
    return true;
}

QString Mayusculas(const QString &texto)
{
    // Most names are plain ASCII: upper-case those without a table look-up.
    const QChar *c = texto.constData();
    const qsizetype n = texto.size();
    bool minusculas = false;
    bool ascii = true;
    for (qsizetype i = 0; i < n && ascii; ++i) {
        const char16_t u = c[i].unicode();
        ascii = u < 0x80;
        minusculas = minusculas || (u >= 'a' && u <= 'z');
    }
    if (ascii && !minusculas)
        return texto;
    QString r(n, Qt::Uninitialized);
    QChar *d = r.data();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = c[i].unicode();
        if (ascii)
            d[i] = QChar(char16_t((u >= 'a' && u <= 'z') ? u - 32 : u));
        else
            d[i] = c[i].toUpper();
    }
    return r;
}

bool IgualSinMayusculas(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].toUpper() != b[i].toUpper())
            return false;
    return true;
}

int CompararNombres(const QString &a, const QString &b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t ca = a[i].toUpper().unicode();
        const char16_t cb = b[i].toUpper().unicode();
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

void OrdenarListado(QStringList &nombres)
{
    std::sort(nombres.begin(), nombres.end(), [](const QString &a, const QString &b) {
        const int c = CompararNombres(a, b);
        return c != 0 ? c < 0 : a < b;
    });
}
