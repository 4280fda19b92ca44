#include "platform/Ventanas.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <iterator>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

int IgnorarErrores(Display *, XErrorEvent *)
{
    return 0;
}

// Windows may vanish while we look at them. The errors that brings reach
// us only while we read our own connection, so only then is this handler
// in place; the program's own one is back as soon as we are done.
class SinErrores
{
public:
    SinErrores() : m_anterior(XSetErrorHandler(IgnorarErrores)) {}
    ~SinErrores() { XSetErrorHandler(m_anterior); }
    SinErrores(const SinErrores &) = delete;
    SinErrores &operator=(const SinErrores &) = delete;

private:
    XErrorHandler m_anterior;
};

// What we know of a window that may carry the title.
struct Ventana {
    // Where the tree walk found it; None when the window manager lists it.
    Window padre = None;
    // It has a _NET_WM_NAME or a WM_NAME property (the walk stops there).
    bool nombrada = false;
    QString titulo;
};

// (window, parent) pairs still to look at.
using Pendientes = std::vector<std::pair<Window, Window>>;

// Our own connection to the display, and the windows that may carry the
// title sought: the window manager's client list (_NET_CLIENT_LIST on the
// root) when it keeps one, else every window with a name found by going
// down from the root through the windows without one (the frames around
// the clients). While it follows them, the server tells it of every window
// made, destroyed or moved there and of every change of their names, and
// each look starts by taking in what came meanwhile, without waiting.
class Pantalla
{
public:
    explicit Pantalla(Display *d);
    ~Pantalla();
    Pantalla(const Pantalla &) = delete;
    Pantalla &operator=(const Pantalla &) = delete;

    int Cerrar(const QString &titulo);
    void Soltar();

private:
    void LeerLista(bool desdeCero);
    std::vector<Window> ListaDelGestor();
    void PonerseAlDia();
    void Atender(const XEvent &ev);
    bool SeBaja(Window w) const;
    bool Hijos(Window w, Pendientes &pendientes);
    void Seguir(Pendientes pendientes);
    bool LeerNombre(Window w, Ventana &v);
    void Releer(Window w);
    void Quitar(Window w, bool vive);
    void QuitarHijos(Window w);
    void Olvidar();

    Display *m_d;
    Window m_raiz;
    Atom m_netWmName = None, m_utf8 = None, m_protocolos = None, m_borrar = None, m_lista = None;

    bool m_siguiendo = false;
    bool m_conLista = false; // following the window manager's list, not the tree
    bool m_listaCambiada = false;
    std::unordered_map<Window, Ventana> m_ventanas;
    std::unordered_set<Window> m_porLeer; // their name changed since it was read
};

Pantalla::Pantalla(Display *d) : m_d(d), m_raiz(DefaultRootWindow(d))
{
    const SinErrores sinErrores;
    char *nombres[] = {const_cast<char *>("_NET_WM_NAME"), const_cast<char *>("UTF8_STRING"),
                       const_cast<char *>("WM_PROTOCOLS"), const_cast<char *>("WM_DELETE_WINDOW"),
                       const_cast<char *>("_NET_CLIENT_LIST")};
    Atom atomos[std::size(nombres)] = {};
    XInternAtoms(m_d, nombres, int(std::size(nombres)), False, atomos);
    m_netWmName = atomos[0];
    m_utf8 = atomos[1];
    m_protocolos = atomos[2];
    m_borrar = atomos[3];
    m_lista = atomos[4];
}

Pantalla::~Pantalla()
{
    const SinErrores sinErrores;
    XCloseDisplay(m_d);
}

int Pantalla::Cerrar(const QString &titulo)
{
    const SinErrores sinErrores;
    if (!m_siguiendo) {
        m_siguiendo = true;
        // Listen first, then look: nothing that changes after the look is
        // missed.
        XSelectInput(m_d, m_raiz, PropertyChangeMask);
        LeerLista(true);
    }
    PonerseAlDia();

    int cerradas = 0;
    for (const auto &[w, v] : m_ventanas) {
        if (v.titulo != titulo)
            continue;
        XEvent ev{};
        ev.xclient.type = ClientMessage;
        ev.xclient.window = w;
        ev.xclient.message_type = m_protocolos;
        ev.xclient.format = 32;
        ev.xclient.data.l[0] = long(m_borrar);
        ev.xclient.data.l[1] = CurrentTime;
        XSendEvent(m_d, w, False, NoEventMask, &ev);
        ++cerradas;
    }
    if (cerradas > 0)
        XFlush(m_d);
    return cerradas;
}

void Pantalla::Soltar()
{
    if (!m_siguiendo)
        return;
    const SinErrores sinErrores;
    Olvidar();
    XSelectInput(m_d, m_raiz, NoEventMask);
    m_siguiendo = false;
    m_conLista = false;
    m_listaCambiada = false;
    m_porLeer.clear();
    // What the server sent before it heard us is of no use any more.
    XSync(m_d, True);
}

// Follows the windows of the window manager's list, or the tree when the
// list is missing or empty. `desdeCero`: nothing is followed yet.
void Pantalla::LeerLista(bool desdeCero)
{
    const std::vector<Window> lista = ListaDelGestor();
    if (lista.empty()) {
        if (!m_conLista && !desdeCero)
            return;
        Olvidar();
        m_conLista = false;
        XSelectInput(m_d, m_raiz, PropertyChangeMask | SubstructureNotifyMask);
        Pendientes pendientes;
        Hijos(m_raiz, pendientes);
        Seguir(std::move(pendientes));
        return;
    }
    if (!m_conLista) {
        Olvidar();
        m_conLista = true;
        XSelectInput(m_d, m_raiz, PropertyChangeMask);
    }
    const std::unordered_set<Window> listadas(lista.begin(), lista.end());
    for (auto it = m_ventanas.begin(); it != m_ventanas.end();) {
        if (listadas.count(it->first)) {
            ++it;
            continue;
        }
        XSelectInput(m_d, it->first, NoEventMask);
        it = m_ventanas.erase(it);
    }
    Pendientes nuevas;
    for (Window w : lista)
        nuevas.emplace_back(w, None);
    Seguir(std::move(nuevas));
}

std::vector<Window> Pantalla::ListaDelGestor()
{
    std::vector<Window> ventanas;
    Atom tipo = None;
    int formato = 0;
    unsigned long n = 0, resto = 0;
    unsigned char *datos = nullptr;
    if (XGetWindowProperty(m_d, m_raiz, m_lista, 0, 65536, False, XA_WINDOW, &tipo, &formato, &n, &resto,
                           &datos)
            == Success
        && datos && tipo == XA_WINDOW && formato == 32) {
        const auto *w = reinterpret_cast<const unsigned long *>(datos);
        ventanas.assign(w, w + n);
    }
    if (datos)
        XFree(datos);
    return ventanas;
}

// Takes in every event that came, and reads again what they changed.
void Pantalla::PonerseAlDia()
{
    for (;;) {
        while (XPending(m_d) > 0) {
            XEvent ev;
            XNextEvent(m_d, &ev);
            Atender(ev);
        }
        if (m_listaCambiada) {
            m_listaCambiada = false;
            LeerLista(false);
            continue;
        }
        if (m_porLeer.empty())
            return;
        for (Window w : std::exchange(m_porLeer, {}))
            Releer(w);
    }
}

void Pantalla::Atender(const XEvent &ev)
{
    switch (ev.type) {
    case PropertyNotify:
        if (ev.xproperty.window == m_raiz) {
            if (ev.xproperty.atom == m_lista)
                m_listaCambiada = true;
        } else if ((ev.xproperty.atom == m_netWmName || ev.xproperty.atom == XA_WM_NAME)
                   && m_ventanas.count(ev.xproperty.window)) {
            m_porLeer.insert(ev.xproperty.window);
        }
        break;
    case DestroyNotify:
        Quitar(ev.xdestroywindow.window, false);
        break;
    // The window manager's list says by itself where its windows come and
    // go; these matter to the tree walk only.
    case CreateNotify:
        if (SeBaja(ev.xcreatewindow.parent))
            Seguir({{ev.xcreatewindow.window, ev.xcreatewindow.parent}});
        break;
    case ReparentNotify:
        if (m_conLista)
            break;
        if (SeBaja(ev.xreparent.parent))
            Seguir({{ev.xreparent.window, ev.xreparent.parent}});
        else
            Quitar(ev.xreparent.window, true);
        break;
    default:
        break;
    }
}

// True when the tree walk goes down into `w`: the root, and the windows it
// found without a name.
bool Pantalla::SeBaja(Window w) const
{
    if (m_conLista)
        return false;
    if (w == m_raiz)
        return true;
    const auto it = m_ventanas.find(w);
    return it != m_ventanas.end() && !it->second.nombrada;
}

// Adds `w`'s children to `pendientes`; false when `w` is gone.
bool Pantalla::Hijos(Window w, Pendientes &pendientes)
{
    Window r = 0, padre = 0, *hijos = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(m_d, w, &r, &padre, &hijos, &n))
        return false;
    for (unsigned int i = 0; i < n; ++i)
        pendientes.emplace_back(hijos[i], w);
    if (hijos)
        XFree(hijos);
    return true;
}

// Starts following the windows of `pendientes` and, in the tree walk,
// every window below those without a name. A window already followed only
// takes its new parent.
void Pantalla::Seguir(Pendientes pendientes)
{
    while (!pendientes.empty()) {
        const auto [w, padre] = pendientes.back();
        pendientes.pop_back();
        const auto [it, nueva] = m_ventanas.try_emplace(w);
        it->second.padre = padre;
        if (!nueva)
            continue;
        XSelectInput(m_d, w, PropertyChangeMask);
        if (!LeerNombre(w, it->second)) {
            m_ventanas.erase(it);
            continue;
        }
        if (m_conLista || it->second.nombrada)
            continue;
        XSelectInput(m_d, w, PropertyChangeMask | SubstructureNotifyMask);
        if (!Hijos(w, pendientes))
            m_ventanas.erase(w);
    }
}

// Reads `w`'s title: _NET_WM_NAME in UTF-8, else WM_NAME. False when the
// window is gone.
bool Pantalla::LeerNombre(Window w, Ventana &v)
{
    Atom tipo = None;
    int formato = 0;
    unsigned long n = 0, resto = 0;
    unsigned char *datos = nullptr;
    if (XGetWindowProperty(m_d, w, m_netWmName, 0, 4096, False, m_utf8, &tipo, &formato, &n, &resto, &datos)
        != Success)
        return false;
    if (datos && tipo == m_utf8 && formato == 8) {
        v.nombrada = true;
        v.titulo = QString::fromUtf8(reinterpret_cast<const char *>(datos), int(n));
        XFree(datos);
        return true;
    }
    if (datos)
        XFree(datos);
    // A _NET_WM_NAME of another type names the window all the same.
    v.nombrada = tipo != None;
    v.titulo.clear();
    XTextProperty prop;
    if (XGetWMName(m_d, w, &prop) && prop.value) {
        v.nombrada = true;
        if (prop.encoding == XA_STRING)
            v.titulo = QString::fromLatin1(reinterpret_cast<const char *>(prop.value), int(prop.nitems));
        else
            v.titulo = QString::fromLocal8Bit(reinterpret_cast<const char *>(prop.value), int(prop.nitems));
        XFree(prop.value);
    }
    return true;
}

// Reads again the name of a followed window. In the tree walk, a window
// that gains a name hides what is below it, and one that loses it shows it.
void Pantalla::Releer(Window w)
{
    const auto it = m_ventanas.find(w);
    if (it == m_ventanas.end())
        return;
    const bool antes = it->second.nombrada;
    if (!LeerNombre(w, it->second)) {
        Quitar(w, false);
        return;
    }
    if (m_conLista || antes == it->second.nombrada)
        return;
    if (it->second.nombrada) {
        XSelectInput(m_d, w, PropertyChangeMask);
        QuitarHijos(w);
    } else {
        XSelectInput(m_d, w, PropertyChangeMask | SubstructureNotifyMask);
        Pendientes pendientes;
        Hijos(w, pendientes);
        Seguir(std::move(pendientes));
    }
}

// Stops following `w` and what was followed below it; `vive`: the windows
// still exist, and stop telling us of their changes.
void Pantalla::Quitar(Window w, bool vive)
{
    std::vector<Window> pendientes{w};
    while (!pendientes.empty()) {
        const Window v = pendientes.back();
        pendientes.pop_back();
        const auto it = m_ventanas.find(v);
        if (it == m_ventanas.end())
            continue;
        const bool conHijos = !m_conLista && !it->second.nombrada;
        m_ventanas.erase(it);
        if (vive)
            XSelectInput(m_d, v, NoEventMask);
        if (conHijos)
            for (const auto &[h, x] : m_ventanas)
                if (x.padre == v)
                    pendientes.push_back(h);
    }
}

void Pantalla::QuitarHijos(Window w)
{
    std::vector<Window> hijos;
    for (const auto &[h, x] : m_ventanas)
        if (x.padre == w)
            hijos.push_back(h);
    for (Window h : hijos)
        Quitar(h, true);
}

void Pantalla::Olvidar()
{
    for (const auto &[w, v] : m_ventanas)
        XSelectInput(m_d, w, NoEventMask);
    m_ventanas.clear();
}

// One connection for the whole run, closed with the application.
Pantalla *laPantalla = nullptr;
bool probada = false;

void CerrarPantalla()
{
    delete laPantalla;
    laPantalla = nullptr;
    probada = false;
}

Pantalla *AbrirPantalla()
{
    if (!laPantalla && !probada) {
        probada = true;
        if (Display *d = XOpenDisplay(nullptr)) {
            laPantalla = new Pantalla(d);
            qAddPostRoutine(CerrarPantalla);
        }
    }
    return laPantalla;
}

} // namespace

bool HayPantallaX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

int CerrarVentanaPorTitulo(const QString &titulo)
{
    if (!HayPantallaX11() || titulo.isEmpty())
        return 0;
    Pantalla *p = AbrirPantalla();
    return p ? p->Cerrar(titulo) : 0;
}

void SoltarVentanas()
{
    if (laPantalla)
        laPantalla->Soltar();
}
