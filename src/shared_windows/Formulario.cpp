/*
 * Supplies the base every skinned dialog shares, and the placement of a window over a rectangle.
 * The constructor fixes the client size from twips, makes the dialog modal and keeps a background
 * tile. Etiqueta and Pareja then add labels and picture buttons placed in twips, and paintEvent
 * tiles the background. Descargar unloads a dialog once, running Form_Unload first.
 */
#include "shared_windows/Formulario.h"

#include "shared_windows/BotonImagen.h"
#include "shared_windows/Conversion.h"
#include "shared_windows/Fuentes.h"
#include "shared_windows/Recursos.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMargins>
#include <QPainter>
#include <QScreen>

namespace {

// The frame around a window's client area, where it is known.
QMargins MarcoDe(const QWidget *ventana)
{
    // The frame is taken only from a shown window; a null or hidden one gives zero margins.
    if (!ventana || !ventana->isVisible())
        return QMargins();
    const QRect dentro = ventana->geometry();
    const QRect fuera = ventana->frameGeometry();
    return QMargins(dentro.left() - fuera.left(), dentro.top() - fuera.top(), fuera.right() - dentro.right(),
                    fuera.bottom() - dentro.bottom());
}

} // namespace

void CentrarEnPantalla(QWidget *ventana, const QRect &sobre, const QWidget *muestra)
{
    // Before the first show the window's own frame is unknown, so the frame of muestra's top-level
    // window is borrowed; with neither, the margins are zero.
    const QMargins marco =
        ventana->isVisible() ? MarcoDe(ventana) : MarcoDe(muestra ? muestra->window() : nullptr);
    QRect lugar(QPoint(0, 0), ventana->size());
    lugar.moveCenter(sobre.center());
    // The frame is added only after centring, so the client area stays centred while the screen
    // checks below also cover the title bar and borders.
    QRect entero = lugar.marginsAdded(marco);

    // With no screen at all, the centred position is used without clamping.
    QScreen *pantalla = QGuiApplication::screenAt(sobre.center());
    if (!pantalla)
        pantalla = QGuiApplication::primaryScreen();
    if (pantalla) {
        const QRect area = pantalla->availableGeometry();
        // Right and bottom first, so a window larger than the area keeps
        // its top left corner (title bar included) on the screen.
        if (entero.right() > area.right())
            entero.moveRight(area.right());
        if (entero.bottom() > area.bottom())
            entero.moveBottom(area.bottom());
        if (entero.left() < area.left())
            entero.moveLeft(area.left());
        if (entero.top() < area.top())
            entero.moveTop(area.top());
    }
    // `move` places the frame's top left corner.
    ventana->move(entero.topLeft());
}

Formulario::Formulario(const char *nombre, int anchoTwips, int altoTwips, QWidget *propietario,
                       Qt::WindowFlags botones, const QPixmap &fondo)
    : QDialog(propietario, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | botones),
      m_fondo(fondo.isNull() ? PixmapSkin(QStringLiteral("Fondo")) : fondo)
{
    // Pareja looks up this window's pictures under this name.
    setObjectName(QString::fromLatin1(nombre));
    setModal(true);
    // Twips divides down: 2505 x 1650 twips gives 167 x 110 pixels, and so would 2519 x 1664.
    setFixedSize(Twips(anchoTwips), Twips(altoTwips));
    setFont(FuenteArial());
}

void Formulario::Descargar()
{
    if (m_descargado)
        return;
    // Set before Form_Unload, so a call back into Descargar from there returns at once.
    m_descargado = true;
    Form_Unload();
    done(QDialog::Rejected);
    hide();
    // Deletion waits for the event loop, so the code that called Descargar can still finish with
    // this object.
    deleteLater();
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
    // Wrapping follows the setting at creation, so EtiquetasSinAjuste affects only labels made
    // after it.
    etiqueta->setWordWrap(m_ajustarEtiquetas);
    ColorTexto(etiqueta, color);
    return etiqueta;
}

BotonImagen *Formulario::Pareja(const char *suelto, const char *presionado, int left, int top, int width,
                                int height)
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
    // With a null tile nothing is painted.
    if (!m_fondo.isNull())
        pintor.drawTiledPixmap(rect(), m_fondo);
}
