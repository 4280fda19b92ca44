#pragma once
// An Interlocutor for tests: a turn or a question goes to the function the
// test set for it; without one, to `resto` (another interlocutor, such as
// the main window's), else to the answer of Interlocutor itself. Notices
// and the debug display go to `resto` alone.

#include "core/Interlocutor.h"

#include <functional>

class InterlocutorDePrueba : public Interlocutor
{
public:
    std::function<void()> giro;
    std::function<RespuestaReemplazo(const QString &archivo)> reemplazo;
    std::function<QString()> clave;
    Interlocutor *resto = nullptr;

    void Avisar(const QString &titulo, const QString &texto, const QString &nombre) override
    {
        if (resto)
            resto->Avisar(titulo, texto, nombre);
    }
    void MostrarLinea(const QString &linea) override
    {
        if (resto)
            resto->MostrarLinea(linea);
    }
    void AlGirar() override
    {
        if (giro)
            giro();
        else if (resto)
            resto->AlGirar();
    }
    RespuestaReemplazo PreguntaReemplazo(const QString &archivo) override
    {
        if (reemplazo)
            return reemplazo(archivo);
        return resto ? resto->PreguntaReemplazo(archivo) : Interlocutor::PreguntaReemplazo(archivo);
    }
    QString PreguntaClave() override
    {
        if (clave)
            return clave();
        return resto ? resto->PreguntaClave() : Interlocutor::PreguntaClave();
    }
};
