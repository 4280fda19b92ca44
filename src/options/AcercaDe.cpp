/*
 * Builds the about box's controls at fixed twip positions, with default captions that
 * AbrirAcercaDe replaces from the language texts in use. The three link labels share one pair of
 * handlers: a press recolours the label, and a release restores its colour, builds the target with
 * DestinoEnlace and hands it to the desktop only when DireccionSegura accepts it. The back arrow
 * and the title bar's close button both end in Descargar. A single box is kept in g_acercaDe and
 * reached through acercaDe, with the main window as owner.
 */
#include "options/AcercaDe.h"

#include "core/Modulo.h"
#include "platform/Escritorio.h"
#include "shared_windows/BotonImagen.h"
#include "shared_windows/Caja.h"
#include "shared_windows/Conversion.h"
#include "shared_windows/Fuentes.h"
#include "shared_windows/ImagenClic.h"
#include "shared_windows/Recursos.h"
#include "shared_windows/Unica.h"
#include "shared_windows/VentanaPrincipal.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFrame>
#include <QLabel>

#include <algorithm>

namespace {

// The one about box, handed out by acercaDe and loaded on first use.
Unica<AcercaDe> g_acercaDe;

// Link text colours, given in the BBGGRR form that ColorTexto takes: the first is shown at rest
// and after a release, the second while the link is held down.
constexpr quint32 RojoEnlace = 0x0000FF;
constexpr quint32 AmarilloEnlace = 0x00FFFF;

const QString Correo = QStringLiteral("kv@example.org");
const QString Web = QStringLiteral("www.example.org");
const QString Redireccion = QStringLiteral("http://example.net/kv");

} // namespace

// Captions set here are only defaults; AbrirAcercaDe overwrites the title, the back caption and,
// when the language has them, the licence note and credit line.
AcercaDe::AcercaDe(QWidget *propietario) : VentanaDialogo("AcercaDe", AnchoTwips, AltoTwips, propietario)
{
    setWindowTitle(QStringLiteral("Acerca de..."));

    Texto1 = Etiqueta("Texto1", 120, 120, 1695, 375, QStringLiteral("Kelvandor"), 0xFFFFFF);
    // The name gets a 21-pixel bold copy of the dialog's font and no wrapping, so it stays on one
    // line inside its fixed rectangle.
    QFont grande = font();
    grande.setPixelSize(21);
    grande.setBold(true);
    Texto1->setFont(grande);
    Texto1->setWordWrap(false);
    Texto2 = Etiqueta("Texto2", 120, 555, 735, 255, QStringLiteral("v0.1"), 0xC0FFC0);
    Label1 = Etiqueta("Label1", 840, 600, 855, 255, QStringLiteral("Freeware"), 0xC0FFFF);

    Logotipo = new QLabel(this);
    Logotipo->setObjectName(QStringLiteral("Logotipo"));
    Logotipo->setGeometry(RectTwips(1920, 240, 550, 550));
    Logotipo->setPixmap(PixmapSkin(QStringLiteral("Logotipo")));

    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setGeometry(RectTwips(120, 1080, 2355, 2295));
    Shape1->setFrameShape(QFrame::Box);
    Shape1->setLineWidth(1);
    // A box frame draws its line in the palette's WindowText colour, so that colour is set in a
    // copy of the frame's palette and then applied.
    QPalette marco = Shape1->palette();
    marco.setColor(QPalette::WindowText, ColorBBGGRR(0xFFFFFF));
    Shape1->setPalette(marco);

    Texto3 = Etiqueta("Texto3", 190, 1200, 2295, 495,
                      QStringLiteral("Front-end de emuladores del equipo de Kelvandor"), 0xFFFFFF);
    TXT_IRC = Etiqueta("TXT_IRC", 240, 1800, 480, 210, QStringLiteral("IRC:"), 0xC0FFFF);
    TXT_Apodo = Etiqueta("TXT_Apodo", 720, 1800, 1700, 210, QStringLiteral("kelvandor"), 0xFFFFFF);
    TXT_ICQ = Etiqueta("TXT_ICQ", 240, 2040, 480, 210, QStringLiteral("Matrix:"), 0xC0FFFF);
    TXT_NoICQ =
        Etiqueta("TXT_NoICQ", 720, 2040, 1700, 210, QStringLiteral("@kelvandor:example.org"), 0xFFFFFF);

    // Each link is an ImagenClic, not a plain label, because the handlers need press and release
    // signals; the font is a bold, underlined copy of the dialog's font.
    auto enlace = [this](const char *nombre, int left, int top, int width, int height, const QString &texto) {
        auto *e = new ImagenClic(QString::fromLatin1(nombre), this);
        e->setGeometry(RectTwips(left, top, width, height));
        e->setText(texto);
        QFont f = font();
        f.setBold(true);
        f.setUnderline(true);
        e->setFont(f);
        ColorTexto(e, RojoEnlace);
        e->setCursor(CursorEnlace());
        // As wide as its address, which may be longer than its place.
        e->resize(std::max(e->width(), e->sizeHint().width()), e->height());
        // The lambdas capture the label, so one pair of handlers can tell the three links apart.
        connect(e, &ImagenClic::presionado, this, [this, e] { Enlace_MouseDown(e); });
        connect(e, &ImagenClic::soltado, this, [this, e] { Enlace_MouseUp(e); });
        return e;
    };
    Link_Correo1 = enlace("Link_Correo1", 240, 2400, 1470, 210, Correo);
    Link_Web1 = enlace("Link_Web1", 240, 2760, 1845, 210, Web);
    Link_Redir = enlace("Link_Redir", 240, 3000, 1965, 210, Redireccion);

    Flecha2 = Pareja("Flecha2", "Flecha1", 195, 3600, 615, 375);
    TXT_Volver = Etiqueta("TXT_Volver", 120, 4040, 720, 210, QStringLiteral("Volver"), 0xC0FFC0,
                          Qt::AlignHCenter | Qt::AlignTop);
    connect(Flecha2, &BotonImagen::soltado, this, [this] { Flecha2_MouseUp(); });
}

// For example, the mail link's text becomes "mailto:" followed by that text, while the web and
// redirect links return their text unchanged.
QString AcercaDe::DestinoEnlace(const ImagenClic *enlace) const
{
    if (enlace == Link_Correo1)
        return QStringLiteral("mailto:") + enlace->text();
    return enlace->text();
}

void AcercaDe::Enlace_MouseDown(ImagenClic *enlace)
{
    ColorTexto(enlace, AmarilloEnlace);
}

void AcercaDe::Enlace_MouseUp(ImagenClic *enlace)
{
    ColorTexto(enlace, RojoEnlace);
    // Pending events run before the check, so the label is repainted in its rest colour before a
    // warning box or the desktop takes over.
    QCoreApplication::processEvents();
    // Only web and mail addresses are handed to the desktop; whether it
    // could open one is the desktop's business.
    const QString destino = DestinoEnlace(enlace);
    // An empty result from DireccionSegura means the target is refused: a warning built from the
    // language's texts, using this box's back caption, is shown and nothing is opened.
    if (DireccionSegura(destino).isEmpty()) {
        const Modulo &m = modulo();
        Mensaje(MensajeAvisoVolver, m.Msg_WebNoValida1, m.Msg_WebNoValida0, m.TXT_Aceptar, TXT_Volver->text(),
                QString(), this);
        return;
    }
    AbrirDireccion(destino);
}

void AcercaDe::Flecha2_MouseUp()
{
    Descargar();
}

void AcercaDe::reject()
{
    Flecha2_MouseUp();
}

AcercaDe *acercaDe()
{
    // The main window is passed as owner each time; Unica keeps the instance once it is created.
    return g_acercaDe.Obtener(ventanaPrincipal());
}

void AbrirAcercaDe()
{
    const Modulo &m = modulo();
    AcercaDe *a = acercaDe();
    a->setWindowTitle(m.TXT_AcercaDe);
    // Captions are set again at every opening, so a language switched since the last showing
    // appears.
    a->TXT_Volver->setText(m.TXT_Volver);
    // The licence note and the credit line in the language in use; a
    // language file without them leaves the box's own.
    if (!m.TXT_Licencia.isEmpty())
        a->Label1->setText(m.TXT_Licencia);
    if (!m.TXT_Creditos.isEmpty())
        a->Texto3->setText(m.TXT_Creditos);
    // Called only after every caption is in place, so it works on the texts that will be shown.
    EncajarTextos(a);
    // Modal: control returns here only when the box is closed.
    a->exec();
}
