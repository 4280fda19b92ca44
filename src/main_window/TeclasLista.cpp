// The ROM list's keys and mouse, its pop-up menu, the long-name tip, and the
// describe and delete buttons under the list.
#include "main_window/Portada.h"
#include "main_window/VistaTextos.h"
#include "shared_windows/BotonImagen.h"
#include "shared_windows/Conversion.h"
#include "shared_windows/FiltroEventos.h"
#include "shared_windows/ImagenClic.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>

#include <functional>
#include <memory>

namespace {

} // namespace

void Portada::ConectarTeclasLista()
{
    Lista1->setMouseTracking(true);
    Lista1->viewport()->setMouseTracking(true);
    auto *filtro = new FiltroEventos(
        [this](QObject *objeto, QEvent *evento) { return FiltroTeclasLista(objeto, evento); }, &m_filtros);
    Lista1->installEventFilter(filtro);
    Lista1->viewport()->installEventFilter(filtro);
    installEventFilter(filtro);

    connect(Menu_Describir, &QAction::triggered, this, [this] { Describir(); });
    connect(Menu_Borrar, &QAction::triggered, this, [this] { Borrar(); });
    connect(Menu_Parametros, &QAction::triggered, this, [this] { Menu_Parametros_Click(); });

    connect(BotonA2, &BotonImagen::soltado, this, [this] { Describir(); });
    connect(BotonB2, &BotonImagen::soltado, this, [this] { Borrar(); });

    // The tip is hidden over the snapshot and the TV frame, and whenever
    // the list's entries or its scrolling change (it would name a wrong
    // entry or lie over a wrong row).
    QWidget *tip = IMGDescripcionLarga;
    auto ocultar = [tip] { tip->hide(); };
    connect(Graf_Imagen, &ImagenClic::movido, tip, ocultar);
    connect(Graf_TV, &ImagenClic::movido, tip, ocultar);
    QAbstractItemModel *modelo = Lista1->model();
    connect(modelo, &QAbstractItemModel::rowsInserted, tip, ocultar);
    connect(modelo, &QAbstractItemModel::rowsRemoved, tip, ocultar);
    connect(modelo, &QAbstractItemModel::modelReset, tip, ocultar);
    connect(modelo, &QAbstractItemModel::layoutChanged, tip, ocultar);
    connect(modelo, &QAbstractItemModel::dataChanged, tip, ocultar);
    connect(Lista1->verticalScrollBar(), &QScrollBar::valueChanged, tip, ocultar);
    connect(Lista1->horizontalScrollBar(), &QScrollBar::valueChanged, tip, ocultar);

    // The tip's own clicks and keys. The release that ends a double click
    // is no new click: it would select the entry again under the launch.
    auto trasDobleClic = std::make_shared<bool>(false);
    connect(IMGDescripcionLarga, &ImagenClic::presionado, this,
            [this, trasDobleClic](Qt::MouseButton boton, const QPoint &pos) {
                *trasDobleClic = false;
                if (boton == Qt::RightButton)
                    MenuListaEn(IMGDescripcionLarga->mapToGlobal(pos));
            });
    connect(IMGDescripcionLarga, &ImagenClic::clic, this, [this, trasDobleClic] {
        if (*trasDobleClic) {
            *trasDobleClic = false;
            return;
        }
        if (IndiceBajoRaton < 0 || IndiceBajoRaton >= Lista1->Cuenta())
            return;
        SeleccionarRom(IndiceBajoRaton);
        Lista1->setFocus(Qt::MouseFocusReason);
    });
    connect(IMGDescripcionLarga, &ImagenClic::dobleClic, this, [this, trasDobleClic] {
        *trasDobleClic = true;
        LanzarDesdeLista();
    });
    connect(IMGDescripcionLarga, &ImagenClic::teclaPulsada, this, [this](int caracter, int) {
        if (caracter == 13)
            LanzarDesdeLista();
    });
}

bool Portada::FiltroTeclasLista(QObject *objeto, QEvent *evento)
{
    if (objeto == this) {
        // A move over the window's own background, not over a control.
        if (evento->type() == QEvent::MouseMove) {
            const auto *raton = static_cast<QMouseEvent *>(evento);
            if (!childAt(raton->position().toPoint()))
                IMGDescripcionLarga->hide();
        }
        return false;
    }

    if (objeto == Lista1) {
        if (evento->type() == QEvent::Hide) {
            IMGDescripcionLarga->hide();
            return false;
        }
        if (evento->type() != QEvent::KeyPress)
            return false;
        // Modifiers make no difference. Enter stops here: a Return let
        // through would reach the window's own Enter and launch twice.
        switch (static_cast<QKeyEvent *>(evento)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            LanzarDesdeLista();
            return true;
        case Qt::Key_Delete:
            Borrar();
            return true;
        case Qt::Key_Insert:
            Describir();
            return true;
        default:
            return false;
        }
    }

    if (objeto == Lista1->viewport()) {
        switch (evento->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const auto *raton = static_cast<QMouseEvent *>(evento);
            if (raton->button() == Qt::RightButton) {
                // The right button never moves the selection; it opens the
                // menu for the entry already selected.
                const int sel = Lista1->FilaSeleccionada();
                if (sel >= 0 && !Lista1->Texto(sel).isEmpty())
                    MenuListaEn(raton->globalPosition().toPoint());
                return true;
            }
            if (evento->type() == QEvent::MouseButtonDblClick && raton->button() == Qt::LeftButton) {
                // The first press of the double click has selected the entry.
                LanzarDesdeLista();
                return true;
            }
            return false;
        }
        case QEvent::MouseButtonRelease:
            return static_cast<QMouseEvent *>(evento)->button() == Qt::RightButton;
        case QEvent::MouseMove: {
            const auto *raton = static_cast<QMouseEvent *>(evento);
            if (raton->buttons() == Qt::NoButton)
                Lista1_MouseMove(raton->position().toPoint());
            return false;
        }
        default:
            return false;
        }
    }
    return false;
}

void Portada::Lista1_MouseMove(const QPoint &posicion)
{
    // The entry under the point, or the nearest one (the last) below the
    // last row; none outside the list.
    QWidget *vista = Lista1->viewport();
    int indice = -1;
    if (vista->rect().contains(posicion) && Lista1->Cuenta() > 0) {
        const int bajo = Lista1->FilaEn(posicion);
        indice = bajo >= 0 ? bajo : Lista1->Cuenta() - 1;
    }
    IndiceBajoRaton = indice;
    if (indice < 0 || indice >= Lista1->Cuenta()) {
        IMGDescripcionLarga->hide();
        return;
    }

    const QString texto = Lista1->Texto(indice);
    const QFontMetrics medidas(font());
    const int ancho = medidas.horizontalAdvance(texto);
    const int alto = medidas.height();
    if (ancho <= Lista1->width()) {
        IMGDescripcionLarga->hide();
        return;
    }

    // Over the list, a little right of its left edge and a little below
    // the top of the hovered row, wide enough for the whole text.
    const int filaArriba = vista->mapTo(Lista1, Lista1->RectFila(indice).topLeft()).y();
    IMGDescripcionLarga->setGeometry(Lista1->x() + Twips(50), Lista1->y() + filaArriba + Twips(20),
                                     ancho + Twips(50), alto + Twips(50));
    IMGDescripcionLarga->raise();
    IMGDescripcionLarga->setText(texto);
    IMGDescripcionLarga->show();
}

void Portada::LanzarDesdeLista()
{
    emit jugarDesdeListaRoms();
    Jugar();
}

void Portada::MenuListaEn(const QPoint &global)
{
    Menu_Lista1->exec(global);
}
