// The main window's picture buttons, its own Enter key, the web links, the
// dragging of the borderless window by its title, and leaving the program.
#include "catalogue_config/Configuracion1.h"
#include "core/Configuracion.h"
#include "core/Ejecutar.h"
#include "core/Modulo.h"
#include "core/Ordenar.h"
#include "core/Reescritura.h"
#include "core/Texto.h"
#include "main_window/Aumento.h"
#include "main_window/Formularios.h"
#include "main_window/Portada.h"
#include "main_window/VistaTextos.h"
#include "options/AcercaDe.h"
#include "options/Opciones1.h"
#include "options/Utilidades.h"
#include "platform/Escritorio.h"
#include "shared_windows/Avisos.h"
#include "shared_windows/BotonImagen.h"
#include "shared_windows/Caja.h"
#include "shared_windows/FiltroEventos.h"
#include "shared_windows/Fuentes.h"
#include "shared_windows/ImagenClic.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QWindow>

#include <functional>
#include <vector>

namespace {

constexpr quint32 ColorEnlace = 0x0000FF;        // red, at rest
constexpr quint32 ColorEnlacePulsado = 0x00FFFF; // yellow, while held

// Runs the desktop's program and waits for it, the turns of the wait told to
// `dueno`; a program that cannot start or that reports a failure is told
// about.
void AbrirYEsperar(Portada *dueno, const Orden &orden)
{
    InterlocutorPortada quien(dueno);
    const ResultadoEspera r = EjecutarYEsperarAvisando(orden.programa, orden.argumentos, orden.carpeta,
                                                       TituloVentanaFinal(), &quien, dueno);
    if (r.fin == FinEspera::Terminado && (r.porSenal || r.codigoSalida != 0)) {
        const Modulo &m = modulo();
        Mensaje(MensajeAvisoVolver, m.Msg_NoAbierto1, m.Msg_NoAbierto0, m.TXT_Aceptar, m.TXT_Volver,
                QString(), dueno);
    }
}

// The position of `texto` (upper-cased) among `nombres` ranked the way the
// lists are sorted: nombres[0] is the empty entry, the names follow from 1.
// A name that is not there gives 0.
int Posicion(std::vector<QString> nombres, const QString &texto)
{
    const int ultimo = int(nombres.size()) - 1;
    OrdenarBurbuja(nombres, 0, ultimo);
    const QString buscado = Mayusculas(texto);
    for (int p = 1; p <= ultimo; ++p)
        if (nombres[p] == buscado)
            return p - 1;
    return 0;
}

} // namespace

void Portada::ConectarBotones()
{
    // Pressing a pair gives the keyboard to the control its action works on.
    for (BotonImagen *pareja :
         {Boton1b, Boton2b, Boton3b, Boton4b, Boton5b, Boton6b, BotonA2, BotonB2, JugarB1}) {
        connect(pareja, &BotonImagen::presionado, this, [this] { Lista1->setFocus(); });
    }

    connect(Boton1b, &BotonImagen::soltado, this, [this] {
        emit dialogoAbierto(QStringLiteral("Configuracion1"));
        AbrirConfiguracion();
    });
    connect(Boton2b, &BotonImagen::soltado, this, [this] {
        emit dialogoAbierto(QStringLiteral("Opciones1"));
        AbrirOpciones();
    });
    connect(Boton3b, &BotonImagen::soltado, this, [this] {
        emit dialogoAbierto(QStringLiteral("Utilidades"));
        AbrirUtilidades();
    });
    connect(Boton4b, &BotonImagen::soltado, this, [this] {
        emit dialogoAbierto(QStringLiteral("AcercaDe"));
        AbrirAcercaDe();
    });
    connect(Boton5b, &BotonImagen::soltado, this, [this] { Boton5b_MouseUp(); });
    connect(Boton6b, &BotonImagen::soltado, this, [this] { Boton6b_MouseUp(); });
    connect(JugarB1, &BotonImagen::soltado, this, [this] { JugarB1_MouseUp(); });
    connect(D1, &BotonImagen::soltado, this, [this] { D1_MouseUp(); });
    connect(E1, &BotonImagen::soltado, this, [this] { E1_MouseUp(); });

    // The exit arrow: the ROM list takes the keyboard, switched on first.
    connect(Flecha2, &BotonImagen::presionado, this, [this] {
        Lista1->setEnabled(true);
        Lista1->setFocus();
    });
    connect(Flecha2, &BotonImagen::soltado, this, [this] { Flecha2_MouseUp(); });

    // Web links: yellow while held.
    connect(WEB1, &ImagenClic::presionado, this, [this] { ColorTexto(WEB1, ColorEnlacePulsado); });
    connect(WEB2, &ImagenClic::presionado, this, [this] { ColorTexto(WEB2, ColorEnlacePulsado); });
    connect(WEB1, &ImagenClic::soltado, this, [this] { WEB1_MouseUp(); });
    connect(WEB2, &ImagenClic::soltado, this, [this] { WEB2_MouseUp(); });

    // The window's own Enter, and the title picture that drags the window.
    auto *filtro = new FiltroEventos(
        [this](QObject *objeto, QEvent *evento) { return FiltroVentana(objeto, evento); }, &m_filtros);
    installEventFilter(filtro);
    Titulo1->installEventFilter(filtro);
    // Enter on the title plays.
    connect(Titulo1, &ImagenClic::teclaPulsada, this, [this](int caracter, int) {
        if (caracter == 13)
            Jugar();
    });
}

// --- Picture buttons ------------------------------------------------------

// The pair paints its released picture again on its own release, also when
// a second press came during the wait; a press still held when the wait
// ends keeps its picture until its own release, which then acts.
void Portada::Boton5b_MouseUp()
{
    const QString archivo = modulo().DirectorioPrograma + QStringLiteral("Kelvan.txt");
    AbrirYEsperar(this, OrdenEditorTexto(archivo));
}

void Portada::Boton6b_MouseUp()
{
    const QString archivo = modulo().DirectorioPrograma + QStringLiteral("Kelvan.faq");
    AbrirYEsperar(this, OrdenEditorTexto(archivo));
}

void Portada::JugarB1_MouseUp()
{
    QCoreApplication::processEvents();
    Jugar();
}

QString Portada::CarpetaEmuladorElegido() const
{
    const std::optional<ParSisEmu> par = ParElegido();
    if (!par)
        return QString();
    const QString exe = ValorDeLinea(modulo().EmuEXE[par->sistema][par->columna], u"EXE");
    const qsizetype barra = exe.lastIndexOf(QLatin1Char('/'));
    // A path without any folder names no place to open.
    return barra < 0 ? QString() : exe.left(barra + 1);
}

void Portada::D1_MouseUp()
{
    if (Combo2->currentText().isEmpty())
        return;
    const QString carpeta = CarpetaEmuladorElegido();
    if (carpeta.isEmpty())
        return;
    if (!QFileInfo(carpeta).isDir() || !QDir::setCurrent(carpeta)) {
        const Modulo &m = modulo();
        Mensaje(MensajeAvisoVolver, m.Msg_NoCarpeta1, m.Msg_NoCarpeta0, m.TXT_Aceptar, m.TXT_Volver,
                QString(), this);
        return;
    }
    const Orden orden = OrdenTerminal(carpeta);
    if (!IniciarSinEsperar(orden))
        AvisarNoArranca(orden.programa, this);
}

void Portada::E1_MouseUp()
{
    if (Combo2->currentText().isEmpty())
        return;
    const QString carpeta = CarpetaEmuladorElegido();
    if (carpeta.isEmpty())
        return;
    AbrirYEsperar(this, OrdenNavegadorArchivos(carpeta));
}

// --- Web links -----------------------------------------------------------

void Portada::AbrirEnlace(const QString &linea, const QString &texto, const QString &titulo)
{
    Modulo &m = modulo();
    // An address that is missing, empty or not a web or mail address is
    // not handed to the desktop.
    // `linea` is a "WEB1=" or a "WEB2=" line; both keys are four long.
    const QString direccion = ValorDeLinea(linea, u"WEB1");
    if (DireccionSegura(direccion).isEmpty()) {
        Mensaje(MensajeAvisoAceptar, texto, titulo, m.TXT_Aceptar, m.TXT_Volver);
        return;
    }
    QCoreApplication::processEvents();
    AbrirDireccion(direccion);
}

void Portada::WEB1_MouseUp()
{
    ColorTexto(WEB1, ColorEnlace);
    if (Combo1->currentText().isEmpty())
        return;
    const Modulo &m = modulo();
    const int sistema = Combo1->currentData().toInt();
    if (sistema < 0 || sistema >= MaxSistemas)
        return;
    AbrirEnlace(m.SisWEB[sistema], m.Msg_SisNoWeb1, m.Msg_SisNoWeb0);
}

void Portada::WEB2_MouseUp()
{
    ColorTexto(WEB2, ColorEnlace);
    const std::optional<ParSisEmu> par = ParElegido();
    if (!par)
        return;
    const Modulo &m = modulo();
    AbrirEnlace(m.EmuWEB[par->sistema][par->columna], m.Msg_EmuNoWeb1, m.Msg_EmuNoWeb0);
}

// --- The window's own Enter; dragging the window by its title -----------

bool Portada::FiltroVentana(QObject *objeto, QEvent *evento)
{
    if (objeto == this) {
        // Enter that reaches the window itself plays. A key that a focused
        // control let through belongs to that control: it does not count.
        if (evento->type() != QEvent::KeyPress)
            return false;
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        QWidget *foco = QApplication::focusWidget();
        if ((foco != nullptr && foco != this) || (tecla != Qt::Key_Return && tecla != Qt::Key_Enter))
            return false;
        Jugar();
        return true;
    }
    if (objeto != Titulo1)
        return false;

    switch (evento->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto *raton = static_cast<QMouseEvent *>(evento);
        if (raton->button() == Qt::RightButton || m_arrastre.activo)
            break;
        // The window manager moves the window where it can (it follows its
        // own button); otherwise the window follows the mouse.
        if (raton->button() == Qt::LeftButton && windowHandle() && windowHandle()->startSystemMove())
            break;
        m_arrastre.activo = true;
        m_arrastre.boton = raton->button();
        m_arrastre.raton = raton->globalPosition().toPoint();
        m_arrastre.ventana = pos();
        break;
    }
    case QEvent::MouseMove:
        if (m_arrastre.activo) {
            const auto *raton = static_cast<QMouseEvent *>(evento);
            move(m_arrastre.ventana + raton->globalPosition().toPoint() - m_arrastre.raton);
        }
        break;
    case QEvent::MouseButtonRelease:
        if (m_arrastre.activo && static_cast<QMouseEvent *>(evento)->button() == m_arrastre.boton)
            m_arrastre.activo = false;
        break;
    default:
        break;
    }
    return false;
}

// --- Leaving the program -------------------------------------------------

void Portada::Flecha2_MouseUp()
{
    Modulo &m = modulo();

    if (m.VerTodos) {
        // Back to the configured catalogue and the selection shown when the
        // catalogue view was entered.
        m.VerTodos = false;
        for (QWidget *control :
             std::initializer_list<QWidget *>{Boton1b, Boton2b, BotonC2, BotonD2, Menos2a, Menos2b, E1, D1,
                                              BotonA2, BotonB2, JugarB1, Lista1})
            control->setEnabled(true);
        m.RestaurarRom = true;
        ColorTexto(TXT_Info, 0x000000);
        Llena_Combos();
        Lista1->setFocus();
        TXT_InfoRoms->setText(CuentaVacia);
        QuitarTextoJugar();
        if (!m.SistemaGuardado.isEmpty()) {
            const int i = Combo1->findText(m.SistemaGuardado, Qt::MatchFixedString | Qt::MatchCaseSensitive);
            if (i >= 0)
                SeleccionarSistema(i);
        }
        Lista1->setFocus();
        m.Combo2Listo = false;
        if (!m.EmuladorGuardado.isEmpty()) {
            const int i = Combo2->findText(m.EmuladorGuardado, Qt::MatchFixedString | Qt::MatchCaseSensitive);
            if (i >= 0)
                SeleccionarEmulador(i);
        }
        if (const int fila = Lista1->Fila(m.RomGuardada); fila >= 0)
            SeleccionarRom(fila);
        Lista1->setFocus();
    }

    if (m.GuardarUltimos != 0) {
        const QString sistemaElegido = Combo1->currentText();
        const QString emuladorElegido = Combo2->currentText();

        // Only read here: through a const table no row is allocated.
        const TablaTextos &tabla = m.Nombres;
        int sistema = 0;
        if (!sistemaElegido.isEmpty()) {
            std::vector<QString> nombres(1);
            for (int s = 0; s < m.TotalSis && s < MaxSistemas; ++s)
                nombres.push_back(Mayusculas(tabla[s][0].mid(1)));
            sistema = Posicion(nombres, sistemaElegido);
        }

        int emulador = 0;
        if (!sistemaElegido.isEmpty() && emuladorElegido.isEmpty()) {
            emulador = SinEmulador;
        } else if (!emuladorElegido.isEmpty()) {
            const QString lineaSistema = QLatin1Char('-') + sistemaElegido;
            for (int r = 0; r < MaxSistemas; ++r) {
                if (tabla[r][0] != lineaSistema)
                    continue;
                std::vector<QString> nombres(1);
                for (int e = 1; e < MaxColumnas && !tabla[r][e].isEmpty(); ++e)
                    nombres.push_back(Mayusculas(tabla[r][e].mid(1)));
                emulador = Posicion(nombres, emuladorElegido);
                break;
            }
        }

        const QString ruta = RutaConfiguracion(m.DirectorioPrograma);
        QString motivo;
        if (!GuardarUltimaSeleccion(ruta, sistema, emulador, &motivo)) {
            InformarGrabacionFallida({ruta}, motivo);
            Mensaje(MensajeAvisoAceptar, m.Msg_CfgNoGrabada1, m.Msg_CfgNoGrabada0, m.TXT_Aceptar,
                    m.TXT_Volver);
        }
    }

    // Unload and end. Closing the window by any other means ends the
    // program too, without saving anything.
    aumento()->hide();
    close();
    QCoreApplication::quit();
}
