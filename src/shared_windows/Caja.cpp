/*
 * A modal message box for asking for text, asking a question, or giving a notice with a single
 * button, laid out in twips over a background picture. Disponer shows or hides the field, labels
 * and picture buttons for the chosen type, moves them, and sets the dialog's height. When the
 * message carries a name, the name is wrapped and, if needed, shortened in its middle until it
 * fits the space above the controls. Mensaje picks an owner, centres the dialog and runs it
 * modally. It returns the accepted text and also writes the answer into the shared Modulo fields.
 */
#include "shared_windows/Caja.h"

#include "core/Modulo.h"
#include "shared_windows/BotonImagen.h"
#include "shared_windows/Conversion.h"
#include "shared_windows/FiltroEventos.h"
#include "shared_windows/Fuentes.h"
#include "shared_windows/Modal.h"
#include "shared_windows/VentanaPrincipal.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTextLayout>

#include <initializer_list>

namespace {

// The lines `texto` takes in `ancho` pixels of `fuente`: broken between
// words where it can, anywhere within a word longer than a line (a name
// without blanks). Blanks at a break are dropped.
QStringList Renglones(const QString &texto, const QFont &fuente, int ancho)
{
    QStringList renglones;
    QTextOption opcion;
    opcion.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (const QString &parrafo : texto.split(QLatin1Char('\n'))) {
        QTextLayout disposicion(parrafo, fuente);
        disposicion.setTextOption(opcion);
        disposicion.beginLayout();
        const qsizetype antes = renglones.size();
        // The line's textStart and textLength are known only once its width has been set, so the
        // text is cut after setLineWidth.
        for (QTextLine linea = disposicion.createLine(); linea.isValid(); linea = disposicion.createLine()) {
            linea.setLineWidth(ancho);
            QString renglon = parrafo.mid(linea.textStart(), linea.textLength());
            // Only trailing spaces are chopped; other blanks at a break stay.
            while (renglon.endsWith(QLatin1Char(' ')))
                renglon.chop(1);
            renglones << renglon;
        }
        disposicion.endLayout();
        // A paragraph that produced no line still counts as one empty line, so blank lines between
        // paragraphs are kept.
        if (renglones.size() == antes)
            renglones << QString();
    }
    return renglones;
}

// True when `texto`, laid out as `etiqueta` lays it out, lies within `area`
// (window coordinates).
bool Cabe(const QLabel *etiqueta, const QRect &area, const QString &texto)
{
    // The alignment and wrap flags are combined so the measurement breaks the text as the label
    // would; the result is then moved by the label's position into window coordinates.
    const int banderas = int(etiqueta->alignment()) | (etiqueta->wordWrap() ? int(Qt::TextWordWrap) : 0);
    const QRect ocupa = QFontMetrics(etiqueta->font())
                            .boundingRect(QRect(QPoint(0, 0), etiqueta->size()), banderas, texto)
                            .translated(etiqueta->pos());
    return area.contains(ocupa);
}

// The message `t` as `etiqueta` can show it within `area`: whole when it
// fits; else with its lines broken anywhere a word is longer than a line;
// else with the widest name shortened in its middle that fits.
QString TextoQueCabe(const QLabel *etiqueta, const QRect &area, const TextoConNombre &t)
{
    const QString entero = t.Unido();
    // With no name there is nothing to shorten, so the text is returned whole even when it does
    // not fit.
    if (t.nombre.isEmpty() || Cabe(etiqueta, area, entero))
        return entero;
    const QFont fuente = etiqueta->font();
    // The width runs from the label's left edge to the area's right edge: with an area right edge
    // of 399 and a label at x 8, lines are broken at 392 pixels.
    const int ancho = area.right() + 1 - etiqueta->x();
    auto partido = [&](const QString &nombre) {
        return Renglones(t.antes + nombre + t.despues, fuente, ancho).join(QLatin1Char('\n'));
    };
    const QString roto = partido(t.nombre);
    if (Cabe(etiqueta, area, roto))
        return roto;

    const QFontMetrics medidas(fuente);
    auto acortado = [&](int pixeles) {
        const QString nombre = medidas.elidedText(t.nombre, Qt::ElideMiddle, pixeles);
        return partido(nombre.isEmpty() ? QString(QChar(0x2026)) : nombre);
    };
    // The ellipsis-only version is the fallback, so the result is never worse than that even when
    // no width fits.
    QString mejor = acortado(0);
    // This is a binary search over the name's pixel width, from 1 up to its full advance. For a
    // name 300 pixels wide it tries 150, then 225 if 150 fits or 75 if not, and keeps the widest
    // version that fits. It assumes that a narrower name never fits worse.
    int bajo = 1;
    int alto = medidas.horizontalAdvance(t.nombre);
    while (bajo <= alto) {
        const int medio = bajo + (alto - bajo) / 2;
        const QString prueba = acortado(medio);
        if (Cabe(etiqueta, area, prueba)) {
            mejor = prueba;
            bajo = medio + 1;
        } else {
            alto = medio - 1;
        }
    }
    return mejor;
}

} // namespace

Caja::Caja(QWidget *propietario, const QPixmap &fondo)
    : Formulario("Caja", AnchoTwips, AltoTwips, propietario, {}, fondo)
{
    // This title is a placeholder; every type of Disponer sets the real one.
    setWindowTitle(QStringLiteral("-= Titulo =-"));

    Texto1 = Etiqueta("Texto1", 120, 90, 2205, 435, QString(), 0xFFFFFF);
    Texto2 = Etiqueta("Texto2", 120, 120, 2415, 855, QString(), 0x8080FF);
    Texto2->setFont(FuenteCourier());

    // The filter lets eventFilter see the field's focus and Enter key before the field itself
    // does.
    Casilla = new QLineEdit(this);
    Casilla->setObjectName(QStringLiteral("Casilla"));
    Casilla->setGeometry(RectTwips(120, 600, 2295, 285));
    Casilla->installEventFilter(this);

    Aceptar2 = Pareja("Aceptar2", "Aceptar1", 180, 960, 465, 405);
    Flecha2 = Pareja("Flecha2", "Flecha1", 850, 975, 615, 375);
    // Only the release of a picture button gives an answer, never the press.
    connect(Aceptar2, &BotonImagen::soltado, this, [this] { Aceptar2_MouseUp(); });
    connect(Flecha2, &BotonImagen::soltado, this, [this] { Flecha2_MouseUp(); });

    TXT_Aceptar = Etiqueta("TXT_Aceptar", 120, 1395, 525, 210, QStringLiteral("Aceptar"), 0xC0FFC0,
                           Qt::AlignHCenter | Qt::AlignTop);
    TXT_Volver = Etiqueta("TXT_Volver", 870, 1395, 650, 210, QStringLiteral("Volver"), 0xC0FFC0,
                          Qt::AlignHCenter | Qt::AlignTop);

    // The answer flags start cleared, so reject can tell a first close from a later one.
    Form_Load();
}

void Caja::Form_Load()
{
    // The dialog starts with no answer.
    m_aceptado = false;
    m_cancelado = false;
    m_textoAceptado.clear();
}

void Caja::alturaExterior(int twips)
{
    // The given height is the outer height, frame included; MarcoTwips is taken off to get the
    // client height.
    setFixedSize(Twips(AnchoTwips), Twips(twips - MarcoTwips));
}

bool Caja::Disponer(int Tipo, const QString &Mensaje, const QString &TituloVentana, const QString &Boton1,
                    const QString &Boton2, const QString &MeterEnCajaDeTexto)
{
    // An unknown type returns false before any label is fitted.
    if (!DisponerTipo(Tipo, Mensaje, TituloVentana, Boton1, Boton2, MeterEnCajaDeTexto))
        return false;
    EncajarTextos(this, {Texto1, Texto2});
    return true;
}

bool Caja::DisponerTipo(int Tipo, const QString &Mensaje, const QString &TituloVentana, const QString &Boton1,
                        const QString &Boton2, const QString &MeterEnCajaDeTexto)
{
    switch (Tipo) {
    // The input type keeps both buttons and the field, which is filled with the starting text and
    // given the focus.
    case MensajeEntrada:
        Texto1->setText(Mensaje);
        Texto2->hide();
        setWindowTitle(TituloVentana);
        Casilla->setText(MeterEnCajaDeTexto);
        TXT_Aceptar->setText(Boton1);
        TXT_Volver->setText(Boton2);
        Casilla->setFocus(Qt::OtherFocusReason);
        return true;

    // The question type has no field, so the buttons and their captions move up and the dialog
    // gets shorter.
    case MensajePregunta:
        Texto1->setText(Mensaje);
        Texto2->hide();
        Casilla->hide();
        setWindowTitle(TituloVentana);
        Aceptar2->move(Aceptar2->x(), Twips(625));
        Flecha2->move(Flecha2->x(), Twips(640));
        TXT_Aceptar->move(TXT_Aceptar->x(), Twips(1075));
        TXT_Volver->move(TXT_Volver->x(), Twips(1075));
        alturaExterior(1730);
        TXT_Aceptar->setText(Boton1);
        TXT_Volver->setText(Boton2);
        return true;

    // The notice with only the back button puts the message in Texto2, which keeps its own colour,
    // and enlarges and moves the back picture. TXT_Volver keeps its height.
    case MensajeAvisoVolver:
        Casilla->hide();
        Aceptar2->hide();
        TXT_Aceptar->hide();
        alturaExterior(1900);
        Flecha2->setGeometry(RectTwips(150, 840, 795, 480));
        TXT_Volver->setGeometry(Twips(180), Twips(1270), Twips(585), TXT_Volver->height());
        Texto2->setText(Mensaje);
        setWindowTitle(TituloVentana);
        Texto1->hide();
        TXT_Aceptar->setText(Boton1);
        TXT_Volver->setText(Boton2);
        return true;

    // The notice with only the accept button also uses Texto2, but repaints it white, where the
    // constructor gave it 0x8080FF.
    case MensajeAvisoAceptar:
        Casilla->hide();
        Flecha2->hide();
        TXT_Volver->hide();
        alturaExterior(1900);
        Aceptar2->setGeometry(Twips(180), Twips(820), Twips(465), Aceptar2->height());
        TXT_Aceptar->setGeometry(Twips(120), Twips(1255), Twips(525), TXT_Aceptar->height());
        TXT_Aceptar->setText(Boton1);
        ColorTexto(Texto2, 0xFFFFFF);
        Texto2->setText(Mensaje);
        setWindowTitle(TituloVentana);
        Texto1->hide();
        TXT_Volver->setText(Boton2);
        return true;

    default:
        return false;
    }
}

bool Caja::Disponer(int Tipo, const TextoConNombre &Mensaje, const QString &TituloVentana,
                    const QString &Boton1, const QString &Boton2, const QString &MeterEnCajaDeTexto)
{
    // The joined text is laid out first so every control has its final place before AreaDelTexto
    // measures the free space.
    if (!Disponer(Tipo, Mensaje.Unido(), TituloVentana, Boton1, Boton2, MeterEnCajaDeTexto))
        return false;
    // This picks the same label that DisponerTipo filled for each type.
    QLabel *etiqueta = Tipo == MensajeEntrada || Tipo == MensajePregunta ? Texto1 : Texto2;
    etiqueta->setText(TextoQueCabe(etiqueta, AreaDelTexto(etiqueta), Mensaje));
    return true;
}

QRect Caja::AreaDelTexto(const QLabel *etiqueta) const
{
    // The area starts as the label clipped to the dialog. Its bottom is then raised above each
    // control that starts lower than the label and overlaps it horizontally: with the label at y 8
    // and the field's top at 40, the bottom becomes 39.
    QRect area = etiqueta->geometry() & rect();
    for (const QWidget *debajo :
         std::initializer_list<const QWidget *>{Casilla, Aceptar2, Flecha2, TXT_Aceptar, TXT_Volver}) {
        const QRect r = debajo->geometry();
        // isHidden is tested rather than isVisible because the dialog is not shown yet, and
        // isVisible would count every child as invisible.
        if (!debajo->isHidden() && r.top() > etiqueta->y() && r.top() <= area.bottom()
            && r.left() <= area.right() && r.right() >= area.left())
            area.setBottom(r.top() - 1);
    }
    return area;
}

void Caja::Casilla_GotFocus()
{
    // The whole text selected with the caret at its start: typing replaces it.
    const int largo = Casilla->text().size();
    // Selecting from the end with a negative length runs the selection backwards, and that is what
    // leaves the caret at position 0.
    Casilla->setSelection(largo, -largo);
}

void Caja::Casilla_KeyPress()
{
    // In the types without the field, its text was never set, so accepting still yields an answer,
    // just an empty one.
    m_textoAceptado = Casilla->text();
    m_aceptado = true;
    done(QDialog::Accepted);
}

void Caja::Aceptar2_MouseUp()
{
    m_textoAceptado = Casilla->text();
    m_aceptado = true;
    done(QDialog::Accepted);
}

void Caja::Flecha2_MouseUp()
{
    m_cancelado = true;
    done(QDialog::Rejected);
}

void Caja::reject()
{
    // Escape and closing the window end up here. The first time, they count as pressing the back
    // button, so the dialog is marked cancelled. Flecha2_MouseUp calls done rather than reject, so
    // this does not recurse.
    if (!m_aceptado && !m_cancelado)
        Flecha2_MouseUp();
    else
        QDialog::reject();
}

bool Caja::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == Casilla) {
        if (evento->type() == QEvent::FocusIn) {
            // The whole text is selected again each time the field gains focus.
            Casilla_GotFocus();
        } else if (evento->type() == QEvent::KeyPress) {
            const auto *tecla = static_cast<QKeyEvent *>(evento);
            if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
                // Enter ends the dialog here and goes no further.
                Casilla_KeyPress();
                return true;
            }
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

RespuestaCaja Mensaje(int Tipo, const QString &Mensaje, const QString &TituloVentana, const QString &Boton1,
                      const QString &Boton2, const QString &MeterEnCajaDeTexto, QWidget *propietario)
{
    // With an empty name, TextoQueCabe returns the message whole without shortening it.
    return ::Mensaje(Tipo, TextoConNombre{Mensaje, QString(), QString()}, TituloVentana, Boton1, Boton2,
                     MeterEnCajaDeTexto, propietario);
}

RespuestaCaja Mensaje(int Tipo, const TextoConNombre &Mensaje, const QString &TituloVentana,
                      const QString &Boton1, const QString &Boton2, const QString &MeterEnCajaDeTexto,
                      QWidget *propietario)
{
    // A type outside the MensajeEntrada to MensajeAvisoAceptar range builds no dialog and gives no
    // answer.
    if (Tipo < MensajeEntrada || Tipo > MensajeAvisoAceptar)
        return std::nullopt;

    QWidget *principal = ventanaPrincipal();
    // The owner falls back to the active modal widget, then the main window, then the active
    // window, and may still end up null.
    if (!propietario)
        propietario = QApplication::activeModalWidget();
    if (!propietario)
        propietario = principal;
    if (!propietario)
        propietario = QApplication::activeWindow();

    Modulo &m = modulo();
    // QPointer goes null if the dialog is deleted while it runs, which the move filter below
    // depends on.
    QPointer<Caja> caja = new Caja(propietario);
    // Cancelado is cleared for each dialog, so it reports only this one.
    m.Cancelado = 0;
    if (Tipo == MensajeEntrada || Tipo == MensajePregunta)
        m.TextoInicial = caja->Casilla->text();
    caja->Disponer(Tipo, Mensaje, TituloVentana, Boton1, Boton2, MeterEnCajaDeTexto);

    // Centred over the main window when it is on screen, else over the owner,
    // else on the screen; always whole on the screen. The owner's frame
    // stands in for the dialog's own until it is shown.
    QWidget *centro = (principal && principal->isVisible()) ? principal : propietario;
    QRect sobre;
    if (centro && centro->isVisible())
        sobre = centro->window()->geometry();
    else if (QScreen *pantalla = QGuiApplication::primaryScreen())
        sobre = pantalla->availableGeometry();
    // When no window is visible and there is no primary screen, the area stays invalid and the
    // dialog is not centred.
    if (sobre.isValid())
        CentrarEnPantalla(caja, sobre, propietario);
    if (centro && centro->isVisible()) {
        // A window just shown (the main window during the start-up) may be
        // placed by the window manager only after the dialog is up: the
        // dialog follows it to where it lands.
        QWidget *ventana = centro->window();
        // The filter is a child of the dialog and goes away with it. It returns false so the
        // window's own moves and resizes still reach it, and it checks caja in case the dialog is
        // already gone.
        auto *seguir = new FiltroEventos(
            [caja, ventana, propietario](QObject *, QEvent *evento) {
                if (caja && (evento->type() == QEvent::Move || evento->type() == QEvent::Resize))
                    CentrarEnPantalla(caja, ventana->geometry(), propietario);
                return false;
            },
            caja);
        ventana->installEventFilter(seguir);
    }

    // The answer goes to the shared results as well.
    const RespuestaCaja respuesta = EjecutarModal(caja.data(), [&m](Caja &c) -> RespuestaCaja {
        if (c.cancelado())
            m.Cancelado = 1;
        if (!c.aceptado())
            return std::nullopt;
        m.TextoCaja = c.textoAceptado();
        return c.textoAceptado();
    });
    QCoreApplication::processEvents();
    return respuesta;
}

void CajaPlataforma(QMessageBox::Icon icono, const QString &titulo, const QString &texto, QWidget *dueno)
{
    auto *caja = new QMessageBox(icono, titulo, texto, QMessageBox::Ok, dueno);
    // Plain text keeps any markup in the message from being interpreted.
    caja->setTextFormat(Qt::PlainText);
    EjecutarModal(caja);
}
