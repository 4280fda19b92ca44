// Deleting systems and emulators from Kelvan.emu, Kelvan.sye and Kelvan.rom:
// the removed lines, everything else byte for byte, and a failed rewrite.
#include "ayuda_catalogo.h"

#include "core/EdicionCatalogo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// One emulator record of Kelvan.emu, nine lines in all: a lone apostrophe, the "+" name line, then
// the WEB2, EXE, XDI, ROM, IMG, PAR1 and PAR2 lines, each built from the name.
QStringList Registro(const QString &emu)
{
    return {QStringLiteral("'"),     "+" + emu,
            "WEB2=http://" + emu,    "EXE=/emus/" + emu,
            QStringLiteral("XDI=0"), "ROM=/roms/" + emu + "/",
            QStringLiteral("IMG="),  QStringLiteral("PAR1=-f"),
            QStringLiteral("PAR2=")};
}

// A configured system: header, one record per emulator, closing line.
QStringList BloqueEmu(const QString &sis, const QStringList &emus)
{
    // A block made of the "-" header, a WEB1 line and one extension, then the emulator records in
    // order, then the closing line.
    QStringList l{"-" + sis, "WEB1=http://" + sis, QStringLiteral("*.ZIP")};
    for (const QString &e : emus)
        l += Registro(e);
    l << Cierre;
    return l;
}

const QString Preambulo = QStringLiteral("' Kelvandor: configured emulators");
const QString Final = QStringLiteral("[END]");

// Builds a whole Kelvan.emu as lines: preamble, then the NES, SNES and Atari 2600 blocks, then the
// end line. Expected results are built with the same helper, so each one differs only in the
// record or block that was removed.
QStringList Emu(const QStringList &nes, const QStringList &snes, const QStringList &atari)
{
    QStringList l{Preambulo};
    l += BloqueEmu(QStringLiteral("NES"), nes);
    l += BloqueEmu(QStringLiteral("SNES"), snes);
    l += BloqueEmu(QStringLiteral("Atari 2600"), atari);
    l << Final;
    return l;
}

// Mednafen appears under both NES and SNES, so the test can check that a deletion stays inside its
// own system.
const QStringList NesTodos{QStringLiteral("Nestopia"), QStringLiteral("FCEUX"), QStringLiteral("Mednafen")};
const QStringList SnesTodos{QStringLiteral("Mednafen"), QStringLiteral("Snes9x")};
const QStringList AtariTodos{QStringLiteral("Stella")};

} // namespace

// Registered as a metatype so that ResultadoEdicion can be a QTest data column.
Q_DECLARE_METATYPE(ResultadoEdicion)

class PruebaEdicionCatalogo : public QObject
{
    Q_OBJECT

private slots:
    void configurado_data();
    void configurado();
    void completo_data();
    void completo();
    void baseDatos_data();
    void baseDatos();
    void falloDeEscritura();
    void bloqueSinCierre();
};

void PruebaEdicionCatalogo::configurado_data()
{
    QTest::addColumn<QString>("sistema");
    QTest::addColumn<QString>("emulador"); // empty: the whole system
    QTest::addColumn<QStringList>("despues");
    QTest::addColumn<ResultadoEdicion>("estado");

    // Hecha means the file was rewritten; NoAplicada means nothing matched and the file keeps its
    // bytes.
    const auto cambiado = ResultadoEdicion::Hecha;
    const auto igual = ResultadoEdicion::NoAplicada;
    const QStringList antes = Emu(NesTodos, SnesTodos, AtariTodos);

    QTest::newRow("system") << "NES"
                            << ""
                            << QStringList{Preambulo} + BloqueEmu("SNES", SnesTodos)
                                   + BloqueEmu("Atari 2600", AtariTodos) + QStringList{Final}
                            << cambiado;
    QTest::newRow("last system") << "Atari 2600"
                                 << ""
                                 << QStringList{Preambulo} + BloqueEmu("NES", NesTodos)
                                        + BloqueEmu("SNES", SnesTodos) + QStringList{Final}
                                 << cambiado;
    // A name match with a different case is not treated as the system: the result is NoAplicada
    // and the bytes are unchanged.
    QTest::newRow("system name in another case") << "nes"
                                                 << "" << antes << igual;
    QTest::newRow("first of three") << "NES"
                                    << "Nestopia" << Emu({"FCEUX", "Mednafen"}, SnesTodos, AtariTodos)
                                    << cambiado;
    QTest::newRow("middle") << "NES"
                            << "FCEUX" << Emu({"Nestopia", "Mednafen"}, SnesTodos, AtariTodos) << cambiado;
    // The last record, found by its "+" line; the record of the same name
    // under SNES stays.
    QTest::newRow("last of three") << "NES"
                                   << "Mednafen" << Emu({"Nestopia", "FCEUX"}, SnesTodos, AtariTodos)
                                   << cambiado;
    QTest::newRow("same name under another system")
        << "SNES"
        << "Mednafen" << Emu(NesTodos, {"Snes9x"}, AtariTodos) << cambiado;
    // Emu with an empty list yields header, WEB1, *.ZIP and the closing line, so the now empty
    // block stays in place.
    QTest::newRow("only emulator keeps the header and closing line")
        << "Atari 2600"
        << "Stella" << Emu(NesTodos, SnesTodos, {}) << cambiado;
    QTest::newRow("emulator of another system") << "NES"
                                                << "Stella" << antes << igual;
    QTest::newRow("no such system") << "Amiga"
                                    << "Stella" << antes << igual;
}

void PruebaEdicionCatalogo::configurado()
{
    QFETCH(QString, sistema);
    QFETCH(QString, emulador);
    QFETCH(QStringList, despues);
    QFETCH(ResultadoEdicion, estado);

    QTemporaryDir dir;
    const QString ruta = dir.path() + QStringLiteral("/Kelvan.emu");
    const QByteArray antes = Bytes(Emu(NesTodos, SnesTodos, AtariTodos));
    EscribirBytes(ruta, antes);

    // An empty emulator column selects deleting the whole system.
    const ResultadoEdicion r = emulador.isEmpty() ? BorrarSistemaEnCatalogo(ruta, sistema)
                                                  : BorrarEmuladorEnConfigurado(ruta, sistema, emulador);
    QCOMPARE(r, estado);
    // Compared as bytes, so the rewrite must also keep line ends and the untouched lines exactly.
    QCOMPARE(LeerBytes(ruta), Bytes(despues));
    // The scratch file Kelvan.tmp, whose name falloDeEscritura relies on, must be gone after a
    // successful edit.
    QVERIFY(!QFile::exists(dir.path() + QStringLiteral("/Kelvan.tmp")));
}

void PruebaEdicionCatalogo::completo_data()
{
    // Kelvan.sye: a header ended by "'", then "+" and "WEB2=" per emulator.
    const QStringList antes{QStringLiteral("-NES"),
                            QStringLiteral("WEB1="),
                            QStringLiteral("*.NES"),
                            QStringLiteral("'"),
                            QStringLiteral("+Nestopia"),
                            QStringLiteral("WEB2=http://nestopia"),
                            QStringLiteral("+Bare"),
                            QStringLiteral("+FCEUX"),
                            QStringLiteral("WEB2="),
                            Cierre,
                            QStringLiteral("-SNES"),
                            QStringLiteral("WEB1="),
                            QStringLiteral("'"),
                            QStringLiteral("+Nestopia"),
                            QStringLiteral("WEB2=http://other"),
                            Cierre,
                            QStringLiteral("[END]")};
    QTest::addColumn<QStringList>("antes");
    QTest::addColumn<QString>("sistema");
    QTest::addColumn<QString>("emulador");
    QTest::addColumn<QStringList>("despues");
    QTest::addColumn<bool>("cambiado");

    QStringList sinNestopia = antes;
    // Indices 4 and 5 are "+Nestopia" and its WEB2 line.
    sinNestopia.remove(4, 2);
    QTest::newRow("emulator and its address") << antes << "NES"
                                              << "Nestopia" << sinNestopia << true;
    QStringList sinBare = antes;
    // Only index 6, "+Bare", goes. The WEB2 line at index 8 follows "+FCEUX" at index 7, so it
    // stays.
    sinBare.remove(6, 1);
    // The next emulator's address is not this one's.
    QTest::newRow("emulator without address") << antes << "NES"
                                              << "Bare" << sinBare << true;
    QStringList sinOtro = antes;
    // Indices 13 and 14 are Nestopia's pair under SNES; the NES pair at 4 and 5 stays.
    sinOtro.remove(13, 2);
    QTest::newRow("same name under another system") << antes << "SNES"
                                                    << "Nestopia" << sinOtro << true;
    QTest::newRow("not in the system") << antes << "SNES"
                                       << "FCEUX" << antes << false;
    // mid(10) drops indices 0 to 9, the NES block through its closing line.
    QStringList sinNes = antes.mid(10);
    QTest::newRow("system") << antes << "NES"
                            << "" << sinNes << true;

    // The first nine lines: the NES block cut after FCEUX's WEB2 line, with no closing line and no
    // end line. Both deletions must refuse, return false and leave the lines unchanged.
    QStringList sinCierre = antes.mid(0, 9);
    QTest::newRow("system without closing line") << sinCierre << "NES"
                                                 << "" << sinCierre << false;
    QTest::newRow("emulator of a block without closing line") << sinCierre << "NES"
                                                              << "FCEUX" << sinCierre << false;
}

void PruebaEdicionCatalogo::completo()
{
    QFETCH(QStringList, antes);
    QFETCH(QString, sistema);
    QFETCH(QString, emulador);
    QFETCH(QStringList, despues);
    QFETCH(bool, cambiado);

    QStringList lineas = antes;
    // These work in memory: they change lines in place and report whether anything changed.
    const bool r = emulador.isEmpty() ? QuitarSistemaCatalogo(lineas, sistema)
                                      : QuitarEmuladorCatalogo(lineas, sistema, emulador);
    QCOMPARE(r, cambiado);
    QCOMPARE(lineas, despues);
}

void PruebaEdicionCatalogo::baseDatos_data()
{
    QTest::addColumn<QStringList>("antes");
    QTest::addColumn<QStringList>("despues");
    QTest::addColumn<bool>("cambiado");

    const QStringList antes{QStringLiteral("' ROM database"),
                            QStringLiteral("Parametros especificos"),
                            QStringLiteral("SMB,NES,Nestopia,-fs"),
                            QStringLiteral("\"Zelda, The\",nes,FCEUX,\"-a, -b\""),
                            QStringLiteral("Mario,SNES,Snes9x,-x"),
                            QStringLiteral(""),
                            QStringLiteral("Tetris,Nes ,FCEUX,-y"),
                            QStringLiteral("'"),
                            QStringLiteral("NES"),
                            QStringLiteral("SMB,\"Super Mario Bros.\""),
                            QStringLiteral("ZELDA,\"The Legend of Zelda, NES\""),
                            QStringLiteral("'"),
                            QStringLiteral(""),
                            QStringLiteral("SNES"),
                            QStringLiteral("NESQUIK,NES"),
                            QStringLiteral("'"),
                            QStringLiteral("[END]")};
    // The NES records of the parameter section (any case; "Nes " is
    // another name) and the NES section go; the blank lines stay, and a
    // SNES record whose description is "NES" stays.
    QStringList despues = antes;
    // Indices 8 to 11 are the NES section (its name line, two records and its apostrophe). They
    // are removed first so that indices 2 and 3, the SMB and Zelda records, remain valid for the
    // second call. Tetris keeps "Nes " with its space, Mario is SNES, and both blank lines stay.
    despues.remove(8, 4);
    despues.remove(2, 2);
    QTest::newRow("records and section") << antes << despues << true;

    QStringList sinSeccion = antes;
    sinSeccion.remove(8, 4);
    QStringList sinSeccionDespues = despues;
    // With the section already gone, the expected result is the same as in the case above.
    QTest::newRow("records only") << sinSeccion << sinSeccionDespues << true;

    // A section right after the parameter section.
    const QStringList junto{QStringLiteral("Parametros especificos"),
                            QStringLiteral("'"),
                            QStringLiteral("NES"),
                            QStringLiteral("'"),
                            QStringLiteral("SNES"),
                            QStringLiteral("'"),
                            QStringLiteral("[END]")};
    QTest::newRow("empty section after the parameters")
        << junto << QStringList{junto[0], junto[1], junto[4], junto[5], junto[6]} << true;

    // Without their terminators neither the parameter records nor the
    // section are trusted: nothing goes.
    const QStringList abierto{QStringLiteral("Parametros especificos"),
                              QStringLiteral("SMB,NES,Nestopia,-fs"), QStringLiteral("NES"),
                              QStringLiteral("SMB,\"Super Mario Bros.\"")};
    QTest::newRow("no terminators") << abierto << abierto << false;

    const QStringList otro{QStringLiteral("Parametros especificos"), QStringLiteral("A,SNES,B,C"),
                           QStringLiteral("'"), QStringLiteral("SNES"), QStringLiteral("'")};
    QTest::newRow("nothing of the system") << otro << otro << false;
}

void PruebaEdicionCatalogo::baseDatos()
{
    QFETCH(QStringList, antes);
    QFETCH(QStringList, despues);
    QFETCH(bool, cambiado);

    QTemporaryDir dir;
    const QString ruta = dir.path() + QStringLiteral("/Kelvan.rom");
    EscribirBytes(ruta, Bytes(antes));
    // The edit is run through EditarCatalogo with a lambda. A true result from
    // QuitarSistemaBaseDatos is expected as Hecha, and false as NoAplicada.
    const auto quitar = [](QStringList &l) { return QuitarSistemaBaseDatos(l, QStringLiteral("NES")); };
    QCOMPARE(EditarCatalogo(ruta, quitar), cambiado ? ResultadoEdicion::Hecha : ResultadoEdicion::NoAplicada);
    QCOMPARE(LeerBytes(ruta), Bytes(despues));
}

void PruebaEdicionCatalogo::falloDeEscritura()
{
    QTemporaryDir dir;
    const QString ruta = dir.path() + QStringLiteral("/Kelvan.emu");
    const QByteArray antes = Bytes(Emu(NesTodos, SnesTodos, AtariTodos));
    EscribirBytes(ruta, antes);

    // The scratch file cannot be made: a folder holds its name.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Kelvan.tmp")));
    QString error;
    // The error text is filled in when a pointer is passed.
    QCOMPARE(BorrarSistemaEnCatalogo(ruta, QStringLiteral("NES"), &error), ResultadoEdicion::Fallo);
    QVERIFY(!error.isEmpty());
    QCOMPARE(BorrarEmuladorEnConfigurado(ruta, QStringLiteral("NES"), QStringLiteral("FCEUX")),
             ResultadoEdicion::Fallo);
    QCOMPARE(LeerBytes(ruta), antes);

    // A missing file counts as Fallo, not as NoAplicada.
    QCOMPARE(BorrarSistemaEnCatalogo(dir.path() + QStringLiteral("/missing.emu"), QStringLiteral("NES")),
             ResultadoEdicion::Fallo);
}

// A block whose closing line is lost ends at the next system line: neither
// deleting its system nor deleting one of its emulators may reach into the
// next block (the SNES record of Mednafen, or SNES's closing line). Each
// is a failure the user is told of; the file stays as it was.
void PruebaEdicionCatalogo::bloqueSinCierre()
{
    QTemporaryDir dir;
    const QString ruta = dir.path() + QStringLiteral("/Kelvan.emu");
    QStringList lineas = Emu({QStringLiteral("Nestopia")}, SnesTodos, AtariTodos);
    // indexOf finds the first closing line, which is NES's, so the NES block runs straight into
    // the "-SNES" header.
    lineas.removeAt(lineas.indexOf(Cierre));
    const QByteArray antes = Bytes(lineas);
    EscribirBytes(ruta, antes);

    QString error;
    QCOMPARE(BorrarSistemaEnCatalogo(ruta, QStringLiteral("NES"), &error), ResultadoEdicion::Fallo);
    QVERIFY(!error.isEmpty());
    // Mednafen exists only in the SNES block; deleting it under NES must fail instead of reaching
    // into SNES.
    QCOMPARE(BorrarEmuladorEnConfigurado(ruta, QStringLiteral("NES"), QStringLiteral("Mednafen")),
             ResultadoEdicion::Fallo);
    // Nestopia is in the NES block, but the block has no closing line, so this also fails; so does
    // the same deletion through BorrarEmuladorEnCatalogo.
    QCOMPARE(BorrarEmuladorEnConfigurado(ruta, QStringLiteral("NES"), QStringLiteral("Nestopia")),
             ResultadoEdicion::Fallo);
    QCOMPARE(BorrarEmuladorEnCatalogo(ruta, QStringLiteral("NES"), QStringLiteral("Nestopia")),
             ResultadoEdicion::Fallo);
    QCOMPARE(LeerBytes(ruta), antes);

    // A system that is not there at all is still nothing to delete.
    QCOMPARE(BorrarSistemaEnCatalogo(ruta, QStringLiteral("Lynx")), ResultadoEdicion::NoAplicada);
    QCOMPARE(LeerBytes(ruta), antes);
}

QTEST_GUILESS_MAIN(PruebaEdicionCatalogo)
#include "core_edicion_catalogo.moc"
