// Editing the selected ROM: giving it a description or changing the one it
// has, sending it (a file, a ZIP archive or a game's folder) to the trash,
// and its own parameters for the current system and emulator.
#include "core/BaseDatosRom.h"
#include "core/EdicionRom.h"
#include "core/LineaComando.h"
#include "core/ListaRoms.h"
#include "core/Modulo.h"
#include "core/Reescritura.h"
#include "core/Texto.h"
#include "main_window/Portada.h"
#include "main_window/VistaTextos.h"
#include "platform/Archivos.h"
#include "platform/Papelera.h"
#include "shared_windows/Caja.h"
#include "shared_windows/Modal.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QSignalBlocker>

#include <algorithm>

namespace {

// Tells the user why an edit of Kelvan.rom (`ruta`) stored nothing (a
// refused text, a missing section, a failed read or rewrite, whose reason
// `motivo` also goes to standard error); nothing for SinCambios. True when
// the edit went through.
bool AvisoEdicionRom(EstadoEdicion estado, const QString &ruta, const QString &motivo)
{
    Modulo &m = modulo();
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
        InformarGrabacionFallida({ruta}, motivo);
        Mensaje(MensajeAvisoVolver, m.Msg_BDNoGrabada1, m.Msg_BDNoGrabada0, m.TXT_Aceptar, m.TXT_Volver);
        return false;
    }
    return false;
}

// True when a typed text holds no line break or other control character;
// otherwise shows the notice that refuses it.
bool AdmitirTexto(const QString &texto)
{
    if (TextoSinControles(texto))
        return true;
    Modulo &m = modulo();
    Mensaje(MensajeAvisoVolver, m.Msg_TextoNoAdm1, m.Msg_TextoNoAdm0, m.TXT_Aceptar, m.TXT_Volver);
    return false;
}

// True when `nombre`, the name a ROM's record is written under, can stand
// as a record's first field; otherwise shows the notice that refuses it,
// naming `archivo`, the ROM as the list shows it.
bool AdmitirNombreRom(const QString &nombre, const QString &archivo)
{
    if (NombreAdmisible(nombre))
        return true;
    Modulo &m = modulo();
    Mensaje(MensajeAvisoVolver, TextoConNombre{m.Msg_NombreRomBD1 + QLatin1Char('\n'), archivo, QString()},
            m.Msg_NombreRomBD0, m.TXT_Aceptar, m.TXT_Volver);
    return false;
}

// Still on disk: a file, a folder, or a link (also a broken one).
bool Existe(const QString &ruta)
{
    const QFileInfo info(ruta);
    return info.exists() || info.isSymLink();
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
    auto *caja =
        new QMessageBox(QMessageBox::Question, QStringLiteral("Delete ROM"),
                        QStringLiteral("Send this ROM to the trash?\n\n") + QDir::toNativeSeparators(ruta),
                        QMessageBox::Yes | QMessageBox::No, padre);
    caja->setObjectName(QStringLiteral("ConfirmarBorrado"));
    caja->setTextFormat(Qt::PlainText);
    caja->setDefaultButton(QMessageBox::Yes);
    caja->setEscapeButton(QMessageBox::No);
    return EjecutarModal(
        caja, [](QMessageBox &c) { return c.standardButton(c.clickedButton()) == QMessageBox::Yes; });
}

} // namespace

std::optional<int> Portada::RomParaEditar() const
{
    if (Combo2->currentText().isEmpty() || Lista1->Cuenta() == 0)
        return std::nullopt;
    const int fila = Lista1->FilaSeleccionada();
    return fila < 0 ? std::nullopt : std::optional<int>(fila);
}

void Portada::Describir()
{
    Modulo &m = modulo();
    const std::optional<int> elegida = RomParaEditar();
    if (!elegida)
        return;
    const int fila = *elegida;
    const QString texto = Lista1->Texto(fila);
    const bool descrita = BuscarDescripcion(m.BD, texto) >= 0;
    // An undescribed entry's record is named after its file: a file name
    // that cannot stand in one (a control character, a double quote, a
    // lone "'") is refused before the user types anything.
    std::optional<ParSisEmu> par;
    QString nombre;
    if (!descrita) {
        par = ParElegido();
        if (!par || !AdmitirTexto(texto))
            return;
        nombre = NombreRegistroNuevo(texto, DigitoModo(m.EmuXDI[par->sistema][par->columna]));
        if (!AdmitirNombreRom(nombre, texto))
            return;
    }

    const RespuestaCaja respuesta =
        Mensaje(MensajeEntrada, m.Msg_Descripcion1, m.Msg_Descripcion0, m.TXT_Aceptar, m.TXT_Volver, texto);
    if (!respuesta || *respuesta == texto || !AdmitirTexto(*respuesta))
        return;
    const QString descripcion = *respuesta;
    const QString sistema = Combo1->currentText();
    const QString ruta = m.DirectorioPrograma + QStringLiteral("Kelvan.rom");

    EstadoEdicion estado;
    QString motivo;
    if (descrita) {
        estado = EditarBaseDatos(
            ruta,
            [&](QStringList &lineas) { return CambiarDescripcion(lineas, sistema, texto, descripcion); },
            &motivo);
    } else {
        m.TipoXDI = m.EmuXDI[par->sistema][par->columna].right(1);
        estado = EditarBaseDatos(
            ruta,
            [&](QStringList &lineas) { return AnadirDescripcion(lineas, sistema, nombre, descripcion); },
            &motivo);
    }
    if (!AvisoEdicionRom(estado, ruta, motivo))
        return;

    // The records in memory first, so that the selection below finds the
    // new description.
    QList<RegistroROM> registros;
    if (LeerSeccionSistema(ruta, sistema, registros) != EstadoSeccion::SinArchivo) {
        QStringList nombres, descripciones;
        ListasBaseDatos(registros, nombres, descripciones);
        m.BD = RegistrosBD(std::move(nombres), std::move(descripciones));
    }

    JugarB1->update();
    int nueva;
    {
        const QSignalBlocker bloqueo(Lista1);
        Lista1->Quitar(fila);
        // Into its place among the sorted entries, after equal ones.
        int pos = 0;
        while (pos < Lista1->Cuenta() && CompararNombres(Lista1->Texto(pos), descripcion) <= 0)
            ++pos;
        Lista1->Insertar(pos, descripcion);
        nueva = Lista1->Fila(descripcion);
    }
    SeleccionarRom(nueva);
    Lista1->setFocus(Qt::OtherFocusReason);
}

void Portada::Borrar()
{
    Modulo &m = modulo();
    const std::optional<int> elegida = RomParaEditar();
    if (!elegida)
        return;
    const int fila = *elegida;
    const QString texto = Lista1->Texto(fila);

    const std::optional<ParSisEmu> par = ParElegido();
    if (!par)
        return;
    m.TipoXDI = m.EmuXDI[par->sistema][par->columna].right(1);
    const int modo = DigitoModo(m.EmuXDI[par->sistema][par->columna]);
    const QString carpetaROM = ValorDeLinea(m.EmuROM[par->sistema][par->columna], u"ROM");

    QString nombre = texto;
    const qsizetype k = BuscarDescripcion(m.BD, texto);
    if (k >= 0)
        nombre = Mayusculas(m.BD.BDNombre[k]);

    // Only an entry of the ROM folder itself may go: a record's name is
    // asked before ".zip" is added to it.
    if (carpetaROM.isEmpty() || !NombreRomAdmisible(nombre)) {
        Mensaje(MensajeAvisoVolver, m.Msg_RomNoValida1, m.Msg_RomNoValida0, m.TXT_Aceptar, m.TXT_Volver);
        return;
    }
    if (k >= 0 && ModoZip(modo))
        nombre += QStringLiteral(".zip");

    QString carpeta = RutaCorta(carpetaROM);
    if (!carpeta.isEmpty() && !carpeta.endsWith(QLatin1Char('/')))
        carpeta += QLatin1Char('/');
    // A file listed under its own name is that very file (a case twin is
    // another ROM); a record's name, and a game's folder listed in
    // capitals, are matched to the disk ignoring case.
    const bool exacto = k < 0 && !ModoCarpetas(modo);
    QString entrada;
    if (!carpeta.isEmpty() && QFileInfo(carpeta).isDir())
        entrada = !exacto ? EntradaEnCarpeta(carpeta, nombre) : Existe(carpeta + nombre) ? nombre : QString();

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
        Lista1->Quitar(fila);
        Lista1->PonerFilaActual(-1);
    }
    if (Lista1->Cuenta() > 0)
        SeleccionarRom(fila > 0 ? fila - 1 : 0);
}

void Portada::Menu_Parametros_Click()
{
    Modulo &m = modulo();
    const int fila = Lista1->FilaSeleccionada();
    if (fila < 0)
        return;
    const QString texto = Lista1->Texto(fila);

    RegistroParametros nuevo;
    nuevo.Rom = ClaveRom(m.BD, texto);
    nuevo.Sistema = Combo1->currentText();
    nuevo.Emulador = Combo2->currentText();
    const QString ruta = m.DirectorioPrograma + QStringLiteral("Kelvan.rom");
    // The key of an undescribed entry is its file name, which may hold
    // what no record can (a control character, a double quote, a lone
    // "'"): refused before anything is typed.
    if (!AdmitirTexto(nuevo.Rom) || !AdmitirNombreRom(nuevo.Rom, nuevo.Rom))
        return;

    QString actuales;
    BuscarParametros(ruta, EncabezadoParametros, nuevo.Rom, nuevo.Sistema, nuevo.Emulador, actuales);

    const RespuestaCaja respuesta =
        Mensaje(MensajeEntrada, m.Msg_Parametros1, m.Msg_Parametros0, m.TXT_Aceptar, m.TXT_Volver, actuales);
    if (!respuesta || *respuesta == actuales || !AdmitirTexto(*respuesta))
        return;
    nuevo.Parametros = *respuesta;

    QString motivo;
    const EstadoEdicion estado = EditarBaseDatos(
        ruta, [&](QStringList &lineas) { return CambiarParametros(lineas, nuevo); }, &motivo);
    AvisoEdicionRom(estado, ruta, motivo);
}
