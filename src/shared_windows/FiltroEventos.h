#pragma once
// An event filter that hands every event to a function: the main window's
// wiring installs one on the controls it watches.
#include <QObject>

#include <functional>
#include <utility>

class FiltroEventos : public QObject
{
public:
    FiltroEventos(std::function<bool(QObject *, QEvent *)> filtro, QObject *padre)
        : QObject(padre), m_filtro(std::move(filtro))
    {
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override { return m_filtro(objeto, evento); }

private:
    std::function<bool(QObject *, QEvent *)> m_filtro;
};
