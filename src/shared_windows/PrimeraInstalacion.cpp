/*
 * Builds the chooser's controls at fixed twip places, fills the list from the language files and
 * writes the settings when OK is pressed. Form_Load fills List1 and the shared InfoIdiomas
 * descriptions row by row. Selecting a row shows that row's description in Label6. Pressing
 * Aceptar2 writes the file and keeps the outcome, and releasing it either closes the dialog as
 * accepted or reports the failure. Because of this split, the error box opens only once the button
 * is up.
 */
#include "shared_windows/PrimeraInstalacion.h"

#include "core/Configuracion.h"
#include "core/Idioma.h"
#include "core/Modulo.h"
#include "core/Reescritura.h"
#include "shared_windows/BotonImagen.h"
#include "shared_windows/Caja.h"
#include "shared_windows/Conversion.h"
#include "shared_windows/Fuentes.h"
#include "shared_windows/Recursos.h"

#include <QGuiApplication>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>

namespace {

// Makes a plain-text, word-wrapped label at `lugar`, with its text colour given as 0x00BBGGRR and
// turned into a QColor by ColorBBGGRR.
QLabel *Etiqueta(QWidget *padre, const char *nombre, const QRect &lugar, const QString &texto, quint32 color,
                 Qt::Alignment alineacion)
{
    auto *etiqueta = new QLabel(texto, padre);
    etiqueta->setTextFormat(Qt::PlainText);
    etiqueta->setObjectName(QString::fromLatin1(nombre));
    etiqueta->setGeometry(lugar);
    etiqueta->setAlignment(alineacion);
    etiqueta->setWordWrap(true);
    QPalette pal = etiqueta->palette();
    pal.setColor(QPalette::WindowText, ColorBBGGRR(color));
    etiqueta->setPalette(pal);
    return etiqueta;
}

} // namespace

PrimeraInstalacion::PrimeraInstalacion(const QString &directorioPrograma, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      m_directorio(directorioPrograma.isEmpty() ? modulo().DirectorioPrograma : directorioPrograma),
      m_fondo(PixmapSkin(QStringLiteral("FondoPrimeraInstalacion")))
{
    setObjectName(QStringLiteral("PrimeraInstalacion"));
    setWindowTitle(QStringLiteral("Kelvandor"));
    setModal(true);
    setFixedSize(Twips(AnchoTwips), Twips(AltoTwips));
    setFont(FuenteArial());

    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(RectTwips(360, 270, 1335, 1425));
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    // A file is chosen when it is selected: the list's focus alone makes
    // its first row current without choosing it.
    connect(List1, &QListWidget::itemSelectionChanged, this, [this] { List1_Click(); });

    Label1 = Etiqueta(this, "Label1", RectTwips(1800, 270, 975, 615),
                      QStringLiteral("Idioma   Language     Lingua"), 0xFFFF80, Qt::AlignLeft | Qt::AlignTop);
    Label6 = Etiqueta(this, "Label6", RectTwips(170, 1800, 2430, 255),
                      QStringLiteral("Lng: Español - Autor: Kelvandor"), 0x80FF80,
                      Qt::AlignHCenter | Qt::AlignTop);

    Aceptar2 = new BotonImagen(QStringLiteral("Aceptar2"), QStringLiteral("Aceptar1"), this);
    Aceptar2->setPixmaps(PixmapSkin(QStringLiteral("Aceptar2")), PixmapSkin(QStringLiteral("Aceptar1")));
    Aceptar2->setGeometry(RectTwips(1800, 960, 465, 405));
    connect(Aceptar2, &BotonImagen::presionado, this, [this] { Aceptar2_MouseDown(); });
    connect(Aceptar2, &BotonImagen::soltado, this, [this] { Aceptar2_MouseUp(); });

    TXT_Aceptar = Etiqueta(this, "TXT_Aceptar", RectTwips(1875, 1440, 255, 210), QStringLiteral("OK"),
                           0xC0FFC0, Qt::AlignHCenter | Qt::AlignTop);

    // Form_Load runs before the fitting, so Label6 may already hold a description; it is left out
    // because its text changes with each choice.
    Form_Load();
    // The description changes with the choice; the other captions are fixed.
    EncajarTextos(this, {Label6});
}

void PrimeraInstalacion::Form_Load()
{
    Modulo &m = modulo();
    VaciarLista(m.InfoIdiomas);

    // The language files in name order, at most one per description slot.
    const auto idiomas = ListarIdiomas(m_directorio, MaxIdiomas, true);
    // The blocker also covers setCurrentItem below, so that no selection signal fires while the
    // list fills; this is why List1_Click is called by hand.
    const QSignalBlocker bloqueo(List1);
    for (qsizetype i = 0; i < idiomas.size(); ++i) {
        List1->addItem(idiomas[i].Nombre);
        // Row i's description goes in slot i, and List1_Click reads it back by row.
        m.InfoIdiomas[std::size_t(i)] = idiomas[i].Descripcion;
    }

    // The default language, when it is there, shows its description.
    const auto porDefecto = List1->findItems(IdiomaPorDefecto, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!porDefecto.isEmpty()) {
        List1->setCurrentItem(porDefecto.first());
        List1_Click();
    }
}

void PrimeraInstalacion::List1_Click()
{
    // Until a file is selected the label keeps its designed caption.
    const auto elegidos = List1->selectedItems();
    if (elegidos.isEmpty())
        return;
    const int fila = List1->row(elegidos.first());
    // A row past MaxIdiomas has no description slot and leaves the label as it is.
    if (fila >= 0 && fila < MaxIdiomas)
        Label6->setText(modulo().InfoIdiomas[std::size_t(fila)]);
}

void PrimeraInstalacion::Aceptar2_MouseDown()
{
    // Without a chosen language there is nothing to write.
    const auto elegidos = List1->selectedItems();
    if (elegidos.isEmpty())
        return;
    m_error.clear();
    // The file is written on the press; the release only acts on m_grabado and m_fallo.
    m_grabado =
        EscribirConfiguracionPorDefecto(RutaConfiguracion(m_directorio), elegidos.first()->text(), &m_error);
    // m_fallo is set only after a real attempt, so a press with nothing selected makes the release
    // do nothing.
    m_fallo = !m_grabado;
}

void PrimeraInstalacion::Aceptar2_MouseUp()
{
    if (m_grabado) {
        done(QDialog::Accepted);
        return;
    }
    if (m_fallo) {
        // Told once the button is up again; the chooser stays for another try.
        m_fallo = false;
        InformarGrabacionFallida({RutaConfiguracion(m_directorio)}, m_error);
        CajaPlataforma(
            QMessageBox::Critical, QStringLiteral("ERROR"),
            QStringLiteral("Cannot write the settings file %1.\n%2").arg(ArchivoConfiguracion, m_error),
            this);
    }
}

void PrimeraInstalacion::keyPressEvent(QKeyEvent *evento)
{
    // The OK button is the way out; Escape does not close the chooser.
    if (evento->key() == Qt::Key_Escape) {
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void PrimeraInstalacion::paintEvent(QPaintEvent *)
{
    QPainter pintor(this);
    // With no skin picture, nothing is drawn here.
    if (!m_fondo.isNull())
        pintor.drawPixmap(rect(), m_fondo);
}

bool MostrarPrimeraInstalacion(const QString &directorioPrograma)
{
    // The chooser lives on the stack without a parent and goes when the function returns.
    PrimeraInstalacion ventana(directorioPrograma);
    // With no primary screen, placing the window is left to the window manager.
    if (QScreen *pantalla = QGuiApplication::primaryScreen()) {
        QRect lugar(QPoint(0, 0), ventana.size());
        lugar.moveCenter(pantalla->availableGeometry().center());
        ventana.move(lugar.topLeft());
    }
    ventana.exec();
    // True only after a successful write; a close by the window manager before that gives false.
    return ventana.grabado();
}
