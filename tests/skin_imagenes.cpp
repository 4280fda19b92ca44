// The skin's compiled-in pictures: every picture the windows load is there,
// readable, and exactly the size of the control that shows it.
#include <QImage>
#include <QtTest>

#include "shared_windows/Conversion.h"

static void registrarSkin()
{
    Q_INIT_RESOURCE(skin);
}

class SkinImagenes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registrarSkin(); }

    void tamanos_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<int>("ancho"); // twips, as the windows lay them out
        QTest::addColumn<int>("alto");

        auto fila = [](const char *nombre, int ancho, int alto) {
            QTest::newRow(nombre) << QString::fromLatin1(nombre) << ancho << alto;
        };
        // Backgrounds, the tile, the black picture, title and strip.
        fila("FondoPortada", 6165, 5715);
        fila("FondoPrimeraInstalacion", 2820, 2310);
        fila("Fondo", 2955, 2955);
        fila("Negro", 194 * 15, 146 * 15);
        fila("Titulo1", 3600, 675);
        fila("Picture1", 2880, 210);
        // The TV, its marker and lights.
        fila("Graf_TV", 3480, 3360);
        fila("Boton", 195, 120);
        fila("BotonARR", 250, 120);
        fila("BotonABJ", 280, 130);
        // Main window pairs (released, pressed).
        for (const char *n :
             {"Boton1b", "Boton2b", "Boton3b", "Boton4b", "BotonA2", "BotonB2", "BotonC2", "BotonD2"})
            fila(n, 450, 150);
        for (const char *n :
             {"Boton1a", "Boton2a", "Boton3a", "Boton4a", "BotonA1", "BotonB1", "BotonC1", "BotonD1"})
            fila(n, 420, 150);
        for (const char *n : {"Boton5b", "Boton6b"})
            fila(n, 255, 120);
        for (const char *n : {"Boton5a", "Boton6a"})
            fila(n, 270, 120);
        for (const char *n : {"JugarB1", "JugarB2"})
            fila(n, 540, 540);
        for (const char *n : {"D1", "D2"})
            fila(n, 270, 225);
        for (const char *n : {"E1", "E2"})
            fila(n, 255, 270);
        for (const char *n : {"Menos2a", "Menos1a", "Menos2b", "Menos1b"})
            fila(n, 270, 270);
        for (const char *n : {"Portada_Flecha2", "Portada_Flecha1", "FlechaE2", "FlechaE1"})
            fila(n, 465, 465);
        for (const char *n : {"Edit2", "Edit1", "BlocDeNotas2", "BlocDeNotas1"})
            fila(n, 510, 495);
        // Dialog pairs.
        for (const char *n : {"Aceptar2", "Aceptar1"})
            fila(n, 465, 405);
        for (const char *n : {"Flecha2", "Flecha1", "Configuracion2_Flecha1", "Configuracion2_Flecha2"})
            fila(n, 615, 375);
        for (const char *n : {"Disco1", "Disco2"})
            fila(n, 435, 435);
        fila("Logotipo", 550, 550);
        // Pointers and the window icon: 32 x 32.
        for (const char *n : {"CursorLupa", "CursorEnlace", "CursorMover", "Icono"})
            fila(n, 32 * 15, 32 * 15);
    }

    void tamanos()
    {
        QFETCH(QString, nombre);
        QFETCH(int, ancho);
        QFETCH(int, alto);
        const QImage imagen(QStringLiteral(":/skin/%1.png").arg(nombre));
        QVERIFY2(!imagen.isNull(), qPrintable(nombre));
        QCOMPARE(imagen.size(), QSize(Twips(ancho), Twips(alto)));
    }

    void negroEsNegro()
    {
        const QImage negro =
            QImage(QStringLiteral(":/skin/Negro.png")).convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!negro.isNull());
        for (int y = 0; y < negro.height(); ++y)
            for (int x = 0; x < negro.width(); ++x)
                QCOMPARE(negro.pixel(x, y), qRgb(0, 0, 0));
    }

    // Step 2 of the configuration names its back pair the other way round:
    // its own files must show the released look under the released name.
    void flechasDeConfiguracion2()
    {
        auto leer = [](const char *nombre) {
            return QImage(QStringLiteral(":/skin/%1.png").arg(QLatin1String(nombre)))
                .convertToFormat(QImage::Format_ARGB32);
        };
        QVERIFY(!leer("Flecha2").isNull() && !leer("Flecha1").isNull());
        QVERIFY(leer("Flecha2") != leer("Flecha1"));
        QCOMPARE(leer("Configuracion2_Flecha1"), leer("Flecha2"));
        QCOMPARE(leer("Configuracion2_Flecha2"), leer("Flecha1"));
    }
};

QTEST_GUILESS_MAIN(SkinImagenes)
#include "skin_imagenes.moc"
