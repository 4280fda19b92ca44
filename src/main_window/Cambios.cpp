// What the main window does when another window changed something it
// shows: the catalogue read again, the pair saved by configuration step 2
// selected, the viewer's colours, the language's texts, a new snapshot.
#include "core/Bandera.h"
#include "core/Catalogo.h"
#include "core/GrabarEmulador.h"
#include "core/ListaRoms.h"
#include "core/Modulo.h"
#include "core/Texto.h"
#include "main_window/Portada.h"
#include "main_window/VistaTextos.h"
#include "shared_windows/Caja.h"
#include "shared_windows/Conversion.h"
#include "shared_windows/Novedades.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>

void Portada::ConectarNovedades()
{
    Novedades &n = novedades();
    connect(&n, &Novedades::catalogoReescrito, this, &Portada::RecargarTablas);
    connect(&n, &Novedades::emuladorGrabado, this, &Portada::TrasGrabarEmulador);
    connect(&n, &Novedades::coloresVisorElegidos, this, &Portada::ColoresVisor);
    connect(&n, &Novedades::idiomaCargado, this, &Portada::TrasCargarIdioma);
    connect(&n, &Novedades::capturasConvertidas, this, [this] {
        if (Lista1->FilaActual() >= 0)
            SeleccionarRom(Lista1->FilaActual());
    });
}

void Portada::RecargarTablas()
{
    Modulo &m = modulo();
    {
        const BanderaMientras soloDatos(m.SoloDatos);
        Llena_Combos();
    }
    m.Combo1Listo = true;
    m.Combo2Listo = true;
}

void Portada::ColoresVisor(int tipoEditor)
{
    QPalette pal = Editor->palette();
    if (tipoEditor == 0) {
        pal.setColor(QPalette::Base, ColorBBGGRR(0xC00000));
        pal.setColor(QPalette::Text, ColorBBGGRR(0xC0C0C0));
    } else {
        pal.setColor(QPalette::Base, ColorBBGGRR(ColorFondoVentana));
        pal.setColor(QPalette::Text, ColorBBGGRR(0));
    }
    Editor->setPalette(pal);
}

void Portada::TrasCargarIdioma()
{
    const Modulo &m = modulo();
    PonerCaptions();

    if (Lista1->Cuenta() == 0)
        LineaInfo(m.TXT_NingunaROM);

    if (Combo2->currentText().isEmpty())
        TXT_InfoRoms->setText(m.TXT_EmuNoSelec);
    else
        PonerTextoJugar();

    // The folder-per-game layouts name their count in the language.
    if (m.TipoXDI == u"1" || m.TipoXDI == u"6")
        TXT_InfoRoms->setText(QString::number(Lista1->Cuenta()) + QLatin1Char(' ') + m.TXT_Directorios);
}

namespace {

// What a replaced record calls for, the first that holds: a new ROM list
// when the ROM folder changed, when the digit moved between one folder per
// game (1) and the ZIP layouts (2, 3), or when the snapshot folder or a
// parameter string changed and the ROM-folder history moved too; else the
// selected ROM's snapshot again when only the snapshot folder changed.
enum class TrasReemplazo { Reconstruir, RecargarCaptura, Nada };

TrasReemplazo QueHacerTrasReemplazo(const ValoresEmulador &antes, const ValoresEmulador &ahora,
                                    bool historialCambiado)
{
    const int digitoAntes = ValorDigito(antes.XDI);
    const int digito = ValorDigito(ahora.XDI);
    const bool salto = (digitoAntes == XDI_1DIR && (digito == XDI_Comp || digito == XDI_AutoComp))
                       || ((digitoAntes == XDI_Comp || digitoAntes == XDI_AutoComp) && digito == XDI_1DIR);
    if (ahora.ROM != antes.ROM || salto || (ahora.IMG != antes.IMG && historialCambiado))
        return TrasReemplazo::Reconstruir;
    if (ahora.IMG != antes.IMG)
        return TrasReemplazo::RecargarCaptura;
    if ((ahora.PAR1 != antes.PAR1 || ahora.PAR2 != antes.PAR2) && historialCambiado)
        return TrasReemplazo::Reconstruir;
    return TrasReemplazo::Nada;
}

} // namespace

void Portada::TrasGrabarEmulador(const EmuladorGrabado &g)
{
    bool reconstruida = false;
    if (g.Modo == GrabarSistemaNuevo)
        reconstruida = MostrarSistemaNuevo(g);
    else if (g.Modo == GrabarEmuladorNuevo)
        MostrarEmuladorNuevo(g);
    else
        reconstruida = MostrarRegistroReemplazado(g);
    if (!reconstruida)
        ReconstruirSiOtraLista();

    AvisarGrabacion(g);
    if (g.Modo == GrabarReemplazar)
        modulo().RecargarLista = false;
    Lista1->setFocus();
}

void Portada::ElegirSistemaGrabado(const QString &sistema)
{
    const BanderaMientras quieta(modulo().Combo1Listo, false);
    const int i = Combo1->findText(sistema);
    if (i >= 0)
        SeleccionarSistema(i);
}

void Portada::ElegirEmuladorGrabado(const QString &emulador)
{
    RellenarEmuladores();
    const int i = Combo2->findText(emulador);
    if (i >= 0)
        SeleccionarEmulador(i);
}

void Portada::AnotarEmuladorElegido()
{
    Modulo &m = modulo();
    if (const std::optional<ParSisEmu> par = ParElegido())
        GuardarHistorialDirROM(m.HistorialDirROM, m.IndiceDirROM,
                               Mayusculas(m.EmuROM[par->sistema][par->columna]));
}

bool Portada::MostrarSistemaNuevo(const EmuladorGrabado &g)
{
    Llena_Combos();
    ElegirSistemaGrabado(g.Sistema);
    {
        const BanderaMientras quieta(modulo().Combo2Listo, false);
        ElegirEmuladorGrabado(g.Emulador);
    }
    Llena_Lista();
    AnotarEmuladorElegido();
    return true;
}

void Portada::MostrarEmuladorNuevo(const EmuladorGrabado &g)
{
    Llena_Combos();
    ElegirSistemaGrabado(g.Sistema);
    // The emulator list's handler acts in full: it records the emulator in
    // the history and builds or keeps the ROM list.
    ElegirEmuladorGrabado(g.Emulador);
}

bool Portada::MostrarRegistroReemplazado(const EmuladorGrabado &g)
{
    Modulo &m = modulo();
    if (g.Clase == SistemaArcade)
        m.RecargarLista = true;
    if (Combo1->currentText() == g.Sistema && Combo2->currentText() == g.Emulador) {
        // The pair on show: the tables are read again, the lists stay.
        const BanderaMientras soloDatos(m.SoloDatos);
        Llena_Combos();
    } else {
        Llena_Combos();
        ElegirSistemaGrabado(g.Sistema);
        m.Combo2Listo = false;
        ElegirEmuladorGrabado(g.Emulador);
    }
    m.Combo2Listo = true;
    m.Combo1Listo = true;

    if (const std::optional<ParSisEmu> par = ParElegido()) {
        m.TipoXDI = m.EmuXDI[par->sistema][par->columna].right(1);
        PonerTextoJugar();
    }
    AnotarEmuladorElegido();

    const bool historialCambiado = m.HistorialDirROM[1] != m.HistorialDirROM[2];
    switch (QueHacerTrasReemplazo(g.Cargados, g.Grabados, historialCambiado)) {
    case TrasReemplazo::Reconstruir:
        Llena_Lista();
        return true;
    case TrasReemplazo::RecargarCaptura:
        // The selected ROM's snapshot from the new folder.
        if (Lista1->FilaActual() >= 0)
            SeleccionarRom(Lista1->FilaActual());
        break;
    case TrasReemplazo::Nada:
        break;
    }
    return false;
}

void Portada::ReconstruirSiOtraLista()
{
    // The list on show must be the saved emulator's: another folder, digit
    // or system than the list was built from means a new build.
    const std::optional<ParSisEmu> par = ParElegido();
    if (!par)
        return;
    const OrigenLista nueva = OrigenDeLista(*par);
    if (!ListaMostrada.valido || ListaMostrada.lineaROM != nueva.lineaROM
        || ListaMostrada.sistema != nueva.sistema || ListaMostrada.modo != nueva.modo)
        Llena_Lista();
}

void Portada::AvisarGrabacion(const EmuladorGrabado &g)
{
    const Modulo &m = modulo();
    if (Lista1->Cuenta() == 0) {
        LineaInfo(m.TXT_NingunaROM);
        Mensaje(MensajeAvisoVolver, m.Msg_NingunaROM1, m.Msg_NingunaROM0, m.TXT_Aceptar, g.Volver);
        return;
    }
    if (g.Modo == GrabarReemplazar && g.Grabados.IMG.isEmpty())
        MostrarImagenNegra();
    Mensaje(MensajeAvisoAceptar, m.Msg_CFGGrabada1, m.Msg_CFGGrabada0, m.TXT_Aceptar, g.Volver);
}
