#include "shared_windows/BotonImagen.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>

BotonImagen::BotonImagen(const QString &nombreSuelto, const QString &nombrePresionado, QWidget *parent)
    : QWidget(parent), m_nombreSuelto(nombreSuelto), m_nombrePresionado(nombrePresionado)
{
    setObjectName(nombreSuelto);
    setFocusPolicy(Qt::NoFocus);
}

void BotonImagen::setPixmaps(const QPixmap &suelto, const QPixmap &presionado)
{
    m_suelto = suelto;
    m_presionado = presionado;
    update();
}

void BotonImagen::setTamanos(const QSize &suelto, const QSize &presionado)
{
    m_tamanoSuelto = suelto;
    m_tamanoPresionado = presionado;
    update();
}

QSize BotonImagen::tamanoSuelto() const
{
    return m_tamanoSuelto.isValid() ? m_tamanoSuelto : size();
}

QSize BotonImagen::tamanoPresionado() const
{
    return m_tamanoPresionado.isValid() ? m_tamanoPresionado : size();
}

void BotonImagen::restablecer()
{
    if (m_presionadoAhora) {
        m_presionadoAhora = false;
        update();
    }
}

void BotonImagen::paintEvent(QPaintEvent *)
{
    QPainter pintor(this);
    if (m_presionadoAhora) {
        // The two pictures may differ in size: what the shown one leaves
        // uncovered shows the window behind.
        if (!m_presionado.isNull())
            pintor.drawPixmap(QRect(QPoint(0, 0), tamanoPresionado()), m_presionado);
    } else if (!m_suelto.isNull()) {
        pintor.drawPixmap(QRect(QPoint(0, 0), tamanoSuelto()), m_suelto);
    }
}

void BotonImagen::mousePressEvent(QMouseEvent *evento)
{
    // A second button pressed during a press belongs to the same press.
    if (m_presionadoAhora) {
        evento->accept();
        return;
    }
    // Only the released picture answers a press.
    if (!QRect(QPoint(0, 0), tamanoSuelto()).contains(evento->position().toPoint())) {
        evento->ignore();
        return;
    }
    evento->accept();
    m_presionadoAhora = true;
    update();
    emit presionado(evento->button());
}

void BotonImagen::mouseReleaseEvent(QMouseEvent *evento)
{
    if (!m_presionadoAhora) {
        evento->ignore();
        return;
    }
    evento->accept();
    m_presionadoAhora = false;
    update();
    emit soltado(evento->button());
}

void BotonImagen::changeEvent(QEvent *evento)
{
    if (evento->type() != QEvent::EnabledChange) {
        QWidget::changeEvent(evento);
        return;
    }
    // Switched on or off, a picture looks the same: nothing to repaint
    // (the list build switches a score of them off and on again each time).
    if (!isEnabled())
        restablecer();
#if QT_CONFIG(accessibility)
    QAccessible::State estado;
    estado.disabled = true;
    QAccessibleStateChangeEvent aviso(this, estado);
    QAccessible::updateAccessibility(&aviso);
#endif
}

void BotonImagen::hideEvent(QHideEvent *evento)
{
    // Hidden by code in the middle of a press: the release will not come.
    restablecer();
    QWidget::hideEvent(evento);
}
