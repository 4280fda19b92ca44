/*
 * Passes the label's mouse and key events on as signals and acts on none of them itself. Presses,
 * releases and moves go out with their positions, while a click is built from a left press and a
 * later left release inside the widget, which m_izquierdoAbajo links. A double click goes through
 * the press path first, so the release after it can still make a click.
 */
#include "shared_windows/ImagenClic.h"

#include <QKeyEvent>
#include <QMouseEvent>

ImagenClic::ImagenClic(const QString &nombre, QWidget *parent) : QLabel(parent)
{
    setObjectName(nombre);
    // Texts shown here (a long ROM name, an address) are never rich text.
    setTextFormat(Qt::PlainText);
    // Tracking lets moves with no button held reach mouseMoveEvent, and so movido.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void ImagenClic::mousePressEvent(QMouseEvent *evento)
{
    evento->accept();
    if (evento->button() == Qt::LeftButton)
        m_izquierdoAbajo = true;
    emit presionado(evento->button(), evento->position().toPoint());
}

void ImagenClic::mouseReleaseEvent(QMouseEvent *evento)
{
    evento->accept();
    const QPoint pos = evento->position().toPoint();
    // A left release is a click only when this widget saw the left press.
    const bool eraClic = evento->button() == Qt::LeftButton && m_izquierdoAbajo;
    if (evento->button() == Qt::LeftButton)
        m_izquierdoAbajo = false;
    emit soltado(evento->button(), pos);
    // A release dragged off the widget still emits soltado but no clic.
    if (eraClic && rect().contains(pos))
        emit clic();
}

void ImagenClic::mouseDoubleClickEvent(QMouseEvent *evento)
{
    // The second press of a double click still counts as a press.
    mousePressEvent(evento);
    if (evento->button() == Qt::LeftButton)
        emit dobleClic();
}

void ImagenClic::mouseMoveEvent(QMouseEvent *evento)
{
    evento->accept();
    emit movido(evento->buttons(), evento->position().toPoint());
}

void ImagenClic::keyPressEvent(QKeyEvent *evento)
{
    const QString texto = evento->text();
    int caracter = texto.isEmpty() ? 0 : texto.at(0).unicode();
    // Both Enter keys give 13 whatever text they carry; keys with no text, such as arrows, go on
    // to QLabel.
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter)
        caracter = 13;
    if (caracter != 0) {
        evento->accept();
        emit teclaPulsada(caracter, evento->key());
        return;
    }
    QLabel::keyPressEvent(evento);
}
