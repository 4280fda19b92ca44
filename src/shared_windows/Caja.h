#pragma once
// The message and input dialog: one skinned modal window with four layouts,
// shown by `Mensaje`, which returns what the user chose.
#include "core/Modulo.h"
#include "shared_windows/Formulario.h"

#include <QMessageBox>
#include <QPixmap>
#include <QString>

#include <optional>

class QLabel;
class QLineEdit;
class BotonImagen;

// The layouts are the TipoMensaje values of Modulo.h: MensajeEntrada (1),
// MensajePregunta (2), MensajeAvisoVolver (3), MensajeAvisoAceptar (4).

// A message that names something from outside the program (a file, a
// folder, a drive, a catalogue entry): the text before the name, the name,
// and the text after it. The message is the three joined.
struct TextoConNombre {
    QString antes;
    QString nombre;
    QString despues;

    QString Unido() const { return antes + nombre + despues; }
};

class Caja : public Formulario
{
    Q_OBJECT

public:
    // `fondo` is the main window's background tile; a null pixmap takes the
    // skin's tile "Fondo".
    explicit Caja(QWidget *propietario = nullptr, const QPixmap &fondo = QPixmap());

    // Client area, and the frame that the layouts' outer heights count
    // (title bar and top border 22 pixels, bottom border 3), all in twips.
    static constexpr int AnchoTwips = 2505;
    static constexpr int AltoTwips = 1650;
    static constexpr int MarcoTwips = (22 + 3) * 15;

    // Lays the window out for `Tipo` (1 to 4) with its texts. Any other type
    // changes nothing and returns false.
    bool Disponer(int Tipo, const QString &Mensaje, const QString &TituloVentana, const QString &Boton1,
                  const QString &Boton2, const QString &MeterEnCajaDeTexto);
    // The same for a message that names something. Where the whole message
    // does not fit its label above the buttons, the name is broken at any
    // character over the lines left and, if it still does not fit,
    // shortened in its middle ("…"), so that its start and its end show.
    bool Disponer(int Tipo, const TextoConNombre &Mensaje, const QString &TituloVentana,
                  const QString &Boton1, const QString &Boton2, const QString &MeterEnCajaDeTexto);

    // The part of the window where `etiqueta`'s text may show: the label
    // within the window, above the buttons and the text field shown below
    // its top.
    QRect AreaDelTexto(const QLabel *etiqueta) const;

    // How the dialog was left: accepted (accept button, or Enter in the text
    // field) with `textoAceptado()`, or by the back arrow (also Escape and
    // the window manager's close). Neither while it is shown.
    bool aceptado() const { return m_aceptado; }
    bool cancelado() const { return m_cancelado; }
    QString textoAceptado() const { return m_textoAceptado; }

    // Controls
    QLabel *Texto1;
    QLabel *Texto2;
    QLineEdit *Casilla;
    BotonImagen *Aceptar2; // released Aceptar2 over pressed Aceptar1
    BotonImagen *Flecha2;  // released Flecha2 over pressed Flecha1
    QLabel *TXT_Aceptar;
    QLabel *TXT_Volver;

public slots:
    // Escape and the window manager's close leave by the back arrow.
    void reject() override;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void Form_Load();
    void Casilla_GotFocus();
    void Casilla_KeyPress();
    void Aceptar2_MouseUp();
    void Flecha2_MouseUp();
    void alturaExterior(int twips);
    bool DisponerTipo(int Tipo, const QString &Mensaje, const QString &TituloVentana, const QString &Boton1,
                      const QString &Boton2, const QString &MeterEnCajaDeTexto);

    bool m_aceptado = false;
    bool m_cancelado = false;
    QString m_textoAceptado;
};

// What the user did with the message dialog: the text field's content
// when it was accepted (accept button, or Enter in the field; empty for the
// layouts without a field), nothing when it was left by the back arrow (or
// Escape, or the window manager's close), went without an answer, or was
// not shown.
using RespuestaCaja = std::optional<QString>;

// Shows the message dialog modally and returns the user's answer once it
// has closed; it also leaves the answer in the shared results `TextoCaja`,
// `Cancelado` and `TextoInicial`. `Boton1` and `Boton2` are the captions under the accept and back
// buttons (usually `TXT_Aceptar` and `TXT_Volver`); `MeterEnCajaDeTexto` is
// the preset text of type 1's field, ignored by the other types. A `Tipo`
// outside 1 to 4 shows nothing and changes nothing.
//
// `propietario` is the window the dialog belongs to; without one it belongs
// to the open modal dialog, else to the main window, else to the active
// window. It is centred over the main window when that is on screen,
// otherwise over its owner, and follows that window when the window
// manager places it only later.
RespuestaCaja Mensaje(int Tipo, const QString &Mensaje, const QString &TituloVentana, const QString &Boton1,
                      const QString &Boton2, const QString &MeterEnCajaDeTexto = QString(),
                      QWidget *propietario = nullptr);

// The same for a message that names something: the name is shown as
// Caja::Disponer says, whole where it fits.
RespuestaCaja Mensaje(int Tipo, const TextoConNombre &Mensaje, const QString &TituloVentana,
                      const QString &Boton1, const QString &Boton2,
                      const QString &MeterEnCajaDeTexto = QString(), QWidget *propietario = nullptr);

// The platform's standard message box with an OK button, its text shown as
// plain text (it may name files and folders), modal over `dueno`.
void CajaPlataforma(QMessageBox::Icon icono, const QString &titulo, const QString &texto,
                    QWidget *dueno = nullptr);
