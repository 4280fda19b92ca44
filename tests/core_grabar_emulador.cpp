// An emulator's record in Kelvan.emu: the three ways a save writes it (byte
// for byte before and after), the places an edit refuses to write, the mode
// digit from the four layout boxes and back, and the lines taken from
// Kelvan.sye and read back from Kelvan.emu.
#include "ayuda_catalogo.h"

#include "core/GrabarEmulador.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A stored record: "'" and the eight lines.
QStringList Guardado(const QString &emu, const QString &exe, int xdi, const QString &rom)
{
    return {QStringLiteral("'"),           "+" + emu,    "WEB2=http://" + emu,   "EXE=" + exe,
            "XDI=" + QString::number(xdi), "ROM=" + rom, QStringLiteral("IMG="), QStringLiteral("PAR1=-f"),
            QStringLiteral("PAR2=")};
}

// Two systems with an emulator of the same name; a "[" line before the
// catalogue's end line as well.
QStringList Base()
{
    // The first line also starts with "[", so a new block must go before the last such line,
    // "[EOF]". SNES runs from index 2 to its closing line at 14, NES from 15 to its closing line
    // at 37, and "[EOF]" is at 38.
    QStringList l{QStringLiteral("[Kelvandor]"), QStringLiteral("' configured emulators")};
    l << "-SNES"
      << "WEB1=http://snes"
      << "*.SMC" << Guardado("Mednafen", "/emu/snes-mednafen", 0, "/roms/snes/") << Cierre;
    l << "-NES"
      << "WEB1=http://nes"
      << "*.NES"
      << "*.ZIP" << Guardado("Mednafen", "/emu/mednafen", 0, "/roms/nes/")
      << Guardado("FCEUX", "/emu/fceux", 2, "/roms/nes-zip/") << Cierre;
    l << "[EOF]";
    return l;
}

DatosGrabacion Datos(const QString &sistema, const QString &emulador)
{
    DatosGrabacion d;
    d.Sistema = sistema;
    d.LineaSistema = "-" + sistema;
    d.WebSistema = "WEB1=http://" + sistema.toLower();
    // Both extensions appear only when a whole new block is written. The other modes leave a
    // block's own extension lines alone.
    d.Extensiones = {QStringLiteral("*.A26"), QStringLiteral("*.BIN")};
    d.Registro.Nombre = emulador;
    d.Registro.LineaWEB = QStringLiteral("WEB2=https://new");
    d.Registro.Valores.EXE = QStringLiteral("/emu/new prog");
    d.Registro.Valores.XDI = QStringLiteral("8");
    d.Registro.Valores.ROM = QStringLiteral("/roms/new"); // no "/": the folder rule adds one
    d.Registro.Valores.IMG = QString();                   // empty: the key alone
    d.Registro.Valores.PAR1 = QStringLiteral(" -a  ");    // kept as typed
    d.Registro.Valores.PAR2 = QStringLiteral("-b");
    return d;
}

// The eight lines expected for every saved record, without the "'". ROM has gained its slash, IMG
// is the key alone, and PAR1 keeps its blanks.
const QStringList Nuevo{
    QStringLiteral("+%1"),        QStringLiteral("WEB2=https://new"), QStringLiteral("EXE=/emu/new prog"),
    QStringLiteral("XDI=8"),      QStringLiteral("ROM=/roms/new/"),   QStringLiteral("IMG="),
    QStringLiteral("PAR1= -a  "), QStringLiteral("PAR2=-b")};

QStringList RegistroNuevo(const QString &emu)
{
    QStringList l = Nuevo;
    // arg fills in the first line, so RegistroNuevo("Stella") starts with "+Stella".
    l[0] = l[0].arg(emu);
    return l;
}

} // namespace

class PruebaGrabarEmulador : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void edicion_del_catalogo_data();
    void edicion_del_catalogo();
    void sin_lugar_deja_el_archivo_data();
    void sin_lugar_deja_el_archivo();
    void digito_y_casillas_data();
    void digito_y_casillas();
    void carpetas_y_valor_del_digito();
    void lineas_de_la_web_data();
    void lineas_de_la_web();
    void par_y_registro_leido();
};

void PruebaGrabarEmulador::edicion_del_catalogo_data()
{
    QTest::addColumn<int>("modo");
    QTest::addColumn<QString>("sistema");
    QTest::addColumn<QString>("emulador");
    QTest::addColumn<QStringList>("despues");

    {
        // The block goes in once, before the last "[" line only.
        QStringList bloque{"-Atari 2600", "WEB1=http://atari 2600", "*.A26", "*.BIN", "'"};
        // A new system's block holds its WEB1 line, the extensions from Datos, the "'" line, the
        // record and the closing line.
        bloque << RegistroNuevo("Stella") << Cierre;
        // The expected file is Base with "[EOF]" taken off, then the block, then "[EOF]" again.
        // "[Kelvandor]" at the top is not used as the place.
        QStringList l = Base();
        l.removeLast();
        l << bloque << "[EOF]";
        QTest::newRow("new system") << GrabarSistemaNuevo << "Atari 2600"
                                    << "Stella" << l;
    }
    {
        // The new record becomes the last of the system's block; the block
        // before it stays as it was.
        QStringList l = Base();
        // lastIndexOf finds NES's closing line at 37, not SNES's at 14. The "'" and the eight new
        // lines go in before it, each at the next index.
        const qsizetype cierreNes = l.lastIndexOf(Cierre);
        QStringList nuevas{QStringLiteral("'")};
        nuevas << RegistroNuevo("Nestopia");
        for (qsizetype k = 0; k < nuevas.size(); ++k)
            l.insert(cierreNes + k, nuevas.at(k));
        QTest::newRow("new emulator in an existing system") << GrabarEmuladorNuevo << "NES"
                                                            << "Nestopia" << l;
    }
    {
        // Mednafen under NES, not the one under SNES that comes first; its
        // record is followed by another record's "'".
        QStringList l = Base();
        const qsizetype inicio = l.indexOf("+Mednafen", l.indexOf("-NES"));
        l.remove(inicio, 8);
        const QStringList nuevas = RegistroNuevo("Mednafen");
        for (qsizetype k = 0; k < nuevas.size(); ++k)
            l.insert(inicio + k, nuevas.at(k));
        QTest::newRow("replace, record followed by another") << GrabarReemplazar << "NES"
                                                             << "Mednafen" << l;
    }
    {
        // The block's last record, followed by the closing line.
        QStringList l = Base();
        // "+FCEUX" occurs once, at 29. Its eight lines end at 36, right before NES's closing line
        // at 37.
        const qsizetype inicio = l.indexOf("+FCEUX");
        l.remove(inicio, 8);
        const QStringList nuevas = RegistroNuevo("FCEUX");
        for (qsizetype k = 0; k < nuevas.size(); ++k)
            l.insert(inicio + k, nuevas.at(k));
        QTest::newRow("replace, last record of its block") << GrabarReemplazar << "NES"
                                                           << "FCEUX" << l;
    }
}

void PruebaGrabarEmulador::edicion_del_catalogo()
{
    QFETCH(int, modo);
    QFETCH(QString, sistema);
    QFETCH(QString, emulador);
    QFETCH(QStringList, despues);

    const QString ruta = m_dir.filePath(QStringLiteral("Kelvan.emu"));
    EscribirLineas(ruta, Base());
    QString error;
    // The error text is handed over but not checked. Only the result and the bytes count.
    QCOMPARE(GrabarEmulador(ruta, modo, Datos(sistema, emulador), &error), ResultadoEdicion::Hecha);
    QCOMPARE(LeerBytes(ruta), Bytes(despues));
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("Kelvan.tmp"))));
}

void PruebaGrabarEmulador::sin_lugar_deja_el_archivo_data()
{
    QTest::addColumn<int>("modo");
    QTest::addColumn<QString>("sistema");
    QTest::addColumn<QString>("emulador");
    QTest::addColumn<QStringList>("antes");

    // With both "[" lines gone, there is no line to put a new block before.
    QStringList sinFin = Base();
    sinFin.removeAll(QStringLiteral("[EOF]"));
    sinFin.removeAll(QStringLiteral("[Kelvandor]"));
    QTest::newRow("new system, no [ line") << GrabarSistemaNuevo << "Atari 2600"
                                           << "Stella" << sinFin;
    QTest::newRow("new emulator, system missing") << GrabarEmuladorNuevo << "Lynx"
                                                  << "Handy" << Base();
    // FCEUX exists only under NES, so SNES's block has nothing to replace.
    QTest::newRow("replace, record not in the system's block") << GrabarReemplazar << "SNES"
                                                               << "FCEUX" << Base();
    // A record that runs to the end of the file: replacing it would drop
    // whatever follows.
    QStringList abierto{"-NES", "WEB1=", "'", "+FCEUX", "WEB2=", "EXE=/x", "XDI=0"};
    // The record stops at XDI with no closing line after it.
    QTest::newRow("replace, record without an end") << GrabarReemplazar << "NES"
                                                    << "FCEUX" << abierto;
    // SNES's block without its closing line: its records would be looked
    // for, and ended, in the NES block that follows.
    QStringList danado = Base();
    // indexOf finds the first closing line, SNES's at 14, so SNES's block now runs into "-NES".
    danado.removeAt(danado.indexOf(Cierre));
    QTest::newRow("new emulator, block without its closing line") << GrabarEmuladorNuevo << "SNES"
                                                                  << "Snes9x" << danado;
    QTest::newRow("replace, last record of a block without its closing line") << GrabarReemplazar << "SNES"
                                                                              << "Mednafen" << danado;
    QTest::newRow("replace, the emulator only past the next system line") << GrabarReemplazar << "SNES"
                                                                          << "FCEUX" << danado;
}

// Every row is checked twice. On a list, AplicarGrabacion must return false and leave the list as
// it was. On the file, GrabarEmulador must give NoAplicada, leave the bytes as they were, and
// leave no Kelvan.tmp behind.
void PruebaGrabarEmulador::sin_lugar_deja_el_archivo()
{
    QFETCH(int, modo);
    QFETCH(QString, sistema);
    QFETCH(QString, emulador);
    QFETCH(QStringList, antes);

    const QString ruta = m_dir.filePath(QStringLiteral("Kelvan.emu"));
    EscribirLineas(ruta, antes);
    QStringList lineas = antes;
    QVERIFY(!AplicarGrabacion(lineas, modo, Datos(sistema, emulador)));
    QCOMPARE(lineas, antes);
    QCOMPARE(GrabarEmulador(ruta, modo, Datos(sistema, emulador)), ResultadoEdicion::NoAplicada);
    QCOMPARE(LeerBytes(ruta), Bytes(antes));
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("Kelvan.tmp"))));

    // A file that cannot be read is no place either, and nothing appears.
    const QString falta = m_dir.filePath(QStringLiteral("missing/Kelvan.emu"));
    // The path lies in a folder that does not exist. That gives Fallo rather than NoAplicada, and
    // the file is not created.
    QCOMPARE(GrabarEmulador(falta, modo, Datos(sistema, emulador)), ResultadoEdicion::Fallo);
    QVERIFY(!QFile::exists(falta));
}

void PruebaGrabarEmulador::digito_y_casillas_data()
{
    QTest::addColumn<int>("digito");
    QTest::addColumn<QList<int>>("casillas");
    QTest::addColumn<int>("deVuelta");

    // In these rows, boxes 1 to 3 alone give 0 to 3, and box 4 adds 5 to that, e.g. {4, 2, 3} is 5
    // + 3 = 8. The digit 4 and a value that is not a digit give no boxes, so they read back as 0.
    QTest::newRow("0") << 0 << QList<int>{} << 0;
    QTest::newRow("1") << 1 << QList<int>{1} << 1;
    QTest::newRow("2") << 2 << QList<int>{2} << 2;
    QTest::newRow("3") << 3 << QList<int>{2, 3} << 3;
    QTest::newRow("4 is never written") << 4 << QList<int>{} << 0;
    QTest::newRow("5") << 5 << QList<int>{4} << 5;
    QTest::newRow("6") << 6 << QList<int>{4, 1} << 6;
    QTest::newRow("7") << 7 << QList<int>{4, 2} << 7;
    QTest::newRow("8") << 8 << QList<int>{4, 2, 3} << 8;
    QTest::newRow("not a digit") << -1 << QList<int>{} << 0;
}

void PruebaGrabarEmulador::digito_y_casillas()
{
    QFETCH(int, digito);
    QFETCH(QList<int>, casillas);
    QFETCH(int, deVuelta);

    QCOMPARE(CasillasDeDigito(digito), casillas);
    // c is indexed by box number, so c[0] is never set and c[1] to c[4] are passed on.
    bool c[5] = {};
    for (int n : casillas)
        c[n] = true;
    QCOMPARE(DigitoDeCasillas(c[1], c[2], c[3], c[4]), deVuelta);
}

void PruebaGrabarEmulador::carpetas_y_valor_del_digito()
{
    // A slash is added only to non-empty text that does not already end in one. A lone blank
    // counts as text.
    QCOMPARE(CarpetaConBarra(QString()), QString());
    QCOMPARE(CarpetaConBarra(QStringLiteral("/roms")), QStringLiteral("/roms/"));
    QCOMPARE(CarpetaConBarra(QStringLiteral("/roms/")), QStringLiteral("/roms/"));
    QCOMPARE(CarpetaConBarra(QStringLiteral("/")), QStringLiteral("/"));
    QCOMPARE(CarpetaConBarra(QStringLiteral(" ")), QStringLiteral(" /"));

    // Only a single ASCII digit is a value. Two digits, a letter, empty text or a digit from
    // another script all give -1.
    QCOMPARE(ValorDigito(QStringLiteral("7")), 7);
    QCOMPARE(ValorDigito(QStringLiteral("0")), 0);
    QCOMPARE(ValorDigito(QString()), -1);
    QCOMPARE(ValorDigito(QStringLiteral("x")), -1);
    QCOMPARE(ValorDigito(QStringLiteral("12")), -1);
    QCOMPARE(ValorDigito(QString(QChar(0x0663))), -1); // an Arabic-Indic three
}

void PruebaGrabarEmulador::lineas_de_la_web_data()
{
    QTest::addColumn<QString>("sistema");
    QTest::addColumn<QString>("emulador");
    QTest::addColumn<QString>("web1");
    QTest::addColumn<QString>("web2");

    QTest::newRow("found") << "NES"
                           << "FCEUX"
                           << "WEB1=http://nes"
                           << "WEB2=http://fceux";
    // Mednafen also sits under SNES, with another address. Only the one inside NES's block counts.
    QTest::newRow("same emulator name in an earlier block") << "NES"
                                                            << "Mednafen"
                                                            << "WEB1=http://nes"
                                                            << "WEB2=http://nes-mednafen";
    // "+Bare" has no WEB2 line and is followed directly by "+FCEUX". The empty result shows that
    // FCEUX's address is not taken for it.
    QTest::newRow("emulator without an address takes no other's") << "NES"
                                                                  << "Bare"
                                                                  << "WEB1=http://nes"
                                                                  << "";
    // "+Nope" exists only under "-Other", so it is missing from NES's block.
    QTest::newRow("emulator missing") << "NES"
                                      << "Nope"
                                      << "WEB1=http://nes"
                                      << "";
    QTest::newRow("system missing") << "Lynx"
                                    << "Handy"
                                    << ""
                                    << "";
    QTest::newRow("letter case counts") << "nes"
                                        << "FCEUX"
                                        << ""
                                        << "";
}

void PruebaGrabarEmulador::lineas_de_la_web()
{
    QFETCH(QString, sistema);
    QFETCH(QString, emulador);
    QFETCH(QString, web1);
    QFETCH(QString, web2);

    const QStringList sye{"' catalogue",
                          "-SNES",
                          "WEB1=http://snes",
                          "*.SMC",
                          "'",
                          "+Mednafen",
                          "WEB2=http://snes-mednafen",
                          Cierre,
                          "-NES",
                          "WEB1=http://nes",
                          "*.NES",
                          "'",
                          "+Mednafen",
                          "WEB2=http://nes-mednafen",
                          "+Bare",
                          "+FCEUX",
                          "WEB2=http://fceux",
                          Cierre,
                          "-Other",
                          "WEB1=http://other",
                          "'",
                          "+Nope",
                          "WEB2=http://nope",
                          Cierre,
                          "[EOF]"};
    // Both fields hold whole lines, key included, or an empty string when nothing is found.
    const LineasWeb w = BuscarLineasWeb(sye, sistema, emulador);
    QCOMPARE(w.Sistema, web1);
    QCOMPARE(w.Emulador, web2);
}

void PruebaGrabarEmulador::par_y_registro_leido()
{
    // Where the pair stands in the tables.
    auto tablas = std::make_unique<TablaTextos>();
    // Rows are systems, with the system line in column 0 and emulator lines from column 1 on. The
    // table is large, so it lives on the heap.
    TablaTextos &n = *tablas;
    n[0][0] = "-SNES";
    n[0][1] = "+Mednafen";
    n[1][0] = "-NES";
    n[1][1] = "+Mednafen";
    n[1][2] = "+FCEUX";
    n[150][0] = "-Unreachable"; // past an empty row: not a system of the list

    // FCEUX is found in row 1, column 2, which gives the replace mode and that position.
    PosicionPar p = LocalizarPar(n, QStringLiteral("NES"), QStringLiteral("FCEUX"));
    QCOMPARE(p.Modo, GrabarReemplazar);
    QCOMPARE(p.Fila, 1);
    QCOMPARE(p.Columna, 2);
    // A known system with an unknown emulator gives a new emulator in the first empty column, 3
    // here.
    p = LocalizarPar(n, QStringLiteral("NES"), QStringLiteral("Nestopia"));
    QCOMPARE(p.Modo, GrabarEmuladorNuevo);
    QCOMPARE(p.Columna, 3);
    // Names match with their letter case, and the search stops at the first empty row. "nes" and
    // "Unreachable" both give a new system.
    QCOMPARE(LocalizarPar(n, QStringLiteral("nes"), QStringLiteral("FCEUX")).Modo, GrabarSistemaNuevo);
    QCOMPARE(LocalizarPar(n, QStringLiteral("Unreachable"), QStringLiteral("X")).Modo, GrabarSistemaNuevo);
    // The last row of the table is searched too.
    for (int s = 2; s < MaxSistemas; ++s)
        n[size_t(s)][0] = "-S" + QString::number(s);
    // With rows 2 onwards filled, row 150's "-Unreachable" has become "-S150", and it is now found
    // there.
    p = LocalizarPar(n, QStringLiteral("S150"), QStringLiteral("X"));
    QCOMPARE(p.Modo, GrabarEmuladorNuevo);
    QCOMPARE(p.Fila, 150);
    // A full row: all 150 emulators are other ones.
    for (int e = 1; e <= MaxEmuladores; ++e)
        n[3][size_t(e)] = "+E" + QString::number(e);
    // With columns 1 to MaxEmuladores all used, E150 is found. E151 still gives
    // GrabarEmuladorNuevo, and its column is not checked.
    QCOMPARE(LocalizarPar(n, QStringLiteral("S3"), QStringLiteral("E150")).Modo, GrabarReemplazar);
    QCOMPARE(LocalizarPar(n, QStringLiteral("S3"), QStringLiteral("E151")).Modo, GrabarEmuladorNuevo);

    // The record read back: the one under the chosen system, as stored.
    const QStringList lineas = Base();
    // SNES's Mednafen comes first in the file, but the record read is NES's. Values come without
    // their keys, and "IMG=" gives an empty string.
    RegistroLeido v = LeerRegistro(lineas, QStringLiteral("NES"), QStringLiteral("Mednafen"));
    QVERIFY(v.Encontrado);
    QCOMPARE(v.Valores.EXE, QStringLiteral("/emu/mednafen"));
    QCOMPARE(v.Valores.XDI, QStringLiteral("0"));
    QCOMPARE(v.Valores.ROM, QStringLiteral("/roms/nes/"));
    QCOMPARE(v.Valores.IMG, QString());
    QCOMPARE(v.Valores.PAR1, QStringLiteral("-f"));
    QCOMPARE(v.Valores.PAR2, QString());
    // FCEUX is not under SNES, so nothing is found and the values stay empty.
    v = LeerRegistro(lineas, QStringLiteral("SNES"), QStringLiteral("FCEUX"));
    QVERIFY(!v.Encontrado);
    QCOMPARE(v.Valores.EXE, QString());

    // A record without its PAR2 line ends at the next record: it never
    // takes the next record's values.
    const QStringList corto{"-NES", "WEB1=",  "'",     "+A",      "EXE=/a", "XDI=1", "'",
                            "+B",   "EXE=/b", "XDI=2", "ROM=/b/", "PAR2=x", Cierre};
    // A record has only EXE and XDI before the next "'", so ROM and PAR2 stay empty, although B
    // has both.
    v = LeerRegistro(corto, QStringLiteral("NES"), QStringLiteral("A"));
    QCOMPARE(v.Valores.EXE, QStringLiteral("/a"));
    QCOMPARE(v.Valores.XDI, QStringLiteral("1"));
    QCOMPARE(v.Valores.ROM, QString());
    QCOMPARE(v.Valores.PAR2, QString());
}

// QTEST_GUILESS_MAIN runs the slots declared above with a QCoreApplication, so no GUI is needed.
QTEST_GUILESS_MAIN(PruebaGrabarEmulador)
#include "core_grabar_emulador.moc"
