#pragma once
// The browse dialog: a drive list (the mounted volumes), a folder list and a
// file list, chained. Configuration step 2 opens it to point at the
// emulator's executable (file mode) or at a ROM or snapshot folder (folder
// mode). It tells its opener what was chosen (and leaves the choice in the
// shared values ExaminadoDir, ExaminadoArchivo and Cancelado); it writes no
// file.
#include "platform/Volumenes.h"
#include "shared_windows/Caja.h"
#include "shared_windows/Formulario.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class BotonImagen;

// What the browse dialog's accept chose: the folder list's path, and the
// file selected in the file list (empty when none is).
struct Examinado {
    QString dir;
    QString archivo;
};

class Examinar : public Formulario
{
    Q_OBJECT

public:
    explicit Examinar(QWidget *parent = nullptr);
    ~Examinar() override;

    // Client area in file mode, and the window's width in folder mode
    // (the outer width; the client area is a frame narrower).
    static constexpr int AnchoTwips = 3975;
    static constexpr int AltoTwips = 3330;
    static constexpr int AnchoCarpetaTwips = 2160;
    static constexpr int AnchoCarpetaClienteTwips = 2040;

    // Controls
    QComboBox *Discos;        // the mounted volumes
    QListWidget *Directorios; // the folder's ancestors, itself, then its sub-folders
    QListWidget *Archivos;    // the folder's files that match the pattern
    BotonImagen *Aceptar2;    // released Aceptar2 over pressed Aceptar1
    BotonImagen *Flecha2;     // released Flecha2 over pressed Flecha1
    QLabel *TXT_Aceptar;
    QLabel *TXT_Volver;

    // The file list's pattern ("*.exe;*.com;*.bat" unless set). Files the
    // system can execute are listed too: programs here rarely carry an
    // extension.
    QStringList Patron;

    // The folder list's path: no trailing "/" except the root folder "/".
    QString Directorio() const { return m_ruta; }

    // The accept's choice; nothing until the dialog is accepted.
    std::optional<Examinado> Eleccion() const { return m_eleccion; }

    // Moves the folder list to `ruta` (the file list follows). A path that
    // is empty, relative, missing or unreadable is refused: false, and the
    // list stays where it was.
    bool PonerDirectorio(const QString &ruta);

    // The drive list's entries (the load puts the mounted volumes there).
    void PonerDiscos(const QList<Volumen> &volumenes);

    // Folder mode: the narrow window without the file list.
    void ModoCarpeta();

    // Places the window centred over `sobre` (or the screen).
    void CentrarSobre(QWidget *sobre);

    // The drive-not-ready notice's text for a drive list entry, which it
    // names.
    static TextoConNombre TextoDiscoNoListo(const QString &entrada);

    // Handlers, also run from code.
    void Discos_Change();
    void Directorios_Change();
    void Aceptar2_MouseUp();
    void Flecha2_MouseUp();

public slots:
    // Escape and the window manager's close leave by the back arrow.
    void reject() override;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void Form_Load();
    void Form_Unload() override;
    void LlenarDirectorios();
    void SincronizarDisco();
    void AbrirCarpetaElegida(QListWidgetItem *elemento);
    bool Coincide(const QString &nombre, const QString &ruta) const;

    QString m_ruta;
    int m_discoActual = -1;
    std::optional<Examinado> m_eleccion;
};

// The browse dialog, loaded on first use.
Examinar *examinar();
