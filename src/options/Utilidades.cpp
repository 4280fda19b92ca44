/*
 * Builds the utilities dialog and runs its one job. The button takes the main window's selected
 * system and emulator pair, lists the PCX pictures in that emulator's snapshot folder and hands
 * them to ConvertirImagenes, whose callback makes one hidden run-and-wait per converter run. While
 * that lasts, Ocupado turns the button and back arrow off and sets m_convirtiendo, which reject
 * checks so the close button cannot unload the dialog mid-conversion. AbrirUtilidades captions the
 * dialog that utilidades() loads on first use and shows it modally.
 */
#include "options/Utilidades.h"

#include "core/ConversionCapturas.h"
#include "core/Ejecutar.h"
#include "core/Modulo.h"
#include "shared_windows/Avisos.h"
#include "shared_windows/BotonImagen.h"
#include "shared_windows/Caja.h"
#include "shared_windows/Conversion.h"
#include "shared_windows/Novedades.h"
#include "shared_windows/Unica.h"
#include "shared_windows/Fuentes.h"
#include "shared_windows/VentanaPrincipal.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

namespace {

// Holds the dialog that utilidades() loads on first use, owned by the main window.
Unica<Utilidades> g_utilidades;

// The closing notice's text for `n` pictures converted.
QString TextoConvertidas(int n)
{
    const Modulo &m = modulo();
    // The count is padded with a space on each side to sit between the two message halves: n = 3
    // gives Msg_IMGTransMI + " 3 " + Msg_IMGTransMD, while n = 1 picks the singular pair.
    const QString numero = QLatin1Char(' ') + QString::number(n) + QLatin1Char(' ');
    return n == 1 ? m.Msg_IMGTrans1I + numero + m.Msg_IMGTrans1D
                  : m.Msg_IMGTransMI + numero + m.Msg_IMGTransMD;
}

} // namespace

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
                                             const QString &carpeta, const QString &tituloFinal)
{
    // A hidden run: its turns leave the information line alone.
    return EjecutarYEsperarAvisando(programa, argumentos, carpeta, tituloFinal, nullptr, this);
}

void Utilidades::Boton1_Click()
{
    Modulo &m = modulo();
    const VentanaPrincipal *principal = ventanaPrincipal();
    // With no main window or no selected pair, the button does nothing.
    const std::optional<ParSisEmu> par = principal ? principal->ParElegido() : std::nullopt;
    if (!par)
        return;

    // The selected emulator's snapshot folder; an empty or missing one holds
    // no pictures.
    const QString carpeta = CarpetaCapturas(m.EmuIMG[par->sistema][par->columna]);
    const QStringList imagenes = ImagenesPCX(carpeta);
    if (imagenes.isEmpty()) {
        Mensaje(MensajeAvisoVolver, m.Msg_NingunPCX1, m.Msg_NingunPCX0, m.TXT_Aceptar, TXT_Volver->text(),
                QString(), this);
        return;
    }

    Ocupado(true);
    // Each wait closes the converter's finished DOS window. The name stays
    // noted for the waits that look for the last program run.
    const QString nombreConversor = QStringLiteral("CVTGIF15");
    m.NombreEXE = nombreConversor;
    const QString titulo = TituloVentanaFinal(nombreConversor);
    const ResultadoConversion r =
        ConvertirImagenes(carpeta, imagenes, m.DirectorioPrograma,
                          [this, &titulo](const QString &programa, const QStringList &argumentos,
                                          const QString &carpetaConversor) {
                              // Called by the converter once for each run it needs; `titulo` is
                              // captured by reference and outlives every call because
                              // ConvertirImagenes returns before it goes out of scope.
                              return EjecutarYEsperar(programa, argumentos, carpetaConversor, titulo);
                          });
    // A program that is quitting leaves the dialog as it is.
    if (r.Saliendo) {
        // Ocupado(false) is skipped here, so only the cursor pushed by Ocupado(true) is popped and
        // the flag cleared, which lets reject unload the dialog again.
        QApplication::restoreOverrideCursor();
        m_convirtiendo = false;
        return;
    }
    Ocupado(false);

    // The current ROM's snapshot may have just been made.
    emit novedades().capturasConvertidas();
    Mensaje(MensajeAvisoAceptar, TextoConvertidas(r.Convertidas), m.Msg_IMGTransXX, m.TXT_Aceptar,
            TXT_Volver->text(), QString(), this);
}

// Qt stacks override cursors, so each Ocupado(true) must be matched by exactly one restore, here
// or on the quitting path.
void Utilidades::Ocupado(bool ocupado)
{
    if (ocupado)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
    Boton1->setEnabled(!ocupado);
    Flecha2->setEnabled(!ocupado);
    m_convirtiendo = ocupado;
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
    // Captions are set again on every opening, before EncajarTextos, which thus works on the final
    // texts; exec() then blocks until Descargar ends the modal run.
    u->TXT_Volver->setText(m.TXT_Volver);
    u->setWindowTitle(m.TXT_TituloUtil);
    u->TXT_Convertir->setText(m.TXT_Convertir);
    u->Boton1->setText(m.TXT_Si);
    EncajarTextos(u);
    u->exec();
}
