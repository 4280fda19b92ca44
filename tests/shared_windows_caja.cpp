// The message and input dialog: its four layouts, and what each way of
// leaving it answers and leaves in the shared results.
#include "core/Idioma.h"
#include "core/Modulo.h"
#include "shared_windows/BotonImagen.h"
#include "shared_windows/Caja.h"
#include "shared_windows/Conversion.h"
#include "shared_windows/Fuentes.h"

#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QtTest>

#include "ayuda_pruebas.h"

namespace {

// What the test does to the dialog once it shows.
enum Accion { Aceptar, AceptarSoltandoFuera, AceptarBotonDerecho, Enter, Volver, Escape, Cerrar, Borrar };

// Performs one way of leaving the dialog, finding its controls by object name; Borrar deletes the
// dialog itself, so the caller must not touch caja afterwards.
void Actuar(QWidget *caja, Accion accion)
{
    switch (accion) {
    case Aceptar:
        PulsarYSoltar(HijoLlamado(caja, "Aceptar2"));
        break;
    case AceptarSoltandoFuera:
        // The extra point places the release off the button; the results table expects the accept
        // to count anyway.
        PulsarYSoltar(HijoLlamado(caja, "Aceptar2"), Qt::LeftButton, QPoint(-40, 200));
        break;
    case AceptarBotonDerecho:
        PulsarYSoltar(HijoLlamado(caja, "Aceptar2"), Qt::RightButton);
        break;
    case Enter:
        QTest::keyClick(HijoLlamado(caja, "Casilla"), Qt::Key_Return);
        break;
    case Volver:
        PulsarYSoltar(HijoLlamado(caja, "Flecha2"));
        break;
    case Escape:
        QTest::keyClick(caja, Qt::Key_Escape);
        break;
    case Cerrar:
        caja->close();
        break;
    case Borrar:
        // Deleting while the modal loop runs checks that Mensaje copes with its dialog vanishing.
        delete caja;
        break;
    }
}

// Geometry in the parent's coordinates, or a null rectangle when no child has that name, so absent
// controls compare equal to an empty expected rectangle.
QRect Lugar(QWidget *caja, const char *nombre)
{
    QWidget *control = HijoLlamado(caja, nombre);
    return control ? control->geometry() : QRect();
}

// Every "Msg_" text of every shipped language file, with the file's name.
struct TextoAviso {
    QString archivo;
    QString clave;
    QString texto;
};

// Reads each shipped language file as UTF-8 split on CRLF; a file that will not open is skipped,
// and avisoCabe_data's count check fails if too few texts remain.
QList<TextoAviso> TextosAviso()
{
    QList<TextoAviso> textos;
    for (const QString &nombre : IdiomasDistribuidos()) {
        QFile f(DirectorioDatos() + QStringLiteral("/LNG/") + nombre);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QStringList lineas = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
        for (const QString &l : lineas) {
            // Only Msg_ lines of at least 21 characters carry text: the key is the first 18
            // characters with trailing dots removed, and the text starts at index 20.
            if (!l.startsWith(QLatin1String("Msg_")) || l.size() < 21)
                continue;
            QString clave = l.left(18);
            while (clave.endsWith(QLatin1Char('.')))
                clave.chop(1);
            // chopped(1) drops the line's last character, so a 22-character line yields a
            // one-character text.
            textos.append({nombre, clave, l.mid(20).chopped(1)});
        }
    }
    return textos;
}

// The pixels of the window that hold ink of the notice's text.
QList<QPoint> TintaDelAviso(const Caja &caja)
{
    // Renders only the label, with no background or children, onto a transparent image, so any
    // pixel with alpha above zero is ink of its text.
    QImage imagen(caja.Texto2->size(), QImage::Format_ARGB32_Premultiplied);
    imagen.fill(Qt::transparent);
    caja.Texto2->render(&imagen, QPoint(), QRegion(), QWidget::RenderFlags());
    QList<QPoint> tinta;
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x)
            if (qAlpha(imagen.pixel(x, y)) > 0)
                tinta << caja.Texto2->pos() + QPoint(x, y);
    return tinta;
}

} // namespace

// Each test drives Mensaje through ResponderSiguienteModal, which hands the shown dialog to a
// callback; checks inside it record what the dialog did before it is left.
class PruebaCaja : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void disposicion_data();
    void disposicion();
    void resultados_data();
    void resultados();
    void enterSoloEnLaCasilla_data();
    void enterSoloEnLaCasilla();
    void casillaSeleccionadaYReemplazada();
    void tipoFueraDeRangoNoHaceNada_data();
    void tipoFueraDeRangoNoHaceNada();
    void fondoEnMosaicoYCentrada();
    void dentroDeLaPantalla();
    void sigueALaVentanaColocada();
    void avisoCabe_data();
    void avisoCabe();
    void nombreLegible_data();
    void nombreLegible();
    void textoPlano_data();
    void textoPlano();
};

void PruebaCaja::initTestCase()
{
    // Without the expected fonts the twip layouts and text measures cannot hold, so the whole
    // class is skipped.
    if (const QString falta = FuenteQueFalta(); !falta.isEmpty())
        QSKIP(qPrintable(falta + QStringLiteral(" is not installed")));
}

void PruebaCaja::init()
{
    // Runs before every test function and data row, clearing the shared results so no row sees
    // another's leftovers.
    modulo().TextoCaja.clear();
    modulo().Cancelado = 0;
    modulo().TextoInicial.clear();
}

void PruebaCaja::disposicion_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("visibles"); // controls on show, in this order
    QTest::addColumn<int>("altoTwips");    // client height
    QTest::addColumn<QRect>("aceptar");    // twips, when shown
    QTest::addColumn<QRect>("volver");
    QTest::addColumn<QRect>("txtAceptar");
    QTest::addColumn<QRect>("txtVolver");

    // Client heights are in twips; the dialog's width is 2505 twips for every type.
    QTest::newRow("1 input box") << 1 << "Texto1 Casilla Aceptar2 Flecha2 TXT_Aceptar TXT_Volver" << 1650
                                 << QRect(180, 960, 465, 405) << QRect(850, 975, 615, 375)
                                 << QRect(120, 1395, 525, 210) << QRect(870, 1395, 650, 210);
    QTest::newRow("2 question") << 2 << "Texto1 Aceptar2 Flecha2 TXT_Aceptar TXT_Volver" << 1730 - 375
                                << QRect(180, 625, 465, 405) << QRect(850, 640, 615, 375)
                                << QRect(120, 1075, 525, 210) << QRect(870, 1075, 650, 210);
    QTest::newRow("3 back only") << 3 << "Texto2 Flecha2 TXT_Volver" << 1900 - 375 << QRect()
                                 << QRect(150, 840, 795, 480) << QRect() << QRect(180, 1270, 585, 210);
    QTest::newRow("4 accept only") << 4 << "Texto2 Aceptar2 TXT_Aceptar" << 1900 - 375
                                   << QRect(180, 820, 465, 405) << QRect() << QRect(120, 1255, 525, 210)
                                   << QRect();
}

void PruebaCaja::disposicion()
{
    QFETCH(int, tipo);
    QFETCH(QString, visibles);
    QFETCH(int, altoTwips);
    QFETCH(QRect, aceptar);
    QFETCH(QRect, volver);
    QFETCH(QRect, txtAceptar);
    QFETCH(QRect, txtVolver);

    // A null expected rectangle stays null, matching Lugar for a control the layout lacks.
    auto enTwips = [](const QRect &r) {
        return r.isNull() ? QRect() : RectTwips(r.x(), r.y(), r.width(), r.height());
    };
    const QStringList todos = {"Texto1",  "Texto2",      "Casilla",   "Aceptar2",
                               "Flecha2", "TXT_Aceptar", "TXT_Volver"};

    // Set inside the responder, proving the dialog was shown at all before Mensaje returned.
    bool visto = false;
    auto comprobar = [&](QWidget *caja) {
        visto = true;
        QStringList mostrados;
        for (const QString &nombre : todos)
            if (HijoLlamado(caja, nombre.toLatin1().constData())->isVisible())
                mostrados << nombre;
        QCOMPARE(mostrados.join(' '), visibles);
        QCOMPARE(caja->windowTitle(), QStringLiteral("Titulo del aviso"));
        QCOMPARE(caja->size(), QSize(Twips(2505), Twips(altoTwips)));
        // Equal minimum and maximum sizes mean the dialog cannot be resized.
        QCOMPARE(caja->minimumSize(), caja->maximumSize());
        QVERIFY(!(caja->windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(caja->windowFlags() & Qt::WindowMinMaxButtonsHint));

        // Types 1 and 2 show the message in Texto1, types 3 and 4 in Texto2, matching the visible
        // lists in the table.
        const char *etiqueta = tipo <= 2 ? "Texto1" : "Texto2";
        QCOMPARE(HijoLlamado<QLabel>(caja, etiqueta)->text(), QStringLiteral("El mensaje"));
        if (!aceptar.isNull()) {
            QCOMPARE(Lugar(caja, "Aceptar2"), enTwips(aceptar));
            QCOMPARE(Lugar(caja, "TXT_Aceptar"), enTwips(txtAceptar));
            QCOMPARE(HijoLlamado<QLabel>(caja, "TXT_Aceptar")->text(), QStringLiteral("Vale"));
        }
        if (!volver.isNull()) {
            QCOMPARE(Lugar(caja, "Flecha2"), enTwips(volver));
            QCOMPARE(Lugar(caja, "TXT_Volver"), enTwips(txtVolver));
            QCOMPARE(HijoLlamado<QLabel>(caja, "TXT_Volver")->text(), QStringLiteral("Atras"));
        }
        // Accept-only notices are white and back-only notices reddish, both in Texto2.
        if (tipo == 4) {
            const QColor blanco(255, 255, 255);
            QCOMPARE(HijoLlamado(caja, "Texto2")->palette().color(QPalette::WindowText), blanco);
        }
        if (tipo == 3) {
            const QColor rojizo(0xFF, 0x80, 0x80);
            QCOMPARE(HijoLlamado(caja, "Texto2")->palette().color(QPalette::WindowText), rojizo);
        }
        if (tipo >= 3) {
            // The notice's monospaced face as it is, whatever face stands in
            // for the window's Arial.
            const QFont fuente = HijoLlamado(caja, "Texto2")->font();
            QCOMPARE(QFontInfo(fuente).family(), QFontInfo(FuenteCourier()).family());
            QCOMPARE(QFontMetrics(fuente).horizontalAdvance(QStringLiteral("MMMMMMMMMM")),
                     QFontMetrics(FuenteCourier()).horizontalAdvance(QStringLiteral("MMMMMMMMMM")));
        }
    };
    // Whatever the checks found, the dialog is left by its window close.
    ResponderSiguienteModal([&](QWidget *caja) {
        comprobar(caja);
        caja->close();
    });
    // The preset text is passed for every type, though only type 1 shows a field.
    Mensaje(tipo, "El mensaje", "Titulo del aviso", "Vale", "Atras", "preset");
    // Fails if Mensaje returned without the dialog ever reaching the responder.
    QVERIFY(visto);
}

void PruebaCaja::resultados_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("accion");
    QTest::addColumn<int>("cancelado");
    QTest::addColumn<QString>("textoCaja");
    QTest::addColumn<QString>("textoInicial");
    QTest::addColumn<QString>("respuesta"); // what Mensaje returns; "<none>": no answer

    // Before each call: TextoCaja "anterior", Cancelado 1, TextoInicial "viejo";
    // the preset text is "propuesto". An answer is never the earlier text.
    QTest::newRow("1 accept") << 1 << int(Aceptar) << 0 << "propuesto"
                              << ""
                              << "propuesto";
    QTest::newRow("1 accept released outside") << 1 << int(AceptarSoltandoFuera) << 0 << "propuesto"
                                               << ""
                                               << "propuesto";
    QTest::newRow("1 accept right button") << 1 << int(AceptarBotonDerecho) << 0 << "propuesto"
                                           << ""
                                           << "propuesto";
    QTest::newRow("1 enter") << 1 << int(Enter) << 0 << "propuesto"
                             << ""
                             << "propuesto";
    QTest::newRow("1 back arrow") << 1 << int(Volver) << 1 << "anterior"
                                  << ""
                                  << "<none>";
    QTest::newRow("1 escape") << 1 << int(Escape) << 1 << "anterior"
                              << ""
                              << "<none>";
    QTest::newRow("1 window close") << 1 << int(Cerrar) << 1 << "anterior"
                                    << ""
                                    << "<none>";
    // Deleting the dialog gives no answer and leaves Cancelado at 0, the value Mensaje set when it
    // opened, unlike the three cancelling actions.
    QTest::newRow("1 deleted while shown") << 1 << int(Borrar) << 0 << "anterior"
                                           << ""
                                           << "<none>";
    // Type 2 accept answers an empty text and sets TextoCaja to it.
    QTest::newRow("2 accept") << 2 << int(Aceptar) << 0 << ""
                              << ""
                              << "";
    QTest::newRow("2 back arrow") << 2 << int(Volver) << 1 << "anterior"
                                  << ""
                                  << "<none>";
    // Types 1 and 2 clear TextoInicial in every row, while types 3 and 4 leave the earlier value.
    QTest::newRow("3 back arrow") << 3 << int(Volver) << 1 << "anterior"
                                  << "viejo"
                                  << "<none>";
    QTest::newRow("3 window close") << 3 << int(Cerrar) << 1 << "anterior"
                                    << "viejo"
                                    << "<none>";
    QTest::newRow("4 accept") << 4 << int(Aceptar) << 0 << ""
                              << "viejo"
                              << "";
    QTest::newRow("4 escape") << 4 << int(Escape) << 1 << "anterior"
                              << "viejo"
                              << "<none>";
}

// Each row starts from known earlier values, so the checks show which results Mensaje sets, clears
// or leaves alone.
void PruebaCaja::resultados()
{
    QFETCH(int, tipo);
    QFETCH(int, accion);
    QFETCH(int, cancelado);
    QFETCH(QString, textoCaja);
    QFETCH(QString, textoInicial);
    QFETCH(QString, respuesta);

    modulo().TextoCaja = QStringLiteral("anterior");
    modulo().Cancelado = 1;
    modulo().TextoInicial = QStringLiteral("viejo");

    int canceladoDurante = -1;
    ResponderSiguienteModal([&](QWidget *caja) {
        // Read while the dialog is open; the check after Mensaje expects 0 here, so Cancelado is
        // reset before the dialog shows.
        canceladoDurante = modulo().Cancelado;
        Actuar(caja, Accion(accion));
    });
    const RespuestaCaja dada = Mensaje(tipo, "Mensaje", "Titulo", "Aceptar", "Volver", "propuesto");

    QCOMPARE(dada.value_or(QStringLiteral("<none>")), respuesta);
    QCOMPARE(canceladoDurante, 0);
    // No modal dialog may remain after Mensaje returns, whichever way it was left.
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(modulo().Cancelado, cancelado);
    QCOMPARE(modulo().TextoCaja, textoCaja);
    QCOMPARE(modulo().TextoInicial, textoInicial);
}

void PruebaCaja::enterSoloEnLaCasilla_data()
{
    QTest::addColumn<int>("tipo");
    QTest::newRow("2 question") << 2;
    QTest::newRow("3 back only") << 3;
    QTest::newRow("4 accept only") << 4;
}

// Enter is sent to the dialog itself, not to a field, for each type that has none.
void PruebaCaja::enterSoloEnLaCasilla()
{
    // Without a text field Enter leaves nothing; the single button still does.
    QFETCH(int, tipo);
    bool siguioAbierta = false;
    ResponderSiguienteModal([&](QWidget *caja) {
        // Both Return and the keypad Enter are tried; neither may close a dialog without a text
        // field.
        QTest::keyClick(caja, Qt::Key_Return);
        QTest::keyClick(caja, Qt::Key_Enter);
        siguioAbierta = caja->isVisible();
        Actuar(caja, tipo == 4 ? Aceptar : Volver);
    });
    Mensaje(tipo, "Mensaje", "Titulo", "Aceptar", "Volver");
    QVERIFY(siguioAbierta);
    // Type 4 is then left by accept, the others by the back arrow, which sets Cancelado to 1.
    QCOMPARE(modulo().Cancelado, tipo == 4 ? 0 : 1);
}

// The field opens with the preset selected and focused, and a later call without a preset does not
// reuse the last text.
void PruebaCaja::casillaSeleccionadaYReemplazada()
{
    QString seleccion;
    int cursor = -1;
    bool conFoco = false;
    ResponderSiguienteModal([&](QWidget *caja) {
        auto *casilla = HijoLlamado<QLineEdit>(caja, "Casilla");
        // Focus may arrive after the dialog shows, so this waits up to 2000 ms for it.
        conFoco = QTest::qWaitFor([&] { return casilla->hasFocus(); }, 2000);
        seleccion = casilla->selectedText();
        cursor = casilla->cursorPosition();
        QTest::keyClicks(casilla, "Nuevo");
        QTest::keyClick(casilla, Qt::Key_Return);
    });
    Mensaje(1, "Nombre", "Titulo", "Aceptar", "Volver", "Viejo nombre");
    QVERIFY(conFoco);
    QCOMPARE(seleccion, QStringLiteral("Viejo nombre"));
    // The whole preset selected with the cursor at 0 means the typed text replaces it, as the
    // TextoCaja check shows.
    QCOMPARE(cursor, 0);
    QCOMPARE(modulo().TextoCaja, QStringLiteral("Nuevo"));
    QCOMPARE(modulo().Cancelado, 0);

    // The next call starts with an empty field again.
    QString alAbrir = QStringLiteral("?");
    ResponderSiguienteModal([&](QWidget *caja) {
        alAbrir = HijoLlamado<QLineEdit>(caja, "Casilla")->text();
        Actuar(caja, Aceptar);
    });
    // No preset this time: the field must open empty, not with the text typed in the previous
    // call.
    Mensaje(1, "Nombre", "Titulo", "Aceptar", "Volver");
    QCOMPARE(alAbrir, QString());
    QCOMPARE(modulo().TextoCaja, QString());
}

// Zero, one past the last type and a negative value, none of which has a layout.
void PruebaCaja::tipoFueraDeRangoNoHaceNada_data()
{
    QTest::addColumn<int>("tipo");
    QTest::newRow("0") << 0;
    QTest::newRow("5") << 5;
    QTest::newRow("-1") << -1;
}

void PruebaCaja::tipoFueraDeRangoNoHaceNada()
{
    QFETCH(int, tipo);
    modulo().TextoCaja = QStringLiteral("a");
    modulo().Cancelado = 1;
    modulo().TextoInicial = QStringLiteral("b");
    bool mostrada = false;
    // A dialog appearing within the wait below would set mostrada; none may appear for a type
    // outside 1 to 4.
    ResponderSiguienteModal(
        [&](QWidget *caja) {
            mostrada = true;
            caja->close();
        },
        100);
    const RespuestaCaja dada = Mensaje(tipo, "Mensaje", "Titulo", "Aceptar", "Volver", "c");
    QTest::qWait(150);
    QVERIFY(!mostrada);
    // An out-of-range type gives no answer and leaves all three shared results as they were set
    // above.
    QVERIFY(!dada);
    QCOMPARE(modulo().TextoCaja, QStringLiteral("a"));
    QCOMPARE(modulo().Cancelado, 1);
    QCOMPARE(modulo().TextoInicial, QStringLiteral("b"));
}

void PruebaCaja::fondoEnMosaicoYCentrada()
{
    // A 10 x 10 tile, left half red and right half blue, repeats from the
    // top left corner; the labels let it show through.
    QPixmap tesela(10, 10);
    // Blue fill first, then the left five columns painted red; the painter ends at the brace so
    // the pixmap is finished before use.
    tesela.fill(Qt::blue);
    {
        QPainter pintor(&tesela);
        pintor.fillRect(0, 0, 5, 10, Qt::red);
    }
    // Built directly with the tile as background and laid out by Disponer, then grabbed without
    // running a modal loop.
    Caja caja(nullptr, tesela);
    caja.Disponer(3, "Aviso", "Titulo", "Aceptar", "Volver", QString());
    const QImage imagen = caja.grab().toImage();
    QCOMPARE(imagen.pixelColor(2, 2), QColor(Qt::red));
    QCOMPARE(imagen.pixelColor(7, 2), QColor(Qt::blue));
    // Column 162 is 16 tiles plus 2, in a red left half; 166 is 16 tiles plus 6, blue, and row 95
    // is 5 into the tenth tile row.
    QCOMPARE(imagen.pixelColor(162, 3), QColor(Qt::red));
    QCOMPARE(imagen.pixelColor(10 * 16 + 6, 95), QColor(Qt::blue));

    // Centred over the window that owns it.
    QWidget duena;
    duena.setGeometry(300, 200, 411, 381);
    duena.show();
    QVERIFY(QTest::qWaitForWindowExposed(&duena));
    QPoint centroCaja;
    ResponderSiguienteModal([&](QWidget *modal) {
        centroCaja = modal->geometry().center();
        Actuar(modal, Volver);
    });
    // The last argument makes duena the owner the dialog centres over.
    Mensaje(2, "Pregunta", "Titulo", "Aceptar", "Volver", QString(), &duena);
    // Two pixels of tolerance allow for rounding when halving sizes such as 411 and 381.
    QVERIFY2((centroCaja - duena.geometry().center()).manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1,%2 vs %3,%4")
                            .arg(centroCaja.x())
                            .arg(centroCaja.y())
                            .arg(duena.geometry().center().x())
                            .arg(duena.geometry().center().y())));
}

void PruebaCaja::dentroDeLaPantalla()
{
    // An owner mostly off the screen's bottom right corner: the dialog is
    // not centred over it but kept whole inside the available area.
    QScreen *pantalla = QGuiApplication::primaryScreen();
    QVERIFY(pantalla);
    const QRect area = pantalla->availableGeometry();
    QWidget duena;
    // Only 60 by 40 pixels of the 411 by 381 owner lie inside the area, so centring over it would
    // push the dialog off the screen.
    duena.setGeometry(area.right() - 60, area.bottom() - 40, 411, 381);
    duena.show();
    QVERIFY(QTest::qWaitForWindowExposed(&duena));
    QRect lugar;
    ResponderSiguienteModal([&](QWidget *modal) {
        lugar = modal->frameGeometry();
        Actuar(modal, Volver);
    });
    Mensaje(3, "Aviso", "Titulo", "Aceptar", "Volver", QString(), &duena);
    QVERIFY(lugar.isValid());
    QVERIFY2(area.contains(lugar), qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                                                  .arg(lugar.x())
                                                  .arg(lugar.y())
                                                  .arg(lugar.width())
                                                  .arg(lugar.height())
                                                  .arg(area.width())
                                                  .arg(area.height())));
    // The frame ends exactly at the area's corner: the dialog is moved in only as far as needed.
    QCOMPARE(lugar.bottomRight(), area.bottomRight());
}

void PruebaCaja::sigueALaVentanaColocada()
{
    // A window shown just before the dialog opens, then placed elsewhere
    // by the window manager (the main window during the start-up): the
    // dialog ends up over the window where it really is.
    QWidget duena;
    duena.setGeometry(10, 10, 411, 381);
    duena.show();
    QVERIFY(QTest::qWaitForWindowExposed(&duena));
    const QRect colocada(300, 200, 411, 381);
    QPoint centroCaja;
    ResponderSiguienteModal([&](QWidget *modal) {
        // The owner moves after the dialog opened; the 20 ms wait lets the move's events arrive
        // before the position is read.
        duena.setGeometry(colocada);
        QTest::qWait(20);
        centroCaja = modal->geometry().center();
        Actuar(modal, Aceptar);
    });
    Mensaje(4, "Aviso", "Titulo", "Aceptar", "Volver", QString(), &duena);
    QVERIFY2((centroCaja - colocada.center()).manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1,%2 vs %3,%4")
                            .arg(centroCaja.x())
                            .arg(centroCaja.y())
                            .arg(colocada.center().x())
                            .arg(colocada.center().y())));
}

// One row per Msg_ text of every shipped language, so any new or translated text is checked.
void PruebaCaja::avisoCabe_data()
{
    QTest::addColumn<QString>("texto");
    const QList<TextoAviso> textos = TextosAviso();
    // More than 100 texts guards against the language files not being found, which would leave few
    // or no rows.
    QVERIFY(textos.size() > 100);
    for (const TextoAviso &t : textos) {
        QTest::addRow("%s %s", qPrintable(t.archivo), qPrintable(t.clave)) << t.texto;
        // A program that cannot be started is named on a line of its own.
        if (t.clave == QLatin1String("Msg_NoArranca1"))
            QTest::addRow("%s %s with a program", qPrintable(t.archivo), qPrintable(t.clave))
                << t.texto + QStringLiteral("\nx-terminal-emulator");
        // So are a refused launch's ROM, the file left out of the ROM list,
        // what blocks the unpacking folder and a refused romset folder.
        const QHash<QString, QString> nombrados{
            {QStringLiteral("Msg_RomNoHallada1"), QStringLiteral("\nSuper Game (E).smc")},
            {QStringLiteral("Msg_NombreNoUTF81"), QStringLiteral("\ncaf\\xE9.nes (+2)")},
            {QStringLiteral("Msg_TMPBloqueado1"), QStringLiteral("\n/tmp/KV-TMP/saves")},
            {QStringLiteral("Msg_SetAjeno1"), QStringLiteral("\n/emus/mame/pacman")},
            {QStringLiteral("Msg_NombreRomBD1"), QStringLiteral("\nIt's \"quoted\".a26")}};
        // Extra rows add a sample name after a newline for each key in nombrados, as those notices
        // show it.
        if (nombrados.contains(t.clave))
            QTest::addRow("%s %s with a name", qPrintable(t.archivo), qPrintable(t.clave))
                << t.texto + nombrados.value(t.clave);
    }
}

void PruebaCaja::avisoCabe()
{
    // Any text may be shown in either notice layout. Word-wrapped in the
    // notice's own font and width, it stays where the window shows it and
    // above the back arrow; and no ink of it lies under the button of
    // either layout.
    QFETCH(QString, texto);
    // Each text is laid out in both notice types; only the back-arrow layout also gets the
    // fits-in-place measure, while both get the ink check.
    for (int tipo : {MensajeAvisoVolver, MensajeAvisoAceptar}) {
        Caja caja;
        QVERIFY(caja.Disponer(tipo, texto, QStringLiteral("Titulo"), QStringLiteral("Aceptar"),
                              QStringLiteral("Volver"), QString()));
        const QLabel *etiqueta = caja.Texto2;
        // The button whose area must stay free of ink: the back arrow in the back-arrow layout,
        // otherwise the accept button.
        const QRect boton = tipo == MensajeAvisoVolver ? caja.Flecha2->geometry() : caja.Aceptar2->geometry();
        if (tipo == MensajeAvisoVolver) {
            // The label's box clipped to the window, its bottom stopped one pixel above the
            // button.
            QRect sitio = etiqueta->geometry() & caja.rect();
            sitio.setBottom(qMin(sitio.bottom(), boton.top() - 1));
            // The word-wrapped text measured in the label's own font and width, moved into window
            // coordinates.
            const QRect ocupa = QFontMetrics(etiqueta->font())
                                    .boundingRect(QRect(QPoint(0, 0), etiqueta->size()),
                                                  int(etiqueta->alignment()) | Qt::TextWordWrap, texto)
                                    .translated(etiqueta->pos());
            QVERIFY2(sitio.contains(ocupa), qPrintable(QStringLiteral("needs %1 x %2 px, has %3 x %4: %5")
                                                           .arg(ocupa.width())
                                                           .arg(ocupa.height())
                                                           .arg(sitio.width())
                                                           .arg(sitio.height())
                                                           .arg(texto)));
        }
        for (const QPoint &punto : TintaDelAviso(caja))
            QVERIFY2(!boton.contains(punto),
                     qPrintable(QStringLiteral("type %1: ink at %2,%3 under the button: %4")
                                    .arg(tipo)
                                    .arg(punto.x())
                                    .arg(punto.y())
                                    .arg(texto)));
    }
}

namespace {

// A name of exactly 255 bytes in UTF-8, most of its characters two bytes
// long.
QString NombreDe255Bytes()
{
    QByteArray bytes;
    const QString trozo = QStringLiteral("Canción_de_Ñandú_");
    const QByteArray final = ".nes";
    for (int i = 0; bytes.size() + final.size() < 255; ++i) {
        const QByteArray c = QString(trozo.at(i % trozo.size())).toUtf8();
        if (bytes.size() + c.size() + final.size() > 255)
            break;
        bytes += c;
    }
    while (bytes.size() + final.size() < 255)
        bytes += 'x';
    return QString::fromUtf8(bytes + final);
}

} // namespace

// Rows pair each notice that names something, in every language, with names from short to 255
// bytes long.
void PruebaCaja::nombreLegible_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("antes");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("despues");

    const QString nombre255 = NombreDe255Bytes();
    QCOMPARE(nombre255.toUtf8().size(), 255);
    const QList<QPair<const char *, QString>> nombres{
        {"short", QStringLiteral("Super Game (E).smc")},
        {"No-Intro 45", QStringLiteral("Adventures of Lolo 2 (Europe) (Rev A) [!].nes")},
        {"No-Intro 42", QStringLiteral("Adventures of Lolo 2 (USA) (Rev 1) [!].nes")},
        {"no blanks 60", QStringLiteral("Final_Fantasy_III_(Japan)_[T+Eng1.0]_Neo_Demiforce_v1.10.nes")},
        {"255 bytes", nombre255},
        {"system", QStringLiteral("Nintendo Entertainment System (Famicom)")},
    };

    const QStringList archivos = IdiomasDistribuidos();
    // At least two language files keep the rows covering more than one translation.
    QVERIFY(archivos.size() >= 2);
    for (const QString &archivo : archivos) {
        // Each language file gives its own module, whose texts build the parts around the name.
        const std::unique_ptr<Modulo> m = ModuloDeIdioma(archivo);
        QVERIFY2(m, qPrintable(archivo));
        // The notices that name something on a line of their own, the
        // drive the browse dialog names inside its sentence, and the two
        // questions that end in the name.
        const struct {
            const char *aviso;
            int tipo;
            QString antes;
            QString despues;
        } avisos[] = {
            {"Msg_RomNoHallada", MensajeAvisoAceptar, m->Msg_RomNoHallada1 + '\n', QString()},
            {"Msg_NombreNoUTF8", MensajeAvisoAceptar, m->Msg_NombreNoUTF81 + '\n', QStringLiteral(" (+2)")},
            {"Msg_TMPBloqueado", MensajeAvisoAceptar, m->Msg_TMPBloqueado1 + '\n', QString()},
            {"Msg_NoArranca", MensajeAvisoVolver, m->Msg_NoArranca1 + '\n', QString()},
            {"Msg_NombreRomBD", MensajeAvisoVolver, m->Msg_NombreRomBD1 + '\n', QString()},
            {"Msg_NoDisco", MensajeAvisoAceptar, m->Msg_NoDiscoI1 + ' ', ' ' + m->Msg_NoDiscoD1},
            {"Msg_BorrarSis", MensajePregunta, m->Msg_BorrarSis1, QStringLiteral("?")},
            {"Msg_BorrarEmu", MensajePregunta, m->Msg_BorrarEmu1, QStringLiteral("?")},
        };
        // Each language gets every notice with every name: 8 notices times 6 names.
        for (const auto &a : avisos)
            for (const auto &[como, nombre] : nombres)
                QTest::addRow("%s %s %s", qPrintable(archivo), a.aviso, como)
                    << a.tipo << a.antes << nombre << a.despues;
    }
}

void PruebaCaja::nombreLegible()
{
    // A message that names something shows inside its label, above the
    // buttons and never under them, with the name's start and end: whole
    // when it fits, else broken over the lines left and, if need be,
    // shortened in its middle.
    QFETCH(int, tipo);
    QFETCH(QString, antes);
    QFETCH(QString, nombre);
    QFETCH(QString, despues);

    QString mostrado;
    QRect ocupa, sitio, entera;
    QList<QPoint> bajoBoton;
    ResponderSiguienteModal([&](QWidget *ventana) {
        auto *caja = qobject_cast<Caja *>(ventana);
        // A window that is not a Caja is closed and leaves nothing recorded for the checks below.
        if (!caja) {
            ventana->close();
            return;
        }
        // Questions show their message in Texto1, notices in Texto2.
        QLabel *etiqueta = tipo == MensajePregunta ? caja->Texto1 : caja->Texto2;
        mostrado = etiqueta->text();
        // Where the label shows text: its own box within the window, down
        // to the first button or caption under its top.
        sitio = etiqueta->geometry() & caja->rect();
        // The text area ends one pixel above the highest visible button or caption lying below the
        // label's top.
        for (QWidget *boton :
             {static_cast<QWidget *>(caja->Aceptar2), static_cast<QWidget *>(caja->Flecha2),
              static_cast<QWidget *>(caja->TXT_Aceptar), static_cast<QWidget *>(caja->TXT_Volver)})
            if (boton->isVisible() && boton->y() > etiqueta->y())
                sitio.setBottom(qMin(sitio.bottom(), boton->y() - 1));
        auto medida = [etiqueta](const QString &texto) {
            return QFontMetrics(etiqueta->font())
                .boundingRect(QRect(QPoint(0, 0), etiqueta->size()),
                              int(etiqueta->alignment()) | Qt::TextWordWrap, texto)
                .translated(etiqueta->pos());
        };
        ocupa = medida(mostrado);
        // The full message is measured too, to tell whether it could have been shown unshortened.
        entera = medida(antes + nombre + despues);
        const QRect boton =
            tipo == MensajeAvisoAceptar ? caja->Aceptar2->geometry() : caja->Flecha2->geometry();
        // Ink under the button is checked for notices only; TintaDelAviso reads Texto2, which
        // questions do not use.
        if (tipo != MensajePregunta)
            for (const QPoint &punto : TintaDelAviso(*caja))
                if (boton.contains(punto))
                    bajoBoton << punto;
        // Leaves by the single button of accept notices, else by the back arrow, which questions
        // also have.
        Actuar(caja, tipo == MensajeAvisoAceptar ? Aceptar : Volver);
    });
    // TextoConNombre passes the message's parts separately, so the dialog can break or shorten
    // only the name.
    Mensaje(tipo, TextoConNombre{antes, nombre, despues}, "Titulo", "Aceptar", "Volver");

    QVERIFY2(sitio.contains(ocupa), qPrintable(QStringLiteral("needs %1,%2 %3x%4 in %5,%6 %7x%8: %9")
                                                   .arg(ocupa.x())
                                                   .arg(ocupa.y())
                                                   .arg(ocupa.width())
                                                   .arg(ocupa.height())
                                                   .arg(sitio.x())
                                                   .arg(sitio.y())
                                                   .arg(sitio.width())
                                                   .arg(sitio.height())
                                                   .arg(mostrado)));
    QVERIFY2(bajoBoton.isEmpty(), qPrintable(mostrado));

    // The message's own words whole, and the name: whole, or its start and
    // its end around an ellipsis.
    QVERIFY2(MuestraNombre(mostrado, antes, nombre, despues), qPrintable(mostrado));
    // A message that fits as it is is shown as it is.
    if (sitio.contains(entera))
        QCOMPARE(mostrado, antes + nombre + despues);
}

// A question and an accept-only notice, each with the label that shows its message.
void PruebaCaja::textoPlano_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QByteArray>("etiqueta");
    QTest::newRow("question") << 2 << QByteArray("Texto1");
    QTest::newRow("notice") << 4 << QByteArray("Texto2");
}

void PruebaCaja::textoPlano()
{
    // A notice that names something from outside (an emulator, a file)
    // shows the name's characters, whatever they look like.
    QFETCH(int, tipo);
    QFETCH(QByteArray, etiqueta);
    // The label's text must be exactly this, markup characters included, and the red check below
    // must find nothing.
    const QString texto = QStringLiteral("Delete the emulator <font color=red size=6>Big</font>");
    QString mostrado;
    // rojo starts true, so a label that is not found fails the final check.
    bool rojo = true;
    ResponderSiguienteModal([&](QWidget *caja) {
        auto *l = HijoLlamado<QLabel>(caja, etiqueta.constData());
        if (l) {
            mostrado = l->text();
            rojo = MuestraRojo(l);
        }
        caja->close();
    });
    Mensaje(tipo, texto, "Titulo", "Aceptar", "Volver");
    QCOMPARE(mostrado, texto);
    QVERIFY(!rojo);
}

QTEST_MAIN(PruebaCaja)
#include "shared_windows_caja.moc"
