#pragma once
// Notices about programs the windows start: the run and wait that says when
// the program cannot be started, and that notice itself.
#include "core/Ejecutar.h"

#include <QString>
#include <QStringList>

class QWidget;

// EjecutarYEsperar, and when the program cannot be started it says so (over
// `dueno`), naming the program.
ResultadoEspera EjecutarYEsperarAvisando(const QString &programa, const QStringList &argumentos,
                                         const QString &carpeta = QString(),
                                         const QString &tituloFinal = QString(),
                                         Interlocutor *quien = nullptr, QWidget *dueno = nullptr);

// The notice that `programa` could not be started, naming it by its file
// name on a line of its own. `volver` is the back caption (`TXT_Volver`
// when empty).
void AvisarNoArranca(const QString &programa, QWidget *dueno = nullptr, const QString &volver = QString());
