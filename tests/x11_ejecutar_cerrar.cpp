// Closing the finished DOS window by its title, on a real X11 display.
#include "core/Ejecutar.h"
#include "core/Modulo.h"
#include "platform/Ventanas.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

namespace {

// A window that records when it was asked to close.
class VentanaTestigo : public QWidget
{
public:
    explicit VentanaTestigo(const QString &titulo)
    {
        setWindowTitle(titulo);
        resize(200, 80);
    }
    qint64 cerradaEn = -1; // ms on `reloj` when the close request came
    QElapsedTimer reloj;

protected:
    void closeEvent(QCloseEvent *e) override
    {
        cerradaEn = reloj.isValid() ? reloj.elapsed() : 0;
        e->accept();
    }
};

} // namespace

class PruebaCerrarVentana : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cerrarPorTitulo();
    void esperaCierraLaVentanaFinal_data();
    void esperaCierraLaVentanaFinal();
};

void PruebaCerrarVentana::init()
{
    if (!HayPantallaX11())
        QSKIP("needs an X11 display");
    NuevoModulo();
}

void PruebaCerrarVentana::cerrarPorTitulo()
{
    VentanaTestigo buscada(QStringLiteral("Finalizado - emu"));
    VentanaTestigo otra(QStringLiteral("Finalizado - emu2"));
    buscada.show();
    otra.show();
    QVERIFY(QTest::qWaitForWindowExposed(&buscada));
    QVERIFY(QTest::qWaitForWindowExposed(&otra));

    QCOMPARE(CerrarVentanaPorTitulo(QStringLiteral("Finalizado - emu")), 1);
    QTRY_VERIFY(buscada.cerradaEn >= 0);
    QTest::qWait(200);
    QCOMPARE(otra.cerradaEn, -1);
    QVERIFY(otra.isVisible());
}

void PruebaCerrarVentana::esperaCierraLaVentanaFinal_data()
{
    QTest::addColumn<QString>("nombreEXE");
    QTest::addColumn<VentanaEjecucion>("ventana");
    QTest::newRow("normal run") << QStringLiteral("emu") << VentanaEjecucion::Normal;
    QTest::newRow("hidden run") << QStringLiteral("CVTGIF15") << VentanaEjecucion::Oculta;
    QTest::newRow("no program named yet") << QString() << VentanaEjecucion::Normal;
}

void PruebaCerrarVentana::esperaCierraLaVentanaFinal()
{
    QFETCH(QString, nombreEXE);
    QFETCH(VentanaEjecucion, ventana);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString programa = dir.path() + QStringLiteral("/dormir");
    {
        QFile f(programa);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nsleep 3\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    modulo().TituloFinDOS = QStringLiteral("Finalizado");
    modulo().NombreEXE = nombreEXE;
    VentanaTestigo final(QStringLiteral("Finalizado - ") + nombreEXE);
    VentanaTestigo ajena(QStringLiteral("Finalizado"));
    final.show();
    ajena.show();
    QVERIFY(QTest::qWaitForWindowExposed(&final));
    QVERIFY(QTest::qWaitForWindowExposed(&ajena));

    final.reloj.start();
    const ResultadoEspera r = EjecutarYEsperar(programa, {}, QString(), ventana);
    QCOMPARE(r.fin, FinEspera::Terminado);
    // Closed during the wait, well before the program ended.
    QVERIFY2(final.cerradaEn >= 0 && final.cerradaEn < 2000, qPrintable(QString::number(final.cerradaEn)));
    QCOMPARE(ajena.cerradaEn, -1);
}

QTEST_MAIN(PruebaCerrarVentana)
#include "x11_ejecutar_cerrar.moc"
