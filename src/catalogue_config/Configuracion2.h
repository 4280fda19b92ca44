#pragma once
// Configuration step 2: one emulator's settings, opened by step 1 for the
// system and emulator chosen there. It edits the emulator's record of the
// configured catalogue (executable, ROM and snapshot folders, two parameter
// strings, four layout boxes that make the mode digit), browses for the
// paths, and saves into Kelvan.emu, after which it brings the main window in
// line with the new catalogue and closes both configuration steps.
#include "core/GrabarEmulador.h"
#include "shared_windows/Formulario.h"

#include <QPointer>
#include <QString>

#include <optional>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class BotonImagen;

// The pair step 2 configures: the texts of step 1's system and emulator
// lists, and the system's row in step 1's tables (the system list's item
// data; -1 when unknown: the row is then looked up by name).
struct ParConfiguracion2 {
    QString Sistema;
    QString Emulador;
    int FilaSistema = -1;
};

// ClaseSistema of a system name: SistemaConocido for the 27 built-in
// names, SistemaArcade for "Arcade" and "Neo-Geo", else SistemaNuevo;
// exact comparison.
int ClaseDeSistema(const QString &nombre);

class Configuracion2 : public Formulario
{
    Q_OBJECT

public:
    // Loads the dialog for `par`: locates the pair in the catalogue tables
    // (ModoGrabacion) and, for a configured emulator, shows its record.
    // `paso1` is the step-1 window that opened it (none when opened alone):
    // the back arrow shows it again, a save closes it with this dialog.
    explicit Configuracion2(const ParConfiguracion2 &par, Formulario *paso1 = nullptr,
                            QWidget *parent = nullptr);
    ~Configuracion2() override;

    // Client area, and the window's outer height (title bar and borders as
    // `MarcoTwips` counts them) when shortened for well-known systems.
    static constexpr int AnchoTwips = 3720;
    static constexpr int AltoTwips = 6720;
    static constexpr int AltoCortoTwips = 5420;
    static constexpr int MarcoTwips = (22 + 3) * 15;

    const ParConfiguracion2 &par() const { return m_par; }

    // Controls
    QLabel *TXT_CFGDe;
    QLabel *Texto2;
    QLabel *TXT_CFGGeneral;
    QFrame *Shape1;
    QLabel *TXT_EXE;
    QLineEdit *Casilla1;
    QPushButton *Boton1;
    QLabel *TXT_ROM;
    QLineEdit *Casilla2;
    QPushButton *Boton2;
    QLabel *TXT_IMG;
    QLineEdit *Casilla3;
    QPushButton *Boton3;
    QLabel *TXT_PAR;
    QLabel *Texto7;
    QLineEdit *Casilla4;
    QLabel *Texto8;
    QLineEdit *Casilla5;
    QCheckBox *Check4;
    QLabel *TXT_SoloEXE;
    QLabel *TXT_Especial;
    QFrame *Shape2;
    QLabel *TXT_1DIR;
    QCheckBox *Check1;
    QLabel *TXT_Comp;
    QCheckBox *Check2;
    QLabel *TXT_AutoComp;
    QCheckBox *Check3;
    BotonImagen *Disco1;  // released Disco1 over pressed Disco2
    BotonImagen *Flecha1; // released Flecha1 over pressed Flecha2
    QFrame *Shape3;
    QLabel *TXT_Aviso;
    QLabel *TXT_Grabar;
    QLabel *TXT_Volver;

    // The captions and, for well-known systems, the shortened layout, as
    // step 1 sets them before showing this dialog.
    void PonerTextos(const QString &volver);
    void DisponerSegunClase(int clase);

    // Handlers, also run from code.
    void Boton1_Click();
    void Boton2_Click();
    void Boton3_Click();
    void Check1_Click();
    void Check2_Click();
    void Check3_Click();
    void Check4_Click();
    void Disco1_MouseUp();
    void Flecha1_MouseUp();

public slots:
    // Escape and the window manager's close leave by the back arrow.
    void reject() override;

protected:
private:
    void Form_Load();
    void ExaminarRuta(QLineEdit *casilla, bool modoArchivo);
    // The save's steps. Grabar checks the fields and writes the record; it
    // gives the field texts as taken (before any default) and the mode
    // digit, nothing when it stopped with a notice.
    std::optional<ValoresEmulador> Grabar();
    bool CamposAdmisibles();
    ValoresEmulador ValoresTomados() const;
    bool LeerLineasWeb(LineasWeb &web);
    // The system's row in step 1's tables: the list's item data, else the
    // row that holds its line; -1 when none does.
    int FilaPaso1() const;
    DatosGrabacion DatosParaGrabar(const ValoresEmulador &tomados, const LineasWeb &web) const;
    // Standard error names the file and `motivo`; the user gets the notice.
    void AvisarNoGrabado(const QString &motivo);
    void Avisar(const QString &texto, const QString &titulo, int tipo);

    // The step-1 window while it is loaded.
    Formulario *Paso1() const;

    ParConfiguracion2 m_par;
    QPointer<Formulario> m_paso1;
    int m_modo = GrabarSistemaNuevo; // TipoGrabacion, found by the load
    int m_clase = SistemaSinTipo;    // ClaseSistema, as the opener laid the dialog out
    ValoresEmulador m_cargados;      // the record as loaded (GrabarReemplazar)
};

// Step 2 as loaded, or, when it is not, loaded for no pair.
Configuracion2 *configuracion2();

// Opens step 2 for the pair given (nothing without a system and an
// emulator): a fresh load, the captions from the language texts (the back
// caption `volver`, TXT_Volver when empty), TipoSistema from the system's
// name, the shortened layout for well-known systems, then shown modally,
// centred over `paso1` (the step-1 window that opens it) while that is
// shown. Returns when step 2 has closed.
void AbrirConfiguracion2(const QString &sistema, const QString &emulador, int filaSistema = -1,
                         const QString &volver = QString(), Formulario *paso1 = nullptr);
