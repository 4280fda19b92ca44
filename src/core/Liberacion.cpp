#include "core/Liberacion.h"

#include "platform/Memoria.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

// Gives the heap's free pages back to the system (DevolverMemoriaLibre)
// once no list has been built or freed for a second. The lists are made
// and freed on threads of their own, so glibc keeps what they freed in
// several malloc arenas until it is asked to trim them. The trim waits for
// a quiet moment: it would otherwise slow the build it runs beside.
class Recorte
{
public:
    ~Recorte()
    {
        {
            const std::lock_guard<std::mutex> bloqueo(m_mutex);
            m_fin = true;
        }
        m_aviso.notify_one();
        if (m_hilo.joinable())
            m_hilo.join();
    }

    // A list was freed just now: trim once things stay quiet.
    void Aplazar()
    {
        const std::lock_guard<std::mutex> bloqueo(m_mutex);
        m_ultima = std::chrono::steady_clock::now();
        m_pendiente = true;
        if (!m_hilo.joinable()) {
            try {
                m_hilo = std::thread([this] { Bucle(); });
            } catch (const std::system_error &) {
                m_pendiente = false;
            }
        }
        m_aviso.notify_one();
    }

    // A list is being built: no trim until it is done and things stay
    // quiet again.
    void Empezar()
    {
        const std::lock_guard<std::mutex> bloqueo(m_mutex);
        ++m_enCurso;
    }
    void Terminar()
    {
        {
            const std::lock_guard<std::mutex> bloqueo(m_mutex);
            --m_enCurso;
            m_ultima = std::chrono::steady_clock::now();
        }
        m_aviso.notify_one();
    }

private:
    static constexpr std::chrono::milliseconds Quietud{1000};

    void Bucle()
    {
        std::unique_lock<std::mutex> bloqueo(m_mutex);
        while (!m_fin) {
            if (!m_pendiente || m_enCurso > 0) {
                m_aviso.wait(bloqueo);
                continue;
            }
            // Every wake-up looks at the whole state again: a build may
            // have begun, or a release come, while this thread slept.
            const auto hora = m_ultima + Quietud;
            if (std::chrono::steady_clock::now() < hora) {
                m_aviso.wait_until(bloqueo, hora);
                continue;
            }
            m_pendiente = false;
            bloqueo.unlock();
            DevolverMemoriaLibre();
            bloqueo.lock();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_aviso;
    std::thread m_hilo;
    std::chrono::steady_clock::time_point m_ultima;
    int m_enCurso = 0;
    bool m_pendiente = false;
    bool m_fin = false;
};

Recorte &Recortes()
{
    static Recorte r;
    return r;
}

} // namespace

void AplazarRecorte()
{
    Recortes().Aplazar();
}

SinRecorte::SinRecorte()
{
    Recortes().Empezar();
}

SinRecorte::~SinRecorte()
{
    Recortes().Terminar();
}

Liberador &Liberacion()
{
    static Liberador l;
    return l;
}
