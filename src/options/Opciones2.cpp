/*
 * Runs the advanced options dialog: whether the last choices are kept (two radio buttons), the
 * filter text and the title text. Form_Load copies the module's values into the controls and
 * remembers them as the saved state, then takes the remembered choice from the settings file when
 * that file reads correctly. A radio click changes modulo().GuardarUltimos at once. A save
 * compares the controls with the remembered state, refuses text with control characters and
 * rewrites each changed setting in turn, remembering each one as it succeeds. A single dialog is
 * kept in g_opciones2 and reached through opciones2.
 */
#include "options/Opciones2.h"

#include "core/Configuracion.h"
#include "core/Filtros.h"
#include "core/Modulo.h"
#include "core/Reescritura.h"
#include "core/Texto.h"
#include "shared_windows/BotonImagen.h"
#include "shared_windows/Caja.h"
#include "shared_windows/Conversion.h"
#include "shared_windows/Fuentes.h"
#include "shared_windows/Unica.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// The one advanced options dialog, handed out by opciones2 with the owner it is given.
Unica<Opciones2> g_opciones2;

// Both helpers only create, name and place a control; its signals are connected by the
// constructor.
QRadioButton *Opcion(QWidget *padre, const char *nombre, const QRect &lugar)
{
    auto *opcion = new QRadioButton(padre);
    opcion->setObjectName(QString::fromLatin1(nombre));
    opcion->setGeometry(lugar);
    return opcion;
}

QLineEdit *CajaTexto(QWidget *padre, const char *nombre, const QRect &lugar)
{
    auto *caja = new QLineEdit(padre);
    caja->setObjectName(QString::fromLatin1(nombre));
    caja->setGeometry(lugar);
    return caja;
}

} // namespace

Opciones2::Opciones2(QWidget *propietario) : VentanaDialogo("Opciones2", AnchoTwips, AltoTwips, propietario)
{
    setWindowTitle(QStringLiteral("Opciones avanzadas"));

    TXT_Guardar = Etiqueta("TXT_Guardar", 120, 120, 2370, 690, QString(), ColorTitulo);
    // Both radio buttons have the dialog as parent, so they are auto-exclusive siblings: checking
    // one unchecks the other.
    Opcion1 = Opcion(this, "Opcion1", RectTwips(600, 840, 255, 255));
    // The yes and no labels reach further right than "Si" and "No" need,
    // so that a longer word of another language still fits on its line.
    TXT_Si = Etiqueta("TXT_Si", 860, 870, 450, 195, QString(), ColorTitulo);
    Opcion2 = Opcion(this, "Opcion2", RectTwips(1320, 840, 255, 255));
    TXT_No = Etiqueta("TXT_No", 1575, 870, 900, 195, QString(), ColorTitulo);
    TXT_Si->setWordWrap(false);
    TXT_No->setWordWrap(false);
    TXT_GuardarAviso = Etiqueta("TXT_GuardarAviso", 120, 1200, 2175, 495, QString(), ColorAviso);
    TXT_Filtros = Etiqueta("TXT_Filtros", 120, 1920, 2535, 495, QString(), ColorTitulo);
    CajaTexto1 = CajaTexto(this, "CajaTexto1", RectTwips(120, 2400, 2355, 285));
    TXT_FinDOS = Etiqueta("TXT_FinDOS", 120, 3000, 2175, 615, QString(), ColorTitulo);
    CajaTexto2 = CajaTexto(this, "CajaTexto2", RectTwips(120, 3720, 2415, 285));
    // This default stays only until Form_Load puts the module's title in the box.
    CajaTexto2->setText(QStringLiteral("Finalizado"));
    TXT_FinDOSAviso = Etiqueta("TXT_FinDOSAviso", 120, 4080, 2535, 660, QString(), ColorAviso);
    Disco1 = Pareja("Disco1", "Disco2", 120, 4900, 435, 435);
    Flecha2 = Pareja("Flecha2", "Flecha1", 750, 4950, 615, 375);
    TXT_Grabar = Etiqueta("TXT_Grabar", 90, 5385, 510, 210, QStringLiteral("Grabar"), ColorBoton,
                          Qt::AlignHCenter | Qt::AlignTop);
    TXT_Volver = Etiqueta("TXT_Volver", 735, 5385, 705, 210, QStringLiteral("Volver"), ColorBoton,
                          Qt::AlignHCenter | Qt::AlignTop);

    // `clicked` is the user's choice; a choice from code calls the handler.
    connect(Opcion1, &QRadioButton::clicked, this, [this] { Opcion1_Click(); });
    connect(Opcion2, &QRadioButton::clicked, this, [this] { Opcion2_Click(); });
    connect(Disco1, &BotonImagen::soltado, this, [this] { Disco1_MouseUp(); });
    connect(Flecha2, &BotonImagen::soltado, this, [this] { Flecha2_MouseUp(); });
    // Enter in a text box does nothing more.
    CajaTexto1->installEventFilter(this);
    CajaTexto2->installEventFilter(this);

    // Runs last, once every control it fills exists.
    Form_Load();
}

void Opciones2::Form_Load()
{
    Modulo &m = modulo();
    CajaTexto1->setText(m.FiltrosCSV);
    CajaTexto2->setText(m.TituloFinDOS);
    // A GuardarUltimos other than 1 or 0 leaves both buttons unchecked, so RecordarEstado
    // remembers the choice as no.
    if (m.GuardarUltimos == 1) {
        Opcion1->setChecked(true);
        // setChecked does not emit clicked, so the handler is called by hand to keep the module in
        // step.
        Opcion1_Click();
    } else if (m.GuardarUltimos == 0) {
        Opcion2->setChecked(true);
        Opcion2_Click();
    }
    // Makes the values just loaded the base that Disco1_MouseUp compares against; FiltrosCSV is
    // set to the box's own text, which is the same value at this point.
    RecordarEstado();
    // The start choice is clicked into force at once, saved or not: what
    // counts as saved is what Kelvan.cfg holds.
    AjustesArchivo guardados;
    // If the file cannot be read, the remembered choice stays as the controls show it.
    if (LeerAjustes(RutaConfiguracion(m.DirectorioPrograma), guardados) == ConfiguracionCorrecta)
        RecordarEleccion(guardados.GuardarUltimos == 1);
}

// The back and save captions come from the caller, so they match the dialog that opened this one;
// the rest come from the module's language texts.
void Opciones2::Captions(const QString &volver, const QString &grabar)
{
    const Modulo &m = modulo();
    TXT_Volver->setText(volver);
    TXT_Grabar->setText(grabar);
    setWindowTitle(m.TXT_TituloOp2);
    TXT_Guardar->setText(m.TXT_Guardar);
    TXT_GuardarAviso->setText(m.TXT_GuardarAviso);
    TXT_Filtros->setText(m.TXT_Filtros);
    TXT_FinDOS->setText(m.TXT_FinDOS);
    TXT_FinDOSAviso->setText(m.TXT_FinDOSAviso);
    TXT_Si->setText(m.TXT_Si);
    TXT_No->setText(m.TXT_No);
    EncajarTextos(this);
}

// Filters are remembered only in the module, while the title and the choice go through helpers
// that update both this dialog's copy and the module's.
void Opciones2::RecordarEstado()
{
    modulo().FiltrosCSV = CajaTexto1->text();
    RecordarTitulo(CajaTexto2->text());
    RecordarEleccion(Opcion1->isChecked());
}

// The member is used for comparisons; the module holds the same value as 1 or 0.
void Opciones2::RecordarEleccion(bool si)
{
    m_guardarOriginal = si;
    modulo().GuardarOriginal = si ? 1 : 0;
}

void Opciones2::RecordarTitulo(const QString &titulo)
{
    m_finDOSOriginal = titulo;
    modulo().FinDOSOriginal = titulo;
}

void Opciones2::Opcion1_Click()
{
    modulo().GuardarUltimos = 1;
}

void Opciones2::Opcion2_Click()
{
    modulo().GuardarUltimos = 0;
}

void Opciones2::Disco1_MouseUp()
{
    Modulo &m = modulo();
    const bool si = Opcion1->isChecked();
    const QString filtros = CajaTexto1->text();
    const QString titulo = CajaTexto2->text();
    // Example: if the module's GuardarUltimos is 1 but the settings file holds 0, Opcion1 is
    // checked while m_guardarOriginal is false, so a save with nothing touched still writes the
    // choice.
    const bool eleccionCambiada = si != m_guardarOriginal;
    const bool filtrosCambiados = filtros != m.FiltrosCSV;
    const bool tituloCambiado = titulo != m_finDOSOriginal;

    if (!eleccionCambiada && !filtrosCambiados && !tituloCambiado) {
        Mensaje(MensajeAvisoVolver, m.Msg_SinCambios1, m.Msg_SinCambios0, m.TXT_Aceptar, TXT_Volver->text(),
                QString(), this);
        return;
    }

    // A text that Kelvan.cfg cannot hold is refused before any rewrite.
    if (!TextoSinControles(filtros) || !TextoSinControles(titulo)) {
        Mensaje(MensajeAvisoVolver, m.Msg_TextoNoAdm1, m.Msg_TextoNoAdm0, m.TXT_Aceptar, TXT_Volver->text(),
                QString(), this);
        return;
    }

    // Each rewrite reads what the one before wrote. A failed one leaves the
    // file as it was and stops here; what was written before it is
    // remembered as saved.
    const QString ruta = RutaConfiguracion(m.DirectorioPrograma);
    QString motivo;
    auto fallo = [&] {
        InformarGrabacionFallida({ruta}, motivo);
        Mensaje(MensajeAvisoVolver, m.Msg_CfgNoGrabada1, m.Msg_CfgNoGrabada0, m.TXT_Aceptar,
                TXT_Volver->text(), QString(), this);
    };
    if (eleccionCambiada) {
        // Writes the module's GuardarUltimos; the radio handlers keep it equal to the checked
        // button.
        if (!GuardarGuardarUltimos(ruta, m.GuardarUltimos, &motivo))
            return fallo();
        // If a later rewrite fails, this choice still counts as saved, so the next save retries
        // only what is left.
        RecordarEleccion(si);
    }
    if (filtrosCambiados) {
        if (!ReescribirFiltros(ruta, filtros, &motivo))
            return fallo();
        m.FiltrosCSV = filtros;
    }
    if (tituloCambiado) {
        if (!GuardarTituloFinDOS(ruta, titulo, &motivo))
            return fallo();
        RecordarTitulo(titulo);
    }
    // Reached only when every needed rewrite succeeded; the title in force is updated even when it
    // was unchanged.
    m.TituloFinDOS = titulo;

    Mensaje(MensajeAvisoAceptar, m.Msg_GrabacionOK1, m.Msg_GrabacionOK0, m.TXT_Aceptar, TXT_Volver->text(),
            QString(), this);
    // Re-bases every remembered value on the controls, which now match the file.
    RecordarEstado();
}

void Opciones2::Flecha2_MouseUp()
{
    Descargar();
}

void Opciones2::reject()
{
    Flecha2_MouseUp();
}

// Only Return and Enter in the two text boxes are swallowed, so those keys go no further; every
// other key and object is passed to the base filter.
bool Opciones2::eventFilter(QObject *objeto, QEvent *evento)
{
    if ((objeto == CajaTexto1 || objeto == CajaTexto2) && evento->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter)
            return true;
    }
    return VentanaDialogo::eventFilter(objeto, evento);
}

Opciones2 *opciones2(QWidget *propietario)
{
    // The owner is whatever the caller gives; Opciones1 passes itself.
    return g_opciones2.Obtener(propietario);
}
