#include "core/EdicionCatalogo.h"

#include "core/BaseDatosRom.h"
#include "core/Reescritura.h"
#include "core/Texto.h"

namespace {

bool EsCierre(const QString &linea)
{
    return linea.startsWith(QLatin1String("'-"));
}

// The block of `sistema`: its system line and its closing line. False when
// the system line is missing, or the block has lost its closing line (the
// next system's closing line is not this block's).
bool BuscarBloque(const QStringList &lineas, const QString &sistema, qsizetype &inicio, qsizetype &cierre)
{
    inicio = lineas.indexOf(QLatin1Char('-') + sistema);
    if (inicio < 0)
        return false;
    cierre = CierreDeBloque(lineas, inicio);
    return cierre >= 0;
}

// The first line equal to `linea` strictly between `inicio` and `cierre`.
qsizetype BuscarEnBloque(const QStringList &lineas, const QString &linea, qsizetype inicio, qsizetype cierre)
{
    for (qsizetype i = inicio + 1; i < cierre; ++i)
        if (lineas[i] == linea)
            return i;
    return -1;
}

// Where an emulator stands: its system's block (system line and closing
// line) and, inside it, the emulator's "+" line.
struct LugarEmulador {
    qsizetype inicio = 0;
    qsizetype cierre = 0;
    qsizetype mas = -1;
};

// False when the block or the emulator's line is missing.
bool BuscarEmulador(const QStringList &lineas, const QString &sistema, const QString &emulador,
                    LugarEmulador &lugar)
{
    if (!BuscarBloque(lineas, sistema, lugar.inicio, lugar.cierre))
        return false;
    lugar.mas = BuscarEnBloque(lineas, QLatin1Char('+') + emulador, lugar.inicio, lugar.cierre);
    return lugar.mas >= 0;
}

} // namespace

QString LineaCierreBloque()
{
    return QLatin1Char('\'') + QString(70, QLatin1Char('-'));
}

qsizetype CierreDeBloque(const QStringList &lineas, qsizetype sistema)
{
    for (qsizetype i = sistema + 1; i < lineas.size(); ++i) {
        if (EsCierre(lineas[i]))
            return i;
        if (lineas[i].startsWith(QLatin1Char('-')))
            return -1;
    }
    return -1;
}

bool QuitarSistemaCatalogo(QStringList &lineas, const QString &sistema)
{
    qsizetype inicio = 0;
    qsizetype cierre = 0;
    if (!BuscarBloque(lineas, sistema, inicio, cierre))
        return false;
    lineas.remove(inicio, cierre - inicio + 1);
    return true;
}

bool QuitarEmuladorConfigurado(QStringList &lineas, const QString &sistema, const QString &emulador)
{
    LugarEmulador l;
    if (!BuscarEmulador(lineas, sistema, emulador, l))
        return false;
    // The record runs to the next "'" line: the next record's or the
    // block's closing line, which both stay.
    qsizetype fin = l.mas + 1;
    while (fin < l.cierre && !lineas[fin].startsWith(QLatin1Char('\'')))
        ++fin;
    const qsizetype desde =
        (l.mas - 1 > l.inicio && lineas[l.mas - 1] == QLatin1String("'")) ? l.mas - 1 : l.mas;
    lineas.remove(desde, fin - desde);
    return true;
}

bool QuitarEmuladorCatalogo(QStringList &lineas, const QString &sistema, const QString &emulador)
{
    LugarEmulador l;
    if (!BuscarEmulador(lineas, sistema, emulador, l))
        return false;
    const bool conWeb = l.mas + 1 < l.cierre && lineas[l.mas + 1].startsWith(QLatin1String("WEB2"));
    lineas.remove(l.mas, conWeb ? 2 : 1);
    return true;
}

bool QuitarSistemaBaseDatos(QStringList &lineas, const QString &sistema)
{
    bool cambiado = false;

    // The parameter section's records of this system; a section without
    // its terminator is not trusted and stays as it is.
    for (qsizetype p = 0; p < lineas.size(); ++p) {
        if (!lineas[p].startsWith(EncabezadoParametrosCorto))
            continue;
        qsizetype fin = p + 1;
        while (fin < lineas.size() && !EsTerminador(lineas[fin]))
            ++fin;
        if (fin == lineas.size())
            break;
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

EstadoCatalogo EditarCatalogo(const QString &ruta, const std::function<bool(QStringList &)> &edicion,
                              QString *error)
{
    return EstadoDeEdicion(EditarArchivos({{ruta, edicion}}, nullptr, error));
}

EstadoCatalogo EstadoDeEdicion(ResultadoEdicion resultado)
{
    switch (resultado) {
    case ResultadoEdicion::Hecha:
        return EstadoCatalogo::Cambiado;
    case ResultadoEdicion::NoAplicada:
        return EstadoCatalogo::NoEncontrado;
    case ResultadoEdicion::Fallo:
        break;
    }
    return EstadoCatalogo::FalloArchivo;
}

namespace {

// An edit inside the block of `sistema`. A block that lost its closing
// line is not edited, and that is a failure of its own: the file is left
// as it was and the caller tells the user, as for a file it could not
// write.
EstadoCatalogo EditarEnBloque(const QString &ruta, const QString &sistema,
                              const std::function<bool(QStringList &)> &edicion, QString *error)
{
    bool danado = false;
    const EstadoCatalogo estado = EditarCatalogo(
        ruta,
        [&](QStringList &lineas) {
            if (edicion(lineas))
                return true;
            const qsizetype inicio = lineas.indexOf(QLatin1Char('-') + sistema);
            danado = inicio >= 0 && CierreDeBloque(lineas, inicio) < 0;
            return false;
        },
        error);
    if (estado != EstadoCatalogo::NoEncontrado || !danado)
        return estado;
    if (error)
        *error = QStringLiteral("the block of ") + sistema + QStringLiteral(" in ") + ruta
                 + QStringLiteral(" has lost its closing line");
    return EstadoCatalogo::FalloArchivo;
}

} // namespace

EstadoCatalogo BorrarSistemaEnCatalogo(const QString &ruta, const QString &sistema, QString *error)
{
    return EditarEnBloque(
        ruta, sistema, [&](QStringList &l) { return QuitarSistemaCatalogo(l, sistema); }, error);
}

EstadoCatalogo BorrarEmuladorEnConfigurado(const QString &rutaEmu, const QString &sistema,
                                           const QString &emulador, QString *error)
{
    return EditarEnBloque(
        rutaEmu, sistema, [&](QStringList &l) { return QuitarEmuladorConfigurado(l, sistema, emulador); },
        error);
}

EstadoCatalogo BorrarEmuladorEnCatalogo(const QString &rutaSye, const QString &sistema,
                                        const QString &emulador, QString *error)
{
    return EditarEnBloque(
        rutaSye, sistema, [&](QStringList &l) { return QuitarEmuladorCatalogo(l, sistema, emulador); },
        error);
}

EstadoCatalogo BorrarSistemaEnBaseDatos(const QString &rutaRom, const QString &sistema, QString *error)
{
    return EditarCatalogo(
        rutaRom, [&](QStringList &l) { return QuitarSistemaBaseDatos(l, sistema); }, error);
}
