#include "shared_windows/Recursos.h"

#include "platform/Hilos.h"

#include <QCursor>
#include <QDir>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QPixmapCache>

#include <atomic>
#include <future>
#include <utility>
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

// Every picture of the skin, decoded side by side on a few threads of their
// own from the moment EmpezarSkin is called (the window thread meanwhile
// does what needs no picture, such as resolving the fonts); the first
// picture asked for waits for the rest, taking a share of what is left.
class DecodificacionSkin
{
public:
    DecodificacionSkin()
    {
        IniciarRecursosSkin();
        m_archivos =
            QDir(QStringLiteral(":/skin")).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
        m_decodificadas.resize(size_t(m_archivos.size()));
        // A helper without a thread of its own runs when the first look
        // waits for it, and finds nothing left: that look decodes what the
        // others don't.
        const size_t hilos = HilosPosibles();
        for (size_t k = 0; k < hilos; ++k)
            m_ayudantes.push_back(EnParalelo([this] { Decodificar(); }));
    }
    DecodificacionSkin(const DecodificacionSkin &) = delete;
    DecodificacionSkin &operator=(const DecodificacionSkin &) = delete;

    QHash<QString, QImage> Imagenes()
    {
        Decodificar();
        for (std::future<void> &h : m_ayudantes)
            h.get();
        QHash<QString, QImage> h;
        for (qsizetype i = 0; i < m_archivos.size(); ++i)
            if (!m_decodificadas[size_t(i)].isNull())
                h.insert(m_archivos.at(i).chopped(4), std::move(m_decodificadas[size_t(i)]));
        return h;
    }

private:
    void Decodificar()
    {
        for (qsizetype i; (i = m_siguiente++) < m_archivos.size();)
            m_decodificadas[size_t(i)] = LeerPng(QStringLiteral(":/skin/") + m_archivos.at(i));
    }

    QStringList m_archivos;
    std::vector<QImage> m_decodificadas;
    std::atomic<qsizetype> m_siguiente{0};
    // Last, so that they are waited for first should the pictures never
    // have been asked for.
    std::vector<std::future<void>> m_ayudantes;
};

DecodificacionSkin &Decodificacion()
{
    static DecodificacionSkin d;
    return d;
}

// Every picture of the skin, by name without ".png", decoded once.
const QHash<QString, QImage> &ImagenesSkin()
{
    static const QHash<QString, QImage> imagenes = Decodificacion().Imagenes();
    return imagenes;
}

} // namespace

void EmpezarSkin()
{
    Decodificacion();
}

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
