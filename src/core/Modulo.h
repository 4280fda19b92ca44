#pragma once
// The program's shared state: the module-level tables, values and flags that
// every window and procedure reads and writes by name. One object for the
// whole run, reached through modulo().
//
// Kinds: a "text" is a QString; a "flag" is an int used as 0 or 1; a fixed
// table keeps its size for the whole run (std::array) and clearing it empties
// its cells. The ROM-list arrays have no fixed size: they grow as the list
// builder fills them.
//
// The object is several megabytes (the catalogue tables): keep it on the
// heap (modulo(), NuevoModulo() or std::make_unique<Modulo>()).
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
using TablaTextos = std::array<std::array<QString, MaxColumnas>, MaxSistemas>;
// A list [0..n-1] of texts.
template <std::size_t N> using ListaTextos = std::array<QString, N>;

// Empties every cell of a fixed table.
void VaciarTabla(TablaTextos &tabla);

// The cell (fila, columna) of a table; empty for a place outside it.
QString Celda(const TablaTextos &tabla, int fila, int columna);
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
    int Contador = 0;                // system counter / loop counter of catalogue procedures
    int IndEmu = 0;                  // emulator counter

    // --- Configuration step 1's copy of the full catalogue ---------------
    TablaTextos CatNombres;
    ListaTextos<MaxSistemas> CatSisWEB;
    TablaTextos CatEmuWEB;
    TablaTextos CatSisEXT;
    int CatIndSis = 0;
    int CatIndEmu = 0;
    int CatTotalSis = 0;
    bool ListaCargada = false; // flag: step 1's lists are completely filled
    bool CatSoloDatos = false; // flag: the next step-1 refill reloads the tables only
    QString CadenaExt;         // a system's extensions joined, offered for editing
    int LongExt = 0;           // length of CadenaExt

    // --- ROM list and ROM database (ListaROMs); no fixed limit -----------
    QStringList ArchOrig;                    // ROM-folder entries as listed
    QStringList ArchMay;                     // the same entries upper-cased
    QStringList BDNombre;                    // ROM names of the current system's database records
    QStringList BDDescripcion;               // descriptions of the same records, same index
    QString CampoROM;                        // first field of the last database record read
    QString CampoDesc;                       // second field of the last database record read
    ListaTextos<MaxExtensiones> Extensiones; // current system's extensions without "*."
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
    QString SistemaAnterior;                         // system list text recorded by its change event
    QString EmuladorAnterior;                        // emulator list text recorded by its change event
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
    QString TextoCaja;        // text accepted in the message dialog
    int Cancelado = 0;        // flag: last message or browse dialog left by its back arrow
    QString TextoInicial;     // message dialog's text box before the preset text
    QString ExaminadoDir;     // folder chosen in the browse dialog
    QString ExaminadoArchivo; // file chosen in the browse dialog

    // --- Launching, waiting and the viewer ------------------------------
    QString NombreEXE;          // base name of the program being waited for
    QString EntradaDir;         // current entry while a folder is listed
    QString DirTrabajo;         // folder being listed or cleared
    QString ComandoBlocDeNotas; // text-editor command for the file in the viewer
    QString ComandoEdit;        // console-editor command for the file in the viewer

    // --- Configuration step 2 and the options dialogs -------------------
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

    // --- Added for this build ---------------------------------------------
    // A catalogue over its fixed limits is told about once per run.
    int AvisoLimiteCatalogo = 0; // flag: the over-limit notice has been shown

    // --- Language texts, one per key of the language file ----------------
    // These twelve go to captions of the main window (labels and the ROM
    // list's pop-up menu); they are kept here too so the window reads them.
    QString TXT_Describir;
    QString TXT_Borrar;
    QString TXT_VerAyuda;
    QString TXT_VerConfig;
    QString TXT_Configurar;
    QString TXT_Opciones;
    QString TXT_Utilidades;
    QString TXT_Ayuda;
    QString TXT_AcercaDe;
    QString Menu_Describir;
    QString Menu_Borrar;
    QString Menu_Parametros;

    // Main window states and common captions.
    QString TXT_Grabar;
    QString TXT_Volver;
    QString TXT_Aceptar;
    QString TXT_NingunaROM;
    QString TXT_Cargando;
    QString TXT_BaseDeDatos;
    QString TXT_EmuNoSelec;
    QString TXT_Directorios;
    QString TXT_Jugar;
    QString TXT_Cargar;
    QString TXT_Leyendo;
    QString TXT_Añadiendo;
    // Configuration step 1.
    QString TXT_TituloCFG1;
    QString TXT_Escoge;
    QString TXT_Sistemas;
    QString TXT_Emuladores;
    QString TXT_Sevaaañadir;
    QString TXT_Añadir;
    QString TXT_Extensiones;
    QString TXT_Leyenda;
    // Configuration step 2 and the browse dialog.
    QString TXT_TituloCFG2;
    QString TXT_Examinar;
    QString TXT_CFGDe;
    QString TXT_CFGGeneral;
    QString TXT_EXE;
    QString TXT_ROM;
    QString TXT_IMG;
    QString TXT_PAR;
    QString TXT_Especial;
    QString TXT_1DIR;
    QString TXT_Comp;
    QString TXT_AutoComp;
    QString TXT_AvisoTipo0;
    QString TXT_AvisoTipo1;
    QString TXT_AvisoNuevo;
    QString TXT_SoloEXE;
    // Options dialog.
    QString TXT_TituloOp1;
    QString TXT_Editor;
    QString TXT_EditorDOS;
    QString TXT_EditorWIN;
    QString TXT_Idioma;
    QString TXT_InfoLNG;
    QString TXT_EditarLNG;
    QString Boton_CFGAv;
    // Advanced options.
    QString TXT_TituloOp2;
    QString TXT_Guardar;
    QString TXT_GuardarAviso;
    QString TXT_Filtros;
    QString TXT_FinDOS;
    QString TXT_FinDOSAviso;
    QString TXT_Si;
    QString TXT_No;
    // Utilities.
    QString TXT_TituloUtil;
    QString TXT_Convertir;

    // Messages: the key ending in 0 is the title, the one ending in 1 the text.
    QString Msg_BorrarEmu0;
    QString Msg_BorrarEmu1;
    QString Msg_BorrarSis0;
    QString Msg_BorrarSis1;
    QString Msg_AñadirEmu0;
    QString Msg_AñadirEmu1;
    QString Msg_AñadirSis0;
    QString Msg_AñadirSis1;
    QString Msg_NuevaWWW0;
    QString Msg_NuevaWWW1;
    QString Msg_NuevaWWWROMS0;
    QString Msg_NuevaWWWROMS1;
    QString Msg_EmuYaAñadido0;
    QString Msg_EmuYaAñadido1;
    QString Msg_SisYaAñadido0;
    QString Msg_SisYaAñadido1;
    QString Msg_EmuNoWeb0;
    QString Msg_EmuNoWeb1;
    QString Msg_SisNoWeb0;
    QString Msg_SisNoWeb1;
    QString Msg_Parametros0;
    QString Msg_Parametros1;
    QString Msg_ZipSinRoms0;
    QString Msg_ZipSinRoms1;
    QString Msg_NoEXE0;
    QString Msg_NoEXE1;
    QString Msg_NoDIR0;
    QString Msg_NoDIR1;
    QString Msg_Casillas0;
    QString Msg_Casillas1;
    QString Msg_NingunaROM0;
    QString Msg_NingunaROM1;
    QString Msg_CFGGrabada0;
    QString Msg_CFGGrabada1;
    QString Msg_SinCambios0;
    QString Msg_SinCambios1;
    QString Msg_GrabacionOK0;
    QString Msg_GrabacionOK1;
    QString Msg_NingunPCX0;
    QString Msg_NingunPCX1;
    QString Msg_NoEmuLD0;
    QString Msg_NoEmuLD1;
    QString Msg_EXT0;
    QString Msg_EXT1;
    QString Msg_YaAñadido0;
    QString Msg_YaAñadido1;
    QString Msg_Descripcion0;
    QString Msg_Descripcion1;
    QString Msg_ArchGrande0;
    QString Msg_ArchGrande1;
    QString Msg_AyudaNoEnc0;
    QString Msg_AyudaNoEnc1;
    QString Msg_CFGNoEnc0;
    QString Msg_CFGNoEnc1;
    // Messages built from a title and two text halves around a value.
    QString Msg_IMGTransXX;
    QString Msg_IMGTrans1I;
    QString Msg_IMGTrans1D;
    QString Msg_IMGTransMI;
    QString Msg_IMGTransMD;
    QString Msg_NoDiscoX0;
    QString Msg_NoDiscoI1;
    QString Msg_NoDiscoD1;
    QString Msg_Limites0;
    QString Msg_Limites1;
    // The ROM database edits and the ROM delete: refused text, missing
    // section, failed rewrite, unsafe ROM name.
    QString Msg_BDComillas0;
    QString Msg_BDComillas1;
    QString Msg_BDSinSeccion0;
    QString Msg_BDSinSeccion1;
    QString Msg_BDNoGrabada0;
    QString Msg_BDNoGrabada1;
    QString Msg_RomNoValida0;
    QString Msg_RomNoValida1;
    QString Msg_CfgNoGrabada0;
    QString Msg_CfgNoGrabada1;
    QString Msg_IdiomaMal0;
    QString Msg_IdiomaMal1;
    QString Msg_WebNoValida0;
    QString Msg_WebNoValida1;
    QString Msg_CatNoGrabado0;
    QString Msg_CatNoGrabado1;
    QString Msg_NombreNoAdm0;
    QString Msg_NombreNoAdm1;
    QString Msg_SinSitio0;
    QString Msg_SinSitio1;
    QString Msg_BDNombreVacio0;
    QString Msg_BDNombreVacio1;
    QString Msg_TextoNoAdm0;
    QString Msg_TextoNoAdm1;
    // Failures of the trash and of the desktop's programs.
    QString Msg_NoPapelera0;
    QString Msg_NoPapelera1;
    QString Msg_NoAbierto0;
    QString Msg_NoAbierto1;
    QString Msg_NoCarpeta0;
    QString Msg_NoCarpeta1;
    QString Msg_NoArranca0;
    QString Msg_NoArranca1;
    QString Msg_NombreNoUTF80;
    QString Msg_NombreNoUTF81;
    QString Msg_RomNoHallada0;
    QString Msg_RomNoHallada1;
    QString Msg_TMPBloqueado0;
    QString Msg_TMPBloqueado1;
};

// The shared state of this run. Created on first use.
Modulo &modulo();

// Replaces the shared state by a fresh one (every text empty, every number
// 0) and returns it. For tests; references to the old object dangle.
Modulo &NuevoModulo();
