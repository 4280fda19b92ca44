/*
 * A file and folder chooser: a drive list of mounted volumes, a folder list that shows the path
 * from the root and then the sub-folders, and a file list of program-like files. Form_Load fills
 * the drives and starts in the program's folder. PonerDirectorio is the one place the current
 * folder m_ruta changes, and after each change it refills the folders, syncs the drive and refills
 * the files. Accept stores the folder and the selected file in m_eleccion and the module's
 * Examinado fields, back sets Cancelado, and both unload.
 */
#include "catalogue_config/Examinar.h"

#include "core/Modulo.h"
#include "core/Texto.h"
#include "shared_windows/BotonImagen.h"
#include "shared_windows/Caja.h"
#include "shared_windows/Conversion.h"
#include "shared_windows/Unica.h"
#include "shared_windows/VentanaPrincipal.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QScreen>

#include <algorithm>

namespace {

// The shared instance that examinar() returns.
Unica<Examinar> g_examinar;

// Item data roles: RolRuta holds a volume's mount point or a folder's full path, RolListo a
// volume's ready flag.
constexpr int RolRuta = Qt::UserRole;
constexpr int RolListo = Qt::UserRole + 1;

// The drive list's order: the root volume first, then the others by
// mount point in the one list order.
QList<Volumen> EnOrden(QList<Volumen> volumenes)
{
    // "/home", "/" and "/mnt" end as "/", then the rest by CompararNombres; the stable sort keeps
    // equal names in their given order.
    std::stable_sort(volumenes.begin(), volumenes.end(), [](const Volumen &a, const Volumen &b) {
        if ((a.ruta == QLatin1String("/")) != (b.ruta == QLatin1String("/")))
            return a.ruta == QLatin1String("/");
        return CompararNombres(a.ruta, b.ruta) < 0;
    });
    return volumenes;
}

// A folder path as the folder list holds it: clean, absolute, no trailing
// "/" but for the root.
QString Limpia(const QString &ruta)
{
    // cleanPath removes "." and "..", doubled slashes and a trailing slash, so "/opt//emu/../x/"
    // becomes "/opt/x"; callers pass an absolute path.
    return QDir::cleanPath(ruta);
}

} // namespace

// Patron names only three extensions; Coincide also admits any file that is executable.
Examinar::Examinar(QWidget *parent)
    : Formulario("Examinar", AnchoTwips, AltoTwips, parent, Qt::WindowCloseButtonHint),
      Patron{QStringLiteral("*.exe"), QStringLiteral("*.com"), QStringLiteral("*.bat")}
{
    setWindowTitle(QStringLiteral("Examinar..."));
    // This window's labels clip a long text rather than wrap it.
    EtiquetasSinAjuste();

    Discos = new QComboBox(this);
    Discos->setObjectName(QStringLiteral("Discos"));
    Discos->setGeometry(RectTwips(120, 120, 1815, 315));
    Discos->setEditable(false);

    Directorios = new QListWidget(this);
    Directorios->setObjectName(QStringLiteral("Directorios"));
    Directorios->setGeometry(RectTwips(120, 600, 1815, 1890));
    Directorios->setSelectionMode(QAbstractItemView::SingleSelection);
    // Lets eventFilter take Enter on the folder list.
    Directorios->installEventFilter(this);

    Archivos = new QListWidget(this);
    Archivos->setObjectName(QStringLiteral("Archivos"));
    Archivos->setGeometry(RectTwips(2040, 120, 1815, 3015));
    Archivos->setSelectionMode(QAbstractItemView::SingleSelection);

    Aceptar2 = Pareja("Aceptar2", "Aceptar1", 180, 2620, 465, 405);
    Flecha2 = Pareja("Flecha2", "Flecha1", 790, 2640, 615, 375);
    TXT_Aceptar = Etiqueta("TXT_Aceptar", 90, 3080, 585, 210, QStringLiteral("Aceptar"), 0xC0FFC0,
                           Qt::AlignHCenter | Qt::AlignTop);
    TXT_Volver = Etiqueta("TXT_Volver", 800, 3075, 720, 210, QStringLiteral("Volver"), 0xC0FFC0,
                          Qt::AlignHCenter | Qt::AlignTop);

    // The user's pick of a drive; a pick of the drive already shown is no change.
    connect(Discos, &QComboBox::activated, this, [this](int indice) {
        // m_discoActual is updated before Discos_Change, so a refused drive still counts as the
        // shown one.
        if (indice == m_discoActual)
            return;
        m_discoActual = indice;
        Discos_Change();
    });
    connect(Directorios, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *elemento) { AbrirCarpetaElegida(elemento); });
    connect(Aceptar2, &BotonImagen::soltado, this, [this] { Aceptar2_MouseUp(); });
    connect(Flecha2, &BotonImagen::soltado, this, [this] { Flecha2_MouseUp(); });

    Form_Load();
}

Examinar::~Examinar() = default;

void Examinar::Form_Load()
{
    // Cleared on each load; only Flecha2_MouseUp sets it.
    modulo().Cancelado = 0;
    PonerDiscos(EnOrden(VolumenesMontados()));
    // Falls back to the application's folder when the module has no program folder.
    const QString programa = modulo().DirectorioPrograma.isEmpty() ? QCoreApplication::applicationDirPath()
                                                                   : modulo().DirectorioPrograma;
    PonerDirectorio(programa);
}

void Examinar::PonerDiscos(const QList<Volumen> &volumenes)
{
    Discos->clear();
    for (const Volumen &v : volumenes) {
        QString texto = v.ruta;
        // The volume name is shown only when it adds something: "/mnt/usb" named "USB" reads
        // "/mnt/usb [USB]", while a name equal to the path, with or without a final slash, is left
        // out.
        if (!v.nombre.isEmpty() && v.nombre != v.ruta && v.nombre + QLatin1Char('/') != v.ruta)
            texto += QStringLiteral(" [") + v.nombre + QLatin1Char(']');
        Discos->addItem(texto);
        Discos->setItemData(Discos->count() - 1, v.ruta, RolRuta);
        Discos->setItemData(Discos->count() - 1, v.listo, RolListo);
    }
    SincronizarDisco();
}

// Refuses an empty, relative or non-folder path, or one that cannot be read or entered, and
// returns false with everything unchanged. m_ruta is set first because the three refreshes read
// it.
bool Examinar::PonerDirectorio(const QString &ruta)
{
    if (ruta.isEmpty())
        return false;
    const QFileInfo info(ruta);
    if (!info.isAbsolute() || !info.isDir() || !info.isReadable() || !info.isExecutable())
        return false;
    m_ruta = Limpia(info.absoluteFilePath());
    LlenarDirectorios();
    SincronizarDisco();
    Directorios_Change();
    return true;
}

void Examinar::LlenarDirectorios()
{
    Directorios->clear();
    // The path from the root down to the folder itself, then its sub-folders.
    QStringList partes = m_ruta.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString ruta = QStringLiteral("/");
    auto *raiz = new QListWidgetItem(QStringLiteral("/"), Directorios);
    raiz->setData(RolRuta, ruta);
    int nivel = 0;
    for (const QString &parte : partes) {
        ++nivel;
        ruta = ruta == QLatin1String("/") ? ruta + parte : ruta + QLatin1Char('/') + parte;
        auto *e = new QListWidgetItem(QString(nivel * 2, QLatin1Char(' ')) + parte, Directorios);
        e->setData(RolRuta, ruta);
    }
    // The last path item is the current folder; it is selected although the sub-folders follow it.
    QListWidgetItem *actual = Directorios->item(Directorios->count() - 1);

    // Hidden folders are listed as well.
    QStringList hijas = QDir(m_ruta).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    OrdenarListado(hijas);
    const QString prefijo = m_ruta == QLatin1String("/") ? m_ruta : m_ruta + QLatin1Char('/');
    for (const QString &hija : hijas) {
        auto *e = new QListWidgetItem(QString((nivel + 1) * 2, QLatin1Char(' ')) + hija, Directorios);
        e->setData(RolRuta, prefijo + hija);
    }
    Directorios->setCurrentItem(actual);
    Directorios->scrollToItem(actual);
}

void Examinar::SincronizarDisco()
{
    // The volume the folder lies on: the longest mount point that holds it.
    int mejor = -1;
    // With mounts "/" and "/mnt/usb" and folder "/mnt/usb/games", both mount points prefix
    // "/mnt/usb/games/" and the longer one wins; with no match the selection stays.
    qsizetype largo = -1;
    const QString conBarra = m_ruta.endsWith(QLatin1Char('/')) ? m_ruta : m_ruta + QLatin1Char('/');
    for (int i = 0; i < Discos->count(); ++i) {
        const QString punto = Discos->itemData(i, RolRuta).toString();
        if (conBarra.startsWith(punto) && punto.size() > largo) {
            mejor = i;
            largo = punto.size();
        }
    }
    if (mejor >= 0) {
        Discos->setCurrentIndex(mejor);
        m_discoActual = mejor;
    }
}

bool Examinar::Coincide(const QString &nombre, const QString &ruta) const
{
    for (const QString &patron : Patron)
        if (QDir::match(patron, nombre))
            return true;
    // A name that matches no pattern is still listed if the file itself is executable.
    return QFileInfo(ruta).isExecutable();
}

void Examinar::Directorios_Change()
{
    Archivos->clear();
    // Only plain files, hidden ones excluded, filtered through Coincide.
    QStringList nombres = QDir(m_ruta).entryList(QDir::Files | QDir::NoDotAndDotDot);
    OrdenarListado(nombres);
    const QString prefijo = m_ruta == QLatin1String("/") ? m_ruta : m_ruta + QLatin1Char('/');
    for (const QString &nombre : nombres)
        if (Coincide(nombre, prefijo + nombre))
            Archivos->addItem(nombre);
}

TextoConNombre Examinar::TextoDiscoNoListo(const QString &entrada)
{
    const Modulo &m = modulo();
    // The drive text is upper-cased between the two message parts.
    return {m.Msg_NoDiscoI1 + QLatin1Char(' '), Mayusculas(entrada), QLatin1Char(' ') + m.Msg_NoDiscoD1};
}

void Examinar::Discos_Change()
{
    const int indice = Discos->currentIndex();
    if (indice < 0)
        return;
    const QString ruta = Discos->itemData(indice, RolRuta).toString();
    const bool listo = Discos->itemData(indice, RolListo).toBool();
    // A ready drive whose root PonerDirectorio accepts ends here; otherwise the notice follows.
    if (listo && PonerDirectorio(ruta))
        return;
    // Not ready: the drive list keeps the chosen drive, the folder and file
    // lists stay where they were.
    const Modulo &m = modulo();
    Mensaje(MensajeAvisoAceptar, TextoDiscoNoListo(Discos->currentText()), m.Msg_NoDiscoX0,
            TXT_Aceptar->text(), TXT_Volver->text(), QString(), this);
}

void Examinar::AbrirCarpetaElegida(QListWidgetItem *elemento)
{
    if (!elemento)
        return;
    PonerDirectorio(elemento->data(RolRuta).toString());
}

void Examinar::Aceptar2_MouseUp()
{
    const QList<QListWidgetItem *> elegidos = Archivos->selectedItems();
    // With no file selected the choice holds the folder and an empty name, which folder mode
    // needs.
    m_eleccion = Examinado{m_ruta, elegidos.isEmpty() ? QString() : elegidos.first()->text()};
    Modulo &m = modulo();
    m.ExaminadoDir = m_eleccion->dir;
    m.ExaminadoArchivo = m_eleccion->archivo;
    Descargar();
}

void Examinar::Flecha2_MouseUp()
{
    // Marks the run as cancelled for code that reads the module.
    modulo().Cancelado = 1;
    Descargar();
}

void Examinar::reject()
{
    // The guard keeps a close that arrives after unloading from unloading twice.
    if (!Descargado())
        Flecha2_MouseUp();
}

void Examinar::ModoCarpeta()
{
    // Folder mode narrows the window and hides the file list.
    setFixedSize(Twips(AnchoCarpetaClienteTwips), Twips(AltoTwips));
    Archivos->hide();
}

void Examinar::CentrarSobre(QWidget *sobre)
{
    QRect area;
    // Uses the top-level window's geometry when `sobre` is shown, else the primary screen's
    // available area.
    if (sobre && sobre->isVisible())
        area = sobre->window()->geometry();
    else if (QScreen *pantalla = QGuiApplication::primaryScreen())
        area = pantalla->availableGeometry();
    if (area.isValid())
        CentrarEnPantalla(this, area, sobre);
}

void Examinar::Form_Unload()
{
    // The main window is enabled again.
    if (QWidget *principal = ventanaPrincipal())
        principal->setEnabled(true);
}

bool Examinar::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == Directorios && evento->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            // Enter opens the highlighted folder and goes no further.
            AbrirCarpetaElegida(Directorios->currentItem());
            // Returning true keeps the key from the list and from the dialog's default handling.
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

Examinar *examinar()
{
    return g_examinar.Obtener();
}
