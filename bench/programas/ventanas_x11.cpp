// Keeps `n` named top-level windows mapped on the X display until it is
// killed, as a busy desktop has them: each with a title (WM_NAME and
// _NET_WM_NAME, "Document <k> - Editor"). Prints "ready" once the server has
// mapped them all.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char *argv[])
{
    const int n = argc > 1 ? std::atoi(argv[1]) : 300;
    Display *d = XOpenDisplay(nullptr);
    if (!d || n < 1) {
        std::fprintf(stderr, "kelvbench_ventanas: no X display\n");
        return 1;
    }
    const Window raiz = DefaultRootWindow(d);
    const Atom netWmName = XInternAtom(d, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    for (int k = 0; k < n; ++k) {
        const Window w = XCreateSimpleWindow(d, raiz, (k * 37) % 900, (k * 23) % 700, 160, 120, 1,
                                             BlackPixel(d, 0), WhitePixel(d, 0));
        const std::string titulo = "Document " + std::to_string(k) + " - Editor";
        XStoreName(d, w, titulo.c_str());
        XChangeProperty(d, w, netWmName, utf8, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(titulo.data()), int(titulo.size()));
        XMapWindow(d, w);
    }
    XSync(d, False);
    std::printf("ready\n");
    std::fflush(stdout);
    // Nothing more to do: the windows stay until the process ends.
    for (;;) {
        XEvent ev;
        XNextEvent(d, &ev);
    }
}
