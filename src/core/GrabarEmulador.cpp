/*
 * Writes one emulator's record into a catalogue file and reads it back. The layout check boxes map
 * to a mode digit and back; LocalizarPar looks the system and emulator pair up in the name table
 * to choose between a new emulator and replacing its record; AplicarGrabacion performs the chosen
 * edit on the lines in memory, and GrabarEmulador wraps it in EditarArchivos so the file is
 * written only when the edit succeeds. LeerRegistro and BuscarLineasWeb walk the same block
 * layout: a "-" system line, its lines up to the closing line, and each emulator's "+" line
 * followed by its record.
 */
#include "core/GrabarEmulador.h"

#include "core/EdicionCatalogo.h"
#include "core/Modulo.h"
#include "core/Reescritura.h"
#include "core/Texto.h"

// --- Mode digit and layout boxes ---------------------------------------------

int DigitoDeCasillas(bool casilla1, bool casilla2, bool casilla3, bool casilla4)
{
    // Box 1 takes priority over box 2, and box 3 only counts with box 2; box 4 adds 5 to the
    // chosen base, so boxes 2, 3 and 4 give XDI_AutoComp + 5.
    int base = XDI_Normal;
    if (casilla1)
        base = XDI_1DIR;
    else if (casilla2)
        base = casilla3 ? XDI_AutoComp : XDI_Comp;
    return casilla4 ? base + 5 : base;
}

QList<int> CasillasDeDigito(int digito)
{
    switch (digito) {
    case XDI_1DIR:
        return {1};
    case XDI_Comp:
        return {2};
    case XDI_AutoComp:
        return {2, 3};
    case XDI_SoloEXE:
        return {4};
    case XDI_SoloEXE_1DIR:
        return {4, 1};
    case XDI_SoloEXE_Comp:
        return {4, 2};
    case XDI_SoloEXE_AutoComp:
        return {4, 2, 3};
    default:
        // XDI_Normal and any digit not listed tick no box.
        return {};
    }
}

int ValorDigito(const QString &valor)
{
    // Only a single decimal digit is a value: "10", "" and "a" all give -1, so SinCambios treats
    // such an XDI as changed.
    if (valor.size() != 1 || valor.at(0) < QLatin1Char('0') || valor.at(0) > QLatin1Char('9'))
        return -1;
    return valor.at(0).unicode() - '0';
}

// --- The record ----------------------------------------------------------------

QString CarpetaConBarra(const QString &texto)
{
    // An empty folder stays empty rather than becoming "/".
    if (texto.isEmpty() || texto.endsWith(QLatin1Char('/')))
        return texto;
    return texto + QLatin1Char('/');
}

bool SinCambios(const ValoresEmulador &tomados, const ValoresEmulador &cargados)
{
    const int digito = ValorDigito(tomados.XDI);
    return tomados.EXE == cargados.EXE && tomados.ROM == cargados.ROM && tomados.IMG == cargados.IMG
           && tomados.PAR1 == cargados.PAR1 && tomados.PAR2 == cargados.PAR2 && digito >= 0
           && digito == ValorDigito(cargados.XDI);
}

QStringList LineasRegistro(const RegistroEmulador &r)
{
    const ValoresEmulador &v = r.Valores;
    // The eight lines of a record in the order LeerRegistro reads them, with PAR2 last because it
    // ends that reading.
    return {QStringLiteral("+") + r.Nombre,
            r.LineaWEB,
            QStringLiteral("EXE=") + v.EXE,
            QStringLiteral("XDI=") + v.XDI,
            QStringLiteral("ROM=") + CarpetaConBarra(v.ROM),
            QStringLiteral("IMG=") + CarpetaConBarra(v.IMG),
            QStringLiteral("PAR1=") + v.PAR1,
            QStringLiteral("PAR2=") + v.PAR2};
}

// --- Where the pair stands ---------------------------------------------------------

PosicionPar LocalizarPar(const TablaTextos &nombres, const QString &sistema, const QString &emulador)
{
    PosicionPar p;
    for (int s = 0; s < MaxSistemas; ++s) {
        const QString &linea = nombres[size_t(s)][0];
        // The systems end at the first row whose first cell does not begin with "-"; when the
        // system is not found, `p` keeps the values it was built with.
        if (!linea.startsWith(QLatin1Char('-')))
            break;
        if (linea.mid(1) != sistema)
            continue;
        p.Fila = s;
        p.Modo = GrabarEmuladorNuevo;
        for (int e = 1; e <= MaxEmuladores; ++e) {
            const QString &celda = nombres[size_t(s)][size_t(e)];
            p.Columna = e;
            // The first empty column is where a new emulator goes.
            if (celda.isEmpty())
                return p;
            // The cell is compared without its first character.
            if (celda.mid(1) == emulador) {
                p.Modo = GrabarReemplazar;
                return p;
            }
        }
        return p;
    }
    return p;
}

RegistroLeido LeerRegistro(const QStringList &lineas, const QString &sistema, const QString &emulador)
{
    RegistroLeido leido;
    ValoresEmulador &v = leido.Valores;
    const QString lineaSistema = QStringLiteral("-") + sistema;
    const QString lineaEmulador = QStringLiteral("+") + emulador;
    enum { BuscaSistema, BuscaEmulador, EnRegistro } estado = BuscaSistema;
    for (const QString &linea : lineas) {
        switch (estado) {
        case BuscaSistema:
            if (linea == lineaSistema)
                estado = BuscaEmulador;
            break;
        case BuscaEmulador:
            // The block's closing line was reached without the emulator's "+" line, so Encontrado
            // stays false.
            if (EsCierreBloque(linea))
                return leido;
            if (linea == lineaEmulador) {
                leido.Encontrado = true;
                estado = EnRegistro;
            }
            break;
        case EnRegistro:
            // The next record's "'" line or the block's closing line.
            if (linea.startsWith(QLatin1Char('\'')))
                return leido;
            if (linea.startsWith(QLatin1String("EXE")))
                v.EXE = ValorDeLinea(linea, u"EXE");
            if (linea.startsWith(QLatin1String("XDI")))
                v.XDI = ValorDeLinea(linea, u"XDI");
            if (linea.startsWith(QLatin1String("ROM")))
                v.ROM = ValorDeLinea(linea, u"ROM");
            if (linea.startsWith(QLatin1String("IMG")))
                v.IMG = ValorDeLinea(linea, u"IMG");
            if (linea.startsWith(QLatin1String("PAR1")))
                v.PAR1 = ValorDeLinea(linea, u"PAR1");
            // PAR2 is the last line of a record, so reading stops there.
            if (linea.startsWith(QLatin1String("PAR2"))) {
                v.PAR2 = ValorDeLinea(linea, u"PAR2");
                return leido;
            }
            break;
        }
    }
    return leido;
}

LineasWeb BuscarLineasWeb(const QStringList &lineasSye, const QString &sistema, const QString &emulador)
{
    LineasWeb w;
    const QString lineaSistema = QStringLiteral("-") + sistema;
    const QString lineaEmulador = QStringLiteral("+") + emulador;
    enum { BuscaSistema, EnBloque, EnEmulador } estado = BuscaSistema;
    for (const QString &linea : lineasSye) {
        if (estado == BuscaSistema) {
            if (linea == lineaSistema)
                estado = EnBloque;
            continue;
        }
        if (EsCierreBloque(linea))
            break;
        // Each WEB1 line in the block before the stop overwrites the previous one, so the last one
        // seen is kept.
        if (linea.startsWith(QLatin1String("WEB1")))
            w.Sistema = linea;
        if (estado == EnBloque) {
            if (linea == lineaEmulador)
                estado = EnEmulador;
        } else {
            if (linea.startsWith(QLatin1String("WEB2"))) {
                w.Emulador = linea;
                break;
            }
            // Another emulator's lines: this one has no address.
            if (linea.startsWith(QLatin1Char('+')))
                break;
        }
    }
    return w;
}

// --- The edits ----------------------------------------------------------------------

bool InsertarSistemaNuevo(QStringList &lineas, const DatosGrabacion &d)
{
    QStringList bloque;
    // The block of a new system: its line, its web line, its extension lines, one "'", the record
    // and the closing line.
    bloque << QStringLiteral("-") + d.Sistema << d.WebSistema << d.Extensiones << QStringLiteral("'")
           << LineasRegistro(d.Registro) << LineaCierreBloque();
    return InsertarAntesDelFinal(lineas, bloque);
}

bool InsertarEmuladorNuevo(QStringList &lineas, const DatosGrabacion &d)
{
    // A damaged block (no closing line before the next system) is refused.
    const LugarBloque bloque = BuscarBloque(lineas, d.LineaSistema);
    if (!bloque.Entero())
        return false;
    // The "'" line separates the new record from the one before it; inserting at Cierre + k keeps
    // the lines in order and leaves the closing line after them, so the new emulator is the last
    // of its system.
    const QStringList nuevas = QStringList{QStringLiteral("'")} + LineasRegistro(d.Registro);
    for (qsizetype k = 0; k < nuevas.size(); ++k)
        lineas.insert(bloque.Cierre + k, nuevas.at(k));
    return true;
}

bool ReemplazarRegistro(QStringList &lineas, const DatosGrabacion &d)
{
    // Only within the block, which must end with its closing line before
    // the next system line: a record without it has no place to end, and
    // the lines after it would be lost.
    const LugarBloque bloque =
        BuscarBloque(lineas, QStringLiteral("-") + d.Sistema, QStringLiteral("+") + d.Registro.Nombre);
    if (!bloque.Entero() || bloque.Emulador < 0)
        return false;
    // The record runs to the next "'" line: the next record's, or the
    // closing line at the latest.
    const qsizetype inicio = bloque.Emulador;
    // The old record's lines are removed and the new ones inserted at the same index, so the
    // record keeps its place among the others.
    lineas.remove(inicio, FinRegistro(lineas, bloque) - inicio);
    const QStringList nuevas = LineasRegistro(d.Registro);
    for (qsizetype k = 0; k < nuevas.size(); ++k)
        lineas.insert(inicio + k, nuevas.at(k));
    return true;
}

bool AplicarGrabacion(QStringList &lineas, int modo, const DatosGrabacion &d)
{
    switch (modo) {
    case GrabarSistemaNuevo:
        return InsertarSistemaNuevo(lineas, d);
    case GrabarEmuladorNuevo:
        return InsertarEmuladorNuevo(lineas, d);
    case GrabarReemplazar:
        return ReemplazarRegistro(lineas, d);
    default:
        // An unknown mode edits nothing, so GrabarEmulador writes nothing and reports the error.
        return false;
    }
}

ResultadoEdicion GrabarEmulador(const QString &ruta, int modo, const DatosGrabacion &d, QString *error)
{
    const auto cambiar = [&](QStringList &lineas) {
        // A false from AplicarGrabacion makes EditarArchivos write nothing; the message names the
        // file.
        if (AplicarGrabacion(lineas, modo, d))
            return true;
        if (error)
            *error = QStringLiteral("no place for the record in ") + ruta;
        return false;
    };
    return EditarArchivos({{ruta, cambiar}}, nullptr, error);
}
