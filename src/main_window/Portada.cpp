#include "main_window/Portada.h"
#include "main_window/VistaTextos.h"

#include "shared_windows/BotonImagen.h"
#include "shared_windows/Conversion.h"
#include "shared_windows/Fuentes.h"
#include "shared_windows/ImagenClic.h"
#include "shared_windows/Recursos.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFontMetricsF>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegion>

const char *const Portada::NombreFondoVentana = "FondoPortada";

namespace {

QLabel *Etiqueta(QWidget *padre, const QString &nombre, const QRect &lugar, const QString &texto,
                 quint32 colorTexto)
{
    auto *etiqueta = new QLabel(texto, padre);
    // The information line shows ROM names: never taken for rich text.
    etiqueta->setTextFormat(Qt::PlainText);
    etiqueta->setObjectName(nombre);
    etiqueta->setGeometry(lugar);
    etiqueta->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ColorTexto(etiqueta, colorTexto);
    return etiqueta;
}

QLabel *Dibujo(QWidget *padre, const QString &nombre, const QRect &lugar)
{
    auto *dibujo = new QLabel(padre);
    dibujo->setObjectName(nombre);
    dibujo->setGeometry(lugar);
    dibujo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    dibujo->setPixmap(PixmapSkin(QStringLiteral("Portada"), nombre));
    return dibujo;
}

ImagenClic *DibujoClic(QWidget *padre, const QString &nombre, const QRect &lugar, bool conPixmap)
{
    auto *dibujo = new ImagenClic(nombre, padre);
    dibujo->setGeometry(lugar);
    if (conPixmap)
        dibujo->setPixmap(PixmapSkin(QStringLiteral("Portada"), nombre));
    return dibujo;
}

// A pair at (left, top) twips: the released picture of sizeSuelto, the
// pressed one of sizePresionado (twips, width x height).
BotonImagen *Pareja(QWidget *padre, const QString &suelto, const QString &presionado, int left, int top,
                    int anchoSuelto, int altoSuelto, int anchoPresionado, int altoPresionado)
{
    auto *pareja = new BotonImagen(suelto, presionado, padre);
    const QSize tamSuelto(Twips(anchoSuelto), Twips(altoSuelto));
    const QSize tamPresionado(Twips(anchoPresionado), Twips(altoPresionado));
    pareja->setGeometry(QRect(QPoint(Twips(left), Twips(top)), tamSuelto.expandedTo(tamPresionado)));
    pareja->setTamanos(tamSuelto, tamPresionado);
    pareja->setPixmaps(PixmapSkin(QStringLiteral("Portada"), suelto),
                       PixmapSkin(QStringLiteral("Portada"), presionado));
    return pareja;
}

BotonImagen *Pareja(QWidget *padre, const QString &suelto, const QString &presionado, int left, int top,
                    int ancho, int alto)
{
    return Pareja(padre, suelto, presionado, left, top, ancho, alto, ancho, alto);
}

QFrame *Marco(QWidget *padre, const QString &nombre, const QRect &lugar)
{
    auto *marco = new QFrame(padre);
    marco->setObjectName(nombre);
    marco->setGeometry(lugar);
    marco->setFrameShape(QFrame::Box);
    marco->setFrameShadow(QFrame::Plain);
    marco->setLineWidth(1);
    QPalette pal = marco->palette();
    pal.setColor(QPalette::WindowText, ColorBBGGRR(0x808080));
    marco->setPalette(pal);
    marco->setAttribute(Qt::WA_TransparentForMouseEvents);
    return marco;
}

QAction *Elemento(QMenu *menu, const QString &nombre, const QString &texto)
{
    QAction *accion = menu->addAction(texto);
    accion->setObjectName(nombre);
    return accion;
}

} // namespace

Portada::Portada(QWidget *parent) : VentanaPrincipal(parent, Qt::Window | Qt::FramelessWindowHint)
{
    // The pictures are decoded while the fonts are looked up.
    EmpezarSkin();
    setObjectName(QStringLiteral("Portada"));
    setWindowTitle(QStringLiteral("Kelvandor"));
    setFixedSize(Ancho, Alto);
    setMask(QRegion(0, 0, Ancho, Alto));
    setFont(FuenteArial());
    setWindowIcon(QIcon(PixmapSkin(QStringLiteral("Icono"))));
    setMouseTracking(true);
    m_fondoVentana = PixmapSkin(QString::fromLatin1(NombreFondoVentana));

    // Created from the bottom of the stacking order to its top.
    CrearImagenes();
    CrearBotones();
    CrearCaptions();

    // System, emulator and ROM lists. Our own code keeps them in order.
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(false);
    Combo1->setGeometry(RectTwips(480, 4200, 1935, 330));
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->setEditable(false);
    Combo2->setGeometry(RectTwips(480, 4560, 1935, 330));

    Lista1 = new VistaTextos(this);
    Lista1->setObjectName(QStringLiteral("Lista1"));
    Lista1->setGeometry(RectTwips(120, 1320, 2295, 2580));

    CrearCasillaCatalogo();
    CrearVisor();
    CrearTipYMenus();

    ConectarListas();
    ConectarTeclasLista();
    ConectarBotones();
    ConectarZoom();
    ConectarVisor();
    ConectarVistaCatalogo();
    ConectarNovedades();
    EncajarCaptions();
}

void Portada::EncajarCaptions()
{
    // The information and count lines, the play caption and the long-name
    // tip show names and numbers, sized where they are set.
    EncajarTextos(this, {TXT_Info, TXT_InfoRoms, TXT_Boton, IMGDescripcionLarga});
}

// The window's pictures and the TV set with what lies in it.
void Portada::CrearImagenes()
{
    // The background tile that the dialogs repeat. It only holds the
    // picture: its corner would reach into the window, so it is never shown.
    Fondo = Dibujo(this, QStringLiteral("Fondo"), RectTwips(-2520, -2400, 2955, 2955));
    Fondo->hide();
    Picture1 = Dibujo(this, QStringLiteral("Picture1"), RectTwips(1515, 800, 2880, 210));
    Titulo1 = DibujoClic(this, QStringLiteral("Titulo1"), RectTwips(1200, 100, 3600, 675), true);
    Titulo1->setFocusPolicy(Qt::ClickFocus);
    Titulo1->setCursor(CursorMover());

    // The TV set and what lies in it (places relative to the frame).
    Graf_TV = DibujoClic(this, QStringLiteral("Graf_TV"), RectTwips(2520, 1080, 3480, 3360), true);
    Graf_TV->setFocusPolicy(Qt::ClickFocus);
    Graf_Imagen = DibujoClic(Graf_TV, QStringLiteral("Graf_Imagen"), RectTwips(300, 320, 2880, 2160), false);
    Graf_Imagen->setScaledContents(true);
    Graf_Imagen->setCursor(CursorLupa());
    X2 = DibujoClic(Graf_TV, QStringLiteral("X2"), RectTwips(680, 3000, 195, 120), false);
    X3 = DibujoClic(Graf_TV, QStringLiteral("X3"), RectTwips(930, 3000, 195, 120), false);
    X4 = DibujoClic(Graf_TV, QStringLiteral("X4"), RectTwips(1180, 3000, 195, 120), false);
    X5 = DibujoClic(Graf_TV, QStringLiteral("X5"), RectTwips(1440, 3000, 195, 120), false);
    OFF = DibujoClic(Graf_TV, QStringLiteral("OFF"), RectTwips(2680, 3000, 255, 135), false);
    // The factor marker lets a click through to the switch beneath it.
    Boton = Dibujo(Graf_TV, QStringLiteral("Boton"), RectTwips(680, 3000, 195, 120));
    Boton->setAttribute(Qt::WA_TransparentForMouseEvents);
    BotonARR = Dibujo(Graf_TV, QStringLiteral("BotonARR"), RectTwips(3025, 2640, 250, 120));
    TXT_Info = Etiqueta(Graf_TV, QStringLiteral("TXT_Info"), RectTwips(720, 15, 2085, 210),
                        QStringLiteral("Ninguna ROM encontrada"), 0x000000);
    WEB1 = DibujoClic(Graf_TV, QStringLiteral("WEB1"), RectTwips(0, 3120, 480, 210), false);
    WEB1->setText(QStringLiteral("ROMS"));
    WEB1->setCursor(CursorEnlace());
    ColorTexto(WEB1, 0x0000FF);
}

// The frames around the button groups and the picture buttons.
void Portada::CrearBotones()
{
    // Frames around the button groups.
    Shape1 = Marco(this, QStringLiteral("Shape1"), RectTwips(180, 5010, 2130, 510));
    Shape2 = Marco(this, QStringLiteral("Shape2"), RectTwips(3165, 4530, 2310, 1005));

    // Picture buttons.
    Boton1b =
        Pareja(this, QStringLiteral("Boton1b"), QStringLiteral("Boton1a"), 3220, 4600, 450, 150, 420, 150);
    Boton2b =
        Pareja(this, QStringLiteral("Boton2b"), QStringLiteral("Boton2a"), 3220, 4840, 450, 150, 420, 150);
    Boton3b =
        Pareja(this, QStringLiteral("Boton3b"), QStringLiteral("Boton3a"), 3220, 5080, 450, 150, 420, 150);
    Boton4b =
        Pareja(this, QStringLiteral("Boton4b"), QStringLiteral("Boton4a"), 3220, 5320, 450, 150, 420, 150);
    Boton5b =
        Pareja(this, QStringLiteral("Boton5b"), QStringLiteral("Boton5a"), 4500, 5090, 255, 120, 270, 120);
    Boton6b =
        Pareja(this, QStringLiteral("Boton6b"), QStringLiteral("Boton6a"), 4500, 5330, 255, 120, 270, 120);
    BotonA2 =
        Pareja(this, QStringLiteral("BotonA2"), QStringLiteral("BotonA1"), 120, 3960, 450, 150, 420, 150);
    BotonB2 =
        Pareja(this, QStringLiteral("BotonB2"), QStringLiteral("BotonB1"), 1320, 3960, 450, 150, 420, 150);
    JugarB1 = Pareja(this, QStringLiteral("JugarB1"), QStringLiteral("JugarB2"), 2490, 4850, 540, 540);
    D1 = Pareja(this, QStringLiteral("D1"), QStringLiteral("D2"), 5620, 4940, 270, 225);
    E1 = Pareja(this, QStringLiteral("E1"), QStringLiteral("E2"), 5620, 4700, 255, 270);
    BotonC2 =
        Pareja(this, QStringLiteral("BotonC2"), QStringLiteral("BotonC1"), 250, 5080, 450, 150, 420, 150);
    BotonD2 =
        Pareja(this, QStringLiteral("BotonD2"), QStringLiteral("BotonD1"), 250, 5320, 450, 150, 420, 150);
    Menos2a = Pareja(this, QStringLiteral("Menos2a"), QStringLiteral("Menos1a"), 150, 4260, 270, 270);
    Menos2b = Pareja(this, QStringLiteral("Menos2b"), QStringLiteral("Menos1b"), 150, 4600, 270, 270);
    // The dialogs' back arrows share these names with another picture: the
    // skin keeps this window's own pair under the window's name.
    Flecha2 = Pareja(this, QStringLiteral("Flecha2"), QStringLiteral("Flecha1"), 5640, 5160, 465, 465);
}

// The buttons' captions, the play caption, the web link and the ROM count.
void Portada::CrearCaptions()
{
    // Captions of the buttons: black background, texts replaced from the
    // language file except "FAQ".
    struct Caption {
        const char *nombre;
        int l, t, w, h;
        quint32 color;
        const char *texto;
    };
    static const Caption captions[] = {
        {"TXT_Describir", 600, 3930, 645, 210, 0x86F9B7, "Describir"},
        {"TXT_Borrar", 1800, 3930, 465, 210, 0x86F9B7, "Borrar"},
        {"TXT_Configurar", 3740, 4560, 1650, 210, 0x86F9B7, "Configurar emuladores"},
        {"TXT_Opciones", 3740, 4800, 1680, 210, 0x80FF80, "Opciones del programa"},
        {"TXT_Utilidades", 3740, 5040, 690, 210, 0x00FF00, "Utilidades"},
        {"TXT_AcercaDe", 3735, 5280, 675, 210, 0x00C000, "Acerca..."},
        {"TXT_VerAyuda", 780, 5055, 1410, 210, 0x00FF00, "Ver ayuda del emu."},
        {"TXT_VerConfig", 780, 5280, 1455, 210, 0x00C000, "Ver config. del emu."},
        {"TXT_Ayuda", 4850, 5040, 480, 210, 0x00FF00, "Ayuda"},
        {"TXT_FAQ", 4850, 5280, 330, 210, 0x00C000, "FAQ"},
    };
    QLabel *etiquetas[std::size(captions)];
    for (std::size_t i = 0; i < std::size(captions); ++i) {
        const Caption &c = captions[i];
        etiquetas[i] = Etiqueta(this, QString::fromLatin1(c.nombre), RectTwips(c.l, c.t, c.w, c.h),
                                QString::fromUtf8(c.texto), c.color);
        ColorFondo(etiquetas[i], 0x000000);
    }
    TXT_Describir = etiquetas[0];
    TXT_Borrar = etiquetas[1];
    TXT_Configurar = etiquetas[2];
    TXT_Opciones = etiquetas[3];
    TXT_Utilidades = etiquetas[4];
    TXT_AcercaDe = etiquetas[5];
    TXT_VerAyuda = etiquetas[6];
    TXT_VerConfig = etiquetas[7];
    TXT_Ayuda = etiquetas[8];
    TXT_FAQ = etiquetas[9];

    // The play caption spans the play button's width, centred under it, so
    // that every language's word shows whole.
    TXT_Boton =
        Etiqueta(this, QStringLiteral("TXT_Boton"), RectTwips(2490, 5400, 540, 210), SinTextoJugar, 0xFFFFFF);
    TXT_Boton->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    WEB2 = DibujoClic(this, QStringLiteral("WEB2"), RectTwips(2540, 4545, 345, 210), false);
    WEB2->setText(QStringLiteral("WEB"));
    WEB2->setCursor(CursorEnlace());
    ColorTexto(WEB2, 0x0000FF);

    TXT_InfoRoms = Etiqueta(this, QStringLiteral("TXT_InfoRoms"), RectTwips(120, 1125, 2250, 195),
                            QStringLiteral("..."), 0xFFFFC0);
    ColorFondo(TXT_InfoRoms, 0x000000);
    TXT_InfoRoms->setFont(FuenteTerminal());
}

// The catalogue view box, its caption and the lower OFF light.
void Portada::CrearCasillaCatalogo()
{
    // Catalogue view box and its caption.
    Check1 = new QCheckBox(QStringLiteral("DB"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(RectTwips(5640, 4460, 200, 255));
    ColorTexto(Check1, 0xFFFFFF);
    ColorFondo(Check1, 0x000000);
    {
        // The box itself is white: its tick is drawn black, while the box's
        // text stays white.
        QPalette pal = Check1->palette();
        pal.setColor(QPalette::Text, ColorBBGGRR(0x000000));
        Check1->setPalette(pal);
    }
    TXT_dB = Etiqueta(this, QStringLiteral("TXT_dB"), RectTwips(5895, 4515, 195, 210), QStringLiteral("dB"),
                      0xC0FFC0);

    // The lower OFF light lies over the frame's OFF switch.
    BotonABJ = Dibujo(this, QStringLiteral("BotonABJ"), RectTwips(5195, 4075, 280, 130));
    BotonABJ->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// The text viewer and its buttons.
void Portada::CrearVisor()
{
    // The text viewer covers the lists and the snapshot while it is shown.
    Editor = new QPlainTextEdit(this);
    Editor->setObjectName(QStringLiteral("Editor"));
    Editor->setGeometry(RectTwips(120, 1080, 5895, 4035));
    Editor->setFont(FuenteTerminal());
    // A text file's tabs stop every eight columns, as in a terminal.
    Editor->setTabStopDistance(8 * QFontMetricsF(Editor->font()).horizontalAdvance(QLatin1Char(' ')));
    Editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    Editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FlechaE2 = Pareja(this, QStringLiteral("FlechaE2"), QStringLiteral("FlechaE1"), 120, 5140, 465, 465);
    Edit2 = Pareja(this, QStringLiteral("Edit2"), QStringLiteral("Edit1"), 4920, 5140, 510, 495);
    BlocDeNotas2 =
        Pareja(this, QStringLiteral("BlocDeNotas2"), QStringLiteral("BlocDeNotas1"), 5520, 5140, 510, 495);
}

// The long-name tip and the pop-up menus.
void Portada::CrearTipYMenus()
{
    // The long-name tip, above everything when shown.
    IMGDescripcionLarga =
        DibujoClic(this, QStringLiteral("IMGDescripcionLarga"), RectTwips(120, 1320, 2295, 240), false);
    IMGDescripcionLarga->setFocusPolicy(Qt::ClickFocus);
    ColorFondo(IMGDescripcionLarga, 0xC0FFFF);
    ColorTexto(IMGDescripcionLarga, ColorTextoVentana);
    IMGDescripcionLarga->hide();

    // Pop-up menus.
    Menu_Lista1 = new QMenu(this);
    Menu_Lista1->setObjectName(QStringLiteral("Menu_Lista1"));
    Menu_Describir =
        Elemento(Menu_Lista1, QStringLiteral("Menu_Describir"), QStringLiteral("Poner una &descripción"));
    Menu_Borrar = Elemento(Menu_Lista1, QStringLiteral("Menu_Borrar"), QStringLiteral("&Borrar la ROM"));
    Menu_Parametros = Elemento(Menu_Lista1, QStringLiteral("Menu_Parametros"),
                               QStringLiteral("&Añadir parámetros específicos"));

    Menu_Graf_Imagen = new QMenu(this);
    Menu_Graf_Imagen->setObjectName(QStringLiteral("Menu_Graf_Imagen"));
    Menu_ZoomX2 = Elemento(Menu_Graf_Imagen, QStringLiteral("Menu_ZoomX2"), QStringLiteral("Zoom x&2"));
    Menu_ZoomX3 = Elemento(Menu_Graf_Imagen, QStringLiteral("Menu_ZoomX3"), QStringLiteral("Zoom x&3"));
    Menu_ZoomX4 = Elemento(Menu_Graf_Imagen, QStringLiteral("Menu_ZoomX4"), QStringLiteral("Zoom x&4"));
    Menu_ZoomX5 = Elemento(Menu_Graf_Imagen, QStringLiteral("Menu_ZoomX5"), QStringLiteral("Zoom x&5"));
    Menu_OFF = Elemento(Menu_Graf_Imagen, QStringLiteral("Menu_OFF"), QStringLiteral("&OFF"));
}

void Portada::paintEvent(QPaintEvent *)
{
    QPainter pintor(this);
    pintor.fillRect(rect(), Qt::black);
    if (!m_fondoVentana.isNull())
        pintor.drawPixmap(0, 0, m_fondoVentana);
}
