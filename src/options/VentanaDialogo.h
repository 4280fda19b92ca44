#pragma once
// What the options, utilities and about dialogs share: a fixed window with a
// title bar and close button, the main window's background tile repeated
// over the client area, and the way it unloads itself.
#include <QDialog>
#include <QPixmap>
#include <QString>

#include <functional>

class QLabel;
class BotonImagen;

class VentanaDialogo : public QDialog
{
    Q_OBJECT

public:
    // `anchoTwips` x `altoTwips` is the client area.
    VentanaDialogo(const char *nombre, int anchoTwips, int altoTwips, QWidget *propietario);

    // Unloads the window: ends its modal run and deletes it once control is
    // back in the event loop. `alDescargar` (set by the accessor) forgets it
    // at once, so the next use loads a fresh one.
    void Descargar();

protected:
    // A label placed in twips, word-wrapped, with its text colour.
    QLabel *Etiqueta(const char *nombre, int left, int top, int width, int height,
                     const QString &texto, quint32 color,
                     Qt::Alignment alineacion = Qt::AlignLeft | Qt::AlignTop);
    // A picture pair placed in twips: released picture over pressed one.
    BotonImagen *Pareja(const char *suelto, const char *presionado, int left, int top,
                        int width, int height);

    void paintEvent(QPaintEvent *evento) override;

public:
    // Called once by Descargar, before the window goes.
    std::function<void()> alDescargar;

private:
    QPixmap m_fondo;
    bool m_descargado = false;
};
