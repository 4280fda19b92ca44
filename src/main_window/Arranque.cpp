// The main window's load: the start-up sequence, the language texts and the
// filling of the system and emulator lists.
#include "core/Catalogo.h"
#include "core/Configuracion.h"
#include "core/Idioma.h"
#include "core/Modulo.h"
#include "core/Texto.h"
#include "main_window/Aumento.h"
#include "main_window/Formularios.h"
#include "main_window/Portada.h"
#include "main_window/VistaTextos.h"
#include "platform/Archivos.h"
#include "shared_windows/Caja.h"
#include "shared_windows/Conversion.h"
#include "shared_windows/PrimeraInstalacion.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>

namespace {

// Files the program cannot run without, in the order they are checked.
// The data files are opened under these exact names; the converter and the
// LNG folder are found whatever the case of their names.
const char *const ArchivosNecesarios[] = {
    "Kelvan.emu", "Kelvan.rom", "Kelvan.sye", "Kelvan.cfg", "Kelvan.faq", "Kelvan.txt",
};

// Gives true when any data file is missing, when the converter cannot be found, or when no
// language is listed; data files are checked first and stop at the first absent one.
bool FaltaArchivoNecesario(const QString &dir)
{
    for (const char *nombre : ArchivosNecesarios)
        if (!QFileInfo::exists(dir + QLatin1String(nombre)))
            return true;
    if (RutaCorta(dir + QStringLiteral("Cvtgif15.exe")).isEmpty())
        return true;
    return ListarIdiomas(dir, 1, false).isEmpty();
}

void InformeFaltanArchivos()
{
    // The message names every required file, since the check does not report which one failed.
    const QStringList lineas{
        QStringLiteral("Cannot find any of these files:"),
        QString(23, QChar(0x00AF)),
        QStringLiteral("In the program directory"),
        QStringLiteral("   Kelvan.cfg"),
        QStringLiteral("   Kelvan.emu"),
        QStringLiteral("   Kelvan.rom"),
        QStringLiteral("   Kelvan.sye"),
        QStringLiteral("   Kelvan.txt"),
        QStringLiteral("   Kelvan.faq"),
        QStringLiteral("   Cvtgif15.exe"),
        QStringLiteral("In LNG subdirectory any *.LNG file"),
    };
    CajaPlataforma(QMessageBox::Critical, QStringLiteral("ERROR"), lineas.join(QLatin1Char('\n')));
}

void InformeErrorDesconocido(int numero)
{
    CajaPlataforma(QMessageBox::Critical, QStringLiteral("ERROR"),
                   QStringLiteral("An unknown error has occurred. (ERR%1)").arg(numero));
}

// Exit statuses of a start-up that ends before the main window shows.
constexpr int SalidaFaltanArchivos = 2;
constexpr int SalidaErrorArranque = 3;
constexpr int SalidaSinIdiomaElegido = 4;

} // namespace

// Gives 0 once the window is shown and filled, or an exit status when start-up stops. Files are
// checked first, then a first installation on an empty configuration, then the configuration and
// the texts are read; each later step needs the earlier ones.
int Portada::Form_Load()
{
    Modulo &m = modulo();
    const QString dir = m.DirectorioPrograma;

    if (FaltaArchivoNecesario(dir)) {
        InformeFaltanArchivos();
        return SalidaFaltanArchivos;
    }

    const QString cfg = RutaConfiguracion(dir);
    if (EsConfiguracionVacia(cfg)) {
        // Closing the chooser without choosing ends the program; nothing is written.
        if (!MostrarPrimeraInstalacion(dir))
            return SalidaSinIdiomaElegido;
    }

    // A nonzero result is an error number, shown to the user as "ERRn".
    if (const int error = LeerConfiguracion(cfg, m)) {
        InformeErrorDesconocido(error);
        return SalidaErrorArranque;
    }

    int errorIdioma = 0;
    if (!Textos(&errorIdioma)) {
        InformeErrorDesconocido(errorIdioma);
        return SalidaErrorArranque;
    }

    QuitarTextoJugar();

    // With saving switched off, the first system is selected and no emulator, whatever the
    // configuration held.
    if (m.GuardarUltimos == 0) {
        m.UltimoSis = 0;
        m.UltimoEmu = SinEmulador;
    }

    BotonARR->hide();
    BotonABJ->hide();
    FlechaE2->hide();
    Edit2->hide();
    BlocDeNotas2->hide();
    Editor->hide();

    Graf_Imagen->show();
    MostrarImagenNegra();

    m.PrimeraSeleccion = 1;
    m.ImagenNegra = 1;

    TXT_Info->hide();
    show();
    TXT_Info->show();
    LineaInfo(m.TXT_NingunaROM);

    Llena_Combos();
    Llena_Lista();
    LLena_INFO();

    if (Lista1->Cuenta() == 0)
        TXT_InfoRoms->setText(CuentaVacia);

    // The index is 0 with no emulator. Otherwise it is 1, and history entry 1 holds the chosen
    // pair's ROM folder in capitals.
    if (Combo2->currentText().isEmpty()) {
        m.IndiceDirROM = 0;
    } else {
        m.IndiceDirROM = 1;
        if (const std::optional<ParSisEmu> par = ParElegido())
            m.HistorialDirROM[1] = Mayusculas(m.EmuROM[par->sistema][par->columna]);
    }

    // Only editor types 0 and 1 set viewer colours; other values keep the defaults.
    if (m.TipoEditor == 0 || m.TipoEditor == 1)
        ColoresVisor(m.TipoEditor);

    m.FactorZoom = 2;
    m.RecargarLista = false;
    m.CatSoloDatos = false;
    m.SoloDatos = false;
    m.VerTodos = false;
    m.RestaurarRom = false;

    // A system without an emulator replaces the empty-count text with the "no emulator selected"
    // text.
    if (!Combo1->currentText().isEmpty() && Combo2->currentText().isEmpty())
        TXT_InfoRoms->setText(m.TXT_EmuNoSelec);

    Lista1->setFocus();
    return 0;
}

// On failure the captions are left unchanged and `numeroError` holds the number reported by the
// text loading.
bool Portada::Textos(int *numeroError)
{
    if (!CargarTextos(modulo(), numeroError))
        return false;
    PonerCaptions();
    return true;
}

// Each language key marked for this window names a child control. A label is tried first, then an
// action, and a key with neither is skipped. The text comes through the key's member pointer into
// the module.
void Portada::PonerCaptions()
{
    const Modulo &m = modulo();
    // Twelve texts are captions of this window.
    for (const ClaveIdioma &clave : ClavesIdioma()) {
        if (!clave.DePortada)
            continue;
        const QString nombre = clave.Clave.toString();
        const QString &texto = m.*clave.Texto;
        if (auto *etiqueta = findChild<QLabel *>(nombre))
            etiqueta->setText(texto);
        else if (auto *accion = findChild<QAction *>(nombre))
            accion->setText(texto);
    }
    EncajarCaptions();
}

// The click handler runs even when the position is already current, because setting the same index
// raises no change.
void Portada::SeleccionarSistema(int posicion)
{
    Combo1->setCurrentIndex(posicion);
    Combo1_Click();
}

void Portada::SeleccionarEmulador(int posicion)
{
    Combo2->setCurrentIndex(posicion);
    Combo2_Click();
}

// In data-only mode the combos keep their items: the catalogue is re-read and the limit warning
// may show, but nothing is re-selected. The ready flags stay false until a full fill finishes, so
// an early return leaves them false.
void Portada::Llena_Combos()
{
    Modulo &m = modulo();
    const bool soloDatos = m.SoloDatos;
    if (!soloDatos) {
        Combo1->clear();
        Combo2->clear();
    }
    m.Combo1Listo = false;
    m.Combo2Listo = false;

    const ResultadoCatalogo leido = LeerCatalogoPortada(m);
    // The limit warning shows once; the flag set here stops later fills from repeating it.
    if (leido.FueraDeLimite && m.AvisoLimiteCatalogo == 0) {
        m.AvisoLimiteCatalogo = 1;
        Mensaje(MensajeAvisoAceptar, m.Msg_Limites1, m.Msg_Limites0, m.TXT_Aceptar, m.TXT_Volver);
    }
    if (soloDatos || leido.Sistemas == 0)
        return;
    m.TotalSis = leido.Sistemas;

    for (const EntradaLista &e : EntradasSistemas(m.Nombres, m.TotalSis))
        Combo1->addItem(e.Texto, e.Dato);
    // A saved position outside the list selects the first system.
    SeleccionarSistema(m.UltimoSis >= 0 && m.UltimoSis < Combo1->count() ? m.UltimoSis : 0);

    RellenarEmuladores();
    // A saved position outside the list leaves no emulator selected.
    if (m.UltimoEmu != SinEmulador && m.UltimoEmu >= 0 && m.UltimoEmu < Combo2->count()) {
        // Position 0 is clicked first, so with a saved position of 3 the emulator click runs for 0
        // and then for 3.
        SeleccionarEmulador(0);
        SeleccionarEmulador(m.UltimoEmu);
    }

    m.Combo1Listo = true;
    m.Combo2Listo = true;
}
