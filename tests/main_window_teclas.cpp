// The ROM list's keys and mouse, its pop-up menu and the long-name tip, on
// a shown main window. Launches run a stand-in emulator that records each
// run in a log.
#include "core/Idioma.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QtTest>

#include "ayuda_roms.h"

namespace {

const QString Largo =
    QStringLiteral("A very long description of a game that is much wider than the list can show");

struct Ventana : EscenarioRoms {
    QString log;

    // A shown main window over entries `entradas` (files of the same names
    // in the ROM folder) and an emulator script that logs its runs.
    void Abrir(const QStringList &entradas)
    {
        Preparar("Parametros especificos\r\n'\r\nNES\r\n'\r\n[END\r\n", QStringLiteral("NES"),
                 QStringLiteral("Nestopia"), 0, entradas);
        if (QTest::currentTestFailed())
            return;
        CrearRoms(entradas);
        log = programa + QStringLiteral("runs.log");
        const QString emu = programa + QStringLiteral("emu.sh");
        QVERIFY(!Guion(emu, "echo \"$@\" >> '" + log.toUtf8() + "'").isEmpty());
        modulo().EmuEXE[0][1] = QStringLiteral("EXE=") + emu;
        p->show();
        QVERIFY(QTest::qWaitForWindowExposed(p));
        p->activateWindow();
        p->Lista1->setFocus();
        p->SeleccionarRom(0);
    }

    int Ejecuciones() const
    {
        QFile f(log);
        if (!f.open(QIODevice::ReadOnly))
            return 0;
        return int(f.readAll().count('\n'));
    }

    QWidget *vista() const { return p->Lista1->viewport(); }
    QPoint centroFila(int fila) const
    {
        // Near the left edge, where every entry has ink.
        return QPoint(5, p->Lista1->RectFila(fila).center().y());
    }
};

} // namespace

class PruebaTeclas : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { DescargarFormularios(); }
    void menuConSusTresTitulos();
    void lanzaUnaVez_data();
    void lanzaUnaVez();
    void ordenesDeLaLista_data();
    void ordenesDeLaLista();
    void teclasDeMovimiento_data();
    void teclasDeMovimiento();
    void descripcionLarga();
    void sinBarraHorizontal_data();
    void sinBarraHorizontal();
    void nombreComoTextoPlano();
};

void PruebaTeclas::menuConSusTresTitulos()
{
    Ventana v;
    v.Abrir({"a.nes", "b.nes", "c.nes"});
    if (QTest::currentTestFailed())
        return;
    QVERIFY(QDir().mkpath(v.programa + QStringLiteral("LNG")));
    QVERIFY(QFile::copy(DirectorioDatos() + QStringLiteral("/LNG/KV-ENG.LNG"),
                        v.programa + QStringLiteral("LNG/KV-ENG.LNG")));
    modulo().ArchivoIdioma = QStringLiteral("KV-ENG.LNG");
    QVERIFY(v.p->Textos());
    const QStringList esperados{"Describe the ROM", "Delete the ROM", "ROM parameters"};

    // A right press on another entry opens the menu and leaves the
    // selection where it was.
    QWidget *menu = nullptr;
    QCOMPARE(MenuMostrado(
                 [&] {
                     Raton(v.vista(), QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton,
                           v.centroFila(2));
                 },
                 &menu),
             esperados);
    QCOMPARE(menu, v.p->Menu_Lista1);
    Raton(v.vista(), QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, v.centroFila(2));
    QCOMPARE(v.Seleccion(), QStringLiteral("a.nes"));
    QCOMPARE(v.p->Lista1->FilaActual(), 0);

    // The same menu from the long-name tip, whatever is under it.
    QCOMPARE(MenuMostrado([&] { PulsarYSoltar(v.p->IMGDescripcionLarga, Qt::RightButton); }), esperados);

    // Nothing selected: no menu.
    v.p->Lista1->clearSelection();
    QVERIFY(MenuMostrado([&] {
                Raton(v.vista(), QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, v.centroFila(1));
            }).isEmpty());
    QVERIFY(!v.p->Lista1->selectionModel()->hasSelection());
}

void PruebaTeclas::lanzaUnaVez_data()
{
    QTest::addColumn<QString>("como");
    QTest::newRow("Enter") << "enter";
    QTest::newRow("keypad Enter") << "keypad";
    QTest::newRow("double click") << "doble";
    QTest::newRow("double click on the tip") << "tip";
    QTest::newRow("Enter on the tip") << "tipenter";
}

void PruebaTeclas::lanzaUnaVez()
{
    QFETCH(QString, como);
    Ventana v;
    v.Abrir({"a.nes", "b.nes"});
    if (QTest::currentTestFailed())
        return;
    QSignalSpy lanzamientos(v.p, &Portada::jugarDesdeListaRoms);
    v.p->SeleccionarRom(1);

    if (como == QLatin1String("enter")) {
        QTest::keyClick(v.p->Lista1, Qt::Key_Return);
    } else if (como == QLatin1String("keypad")) {
        QTest::keyClick(v.p->Lista1, Qt::Key_Enter, Qt::KeypadModifier);
    } else if (como == QLatin1String("doble")) {
        QTest::mouseDClick(v.vista(), Qt::LeftButton, Qt::NoModifier, v.centroFila(1));
    } else {
        // The tip over the selected entry, as a hover leaves it.
        v.p->IndiceBajoRaton = 1;
        v.p->IMGDescripcionLarga->show();
        v.p->IMGDescripcionLarga->raise();
        if (como == QLatin1String("tip")) {
            QTest::mouseDClick(v.p->IMGDescripcionLarga, Qt::LeftButton);
        } else {
            v.p->IMGDescripcionLarga->setFocus();
            QTest::keyClick(v.p->IMGDescripcionLarga, Qt::Key_Return);
        }
    }
    QCOMPARE(lanzamientos.count(), 1);
    QTRY_COMPARE(v.Ejecuciones(), 1);
    QFile f(v.log);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll().trimmed().endsWith("b.nes"));
    QTest::qWait(50);
    QCOMPARE(v.Ejecuciones(), 1);
}

void PruebaTeclas::ordenesDeLaLista_data()
{
    QTest::addColumn<QString>("orden");
    QTest::addColumn<QString>("titulo"); // the dialog the command opens
    QTest::newRow("Delete key") << "supr"
                                << "Delete ROM";
    QTest::newRow("Shift+Delete") << "shiftsupr"
                                  << "Delete ROM";
    QTest::newRow("Insert key") << "insert"
                                << "Msg_Descripcion0";
    QTest::newRow("menu: describe") << "menudescribir"
                                    << "Msg_Descripcion0";
    QTest::newRow("menu: delete") << "menuborrar"
                                  << "Delete ROM";
    QTest::newRow("menu: parameters") << "menuparametros"
                                      << "Msg_Parametros0";
    QTest::newRow("describe button") << "botondescribir"
                                     << "Msg_Descripcion0";
    QTest::newRow("delete button") << "botonborrar"
                                   << "Delete ROM";
}

void PruebaTeclas::ordenesDeLaLista()
{
    QFETCH(QString, orden);
    QFETCH(QString, titulo);
    Ventana v;
    v.Abrir({"a.nes", "b.nes"});
    if (QTest::currentTestFailed())
        return;
    QSignalSpy lanzamientos(v.p, &Portada::jugarDesdeListaRoms);
    const QByteArray antes = LeerBytes(v.rutaRom());

    const QStringList titulos = ConRespuestas(
        [&] {
            if (orden == QLatin1String("supr"))
                QTest::keyClick(v.p->Lista1, Qt::Key_Delete);
            else if (orden == QLatin1String("shiftsupr"))
                QTest::keyClick(v.p->Lista1, Qt::Key_Delete, Qt::ShiftModifier);
            else if (orden == QLatin1String("insert"))
                QTest::keyClick(v.p->Lista1, Qt::Key_Insert);
            else if (orden == QLatin1String("menudescribir"))
                v.p->Menu_Describir->trigger();
            else if (orden == QLatin1String("menuborrar"))
                v.p->Menu_Borrar->trigger();
            else if (orden == QLatin1String("menuparametros"))
                v.p->Menu_Parametros->trigger();
            else if (orden == QLatin1String("botondescribir"))
                PulsarYSoltar(v.p->BotonA2);
            else
                PulsarYSoltar(v.p->BotonB2);
        },
        {[](QWidget *caja) {
            if (auto *pregunta = qobject_cast<QMessageBox *>(caja))
                Contestar(QMessageBox::No)(pregunta);
            else
                Volver()(caja);
        }});

    QCOMPARE(titulos, QStringList{titulo});
    QCOMPARE(LeerBytes(v.rutaRom()), antes);
    QVERIFY(QFileInfo::exists(v.carpetaRoms + QStringLiteral("a.nes")));
    QCOMPARE(v.Entradas(), (QStringList{"a.nes", "b.nes"}));
    QCOMPARE(lanzamientos.count(), 0);
}

void PruebaTeclas::teclasDeMovimiento_data()
{
    // Keys pressed on the list from row `desde`; the row they leave current
    // (-2: a page down, see below); whether the list's handler ran.
    QTest::addColumn<int>("desde");
    QTest::addColumn<QList<int>>("teclas");
    QTest::addColumn<int>("fila");
    QTest::addColumn<bool>("manejada");
    QTest::newRow("Down") << 0 << QList<int>{Qt::Key_Down} << 1 << true;
    QTest::newRow("Up") << 5 << QList<int>{Qt::Key_Up} << 4 << true;
    QTest::newRow("Up on the first") << 0 << QList<int>{Qt::Key_Up} << 0 << false;
    QTest::newRow("Down on the last") << 33 << QList<int>{Qt::Key_Down} << 33 << false;
    QTest::newRow("End") << 0 << QList<int>{Qt::Key_End} << 33 << true;
    QTest::newRow("Home") << 33 << QList<int>{Qt::Key_Home} << 0 << true;
    QTest::newRow("Page Down") << 0 << QList<int>{Qt::Key_PageDown} << -2 << true;
    QTest::newRow("Page Down then Up") << 0 << QList<int>{Qt::Key_PageDown, Qt::Key_PageUp} << 0 << true;
    QTest::newRow("a letter, either case") << 0 << QList<int>{Qt::Key_P} << 31 << true;
    QTest::newRow("a longer start") << 0 << QList<int>{Qt::Key_P, Qt::Key_A, Qt::Key_N} << 32 << true;
    QTest::newRow("a letter no entry starts with") << 3 << QList<int>{Qt::Key_Q} << 3 << false;
    QTest::newRow("F2 edits nothing") << 2 << QList<int>{Qt::Key_F2} << 2 << false;
}

void PruebaTeclas::teclasDeMovimiento()
{
    QFETCH(int, desde);
    QFETCH(QList<int>, teclas);
    QFETCH(int, fila);
    QFETCH(bool, manejada);
    QStringList entradas;
    for (int i = 0; i < 30; ++i)
        entradas << QStringLiteral("a%1.nes").arg(i, 2, 10, QLatin1Char('0'));
    entradas << QStringLiteral("b.nes") << QStringLiteral("Pac.nes") << QStringLiteral("pang.nes")
             << QStringLiteral("z.nes");
    Ventana v;
    v.Abrir(entradas);
    if (QTest::currentTestFailed())
        return;
    VistaTextos *lista = v.p->Lista1;
    QSignalSpy lanzamientos(v.p, &Portada::jugarDesdeListaRoms);
    v.p->SeleccionarRom(desde);
    v.p->TXT_Info->setText(QStringLiteral("-"));

    for (const int tecla : teclas)
        QTest::keyClick(lista, Qt::Key(tecla));

    const int actual = lista->FilaActual();
    if (fila == -2) {
        // A page down goes beyond the next row and stays in sight.
        QVERIFY2(actual > desde + 1, qPrintable(QString::number(actual)));
        QVERIFY(lista->viewport()->rect().contains(lista->RectFila(actual)));
        fila = actual;
    }
    QCOMPARE(actual, fila);
    QCOMPARE(v.Seleccion(), entradas.at(fila));
    // The list's handler ran whenever the row moved: the information line
    // names the entry.
    if (!manejada)
        QCOMPARE(v.p->TXT_Info->text(), QStringLiteral("-"));
    else
        QVERIFY2(v.p->TXT_Info->text().startsWith(entradas.at(fila)), qPrintable(v.p->TXT_Info->text()));
    // No editor, no launch, the entries as they were.
    QVERIFY(lista->findChildren<QLineEdit *>().isEmpty());
    QCOMPARE(v.Entradas(), entradas);
    QCOMPARE(lanzamientos.count(), 0);
}

void PruebaTeclas::descripcionLarga()
{
    Ventana v;
    v.Abrir({"a.nes", "b.nes"});
    if (QTest::currentTestFailed())
        return;
    QSignalSpy lanzamientos(v.p, &Portada::jugarDesdeListaRoms);
    VistaTextos *lista = v.p->Lista1;
    ImagenClic *tip = v.p->IMGDescripcionLarga;
    lista->Insertar(lista->Cuenta(), Largo);

    // A short entry: no tip; the long one: the whole text over its row.
    Raton(v.vista(), QEvent::MouseMove, Qt::NoButton, Qt::NoButton, v.centroFila(0));
    QCOMPARE(v.p->IndiceBajoRaton, 0);
    QVERIFY(!tip->isVisible());
    Raton(v.vista(), QEvent::MouseMove, Qt::NoButton, Qt::NoButton, v.centroFila(2));
    QCOMPARE(v.p->IndiceBajoRaton, 2);
    QVERIFY(tip->isVisible());
    QCOMPARE(tip->text(), Largo);
    const QRect fila = lista->RectFila(2);
    const int arribaFila = v.vista()->mapTo(v.p, fila.topLeft()).y();
    QCOMPARE(tip->x(), lista->x() + 3);
    QVERIFY2(qAbs(tip->y() - arribaFila) <= 2, qPrintable(QString::number(tip->y() - arribaFila)));
    QCOMPARE(tip->width(), QFontMetrics(v.p->font()).horizontalAdvance(Largo) + 3);
    QVERIFY(tip->width() > lista->width());

    // Below the last row, inside the list: the nearest entry, the last.
    Raton(v.vista(), QEvent::MouseMove, Qt::NoButton, Qt::NoButton, QPoint(5, v.vista()->height() - 2));
    QCOMPARE(v.p->IndiceBajoRaton, 2);
    QVERIFY(tip->isVisible());

    // A click on the tip selects the entry under it and gives the list the
    // focus.
    QCOMPARE(v.Seleccion(), QStringLiteral("a.nes"));
    v.p->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(v.p));
    tip->setFocus();
    QTest::mouseClick(tip, Qt::LeftButton);
    QCOMPARE(v.Seleccion(), Largo);
    QVERIFY(lista->hasFocus());

    // A list change hides the tip; a click that comes later selects
    // nothing that is no longer there.
    lista->Quitar(2);
    QVERIFY(!tip->isVisible());
    v.p->SeleccionarRom(0);
    emit tip->clic();
    QCOMPARE(v.Seleccion(), QStringLiteral("a.nes"));

    // Back over a short entry, or over the window's background: hidden.
    lista->Insertar(lista->Cuenta(), Largo);
    Raton(v.vista(), QEvent::MouseMove, Qt::NoButton, Qt::NoButton, v.centroFila(2));
    QVERIFY(tip->isVisible());
    Raton(v.p, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, QPoint(v.p->width() - 2, v.p->height() / 2));
    QVERIFY(!tip->isVisible());
    QCOMPARE(lanzamientos.count(), 0);
}

void PruebaTeclas::sinBarraHorizontal_data()
{
    QTest::addColumn<int>("fila");
    QTest::newRow("long entry first") << 0;
    QTest::newRow("long entry in the middle") << 1;
    QTest::newRow("long entry last") << 2;
}

void PruebaTeclas::sinBarraHorizontal()
{
    // Wherever a long entry sorts, the list keeps all its height for rows
    // and shows no horizontal bar; the entry's row ends within the list in
    // an ellipsis: its last ink is three dots on the baseline, short of
    // the list's right edge.
    QFETCH(int, fila);
    QStringList entradas{"a.nes", "b.nes"};
    entradas.insert(fila, Largo);
    Ventana v;
    v.Abrir({"a.nes", "b.nes"});
    if (QTest::currentTestFailed())
        return;
    VistaTextos *lista = v.p->Lista1;
    QWidget *vista = v.vista();
    const int altoSinLargo = vista->height();
    lista->Llenar(entradas);
    QTest::qWait(20);

    QVERIFY(!lista->horizontalScrollBar()->isVisible());
    QCOMPARE(vista->height(), altoSinLargo);
    const QRect r = lista->RectFila(fila);
    QVERIFY2(r.right() < vista->width(),
             qPrintable(QStringLiteral("%1 of %2").arg(r.right()).arg(vista->width())));

    // The ink of the row: the dark text on the light list, whatever frame
    // the style draws around the current row.
    const QImage imagen = vista->grab(r).toImage();
    auto esTinta = [&imagen](int x, int y) { return qGray(imagen.pixel(x, y)) < 128; };
    QRect tinta;
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x)
            if (esTinta(x, y))
                tinta |= QRect(x, y, 1, 1);
    QVERIFY(tinta.isValid());
    QVERIFY2(tinta.right() < imagen.width() - 2, qPrintable(QString::number(tinta.right())));
    // The last few columns of ink are dots on one line: the ellipsis.
    const int puntos = QFontMetrics(lista->font()).horizontalAdvance(QChar(0x2026)) - 2;
    QRect final;
    for (int y = tinta.top(); y <= tinta.bottom(); ++y)
        for (int x = tinta.right() - puntos; x <= tinta.right(); ++x)
            if (esTinta(x, y))
                final |= QRect(x, y, 1, 1);
    QVERIFY2(final.height() <= 3, qPrintable(QStringLiteral("%1 rows").arg(final.height())));
}

void PruebaTeclas::nombreComoTextoPlano()
{
    // A file whose name looks like rich text: the information line and the
    // long-name tip show its characters, not large red text.
    const QString rojo =
        QStringLiteral("<font color=red size=6>A red name that is far wider than the list is.nes");
    Ventana v;
    v.Abrir({rojo, QStringLiteral("b.nes")});
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(v.Seleccion(), rojo);
    QVERIFY2(v.p->TXT_Info->text().startsWith(rojo), qPrintable(v.p->TXT_Info->text()));
    QVERIFY(!MuestraRojo(v.p->TXT_Info));

    Raton(v.vista(), QEvent::MouseMove, Qt::NoButton, Qt::NoButton, v.centroFila(0));
    ImagenClic *tip = v.p->IMGDescripcionLarga;
    QVERIFY(tip->isVisible());
    QCOMPARE(tip->text(), rojo);
    QVERIFY(!MuestraRojo(tip));
    QCOMPARE(tip->width(), QFontMetrics(v.p->font()).horizontalAdvance(rojo) + 3);
}

QTEST_MAIN(PruebaTeclas)
#include "main_window_teclas.moc"
