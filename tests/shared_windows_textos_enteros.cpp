// Every caption and label of every window shows whole, in each shipped
// language and with the font the program chose. CTest runs this program
// once per font the program may choose (FONTCONFIG_FILE and KELV_FUENTE).
#include "catalogue_config/Configuracion1.h"
#include "catalogue_config/Configuracion2.h"
#include "core/Configuracion.h"
#include "options/AcercaDe.h"
#include "options/Opciones1.h"
#include "options/Utilidades.h"
#include "shared_windows/Caja.h"
#include "shared_windows/Fuentes.h"
#include "shared_windows/PrimeraInstalacion.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QtTest>

#include "ayuda_portada.h"
#include "ayuda_pruebas.h"

namespace {

// The part of `control` that its window shows: its own rectangle within
// each of its parents.
QRect Visible(const QWidget *control)
{
    QRect visible = control->rect();
    QPoint desplazado(0, 0);
    for (const QWidget *w = control; w->parentWidget() && !w->isWindow(); w = w->parentWidget()) {
        desplazado += w->pos();
        visible &= QRect(-desplazado, w->parentWidget()->size());
    }
    return visible;
}

// The ink of `texto` drawn as `etiqueta` draws it, in the label's
// coordinates, wherever it falls.
QRect Tinta(const QLabel *etiqueta, int banderas)
{
    const int margen = 40;
    QImage imagen(etiqueta->size() + QSize(2 * margen, 2 * margen), QImage::Format_ARGB32_Premultiplied);
    imagen.fill(Qt::transparent);
    {
        QPainter pintor(&imagen);
        pintor.setFont(etiqueta->font());
        pintor.setPen(Qt::black);
        pintor.drawText(etiqueta->contentsRect().translated(margen, margen), banderas | Qt::TextDontClip,
                        etiqueta->text());
    }
    QRect tinta;
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x)
            if (qAlpha(imagen.pixel(x, y)) > 0)
                tinta |= QRect(x - margen, y - margen, 1, 1);
    return tinta;
}

// The captions and labels of the shown window `ventana` that do not show
// whole: across, the lines as the label lays them out; down, their ink.
QStringList Cortados(QWidget *ventana, const QString &donde)
{
    QStringList cortados;
    for (const QLabel *etiqueta : ventana->findChildren<QLabel *>()) {
        if (!etiqueta->isVisible() || etiqueta->text().isEmpty())
            continue;
        int banderas = int(etiqueta->alignment());
        if (etiqueta->wordWrap())
            banderas |= Qt::TextWordWrap;
        const QRect visible = Visible(etiqueta);
        if (visible.isEmpty())
            continue;
        const QRect lineas =
            QFontMetrics(etiqueta->font()).boundingRect(etiqueta->contentsRect(), banderas, etiqueta->text());
        const QRect tinta = Tinta(etiqueta, banderas);
        if (lineas.left() < visible.left() || lineas.right() > visible.right() || tinta.top() < visible.top()
            || tinta.bottom() > visible.bottom())
            cortados << QStringLiteral("%1 %2 \"%3\": needs %4 x %5 px, shows %6 x %7 (%8)")
                            .arg(donde, etiqueta->objectName(), etiqueta->text())
                            .arg(lineas.width())
                            .arg(tinta.bottom() + 1)
                            .arg(visible.width())
                            .arg(visible.bottom() + 1)
                            .arg(QFontInfo(etiqueta->font()).family());
    }
    for (const QAbstractButton *boton : ventana->findChildren<QAbstractButton *>()) {
        if (!boton->isVisible() || boton->text().isEmpty())
            continue;
        QStyleOptionButton opcion;
        opcion.initFrom(boton);
        QStyle::SubElement parte = QStyle::SE_PushButtonContents;
        if (qobject_cast<const QCheckBox *>(boton))
            parte = QStyle::SE_CheckBoxContents;
        else if (qobject_cast<const QRadioButton *>(boton))
            parte = QStyle::SE_RadioButtonContents;
        const QRect sitio = boton->style()->subElementRect(parte, &opcion, boton);
        // A box as narrow as its tick shows no caption at all (the main
        // window's catalogue box has a label of its own).
        if (sitio.width() <= 0)
            continue;
        const int ancho = QFontMetrics(boton->font()).horizontalAdvance(QString(boton->text()).remove('&'));
        if (ancho > sitio.width())
            cortados << QStringLiteral("%1 %2 \"%3\": needs %4 px, shows %5")
                            .arg(donde, boton->objectName(), boton->text())
                            .arg(ancho)
                            .arg(sitio.width());
    }
    return cortados;
}

// Notes what does not show whole in the next modal window, then closes it
// (after `luego`, which may open another window from it).
void RevisarSiguiente(QStringList &cortados, const QString &donde,
                      std::function<void(QWidget *)> luego = nullptr)
{
    ResponderSiguienteModal([&cortados, donde, luego](QWidget *ventana) {
        cortados << Cortados(ventana, donde);
        if (luego)
            luego(ventana);
        ventana->close();
    });
}

} // namespace

class PruebaTextosEnteros : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void ventanas_data();
    void ventanas();
};

void PruebaTextosEnteros::initTestCase()
{
    qInfo("Arial stands in as %s, Courier New as %s", qPrintable(QFontInfo(FuenteArial()).family()),
          qPrintable(QFontInfo(FuenteCourier()).family()));
    if (const QString falta = FuenteQueFalta(); !falta.isEmpty())
        QSKIP(qPrintable(falta + QStringLiteral(" is not installed")));
}

void PruebaTextosEnteros::cleanup()
{
    DescargarFormularios();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void PruebaTextosEnteros::ventanas_data()
{
    QTest::addColumn<QString>("idioma");
    const QStringList archivos = IdiomasDistribuidos();
    QVERIFY(archivos.size() >= 2);
    for (const QString &archivo : archivos)
        QTest::newRow(qPrintable(archivo)) << archivo;
}

void PruebaTextosEnteros::ventanas()
{
    // Each window opened as the program opens it, in the language chosen.
    QFETCH(QString, idioma);
    QTemporaryDir dir;
    const QString programa = dir.path() + QLatin1Char('/');
    CopiarDatos(programa);
    QVERIFY(EscribirConfiguracionPorDefecto(programa + QStringLiteral("Kelvan.cfg"), idioma));
    Portada *p = nullptr;
    AbrirPortada(programa, p);
    QVERIFY(p);
    const Modulo &m = modulo();

    QStringList cortados = Cortados(p, QStringLiteral("Portada"));
    // The catalogue view's information line (TXT_BaseDeDatos).
    p->Check1->setChecked(true);
    cortados << Cortados(p, QStringLiteral("Portada, catalogue view"));
    p->Check1->setChecked(false);
    // What the information line says while a list is read and filled, and
    // while a launch is prepared.
    for (const QString &estado : {m.TXT_Leyendo, m.TXT_Añadiendo, Mayusculas(m.TXT_Cargando)}) {
        p->LineaDeEstado(estado);
        cortados << Cortados(p, QStringLiteral("Portada, information line"));
    }
    for (int tipo = MensajeEntrada; tipo <= MensajeAvisoAceptar; ++tipo) {
        RevisarSiguiente(cortados, QStringLiteral("Caja %1").arg(tipo));
        Mensaje(tipo, QStringLiteral("?"), QStringLiteral("?"), m.TXT_Aceptar, m.TXT_Volver);
    }
    RevisarSiguiente(cortados, QStringLiteral("Configuracion1"));
    AbrirConfiguracion();
    // A well-known system, an arcade one and a new one: three layouts.
    for (const QString &sistema :
         {QStringLiteral("NES"), QStringLiteral("Neo Geo"), QStringLiteral("Otro")}) {
        RevisarSiguiente(cortados, QStringLiteral("Configuracion2 ") + sistema,
                         [&cortados, sistema](QWidget *paso2) {
                             if (sistema != QLatin1String("NES"))
                                 return;
                             RevisarSiguiente(cortados, QStringLiteral("Examinar"));
                             HijoLlamado<QPushButton>(paso2, "Boton1")->click();
                         });
        AbrirConfiguracion2(sistema, QStringLiteral("Emulador"));
    }
    RevisarSiguiente(cortados, QStringLiteral("Opciones1"), [&cortados](QWidget *opciones) {
        RevisarSiguiente(cortados, QStringLiteral("Opciones2"));
        HijoLlamado<QPushButton>(opciones, "Boton_CFGAv")->click();
    });
    AbrirOpciones();
    RevisarSiguiente(cortados, QStringLiteral("Utilidades"));
    AbrirUtilidades();
    RevisarSiguiente(cortados, QStringLiteral("AcercaDe"));
    AbrirAcercaDe();
    {
        // The first-run chooser's captions are its own, in no language.
        PrimeraInstalacion primera(programa);
        primera.show();
        QVERIFY(QTest::qWaitForWindowExposed(&primera));
        cortados << Cortados(&primera, QStringLiteral("PrimeraInstalacion"));
    }
    QVERIFY2(cortados.isEmpty(), qPrintable(cortados.join(QLatin1Char('\n'))));
}

QTEST_MAIN(PruebaTextosEnteros)
#include "shared_windows_textos_enteros.moc"
