// The snapshot's zoom switches, its pop-up menu and the magnifier window,
// on a shown main window whose ROMs have snapshots of their own colours.
#include "main_window/Aumento.h"
#include "shared_windows/Conversion.h"
#include "shared_windows/Recursos.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QtTest>

#include "ayuda_roms.h"

namespace {

constexpr QRgb Rojo = 0xffff0000;
constexpr QRgb Verde = 0xff00ff00;
constexpr QRgb Negro = 0xff000000;

// A shown main window as the start-up leaves it (factor 2, lights off,
// black snapshot), over ROMs a.nes (red snapshot), b.nes (green) and
// c.nes (none).
struct Ventana : EscenarioRoms {
    void Abrir()
    {
        const QStringList roms{"a.nes", "b.nes", "c.nes"};
        Preparar("Parametros especificos\r\n'\r\nNES\r\n'\r\n[END\r\n", QStringLiteral("NES"),
                 QStringLiteral("Nestopia"), 0, roms);
        if (QTest::currentTestFailed())
            return;
        CrearRoms(roms);
        const QString capturas = programa + QStringLiteral("snap/");
        QVERIFY(QDir().mkpath(capturas));
        QVERIFY(Gif(capturas + QStringLiteral("a.gif"), Rojo));
        QVERIFY(Gif(capturas + QStringLiteral("b.gif"), Verde));
        Modulo &m = modulo();
        m.EmuIMG[0][1] = QStringLiteral("IMG=") + capturas;
        m.FactorZoom = 2;
        m.PrimeraSeleccion = 0;
        m.ImagenNegra = 1;
        p->BotonARR->hide();
        p->BotonABJ->hide();
        p->Graf_Imagen->setPixmap(aumento()->Negro->pixmap());
        p->show();
        QVERIFY(QTest::qWaitForWindowExposed(p));
    }

    // The marker lies on the switch of `factor`, the lights are off, the
    // snapshot is on show with the magnifying glass.
    void VerificarFactor(int factor)
    {
        QCOMPARE(modulo().FactorZoom, factor);
        const int izquierda[] = {680, 930, 1180, 1440};
        QVERIFY(p->Boton->isVisible());
        QCOMPARE(p->Boton->geometry(), RectTwips(izquierda[factor - 2], 3000, 195, 120));
        QVERIFY(!p->BotonARR->isVisible());
        QVERIFY(!p->BotonABJ->isVisible());
        QVERIFY(p->Graf_Imagen->isVisible());
        QCOMPARE(p->Graf_Imagen->cursor().shape(), CursorLupa().shape());
    }

    void VerificarApagado()
    {
        QCOMPARE(modulo().FactorZoom, 0);
        QVERIFY(!p->Boton->isVisible());
        QVERIFY(p->BotonARR->isVisible());
        QVERIFY(p->BotonABJ->isVisible());
    }
};

} // namespace

class PruebaZoom : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { DescargarFormularios(); }
    void apagadoConCaptura();
    void apagadoConNegro();
    void seleccionApagadaQuedaNegra();
    void aumentoPorFactor_data();
    void aumentoPorFactor();
    void menuDeLaCaptura();
};

void PruebaZoom::apagadoConCaptura()
{
    Ventana v;
    v.Abrir();
    if (QTest::currentTestFailed())
        return;
    v.p->SeleccionarRom(0);
    QCOMPARE(ColorDe(v.p->Graf_Imagen), Rojo);

    // The snapshot goes, the TV shows, the lights come on.
    QTest::mouseClick(v.p->OFF, Qt::LeftButton);
    v.VerificarApagado();
    QVERIFY(!v.p->Graf_Imagen->isVisible());
    QCOMPARE(v.p->Graf_Imagen->cursor().shape(), Qt::ArrowCursor);

    // A factor brings the same snapshot back at once.
    QTest::mouseClick(v.p->X3, Qt::LeftButton);
    v.VerificarFactor(3);
    QCOMPARE(ColorDe(v.p->Graf_Imagen), Rojo);
}

void PruebaZoom::apagadoConNegro()
{
    Ventana v;
    v.Abrir();
    if (QTest::currentTestFailed())
        return;
    v.p->SeleccionarRom(2); // no snapshot: black
    QCOMPARE(modulo().ImagenNegra, 1);

    // The switch leaves the black screen on show, with the arrow.
    QTest::mouseClick(v.p->OFF, Qt::LeftButton);
    v.VerificarApagado();
    QVERIFY(v.p->Graf_Imagen->isVisible());
    QCOMPARE(ColorDe(v.p->Graf_Imagen), Negro);
    QCOMPARE(v.p->Graf_Imagen->cursor().shape(), Qt::ArrowCursor);

    // The menu's OFF hides it.
    v.p->Menu_OFF->trigger();
    v.VerificarApagado();
    QVERIFY(!v.p->Graf_Imagen->isVisible());

    v.p->Menu_ZoomX5->trigger();
    v.VerificarFactor(5);
}

void PruebaZoom::seleccionApagadaQuedaNegra()
{
    Ventana v;
    v.Abrir();
    if (QTest::currentTestFailed())
        return;
    v.p->SeleccionarRom(0);
    QTest::mouseClick(v.p->OFF, Qt::LeftButton);

    // Another ROM while off: black, read from no file, upper light on.
    v.p->SeleccionarRom(1);
    QCOMPARE(modulo().ImagenNegra, 1);
    QCOMPARE(ColorDe(v.p->Graf_Imagen), Negro);
    QVERIFY(v.p->BotonARR->isVisible());

    // A factor shows the black screen until the next selection.
    QTest::mouseClick(v.p->X2, Qt::LeftButton);
    v.VerificarFactor(2);
    QCOMPARE(ColorDe(v.p->Graf_Imagen), Negro);
    v.p->SeleccionarRom(0);
    v.p->SeleccionarRom(1);
    QCOMPARE(ColorDe(v.p->Graf_Imagen), Verde);
    QCOMPARE(ColorDe(aumento()->Imagen), Verde);
}

void PruebaZoom::aumentoPorFactor_data()
{
    QTest::addColumn<int>("factor");
    QTest::addColumn<QSize>("tamano"); // twips; invalid: nothing shows
    QTest::newRow("x2") << 2 << QSize(3495, 2835);
    QTest::newRow("x3") << 3 << QSize(4335, 3315);
    QTest::newRow("x4") << 4 << QSize(5035, 3780);
    QTest::newRow("x5") << 5 << QSize(5760, 4290);
    QTest::newRow("off") << 0 << QSize();
}

void PruebaZoom::aumentoPorFactor()
{
    QFETCH(int, factor);
    QFETCH(QSize, tamano);
    Ventana v;
    v.Abrir();
    if (QTest::currentTestFailed())
        return;
    v.p->SeleccionarRom(1);
    if (factor == 0)
        v.p->Menu_OFF->trigger();
    else
        v.p->ElegirFactorZoom(factor);
    Aumento *lupa = aumento();
    QWidget *captura = v.p->Graf_Imagen;

    // The middle button shows nothing.
    Raton(captura, QEvent::MouseButtonPress, Qt::MiddleButton, Qt::MiddleButton);
    QVERIFY(!lupa->isVisible());
    Raton(captura, QEvent::MouseButtonRelease, Qt::MiddleButton, Qt::NoButton);

    Raton(captura, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    if (!tamano.isValid()) {
        QVERIFY(!lupa->isVisible());
        return;
    }
    QVERIFY(lupa->isVisible());
    const QSize esperado(Twips(tamano.width()), Twips(tamano.height()));
    QCOMPARE(lupa->size(), esperado);
    QCOMPARE(lupa->Imagen->geometry(), QRect(QPoint(0, 0), esperado));
    QCOMPARE(ColorDe(lupa->Imagen), Verde);
    QVERIFY((lupa->geometry().center() - v.p->geometry().center()).manhattanLength() <= 2);

    // Released far away, over the magnifier: it goes.
    Raton(captura, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, QPoint(-200, 300));
    QVERIFY(!lupa->isVisible());
}

void PruebaZoom::menuDeLaCaptura()
{
    Ventana v;
    v.Abrir();
    if (QTest::currentTestFailed())
        return;
    v.p->SeleccionarRom(0);
    const QStringList esperados{"Zoom x&2", "Zoom x&3", "Zoom x&4", "Zoom x&5", "&OFF"};
    QLabel *captura = v.p->Graf_Imagen;

    QWidget *menu = nullptr;
    QCOMPARE(MenuMostrado([&] { Raton(captura, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton); },
                          &menu),
             esperados);
    QCOMPARE(menu, v.p->Menu_Graf_Imagen);
    Raton(captura, QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton);

    // The right button while the left one holds the magnifier: no menu.
    Raton(captura, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    QVERIFY(aumento()->isVisible());
    QVERIFY(MenuMostrado([&] {
                Raton(captura, QEvent::MouseButtonPress, Qt::RightButton, Qt::LeftButton | Qt::RightButton);
            }).isEmpty());
    Raton(captura, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    QVERIFY(!aumento()->isVisible());

    // On the frame outside the screen, also while off hides the snapshot.
    QTest::mouseClick(v.p->OFF, Qt::LeftButton);
    QVERIFY(!captura->isVisible());
    QCOMPARE(MenuMostrado(
                 [&] { Raton(v.p->Graf_TV, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton); }),
             esperados);
    Raton(v.p->Graf_TV, QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton);

    // The items choose as the switches do.
    v.p->Menu_ZoomX4->trigger();
    v.VerificarFactor(4);
    QCOMPARE(ColorDe(captura), Rojo);
}

QTEST_MAIN(PruebaZoom)
#include "main_window_zoom.moc"
