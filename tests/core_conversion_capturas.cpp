// The snapshot conversion's steps on a real folder with real runs: a
// converter that cannot be started stops the conversion at once, and a
// program that quits during a run stops it where it stands.
#include "ayuda_catalogo.h"

#include "core/ConversionCapturas.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

class PruebaConversionCapturas : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_prog;     // the program's folder, ending with "/"
    QString m_capturas; // the snapshot folder, ending with "/"
    QString m_actual;   // the current folder before each case
    QStringList m_corridas;

    QStringList EnCapturas() const { return QDir(m_capturas).entryList(QDir::Files, QDir::Name); }

    // Each run of the converter, through the wait the program uses.
    ResultadoConversion Convertir()
    {
        return ConvertirImagenes(
            m_capturas, ImagenesPCX(m_capturas), m_prog,
            [this](const QString &programa, const QStringList &argumentos, const QString &carpeta) {
                m_corridas << argumentos.join(QLatin1Char(' '));
                return EjecutarYEsperar(programa, argumentos, carpeta, TituloVentanaFinal());
            });
    }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_prog = m_dir.path() + QStringLiteral("/prog/");
        m_capturas = m_dir.path() + QStringLiteral("/snap/");
        QVERIFY(QDir(m_prog).removeRecursively() && QDir(m_capturas).removeRecursively());
        QVERIFY(QDir().mkpath(m_prog) && QDir().mkpath(m_capturas));
        EscribirBytes(m_capturas + QStringLiteral("a.pcx"), "x");
        EscribirBytes(m_capturas + QStringLiteral("b.pcx"), "x");
        m_actual = QDir::currentPath();
        m_corridas.clear();
    }

    void cleanup() { QDir::setCurrent(m_actual); }

    void conversorQueNoArranca()
    {
        // No converter in the program's folder: the first run fails to
        // start, and no other is tried.
        const ResultadoConversion r = Convertir();
        QCOMPARE(m_corridas, QStringList{QStringLiteral("./a.pcx")});
        QCOMPARE(r.Convertidas, 0);
        QVERIFY(!r.Saliendo);
        QCOMPARE(EnCapturas(), (QStringList{"a.pcx", "b.pcx"}));
        QCOMPARE(QDir::currentPath() + QLatin1Char('/'), m_prog);
    }

    void salirCortaLaConversion()
    {
        // The converter writes its GIF after a while; the program quits
        // meanwhile.
        const QString conversor = m_prog + ArchivoConversor;
        QVERIFY(!Guion(conversor, "sleep 1\nprintf 'GIF89a' > \"${1%.pcx}.gif\"").isEmpty());
        ResultadoConversion r;
        QTimer::singleShot(0, this, [&] {
            QTimer::singleShot(200, QCoreApplication::instance(), &QCoreApplication::quit);
            r = Convertir();
        });
        QCoreApplication::exec();

        QVERIFY(r.Saliendo);
        QCOMPARE(r.Convertidas, 0);
        QCOMPARE(m_corridas, QStringList{QStringLiteral("./a.pcx")});
        // Nothing deleted; the current folder is left as it stood.
        QVERIFY(QFile::exists(m_capturas + QStringLiteral("a.pcx")));
        QVERIFY(QFile::exists(m_capturas + QStringLiteral("b.pcx")));
        QCOMPARE(QDir::currentPath() + QLatin1Char('/'), m_capturas);
        // The converter goes on to its end.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_capturas + QStringLiteral("a.gif")), 5000);
    }
};

QTEST_GUILESS_MAIN(PruebaConversionCapturas)
#include "core_conversion_capturas.moc"
