#include "options/Utilidades.h"

#include "core/Ejecutar.h"
#include "core/Modulo.h"
#include "core/Texto.h"
#include "platform/Archivos.h"
#include "platform/Listado.h"
#include "shared_windows/Avisos.h"
#include "shared_windows/BotonImagen.h"
#include "shared_windows/Caja.h"
#include "shared_windows/Conversion.h"
#include "shared_windows/Novedades.h"
#include "shared_windows/Unica.h"
#include "shared_windows/Fuentes.h"
#include "shared_windows/VentanaPrincipal.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLabel>
#include <QPushButton>

namespace {

Unica<Utilidades> g_utilidades;

const QString Conversor = QStringLiteral("Cvtgif15.exe");

} // namespace

QStringList ImagenesPCX(const QString &carpeta, int maximo)
{
    QStringList nombres;
    std::vector<EntradaCarpeta> entradas;
    if (carpeta.isEmpty() || !ListarCarpeta(carpeta, false, entradas))
        return nombres;
    for (const EntradaCarpeta &e : entradas)
        if (e.esArchivo && Mayusculas(e.nombre.right(3)) == QLatin1String("PCX"))
            nombres << e.nombre;
    OrdenarListado(nombres);
    if (nombres.size() > maximo)
        nombres.resize(maximo);
    return nombres;
}

QString NombreGIF(const QString &pcx)
{
    const qsizetype punto = pcx.lastIndexOf(QLatin1Char('.'));
    return (punto < 0 ? pcx : pcx.left(punto)) + QStringLiteral(".gif");
}

Utilidades::Utilidades(QWidget *propietario)
    : VentanaDialogo("Utilidades", AnchoTwips, AltoTwips, propietario)
{
    setWindowTitle(QStringLiteral("Utilidades"));

    TXT_Convertir = Etiqueta("TXT_Convertir", 120, 120, 1935, 615, QString(), 0xFFFFFF);
    Boton1 = new QPushButton(this);
    Boton1->setObjectName(QStringLiteral("Boton1"));
    Boton1->setGeometry(RectTwips(120, 840, 495, 315));
    Boton1->setAutoDefault(false);
    Flecha2 = Pareja("Flecha2", "Flecha1", 200, 1500, 615, 375);
    TXT_Volver = Etiqueta("TXT_Volver", 120, 1920, 720, 210, QStringLiteral("Volver"), 0xC0FFC0,
                          Qt::AlignHCenter | Qt::AlignTop);

    connect(Boton1, &QPushButton::clicked, this, [this] { Boton1_Click(); });
    connect(Flecha2, &BotonImagen::soltado, this, [this] { Flecha2_MouseUp(); });
}

ResultadoEspera Utilidades::EjecutarYEsperar(const QString &programa, const QStringList &argumentos,
                                             const QString &carpeta)
{
    // A hidden run: its turns leave the information line alone.
    return EjecutarYEsperarAvisando(programa, argumentos, carpeta, TituloVentanaFinal(), nullptr, this);
}

void Utilidades::Boton1_Click()
{
    Modulo &m = modulo();
    const VentanaPrincipal *principal = ventanaPrincipal();
    const std::optional<ParSisEmu> par = principal ? principal->ParElegido() : std::nullopt;
    if (!par)
        return;

    // The selected emulator's snapshot folder; an empty or missing one holds
    // no pictures.
    QString carpeta;
    if (const QString img = ValorDeLinea(m.EmuIMG[par->sistema][par->columna], u"IMG"); !img.isEmpty())
        carpeta = RutaCorta(img);
    if (!carpeta.isEmpty() && !carpeta.endsWith(QLatin1Char('/')))
        carpeta += QLatin1Char('/');
    const QStringList imagenes = ImagenesPCX(carpeta);

    if (imagenes.isEmpty()) {
        Mensaje(MensajeAvisoVolver, m.Msg_NingunPCX1, m.Msg_NingunPCX0, m.TXT_Aceptar, TXT_Volver->text(),
                QString(), this);
        return;
    }

    QApplication::setOverrideCursor(Qt::WaitCursor);
    Boton1->setEnabled(false);
    Flecha2->setEnabled(false);
    m_convirtiendo = true;

    m.NombreEXE = QStringLiteral("CVTGIF15");
    QDir::setCurrent(carpeta);
    QString conversor = RutaCorta(m.DirectorioPrograma + Conversor);
    if (conversor.isEmpty())
        conversor = m.DirectorioPrograma + Conversor;

    // A picture counts as converted, and its PCX is deleted, only when a
    // GIF of its name with something in it is there after the run, written
    // by this run: an older GIF of the same name left as it was does not
    // count, or a failed conversion would lose the PCX.
    int convertidas = 0;
    bool saliendo = false;
    for (const QString &pcx : imagenes) {
        const QString gifAntes = BuscarEntradaSinMayusculas(carpeta, NombreGIF(pcx));
        const QFileInfo antes(carpeta + gifAntes);
        const bool habia = !gifAntes.isEmpty() && antes.exists();
        const QDateTime fechaAntes = habia ? antes.lastModified() : QDateTime();
        const qint64 tamanoAntes = habia ? antes.size() : -1;
        const ResultadoEspera r = EjecutarYEsperar(conversor, {QStringLiteral("./") + pcx}, carpeta);
        if (r.fin == FinEspera::Saliendo) {
            saliendo = true;
            break;
        }
        // The same converter would fail for every other picture as well.
        if (r.fin == FinEspera::NoArranca)
            break;
        const QString gif = BuscarEntradaSinMayusculas(carpeta, NombreGIF(pcx));
        if (gif.isEmpty() || TamanoArchivo(carpeta + gif) <= 0)
            continue;
        if (habia && gif == gifAntes) {
            const QFileInfo despues(carpeta + gif);
            if (despues.lastModified() == fechaAntes && despues.size() == tamanoAntes)
                continue;
        }
        ++convertidas;
        QFile::remove(carpeta + pcx);
    }

    QApplication::restoreOverrideCursor();
    m_convirtiendo = false;
    if (saliendo)
        return;
    Boton1->setEnabled(true);
    Flecha2->setEnabled(true);
    QDir::setCurrent(m.DirectorioPrograma);

    // The current ROM's snapshot may have just been made.
    emit novedades().capturasConvertidas();

    const QString texto = convertidas == 1
                              ? m.Msg_IMGTrans1I + QLatin1Char(' ') + QString::number(convertidas)
                                    + QLatin1Char(' ') + m.Msg_IMGTrans1D
                              : m.Msg_IMGTransMI + QLatin1Char(' ') + QString::number(convertidas)
                                    + QLatin1Char(' ') + m.Msg_IMGTransMD;
    Mensaje(MensajeAvisoAceptar, texto, m.Msg_IMGTransXX, m.TXT_Aceptar, TXT_Volver->text(), QString(), this);
}

void Utilidades::Flecha2_MouseUp()
{
    Descargar();
}

void Utilidades::reject()
{
    if (m_convirtiendo)
        return;
    Flecha2_MouseUp();
}

Utilidades *utilidades()
{
    return g_utilidades.Obtener(ventanaPrincipal());
}

void AbrirUtilidades()
{
    const Modulo &m = modulo();
    Utilidades *u = utilidades();
    u->TXT_Volver->setText(m.TXT_Volver);
    u->setWindowTitle(m.TXT_TituloUtil);
    u->TXT_Convertir->setText(m.TXT_Convertir);
    u->Boton1->setText(m.TXT_Si);
    EncajarTextos(u);
    u->exec();
}
