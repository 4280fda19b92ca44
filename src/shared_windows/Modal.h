#pragma once
// Running a dialog modally when something may delete it while it is up.
#include <QPointer>

#include <type_traits>

// Shows `dialogo` modally (exec()) and disposes of it afterwards. Events run
// while it is up, and one of them may delete it (the program unloading its
// windows, a dialog unloading itself): then there is no answer, and the
// result is the empty value of what `leer` gives. Otherwise `leer` takes the
// answer from the closed dialog, which is then unloaded (a window that
// unloads, Formulario::Descargar) and deleted.
template <class D, class Leer> std::invoke_result_t<Leer, D &> EjecutarModal(D *dialogo, Leer leer)
{
    using Respuesta = std::invoke_result_t<Leer, D &>;
    QPointer<D> vivo(dialogo);
    dialogo->exec();
    if (!vivo)
        return Respuesta();
    Respuesta respuesta = leer(*vivo);
    if constexpr (requires(D & d) { d.Descargar(); })
        vivo->Descargar();
    delete vivo.data();
    return respuesta;
}

// The same for a dialog that answers nothing.
template <class D> void EjecutarModal(D *dialogo)
{
    EjecutarModal(dialogo, [](D &) { return true; });
}
