/*
 * Runs configuration step 1, a single window created on demand through g_configuracion1, which
 * lists the full catalogue's systems and the selected system's emulators. Each add, delete or data
 * edit asks the user through Mensaje boxes, checks the request against the catalogue tables in the
 * shared Modulo, and writes the files through the catalogue helpers. Afterwards it refills the
 * lists with Llena_Configuracion1 and reselects the affected entries by their text. The flags
 * ListaCargada and CatSoloDatos in Modulo decide whether a refill rebuilds the lists or only
 * rereads the data, and whether a system click reloads the emulators.
 */
#include "catalogue_config/Configuracion1.h"

#include "catalogue_config/Configuracion2.h"
#include "core/Bandera.h"
#include "core/Catalogo.h"
#include "core/EdicionCatalogo.h"
#include "core/EdicionCatalogoPaso1.h"
#include "core/Modulo.h"
#include "core/Reescritura.h"
#include "core/Texto.h"
#include "shared_windows/BotonImagen.h"
#include "shared_windows/Caja.h"
#include "shared_windows/Conversion.h"
#include "shared_windows/Novedades.h"
#include "shared_windows/Unica.h"
#include "shared_windows/Fuentes.h"
#include "shared_windows/VentanaPrincipal.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// Holds the one step-1 window: configuracion1() creates it with the main window as owner, and
// Configuracion1Cargada() only asks whether it exists.
Unica<Configuracion1> g_configuracion1;

constexpr quint32 ColorTitulos = 0xFFFFFF;
constexpr quint32 ColorBotones = 0xC0FFC0;
constexpr quint32 ColorEleccion = 0x80FFFF;
constexpr quint32 ColorLeyenda = 0xC0E0FF;

// Builds a square 255 by 255 twip button at the given twip position, converted to pixels by
// RectTwips.
QPushButton *Boton(QWidget *padre, const char *nombre, int left, int top, const QString &texto)
{
    auto *boton = new QPushButton(texto, padre);
    boton->setObjectName(QString::fromLatin1(nombre));
    boton->setGeometry(RectTwips(left, top, 255, 255));
    // Enter in the window must not press a button.
    boton->setAutoDefault(false);
    boton->setDefault(false);
    return boton;
}

// Both lists share the same top and size and differ only in their left edge. Single selection
// means TextoLista and DatoLista never have to choose between several selected items.
QListWidget *Lista(QWidget *padre, const char *nombre, int left)
{
    auto *lista = new QListWidget(padre);
    lista->setObjectName(QString::fromLatin1(nombre));
    lista->setGeometry(RectTwips(left, 1080, 1695, 2010));
    lista->setSelectionMode(QAbstractItemView::SingleSelection);
    lista->setUniformItemSizes(true);
    return lista;
}

// The dialogs' accept and back captions, from step 1's own labels.
struct Captions {
    QString aceptar;
    QString volver;
};

// Each notice offers the back caption next to the accept caption, both taken from step 1's own
// labels.
void Aviso(const QString &texto, const QString &titulo, const Captions &c)
{
    Mensaje(MensajeAvisoVolver, texto, titulo, c.aceptar, c.volver);
}

// The notice that the catalogue was not saved. The files the edit meant to
// change and the writer's reason go to standard error.
void AvisoNoGrabado(const QStringList &rutas, const QString &motivo, const Captions &c)
{
    InformarGrabacionFallida(rutas, motivo);
    const Modulo &m = modulo();
    Aviso(m.Msg_CatNoGrabado1, m.Msg_CatNoGrabado0, c);
}

// The files of the program folder `dir` that an edit of step 1 changes: the
// full catalogue, and the ROM database or the configured catalogue when
// asked.
QStringList ArchivosEdicion(const QString &dir, bool baseDatos, bool configurado)
{
    // The full catalogue is always among the files named in a failure notice, and it comes first.
    QStringList rutas{dir + ArchivoCatalogoCompleto};
    if (configurado)
        rutas << dir + ArchivoCatalogoConfigurado;
    if (baseDatos)
        rutas << dir + QStringLiteral("Kelvan.rom");
    return rutas;
}

// A system is configured when Kelvan.emu (in the main window's tables)
// has its line exactly.
bool SistemaConfigurado(const Modulo &m, const QString &sistema)
{
    // Example: for system "NES" the loop looks for "-NES" in column 0 of each row. It stops at the
    // first row whose column 0 is empty, or after MaxSistemas rows.
    const QString linea = QLatin1Char('-') + sistema;
    for (int r = 0; r < MaxSistemas && !m.Nombres[r][0].isEmpty(); ++r)
        if (m.Nombres[r][0] == linea)
            return true;
    return false;
}

// An emulator is configured when any configured system has its line.
bool EmuladorConfigurado(const Modulo &m, const QString &emulador)
{
    // Searches the emulator columns of every row, not only the selected system's, for "+" followed
    // by the name. In each row the scan stops at the first empty column.
    const QString linea = QLatin1Char('+') + emulador;
    for (int r = 0; r < MaxSistemas && !m.Nombres[r][0].isEmpty(); ++r)
        for (int e = 1; e < MaxColumnas && !m.Nombres[r][e].isEmpty(); ++e)
            if (m.Nombres[r][e] == linea)
                return true;
    return false;
}

// False, after its notice, when the accepted `texto` holds a line break or
// another control character: no data file may hold one.
bool TextoAdmitido(const QString &texto, const Captions &c)
{
    if (TextoSinControles(texto))
        return true;
    const Modulo &m = modulo();
    Aviso(m.Msg_TextoNoAdm1, m.Msg_TextoNoAdm0, c);
    return false;
}

// Asks for a new value in the input box, offering `preset`: the text the
// user accepted when it differs from `preset` and a data file can hold it,
// else nothing.
std::optional<QString> PedirCambio(const QString &texto, const QString &titulo, const Captions &c,
                                   const QString &preset)
{
    // An unchanged answer counts as no change, so accepting the preset as offered writes nothing
    // and shows no notice.
    const RespuestaCaja respuesta = Mensaje(MensajeEntrada, texto, titulo, c.aceptar, c.volver, preset);
    if (!respuesta || *respuesta == preset || !TextoAdmitido(*respuesta, c))
        return std::nullopt;
    return respuesta;
}

// Asks for a new entry's name in an input box that starts empty: nothing
// when the user left or gave no name, or (after the notice) gave a name the
// catalogue cannot hold.
std::optional<QString> PedirNombre(const QString &texto, const QString &titulo, const Captions &c)
{
    const RespuestaCaja nombre = Mensaje(MensajeEntrada, texto, titulo, c.aceptar, c.volver, QString());
    // An empty answer returns quietly. Control characters and names NombreCatalogoAdmisible
    // rejects each get their own notice.
    if (!nombre || nombre->isEmpty() || !TextoAdmitido(*nombre, c))
        return std::nullopt;
    if (!NombreCatalogoAdmisible(*nombre)) {
        const Modulo &m = modulo();
        Aviso(m.Msg_NombreNoAdm1, m.Msg_NombreNoAdm0, c);
        return std::nullopt;
    }
    return nombre;
}

} // namespace

// After an edit of a system's or emulator's data (extensions, web pages) of
// the files `rutas`: the failure notice (with `motivo` on standard error),
// else the lists' data read again, and the main window's tables too when
// Kelvan.emu was among the files written.
void Configuracion1::TrasCambiarDatos(ResultadoEdicion estado, const QStringList &escritos,
                                      const QStringList &rutas, const QString &motivo, const QString &aceptar,
                                      const QString &volver)
{
    Modulo &m = modulo();
    // On failure the lists are left as they were, because the files may not match a reread.
    if (estado == ResultadoEdicion::Fallo) {
        AvisoNoGrabado(rutas, motivo, {aceptar, volver});
        return;
    }
    {
        // soloDatos holds m.CatSoloDatos for this block only. With that flag set,
        // Llena_Configuracion1 rereads the tables but keeps the list entries and their selections,
        // so the user's place is not lost.
        const BanderaMientras soloDatos(m.CatSoloDatos);
        Llena_Configuracion1();
    }
    // Only a write to the configured catalogue tells the rest of the program. A change to the full
    // catalogue alone stays inside this window.
    if (escritos.contains(m.DirectorioPrograma + ArchivoCatalogoConfigurado))
        emit novedades().catalogoReescrito();
}

// The client area is fixed at AnchoTwips by AltoTwips, and the dialog has only a close button in
// its title bar.
Configuracion1::Configuracion1(QWidget *propietario)
    : Formulario("Configuracion1", AnchoTwips, AltoTwips, propietario,
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(QStringLiteral("Configuración -> PASO 1"));
    // This window's labels clip a long text rather than wrap it.
    EtiquetasSinAjuste();

    // These Spanish captions are only the starting text. AbrirConfiguracion replaces most of them
    // with the language texts each time it opens the window.
    TXT_Escoge = Etiqueta("TXT_Escoge", 120, 120, 3540, 210,
                          QStringLiteral("Escoge SISTEMA y EMULADOR para añadir..."), ColorTitulos);
    TXT_Sistemas = Etiqueta("TXT_Sistemas", 120, 480, 795, 210, QStringLiteral("Sistemas..."), ColorTitulos);
    TXT_Emuladores =
        Etiqueta("TXT_Emuladores", 1920, 480, 975, 210, QStringLiteral("Emuladores..."), ColorTitulos);

    Mas1 = Boton(this, "Mas1", 120, 720, QStringLiteral("+"));
    Menos1 = Boton(this, "Menos1", 380, 720, QStringLiteral("-"));
    Boton_E = Boton(this, "Boton_E", 630, 720, QStringLiteral("E"));
    Boton_W1 = Boton(this, "Boton_W1", 890, 720, QStringLiteral("W"));
    Boton_Mas2 = Boton(this, "Boton_Mas2", 1920, 720, QStringLiteral("+"));
    Boton_Menos2 = Boton(this, "Boton_Menos2", 2180, 720, QStringLiteral("-"));
    Boton_W2 = Boton(this, "Boton_W2", 2430, 720, QStringLiteral("W"));

    Lista1 = Lista(this, "Lista1", 120);
    Lista2 = Lista(this, "Lista2", 1920);

    TXT_Sevaaañadir =
        Etiqueta("TXT_Sevaaañadir", 120, 3240, 1185, 210, QStringLiteral("Se va a añadir..."), ColorTitulos);
    Texto5 = Etiqueta("Texto5", 120, 3480, 3120, 225, QString(), ColorEleccion);

    // Each image button pairs the released image with the pressed one, as the header's field
    // comments name them.
    Aceptar2 = Pareja("Aceptar2", "Aceptar1", 180, 3960, 465, 405);
    Flecha2 = Pareja("Flecha2", "Flecha1", 900, 3960, 615, 375);

    TXT_Aceptar = Etiqueta("TXT_Aceptar", 75, 4400, 615, 210, QStringLiteral("Aceptar"), ColorBotones,
                           Qt::AlignHCenter | Qt::AlignTop);
    TXT_Volver = Etiqueta("TXT_Volver", 855, 4400, 720, 210, QStringLiteral("Volver"), ColorBotones,
                          Qt::AlignHCenter | Qt::AlignTop);

    // The box frames the legend that explains the +, -, E and W buttons.
    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::Box);
    Shape1->setGeometry(RectTwips(1800, 3960, 1815, 615));
    TXT_Leyenda = Etiqueta("TXT_Leyenda", 1920, 3840, 630, 210, QStringLiteral("Leyenda"), ColorTitulos);
    Texto8 = Etiqueta("Texto8", 1860, 4080, 135, 210, QStringLiteral("+"), ColorLeyenda);
    TXT_Añadir = Etiqueta("TXT_Añadir", 2000, 4080, 630, 210, QStringLiteral("Añadir"), ColorLeyenda);
    Texto12 = Etiqueta("Texto12", 2640, 4080, 180, 210, QStringLiteral("E"), ColorLeyenda);
    TXT_Extensiones =
        Etiqueta("TXT_Extensiones", 2825, 4080, 780, 210, QStringLiteral("Extens."), ColorLeyenda);
    Texto10 = Etiqueta("Texto10", 1860, 4320, 135, 210, QStringLiteral("-"), ColorLeyenda);
    TXT_Borrar = Etiqueta("TXT_Borrar", 2000, 4320, 630, 210, QStringLiteral("Borrar"), ColorLeyenda);
    Texto14 = Etiqueta("Texto14", 2640, 4320, 240, 210, QStringLiteral("W"), ColorLeyenda);
    TXT_Webs = Etiqueta("TXT_Webs", 2880, 4320, 720, 210, QStringLiteral("Webs"), ColorLeyenda);

    connect(Mas1, &QPushButton::clicked, this, [this] { AñadirSistema(); });
    connect(Menos1, &QPushButton::clicked, this, [this] { BorrarSistema(); });
    connect(Boton_Mas2, &QPushButton::clicked, this, [this] { AñadirEmulador(); });
    connect(Boton_Menos2, &QPushButton::clicked, this, [this] { BorrarEmulador(); });
    connect(Boton_E, &QPushButton::clicked, this, [this] { Boton_E_Click(); });
    connect(Boton_W1, &QPushButton::clicked, this, [this] { Boton_W1_Click(); });
    connect(Boton_W2, &QPushButton::clicked, this, [this] { Boton_W2_Click(); });
    // Selections from code block the lists' signals and call the handlers
    // themselves, so what arrives here is the user's click or arrow key.
    connect(Lista1, &QListWidget::itemSelectionChanged, this, [this] { Lista1_Click(); });
    connect(Lista2, &QListWidget::itemSelectionChanged, this, [this] { Lista2_Click(); });
    // The filter adds the Delete and Insert keys to both lists.
    Lista1->installEventFilter(this);
    Lista2->installEventFilter(this);
    connect(Aceptar2, &BotonImagen::soltado, this, [this] { Aceptar2_MouseUp(); });
    connect(Flecha2, &BotonImagen::soltado, this, [this] { Flecha2_MouseUp(); });

    // Runs after every connection is made, so the first fill already has its handlers wired.
    Form_Load();
}

void Configuracion1::Form_Load()
{
    Llena_Configuracion1();
}

bool Configuracion1::eventFilter(QObject *objeto, QEvent *evento)
{
    if ((objeto == Lista1 || objeto == Lista2) && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        // The keys keep their ordinary effect on the list.
        if (tecla == Qt::Key_Delete) {
            if (objeto == Lista1)
                BorrarSistema();
            else
                BorrarEmulador();
        } else if (tecla == Qt::Key_Insert) {
            if (objeto == Lista1)
                AñadirSistema();
            else
                AñadirEmulador();
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

QString Configuracion1::TextoLista(const QListWidget *lista)
{
    const QList<QListWidgetItem *> elegidas = lista->selectedItems();
    // Example: with no selection, TextoLista gives "" and DatoLista gives -1. The callers check
    // both before indexing the catalogue tables.
    return elegidas.isEmpty() ? QString() : elegidas.first()->text();
}

int Configuracion1::DatoLista(const QListWidget *lista)
{
    const QList<QListWidgetItem *> elegidas = lista->selectedItems();
    return elegidas.isEmpty() ? -1 : elegidas.first()->data(Qt::UserRole).toInt();
}

void Configuracion1::SeleccionarSistema(int fila)
{
    {
        // The blocker keeps itemSelectionChanged from calling Lista1_Click. The handler is then
        // called once by hand, after the selection is settled, so it runs exactly once whether or
        // not the row changed.
        const QSignalBlocker bloqueo(Lista1);
        // With a row of -1 the current row is unset, but a selection can remain, so it is also
        // cleared explicitly.
        Lista1->setCurrentRow(fila);
        if (fila < 0)
            Lista1->clearSelection();
    }
    Lista1_Click();
}

void Configuracion1::SeleccionarEmulador(int fila)
{
    {
        const QSignalBlocker bloqueo(Lista2);
        Lista2->setCurrentRow(fila);
        if (fila < 0)
            Lista2->clearSelection();
    }
    Lista2_Click();
}

bool Configuracion1::SeleccionarPorTexto(QListWidget *lista, const QString &texto)
{
    // The exact pass runs first so that an exact match wins over an earlier entry that differs
    // only in case. Example: with "nes" above "NES", a search for "NES" selects the second entry.
    int fila = -1;
    for (int i = 0; i < lista->count() && fila < 0; ++i)
        if (lista->item(i)->text() == texto)
            fila = i;
    for (int i = 0; i < lista->count() && fila < 0; ++i)
        if (IgualSinMayusculas(lista->item(i)->text(), texto))
            fila = i;
    if (fila < 0)
        return false;
    if (lista == Lista1)
        SeleccionarSistema(fila);
    else
        SeleccionarEmulador(fila);
    return true;
}

void Configuracion1::Llena_Configuracion1()
{
    Modulo &m = modulo();
    // Read once here, because TrasCambiarDatos holds the flag only while this call runs.
    const bool soloDatos = m.CatSoloDatos;
    if (!soloDatos) {
        const QSignalBlocker bloqueo1(Lista1);
        const QSignalBlocker bloqueo2(Lista2);
        Lista1->clear();
        Lista2->clear();
        // While ListaCargada is false, Lista1_Click does nothing. The selection made below then
        // does not fill Lista2 before the catalogue has been read.
        m.ListaCargada = false;
    }

    const ResultadoCatalogo leido =
        LeerCatalogo(m.DirectorioPrograma + ArchivoCatalogoCompleto, TablasConfiguracion1(m));
    m.CatIndSis = leido.Sistemas - 1;
    // AvisoLimiteCatalogo makes the limit notice appear only once, even when later refills still
    // find the catalogue beyond its limits.
    if (leido.FueraDeLimite && m.AvisoLimiteCatalogo == 0) {
        m.AvisoLimiteCatalogo = 1;
        Mensaje(MensajeAvisoAceptar, m.Msg_Limites1, m.Msg_Limites0, m.TXT_Aceptar, m.TXT_Volver);
    }
    if (soloDatos)
        return;

    // CatTotalSis changes only on a full refill. A data-only reread leaves the count the list was
    // built from.
    m.CatTotalSis = leido.Sistemas;
    {
        const QSignalBlocker bloqueo(Lista1);
        for (const EntradaLista &e : EntradasSistemas(m.CatNombres, m.CatTotalSis)) {
            auto *item = new QListWidgetItem(e.Texto, Lista1);
            item->setData(Qt::UserRole, e.Dato);
        }
    }
    // Its click handler does nothing yet: the lists are not complete.
    SeleccionarSistema(Lista1->count() > 0 ? 0 : -1);
    LlenaLista2();
    PonerTexto5();
    m.ListaCargada = true;
}

void Configuracion1::LlenaLista2()
{
    Modulo &m = modulo();
    QList<EntradaLista> emuladores;
    {
        const QSignalBlocker bloqueo(Lista2);
        Lista2->clear();
        emuladores = EntradasEmuladores(m.CatNombres, DatoLista(Lista1));
        for (const EntradaLista &e : emuladores) {
            auto *item = new QListWidgetItem(e.Texto, Lista2);
            item->setData(Qt::UserRole, e.Dato);
        }
    }
    // CatIndEmu records how many emulators the selected system has.
    m.CatIndEmu = int(emuladores.size());
    // A system with every emulator column filled gets no selection.
    if (emuladores.size() < MaxEmuladores)
        SeleccionarEmulador(emuladores.isEmpty() ? -1 : 0);
}

void Configuracion1::PonerTexto5()
{
    // Example: system "NES" with no emulator selected shows "NES -> ".
    Texto5->setText(TextoLista(Lista1) + QStringLiteral(" -> ") + TextoLista(Lista2));
}

void Configuracion1::Lista1_Click()
{
    // Ignores clicks during a full refill, which fills Lista2 itself once Lista1 is complete.
    if (!modulo().ListaCargada)
        return;
    LlenaLista2();
    PonerTexto5();
}

void Configuracion1::Lista2_Click()
{
    PonerTexto5();
}

void Configuracion1::AñadirSistema()
{
    Modulo &m = modulo();
    const Captions c{TXT_Aceptar->text(), TXT_Volver->text()};
    // Returns at once when Lista1 has no selected entry.
    if (TextoLista(Lista1).isEmpty())
        return;

    const std::optional<QString> pedido = PedirNombre(m.Msg_AñadirSis1, m.Msg_AñadirSis0, c);
    if (!pedido)
        return;
    const QString nombre = *pedido;
    // mid(1) drops the leading marker of each stored system line, so the comparison uses the bare
    // name. The check ignores case, so "nes" counts as a duplicate of "NES". A duplicate is
    // reported before a full catalogue, even when both apply.
    for (int s = 0; s < std::min(m.CatTotalSis, MaxSistemas); ++s) {
        if (IgualSinMayusculas(m.CatNombres[s][0].mid(1), nombre)) {
            Aviso(m.Msg_SisYaAñadido1, m.Msg_SisYaAñadido0, c);
            return;
        }
    }
    if (m.CatTotalSis >= MaxSistemas) {
        Aviso(m.Msg_SinSitio1, m.Msg_SinSitio0, c);
        return;
    }

    QString motivo;
    if (AnadirSistemaEnArchivos(m.DirectorioPrograma, nombre, &motivo) != ResultadoEdicion::Hecha) {
        // Adding a system also names Kelvan.rom among the files in the failure notice.
        AvisoNoGrabado(ArchivosEdicion(m.DirectorioPrograma, true, false), motivo, c);
        return;
    }
    Llena_Configuracion1();
    // Llena_Configuracion1 selects the first row, so the new system is selected again by its name.
    SeleccionarPorTexto(Lista1, nombre);
}

void Configuracion1::AñadirEmulador()
{
    Modulo &m = modulo();
    const Captions c{TXT_Aceptar->text(), TXT_Volver->text()};
    // Without a system there is nothing to add an emulator to.
    if (TextoLista(Lista1).isEmpty())
        return;

    const std::optional<QString> pedido = PedirNombre(m.Msg_AñadirEmu1, m.Msg_AñadirEmu0, c);
    if (!pedido)
        return;
    const QString nombre = *pedido;
    // The system's text is kept now, because the refill below moves the selection to the first
    // row.
    const QString sistema = TextoLista(Lista1);
    const int s = DatoLista(Lista1);
    if (s < 0 || s >= MaxSistemas)
        return;
    // Column 0 holds the system line, so emulators occupy columns 1 to MaxEmuladores. The scan
    // stops at the first empty one.
    for (int e = 1; e <= MaxEmuladores && !m.CatNombres[s][e].isEmpty(); ++e) {
        if (IgualSinMayusculas(m.CatNombres[s][e], QLatin1Char('+') + nombre)) {
            Aviso(m.Msg_EmuYaAñadido1, m.Msg_EmuYaAñadido0, c);
            return;
        }
    }
    // The system is full when its last emulator column is filled.
    if (!m.CatNombres[s][MaxEmuladores].isEmpty()) {
        Aviso(m.Msg_SinSitio1, m.Msg_SinSitio0, c);
        return;
    }

    QString motivo;
    // The writer receives the stored system line from column 0, not the list text.
    if (AnadirEmuladorEnArchivos(m.DirectorioPrograma, m.CatNombres[s][0], nombre, &motivo)
        != ResultadoEdicion::Hecha) {
        AvisoNoGrabado(ArchivosEdicion(m.DirectorioPrograma, false, false), motivo, c);
        return;
    }
    Llena_Configuracion1();
    SeleccionarPorTexto(Lista1, sistema);
    SeleccionarPorTexto(Lista2, nombre);
}

void Configuracion1::BorrarSistema()
{
    Modulo &m = modulo();
    const Captions c{TXT_Aceptar->text(), TXT_Volver->text()};
    const QString nombre = TextoLista(Lista1);
    if (nombre.isEmpty())
        return;

    // The user confirms first. Only then is a system already in use by the configured catalogue
    // refused.
    if (!Mensaje(MensajePregunta, TextoConNombre{m.Msg_BorrarSis1, nombre, QStringLiteral("?")},
                 m.Msg_BorrarSis0, c.aceptar, c.volver))
        return;
    if (SistemaConfigurado(m, nombre)) {
        Aviso(m.Msg_YaAñadido1, m.Msg_YaAñadido0, c);
        return;
    }

    QString motivo;
    if (BorrarSistemaEnArchivos(m.DirectorioPrograma, nombre, &motivo) != ResultadoEdicion::Hecha) {
        AvisoNoGrabado(ArchivosEdicion(m.DirectorioPrograma, true, false), motivo, c);
        return;
    }
    Llena_Configuracion1();
}

void Configuracion1::BorrarEmulador()
{
    Modulo &m = modulo();
    const Captions c{TXT_Aceptar->text(), TXT_Volver->text()};
    const QString emulador = TextoLista(Lista2);
    if (emulador.isEmpty())
        return;

    if (!Mensaje(MensajePregunta, TextoConNombre{m.Msg_BorrarEmu1, emulador, QStringLiteral("?")},
                 m.Msg_BorrarEmu0, c.aceptar, c.volver))
        return;
    const QString sistema = TextoLista(Lista1);
    if (EmuladorConfigurado(m, emulador)) {
        Aviso(m.Msg_YaAñadido1, m.Msg_YaAñadido0, c);
        return;
    }

    QString motivo;
    // Only Fallo counts as a failure here, so any other result refreshes the lists as a success
    // does.
    if (BorrarEmuladorEnCatalogo(m.DirectorioPrograma + ArchivoCatalogoCompleto, sistema, emulador, &motivo)
        == ResultadoEdicion::Fallo) {
        AvisoNoGrabado(ArchivosEdicion(m.DirectorioPrograma, false, false), motivo, c);
        return;
    }
    Llena_Configuracion1();
    // The system is selected again by the text captured before the refill, and then its first
    // emulator, or nothing when it has none left.
    SeleccionarPorTexto(Lista1, sistema);
    SeleccionarEmulador(Lista2->count() > 0 ? 0 : -1);
}

void Configuracion1::Boton_E_Click()
{
    Modulo &m = modulo();
    const Captions c{TXT_Aceptar->text(), TXT_Volver->text()};
    const QString sistema = TextoLista(Lista1);
    const int s = DatoLista(Lista1);
    if (sistema.isEmpty() || s < 0 || s >= MaxSistemas)
        return;

    QStringList actuales;
    // Collects the system's extensions up to the first empty slot, at most MaxExtensiones of them.
    for (int k = 0; k < MaxExtensiones && !m.CatSisEXT[s][k].isEmpty(); ++k)
        actuales << m.CatSisEXT[s][k];
    m.CadenaExt = CadenaExtensiones(actuales);
    m.LongExt = int(m.CadenaExt.size());
    const std::optional<QString> cambio =
        PedirCambio(m.Msg_EXT1, m.Msg_EXT0, c, m.CadenaExt.left(m.LongExt - 1));
    if (!cambio)
        return;
    const QStringList nuevas = LineasExtensiones(*cambio);
    // An answer with more extensions than the table holds is refused before any file is written.
    if (nuevas.size() > MaxExtensiones) {
        Aviso(m.Msg_SinSitio1, m.Msg_SinSitio0, c);
        return;
    }

    QStringList escritos;
    QString motivo;
    // Whether the system is configured decides whether the configured catalogue is written too and
    // named on failure.
    const bool configurado = SistemaConfigurado(m, sistema);
    const ResultadoEdicion estado =
        CambiarExtensionesEnArchivos(m.DirectorioPrograma, sistema, nuevas, configurado, &escritos, &motivo);
    TrasCambiarDatos(estado, escritos, ArchivosEdicion(m.DirectorioPrograma, false, configurado), motivo,
                     c.aceptar, c.volver);
}

void Configuracion1::Boton_W1_Click()
{
    Modulo &m = modulo();
    const Captions c{TXT_Aceptar->text(), TXT_Volver->text()};
    const QString sistema = TextoLista(Lista1);
    const int s = DatoLista(Lista1);
    if (sistema.isEmpty() || s < 0 || s >= MaxSistemas)
        return;

    const std::optional<QString> direccion =
        PedirCambio(m.Msg_NuevaWWWROMS1, m.Msg_NuevaWWWROMS0, c, ValorDeLinea(m.CatSisWEB[s], u"WEB1"));
    if (!direccion)
        return;

    QStringList escritos;
    QString motivo;
    const bool configurado = SistemaConfigurado(m, sistema);
    const ResultadoEdicion estado = CambiarWebSistemaEnArchivos(m.DirectorioPrograma, sistema, *direccion,
                                                                configurado, &escritos, &motivo);
    TrasCambiarDatos(estado, escritos, ArchivosEdicion(m.DirectorioPrograma, false, configurado), motivo,
                     c.aceptar, c.volver);
}

void Configuracion1::Boton_W2_Click()
{
    Modulo &m = modulo();
    const Captions c{TXT_Aceptar->text(), TXT_Volver->text()};
    const QString sistema = TextoLista(Lista1);
    const QString emulador = TextoLista(Lista2);
    const int s = DatoLista(Lista1);
    // Item data is the column minus one, so adding one gives the emulator's column. With no
    // selection, -1 becomes 0 and fails the e < 1 check.
    const int e = DatoLista(Lista2) + 1;
    if (emulador.isEmpty() || s < 0 || s >= MaxSistemas || e < 1 || e >= MaxColumnas)
        return;

    const std::optional<QString> direccion =
        PedirCambio(m.Msg_NuevaWWW1, m.Msg_NuevaWWW0, c, ValorDeLinea(m.CatEmuWEB[s][e], u"WEB2"));
    if (!direccion)
        return;

    QStringList escritos;
    QString motivo;
    const ResultadoEdicion estado =
        CambiarWebEmuladorEnArchivos(m.DirectorioPrograma, sistema, emulador, *direccion, &escritos, &motivo);
    // The emulator's web page always names the configured catalogue among the files in a failure
    // notice.
    TrasCambiarDatos(estado, escritos, ArchivosEdicion(m.DirectorioPrograma, false, true), motivo, c.aceptar,
                     c.volver);
}

void Configuracion1::Aceptar2_MouseUp()
{
    Modulo &m = modulo();
    // Cleared first, so leaving early for lack of an emulator never keeps a kind from an earlier
    // choice.
    m.TipoSistema = SistemaSinTipo;
    if (TextoLista(Lista2).isEmpty()) {
        Aviso(m.Msg_NoEmuLD1, m.Msg_NoEmuLD0, {TXT_Aceptar->text(), TXT_Volver->text()});
        return;
    }
    m.TipoSistema = ClaseDeSistema(TextoLista(Lista1));
    // Step 2 configures the pair chosen here, of the kind in TipoSistema;
    // after a save it unloads this window too.
    AbrirConfiguracion2(TextoLista(Lista1), TextoLista(Lista2), DatoLista(Lista1), TXT_Volver->text(), this);
}

void Configuracion1::Flecha2_MouseUp()
{
    // Descargar unloads the window. reject calls this too.
    Descargar();
}

void Configuracion1::reject()
{
    // The first close or Escape unloads through the back arrow. A call that finds the window
    // already unloaded closes the dialog through the base class.
    if (!Descargado())
        Flecha2_MouseUp();
    else
        QDialog::reject();
}

Configuracion1 *configuracion1()
{
    return g_configuracion1.Obtener(ventanaPrincipal());
}

bool Configuracion1Cargada()
{
    return g_configuracion1.Cargada() != nullptr;
}

void AbrirConfiguracion()
{
    Modulo &m = modulo();
    // The captions are set again on every opening, so a change of language texts shows the next
    // time the window opens.
    QPointer<Configuracion1> c = configuracion1();
    c->setWindowTitle(m.TXT_TituloCFG1);
    c->TXT_Aceptar->setText(m.TXT_Aceptar);
    c->TXT_Volver->setText(m.TXT_Volver);
    c->TXT_Escoge->setText(m.TXT_Escoge);
    c->TXT_Sistemas->setText(m.TXT_Sistemas);
    c->TXT_Emuladores->setText(m.TXT_Emuladores);
    c->TXT_Sevaaañadir->setText(m.TXT_Sevaaañadir);
    c->TXT_Añadir->setText(m.TXT_Añadir);
    c->TXT_Extensiones->setText(m.TXT_Extensiones);
    c->TXT_Leyenda->setText(m.TXT_Leyenda);
    c->TXT_Borrar->setText(m.TXT_Borrar);
    // Texto5 is passed apart from the other labels to EncajarTextos.
    EncajarTextos(c, {c->Texto5});
    // Runs modally, returning only when the dialog closes.
    c->exec();
}
