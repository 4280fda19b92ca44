// Running a program and waiting for it: arguments, folder, exit code, the
// turns of the wait, nested waits, start failures and leaving the program
// during a wait.
#include "core/Ejecutar.h"
#include "core/Modulo.h"
#include "shared_windows/Avisos.h"
#include "shared_windows/Caja.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <ctime>

#include "ayuda_archivos.h"
#include "ayuda_interlocutor.h"

namespace {

QStringList Lineas(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lineas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    // Drops only the empty piece after the final line end. For example, "a\nb\n" splits to
    // {"a","b",""} and becomes {"a","b"}. An empty argument inside the list keeps its own line.
    if (!lineas.isEmpty() && lineas.last().isEmpty())
        lineas.removeLast();
    return lineas;
}

double SegundosDeCPU()
{
    // std::clock measures processor time used by this process, not wall time. esperaSinGastarCPU
    // subtracts two readings to get the seconds of CPU spent during a wait.
    return double(std::clock()) / CLOCKS_PER_SEC;
}

} // namespace

class PruebaEjecutar : public QObject
{
    Q_OBJECT

private:
    // One folder serves every test function of this object, so scripts and registro.txt from an
    // earlier test may still be there.
    QTemporaryDir m_dir;
    QString Registrador(); // records its folder and arguments, exits with 7

private slots:
    void init();
    void argumentosYCarpeta();
    void codigoDeSalida_data();
    void codigoDeSalida();
    void eventosYGirosDuranteLaEspera();
    void esperasAnidadas();
    void noArranca_data();
    void noArranca();
    void avisoNombraElPrograma();
    void esperaSinGastarCPU();
    void salirDejaLosProgramasCorriendo();
};

QString PruebaEjecutar::Registrador()
{
    // The script writes its physical working folder (pwd -P resolves symbolic links) as the first
    // line of registro.txt. It then writes each argument on its own line with printf '%s\n', so a
    // backslash or a leading dash in an argument is written as it is. It exits with 7, so a real
    // exit code can't be confused with 0.
    return Guion(m_dir.path() + QStringLiteral("/registrador"),
                 "out='" + QFile::encodeName(m_dir.path())
                     + "/registro.txt'\n"
                       "pwd -P > \"$out\"\n"
                       "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$out\"; done\n"
                       "exit 7");
}

void PruebaEjecutar::init()
{
    QVERIFY(m_dir.isValid());
    NuevoModulo();
}

void PruebaEjecutar::argumentosYCarpeta()
{
    const QString programa = Registrador();
    // The blanks in the folder name check that the working folder is passed as one path and not
    // split.
    const QString trabajo = m_dir.path() + QStringLiteral("/carpeta con blancos");
    QVERIFY(QDir().mkpath(trabajo));
    // Each argument must reach the script unchanged: a blank, an empty string, a glob, a variable,
    // quotes with a semicolon and non-ASCII letters. This shows that no shell expands, splits or
    // drops them.
    const QStringList argumentos{QStringLiteral("-rom"),
                                 QStringLiteral("Super Juego (E).smc"),
                                 QString(),
                                 QStringLiteral("*"),
                                 QStringLiteral("$HOME"),
                                 QStringLiteral("a\"b'c;ls"),
                                 QStringLiteral("ñandú")};

    ResultadoEspera r = EjecutarYEsperar(programa, argumentos, trabajo);
    QCOMPARE(r.fin, FinEspera::Terminado);
    QCOMPARE(r.codigoSalida, 7);
    // The path is canonical because pwd -P prints the resolved path, so a link in the temporary
    // path doesn't make the first line differ.
    QStringList esperado{QDir(trabajo).canonicalPath()};
    esperado << argumentos;
    QCOMPARE(Lineas(m_dir.path() + QStringLiteral("/registro.txt")), esperado);

    // Without a folder the program starts in the current one.
    const QString anterior = QDir::currentPath();
    // The previous folder is restored right after the call and before any QCOMPARE. A failing
    // QCOMPARE returns at once and would otherwise leave later tests in this folder.
    QVERIFY(QDir::setCurrent(trabajo));
    r = EjecutarYEsperar(programa, {QStringLiteral("x")});
    QDir::setCurrent(anterior);
    QCOMPARE(r.fin, FinEspera::Terminado);
    QCOMPARE(Lineas(m_dir.path() + QStringLiteral("/registro.txt")),
             QStringList({QDir(trabajo).canonicalPath(), QStringLiteral("x")}));
}

void PruebaEjecutar::codigoDeSalida_data()
{
    QTest::addColumn<QByteArray>("cuerpo");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<bool>("porSenal");
    QTest::newRow("zero") << QByteArray("exit 0") << 0 << false;
    QTest::newRow("three") << QByteArray("exit 3") << 3 << false;
    // The shell kills itself with a signal. This still counts as Terminado, but codigoSalida is
    // expected to be -1 and porSenal true.
    QTest::newRow("killed") << QByteArray("kill -KILL $$") << -1 << true;
}

void PruebaEjecutar::codigoDeSalida()
{
    QFETCH(QByteArray, cuerpo);
    QFETCH(int, codigo);
    QFETCH(bool, porSenal);
    const ResultadoEspera r = EjecutarYEsperar(Guion(m_dir.path() + QStringLiteral("/fin"), cuerpo), {});
    QCOMPARE(r.fin, FinEspera::Terminado);
    QCOMPARE(r.codigoSalida, codigo);
    QCOMPARE(r.porSenal, porSenal);
}

void PruebaEjecutar::eventosYGirosDuranteLaEspera()
{
    int giros = 0;
    InterlocutorDePrueba quien;
    quien.giro = [&] { ++giros; };

    // A program that ends at once still gets one turn.
    QCOMPARE(EjecutarYEsperar(Guion(m_dir.path() + QStringLiteral("/rapido"), "exit 0"), {}, QString(),
                              QString(), &quien)
                 .fin,
             FinEspera::Terminado);
    QVERIFY(giros >= 1);

    // Events run while a program runs, and the turns come every 100 ms.
    giros = 0;
    bool disparado = false;
    // The flag is set only if the event loop runs while EjecutarYEsperar is waiting.
    QTimer::singleShot(50, [&] { disparado = true; });
    QElapsedTimer reloj;
    reloj.start();
    QCOMPARE(EjecutarYEsperar(Guion(m_dir.path() + QStringLiteral("/lento"), "sleep 0.5"), {}, QString(),
                              QString(), &quien)
                 .fin,
             FinEspera::Terminado);
    // 450 rather than 500 leaves slack for timer granularity.
    QVERIFY(reloj.elapsed() >= 450);
    QVERIFY(disparado);
    // At one turn per 100 ms, a 0.5 s run gives about 5 turns. The window of 3 to 15 tolerates
    // slow machines, and the count is printed on failure.
    QVERIFY2(giros >= 3 && giros <= 15, qPrintable(QString::number(giros)));

    // A hidden run (no one to tell) leaves the information line alone.
    giros = 0;
    // No interlocutor is passed here, so the giro callback can't be reached.
    QCOMPARE(EjecutarYEsperar(Guion(m_dir.path() + QStringLiteral("/oculto"), "sleep 0.3"), {}).fin,
             FinEspera::Terminado);
    QCOMPARE(giros, 0);
}

void PruebaEjecutar::esperasAnidadas()
{
    QStringList orden;
    ResultadoEspera interior;
    QElapsedTimer reloj;
    reloj.start();
    qint64 finInterior = -1;
    // This fires 50 ms into the outer wait and starts the inner wait from inside it. The inner
    // program runs 0.6 s, the outer only 0.2 s.
    QTimer::singleShot(50, [&] {
        interior =
            EjecutarYEsperar(Guion(m_dir.path() + QStringLiteral("/interior"), "sleep 0.6; exit 2"), {});
        finInterior = reloj.elapsed();
        orden << QStringLiteral("interior");
    });
    const ResultadoEspera exterior =
        EjecutarYEsperar(Guion(m_dir.path() + QStringLiteral("/exterior"), "sleep 0.2; exit 1"), {});
    orden << QStringLiteral("exterior");

    // The outer call returns only after the inner one, even though its program ends first. The
    // outer wait can't return while the timer lambda nested in its loop is still running.
    QCOMPARE(orden, QStringList({QStringLiteral("interior"), QStringLiteral("exterior")}));
    QCOMPARE(interior.codigoSalida, 2);
    QCOMPARE(exterior.codigoSalida, 1);
    // At least 600 ms shows that the inner wait lasted for its whole program.
    QVERIFY(finInterior >= 600);
    QVERIFY(reloj.elapsed() >= finInterior);
}

void PruebaEjecutar::noArranca_data()
{
    QTest::addColumn<QString>("programa");
    QTest::addColumn<QString>("carpeta");
    QTest::newRow("missing file") << QStringLiteral("no-existe") << QString();
    QTest::newRow("not executable") << QStringLiteral("sin-permiso") << QString();
    QTest::newRow("a folder") << QStringLiteral("carpeta") << QString();
    QTest::newRow("bad interpreter") << QStringLiteral("mal-interprete") << QString();
    QTest::newRow("missing working folder") << QStringLiteral("bueno") << QStringLiteral("no-existe");
    QTest::newRow("empty program") << QString() << QString();
}

void PruebaEjecutar::noArranca()
{
    QFETCH(QString, programa);
    QFETCH(QString, carpeta);
    // The fixtures are rebuilt for each data row. mkpath also succeeds when the folder already
    // exists.
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("carpeta")));
    Guion(m_dir.path() + QStringLiteral("/bueno"), "exit 0");
    Guion(m_dir.path() + QStringLiteral("/sin-permiso"), "exit 0");
    // Only the owner's read and write permissions remain, so the script can't be executed.
    QFile::setPermissions(m_dir.path() + QStringLiteral("/sin-permiso"),
                          QFile::ReadOwner | QFile::WriteOwner);
    {
        QFile f(m_dir.path() + QStringLiteral("/mal-interprete"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The first line names an interpreter that does not exist, so starting fails although the
        // file is executable.
        f.write("#!/no/such/shell\nexit 0\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // An empty name stays empty, so the last row tests an empty program and not the temporary
    // folder's path.
    if (!programa.isEmpty())
        programa = m_dir.path() + QLatin1Char('/') + programa;
    if (!carpeta.isEmpty())
        carpeta = m_dir.path() + QLatin1Char('/') + carpeta;

    int giros = 0;
    InterlocutorDePrueba quien;
    quien.giro = [&] { ++giros; };
    QElapsedTimer reloj;
    reloj.start();
    const ResultadoEspera r = EjecutarYEsperar(programa, {QStringLiteral("x")}, carpeta, QString(), &quien);
    QCOMPARE(r.fin, FinEspera::NoArranca);
    QVERIFY(!r.error.isEmpty());
    // A failed start must be reported within 3 s, and with no turns at all.
    QVERIFY(reloj.elapsed() < 3000);
    QCOMPARE(giros, 0);
}

void PruebaEjecutar::avisoNombraElPrograma()
{
    const QString programa = m_dir.path() + QStringLiteral("/emulador-ausente");
    Modulo &m = modulo();
    m.Msg_NoArranca0 = QStringLiteral("Not started");
    m.Msg_NoArranca1 = QStringLiteral("This program could not be started:");
    QString texto;
    QString titulo;
    bool visto = false;
    // Answers the message dialog as soon as it shows, by its back arrow.
    QTimer mirar;
    mirar.setInterval(10);
    QObject::connect(&mirar, &QTimer::timeout, [&] {
        if (auto *caja = qobject_cast<Caja *>(QApplication::activeModalWidget())) {
            visto = true;
            titulo = caja->windowTitle();
            texto = caja->Texto2->text();
            // reject closes the box without accepting it, which lets EjecutarYEsperarAvisando
            // return.
            caja->reject();
        }
    });
    mirar.start();
    const ResultadoEspera r = EjecutarYEsperarAvisando(programa, {});
    mirar.stop();
    QCOMPARE(r.fin, FinEspera::NoArranca);
    QVERIFY(visto);
    // In the user's language, the program named by its file name on a line
    // of its own, so a long folder does not push it out of the notice.
    QCOMPARE(titulo, m.Msg_NoArranca0);
    // The message and the bare file name are separated by a line break, with no folder in front of
    // the name.
    QCOMPARE(texto, m.Msg_NoArranca1 + QStringLiteral("\nemulador-ausente"));

    // A program that starts shows no box.
    visto = false;
    // visto is reset and the timer restarted, so any box shown by this second call would be
    // caught.
    mirar.start();
    QCOMPARE(EjecutarYEsperarAvisando(Guion(m_dir.path() + QStringLiteral("/bueno"), "exit 0"), {}).fin,
             FinEspera::Terminado);
    mirar.stop();
    QVERIFY(!visto);
}

void PruebaEjecutar::esperaSinGastarCPU()
{
    int giros = 0;
    InterlocutorDePrueba quien;
    quien.giro = [&] { ++giros; };
    const double antes = SegundosDeCPU();
    QElapsedTimer reloj;
    reloj.start();
    QCOMPARE(EjecutarYEsperar(Guion(m_dir.path() + QStringLiteral("/dormido"), "sleep 1.5"), {}, QString(),
                              QString(), &quien)
                 .fin,
             FinEspera::Terminado);
    const double cpu = SegundosDeCPU() - antes;
    QVERIFY(reloj.elapsed() >= 1450);
    // Under 0.2 s of CPU during 1.5 s of waiting shows that the wait sleeps between turns rather
    // than busy-polling.
    QVERIFY2(cpu < 0.2, qPrintable(QStringLiteral("%1 s of CPU").arg(cpu)));
    // 1.5 s at one turn per 100 ms gives about 15, so 10 leaves slack.
    QVERIFY(giros >= 10);
}

void PruebaEjecutar::salirDejaLosProgramasCorriendo()
{
    // Two waits nested inside the application's own loop; the program quits
    // during the inner one. Both come back at once, saying so, and both
    // programs go on to their end.
    const QString marcaExterior = m_dir.path() + QStringLiteral("/exterior.hecho");
    const QString marcaInterior = m_dir.path() + QStringLiteral("/interior.hecho");
    const QString exterior = Guion(m_dir.path() + QStringLiteral("/exterior"),
                                   "sleep 3; touch '" + QFile::encodeName(marcaExterior) + "'");
    const QString interior = Guion(m_dir.path() + QStringLiteral("/interior"),
                                   "sleep 3; touch '" + QFile::encodeName(marcaInterior) + "'");
    ResultadoEspera rExterior, rInterior;
    qint64 duracion = -1;
    // Deferring with a zero timer starts both waits only once QApplication::exec runs, so they are
    // nested inside the application's own loop.
    QTimer::singleShot(0, [&] {
        QElapsedTimer reloj;
        reloj.start();
        QTimer::singleShot(50, [&] {
            // quit comes 150 ms into the inner wait, about 200 ms after the start, while both
            // scripts still have seconds to sleep.
            QTimer::singleShot(150, qApp, &QCoreApplication::quit);
            rInterior = EjecutarYEsperar(interior, {});
        });
        rExterior = EjecutarYEsperar(exterior, {});
        duracion = reloj.elapsed();
    });
    QApplication::exec();

    QCOMPARE(rInterior.fin, FinEspera::Saliendo);
    QCOMPARE(rExterior.fin, FinEspera::Saliendo);
    // Both calls must return well before the scripts' 3 s, which shows that they did not wait for
    // their programs.
    QVERIFY2(duracion >= 0 && duracion < 2000, qPrintable(QString::number(duracion)));
    // No mark exists right after the return. The 8 s retry below then shows that both programs
    // kept running and finished after the application left its loop.
    QVERIFY(!QFile::exists(marcaExterior));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marcaExterior) && QFile::exists(marcaInterior), 8000);
}

QTEST_MAIN(PruebaEjecutar)
#include "shared_windows_ejecutar.moc"
