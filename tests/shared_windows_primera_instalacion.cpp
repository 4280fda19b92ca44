// The first-run language chooser: what it lists, what it preselects, and the
// settings file its OK button writes (or does not).
#include "core/Configuracion.h"
#include "core/Modulo.h"
#include "shared_windows/BotonImagen.h"
#include "shared_windows/PrimeraInstalacion.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

#include "ayuda_catalogo.h"
#include "ayuda_pruebas.h"

namespace {

// The placeholder contents of the settings file. Reading back these exact bytes shows that nothing
// was written.
const QByteArray Marcador = "VACIO\r\n";

// A program folder with the placeholder settings file and a language folder.
struct Programa {
    QTemporaryDir dir;
    QString raiz() const { return dir.path() + QLatin1Char('/'); }
    QString cfg() const { return raiz() + QStringLiteral("Kelvan.cfg"); }

    explicit Programa(const QString &carpeta = QStringLiteral("LNG"))
    {
        // The language folder is named by the caller. preseleccion also passes "lng" to test lower
        // case.
        QDir(dir.path()).mkdir(carpeta);
        EscribirBytes(cfg(), Marcador);
    }
    void idioma(const QString &carpeta, const QString &nombre, const QByteArray &contenido)
    {
        EscribirBytes(raiz() + carpeta + QLatin1Char('/') + nombre, contenido);
    }
};

void ClicEn(QListWidget *lista, int fila)
{
    // Clicks the center of the row on the viewport, as a user would, so the window's own click
    // handling runs instead of a direct selection.
    const QRect lugar = lista->visualItemRect(lista->item(fila));
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, Qt::NoModifier, lugar.center());
}

// The bytes the settings unit writes as the default file for `idioma`.
QByteArray PorDefecto(const QString &idioma)
{
    // The reference file is written in a separate temporary folder so the program folder under
    // test is not touched. The "<not written>" text can't equal real file bytes, so a failed write
    // makes the comparison fail.
    QTemporaryDir otro;
    const QString ruta = otro.path() + QStringLiteral("/Kelvan.cfg");
    if (!EscribirConfiguracionPorDefecto(ruta, idioma))
        return QByteArray("<not written>");
    return LeerBytes(ruta);
}

} // namespace

class PruebaPrimeraInstalacion : public QObject
{
    Q_OBJECT

private slots:
    void init() { NuevoModulo(); }
    void listaYDescripciones();
    void preseleccion_data();
    void preseleccion();
    void sinEleccionQuedaElCaption();
    void aceptarGrabaAlPresionarYCierraAlSoltar();
    void aceptarSinSeleccionNoHaceNada();
    void cerrarSinAceptarNoGraba();
    void escapeNoCierra();
    void falloAlGrabarAvisaYSigueAbierta();
};

void PruebaPrimeraInstalacion::listaYDescripciones()
{
    Programa p;
    p.idioma("LNG", "KV-ESP.LNG",
             "' comment\r\nTXT_Aceptar.......: Aceptar|\r\nTXT_InfoLNG.......: Lng: Espanol|\r\n");
    // The description as the very last line, without a final line end.
    p.idioma("LNG", "kv-eng.lng", "TXT_Aceptar.......: OK|\r\nTXT_InfoLNG.......: Lng: English|");
    p.idioma("LNG", "Zz-Sin.Lng", "TXT_Aceptar.......: OK|\r\n");
    p.idioma("LNG", "vacio.lng", "");
    p.idioma("LNG", "notas.txt", "TXT_InfoLNG.......: not a language|\r\n");

    PrimeraInstalacion ventana(p.raiz());
    // Names are listed in upper case and sorted. notas.txt is left out. The empty file and the
    // file without a description are still listed.
    QCOMPARE(Entradas(ventana.List1), QStringList({"KV-ENG.LNG", "KV-ESP.LNG", "VACIO.LNG", "ZZ-SIN.LNG"}));
    QCOMPARE(ventana.List1->currentItem()->text(), QStringLiteral("KV-ESP.LNG"));
    QCOMPARE(ventana.Label6->text(), QStringLiteral("Lng: Espanol"));
    // InfoIdiomas follows the row order: row 0 is KV-ENG.LNG, which ends without a line end, and
    // row 2 is the empty VACIO.LNG.
    QCOMPARE(modulo().InfoIdiomas[0], QStringLiteral("Lng: English"));
    QCOMPARE(modulo().InfoIdiomas[2], QString());

    ClicEn(ventana.List1, 0);
    QCOMPARE(ventana.Label6->text(), QStringLiteral("Lng: English"));
    ClicEn(ventana.List1, 3);
    // Row 3, ZZ-SIN.LNG, has no TXT_InfoLNG line, so choosing it empties the label.
    QCOMPARE(ventana.Label6->text(), QString());

    // Built-in captions, borderless, the fixed client area.
    QCOMPARE(ventana.Label1->text(), QStringLiteral("Idioma   Language     Lingua"));
    QCOMPARE(ventana.TXT_Aceptar->text(), QStringLiteral("OK"));
    QCOMPARE(ventana.windowTitle(), QStringLiteral("Kelvandor"));
    QVERIFY(ventana.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(ventana.size(), QSize(188, 154));
}

void PruebaPrimeraInstalacion::preseleccion_data()
{
    QTest::addColumn<QString>("carpeta");
    QTest::addColumn<QStringList>("archivos");
    QTest::addColumn<QString>("elegido"); // empty: nothing selected
    QTest::addColumn<QString>("etiqueta");

    // KV-ESP.LNG is preselected wherever it falls in the sorted list.
    QTest::newRow("default among others")
        << "LNG" << QStringList{"KV-ITA.LNG", "KV-ESP.LNG", "A.LNG"} << "KV-ESP.LNG"
        << "KV-ESP.LNG info";
    // A lower-case file in a lower-case folder is still found and shown in upper case. The label
    // keeps the description exactly as written in the file.
    QTest::newRow("lower-case file and folder") << "lng" << QStringList{"kv-esp.lng"} << "KV-ESP.LNG"
                                                << "kv-esp.lng info";
    // Without KV-ESP.LNG nothing is selected, and the label keeps its built-in caption.
    QTest::newRow("no default file") << "LNG" << QStringList{"KV-ENG.LNG"} << ""
                                     << "Lng: Español - Autor: Kelvandor";
}

void PruebaPrimeraInstalacion::preseleccion()
{
    QFETCH(QString, carpeta);
    QFETCH(QStringList, archivos);
    QFETCH(QString, elegido);
    QFETCH(QString, etiqueta);

    Programa p(carpeta);
    // Each description contains its own file name, so the label shows which file was read.
    for (const QString &a : archivos)
        p.idioma(carpeta, a, "TXT_InfoLNG.......: " + a.toUtf8() + " info|\r\n");

    PrimeraInstalacion ventana(p.raiz());
    const auto elegidos = ventana.List1->selectedItems();
    // Reads selectedItems rather than currentItem, because focus can make a row current without
    // selecting it.
    QCOMPARE(elegidos.isEmpty() ? QString() : elegidos.first()->text(), elegido);
    QCOMPARE(ventana.Label6->text(), etiqueta);
}

void PruebaPrimeraInstalacion::sinEleccionQuedaElCaption()
{
    // Without the default file nothing is chosen. The list's focus makes
    // its first row current; the label keeps its caption until a click
    // chooses a file, and only then does OK write.
    Programa p;
    p.idioma("LNG", "KV-ENG.LNG", "TXT_InfoLNG.......: Lng: English|\r\n");
    p.idioma("LNG", "KV-ITA.LNG", "TXT_InfoLNG.......: Lng: Italiano|\r\n");

    bool conFoco = false;
    int actual = -1;
    QStringList vistos;
    QByteArray sinEleccion;
    // The handler runs once the window shows as a modal. MostrarPrimeraInstalacion blocks until
    // the window closes and returns whether it was accepted.
    ResponderSiguienteModal([&](QWidget *ventana) {
        auto *lista = HijoLlamado<QListWidget>(ventana, "List1");
        auto *etiqueta = HijoLlamado<QLabel>(ventana, "Label6");
        ventana->activateWindow();
        lista->setFocus(Qt::TabFocusReason);
        // Focus arrives through events after activation, so this waits up to 2 s instead of
        // checking at once.
        conFoco = QTest::qWaitFor([&] { return lista->hasFocus(); }, 2000);
        actual = lista->currentRow();
        vistos << etiqueta->text();
        PulsarYSoltar(HijoLlamado(ventana, "Aceptar2"));
        // Read after the first OK, made while no file was chosen, this must still be the
        // placeholder.
        sinEleccion = LeerBytes(p.cfg());
        // Row 1 is KV-ITA.LNG; clicking it is what finally makes a choice.
        ClicEn(lista, 1);
        vistos << etiqueta->text();
        PulsarYSoltar(HijoLlamado(ventana, "Aceptar2"));
    });
    QVERIFY(MostrarPrimeraInstalacion(p.raiz()));
    QVERIFY(conFoco);
    QCOMPARE(actual, 0);
    QCOMPARE(vistos, (QStringList{"Lng: Español - Autor: Kelvandor", "Lng: Italiano"}));
    QCOMPARE(sinEleccion, Marcador);
    QCOMPARE(LeerBytes(p.cfg()), PorDefecto("KV-ITA.LNG"));
}

void PruebaPrimeraInstalacion::aceptarGrabaAlPresionarYCierraAlSoltar()
{
    Programa p;
    p.idioma("LNG", "KV-ESP.LNG", "TXT_InfoLNG.......: es|\r\n");
    p.idioma("LNG", "kv-eng.lng", "TXT_InfoLNG.......: en|\r\n");

    QByteArray trasPresionar;
    bool abiertaTrasPresionar = false;
    ResponderSiguienteModal([&](QWidget *ventana) {
        auto *lista = HijoLlamado<QListWidget>(ventana, "List1");
        ClicEn(lista, 0);
        auto *aceptar = HijoLlamado(ventana, "Aceptar2");
        // Only a press: the file must already be written and the window still open before any
        // release.
        QTest::mousePress(aceptar, Qt::LeftButton);
        trasPresionar = LeerBytes(p.cfg());
        abiertaTrasPresionar = ventana->isVisible();
        // Released away from the button: still the release of this press.
        QTest::mouseRelease(aceptar, Qt::LeftButton, Qt::NoModifier, QPoint(-50, -50));
    });
    QVERIFY(MostrarPrimeraInstalacion(p.raiz()));

    QCOMPARE(trasPresionar, PorDefecto("KV-ENG.LNG"));
    QVERIFY(abiertaTrasPresionar);
    QCOMPARE(LeerBytes(p.cfg()), PorDefecto("KV-ENG.LNG"));
    // Checks that the written file no longer counts as the placeholder.
    QVERIFY(!EsConfiguracionVacia(p.cfg()));
    // No Kelvan.tmp file may remain in the program folder after a write.
    QVERIFY(!QFile::exists(p.raiz() + "Kelvan.tmp"));
}

void PruebaPrimeraInstalacion::aceptarSinSeleccionNoHaceNada()
{
    Programa p;
    p.idioma("LNG", "KV-ENG.LNG", "TXT_InfoLNG.......: en|\r\n");

    bool siguioAbierta = false;
    ResponderSiguienteModal([&](QWidget *ventana) {
        PulsarYSoltar(HijoLlamado(ventana, "Aceptar2"));
        // A right-button click on OK is ignored too, just like a left click with nothing chosen.
        PulsarYSoltar(HijoLlamado(ventana, "Aceptar2"), Qt::RightButton);
        siguioAbierta = ventana->isVisible();
        ventana->close();
    });
    // Closing the window answers false, and the placeholder stays.
    QVERIFY(!MostrarPrimeraInstalacion(p.raiz()));
    QVERIFY(siguioAbierta);
    QCOMPARE(LeerBytes(p.cfg()), Marcador);
}

void PruebaPrimeraInstalacion::cerrarSinAceptarNoGraba()
{
    Programa p;
    p.idioma("LNG", "KV-ESP.LNG", "TXT_InfoLNG.......: es|\r\n");
    ResponderSiguienteModal([](QWidget *ventana) { ventana->close(); });
    QVERIFY(!MostrarPrimeraInstalacion(p.raiz()));
    QCOMPARE(LeerBytes(p.cfg()), Marcador);
}

void PruebaPrimeraInstalacion::escapeNoCierra()
{
    Programa p;
    p.idioma("LNG", "KV-ESP.LNG", "TXT_InfoLNG.......: es|\r\n");
    bool siguioAbierta = false;
    ResponderSiguienteModal([&](QWidget *ventana) {
        // Escape must leave the window open. The OK that follows then writes the settings for the
        // preselected KV-ESP.LNG.
        QTest::keyClick(ventana, Qt::Key_Escape);
        siguioAbierta = ventana->isVisible();
        PulsarYSoltar(HijoLlamado(ventana, "Aceptar2"));
    });
    QVERIFY(MostrarPrimeraInstalacion(p.raiz()));
    QVERIFY(siguioAbierta);
    QCOMPARE(LeerBytes(p.cfg()), PorDefecto("KV-ESP.LNG"));
}

void PruebaPrimeraInstalacion::falloAlGrabarAvisaYSigueAbierta()
{
    // A folder where the settings file should be: the write cannot replace it.
    Programa p;
    p.idioma("LNG", "KV-ESP.LNG", "TXT_InfoLNG.......: es|\r\n");
    QVERIFY(QFile::remove(p.cfg()));
    // A folder now stands where Kelvan.cfg was, so writing the settings fails.
    QVERIFY(QDir(p.dir.path()).mkdir("Kelvan.cfg"));

    QString aviso;
    bool siguioAbierta = false;
    ResponderSiguienteModal([&](QWidget *ventana) {
        // Registered from inside the window, this answers the next modal: the warning shown during
        // the OK press. It keeps the text when the modal is a QMessageBox.
        ResponderSiguienteModal([&](QWidget *caja) {
            if (auto *mensaje = qobject_cast<QMessageBox *>(caja))
                aviso = mensaje->text();
            caja->close();
        });
        PulsarYSoltar(HijoLlamado(ventana, "Aceptar2"));
        siguioAbierta = ventana->isVisible();
        ventana->close();
    });
    bool mostrada = true;
    // error holds what ErrorEstandar gathers while the window runs. InformaFallo checks it below.
    const QByteArray error = ErrorEstandar([&] { mostrada = MostrarPrimeraInstalacion(p.raiz()); });
    QVERIFY(!mostrada);
    QVERIFY(siguioAbierta);
    QVERIFY2(aviso.contains("Kelvan.cfg"), qPrintable(aviso));
    // Standard error names the file and what failed.
    QVERIFY2(InformaFallo(error, p.cfg(), QStringLiteral("cannot read")), error.constData());
    // The failed write must leave the folder in place and no Kelvan.tmp behind.
    QVERIFY(QFileInfo(p.cfg()).isDir());
    QVERIFY(!QFile::exists(p.raiz() + "Kelvan.tmp"));
}

QTEST_MAIN(PruebaPrimeraInstalacion)
#include "shared_windows_primera_instalacion.moc"
