// RutaCorta: paths resolved to their names on disk without regard to case;
// names that are not UTF-8.
#include "platform/Archivos.h"
#include "platform/Listado.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "ayuda_archivos.h"

// Checks RutaCorta, BuscarEntradaSinMayusculas, PrepararBusquedaSinMayusculas, ListarCarpeta and
// the name helpers against folders made on disk.
class PruebaRutas : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Root of the shared tree that initTestCase builds once; the resolver rows append their paths
    // to it.
    QString m_raiz;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_raiz = m_dir.path();
        QVERIFY(QDir(m_raiz).mkpath(QStringLiteral("Roms/Arcade")));
        // Two folders whose names differ only in case let the rows check which spelling wins.
        QVERIFY(QDir(m_raiz).mkpath(QStringLiteral("lng")));
        QVERIFY(QDir(m_raiz).mkpath(QStringLiteral("LNG")));
        for (const char *f : {"Roms/Arcade/PacMan.ZIP", "lng/a.lng", "LNG/b.lng"}) {
            QFile archivo(m_raiz + QLatin1Char('/') + QLatin1String(f));
            // Opening for writing creates an empty file; it is closed when archivo leaves scope.
            QVERIFY(archivo.open(QIODevice::WriteOnly));
        }
    }

    void resolver_data()
    {
        QTest::addColumn<QString>("pedida");
        QTest::addColumn<QString>("esperada"); // relative to the folder, "" = none
        QTest::newRow("exact") << "/Roms/Arcade/PacMan.ZIP"
                               << "/Roms/Arcade/PacMan.ZIP";
        // Each component is matched against the disk on its own, and the disk's spelling is what
        // comes back.
        QTest::newRow("every component in other case") << "/ROMS/arcade/pacman.zip"
                                                       << "/Roms/Arcade/PacMan.ZIP";
        QTest::newRow("final slash kept") << "/roms/ARCADE/"
                                          << "/Roms/Arcade/";
        QTest::newRow("exact spelling preferred, lower") << "/lng/a.lng"
                                                         << "/lng/a.lng";
        // LNG exists exactly as asked, so it wins over lng, and B.LNG then resolves to b.lng
        // inside it.
        QTest::newRow("exact spelling preferred, upper") << "/LNG/B.LNG"
                                                         << "/LNG/b.lng";
        QTest::newRow("missing file") << "/Roms/Arcade/galaga.zip"
                                      << "";
        QTest::newRow("missing folder") << "/Nothing/PacMan.ZIP"
                                        << "";
    }

    void resolver()
    {
        QFETCH(QString, pedida);
        QFETCH(QString, esperada);
        // An empty expected text stands for a null result, as for a missing file or folder.
        QCOMPARE(RutaCorta(m_raiz + pedida), esperada.isEmpty() ? QString() : m_raiz + esperada);
    }

    void ambasGrafiasSinExacta()
    {
        // Neither spelling is exact: one of the two existing folders.
        const QString r = RutaCorta(m_raiz + QStringLiteral("/Lng"));
        QVERIFY(r == m_raiz + QStringLiteral("/lng") || r == m_raiz + QStringLiteral("/LNG"));
    }

    void vacia() { QVERIFY(RutaCorta(QString()).isEmpty()); }

    void nombresNoUtf8()
    {
        // A Latin-1 name read as text turns into U+FFFD, the text of another
        // name. Such names are never found for a text nor listed; a real
        // name holding U+FFFD is.
        CarpetaTemporal d;
        QVERIFY(d.isValid());
        const QString c = d.path();
        // CrearCrudo makes names from raw bytes: two invalid UTF-8 names differing only in case,
        // one valid name holding the encoded U+FFFD, and a plain one.
        QVERIFY(CrearCrudo(c, "CAF\xc9.NES"));
        QVERIFY(CrearCrudo(c, "caf\xe9.nes"));
        QVERIFY(CrearCrudo(c, "real\xef\xbf\xbd.nes"));
        QVERIFY(CrearCrudo(c, "bien.nes"));
        const QString reemplazo = QString(QChar(0xFFFD));

        // Neither case of the replacement text matches the invalid names, so such a name cannot be
        // reached through its decoded text.
        QCOMPARE(BuscarEntradaSinMayusculas(c, "caf" + reemplazo + ".nes"), QString());
        QCOMPARE(BuscarEntradaSinMayusculas(c, "CAF" + reemplazo + ".nes"), QString());
        QCOMPARE(RutaCorta(c + "/caf" + reemplazo + ".nes"), QString());
        // The real U+FFFD name still resolves, whatever case is asked.
        QCOMPARE(RutaCorta(c + "/REAL" + reemplazo + ".NES"), c + "/real" + reemplazo + ".nes");
        QCOMPARE(BuscarEntradaSinMayusculas(c, "BIEN.NES"), QStringLiteral("bien.nes"));

        std::vector<EntradaCarpeta> entradas, sinUtf8;
        // Names that are not UTF-8 go to the optional sinUtf8 list instead of entradas; both made
        // here are files.
        QVERIFY(ListarCarpeta(c, true, entradas, &sinUtf8));
        QStringList listadas, apartadas;
        for (const EntradaCarpeta &e : entradas)
            listadas << e.nombre;
        for (const EntradaCarpeta &e : sinUtf8) {
            apartadas << e.nombre;
            QVERIFY(e.esArchivo);
        }
        listadas.sort();
        apartadas.sort();
        QCOMPARE(listadas, (QStringList{"bien.nes", "real" + reemplazo + ".nes"}));
        // Set-aside names carry each bad byte as a \xHH escape with uppercase hex, as in the
        // nombreVisible rows.
        QCOMPARE(apartadas, (QStringList{"CAF\\xC9.NES", "caf\\xE9.nes"}));
    }

    // A reading started ahead answers the looks that follow it as the
    // folder is then: also after an entry was added meanwhile.
    void lecturaAdelantada()
    {
        QTemporaryDir d;
        QVERIFY(d.isValid());
        const QString quieta = d.path() + QStringLiteral("/quieta");
        const QString cambiada = d.path() + QStringLiteral("/cambiada");
        for (const QString &c : {quieta, cambiada}) {
            QVERIFY(QDir().mkpath(c));
            // 2000 entries per folder give each look a large listing to search.
            for (int i = 0; i < 2000; ++i)
                QVERIFY(CrearCrudo(c, QByteArray("Game") + QByteArray::number(i) + ".gif"));
        }
        PrepararBusquedaSinMayusculas(quieta);
        // The reading is started for both folders before an entry is added to the second.
        PrepararBusquedaSinMayusculas(cambiada);
        QVERIFY(CrearCrudo(cambiada, "Nueva.gif"));
        QCOMPARE(BuscarEntradaSinMayusculas(quieta, QStringLiteral("GAME1999.GIF")),
                 QStringLiteral("Game1999.gif"));
        // The untouched folder never had Nueva.gif, so the prepared reading must not invent it.
        QCOMPARE(BuscarEntradaSinMayusculas(quieta, QStringLiteral("NUEVA.GIF")), QString());
        // Nueva.gif was created after the reading started, yet the look finds it.
        QCOMPARE(BuscarEntradaSinMayusculas(cambiada, QStringLiteral("NUEVA.GIF")),
                 QStringLiteral("Nueva.gif"));
        QCOMPARE(BuscarEntradaSinMayusculas(cambiada, QStringLiteral("GAME7.GIF")),
                 QStringLiteral("Game7.gif"));
    }

    // The names of a folder are kept between looks: a look after the folder
    // changed (an entry added, renamed or deleted, the folder replaced)
    // answers for the folder as it is now. The folders are first left
    // alone long enough for their names to be kept.
    void cambiosTrasLaPrimeraMirada()
    {
        QTemporaryDir d;
        QVERIFY(d.isValid());
        const QString anadir = d.path() + QStringLiteral("/anadir");
        const QString renombrar = d.path() + QStringLiteral("/renombrar");
        const QString borrar = d.path() + QStringLiteral("/borrar");
        const QString reemplazar = d.path() + QStringLiteral("/reemplazar");
        for (const QString &c : {anadir, renombrar, borrar, reemplazar}) {
            QVERIFY(QDir().mkpath(c));
            QVERIFY(CrearCrudo(c, "Alpha.gif"));
            QVERIFY(CrearCrudo(c, "otra.gif"));
        }
        // The 3.5 s wait lets the folders stay unchanged long enough for their names to be kept,
        // and adds that much to the run.
        QTest::qSleep(3500);
        for (const QString &c : {anadir, renombrar, borrar, reemplazar}) {
            // These first looks fill the kept names that the changes below must not outlive.
            QCOMPARE(BuscarEntradaSinMayusculas(c, QStringLiteral("ALPHA.GIF")), QStringLiteral("Alpha.gif"));
            QCOMPARE(BuscarEntradaSinMayusculas(c, QStringLiteral("BETA.GIF")), QString());
        }

        QVERIFY(CrearCrudo(anadir, "beta.gif"));
        QVERIFY(CrearCrudo(anadir, "ALPHA.Gif")); // now the first of the two
        QCOMPARE(BuscarEntradaSinMayusculas(anadir, QStringLiteral("BETA.GIF")), QStringLiteral("beta.gif"));
        QCOMPARE(BuscarEntradaSinMayusculas(anadir, QStringLiteral("alpha.gif")),
                 QStringLiteral("ALPHA.Gif"));

        QVERIFY(
            QFile::rename(renombrar + QStringLiteral("/Alpha.gif"), renombrar + QStringLiteral("/Beta.gif")));
        // After the rename the old spelling is gone and only the new one answers.
        QCOMPARE(BuscarEntradaSinMayusculas(renombrar, QStringLiteral("ALPHA.GIF")), QString());
        QCOMPARE(BuscarEntradaSinMayusculas(renombrar, QStringLiteral("BETA.GIF")),
                 QStringLiteral("Beta.gif"));

        QVERIFY(QFile::remove(borrar + QStringLiteral("/Alpha.gif")));
        QCOMPARE(BuscarEntradaSinMayusculas(borrar, QStringLiteral("ALPHA.GIF")), QString());
        QCOMPARE(BuscarEntradaSinMayusculas(borrar, QStringLiteral("OTRA.GIF")), QStringLiteral("otra.gif"));

        // The folder is moved aside and a new one made at the same path, holding only Beta.gif.
        QVERIFY(QDir().rename(reemplazar, reemplazar + QStringLiteral(".antes")));
        QVERIFY(QDir().mkpath(reemplazar));
        QVERIFY(CrearCrudo(reemplazar, "Beta.gif"));
        QCOMPARE(BuscarEntradaSinMayusculas(reemplazar, QStringLiteral("ALPHA.GIF")), QString());
        QCOMPARE(BuscarEntradaSinMayusculas(reemplazar, QStringLiteral("BETA.GIF")),
                 QStringLiteral("Beta.gif"));
    }

    // Each row gives raw bytes, the text NombreVisible must show and whether NombreUtf8 accepts
    // them; rejected bytes appear as \xHH escapes while valid bytes around them are kept.
    void nombreVisible_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("visible");
        QTest::addColumn<bool>("utf8");
        QTest::newRow("ASCII") << QByteArray("game.nes") << "game.nes" << true;
        QTest::newRow("UTF-8") << QByteArray("caf\xc3\xa9") << QString::fromUtf8("caf\xc3\xa9") << true;
        QTest::newRow("four bytes") << QByteArray("\xf0\x9f\x8e\xae") << QString::fromUtf8("\xf0\x9f\x8e\xae")
                                    << true;
        QTest::newRow("Latin-1") << QByteArray("caf\xe9.nes") << "caf\\xE9.nes" << false;
        QTest::newRow("two bad bytes") << QByteArray("bad\xff\xfename") << "bad\\xFF\\xFEname" << false;
        QTest::newRow("overlong slash") << QByteArray("a\xc0\xaf"
                                                      "b")
                                        << "a\\xC0\\xAFb" << false;
        // An encoded surrogate, a code point past U+10FFFF and a sequence cut short are all
        // rejected, though each starts like UTF-8.
        QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << "\\xED\\xA0\\x80" << false;
        QTest::newRow("past U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << "\\xF4\\x90\\x80\\x80" << false;
        QTest::newRow("cut short") << QByteArray("x\xe2\x82") << "x\\xE2\\x82" << false;
        // Decoding would drop the mark, and the text name another file.
        QTest::newRow("byte-order mark first")
            << QByteArray("\xef\xbb\xbfgame.nes") << "\\xEF\\xBB\\xBFgame.nes" << false;
        // A byte-order mark only counts against the name at its start; inside, it is an ordinary
        // character.
        QTest::newRow("byte-order mark inside")
            << QByteArray("a\xef\xbb\xbf.nes") << QString::fromUtf8("a\xef\xbb\xbf.nes") << true;
    }

    void nombreVisible()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, visible);
        QFETCH(bool, utf8);
        QCOMPARE(NombreVisible(bytes), visible);
        // The two helpers must agree: escapes appear exactly when the bytes are not accepted as
        // UTF-8.
        QCOMPARE(NombreUtf8(bytes), utf8);
    }
};

QTEST_GUILESS_MAIN(PruebaRutas)
#include "platform_rutas.moc"
