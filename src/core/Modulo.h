#pragma once
// The program's shared state: the module-level tables, values and flags that
// every window and procedure reads and writes by name. One object for the
// whole run, reached through modulo().
//
// Kinds: a "text" is a QString; a "flag" is an int used as 0 or 1; a fixed
// table keeps its size for the whole run and clearing it empties its cells.
// The ROM-list arrays have no fixed size: they grow as the list builder fills
// them.
//
// Keep the object on the heap (modulo(), NuevoModulo() or
// std::make_unique<Modulo>()).
#include "core/BaseDatosRom.h"

#include <QString>
#include <QStringList>

#include <array>
#include <memory>

// ---------------------------------------------------------------------------
// Sizes of the fixed tables.
constexpr int MaxSistemas = 151;      // system rows 0..150
constexpr int MaxColumnas = 151;      // column 0 (the system) and emulators 1..150
constexpr int MaxEmuladores = 150;    // emulators per system
constexpr int MaxExtensiones = 151;   // extension lines per system, 0..150
constexpr int MaxFiltros = 151;       // folder-name filters, 0..150
constexpr int MaxIdiomas = 101;       // language files listed, 0..100
constexpr int TamHistorialDirROM = 3; // ROM-folder history slots, 0..2

// A table [0..150, 0..150] of texts, indexed first by system, then by column.
// A catalogue fills a handful of its rows: a row is allocated when it is
// first reached through a non-const table, and reading a row never written
// through a const table gives one shared empty row. Read through a const
// reference where a loop only reads, so that it allocates nothing.
class TablaTextos
{
public:
    using Fila = std::array<QString, MaxColumnas>;

    TablaTextos() = default;
    TablaTextos(const TablaTextos &) = delete;
    TablaTextos &operator=(const TablaTextos &) = delete;

    // The row `fila`, allocated (every cell empty) if it was never reached.
    Fila &operator[](std::size_t fila)
    {
        std::unique_ptr<Fila> &f = m_filas[fila];
        if (!f)
            f = std::make_unique<Fila>();
        return *f;
    }
    // The row `fila`, or the shared empty row if it was never reached.
    const Fila &operator[](std::size_t fila) const
    {
        const std::unique_ptr<Fila> &f = m_filas[fila];
        return f ? *f : FilaVacia();
    }
    // Whether the row `fila` has been allocated.
    bool FilaReservada(std::size_t fila) const { return m_filas[fila] != nullptr; }
    // Exchanges every row with those of `otra`.
    void Intercambiar(TablaTextos &otra) noexcept { m_filas.swap(otra.m_filas); }

private:
    static const Fila &FilaVacia();

    std::array<std::unique_ptr<Fila>, MaxSistemas> m_filas;
};

// A list [0..n-1] of texts.
template <std::size_t N> using ListaTextos = std::array<QString, N>;

// Empties every cell of a fixed table.
void VaciarTabla(TablaTextos &tabla);

// The cell (fila, columna) of a table; empty for a place outside it.
QString Celda(const TablaTextos &tabla, int fila, int columna);

// The value of a table line that starts with `clave` and one separator
// character, as "EXE=" or "PAR1=" lines do.
inline QString ValorDeLinea(const QString &linea, QStringView clave)
{
    return linea.mid(clave.size() + 1);
}
template <std::size_t N> void VaciarLista(ListaTextos<N> &lista)
{
    lista.fill(QString());
}

// ---------------------------------------------------------------------------
// Named values.

// A remembered emulator position meaning "select no emulator".
constexpr int SinEmulador = 696969;

// TipoMensaje: the layouts of the message dialog.
constexpr int MensajeEntrada = 1;
constexpr int MensajePregunta = 2;
constexpr int MensajeAvisoVolver = 3;
constexpr int MensajeAvisoAceptar = 4;

// TipoGrabacion: how configuration step 2 saves an emulator's record.
constexpr int GrabarSistemaNuevo = 0;
constexpr int GrabarEmuladorNuevo = 1;
constexpr int GrabarReemplazar = 2;

// ClaseSistema: the kind of system chosen in configuration step 1.
constexpr int SistemaSinTipo = -1;
constexpr int SistemaConocido = 0;
constexpr int SistemaArcade = 1;
constexpr int SistemaNuevo = 2;

// ModoXDI: the emulator's mode digit. 4 is never written.
constexpr int XDI_Normal = 0;
constexpr int XDI_1DIR = 1;
constexpr int XDI_Comp = 2;
constexpr int XDI_AutoComp = 3;
constexpr int XDI_SoloEXE = 5;
constexpr int XDI_SoloEXE_1DIR = 6;
constexpr int XDI_SoloEXE_Comp = 7;
constexpr int XDI_SoloEXE_AutoComp = 8;

// ---------------------------------------------------------------------------
class Modulo
{
public:
    Modulo() = default;
    Modulo(const Modulo &) = delete;
    Modulo &operator=(const Modulo &) = delete;

    // The program's folder, ending with "/". Every data-file path starts
    // here. Set by main from the executable's folder, by tests to their own.
    QString DirectorioPrograma;

    // --- Catalogue tables (TablaSisEmu), filled by Llena_Combos ----------
    TablaTextos Nombres;             // (s, 0) the "-" line, (s, 1..150) the "+" lines
    TablaTextos EmuEXE;              // emulator's "EXE=" line
    TablaTextos EmuXDI;              // emulator's "XDI=" line (mode digit last)
    TablaTextos EmuROM;              // emulator's "ROM=" line
    TablaTextos EmuIMG;              // emulator's "IMG=" line
    TablaTextos EmuPAR1;             // emulator's "PAR1=" line
    TablaTextos EmuPAR2;             // emulator's "PAR2=" line
    TablaTextos EmuWEB;              // emulator's "WEB2=" line
    TablaTextos SisEXT;              // system's "*." lines from column 0
    ListaTextos<MaxSistemas> SisWEB; // system's "WEB1=" line
    int TotalSis = 0;                // number of systems loaded
    int Contador = 0;                // system counter (step 2's row): for the record, never read
    int IndEmu = 0;                  // emulator counter

    // --- Configuration step 1's copy of the full catalogue ---------------
    TablaTextos CatNombres;
    ListaTextos<MaxSistemas> CatSisWEB;
    TablaTextos CatEmuWEB;
    TablaTextos CatSisEXT;
    int CatIndSis = 0; // last system row read: for the record, never read
    int CatIndEmu = 0; // emulators listed: for the record, never read
    int CatTotalSis = 0;
    bool ListaCargada = false; // flag: step 1's lists are completely filled
    bool CatSoloDatos = false; // flag: the next step-1 refill reloads the tables only
    QString CadenaExt;         // a system's extensions joined, offered for editing
    int LongExt = 0;           // length of CadenaExt

    // --- ROM list and ROM database (ListaROMs); no fixed limit -----------
    QStringList ArchOrig; // ROM-folder entries as listed
    QStringList ArchMay;  // the same entries upper-cased
    // The current system's database records: BD.BDNombre (ROM names) and
    // BD.BDDescripcion (descriptions, same index), with their index.
    RegistrosBD BD;
    ListaTextos<MaxExtensiones> Extensiones; // current extensions without "*.": for the record, never read
    int NumROMs = 0;                         // entries of the last ROM-list build

    // --- Settings in memory (ConfiguracionGeneral), read from Kelvan.cfg ---
    int UltimoSis = 0;               // position to select in the system list
    int UltimoEmu = 0;               // position to select in the emulator list, or SinEmulador
    int GuardarUltimos = 0;          // flag: selection saved at exit, restored at start
    int TipoEditor = 0;              // 0 dark viewer colours, 1 window colours
    QString TituloFinDOS;            // first part of a finished DOS window's title
    QString ArchivoIdioma;           // name of the language file in the LNG folder
    int ModoDepuracion = 0;          // flag: each command line is shown before it runs
    ListaTextos<MaxFiltros> Filtros; // folder names hidden from folder-mode ROM lists
    QString FiltrosCSV;              // the same names joined with ","

    // --- Selection and steering of the main window's lists --------------
    bool Combo1Listo = false;                        // flag: the system list's click handler may act
    bool Combo2Listo = false;                        // flag: the emulator list's click handler may act
    bool SoloDatos = false;                          // flag: the next list fill reloads the tables only
    bool VerTodos = false;                           // flag: the catalogue view is on
    QString TipoXDI;                                 // one character: mode digit of the selected emulator
    ListaTextos<TamHistorialDirROM> HistorialDirROM; // upper-cased "ROM=" lines
    int IndiceDirROM = 0;                            // slot of HistorialDirROM last written (0..2)
    bool RecargarLista = false;                      // flag: next emulator choice rebuilds the ROM list
    QString SistemaGuardado;                         // system selected when the catalogue view was entered
    QString EmuladorGuardado;                        // emulator selected when the catalogue view was entered
    QString RomGuardada;       // ROM list text selected when the catalogue view was entered
    bool RestaurarRom = false; // flag: next ROM-list build selects RomGuardada

    // --- Snapshot ---------------------------------------------------------
    int FactorZoom = 0;       // magnifier factor 2..5, 0 when switched off (start-up sets 2)
    int ImagenNegra = 0;      // flag: the black picture is shown (start-up sets 1)
    int PrimeraSeleccion = 0; // flag: no ROM clicked since the start (start-up sets 1)

    // --- Dialog results (ResultadoCaja, ResultadoExaminar) --------------
    // Written for the record: each dialog returns its answer to its caller,
    // and nothing reads these back.
    QString TextoCaja;        // text accepted in the message dialog
    int Cancelado = 0;        // flag: last message or browse dialog left by its back arrow
    QString TextoInicial;     // message dialog's text box before the preset text
    QString ExaminadoDir;     // folder chosen in the browse dialog
    QString ExaminadoArchivo; // file chosen in the browse dialog

    // --- Launching, waiting and the viewer ------------------------------
    QString NombreEXE;          // base name of the program last launched or converted
    QString ComandoBlocDeNotas; // the viewer's text-editor command: for the record, never read
    QString ComandoEdit;        // the viewer's console-editor command: for the record, never read
    // Set when the password box of an unpacking came back empty: every
    // later password question is answered "none" without asking, until
    // the program is started again.
    bool SinClave = false;

    // --- Configuration step 2 and the options dialogs -------------------
    // Written for the record as the dialogs go; each dialog keeps its own
    // copy and goes by that (step 2's save tells the main window through
    // Novedades::emuladorGrabado).
    int TipoSistema = 0;   // ClaseSistema of the system chosen in step 1
    int ModoGrabacion = 0; // TipoGrabacion, 0..2
    QString CfgEXE;        // values of the record as step 2 loaded it
    QString CfgXDI;
    QString CfgROM;
    QString CfgIMG;
    QString CfgPAR1;
    QString CfgPAR2;
    int Opciones1Listo = 0;    // flag: the options dialog's lists are filled
    int TipoEditorGrabado = 0; // editor type as last loaded or saved by the options
    QString IdiomaGrabado;     // language file as last loaded or saved by the options
    QString FinDOSOriginal;    // finished-DOS title as last loaded or saved
    int GuardarOriginal = 0;   // flag: last-selection choice as last loaded or saved

    // --- First run ------------------------------------------------------
    ListaTextos<MaxIdiomas> InfoIdiomas; // TXT_InfoLNG of each language file listed

    // --- Notices given once per run --------------------------------------
    // A catalogue over its fixed limits is told about once per run, by the
    // main window's or configuration step 1's reading, whichever comes first.
    int AvisoLimiteCatalogo = 0; // flag: the over-limit notice has been shown

    // --- Language texts, one per key of the language file ----------------
#define CLAVE_IDIOMA(nombre, portada) QString nombre;
#include "core/ClavesIdioma.def"
#undef CLAVE_IDIOMA
};

// The shared state of this run. Created on first use.
Modulo &modulo();

// Replaces the shared state by a fresh one (every text empty, every number
// 0) and returns it. For tests; references to the old object dangle.
Modulo &NuevoModulo();
