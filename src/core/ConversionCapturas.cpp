/*
 * Finds an emulator's snapshot folder and its PCX pictures, then converts them with one converter
 * run each. Before each run MirarGif records whether a GIF of the picture's name stood there, with
 * its modification time and size. After the run GifNuevo compares against that record, and only
 * then is the picture counted and its PCX removed. ConvertirImagenes makes the snapshot folder the
 * process's current folder for the runs and restores the program folder at the end, except when a
 * run reports that the program is quitting.
 */
#include "core/ConversionCapturas.h"

#include "core/Modulo.h"
#include "core/Texto.h"
#include "platform/Archivos.h"
#include "platform/Listado.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A GIF as it stood before a run: whether it was there, its time and size.
struct GifAnterior {
    QString nombre;
    bool habia = false;
    QDateTime fecha;
    qint64 tamano = -1;
};

GifAnterior MirarGif(const QString &carpeta, const QString &pcx)
{
    GifAnterior g;
    // The name comes back as it stands on disk, matched ignoring case; an empty name is taken as
    // no GIF, and then the time stays unset and the size stays -1.
    g.nombre = BuscarEntradaSinMayusculas(carpeta, NombreGIF(pcx));
    const QFileInfo antes(carpeta + g.nombre);
    g.habia = !g.nombre.isEmpty() && antes.exists();
    if (g.habia) {
        g.fecha = antes.lastModified();
        g.tamano = antes.size();
    }
    return g;
}

// A GIF of the picture's name with something in it, other than the one
// that stood there before the run.
bool GifNuevo(const QString &carpeta, const QString &pcx, const GifAnterior &antes)
{
    const QString gif = BuscarEntradaSinMayusculas(carpeta, NombreGIF(pcx));
    if (gif.isEmpty() || TamanoArchivo(carpeta + gif) <= 0)
        return false;
    // Only the same entry with the same time and the same size is the old GIF; a GIF found under
    // another name, or with any change in time or size, counts as written by this run.
    if (antes.habia && gif == antes.nombre) {
        const QFileInfo despues(carpeta + gif);
        if (despues.lastModified() == antes.fecha && despues.size() == antes.tamano)
            return false;
    }
    return true;
}

} // namespace

QString CarpetaCapturas(const QString &lineaIMG)
{
    QString carpeta;
    // The folder is the "IMG" value as RutaCorta finds it on disk; an empty value leaves the
    // folder empty, and no "/" is added then.
    if (const QString img = ValorDeLinea(lineaIMG, u"IMG"); !img.isEmpty())
        carpeta = RutaCorta(img);
    if (!carpeta.isEmpty() && !carpeta.endsWith(QLatin1Char('/')))
        carpeta += QLatin1Char('/');
    return carpeta;
}

QStringList ImagenesPCX(const QString &carpeta, int maximo)
{
    QStringList nombres;
    std::vector<EntradaCarpeta> entradas;
    if (carpeta.isEmpty() || !ListarCarpeta(carpeta, false, entradas))
        return nombres;
    for (const EntradaCarpeta &e : entradas)
        if (e.esArchivo && Mayusculas(e.nombre.right(3)) == QLatin1String("PCX"))
            nombres << e.nombre;
    OrdenarListado(nombres);
    // The cut comes after sorting, so the first `maximo` names in listing order are kept and a
    // later run takes the rest.
    if (nombres.size() > maximo)
        nombres.resize(maximo);
    return nombres;
}

QString NombreGIF(const QString &pcx)
{
    const qsizetype punto = pcx.lastIndexOf(QLatin1Char('.'));
    return (punto < 0 ? pcx : pcx.left(punto)) + QStringLiteral(".gif");
}

ResultadoConversion ConvertirImagenes(const QString &carpeta, const QStringList &imagenes,
                                      const QString &dirPrograma, const EjecutarConversor &ejecutar)
{
    ResultadoConversion r;
    QDir::setCurrent(carpeta);
    // When RutaCorta gives nothing, the plain path is passed so that the run still names the
    // program.
    QString conversor = RutaCorta(dirPrograma + ArchivoConversor);
    if (conversor.isEmpty())
        conversor = dirPrograma + ArchivoConversor;

    for (const QString &pcx : imagenes) {
        const GifAnterior antes = MirarGif(carpeta, pcx);
        // The picture is passed relative to the snapshot folder, which is both the current folder
        // and the run's folder.
        const ResultadoEspera espera = ejecutar(conversor, {QStringLiteral("./") + pcx}, carpeta);
        // Returning here skips restoring the current folder, as the program is quitting.
        if (espera.fin == FinEspera::Saliendo) {
            r.Saliendo = true;
            return r;
        }
        // A break rather than a return, so that the current folder is still restored below.
        if (espera.fin == FinEspera::NoArranca)
            break;
        if (!GifNuevo(carpeta, pcx, antes))
            continue;
        ++r.Convertidas;
        QFile::remove(carpeta + pcx);
    }
    QDir::setCurrent(dirPrograma);
    return r;
}
