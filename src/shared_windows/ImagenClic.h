#pragma once

#include <QLabel>
#include <QPoint>

// A label or picture of a window that reports its mouse and key events, for
// the pictures and link labels that have handlers of their own (the title,
// the TV frame, the snapshot, the zoom switches, the web links, the
// long-name tip). It paints like a QLabel; it acts on nothing itself.
class ImagenClic : public QLabel
{
    Q_OBJECT

public:
    explicit ImagenClic(const QString &nombre, QWidget *parent = nullptr);

signals:
    void presionado(Qt::MouseButton boton, const QPoint &pos);
    void soltado(Qt::MouseButton boton, const QPoint &pos);
    // A left press released over the widget.
    void clic();
    void dobleClic();
    // Every mouse move over the widget, also without a button held.
    void movido(Qt::MouseButtons botones, const QPoint &pos);
    // A key that produced a character (Enter is 13), with its key code.
    void teclaPulsada(int caracter, int tecla);

protected:
    void mousePressEvent(QMouseEvent *evento) override;
    void mouseReleaseEvent(QMouseEvent *evento) override;
    void mouseDoubleClickEvent(QMouseEvent *evento) override;
    void mouseMoveEvent(QMouseEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    bool m_izquierdoAbajo = false;
};
