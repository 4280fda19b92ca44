#include "shared_windows/Recursos.h"

#include <QCursor>
#include <QDir>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QPixmapCache>

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

static void registrarSkin()
{
    Q_INIT_RESOURCE(skin);
}

void IniciarRecursosSkin()
{
    static const bool hecho = (registrarSkin(), true);
    Q_UNUSED(hecho);
}

namespace {

// A PNG file named as one: decoded by Qt's own PNG reader, without looking
// the format up among the image plugins (which would load them all).
QImage LeerPng(const QString &ruta)
{
    QImageReader lector(ruta, QByteArrayLiteral("png"));
    lector.setAutoDetectImageFormat(false);
    return lector.read();
}

// Every picture of the skin, by name without ".png", decoded once: the first
// time one is asked for, all of them, on a few threads, since the main
// window alone shows most of them as it opens.
const QHash<QString, QImage> &ImagenesSkin()
{
    static const QHash<QString, QImage> imagenes = [] {
        IniciarRecursosSkin();
        const QStringList archivos =
            QDir(QStringLiteral(":/skin")).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
        std::vector<QImage> decodificadas(size_t(archivos.size()));
        std::atomic<qsizetype> siguiente{0};
        const auto decodificar = [&] {
            for (qsizetype i; (i = siguiente++) < archivos.size();)
                decodificadas[size_t(i)] = LeerPng(QStringLiteral(":/skin/") + archivos.at(i));
        };
        const unsigned hilos = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
        std::vector<std::thread> ayudantes;
        try {
            for (unsigned k = 1; k < hilos; ++k)
                ayudantes.emplace_back(decodificar);
        } catch (const std::system_error &) {
            // Fewer threads: this one decodes what the others don't.
        }
        decodificar();
        for (std::thread &h : ayudantes)
            h.join();
        QHash<QString, QImage> h;
        for (qsizetype i = 0; i < archivos.size(); ++i)
            if (!decodificadas[size_t(i)].isNull())
                h.insert(archivos.at(i).chopped(4), decodificadas[size_t(i)]);
        return h;
    }();
    return imagenes;
}

} // namespace

QPixmap PixmapSkin(const QString &nombre)
{
    // Pixmaps belong to the window thread: made there, and kept in Qt's
    // own pixmap cache, which goes with the application.
    const QString clave = QStringLiteral("skin:") + nombre;
    QPixmap pixmap;
    if (QPixmapCache::find(clave, &pixmap))
        return pixmap;
    const QHash<QString, QImage> &imagenes = ImagenesSkin();
    const auto imagen = imagenes.constFind(nombre);
    if (imagen == imagenes.cend())
        return QPixmap();
    pixmap = QPixmap::fromImage(*imagen);
    QPixmapCache::insert(clave, pixmap);
    return pixmap;
}

QPixmap PixmapSkin(const QString &ventana, const QString &nombre)
{
    const QPixmap propio = PixmapSkin(ventana + QLatin1Char('_') + nombre);
    return propio.isNull() ? PixmapSkin(nombre) : propio;
}

static QCursor CursorSkin(const QString &nombre, const QPoint &punto, Qt::CursorShape otro)
{
    const QPixmap dibujo = PixmapSkin(nombre);
    if (dibujo.isNull())
        return QCursor(otro);
    return QCursor(dibujo, punto.x(), punto.y());
}

QCursor CursorLupa()
{
    return CursorSkin(QStringLiteral("CursorLupa"), QPoint(11, 11), Qt::CrossCursor);
}

QCursor CursorEnlace()
{
    return CursorSkin(QStringLiteral("CursorEnlace"), QPoint(12, 2), Qt::PointingHandCursor);
}

QCursor CursorMover()
{
    return CursorSkin(QStringLiteral("CursorMover"), QPoint(16, 16), Qt::SizeAllCursor);
}
