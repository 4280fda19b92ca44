#pragma once

#include <QLabel>
#include <QWidget>

// The magnifier window: borderless, black, shown without blocking above its
// owner while the snapshot is held. `Imagen` always fills the window;
// `Negro` holds the black picture that stands for "no snapshot" and lies
// below the visible area.
class Aumento : public QWidget
{
    Q_OBJECT

public:
    explicit Aumento(QWidget *owner = nullptr);

    QLabel *Imagen;
    QLabel *Negro;

protected:
    void resizeEvent(QResizeEvent *evento) override;
};
