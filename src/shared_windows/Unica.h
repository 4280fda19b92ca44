#pragma once
// The one window of a kind: loaded on first use, reached through its
// accessor, and counted as gone as soon as it unloads (Formulario::
// Descargar), although its deletion waits for the event loop.
#include <QPointer>

#include <utility>

template <class T> class Unica
{
public:
    // The loaded window, or null.
    T *Cargada() const
    {
        if constexpr (requires(const T &t) { t.Descargado(); })
            return m_ventana && !m_ventana->Descargado() ? m_ventana.data() : nullptr;
        else
            return m_ventana.data();
    }

    // The loaded window; without one, a new one made with `argumentos`.
    template <class... A> T *Obtener(A &&...argumentos)
    {
        if (!Cargada())
            m_ventana = new T(std::forward<A>(argumentos)...);
        return m_ventana.data();
    }

private:
    QPointer<T> m_ventana;
};
