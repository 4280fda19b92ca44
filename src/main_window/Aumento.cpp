#include "main_window/Aumento.h"

#include "shared_windows/Conversion.h"
#include "shared_windows/Recursos.h"

#include <QPalette>
#include <QResizeEvent>

Aumento::Aumento(QWidget *owner) : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Aumento"));
    setWindowModality(Qt::NonModal);
    setAttribute(Qt::WA_ShowWithoutActivating);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);

    // The size of the smallest zoom factor until the first showing sets its own.
    resize(Twips(3495), Twips(2835));

    Negro = new QLabel(this);
    Negro->setObjectName(QStringLiteral("Negro"));
    QPixmap negro = PixmapSkin(QStringLiteral("Negro"));
    if (negro.isNull()) {
        // The black picture is all black by definition: make it when the skin lacks it.
        negro = QPixmap(194, 146);
        negro.fill(Qt::black);
    }
    Negro->setPixmap(negro);
    Negro->setGeometry(0, Twips(4560), 194, 146);

    Imagen = new QLabel(this);
    Imagen->setObjectName(QStringLiteral("Imagen"));
    Imagen->setScaledContents(true);
    Imagen->setGeometry(rect());
}

void Aumento::resizeEvent(QResizeEvent *evento)
{
    Imagen->setGeometry(QRect(QPoint(0, 0), evento->size()));
    QWidget::resizeEvent(evento);
}
