// The snapshot conversion: the converter run once per PCX picture in listing
// order from the snapshot folder, a PCX deleted only when a GIF with
// something in it came of it, the count in the closing notice, and the
// notice when there is nothing to convert.
#include <QtTest>

#include "core/Idioma.h"
#include "options/Utilidades.h"

#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

#include "ayuda_roms.h"

namespace {

// Stands in for the converter: records its folder and argument, then
// writes a GIF, an empty GIF or nothing depending on the picture.
const char *const ConversorSuplente =
    "printf '%s|%s\\n' \"$PWD\" \"$1\" >> \"$(dirname \"$0\")/llamadas.txt\"\n"
    "case \"${1#./}\" in\n"
    "  a.pcx) printf 'GIF89a' > a.gif ;;\n"
    "  b.PCX) : > b.gif ;;\n"
    "  c.pcx) exit 1 ;;\n"
    "  dpcx) printf 'GIF89a' > dpcx.gif ;;\n"
    "esac\n";

struct Escenario {
    QTemporaryDir dir;
    QString carpeta;  // program folder, ending with "/"
    QString capturas; // snapshot folder, ending with "/"
    Portada *p = nullptr;

    void Preparar(bool conCarpeta = true)
    {
        QVERIFY(dir.isValid());
        carpeta = dir.path() + QLatin1Char('/');
        capturas = carpeta + QStringLiteral("snap/");
        CopiarDatos(dir.path());
        QVERIFY(QDir().mkpath(capturas));
        QVERIFY(QDir().mkpath(carpeta + QStringLiteral("roms")));

        DescargarFormularios();
        Modulo &m = NuevoModulo();
        m.DirectorioPrograma = carpeta;
        QVERIFY(CargarIdioma(carpeta + QStringLiteral("LNG/KV-ENG.LNG"), m));
        m.Nombres[0][0] = QStringLiteral("-NES");
        m.Nombres[0][1] = QStringLiteral("+Emu");
        m.EmuXDI[0][1] = QStringLiteral("XDI=0");
        m.EmuROM[0][1] = QStringLiteral("ROM=") + carpeta + QStringLiteral("roms/");
        m.EmuIMG[0][1] = QStringLiteral("IMG=") + (conCarpeta ? capturas : QString());
        m.EmuEXE[0][1] = QStringLiteral("EXE=");
        m.TipoXDI = QStringLiteral("0");
        m.FactorZoom = 2;

        p = portada();
        p->Combo1->addItem(QStringLiteral("NES"), 0);
        p->Combo1->setCurrentIndex(0);
        p->Combo2->addItem(QStringLiteral("Emu"), 0);
        p->Combo2->setCurrentIndex(0);
        p->Lista1->Llenar({QStringLiteral("good.nes")});
        p->SeleccionarRom(0);
    }

    QStringList EnCapturas() const
    {
        return QDir(capturas).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    // Runs the conversion; the notices' titles and texts.
    QStringList Convertir(QString *texto = nullptr)
    {
        Utilidades *u = utilidades();
        return ConRespuestas([&] { u->Boton1->click(); }, {[texto](QWidget *caja) {
                                 if (texto)
                                     *texto = HijoLlamado<QLabel>(caja, "Texto2")->text();
                                 caja->close();
                             }});
    }
};

} // namespace

class PruebaUtilidades : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void conversorEnviado();
    void conversorSuplente();
    void nadaQueConvertir_data();
    void nadaQueConvertir();
    void sinEmuladorNadaPasa();
};

void PruebaUtilidades::cleanup()
{
    DescargarFormularios();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void PruebaUtilidades::conversorEnviado()
{
    const QString convert = QStandardPaths::findExecutable(QStringLiteral("convert"));
    if (convert.isEmpty())
        QSKIP("ImageMagick's convert is not installed");
    Escenario e;
    e.Preparar();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(
        QProcess::execute(convert, {QStringLiteral("-size"), QStringLiteral("8x6"), QStringLiteral("xc:red"),
                                    QStringLiteral("pcx:") + e.capturas + QStringLiteral("good.pcx")}),
        0);
    EscribirBytes(e.capturas + QStringLiteral("bad.pcx"), "not a picture");
    QCOMPARE(modulo().ImagenNegra, 1); // no snapshot for good.nes yet

    QString texto;
    const QStringList titulos = e.Convertir(&texto);

    const Modulo &m = modulo();
    QCOMPARE(titulos, QStringList{m.Msg_IMGTransXX});
    QCOMPARE(texto, m.Msg_IMGTrans1I + QStringLiteral(" 1 ") + m.Msg_IMGTrans1D);
    QCOMPARE(e.EnCapturas(), (QStringList{"bad.pcx", "good.gif"}));
    QVERIFY(QImage(e.capturas + QStringLiteral("good.gif")).size() == QSize(8, 6));
    // The selected ROM was selected again and shows its new snapshot.
    QCOMPARE(m.ImagenNegra, 0);
    QCOMPARE(QDir::currentPath() + QLatin1Char('/'), e.carpeta);
    QVERIFY(utilidades()->Boton1->isEnabled());
}

void PruebaUtilidades::conversorSuplente()
{
    Escenario e;
    e.Preparar();
    if (QTest::currentTestFailed())
        return;
    const QString conversor = e.carpeta + QStringLiteral("Cvtgif15.exe");
    QFile::remove(conversor);
    QVERIFY(!Guion(conversor, ConversorSuplente).isEmpty());
    for (const char *n : {"dpcx", "c.pcx", "b.PCX", "a.pcx", "e.txt", "f.gif"})
        EscribirBytes(e.capturas + QLatin1String(n), "x");
    // An older GIF of a picture whose conversion fails: the PCX must stay.
    EscribirBytes(e.capturas + QStringLiteral("c.gif"), "GIF89a old");

    QString texto;
    const QStringList titulos = e.Convertir(&texto);

    const Modulo &m = modulo();
    QCOMPARE(titulos, QStringList{m.Msg_IMGTransXX});
    QCOMPARE(texto, m.Msg_IMGTransMI + QStringLiteral(" 2 ") + m.Msg_IMGTransMD);
    // An empty GIF, none at all, or only an older one keeps the PCX.
    QCOMPARE(e.EnCapturas(),
             (QStringList{"a.gif", "b.PCX", "b.gif", "c.gif", "c.pcx", "dpcx.gif", "e.txt", "f.gif"}));
    const QString folder = e.capturas.chopped(1);
    QCOMPARE(
        QString::fromUtf8(LeerBytes(e.carpeta + QStringLiteral("llamadas.txt")))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts),
        (QStringList{folder + "|./a.pcx", folder + "|./b.PCX", folder + "|./c.pcx", folder + "|./dpcx"}));
    QCOMPARE(m.NombreEXE, QStringLiteral("CVTGIF15"));
    QCOMPARE(QDir::currentPath() + QLatin1Char('/'), e.carpeta);
}

void PruebaUtilidades::nadaQueConvertir_data()
{
    QTest::addColumn<bool>("conCarpeta");
    QTest::newRow("snapshot folder without PCX pictures") << true;
    QTest::newRow("no snapshot folder") << false;
}

void PruebaUtilidades::nadaQueConvertir()
{
    QFETCH(bool, conCarpeta);
    Escenario e;
    e.Preparar(conCarpeta);
    if (QTest::currentTestFailed())
        return;
    EscribirBytes(e.capturas + QStringLiteral("good.gif"), "GIF89a");
    // Nothing may run: a converter that ran would leave its trace.
    EscribirBytes(e.carpeta + QStringLiteral("Cvtgif15.exe"), "#!/bin/sh\ntouch \"$0.ran\"\n");

    QString texto;
    QCOMPARE(e.Convertir(&texto), QStringList{modulo().Msg_NingunPCX0});
    QCOMPARE(texto, modulo().Msg_NingunPCX1);
    QVERIFY(!QFileInfo::exists(e.carpeta + QStringLiteral("Cvtgif15.exe.ran")));
    QCOMPARE(e.EnCapturas(), QStringList{"good.gif"});
}

void PruebaUtilidades::sinEmuladorNadaPasa()
{
    Escenario e;
    e.Preparar();
    if (QTest::currentTestFailed())
        return;
    EscribirBytes(e.capturas + QStringLiteral("a.pcx"), "x");
    e.p->Combo2->setCurrentIndex(-1);
    QCOMPARE(e.Convertir(), QStringList());
    QCOMPARE(e.EnCapturas(), QStringList{"a.pcx"});
}

QTEST_MAIN(PruebaUtilidades)
#include "options_utilidades.moc"
