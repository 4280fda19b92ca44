// The about box: its captions, and a link whose address is neither a web nor
// a mail address refused with a notice while the box stays open.
#include <QtTest>

#include "core/Idioma.h"
#include "options/AcercaDe.h"
#include "shared_windows/ImagenClic.h"

#include <QLabel>

#include "ayuda_roms.h"

class PruebaAcercaDe : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void abrir();
    void textosDelIdioma_data();
    void textosDelIdioma();
    void enlaceRechazado_data();
    void enlaceRechazado();
};

void PruebaAcercaDe::init()
{
    DescargarFormularios();
    Modulo &m = NuevoModulo();
    QVERIFY(CargarIdioma(DirectorioDatos() + QStringLiteral("/LNG/KV-ENG.LNG"), m));
    portada()->TXT_AcercaDe->setText(m.TXT_AcercaDe);
}

void PruebaAcercaDe::cleanup()
{
    DescargarFormularios();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void PruebaAcercaDe::abrir()
{
    QStringList visto;
    QPointer<AcercaDe> caja;
    ResponderSiguienteModal([&](QWidget *w) {
        caja = qobject_cast<AcercaDe *>(w);
        if (caja)
            visto << caja->windowTitle() << caja->TXT_Volver->text()
                  << (caja->Logotipo->pixmap().isNull() ? "no logo" : "logo")
                  << caja->DestinoEnlace(caja->Link_Correo1).left(7);
        PulsarYSoltar(HijoLlamado(w, "Flecha2"));
    });
    AbrirAcercaDe();
    const Modulo &m = modulo();
    QCOMPARE(visto, (QStringList{m.TXT_AcercaDe, m.TXT_Volver, "logo", "mailto:"}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!caja);
}

void PruebaAcercaDe::textosDelIdioma_data()
{
    QTest::addColumn<QString>("idioma");
    const QStringList archivos = IdiomasDistribuidos();
    QVERIFY(archivos.size() >= 2);
    for (const QString &archivo : archivos)
        QTest::newRow(qPrintable(archivo)) << archivo;
}

void PruebaAcercaDe::textosDelIdioma()
{
    // Every text of the box that is in a language is in the one in use:
    // the caption, the back caption, the licence note and the credit line.
    // The others are names and addresses.
    QFETCH(QString, idioma);
    DescargarFormularios();
    Modulo &m = NuevoModulo();
    QVERIFY(CargarIdioma(DirectorioDatos() + QStringLiteral("/LNG/") + idioma, m));
    portada()->TXT_AcercaDe->setText(m.TXT_AcercaDe);
    QVERIFY(!m.TXT_Licencia.isEmpty());
    QVERIFY(!m.TXT_Creditos.isEmpty());

    QStringList vistos;
    ResponderSiguienteModal([&](QWidget *w) {
        if (auto *caja = qobject_cast<AcercaDe *>(w))
            vistos << caja->windowTitle() << caja->TXT_Volver->text() << caja->Label1->text()
                   << caja->Texto3->text();
        w->close();
    });
    AbrirAcercaDe();
    QCOMPARE(vistos, (QStringList{m.TXT_AcercaDe, m.TXT_Volver, m.TXT_Licencia, m.TXT_Creditos}));
}

void PruebaAcercaDe::enlaceRechazado_data()
{
    QTest::addColumn<int>("retrasoMs");
    QTest::newRow("at once") << 0;
    // A slow machine: the helper's turns come while the box is on screen
    // and before the notice opens.
    QTest::newRow("slow") << 30;
}

void PruebaAcercaDe::enlaceRechazado()
{
    QFETCH(int, retrasoMs);
    AcercaDe *a = acercaDe();
    a->show();
    a->Link_Web1->setText(QStringLiteral("file:///etc/passwd"));
    // Pressed on the link, released elsewhere: it is still this link's release.
    QStringList titulos = ConRespuestas(
        [&] {
            QTest::qSleep(retrasoMs);
            PulsarYSoltar(a->Link_Web1, Qt::LeftButton, QPoint(-40, -40));
        },
        {Volver()});
    QCOMPARE(titulos, QStringList{modulo().Msg_WebNoValida0});
    QCOMPARE(a->Link_Web1->palette().color(QPalette::WindowText), QColor(Qt::red));
    QVERIFY(a->isVisible());
}

QTEST_MAIN(PruebaAcercaDe)
#include "options_acerca_de.moc"
