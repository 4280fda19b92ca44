/*
 * Qt Test checks of the main window's widgets: the BotonImagen picture button's press and release
 * signals and look, the Portada form's size, mask, named children, places and stacking, the play
 * caption fitting every shipped language, the check box tick, the hidden dialog tile and the
 * Aumento window. Each slot builds its widgets afresh, and PruebaPareja tells a button's state by
 * the colour it paints, red when released and blue when pressed. When FuenteQueFalta returns a
 * name, initTestCase skips the whole class, and the skip message reports that name as not
 * installed.
 */
#include "core/Idioma.h"
#include "core/Modulo.h"
#include "main_window/Aumento.h"
#include "main_window/Portada.h"
#include "main_window/VistaTextos.h"
#include "shared_windows/BotonImagen.h"
#include "shared_windows/Recursos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

#include "ayuda_pruebas.h"

class FormularioPortada : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void boton_una_accion_por_pulsacion_data();
    void boton_una_accion_por_pulsacion();
    void boton_desactivado_no_hace_nada();
    void boton_apagado_sin_repintar();
    void portada_forma_y_lugares_data();
    void portada_forma_y_lugares();
    void portada_controles_con_nombre();
    void portada_caption_de_jugar_entero_data();
    void portada_caption_de_jugar_entero();
    void portada_casilla_con_marca_visible();
    void portada_sin_fondo_visible();
    void aumento_ventana_y_negro();

private:
    static QPixmap color(QColor c, QSize tam = QSize(30, 10))
    {
        QPixmap p(tam);
        p.fill(c);
        return p;
    }
};

// A pair on a window, driven through the window so that Qt's own mouse grab
// decides where the release goes.
struct PruebaPareja {
    // Parent of the button, so the button is deleted with it; the tests send mouse events to its
    // window handle.
    QWidget ventana;
    BotonImagen *boton;

    PruebaPareja()
    {
        ventana.resize(200, 100);
        // At (10,10) and 30x10, the button covers window points 10..39 across and 10..19 down.
        boton = new BotonImagen(QStringLiteral("Prueba2"), QStringLiteral("Prueba1"), &ventana);
        boton->setGeometry(10, 10, 30, 10);
        // The checks below read red as the released look and blue as the pressed one.
        boton->setPixmaps(pixel(Qt::red), pixel(Qt::blue));
        ventana.show();
    }
    static QPixmap pixel(QColor c)
    {
        QPixmap p(30, 10);
        p.fill(c);
        return p;
    }
    // Grabs the button's own rendering and reads (5,5), inside its 30x10 picture, so the window
    // around it cannot change the answer.
    QColor colorMostrado() { return boton->grab().toImage().pixelColor(5, 5); }
};

void FormularioPortada::initTestCase()
{
    // QSKIP in initTestCase skips every slot of the class.
    if (const QString falta = FuenteQueFalta(); !falta.isEmpty())
        QSKIP(qPrintable(falta + QStringLiteral(" is not installed")));
}

void FormularioPortada::boton_una_accion_por_pulsacion_data()
{
    QTest::addColumn<Qt::MouseButton>("boton");
    QTest::addColumn<QPoint>("soltarEn");
    // Window coordinates: dentro (20,15) is inside the button's 10..39 by 10..19 area, fuera
    // (150,80) well outside it.
    const QPoint dentro(20, 15), fuera(150, 80);
    QTest::newRow("izquierdo dentro") << Qt::LeftButton << dentro;
    QTest::newRow("izquierdo fuera") << Qt::LeftButton << fuera;
    QTest::newRow("derecho dentro") << Qt::RightButton << dentro;
    QTest::newRow("derecho fuera") << Qt::RightButton << fuera;
    QTest::newRow("central dentro") << Qt::MiddleButton << dentro;
    QTest::newRow("central fuera") << Qt::MiddleButton << fuera;
}

void FormularioPortada::boton_una_accion_por_pulsacion()
{
    QFETCH(Qt::MouseButton, boton);
    QFETCH(QPoint, soltarEn);
    PruebaPareja p;
    QVERIFY(QTest::qWaitForWindowExposed(&p.ventana));
    QSignalSpy presionado(p.boton, &BotonImagen::presionado);
    QSignalSpy soltado(p.boton, &BotonImagen::soltado);
    QWindow *w = p.ventana.windowHandle();

    QCOMPARE(p.colorMostrado(), QColor(Qt::red));
    // Window point (15,15) is (5,5) in the button, so the press lands on it.
    QTest::mousePress(w, boton, {}, QPoint(15, 15));
    QCOMPARE(presionado.count(), 1);
    QCOMPARE(presionado.at(0).at(0).value<Qt::MouseButton>(), boton);
    QVERIFY(p.boton->estaPresionado());
    QVERIFY(p.boton->isVisible());
    QCOMPARE(p.colorMostrado(), QColor(Qt::blue));
    QCOMPARE(soltado.count(), 0);

    // The release goes to the grabbing button even when outside it, so both dentro and fuera rows
    // expect exactly one soltado.
    QTest::mouseMove(w, soltarEn);
    QTest::mouseRelease(w, boton, {}, soltarEn);
    QCOMPARE(soltado.count(), 1);
    QCOMPARE(soltado.at(0).at(0).value<Qt::MouseButton>(), boton);
    QVERIFY(!p.boton->estaPresionado());
    QCOMPARE(p.colorMostrado(), QColor(Qt::red));

    // A stray release later is no second action.
    QTest::mouseRelease(w, boton, {}, QPoint(15, 15));
    // The button is no longer pressed, so a release it did not start adds nothing.
    QCOMPARE(soltado.count(), 1);
}

void FormularioPortada::boton_desactivado_no_hace_nada()
{
    PruebaPareja p;
    QVERIFY(QTest::qWaitForWindowExposed(&p.ventana));
    // Disabled before the press: no signals and the released look throughout.
    p.boton->setEnabled(false);
    QSignalSpy presionado(p.boton, &BotonImagen::presionado);
    QSignalSpy soltado(p.boton, &BotonImagen::soltado);
    QWindow *w = p.ventana.windowHandle();
    QTest::mousePress(w, Qt::LeftButton, {}, QPoint(15, 15));
    QCOMPARE(p.colorMostrado(), QColor(Qt::red));
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(15, 15));
    QCOMPARE(presionado.count(), 0);
    QCOMPARE(soltado.count(), 0);

    // Switched off in the middle of a press: released look, no action.
    p.boton->setEnabled(true);
    QTest::mousePress(w, Qt::LeftButton, {}, QPoint(15, 15));
    // Disabled between press and release: no soltado, and the look returns to released.
    p.boton->setEnabled(false);
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(15, 15));
    QCOMPARE(soltado.count(), 0);
    QCOMPARE(p.colorMostrado(), QColor(Qt::red));
}

// Switched off and on again, as every ROM list build does, a picture button
// looks the same: nothing of it is painted again.
void FormularioPortada::boton_apagado_sin_repintar()
{
    // Counts paint events reaching the button; returning false lets each through, so painting
    // itself is unchanged.
    struct Pintadas : QObject {
        int n = 0;
        bool eventFilter(QObject *, QEvent *evento) override
        {
            n += evento->type() == QEvent::Paint;
            return false;
        }
    } pintadas;
    PruebaPareja p;
    QVERIFY(QTest::qWaitForWindowExposed(&p.ventana));
    // Flushes the paints of the first show before the filter goes in, so only paints caused by the
    // toggling are counted.
    QCoreApplication::processEvents();
    p.boton->installEventFilter(&pintadas);
    p.boton->setEnabled(false);
    QCoreApplication::processEvents();
    p.boton->setEnabled(true);
    QCoreApplication::processEvents();
    QCOMPARE(pintadas.n, 0);
    p.boton->removeEventFilter(&pintadas);
    // Checked after removing the filter: this grab paints, and the look must still be red.
    QCOMPARE(p.colorMostrado(), QColor(Qt::red));
}

// Places are relative to the parent column, and an X5 or Graf_Imagen is measured inside Graf_TV,
// not the form.
void FormularioPortada::portada_forma_y_lugares_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("padre");
    QTest::addColumn<QRect>("lugar");
    // Twips divided by 15.
    QTest::newRow("Lista1") << "Lista1"
                            << "Portada" << QRect(8, 88, 153, 172);
    QTest::newRow("Combo1") << "Combo1"
                            << "Portada" << QRect(32, 280, 129, 22);
    QTest::newRow("Combo2") << "Combo2"
                            << "Portada" << QRect(32, 304, 129, 22);
    QTest::newRow("Graf_TV") << "Graf_TV"
                             << "Portada" << QRect(168, 72, 232, 224);
    QTest::newRow("X5") << "X5"
                        << "Graf_TV" << QRect(96, 200, 13, 8);
    QTest::newRow("Graf_Imagen") << "Graf_Imagen"
                                 << "Graf_TV" << QRect(20, 21, 192, 144);
    QTest::newRow("TXT_Info") << "TXT_Info"
                              << "Graf_TV" << QRect(48, 1, 139, 14);
    QTest::newRow("WEB1") << "WEB1"
                          << "Graf_TV" << QRect(0, 208, 32, 14);
    // From (-168,-160) at 197x197 the tile reaches only (0,0)-(28,36) of the window, the corner
    // portada_sin_fondo_visible compares.
    QTest::newRow("Fondo") << "Fondo"
                           << "Portada" << QRect(-168, -160, 197, 197);
    QTest::newRow("Editor") << "Editor"
                            << "Portada" << QRect(8, 72, 393, 269);
    QTest::newRow("Flecha2") << "Flecha2"
                             << "Portada" << QRect(376, 344, 31, 31);
    QTest::newRow("Menos2a") << "Menos2a"
                             << "Portada" << QRect(10, 284, 18, 18);
    // As wide as the play button above it.
    QTest::newRow("TXT_Boton") << "TXT_Boton"
                               << "Portada" << QRect(166, 360, 36, 14);
    // Released 255 wide, pressed 270: the pair covers both.
    QTest::newRow("Boton5b") << "Boton5b"
                             << "Portada" << QRect(300, 339, 18, 8);
}

// Each row also rechecks the form itself: 411x381, a mask whose bounds cover all of it, and no
// frame.
void FormularioPortada::portada_forma_y_lugares()
{
    QFETCH(QString, nombre);
    QFETCH(QString, padre);
    QFETCH(QRect, lugar);
    Portada portada;
    QCOMPARE(portada.size(), QSize(411, 381));
    QCOMPARE(portada.mask().boundingRect(), QRect(0, 0, 411, 381));
    QVERIFY(portada.windowFlags() & Qt::FramelessWindowHint);
    // findChild searches the whole tree, so children of Graf_TV are found by name too.
    auto *control = portada.findChild<QWidget *>(nombre);
    QVERIFY2(control, qPrintable(nombre));
    QCOMPARE(control->parentWidget()->objectName(), padre);
    QCOMPARE(control->geometry(), lugar);
}

void FormularioPortada::portada_controles_con_nombre()
{
    Portada portada;
    const QStringList nombres = {"Fondo",
                                 "Picture1",
                                 "Titulo1",
                                 "Graf_TV",
                                 "Graf_Imagen",
                                 "X2",
                                 "X3",
                                 "X4",
                                 "X5",
                                 "OFF",
                                 "Boton",
                                 "BotonARR",
                                 "BotonABJ",
                                 "Shape1",
                                 "Shape2",
                                 "Combo1",
                                 "Combo2",
                                 "Lista1",
                                 "IMGDescripcionLarga",
                                 "Editor",
                                 "Check1",
                                 "TXT_Info",
                                 "TXT_InfoRoms",
                                 "TXT_Boton",
                                 "TXT_dB",
                                 "WEB1",
                                 "WEB2",
                                 "TXT_Describir",
                                 "TXT_Borrar",
                                 "TXT_Configurar",
                                 "TXT_Opciones",
                                 "TXT_Utilidades",
                                 "TXT_AcercaDe",
                                 "TXT_VerAyuda",
                                 "TXT_VerConfig",
                                 "TXT_Ayuda",
                                 "TXT_FAQ",
                                 "Boton1b",
                                 "Boton2b",
                                 "Boton3b",
                                 "Boton4b",
                                 "Boton5b",
                                 "Boton6b",
                                 "BotonA2",
                                 "BotonB2",
                                 "JugarB1",
                                 "D1",
                                 "E1",
                                 "BotonC2",
                                 "BotonD2",
                                 "FlechaE2",
                                 "Edit2",
                                 "BlocDeNotas2",
                                 "Menos2a",
                                 "Menos2b",
                                 "Flecha2",
                                 "Menu_Lista1",
                                 "Menu_Describir",
                                 "Menu_Borrar",
                                 "Menu_Parametros",
                                 "Menu_Graf_Imagen",
                                 "Menu_ZoomX2",
                                 "Menu_ZoomX3",
                                 "Menu_ZoomX4",
                                 "Menu_ZoomX5",
                                 "Menu_OFF"};
    // Each name must be set as an objectName somewhere under the form, menus and actions included,
    // since findChild<QObject *> matches any object.
    for (const QString &nombre : nombres)
        QVERIFY2(portada.findChild<QObject *>(nombre), qPrintable(nombre));

    // The pressed picture of each pair has its own name, shown here for three pairs.
    QCOMPARE(portada.Boton1b->nombrePresionado(), QStringLiteral("Boton1a"));
    QCOMPARE(portada.JugarB1->nombrePresionado(), QStringLiteral("JugarB2"));
    QCOMPARE(portada.Flecha2->nombrePresionado(), QStringLiteral("Flecha1"));
    QCOMPARE(portada.TXT_Info->text(), QStringLiteral("Ninguna ROM encontrada"));
    QCOMPARE(portada.TXT_InfoRoms->text(), QStringLiteral("..."));
    QCOMPARE(portada.Menu_Parametros->text(), QStringLiteral("&Añadir parámetros específicos"));
    QVERIFY(!portada.Combo1->isEditable());
    {
        // The ROM list shows its entries in the order it is given them.
        portada.Lista1->Llenar({"b", "A", "a"});
        // Llenar does not sort: "b", "A", "a" stay in that order; Vaciar afterward leaves the list
        // empty again.
        const QAbstractItemModel *modelo = portada.Lista1->model();
        QCOMPARE(modelo->rowCount(), 3);
        QCOMPARE(modelo->index(0, 0).data().toString(), QStringLiteral("b"));
        QCOMPARE(modelo->index(2, 0).data().toString(), QStringLiteral("a"));
        portada.Lista1->Vaciar();
    }
    QVERIFY(portada.IMGDescripcionLarga->isHidden());

    // This window's own exit arrow, not the dialogs' pair of the same name;
    // a picture the skin lacks is simply empty.
    QCOMPARE(portada.Flecha2->pixmapSuelto().size(), QSize(31, 31));
    // An unknown skin name yields a null pixmap rather than an error, which a button shows as
    // empty.
    QVERIFY(PixmapSkin(QStringLiteral("NoExiste")).isNull());

    // Stacking: the viewer above the lists, the lower OFF light above the frame.
    const QObjectList hijos = portada.children();
    QVERIFY(hijos.indexOf(portada.Editor) > hijos.indexOf(portada.Lista1));
    QVERIFY(hijos.indexOf(portada.Editor) > hijos.indexOf(portada.Boton1b));
    QVERIFY(hijos.indexOf(portada.BotonABJ) > hijos.indexOf(portada.Graf_TV));

    // A picture of the form as it looks once the start-up has hidden the
    // viewer and the OFF lights, saved where KELV_SCREENSHOT says.
    const QByteArray captura = qgetenv("KELV_SCREENSHOT");
    // Only when KELV_SCREENSHOT is set; otherwise nothing is shown or saved.
    if (!captura.isEmpty()) {
        for (QWidget *w :
             {static_cast<QWidget *>(portada.Editor), static_cast<QWidget *>(portada.FlechaE2),
              static_cast<QWidget *>(portada.Edit2), static_cast<QWidget *>(portada.BlocDeNotas2),
              static_cast<QWidget *>(portada.BotonARR), static_cast<QWidget *>(portada.BotonABJ)})
            w->hide();
        portada.Lista1->Llenar({"Primera ROM", "Segunda ROM"});
        portada.show();
        QVERIFY(QTest::qWaitForWindowExposed(&portada));
        QVERIFY(portada.grab().save(QString::fromLocal8Bit(captura)));
    }
}

void FormularioPortada::portada_caption_de_jugar_entero_data()
{
    QTest::addColumn<QString>("texto");
    QTest::newRow("no emulator") << QStringLiteral("-----");
    const QStringList archivos = IdiomasDistribuidos();
    // At least two language files must ship, or the per-language rows prove little.
    QVERIFY(archivos.size() >= 2);
    for (const QString &archivo : archivos) {
        // A file that fails to load gives no module and fails the data slot with the file's name.
        const std::unique_ptr<Modulo> m = ModuloDeIdioma(archivo);
        QVERIFY2(m, qPrintable(archivo));
        // Two rows per language, named by file, both captions the play label may carry.
        QTest::addRow("%s TXT_Jugar", qPrintable(archivo)) << m->TXT_Jugar;
        QTest::addRow("%s TXT_Cargar", qPrintable(archivo)) << m->TXT_Cargar;
    }
}

void FormularioPortada::portada_caption_de_jugar_entero()
{
    // Every play caption of every shipped language shows whole, centred
    // under the play button.
    QFETCH(QString, texto);
    Portada portada;
    QLabel *caption = portada.TXT_Boton;
    caption->setText(texto);
    // The pixel width the caption's font needs for the text; it must not exceed the label's 36 px.
    const int ancho = QFontMetrics(caption->font()).horizontalAdvance(texto);
    QVERIFY2(
        ancho <= caption->width(),
        qPrintable(QStringLiteral("%1 needs %2 px, has %3").arg(texto).arg(ancho).arg(caption->width())));
    QVERIFY(caption->alignment() & Qt::AlignHCenter);
    // Centres may differ by 1 px, allowing for halves lost when an odd width is split.
    QVERIFY(qAbs(caption->geometry().center().x() - portada.JugarB1->geometry().center().x()) <= 1);
}

void FormularioPortada::portada_casilla_con_marca_visible()
{
    // The catalogue view box: its text colour stays white, and its tick
    // shows dark on the white box.
    Portada portada;
    QCheckBox *casilla = portada.Check1;
    // White text on the window, checked through the palette rather than pixels.
    QCOMPARE(casilla->palette().color(QPalette::WindowText), QColor(Qt::white));
    const QImage sinMarca = casilla->grab().toImage();
    casilla->setChecked(true);
    const QImage conMarca = casilla->grab().toImage();
    QCOMPARE(conMarca.size(), sinMarca.size());
    // Counts pixels that changed when ticked and grew darker by at least 128 grey levels, e.g.
    // white 255 to 100; six or more means a dark tick shows.
    int marca = 0;
    for (int y = 0; y < conMarca.height(); ++y)
        for (int x = 0; x < conMarca.width(); ++x)
            if (conMarca.pixel(x, y) != sinMarca.pixel(x, y)
                && qGray(sinMarca.pixel(x, y)) - qGray(conMarca.pixel(x, y)) >= 128)
                ++marca;
    QVERIFY2(marca >= 6, qPrintable(QString::number(marca)));
}

void FormularioPortada::portada_sin_fondo_visible()
{
    // The dialogs' tile keeps its picture but never shows on the main
    // window: the window's own background is whole in its corner.
    Portada portada;
    // The tile keeps its 197x197 picture even though it is never visible on this window.
    QCOMPARE(portada.Fondo->pixmap().size(), QSize(197, 197));
    portada.show();
    QVERIFY(QTest::qWaitForWindowExposed(&portada));
    QVERIFY(!portada.Fondo->isVisible());
    const QImage captura = portada.grab().toImage();
    const QImage piel = PixmapSkin(QString::fromLatin1(Portada::NombreFondoVentana)).toImage();
    // The tile's rectangle clipped to the window, (0,0)-(28,36); every pixel there must match the
    // window's skin picture.
    const QRect esquina = portada.Fondo->geometry() & portada.rect();
    QVERIFY(!esquina.isEmpty());
    for (int y = esquina.top(); y <= esquina.bottom(); ++y)
        for (int x = esquina.left(); x <= esquina.right(); ++x)
            QCOMPARE(captura.pixelColor(x, y), piel.pixelColor(x, y));
}

void FormularioPortada::aumento_ventana_y_negro()
{
    // Aumento must be frameless and not modal.
    Aumento aumento;
    QVERIFY(aumento.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(!aumento.isModal());
    QCOMPARE(aumento.Negro->objectName(), QStringLiteral("Negro"));
    QCOMPARE(aumento.Negro->pixmap().size(), QSize(194, 146));
    QCOMPARE(aumento.Negro->pixmap().toImage().pixelColor(100, 70), QColor(Qt::black));
    // Negro sits at or below the bottom edge, out of sight until moved.
    QVERIFY(aumento.Negro->y() >= aumento.height());
    aumento.resize(384, 286);
    aumento.show();
    QVERIFY(QTest::qWaitForWindowExposed(&aumento));
    // After resizing, Imagen covers the whole window and scales its picture to it.
    QCOMPARE(aumento.Imagen->geometry(), QRect(0, 0, 384, 286));
    QVERIFY(aumento.Imagen->hasScaledContents());
}

// Runs every FormularioPortada slot; the moc include serves the Q_OBJECT class declared in this
// file.
QTEST_MAIN(FormularioPortada)
#include "main_window_formulario.moc"
