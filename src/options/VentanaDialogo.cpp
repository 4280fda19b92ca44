/*
 * Builds the shared base of these dialogs: a modal, fixed-size window sized from twips, with the
 * skin's font and icon and a background pixmap tiled in paintEvent. Subclasses place labels and
 * picture pairs in twips through Etiqueta and Pareja, and leave through Descargar, which runs the
 * alDescargar hook once before ending the run and scheduling deletion.
 */
#include "options/VentanaDialogo.h"

#include "core/Conversion.h"
#include "core/Fuentes.h"
#include "main_window/BotonImagen.h"
#include "main_window/Recursos.h"

#include <QIcon>
#include <QLabel>
#include <QPainter>

VentanaDialogo::VentanaDialogo(const char *nombre, int anchoTwips, int altoTwips, QWidget *propietario)
    : QDialog(propietario, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                               | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_fondo(PixmapSkin(QStringLiteral("Fondo")))
{
    setObjectName(QString::fromLatin1(nombre));
    setModal(true);
    setFixedSize(Twips(anchoTwips), Twips(altoTwips));
    setFont(FuenteArial());
    setWindowIcon(QIcon(PixmapSkin(QStringLiteral("Icono"))));
}

void VentanaDialogo::Descargar()
{
    // A second call, say from both the back arrow and the close button, is a no-op, so the hook
    // runs once and deleteLater is queued once.
    if (m_descargado)
        return;
    m_descargado = true;
    if (alDescargar)
        alDescargar();
    // Deletion is deferred to the event loop, so code still running in this object after Descargar
    // returns stays valid.
    done(QDialog::Rejected);
    hide();
    deleteLater();
}

QLabel *VentanaDialogo::Etiqueta(const char *nombre, int left, int top, int width, int height,
                                 const QString &texto, quint32 color, Qt::Alignment alineacion)
{
    auto *etiqueta = new QLabel(texto, this);
    etiqueta->setObjectName(QString::fromLatin1(nombre));
    etiqueta->setGeometry(RectTwips(left, top, width, height));
    etiqueta->setAlignment(alineacion);
    etiqueta->setWordWrap(true);
    ColorTexto(etiqueta, color);
    return etiqueta;
}

BotonImagen *VentanaDialogo::Pareja(const char *suelto, const char *presionado, int left, int top,
                                    int width, int height)
{
    const QString s = QString::fromLatin1(suelto);
    const QString p = QString::fromLatin1(presionado);
    auto *boton = new BotonImagen(s, p, this);
    // Both pictures are looked up under this dialog's object name, set in the constructor,
    // together with each picture's own name.
    boton->setPixmaps(PixmapSkin(objectName(), s), PixmapSkin(objectName(), p));
    boton->setGeometry(RectTwips(left, top, width, height));
    return boton;
}

void VentanaDialogo::paintEvent(QPaintEvent *)
{
    // The background tile repeated from the top left corner.
    QPainter pintor(this);
    if (!m_fondo.isNull())
        pintor.drawTiledPixmap(rect(), m_fondo);
}
