#pragma once
// The old lists and sections freed on a thread of their own, and the heap
// trimmed once no list has been built or freed for a second.
#include <future>
#include <mutex>
#include <system_error>
#include <utility>

// A list was freed just now: trim once things stay quiet.
void AplazarRecorte();

// Holds the trim back while a list is being built.
class SinRecorte
{
public:
    SinRecorte();
    ~SinRecorte();
    SinRecorte(const SinRecorte &) = delete;
    SinRecorte &operator=(const SinRecorte &) = delete;
};

// Frees what it is given on a thread of its own, one release at a time:
// a new one first waits for the one before, long done by then. Without a
// thread to spare it is freed at once. The last release is waited for when
// the program ends.
class Liberador
{
public:
    // `mucho`: what is freed is a list or more, worth giving back.
    template <class T> void Liberar(T basura, bool mucho)
    {
        const std::lock_guard<std::mutex> bloqueo(m_mutex);
        if (m_pendiente.valid())
            m_pendiente.get();
        try {
            // Freed inside the thread, not with the task that holds it.
            m_pendiente = std::async(std::launch::async,
                                     [b = std::move(basura)]() mutable { const T suelto = std::move(b); });
        } catch (const std::system_error &) {
        }
        if (mucho)
            AplazarRecorte();
    }

private:
    std::mutex m_mutex;
    std::future<void> m_pendiente;
};

// The one that frees the old lists and sections.
Liberador &Liberacion();
