// The settings file: default content, the read by line position, the
// anchor-and-resume rewrites, the first-run test and the rewrite helper.
#include "core/Configuracion.h"
#include "core/Modulo.h"
#include "core/Reescritura.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "ayuda_archivos.h"

namespace {

// The default file, written out by hand.
const char *const PorDefecto[] = {
    "'                +----------------------------------+",
    "'                |            Kelvandor             |",
    "'                |  =- Archivo de configuracion -=  |",
    "'                |     =- Configuration file -=     |",
    "'                +----------------------------------+",
    "'",
    "'          * Please don't manipulate this file manually",
    "'          * Por favor no manipular este archivo manualmente",
    "'",
    "",
    "[General]",
    "LastSisUsed = 0",
    "LastEmuUsed = 0",
    "SaveLastEmu&Sis = 1",
    "TypeOfEditor = 1",
    "MsgEndDOS = Finalizado",
    "LanguageFile = KV-ESP.LNG",
    "DebugMode = 0",
    "",
    "[Filters]",
    "ARTWORK",
    "CABINETS",
    "CFG",
    "DATAS",
    "FLYERS",
    "HI",
    "ICONS",
    "IMAGES",
    "INP",
    "LOGS",
    "MEMCARD",
    "PCX",
    "ROMS",
    "SAMPLES",
    "SAVES",
    "SNAP",
    "TRACPLAY",
    "ZIPROMS",
    "ZIPSAMPL",
    "",
    "[EOF]",
};

// Builds the 41 default lines from the table: header box at indices 0 to 8, blank at 9, [General]
// at 10, seven settings at 11 to 17, blank at 18, [Filters] at 19, nineteen filters at 20 to 38,
// blank at 39 and [EOF] at 40. The test rows below address lines by these indices.
QStringList LineasPorDefecto()
{
    QStringList l;
    for (const char *s : PorDefecto)
        l << QString::fromLatin1(s);
    return l;
}

// Appends the terminator after every line, the last one included, so n lines give n terminators
// and an empty list gives an empty array. The default is CRLF; the LF row passes "\n".
QByteArray ComoBytes(const QStringList &lineas, const char *fin = "\r\n")
{
    QByteArray b;
    for (const QString &l : lineas)
        b += l.toUtf8() + fin;
    return b;
}

// Names the five single-setting writers; data rows carry them as plain ints.
enum Escritor { Salida, Editor, Idioma, Inicio, FinDOS };

// Each writer gets a value that differs from the default file (LastSisUsed 0 to 3, TypeOfEditor 1
// to 0, KV-ESP to KV-ENG, SaveLastEmu&Sis 1 to 0, Finalizado to Terminado), so a rewrite that
// changes nothing cannot pass reescritura.
bool Aplicar(int escritor, const QString &ruta)
{
    switch (escritor) {
    case Salida:
        return GuardarUltimaSeleccion(ruta, 3, SinEmulador);
    case Editor:
        return GuardarTipoEditor(ruta, 0);
    case Idioma:
        return GuardarArchivoIdioma(ruta, QStringLiteral("KV-ENG.LNG"));
    case Inicio:
        return GuardarGuardarUltimos(ruta, 0);
    case FinDOS:
        return GuardarTituloFinDOS(ruta, QStringLiteral("Terminado"));
    }
    // A value outside the enum reaches no writer, so the file is not touched.
    return false;
}

} // namespace

// One temporary directory serves the whole class; every test works on Kelvan.cfg inside it and
// checks that no Kelvan.tmp is left beside it.
class PruebaConfiguracion : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_cfg;

private slots:
    // Qt Test runs init before each test function and each data row. Removing the file gives every
    // row an empty start, which lectura_sinArchivo relies on.
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_cfg = m_dir.filePath(QStringLiteral("Kelvan.cfg"));
        QFile::remove(m_cfg);
        NuevoModulo();
    }

    // Compares the written file with the table byte for byte, CRLF ends included.
    void porDefecto_byteAByte()
    {
        QString error;
        QVERIFY2(EscribirConfiguracionPorDefecto(m_cfg, QStringLiteral("KV-ESP.LNG"), &error),
                 qPrintable(error));
        const QByteArray bytes = LeerBytes(m_cfg);
        QCOMPARE(bytes, ComoBytes(LineasPorDefecto()));
        // 41 terminators, one per line from index 0 to 40.
        QCOMPARE(bytes.count("\r\n"), 41);
        // The five box lines at indices 0 to 4 are all 53 characters wide.
        for (int i : {0, 1, 2, 3, 4})
            QCOMPARE(QString::fromLatin1(PorDefecto[i]).size(), 53);
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("Kelvan.tmp"))));
    }

    // The writer's language argument, KV-ENG, differs from the table's KV-ESP, so the check on
    // ArchivoIdioma below shows that the argument lands in the LanguageFile line.
    void porDefecto_releido()
    {
        QVERIFY(EscribirConfiguracionPorDefecto(m_cfg, QStringLiteral("KV-ENG.LNG")));
        Modulo &m = modulo();
        QCOMPARE(LeerConfiguracion(m_cfg, m), int(ConfiguracionCorrecta));
        QCOMPARE(m.UltimoSis, 0);
        QCOMPARE(m.UltimoEmu, 0);
        QCOMPARE(m.GuardarUltimos, 1);
        QCOMPARE(m.TipoEditor, 1);
        QCOMPARE(m.TituloFinDOS, QStringLiteral("Finalizado"));
        QCOMPARE(m.ArchivoIdioma, QStringLiteral("KV-ENG.LNG"));
        QCOMPARE(m.ModoDepuracion, 0);
        // mid(20, 19) takes ARTWORK through ZIPSAMPL. Filtros holds them from index 0, so index 18
        // is the last filter and index 19 stays empty.
        QCOMPARE(m.FiltrosCSV, LineasPorDefecto().mid(20, 19).join(QLatin1Char(',')));
        QCOMPARE(m.Filtros[18], QStringLiteral("ZIPSAMPL"));
        QVERIFY(m.Filtros[19].isEmpty());
    }

    // Each row: the default file changed by `cambio` (line index -> text;
    // "<del>" drops the line, "<cut>" drops it and all after it), and what
    // the read must give.
    void lectura_data()
    {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<int>("errorEsperado");
        QTest::addColumn<QString>("campo"); // which value to check
        QTest::addColumn<QString>("valor");

        const QStringList d = LineasPorDefecto();
        // Replaces lines by index, so the file keeps all 41 lines.
        auto con = [&](std::initializer_list<std::pair<int, QString>> cambios) {
            QStringList l = d;
            for (const auto &[i, t] : cambios)
                l[i] = t;
            return ComoBytes(l);
        };
        // Keeps only the first n lines, as in a cut-off file.
        auto cortado = [&](int n) { return ComoBytes(d.mid(0, n)); };
        QStringList muchos = d.mid(0, 20);
        for (int i = 0; i < 151; ++i)
            muchos << QStringLiteral("F%1").arg(i);
        const QByteArray con151 = ComoBytes(muchos);
        muchos << QStringLiteral("F151");
        const QByteArray con152 = ComoBytes(muchos);

        // 17 lines end before DebugMode at index 17 and fail. 18 lines read with an empty filter
        // list, so the settings are required and the filters are not.
        QTest::newRow("empty file") << QByteArray() << int(ErrCfgSinLineas) << ""
                                    << "";
        QTest::newRow("17 lines") << cortado(17) << int(ErrCfgPocasLineas) << ""
                                  << "";
        QTest::newRow("18 lines: no filters") << cortado(18) << 0 << "FiltrosCSV"
                                              << "";
        // A blank at index 20 ends the filter list, though filters still follow it.
        QTest::newRow("empty filter list") << con({{20, ""}}) << 0 << "FiltrosCSV"
                                           << "";
        // A setting line that ends in "=" fails, and so does an empty setting line.
        QTest::newRow("value line ending in =") << con({{15, "MsgEndDOS ="}}) << int(ErrCfgSinValor) << ""
                                                << "";
        QTest::newRow("empty setting line") << con({{12, ""}}) << int(ErrCfgSinValor) << ""
                                            << "";
        // The expected values fit a value that starts two characters after the last '=', skipping
        // the '=' and its blank. "A=B" gives "" and "A=BC" gives "C". With no '=' it starts at the
        // second character, so "LanguageFile" gives "anguageFile".
        QTest::newRow("MsgEndDOS = A=B") << con({{15, "MsgEndDOS = A=B"}}) << 0 << "TituloFinDOS"
                                         << "";
        QTest::newRow("= before last char") << con({{15, "MsgEndDOS = A=BC"}}) << 0 << "TituloFinDOS"
                                            << "C";
        QTest::newRow("line without =") << con({{16, "LanguageFile"}}) << 0 << "ArchivoIdioma"
                                        << "anguageFile";
        QTest::newRow("empty value") << con({{15, "MsgEndDOS = "}}) << 0 << "TituloFinDOS"
                                     << "";
        // Leading blanks are kept and trailing blanks are dropped: "  ART  " reads as "  ART".
        QTest::newRow("filter blanks") << con({{20, "  ART  "}}) << 0 << "Filtro0"
                                       << "  ART";
        QTest::newRow("151 filters") << con151 << 0 << "Filtro150"
                                     << "F150";
        QTest::newRow("152 filters") << con152 << int(ErrCfgMuchosFiltros) << ""
                                     << "";
        // Text that is not a number reads as -1. Negative and large numbers are kept as written.
        QTest::newRow("not a number") << con({{11, "LastSisUsed = x"}}) << 0 << "UltimoSis"
                                      << "-1";
        QTest::newRow("negative") << con({{12, "LastEmuUsed = -4"}}) << 0 << "UltimoEmu"
                                  << "-4";
        QTest::newRow("no emulator") << con({{12, "LastEmuUsed = 696969"}}) << 0 << "UltimoEmu"
                                     << "696969";
        QTest::newRow("LF line ends") << ComoBytes(d, "\n") << 0 << "ArchivoIdioma"
                                      << "KV-ESP.LNG";
        // The lone byte 0xE9 must read as U+00E9, so the file is decoded as Windows-1252 and not
        // as UTF-8.
        QTest::newRow("Windows-1252 byte") << con({{15, "MsgEndDOS = Fin"}}).replace("= Fin", "= Fin\xe9")
                                           << 0 << "TituloFinDOS" << QStringLiteral("Fin\u00e9");
        // The list stops at the blank at index 39, so a later line is not read as a filter.
        QTest::newRow("lines after the filters unread")
            << ComoBytes(d.mid(0, 40) + QStringList{"NOTREAD", ""}) << 0 << "FiltrosCSV"
            << d.mid(20, 19).join(QLatin1Char(','));
    }

    // On failure the error text must be filled and TituloFinDOS must keep "before", which shows a
    // failed read assigns no field.
    void lectura()
    {
        QFETCH(QByteArray, contenido);
        QFETCH(int, errorEsperado);
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        EscribirBytes(m_cfg, contenido);

        Modulo &m = modulo();
        m.TituloFinDOS = QStringLiteral("before");
        QString error;
        const int r = LeerConfiguracion(m_cfg, m, &error);
        QCOMPARE(r, errorEsperado);
        if (r != 0) {
            QVERIFY(!error.isEmpty());
            QCOMPARE(m.TituloFinDOS, QStringLiteral("before")); // nothing assigned
            return;
        }
        QString real;
        if (campo == QLatin1String("FiltrosCSV"))
            real = m.FiltrosCSV;
        else if (campo == QLatin1String("TituloFinDOS"))
            real = m.TituloFinDOS;
        else if (campo == QLatin1String("ArchivoIdioma"))
            real = m.ArchivoIdioma;
        else if (campo == QLatin1String("UltimoSis"))
            real = QString::number(m.UltimoSis);
        else if (campo == QLatin1String("UltimoEmu"))
            real = QString::number(m.UltimoEmu);
        else if (campo.startsWith(QLatin1String("Filtro")))
            real = m.Filtros[campo.mid(6).toInt()];
        QCOMPARE(real, valor);
    }

    // init removed the file, so the read must report that it cannot read it.
    void lectura_sinArchivo() { QCOMPARE(LeerConfiguracion(m_cfg, modulo()), int(ErrCfgNoSeLee)); }

    // Each writer on the default file: only its lines change, 41 lines stay,
    // and the read gives the new value.
    void reescritura_data()
    {
        // indices and lineas pair up by position: lineas[i] is the new text of line indices[i].
        QTest::addColumn<int>("escritor");
        QTest::addColumn<QList<int>>("indices");
        QTest::addColumn<QStringList>("lineas");
        // The exit writer is the only one that changes two lines.
        QTest::newRow("exit") << int(Salida) << QList<int>{11, 12}
                              << QStringList{"LastSisUsed = 3", "LastEmuUsed = 696969"};
        QTest::newRow("options, editor") << int(Editor) << QList<int>{14} << QStringList{"TypeOfEditor = 0"};
        QTest::newRow("options, language")
            << int(Idioma) << QList<int>{16} << QStringList{"LanguageFile = KV-ENG.LNG"};
        QTest::newRow("advanced, start")
            << int(Inicio) << QList<int>{13} << QStringList{"SaveLastEmu&Sis = 0"};
        QTest::newRow("advanced, DOS title")
            << int(FinDOS) << QList<int>{15} << QStringList{"MsgEndDOS = Terminado"};
    }

    // Starting from the default file, the byte comparison checks the whole file: only the listed
    // lines change, the line count stays at 41 and CRLF ends remain. The read afterwards must
    // accept the result.
    void reescritura()
    {
        QFETCH(int, escritor);
        QFETCH(QList<int>, indices);
        QFETCH(QStringList, lineas);
        EscribirBytes(m_cfg, ComoBytes(LineasPorDefecto()));

        QVERIFY(Aplicar(escritor, m_cfg));
        QStringList esperado = LineasPorDefecto();
        for (int i = 0; i < indices.size(); ++i)
            esperado[indices[i]] = lineas[i];
        QCOMPARE(LeerBytes(m_cfg), ComoBytes(esperado));
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("Kelvan.tmp"))));

        Modulo &m = modulo();
        QCOMPARE(LeerConfiguracion(m_cfg, m), 0);
        switch (escritor) {
        case Salida:
            QCOMPARE(m.UltimoSis, 3);
            QCOMPARE(m.UltimoEmu, SinEmulador);
            break;
        case Editor:
            QCOMPARE(m.TipoEditor, 0);
            break;
        case Idioma:
            QCOMPARE(m.ArchivoIdioma, QStringLiteral("KV-ENG.LNG"));
            break;
        case Inicio:
            QCOMPARE(m.GuardarUltimos, 0);
            break;
        case FinDOS:
            QCOMPARE(m.TituloFinDOS, QStringLiteral("Terminado"));
            break;
        }
    }

    // Files the rewrite must leave byte for byte as they are.
    void reescrituraRechazada_data()
    {
        // sin removes one line, so every later index moves down by one.
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<int>("escritor");
        const QStringList d = LineasPorDefecto();
        auto sin = [&](int i) {
            QStringList l = d;
            l.removeAt(i);
            return l;
        };

        // The Editor writer rewrites index 14 between its anchor, SaveLastEmu&Sis at 13, and its
        // resume line, MsgEndDOS at 15; dropping either one must make it refuse.
        QTest::newRow("anchor missing") << ComoBytes(sin(13)) << int(Editor);
        QTest::newRow("resume missing") << ComoBytes(sin(15)) << int(Editor);
        // After sin(13), [Filters] sits at 18, so index 20 lies between two filters.
        QStringList fuera = sin(13);
        fuera.insert(20, QStringLiteral("SaveLastEmu&Sis = 1"));
        QTest::newRow("anchor only under [Filters]") << ComoBytes(fuera) << int(Editor);
        QStringList antes = sin(13);
        // Index 9 is the blank above [General], so the anchor comes before the section.
        antes.insert(9, QStringLiteral("SaveLastEmu&Sis = 1"));
        QTest::newRow("anchor only before [General]") << ComoBytes(antes) << int(Editor);
        // Swapping indices 13 and 15 puts the resume line before the anchor.
        QStringList girado = d;
        girado.swapItemsAt(13, 15);
        QTest::newRow("resume before anchor") << ComoBytes(girado) << int(Editor);
        // Every writer looks for its anchor and resume lines between
        // [General] and [Filters] only: one that stands only under
        // [Filters] is not found there.
        struct Lineas {
            // ancla and reanudar are the default-file indices of the line before and the line
            // after the stretch each writer replaces.
            int escritor, ancla, reanudar;
            const char *nombre;
        };
        for (const Lineas &w :
             {Lineas{Salida, 10, 13, "exit"}, Lineas{Editor, 13, 15, "options, editor"},
              Lineas{Idioma, 15, 17, "options, language"}, Lineas{Inicio, 12, 14, "advanced, start"},
              Lineas{FinDOS, 14, 16, "advanced, DOS title"}}) {
            for (const int linea : {w.ancla, w.reanudar}) {
                // Index 10 is [General] itself; moving it would leave no section at all.
                if (linea == 10)
                    continue;
                // After the removal [Filters] sits at 18, so inserting at 19 puts the line
                // directly under it. For Editor's anchor at 13, SaveLastEmu&Sis becomes the first
                // line after [Filters].
                QStringList bajada = sin(linea);
                bajada.insert(19, d[linea]);
                QTest::addRow("%s: %s only under [Filters]", w.nombre, linea == w.ancla ? "anchor" : "resume")
                    << ComoBytes(bajada) << w.escritor;
            }
        }
        // No section header, or the placeholder file, must also be refused.
        QTest::newRow("no [General]") << ComoBytes(sin(10)) << int(Salida);
        QTest::newRow("no [Filters]") << ComoBytes(sin(19)) << int(FinDOS);
        QTest::newRow("placeholder") << QByteArray("VACIO\r\n") << int(Salida);
    }

    // A refused rewrite must return false, leave every byte as it was and leave no Kelvan.tmp.
    void reescrituraRechazada()
    {
        QFETCH(QByteArray, contenido);
        QFETCH(int, escritor);
        EscribirBytes(m_cfg, contenido);
        QVERIFY(!Aplicar(escritor, m_cfg));
        QCOMPARE(LeerBytes(m_cfg), contenido);
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("Kelvan.tmp"))));
    }

    // The file has only the lines the exit writer looks at: [General], the two rewritten lines,
    // the SaveLastEmu&Sis resume line and [Filters]. The "x" above and "SaveLastE" below must come
    // through unchanged.
    void reescrituraDeArchivoMinimo()
    {
        // Only the [General] stretch matters: lines before and after stay.
        const QByteArray antes = "x\r\n[General]\r\nLastSisUsed = 1\r\nLastEmuUsed = 2\r\n"
                                 "SaveLastEmu&Sis = 1\r\n[Filters]\r\nSaveLastE\r\n";
        EscribirBytes(m_cfg, antes);
        QVERIFY(GuardarUltimaSeleccion(m_cfg, 7, 8));
        QCOMPARE(LeerBytes(m_cfg), QByteArray("x\r\n[General]\r\nLastSisUsed = 7\r\nLastEmuUsed = 8\r\n"
                                              "SaveLastEmu&Sis = 1\r\n[Filters]\r\nSaveLastE\r\n"));
    }

    // The rows fit this rule: the first line that is neither blank nor a comment starting with '
    // must hold, among its comma-separated items with quotes and blanks trimmed, the exact
    // uppercase item VACIO.
    void primeraVez_data()
    {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<bool>("vacia");
        QTest::newRow("VACIO") << QByteArray("VACIO\r\n") << true;
        QTest::newRow("quoted") << QByteArray("\"VACIO\"\r\n") << true;
        QTest::newRow("second item, blanks") << QByteArray("x,   VACIO\r\n") << true;
        QTest::newRow("after a comment") << QByteArray("' placeholder\r\n\r\nVACIO") << true;
        QTest::newRow("after [General]") << QByteArray("[General]\r\nVACIO\r\n") << false;
        QTest::newRow("lower case") << QByteArray("vacio\r\n") << false;
        QTest::newRow("inside a text") << QByteArray("VACIOS\r\n") << false;
        QTest::newRow("default file") << ComoBytes(LineasPorDefecto()) << false;
        QStringList conVacio = LineasPorDefecto();
        // Index 38 is the last filter, so VACIO here follows [General] and does not count.
        conVacio[38] = QStringLiteral("VACIO");
        QTest::newRow("real file with a VACIO filter") << ComoBytes(conVacio) << false;
        QTest::newRow("empty") << QByteArray() << false;
    }

    void primeraVez()
    {
        QFETCH(QByteArray, contenido);
        QFETCH(bool, vacia);
        EscribirBytes(m_cfg, contenido);
        QCOMPARE(EsConfiguracionVacia(m_cfg), vacia);
    }

    // A directory named Kelvan.tmp blocks the rewrite helper. Both the helper and
    // GuardarUltimaSeleccion must fail without changing the file.
    void reescritor_fallaSinTocar()
    {
        const QByteArray antes = ComoBytes(LineasPorDefecto());
        EscribirBytes(m_cfg, antes);
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("Kelvan.tmp")));
        QString error;
        QVERIFY(!ReescribirArchivo(m_cfg, {QStringLiteral("new")}, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(LeerBytes(m_cfg), antes);
        QVERIFY(!GuardarUltimaSeleccion(m_cfg, 1, 1));
        QCOMPARE(LeerBytes(m_cfg), antes);
        // The directory must go, or later tests that check for no Kelvan.tmp would fail, since
        // init only removes Kelvan.cfg.
        QVERIFY(QDir(m_dir.path()).rmdir(QStringLiteral("Kelvan.tmp")));
    }

    // The 5000-byte file must shrink to the two new lines, so the helper replaces the whole
    // content. Lines are written as UTF-8 with CRLF, so ñ takes two bytes.
    void reescritor_reemplazaEntero()
    {
        EscribirBytes(m_cfg, QByteArray(5000, 'x'));
        QVERIFY(ReescribirArchivo(m_cfg, {QStringLiteral("a"), QStringLiteral("\u00f1")}));
        QCOMPARE(LeerBytes(m_cfg), QByteArray("a\r\n\xc3\xb1\r\n"));
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("Kelvan.tmp"))));
    }

    // The settings file shipped in the data directory must be the placeholder; the test is skipped
    // when there is none.
    void archivoEntregado()
    {
        const QString ruta = DirectorioDatos() + QStringLiteral("/Kelvan.cfg");
        if (!QFile::exists(ruta))
            QSKIP("no shipped Kelvan.cfg");
        QVERIFY2(EsConfiguracionVacia(ruta), "the shipped settings file must be the placeholder");
    }
};

// The Q_OBJECT class lives in this .cpp, so its moc output is included below. The test runs
// without a GUI application.
QTEST_GUILESS_MAIN(PruebaConfiguracion)
#include "core_configuracion.moc"
