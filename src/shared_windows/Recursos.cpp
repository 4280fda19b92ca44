#include "shared_windows/Recursos.h"

#include <QCursor>
#include <QFile>

static void registrarSkin()
{
    Q_INIT_RESOURCE(skin);
}

void IniciarRecursosSkin()
{
    static const bool hecho = (registrarSkin(), true);
    Q_UNUSED(hecho);
}

QPixmap PixmapSkin(const QString &nombre)
{
    IniciarRecursosSkin();
    const QString ruta = QStringLiteral(":/skin/%1.png").arg(nombre);
    if (!QFile::exists(ruta))
        return QPixmap();
    return QPixmap(ruta);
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
