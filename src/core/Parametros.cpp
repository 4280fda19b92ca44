// The selected ROM's own parameters for the current system and emulator.
#include "core/BaseDatosRom.h"
#include "core/EdicionRom.h"
#include "core/Modulo.h"
#include "main_window/Portada.h"
#include "shared_windows/Caja.h"

#include <QComboBox>
#include <QListWidget>

void Portada::Menu_Parametros_Click()
{
    Modulo &m = modulo();
    // Only the first selected row is used; with no selection nothing happens.
    const QList<QListWidgetItem *> sel = Lista1->selectedItems();
    if (sel.isEmpty())
        return;
    const QString texto = sel.first()->text();

    RegistroParametros nuevo;
    nuevo.Rom = ClaveRom(m.BDNombre, m.BDDescripcion, texto);
    nuevo.Sistema = Combo1->currentText();
    nuevo.Emulador = Combo2->currentText();
    const QString ruta = m.DirectorioPrograma + QStringLiteral("Kelvan.rom");

    QString actuales;
    // The current parameters of this ROM, system and emulator in Kelvan.rom go into `actuales`,
    // which is passed to the box and compared with its answer.
    BuscarParametros(ruta, EncabezadoParametros, nuevo.Rom, nuevo.Sistema, nuevo.Emulador, actuales);

    Mensaje(MensajeEntrada, m.Msg_Parametros1, m.Msg_Parametros0, m.TXT_Aceptar, m.TXT_Volver, actuales);
    // An unchanged text, a cancel or a text AdmitirTexto refuses writes nothing.
    if (m.TextoCaja == actuales || m.Cancelado == 1 || !AdmitirTexto(m.TextoCaja))
        return;
    nuevo.Parametros = m.TextoCaja;

    // The outcome of the file edit from EditarBaseDatos goes straight to AvisoEdicionRom.
    AvisoEdicionRom(
        EditarBaseDatos(ruta, [&](QStringList &lineas) { return CambiarParametros(lineas, nuevo); }));
}
