/*
 * Locates system blocks and emulator records in the line lists of the catalogue files and removes
 * them, then wraps each removal in a read, edit and rewrite through EditarArchivos. BuscarBloque
 * is the one locator, and the removals refuse a block whose closing line is missing.
 * EditarEnBloque turns an edit refused on such a damaged block into Fallo with a message, while a
 * system or emulator that simply is not there stays NoAplicada.
 */
#include "core/EdicionCatalogo.h"

#include "core/BaseDatosRom.h"
#include "core/Reescritura.h"
#include "core/Texto.h"

QString LineaCierreBloque()
{
    // One apostrophe and 70 dashes, 71 characters; EsCierreBloque looks only at the first two.
    return QLatin1Char('\'') + QString(70, QLatin1Char('-'));
}

bool EsCierreBloque(const QString &linea)
{
    return linea.startsWith(QLatin1String("'-"));
}

LugarBloque BuscarBloque(const QStringList &lineas, const QString &lineaSistema, const QString &lineaEmulador)
{
    LugarBloque lugar;
    // A whole-line match: a line that only begins with this text is not the system line.
    lugar.Sistema = lineas.indexOf(lineaSistema);
    if (lugar.Sistema < 0)
        return lugar;
    for (qsizetype i = lugar.Sistema + 1; i < lineas.size(); ++i) {
        const QString &linea = lineas[i];
        // Reaching the next system line or the end first leaves Cierre at -1, which marks the
        // block as damaged.
        if (EsCierreBloque(linea)) {
            lugar.Cierre = i;
            break;
        }
        if (linea.startsWith(QLatin1Char('-')))
            break;
        // Only the first matching "+" line is taken; an empty lineaEmulador never matches, so
        // Emulador stays -1.
        if (lugar.Emulador < 0 && !lineaEmulador.isEmpty() && linea == lineaEmulador)
            lugar.Emulador = i;
    }
    return lugar;
}

qsizetype FinRegistro(const QStringList &lineas, const LugarBloque &lugar)
{
    // Starts right after the "+" line and stops at the first "'" line or at Cierre, so the result
    // never passes the closing line.
    qsizetype fin = lugar.Emulador + 1;
    while (fin < lugar.Cierre && !lineas[fin].startsWith(QLatin1Char('\'')))
        ++fin;
    return fin;
}

bool InsertarAntesDelFinal(QStringList &lineas, const QStringList &nuevas)
{
    // The backward search finds the last "[" line; inserting at i + k keeps `nuevas` in order in
    // front of it: two lines at 10 go to 10 and 11, and the "[" line moves to 12.
    for (qsizetype i = lineas.size() - 1; i >= 0; --i) {
        if (lineas[i].startsWith(QLatin1Char('['))) {
            for (qsizetype k = 0; k < nuevas.size(); ++k)
                lineas.insert(i + k, nuevas[k]);
            return true;
        }
    }
    return false;
}

namespace {

// The block of `sistema`, with the line "+" and the name of `emulador`
// inside it.
LugarBloque BuscarEmulador(const QStringList &lineas, const QString &sistema, const QString &emulador)
{
    return BuscarBloque(lineas, QLatin1Char('-') + sistema, QLatin1Char('+') + emulador);
}

// The block is whole and holds the emulator.
bool EmuladorHallado(const LugarBloque &lugar)
{
    return lugar.Entero() && lugar.Emulador >= 0;
}

} // namespace

bool QuitarSistemaCatalogo(QStringList &lineas, const QString &sistema)
{
    const LugarBloque l = BuscarBloque(lineas, QLatin1Char('-') + sistema);
    if (!l.Entero())
        return false;
    lineas.remove(l.Sistema, l.Cierre - l.Sistema + 1);
    return true;
}

bool QuitarEmuladorConfigurado(QStringList &lineas, const QString &sistema, const QString &emulador)
{
    const LugarBloque l = BuscarEmulador(lineas, sistema, emulador);
    if (!EmuladorHallado(l))
        return false;
    // The record runs to the next "'" line: the next record's or the
    // block's closing line, which both stay.
    const qsizetype fin = FinRegistro(lineas, l);
    // The "'" line before the "+" line goes too, but never the system line itself. With "'" at 7,
    // "+" line at 8, data at 9 and "'" at 10: desde 7, fin 10, three lines removed.
    const qsizetype desde = (l.Emulador - 1 > l.Sistema && lineas[l.Emulador - 1] == QLatin1String("'"))
                                ? l.Emulador - 1
                                : l.Emulador;
    lineas.remove(desde, fin - desde);
    return true;
}

bool QuitarEmuladorCatalogo(QStringList &lineas, const QString &sistema, const QString &emulador)
{
    const LugarBloque l = BuscarEmulador(lineas, sistema, emulador);
    if (!EmuladorHallado(l))
        return false;
    // The bound keeps the look inside the block; only a "WEB2" line directly after the "+" line is
    // removed with it.
    const bool conWeb = l.Emulador + 1 < l.Cierre && lineas[l.Emulador + 1].startsWith(QLatin1String("WEB2"));
    lineas.remove(l.Emulador, conWeb ? 2 : 1);
    return true;
}

bool QuitarSistemaBaseDatos(QStringList &lineas, const QString &sistema)
{
    bool cambiado = false;

    // The parameter section's records of this system; a section without
    // its terminator is not trusted and stays as it is.
    for (qsizetype p = 0; p < lineas.size(); ++p) {
        // Only the first parameter section is handled; the break below ends the search after it.
        if (!lineas[p].startsWith(EncabezadoParametrosCorto))
            continue;
        qsizetype fin = p + 1;
        while (fin < lineas.size() && !EsTerminador(lineas[fin]))
            ++fin;
        // No terminator before the end: nothing is removed from the parameter section.
        if (fin == lineas.size())
            break;
        // Backwards, so that removeAt does not shift lines yet to be checked; the header line
        // itself is not tested. The second of the record's four items is its system.
        for (qsizetype i = fin - 1; i > p; --i) {
            if (IgualSinMayusculas(ItemsRegistro(lineas[i], 4)[1], sistema)) {
                lineas.removeAt(i);
                cambiado = true;
            }
        }
        break;
    }

    // The system's own section, the one the ROM list reads.
    const qsizetype cabecera = lineas.indexOf(sistema);
    if (cabecera >= 0) {
        for (qsizetype i = cabecera + 1; i < lineas.size(); ++i) {
            if (EsTerminador(lineas[i])) {
                lineas.remove(cabecera, i - cabecera + 1);
                cambiado = true;
                break;
            }
        }
    }
    return cambiado;
}

ResultadoEdicion EditarCatalogo(const QString &ruta, const std::function<bool(QStringList &)> &edicion,
                                QString *error)
{
    return EditarArchivos({{ruta, edicion}}, nullptr, error);
}

namespace {

// An edit inside the block of `sistema`. A block that lost its closing
// line is not edited, and that is a failure of its own: the file is left
// as it was and the caller tells the user, as for a file it could not
// write.
ResultadoEdicion EditarEnBloque(const QString &ruta, const QString &sistema,
                                const std::function<bool(QStringList &)> &edicion, QString *error)
{
    bool danado = false;
    const ResultadoEdicion estado = EditarCatalogo(
        ruta,
        [&](QStringList &lineas) {
            if (edicion(lineas))
                return true;
            const LugarBloque l = BuscarBloque(lineas, QLatin1Char('-') + sistema);
            // Looked at only after the edit refused: a system line present without a whole block
            // is damage, while an absent system stays a plain NoAplicada.
            danado = l.Sistema >= 0 && !l.Entero();
            return false;
        },
        error);
    // Only a NoAplicada caused by damage becomes Fallo; every other result passes through as it
    // came.
    if (estado != ResultadoEdicion::NoAplicada || !danado)
        return estado;
    if (error)
        *error = QStringLiteral("the block of ") + sistema + QStringLiteral(" in ") + ruta
                 + QStringLiteral(" has lost its closing line");
    return ResultadoEdicion::Fallo;
}

} // namespace

ResultadoEdicion BorrarSistemaEnCatalogo(const QString &ruta, const QString &sistema, QString *error)
{
    return EditarEnBloque(
        ruta, sistema, [&](QStringList &l) { return QuitarSistemaCatalogo(l, sistema); }, error);
}

ResultadoEdicion BorrarEmuladorEnConfigurado(const QString &rutaEmu, const QString &sistema,
                                             const QString &emulador, QString *error)
{
    return EditarEnBloque(
        rutaEmu, sistema, [&](QStringList &l) { return QuitarEmuladorConfigurado(l, sistema, emulador); },
        error);
}

ResultadoEdicion BorrarEmuladorEnCatalogo(const QString &rutaSye, const QString &sistema,
                                          const QString &emulador, QString *error)
{
    return EditarEnBloque(
        rutaSye, sistema, [&](QStringList &l) { return QuitarEmuladorCatalogo(l, sistema, emulador); },
        error);
}
