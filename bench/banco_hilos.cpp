// How many threads a measured call runs on, without asking the code under
// measure: this program's own pthread_create stands before the C
// library's (every std::thread, std::async and QThread goes through it),
// counts each thread from its start to its end and keeps the most that ran
// at once.
#include "Banco.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>

#include <dlfcn.h>
#include <pthread.h>

namespace {

std::atomic<int> vivos{0}; // started here and not yet ended
std::atomic<int> base{0};  // vivos when the count began
std::atomic<int> pico{0};  // most of vivos at once since then

struct Arranque {
    void *(*rutina)(void *);
    void *argumento;
};

// Ends the thread's count however its routine is left (a return, or
// pthread_exit unwinding the stack).
struct FinHilo {
    ~FinHilo() { vivos.fetch_sub(1); }
};

void *Envoltura(void *p)
{
    const Arranque a = *static_cast<Arranque *>(p);
    delete static_cast<Arranque *>(p);
    FinHilo fin;
    return a.rutina(a.argumento);
}

using CrearHilo = int (*)(pthread_t *, const pthread_attr_t *, void *(*)(void *), void *);

CrearHilo Original()
{
    static const CrearHilo original = reinterpret_cast<CrearHilo>(dlsym(RTLD_NEXT, "pthread_create"));
    if (!original) {
        std::fprintf(stderr, "pthread_create not found\n");
        std::abort();
    }
    return original;
}

} // namespace

extern "C" int pthread_create(pthread_t *hilo, const pthread_attr_t *atributos, void *(*rutina)(void *),
                              void *argumento)
{
    const int ahora = vivos.fetch_add(1) + 1;
    int maximo = pico.load();
    while (ahora > maximo && !pico.compare_exchange_weak(maximo, ahora)) {
    }
    auto *a = new Arranque{rutina, argumento};
    const int r = Original()(hilo, atributos, Envoltura, a);
    if (r != 0) {
        delete a;
        vivos.fetch_sub(1);
    }
    return r;
}

void EmpezarCuentaHilos()
{
    base = vivos.load();
    pico = base.load();
}

int HilosUsados()
{
    return 1 + std::max(0, pico.load() - base.load());
}
