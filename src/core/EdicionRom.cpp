/*
 * Edits the lines of a ROM database file: description records inside a system's section, whose
 * header is the first line equal to the system name, and records in the parameter section, whose
 * header is the first line beginning with EncabezadoParametros. Each edit scans records only from
 * just after its header to the first terminator line, touches at most one line and reports through
 * EstadoEdicion why it changed nothing. EditarBaseDatos runs one such edit on a file through
 * EditarArchivos, which writes only when the edit answers Cambiada.
 */
#include "core/EdicionRom.h"

#include "core/Reescritura.h"
#include "core/Texto.h"

namespace {

// Index of the first line equal to `cabecera`, or -1.
qsizetype LineaCabecera(const QStringList &lineas, const QString &cabecera)
{
    return lineas.indexOf(cabecera);
}

// Index of the first line that begins with `prefijo`, or -1.
qsizetype LineaQueEmpieza(const QStringList &lineas, const QString &prefijo)
{
    for (qsizetype i = 0; i < lineas.size(); ++i)
        if (lineas[i].startsWith(prefijo))
            return i;
    return -1;
}

} // namespace

bool NombreAdmisible(const QString &campo)
{
    return CampoAdmisible(campo) && campo != QLatin1String("'");
}

QString NombreRegistroNuevo(const QString &texto, int modo)
{
    const QString nombre = Mayusculas(texto);
    const bool zip = modo == 2 || modo == 3 || modo == 7 || modo == 8;
    // qMax keeps left() from getting a negative count, which would return the whole name:
    // "game.zip" becomes "GAME", while a bare "ZIP" becomes empty.
    return zip ? nombre.left(qMax<qsizetype>(0, nombre.size() - 4)) : nombre;
}

EstadoEdicion AnadirDescripcion(QStringList &lineas, const QString &sistema, const QString &nombre,
                                const QString &descripcion)
{
    // Checked before admissibility so the caller can tell an empty name apart from a refused text.
    if (nombre.isEmpty())
        return EstadoEdicion::NombreVacio;
    if (!NombreAdmisible(nombre) || !CampoAdmisible(descripcion))
        return EstadoEdicion::TextoNoAdmitido;
    const qsizetype cabecera = LineaCabecera(lineas, sistema);
    if (cabecera < 0)
        return EstadoEdicion::SinSeccion;
    lineas.insert(cabecera + 1, LineaRegistroROM(nombre, descripcion));
    return EstadoEdicion::Cambiada;
}

EstadoEdicion CambiarDescripcion(QStringList &lineas, const QString &sistema, const QString &anterior,
                                 const QString &descripcion)
{
    if (!CampoAdmisible(descripcion))
        return EstadoEdicion::TextoNoAdmitido;
    const qsizetype cabecera = LineaCabecera(lineas, sistema);
    if (cabecera < 0)
        return EstadoEdicion::SinSeccion;
    for (qsizetype i = cabecera + 1; i < lineas.size() && !EsTerminador(lineas[i]); ++i) {
        const RegistroROM r = LeerRegistroROM(lineas[i]);
        // The record is found by its description, not its name, and only the first match in the
        // section counts.
        if (r.Descripcion != anterior)
            continue;
        const QString nombre = Mayusculas(r.Nombre);
        if (!NombreAdmisible(nombre))
            return EstadoEdicion::TextoNoAdmitido;
        const QString linea = LineaRegistroROM(nombre, descripcion);
        // The name is written upper-cased, so a record stored as "game" with an unchanged
        // description still counts as Cambiada.
        if (linea == lineas[i])
            return EstadoEdicion::SinCambios;
        lineas[i] = linea;
        return EstadoEdicion::Cambiada;
    }
    return EstadoEdicion::SinSeccion;
}

EstadoEdicion CambiarParametros(QStringList &lineas, const RegistroParametros &nuevo)
{
    if (!NombreAdmisible(nuevo.Rom) || !CampoAdmisible(nuevo.Sistema) || !CampoAdmisible(nuevo.Emulador)
        || !CampoAdmisible(nuevo.Parametros))
        return EstadoEdicion::TextoNoAdmitido;
    const qsizetype cabecera = LineaQueEmpieza(lineas, EncabezadoParametros);
    if (cabecera < 0)
        return EstadoEdicion::SinSeccion;

    const QString linea = LineaRegistroParametros(nuevo);
    for (qsizetype i = cabecera + 1; i < lineas.size() && !EsTerminador(lineas[i]); ++i) {
        const RegistroParametros r = LeerRegistroParametros(lineas[i]);
        if (!IgualSinMayusculas(r.Rom, nuevo.Rom) || !IgualSinMayusculas(r.Sistema, nuevo.Sistema)
            || !IgualSinMayusculas(r.Emulador, nuevo.Emulador))
            continue;
        // Empty parameters mean the record goes; when no record matched there is nothing to
        // remove, hence SinCambios below.
        if (nuevo.Parametros.isEmpty()) {
            lineas.removeAt(i);
            return EstadoEdicion::Cambiada;
        }
        if (lineas[i] == linea)
            return EstadoEdicion::SinCambios;
        lineas[i] = linea;
        return EstadoEdicion::Cambiada;
    }
    if (nuevo.Parametros.isEmpty())
        return EstadoEdicion::SinCambios;
    lineas.insert(cabecera + 1, linea);
    return EstadoEdicion::Cambiada;
}

EstadoEdicion EditarBaseDatos(const QString &ruta, const std::function<EstadoEdicion(QStringList &)> &edicion,
                              QString *error)
{
    EstadoEdicion estado = EstadoEdicion::FalloArchivo;
    // The edit's own state leaves through `estado`; only Cambiada lets EditarArchivos rewrite the
    // file, so SinCambios, SinSeccion and the refusals write nothing and reach the caller as they
    // are.
    const auto cambiar = [&](QStringList &lineas) {
        estado = edicion(lineas);
        return estado == EstadoEdicion::Cambiada;
    };
    if (EditarArchivos({{ruta, cambiar}}, nullptr, error) == ResultadoEdicion::Fallo)
        return EstadoEdicion::FalloArchivo;
    return estado;
}
