/*
 * Adds systems and emulators to the catalogue files and the ROM database, and changes a system's
 * extension lines and web addresses. Each change is first an edit of a line list, then a file edit
 * through EditarArchivos. EditarArchivosJuntos reports NoAplicada when no file was changed and
 * adds the changed paths to the caller's list. EnAmbosCatalogos applies one edit to Kelvan.sye
 * and, when asked, to Kelvan.emu. For adding and deleting a system, the order of the files in the
 * list keeps every system of the catalogue paired with its database section.
 */
#include "core/EdicionCatalogoPaso1.h"

#include "core/BaseDatosRom.h"
#include "core/Catalogo.h"
#include "core/Reescritura.h"
#include "core/Texto.h"

namespace {

const QString ArchivoBaseDatos = QStringLiteral("Kelvan.rom");

// Puts "clave" and the address right after line `despues`: over the next
// line when it is the old address line, else as a new line.
void PonerDireccion(QStringList &lineas, int despues, const QString &clave, const QString &direccion)
{
    const QString nueva = clave + QLatin1Char('=') + direccion;
    // Replaces only when the very next line begins with the key; an address line further down is
    // not found, and a new line is inserted instead.
    if (despues + 1 < lineas.size() && lineas[despues + 1].startsWith(clave))
        lineas[despues + 1] = nueva;
    else
        lineas.insert(despues + 1, nueva);
}

} // namespace

bool NombreCatalogoAdmisible(const QString &nombre)
{
    // A name beginning "[" would be taken by InsertarAntesDelFinal as the end line, and one
    // beginning "'" as a record or closing line by the block searches.
    if (nombre.isEmpty())
        return false;
    for (const QChar c : nombre)
        if (c == QLatin1Char(',') || c == QLatin1Char('"') || c == QLatin1Char('\r')
            || c == QLatin1Char('\n'))
            return false;
    return !nombre.startsWith(QLatin1Char('[')) && !nombre.startsWith(QLatin1Char('\''))
           && !nombre.startsWith(QLatin1String("Parametros"));
}

QStringList BloqueSistemaNuevo(const QString &nombre)
{
    // A fresh block in the layout BuscarBloque and CambiarExtensiones expect: system line, empty
    // WEB1 line, the one extension *.ZIP, the record's "'" line and the closing line.
    return {QLatin1Char('-') + nombre, QStringLiteral("WEB1="), QStringLiteral("*.ZIP"), QStringLiteral("'"),
            LineaCierreBloque()};
}

bool AnadirSistemaCatalogo(QStringList &lineas, const QString &nombre)
{
    return InsertarAntesDelFinal(lineas, BloqueSistemaNuevo(nombre));
}

bool AnadirSistemaBaseDatos(QStringList &lineas, const QString &nombre)
{
    QList<RegistroROM> registros;
    // A section that already reads whole counts as added, so a section left by an interrupted
    // earlier addition is taken over rather than doubled.
    if (LeerSeccionSistema(lineas, nombre, registros) == EstadoSeccion::Leida)
        return true;
    return InsertarAntesDelFinal(lineas, {nombre, QStringLiteral("'")});
}

bool AnadirEmuladorCatalogo(QStringList &lineas, const QString &lineaSistema, const QString &nombre)
{
    // A block without its closing line: the next system's closing line
    // must not take the emulator.
    const LugarBloque bloque = BuscarBloque(lineas, lineaSistema);
    if (!bloque.Entero())
        return false;
    // Both inserts go at Cierre, the second above the first, leaving the "+" line, then "WEB2=",
    // just before the closing line.
    lineas.insert(bloque.Cierre, QStringLiteral("WEB2="));
    lineas.insert(bloque.Cierre, QLatin1Char('+') + nombre);
    return true;
}

QStringList LineasExtensiones(const QString &texto)
{
    QStringList lineas;
    // Empty pieces are skipped: "zip,,7z," gives *.ZIP and *.7Z.
    for (const QString &pieza : texto.split(QLatin1Char(',')))
        if (!pieza.isEmpty())
            lineas << QStringLiteral("*.") + Mayusculas(pieza);
    return lineas;
}

QString CadenaExtensiones(const QStringList &lineasExt)
{
    QString cadena;
    for (const QString &l : lineasExt)
        cadena += l.mid(l.lastIndexOf(QLatin1Char('.')) + 1) + QLatin1Char(',');
    return cadena;
}

bool CambiarExtensiones(QStringList &lineas, const QString &sistema, const QStringList &lineasExt)
{
    const qsizetype i = lineas.indexOf(QLatin1Char('-') + sistema);
    if (i < 0)
        return false;
    qsizetype web = -1;
    qsizetype fin = -1; // the first line beginning "'" after the system line
    // The scan stops at the first "'" line, the record's "'" line or the closing line; the WEB1
    // line must come before it.
    for (qsizetype j = i + 1; j < lineas.size(); ++j) {
        if (lineas[j].startsWith(QLatin1Char('\''))) {
            fin = j;
            break;
        }
        if (web < 0 && lineas[j].startsWith(QLatin1String("WEB1")))
            web = j;
    }
    if (web < 0 || fin < 0)
        return false;

    // Everything after WEB1 up to that "'" line is replaced by the new extension lines and a new
    // "'" line. A closing line there is kept after the new "'"; an old "'" line is dropped, as the
    // new one takes its place.
    QStringList nuevas = lineas.mid(0, web + 1);
    nuevas += lineasExt;
    nuevas << QStringLiteral("'");
    if (EsCierreBloque(lineas[fin]))
        nuevas << lineas[fin];
    nuevas += lineas.mid(fin + 1);
    lineas = nuevas;
    return true;
}

bool CambiarWebSistema(QStringList &lineas, const QString &sistema, const QString &direccion)
{
    const qsizetype i = lineas.indexOf(QLatin1Char('-') + sistema);
    if (i < 0)
        return false;
    // The block is not checked: the line right after the system line is taken as the WEB1 slot.
    PonerDireccion(lineas, int(i), QStringLiteral("WEB1"), direccion);
    return true;
}

bool CambiarWebEmulador(QStringList &lineas, const QString &sistema, const QString &emulador,
                        const QString &direccion)
{
    // Up to the block's closing line, or to the next system line when the
    // block has lost it.
    const LugarBloque bloque = BuscarBloque(lineas, QLatin1Char('-') + sistema, QLatin1Char('+') + emulador);
    // Only the emulator line is needed, so a block that has lost its closing line still gets the
    // address.
    if (bloque.Emulador < 0)
        return false;
    PonerDireccion(lineas, int(bloque.Emulador), QStringLiteral("WEB2"), direccion);
    return true;
}

ResultadoEdicion EditarArchivosJuntos(const QList<EdicionArchivo> &ediciones, QStringList *escritos,
                                      QString *error)
{
    QStringList cambiados;
    const ResultadoEdicion estado = EditarArchivos(ediciones, &cambiados, error);
    if (estado != ResultadoEdicion::Hecha)
        return estado;
    // A Hecha with no file changed is reported as NoAplicada.
    if (cambiados.isEmpty())
        return ResultadoEdicion::NoAplicada;
    if (escritos)
        *escritos << cambiados;
    return estado;
}

// The two files of a system's addition and deletion are renamed in the
// order that leaves a consistent pair at every step: a system in Kelvan.sye
// always has its section in Kelvan.rom. A stop between the renames leaves
// at most a section of no system, which the next addition of that name
// takes as its own.
ResultadoEdicion AnadirSistemaEnArchivos(const QString &dir, const QString &nombre, QString *error)
{
    // The database first: its section is there before the catalogue names the system.
    return EditarArchivosJuntos(
        {{dir + ArchivoBaseDatos, [&](QStringList &l) { return AnadirSistemaBaseDatos(l, nombre); }, true},
         {dir + ArchivoCatalogoCompleto, [&](QStringList &l) { return AnadirSistemaCatalogo(l, nombre); },
          true}},
        nullptr, error);
}

ResultadoEdicion AnadirEmuladorEnArchivos(const QString &dir, const QString &lineaSistema,
                                          const QString &nombre, QString *error)
{
    return EditarArchivosJuntos(
        {{dir + ArchivoCatalogoCompleto,
          [&](QStringList &l) { return AnadirEmuladorCatalogo(l, lineaSistema, nombre); }, true}},
        nullptr, error);
}

ResultadoEdicion BorrarSistemaEnArchivos(const QString &dir, const QString &sistema, QString *error)
{
    // The reverse order for deletion: the catalogue first, then the database, so again no
    // catalogued system is left without its section.
    return EditarArchivosJuntos(
        {{dir + ArchivoCatalogoCompleto, [&](QStringList &l) { return QuitarSistemaCatalogo(l, sistema); },
          true},
         {dir + ArchivoBaseDatos, [&](QStringList &l) { return QuitarSistemaBaseDatos(l, sistema); }, false}},
        nullptr, error);
}

namespace {

// The same edit on Kelvan.sye and, when asked, on Kelvan.emu.
ResultadoEdicion EnAmbosCatalogos(const QString &dir, bool configurado,
                                  const std::function<bool(QStringList &)> &edicion, QStringList *escritos,
                                  QString *error)
{
    QList<EdicionArchivo> ediciones{{dir + ArchivoCatalogoCompleto, edicion, false}};
    if (configurado)
        ediciones.append({dir + ArchivoCatalogoConfigurado, edicion, false});
    return EditarArchivosJuntos(ediciones, escritos, error);
}

} // namespace

ResultadoEdicion CambiarExtensionesEnArchivos(const QString &dir, const QString &sistema,
                                              const QStringList &lineasExt, bool configurado,
                                              QStringList *escritos, QString *error)
{
    return EnAmbosCatalogos(
        dir, configurado, [&](QStringList &l) { return CambiarExtensiones(l, sistema, lineasExt); }, escritos,
        error);
}

ResultadoEdicion CambiarWebSistemaEnArchivos(const QString &dir, const QString &sistema,
                                             const QString &direccion, bool configurado,
                                             QStringList *escritos, QString *error)
{
    return EnAmbosCatalogos(
        dir, configurado, [&](QStringList &l) { return CambiarWebSistema(l, sistema, direccion); }, escritos,
        error);
}

ResultadoEdicion CambiarWebEmuladorEnArchivos(const QString &dir, const QString &sistema,
                                              const QString &emulador, const QString &direccion,
                                              QStringList *escritos, QString *error)
{
    // An emulator's address is always changed in both catalogues.
    return EnAmbosCatalogos(
        dir, true, [&](QStringList &l) { return CambiarWebEmulador(l, sistema, emulador, direccion); },
        escritos, error);
}
