// Deleting the selected ROM: our own confirmation naming the path, the
// trash of a home folder inside the test's folder, the entry removed only
// when the ROM is gone, and the neighbour selected.
#include <QtTest>

#include "ayuda_roms.h"

namespace {

// The title of the confirmation. Each row compares the titles of all dialogs shown against this
// one, or against a message name such as Msg_RomNoValida0.
const QString Pregunta = QStringLiteral("Delete ROM");

} // namespace

// Each case sets up a ROM folder and list, selects a row, calls Borrar, and checks the dialogs,
// the disk, the trash, the list and the selection.
class PruebaBorrar : public QObject
{
    Q_OBJECT

private slots:
    void borrar_data();
    void borrar();
    void papeleraQueFalla();
    void sinEmuladorNadaPasa();
};

// A row gives the list layout mode, the ROM database, the files on disk, the list entries and the
// row to select. It also gives the answer, the dialog expected, the name on disk that was to go,
// whether that name reached the trash, and the list and selection left afterwards.
void PruebaBorrar::borrar_data()
{
    QTest::addColumn<int>("modo");
    QTest::addColumn<QByteArray>("baseDatos");
    QTest::addColumn<QStringList>("archivos"); // in the ROM folder ("X/": a folder)
    QTest::addColumn<QStringList>("entradas");
    QTest::addColumn<int>("fila");
    QTest::addColumn<bool>("si");         // the answer to our question
    QTest::addColumn<QString>("titulo");  // the dialog shown, or empty
    QTest::addColumn<QString>("enDisco"); // the ROM's name on disk, or empty
    QTest::addColumn<bool>("borrado");    // it left the ROM folder for the trash
    QTest::addColumn<QStringList>("lista");
    QTest::addColumn<QString>("seleccion");

    // A database for NES with no game records, so the list entries are plain file names; the
    // described-archive rows supply their own records.
    const QByteArray vacia("Parametros especificos\r\n'\r\nNES\r\n'\r\n[END\r\n");
    const QStringList tres = {"a.nes", "b.nes", "c.nes"};

    // The selection rule traced on a, b, c: deleting row 0 selects b, the new first; row 1 selects
    // a, the one above; row 2 selects b, the new last.
    QTest::newRow("declining keeps the file and the entry")
        << 0 << vacia << tres << tres << 1 << false << Pregunta << "b.nes" << false << tres << "b.nes";
    QTest::newRow("first entry: the new first is selected")
        << 0 << vacia << tres << tres << 0 << true << Pregunta << "a.nes" << true
        << QStringList{"b.nes", "c.nes"} << "b.nes";
    QTest::newRow("middle entry: the one above is selected")
        << 0 << vacia << tres << tres << 1 << true << Pregunta << "b.nes" << true
        << QStringList{"a.nes", "c.nes"} << "a.nes";
    QTest::newRow("last entry: the new last is selected")
        << 0 << vacia << tres << tres << 2 << true << Pregunta << "c.nes" << true
        << QStringList{"a.nes", "b.nes"} << "b.nes";
    QTest::newRow("only entry: empty list, nothing selected")
        << 0 << vacia << QStringList{"x.nes"} << QStringList{"x.nes"} << 0 << true << Pregunta << "x.nes"
        << true << QStringList{} << "<none>";
    // Mode 1 lists folders. The trailing "/" makes CrearRoms create a folder, and the whole GAME
    // folder goes to the trash.
    QTest::newRow("folder layout: the whole game folder")
        << 1 << vacia << QStringList{"GAME/", "OTHER/"} << QStringList{"GAME", "OTHER"} << 0 << true
        << Pregunta << "GAME" << true << QStringList{"OTHER"} << "OTHER";
    // Mode 2 shows the record's description "Pac-Man". The file deleted is the record name PACMAN
    // plus ".zip", found on disk as pacman.zip despite the different case.
    QTest::newRow("described archive: record name plus .zip, resolved across case")
        << 2 << QByteArray("Parametros especificos\r\n'\r\nNES\r\nPACMAN,\"Pac-Man\"\r\n'\r\n[END\r\n")
        << QStringList{"pacman.zip", "zz.zip"} << QStringList{"Pac-Man", "zz.zip"} << 0 << true << Pregunta
        << "pacman.zip" << true << QStringList{"zz.zip"} << "zz.zip";
    // A refused name shows Msg_RomNoValida0 instead of the question, and the list and selection
    // stay as they were. In the slash row, a.nes is checked to be still on disk.
    QTest::newRow("empty name refused")
        << 0 << vacia << tres << QStringList{"", "a.nes"} << 0 << true << "Msg_RomNoValida0"
        << "" << false << QStringList{"", "a.nes"} << "";
    QTest::newRow("parent folder refused")
        << 0 << vacia << tres << QStringList{"..", "a.nes"} << 0 << true << "Msg_RomNoValida0"
        << "" << false << QStringList{"..", "a.nes"} << "..";
    QTest::newRow("a name with a slash refused")
        << 0 << vacia << tres << QStringList{"../roms/a.nes", "b.nes"} << 0 << true << "Msg_RomNoValida0"
        << "a.nes" << false << QStringList{"../roms/a.nes", "b.nes"} << "../roms/a.nes";
    // The record's empty name is refused before ".zip" is added to it.
    QTest::newRow("described archive, record with an empty name refused")
        << 2 << QByteArray("Parametros especificos\r\n'\r\nNES\r\n,\"Zero\"\r\n'\r\n[END\r\n")
        << QStringList{".zip", "b.zip"} << QStringList{"Zero", "b.zip"} << 0 << true << "Msg_RomNoValida0"
        << ".zip" << false << QStringList{"Zero", "b.zip"} << "Zero";
    // Only TWIN.NES exists. The selected Twin.nes is not matched to it, so its entry leaves
    // without a question while TWIN.NES stays on disk and in the list.
    QTest::newRow("already gone: its case twin is another ROM and stays")
        << 0 << vacia << QStringList{"TWIN.NES"} << QStringList{"TWIN.NES", "Twin.nes"} << 1 << true << ""
        << "" << false << QStringList{"TWIN.NES"} << "TWIN.NES";
    // ghost.nes has no file, so its entry is removed with no dialog and a.nes becomes the
    // selection.
    QTest::newRow("already gone: the entry goes without a question")
        << 0 << vacia << tres << QStringList{"a.nes", "ghost.nes"} << 1 << true << ""
        << "" << false << QStringList{"a.nes"} << "a.nes";
}

void PruebaBorrar::borrar()
{
    QFETCH(int, modo);
    QFETCH(QByteArray, baseDatos);
    QFETCH(QStringList, archivos);
    QFETCH(QStringList, entradas);
    QFETCH(int, fila);
    QFETCH(bool, si);
    QFETCH(QString, titulo);
    QFETCH(QString, enDisco);
    QFETCH(bool, borrado);
    QFETCH(QStringList, lista);
    QFETCH(QString, seleccion);

    EscenarioRoms e;
    e.Preparar(baseDatos, QStringLiteral("NES"), QStringLiteral("Nestopia"), modo, entradas);
    // Preparar reports its failures through QTest, so the case stops before using a half-built
    // scenario.
    if (QTest::currentTestFailed())
        return;
    e.CrearRoms(archivos);
    // HOME and XDG_DATA_HOME point into the program folder, so the trash is made at
    // casa/.local/share/Trash, which is where the checks look.
    const QString casa = e.programa + QStringLiteral("home");
    qputenv("HOME", QFile::encodeName(casa));
    qputenv("XDG_DATA_HOME", QFile::encodeName(casa + QStringLiteral("/.local/share")));
    e.p->SeleccionarRom(fila);

    QString texto;
    const QStringList titulos =
        ConRespuestas([&] { e.p->Borrar(); }, {[&](QWidget *caja) {
                          if (auto *pregunta = qobject_cast<QMessageBox *>(caja)) {
                              texto = pregunta->text();
                              Contestar(si ? QMessageBox::Yes : QMessageBox::No)(caja);
                          } else {
                              Volver()(caja);
                          }
                      }});

    QCOMPARE(titulos, titulo.isEmpty() ? QStringList() : QStringList{titulo});
    // The question must end with the full path of what will be deleted: carpetaRoms plus the name
    // on disk.
    if (titulo == Pregunta)
        QVERIFY2(texto.endsWith(e.carpetaRoms + enDisco), qPrintable(texto));
    // The item must be in exactly one place: the ROM folder if it was kept, or the trash's files
    // folder if it was deleted.
    if (!enDisco.isEmpty()) {
        QCOMPARE(QFileInfo::exists(e.carpetaRoms + enDisco), !borrado);
        QCOMPARE(QFileInfo::exists(casa + QStringLiteral("/.local/share/Trash/files/") + enDisco), borrado);
    }
    // Every other file must survive. A folder's trailing "/" is dropped before the name is
    // compared.
    for (const QString &a : archivos) {
        const QString n = a.endsWith(QLatin1Char('/')) ? a.chopped(1) : a;
        if (n != enDisco)
            QVERIFY2(QFileInfo::exists(e.carpetaRoms + n), qPrintable(n));
    }
    QCOMPARE(e.Entradas(), lista);
    QCOMPARE(e.Seleccion(), seleccion);
}

void PruebaBorrar::papeleraQueFalla()
{
    // The trash cannot take the ROM (its data folder is a file): after the
    // question, the notice in the user's language; the ROM and its entry stay.
    EscenarioRoms e;
    e.Preparar("Parametros especificos\r\n'\r\nNES\r\n'\r\n[END\r\n", QStringLiteral("NES"),
               QStringLiteral("Nestopia"), 0, {"a.nes", "b.nes"});
    if (QTest::currentTestFailed())
        return;
    e.CrearRoms({"a.nes", "b.nes"});
    const QString casa = e.programa + QStringLiteral("home");
    QVERIFY(QDir().mkpath(casa));
    // XDG_DATA_HOME points at a regular file, so no trash folder can be made under it.
    EscribirBytes(casa + QStringLiteral("/datos"), "not a folder");
    qputenv("HOME", QFile::encodeName(casa));
    qputenv("XDG_DATA_HOME", QFile::encodeName(casa + QStringLiteral("/datos")));
    e.p->SeleccionarRom(0);

    const QStringList titulos =
        ConRespuestas([&] { e.p->Borrar(); }, {Contestar(QMessageBox::Yes), Volver()});
    QCOMPARE(titulos, (QStringList{Pregunta, QStringLiteral("Msg_NoPapelera0")}));
    QVERIFY(QFileInfo::exists(e.carpetaRoms + QStringLiteral("a.nes")));
    QCOMPARE(e.Entradas(), (QStringList{"a.nes", "b.nes"}));
    QCOMPARE(e.Seleccion(), QStringLiteral("a.nes"));
}

// With no emulator selected in Combo2, Borrar shows no dialog and changes neither the file nor the
// list.
void PruebaBorrar::sinEmuladorNadaPasa()
{
    EscenarioRoms e;
    e.Preparar("NES\r\n'\r\n[END\r\n", QStringLiteral("NES"), QStringLiteral("Nestopia"), 0, {"a.nes"});
    if (QTest::currentTestFailed())
        return;
    e.CrearRoms({"a.nes"});
    e.p->SeleccionarRom(0);
    e.p->Combo2->setCurrentIndex(-1);
    const QStringList titulos = ConRespuestas([&] { e.p->Borrar(); }, {});
    QVERIFY(titulos.isEmpty());
    QVERIFY(QFileInfo::exists(e.carpetaRoms + QStringLiteral("a.nes")));
    QCOMPARE(e.Entradas(), QStringList{"a.nes"});
}

QTEST_MAIN(PruebaBorrar)
#include "main_window_borrar.moc"
