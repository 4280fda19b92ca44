// The text viewer: loading a file into the main window's text box, the
// window's layout while the viewer is shown, the emulator's documentation
// and configuration file, and the viewer's own buttons.
#include "core/Ejecutar.h"
#include "core/Modulo.h"
#include "core/Texto.h"
#include "main_window/Portada.h"
#include "main_window/VistaTextos.h"
#include "platform/Archivos.h"
#include "platform/Escritorio.h"
#include "platform/LecturaRegular.h"
#include "shared_windows/Avisos.h"
#include "shared_windows/Caja.h"
#include "shared_windows/Conversion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStringDecoder>

namespace {

bool Utf8Valido(const QByteArray &bytes)
{
    QStringDecoder decodificador(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString texto = decodificador.decode(bytes); // decodes on conversion
    Q_UNUSED(texto);
    return !decodificador.hasError();
}

// The text of the first bytes of a file; `siguientes` are the bytes that
// follow them in the file (when it was cut). A cut through a UTF-8
// character drops that character's first bytes, so a UTF-8 text is not
// taken for code page 437 because of where it was cut.
QString TextoVisor(const QByteArray &bytes, const QByteArray &siguientes)
{
    if (!siguientes.isEmpty() && !Utf8Valido(bytes)) {
        for (qsizetype atras = 1; atras <= 3 && atras <= bytes.size(); ++atras) {
            const auto c = static_cast<unsigned char>(bytes[bytes.size() - atras]);
            if ((c & 0xC0) == 0x80)
                continue; // a continuation byte: look further back
            // A lead byte: does its character go on past the cut?
            const int largo = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
            const QByteArray antes = bytes.left(bytes.size() - atras);
            const QByteArray partido = bytes.mid(bytes.size() - atras) + siguientes.left(largo - atras);
            if (largo > atras && partido.size() == largo && Utf8Valido(partido) && Utf8Valido(antes))
                return DecodificarTexto(antes, PaginaCodigos::Oem437);
            break;
        }
    }
    return DecodificarTexto(bytes, PaginaCodigos::Oem437);
}

struct PartesEjecutable {
    QString carpeta; // with its final "/"; empty when the path has none
    QString base;    // the file name without its extension
};

PartesEjecutable Partes(const QString &ejecutable)
{
    PartesEjecutable p;
    const qsizetype barra = ejecutable.lastIndexOf(QLatin1Char('/'));
    if (barra < 0)
        return p;
    p.carpeta = ejecutable.left(barra + 1);
    const QString nombre = ejecutable.mid(barra + 1);
    // Executables here seldom have an extension: the name loses its last
    // one when it has one ("SNESEMU.EXE" gives "SNESEMU"), else stays whole.
    const qsizetype punto = nombre.lastIndexOf(QLatin1Char('.'));
    p.base = punto > 0 ? nombre.left(punto) : nombre;
    return p;
}

// The names after the folder; a name that starts with the base name is
// given as its ending with `conBase` set.
struct Candidato {
    const char *nombre;
    bool conBase;
};

QStringList Candidatos(const QString &ejecutable, std::initializer_list<Candidato> lista)
{
    const PartesEjecutable p = Partes(ejecutable);
    QStringList r;
    if (p.carpeta.isEmpty())
        return r;
    for (const Candidato &c : lista) {
        if (c.conBase && p.base.isEmpty())
            continue;
        r << p.carpeta + (c.conBase ? p.base : QString()) + QString::fromLatin1(c.nombre);
    }
    return r;
}

QString LineaOrden(const Orden &orden)
{
    return (QStringList{orden.programa} + orden.argumentos).join(QLatin1Char(' '));
}

void Iniciar(const Orden &orden, QWidget *dueno)
{
    if (!IniciarSinEsperar(orden))
        AvisarNoArranca(orden.programa, dueno);
}

} // namespace

bool Portada::Edit(const QString &NombreArchivo)
{
    Editor->setPlainText(QString());

    if (QFileInfo(NombreArchivo).isDir())
        return false;
    QFile archivo;
    if (!AbrirArchivoRegular(NombreArchivo, archivo))
        return false;

    qint64 n = archivo.size();
    const bool cortado = n > LimiteVisor;
    if (cortado) {
        Modulo &m = modulo();
        setEnabled(false);
        Mensaje(MensajeAvisoAceptar, m.Msg_ArchGrande1, m.Msg_ArchGrande0, m.TXT_Aceptar, m.TXT_Volver);
        setEnabled(true);
        n = LimiteVisor;
    }

    const QByteArray bytes = archivo.read(n);
    const QByteArray siguientes = cortado ? archivo.read(3) : QByteArray();
    if (archivo.error() != QFileDevice::NoError || bytes.size() != n)
        return false;
    archivo.close();

    QString texto = TextoVisor(bytes, siguientes);
    qsizetype fin = texto.size();
    while (fin > 0 && texto[fin - 1] == QLatin1Char(' '))
        --fin;
    texto.truncate(fin);
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    Editor->setPlainText(texto);
    return true;
}

QList<QWidget *> Portada::ControlesOcultosVisor() const
{
    // The 33 controls of the main view that the viewer hides; a picture
    // pair is one widget here, so it stands once for both of its pictures.
    return {E1,      D1,      Check1,    TXT_dB,       Shape2,         TXT_Boton,     BotonC2, BotonD2,
            Boton3b, Boton4b, TXT_Ayuda, TXT_AcercaDe, TXT_VerAyuda,   TXT_VerConfig, Flecha2, JugarB1,
            Menos2b, Shape1,  Boton5b,   Boton6b,      TXT_Utilidades, TXT_FAQ};
}

void Portada::PrepararEditor()
{
    E1->hide();
    D1->hide();
    Check1->hide();
    TXT_dB->hide();

    Editor->setGeometry(RectTwips(120, 1080, 5895, 4035));

    for (QWidget *control : ControlesOcultosVisor())
        control->hide();
    // The long-name tip lies above everything; it names no entry of a list
    // covered by the viewer.
    IMGDescripcionLarga->hide();

    struct Lugar {
        BotonImagen *pareja;
        int l, t, w, h;
    };
    const Lugar lugares[] = {
        {FlechaE2, 120, 5140, 465, 465},
        {Edit2, 4920, 5140, 510, 495},
        {BlocDeNotas2, 5520, 5140, 510, 495},
    };
    for (const Lugar &l : lugares) {
        l.pareja->restablecer();
        l.pareja->show();
        l.pareja->setGeometry(RectTwips(l.l, l.t, l.w, l.h));
    }
}

void Portada::RestaurarEditor()
{
    PrepararEditor();
}

QStringList Portada::CandidatosAyuda(const QString &ejecutable)
{
    // "readme." names a file readme without extension, and "docs\manual.txt"
    // a file in the folder docs.
    return Candidatos(ejecutable, {{"readme.txt", false},
                                   {".TXT", true},
                                   {".DOC", true},
                                   {"readme", false},
                                   {"docs/manual.txt", false},
                                   {"readmee.txt", false},
                                   {"changes.txt", false},
                                   {"beta.txt", false},
                                   {"english.txt", false},
                                   {".ENG", true},
                                   {"read.me", false},
                                   {"release.txt", false},
                                   {"read_me.txt", false},
                                   {"readme98.txt", false},
                                   {"vsmc.doc", false},
                                   {"wrjvspsm doc", false}});
}

QStringList Portada::CandidatosConfiguracion(const QString &ejecutable)
{
    return Candidatos(ejecutable, {{".INI", true},
                                   {".CFG", true},
                                   {"gen.ini", false},
                                   {"joy.cfg", false},
                                   {"mame.cfg", false},
                                   {"defctrls.ini", false},
                                   {"settings.cfg", false},
                                   {"kgen98.cfg", false},
                                   {"nemu64.ini", false},
                                   {"neorage.ini", false},
                                   {"nez.cfg", false}});
}

void Portada::ConectarVisor()
{
    auto focoLista = [this] { Lista1->setFocus(); };
    connect(BotonC2, &BotonImagen::presionado, this, focoLista);
    connect(BotonD2, &BotonImagen::presionado, this, focoLista);
    connect(FlechaE2, &BotonImagen::presionado, this, focoLista);

    connect(BotonC2, &BotonImagen::soltado, this, [this] { BotonC2_MouseUp(); });
    connect(BotonD2, &BotonImagen::soltado, this, [this] { BotonD2_MouseUp(); });
    connect(FlechaE2, &BotonImagen::soltado, this, [this] { FlechaE2_MouseUp(); });
    connect(Edit2, &BotonImagen::soltado, this, [this] { Edit2_MouseUp(); });
    connect(BlocDeNotas2, &BotonImagen::soltado, this, [this] { BlocDeNotas2_MouseUp(); });
}

void Portada::BotonC2_MouseUp()
{
    MostrarCandidato(true);
}

void Portada::BotonD2_MouseUp()
{
    MostrarCandidato(false);
}

void Portada::MostrarCandidato(bool documentacion)
{
    Modulo &m = modulo();
    if (Combo2->currentText().isEmpty())
        return;

    const std::optional<ParSisEmu> par = ParElegido();
    const QString ejecutable = par ? ValorDeLinea(m.EmuEXE[par->sistema][par->columna], u"EXE") : QString();
    const QStringList candidatos =
        documentacion ? CandidatosAyuda(ejecutable) : CandidatosConfiguracion(ejecutable);

    for (const QString &candidato : candidatos) {
        // The name as listed, found on disk without regard to case.
        const QString ruta = RutaCorta(candidato);
        if (ruta.isEmpty())
            continue;
        Editor->show();
        if (documentacion)
            PrepararEditor();
        else
            RestaurarEditor();
        ArchivoVisor = ruta;
        m.ComandoBlocDeNotas = LineaOrden(OrdenEditorTexto(ruta));
        m.ComandoEdit = LineaOrden(OrdenEditorConsola(ruta));
        if (Edit(ruta))
            return;
    }

    setEnabled(false);
    if (documentacion)
        Mensaje(MensajeAvisoVolver, m.Msg_AyudaNoEnc1, m.Msg_AyudaNoEnc0, m.TXT_Aceptar, m.TXT_Volver);
    else
        Mensaje(MensajeAvisoVolver, m.Msg_CFGNoEnc1, m.Msg_CFGNoEnc0, m.TXT_Aceptar, m.TXT_Volver);
    setEnabled(true);
}

void Portada::BlocDeNotas2_MouseUp()
{
    if (!ArchivoVisor.isEmpty())
        Iniciar(OrdenEditorTexto(ArchivoVisor), this);
}

void Portada::Edit2_MouseUp()
{
    if (!ArchivoVisor.isEmpty())
        Iniciar(OrdenEditorConsola(ArchivoVisor), this);
}

void Portada::FlechaE2_MouseUp()
{
    for (QWidget *control : ControlesOcultosVisor()) {
        if (auto *pareja = qobject_cast<BotonImagen *>(control))
            pareja->restablecer();
        control->show();
    }
    Editor->hide();
    FlechaE2->hide();
    Edit2->hide();
    BlocDeNotas2->hide();
}
