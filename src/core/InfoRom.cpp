#include "core/InfoRom.h"

#include "core/BaseDatosRom.h"
#include "core/LineaComando.h"
#include "core/ListaRoms.h"
#include "core/Texto.h"
#include "platform/ArchivoSeguro.h"
#include "platform/Archivos.h"
#include "platform/Listado.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// Whole kilobytes of a size, rounded half up (without adding first: the
// largest sizes would overflow).
qint64 Kilobytes(qint64 bytes)
{
    return bytes / 1024 + (bytes % 1024 >= 512 ? 1 : 0);
}

QString Etiqueta(const QString &nombre)
{
    return Mayusculas(nombre).endsWith(QLatin1String("ZIP")) ? QStringLiteral(" [ZIP]")
                                                             : QStringLiteral(" [NOR]");
}

} // namespace

QString RutaEnCarpeta(const QString &carpeta, const QString &nombre)
{
    if (!NombreRomAdmisible(nombre))
        return QString();
    QString base;
    if (!carpeta.isEmpty()) {
        base = RutaCorta(carpeta);
        if (base.isEmpty())
            return QString();
        if (!base.endsWith(QLatin1Char('/')))
            base += QLatin1Char('/');
    }
    const QString hallado = BuscarEntradaSinMayusculas(base, nombre);
    return hallado.isEmpty() ? QString() : base + hallado;
}

void PrepararCapturas(const QString &carpeta)
{
    if (carpeta.isEmpty())
        return;
    QString base = RutaCorta(carpeta);
    if (base.isEmpty())
        return;
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    PrepararBusquedaSinMayusculas(base);
}

QString FormatoKilobytes(qint64 bytes, const QLocale &locale)
{
    const qint64 kb = Kilobytes(std::max<qint64>(bytes, 0));
    if (kb == 0)
        return QString();
    // Every group of three digits, also where the locale's own number
    // format would leave a four-digit number ungrouped.
    const QString separador = locale.groupSeparator();
    QString cifras = QString::number(kb);
    for (qsizetype i = cifras.size() - 3; i > 0; i -= 3)
        cifras.insert(i, separador);
    return cifras;
}

QString NombreListado(const QStringList &ArchOrig, const QStringList &ArchMay, const QString &nombre)
{
    if (nombre.isEmpty() || ArchOrig.size() != ArchMay.size())
        return QString();
    // Listing order is the order of the upper-cased names by character code.
    const QString clave = Mayusculas(nombre);
    auto it = std::lower_bound(ArchMay.begin(), ArchMay.end(), clave);
    QString primero;
    for (; it != ArchMay.end() && *it == clave; ++it) {
        const QString &original = ArchOrig.at(it - ArchMay.begin());
        if (original == nombre)
            return original;
        if (primero.isEmpty())
            primero = original;
    }
    return primero;
}

QString RutaRegistroEnCarpeta(const QString &carpeta, const QString &nombre, const QString &carpetaListado,
                              const QStringList &ArchOrig, const QStringList &ArchMay)
{
    if (!carpeta.isEmpty() && carpeta == carpetaListado && carpeta.endsWith(QLatin1Char('/'))
        && !nombre.contains(QLatin1Char('/'))) {
        // The name as written comes first; a listed file that has gone since
        // is looked for in the folder itself.
        const QString listado = NombreListado(ArchOrig, ArchMay, nombre);
        if (!listado.isEmpty() && listado != nombre
            && ClaseSinSeguir(carpeta + nombre) == ClaseEntrada::Ninguna
            && QFileInfo::exists(carpeta + listado))
            return carpeta + listado;
    }
    return RutaCorta(carpeta + nombre);
}

std::optional<QString> LineaInfoRom(const QString &texto, const RegistrosBD &registros, int modo,
                                    const QString &carpetaROM, const QStringList &ArchOrig,
                                    const QStringList &ArchMay, const QLocale &locale, bool unaMirada,
                                    ArchivoMedido *medido)
{
    if (medido)
        *medido = ArchivoMedido();
    const qsizetype k = BuscarDescripcion(registros, texto);
    const bool descrita = k >= 0;
    const QString nombre = descrita ? registros.BDNombre[k] : texto;

    if (ModoCarpetas(modo))
        return Mayusculas(nombre) + QStringLiteral(" [DIR]");
    if (!ModoArchivos(modo) && !ModoZip(modo))
        return std::nullopt;
    // A name that could stand for no entry of the ROM folder itself is
    // measured as nothing.
    if (!NombreRomAdmisible(nombre))
        return std::nullopt;

    QString archivo = nombre;
    if (ModoZip(modo) && descrita)
        archivo += QStringLiteral(".ZIP");
    qint64 bytes = -1;
    if (const QString listado = NombreListado(ArchOrig, ArchMay, archivo); !listado.isEmpty()) {
        const QString base = unaMirada ? carpetaROM : RutaCorta(carpetaROM);
        if (!base.isEmpty()) {
            const QString ruta =
                base + (base.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + listado;
            bytes = TamanoArchivo(ruta);
            if (medido && unaMirada)
                *medido = {ruta, bytes};
        }
    }
    if (bytes < 0 && !unaMirada) {
        // A record's name is matched to the disk ignoring case; a file
        // listed under its own name is that very file, never a case twin.
        if (descrita) {
            bytes = TamanoArchivo(RutaEnCarpeta(carpetaROM, archivo));
        } else if (const QString base = RutaCorta(carpetaROM); !base.isEmpty() || carpetaROM.isEmpty()) {
            const bool barra = base.isEmpty() || base.endsWith(QLatin1Char('/'));
            bytes = TamanoArchivo(base + (barra ? QString() : QStringLiteral("/")) + archivo);
        }
    }
    if (bytes < 0)
        return std::nullopt;
    const QString kilobytes = FormatoKilobytes(bytes, locale);

    if (ModoArchivos(modo)) {
        const QString cabeza = descrita ? Mayusculas(nombre) : nombre;
        return cabeza + QLatin1Char(' ') + kilobytes + QStringLiteral("Kb ") + Etiqueta(nombre);
    }
    if (descrita) {
        // The size again without thousands separators, after two blanks.
        // Under half a kilobyte there is no number to write it from, and
        // the line stays as it is.
        if (kilobytes.isEmpty())
            return std::nullopt;
        return Mayusculas(nombre) + QStringLiteral(".ZIP  ") + QString::number(Kilobytes(bytes))
               + QStringLiteral("Kb [ZIP]");
    }
    return Mayusculas(nombre) + QLatin1Char(' ') + kilobytes + QStringLiteral("Kb [ZIP]");
}

std::optional<QString> NombreCaptura(const QString &texto, const RegistrosBD &registros, int modo)
{
    const qsizetype k = BuscarDescripcion(registros, texto);
    const bool descrita = k >= 0;
    const QString nombre = descrita ? registros.BDNombre[k] : texto;
    bool antesDelPunto;
    if (ModoArchivos(modo))
        antesDelPunto = true;
    else if (ModoCarpetas(modo))
        antesDelPunto = false;
    else if (ModoZip(modo))
        antesDelPunto = !descrita;
    else
        return std::nullopt;
    // A name that could stand for no entry of the snapshot folder itself
    // gives the black picture.
    if (!NombreRomAdmisible(nombre))
        return QString();
    if (!antesDelPunto)
        return nombre;
    const qsizetype punto = nombre.indexOf(QLatin1Char('.'));
    if (punto < 0)
        return QString();
    return nombre.left(punto);
}

std::optional<QString> ArchivoCaptura(const QString &texto, const RegistrosBD &registros, int modo,
                                      const QString &carpetaIMG)
{
    const std::optional<QString> nombre = NombreCaptura(texto, registros, modo);
    if (!nombre)
        return std::nullopt;
    if (nombre->isEmpty())
        return QString();
    return RutaEnCarpeta(carpetaIMG, *nombre + QStringLiteral(".GIF"));
}
