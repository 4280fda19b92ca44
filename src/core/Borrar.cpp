// Sending the selected ROM (a file, a ZIP archive or a game's folder) to the
// trash.
#include "core/BaseDatosRom.h"
#include "core/ListaRoms.h"
#include "core/Modulo.h"
#include "core/Texto.h"
#include "main_window/Portada.h"
#include "platform/Archivos.h"
#include "platform/Papelera.h"
#include "shared_windows/Caja.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QMessageBox>
#include <QSignalBlocker>

namespace {

// Still on disk: a file, a folder, or a link (also a broken one).
bool Existe(const QString &ruta)
{
    const QFileInfo info(ruta);
    return info.exists() || info.isSymLink();
}

// A name that stands for an entry of the ROM folder itself, nothing above
// or below it.
bool NombreDentroDeCarpeta(const QString &nombre)
{
    return !nombre.isEmpty() && nombre != QLatin1String(".") && nombre != QLatin1String("..")
           && !nombre.contains(QLatin1Char('/')) && !nombre.contains(QChar(0));
}

// The entry `nombre` of the folder `carpeta` (ending with "/") as it is
// spelt on disk: the exact name first, else the first entry in listing
// order whose name equals it ignoring case. Empty when there is none.
QString EntradaEnCarpeta(const QString &carpeta, const QString &nombre)
{
    if (Existe(carpeta + nombre))
        return nombre;
    QStringList entradas =
        QDir(carpeta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    OrdenarListado(entradas);
    const QString buscado = Mayusculas(nombre);
    for (const QString &e : entradas)
        if (e.size() == nombre.size() && Mayusculas(e) == buscado)
            return e;
    return QString();
}

bool Confirmar(QWidget *padre, const QString &ruta)
{
    QMessageBox caja(QMessageBox::Question, QStringLiteral("Delete ROM"),
                     QStringLiteral("Send this ROM to the trash?\n\n") + QDir::toNativeSeparators(ruta),
                     QMessageBox::Yes | QMessageBox::No, padre);
    caja.setObjectName(QStringLiteral("ConfirmarBorrado"));
    caja.setTextFormat(Qt::PlainText);
    caja.setDefaultButton(QMessageBox::Yes);
    caja.setEscapeButton(QMessageBox::No);
    return caja.exec() == QMessageBox::Yes;
}

} // namespace

void Portada::Borrar()
{
    Modulo &m = modulo();
    if (Combo2->currentText().isEmpty() || Lista1->count() == 0)
        return;
    const QList<QListWidgetItem *> sel = Lista1->selectedItems();
    if (sel.isEmpty())
        return;
    const int fila = Lista1->row(sel.first());
    const QString texto = sel.first()->text();

    const int s = Combo1->currentData().toInt();
    const int c = Combo2->currentData().toInt() + 1;
    if (s < 0 || s >= MaxSistemas || c < 1 || c >= MaxColumnas)
        return;
    m.TipoXDI = m.EmuXDI[s][c].right(1);
    const int modo = DigitoModo(m.EmuXDI[s][c]);
    const QString carpetaROM = m.EmuROM[s][c].mid(4);

    QString nombre = texto;
    const qsizetype k = BuscarDescripcion(m.BDNombre, m.BDDescripcion, texto);
    if (k >= 0) {
        nombre = Mayusculas(m.BDNombre[k]);
        if (ModoZip(modo))
            nombre += QStringLiteral(".zip");
    }

    // Only an entry of the ROM folder itself may go.
    if (carpetaROM.isEmpty() || !NombreDentroDeCarpeta(nombre)) {
        Mensaje(MensajeAvisoVolver, m.Msg_RomNoValida1, m.Msg_RomNoValida0, m.TXT_Aceptar, m.TXT_Volver);
        return;
    }

    QString carpeta = RutaCorta(carpetaROM);
    if (!carpeta.isEmpty() && !carpeta.endsWith(QLatin1Char('/')))
        carpeta += QLatin1Char('/');
    const QString entrada =
        carpeta.isEmpty() || !QFileInfo(carpeta).isDir() ? QString() : EntradaEnCarpeta(carpeta, nombre);

    // A ROM that is no longer there (removed by another program) counts as
    // deleted; anything else goes only after the user has said yes.
    if (!entrada.isEmpty()) {
        const QString ruta = carpeta + entrada;
        if (!Confirmar(this, ruta))
            return;
        if (!EnviarAPapelera(ruta) && Existe(ruta))
            Mensaje(MensajeAvisoVolver, m.Msg_NoPapelera1, m.Msg_NoPapelera0, m.TXT_Aceptar, m.TXT_Volver);
        if (Existe(ruta))
            return;
    }

    {
        const QSignalBlocker bloqueo(Lista1);
        delete Lista1->takeItem(fila);
        Lista1->clearSelection();
        Lista1->setCurrentRow(-1);
    }
    if (Lista1->count() > 0)
        SeleccionarRom(fila > 0 ? fila - 1 : 0);
}
