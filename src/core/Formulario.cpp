/*
 * Base of the modal, fixed-size forms: the size and every child's place are given in twips, the
 * font is Arial-like, and the background pixmap (the skin's "Fondo" unless one is passed) is tiled
 * in paintEvent. Etiqueta and Pareja create children on the form, and Pareja takes its skin images
 * by the form's object name.
 */
#include "core/Formulario.h"

#include "core/Conversion.h"
#include "core/Fuentes.h"
#include "main_window/BotonImagen.h"
#include "main_window/Recursos.h"

#include <QLabel>
#include <QPainter>

Formulario::Formulario(const char *nombre, int anchoTwips, int altoTwips, QWidget *propietario,
                       Qt::WindowFlags botones, const QPixmap &fondo)
    : QDialog(propietario, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | botones),
      m_fondo(fondo.isNull() ? PixmapSkin(QStringLiteral("Fondo")) : fondo)
{
    // Pareja looks up its images under this name, so it must be set before any button is made.
    setObjectName(QString::fromLatin1(nombre));
    setModal(true);
    setFixedSize(Twips(anchoTwips), Twips(altoTwips));
    setFont(FuenteArial());
}

QLabel *Formulario::Etiqueta(const char *nombre, int left, int top, int width, int height,
                             const QString &texto, quint32 color, Qt::Alignment alineacion)
{
    auto *etiqueta = new QLabel(texto, this);
    // Texts may hold names from outside (files, catalogue entries): never
    // taken for rich text.
    etiqueta->setTextFormat(Qt::PlainText);
    etiqueta->setObjectName(QString::fromUtf8(nombre));
    etiqueta->setGeometry(RectTwips(left, top, width, height));
    etiqueta->setAlignment(alineacion);
    // m_ajustarEtiquetas is read when each label is made; changing it later leaves existing labels
    // as they are.
    etiqueta->setWordWrap(m_ajustarEtiquetas);
    ColorTexto(etiqueta, color);
    return etiqueta;
}

BotonImagen *Formulario::Pareja(const char *suelto, const char *presionado, int left, int top,
                                int width, int height)
{
    const QString s = QString::fromLatin1(suelto);
    const QString p = QString::fromLatin1(presionado);
    auto *boton = new BotonImagen(s, p, this);
    boton->setPixmaps(PixmapSkin(objectName(), s), PixmapSkin(objectName(), p));
    boton->setGeometry(RectTwips(left, top, width, height));
    return boton;
}

void Formulario::paintEvent(QPaintEvent *)
{
    // The background tile repeated from the top left corner.
    QPainter pintor(this);
    if (!m_fondo.isNull())
        pintor.drawTiledPixmap(rect(), m_fondo);
}
