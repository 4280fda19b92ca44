// The text viewer: loading a file into the main window's text box and the
// window's layout while the viewer is shown.
#include "core/Modulo.h"
#include "core/Texto.h"
#include "main_window/Portada.h"
#include "shared_windows/Caja.h"
#include "shared_windows/Conversion.h"

#include <QCheckBox>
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
                return DecodificarTextoOEM(antes);
            break;
        }
    }
    return DecodificarTextoOEM(bytes);
}

} // namespace

bool Portada::Edit(const QString &NombreArchivo)
{
    Editor->setPlainText(QString());

    if (QFileInfo(NombreArchivo).isDir())
        return false;
    QFile archivo(NombreArchivo);
    if (!archivo.open(QIODevice::ReadOnly))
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
