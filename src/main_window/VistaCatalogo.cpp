// The catalogue view (the "DB" box) and the two delete pairs beside the
// system and emulator lists.
#include "core/Catalogo.h"
#include "core/EdicionCatalogo.h"
#include "core/ListaRoms.h"
#include "core/Modulo.h"
#include "core/Reescritura.h"
#include "core/Texto.h"
#include "main_window/Aumento.h"
#include "main_window/Formularios.h"
#include "main_window/Portada.h"
#include "main_window/VistaTextos.h"
#include "shared_windows/Caja.h"
#include "shared_windows/Fuentes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

namespace {

// Emulators of system row `s`: its cells from column 1 up to the first
// empty one.
int EmuladoresDe(const Modulo &m, int s)
{
    // A row outside 0 to MaxSistemas - 1 counts no emulators, so the loop below never indexes
    // `Nombres` with it.
    if (s < 0 || s >= MaxSistemas)
        return 0;
    int n = 0;
    // Column 0 is skipped. For example, filled cells 1 and 2 with cell 3 empty give 2. The cap
    // stops at MaxEmuladores, which reads column MaxEmuladores at most.
    while (n < MaxEmuladores && !m.Nombres[s][n + 1].isEmpty())
        ++n;
    return n;
}

int Buscar(const QComboBox *lista, const QString &texto)
{
    // The text must match exactly, with case. A missing text gives -1, and callers then leave the
    // selection alone.
    return lista->findText(texto, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

void AvisoCatalogoNoGrabado(const QString &ruta, const QString &motivo)
{
    // The failed write is reported first. The warning box follows and blocks until it is closed.
    InformarGrabacionFallida({ruta}, motivo);
    const Modulo &m = modulo();
    Mensaje(MensajeAvisoVolver, m.Msg_CatNoGrabado1, m.Msg_CatNoGrabado0, m.TXT_Aceptar, m.TXT_Volver);
}

} // namespace

void Portada::ConectarVistaCatalogo()
{
    // Ticking the box from code runs the handler as a click does.
    connect(Check1, &QCheckBox::toggled, this, [this] { Check1_Click(); });

    // Pressing the emulator delete pair moves focus to the emulator list before the release runs
    // the deletion.
    connect(Menos2b, &BotonImagen::presionado, this, [this] { Combo2->setFocus(); });
    connect(Menos2a, &BotonImagen::soltado, this, [this] { Menos2a_MouseUp(); });
    connect(Menos2b, &BotonImagen::soltado, this, [this] { Menos2b_MouseUp(); });
}

QList<QWidget *> Portada::ControlesVistaCatalogo() const
{
    // These controls are disabled while the catalogue view is on and enabled again when it goes
    // off. Both loops in Check1_Click use this one list.
    return {Boton1b, Boton2b, Boton3b, Boton4b, Boton5b, Boton6b, BotonC2, BotonD2,
            Menos2a, Menos2b, E1,      D1,      BotonA2, BotonB2, JugarB1, Lista1};
}

// The ROM list emptied and the black picture in the snapshot and the
// magnifier; `mostrar` makes the snapshot visible too (the empty snapshot).
void Portada::ListaVaciaSinCaptura(bool mostrar)
{
    {
        // Lista1's signals are blocked only while it empties. The blocker's scope ends before the
        // picture is reset.
        const QSignalBlocker bloqueo(Lista1);
        Lista1->Vaciar();
    }
    ListaMostrada = OrigenLista();
    MostrarImagenNegra();
    if (mostrar)
        Graf_Imagen->show();
}

void Portada::Check1_Click()
{
    Modulo &m = modulo();

    // Ticking saves the current system, emulator and ROM texts. Unticking looks them up again by
    // exact text.
    if (Check1->isChecked()) {
        m.SistemaGuardado = Combo1->currentText();
        m.EmuladorGuardado = Combo2->currentText();
        m.RomGuardada = Lista1->TextoActual();

        ListaVaciaSinCaptura(false);

        for (QWidget *control : ControlesVistaCatalogo())
            control->setEnabled(false);
        QuitarTextoJugar();

        // These are set before Llena_Combos, which refills both lists from them.
        m.VerTodos = true;
        m.UltimoSis = 0;
        m.UltimoEmu = SinEmulador;
        Llena_Combos();

        TXT_InfoRoms->setText(Combo2->currentText().isEmpty() ? m.TXT_EmuNoSelec : QStringLiteral("..."));
        ColorTexto(TXT_Info, 0x800000);
        // The information line holds a caption while the view is on.
        LineaDeEstado(m.TXT_BaseDeDatos);
        return;
    }

    // Unticking undoes the view in reverse order: it enables the controls, then restores the saved
    // choices.
    TXT_InfoRoms->setText(QString());
    for (QWidget *control : ControlesVistaCatalogo())
        control->setEnabled(true);

    m.VerTodos = false;
    // RestaurarRom stays true only while the saved choices are applied. It is cleared at the end
    // of this method.
    m.RestaurarRom = true;
    ColorTexto(TXT_Info, 0x000000);

    Llena_Combos();

    if (!m.SistemaGuardado.isEmpty()) {
        const int i = Buscar(Combo1, m.SistemaGuardado);
        if (i >= 0)
            SeleccionarSistema(i);
    }

    // Combo2Listo is false while the emulator is chosen again, and both flags are set true
    // afterwards.
    m.Combo2Listo = false;
    if (!m.EmuladorGuardado.isEmpty()) {
        const int i = Buscar(Combo2, m.EmuladorGuardado);
        if (i >= 0)
            SeleccionarEmulador(i);
    }
    m.Combo1Listo = true;
    m.Combo2Listo = true;

    // The ROM list is filled here only when an emulator is chosen and the selection left the list
    // empty.
    if (Lista1->Cuenta() == 0 && !Combo2->currentText().isEmpty())
        Llena_Lista();

    // Fila gives -1 for a ROM no longer listed, which leaves the selection unchanged.
    if (const int fila = Lista1->Fila(m.RomGuardada); fila >= 0)
        SeleccionarRom(fila);

    if (!Combo2->currentText().isEmpty())
        PonerTextoJugar();

    if (Combo2->currentText().isEmpty())
        TXT_InfoRoms->setText(m.TXT_EmuNoSelec);
    // With no system and no emulator, this overrides the text set just above.
    if (Combo1->currentText().isEmpty() && Combo2->currentText().isEmpty()) {
        TXT_InfoRoms->setText(CuentaVacia);
        QuitarTextoJugar();
    }

    if (Lista1->Cuenta() == 0)
        LineaInfo(m.TXT_NingunaROM);

    Lista1->setFocus();
    m.RestaurarRom = false;
}

void Portada::Menos2a_MouseUp()
{
    Modulo &m = modulo();
    if (Combo1->currentText().isEmpty()) {
        TXT_InfoRoms->setText(CuentaVacia);
        QuitarTextoJugar();
        Combo1->setFocus();
        return;
    }

    // The system's place in the list, which keeps the sorted order.
    const int p = Combo1->currentIndex();
    const QString nombre = Combo1->currentText();

    // Mensaje returns false when the question is declined, and then nothing is deleted.
    if (!Mensaje(MensajePregunta,
                 TextoConNombre{m.Msg_BorrarSis1, Combo1->currentText(), QStringLiteral("?")},
                 m.Msg_BorrarSis0, m.TXT_Aceptar, m.TXT_Volver)) {
        Combo1->setFocus();
        return;
    }

    const QString ruta = m.DirectorioPrograma + ArchivoCatalogoConfigurado;
    QString motivo;
    // Only Fallo stops here; any other result goes on to refresh the lists.
    if (BorrarSistemaEnCatalogo(ruta, nombre, &motivo) == ResultadoEdicion::Fallo) {
        AvisoCatalogoNoGrabado(ruta, motivo);
        Combo1->setFocus();
        return;
    }

    // This picks the system to show after the deletion. Deleting the last of 5 (p = 4) selects
    // index 3. Deleting index 2 keeps index 2, which is the system that followed. Deleting the
    // first keeps index 0.
    const int total = Combo1->count();
    if (p == 0)
        m.UltimoSis = 0;
    else if (p == total - 1)
        m.UltimoSis = p - 1;
    else
        m.UltimoSis = p;
    m.UltimoEmu = SinEmulador;

    Llena_Combos();
    LineaInfo(m.TXT_NingunaROM);

    // The catalogue has no system left.
    if (Combo1->currentText().isEmpty()) {
        ListaVaciaSinCaptura(true);
        TXT_InfoRoms->setText(CuentaVacia);
        QuitarTextoJugar();
        Combo1->setFocus();
        return;
    }

    // The deleted system's list and picture go, and the history records
    // the cleared state, as a system choice does.
    const int n = EmuladoresDe(m, Combo1->currentData().toInt());
    ListaVaciaSinCaptura(true);
    if (m.IndiceDirROM == 2)
        m.IndiceDirROM = 0;
    GuardarHistorialDirROM(m.HistorialDirROM, m.IndiceDirROM, QString());
    // A system with a single emulator gets it chosen at once.
    if (n == 1)
        SeleccionarEmulador(0);
    Combo1->setFocus();
    if (Combo2->currentText().isEmpty()) {
        TXT_InfoRoms->setText(m.TXT_EmuNoSelec);
        QuitarTextoJugar();
    }
}

void Portada::Menos2b_MouseUp()
{
    Modulo &m = modulo();
    if (Combo2->currentText().isEmpty()) {
        Combo2->setFocus();
        return;
    }

    // The system's index is taken before the question and the deletion change the lists.
    const int p = Combo1->currentIndex();
    if (!Mensaje(MensajePregunta,
                 TextoConNombre{m.Msg_BorrarEmu1, Combo2->currentText(), QStringLiteral("?")},
                 m.Msg_BorrarEmu0, m.TXT_Aceptar, m.TXT_Volver)) {
        Combo2->setFocus();
        return;
    }

    // Without a chosen pair nothing is deleted.
    const std::optional<ParSisEmu> par = ParElegido();
    if (!par) {
        Combo2->setFocus();
        return;
    }
    // The count is taken before the deletion, so n == 1 means this was the system's only emulator.
    const int n = EmuladoresDe(m, par->sistema);

    const QString ruta = m.DirectorioPrograma + ArchivoCatalogoConfigurado;
    QString motivo;
    if (BorrarEmuladorEnConfigurado(ruta, Combo1->currentText(), Combo2->currentText(), &motivo)
        == ResultadoEdicion::Fallo) {
        AvisoCatalogoNoGrabado(ruta, motivo);
        Combo2->setFocus();
        return;
    }

    if (n == 1) {
        m.UltimoSis = p;
        m.UltimoEmu = SinEmulador;
        Llena_Combos();
        TXT_InfoRoms->setText(CuentaVacia);
        QuitarTextoJugar();
        // IndiceDirROM is moved off 0 before its history slot is cleared.
        if (m.IndiceDirROM == 0)
            m.IndiceDirROM = 1;
        m.HistorialDirROM[m.IndiceDirROM] = QString();
        LineaInfo(m.TXT_NingunaROM);
        ListaVaciaSinCaptura(true);
        Combo2->setFocus();
        return;
    }

    m.UltimoSis = p;
    // From two emulators one is left and chosen at index 0. From more, none is chosen; for
    // example, n = 3 gives SinEmulador.
    m.UltimoEmu = n == 2 ? 0 : SinEmulador;
    if (m.IndiceDirROM == 0)
        m.IndiceDirROM = 1;
    Llena_Combos();

    // The emulator left is chosen: its list is kept only when it would
    // build the one on show, as for a choice in the emulator list.
    if (const std::optional<ParSisEmu> queda = ParElegido(); queda && !AnotarEmulador(*queda))
        Llena_Lista();

    // No emulator ended up chosen, so the list, picture and history slot are cleared as when the
    // last one goes.
    if (Combo2->currentText().isEmpty()) {
        ListaVaciaSinCaptura(true);
        if (m.IndiceDirROM == 0)
            m.IndiceDirROM = 1;
        m.HistorialDirROM[m.IndiceDirROM] = QString();
        TXT_InfoRoms->setText(CuentaVacia);
        QuitarTextoJugar();
    }

    Combo2->setFocus();
}
