/*
 * Runs a program through EjecutarYEsperar and shows a modal notice, through the shared message
 * box, when the program cannot be started.
 */
#include "shared_windows/Avisos.h"

#include "core/Modulo.h"
#include "shared_windows/Caja.h"

#include <QFileInfo>

ResultadoEspera EjecutarYEsperarAvisando(const QString &programa, const QStringList &argumentos,
                                         const QString &carpeta, const QString &tituloFinal,
                                         Interlocutor *quien, QWidget *dueno)
{
    const ResultadoEspera r = EjecutarYEsperar(programa, argumentos, carpeta, tituloFinal, quien);
    // Only the NoArranca outcome brings a notice; every other result is returned unchanged.
    if (r.fin == FinEspera::NoArranca)
        AvisarNoArranca(programa, dueno);
    return r;
}

void AvisarNoArranca(const QString &programa, QWidget *dueno, const QString &volver)
{
    const Modulo &m = modulo();
    // A path with no file-name part, such as one ending in a separator, is shown whole instead.
    const QString nombre = QFileInfo(programa).fileName();
    Mensaje(
        MensajeAvisoVolver,
        TextoConNombre{m.Msg_NoArranca1 + QLatin1Char('\n'), nombre.isEmpty() ? programa : nombre, QString()},
        m.Msg_NoArranca0, m.TXT_Aceptar, volver.isEmpty() ? m.TXT_Volver : volver, QString(), dueno);
}
