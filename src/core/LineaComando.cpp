/*
 * Builds the command line of a launch from its pieces and picks which unpacked archive member a
 * zipped ROM runs as. ConstruirLineaComando writes the display text and the argument list side by
 * side through Linea, so what MostrarLinea shows matches what runs. ElegirMiembro scans the
 * unpacked names against the system's extension lines.
 */
#include "core/LineaComando.h"

#include "core/Texto.h"

#include <QProcess>

#include <algorithm>

int DigitoLanzamiento(const QString &tipoXDI)
{
    // Only a single character '0' to '9' gives a digit, so "3" gives 3 while "12" or an empty
    // string give -1.
    if (tipoXDI.size() != 1)
        return -1;
    const QChar c = tipoXDI.at(0);
    return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - '0' : -1;
}

QString CarpetaDeRuta(const QString &ruta)
{
    // The folder keeps its trailing slash ("a/b/c.exe" gives "a/b/"), so names can be appended
    // straight on; with no slash it is empty.
    return ruta.left(ruta.lastIndexOf(QLatin1Char('/')) + 1);
}

QString ArchivoDeRuta(const QString &ruta)
{
    return ruta.mid(ruta.lastIndexOf(QLatin1Char('/')) + 1);
}

QString NombreBaseEXE(const QString &archivoEXE)
{
    // The first dot is used, not the last: "snes.x86.exe" gives "snes".
    const qsizetype punto = archivoEXE.indexOf(QLatin1Char('.'));
    return punto < 0 ? archivoEXE : archivoEXE.left(punto);
}

QString NombreRomLanzamiento(const QString &claveRom, bool descrita, int modo)
{
    // A record in modes 2 and 3 names an archive, so ".ZIP" is added unless some case of it is
    // already there: "sf2" gives "sf2.ZIP".
    if (descrita && (modo == 2 || modo == 3)
        && !claveRom.endsWith(QLatin1String(".ZIP"), Qt::CaseInsensitive))
        return claveRom + QStringLiteral(".ZIP");
    return claveRom;
}

bool TerminaEnZip(const QString &archivoROM)
{
    return archivoROM.endsWith(QLatin1String("zip"), Qt::CaseInsensitive);
}

QString RomsetDe(const QString &archivoROM)
{
    // Any case of ".zip" is cut off ("sf2.ZIP" gives "sf2"); other names pass unchanged.
    if (archivoROM.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive))
        return archivoROM.left(archivoROM.size() - 4);
    return archivoROM;
}

bool NombreRomAdmisible(const QString &nombre)
{
    return !nombre.isEmpty() && nombre != QLatin1String(".") && nombre != QLatin1String("..")
           && !nombre.contains(QLatin1Char('/')) && !nombre.contains(QChar(0));
}

bool RomsetAdmisible(const QString &romset)
{
    return NombreRomAdmisible(romset);
}

bool EsNeoRage(const QString &textoEmulador)
{
    return Mayusculas(textoEmulador) == QLatin1String("NEORAGE");
}

namespace {

// Collects the line's text and its arguments side by side.
class Linea
{
public:
    explicit Linea(LineaComando &l) : m_resultado(l) {}

    // Text only, such as a separating blank.
    void Texto(const QString &t) { m_resultado.texto += t; }
    // A path: one argument unless empty.
    void Ruta(const QString &r)
    {
        // The path stays one argument even when it holds blanks.
        m_resultado.texto += r;
        if (!r.isEmpty())
            m_resultado.argumentos << r;
    }
    // A parameter string: split into words.
    void Parametros(const QString &p)
    {
        m_resultado.texto += p;
        // The string is split into words by QProcess's quoting rules, so a quoted phrase stays one
        // argument.
        m_resultado.argumentos << QProcess::splitCommand(p);
    }

private:
    LineaComando &m_resultado;
};

} // namespace

LineaComando ConstruirLineaComando(const PiezasLanzamiento &p)
{
    LineaComando l;
    const QString blanco = QStringLiteral(" ");
    Linea linea(l);

    // The piece that names the ROM, and whether the line starts with the
    // executable's file name alone.
    QString rom;
    bool soloArchivoEXE = false;
    switch (p.modo) {
    // Modes 5 to 8 run the executable with PAR1 alone; no ROM is added to the line.
    case 5:
    case 6:
    case 7:
    case 8:
        l.ejecutar = true;
        l.programa = p.rutaEXE;
        linea.Texto(ArchivoDeRuta(p.rutaEXE));
        linea.Texto(blanco);
        linea.Parametros(p.par1);
        return l;
    case 0:
        if (TerminaEnZip(p.archivoROM)) {
            // A zipped ROM with no chosen member returns the line as first made, and ejecutar is
            // not set here.
            if (p.rutaMiembro.isEmpty())
                return l;
            rom = p.rutaMiembro;
        } else {
            rom = p.carpetaROM + p.archivoROM;
        }
        break;
    case 1:
        rom = p.archivoROM;
        break;
    case 2:
        rom = p.romset;
        // Mode 2 with an undescribed ROM starts the text with the executable's file name and two
        // blanks, while programa still holds the full path.
        soloArchivoEXE = !p.descrita;
        break;
    case 3:
        rom = p.neorage ? p.carpetaROM + p.archivoROM : p.romset;
        break;
    default:
        return l;
    }

    l.ejecutar = true;
    l.programa = p.rutaEXE;
    if (soloArchivoEXE) {
        linea.Texto(ArchivoDeRuta(p.rutaEXE));
        linea.Texto(blanco + blanco);
    } else {
        linea.Texto(p.rutaEXE);
        linea.Texto(blanco);
    }
    linea.Parametros(p.par1);
    linea.Texto(blanco);
    linea.Ruta(rom);
    linea.Texto(blanco);
    linea.Parametros(p.par2);
    linea.Texto(blanco);
    linea.Parametros(p.parametrosROM);
    return l;
}

int ElegirMiembro(const QStringList &nombres, const QStringList &lineasEXT)
{
    // Only the first MaxMiembros names are scanned; past them nombre gives an empty name, which
    // ends the scan.
    const qsizetype total = std::min<qsizetype>(nombres.size(), MaxMiembros);
    const auto nombre = [&](qsizetype k) { return k < total ? nombres.at(k) : QString(); };
    const auto linea = [&](qsizetype e) { return e < lineasEXT.size() ? lineasEXT.at(e) : QString(); };

    qsizetype k = 0;
    qsizetype e = 0;
    // Each name is tried against every extension line in turn; an empty line moves on to the next
    // name. For names {"A.ZIP","B.smc"} and lines {"*.SMC"}, the scan skips A.ZIP, matches "*.SMC"
    // to "B.smc" and returns 1.
    for (;;) {
        // A nested archive is passed over when the scan arrives at it.
        if (nombre(k).endsWith(QLatin1String("ZIP")))
            ++k;
        const QString n = nombre(k);
        const qsizetype punto = n.lastIndexOf(QLatin1Char('.'));
        const QString l = linea(e);
        if (punto >= 0 && !l.isEmpty() && l == QStringLiteral("*.") + Mayusculas(n.mid(punto + 1)))
            return int(k);
        if (l.isEmpty()) {
            ++k;
            e = 0;
        } else {
            ++e;
        }
        // An empty name ends the scan with -1. This covers an empty list at once.
        if (nombre(k).isEmpty())
            return -1;
    }
}
