/*
 * Builds and runs the second configuration dialog for one system and emulator pair. The
 * constructor places frames, labels, fields, browse buttons and boxes at fixed twip positions and
 * wires their handlers. It then loads the pair's record from the configured catalogue when the
 * pair is already there. AbrirConfiguracion2 unloads any loaded instance, obtains a fresh one
 * through the single-instance holder, sets the captions and the layout for the system's class,
 * centres the dialog and runs it modally. Browse buttons fill fields through the shared Examinar
 * dialog. Saving validates the fields, reads web-address lines from the full catalogue and writes
 * the record with GrabarEmulador; it then announces the saved pair through novedades() and unloads
 * both steps, while the back arrow unloads only this step.
 */
#include "catalogue_config/Configuracion2.h"

#include "catalogue_config/Examinar.h"
#include "core/Catalogo.h"
#include "core/GrabarEmulador.h"
#include "core/Modulo.h"
#include "core/Reescritura.h"
#include "core/Texto.h"
#include "shared_windows/BotonImagen.h"
#include "shared_windows/Caja.h"
#include "shared_windows/Conversion.h"
#include "shared_windows/Fuentes.h"
#include "shared_windows/Modal.h"
#include "shared_windows/Novedades.h"
#include "shared_windows/Unica.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

namespace {

// Holds the step-2 instance that configuracion2() and AbrirConfiguracion2 reach through Obtener
// and Cargada.
Unica<Configuracion2> g_configuracion2;

// Label colours of the layout boxes.
constexpr quint32 ColorBrillante = 0xC0E0FF;
// Check1_Click and Check2_Click dim a label with ColorApagado when its box is disabled and
// brighten it with ColorBrillante when the box can be used again.
constexpr quint32 ColorApagado = 0x0040C0;

// A plain one-pixel box parented to the dialog, so it goes away with it; the line colour is set
// through the WindowText role.
QFrame *Marco(QWidget *padre, const char *nombre, const QRect &lugar)
{
    auto *marco = new QFrame(padre);
    marco->setObjectName(QString::fromLatin1(nombre));
    marco->setGeometry(lugar);
    marco->setFrameShape(QFrame::Box);
    marco->setFrameShadow(QFrame::Plain);
    marco->setLineWidth(1);
    QPalette pal = marco->palette();
    pal.setColor(QPalette::WindowText, ColorBBGGRR(0xC0C0C0));
    marco->setPalette(pal);
    return marco;
}

QLineEdit *Campo(QWidget *padre, const char *nombre, const QRect &lugar)
{
    auto *campo = new QLineEdit(padre);
    campo->setObjectName(QString::fromLatin1(nombre));
    campo->setGeometry(lugar);
    return campo;
}

// The caption is left empty here; Form_Load gives all three buttons the module's TXT_Examinar
// text.
QPushButton *BotonExaminar(QWidget *padre, const char *nombre, const QRect &lugar)
{
    auto *boton = new QPushButton(padre);
    boton->setObjectName(QString::fromLatin1(nombre));
    boton->setGeometry(lugar);
    // Enter in a field must not press a browse button.
    boton->setAutoDefault(false);
    boton->setDefault(false);
    return boton;
}

// A box without a caption of its own: its text is a separate QLabel placed beside it, such as
// TXT_SoloEXE for Check4.
QCheckBox *Casilla(QWidget *padre, const char *nombre, const QRect &lugar)
{
    auto *casilla = new QCheckBox(padre);
    casilla->setObjectName(QString::fromLatin1(nombre));
    casilla->setGeometry(lugar);
    return casilla;
}

// Paints the Base role, the editable area's background; Check4_Click uses it to grey Casilla5 and
// to restore it.
void FondoCampo(QLineEdit *campo, quint32 color)
{
    QPalette pal = campo->palette();
    pal.setColor(QPalette::Base, ColorBBGGRR(color));
    campo->setPalette(pal);
}

// Keeps the horizontal position and sets only the top, converted from twips; the shortened layout
// lifts controls with it.
void Subir(QWidget *control, int topTwips)
{
    control->move(control->x(), Twips(topTwips));
}

} // namespace

// The search is linear and exact: "NES" gives SistemaConocido, while "nes" or "NES " falls through
// both tests and gives SistemaNuevo.
int ClaseDeSistema(const QString &nombre)
{
    static const char *const conocidos[] = {"Atari 2600",
                                            "Atari 5200",
                                            "Lynx",
                                            "Colecovision",
                                            "Game Gear",
                                            "Game Boy",
                                            "Mega Drive/Genesis",
                                            "NES",
                                            "Nintendo 64",
                                            "Super Nintendo",
                                            "PC-Engine/TG16",
                                            "Vectrex",
                                            "Amiga",
                                            "Atari ST",
                                            "Amstrad CPC",
                                            "MSX",
                                            "Spectrum",
                                            "Commodore 64",
                                            "Master System",
                                            "Virtual Boy",
                                            "Play Station",
                                            "Amstrad PCW",
                                            "Apple II",
                                            "Macintosh",
                                            "Sinclair QL",
                                            "X68000",
                                            "Atari 7800"};
    for (const char *conocido : conocidos)
        if (nombre == QLatin1String(conocido))
            return SistemaConocido;
    if (nombre == QLatin1String("Arcade") || nombre == QLatin1String("Neo-Geo"))
        return SistemaArcade;
    return SistemaNuevo;
}

// ---------------------------------------------------------------------------

Configuracion2::Configuracion2(const ParConfiguracion2 &par, Formulario *paso1, QWidget *parent)
    : Formulario("Configuracion2", AnchoTwips, AltoTwips, parent, Qt::WindowCloseButtonHint), m_par(par),
      m_paso1(paso1)
{
    // A placeholder: PonerTextos replaces it with the module's TXT_TituloCFG2.
    setWindowTitle(QString::fromUtf8("Configuración -> PASO 2"));

    // The frames first, so that they lie below the controls they surround.
    Shape1 = Marco(this, "Shape1", RectTwips(120, 840, 3495, 2895));
    // Shape2 surrounds the special-options group that DisponerSegunClase hides for known systems.
    Shape2 = Marco(this, "Shape2", RectTwips(120, 4320, 3495, 1455));
    // Shape3 boxes TXT_Aviso; the two share a top, and DisponerSegunClase moves them together to
    // 4200.
    Shape3 = Marco(this, "Shape3", RectTwips(1560, 5880, 2055, 735));

    // Captions start empty and PonerTextos fills them from the language texts; Texto2 instead gets
    // "system -> emulator" in Form_Load.
    TXT_CFGDe = Etiqueta("TXT_CFGDe", 120, 120, 1695, 210, QString(), 0xFFFFFF);
    Texto2 = Etiqueta("Texto2", 120, 360, 3120, 225, QString(), 0xC0FFFF);
    TXT_CFGGeneral =
        Etiqueta("TXT_CFGGeneral", 720, 720, 2100, 210, QString(), 0xFFFFFF, Qt::AlignHCenter | Qt::AlignTop);
    ColorFondo(TXT_CFGGeneral, 0x400000);

    TXT_EXE = Etiqueta("TXT_EXE", 240, 1080, 2445, 210, QString(), 0xFFFFFF);
    Casilla1 = Campo(this, "Casilla1", RectTwips(240, 1320, 2175, 285));
    Boton1 = BotonExaminar(this, "Boton1", RectTwips(2520, 1320, 975, 300));
    TXT_ROM = Etiqueta("TXT_ROM", 240, 1760, 1830, 210, QString(), 0xFFFFFF);
    Casilla2 = Campo(this, "Casilla2", RectTwips(240, 2000, 2175, 285));
    Boton2 = BotonExaminar(this, "Boton2", RectTwips(2520, 2000, 975, 300));
    TXT_IMG = Etiqueta("TXT_IMG", 240, 2470, 2700, 210, QString(), 0xFFFFFF);
    Casilla3 = Campo(this, "Casilla3", RectTwips(240, 2710, 2175, 285));
    Boton3 = BotonExaminar(this, "Boton3", RectTwips(2520, 2710, 975, 300));
    TXT_PAR = Etiqueta("TXT_PAR", 240, 3120, 1815, 210, QString(), 0xFFFFFF);
    // Texto7 and Texto8 carry fixed captions for the two parameter fields: Casilla4 saves as PAR1
    // and Casilla5 as PAR2.
    Texto7 = Etiqueta("Texto7", 260, 3465, 285, 210, QStringLiteral("EXE"), 0xFFFFFF);
    Casilla4 = Campo(this, "Casilla4", RectTwips(580, 3360, 1215, 285));
    Texto8 = Etiqueta("Texto8", 1880, 3480, 345, 210, QStringLiteral("ROM"), 0xFFFFFF);
    Casilla5 = Campo(this, "Casilla5", RectTwips(2280, 3360, 1215, 285));

    // When checked, Check4 greys and disables Casilla5, the ROM parameter field.
    Check4 = Casilla(this, "Check4", RectTwips(120, 3840, 255, 255));
    TXT_SoloEXE = Etiqueta("TXT_SoloEXE", 400, 3870, 3135, 255, QString(), 0xC0FFFF);

    TXT_Especial =
        Etiqueta("TXT_Especial", 240, 4200, 3255, 210, QString(), 0xFFFFFF, Qt::AlignHCenter | Qt::AlignTop);
    ColorFondo(TXT_Especial, 0x400000);
    // TXT_1DIR and TXT_Comp start bright and TXT_AutoComp starts dim, which matches Check3
    // starting disabled.
    TXT_1DIR = Etiqueta("TXT_1DIR", 240, 4520, 2895, 210, QString(), ColorBrillante);
    Check1 = Casilla(this, "Check1", RectTwips(3240, 4520, 255, 255));
    TXT_Comp = Etiqueta("TXT_Comp", 240, 4800, 2895, 495, QString(), ColorBrillante);
    Check2 = Casilla(this, "Check2", RectTwips(3240, 4920, 255, 195));
    TXT_AutoComp = Etiqueta("TXT_AutoComp", 240, 5280, 2850, 450, QString(), ColorApagado);
    Check3 = Casilla(this, "Check3", RectTwips(3240, 5280, 255, 255));
    // Only Check2_Click enables Check3, by checking Check2.
    Check3->setEnabled(false);

    // Disco1 saves and Flecha1 goes back; both act on release through the soltado signal.
    Disco1 = Pareja("Disco1", "Disco2", 120, 5930, 435, 435);
    Flecha1 = Pareja("Flecha1", "Flecha2", 750, 5970, 615, 375);

    // Starts with the new-system notice from PonerTextos; DisponerSegunClase swaps it for known
    // and arcade systems.
    TXT_Aviso = Etiqueta("TXT_Aviso", 1640, 5880, 1935, 735, QString(), 0x80FFFF,
                         Qt::AlignHCenter | Qt::AlignVCenter);
    TXT_Grabar =
        Etiqueta("TXT_Grabar", 85, 6430, 510, 210, QString(), 0xC0FFC0, Qt::AlignHCenter | Qt::AlignTop);
    TXT_Volver =
        Etiqueta("TXT_Volver", 720, 6430, 720, 210, QString(), 0xC0FFC0, Qt::AlignHCenter | Qt::AlignTop);

    // Each connection uses the dialog as its context, so it ends when the dialog is destroyed.
    connect(Boton1, &QPushButton::clicked, this, [this] { Boton1_Click(); });
    connect(Boton2, &QPushButton::clicked, this, [this] { Boton2_Click(); });
    connect(Boton3, &QPushButton::clicked, this, [this] { Boton3_Click(); });
    // A box's value changed by the user or from code runs its reaction.
    connect(Check1, &QCheckBox::toggled, this, [this] { Check1_Click(); });
    connect(Check2, &QCheckBox::toggled, this, [this] { Check2_Click(); });
    connect(Check3, &QCheckBox::toggled, this, [this] { Check3_Click(); });
    connect(Check4, &QCheckBox::toggled, this, [this] { Check4_Click(); });
    connect(Disco1, &BotonImagen::soltado, this, [this] { Disco1_MouseUp(); });
    connect(Flecha1, &BotonImagen::soltado, this, [this] { Flecha1_MouseUp(); });

    // Runs last, once every control and connection exists, so boxes checked from the loaded record
    // fire their toggled handlers and set label colours and enabled states.
    Form_Load();
}

Configuracion2::~Configuracion2() = default;

// The QPointer turns null if step 1 is destroyed, and the Descargado test leaves out a step 1 that
// is unloaded but still alive; callers only need to test for null.
Formulario *Configuracion2::Paso1() const
{
    return m_paso1 && !m_paso1->Descargado() ? m_paso1.data() : nullptr;
}

// Fills the browse captions and the pair line, then asks LocalizarPar where the pair lies in
// m.Nombres. Its mode, row and column go to the module's ModoGrabacion, Contador and IndEmu for
// other code. Only an already configured pair (GrabarReemplazar) has its record read and shown.
void Configuracion2::Form_Load()
{
    Modulo &m = modulo();
    Boton1->setText(m.TXT_Examinar);
    Boton2->setText(m.TXT_Examinar);
    Boton3->setText(m.TXT_Examinar);
    Texto2->setText(m_par.Sistema + QStringLiteral(" -> ") + m_par.Emulador);

    const PosicionPar posicion = LocalizarPar(m.Nombres, m_par.Sistema, m_par.Emulador);
    m_modo = posicion.Modo;
    m.ModoGrabacion = m_modo;
    m.Contador = posicion.Fila;
    m.IndEmu = posicion.Columna;
    // For any other mode the fields stay empty and the module's Cfg values are not touched.
    if (m_modo != GrabarReemplazar)
        return;

    // Values of an earlier load never stand in for lines this record lacks.
    QStringList lineas;
    // If the file cannot be read, m_cargados keeps its default values, and those are what the
    // fields and the no-change check see.
    if (LeerLineas(m.DirectorioPrograma + ArchivoCatalogoConfigurado, lineas))
        m_cargados = LeerRegistro(lineas, m_par.Sistema, m_par.Emulador).Valores;
    // Copies the loaded record into the module so that code outside this dialog sees it.
    m.CfgEXE = m_cargados.EXE;
    m.CfgXDI = m_cargados.XDI;
    m.CfgROM = m_cargados.ROM;
    m.CfgIMG = m_cargados.IMG;
    m.CfgPAR1 = m_cargados.PAR1;
    m.CfgPAR2 = m_cargados.PAR2;

    Casilla1->setText(m_cargados.EXE);
    // Slot 0 is empty so that a box number n from CasillasDeDigito picks Check n directly; each
    // setChecked fires that box's handler.
    QCheckBox *casillas[] = {nullptr, Check1, Check2, Check3, Check4};
    for (int n : CasillasDeDigito(ValorDigito(m_cargados.XDI)))
        casillas[n]->setChecked(true);
    Casilla2->setText(m_cargados.ROM);
    Casilla3->setText(m_cargados.IMG);
    Casilla4->setText(m_cargados.PAR1);
    Casilla5->setText(m_cargados.PAR2);
}

// The back caption given here is read back from TXT_Volver for notices, for the browse dialog and
// for the saved result.
void Configuracion2::PonerTextos(const QString &volver)
{
    const Modulo &m = modulo();
    TXT_Grabar->setText(m.TXT_Grabar);
    TXT_Volver->setText(volver);
    setWindowTitle(m.TXT_TituloCFG2);
    TXT_CFGDe->setText(m.TXT_CFGDe);
    TXT_CFGGeneral->setText(m.TXT_CFGGeneral);
    TXT_EXE->setText(m.TXT_EXE);
    TXT_ROM->setText(m.TXT_ROM);
    TXT_IMG->setText(m.TXT_IMG);
    TXT_PAR->setText(m.TXT_PAR);
    TXT_Especial->setText(m.TXT_Especial);
    TXT_1DIR->setText(m.TXT_1DIR);
    TXT_Comp->setText(m.TXT_Comp);
    TXT_AutoComp->setText(m.TXT_AutoComp);
    // PonerTextos runs before DisponerSegunClase in AbrirConfiguracion2, so the per-class notice
    // overrides this one.
    TXT_Aviso->setText(m.TXT_AvisoNuevo);
    TXT_SoloEXE->setText(m.TXT_SoloEXE);
    EncajarTextos(this, {Texto2});
}

// Records the class for CamposAdmisibles and the saved result. A known system loses the special
// group, gets a shorter window and has its lower controls lifted; an arcade system keeps the full
// layout with its own notice.
void Configuracion2::DisponerSegunClase(int clase)
{
    const Modulo &m = modulo();
    m_clase = clase;
    if (clase == SistemaConocido) {
        for (QWidget *control : {static_cast<QWidget *>(TXT_Especial), static_cast<QWidget *>(Shape2),
                                 static_cast<QWidget *>(TXT_1DIR), static_cast<QWidget *>(TXT_Comp),
                                 static_cast<QWidget *>(Check1), static_cast<QWidget *>(Check2)})
            control->hide();
        // AltoCortoTwips counts the outer height, so the frame is taken off to get the client
        // height: 5420 − 375 = 5045 twips.
        setFixedSize(width(), Twips(AltoCortoTwips - MarcoTwips));
        Subir(Disco1, 4300);
        Subir(Flecha1, 4300);
        Subir(TXT_Volver, 4780);
        Subir(TXT_Grabar, 4780);
        Subir(Shape3, 4200);
        Subir(TXT_Aviso, 4200);
        TXT_Aviso->setText(m.TXT_AvisoTipo0);
        // Clearing the three special boxes, loaded ones included, leaves Check4 as the only box
        // that shapes a known system's digit; each call also runs its handler.
        Check1->setChecked(false);
        Check2->setChecked(false);
        Check3->setChecked(false);
    } else if (clase == SistemaArcade) {
        // CamposAdmisibles then requires at least one of Check1 to Check3 for this class.
        TXT_Aviso->setText(m.TXT_AvisoTipo1);
    }
}

// --- Box reactions ------------------------------------------------------------

void Configuracion2::Check1_Click()
{
    // Check1 and Check2 exclude each other: checking Check1 disables Check2 and dims its label,
    // and unchecking Check1 restores both.
    if (Check1->isChecked()) {
        ColorTexto(TXT_Comp, ColorApagado);
        Check2->setEnabled(false);
    } else {
        ColorTexto(TXT_Comp, ColorBrillante);
        Check2->setEnabled(true);
    }
}

void Configuracion2::Check2_Click()
{
    // Check2 also gates Check3: checking it enables Check3 and brightens its label, and unchecking
    // it disables and unchecks Check3.
    if (Check2->isChecked()) {
        ColorTexto(TXT_1DIR, ColorApagado);
        Check1->setEnabled(false);
        ColorTexto(TXT_AutoComp, ColorBrillante);
        Check3->setEnabled(true);
    } else {
        ColorTexto(TXT_1DIR, ColorBrillante);
        Check1->setEnabled(true);
        ColorTexto(TXT_AutoComp, ColorApagado);
        Check3->setEnabled(false);
        Check3->setChecked(false);
    }
}

// Check3 has no reaction of its own; its value is read only when validating and saving.
void Configuracion2::Check3_Click() {}

void Configuracion2::Check4_Click()
{
    // Casilla5 keeps its text while disabled, and ValoresTomados still saves it.
    if (Check4->isChecked()) {
        FondoCampo(Casilla5, 0x808080);
        Casilla5->setEnabled(false);
    } else {
        FondoCampo(Casilla5, ColorFondoVentana);
        Casilla5->setEnabled(true);
    }
}

// --- Browsing ---------------------------------------------------------------------

void Configuracion2::ExaminarRuta(QLineEdit *casilla, bool modoArchivo)
{
    // In file mode the browse starts in the field's folder, so "/opt/emu/run.sh" gives
    // "/opt/emu/". A text without a slash is passed whole, and PonerDirectorio refuses it unless
    // it is an absolute, readable folder. In folder mode the field's text is the start.
    Modulo &m = modulo();
    QString inicio = casilla->text();
    if (modoArchivo) {
        const qsizetype barra = inicio.lastIndexOf(QLatin1Char('/'));
        if (barra >= 0)
            inicio = inicio.left(barra + 1);
    }
    // The first use loads the dialog on the program's folder; a start
    // folder it refuses leaves it there.
    QPointer<::Examinar> dialogo = examinar();
    dialogo->PonerDirectorio(inicio);
    if (!modoArchivo)
        dialogo->ModoCarpeta();
    dialogo->setWindowTitle(m.TXT_Examinar);
    dialogo->TXT_Aceptar->setText(m.TXT_Aceptar);
    // The browse dialog reuses this dialog's back caption.
    dialogo->TXT_Volver->setText(TXT_Volver->text());
    EncajarTextos(dialogo);
    dialogo->CentrarSobre(this);
    const std::optional<Examinado> elegido =
        EjecutarModal(dialogo.data(), [](::Examinar &e) { return e.Eleccion(); });
    // Without a choice the field keeps its text.
    if (!elegido)
        return;
    // In file mode, dir "/opt/emu" and file "run.sh" give "/opt/emu/run.sh"; with no file
    // selected, the field gets the folder followed by a slash.
    casilla->setText(modoArchivo ? elegido->dir + QLatin1Char('/') + elegido->archivo : elegido->dir);
}

// The executable is picked as a file; the ROM and snapshot paths of Boton2 and Boton3 are picked
// as folders.
void Configuracion2::Boton1_Click()
{
    ExaminarRuta(Casilla1, true);
}

void Configuracion2::Boton2_Click()
{
    ExaminarRuta(Casilla2, false);
}

void Configuracion2::Boton3_Click()
{
    ExaminarRuta(Casilla3, false);
}

// --- Saving -----------------------------------------------------------------------

void Configuracion2::Avisar(const QString &texto, const QString &titulo, int tipo)
{
    // The notice is parented to this dialog only while it is visible; otherwise it has no parent.
    const Modulo &m = modulo();
    Mensaje(tipo, texto, titulo, m.TXT_Aceptar, TXT_Volver->text(), QString(), isVisible() ? this : nullptr);
}

// Checks run in order and the first failure shows its notice and returns false. The executable is
// required, then the ROM folder except for SistemaSinCarpeta, then one special box for arcade
// systems, then clean text in all five fields.
bool Configuracion2::CamposAdmisibles()
{
    const Modulo &m = modulo();
    if (Casilla1->text().isEmpty()) {
        Avisar(m.Msg_NoEXE1, m.Msg_NoEXE0, MensajeAvisoVolver);
        return false;
    }
    // SistemaSinCarpeta may leave the folder empty; Grabar fills it with CarpetaInexistente
    // afterwards.
    if (m_par.Sistema != SistemaSinCarpeta && Casilla2->text().isEmpty()) {
        Avisar(m.Msg_NoDIR1, m.Msg_NoDIR0, MensajeAvisoVolver);
        return false;
    }
    if (m_clase == SistemaArcade && !Check1->isChecked() && !Check2->isChecked() && !Check3->isChecked()) {
        Avisar(m.Msg_Casillas1, m.Msg_Casillas0, MensajeAvisoVolver);
        return false;
    }
    // Typed, pasted or browsed: no text with a line break or another
    // control character goes into the record.
    for (const QLineEdit *casilla : {Casilla1, Casilla2, Casilla3, Casilla4, Casilla5}) {
        if (!TextoSinControles(casilla->text())) {
            Avisar(m.Msg_TextoNoAdm1, m.Msg_TextoNoAdm0, MensajeAvisoVolver);
            return false;
        }
    }
    return true;
}

ValoresEmulador Configuracion2::ValoresTomados() const
{
    ValoresEmulador v;
    v.EXE = Casilla1->text();
    // The mode digit comes from DigitoDeCasillas over the four boxes and is stored as decimal
    // text.
    v.XDI = QString::number(
        DigitoDeCasillas(Check1->isChecked(), Check2->isChecked(), Check3->isChecked(), Check4->isChecked()));
    v.ROM = Casilla2->text();
    v.IMG = Casilla3->text();
    v.PAR1 = Casilla4->text();
    v.PAR2 = Casilla5->text();
    return v;
}

// On a read failure the notice names the full-catalogue path, and `web` is left untouched.
bool Configuracion2::LeerLineasWeb(LineasWeb &web)
{
    const Modulo &m = modulo();
    QStringList sye;
    const QString rutaSye = m.DirectorioPrograma + ArchivoCatalogoCompleto;
    if (!LeerLineas(rutaSye, sye)) {
        AvisarNoGrabado(QStringLiteral("cannot read ") + rutaSye);
        return false;
    }
    web = BuscarLineasWeb(sye, m_par.Sistema, m_par.Emulador);
    return true;
}

// Tries the row given by step 1 when it is in range and its first cell is "-" plus the system
// name. Otherwise it searches all rows: with Sistema "NES" and FilaSistema 7 holding "-Lynx", the
// search returns the row that holds "-NES".
int Configuracion2::FilaPaso1() const
{
    const QString lineaSistema = QStringLiteral("-") + m_par.Sistema;
    // Only read here: through a const table no row is allocated.
    const TablaTextos &catNombres = modulo().CatNombres;
    const int fila = m_par.FilaSistema;
    if (fila >= 0 && fila < MaxSistemas && catNombres[size_t(fila)][0] == lineaSistema)
        return fila;
    for (int s = 0; s < MaxSistemas; ++s)
        if (catNombres[size_t(s)][0] == lineaSistema)
            return s;
    return -1;
}

// Builds what GrabarEmulador writes. With a known row, the system line and its extensions come
// from the tables, copied up to the first empty cell; with no row, the line is "-" plus the name
// and there are no extensions.
DatosGrabacion Configuracion2::DatosParaGrabar(const ValoresEmulador &tomados, const LineasWeb &web) const
{
    const Modulo &m = modulo();
    const int fila = FilaPaso1();
    DatosGrabacion d;
    d.Sistema = m_par.Sistema;
    d.LineaSistema = fila >= 0 ? m.CatNombres[size_t(fila)][0] : QStringLiteral("-") + m_par.Sistema;
    d.WebSistema = web.Sistema;
    if (fila >= 0) {
        for (const QString &extension : m.CatSisEXT[size_t(fila)]) {
            if (extension.isEmpty())
                break;
            d.Extensiones << extension;
        }
    }
    d.Registro.Nombre = m_par.Emulador;
    d.Registro.LineaWEB = web.Emulador;
    d.Registro.Valores = tomados;
    // The record holds the folder as the field holds it now.
    d.Registro.Valores.ROM = Casilla2->text();
    return d;
}

void Configuracion2::AvisarNoGrabado(const QString &motivo)
{
    const Modulo &m = modulo();
    InformarGrabacionFallida({m.DirectorioPrograma + ArchivoCatalogoConfigurado}, motivo);
    Avisar(m.Msg_CatNoGrabado1, m.Msg_CatNoGrabado0, MensajeAvisoVolver);
}

// Values are taken before the folder default, so the no-change test and the returned values see
// the field as the user left it. The web lines are read only after the cheap checks pass.
std::optional<ValoresEmulador> Configuracion2::Grabar()
{
    const Modulo &m = modulo();
    if (!CamposAdmisibles())
        return std::nullopt;
    const ValoresEmulador tomados = ValoresTomados();

    // The one system that may go without a ROM folder gets one that is not there.
    if (m_par.Sistema == SistemaSinCarpeta && Casilla2->text().isEmpty())
        Casilla2->setText(CarpetaInexistente);

    // Only a replaced record can be unchanged; a new pair is always written.
    if (m_modo == GrabarReemplazar && SinCambios(tomados, m_cargados)) {
        Avisar(m.Msg_SinCambios1, m.Msg_SinCambios0, MensajeAvisoVolver);
        return std::nullopt;
    }

    // The web-address lines come from the full catalogue, read afresh.
    LineasWeb web;
    if (!LeerLineasWeb(web))
        return std::nullopt;

    QString motivo;
    // Any result other than Hecha counts as a failure, and `motivo` carries GrabarEmulador's
    // reason to standard error.
    if (GrabarEmulador(m.DirectorioPrograma + ArchivoCatalogoConfigurado, m_modo,
                       DatosParaGrabar(tomados, web), &motivo)
        != ResultadoEdicion::Hecha) {
        AvisarNoGrabado(motivo);
        return std::nullopt;
    }
    return tomados;
}

// A failed or refused save leaves both steps open. On success both hide, pending events run so the
// screen updates, the saved pair is announced, and both unload.
void Configuracion2::Disco1_MouseUp()
{
    const std::optional<ValoresEmulador> tomados = Grabar();
    if (!tomados)
        return;
    // Both steps leave the screen while the main window catches up.
    hide();
    if (Formulario *paso1 = Paso1())
        paso1->hide();
    QCoreApplication::processEvents();

    // The main window shows the saved pair and says how it went; then both
    // steps unload.
    EmuladorGrabado grabado;
    grabado.Sistema = m_par.Sistema;
    grabado.Emulador = m_par.Emulador;
    grabado.Modo = m_modo;
    grabado.Clase = m_clase;
    grabado.Grabados = *tomados;
    // Both the saved and the loaded values travel with the announcement, so receivers can compare
    // them.
    grabado.Cargados = m_cargados;
    grabado.Volver = TXT_Volver->text();
    emit novedades().emuladorGrabado(grabado);
    // Paso1 is asked again because the announcement's receivers may have unloaded step 1
    // meanwhile.
    if (Formulario *paso1 = Paso1()) {
        paso1->hide();
        paso1->Descargar();
    }
    Descargar();
}

// --- Leaving ----------------------------------------------------------------------

void Configuracion2::Flecha1_MouseUp()
{
    // Nothing is saved; step 1 keeps its selection.
    Descargar();
    if (Formulario *paso1 = Paso1())
        paso1->show();
}

void Configuracion2::reject()
{
    // The guard keeps a close that arrives after unloading from running the back arrow twice.
    if (!Descargado())
        Flecha1_MouseUp();
}

// ---------------------------------------------------------------------------

Configuracion2 *configuracion2()
{
    // Asks the holder with an empty pair, which only matters when no step 2 is loaded.
    return g_configuracion2.Obtener(ParConfiguracion2());
}

void AbrirConfiguracion2(const QString &sistema, const QString &emulador, int filaSistema,
                         const QString &volver, Formulario *paso1)
{
    Modulo &m = modulo();
    if (sistema.isEmpty() || emulador.isEmpty())
        return;
    const ParConfiguracion2 par{sistema, emulador, filaSistema};

    // Every opening is a fresh load, with the pair chosen now.
    if (Configuracion2 *anterior = g_configuracion2.Cargada())
        anterior->Descargar();
    QPointer<Configuracion2> paso2 = g_configuracion2.Obtener(par, paso1);

    paso2->PonerTextos(volver.isEmpty() ? m.TXT_Volver : volver);
    const int clase = ClaseDeSistema(par.Sistema);
    // TipoSistema is set in the module before the layout, for code that reads it while step 2 is
    // open.
    m.TipoSistema = clase;
    paso2->DisponerSegunClase(clase);

    // Centred over step 1, but whole on the screen: step 2 is the taller.
    QWidget *sobre = paso1 && paso1->isVisible() ? paso1 : nullptr;
    // Step 1's geometry is used when it is shown, otherwise the primary screen's available area;
    // when neither is valid the dialog is not centred.
    QRect area = sobre ? sobre->geometry() : QRect();
    if (!area.isValid())
        if (QScreen *pantalla = QGuiApplication::primaryScreen())
            area = pantalla->availableGeometry();
    if (area.isValid())
        CentrarEnPantalla(paso2, area, sobre);

    // Blocks until step 2 closes by saving, by going back or by rejection.
    EjecutarModal(paso2.data());
}
