// The snapshot's zoom switches, its pop-up menu and the magnifier window.
#include "core/Modulo.h"
#include "main_window/Aumento.h"
#include "main_window/Formularios.h"
#include "main_window/Portada.h"
#include "shared_windows/Conversion.h"
#include "shared_windows/ImagenClic.h"
#include "shared_windows/Recursos.h"

#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QMenu>

namespace {

// Left of each factor's switch (twips), for factors 2 to 5.
constexpr int IzquierdaInterruptor[] = {680, 930, 1180, 1440};

// The magnifier's size (twips) for factors 2 to 5.
struct Tamano {
    int ancho, alto;
};
constexpr Tamano TamanoAumento[] = {{3495, 2835}, {4335, 3315}, {5035, 3780}, {5760, 4290}};

bool EsFactor(int factor)
{
    return factor >= 2 && factor <= 5;
}

// The magnifier's size for factor 2..5.
QSize TamanoAumentoPara(int factor)
{
    const Tamano &t = TamanoAumento[factor - 2];
    return QSize(Twips(t.ancho), Twips(t.alto));
}

} // namespace

void Portada::ConectarZoom()
{
    const std::pair<ImagenClic *, int> interruptores[] = {{X2, 2}, {X3, 3}, {X4, 4}, {X5, 5}};
    for (const auto &[interruptor, factor] : interruptores)
        connect(interruptor, &ImagenClic::clic, this, [this, f = factor] { ElegirFactorZoom(f); });
    connect(OFF, &ImagenClic::clic, this, [this] { OFF_Click(); });

    const std::pair<QAction *, int> elementos[] = {
        {Menu_ZoomX2, 2}, {Menu_ZoomX3, 3}, {Menu_ZoomX4, 4}, {Menu_ZoomX5, 5}};
    for (const auto &[elemento, factor] : elementos)
        connect(elemento, &QAction::triggered, this, [this, f = factor] { ElegirFactorZoom(f); });
    connect(Menu_OFF, &QAction::triggered, this, [this] { Menu_OFF_Click(); });

    connect(Graf_Imagen, &ImagenClic::presionado, this, [this](Qt::MouseButton boton, const QPoint &pos) {
        Graf_Imagen_MouseDown(boton, Graf_Imagen->mapToGlobal(pos));
    });
    // The snapshot keeps the mouse while a button is held: the release
    // comes here wherever the pointer is.
    connect(Graf_Imagen, &ImagenClic::soltado, this, [] { aumento()->hide(); });

    connect(Graf_TV, &ImagenClic::presionado, this, [this](Qt::MouseButton boton, const QPoint &pos) {
        if (boton == Qt::RightButton)
            Menu_Graf_Imagen->exec(Graf_TV->mapToGlobal(pos));
    });
    connect(Graf_TV, &ImagenClic::teclaPulsada, this, [this](int caracter, int) {
        if (caracter == 13)
            Jugar();
    });
}

void Portada::ElegirFactorZoom(int factor)
{
    if (!EsFactor(factor))
        return;
    Graf_Imagen->setCursor(CursorLupa());
    Graf_Imagen->show();
    modulo().FactorZoom = factor;
    BotonARR->hide();
    BotonABJ->hide();
    // The black picture, if it stands there, stays until the next ROM is
    // selected: nothing is reloaded here.
    Boton->setGeometry(RectTwips(IzquierdaInterruptor[factor - 2], 3000, 195, 120));
    Boton->show();
}

void Portada::ApagarZoom()
{
    modulo().FactorZoom = 0;
    Boton->hide();
    BotonARR->show();
    BotonABJ->show();
}

void Portada::OFF_Click()
{
    ApagarZoom();
    Graf_Imagen->setCursor(Qt::ArrowCursor);
    // The black screen stays on show; a snapshot goes.
    if (modulo().ImagenNegra != 1)
        Graf_Imagen->hide();
}

void Portada::Menu_OFF_Click()
{
    ApagarZoom();
    Graf_Imagen->hide();
}

void Portada::Graf_Imagen_MouseDown(Qt::MouseButton boton, const QPoint &global)
{
    Aumento *lupa = aumento();
    if (boton == Qt::MiddleButton)
        return;
    if (boton == Qt::RightButton) {
        if (!lupa->isVisible())
            Menu_Graf_Imagen->exec(global);
        return;
    }
    const int factor = modulo().FactorZoom;
    if (!EsFactor(factor))
        return;
    // Centred over this window at every showing: the window may have been
    // dragged since the last one.
    const QSize tamano = TamanoAumentoPara(factor);
    lupa->resize(tamano);
    lupa->Imagen->setGeometry(QRect(QPoint(0, 0), tamano));
    QRect lugar(QPoint(0, 0), tamano);
    lugar.moveCenter(geometry().center());
    lupa->move(lugar.topLeft());
    lupa->show();
    lupa->raise();
}
