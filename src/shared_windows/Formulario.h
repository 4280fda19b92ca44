#pragma once
// What every skinned dialog shares: a fixed client area given in twips, the
// form font, the background tile repeated over the client area, and labels
// and picture pairs placed in twips.
#include <QDialog>
#include <QPixmap>
#include <QString>

class QLabel;
class BotonImagen;

// Places the top-level window `ventana` with its client area centred over
// `sobre` (global coordinates), then moves it as little as needed to keep it
// whole, frame included, inside the available area of the screen under the
// centre of `sobre`. Before `ventana` is first shown its frame is not known:
// the frame of `muestra` (a shown window with a frame) stands in for it.
void CentrarEnPantalla(QWidget *ventana, const QRect &sobre, const QWidget *muestra = nullptr);

class Formulario : public QDialog
{
    Q_OBJECT

public:
    // `anchoTwips` x `altoTwips` is the client area. The window has a title
    // bar and the `botones` asked for (close button, system menu...).
    // `fondo` is the tile; a null pixmap takes the skin's "Fondo".
    Formulario(const char *nombre, int anchoTwips, int altoTwips, QWidget *propietario,
               Qt::WindowFlags botones = {}, const QPixmap &fondo = QPixmap());

    // Unloads the window: ends its modal run, hides it and deletes it once
    // control is back in the event loop. From then on it counts as
    // unloaded, so the next use of its accessor loads a fresh one. A second
    // call does nothing.
    void Descargar();
    bool Descargado() const { return m_descargado; }

protected:
    // Run once by Descargar, before the window goes.
    virtual void Form_Unload() {}

    // A label placed in twips, with its text colour; it wraps its words
    // unless the window asked for clipped labels.
    QLabel *Etiqueta(const char *nombre, int left, int top, int width, int height, const QString &texto,
                     quint32 color, Qt::Alignment alineacion = Qt::AlignLeft | Qt::AlignTop);
    // Labels made from now on clip their text instead of wrapping it.
    void EtiquetasSinAjuste() { m_ajustarEtiquetas = false; }

    // A picture pair placed in twips: released picture over pressed one,
    // this window's own pictures where the skin has them.
    BotonImagen *Pareja(const char *suelto, const char *presionado, int left, int top, int width, int height);

    void paintEvent(QPaintEvent *evento) override;

private:
    QPixmap m_fondo;
    bool m_ajustarEtiquetas = true;
    bool m_descargado = false;
};
