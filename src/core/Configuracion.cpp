/*
 * Reads and writes the program's settings file: it builds the default layout, recognises a
 * placeholder file marked VACIO, reads seven settings and the filter names from fixed line
 * positions, and rewrites single settings in place. Reading relies on the positions that the
 * default layout sets up, with settings at indexes 11 to 17 and filters from 20. Each writer
 * replaces only the lines between two neighbouring setting prefixes, so the other lines keep their
 * places. Readers return a code and fill an optional error text.
 */
#include "core/Configuracion.h"

#include "core/Modulo.h"
#include "core/Reescritura.h"
#include "core/Texto.h"

#include <array>

namespace {

// Indexes into the file's lines, counted from 0. In the default layout, index 10 is [General], 11
// to 17 hold LastSisUsed through DebugMode, 19 is [Filters] and 20 is the first filter name.
constexpr int PrimeraLineaAjuste = 11;
constexpr int UltimaLineaAjuste = 17;
constexpr int PrimeraLineaFiltro = 20;
// Every prefix compared through EmpiezaCon ([General], [Filters], SaveLastE, LastEmuUs, TypeOfEdi,
// MsgEndDOS, LanguageF, DebugMode) is exactly this long. A shorter prefix would match only a line
// equal to it.
constexpr int LongitudPrefijo = 9;

const QString LineaGeneral = QStringLiteral("[General]");
const QString LineaFiltros = QStringLiteral("[Filters]");

void PonerError(QString *error, const QString &texto)
{
    if (error)
        *error = texto;
}

// The items of one line as a sequential read by comma gives them.
QStringList ElementosDeLinea(const QString &linea)
{
    QStringList elementos;
    qsizetype i = 0;
    const qsizetype n = linea.size();
    // Leading spaces are skipped. A quoted item runs to its closing quote, or to the line's end,
    // and anything after it up to the next comma is dropped: ` "a b" x, c` gives "a b" and "c". A
    // trailing comma yields a final empty item, and an empty line yields one empty item.
    do {
        while (i < n && linea[i] == QLatin1Char(' '))
            ++i;
        QString elemento;
        if (i < n && linea[i] == QLatin1Char('"')) {
            const qsizetype fin = linea.indexOf(QLatin1Char('"'), i + 1);
            elemento = linea.mid(i + 1, fin < 0 ? -1 : fin - i - 1);
            i = fin < 0 ? n : fin + 1;
            const qsizetype coma = linea.indexOf(QLatin1Char(','), i);
            i = coma < 0 ? n + 1 : coma + 1;
        } else {
            const qsizetype coma = linea.indexOf(QLatin1Char(','), i);
            elemento = linea.mid(i, coma < 0 ? -1 : coma - i);
            i = coma < 0 ? n + 1 : coma + 1;
        }
        elementos << elemento;
    } while (i <= n);
    return elementos;
}

// The value of a setting line: the last len - p - 1 characters, p being the
// 1-based position of the last "=" (0 without one). False when that count
// is negative.
bool ValorDeLinea(const QString &linea, QString &valor)
{
    // Example: "LastSisUsed = 0" has 15 characters and its "=" at position 13, so 15 - 13 - 1 = 1
    // character, "0", is kept; the skipped character is the space after "=". A line ending in "="
    // gives -1 and fails.
    const qsizetype p = linea.lastIndexOf(QLatin1Char('=')) + 1;
    const qsizetype cuantos = linea.size() - p - 1;
    if (cuantos < 0)
        return false;
    valor = linea.right(cuantos);
    return true;
}

int ValorNumerico(const QString &valor)
{
    bool ok = false;
    const int n = valor.trimmed().toInt(&ok);
    // Text that does not parse as an integer after trimming becomes ValorNoNumerico rather than 0,
    // so callers can tell it apart from a real zero.
    return ok ? n : ValorNoNumerico;
}

QString SinBlancosFinales(QString texto)
{
    while (texto.endsWith(QLatin1Char(' ')))
        texto.chop(1);
    return texto;
}

bool EmpiezaCon(const QString &linea, const QString &prefijo)
{
    return linea.left(LongitudPrefijo) == prefijo;
}

} // namespace

QString RutaConfiguracion(const QString &directorioPrograma)
{
    return directorioPrograma + ArchivoConfiguracion;
}

QStringList LineasConfiguracionPorDefecto(const QString &archivoIdioma)
{
    // The layout must keep [General] at index 10, the seven settings at 11 to 17 and [Filters] at
    // 19, because the readers find them by position, not by name.
    const QString borde = QStringLiteral("'") + QString(16, QLatin1Char(' ')) + QLatin1Char('+')
                          + QString(34, QLatin1Char('-')) + QLatin1Char('+');
    const QString margen = QStringLiteral("'") + QString(16, QLatin1Char(' '));
    const QString sangria = QStringLiteral("'") + QString(10, QLatin1Char(' '));
    QStringList l;
    l << borde
      << margen + QStringLiteral("|") + QString(12, QLatin1Char(' ')) + QStringLiteral("Kelvandor")
             + QString(13, QLatin1Char(' ')) + QStringLiteral("|")
      << margen + QStringLiteral("|  =- Archivo de configuracion -=  |")
      << margen + QStringLiteral("|     =- Configuration file -=     |") << borde << QStringLiteral("'")
      << sangria + QStringLiteral("* Please don't manipulate this file manually")
      << sangria + QStringLiteral("* Por favor no manipular este archivo manualmente") << QStringLiteral("'")
      << QString() << LineaGeneral << QStringLiteral("LastSisUsed = 0") << QStringLiteral("LastEmuUsed = 0")
      << QStringLiteral("SaveLastEmu&Sis = 1") << QStringLiteral("TypeOfEditor = 1")
      << QStringLiteral("MsgEndDOS = Finalizado") << QStringLiteral("LanguageFile = ") + archivoIdioma
      << QStringLiteral("DebugMode = 0") << QString() << LineaFiltros;
    // Nineteen filter names follow. The empty line after them is what ends the filter list when
    // the file is read back, before [EOF] is reached.
    for (const char *f :
         {"ARTWORK", "CABINETS", "CFG", "DATAS", "FLYERS", "HI", "ICONS", "IMAGES", "INP", "LOGS", "MEMCARD",
          "PCX", "ROMS", "SAMPLES", "SAVES", "SNAP", "TRACPLAY", "ZIPROMS", "ZIPSAMPL"})
        l << QString::fromLatin1(f);
    l << QString() << QStringLiteral("[EOF]");
    return l;
}

bool EscribirConfiguracionPorDefecto(const QString &ruta, const QString &archivoIdioma, QString *error)
{
    return ReescribirArchivo(ruta, LineasConfiguracionPorDefecto(archivoIdioma), error);
}

bool EsConfiguracionVacia(const QString &ruta)
{
    QStringList lineas;
    if (!LeerLineas(ruta, lineas))
        return false;
    // Only lines before the first [General] are examined. An item exactly equal to VACIO there
    // marks the file as empty; an unreadable file, or one whose [General] comes first, is not
    // empty.
    for (const QString &linea : lineas) {
        if (EmpiezaCon(linea, LineaGeneral))
            return false;
        if (ElementosDeLinea(linea).contains(QStringLiteral("VACIO")))
            return true;
    }
    return false;
}

namespace {

// The settings of lines 11 to 17 of the file's `lineas`.
int AjustesDeLineas(const QString &ruta, const QStringList &lineas, AjustesArchivo &a, QString *error)
{
    if (lineas.isEmpty()) {
        PonerError(error, ruta + QStringLiteral(" has no line"));
        return ErrCfgSinLineas;
    }
    // Index 17 (DebugMode) must exist, so at least 18 lines are needed.
    if (lineas.size() <= UltimaLineaAjuste) {
        PonerError(error, ruta + QStringLiteral(" has fewer than 18 lines"));
        return ErrCfgPocasLineas;
    }

    std::array<QString, UltimaLineaAjuste - PrimeraLineaAjuste + 1> valores;
    for (int n = PrimeraLineaAjuste; n <= UltimaLineaAjuste; ++n) {
        // The number in the error text is the 0-based index n.
        if (!ValorDeLinea(lineas[n], valores[n - PrimeraLineaAjuste])) {
            PonerError(error, QStringLiteral("line %1 of %2 has no value").arg(n).arg(ruta));
            return ErrCfgSinValor;
        }
    }
    a.UltimoSis = ValorNumerico(valores[0]);
    a.UltimoEmu = ValorNumerico(valores[1]);
    a.GuardarUltimos = ValorNumerico(valores[2]);
    a.TipoEditor = ValorNumerico(valores[3]);
    // These two are kept as raw text, not trimmed: "MsgEndDOS = Finalizado" gives "Finalizado",
    // and any trailing spaces stay.
    a.TituloFinDOS = valores[4];
    a.ArchivoIdioma = valores[5];
    a.ModoDepuracion = ValorNumerico(valores[6]);
    return ConfiguracionCorrecta;
}

} // namespace

int LeerAjustes(const QString &ruta, AjustesArchivo &a, QString *error)
{
    QStringList lineas;
    if (!LeerLineas(ruta, lineas)) {
        PonerError(error, QStringLiteral("cannot read ") + ruta);
        return ErrCfgNoSeLee;
    }
    return AjustesDeLineas(ruta, lineas, a, error);
}

int LeerConfiguracion(const QString &ruta, Modulo &m, QString *error)
{
    QStringList lineas;
    if (!LeerLineas(ruta, lineas)) {
        PonerError(error, QStringLiteral("cannot read ") + ruta);
        return ErrCfgNoSeLee;
    }
    AjustesArchivo a;
    // Nothing in m changes until the settings and every filter name have passed their checks, so a
    // failed read leaves the module as it was.
    if (const int fallo = AjustesDeLineas(ruta, lineas, a, error); fallo != ConfiguracionCorrecta)
        return fallo;

    ListaTextos<MaxFiltros> filtros;
    int k = 0;
    // Filter names run from index 20 to the first empty line or the end of the file.
    for (qsizetype n = PrimeraLineaFiltro; n < lineas.size(); ++n) {
        if (lineas[n].isEmpty())
            break;
        if (k >= MaxFiltros) {
            PonerError(error, ruta + QStringLiteral(" has more than 151 filter names"));
            return ErrCfgMuchosFiltros;
        }
        filtros[k++] = SinBlancosFinales(lineas[n]);
    }

    // The comma-joined form stops at the first empty entry.
    QStringList unidos;
    // A filter line made only of spaces is stored empty by SinBlancosFinales. It cuts FiltrosCSV
    // at that point, while the names after it stay in Filtros.
    for (const QString &f : filtros) {
        if (f.isEmpty())
            break;
        unidos << f;
    }

    m.UltimoSis = a.UltimoSis;
    m.UltimoEmu = a.UltimoEmu;
    m.GuardarUltimos = a.GuardarUltimos;
    m.TipoEditor = a.TipoEditor;
    m.TituloFinDOS = a.TituloFinDOS;
    m.ArchivoIdioma = a.ArchivoIdioma;
    m.ModoDepuracion = a.ModoDepuracion;
    m.Filtros = filtros;
    m.FiltrosCSV = unidos.join(QLatin1Char(','));
    return ConfiguracionCorrecta;
}

bool ReescribirAjustes(const QString &ruta, const QString &ancla, const QString &reanudar,
                       const QStringList &nuevas, QString *error)
{
    // Cleared first, so any text found in it afterwards was set during this call.
    if (error)
        error->clear();
    // Finds the first [General], then the first [Filters] after it. It then looks for the anchor
    // from [General] onward, which may be [General] itself, and for the resume line after the
    // anchor; both must come before [Filters].
    auto cambiar = [&](QStringList &lineas) {
        qsizetype general = -1;
        for (qsizetype i = 0; i < lineas.size() && general < 0; ++i)
            if (EmpiezaCon(lineas[i], LineaGeneral))
                general = i;
        qsizetype filtros = -1;
        for (qsizetype i = general + 1; general >= 0 && i < lineas.size() && filtros < 0; ++i)
            if (EmpiezaCon(lineas[i], LineaFiltros))
                filtros = i;
        if (general < 0 || filtros < 0) {
            PonerError(error, ruta + QStringLiteral(": no [General] or [Filters] line"));
            return false;
        }
        qsizetype a = -1;
        for (qsizetype i = general; i < filtros && a < 0; ++i)
            if (EmpiezaCon(lineas[i], ancla))
                a = i;
        qsizetype r = -1;
        for (qsizetype i = a + 1; a >= 0 && i < filtros && r < 0; ++i)
            if (EmpiezaCon(lineas[i], reanudar))
                r = i;
        if (a < 0 || r < 0) {
            PonerError(error, ruta + QStringLiteral(": no line starting ") + (a < 0 ? ancla : reanudar)
                                  + QStringLiteral(" in [General]"));
            return false;
        }
        // The lines strictly between anchor and resume line are replaced by nuevas. When the two
        // are adjacent nothing is removed and the new lines are only inserted. Any other line
        // between them is dropped as well.
        lineas.remove(a + 1, r - a - 1);
        for (qsizetype i = 0; i < nuevas.size(); ++i)
            lineas.insert(a + 1 + i, nuevas[i]);
        return true;
    };
    return ModificarArchivo(ruta, cambiar, error);
}

bool GuardarUltimaSeleccion(const QString &ruta, int sistema, int emulador, QString *error)
{
    // In the default layout this replaces indexes 11 and 12, the two lines between [General] and
    // SaveLastEmu&Sis.
    return ReescribirAjustes(ruta, LineaGeneral, QStringLiteral("SaveLastE"),
                             {QStringLiteral("LastSisUsed = ") + QString::number(sistema),
                              QStringLiteral("LastEmuUsed = ") + QString::number(emulador)},
                             error);
}

bool GuardarTipoEditor(const QString &ruta, int tipo, QString *error)
{
    // Each setter depends on its neighbours' prefixes staying in place; here SaveLastEmu&Sis and
    // MsgEndDOS bracket the single TypeOfEditor line.
    return ReescribirAjustes(ruta, QStringLiteral("SaveLastE"), QStringLiteral("MsgEndDOS"),
                             {QStringLiteral("TypeOfEditor = ") + QString::number(tipo)}, error);
}

bool GuardarArchivoIdioma(const QString &ruta, const QString &archivo, QString *error)
{
    // MsgEndDOS and DebugMode bracket index 16, so only the LanguageFile line is rewritten.
    return ReescribirAjustes(ruta, QStringLiteral("MsgEndDOS"), QStringLiteral("DebugMode"),
                             {QStringLiteral("LanguageFile = ") + archivo}, error);
}

bool GuardarGuardarUltimos(const QString &ruta, int guardar, QString *error)
{
    // LastEmuUsed and TypeOfEditor bracket index 13, so only the SaveLastEmu&Sis line changes.
    return ReescribirAjustes(ruta, QStringLiteral("LastEmuUs"), QStringLiteral("TypeOfEdi"),
                             {QStringLiteral("SaveLastEmu&Sis = ") + QString::number(guardar)}, error);
}

bool GuardarTituloFinDOS(const QString &ruta, const QString &titulo, QString *error)
{
    // TypeOfEditor and LanguageFile bracket index 15, the MsgEndDOS line; the title is written as
    // given, without trimming.
    return ReescribirAjustes(ruta, QStringLiteral("TypeOfEdi"), QStringLiteral("LanguageF"),
                             {QStringLiteral("MsgEndDOS = ") + titulo}, error);
}
