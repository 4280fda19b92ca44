#pragma once
// A FIFO in the place of a file the program reads, watched for a reader
// that would wait on it for ever.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A FIFO at `ruta` that nothing writes to, in the place of a file the
// program reads. A reader that opens or reads it the blocking way would wait
// for ever: past `esperaMs` a guard thread opens and closes its writing end
// again and again, which lets such a reader go on (it reads nothing), and
// counts each time. Esperas() stops the guard and tells whether anything
// waited on the FIFO.
class FifoVigilado
{
public:
    explicit FifoVigilado(const QString &ruta, int esperaMs = 5000)
        : m_ruta(QFile::encodeName(ruta)), m_creado(::mkfifo(m_ruta.constData(), 0644) == 0)
    {
        if (m_creado)
            m_guarda = std::thread([this, esperaMs] { Guardar(esperaMs); });
    }
    ~FifoVigilado() { Parar(); }
    FifoVigilado(const FifoVigilado &) = delete;
    FifoVigilado &operator=(const FifoVigilado &) = delete;

    bool Creado() const { return m_creado; }
    int Esperas()
    {
        Parar();
        return m_esperas;
    }

private:
    void Guardar(int esperaMs)
    {
        std::unique_lock<std::mutex> bloqueo(m_mutex);
        if (m_cv.wait_for(bloqueo, std::chrono::milliseconds(esperaMs), [this] { return m_parar; }))
            return;
        while (!m_parar) {
            // Succeeds only while a reader has the FIFO open.
            const int fd = ::open(m_ruta.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                ::close(fd);
                ++m_esperas;
            }
            m_cv.wait_for(bloqueo, std::chrono::milliseconds(20), [this] { return m_parar; });
        }
    }
    void Parar()
    {
        {
            const std::lock_guard<std::mutex> bloqueo(m_mutex);
            m_parar = true;
        }
        m_cv.notify_all();
        if (m_guarda.joinable())
            m_guarda.join();
    }

    QByteArray m_ruta;
    bool m_creado;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_parar = false;
    int m_esperas = 0;
    std::thread m_guarda;
};
