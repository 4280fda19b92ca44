#include "options/Opciones1.h"

#include "core/Configuracion.h"
#include "core/Ejecutar.h"
#include "core/Idioma.h"
#include "core/Modulo.h"
#include "core/Reescritura.h"
#include "core/Texto.h"
#include "options/Opciones2.h"
#include "platform/Escritorio.h"
#include "shared_windows/Avisos.h"
#include "shared_windows/BotonImagen.h"
#include "shared_windows/Caja.h"
#include "shared_windows/Conversion.h"
#include "shared_windows/Novedades.h"
#include "shared_windows/Unica.h"
#include "shared_windows/Fuentes.h"
#include "shared_windows/VentanaPrincipal.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

Unica<Opciones1> g_opciones1;

QPushButton *BotonOrden(QWidget *padre, const char *nombre, const QRect &lugar)
{
    auto *boton = new QPushButton(padre);
    boton->setObjectName(QString::fromLatin1(nombre));
    boton->setGeometry(lugar);
    // Enter does not press it unless it has the focus.
    boton->setAutoDefault(false);
    return boton;
}

} // namespace

Opciones1::Opciones1(QWidget *propietario) : VentanaDialogo("Opciones1", AnchoTwips, AltoTwips, propietario)
{
    setWindowTitle(QStringLiteral("Opciones"));

    TXT_Editor = Etiqueta("TXT_Editor", 120, 240, 2340, 210, QString(), ColorTitulo);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setGeometry(RectTwips(120, 480, 2415, 315));
    TXT_Idioma = Etiqueta("TXT_Idioma", 120, 1080, 2415, 255, QString(), ColorTitulo);
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->setGeometry(RectTwips(120, 1320, 2415, 315));
    TXT_InfoLNG = Etiqueta("TXT_InfoLNG", 120, 1800, 2400, 210, QString(), ColorAviso);
    TXT_EditarLNG = Etiqueta("TXT_EditarLNG", 120, 2280, 2415, 495, QString(), ColorTitulo);
    Boton2 = BotonOrden(this, "Boton2", RectTwips(120, 2760, 495, 315));
    Boton_CFGAv = BotonOrden(this, "Boton_CFGAv", RectTwips(120, 3360, 2415, 255));
    Disco1 = Pareja("Disco1", "Disco2", 120, 3840, 435, 435);
    Flecha2 = Pareja("Flecha2", "Flecha1", 800, 3880, 615, 375);
    TXT_Grabar = Etiqueta("TXT_Grabar", 90, 4320, 510, 210, QStringLiteral("Grabar"), ColorBoton,
                          Qt::AlignHCenter | Qt::AlignTop);
    TXT_Volver = Etiqueta("TXT_Volver", 735, 4320, 705, 210, QStringLiteral("Volver"), ColorBoton,
                          Qt::AlignHCenter | Qt::AlignTop);

    // `activated` comes only from the user, also for the entry already
    // shown; selections from code call the handlers themselves.
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(Combo2, &QComboBox::activated, this, [this] { Combo2_Click(); });
    connect(Boton2, &QPushButton::clicked, this, [this] { Boton2_Click(); });
    connect(Boton_CFGAv, &QPushButton::clicked, this, [this] { Boton_CFGAv_Click(); });
    connect(Disco1, &BotonImagen::soltado, this, [this] { Disco1_MouseUp(); });
    connect(Flecha2, &BotonImagen::soltado, this, [this] { Flecha2_MouseUp(); });

    Form_Load();
}

void Opciones1::Form_Load()
{
    Modulo &m = modulo();
    m.Opciones1Listo = 0;
    m_listo = false;

    LlenarCombo1();

    // The language files in listing order; each entry's data is its place.
    m_idiomas.clear();
    const auto idiomas = ListarIdiomas(m.DirectorioPrograma, MaxIdiomas, false);
    for (qsizetype i = 0; i < idiomas.size(); ++i) {
        m_idiomas << idiomas[i].Nombre;
        Combo2->addItem(idiomas[i].Nombre, int(i));
    }
    SeleccionarIdioma(m.ArchivoIdioma);

    // What counts as saved is what Kelvan.cfg holds, not the choice in force:
    // a choice left unsaved earlier still waits for a save. The language
    // counts as the list shows the saved file name (none when not listed).
    // A settings file that can no longer be read leaves the choice in force.
    // The shared state mirrors what this dialog counts as saved.
    AjustesArchivo guardados;
    if (LeerAjustes(RutaConfiguracion(m.DirectorioPrograma), guardados) == ConfiguracionCorrecta) {
        m_tipoEditorGrabado = guardados.TipoEditor;
        m_idiomaGrabado = m_idiomas.contains(guardados.ArchivoIdioma) ? guardados.ArchivoIdioma : QString();
    } else {
        m_tipoEditorGrabado = m.TipoEditor;
        m_idiomaGrabado = Combo2->currentText();
    }
    m.TipoEditorGrabado = m_tipoEditorGrabado;
    m.IdiomaGrabado = m_idiomaGrabado;
    m.Opciones1Listo = 1;
    m_listo = true;
}

void Opciones1::LlenarCombo1()
{
    const Modulo &m = modulo();
    Combo1->clear();
    Combo1->addItem(m.TXT_EditorDOS, 0);
    Combo1->addItem(m.TXT_EditorWIN, 1);
    // A value the list cannot show leaves it without a selection.
    Combo1->setCurrentIndex(m.TipoEditor == 0 || m.TipoEditor == 1 ? m.TipoEditor : -1);
    Combo1_Click();
}

void Opciones1::SeleccionarIdioma(const QString &archivo)
{
    Combo2->setCurrentIndex(int(m_idiomas.indexOf(archivo)));
}

void Opciones1::Captions()
{
    const Modulo &m = modulo();
    TXT_Volver->setText(m.TXT_Volver);
    TXT_Grabar->setText(m.TXT_Grabar);
    setWindowTitle(m.TXT_TituloOp1);
    TXT_Editor->setText(m.TXT_Editor);
    TXT_Idioma->setText(m.TXT_Idioma);
    TXT_InfoLNG->setText(m.TXT_InfoLNG);
    TXT_EditarLNG->setText(m.TXT_EditarLNG);
    Boton_CFGAv->setText(m.Boton_CFGAv);
    Boton2->setText(m.TXT_Si);
    EncajarTextos(this);
}

void Opciones1::Combo1_Click()
{
    if (!m_listo || Combo1->currentIndex() < 0)
        return;
    const int tipo = Combo1->currentData().toInt();
    modulo().TipoEditor = tipo;
    emit novedades().coloresVisorElegidos(tipo);
}

void Opciones1::Combo2_Click()
{
    if (!m_listo)
        return;
    Modulo &m = modulo();

    // A file that cannot be read or breaks the line layout changes nothing:
    // the texts in use stay, and so do the setting and the list's choice.
    const QString enUso = m.ArchivoIdioma;
    m.ArchivoIdioma = Combo2->currentText();
    if (!CargarTextos(m)) {
        m.ArchivoIdioma = enUso;
        SeleccionarIdioma(enUso);
        Mensaje(MensajeAvisoVolver, m.Msg_IdiomaMal1, m.Msg_IdiomaMal0, m.TXT_Aceptar, TXT_Volver->text(),
                QString(), this);
        return;
    }

    emit novedades().idiomaCargado();
    Captions();
    LlenarCombo1();
}

void Opciones1::Boton2_Click()
{
    const Modulo &m = modulo();
    QString ruta = RutaIdioma(m.DirectorioPrograma, m.ArchivoIdioma);
    if (ruta.isEmpty())
        ruta = m.DirectorioPrograma + CarpetaIdiomas + QLatin1Char('/') + m.ArchivoIdioma;
    const Orden orden = OrdenEditorTexto(ruta);
    if (!IniciarSinEsperar(orden))
        AvisarNoArranca(orden.programa, this, TXT_Volver->text());
}

void Opciones1::Boton_CFGAv_Click()
{
    Opciones2 *o = opciones2(this);
    o->Captions(TXT_Volver->text(), TXT_Grabar->text());
    o->exec();
}

void Opciones1::Disco1_MouseUp()
{
    Modulo &m = modulo();
    const QString idioma = Combo2->currentText();
    // A list without a choice (the file in use has gone from the folder)
    // leaves the saved language as it is: the settings file always names one.
    const bool idiomaIgual = idioma.isEmpty() || m_idiomaGrabado == idioma;
    const bool editorIgual = m.TipoEditor == m_tipoEditorGrabado;

    if (idiomaIgual && editorIgual) {
        Mensaje(MensajeAvisoVolver, m.Msg_SinCambios1, m.Msg_SinCambios0, m.TXT_Aceptar, TXT_Volver->text(),
                QString(), this);
        return;
    }

    // A language file whose name Kelvan.cfg cannot hold is not written.
    if (!idiomaIgual && !TextoSinControles(idioma)) {
        Mensaje(MensajeAvisoVolver, m.Msg_TextoNoAdm1, m.Msg_TextoNoAdm0, m.TXT_Aceptar, TXT_Volver->text(),
                QString(), this);
        return;
    }

    // Both settings are written when both changed; a failed rewrite leaves
    // the file as it was and stops here.
    const QString ruta = RutaConfiguracion(m.DirectorioPrograma);
    QString motivo;
    auto fallo = [&] {
        InformarGrabacionFallida({ruta}, motivo);
        Mensaje(MensajeAvisoVolver, m.Msg_CfgNoGrabada1, m.Msg_CfgNoGrabada0, m.TXT_Aceptar,
                TXT_Volver->text(), QString(), this);
    };
    if (!editorIgual) {
        if (!GuardarTipoEditor(ruta, m.TipoEditor, &motivo))
            return fallo();
        m.TipoEditorGrabado = m_tipoEditorGrabado = m.TipoEditor;
    }
    if (!idiomaIgual) {
        if (!GuardarArchivoIdioma(ruta, Mayusculas(idioma), &motivo))
            return fallo();
        m.IdiomaGrabado = m_idiomaGrabado = idioma;
    }
    Mensaje(MensajeAvisoAceptar, m.Msg_GrabacionOK1, m.Msg_GrabacionOK0, m.TXT_Aceptar, TXT_Volver->text(),
            QString(), this);
}

void Opciones1::Flecha2_MouseUp()
{
    Descargar();
}

void Opciones1::reject()
{
    Flecha2_MouseUp();
}

Opciones1 *opciones1()
{
    return g_opciones1.Obtener(ventanaPrincipal());
}

void AbrirOpciones()
{
    Opciones1 *o = opciones1();
    o->Captions();
    o->exec();
}
