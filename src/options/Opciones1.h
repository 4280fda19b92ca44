#pragma once
// The options dialog: the text viewer's colours, the language file (switched
// live), editing the language file, the advanced options, and saving the
// changed settings into Kelvan.cfg.
#include "shared_windows/VentanaDialogo.h"

#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QPushButton;
class BotonImagen;

class Opciones1 : public VentanaDialogo
{
    Q_OBJECT

public:
    explicit Opciones1(QWidget *propietario = nullptr);

    // Client area, in twips.
    static constexpr int AnchoTwips = 2655;
    static constexpr int AltoTwips = 4620;

    // Sets the captions from the language texts in use.
    void Captions();

    // Handlers; selecting an entry from code calls the list's handler.
    void Combo1_Click();
    void Combo2_Click();
    void Boton2_Click();
    void Boton_CFGAv_Click();
    void Disco1_MouseUp();
    void Flecha2_MouseUp();

    // Controls
    QLabel *TXT_Editor;
    QComboBox *Combo1;
    QLabel *TXT_Idioma;
    QComboBox *Combo2;
    QLabel *TXT_InfoLNG;
    QLabel *TXT_EditarLNG;
    QPushButton *Boton2;
    QPushButton *Boton_CFGAv;
    BotonImagen *Disco1;  // released Disco1 over pressed Disco2
    BotonImagen *Flecha2; // released Flecha2 over pressed Flecha1
    QLabel *TXT_Grabar;
    QLabel *TXT_Volver;

public slots:
    // The title bar's close button unloads it as the back arrow does.
    void reject() override;

private:
    void Form_Load();
    void LlenarCombo1();
    // Selects the language list's entry for `archivo` (exact name) without
    // running its handler; none when it is not listed.
    void SeleccionarIdioma(const QString &archivo);

    // The language files as listed at load, upper-cased.
    QStringList m_idiomas;
    // The lists are filled: their handlers act.
    bool m_listo = false;
    // What Kelvan.cfg holds as far as this dialog knows: read at load,
    // updated by each save.
    int m_tipoEditorGrabado = 0;
    QString m_idiomaGrabado;
};

// The options dialog, loaded on first use.
Opciones1 *opciones1();

// Opened by the main window's options button: captions from the language
// texts, shown modally.
void AbrirOpciones();
