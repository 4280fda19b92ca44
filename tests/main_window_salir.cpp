// Leaving the program by the exit arrow: the selection saved into the
// settings file when the settings ask for it, and found again at the next
// start; the catalogue view left first.
#include "core/Configuracion.h"

#include <QCheckBox>
#include <QtTest>

#include "ayuda_portada.h"
#include "ayuda_roms.h"

namespace {

QStringList Sistema(const QString &nombre, const QStringList &emuladores, const QString &carpeta)
{
    QStringList l{"-" + nombre, QStringLiteral("WEB1="), QStringLiteral("*.NES")};
    for (const QString &e : emuladores)
        l << QStringLiteral("'") << "+" + e << QStringLiteral("WEB2=") << QStringLiteral("EXE=/bin/true")
          << QStringLiteral("XDI=0") << "ROM=" + carpeta << QStringLiteral("IMG=") << QStringLiteral("PAR1=")
          << QStringLiteral("PAR2=");
    l << QStringLiteral("'") + QString(70, QLatin1Char('-'));
    return l;
}

QStringList LineasDe(const QByteArray &bytes)
{
    QStringList l = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

} // namespace

class PruebaSalir : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_prog;
    Portada *m_p = nullptr;

    QString cfg() const { return RutaConfiguracion(m_prog); }

    // A start over the program folder as it is now.
    void Arrancar() { AbrirPortada(m_prog, m_p); }

private slots:
    void initTestCase();
    void init();
    void cleanup() { DescargarFormularios(); }
    void guardaLaSeleccion_data();
    void guardaLaSeleccion();
    void catalogoVacio();
    void grabacionFallida();
    void nadaTrasLaSalida();
};

void PruebaSalir::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_prog = m_dir.path() + QLatin1Char('/');
    CopiarDatos(m_prog);
    const QString roms = m_prog + QStringLiteral("roms/");
    QVERIFY(QDir().mkpath(roms));
    EscribirBytes(roms + QStringLiteral("game.nes"), "rom");
    EscribirLineas(m_prog + QStringLiteral("Kelvan.rom"), {"Parametros especificos", "'", "[EOF]"});

    // Sorted: Amiga, arcade, NES; NES's emulators FCEU, Mesen, Nestopia.
    QStringList emu{QStringLiteral("' configured emulators")};
    emu << Sistema(QStringLiteral("NES"), {"Nestopia", "Mesen", "FCEU"}, roms)
        << Sistema(QStringLiteral("arcade"), {"MAME"}, roms)
        << Sistema(QStringLiteral("Amiga"), {"UAE", "WinUAE"}, roms) << QStringLiteral("[EOF]");
    EscribirLineas(m_prog + QStringLiteral("Kelvan.emu"), emu);
    // The full catalogue holds more systems, ranked before them.
    QStringList sye{QStringLiteral("' all systems")};
    sye << Sistema(QStringLiteral("Atari 2600"), {"Stella"}, QString())
        << Sistema(QStringLiteral("Amiga"), {"UAE", "WinUAE"}, QString())
        << Sistema(QStringLiteral("NES"), {"Nestopia", "Mesen", "FCEU", "Bnes"}, QString())
        << QStringLiteral("[EOF]");
    EscribirLineas(m_prog + QStringLiteral("Kelvan.sye"), sye);
}

void PruebaSalir::init()
{
    // A case may leave a folder named Kelvan.tmp, which blocks every write.
    QFile::remove(m_prog + QStringLiteral("Kelvan.tmp"));
    QDir(m_prog + QStringLiteral("Kelvan.tmp")).removeRecursively();
    QVERIFY(EscribirConfiguracionPorDefecto(cfg(), QStringLiteral("KV-ENG.LNG")));
}

void PruebaSalir::guardaLaSeleccion_data()
{
    QTest::addColumn<int>("guardar"); // SaveLastEmu&Sis
    QTest::addColumn<QString>("sistema");
    QTest::addColumn<QString>("emulador");   // empty: none
    QTest::addColumn<bool>("vistaCatalogo"); // leave from the catalogue view
    QTest::addColumn<QString>("ultimoSis");  // expected lines 11 and 12
    QTest::addColumn<QString>("ultimoEmu");
    QTest::newRow("system and emulator") << 1 << "NES"
                                         << "Mesen" << false << "2"
                                         << "1";
    QTest::newRow("ranked by upper case") << 1 << "arcade"
                                          << "MAME" << false << "1"
                                          << "0";
    QTest::newRow("first in order") << 1 << "Amiga"
                                    << "UAE" << false << "0"
                                    << "0";
    QTest::newRow("system, no emulator") << 1 << "NES"
                                         << "" << false << "2"
                                         << "696969";
    QTest::newRow("from the catalogue view") << 1 << "NES"
                                             << "Nestopia" << true << "2"
                                             << "2";
    QTest::newRow("not asked to save") << 0 << "NES"
                                       << "Mesen" << false << ""
                                       << "";
}

void PruebaSalir::guardaLaSeleccion()
{
    QFETCH(int, guardar);
    QFETCH(QString, sistema);
    QFETCH(QString, emulador);
    QFETCH(bool, vistaCatalogo);
    QFETCH(QString, ultimoSis);
    QFETCH(QString, ultimoEmu);
    QVERIFY(GuardarGuardarUltimos(cfg(), guardar));
    const QByteArray antes = LeerBytes(cfg());

    Arrancar();
    if (QTest::currentTestFailed())
        return;
    Elegir(m_p->Combo1, sistema);
    Elegir(m_p->Combo2, emulador);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(m_p->Combo1->currentText(), sistema);
    QCOMPARE(m_p->Combo2->currentText(), emulador);

    if (vistaCatalogo) {
        // The view as entering it leaves things: the full catalogue, with
        // another system chosen there.
        Modulo &m = modulo();
        m.SistemaGuardado = m_p->Combo1->currentText();
        m.EmuladorGuardado = m_p->Combo2->currentText();
        m.RomGuardada = QStringLiteral("game.nes");
        m_p->Lista1->Vaciar();
        m_p->Lista1->setEnabled(false);
        m.VerTodos = true;
        m.UltimoSis = 0;
        m.UltimoEmu = SinEmulador;
        m_p->Llena_Combos();
        QCOMPARE(m_p->Combo1->count(), 3);
        Elegir(m_p->Combo1, QStringLiteral("Atari 2600"));
        Elegir(m_p->Combo2, QStringLiteral("Stella"));
    }

    PulsarYSoltar(m_p->Flecha2, Qt::RightButton);
    QVERIFY(!m_p->isVisible());

    if (guardar == 0) {
        QCOMPARE(LeerBytes(cfg()), antes);
        return;
    }
    // 41 lines; only the two position lines differ.
    const QStringList viejas = LineasDe(antes);
    const QStringList nuevas = LineasDe(LeerBytes(cfg()));
    QCOMPARE(nuevas.size(), 41);
    QCOMPARE(viejas.size(), 41);
    for (int i = 0; i < 41; ++i) {
        if (i == 11)
            QCOMPARE(nuevas[i], "LastSisUsed = " + ultimoSis);
        else if (i == 12)
            QCOMPARE(nuevas[i], "LastEmuUsed = " + ultimoEmu);
        else
            QCOMPARE(nuevas[i], viejas[i]);
    }

    // The next start selects the same system and emulator.
    Arrancar();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(m_p->Combo1->currentText(), sistema);
    QCOMPARE(m_p->Combo2->currentText(), emulador);
}

void PruebaSalir::catalogoVacio()
{
    // No system at all: both positions are 0.
    const QString emu = m_prog + QStringLiteral("Kelvan.emu");
    const QByteArray catalogo = LeerBytes(emu);
    EscribirLineas(emu, {"' configured emulators", "[EOF]"});
    QVERIFY(GuardarUltimaSeleccion(cfg(), 2, 1));
    Arrancar();
    if (!QTest::currentTestFailed()) {
        QCOMPARE(m_p->Combo1->count(), 0);
        PulsarYSoltar(m_p->Flecha2);
        const QStringList lineas = LineasDe(LeerBytes(cfg()));
        QCOMPARE(lineas.size(), 41);
        QCOMPARE(lineas[11], QStringLiteral("LastSisUsed = 0"));
        QCOMPARE(lineas[12], QStringLiteral("LastEmuUsed = 0"));
    }
    EscribirBytes(emu, catalogo);
}

void PruebaSalir::grabacionFallida()
{
    // The scratch file cannot be made: the user is told, the file and the
    // reason go to standard error, the settings file stays as it was, and
    // the program still ends.
    Arrancar();
    if (QTest::currentTestFailed())
        return;
    modulo().Msg_CfgNoGrabada0 = QStringLiteral("Msg_CfgNoGrabada0");
    Elegir(m_p->Combo1, QStringLiteral("NES"));
    Elegir(m_p->Combo2, QStringLiteral("FCEU"));
    QVERIFY(QDir().mkpath(m_prog + QStringLiteral("Kelvan.tmp")));
    const QByteArray antes = LeerBytes(cfg());
    QStringList avisos;
    const QByteArray error =
        ErrorEstandar([&] { avisos = ConRespuestas([&] { PulsarYSoltar(m_p->Flecha2); }, {}); });
    QCOMPARE(avisos, QStringList{QStringLiteral("Msg_CfgNoGrabada0")});
    QVERIFY2(InformaFallo(error, cfg(), m_prog + QStringLiteral("Kelvan.tmp")), error.constData());
    QCOMPARE(LeerBytes(cfg()), antes);
    QVERIFY(!m_p->isVisible());
}

void PruebaSalir::nadaTrasLaSalida()
{
    // After the exit arrow the window is deleted. While the base class
    // deletes its controls the window is no longer a main window: keys that
    // reach its controls then must find none of its handlers (they would
    // call into a half-destroyed object).
    Arrancar();
    if (QTest::currentTestFailed())
        return;
    Elegir(m_p->Combo1, QStringLiteral("NES"));
    Elegir(m_p->Combo2, QStringLiteral("FCEU"));
    m_p->Lista1->setFocus();
    PulsarYSoltar(m_p->Flecha2);
    QVERIFY(!m_p->isVisible());
    // No emulator chosen: a handler that still ran would do nothing more
    // than take the key.
    Elegir(m_p->Combo2, QString());

    QPointer<VistaTextos> lista = m_p->Lista1;
    QPointer<QComboBox> combo = m_p->Combo1;
    QStringList tomadas;
    // The first control made is the first one deleted; the others are
    // still there then.
    QObject::connect(m_p->Fondo, &QObject::destroyed, [&] {
        const auto enviar = [&](QObject *a, int tecla, const char *que) {
            QKeyEvent e(QEvent::KeyPress, tecla, Qt::NoModifier);
            // The controls themselves leave these keys unaccepted.
            if (a && QCoreApplication::sendEvent(a, &e) && e.isAccepted())
                tomadas << QString::fromLatin1(que);
        };
        enviar(lista, Qt::Key_Return, "Enter in the ROM list");
        enviar(lista, Qt::Key_Delete, "Delete in the ROM list");
        enviar(combo, Qt::Key_Return, "Enter in the system list");
    });
    DescargarFormularios();
    QVERIFY(!lista);
    QCOMPARE(tomadas, QStringList());
}

QTEST_MAIN(PruebaSalir)
#include "main_window_salir.moc"
