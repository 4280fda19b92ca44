// Giving the selected ROM a description, or changing the one it has.
#include "core/BaseDatosRom.h"
#include "core/EdicionRom.h"
#include "core/ListaRoms.h"
#include "core/Modulo.h"
#include "core/Texto.h"
#include "main_window/Portada.h"
#include "shared_windows/Caja.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>

#include <algorithm>

namespace {

// Row of the ROM list's selected entry, or -1.
int FilaSeleccionada(QListWidget *lista)
{
    // Only the first selected item counts; an empty selection gives -1, and Describir then does
    // nothing.
    const QList<QListWidgetItem *> sel = lista->selectedItems();
    return sel.isEmpty() ? -1 : lista->row(sel.first());
}

} // namespace

// Tells the user why an edit of Kelvan.rom stored nothing. True when the
// edit went through.
bool AvisoEdicionRom(EstadoEdicion estado)
{
    Modulo &m = modulo();
    // Only Cambiada gives true. SinCambios returns false silently, and each other state shows its
    // own pair of messages before returning false.
    switch (estado) {
    case EstadoEdicion::Cambiada:
        return true;
    case EstadoEdicion::SinCambios:
        return false;
    case EstadoEdicion::TextoNoAdmitido:
        Mensaje(MensajeAvisoVolver, m.Msg_BDComillas1, m.Msg_BDComillas0, m.TXT_Aceptar, m.TXT_Volver);
        return false;
    case EstadoEdicion::NombreVacio:
        Mensaje(MensajeAvisoVolver, m.Msg_BDNombreVacio1, m.Msg_BDNombreVacio0, m.TXT_Aceptar, m.TXT_Volver);
        return false;
    case EstadoEdicion::SinSeccion:
        Mensaje(MensajeAvisoVolver, m.Msg_BDSinSeccion1, m.Msg_BDSinSeccion0, m.TXT_Aceptar, m.TXT_Volver);
        return false;
    case EstadoEdicion::FalloArchivo:
        Mensaje(MensajeAvisoVolver, m.Msg_BDNoGrabada1, m.Msg_BDNoGrabada0, m.TXT_Aceptar, m.TXT_Volver);
        return false;
    }
    // Reached only with a value outside the listed states.
    return false;
}

bool AdmitirTexto(const QString &texto)
{
    // A rejected text has already been warned about here, so callers only need to return on false.
    if (TextoSinControles(texto))
        return true;
    Modulo &m = modulo();
    Mensaje(MensajeAvisoVolver, m.Msg_TextoNoAdm1, m.Msg_TextoNoAdm0, m.TXT_Aceptar, m.TXT_Volver);
    return false;
}

void Portada::Describir()
{
    Modulo &m = modulo();
    // Nothing to describe without an emulator in Combo2 or with an empty ROM list.
    if (Combo2->currentText().isEmpty() || Lista1->count() == 0)
        return;
    const int fila = FilaSeleccionada(Lista1);
    if (fila < 0)
        return;
    const QString texto = Lista1->item(fila)->text();
    // Whether the entry's text already has a description decides below between changing that
    // record and adding a new one.
    const bool descrita = BuscarDescripcion(m.BDNombre, m.BDDescripcion, texto) >= 0;

    Mensaje(MensajeEntrada, m.Msg_Descripcion1, m.Msg_Descripcion0, m.TXT_Aceptar, m.TXT_Volver, texto);
    // Stops on cancel, on a text left unchanged, or on a text AdmitirTexto rejects (after its
    // warning).
    if (m.Cancelado == 1 || m.TextoCaja == texto || !AdmitirTexto(m.TextoCaja))
        return;
    const QString descripcion = m.TextoCaja;
    const QString sistema = Combo1->currentText();
    const QString ruta = m.DirectorioPrograma + QStringLiteral("Kelvan.rom");

    EstadoEdicion estado;
    if (descrita) {
        estado = EditarBaseDatos(ruta, [&](QStringList &lineas) {
            return CambiarDescripcion(lineas, sistema, texto, descripcion);
        });
    } else {
        // The system index and the emulator column (Combo2's data plus one) index EmuXDI, so
        // values out of range stop before any write.
        const int s = Combo1->currentData().toInt();
        const int c = Combo2->currentData().toInt() + 1;
        if (s < 0 || s >= MaxSistemas || c < 1 || c >= MaxColumnas)
            return;
        m.TipoXDI = m.EmuXDI[s][c].right(1);
        // The new record's name is built from the entry's text and the mode digit of that
        // emulator's EmuXDI entry.
        const QString nombre = NombreRegistroNuevo(texto, DigitoModo(m.EmuXDI[s][c]));
        estado = EditarBaseDatos(ruta, [&](QStringList &lineas) {
            return AnadirDescripcion(lineas, sistema, nombre, descripcion);
        });
    }
    if (!AvisoEdicionRom(estado))
        return;

    // The records in memory first, so that the selection below finds the
    // new description.
    QList<RegistroROM> registros;
    // Reloading the section refreshes BDNombre and BDDescripcion; when the file is missing the
    // lists stay as they were.
    if (LeerSeccionSistema(ruta, sistema, registros) != EstadoSeccion::SinArchivo)
        ListasBaseDatos(registros, m.BDNombre, m.BDDescripcion);

    JugarB1->update();
    int nueva;
    {
        // While this blocker lives the list emits no signals, so the removal and insertion below
        // happen without them; SeleccionarRom runs after it ends.
        const QSignalBlocker bloqueo(Lista1);
        delete Lista1->takeItem(fila);
        // Into its place among the sorted entries, after equal ones.
        int pos = 0;
        // Linear walk to the first entry that sorts after the description: for A, B, B, C,
        // inserting B gives position 3.
        while (pos < Lista1->count() && CompararNombres(Lista1->item(pos)->text(), descripcion) <= 0)
            ++pos;
        Lista1->insertItem(pos, descripcion);
        nueva = pos;
        // The first entry equal to the description is selected, which can be an earlier identical
        // entry rather than the one just inserted.
        for (int i = 0; i < Lista1->count(); ++i) {
            if (Lista1->item(i)->text() == descripcion) {
                nueva = i;
                break;
            }
        }
    }
    SeleccionarRom(nueva);
    Lista1->setFocus(Qt::OtherFocusReason);
}
