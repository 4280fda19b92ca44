#pragma once
// The edits of Kelvan.rom made from the ROM list: a ROM's description in its
// system's section and a ROM's own parameters in the parameter section.
//
// Every edit works on the file's lines. Records are found by their items
// (see BaseDatosRom.h); only the matching line is added, replaced or
// removed, and every other line is copied unchanged. A field that holds a
// comma is written quoted; a field the format cannot hold (a double quote,
// a line break, or a lone "'" as a record's first field) is refused and
// nothing is written.
#include "core/BaseDatosRom.h"

#include <QString>
#include <QStringList>

#include <functional>

enum class EstadoEdicion {
    Cambiada,        // the lines were changed (the file rewritten)
    SinCambios,      // there was nothing to change; nothing written
    SinSeccion,      // the section the edit needs is not in the file
    TextoNoAdmitido, // a field the format cannot hold; nothing written
    NombreVacio,     // a new record would have an empty name; nothing written
    FalloArchivo,    // the file could not be read or rewritten; it is untouched
};

// True when `campo` can stand as a record's first field (the ROM name or
// key): CampoAdmisible, and not a lone "'", which reads as a terminator.
bool NombreAdmisible(const QString &campo);

// The name of a new description record for the list entry `texto` of an
// undescribed ROM under mode digit `modo`: the text upper-cased, and for
// the ZIP layouts (2, 3, 7, 8) without its last four characters (".ZIP").
QString NombreRegistroNuevo(const QString &texto, int modo);

// A new description record (`nombre`, `descripcion`) right after the
// header line of `sistema`'s section (the first line equal to the name).
// An empty name (an archive named ".zip" in the ZIP layouts) is refused
// with NombreVacio: such a record would end the section's records for
// every reader.
EstadoEdicion AnadirDescripcion(QStringList &lineas, const QString &sistema, const QString &nombre,
                                const QString &descripcion);

// In `sistema`'s section, from its header to its terminator, the first
// record whose description equals `anterior` (exactly) gets `descripcion`;
// its name is written upper-cased. SinSeccion when there is no header or
// no such record in the section.
EstadoEdicion CambiarDescripcion(QStringList &lineas, const QString &sistema, const QString &anterior,
                                 const QString &descripcion);

// Gives the ROM `nuevo.Rom` of `nuevo.Sistema` and `nuevo.Emulador` the
// parameters `nuevo.Parametros`. In the parameter section (from the first
// line that begins with EncabezadoParametros to its terminator) the first
// record whose ROM, system and emulator equal the given ones ignoring case
// is replaced in place, or removed when the new parameters are empty.
// Without such a record a non-empty text adds one right after the header.
// The names are written as given.
EstadoEdicion CambiarParametros(QStringList &lineas, const RegistroParametros &nuevo);

// Reads `ruta`, applies `edicion` to its lines and, when it returns
// Cambiada, rewrites the file through Kelvan.tmp (atomic rename). Any
// other result writes nothing. FalloArchivo when the read or the rewrite
// failed (`error` tells why); the file is then as it was.
EstadoEdicion EditarBaseDatos(const QString &ruta, const std::function<EstadoEdicion(QStringList &)> &edicion,
                              QString *error = nullptr);
