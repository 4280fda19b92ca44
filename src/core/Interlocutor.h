#pragma once
// How the core asks the windows. A launch, an unpacking and a wait take the
// object that answers for them from their caller: the main window's, or a
// test's own. Each answer has its default here, which is also what a call
// without anyone to ask (a null pointer) gets.
//
// Every call comes on the thread that runs the launch, the unpacking or the
// wait (in the program, the window thread), before that returns: the
// questions while the archive is being unpacked, AlGirar from the wait's
// own event loop. An answer may therefore show a dialog or touch windows.
#include <QString>

// Answers to the overwrite question (the values of the unpacking callback).
enum class RespuestaReemplazo : int {
    No = 100,      // keep the existing file
    Si = 102,      // replace it
    Ninguno = 104, // keep it and every later existing file of this unpacking
};

class Interlocutor
{
public:
    virtual ~Interlocutor() = default;

    // A launch that ran nothing or found nothing to run: the notice's title
    // and text, and what it names on a line of its own after the text
    // (empty when it names nothing).
    virtual void Avisar(const QString &titulo, const QString &texto, const QString &nombre)
    {
        Q_UNUSED(titulo);
        Q_UNUSED(texto);
        Q_UNUSED(nombre);
    }
    // The command line, shown before it runs when the debug setting asks
    // for it.
    virtual void MostrarLinea(const QString &linea) { Q_UNUSED(linea); }

    // Every turn of a wait (the main window writes its information line
    // again).
    virtual void AlGirar() {}

    // The overwrite question about the existing file `archivo` (its path).
    // By default the file is kept.
    virtual RespuestaReemplazo PreguntaReemplazo(const QString &archivo)
    {
        Q_UNUSED(archivo);
        return RespuestaReemplazo::No;
    }
    // The password question; empty when there is no answer (the default).
    virtual QString PreguntaClave() { return QString(); }
};
