// Text helpers: the one list order, the bubble sort, decoding and lines.
#include "core/Ordenar.h"
#include "core/Texto.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

class PruebaTexto : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the expected sign of CompararNombres(a, b): case is ignored, digits sort
    // before letters, and the underscore, accented letters and ß sort after the plain letters, ß
    // staying distinct from SS.
    void comparador_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("signo");
        QTest::newRow("case ignored") << "Nes"
                                      << "nES" << 0;
        QTest::newRow("a before B") << "a"
                                    << "B" << -1;
        QTest::newRow("Z after a") << "Z"
                                   << "a" << 1;
        QTest::newRow("prefix first") << "AB"
                                      << "abc" << -1;
        QTest::newRow("empty first") << ""
                                     << "a" << -1;
        QTest::newRow("digit before letter") << "9"
                                             << "a" << -1;
        QTest::newRow("underscore after letters") << "_a"
                                                  << "z" << 1;
        QTest::newRow("accent case ignored") << QStringLiteral("\u00e9mu") << QStringLiteral("\u00c9MU") << 0;
        QTest::newRow("accent after Z") << QStringLiteral("\u00e9") << "z" << 1;
        QTest::newRow("sharp s is not SS") << QStringLiteral("\u00df") << "SS" << 1;
    }

    void comparador()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, signo);
        const int c = CompararNombres(a, b);
        // Only the sign is compared: (c > 0) - (c < 0) maps any int to -1, 0 or 1, so c = -7 gives
        // 0 - 1 = -1.
        QCOMPARE((c > 0) - (c < 0), signo);
        // Swapping the arguments must flip the sign, so the order is antisymmetric for every row.
        const int inversa = CompararNombres(b, a);
        QCOMPARE((inversa > 0) - (inversa < 0), -signo);
    }

    void mayusculasConservanLongitud()
    {
        // ß stays as it is instead of becoming SS, so the result keeps the input's length, eight
        // characters in and eight out, while ñ becomes Ñ.
        QCOMPARE(Mayusculas(QStringLiteral("stra\u00dfe \u00f1")), QStringLiteral("STRA\u00dfE \u00d1"));
    }

    void ordenes()
    {
        QStringList n{"b", "B", "a", "_", "1", "B"};
        QStringList estable = n;
        // MenorNombre ignores case, so b and both B entries are equal and stable_sort keeps their
        // input order: b, B, B.
        std::stable_sort(estable.begin(), estable.end(), MenorNombre);
        QCOMPARE(estable, (QStringList{"1", "a", "b", "B", "B", "_"}));
        QStringList listado = n;
        OrdenarListado(listado);
        // OrdenarListado does not keep input order among names equal but for case: both B entries
        // come before b.
        QCOMPARE(listado, (QStringList{"1", "a", "B", "B", "b", "_"}));
    }

    // primero and ultimo are inclusive indices; the rows show that only that stretch is sorted,
    // that ultimo at or below primero leaves the list alone, and that an ultimo past the end sorts
    // up to the last entry.
    void burbuja_data()
    {
        QTest::addColumn<QStringList>("entrada");
        QTest::addColumn<int>("primero");
        QTest::addColumn<int>("ultimo");
        QTest::addColumn<QStringList>("salida");
        QTest::newRow("ZZ AB A") << QStringList{"ZZ", "AB", "A"} << 0 << 2 << QStringList{"A", "AB", "ZZ"};
        // The bubble sort compares case-sensitively: Z (0x5A) comes before a (0x61).
        QTest::newRow("case-sensitive") << QStringList{"a", "Z"} << 0 << 1 << QStringList{"Z", "a"};
        QTest::newRow("sorted stays") << QStringList{"", "A", "B"} << 0 << 2 << QStringList{"", "A", "B"};
        QTest::newRow("empty entry stays first")
            << QStringList{"", "B", "A"} << 0 << 2 << QStringList{"", "A", "B"};
        QTest::newRow("stretch only")
            << QStringList{"C", "B", "A", "0"} << 1 << 2 << QStringList{"C", "A", "B", "0"};
        QTest::newRow("last = first") << QStringList{"B", "A"} << 1 << 1 << QStringList{"B", "A"};
        QTest::newRow("last < first") << QStringList{"B", "A"} << 1 << 0 << QStringList{"B", "A"};
        QTest::newRow("last past the end") << QStringList{"B", "A"} << 0 << 5 << QStringList{"A", "B"};
    }

    void burbuja()
    {
        QFETCH(QStringList, entrada);
        QFETCH(int, primero);
        QFETCH(int, ultimo);
        QFETCH(QStringList, salida);
        QStringList a = entrada;
        OrdenarBurbuja(a, primero, ultimo);
        QCOMPARE(a, salida);
        std::vector<QString> v(entrada.begin(), entrada.end());
        // The same call must give the same result on a std::vector as on a QStringList.
        OrdenarBurbuja(v, primero, ultimo);
        QCOMPARE(QStringList(v.begin(), v.end()), salida);
    }

    // The exit ranks upper-cased names with OrdenarBurbuja; the rank must be
    // the position in the sorted list.
    void burbujaComoLista()
    {
        const QStringList nombres{
            "nes",       "Amiga", "amiga", "_x", "1942", QStringLiteral("\u00e9mu"), "Mega Drive/Genesis",
            "MegaDrive", "mame",  "Z",     "a"};
        // Index 0 holds an empty entry, so the names sit at 1 to n and ultimo = n is the last
        // index; the empty string sorts first and stays at 0.
        QStringList tabla{QString()};
        for (const QString &n : nombres)
            tabla << Mayusculas(n);
        OrdenarBurbuja(tabla, 0, int(nombres.size()));
        QStringList lista = nombres;
        std::stable_sort(lista.begin(), lista.end(), MenorNombre);
        for (int i = 0; i < lista.size(); ++i)
            QCOMPARE(tabla[i + 1], Mayusculas(lista[i]));
        QVERIFY(tabla[0].isEmpty());
    }

    // Each line is decoded on its own: a line valid as UTF-8 is read as UTF-8, any other as
    // Windows-1252 even if part of it is valid UTF-8, as in the mixed row where c3 b1 comes out as
    // two characters.
    void decodificar_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("texto");
        QTest::newRow("ASCII") << QByteArray("abc") << "abc";
        QTest::newRow("UTF-8") << QByteArray("Espa\xc3\xb1ol \xe2\x82\xac")
                               << QStringLiteral("Espa\u00f1ol \u20ac");
        QTest::newRow("Windows-1252")
            << QByteArray("Espa\xf1ol \x80") << QStringLiteral("Espa\u00f1ol \u20ac");
        QTest::newRow("mixed is Windows-1252")
            << QByteArray("\xc3\xb1 \xf1") << QStringLiteral("\u00c3\u00b1 \u00f1");
        QTest::newRow("each line on its own")
            << QByteArray("Pok\xc3\xa9mon\r\nSe\xf1or\r\n\xe2\x82\xac\n\x80")
            << QStringLiteral("Pok\u00e9mon\r\nSe\u00f1or\r\n\u20ac\n\u20ac");
        // A byte order mark is dropped only at the very start; at the start of a later line it
        // stays as U+FEFF.
        QTest::newRow("byte order mark only at the start") << QByteArray("\xef\xbb\xbf"
                                                                         "a\n\xef\xbb\xbf"
                                                                         "b\n\xf1")
                                                           << QStringLiteral("a\n\ufeffb\n\u00f1");
    }

    void decodificar()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, texto);
        QCOMPARE(DecodificarTexto(bytes), texto);
    }

    void lineas_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("lineas");
        // Lines end at CR LF or LF; the final ending adds no empty entry, but an empty line before
        // it is kept, and empty text gives no lines.
        QTest::newRow("CR LF") << "a\r\nb\r\n" << QStringList{"a", "b"};
        QTest::newRow("LF") << "a\nb\n" << QStringList{"a", "b"};
        QTest::newRow("no final end") << "a\r\nb" << QStringList{"a", "b"};
        QTest::newRow("empty line kept") << "a\r\n\r\nb\r\n" << QStringList{"a", "", "b"};
        QTest::newRow("final empty line") << "a\r\n\r\n" << QStringList{"a", ""};
        QTest::newRow("nothing") << "" << QStringList{};
    }

    void lineas()
    {
        QFETCH(QString, texto);
        QFETCH(QStringList, lineas);
        QCOMPARE(PartirLineas(texto), lineas);
    }

    // Decoded line by line, a file's lines are those of the whole file
    // decoded and split.
    void lineasDeArchivo_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("CR LF and LF") << QByteArray("a\r\nb\nc\r\n");
        QTest::newRow("no final end") << QByteArray("a\r\nb");
        QTest::newRow("empty lines") << QByteArray("\r\n\r\na\r\n\r\n");
        QTest::newRow("a lone CR inside") << QByteArray("a\rb\r\n");
        QTest::newRow("nothing") << QByteArray();
        QTest::newRow("UTF-8") << QByteArray("Espa\xc3\xb1ol\r\n\xe2\x82\xac\r\n");
        QTest::newRow("mark at the start") << QByteArray("\xef\xbb\xbf"
                                                         "a\r\nb\r\n");
        QTest::newRow("mark at a later line's start") << QByteArray("a\r\n\xef\xbb\xbf"
                                                                    "b\r\n");
        QTest::newRow("mark alone") << QByteArray("\xef\xbb\xbf");
        QTest::newRow("Windows-1252 later on") << QByteArray("\xc3\xb1\r\nb\r\n\xf1\x80\r\n");
        QTest::newRow("Windows-1252 with a mark") << QByteArray("\xef\xbb\xbf"
                                                                "a\r\n\x93q\x94\r\n");
        // These byte sequences sit at the edges of UTF-8 validity, so the reader must judge each
        // the same way DecodificarTexto does.
        QTest::newRow("overlong form") << QByteArray("a\r\n\xc0\x80\r\n");
        QTest::newRow("surrogate") << QByteArray("a\r\n\xed\xa0\x80\r\n");
        QTest::newRow("noncharacter") << QByteArray("a\r\n\xef\xbf\xbf\r\n");
        QTest::newRow("cut sequence at the end") << QByteArray("a\r\n\xe2\x82");
        QTest::newRow("past U+10FFFF") << QByteArray("\xf4\x90\x80\x80\r\n");
        // Past the first blocks read: the encoding still comes from the
        // whole file.
        const QByteArray ascii = QByteArray("record,\"text\"\r\n").repeated(20000);
        // Each repeated record is 15 bytes, so 20000 of them put the non-ASCII line about 300000
        // bytes in, with as much again after it.
        QTest::newRow("long, UTF-8 far down") << ascii + "\xc3\xb1\r\n" + ascii;
        QTest::newRow("long, Windows-1252 far down") << ascii + "\xc3\xb1\r\n" + ascii + "\xf1\r\n";
        // One line of 200000 bytes, then a last line with no ending.
        QTest::newRow("long line") << QByteArray(200000, 'a') + "\r\n\xe2\x82\xac";
    }

    void lineasDeArchivo()
    {
        QFETCH(QByteArray, bytes);
        // Each row writes into its own temporary folder, removed when dir goes out of scope.
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("lineas.txt"));
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
        f.close();
        LineasDeArchivo lector;
        QVERIFY(lector.Abrir(ruta));
        QStringList lineas;
        // Siguiente fills l and returns false at the end; the same l is reused for each line.
        for (QString l; lector.Siguiente(l);)
            lineas << l;
        // Fallo is checked after the loop so that a read error is not taken for a normal end.
        QVERIFY(!lector.Fallo());
        // The reference is the whole buffer decoded at once and then split.
        QCOMPARE(lineas, PartirLineas(DecodificarTexto(bytes)));
    }

    void codificar()
    {
        // Every line, the last and an empty one included, ends in CR LF: ñ is written as UTF-8 c3
        // b1 and the empty string as just CR LF.
        QCOMPARE(CodificarLineas({QStringLiteral("\u00f1"), QString()}), QByteArray("\xc3\xb1\r\n\r\n"));
    }

    // A rewrite of a file read line by line: the lines kept, moved or
    // copied come back in their own bytes; new lines are UTF-8, unless a
    // line of the file held that text in one spelling only.
    void lineasArchivo()
    {
        // The lines mix encodings: a mark before uno, Windows-1252 ñ, UTF-8 é, Windows-1252 é and
        // a Windows-1252 á, so é appears in two spellings and the others in one.
        const LineasArchivo archivo(QByteArray("\xef\xbb\xbfuno\nSe\xf1or\r\n\xc3\xa9\n\xe9\nviejo\xe1\n"));
        const QStringList &l = archivo.Lineas();
        QCOMPARE(l, (QStringList{"uno", QStringLiteral("Se\u00f1or"), QStringLiteral("\u00e9"),
                                 QStringLiteral("\u00e9"), QStringLiteral("viejo\u00e1")}));
        // Kept lines l[3], l[0], l[2] and l[1] return their own bytes, l[0] with its mark; the
        // fresh nuevo é and é go to UTF-8, é because the file holds it two ways; the fresh viejoá
        // and Señor reuse their single spellings e1 and f1; the fresh uno gets no mark.
        QStringList nuevas{l[3],
                           l[0],
                           l[2],
                           QStringLiteral("nuevo \u00e9"),
                           QStringLiteral("\u00e9"),
                           QStringLiteral("viejo\u00e1"),
                           QStringLiteral("Se\u00f1or"),
                           l[1],
                           QStringLiteral("uno")};
        QCOMPARE(archivo.Codificar(nuevas),
                 QByteArray("\xe9\r\n\xef\xbb\xbfuno\r\n\xc3\xa9\r\nnuevo \xc3\xa9\r\n"
                            "\xc3\xa9\r\nviejo\xe1\r\nSe\xf1or\r\nSe\xf1or\r\nuno\r\n"));
        // A file valid as UTF-8 throughout is written as it was read.
        const LineasArchivo utf8(QByteArray("a\r\n\xc3\xb1\n"));
        // Only the LF after the second line changes, to CR LF.
        QCOMPARE(utf8.Codificar(utf8.Lineas()), QByteArray("a\r\n\xc3\xb1\r\n"));
    }

    void sinControles_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("admitido");
        // Non-breaking space, accented letters and the euro sign are accepted, and so is empty
        // text.
        QTest::newRow("plain") << QStringLiteral("Mario Bros. \u00e9 \u20ac \u00a0") << true;
        QTest::newRow("empty") << QString() << true;
        // Rejected are C0 controls including tab, CR and LF, DEL, C1 controls such as U+009B and
        // U+0085, and the line and paragraph separators.
        QTest::newRow("line feed") << QStringLiteral("a\nb") << false;
        QTest::newRow("carriage return") << QStringLiteral("a\rb") << false;
        QTest::newRow("tab") << QStringLiteral("a\tb") << false;
        QTest::newRow("escape") << QStringLiteral("a\x1b[0m") << false;
        QTest::newRow("delete") << QStringLiteral("a\x7f") << false;
        QTest::newRow("C1 control") << QStringLiteral("a\u009b") << false;
        QTest::newRow("next line U+0085") << QStringLiteral("a\u0085b") << false;
        QTest::newRow("line separator U+2028") << QStringLiteral("a\u2028b") << false;
        QTest::newRow("paragraph separator U+2029") << QStringLiteral("a\u2029b") << false;
    }

    void sinControles()
    {
        QFETCH(QString, texto);
        QFETCH(bool, admitido);
        QCOMPARE(TextoSinControles(texto), admitido);
    }
};

QTEST_GUILESS_MAIN(PruebaTexto)
#include "core_texto.moc"
