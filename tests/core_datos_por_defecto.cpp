// Checks the default data files shipped under data/: line ends, the language
// files' keys and line layout, the catalogue frames, the ROM database's
// sections and the PCX-to-GIF converter. Plain parsing here on purpose: the
// shipped files must be right whatever the loaders accept.
#include <QtTest>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryDir>

#include "ayuda_archivos.h"

namespace {

// Every key a language file must hold, each exactly once.
const QStringList &ClavesIdioma()
{
// Each CLAVE_IDIOMA entry in ClavesIdioma.def expands to its first argument turned into a string,
// so the list holds the key names in the .def's order. The second argument is dropped, and the
// macro is undefined right after so it cannot reach later code.
#define CLAVE_IDIOMA(nombre, portada) QString::fromUtf8(#nombre),
    static const QStringList claves = {
#include "core/ClavesIdioma.def"
    };
#undef CLAVE_IDIOMA
    return claves;
}

// The system names that step 2 treats as well-known or arcade systems.
const QStringList &SistemasIncorporados()
{
    // Built once on first call; catalogoCompleto requires every name here to appear as a system
    // header in Kelvan.sye.
    static const QStringList nombres = {
        u"Atari 2600"_qs,
        u"Atari 5200"_qs,
        u"Lynx"_qs,
        u"Colecovision"_qs,
        u"Game Gear"_qs,
        u"Game Boy"_qs,
        u"Mega Drive/Genesis"_qs,
        u"NES"_qs,
        u"Nintendo 64"_qs,
        u"Super Nintendo"_qs,
        u"PC-Engine/TG16"_qs,
        u"Vectrex"_qs,
        u"Amiga"_qs,
        u"Atari ST"_qs,
        u"Amstrad CPC"_qs,
        u"MSX"_qs,
        u"Spectrum"_qs,
        u"Commodore 64"_qs,
        u"Master System"_qs,
        u"Virtual Boy"_qs,
        u"Play Station"_qs,
        u"Amstrad PCW"_qs,
        u"Apple II"_qs,
        u"Macintosh"_qs,
        u"Sinclair QL"_qs,
        u"X68000"_qs,
        u"Atari 7800"_qs,
        u"Arcade"_qs,
        u"Neo-Geo"_qs,
    };
    return nombres;
}

// A block's closing line: one apostrophe followed by 70 dashes, compared whole. Its "'-" start is
// also how comment lines are told apart from closing lines.
const QString Cierre = QLatin1Char('\'') + QString(70, QLatin1Char('-'));

// The lines of a shipped text file. Fails the test unless every line ends in
// CR LF (the last one included) and the bytes are valid UTF-8.
QStringList LineasDe(const QString &nombre)
{
    QFile f(DirectorioDatos() + QLatin1Char('/') + nombre);
    // On failure the test is marked failed and an empty list comes back, which callers also check
    // with isEmpty.
    if (!f.open(QIODevice::ReadOnly)) {
        QTest::qFail(qPrintable(u"cannot open "_qs + f.fileName()), __FILE__, __LINE__);
        return {};
    }
    const QByteArray bytes = f.readAll();
    QString error;
    // The byte loop checks error.isEmpty() in its condition, so it stops at the first bad line end
    // and only that one is reported.
    if (bytes.isEmpty() || !bytes.endsWith("\r\n"))
        error = u"does not end with CR LF"_qs;
    for (qsizetype i = 0; error.isEmpty() && i < bytes.size(); ++i) {
        // For example "a\nb" fails at byte 1, because the LF follows 'a'. A CR as the very last
        // byte fails through the i + 1 == size test.
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r'))
            error = u"LF without CR at byte %1"_qs.arg(i);
        else if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))
            error = u"CR without LF at byte %1"_qs.arg(i);
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString texto = utf8(bytes);
    // Decoding runs even after a line-end error, but the UTF-8 message is only set if nothing was
    // wrong before it.
    if (error.isEmpty() && utf8.hasError())
        error = u"not valid UTF-8"_qs;
    if (!error.isEmpty()) {
        QTest::qFail(qPrintable(nombre + u": "_qs + error), __FILE__, __LINE__);
        return {};
    }
    // Drop the final CR LF so that split yields no empty last item. For example "A\r\nB\r\n"
    // becomes "A\r\nB", which splits into ["A", "B"].
    texto.chop(2);
    return texto.split(u"\r\n"_qs);
}

// The system names of Kelvan.sye in file order.
QStringList SistemasDelCatalogo()
{
    QStringList nombres;
    // Only system headers start with '-'. Closing lines start with an apostrophe, so they are not
    // counted.
    for (const QString &l : LineasDe(u"Kelvan.sye"_qs))
        if (l.startsWith(QLatin1Char('-')))
            nombres << l.mid(1);
    return nombres;
}

bool EsDireccionWeb(const QString &v)
{
    return (v.startsWith(u"http://"_qs) || v.startsWith(u"https://"_qs)) && v.size() > 10
           && !v.contains(QLatin1Char(' '));
}

} // namespace

class PruebaDatosPorDefecto : public QObject
{
    Q_OBJECT

private slots:
    void finesDeLinea_data()
    {
        QTest::addColumn<QString>("nombre");
        QStringList nombres = {u"Kelvan.cfg"_qs,     u"Kelvan.sye"_qs,    u"Kelvan.emu"_qs,
                               u"Kelvan.rom"_qs,     u"Kelvan.txt"_qs,    u"Kelvan.faq"_qs,
                               u"LNG/KV-ESP.LNG"_qs, u"LNG/KV-ENG.LNG"_qs};
        // Any other text file added to data/ later is held to the same rule.
        const QDir base(DirectorioDatos());
        // Walks every file under data/, subfolders included. Each path is stored relative to data/
        // so it can be compared with the names listed above.
        QDirIterator it(DirectorioDatos(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString rel = base.relativeFilePath(it.next());
            // The converter executable is left out, because it is not a text file; conversor
            // checks it instead.
            if (rel != u"Cvtgif15.exe"_qs && !nombres.contains(rel))
                nombres << rel;
        }
        for (const QString &n : nombres)
            QTest::newRow(qPrintable(n)) << n;
    }

    void finesDeLinea()
    {
        QFETCH(QString, nombre);
        const QStringList lineas = LineasDe(nombre);
        // LineasDe already fails on bad bytes. This check also catches an unopenable or empty
        // file.
        QVERIFY(!lineas.isEmpty());
    }

    void archivoIdioma_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::newRow("KV-ESP.LNG") << u"LNG/KV-ESP.LNG"_qs;
        QTest::newRow("KV-ENG.LNG") << u"LNG/KV-ENG.LNG"_qs;
    }

    void archivoIdioma()
    {
        QFETCH(QString, nombre);
        const QStringList lineas = LineasDe(nombre);
        QVERIFY(!lineas.isEmpty());
        const QSet<QString> validas(ClavesIdioma().cbegin(), ClavesIdioma().cend());
        // The set has 174 members only if the .def lists 174 distinct names.
        QCOMPARE(validas.size(), 174);

        QSet<QString> vistas;
        QString descripcion;
        bool descrita = false;
        for (int i = 0; i < lineas.size(); ++i) {
            const QString &l = lineas[i];
            const QString donde = u"line %1: "_qs.arg(i + 1) + l;
            // Lines starting with an apostrophe are comments and follow none of the key layout.
            if (l.startsWith(QLatin1Char('\'')))
                continue;
            // The shortest possible line is 21 characters: an 18-character key column, the two
            // characters =" and the closing ". A line that short still fails later, because its
            // text is empty.
            QVERIFY2(l.size() >= 21, qPrintable(donde));
            // The key column is padded on the right with dots. For example "TXT_InfoLNG......."
            // loses its 7 dots and gives "TXT_InfoLNG".
            QString clave = l.left(18);
            while (clave.endsWith(QLatin1Char('.')))
                clave.chop(1);
            QVERIFY2(validas.contains(clave), qPrintable(u"unknown key, "_qs + donde));
            QVERIFY2(l.left(18) == clave.leftJustified(18, QLatin1Char('.')), qPrintable(donde));
            QVERIFY2(!vistas.contains(clave), qPrintable(u"key twice, "_qs + donde));
            vistas.insert(clave);
            // The shipped layout: separator =" and a closing ".
            QVERIFY2(l.mid(18, 2) == u"=\""_qs && l.endsWith(QLatin1Char('"')), qPrintable(donde));
            // mid(20) skips the key column and =". chopped(1) drops the closing quote, leaving
            // only the text.
            const QString texto = l.mid(20).chopped(1);
            QVERIFY2(!texto.trimmed().isEmpty() && !texto.contains(QLatin1Char('"')), qPrintable(donde));
            // Matches by prefix; the first line that starts with TXT_InfoLNG supplies the
            // description.
            if (!descrita && l.startsWith(u"TXT_InfoLNG"_qs)) {
                descrita = true;
                descripcion = texto;
            }
        }
        // Unknown keys and repeated keys already failed above, so this equality catches only keys
        // that are missing.
        QCOMPARE(vistas, validas);
        QVERIFY(descrita);
        QVERIFY(descripcion.startsWith(u"Lng: "_qs));
    }

    void configuracionInicial()
    {
        // Item by item, as the first-run test reads: VACIO must come before
        // any [General] line.
        bool vacio = false;
        for (const QString &l : LineasDe(u"Kelvan.cfg"_qs)) {
            // [General] is only banned before VACIO, because the loop breaks on the line that
            // holds VACIO.
            QVERIFY(l != u"[General]"_qs);
            // Items are comma-separated with leading spaces stripped. For example "1, VACIO" gives
            // "1" and "VACIO".
            for (QString item : l.split(QLatin1Char(','))) {
                while (item.startsWith(QLatin1Char(' ')))
                    item.remove(0, 1);
                if (item == u"VACIO"_qs)
                    vacio = true;
            }
            if (vacio)
                break;
        }
        QVERIFY(vacio);
    }

    void catalogoCompleto()
    {
        const QStringList lineas = LineasDe(u"Kelvan.sye"_qs);
        QVERIFY(lineas.size() > 2);
        // Line numbers in the messages are one-based, while i is an index.
        QCOMPARE(lineas.last(), u"[EOF]"_qs);
        // A line by index, empty past the end, so a cut-off block fails cleanly.
        auto linea = [&](int k) { return k < lineas.size() ? lineas[k] : QString(); };

        QStringList sistemas;
        QSet<QString> mayusculas;
        int i = 0;
        // Skip the comment lines at the top; "'-" is excluded so a closing line is never taken as
        // a comment.
        while (i < lineas.size() && linea(i).startsWith(QLatin1Char('\'')) && !linea(i).startsWith(u"'-"_qs))
            ++i; // comment lines before the first block
        // Each pass consumes one whole block: header, WEB1 line, extensions, a lone apostrophe,
        // emulator pairs and the closing line. The last line, [EOF], is never consumed.
        while (i < lineas.size() - 1) {
            const QString donde = u"line %1: "_qs.arg(i + 1) + linea(i);
            QVERIFY2(linea(i).startsWith(QLatin1Char('-')), qPrintable(donde));
            const QString sistema = linea(i).mid(1);
            QVERIFY2(!sistema.isEmpty() && !sistema.contains(QLatin1Char(','))
                         && !sistema.contains(QLatin1Char('"')) && !sistema.startsWith(QLatin1Char('['))
                         && !sistema.startsWith(QLatin1Char('\'')) && !sistema.startsWith(u"Parametros"_qs),
                     qPrintable(donde));
            // Names are compared in upper case, so "NES" and "Nes" count as duplicates.
            QVERIFY2(!mayusculas.contains(sistema.toUpper()), qPrintable(donde));
            mayusculas.insert(sistema.toUpper());
            sistemas << sistema;
            ++i;
            QVERIFY2(linea(i).startsWith(u"WEB1="_qs) && EsDireccionWeb(linea(i).mid(5)),
                     qPrintable(sistema));
            ++i;
            int extensiones = 0;
            // Each extension line is "*." followed by 1 to 3 upper-case characters, and there must
            // be between 1 and 151 of them.
            for (; linea(i).startsWith(u"*."_qs); ++i, ++extensiones) {
                const QString ext = linea(i).mid(2);
                QVERIFY2(ext.size() >= 1 && ext.size() <= 3 && ext == ext.toUpper(),
                         qPrintable(sistema + u": "_qs + linea(i)));
            }
            QVERIFY2(extensiones >= 1 && extensiones <= 151, qPrintable(sistema));
            QVERIFY2(linea(i) == u"'"_qs, qPrintable(sistema));
            ++i;
            QSet<QString> emuladores;
            // An emulator is a "+" line followed by its WEB2 line; the two are consumed as a pair.
            // Duplicate names are caught case-insensitively.
            while (linea(i).startsWith(QLatin1Char('+'))) {
                const QString emu = linea(i).mid(1);
                QVERIFY2(!emu.isEmpty() && !emu.contains(QLatin1Char(',')) && !emu.contains(QLatin1Char('"'))
                             && !emuladores.contains(emu.toUpper()),
                         qPrintable(sistema + u": "_qs + emu));
                emuladores.insert(emu.toUpper());
                QVERIFY2(linea(i + 1).startsWith(u"WEB2="_qs) && EsDireccionWeb(linea(i + 1).mid(5)),
                         qPrintable(sistema + u": "_qs + emu));
                i += 2;
            }
            QVERIFY2(!emuladores.isEmpty() && emuladores.size() <= 150, qPrintable(sistema));
            QVERIFY2(linea(i) == Cierre, qPrintable(sistema));
            ++i;
        }
        // If a block ran past [EOF], linea() returns empty strings there and i overshoots, so this
        // equality fails.
        QCOMPARE(qsizetype(i), lineas.size() - 1); // only the end line is left
        QVERIFY(sistemas.size() <= 151);
        for (const QString &n : SistemasIncorporados())
            QVERIFY2(sistemas.contains(n), qPrintable(n));
        // Cross-checks the simpler header rule used by baseDeDatosROM against the full parse: only
        // header lines may start with '-'.
        QCOMPARE(SistemasDelCatalogo(), sistemas);
    }

    void catalogoConfigurado()
    {
        // No system yet: nothing but comments before the one end line.
        const QStringList lineas = LineasDe(u"Kelvan.emu"_qs);
        QVERIFY(!lineas.isEmpty());
        QVERIFY(lineas.last().startsWith(QLatin1Char('[')));
        // Every line before the end line must be a plain comment; a "'-" closing line would be the
        // leftover of a system block.
        for (int i = 0; i + 1 < lineas.size(); ++i)
            QVERIFY2(lineas[i].startsWith(QLatin1Char('\'')) && !lineas[i].startsWith(u"'-"_qs),
                     qPrintable(lineas[i]));
    }

    void baseDeDatosROM()
    {
        const QStringList sistemas = SistemasDelCatalogo();
        QVERIFY(!sistemas.isEmpty());
        // Expected body of Kelvan.rom: a lone apostrophe, then each system name followed by
        // another apostrophe. For example [NES, SNES] gives ', NES, ', SNES, '.
        QStringList esperadas = {u"'"_qs};
        for (const QString &s : sistemas)
            esperadas << s << u"'"_qs;

        QStringList lineas = LineasDe(u"Kelvan.rom"_qs);
        QVERIFY(lineas.size() >= 3);
        QVERIFY(lineas.first().startsWith(u"Parametros especificos"_qs));
        QVERIFY(lineas.last().startsWith(QLatin1Char('[')));
        // The "Parametros especificos" line and the end line are dropped so that only the section
        // list is compared.
        lineas.removeFirst();
        lineas.removeLast();
        QCOMPARE(lineas, esperadas);
    }

    void conversor()
    {
        const QString programa = DirectorioDatos() + u"/Cvtgif15.exe"_qs;
        QVERIFY(QFileInfo(programa).isExecutable());
        // Building a real PCX needs ImageMagick's convert; without it the test is skipped, after
        // the executable check has run.
        const QString convert = QStandardPaths::findExecutable(u"convert"_qs);
        if (convert.isEmpty())
            QSKIP("ImageMagick's convert is not installed");

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // A 12x8 red picture whose name has a space and an upper-case extension, to exercise the
        // converter's name handling.
        QCOMPARE(QProcess::execute(convert, {u"-size"_qs, u"12x8"_qs, u"xc:red"_qs,
                                             u"pcx:"_qs + dir.filePath(u"pac man.PCX"_qs)}),
                 0);
        QFile malo(dir.filePath(u"malo.pcx"_qs));
        QVERIFY(malo.open(QIODevice::WriteOnly) && malo.write("no picture") > 0);
        malo.close();

        // Run as the utility does: from the picture's folder, name relative.
        auto ejecutar = [&](const QString &nombre) {
            QProcess p;
            p.setWorkingDirectory(dir.path());
            p.start(programa, {nombre});
            // Returns -1 on a 30-second timeout or a crash, and the exit code otherwise.
            if (!p.waitForFinished(30000))
                return -1;
            return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        };
        QCOMPARE(ejecutar(u"pac man.PCX"_qs), 0);
        // The GIF takes the base name with a lower-case .gif extension, even when the input is
        // .PCX.
        const QImage gif(dir.filePath(u"pac man.gif"_qs), "GIF");
        QCOMPARE(gif.size(), QSize(12, 8));
        QVERIFY(QFile::exists(dir.filePath(u"pac man.PCX"_qs))); // deleting is the caller's job

        // A file that is not a picture and a file that does not exist must both end with a nonzero
        // code.
        QVERIFY(ejecutar(u"malo.pcx"_qs) != 0);
        QVERIFY(ejecutar(u"missing.pcx"_qs) != 0);

        // A folder in the GIF's place, or a link to one: the picture never
        // lands inside it, and no scratch file stays behind anywhere.
        QVERIFY(QFile::copy(dir.filePath(u"pac man.PCX"_qs), dir.filePath(u"carpeta.pcx"_qs)));
        QVERIFY(QDir(dir.path()).mkdir(u"carpeta.gif"_qs));
        QVERIFY(ejecutar(u"carpeta.pcx"_qs) != 0);
        QVERIFY(QFile::copy(dir.filePath(u"pac man.PCX"_qs), dir.filePath(u"enlace.pcx"_qs)));
        QVERIFY(QDir(dir.path()).mkdir(u"destino"_qs));
        // enlace.gif is a relative link to the folder "destino", so writing to enlace.gif would
        // land inside that folder.
        QVERIFY(QFile::link(u"destino"_qs, dir.filePath(u"enlace.gif"_qs)));
        // The exit code is not checked here; only the aftermath in both folders is.
        ejecutar(u"enlace.pcx"_qs);
        for (const QString &carpeta : {u"carpeta.gif"_qs, u"destino"_qs})
            QCOMPARE(
                QDir(dir.filePath(carpeta)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                QStringList());
        QVERIFY(QFileInfo(dir.filePath(u"carpeta.gif"_qs)).isDir());
        QFile::remove(dir.filePath(u"carpeta.pcx"_qs));
        QFile::remove(dir.filePath(u"enlace.pcx"_qs));
        QFile::remove(dir.filePath(u"enlace.gif"_qs));

        // QDir::Files excludes the two folders, and Hidden makes any dot-named scratch file count.
        QStringList quedan = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::NoSort);
        quedan.sort();
        QCOMPARE(quedan, QStringList({u"malo.pcx"_qs, u"pac man.PCX"_qs, u"pac man.gif"_qs}));
    }
};

QTEST_GUILESS_MAIN(PruebaDatosPorDefecto)
#include "core_datos_por_defecto.moc"
