#pragma once
// The first-run language chooser: a small borderless window that lists the
// language files with their descriptions and, when its OK button is pressed,
// writes the default settings file with the chosen language.
#include <QDialog>
#include <QPixmap>
#include <QString>

class QLabel;
class QListWidget;
class BotonImagen;

class PrimeraInstalacion : public QDialog
{
    Q_OBJECT

public:
    // `directorioPrograma` ends with "/"; empty takes the shared state's
    // DirectorioPrograma.
    explicit PrimeraInstalacion(const QString &directorioPrograma = QString(), QWidget *parent = nullptr);

    static constexpr int AnchoTwips = 2820;
    static constexpr int AltoTwips = 2310;

    // True once the settings file has been written.
    bool grabado() const { return m_grabado; }

    // Controls; the captions are built in (no language is chosen yet).
    QListWidget *List1;
    QLabel *Label1;
    QLabel *Label6;
    BotonImagen *Aceptar2; // released Aceptar2 over pressed Aceptar1
    QLabel *TXT_Aceptar;

protected:
    void paintEvent(QPaintEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    void Form_Load();
    void List1_Click();
    void Aceptar2_MouseDown();
    void Aceptar2_MouseUp();

    QString m_directorio;
    QPixmap m_fondo;
    bool m_grabado = false;
    bool m_fallo = false;
    QString m_error;
};

// Shows the chooser modally, centred on the screen, without an owner. True
// when it wrote the default settings file and closed by its OK button; false
// when it was closed by the window manager without writing.
bool MostrarPrimeraInstalacion(const QString &directorioPrograma = QString());
