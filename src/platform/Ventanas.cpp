#include "platform/Ventanas.h"

#include <QGuiApplication>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <vector>

namespace {

QString TituloDeVentana(Display *d, Window w, Atom netWmName, Atom utf8)
{
    Atom tipo = None;
    int formato = 0;
    unsigned long n = 0, resto = 0;
    unsigned char *datos = nullptr;
    QString titulo;
    if (XGetWindowProperty(d, w, netWmName, 0, 4096, False, utf8, &tipo, &formato, &n, &resto, &datos)
            == Success
        && datos && tipo == utf8 && formato == 8) {
        titulo = QString::fromUtf8(reinterpret_cast<const char *>(datos), int(n));
        XFree(datos);
        return titulo;
    }
    if (datos)
        XFree(datos);
    XTextProperty prop;
    if (XGetWMName(d, w, &prop) && prop.value) {
        if (prop.encoding == XA_STRING)
            titulo = QString::fromLatin1(reinterpret_cast<const char *>(prop.value), int(prop.nitems));
        else
            titulo = QString::fromLocal8Bit(reinterpret_cast<const char *>(prop.value), int(prop.nitems));
        XFree(prop.value);
        return titulo;
    }
    return QString();
}

bool TieneNombre(Display *d, Window w, Atom netWmName)
{
    int n = 0;
    Atom *props = XListProperties(d, w, &n);
    bool tiene = false;
    for (int i = 0; i < n && !tiene; ++i)
        tiene = props[i] == netWmName || props[i] == XA_WM_NAME;
    if (props)
        XFree(props);
    return tiene;
}

// The client windows: the window manager's list when there is one, else
// every window of the tree that carries a name.
std::vector<Window> VentanasCliente(Display *d, Atom netWmName)
{
    std::vector<Window> ventanas;
    const Window raiz = DefaultRootWindow(d);
    const Atom lista = XInternAtom(d, "_NET_CLIENT_LIST", True);
    if (lista != None) {
        Atom tipo = None;
        int formato = 0;
        unsigned long n = 0, resto = 0;
        unsigned char *datos = nullptr;
        if (XGetWindowProperty(d, raiz, lista, 0, 65536, False, XA_WINDOW, &tipo, &formato, &n, &resto,
                               &datos)
                == Success
            && datos && tipo == XA_WINDOW && formato == 32) {
            const auto *w = reinterpret_cast<const unsigned long *>(datos);
            ventanas.assign(w, w + n);
        }
        if (datos)
            XFree(datos);
        if (!ventanas.empty())
            return ventanas;
    }
    std::vector<Window> pendientes{raiz};
    while (!pendientes.empty()) {
        const Window w = pendientes.back();
        pendientes.pop_back();
        Window r = 0, padre = 0, *hijos = nullptr;
        unsigned int nh = 0;
        if (!XQueryTree(d, w, &r, &padre, &hijos, &nh))
            continue;
        for (unsigned int i = 0; i < nh; ++i) {
            if (TieneNombre(d, hijos[i], netWmName))
                ventanas.push_back(hijos[i]);
            else
                pendientes.push_back(hijos[i]);
        }
        if (hijos)
            XFree(hijos);
    }
    return ventanas;
}

int IgnorarErrores(Display *, XErrorEvent *)
{
    return 0;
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
    // One connection of our own for the whole run: the waits ask every
    // 100 ms, and a new connection each turn would cost more than the look.
    static Display *d = XOpenDisplay(nullptr);
    if (!d)
        return 0;
    // Windows may vanish while we look at them.
    auto anterior = XSetErrorHandler(IgnorarErrores);
    static const Atom netWmName = XInternAtom(d, "_NET_WM_NAME", False);
    static const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    static const Atom protocolos = XInternAtom(d, "WM_PROTOCOLS", False);
    static const Atom borrar = XInternAtom(d, "WM_DELETE_WINDOW", False);

    int cerradas = 0;
    for (Window w : VentanasCliente(d, netWmName)) {
        if (TituloDeVentana(d, w, netWmName, utf8) != titulo)
            continue;
        XEvent ev{};
        ev.xclient.type = ClientMessage;
        ev.xclient.window = w;
        ev.xclient.message_type = protocolos;
        ev.xclient.format = 32;
        ev.xclient.data.l[0] = long(borrar);
        ev.xclient.data.l[1] = CurrentTime;
        XSendEvent(d, w, False, NoEventMask, &ev);
        ++cerradas;
    }
    XSync(d, False);
    XSetErrorHandler(anterior);
    return cerradas;
}
