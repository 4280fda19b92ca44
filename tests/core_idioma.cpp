// Language files: the keys, the line rules, loading and the LNG listing.
#include "core/Idioma.h"
#include "core/Modulo.h"
#include "core/Texto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include "ayuda_archivos.h"
#include "ayuda_fifo.h"

namespace {

// A text line for `clave` with the usual separator and closing character.
QByteArray Linea(const QString &clave, const QString &texto)
{
    // Builds a line as the loader expects it: the key padded by ClaveRellena (18 characters for
    // TXT_Grabar, as the rows below spell out), two separator characters, the text, and a closing
    // character that the loader drops.
    return (ClaveRellena(clave) + QStringLiteral("= ") + texto + QStringLiteral("|\r\n")).toUtf8();
}

} // namespace

// Each test writes one language file into m_dir and loads it into a Modulo; the rows of reglas and
// claveAnadida each check one line rule.
class PruebaIdioma : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Path of the language file under test; each test that writes it overwrites whatever the
    // previous test left there.
    QString m_lng;

private slots:
    // QtTest calls init before every test function and every data row, so NuevoModulo runs before
    // each of them and m_lng always names the same file.
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_lng = m_dir.filePath(QStringLiteral("prueba.lng"));
        NuevoModulo();
    }

    void claves()
    {
        // vistas collects key names and destinos the target members; both must reach 174, so the
        // 174 distinct names map to 174 distinct members.
        QSet<QString> vistas;
        QSet<QString Modulo::*> destinos;
        QStringList dePortada;
        for (const ClaveIdioma &c : ClavesIdioma()) {
            QVERIFY2(c.Clave.size() <= LongitudClaveIdioma, qPrintable(c.Clave.toString()));
            vistas.insert(c.Clave.toString());
            destinos.insert(c.Texto);
            if (c.DePortada)
                dePortada << c.Clave.toString();
        }
        QCOMPARE(vistas.size(), 174);
        QCOMPARE(destinos.size(), 174);
        // QStringList comparison is ordered, so the DePortada keys must also come in this order.
        QCOMPARE(dePortada,
                 (QStringList{"TXT_Describir", "TXT_Borrar", "TXT_VerAyuda", "TXT_VerConfig",
                              "TXT_Configurar", "TXT_Opciones", "TXT_Utilidades", "TXT_Ayuda", "TXT_AcercaDe",
                              "Menu_Describir", "Menu_Borrar", "Menu_Parametros"}));
        // Key names may hold non-ASCII letters, here an n with tilde.
        QVERIFY(vistas.contains(QStringLiteral("TXT_Sevaaa\u00f1adir")));
        // The keys added since the first version follow its last one.
        QCOMPARE(ClavesIdioma()[ClavesOriginales - 1].Clave, u"Msg_NoDiscoD1");
        // ClaveRellena pads with dots: the 17-character key gets one dot to fill 18 characters.
        QCOMPARE(ClaveRellena(u"Msg_NuevaWWWROMS0"), QStringLiteral("Msg_NuevaWWWROMS0."));
    }

    // One file per row; `grabar` is what TXT_Grabar holds afterwards
    // (it holds "old" before the load).
    void reglas_data()
    {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<bool>("correcto");
        QTest::addColumn<QString>("grabar");

        QTest::newRow("plain") << Linea("TXT_Grabar", "Save") << true << "Save";
        // Shortest valid line: 18 key characters, 2 separator characters and the closing bar make
        // 21, and the text between column 20 and the last character is empty.
        QTest::newRow("21 characters: empty text") << QByteArray("TXT_Grabar........= |\r\n") << true << "";
        // Characters 18 and 19 are skipped whatever they hold, and the last character is dropped
        // whatever it is, so "XYSave!" yields "Save".
        QTest::newRow("separator is never read") << QByteArray("TXT_Grabar........XYSave!") << true << "Save";
        QTest::newRow("text keeps its blanks") << Linea("TXT_Grabar", " a b ") << true << " a b ";
        QTest::newRow("short comment") << QByteArray("'x\r\n") + Linea("TXT_Grabar", "S") << true << "S";
        // A line starting with an apostrophe is a comment and sets nothing, even when the rest
        // reads like a key line.
        QTest::newRow("comment that looks like a key")
            << QByteArray("'TXT_Grabar.......= Bad|\r\n") << true << "old";
        QTest::newRow("key twice: last wins")
            << Linea("TXT_Grabar", "A") + Linea("TXT_Grabar", "B") << true << "B";
        QTest::newRow("key absent keeps the text") << Linea("TXT_Volver", "Back") << true << "old";
        QTest::newRow("unknown key ignored")
            << Linea("TXT_Nada", "x") + Linea("TXT_Grabar", "S") << true << "S";
        QTest::newRow("other case does not match") << Linea("txt_grabar", "x") << true << "old";
        // Keys are compared as the whole padded 18 characters; with seven dots the first 18 end in
        // "=" and match no key, so the line is ignored rather than rejected.
        QTest::newRow("fewer dots do not match")
            << QByteArray("TXT_Grabar.......= Save|\r\n") << true << "old";
        QTest::newRow("LF alone") << QByteArray("TXT_Grabar........= Save|\n") << true << "Save";
        QTest::newRow("no final line end") << QByteArray("TXT_Grabar........= Save|") << true << "Save";
        // One line under 21 characters fails the whole load, and the earlier valid line for
        // TXT_Grabar is not applied either.
        QTest::newRow("20 characters fail") << Linea("TXT_Grabar", "S") + "TXT_Volver........= \r\n"
                                            << false << "old";
        QTest::newRow("empty line fails")
            << Linea("TXT_Grabar", "S") + "\r\n" + Linea("TXT_Volver", "V") << false << "old";
        QTest::newRow("empty line at the end fails") << Linea("TXT_Grabar", "S") + "\r\n" << false << "old";
        // An empty file loads and sets nothing.
        QTest::newRow("empty file") << QByteArray() << true << "old";
    }

    void reglas()
    {
        QFETCH(QByteArray, contenido);
        QFETCH(bool, correcto);
        QFETCH(QString, grabar);
        EscribirBytes(m_lng, contenido);
        // A known value is set first, so each row shows whether the load wrote TXT_Grabar.
        Modulo &m = modulo();
        m.TXT_Grabar = QStringLiteral("old");
        QString error;
        int numero = -1;
        QCOMPARE(CargarIdioma(m_lng, m, &error, &numero), correcto);
        // numero gets IdiomaCorrecto on success and ErrIdiomaLinea for a bad line.
        QCOMPARE(numero, correcto ? int(IdiomaCorrecto) : int(ErrIdiomaLinea));
        QCOMPARE(m.TXT_Grabar, grabar);
    }

    // A key added since the first version: a file that lacks it (made
    // before it, or an edited file kept since) gives its built-in English
    // text, also in place of another file's text; one that holds it gives
    // its own. A key of the first ones keeps its text instead (reglas).
    void claveAnadida_data()
    {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<QString>("texto");

        QTest::newRow("absent: built-in English")
            << Linea("TXT_Grabar", "Grabar") << "Romset folder is a link or not yours:";
        QTest::newRow("present") << Linea("Msg_SetAjeno1", "Ajeno") << "Ajeno";
        QTest::newRow("present and empty") << QByteArray("Msg_SetAjeno1.....= |\r\n") << "";
    }

    void claveAnadida()
    {
        QFETCH(QByteArray, contenido);
        QFETCH(QString, texto);
        EscribirBytes(m_lng, contenido);
        Modulo &m = modulo();
        // "old" must be replaced in every row: by the file's own text, or by the built-in English
        // text when the file lacks the key.
        m.Msg_SetAjeno1 = QStringLiteral("old");
        QVERIFY(CargarIdioma(m_lng, m));
        QCOMPARE(m.Msg_SetAjeno1, texto);
    }

    // Every key added since the first version has a built-in English text,
    // the English file's own; the first keys have none.
    void textosIncorporados()
    {
        const QString ingles = DirectorioDatos() + QStringLiteral("/LNG/KV-ENG.LNG");
        QStringList lineas;
        QVERIFY(LeerLineas(ingles, lineas));
        QHash<QString, QString> textos;
        for (const QString &l : lineas)
            if (!l.startsWith(QLatin1Char('\'')))
                textos.insert(l.left(LongitudClaveIdioma), l.mid(20, l.size() - 21));
        const std::span<const ClaveIdioma> claves = ClavesIdioma();
        for (std::size_t i = 0; i < claves.size(); ++i) {
            const QString clave = claves[i].Clave.toString();
            const QString incorporado = TextoIncorporado(claves[i].Clave);
            // The first ClavesOriginales entries must have no built-in text; every later one must
            // have one equal to the English file's.
            if (i < std::size_t(ClavesOriginales)) {
                QVERIFY2(incorporado.isEmpty(), qPrintable(clave));
                continue;
            }
            QVERIFY2(!incorporado.isEmpty(), qPrintable(clave));
            QCOMPARE(incorporado, textos.value(ClaveRellena(clave)));
        }
    }

    void claveConEnie_data()
    {
        QTest::addColumn<QByteArray>("contenido");
        QTest::newRow("UTF-8") << QByteArray("TXT_A\xc3\xb1"
                                             "adir........= A\xc3\xb1"
                                             "adir|\r\n");
        QTest::newRow("Windows-1252") << QByteArray("TXT_A\xf1"
                                                    "adir........= A\xf1"
                                                    "adir|\r\n");
    }

    void claveConEnie()
    {
        QFETCH(QByteArray, contenido);
        EscribirBytes(m_lng, contenido);
        Modulo &m = modulo();
        QVERIFY(CargarIdioma(m_lng, m));
        // Both rows must fill TXT_Añadir, so the loader accepts the key and its text in either
        // encoding.
        QCOMPARE(m.TXT_Añadir, QStringLiteral("A\u00f1adir"));
    }

    void archivoCompleto()
    {
        QByteArray todo = "' every key\r\n";
        int i = 0;
        for (const ClaveIdioma &c : ClavesIdioma())
            todo += Linea(c.Clave.toString(), QStringLiteral("T%1").arg(i++));
        EscribirBytes(m_lng, todo);
        Modulo &m = modulo();
        QVERIFY(CargarIdioma(m_lng, m));
        i = 0;
        for (const ClaveIdioma &c : ClavesIdioma())
            QCOMPARE(m.*(c.Texto), QStringLiteral("T%1").arg(i++));

        // The same file with one bad line at its end changes nothing.
        Modulo &otro = NuevoModulo();
        otro.TXT_Aceptar = QStringLiteral("kept");
        EscribirBytes(m_lng, todo + "short\r\n");
        QVERIFY(!CargarIdioma(m_lng, otro));
        QCOMPARE(otro.TXT_Aceptar, QStringLiteral("kept"));
        // Msg_NoDiscoD1, the last original key, would hold its T-text had any line been applied
        // before the failure.
        QVERIFY(otro.Msg_NoDiscoD1.isEmpty());
    }

    void archivoQueFalta()
    {
        int numero = 0;
        // A missing path and a folder both give ErrIdiomaNoSeLee.
        QVERIFY(!CargarIdioma(m_dir.filePath(QStringLiteral("none.lng")), modulo(), nullptr, &numero));
        QCOMPARE(numero, int(ErrIdiomaNoSeLee));
        QVERIFY(!CargarIdioma(m_dir.path(), modulo(), nullptr, &numero)); // a folder
        QCOMPARE(numero, int(ErrIdiomaNoSeLee));
        // A FIFO is neither loaded nor described, and not waited for.
        const QString fifo = m_dir.filePath(QStringLiteral("fifo.lng"));
        FifoVigilado vigilado(fifo);
        QVERIFY(vigilado.Creado());
        QVERIFY(!CargarIdioma(fifo, modulo(), nullptr, &numero));
        QCOMPARE(numero, int(ErrIdiomaNoSeLee));
        QVERIFY(DescripcionIdioma(fifo).isEmpty());
        // Esperas at 0 shows that neither call blocked on the FIFO, as opening one for reading
        // would wait for a writer.
        QCOMPARE(vigilado.Esperas(), 0);
    }

    void listado()
    {
        QTemporaryDir programa;
        QVERIFY(programa.isValid());
        const QString raiz = programa.path() + QLatin1Char('/');
        QVERIFY(QDir(raiz).mkdir(QStringLiteral("lng")));
        EscribirBytes(raiz + "lng/kv-esp.lng",
                      Linea("TXT_Grabar", "G") + Linea("TXT_InfoLNG", "Lng: Espa\u00f1ol"));
        EscribirBytes(raiz + "lng/KV-ENG.LNG", "' no description\r\n");
        // TXT_InfoLNG is padded to 18 characters and followed by two separator dots; the text is
        // "Last line!" minus its last character, which gives "Last line" even without a line end.
        EscribirBytes(raiz + "lng/b.Lng", "TXT_InfoLNG.........Last line!"); // last line, no line end
        EscribirBytes(raiz + "lng/Kv-eng.lng", "");
        EscribirBytes(raiz + "lng/readme.txt", "");
        // A folder named like a language file, and a .txt file, must not be listed.
        QVERIFY(QDir(raiz + "lng").mkdir(QStringLiteral("dir.lng")));

        const QList<ArchivoIdiomaListado> lista = ListarIdiomas(raiz);
        QStringList nombres, descripciones;
        for (const ArchivoIdiomaListado &a : lista) {
            nombres << a.Nombre;
            descripciones << a.Descripcion;
        }
        // Names are listed upper-cased and sorted; the two files that differ only in case both
        // appear.
        QCOMPARE(nombres, (QStringList{"B.LNG", "KV-ENG.LNG", "KV-ENG.LNG", "KV-ESP.LNG"}));
        // Equal upper-case names keep the order of their exact names, so KV-ENG.LNG, with a
        // capital V, comes before Kv-eng.lng.
        QCOMPARE(lista[1].Ruta, raiz + "lng/KV-ENG.LNG"); // ties by exact name
        // A file without a TXT_InfoLNG line gets an empty description.
        QCOMPARE(descripciones, (QStringList{"Last line", "", "", QStringLiteral("Lng: Espa\u00f1ol")}));

        // The second argument caps the number of entries returned.
        QCOMPARE(ListarIdiomas(raiz, 2).size(), 2);
        // RutaIdioma maps the listed upper-case name back to the file's real path; for the case
        // twins it picks the exact-case one.
        QCOMPARE(RutaIdioma(raiz, QStringLiteral("KV-ESP.LNG")), raiz + "lng/kv-esp.lng");
        QCOMPARE(RutaIdioma(raiz, QStringLiteral("KV-ENG.LNG")), raiz + "lng/KV-ENG.LNG");
        QVERIFY(RutaIdioma(raiz, QString()).isEmpty());
        QVERIFY(RutaIdioma(raiz, QStringLiteral("XX.LNG")).isEmpty());
        // A program folder without a language folder gives an empty list.
        QVERIFY(ListarIdiomas(m_dir.path() + "/nothing/").isEmpty());
    }

    void archivosEntregados()
    {
        QStringList archivos = QDir(DirectorioDatos() + "/LNG").entryList({"*.LNG", "*.lng"}, QDir::Files);
        if (archivos.isEmpty())
            QSKIP("no shipped language files");
        for (const QString &a : archivos) {
            const QString ruta = DirectorioDatos() + "/LNG/" + a;
            Modulo &m = NuevoModulo();
            QString error;
            QVERIFY2(CargarIdioma(ruta, m, &error), qPrintable(error));
            QStringList lineas, faltan;
            QVERIFY(LeerLineas(ruta, lineas));
            QSet<QString> presentes;
            for (const QString &l : lineas)
                presentes.insert(l.left(LongitudClaveIdioma));
            for (const ClaveIdioma &c : ClavesIdioma())
                if (!presentes.contains(ClaveRellena(c.Clave)))
                    faltan << c.Clave.toString();
            // Loading alone is not enough: absent keys keep or replace their texts without error,
            // so each shipped file must also hold a line for every key.
            QVERIFY2(faltan.isEmpty(), qPrintable(a + ": no line for " + faltan.join(", ")));
            QVERIFY2(!DescripcionIdioma(ruta).isEmpty(), qPrintable(a));
        }
        // The Spanish file must be found by its upper-case name in the shipped folder.
        QVERIFY(!RutaIdioma(DirectorioDatos() + QLatin1Char('/'), QStringLiteral("KV-ESP.LNG")).isEmpty());
    }
};

QTEST_GUILESS_MAIN(PruebaIdioma)
#include "core_idioma.moc"
