#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>
#include <QWidget>

// A picture button: one widget that paints its released or its pressed
// picture. A press with any mouse button shows the pressed picture; the
// release that ends that press, whatever the button and wherever the pointer
// is, shows the released picture again and is the button's action. The widget
// is never hidden during a press, so Qt's implicit mouse grab keeps sending it
// the release.
class BotonImagen : public QWidget
{
    Q_OBJECT

public:
    BotonImagen(const QString &nombreSuelto, const QString &nombrePresionado, QWidget *parent = nullptr);

    // Names of the two pictures of the pair (released, pressed).
    QString nombreSuelto() const { return m_nombreSuelto; }
    QString nombrePresionado() const { return m_nombrePresionado; }

    void setPixmaps(const QPixmap &suelto, const QPixmap &presionado);
    QPixmap pixmapSuelto() const { return m_suelto; }

    // Sizes of the two pictures where they differ: the widget covers both,
    // each picture is painted at its own size from the top-left corner, and
    // only the released picture takes presses. An invalid size means "the
    // widget's size".
    void setTamanos(const QSize &suelto, const QSize &presionado);
    QSize tamanoSuelto() const;
    QSize tamanoPresionado() const;

    bool estaPresionado() const { return m_presionadoAhora; }

    // Shows the released picture again without any signal (a pair shown
    // anew by code, or switched off in the middle of a press).
    void restablecer();

signals:
    void presionado(Qt::MouseButton boton);
    void soltado(Qt::MouseButton boton);

protected:
    void paintEvent(QPaintEvent *evento) override;
    void mousePressEvent(QMouseEvent *evento) override;
    void mouseReleaseEvent(QMouseEvent *evento) override;
    void changeEvent(QEvent *evento) override;
    void hideEvent(QHideEvent *evento) override;

private:
    QString m_nombreSuelto;
    QString m_nombrePresionado;
    QPixmap m_suelto;
    QPixmap m_presionado;
    QSize m_tamanoSuelto;
    QSize m_tamanoPresionado;
    bool m_presionadoAhora = false;
};
