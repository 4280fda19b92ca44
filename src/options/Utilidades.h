#pragma once
// The utilities dialog: converts the selected emulator's PCX snapshots to GIF
// pictures with the converter shipped beside the program.
#include "shared_windows/VentanaDialogo.h"

#include <QStringList>

class QLabel;
class QPushButton;
class BotonImagen;
struct ResultadoEspera;

class Utilidades : public VentanaDialogo
{
    Q_OBJECT

public:
    explicit Utilidades(QWidget *propietario = nullptr);

    static constexpr int AnchoTwips = 2130;
    static constexpr int AltoTwips = 2220;

    // Handlers
    void Boton1_Click();
    void Flecha2_MouseUp();

    // Controls
    QLabel *TXT_Convertir;
    QPushButton *Boton1;
    BotonImagen *Flecha2; // released Flecha2 over pressed Flecha1
    QLabel *TXT_Volver;

public slots:
    // The title bar's close button unloads it as the back arrow does, except
    // while a conversion runs: the dialog stays until it has ended.
    void reject() override;

private:
    // While a conversion runs: the hourglass, the button and the back arrow
    // off.
    void Ocupado(bool ocupado);

    // This dialog's run-and-wait: the converter in a hidden window, the
    // information line left alone, its finished window titled `tituloFinal`
    // closed; a converter that cannot be started is named in the platform's
    // message box.
    ResultadoEspera EjecutarYEsperar(const QString &programa, const QStringList &argumentos,
                                     const QString &carpeta, const QString &tituloFinal);

    // True while a conversion runs.
    bool m_convirtiendo = false;
};

// The utilities dialog, loaded on first use.
Utilidades *utilidades();

// Opened by the main window's utilities button: captions from the language
// texts, shown modally.
void AbrirUtilidades();
