// The browse dialog over real folders: the chained lists, the folder and
// file chosen into the shared values, the ways back, folder mode, refused
// start folders, and a drive that is not ready.
#include "ayuda_pruebas.h"

#include "catalogue_config/Examinar.h"
#include "core/Idioma.h"
#include "core/Modulo.h"
#include "shared_windows/BotonImagen.h"
#include "shared_windows/Caja.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Trims each entry so that spaces around a list item's text do not affect the comparisons.
QStringList Textos(const QListWidget *lista)
{
    QStringList r;
    for (int i = 0; i < lista->count(); ++i)
        r << lista->item(i)->text().trimmed();
    return r;
}

// Creates an empty file. With `ejecutable` set, it also gives the owner read, write and execute
// rights. Returns false if the file cannot be opened or its permissions cannot be set.
bool Archivo(const QString &ruta, bool ejecutable = false)
{
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.close();
    if (ejecutable)
        return f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return true;
}

// Shows the browse dialog modally and runs `accion` on it once it is up;
// returns the dialog's choice.
std::optional<Examinado> Mostrar(const std::function<void(Examinar *)> &accion)
{
    // The responder is registered before exec so that it runs once the modal dialog is up.
    // qobject_cast yields null if the modal is not an Examinar, which is why callers check `d`.
    ResponderSiguienteModal([accion](QWidget *w) { accion(qobject_cast<Examinar *>(w)); });
    // QPointer turns null if the dialog is destroyed while exec runs, and then no choice is
    // returned.
    QPointer<Examinar> e = examinar();
    e->exec();
    return e ? e->Eleccion() : std::nullopt;
}

void Deshacerse()
{
    // Runs pending deferred deletions, so a dialog that scheduled its own deletion is really gone
    // and the next examinar() builds a fresh one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class PruebaExaminar : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_prog; // ends with "/"
    QString m_emus; // no trailing "/"

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void listas_encadenadas_y_archivo_elegido();
    void aceptar_sin_archivo_y_en_la_raiz();
    void volver_conserva_la_eleccion_data();
    void volver_conserva_la_eleccion();
    void inicio_rechazado_data();
    void inicio_rechazado();
    void modo_carpeta_y_nueva_carga();
    void disco_no_listo_data();
    void disco_no_listo();
};

void PruebaExaminar::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_prog = m_dir.path() + "/prog/";
    QVERIFY(QDir().mkpath(m_prog));
    CopiarDatos(m_prog);
    m_emus = m_dir.path() + "/emus";
    // The tree under emus has two sub-folders (`sub` holds a deeper one) and four files. Two files
    // carry extensions the list shows, one has no extension but is executable, and notes.txt
    // should stay out of the list.
    QVERIFY(QDir().mkpath(m_emus + "/sub/deeper"));
    QVERIFY(QDir().mkpath(m_emus + "/Another"));
    QVERIFY(Archivo(m_emus + "/run.exe"));
    QVERIFY(Archivo(m_emus + "/Setup.BAT"));
    QVERIFY(Archivo(m_emus + "/tool", true));
    QVERIFY(Archivo(m_emus + "/notes.txt"));
    QVERIFY(Archivo(m_emus + "/sub/inner.com"));
}

void PruebaExaminar::init()
{
    // Each test gets a new shared module. The program folder is set first, because the language
    // file is looked up there.
    Modulo &m = NuevoModulo();
    m.DirectorioPrograma = m_prog;
    QVERIFY(CargarIdioma(RutaIdioma(m_prog, QStringLiteral("KV-ENG.LNG")), m));
}

void PruebaExaminar::cleanup()
{
    // A modal left open by a failed check is closed so its exec returns before the dialog is
    // deleted and flushed.
    if (QWidget *w = QApplication::activeModalWidget())
        w->close();
    delete examinar();
    Deshacerse();
}

void PruebaExaminar::listas_encadenadas_y_archivo_elegido()
{
    Modulo &m = modulo();
    Examinar *e = examinar();
    // The load: on the program's folder, nothing cancelled.
    QCOMPARE(e->Directorio(), QDir::cleanPath(m_prog));
    QCOMPARE(m.Cancelado, 0);

    QVERIFY(e->PonerDirectorio(m_emus));
    // The folder list: the path from the root, the folder, its sub-folders.
    const QStringList carpetas = Textos(e->Directorios);
    QCOMPARE(carpetas.first(), QStringLiteral("/"));
    // The last three entries are the current folder, then only its direct sub-folders, so
    // sub/deeper does not appear.
    QCOMPARE(carpetas.mid(carpetas.size() - 3), (QStringList{"emus", "Another", "sub"}));
    QCOMPARE(e->Directorios->currentItem()->text().trimmed(), QStringLiteral("emus"));
    // The file list follows: the pattern's files and the executable ones.
    QCOMPARE(Textos(e->Archivos), (QStringList{"run.exe", "Setup.BAT", "tool"}));

    // A double click opens a sub-folder, Enter the highlighted one.
    QListWidgetItem *sub = e->Directorios->findItems(QStringLiteral("sub"), Qt::MatchEndsWith).first();
    emit e->Directorios->itemDoubleClicked(sub);
    QCOMPARE(e->Directorio(), m_emus + "/sub");
    QCOMPARE(Textos(e->Archivos), QStringList{"inner.com"});
    e->Directorios->setCurrentItem(
        e->Directorios->findItems(QStringLiteral("emus"), Qt::MatchEndsWith).first());
    QTest::keyClick(e->Directorios, Qt::Key_Return);
    QCOMPARE(e->Directorio(), m_emus);

    Mostrar([](Examinar *d) {
        QVERIFY(d);
        // Row 2 is `tool` in the order checked above.
        d->Archivos->setCurrentRow(2);
        // Accept is pressed with the right button at a point outside it, and the choice is still
        // taken, as the comparisons below show.
        PulsarYSoltar(d->Aceptar2, Qt::RightButton, QPoint(-30, -30));
    });
    QCOMPARE(m.ExaminadoDir, m_emus);
    QCOMPARE(m.ExaminadoArchivo, QStringLiteral("tool"));
    QCOMPARE(m.Cancelado, 0);
    // Unloaded: the next use is a fresh load.
    Deshacerse();
    // After the flush, examinar() is a new dialog back on the program folder with Cancelado reset.
    QCOMPARE(examinar()->Directorio(), QDir::cleanPath(m_prog));
    QCOMPARE(m.Cancelado, 0);
}

void PruebaExaminar::aceptar_sin_archivo_y_en_la_raiz()
{
    Modulo &m = modulo();
    // A stale file name is left in place to show that accepting with no file selected clears it.
    m.ExaminadoArchivo = QStringLiteral("old");
    // The trailing slash given here is dropped in the stored folder.
    QVERIFY(examinar()->PonerDirectorio(m_emus + "/"));
    Mostrar([](Examinar *d) { PulsarYSoltar(d->Aceptar2); });
    QCOMPARE(m.ExaminadoDir, m_emus);
    QCOMPARE(m.ExaminadoArchivo, QString());
    QCOMPARE(m.Cancelado, 0);

    Deshacerse();
    // The root keeps its only slash and is stored as "/", not as an empty path.
    QVERIFY(examinar()->PonerDirectorio(QStringLiteral("/")));
    Mostrar([](Examinar *d) { PulsarYSoltar(d->Aceptar2); });
    QCOMPARE(m.ExaminadoDir, QStringLiteral("/"));
}

void PruebaExaminar::volver_conserva_la_eleccion_data()
{
    // 0 presses the back arrow and releases far away at (500, 500), 1 presses Escape, and 2 closes
    // the window.
    QTest::addColumn<int>("manera");
    QTest::newRow("back arrow, released elsewhere") << 0;
    QTest::newRow("Escape") << 1;
    QTest::newRow("window manager's close") << 2;
}

void PruebaExaminar::volver_conserva_la_eleccion()
{
    QFETCH(int, manera);
    Modulo &m = modulo();
    QVERIFY(examinar()->PonerDirectorio(m_emus));
    // A first accepted session sets the stored folder and file that the second session must leave
    // untouched.
    const std::optional<Examinado> aceptado = Mostrar([](Examinar *d) {
        d->Archivos->setCurrentRow(0);
        PulsarYSoltar(d->Aceptar2);
    });
    QCOMPARE(m.ExaminadoArchivo, QStringLiteral("run.exe"));
    QVERIFY(aceptado);
    QCOMPARE(aceptado->dir, m_emus);
    QCOMPARE(aceptado->archivo, QStringLiteral("run.exe"));
    Deshacerse();

    QVERIFY(examinar()->PonerDirectorio(m_emus + "/sub"));
    // The second session starts in sub and highlights inner.com, then leaves without accepting.
    const std::optional<Examinado> vuelto = Mostrar([manera](Examinar *d) {
        d->Archivos->setCurrentRow(0);
        if (manera == 0)
            PulsarYSoltar(d->Flecha2, Qt::LeftButton, QPoint(500, 500));
        else if (manera == 1)
            QTest::keyClick(d, Qt::Key_Escape);
        else
            d->close();
    });
    // Leaving sets Cancelado to 1, but the shared values still hold the first session's choice.
    QCOMPARE(m.Cancelado, 1);
    QCOMPARE(m.ExaminadoDir, m_emus);
    QCOMPARE(m.ExaminadoArchivo, QStringLiteral("run.exe"));
    // The choice made earlier is no answer of this one.
    QVERIFY(!vuelto);
}

void PruebaExaminar::inicio_rechazado_data()
{
    QTest::addColumn<QString>("inicio");
    QTest::newRow("empty") << "";
    QTest::newRow("bare file name") << "emu.exe";
    QTest::newRow("missing folder") << "/no/such/folder";
    QTest::newRow("a file") << "FILE";
}

void PruebaExaminar::inicio_rechazado()
{
    QFETCH(QString, inicio);
    // The file case needs m_emus, which is only known at run time, so the placeholder is replaced
    // here.
    if (inicio == QLatin1String("FILE"))
        inicio = m_emus + "/run.exe";
    Examinar *e = examinar();
    QVERIFY(!e->PonerDirectorio(inicio));
    // A refused start leaves the dialog on the program folder, whose list still shows a file
    // copied there by CopiarDatos.
    QCOMPARE(e->Directorio(), QDir::cleanPath(m_prog));
    QVERIFY(Textos(e->Archivos).contains(QStringLiteral("Cvtgif15.exe")));
}

void PruebaExaminar::modo_carpeta_y_nueva_carga()
{
    Examinar *e = examinar();
    const int ancho = e->width();
    e->ModoCarpeta();
    QVERIFY(e->width() < ancho);
    // The width is in pixels: the twips constant divided by 15, the twips per pixel at 96 dpi.
    QCOMPARE(e->width(), Examinar::AnchoCarpetaClienteTwips / 15);
    QVERIFY(e->Archivos->isHidden());
    // Each control that stays visible must lie wholly inside the narrowed dialog.
    for (QWidget *c : {static_cast<QWidget *>(e->Aceptar2), static_cast<QWidget *>(e->Flecha2),
                       static_cast<QWidget *>(e->Discos), static_cast<QWidget *>(e->Directorios)})
        QVERIFY(e->rect().contains(c->geometry()));

    // In folder mode the back arrow also counts as leaving, so Cancelado becomes 1.
    Mostrar([](Examinar *d) { PulsarYSoltar(d->Flecha2); });
    QCOMPARE(modulo().Cancelado, 1);
    Deshacerse();
    // Loaded afresh: file mode at full width.
    QCOMPARE(examinar()->width(), ancho);
    QVERIFY(!examinar()->Archivos->isHidden());
    QCOMPARE(modulo().Cancelado, 0);
}

void PruebaExaminar::disco_no_listo_data()
{
    QTest::addColumn<bool>("listo");
    QTest::addColumn<QString>("punto");
    // The first row reports the drive as not ready. The second marks it ready but points at a path
    // that was never created.
    QTest::newRow("reported not ready") << false << "gone";
    QTest::newRow("listed but no longer there") << true << "missing";
}

void PruebaExaminar::disco_no_listo()
{
    QFETCH(bool, listo);
    QFETCH(QString, punto);
    const Modulo &m = modulo();
    Examinar *e = examinar();
    const QString malo = m_dir.path() + "/" + punto + "/";
    // Each entry is given as a path, a label and a ready flag.
    e->PonerDiscos({{QStringLiteral("/"), QStringLiteral("/"), true},
                    {m_emus + "/", QStringLiteral("Emus"), true},
                    {malo, QStringLiteral("Usb stick"), listo}});
    QVERIFY(e->PonerDirectorio(m_emus + "/sub"));
    // The drive list follows the folder onto its volume.
    QCOMPARE(e->Discos->currentIndex(), 1);
    QCOMPARE(e->Discos->currentText(), m_emus + "/ [Emus]");

    QString texto, titulo, aceptar;
    bool soloAceptar = false;
    // Captures the notice's text, title and button text, and whether only Accept is shown, then
    // accepts it.
    ResponderSiguienteModal([&](QWidget *w) {
        auto *caja = qobject_cast<Caja *>(w);
        QVERIFY(caja);
        texto = caja->Texto2->text();
        titulo = caja->windowTitle();
        aceptar = caja->TXT_Aceptar->text();
        soloAceptar = caja->Flecha2->isHidden() && !caja->Aceptar2->isHidden();
        PulsarYSoltar(caja->Aceptar2);
    });
    // setCurrentIndex alone does not emit activated, so the signal is emitted by hand, as a user's
    // pick would be.
    e->Discos->setCurrentIndex(2);
    emit e->Discos->activated(2);

    QCOMPARE(titulo, m.Msg_NoDiscoX0);
    // The notice names the drive entry; a long one shows its start and its
    // end (the dialog's fitting is checked with the dialog).
    const QString unidad = (m_dir.path() + "/" + punto + "/ [USB STICK]").toUpper();
    QCOMPARE(Examinar::TextoDiscoNoListo(e->Discos->currentText()).Unido(),
             m.Msg_NoDiscoI1 + " " + unidad + " " + m.Msg_NoDiscoD1);
    QVERIFY2(MuestraNombre(texto, m.Msg_NoDiscoI1 + " ", unidad, " " + m.Msg_NoDiscoD1), qPrintable(texto));
    // For a short entry, "a: [x]" becomes "A: [X]" between the two message parts.
    QCOMPARE(Examinar::TextoDiscoNoListo(QStringLiteral("a: [x]")).Unido(),
             m.Msg_NoDiscoI1 + " A: [X] " + m.Msg_NoDiscoD1);
    QCOMPARE(aceptar, e->TXT_Aceptar->text());
    QVERIFY(soloAceptar);
    // Nothing else moved; the drive list keeps the chosen drive.
    QCOMPARE(e->Directorio(), m_emus + "/sub");
    QCOMPARE(Textos(e->Archivos), QStringList{"inner.com"});
    // The drive list stays on the refused drive even though the folder and files did not change.
    QCOMPARE(e->Discos->currentIndex(), 2);

    // A ready drive moves the folder list to its root.
    e->Discos->setCurrentIndex(0);
    emit e->Discos->activated(0);
    // Picking the ready root drive moves the folder to "/", which then heads the folder list.
    QCOMPARE(e->Directorio(), QStringLiteral("/"));
    QCOMPARE(Textos(e->Directorios).first(), QStringLiteral("/"));
}

QTEST_MAIN(PruebaExaminar)
#include "catalogue_config_examinar.moc"
