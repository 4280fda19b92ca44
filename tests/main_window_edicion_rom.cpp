// Describing a ROM and editing its own parameters: Kelvan.rom byte for byte
// before and after, through the message dialog as the user answers it.
#include "core/EdicionRom.h"

#include <QtTest>

#include "ayuda_roms.h"

namespace {

// A response no user would type: when a row's respuesta equals it, the responder presses back
// instead of accepting text, so one column covers both typed answers and the back arrow.
const QString VolverMarca = QStringLiteral("<back>");

// The rows' file names that no record can hold (a line break, a tab or a
// double quote in them): refused before the box asks for anything.
bool NombreRechazado(const QString &nombre)
{
    // Only these three characters are checked. Both describir and parametros use it to drop the
    // input box's title from the expected titles, so "a\tb.nes" expects Msg_TextoNoAdm0 alone.
    return nombre.contains(QLatin1Char('\n')) || nombre.contains(QLatin1Char('\t'))
           || nombre.contains(QLatin1Char('"'));
}

// A notice that the file name cannot be stored names it.
bool NombraArchivo(const QString &aviso, const QString &mostrado, const QString &nombre)
{
    // True for any other notice, including none (an empty aviso), so only the Msg_NombreRomBD0
    // notice's shown text is checked; for it, MuestraNombre must find the file name after the
    // Msg_NombreRomBD1 line.
    return aviso != QLatin1String("Msg_NombreRomBD0")
           || MuestraNombre(mostrado, QStringLiteral("Msg_NombreRomBD1\n"), nombre, {});
}

// The database file ends its lines with CRLF, so fixtures are written with \n and converted;
// "NES\n'\n" becomes "NES\r\n'\r\n". Expected bytes built from base therefore need \r\n in their
// replace patterns too.
QByteArray Crlf(const char *texto)
{
    return QByteArray(texto).replace("\n", "\r\n");
}

// The database most rows start from: another system's section before NES
// with a record of the same description, an empty line before a header.
const char *const Base = "Parametros especificos\n"
                         "GAME.NES,nes,Nestopia,-fast\n"
                         "GAME.NES,NES,FCEUX,-x\n"
                         "\"A,B.NES\",NES,Nestopia,\"-a,b\"\n"
                         "'\n"
                         "SNES\n"
                         "SAME.SFC,\"Same\"\n"
                         "'\n"
                         "\n"
                         "NES\n"
                         "ONE.NES,\"Same\"\n"
                         "TWO.NES,\"Same\"\n"
                         "\"A,B.NES\",\"Old, with comma\"\n"
                         "'\n"
                         "[END\n";

} // namespace

// Each X_data slot fills a table and Qt Test runs the matching X once per row, with QFETCH reading
// that row's columns by name.
class PruebaEdicionRom : public QObject
{
    Q_OBJECT

private slots:
    void describir_data();
    void describir();
    void parametros_data();
    void parametros();
    // The data slot only runs the same failed save once for each editing action.
    void grabacionFallida_data();
    void grabacionFallida();
};

void PruebaEdicionRom::describir_data()
{
    QTest::addColumn<QByteArray>("antes");
    // Passed through to Preparar as the list's layout; the rows call 0 the file layout and 2 and 8
    // ZIP layouts, where the record name loses its ZIP ending.
    QTest::addColumn<int>("modo");
    QTest::addColumn<QStringList>("entradas");
    // Index into entradas, also given to SeleccionarRom, so it names the entry being described.
    QTest::addColumn<int>("fila");
    QTest::addColumn<QString>("respuesta");  // typed text, or <back>
    QTest::addColumn<QByteArray>("despues"); // empty: unchanged
    QTest::addColumn<QString>("aviso");      // title of a notice after the input
    QTest::addColumn<QStringList>("lista");  // the list afterwards
    // The list entry expected to be selected afterwards, by its text.
    QTest::addColumn<QString>("seleccion");

    const QByteArray base = Crlf(Base);
    // A NES section with no records, for rows whose ROM has no description yet and so appears in
    // the list by its file name.
    const QByteArray vacia = Crlf("Parametros especificos\n'\nNES\n'\n[END\n");
    // The list rows for base: the three NES descriptions, then zelda.nes, which has no record and
    // shows its file name.
    const QStringList entradas = {"Old, with comma", "Same", "Same", "zelda.nes"};

    // game.nes becomes the record name GAME.NES, upper-cased, with the description quoted; the
    // list then shows the description and selects it.
    QTest::newRow("new ROM, file layout")
        << vacia << 0 << QStringList{"game.nes"} << 0 << "Game"
        << Crlf("Parametros especificos\n'\nNES\nGAME.NES,\"Game\"\n'\n[END\n") << "" << QStringList{"Game"}
        << "Game";
    // In layout 2, pacman.zip is stored as PACMAN; the comma in the description sits inside
    // quotes, so it stays one field.
    QTest::newRow("new archive, ZIP layout: name without .zip")
        << vacia << 2 << QStringList{"pacman.zip"} << 0 << "Pac-Man, the arcade game"
        << Crlf("Parametros especificos\n'\nNES\nPACMAN,\"Pac-Man, the arcade game\"\n'\n[END\n") << ""
        << QStringList{"Pac-Man, the arcade game"} << "Pac-Man, the arcade game";
    QTest::newRow("new ROM whose name holds a comma: written quoted")
        << vacia << 0 << QStringList{"a,b.nes"} << 0 << "AB"
        << Crlf("Parametros especificos\n'\nNES\n\"A,B.NES\",\"AB\"\n'\n[END\n") << "" << QStringList{"AB"}
        << "AB";
    // The new ZELDA.NES record is written as the NES section's first record, before ONE.NES, and
    // the list puts Legend first.
    QTest::newRow("new ROM sorted among the entries")
        << base << 0 << entradas << 3 << "Legend"
        << QByteArray(base).replace("NES\r\nONE.NES", "NES\r\nZELDA.NES,\"Legend\"\r\nONE.NES") << ""
        << QStringList{"Legend", "Old, with comma", "Same", "Same"} << "Legend";
    // Row 2 is the second "Same" in the list, yet ONE.NES, the first NES record with that text, is
    // the one rewritten; SNES's SAME.SFC with the same text keeps it.
    QTest::newRow("change: first of two equal descriptions, this system only")
        << base << 0 << entradas << 2 << "First"
        << QByteArray(base).replace("ONE.NES,\"Same\"", "ONE.NES,\"First\"") << ""
        << QStringList{"First", "Old, with comma", "Same", "zelda.nes"} << "First";
    // Only the description line of A,B.NES changes, its name still quoted; the parameters line for
    // "A,B.NES" above keeps its bytes. "New" sorts before "Same".
    QTest::newRow("re-describe a ROM whose name holds a comma")
        << base << 0 << entradas << 0 << "New"
        << QByteArray(base).replace("\"A,B.NES\",\"Old, with comma\"", "\"A,B.NES\",\"New\"") << ""
        << QStringList{"New", "Same", "Same", "zelda.nes"} << "New";
    // An empty description is written as "" and shown as an empty entry, not replaced by the file
    // name.
    QTest::newRow("empty description is stored")
        << vacia << 0 << QStringList{"game.nes"} << 0 << ""
        << Crlf("Parametros especificos\n'\nNES\nGAME.NES,\"\"\n'\n[END\n") << "" << QStringList{""} << "";
    // Accepting the text already offered writes nothing: an empty despues means the file must
    // still equal antes.
    QTest::newRow("accepted unchanged: nothing written")
        << base << 0 << entradas << 1 << "Same" << QByteArray() << "" << entradas << "Same";
    // Back on zelda.nes: file, list and selection stay as they were.
    QTest::newRow("back arrow: nothing written")
        << base << 0 << entradas << 3 << VolverMarca << QByteArray() << "" << entradas << "zelda.nes";
    // The quote is refused with a notice after the input box; list and selection do not change.
    QTest::newRow("double quote refused") << base << 0 << entradas << 3 << "Say \"hi\"" << QByteArray()
                                          << "Msg_BDComillas0" << entradas << "zelda.nes";
    // An answer that would read as a second record line is refused.
    QTest::newRow("line break refused") << base << 0 << entradas << 3 << "Zelda\nNES,\"x\"" << QByteArray()
                                        << "Msg_TextoNoAdm0" << entradas << "zelda.nes";
    QTest::newRow("tab refused") << base << 0 << entradas << 2 << "A\tB" << QByteArray() << "Msg_TextoNoAdm0"
                                 << entradas << "Same";
    // The record of an undescribed ROM is named after its file.
    QTest::newRow("file name with a line break refused")
        << vacia << 0 << QStringList{"a\nb.nes"} << 0 << "AB" << QByteArray() << "Msg_TextoNoAdm0"
        << QStringList{"a\nb.nes"} << "a\nb.nes";
    // Refused before any input box, so only the notice title is expected and preset stays empty.
    QTest::newRow("file name with a tab refused")
        << vacia << 0 << QStringList{"a\tb.nes"} << 0 << "AB" << QByteArray() << "Msg_TextoNoAdm0"
        << QStringList{"a\tb.nes"} << "a\tb.nes";
    // The notice for this name must show it, which NombraArchivo checks against the notice's text.
    QTest::newRow("file name with double quotes refused")
        << vacia << 0 << QStringList{"It's \"quoted\".a26"} << 0 << "Quoted" << QByteArray()
        << "Msg_NombreRomBD0" << QStringList{"It's \"quoted\".a26"} << "It's \"quoted\".a26";
    // Without its ".ZIP" nothing is left of the name: a record with an
    // empty name would end the section's records.
    QTest::newRow("ZIP layout, archive named .zip: empty name refused")
        << vacia << 2 << QStringList{".zip"} << 0 << "Hidden" << QByteArray() << "Msg_BDNombreVacio0"
        << QStringList{".zip"} << ".zip";
    // Layout 8 strips ZIP from a file named just ZIP, leaving an empty record name, refused like
    // ".zip" above.
    QTest::newRow("ZIP layout, file named ZIP: empty name refused")
        << vacia << 8 << QStringList{"ZIP"} << 0 << "Hidden" << QByteArray() << "Msg_BDNombreVacio0"
        << QStringList{"ZIP"} << "ZIP";
    // With only an SNES section there is nowhere to put a NES record: a notice and no write.
    QTest::newRow("no section for the system")
        << Crlf("Parametros especificos\n'\nSNES\n'\n[END\n") << 0 << QStringList{"game.nes"} << 0 << "Game"
        << QByteArray() << "Msg_BDSinSeccion0" << QStringList{"game.nes"} << "game.nes";
}

// Runs Describir with one responder for the input box and back for any notice after it, then
// checks the titles, the file bytes, that no scratch file remains, the list, the selection and
// that the module's records match the file.
void PruebaEdicionRom::describir()
{
    QFETCH(QByteArray, antes);
    QFETCH(int, modo);
    QFETCH(QStringList, entradas);
    QFETCH(int, fila);
    QFETCH(QString, respuesta);
    QFETCH(QByteArray, despues);
    QFETCH(QString, aviso);
    QFETCH(QStringList, lista);
    QFETCH(QString, seleccion);

    EscenarioRoms e;
    e.Preparar(antes, QStringLiteral("NES"), QStringLiteral("Nestopia"), modo, entradas);
    // A failed check inside Preparar is already recorded; returning keeps the row from running on
    // a half-built scene.
    if (QTest::currentTestFailed())
        return;
    // Describir works on the selected list entry, so the row is selected first.
    e.p->SeleccionarRom(fila);

    QString preset, mostrado;
    const QStringList titulos = ConRespuestas(
        [&] { e.p->Describir(); }, {[&](QWidget *caja) {
                                        QLineEdit *casilla = HijoLlamado<QLineEdit>(caja, "Casilla");
                                        // A box without a visible Casilla is a notice, not the
                                        // input box: its Texto2 text is kept for NombraArchivo and
                                        // it is dismissed with back.
                                        if (!casilla || casilla->isHidden()) {
                                            mostrado = HijoLlamado<QLabel>(caja, "Texto2")->text();
                                            return Volver()(caja);
                                        }
                                        // The text the box offers before anything is typed,
                                        // compared with the row's list entry below.
                                        preset = casilla->text();
                                        (respuesta == VolverMarca ? Volver() : AceptarCon(respuesta))(caja);
                                    },
                                    Volver()});

    // A file name that no record can hold is refused before the box asks
    // for anything.
    QStringList esperados;
    if (!NombreRechazado(entradas[fila])) {
        // The box starts with the entry as listed: a description, or the file name for an
        // undescribed ROM such as zelda.nes.
        QCOMPARE(preset, entradas[fila]);
        esperados << QStringLiteral("Msg_Descripcion0");
    }
    if (!aviso.isEmpty())
        esperados << aviso;
    QCOMPARE(titulos, esperados);
    QVERIFY2(NombraArchivo(aviso, mostrado, entradas[fila]), qPrintable(mostrado));
    QCOMPARE(LeerBytes(e.rutaRom()), despues.isEmpty() ? antes : despues);
    // Kelvan.tmp in e.programa is the scratch file; it must be gone whether the change was saved,
    // refused or left alone.
    QVERIFY(!QFile::exists(e.programa + QStringLiteral("Kelvan.tmp")));
    QCOMPARE(e.Entradas(), lista);
    QCOMPARE(e.Seleccion(), seleccion);

    // The records in memory are the file's, read back (a name holding a
    // comma whole).
    QList<RegistroROM> registros;
    LeerSeccionSistema(e.rutaRom(), QStringLiteral("NES"), registros);
    QStringList nombres, descripciones;
    ListasBaseDatos(registros, nombres, descripciones);
    // BDNombre and BDDescripcion must equal the lists built from the file, in the same order, so
    // memory and disk agree after every outcome.
    QCOMPARE(modulo().BD.BDNombre, nombres);
    QCOMPARE(modulo().BD.BDDescripcion, descripciones);
}

// The same checks for the parameters box: entrada is the selected entry, preset what the box must
// offer, and the rows cover adding, replacing, removing and refusing a line in the header section.
void PruebaEdicionRom::parametros_data()
{
    QTest::addColumn<QByteArray>("antes");
    QTest::addColumn<QString>("sistema");
    QTest::addColumn<QString>("emulador");
    QTest::addColumn<QString>("entrada"); // the selected list entry
    QTest::addColumn<QString>("preset");  // what the box shows
    QTest::addColumn<QString>("respuesta");
    QTest::addColumn<QByteArray>("despues"); // empty: unchanged
    QTest::addColumn<QString>("aviso");

    const QByteArray base = Crlf(Base);
    // A file whose NES section comes first, with no "Parametros especificos" header to hold
    // parameter lines.
    const QByteArray sinSeccion = Crlf("NES\nSUPER,\"Super Game\"\n'\n[END\n");

    // zelda.nes has no parameter line: one is added right after the header, keyed in the list's
    // own case, zelda.nes, not upper-cased.
    QTest::newRow("add for a ROM without parameters, list's letter case")
        << base << "NES"
        << "Nestopia"
        << "zelda.nes"
        << ""
        << "-cart"
        << QByteArray(base).replace("especificos\r\n", "especificos\r\nzelda.nes,NES,Nestopia,-cart\r\n")
        << "";
    // "Super Game" is a description, so the parameter line is keyed by its record name SUPER.
    QTest::newRow("add under a described ROM's record name")
        << Crlf("Parametros especificos\n'\nNES\nSUPER,\"Super Game\"\n'\n[END\n") << "NES"
        << "Nestopia"
        << "Super Game"
        << ""
        << "-z"
        << Crlf("Parametros especificos\nSUPER,NES,Nestopia,-z\n'\nNES\nSUPER,\"Super Game\"\n'\n[END\n")
        << "";
    // The line found despite its system written nes is rewritten with the entry's case and NES;
    // the FCEUX line for the same game keeps its bytes.
    QTest::newRow("replace: system differs in case, other emulator untouched")
        << base << "NES"
        << "Nestopia"
        << "game.nes"
        << "-fast"
        << "-slow" << QByteArray(base).replace("GAME.NES,nes,Nestopia,-fast", "game.nes,NES,Nestopia,-slow")
        << "";
    // Game.nes matches GAME.NES only on the FCEUX line; the Nestopia line stays.
    QTest::newRow("replace for the second emulator only")
        << base << "NES"
        << "FCEUX"
        << "Game.nes"
        << "-x"
        << "-y" << QByteArray(base).replace("GAME.NES,NES,FCEUX,-x", "Game.nes,NES,FCEUX,-y") << "";
    // An empty answer removes the line; the "'" and blank lines around it stay.
    QTest::newRow("remove: only that line goes, empty lines stay")
        << base << "NES"
        << "Nestopia"
        << "GAME.NES"
        << "-fast"
        << "" << QByteArray(base).replace("GAME.NES,nes,Nestopia,-fast\r\n", "") << "";
    QTest::newRow("record with quoted fields found and rewritten")
        << base << "NES"
        << "Nestopia"
        << "a,b.nes"
        << "-a,b"
        << "-c,d"
        << QByteArray(base).replace("\"A,B.NES\",NES,Nestopia,\"-a,b\"", "\"a,b.nes\",NES,Nestopia,\"-c,d\"")
        << "";
    // "-a,-b" holds a comma, so it is written inside quotes to stay one field.
    QTest::newRow("text with a comma written quoted")
        << base << "NES"
        << "Nestopia"
        << "zelda.nes"
        << ""
        << "-a,-b"
        << QByteArray(base).replace("especificos\r\n", "especificos\r\nzelda.nes,NES,Nestopia,\"-a,-b\"\r\n")
        << "";
    QTest::newRow("unchanged: nothing written") << base << "NES"
                                                << "FCEUX"
                                                << "game.nes"
                                                << "-x"
                                                << "-x" << QByteArray() << "";
    QTest::newRow("back arrow: nothing written") << base << "NES"
                                                 << "FCEUX"
                                                 << "game.nes"
                                                 << "-x" << VolverMarca << QByteArray() << "";
    // An empty answer where no line exists leaves nothing to remove: no write.
    QTest::newRow("empty box for a ROM without parameters: nothing written") << base << "NES"
                                                                             << "FCEUX"
                                                                             << "zelda.nes"
                                                                             << ""
                                                                             << "" << QByteArray() << "";
    QTest::newRow("double quote refused") << base << "NES"
                                          << "FCEUX"
                                          << "game.nes"
                                          << "-x"
                                          << "-t \"x\"" << QByteArray() << "Msg_BDComillas0";
    // The answer carries a CRLF pair, which would split the record line.
    QTest::newRow("line break refused") << base << "NES"
                                        << "FCEUX"
                                        << "game.nes"
                                        << "-x"
                                        << "-x\r\n+Ghost" << QByteArray() << "Msg_TextoNoAdm0";
    QTest::newRow("tab refused") << base << "NES"
                                 << "FCEUX"
                                 << "zelda.nes"
                                 << ""
                                 << "-x\t-y" << QByteArray() << "Msg_TextoNoAdm0";
    QTest::newRow("file name with a line break refused") << base << "NES"
                                                         << "FCEUX"
                                                         << "a\nb.nes"
                                                         << ""
                                                         << "-x" << QByteArray() << "Msg_TextoNoAdm0";
    QTest::newRow("file name with a tab refused") << base << "NES"
                                                  << "FCEUX"
                                                  << "a\tb.nes"
                                                  << ""
                                                  << "-x" << QByteArray() << "Msg_TextoNoAdm0";
    QTest::newRow("file name with double quotes refused") << base << "NES"
                                                          << "FCEUX"
                                                          << "It's \"quoted\".a26"
                                                          << ""
                                                          << "-x" << QByteArray() << "Msg_NombreRomBD0";
    // Without the header section there is nowhere to write the line.
    QTest::newRow("no parameter section") << sinSeccion << "NES"
                                          << "FCEUX"
                                          << "game.nes"
                                          << ""
                                          << "-x" << QByteArray() << "Msg_BDSinSeccion0";
}

// Drives Menu_Parametros_Click like describir drives Describir, then also reads the parameters
// back from the written file.
void PruebaEdicionRom::parametros()
{
    QFETCH(QByteArray, antes);
    QFETCH(QString, sistema);
    QFETCH(QString, emulador);
    QFETCH(QString, entrada);
    QFETCH(QString, preset);
    QFETCH(QString, respuesta);
    QFETCH(QByteArray, despues);
    QFETCH(QString, aviso);

    EscenarioRoms e;
    // Each row's list holds only its entry, in layout 0, so row 0 is selected.
    e.Preparar(antes, sistema, emulador, 0, {entrada});
    if (QTest::currentTestFailed())
        return;
    e.p->SeleccionarRom(0);

    QString mostrado, avisado;
    const QStringList titulos =
        ConRespuestas([&] { e.p->Menu_Parametros_Click(); },
                      {[&](QWidget *caja) {
                           QLineEdit *casilla = HijoLlamado<QLineEdit>(caja, "Casilla");
                           if (!casilla || casilla->isHidden()) {
                               avisado = HijoLlamado<QLabel>(caja, "Texto2")->text();
                               return Volver()(caja);
                           }
                           mostrado = casilla->text();
                           (respuesta == VolverMarca ? Volver() : AceptarCon(respuesta))(caja);
                       },
                       Volver()});

    // When the name is refused the box never shows, mostrado stays empty, and those rows give an
    // empty preset.
    QCOMPARE(mostrado, preset);
    QStringList esperados;
    if (!NombreRechazado(entrada))
        esperados << QStringLiteral("Msg_Parametros0");
    if (!aviso.isEmpty())
        esperados << aviso;
    QCOMPARE(titulos, esperados);
    QVERIFY2(NombraArchivo(aviso, avisado, entrada), qPrintable(avisado));
    QCOMPARE(LeerBytes(e.rutaRom()), despues.isEmpty() ? antes : despues);
    QVERIFY(!QFile::exists(e.programa + QStringLiteral("Kelvan.tmp")));

    // What the launcher will find now.
    if (!despues.isEmpty()) {
        QString leido;
        // ClaveRom turns the list entry into the key searched for, so a described ROM is found
        // under its record name.
        BuscarParametros(e.rutaRom(), EncabezadoParametrosCorto, ClaveRom(modulo().BD, entrada), sistema,
                         emulador, leido);
        QCOMPARE(leido, respuesta);
    }
}

void PruebaEdicionRom::grabacionFallida_data()
{
    QTest::addColumn<bool>("parametros");
    QTest::newRow("describing") << false;
    QTest::newRow("parameters") << true;
}

// A folder in the scratch file's place: the notice, the file as it was, and
// on standard error the file and the reason.
void PruebaEdicionRom::grabacionFallida()
{
    QFETCH(bool, parametros);
    const QByteArray antes = Crlf(Base);
    EscenarioRoms e;
    e.Preparar(antes, QStringLiteral("NES"), QStringLiteral("Nestopia"), 0, {QStringLiteral("zelda.nes")});
    if (QTest::currentTestFailed())
        return;
    e.p->SeleccionarRom(0);

    // A folder at the scratch file's path makes the save fail before the database is replaced.
    const QString temporal = e.programa + QStringLiteral("Kelvan.tmp");
    QVERIFY(QDir().mkdir(temporal));
    QStringList titulos;
    // ErrorEstandar returns what the action writes to standard error, checked below by
    // InformaFallo.
    const QByteArray error = ErrorEstandar([&] {
        titulos = ConRespuestas(
            [&] {
                if (parametros)
                    e.p->Menu_Parametros_Click();
                else
                    e.p->Describir();
            },
            {AceptarCon(QStringLiteral("New")), Volver()});
    });
    // The folder is removed before the comparisons, so a failed QCOMPARE cannot leave it behind;
    // rmdir succeeding also shows the folder was still there.
    QVERIFY(QDir().rmdir(temporal));
    QCOMPARE(titulos,
             (QStringList{parametros ? QStringLiteral("Msg_Parametros0") : QStringLiteral("Msg_Descripcion0"),
                          QStringLiteral("Msg_BDNoGrabada0")}));
    // The report must name both the database file and the scratch path.
    QVERIFY2(InformaFallo(error, e.rutaRom(), temporal), error.constData());
    QCOMPARE(LeerBytes(e.rutaRom()), antes);
}

// QTEST_MAIN builds the application object and runs every slot; the moc include is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(PruebaEdicionRom)
#include "main_window_edicion_rom.moc"
