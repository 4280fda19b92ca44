#pragma once
// The about box: the program's name and version, a licence note, the
// credits and contact data, and three links handed to the desktop.
#include "shared_windows/VentanaDialogo.h"

class QFrame;
class QLabel;
class BotonImagen;
class ImagenClic;

class AcercaDe : public VentanaDialogo
{
    Q_OBJECT

public:
    explicit AcercaDe(QWidget *propietario = nullptr);

    static constexpr int AnchoTwips = 2610;
    static constexpr int AltoTwips = 4335;

    // What a link label opens: the mail link "mailto:" and its text, the
    // web links their text.
    QString DestinoEnlace(const ImagenClic *enlace) const;

    // Handlers: a press turns the link yellow, its release opens it.
    void Enlace_MouseDown(ImagenClic *enlace);
    void Enlace_MouseUp(ImagenClic *enlace);
    void Flecha2_MouseUp();

    // Controls
    QLabel *Texto1;
    QLabel *Texto2;
    QLabel *Label1;
    QLabel *Logotipo;
    QFrame *Shape1;
    QLabel *Texto3;
    QLabel *TXT_IRC;
    QLabel *TXT_Apodo;
    QLabel *TXT_ICQ;
    QLabel *TXT_NoICQ;
    ImagenClic *Link_Correo1;
    ImagenClic *Link_Web1;
    ImagenClic *Link_Redir;
    BotonImagen *Flecha2; // released Flecha2 over pressed Flecha1
    QLabel *TXT_Volver;

public slots:
    // The title bar's close button unloads it as the back arrow does.
    void reject() override;
};

// The about box, loaded on first use.
AcercaDe *acercaDe();

// Opened by the main window's about button: its caption is the main
// window's about caption, its back caption, licence note and credit line
// are the language's; shown modally.
void AbrirAcercaDe();
