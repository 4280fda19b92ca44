#pragma once
// Running another program and waiting for it while the windows stay usable.
#include <QString>
#include <QStringList>

class CerrojoCarpeta;
class Interlocutor;

// How a wait ended.
enum class FinEspera {
    Terminado, // the program ended (by itself or killed by a signal)
    NoArranca, // the program could not be started; nothing was waited for
    Saliendo,  // the whole program is quitting: the wait was cut short and
               // the started program was left running; skip any clean-up
};

struct ResultadoEspera {
    FinEspera fin = FinEspera::NoArranca;
    int codigoSalida = 0;  // the program's exit code (when it ended normally)
    bool porSenal = false; // the program was ended by a signal
    QString error;         // why it could not be started
};

// Milliseconds between two turns of a wait.
inline constexpr int MsPorGiro = 100;

// The title of the window that a finished DOS program leaves open, for the
// program whose base name is `nombreEXE`: `TituloFinDOS`, " - ", the name.
QString TituloVentanaFinal(const QString &nombreEXE);
// The same for the program last launched or converted (`NombreEXE`), which
// the waits for the help texts and the file browser look for.
QString TituloVentanaFinal();

// Starts `programa` with `argumentos` (each one argument as it stands, no
// shell) in the folder `carpeta` (the current folder when empty) and waits
// until it has ended. Events keep running meanwhile, and every turn tells
// `quien` (Interlocutor::AlGirar; the main window writes its information
// line again, a hidden run such as the conversion utility's has no one to
// tell) and asks every window titled `tituloFinal` (none when empty; see
// TituloVentanaFinal) to close. At least one turn is made. A wait started
// inside another one returns first. The program holds `cerrojo` (none when
// null) too, for as long as it runs.
ResultadoEspera EjecutarYEsperar(const QString &programa, const QStringList &argumentos,
                                 const QString &carpeta = QString(), const QString &tituloFinal = QString(),
                                 Interlocutor *quien = nullptr, const CerrojoCarpeta *cerrojo = nullptr);
