#pragma once

#include "main_window/BotonImagen.h"
#include "main_window/ImagenClic.h"

#include <QPixmap>
#include <QWidget>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QMenu;
class QPlainTextEdit;

// The main window's form: a borderless skinned window of 411 x 381 pixels
// with every control in its designed place. The handlers live elsewhere and
// reach the controls through these members.
class Portada : public QWidget
{
    Q_OBJECT

public:
    explicit Portada(QWidget *parent = nullptr);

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
    QListWidget *Lista1;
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

    // Procedures other windows call.
    int Form_Load();        // the start-up; 0 when the program goes on, else its exit status
    bool Textos(int *numeroError = nullptr);
    void Llena_Combos();
    void Llena_Lista();
    void LLena_INFO();
    void Jugar();

    // Handlers run by the user's actions and by selections from code.
    void Combo1_Click();
    void Combo2_Click();
    void Lista1_Click();

    // Selects an entry from code and runs the list's click handler, as a
    // user's click does (Qt emits nothing for an unchanged index).
    void SeleccionarSistema(int posicion);
    void SeleccionarEmulador(int posicion);

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    QPixmap m_fondoVentana;
};
