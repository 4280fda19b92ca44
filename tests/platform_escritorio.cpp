// Addresses the web links may open, and sending files to the trash.
#include "platform/Escritorio.h"
#include "platform/Papelera.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class PruebaEscritorio : public QObject
{
    Q_OBJECT
private slots:
    void direcciones_data();
    void direcciones();
    void papelera();
    void papeleraSinCarpetaDeDatos();
};

// Each row pairs an input with what DireccionSegura must return, an empty text meaning the address
// is refused: only http, https, ftp and mailto pass, with the scheme's case kept and surrounding
// blanks trimmed.
void PruebaEscritorio::direcciones_data()
{
    QTest::addColumn<QString>("direccion");
    QTest::addColumn<QString>("abierta");
    QTest::newRow("http") << "http://example.org/roms"
                          << "http://example.org/roms";
    QTest::newRow("https") << "https://example.org"
                           << "https://example.org";
    QTest::newRow("ftp") << "ftp://ftp.example.org/pub"
                         << "ftp://ftp.example.org/pub";
    QTest::newRow("mailto") << "mailto:someone@example.org"
                            << "mailto:someone@example.org";
    QTest::newRow("scheme in capitals") << "HTTP://example.org"
                                        << "HTTP://example.org";
    QTest::newRow("www gets http") << "www.example.org"
                                   << "http://www.example.org";
    QTest::newRow("blanks around") << "  https://example.org  "
                                   << "https://example.org";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("file") << "file:///etc/passwd"
                          << "";
    QTest::newRow("javascript") << "javascript:alert(1)"
                                << "";
    QTest::newRow("plain path") << "/usr/bin/xterm"
                                << "";
    QTest::newRow("relative") << "example.org"
                              << "";
    QTest::newRow("http without host") << "http://"
                                       << "";
    QTest::newRow("mailto without address") << "mailto:"
                                            << "";
    // For mailto only the address survives; the query is dropped, and with no address before the
    // query the whole link is refused.
    QTest::newRow("mailto asking for a file") << "mailto:a@b.c?attach=/etc/passwd"
                                              << "mailto:a@b.c";
    QTest::newRow("mailto with subject") << "mailto:someone@example.org?subject=Hi&body=x"
                                         << "mailto:someone@example.org";
    QTest::newRow("mailto, query alone") << "mailto:?to=a@b.c&attach=/etc/passwd"
                                         << "";
    QTest::newRow("command") << "smb://server/share"
                             << "";
}

void PruebaEscritorio::direcciones()
{
    QFETCH(QString, direccion);
    QFETCH(QString, abierta);
    QCOMPARE(DireccionSegura(direccion), abierta);
}

void PruebaEscritorio::papelera()
{
    QTemporaryDir casa;
    QVERIFY(casa.isValid());
    // HOME and XDG_DATA_HOME point into the temporary folder, so the trash is created there; the
    // variables stay set for the test functions that run after this one.
    qputenv("HOME", casa.path().toUtf8());
    qputenv("XDG_DATA_HOME", (casa.path() + "/datos").toUtf8());

    const QString roms = casa.path() + "/roms";
    QVERIFY(QDir().mkpath(roms + "/Juego"));
    QFile f(roms + "/juego.nes");
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("nes");
    f.close();

    QVERIFY(EnviarAPapelera(roms + "/juego.nes"));
    QVERIFY(!QFile::exists(roms + "/juego.nes"));
    // The trash keeps the file under its own name in the files folder below the data folder.
    QVERIFY(QFile::exists(casa.path() + "/datos/Trash/files/juego.nes"));

    QVERIFY(EnviarAPapelera(roms + "/Juego"));
    QVERIFY(!QFileInfo::exists(roms + "/Juego"));

    QString motivo;
    // A path that does not exist fails, and the optional second argument receives a non-empty
    // reason.
    QVERIFY(!EnviarAPapelera(roms + "/no-existe.nes", &motivo));
    QVERIFY(!motivo.isEmpty());
}

// With no data folder at all, the file must still land in the real trash,
// never in a "files" folder of the current folder.
void PruebaEscritorio::papeleraSinCarpetaDeDatos()
{
    QTemporaryDir casa;
    QVERIFY(casa.isValid());
    qputenv("HOME", casa.path().toUtf8());
    // With XDG_DATA_HOME unset the trash must be found from HOME, as the .local/share path checked
    // at the end shows.
    qunsetenv("XDG_DATA_HOME");
    const QString actual = QDir::currentPath();
    // Running from the temporary folder makes a files folder wrongly taken as relative land inside
    // it, where the check below would see it.
    QVERIFY(QDir::setCurrent(casa.path()));

    QFile f(casa.path() + "/rom.bin");
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    const bool enviado = EnviarAPapelera(casa.path() + "/rom.bin");
    // The current folder is restored before any QVERIFY, since a failing check returns at once and
    // would leave it changed for later tests.
    QDir::setCurrent(actual);
    QVERIFY(enviado);
    QVERIFY(!QFileInfo::exists(casa.path() + "/files/rom.bin"));
    QVERIFY(QFile::exists(casa.path() + "/.local/share/Trash/files/rom.bin"));
}

QTEST_GUILESS_MAIN(PruebaEscritorio)
#include "platform_escritorio.moc"
