// RutaCorta: paths resolved to their names on disk without regard to case.
#include "platform/Archivos.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Builds a small tree in a temporary folder once, then checks what RutaCorta returns for paths
// spelled in other cases.
class PruebaRutas : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QString raiz;

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        raiz = dir.path();
        QVERIFY(QDir(raiz).mkpath(QStringLiteral("Roms/Arcade")));
        // Two folders differing only in case, so the rows below can check that an exact spelling
        // wins over a case-blind match.
        QVERIFY(QDir(raiz).mkpath(QStringLiteral("lng")));
        QVERIFY(QDir(raiz).mkpath(QStringLiteral("LNG")));
        for (const char *f : {"Roms/Arcade/PacMan.ZIP", "lng/a.lng", "LNG/b.lng"}) {
            QFile archivo(raiz + QLatin1Char('/') + QLatin1String(f));
            // Opening for writing is enough to create each file empty; its content does not matter
            // here.
            QVERIFY(archivo.open(QIODevice::WriteOnly));
        }
    }

    void resolver_data()
    {
        QTest::addColumn<QString>("pedida");
        QTest::addColumn<QString>("esperada"); // relative to the folder, "" = none
        QTest::newRow("exact") << "/Roms/Arcade/PacMan.ZIP" << "/Roms/Arcade/PacMan.ZIP";
        QTest::newRow("every component in other case") << "/ROMS/arcade/pacman.zip" << "/Roms/Arcade/PacMan.ZIP";
        QTest::newRow("final slash kept") << "/roms/ARCADE/" << "/Roms/Arcade/";
        QTest::newRow("exact spelling preferred, lower") << "/lng/a.lng" << "/lng/a.lng";
        // Here LNG matches a folder exactly, while B.LNG matches b.lng only when case is ignored.
        QTest::newRow("exact spelling preferred, upper") << "/LNG/B.LNG" << "/LNG/b.lng";
        // A missing last component and a missing folder both give an empty result.
        QTest::newRow("missing file") << "/Roms/Arcade/galaga.zip" << "";
        QTest::newRow("missing folder") << "/Nothing/PacMan.ZIP" << "";
    }

    void resolver()
    {
        QFETCH(QString, pedida);
        QFETCH(QString, esperada);
        QCOMPARE(RutaCorta(raiz + pedida), esperada.isEmpty() ? QString() : raiz + esperada);
    }

    void ambasGrafiasSinExacta()
    {
        // Neither spelling is exact: one of the two existing folders.
        const QString r = RutaCorta(raiz + QStringLiteral("/Lng"));
        // Which of the two folders comes back is not fixed, so either is accepted.
        QVERIFY(r == raiz + QStringLiteral("/lng") || r == raiz + QStringLiteral("/LNG"));
    }

    void vacia()
    {
        QVERIFY(RutaCorta(QString()).isEmpty());
    }
};

QTEST_GUILESS_MAIN(PruebaRutas)
#include "core_rutas.moc"
