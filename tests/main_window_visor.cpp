// The text viewer: loading a file into the main window's text box (UTF-8,
// code page 437, the size limit and its warning), and the viewer's layout
// with its back arrow.
#include "ayuda_portada.h"
#include "ayuda_pruebas.h"
#include "ayuda_roms.h"

#include "core/Configuracion.h"
#include "core/Modulo.h"
#include "main_window/Formularios.h"
#include "main_window/Portada.h"
#include "shared_windows/Conversion.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The controls the viewer hides (a picture pair by its released picture).
const char *const Ocultos[] = {
    "E1",      "D1",      "Check1",  "TXT_dB",    "Shape2",       "TXT_Boton",    "BotonC2",
    "BotonD2", "Boton3b", "Boton4b", "TXT_Ayuda", "TXT_AcercaDe", "TXT_VerAyuda", "TXT_VerConfig",
    "Flecha2", "JugarB1", "Menos2b", "Shape1",    "Boton5b",      "Boton6b",      "TXT_Utilidades",
    "TXT_FAQ"};
// Controls the viewer leaves alone (the text box covers most of them).
const char *const Intactos[] = {"Combo1",        "Combo2",     "Lista1",         "Graf_TV",     "Titulo1",
                                "Boton1b",       "Boton2b",    "BotonA2",        "BotonB2",     "Menos2a",
                                "TXT_Describir", "TXT_Borrar", "TXT_Configurar", "TXT_Opciones"};
const char *const DelVisor[] = {"Editor", "FlechaE2", "Edit2", "BlocDeNotas2"};

} // namespace

class PruebaVisor : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_prog;
    Portada *m_p = nullptr;

    QString Archivo(const QString &nombre, const QByteArray &bytes)
    {
        const QString ruta = m_prog + QStringLiteral("textos/") + nombre;
        EscribirBytes(ruta, bytes);
        return ruta;
    }

    // Which of `nombres` are shown (not hidden) in the window.
    QStringList Visibles(const char *const *nombres, std::size_t n)
    {
        QStringList r;
        for (std::size_t i = 0; i < n; ++i) {
            QWidget *w = HijoLlamado(m_p, nombres[i]);
            if (!w)
                r << QStringLiteral("<missing %1>").arg(QLatin1String(nombres[i]));
            else if (w->isVisibleTo(m_p))
                r << QLatin1String(nombres[i]);
        }
        return r;
    }

    template <std::size_t N> QStringList Visibles(const char *const (&nombres)[N])
    {
        return Visibles(nombres, N);
    }

    template <std::size_t N> static QStringList Todos(const char *const (&nombres)[N])
    {
        QStringList r;
        for (const char *n : nombres)
            r << QLatin1String(n);
        return r;
    }

private slots:
    void initTestCase();
    void init();
    void carga_data();
    void carga();
    void limite_data();
    void limite();
    void tabuladores_data();
    void tabuladores();
    void archivo_ilegible();
    void disposicion_y_vuelta();
};

void PruebaVisor::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_prog = m_dir.path() + QLatin1Char('/');
    CopiarDatos(m_prog);
    QVERIFY(EscribirConfiguracionPorDefecto(RutaConfiguracion(m_prog), QStringLiteral("KV-ENG.LNG")));
    QVERIFY(QDir().mkpath(m_prog + QStringLiteral("textos")));
}

void PruebaVisor::init()
{
    AbrirPortada(m_prog, m_p);
}

void PruebaVisor::carga_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("texto");

    QTest::newRow("utf-8") << QByteArray("L\xC3\xADnea 1\r\n\xC3\x9C"
                                         "ber \xE2\x98\x85\r\n")
                           << QStringLiteral("Línea 1\nÜber ★\n");
    QTest::newRow("code page 437") << QByteArray("Caf\x82 \xB0\xB1\xB2 \xC9\xCD\xBB\r\n\x9C 3")
                                   << QStringLiteral("Café ░▒▓ ╔═╗\n£ 3");
    // A DOS document is in code page 437 throughout, also a line of it
    // whose bytes happen to be valid UTF-8.
    QTest::newRow("code page 437 throughout")
        << QByteArray("\xC3\xA1\r\nCaf\x82") << QStringLiteral("├í\nCafé");
    // Blanks at the end go, the line break before them stays; a tab is no blank.
    QTest::newRow("trailing blanks") << QByteArray("uno\r\ndos\t  \r\n   ")
                                     << QStringLiteral("uno\ndos\t  \n");
    QTest::newRow("line feeds alone") << QByteArray("a\nb\n") << QStringLiteral("a\nb\n");
    QTest::newRow("empty") << QByteArray() << QString();
}

void PruebaVisor::carga()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, texto);

    m_p->Editor->setPlainText(QStringLiteral("previous file"));
    const QStringList titulos =
        ConRespuestas([&] { QVERIFY(m_p->Edit(Archivo(QStringLiteral("t.txt"), bytes))); }, {});
    QCOMPARE(titulos, QStringList());
    QCOMPARE(m_p->Editor->toPlainText(), texto);
}

void PruebaVisor::limite_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("aviso");

    const QByteArray a(32000, 'a');
    QTest::newRow("exactly the limit") << a << QString(32000, QLatin1Char('a')) << false;
    QTest::newRow("one byte more") << a + "b" << QString(32000, QLatin1Char('a')) << true;
    // The cut falls inside "é": the text is still read as UTF-8.
    QTest::newRow("cut inside a UTF-8 character") << QByteArray(31999, 'a') + "\xC3\xA9" + QByteArray(10, 'z')
                                                  << QString(31999, QLatin1Char('a')) << true;
    QTest::newRow("code page 437 at the cut")
        << QByteArray(31999, 'a') + "\xC9\xCD" << QString(31999, QLatin1Char('a')) + QStringLiteral("╔")
        << true;
}

void PruebaVisor::limite()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, texto);
    QFETCH(bool, aviso);

    const QString ruta = Archivo(QStringLiteral("grande.txt"), bytes);
    bool ventanaApagada = false;
    QString mensaje;
    const QStringList titulos = ConRespuestas([&] { QVERIFY(m_p->Edit(ruta)); }, {[&](QWidget *caja) {
                                                  ventanaApagada = !m_p->isEnabled();
                                                  mensaje = HijoLlamado<QLabel>(caja, "Texto2")->text();
                                                  PulsarYSoltar(HijoLlamado(caja, "Aceptar2"));
                                              }});

    const Modulo &m = modulo();
    QCOMPARE(titulos, aviso ? QStringList{m.Msg_ArchGrande0} : QStringList());
    if (aviso) {
        QCOMPARE(mensaje, m.Msg_ArchGrande1);
        QVERIFY(ventanaApagada);
    }
    QVERIFY(m_p->isEnabled());
    QCOMPARE(m_p->Editor->toPlainText(), texto);
}

// A tab stops every eight columns of the viewer's font: what follows it
// lines up with what follows as many blanks on the next line.
void PruebaVisor::tabuladores_data()
{
    QTest::addColumn<QString>("conTab");
    QTest::addColumn<QString>("conBlancos");

    QTest::newRow("at the start") << "\tX"
                                  << "        X";
    QTest::newRow("after seven columns") << "1234567\tX"
                                         << "1234567 X";
    QTest::newRow("after eight columns") << "12345678\tX"
                                         << "12345678        X";
    QTest::newRow("two tabs after blanks") << "ab  \t\tX"
                                           << "                X";
}

void PruebaVisor::tabuladores()
{
    QFETCH(QString, conTab);
    QFETCH(QString, conBlancos);

    QVERIFY(m_p->Edit(Archivo(QStringLiteral("tabs.txt"), (conTab + "\r\n" + conBlancos).toLatin1())));
    QTextDocument *texto = m_p->Editor->document();
    QCOMPARE(texto->blockCount(), 2);
    // Where the X of each line starts.
    QList<int> x;
    for (int n = 0; n < 2; ++n) {
        const QTextBlock linea = texto->findBlockByNumber(n);
        QTextCursor cursor(linea);
        cursor.setPosition(linea.position() + int(linea.text().indexOf(QLatin1Char('X'))));
        x << m_p->Editor->cursorRect(cursor).left();
    }
    QVERIFY2(
        qAbs(x[0] - x[1]) <= 1,
        qPrintable(QStringLiteral("after the tab at %1 px, after the blanks at %2 px").arg(x[0]).arg(x[1])));
}

void PruebaVisor::archivo_ilegible()
{
    QVERIFY(QDir().mkpath(m_prog + QStringLiteral("textos/carpeta.txt")));
    m_p->Editor->setPlainText(QStringLiteral("previous file"));
    QVERIFY(!m_p->Edit(m_prog + QStringLiteral("textos/carpeta.txt")));
    QCOMPARE(m_p->Editor->toPlainText(), QString());

    m_p->Editor->setPlainText(QStringLiteral("previous file"));
    QVERIFY(!m_p->Edit(m_prog + QStringLiteral("textos/missing.txt")));
    QCOMPARE(m_p->Editor->toPlainText(), QString());
}

void PruebaVisor::disposicion_y_vuelta()
{
    const QStringList intactos = Todos(Intactos);
    QCOMPARE(Visibles(Ocultos), Todos(Ocultos));
    QCOMPARE(Visibles(Intactos), intactos);
    QCOMPARE(Visibles(DelVisor), QStringList());

    // As the documentation button does: the text box first, then the layout.
    QVERIFY(m_p->Edit(Archivo(QStringLiteral("doc.txt"), "shown text")));
    m_p->Editor->show();
    m_p->PrepararEditor();
    QCOMPARE(Visibles(Ocultos), QStringList());
    QCOMPARE(Visibles(Intactos), intactos);
    QCOMPARE(Visibles(DelVisor), Todos(DelVisor));
    QCOMPARE(m_p->Editor->geometry(), RectTwips(120, 1080, 5895, 4035));
    QCOMPARE(m_p->FlechaE2->geometry(), RectTwips(120, 5140, 465, 465));
    QCOMPARE(m_p->Edit2->geometry(), RectTwips(4920, 5140, 510, 495));
    QCOMPARE(m_p->BlocDeNotas2->geometry(), RectTwips(5520, 5140, 510, 495));
    // The text box covers the lists: it lies above them.
    QCOMPARE(m_p->childAt(m_p->Lista1->geometry().center()), m_p->Editor->viewport());

    // Twice, or through the other name, gives the same window.
    m_p->RestaurarEditor();
    m_p->PrepararEditor();
    QCOMPARE(Visibles(Ocultos), QStringList());
    QCOMPARE(Visibles(DelVisor), Todos(DelVisor));
    QCOMPARE(m_p->FlechaE2->geometry(), RectTwips(120, 5140, 465, 465));

    // The back arrow, pressed and released anywhere.
    PulsarYSoltar(m_p->FlechaE2, Qt::RightButton, QPoint(-50, -50));
    QCOMPARE(Visibles(Ocultos), Todos(Ocultos));
    QCOMPARE(Visibles(Intactos), intactos);
    QCOMPARE(Visibles(DelVisor), QStringList());
    for (const char *nombre : {"BotonC2", "BotonD2", "JugarB1", "Flecha2"})
        QVERIFY(!HijoLlamado<BotonImagen>(m_p, nombre)->estaPresionado());
    // The last text stays in the hidden box.
    QCOMPARE(m_p->Editor->toPlainText(), QStringLiteral("shown text"));
}

QTEST_MAIN(PruebaVisor)
#include "main_window_visor.moc"
