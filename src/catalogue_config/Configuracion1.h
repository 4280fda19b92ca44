#pragma once
// Configuration step 1: the whole catalogue of known systems and emulators
// (Kelvan.sye) in two sorted lists. From here the user adds and deletes
// systems and emulators, edits a system's extensions and the web addresses,
// and confirms the pair to configure, which opens step 2.
#include "shared_windows/Formulario.h"

#include <QString>
#include <QStringList>

class BotonImagen;
enum class ResultadoEdicion;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;

class Configuracion1 : public Formulario
{
    Q_OBJECT

public:
    explicit Configuracion1(QWidget *propietario = nullptr);

    // Client area, in twips.
    static constexpr int AnchoTwips = 3735;
    static constexpr int AltoTwips = 4695;

    // Controls
    QLabel *TXT_Escoge;
    QLabel *TXT_Sistemas;
    QLabel *TXT_Emuladores;
    QPushButton *Mas1;
    QPushButton *Menos1;
    QPushButton *Boton_E;
    QPushButton *Boton_W1;
    QPushButton *Boton_Mas2;
    QPushButton *Boton_Menos2;
    QPushButton *Boton_W2;
    QListWidget *Lista1; // systems; item data (Qt::UserRole) the system row
    QListWidget *Lista2; // emulators of the selected system; item data the column - 1
    QLabel *TXT_Sevaaañadir;
    QLabel *Texto5;
    BotonImagen *Aceptar2; // released Aceptar2 over pressed Aceptar1
    BotonImagen *Flecha2;  // released Flecha2 over pressed Flecha1
    QLabel *TXT_Aceptar;
    QLabel *TXT_Volver;
    QFrame *Shape1;
    QLabel *TXT_Leyenda;
    QLabel *Texto8;
    QLabel *TXT_Añadir;
    QLabel *Texto12;
    QLabel *TXT_Extensiones;
    QLabel *Texto10;
    QLabel *TXT_Borrar;
    QLabel *Texto14;
    QLabel *TXT_Webs;

    // Public procedures.
    void Llena_Configuracion1();
    void AñadirSistema();
    void AñadirEmulador();
    void BorrarSistema();
    void BorrarEmulador();

    // Handlers run by the user's actions and by selections from code.
    void Lista1_Click();
    void Lista2_Click();
    void Boton_E_Click();
    void Boton_W1_Click();
    void Boton_W2_Click();
    void Aceptar2_MouseUp();
    void Flecha2_MouseUp();

    // Selects an entry from code and runs the list's click handler, as a
    // user's click does; -1 selects nothing.
    void SeleccionarSistema(int fila);
    void SeleccionarEmulador(int fila);

    // The text of a list's selected entry (empty when none is selected) and
    // its item data (-1 when none).
    static QString TextoLista(const QListWidget *lista);
    static int DatoLista(const QListWidget *lista);

public slots:
    // The window manager's close and Escape leave by the back arrow.
    void reject() override;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void Form_Load();
    void LlenaLista2();
    void PonerTexto5();
    // Selects the first entry whose text is `texto` (exactly, else ignoring
    // case) and runs the click handler; false when there is none.
    bool SeleccionarPorTexto(QListWidget *lista, const QString &texto);
    void TrasCambiarDatos(ResultadoEdicion estado, const QStringList &escritos, const QStringList &rutas,
                          const QString &motivo, const QString &aceptar, const QString &volver);
};

// Configuration step 1, created (loaded) on first use.
Configuracion1 *configuracion1();

// True while step 1 is loaded; does not load it.
bool Configuracion1Cargada();

// The main window's configuration button: loads step 1, sets its captions
// from the language texts and shows it modally over the main window.
void AbrirConfiguracion();
