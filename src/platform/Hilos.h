#pragma once
// Work side by side on threads of its own. A thread the system cannot start
// is no failure: its work runs on the thread that waits for it instead.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <future>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

// How many threads a piece of work split side by side may run on: the
// machine's cores, at most `tope`.
inline size_t HilosPosibles(size_t tope = 4)
{
    return std::clamp<size_t>(std::thread::hardware_concurrency(), 1, std::max<size_t>(tope, 1));
}

// Runs `f` on a thread of its own; when the system cannot start one, the
// future runs it on the thread that waits for it.
template <class F, class... Args> auto EnParalelo(F &&f, Args &&...args)
{
    try {
        return std::async(std::launch::async, f, args...);
    } catch (const std::system_error &) {
        return std::async(std::launch::deferred, std::forward<F>(f), std::forward<Args>(args)...);
    }
}

// Whether `f`, made by EnParalelo, got no thread of its own: its work then
// runs only when it is waited for, and not at all when it is dropped.
template <class T> bool SinHilo(const std::future<T> &f)
{
    return f.wait_for(std::chrono::seconds(0)) == std::future_status::deferred;
}

// Runs tarea(0) .. tarea(n - 1) side by side: tarea(0) on the calling
// thread, each other one on a thread of its own (EnParalelo). Returns when
// every one is done.
template <class F> void EnVarios(size_t n, const F &tarea)
{
    std::vector<std::future<void>> otras;
    otras.reserve(n);
    for (size_t k = 1; k < n; ++k)
        otras.push_back(EnParalelo(tarea, k));
    if (n > 0)
        tarea(size_t(0));
    for (std::future<void> &o : otras)
        o.get();
}

// Runs f(desde, hasta) over 0..n in stretches side by side (EnVarios), one
// per thread, each of at least `minimo` items, on at most HilosPosibles()
// threads. Returns when every stretch is done.
template <class F> void EnTramos(size_t n, size_t minimo, const F &f)
{
    const size_t hilos = std::clamp<size_t>(n / std::max<size_t>(minimo, 1), 1, HilosPosibles());
    const size_t paso = (n + hilos - 1) / hilos;
    EnVarios(hilos, [&](size_t h) { f(std::min(n, h * paso), std::min(n, (h + 1) * paso)); });
}
