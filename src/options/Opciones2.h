#pragma once
// The advanced options: whether the last system and emulator are restored at
// start, the folder names hidden from folder-layout ROM lists, and the first
// part of a finished DOS window's title.
#include "shared_windows/VentanaDialogo.h"

#include <QString>

class QLabel;
class QLineEdit;
class QRadioButton;
class BotonImagen;

class Opciones2 : public VentanaDialogo
{
    Q_OBJECT

public:
    explicit Opciones2(QWidget *propietario = nullptr);

    static constexpr int AnchoTwips = 2655;
    static constexpr int AltoTwips = 5685;

    // Sets the captions from the language texts in use; the back and save
    // captions are the opener's own.
    void Captions(const QString &volver, const QString &grabar);

    // Handlers
    void Opcion1_Click();
    void Opcion2_Click();
    void Disco1_MouseUp();
    void Flecha2_MouseUp();

    // Controls
    QLabel *TXT_Guardar;
    QRadioButton *Opcion1;
    QLabel *TXT_Si;
    QRadioButton *Opcion2;
    QLabel *TXT_No;
    QLabel *TXT_GuardarAviso;
    QLabel *TXT_Filtros;
    QLineEdit *CajaTexto1;
    QLabel *TXT_FinDOS;
    QLineEdit *CajaTexto2;
    QLabel *TXT_FinDOSAviso;
    BotonImagen *Disco1;  // released Disco1 over pressed Disco2
    BotonImagen *Flecha2; // released Flecha2 over pressed Flecha1
    QLabel *TXT_Grabar;
    QLabel *TXT_Volver;

public slots:
    // The title bar's close button unloads it as the back arrow does.
    void reject() override;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void Form_Load();
    // Remembers the boxes and the option as saved; the two below one each.
    void RecordarEstado();
    void RecordarEleccion(bool si);
    void RecordarTitulo(const QString &titulo);

    // What Kelvan.cfg holds as far as this dialog knows: read at load,
    // updated by each save (the filters: FiltrosCSV).
    bool m_guardarOriginal = false;
    QString m_finDOSOriginal;
};

// The advanced options dialog, loaded on first use over `propietario` (the
// options dialog).
Opciones2 *opciones2(QWidget *propietario = nullptr);
