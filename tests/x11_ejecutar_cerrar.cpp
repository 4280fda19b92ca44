// Closing the finished DOS window by its title, on a real X11 display.
#include "core/Ejecutar.h"
#include "core/Lanzamiento.h"
#include "core/Modulo.h"
#include "platform/Ventanas.h"

#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <initializer_list>
#include <set>
#include <vector>

#include "ayuda_archivos.h"
#include "ayuda_interlocutor.h"

namespace {

// A window that records when it was asked to close.
class VentanaTestigo : public QWidget
{
public:
    explicit VentanaTestigo(const QString &titulo)
    {
        setWindowTitle(titulo);
        resize(200, 80);
    }
    qint64 cerradaEn = -1; // ms on `reloj` when the close request came
    QElapsedTimer reloj;

protected:
    void closeEvent(QCloseEvent *e) override
    {
        cerradaEn = reloj.isValid() ? reloj.elapsed() : 0;
        e->accept();
    }
};

// Bare windows made on a connection of the test's own, as other programs
// make them: named by hand, reparented into frames, listed in a window
// manager's client list on the root.
class OtroCliente
{
public:
    OtroCliente() : m_d(XOpenDisplay(nullptr))
    {
        if (!m_d)
            return;
        m_raiz = DefaultRootWindow(m_d);
        m_netWmName = XInternAtom(m_d, "_NET_WM_NAME", False);
        m_utf8 = XInternAtom(m_d, "UTF8_STRING", False);
        m_protocolos = XInternAtom(m_d, "WM_PROTOCOLS", False);
        m_borrar = XInternAtom(m_d, "WM_DELETE_WINDOW", False);
        m_lista = XInternAtom(m_d, "_NET_CLIENT_LIST", False);
        m_marca = Crear();
    }
    ~OtroCliente()
    {
        if (!m_d)
            return;
        XDeleteProperty(m_d, m_raiz, m_lista);
        XCloseDisplay(m_d);
    }
    OtroCliente(const OtroCliente &) = delete;
    OtroCliente &operator=(const OtroCliente &) = delete;

    bool Abierto() const { return m_d != nullptr; }
    Window Raiz() const { return m_raiz; }
    Window Marca() const { return m_marca; }

    Window Crear(Window padre = 0)
    {
        const Window w = XCreateSimpleWindow(m_d, padre ? padre : m_raiz, 10, 10, 120, 60, 0, 0, 0);
        XMapWindow(m_d, w);
        XSync(m_d, False);
        return w;
    }
    // A null text removes that property.
    void Nombrar(Window w, const char *netWmName, const char *wmName)
    {
        if (netWmName)
            XChangeProperty(m_d, w, m_netWmName, m_utf8, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char *>(netWmName), int(qstrlen(netWmName)));
        else
            XDeleteProperty(m_d, w, m_netWmName);
        if (wmName)
            XStoreName(m_d, w, wmName);
        else
            XDeleteProperty(m_d, w, XA_WM_NAME);
        XSync(m_d, False);
    }
    // _NET_WM_NAME in a type other than UTF8_STRING.
    void NombrarEnLatin1(Window w, const char *netWmName)
    {
        XChangeProperty(m_d, w, m_netWmName, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(netWmName), int(qstrlen(netWmName)));
        XSync(m_d, False);
    }
    void Reparentar(Window w, Window padre)
    {
        XReparentWindow(m_d, w, padre, 0, 0);
        XSync(m_d, False);
    }
    void Destruir(Window w)
    {
        XDestroyWindow(m_d, w);
        XSync(m_d, False);
    }
    // The window manager's client list; empty: none.
    void Listar(std::initializer_list<Window> ventanas)
    {
        if (ventanas.size() == 0) {
            XDeleteProperty(m_d, m_raiz, m_lista);
        } else {
            const std::vector<unsigned long> ids(ventanas.begin(), ventanas.end());
            XChangeProperty(m_d, m_raiz, m_lista, XA_WINDOW, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char *>(ids.data()), int(ids.size()));
        }
        XSync(m_d, False);
    }

    // True once `w` was asked to close as its close box would.
    bool PidioCierre(Window w)
    {
        XSync(m_d, False);
        XEvent ev;
        while (XCheckTypedEvent(m_d, ClientMessage, &ev))
            if (ev.xclient.message_type == m_protocolos && ev.xclient.format == 32
                && Atom(ev.xclient.data.l[0]) == m_borrar)
                m_pedidos.insert(ev.xclient.window);
        return m_pedidos.count(w) > 0;
    }

    // Waits until the program has taken in every change made here so far:
    // the marker window (a top-level one) gets a new name last, and the
    // program is asked for it until it finds it.
    bool AlDia()
    {
        const QByteArray texto = "marker " + QByteArray::number(++m_marcas);
        XChangeProperty(m_d, m_marca, m_netWmName, m_utf8, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(texto.constData()), int(texto.size()));
        XSync(m_d, False);
        return QTest::qWaitFor([&] { return CerrarVentanaPorTitulo(QString::fromLatin1(texto)) == 1; }, 5000);
    }

private:
    Display *m_d;
    Window m_raiz = 0, m_marca = 0;
    Atom m_netWmName = 0, m_utf8 = 0, m_protocolos = 0, m_borrar = 0, m_lista = 0;
    int m_marcas = 0;
    std::set<Window> m_pedidos; // asked to close
};

const char *const Buscado = "Finalizado - emu";

// A stand-in program in `dir`, named `nombre`, that sleeps `segundos`
// seconds; empty when it cannot be written.
QString Dormilon(const QTemporaryDir &dir, int segundos, const QString &nombre = QStringLiteral("dormir"))
{
    return Guion(dir.path() + QLatin1Char('/') + nombre, "sleep " + QByteArray::number(segundos));
}

} // namespace

class PruebaCerrarVentana : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void cerrarPorTitulo();
    void esperaCierraLaVentanaFinal_data();
    void esperaCierraLaVentanaFinal();
    void esperaVeLosCambios();
    void lanzamientoCierraSuVentanaFinal();
    void nombreQueCuenta_data();
    void nombreQueCuenta();
    void arbolConMarcos();
    void listaDelGestor();
    void ventanasQueSeVan();
};

void PruebaCerrarVentana::init()
{
    if (!HayPantallaX11())
        QSKIP("needs an X11 display");
    NuevoModulo();
}

// Each case starts with the display's windows not followed.
void PruebaCerrarVentana::cleanup()
{
    SoltarVentanas();
}

void PruebaCerrarVentana::cerrarPorTitulo()
{
    VentanaTestigo buscada(QStringLiteral("Finalizado - emu"));
    VentanaTestigo otra(QStringLiteral("Finalizado - emu2"));
    buscada.show();
    otra.show();
    QVERIFY(QTest::qWaitForWindowExposed(&buscada));
    QVERIFY(QTest::qWaitForWindowExposed(&otra));

    QCOMPARE(CerrarVentanaPorTitulo(QStringLiteral("Finalizado - emu")), 1);
    QTRY_VERIFY(buscada.cerradaEn >= 0);
    QTest::qWait(200);
    QCOMPARE(otra.cerradaEn, -1);
    QVERIFY(otra.isVisible());
}

void PruebaCerrarVentana::esperaCierraLaVentanaFinal_data()
{
    QTest::addColumn<QString>("nombreEXE");
    QTest::addColumn<bool>("normal"); // a normal run tells its turns; a hidden run has no one to tell
    QTest::newRow("normal run") << QStringLiteral("emu") << true;
    QTest::newRow("hidden run") << QStringLiteral("CVTGIF15") << false;
    QTest::newRow("no program named yet") << QString() << true;
}

void PruebaCerrarVentana::esperaCierraLaVentanaFinal()
{
    QFETCH(QString, nombreEXE);
    QFETCH(bool, normal);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString programa = Dormilon(dir, 3);
    QVERIFY(!programa.isEmpty());
    modulo().TituloFinDOS = QStringLiteral("Finalizado");
    modulo().NombreEXE = nombreEXE;
    VentanaTestigo final(QStringLiteral("Finalizado - ") + nombreEXE);
    VentanaTestigo ajena(QStringLiteral("Finalizado"));
    final.show();
    ajena.show();
    QVERIFY(QTest::qWaitForWindowExposed(&final));
    QVERIFY(QTest::qWaitForWindowExposed(&ajena));

    final.reloj.start();
    InterlocutorDePrueba quien;
    const ResultadoEspera r =
        EjecutarYEsperar(programa, {}, QString(), TituloVentanaFinal(), normal ? &quien : nullptr);
    QCOMPARE(r.fin, FinEspera::Terminado);
    // Closed during the wait, well before the program ended.
    QVERIFY2(final.cerradaEn >= 0 && final.cerradaEn < 2000, qPrintable(QString::number(final.cerradaEn)));
    QCOMPARE(ajena.cerradaEn, -1);
}

// During a wait: a window that shows after the wait began, one that takes
// the title during it, and one destroyed during it.
void PruebaCerrarVentana::esperaVeLosCambios()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString programa = Dormilon(dir, 2);
    QVERIFY(!programa.isEmpty());
    modulo().TituloFinDOS = QStringLiteral("Finalizado");
    modulo().NombreEXE = QStringLiteral("emu");
    const QString titulo = QString::fromLatin1(Buscado);

    VentanaTestigo renombrada(QStringLiteral("Editor"));
    VentanaTestigo ajena(QStringLiteral("Finalizado - emu2"));
    auto *destruida = new VentanaTestigo(QStringLiteral("Finalizado - emu3"));
    VentanaTestigo nueva(titulo);
    renombrada.show();
    ajena.show();
    destruida->show();
    QVERIFY(QTest::qWaitForWindowExposed(&renombrada));
    QVERIFY(QTest::qWaitForWindowExposed(&ajena));
    QVERIFY(QTest::qWaitForWindowExposed(destruida));

    QElapsedTimer reloj;
    reloj.start();
    renombrada.reloj = reloj;
    nueva.reloj = reloj;
    // Well after the wait's first turns.
    QTimer::singleShot(400, [&] { delete destruida; });
    QTimer::singleShot(600, [&] {
        renombrada.setWindowTitle(titulo);
        nueva.show();
    });
    const ResultadoEspera r = EjecutarYEsperar(programa, {}, QString(), TituloVentanaFinal());
    QCOMPARE(r.fin, FinEspera::Terminado);
    QVERIFY2(renombrada.cerradaEn >= 600 && renombrada.cerradaEn < 1800,
             qPrintable(QString::number(renombrada.cerradaEn)));
    QVERIFY2(nueva.cerradaEn >= 600 && nueva.cerradaEn < 1800, qPrintable(QString::number(nueva.cerradaEn)));
    QCOMPARE(ajena.cerradaEn, -1);
}

// A launch looks for the finished window of the emulator it started, not
// for that of the program named before it.
void PruebaCerrarVentana::lanzamientoCierraSuVentanaFinal()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString programa = Dormilon(dir, 3, QStringLiteral("emu.sh"));
    QVERIFY(!programa.isEmpty());
    Modulo &m = modulo();
    m.TituloFinDOS = QStringLiteral("Finalizado");
    m.NombreEXE = QStringLiteral("antes");
    m.Nombres[0][0] = QStringLiteral("-SNES");
    m.Nombres[0][1] = QStringLiteral("+Emu");
    m.EmuEXE[0][1] = QStringLiteral("EXE=") + programa;
    m.EmuXDI[0][1] = QStringLiteral("XDI=5");
    m.EmuPAR1[0][1] = QStringLiteral("PAR1=");
    PeticionLanzamiento sel;
    sel.sistema = 0;
    sel.columna = 1;
    sel.modo = 5;
    sel.textoSistema = QStringLiteral("SNES");
    sel.textoEmulador = QStringLiteral("Emu");

    VentanaTestigo final(QString::fromLatin1(Buscado));
    VentanaTestigo anterior(QStringLiteral("Finalizado - antes"));
    final.show();
    anterior.show();
    QVERIFY(QTest::qWaitForWindowExposed(&final));
    QVERIFY(QTest::qWaitForWindowExposed(&anterior));

    // The launch's left-over check looks into this test's temporary folder.
    const QByteArray tmpdir = qgetenv("TMPDIR");
    const bool habiaTmpdir = qEnvironmentVariableIsSet("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(dir.path()));
    const QString carpeta = QDir::currentPath();
    InterlocutorDePrueba quien;
    final.reloj.start();
    const bool seguido = Lanzar(sel, quien);
    QDir::setCurrent(carpeta);
    if (habiaTmpdir)
        qputenv("TMPDIR", tmpdir);
    else
        qunsetenv("TMPDIR");

    QVERIFY(seguido);
    QCOMPARE(m.NombreEXE, QStringLiteral("emu"));
    QVERIFY2(final.cerradaEn >= 0 && final.cerradaEn < 2000, qPrintable(QString::number(final.cerradaEn)));
    QCOMPARE(anterior.cerradaEn, -1);
}

// Which name counts: _NET_WM_NAME in UTF-8 when the window has one, else
// WM_NAME. For a window there before the look began, and for one that is
// made and named while the windows are followed.
void PruebaCerrarVentana::nombreQueCuenta_data()
{
    QTest::addColumn<QByteArray>("netWmName"); // null: none
    QTest::addColumn<QByteArray>("wmName");
    QTest::addColumn<bool>("latin1"); // _NET_WM_NAME as STRING, not UTF8_STRING
    QTest::addColumn<bool>("cuenta");
    const QByteArray t(Buscado), otro("Finalizado - emu2");
    QTest::newRow("both names") << t << t << false << true;
    QTest::newRow("WM_NAME only") << QByteArray() << t << false << true;
    QTest::newRow("_NET_WM_NAME only") << t << QByteArray() << false << true;
    QTest::newRow("_NET_WM_NAME first") << t << otro << false << true;
    QTest::newRow("_NET_WM_NAME hides WM_NAME") << otro << t << false << false;
    QTest::newRow("empty _NET_WM_NAME hides WM_NAME") << QByteArray("") << t << false << false;
    QTest::newRow("_NET_WM_NAME not in UTF-8") << otro << t << true << true;
    QTest::newRow("no name") << QByteArray() << QByteArray() << false << false;
}

void PruebaCerrarVentana::nombreQueCuenta()
{
    QFETCH(QByteArray, netWmName);
    QFETCH(QByteArray, wmName);
    QFETCH(bool, latin1);
    QFETCH(bool, cuenta);
    OtroCliente x;
    QVERIFY(x.Abierto());
    auto nombrar = [&](Window w) {
        x.Nombrar(w, latin1 || netWmName.isNull() ? nullptr : netWmName.constData(),
                  wmName.isNull() ? nullptr : wmName.constData());
        if (latin1)
            x.NombrarEnLatin1(w, netWmName.constData());
    };

    const Window antes = x.Crear();
    nombrar(antes);
    QVERIFY(x.AlDia());
    QCOMPARE(CerrarVentanaPorTitulo(QString::fromLatin1(Buscado)), cuenta ? 1 : 0);
    if (cuenta)
        QTRY_VERIFY(x.PidioCierre(antes));

    // Made while followed, first under another name, then renamed.
    const Window despues = x.Crear();
    x.Nombrar(despues, "Editor", "Editor");
    QVERIFY(x.AlDia());
    QCOMPARE(CerrarVentanaPorTitulo(QString::fromLatin1(Buscado)), cuenta ? 1 : 0);
    nombrar(despues);
    QVERIFY(x.AlDia());
    QCOMPARE(CerrarVentanaPorTitulo(QString::fromLatin1(Buscado)), cuenta ? 2 : 0);
    if (cuenta)
        QTRY_VERIFY(x.PidioCierre(despues));

    // Renamed away again, then gone.
    x.Nombrar(antes, "Editor", "Editor");
    x.Destruir(despues);
    QVERIFY(x.AlDia());
    QCOMPARE(CerrarVentanaPorTitulo(QString::fromLatin1(Buscado)), 0);
}

// Without a window manager's list, the windows are found by going down from
// the root through the windows without a name, as a reparenting window
// manager's frames are, and no further than a window with a name.
void PruebaCerrarVentana::arbolConMarcos()
{
    OtroCliente x;
    QVERIFY(x.Abierto());
    const QString titulo = QString::fromLatin1(Buscado);
    auto cliente = [&](Window padre) {
        const Window w = x.Crear(padre);
        x.Nombrar(w, Buscado, Buscado);
        return w;
    };

    // A client in its frame, there before the look.
    const Window marco1 = x.Crear();
    cliente(marco1);
    QVERIFY(x.AlDia());
    QCOMPARE(CerrarVentanaPorTitulo(titulo), 1);

    // A frame and its client made while followed.
    const Window marco2 = x.Crear();
    const Window enMarco2 = cliente(marco2);
    QVERIFY(x.AlDia());
    QCOMPARE(CerrarVentanaPorTitulo(titulo), 2);

    // A top-level client moved into a frame is still one window.
    const Window movida = cliente(0);
    QVERIFY(x.AlDia());
    QCOMPARE(CerrarVentanaPorTitulo(titulo), 3);
    x.Reparentar(movida, marco1);
    QVERIFY(x.AlDia());
    QCOMPARE(CerrarVentanaPorTitulo(titulo), 3);

    // Below a window with a name nothing is looked at, until it loses it.
    const Window nombrada = x.Crear();
    x.Nombrar(nombrada, "Editor", nullptr);
    const Window debajo = cliente(nombrada);
    QVERIFY(x.AlDia());
    QCOMPARE(CerrarVentanaPorTitulo(titulo), 3);
    x.Nombrar(nombrada, nullptr, nullptr);
    QVERIFY(x.AlDia());
    QCOMPARE(CerrarVentanaPorTitulo(titulo), 4);
    QTRY_VERIFY(x.PidioCierre(debajo));
    x.Nombrar(nombrada, nullptr, "Editor");
    QVERIFY(x.AlDia());
    QCOMPARE(CerrarVentanaPorTitulo(titulo), 3);

    // A client moved out under the named window, then the frames destroyed
    // with their clients.
    x.Reparentar(movida, nombrada);
    QVERIFY(x.AlDia());
    QCOMPARE(CerrarVentanaPorTitulo(titulo), 2);
    x.Destruir(marco1);
    QVERIFY(x.AlDia());
    QCOMPARE(CerrarVentanaPorTitulo(titulo), 1);
    QTRY_VERIFY(x.PidioCierre(enMarco2));
    x.Destruir(marco2);
    QVERIFY(x.AlDia());
    QCOMPARE(CerrarVentanaPorTitulo(titulo), 0);
}

// Where a window manager keeps a client list on the root, the windows it
// lists are the ones looked at, wherever they are; when it drops the list,
// the look goes back to the tree.
void PruebaCerrarVentana::listaDelGestor()
{
    OtroCliente x;
    QVERIFY(x.Abierto());
    const QString titulo = QString::fromLatin1(Buscado);
    const Window arriba = x.Crear();
    x.Nombrar(arriba, Buscado, nullptr);
    const Window padre = x.Crear();
    x.Nombrar(padre, "Editor", nullptr);
    const Window listada = x.Crear(padre);
    x.Nombrar(listada, Buscado, nullptr);

    x.Listar({x.Marca(), listada});
    QVERIFY(x.AlDia());
    QCOMPARE(CerrarVentanaPorTitulo(titulo), 1);
    QTRY_VERIFY(x.PidioCierre(listada));

    // A window listed later, named after it was listed.
    const Window nueva = x.Crear(padre);
    x.Listar({x.Marca(), listada, nueva});
    QVERIFY(x.AlDia());
    QCOMPARE(CerrarVentanaPorTitulo(titulo), 1);
    x.Nombrar(nueva, nullptr, Buscado);
    QVERIFY(x.AlDia());
    QCOMPARE(CerrarVentanaPorTitulo(titulo), 2);

    // One that leaves the list, one renamed away.
    x.Listar({x.Marca(), nueva});
    QVERIFY(x.AlDia());
    QCOMPARE(CerrarVentanaPorTitulo(titulo), 1);
    x.Nombrar(nueva, nullptr, "Editor");
    QVERIFY(x.AlDia());
    QCOMPARE(CerrarVentanaPorTitulo(titulo), 0);

    // No list any more: the tree again.
    x.Listar({});
    QVERIFY(x.AlDia());
    QCOMPARE(CerrarVentanaPorTitulo(titulo), 1);
    QTRY_VERIFY(x.PidioCierre(arriba));
}

// Windows made and destroyed before the program takes in their making:
// every look at them fails with an X error, and none of those may end the
// program (Xlib's own handler would) or leave a window behind.
void PruebaCerrarVentana::ventanasQueSeVan()
{
    OtroCliente x;
    QVERIFY(x.Abierto());
    const QString titulo = QString::fromLatin1(Buscado);
    QVERIFY(x.AlDia());
    for (int i = 0; i < 40; ++i) {
        const Window marco = x.Crear();
        const Window cliente = x.Crear(marco);
        x.Nombrar(cliente, Buscado, Buscado);
        const Window suelta = x.Crear();
        x.Nombrar(suelta, nullptr, Buscado);
        x.Destruir(suelta);
        x.Destruir(marco);
    }
    QVERIFY(x.AlDia());
    QCOMPARE(CerrarVentanaPorTitulo(titulo), 0);

    // Renamed and then gone between two looks.
    const Window breve = x.Crear();
    QVERIFY(x.AlDia());
    x.Nombrar(breve, Buscado, nullptr);
    x.Destruir(breve);
    QVERIFY(x.AlDia());
    QCOMPARE(CerrarVentanaPorTitulo(titulo), 0);
}

QTEST_MAIN(PruebaCerrarVentana)
#include "x11_ejecutar_cerrar.moc"
