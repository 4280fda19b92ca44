#pragma once

#include "core/Catalogo.h"
#include "core/InfoRom.h"
#include "core/Interlocutor.h"
#include "core/ListaRoms.h"
#include "shared_windows/BotonImagen.h"
#include "shared_windows/ImagenClic.h"
#include "shared_windows/VentanaPrincipal.h"

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QPlainTextEdit;
class VistaTextos;
struct EmuladorGrabado;

// Benchmark hook: Llena_Lista names each stage of a build as it begins
// ("off", "clear", "build", "fill", "select", "on") and calls it once more
// with "end" as it returns. Null in the program.
inline void (*EtapaLlenaLista)(const char *etapa) = nullptr;

// The main window's form: a borderless skinned window of 411 x 381 pixels
// with every control at its fixed place. Its handlers are its own members,
// each area in a file of its own (Listas.cpp, Botones.cpp, Visor.cpp, ...).
// The controls are public for the tests, which drive and read them; the
// other windows never reach them, and tell this one what they changed
// through Novedades.
class Portada : public VentanaPrincipal
{
    Q_OBJECT

public:
    explicit Portada(QWidget *parent = nullptr);

signals:
    // Enter in the system or emulator list, about to call Jugar.
    void jugarDesdeListas();
    // A launch asked from the ROM list or the long-name tip (double click,
    // Enter), about to call Jugar.
    void jugarDesdeListaRoms();
    // The configuration, options, utilities or about button is opening its
    // dialog ("Configuracion1", "Opciones1", "Utilidades", "AcercaDe").
    void dialogoAbierto(const QString &nombre);

private:
    // The constructor's stages, in stacking order from the bottom.
    void CrearImagenes();
    void CrearBotones();
    void CrearCaptions();
    void CrearCasillaCatalogo();
    void CrearVisor();
    void CrearTipYMenus();

public:
    static constexpr int Ancho = 411;
    static constexpr int Alto = 381;

    // Name of the skin picture that covers the whole window.
    static const char *const NombreFondoVentana;

    // Pictures
    QLabel *Fondo;
    QLabel *Picture1;
    ImagenClic *Titulo1;
    ImagenClic *Graf_TV;
    ImagenClic *Graf_Imagen;
    ImagenClic *X2;
    ImagenClic *X3;
    ImagenClic *X4;
    ImagenClic *X5;
    ImagenClic *OFF;
    QLabel *Boton;
    QLabel *BotonARR;
    QLabel *BotonABJ;
    QFrame *Shape1;
    QFrame *Shape2;

    // Lists, text box, check box
    QComboBox *Combo1;
    QComboBox *Combo2;
    VistaTextos *Lista1;
    ImagenClic *IMGDescripcionLarga;
    QPlainTextEdit *Editor;
    QCheckBox *Check1;

    // Labels
    QLabel *TXT_Info;
    QLabel *TXT_InfoRoms;
    QLabel *TXT_Boton;
    QLabel *TXT_dB;
    ImagenClic *WEB1;
    ImagenClic *WEB2;
    QLabel *TXT_Describir;
    QLabel *TXT_Borrar;
    QLabel *TXT_Configurar;
    QLabel *TXT_Opciones;
    QLabel *TXT_Utilidades;
    QLabel *TXT_AcercaDe;
    QLabel *TXT_VerAyuda;
    QLabel *TXT_VerConfig;
    QLabel *TXT_Ayuda;
    QLabel *TXT_FAQ;

    // Picture buttons, each named after its released picture
    BotonImagen *Boton1b;
    BotonImagen *Boton2b;
    BotonImagen *Boton3b;
    BotonImagen *Boton4b;
    BotonImagen *Boton5b;
    BotonImagen *Boton6b;
    BotonImagen *BotonA2;
    BotonImagen *BotonB2;
    BotonImagen *JugarB1;
    BotonImagen *D1;
    BotonImagen *E1;
    BotonImagen *BotonC2;
    BotonImagen *BotonD2;
    BotonImagen *FlechaE2;
    BotonImagen *Edit2;
    BotonImagen *BlocDeNotas2;
    BotonImagen *Menos2a;
    BotonImagen *Menos2b;
    BotonImagen *Flecha2;

    // Pop-up menus
    QMenu *Menu_Lista1;
    QAction *Menu_Describir;
    QAction *Menu_Borrar;
    QAction *Menu_Parametros;
    QMenu *Menu_Graf_Imagen;
    QAction *Menu_ZoomX2;
    QAction *Menu_ZoomX3;
    QAction *Menu_ZoomX4;
    QAction *Menu_ZoomX5;
    QAction *Menu_OFF;

    // Procedures: the start-up, which main runs, and the steps this
    // window's areas and the tests run.
    int Form_Load(); // the start-up; 0 when the program goes on, else its exit status
    // Loads the language file the settings name (CargarTextos) and puts
    // this window's captions; false, with the failure's number, when the
    // file cannot be loaded.
    bool Textos(int *numeroError = nullptr);
    // The twelve captions of this window from the language texts.
    void PonerCaptions();
    // Fits each caption of this window to its label (EncajarTextos).
    void EncajarCaptions();
    void Llena_Combos();
    void Llena_Lista();
    // `giroDeEspera`: a turn of a wait, which looks at the selected file
    // alone (by its listed name, in the folder the list was built from) and
    // never lists a folder.
    void LLena_INFO(bool giroDeEspera = false);
    // Launches the selected emulator on the selected ROM. The launch asks
    // `quien` (this window's InterlocutorPortada when none is given).
    void Jugar(Interlocutor *quien = nullptr);
    // The user's temporary folder, ending with "/"; empty when there is none.
    static QString DirectorioTemporal();
    // One turn of a wait for a program started from this window: the
    // information line shows the selected ROM again.
    void GiroEspera();

    // Handlers run by the user's actions and by selections from code.
    void Combo1_Click();
    void Combo2_Click();
    void Lista1_Click();

    // Selects an entry from code and runs the list's click handler, as a
    // user's click does (Qt emits nothing for an unchanged index).
    void SeleccionarSistema(int posicion);
    void SeleccionarEmulador(int posicion);

    // The system and emulator the lists select; none when no emulator is
    // selected.
    std::optional<ParSisEmu> ParElegido() const override;

    // Clears the emulator list and fills it with the selected system's
    // emulators, none of them selected.
    void RellenarEmuladores();
    // The play caption for the emulator's mode digit (TipoXDI): TXT_Cargar
    // for 5 to 8, TXT_Jugar for 0 to 3; any other digit leaves it.
    void PonerTextoJugar();
    // The play caption without an emulator.
    void QuitarTextoJugar();
    static inline const QString SinTextoJugar = QStringLiteral("-----");
    // The black picture in the snapshot and in the magnifier.
    void MostrarImagenNegra();

    // What the other windows changed (Novedades), followed here.
    void RecargarTablas();
    void TrasGrabarEmulador(const EmuladorGrabado &grabado);
    void ColoresVisor(int tipoEditor);
    void TrasCargarIdioma();

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    // The cell the lists' item data name, whether an emulator is selected
    // or not.
    ParSisEmu ParDeLasListas() const;

    QPixmap m_fondoVentana;
    // Parent of the event filters installed on this window and its
    // controls. The filters call this window's members, so they must go
    // before the base class deletes the controls (and sends them events);
    // a member is destroyed first.
    QObject m_filtros;

    // --- The ROM list and the system and emulator lists -----------------
public:
    // Selects ROM list entry `fila` from code and runs Lista1_Click, as a
    // user's click does. Code that changes Lista1's entries or rows itself
    // blocks the list's signals (QSignalBlocker) and selects through here,
    // so that the handler runs exactly once.
    void SeleccionarRom(int fila);

    // Puts a caption into the information line (the list being read or
    // filled, a launch being prepared, the catalogue view): fitted to the
    // line as captions are, and kept so for as long as it stays there.
    void LineaDeEstado(const QString &texto);
    // Puts a line of the program's own into the information line (a ROM's
    // line, "no ROM"), in the line's own font.
    void LineaInfo(const QString &texto);

    // What the ROM list on show was built from: set by Llena_Lista, made
    // invalid when a system choice empties the list. An emulator choice
    // keeps the list only when it would build the same one.
    OrigenLista ListaMostrada;
    // What a build for the emulator `par` is built from; invalid for a
    // cell outside the tables.
    OrigenLista OrigenDeLista(const ParSisEmu &par) const;
    // The folder on disk the list on show was built from, when it was built
    // for the ROM folder `lineaROM`; empty otherwise.
    QString CarpetaListada(const QString &lineaROM) const;

    // Records the emulator `par` in the ROM-folder history, as choosing it
    // in the emulator list does; true when the ROM list on show stands for
    // the one a build for it would make, so that it stays.
    bool AnotarEmulador(const ParSisEmu &par);

    // The controls Llena_Lista switches off while it works, in their order.
    QList<QWidget *> ControlesLlenaLista() const;

private:
    // What the last turn of a wait worked its information line out from,
    // the file it measured and that file's size, and the line: a turn on
    // the same entry and lists only measures the file again. The lists are
    // held, so that they are told apart by their data. Dropped when the
    // wait ends.
    struct GiroInfo {
        bool valido = false;
        QString texto, lineaROM, carpeta, tipoXDI;
        QStringList BDNombre, BDDescripcion, ArchOrig, ArchMay;
        ArchivoMedido archivo;
        std::optional<QString> linea;
    };
    GiroInfo m_giroInfo;
    void OlvidarGiroInfo();

    // Routes the user's picks in the three lists to their handlers, and
    // Enter in the system and emulator lists to Jugar. Run once, by the
    // constructor.
    void ConectarListas();
    void EnterEnLista();
    void ImagenNegraEnCaptura();

    // --- Describing, deleting and parametrising ROMs; the ROM list's keys,
    // pop-up menu and long-name tip -------------------------------------
public:
    void Describir();
    void Borrar();
    void Menu_Parametros_Click();
    // Routes the ROM list's keys and mouse, its pop-up menu's items and the
    // long-name tip's clicks and keys. Run once, by the constructor.
    void ConectarTeclasLista();
    // The selected ROM's row, when an emulator is chosen and the list has
    // one: what describing and deleting work on.
    std::optional<int> RomParaEditar() const;

    // The answer of the last item-from-point query of the ROM list: the
    // entry under the mouse (or nearest to it inside the list), -1 outside.
    int IndiceBajoRaton = -1;

private:
    bool FiltroTeclasLista(QObject *objeto, QEvent *evento);
    void Lista1_MouseMove(const QPoint &posicion);
    void LanzarDesdeLista();
    void MenuListaEn(const QPoint &global);

    // Wiring of the main window's other areas, each in its own file: the
    // picture buttons, links, dragging and exit; the snapshot zoom and
    // magnifier; the text viewer; the catalogue view and the delete pairs.
    void ConectarBotones();
    void ConectarZoom();
    void ConectarVisor();
    void ConectarVistaCatalogo();
    void ConectarNovedades();

    // The steps of following a save of configuration step 2
    // (TrasGrabarEmulador): the saved pair selected, for each way of
    // saving (true when the ROM list was built), the ROM list checked
    // against the saved emulator, the notice.
    void ElegirSistemaGrabado(const QString &sistema);
    void ElegirEmuladorGrabado(const QString &emulador);
    void AnotarEmuladorElegido();
    bool MostrarSistemaNuevo(const EmuladorGrabado &g);
    void MostrarEmuladorNuevo(const EmuladorGrabado &g);
    bool MostrarRegistroReemplazado(const EmuladorGrabado &g);
    void ReconstruirSiOtraLista();
    void AvisarGrabacion(const EmuladorGrabado &g);

    // --- The text viewer, the emulator's documentation and configuration
    // file, the catalogue view, deleting the current system or emulator ---
public:
    // The viewer shows at most this many bytes of a file.
    static constexpr qint64 LimiteVisor = 32000;
    // Loads a file into Editor (UTF-8, else code page 437), cut at
    // LimiteVisor after a warning. False when it cannot be opened or read
    // (a folder, say); Editor is then empty.
    bool Edit(const QString &NombreArchivo);
    // The viewer's layout; both apply the same one.
    void PrepararEditor();
    void RestaurarEditor();
    // The file the viewer shows, as found on disk: the viewer's two editor
    // buttons open it.
    QString ArchivoVisor;
    // The documentation and configuration candidates beside an emulator's
    // executable, in the order they are tried (names as listed, in the
    // executable's folder).
    static QStringList CandidatosAyuda(const QString &ejecutable);
    static QStringList CandidatosConfiguracion(const QString &ejecutable);
    void BotonC2_MouseUp();
    void BotonD2_MouseUp();
    void FlechaE2_MouseUp();
    void Edit2_MouseUp();
    void BlocDeNotas2_MouseUp();
    void Check1_Click();
    void Menos2a_MouseUp();
    void Menos2b_MouseUp();
    // The controls the catalogue view switches off, in their order.
    QList<QWidget *> ControlesVistaCatalogo() const;

private:
    QList<QWidget *> ControlesOcultosVisor() const;
    void MostrarCandidato(bool documentacion);
    void ListaVaciaSinCaptura(bool mostrar);

    // --- Picture buttons, web links, dragging and leaving the program; the
    // snapshot zoom and magnifier ----------------------------------------
public:
    void Boton5b_MouseUp();
    void Boton6b_MouseUp();
    void JugarB1_MouseUp();
    void D1_MouseUp();
    void E1_MouseUp();
    void WEB1_MouseUp();
    void WEB2_MouseUp();
    void Flecha2_MouseUp();
    void ElegirFactorZoom(int factor);
    void OFF_Click();
    void Menu_OFF_Click();

private:
    QString CarpetaEmuladorElegido() const;
    void AbrirEnlace(const QString &linea, const QString &texto, const QString &titulo);
    bool FiltroVentana(QObject *objeto, QEvent *evento);
    void Graf_Imagen_MouseDown(Qt::MouseButton boton, const QPoint &global);
    void ApagarZoom();
    // The window following the mouse while its title is dragged.
    struct Arrastre {
        bool activo = false;
        Qt::MouseButton boton = Qt::NoButton;
        QPoint raton;   // the pointer where the drag began (screen)
        QPoint ventana; // the window's place then
    } m_arrastre;
};

// How the core asks the main window during a launch or a wait: notices in
// the message dialog, the debug display of a command line in the platform's
// box, the ZIP questions in the platform's boxes (PreguntasZip), and every
// turn of the wait writes the window's information line again (nothing
// once the window has gone).
class InterlocutorPortada : public Interlocutor
{
public:
    explicit InterlocutorPortada(Portada *portada) : m_portada(portada) {}

    void Avisar(const QString &titulo, const QString &texto, const QString &nombre) override;
    void MostrarLinea(const QString &linea) override;
    void AlGirar() override;
    RespuestaReemplazo PreguntaReemplazo(const QString &archivo) override;
    QString PreguntaClave() override;

private:
    QPointer<Portada> m_portada;
};
