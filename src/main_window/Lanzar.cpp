// Launching the selected emulator on the selected ROM from the main window:
// the loading text, the launch itself (core/Lanzamiento), what it asks this
// window (its notices, the ZIP questions, the information line on every
// turn of the wait), and the selection given back afterwards.
#include "core/Lanzamiento.h"
#include "core/LineaComando.h"
#include "core/Modulo.h"
#include "core/Texto.h"
#include "main_window/Portada.h"
#include "main_window/VistaTextos.h"
#include "platform/Archivos.h"
#include "shared_windows/Fuentes.h"
#include "shared_windows/Caja.h"
#include "shared_windows/Conversion.h"
#include "shared_windows/Modal.h"
#include "shared_windows/PreguntasZip.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>

namespace {

// Colours of the information line (0x00BBGGRR).
constexpr quint32 ColorCargando = 0x0000C0; // dark red
constexpr quint32 ColorNegro = 0x000000;

void ColorInfo(QLabel *etiqueta, quint32 color)
{
    const QColor nuevo = ColorBBGGRR(color);
    QPalette pal = etiqueta->palette();
    if (pal.color(QPalette::WindowText) == nuevo && pal.color(QPalette::Text) == nuevo)
        return; // every turn of a wait sets it again
    pal.setColor(QPalette::WindowText, nuevo);
    pal.setColor(QPalette::Text, nuevo);
    etiqueta->setPalette(pal);
}

} // namespace

void InterlocutorPortada::Avisar(const QString &titulo, const QString &texto, const QString &nombre)
{
    const Modulo &m = modulo();
    if (nombre.isEmpty())
        Mensaje(MensajeAvisoAceptar, texto, titulo, m.TXT_Aceptar, m.TXT_Volver);
    else
        Mensaje(MensajeAvisoAceptar, TextoConNombre{texto + QLatin1Char('\n'), nombre, QString()}, titulo,
                m.TXT_Aceptar, m.TXT_Volver);
}

void InterlocutorPortada::MostrarLinea(const QString &linea)
{
    auto *caja = new QMessageBox(QMessageBox::NoIcon, QApplication::applicationDisplayName(), linea,
                                 QMessageBox::Ok, m_portada);
    caja->setTextFormat(Qt::PlainText);
    EjecutarModal(caja);
}

void InterlocutorPortada::AlGirar()
{
    if (m_portada)
        m_portada->GiroEspera();
}

RespuestaReemplazo InterlocutorPortada::PreguntaReemplazo(const QString &archivo)
{
    return CajaReemplazo(archivo);
}

QString InterlocutorPortada::PreguntaClave()
{
    return CajaClave();
}

QString Portada::DirectorioTemporal()
{
    return DirectorioTemporalSistema();
}

void Portada::GiroEspera()
{
    const Modulo &m = modulo();
    ColorInfo(TXT_Info, ColorNegro);
    if (Lista1->Cuenta() == 0)
        LineaInfo(m.TXT_NingunaROM);
    LLena_INFO(true);
}

void Portada::Jugar(Interlocutor *quien)
{
    Modulo &m = modulo();
    const std::optional<ParSisEmu> par = ParElegido();
    if (!par)
        return;

    PeticionLanzamiento sel;
    sel.sistema = par->sistema;
    sel.columna = par->columna;
    m.TipoXDI = m.EmuXDI[par->sistema][par->columna].right(1);
    sel.modo = DigitoLanzamiento(m.TipoXDI);
    if (!SoloEjecutable(sel.modo) && Lista1->Cuenta() == 0)
        return;

    ColorInfo(TXT_Info, ColorCargando);
    LineaDeEstado(Mayusculas(m.TXT_Cargando));
    TXT_Info->repaint();

    const bool seleccionada = Lista1->FilaActual() >= 0;
    const QString recordada = Lista1->TextoActual();
    sel.textoRom = recordada;
    sel.textoSistema = Combo1->currentText();
    sel.textoEmulador = Combo2->currentText();
    sel.carpetaListado = CarpetaListada(m.EmuROM[par->sistema][par->columna]);

    InterlocutorPortada propio(this);
    QPointer<Portada> yo(this);
    const bool seguir = Lanzar(sel, quien ? *quien : propio);
    if (!yo)
        return;
    OlvidarGiroInfo();
    if (!seguir)
        return;

    ColorInfo(TXT_Info, ColorTextoVentana);
    // The list may have been rebuilt during the wait: the remembered entry
    // is selected again only when it is still there.
    if (const int fila = seleccionada ? Lista1->Fila(recordada) : -1; fila >= 0)
        SeleccionarRom(fila);
    if (!yo)
        return;
    Lista1->setFocus();
    if (Lista1->Cuenta() == 0)
        LineaInfo(m.TXT_NingunaROM);
}
