#include "core/Ejecutar.h"

#include "core/Interlocutor.h"
#include "core/Modulo.h"
#include "platform/ArchivoSeguro.h"
#include "platform/Ventanas.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QScopeGuard>
#include <QTimer>

#include <memory>
#include <vector>

namespace {

// Depth of the waits in progress: only the innermost one takes turns, so an
// outer wait resumes its turns once the inner one has returned.
int profundidad = 0;

// Programs left running because the program quit during their wait. Their
// QProcess objects are never deleted: deleting one would kill its child.
// The list itself is never destroyed either, so they stay reachable to the
// end.
std::vector<QProcess *> &Abandonados()
{
    static auto *lista = new std::vector<QProcess *>;
    return *lista;
}

void Girar(Interlocutor *quien, const QString &tituloFinal)
{
    if (quien)
        quien->AlGirar();
    CerrarVentanaPorTitulo(tituloFinal);
}

} // namespace

QString TituloVentanaFinal(const QString &nombreEXE)
{
    return modulo().TituloFinDOS + QStringLiteral(" - ") + nombreEXE;
}

QString TituloVentanaFinal()
{
    return TituloVentanaFinal(modulo().NombreEXE);
}

ResultadoEspera EjecutarYEsperar(const QString &programa, const QStringList &argumentos,
                                 const QString &carpeta, const QString &tituloFinal, Interlocutor *quien,
                                 const CerrojoCarpeta *cerrojo)
{
    ResultadoEspera r;
    auto proceso = std::make_unique<QProcess>();
    proceso->setProgram(programa);
    proceso->setArguments(argumentos);
    if (!carpeta.isEmpty())
        proceso->setWorkingDirectory(carpeta);
    // The program talks to our own output and reads nothing: no pipes to
    // fill up during a long run.
    proceso->setProcessChannelMode(QProcess::ForwardedChannels);
    proceso->setStandardInputFile(QProcess::nullDevice());
    if (cerrojo)
        cerrojo->CompartirCon(*proceso);

    QEventLoop bucle;
    bool terminado = false;
    bool fallido = false;
    QObject::connect(proceso.get(), &QProcess::finished, &bucle, [&] {
        terminado = true;
        bucle.exit(0);
    });
    // A program that cannot be started reports only this, never finished().
    QObject::connect(proceso.get(), &QProcess::errorOccurred, &bucle, [&](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) {
            fallido = true;
            bucle.exit(0);
        }
    });

    proceso->start();
    if (fallido || !proceso->waitForStarted(-1)) {
        r.fin = FinEspera::NoArranca;
        r.error = proceso->errorString();
        return r;
    }

    // The display's windows are followed only while a wait lasts.
    const auto soltar = qScopeGuard([] {
        if (profundidad == 0)
            SoltarVentanas();
    });
    const int miNivel = ++profundidad;
    bool enGiro = false;
    QTimer giro;
    giro.setInterval(MsPorGiro);
    QObject::connect(&giro, &QTimer::timeout, &bucle, [&] {
        if (profundidad != miNivel || enGiro)
            return;
        enGiro = true;
        Girar(quien, tituloFinal);
        enGiro = false;
    });
    giro.start();
    // Nothing else ends this loop but the program's end, or the whole program
    // quitting (QCoreApplication::exit ends every nested loop; a loop
    // started after it returns at once).
    if (!terminado)
        bucle.exec();
    giro.stop();
    --profundidad;

    if (!terminado) {
        r.fin = FinEspera::Saliendo;
        if (proceso->state() != QProcess::NotRunning) {
            proceso->disconnect();
            Abandonados().push_back(proceso.release());
        }
        return r;
    }

    // The turn that sees the end: events run once more, then the turn's
    // steps, so even a program that ended at once gets one full turn.
    QCoreApplication::processEvents();
    Girar(quien, tituloFinal);

    r.fin = FinEspera::Terminado;
    r.porSenal = proceso->exitStatus() == QProcess::CrashExit;
    r.codigoSalida = r.porSenal ? -1 : proceso->exitCode();
    return r;
}
