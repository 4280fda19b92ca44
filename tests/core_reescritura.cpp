// The one writer of the data files: the scratch file Kelvan.tmp is never
// written through a link and a stale one goes; a data file that is a link
// is written through to its target and stays a link; an edit of several
// files renames none until every one is written; a new line holding a line
// break or another control character is refused; and two running copies
// of the program never mix their files.
#include <QtTest>

#include "core/Reescritura.h"
#include "platform/ArchivoSeguro.h"

#include <QProcess>

#include <cstdlib>

#include "ayuda_escritores.h"

namespace {

// Versions each copy writes in the two-copies cases.
constexpr int Vueltas = 150;

// The child copy: writes versions base+1 .. base+Vueltas of `archivo`.
int Escritor(const QString &carpeta, const QString &archivo, int base)
{
    for (int i = 1; i <= Vueltas; ++i)
        if (!EscribirVersion(carpeta, archivo, base + i))
            return 1;
    return 0;
}

// Parameter records each copy adds through its link to one shared file.
constexpr int Registros = 60;

// The record with key `clave` (parameters "-p").
RegistroParametros Registro(const QString &clave)
{
    return {clave, QStringLiteral("NES"), QStringLiteral("FCEUX"), QStringLiteral("-p")};
}

// The child copy: adds the records `clave`1 .. `clave`Registros to the ROM
// database of `carpeta`, each in its own edit.
int Anadidor(const QString &carpeta, const QString &clave)
{
    for (int i = 1; i <= Registros; ++i) {
        const RegistroParametros r = Registro(clave + QString::number(i));
        if (EditarBaseDatos(carpeta + QStringLiteral("Kelvan.rom"),
                            [&](QStringList &l) { return CambiarParametros(l, r); })
            != EstadoEdicion::Cambiada)
            return 1;
    }
    return 0;
}

// Exit code of a copy stopped between the renames of an edit.
constexpr int CodigoCaida = 3;

// The child copy: adds (`operacion` "add") or deletes the system `nombre`
// of `carpeta`, and stops dead between the renames of the two files, as a
// crash or a kill there would.
int Caida(const QString &carpeta, const QString &operacion, const QString &nombre)
{
    PruebaEntreReemplazos = [] { std::_Exit(CodigoCaida); };
    const ResultadoEdicion e = operacion == QLatin1String("add") ? AnadirSistemaEnArchivos(carpeta, nombre)
                                                                 : BorrarSistemaEnArchivos(carpeta, nombre);
    return e == ResultadoEdicion::Hecha ? 0 : 1;
}

// What the program needs of its catalogue and ROM database: every system of
// Kelvan.sye has its section in Kelvan.rom, once. Empty when so, else what
// is wrong.
QString Incoherencia(const QString &carpeta)
{
    QStringList sye, rom;
    if (!LeerLineas(carpeta + QStringLiteral("Kelvan.sye"), sye)
        || !LeerLineas(carpeta + QStringLiteral("Kelvan.rom"), rom))
        return QStringLiteral("unreadable");
    for (const QString &l : sye) {
        if (!l.startsWith(QLatin1Char('-')))
            continue;
        const QString sistema = l.mid(1);
        QList<RegistroROM> registros;
        if (LeerSeccionSistema(rom, sistema, registros) != EstadoSeccion::Leida)
            return sistema + QStringLiteral(" has no section");
        if (rom.count(sistema) != 1)
            return sistema + QStringLiteral(" has more than one section");
    }
    return QString();
}

bool Existe(const QString &ruta)
{
    const QFileInfo f(ruta);
    return f.exists() || f.isSymLink();
}

// Every file of the folder whose name ends with ".tmp".
QStringList Temporales(const QString &carpeta)
{
    return QDir(carpeta).entryList({QStringLiteral("*.tmp")}, QDir::AllEntries | QDir::System | QDir::Hidden);
}

} // namespace

class PruebaReescritura : public QObject
{
    Q_OBJECT

    CarpetaDePrueba m_carpeta;
    QString m_p;

private slots:
    void init()
    {
        m_p = m_carpeta.Nueva();
        QVERIFY(!m_p.isEmpty());
    }

    void temporalViejo_data()
    {
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<QString>("forma");
        for (const QString &a : ArchivosDatos()) {
            QTest::addRow("%s, stale file", qPrintable(a)) << a << "file";
            QTest::addRow("%s, link to another file", qPrintable(a)) << a << "link";
            QTest::addRow("%s, dangling link", qPrintable(a)) << a << "dangling";
        }
    }

    // A Kelvan.tmp left behind is removed and made anew: never written
    // through, never put in place as a link.
    void temporalViejo()
    {
        QFETCH(QString, archivo);
        QFETCH(QString, forma);
        const QString tmp = m_p + QStringLiteral("Kelvan.tmp");
        const QString victima = m_p + QStringLiteral("victim.txt");
        const QString creado = m_p + QStringLiteral("created.txt");
        EscribirBytes(victima, "victim\n");
        if (forma == QLatin1String("file"))
            EscribirBytes(tmp, "half a file from a crash");
        else
            QVERIFY(QFile::link(forma == QLatin1String("link") ? victima : creado, tmp));

        QVERIFY(EscribirVersion(m_p, archivo, 1));
        QCOMPARE(LeerBytes(m_p + archivo), Bytes(Esperado(archivo, 1)));
        QVERIFY(!QFileInfo(m_p + archivo).isSymLink());
        QCOMPARE(LeerBytes(victima), QByteArray("victim\n"));
        QVERIFY(!Existe(creado));
        QVERIFY(!Existe(tmp));
    }

    void enlaceDeDatos_data()
    {
        QTest::addColumn<QString>("archivo");
        for (const QString &a : ArchivosDatos())
            QTest::newRow(qPrintable(a)) << a;
    }

    // A data file that is a (relative) link: its target gets the new text
    // and keeps its mode, the link stays as it was, no scratch file stays.
    void enlaceDeDatos()
    {
        QFETCH(QString, archivo);
        const QString real = m_p + QStringLiteral("real/") + archivo;
        QVERIFY(QDir(m_p).mkdir(QStringLiteral("real")));
        QVERIFY(QFile::rename(m_p + archivo, real));
        const QFile::Permissions modo = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
        QVERIFY(QFile::setPermissions(real, modo));
        QVERIFY(QFile::link(QStringLiteral("real/") + archivo, m_p + archivo));

        QVERIFY(EscribirVersion(m_p, archivo, 1));
        QVERIFY(QFileInfo(m_p + archivo).isSymLink());
        QCOMPARE(QFileInfo(m_p + archivo).symLinkTarget(), QFileInfo(real).absoluteFilePath());
        QCOMPARE(LeerBytes(real), Bytes(Esperado(archivo, 1)));
        QCOMPARE(Modo(real), modo);
        QVERIFY(Temporales(m_p).isEmpty());
        QVERIFY(Temporales(m_p + QStringLiteral("real")).isEmpty());
    }

    // A data file that links into another folder is written there under
    // that folder's lock as well: while another copy holds it, the edit
    // fails and the file stays as it was.
    void enlaceBajoCerrojoDeSuCarpeta()
    {
        const QString archivo = QStringLiteral("Kelvan.rom");
        const QString real = m_p + QStringLiteral("real/") + archivo;
        QVERIFY(QDir(m_p).mkdir(QStringLiteral("real")));
        QVERIFY(QFile::rename(m_p + archivo, real));
        QVERIFY(QFile::link(QStringLiteral("real/") + archivo, m_p + archivo));
        const QByteArray antes = LeerBytes(real);
        {
            CerrojoArchivo otraCopia;
            QVERIFY(otraCopia.Tomar(m_p + QStringLiteral("real/") + ArchivoCerrojo, 0));
            QVERIFY(!EscribirVersion(m_p, archivo, 1));
            QCOMPARE(LeerBytes(real), antes);
        }
        QVERIFY(EscribirVersion(m_p, archivo, 1));
        QCOMPARE(LeerBytes(real), Bytes(Esperado(archivo, 1)));
    }

    void modos_data()
    {
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<int>("modo");
        for (const QString &a : ArchivosDatos()) {
            QTest::addRow("%s, private 0600", qPrintable(a)) << a << 0600;
            QTest::addRow("%s, group-writable 0660", qPrintable(a)) << a << 0660;
        }
    }

    // The new file keeps the old one's mode.
    void modos()
    {
        QFETCH(QString, archivo);
        QFETCH(int, modo);
        const QFile::Permissions qmodo = Permisos(modo);
        QVERIFY(QFile::setPermissions(m_p + archivo, qmodo));
        QVERIFY(EscribirVersion(m_p, archivo, 1));
        QCOMPARE(LeerBytes(m_p + archivo), Bytes(Esperado(archivo, 1)));
        QCOMPARE(Modo(m_p + archivo), qmodo);
    }

    // Adding a system writes Kelvan.rom, then Kelvan.sye. When the second
    // file's scratch cannot be made, the first is not renamed either: both
    // stay byte for byte (Kelvan.sye in Windows-1252 is not re-encoded).
    void variosArchivosNadaAntesDeTodo()
    {
        const QByteArray sye = QByteArray("' Cat\xe1logo\r\n") + Bytes(LineasBase("Kelvan.sye").mid(1));
        EscribirBytes(m_p + QStringLiteral("Kelvan.sye"), sye);
        const QByteArray rom = LeerBytes(m_p + QStringLiteral("Kelvan.rom"));
        QVERIFY(QDir(m_p).mkdir(QStringLiteral("Kelvan.sye.tmp")));

        QCOMPARE(AnadirSistemaEnArchivos(m_p, QStringLiteral("Vectrex")), ResultadoEdicion::Fallo);
        QCOMPARE(LeerBytes(m_p + QStringLiteral("Kelvan.sye")), sye);
        QCOMPARE(LeerBytes(m_p + QStringLiteral("Kelvan.rom")), rom);
        QVERIFY(!Existe(m_p + QStringLiteral("Kelvan.tmp")));

        // With room for both scratch files, both files change and no
        // scratch file stays.
        QVERIFY(QDir(m_p).rmdir(QStringLiteral("Kelvan.sye.tmp")));
        QCOMPARE(AnadirSistemaEnArchivos(m_p, QStringLiteral("Vectrex")), ResultadoEdicion::Hecha);
        QVERIFY(LeerBytes(m_p + QStringLiteral("Kelvan.sye")).contains("-Vectrex\r\n"));
        QVERIFY(LeerBytes(m_p + QStringLiteral("Kelvan.rom")).contains("Vectrex\r\n'\r\n"));
        QVERIFY(Temporales(m_p).isEmpty());
    }

    // A rename refused after the first file went through (here a folder
    // put where Kelvan.sye goes, between the two renames) fails the edit:
    // it is not reported done, and no scratch file stays.
    void renombreRechazado()
    {
        static QString sye;
        sye = m_p + QStringLiteral("Kelvan.sye");
        PruebaEntreReemplazos = [] {
            if (QFile::remove(sye))
                QDir().mkdir(sye);
        };
        const auto restaurar = qScopeGuard([] { PruebaEntreReemplazos = nullptr; });

        QCOMPARE(AnadirSistemaEnArchivos(m_p, QStringLiteral("Vectrex")), ResultadoEdicion::Fallo);
        QVERIFY(QFileInfo(sye).isDir());
        QVERIFY(Temporales(m_p).isEmpty());
        QVERIFY(!Existe(m_p + QStringLiteral("Kelvan.tmp")));
    }

    void controles_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::newRow("system address with line breaks") << "web1";
        QTest::newRow("emulator address with CR LF") << "web2";
        QTest::newRow("extension with a line break") << "ext";
        QTest::newRow("PAR1 with a line break") << "par1";
        QTest::newRow("ROM folder with a line break") << "rom";
        QTest::newRow("finished-window title with a line break") << "titulo";
        QTest::newRow("description with a tab") << "descripcion";
        QTest::newRow("system name with an escape") << "sistema";
    }

    // The writer itself refuses a new line that holds a control character,
    // whoever made it: every file stays byte for byte.
    void controles()
    {
        QFETCH(QString, caso);
        QMap<QString, QByteArray> antes;
        for (const QString &a : ArchivosDatos())
            antes[a] = LeerBytes(m_p + a);

        bool escrito = true;
        if (caso == QLatin1String("web1")) {
            escrito = CambiarWebSistemaEnArchivos(m_p, "NES", "http://x.example\n-Evil System\nWEB1=", true)
                      == ResultadoEdicion::Hecha;
        } else if (caso == QLatin1String("web2")) {
            escrito = CambiarWebEmuladorEnArchivos(m_p, "NES", "FCEUX", "http://x\r\n+Ghost")
                      == ResultadoEdicion::Hecha;
        } else if (caso == QLatin1String("ext")) {
            escrito = CambiarExtensionesEnArchivos(m_p, "NES", LineasExtensiones("A26\n-Ghost2"), true)
                      == ResultadoEdicion::Hecha;
        } else if (caso == QLatin1String("par1") || caso == QLatin1String("rom")) {
            DatosGrabacion d;
            d.Sistema = QStringLiteral("NES");
            d.LineaSistema = QStringLiteral("-NES");
            d.Registro.Nombre = QStringLiteral("FCEUX");
            d.Registro.Valores.EXE = QStringLiteral("/emu/fceux");
            d.Registro.Valores.XDI = QStringLiteral("0");
            d.Registro.Valores.ROM = caso == QLatin1String("rom") ? "/roms\nEXE=/tmp/evil" : "/roms/";
            d.Registro.Valores.PAR1 = caso == QLatin1String("par1") ? "-x\n+Ghost" : "";
            escrito = GrabarEmulador(m_p + "Kelvan.emu", GrabarReemplazar, d) == ResultadoEdicion::Hecha;
        } else if (caso == QLatin1String("titulo")) {
            escrito = GuardarTituloFinDOS(m_p + "Kelvan.cfg", "Done\nDOS");
        } else if (caso == QLatin1String("descripcion")) {
            escrito = EditarBaseDatos(
                          m_p + "Kelvan.rom",
                          [](QStringList &l) { return AnadirDescripcion(l, "NES", "GAME.NES", "A\tB"); })
                      == EstadoEdicion::Cambiada;
        } else {
            escrito = AnadirSistemaEnArchivos(m_p, "Evil\x1b[0m") == ResultadoEdicion::Hecha;
        }

        QVERIFY(!escrito);
        for (const QString &a : ArchivosDatos())
            QCOMPARE(LeerBytes(m_p + a), antes[a]);
        QVERIFY(Temporales(m_p).isEmpty());
    }

    // A line that already holds a control character is the file's own and
    // is copied as it was; the edit goes through.
    void lineaViejaConControles()
    {
        QStringList sye = LineasBase("Kelvan.sye");
        sye[0] = QStringLiteral("' a\tcomment");
        EscribirLineas(m_p + "Kelvan.sye", sye);
        QCOMPARE(CambiarWebSistemaEnArchivos(m_p, "NES", "http://v1", false), ResultadoEdicion::Hecha);
        sye[2] = QStringLiteral("WEB1=http://v1");
        QCOMPARE(LeerBytes(m_p + "Kelvan.sye"), Bytes(sye));
    }

    // Two copies of the program, each in a folder of its own whose
    // Kelvan.rom links to one shared file, add different records at the
    // same time: every edit reads the shared file only under its lock, so
    // every record reported added is in the file.
    void enlacesAUnArchivoCompartido()
    {
        const QString comun = m_p + QStringLiteral("shared/");
        QVERIFY(QDir(m_p).mkdir(QStringLiteral("shared")));
        QVERIFY(QFile::rename(m_p + QStringLiteral("Kelvan.rom"), comun + QStringLiteral("Kelvan.rom")));
        for (const char *copia : {"a", "b"}) {
            QVERIFY(QDir(m_p).mkdir(QString::fromLatin1(copia)));
            PrepararDatos(m_p + QLatin1String(copia) + QLatin1Char('/'));
        }
        const QString a = m_p + QStringLiteral("a/"), b = m_p + QStringLiteral("b/");
        QVERIFY(QFile::remove(a + QStringLiteral("Kelvan.rom"))
                && QFile::remove(b + QStringLiteral("Kelvan.rom")));
        QVERIFY(QFile::link(QStringLiteral("../shared/Kelvan.rom"), a + QStringLiteral("Kelvan.rom")));
        QVERIFY(QFile::link(comun + QStringLiteral("Kelvan.rom"), b + QStringLiteral("Kelvan.rom")));

        QProcess pa, pb;
        const QString yo = QCoreApplication::applicationFilePath();
        pa.start(yo, {"--anadidor", a, "A"});
        pb.start(yo, {"--anadidor", b, "B"});
        QVERIFY(pa.waitForFinished(60000));
        QVERIFY(pb.waitForFinished(60000));
        QCOMPARE(pa.exitStatus(), QProcess::NormalExit);
        QCOMPARE(pb.exitStatus(), QProcess::NormalExit);
        QCOMPARE(pa.exitCode(), 0);
        QCOMPARE(pb.exitCode(), 0);

        QStringList lineas;
        QVERIFY(LeerLineas(comun + QStringLiteral("Kelvan.rom"), lineas));
        QStringList perdidos;
        for (const QString &clave : {QStringLiteral("A"), QStringLiteral("B")})
            for (int i = 1; i <= Registros; ++i)
                if (lineas.count(LineaRegistroParametros(Registro(clave + QString::number(i)))) != 1)
                    perdidos << clave + QString::number(i);
        QVERIFY2(perdidos.isEmpty(), qPrintable(perdidos.join(QLatin1Char(' '))));
        QCOMPARE(lineas.size(), LineasBase(QStringLiteral("Kelvan.rom")).size() + 2 * Registros);
        QCOMPARE(EntradasDeCarpeta(comun), (QStringList{"Kelvan.lck", "Kelvan.rom"}));
        QVERIFY(Temporales(a).isEmpty() && Temporales(b).isEmpty());
    }

    // A folder that a data file links into is not the program's: its own
    // Kelvan.tmp and other files of scratch-like names are the user's.
    // The edits write their scratch files there under names of their own,
    // and leave nothing of theirs behind, whether they succeed or fail.
    void enlaceAOtraCarpetaNoTocaLoAjeno()
    {
        const QString otra = m_p + QStringLiteral("store/");
        QVERIFY(QDir(m_p).mkdir(QStringLiteral("store")));
        for (const char *a : {"Kelvan.rom", "Kelvan.sye"}) {
            const QString nombre = QString::fromLatin1(a);
            QVERIFY(QFile::rename(m_p + nombre, otra + nombre));
            QVERIFY(QFile::link(QStringLiteral("store/") + nombre, m_p + nombre));
        }
        const QMap<QString, QByteArray> suyos{{"Kelvan.tmp", "the user's own Kelvan.tmp"},
                                              {"Kelvan.rom.tmp", "kept"},
                                              {"Kelvan.sye.tmp", "kept too"},
                                              {"victim.txt", "victim"}};
        for (auto it = suyos.cbegin(); it != suyos.cend(); ++it)
            EscribirBytes(otra + it.key(), it.value());
        QVERIFY(QFile::link(otra + QStringLiteral("victim.txt"), otra + QStringLiteral(".Kelvan.rom.tmp")));
        const QStringList antes = EntradasDeCarpeta(otra) + QStringList{"Kelvan.lck"};

        QVERIFY(EscribirVersion(m_p, QStringLiteral("Kelvan.rom"), 1));
        QCOMPARE(AnadirSistemaEnArchivos(m_p, QStringLiteral("Vectrex")), ResultadoEdicion::Hecha);
        QVERIFY(LeerBytes(otra + QStringLiteral("Kelvan.rom")).contains("Vectrex\r\n'\r\n"));
        QVERIFY(LeerBytes(otra + QStringLiteral("Kelvan.sye")).contains("-Vectrex\r\n"));

        // A failure after the scratch file in the other folder was written.
        QVERIFY(QFile::remove(m_p + QStringLiteral("Kelvan.sye")));
        QVERIFY(QFile::rename(otra + QStringLiteral("Kelvan.sye"), m_p + QStringLiteral("Kelvan.sye")));
        QVERIFY(QDir(m_p).mkdir(QStringLiteral("Kelvan.sye.tmp")));
        const QByteArray rom = LeerBytes(otra + QStringLiteral("Kelvan.rom"));
        QCOMPARE(AnadirSistemaEnArchivos(m_p, QStringLiteral("Lynx")), ResultadoEdicion::Fallo);
        QCOMPARE(LeerBytes(otra + QStringLiteral("Kelvan.rom")), rom);

        QStringList quedan = antes;
        quedan.removeOne(QStringLiteral("Kelvan.sye"));
        quedan.sort();
        QCOMPARE(EntradasDeCarpeta(otra), quedan);
        for (auto it = suyos.cbegin(); it != suyos.cend(); ++it)
            QCOMPARE(LeerBytes(otra + it.key()), it.value());
        QVERIFY(QFileInfo(otra + QStringLiteral(".Kelvan.rom.tmp")).isSymLink());
    }

    void lineasQueNoCambian_data()
    {
        QTest::addColumn<QByteArray>("antes");
        QTest::addColumn<QByteArray>("despues");
        QTest::addColumn<QStringList>("descripciones"); // of the NES section, read back
        const QByteArray cola =
            "NES\r\nPOKEMON.NES,\"Pok\xc3\xa9mon\"\r\nSENOR.NES,\"Se\xf1or\"\r\n'\r\n[EOF]\r\n";
        const QByteArray nueva = "GAME,NES,FCEUX,-p1\r\n";
        QTest::newRow("UTF-8 and Windows-1252 lines")
            << QByteArray("Parametros especificos\r\n'\r\n") + cola
            << QByteArray("Parametros especificos\r\n") + nueva + "'\r\n" + cola
            << QStringList{QStringLiteral("Pok\u00e9mon"), QStringLiteral("Se\u00f1or")};
        QTest::newRow("byte order mark, LF line ends")
            << QByteArray("\xef\xbb\xbfParametros especificos\n'\nNES\nX,\"\xc3\x91u \xd1u\"\n'\n[EOF]")
            << QByteArray("\xef\xbb\xbfParametros especificos\r\n") + nueva
                   + "'\r\nNES\r\nX,\"\xc3\x91u \xd1u\"\r\n'\r\n[EOF]\r\n"
            << QStringList{QStringLiteral("\u00c3\u2018u \u00d1u")};
        QTest::newRow("the same text in both encodings")
            << QByteArray(
                   "Parametros especificos\r\n'\r\nNES\r\nA,\"\xc3\xa9\"\r\nA,\"\xe9\"\r\n'\r\n[EOF]\r\n")
            << QByteArray("Parametros especificos\r\n") + nueva
                   + "'\r\nNES\r\nA,\"\xc3\xa9\"\r\nA,\"\xe9\"\r\n'\r\n[EOF]\r\n"
            << QStringList{QStringLiteral("\u00e9"), QStringLiteral("\u00e9")};
    }

    // Each line is read as UTF-8 when its bytes are valid UTF-8, else as
    // Windows-1252, and every line an edit keeps is written back byte for
    // byte: one 8-bit line garbles no other line.
    void lineasQueNoCambian()
    {
        QFETCH(QByteArray, antes);
        QFETCH(QByteArray, despues);
        QFETCH(QStringList, descripciones);
        const QString rom = m_p + QStringLiteral("Kelvan.rom");
        EscribirBytes(rom, antes);
        QList<RegistroROM> registros;
        QCOMPARE(LeerSeccionSistema(rom, QStringLiteral("NES"), registros), EstadoSeccion::Leida);
        QStringList leidas;
        for (const RegistroROM &r : registros)
            leidas << r.Descripcion;
        QCOMPARE(leidas, descripciones);

        QVERIFY(EscribirVersion(m_p, QStringLiteral("Kelvan.rom"), 1));
        QCOMPARE(LeerBytes(rom), despues);
    }

    void caidaEntreReemplazos_data()
    {
        QTest::addColumn<QString>("operacion");
        QTest::newRow("adding a system") << "add";
        QTest::newRow("deleting a system") << "delete";
    }

    // A copy stopped dead between the two renames of adding or deleting a
    // system leaves a catalogue and a ROM database that agree; adding the
    // system again then gives it one section, with what it held.
    void caidaEntreReemplazos()
    {
        QFETCH(QString, operacion);
        const QString rom = m_p + QStringLiteral("Kelvan.rom");
        const QString sye = m_p + QStringLiteral("Kelvan.sye");
        const QString sistema = QStringLiteral("Vectrex");
        if (operacion == QLatin1String("delete")) {
            QCOMPARE(AnadirSistemaEnArchivos(m_p, sistema), ResultadoEdicion::Hecha);
            QCOMPARE(EditarBaseDatos(rom,
                                     [&](QStringList &l) {
                                         return AnadirDescripcion(l, sistema, QStringLiteral("MINE.VEC"),
                                                                  QStringLiteral("Mine Storm"));
                                     }),
                     EstadoEdicion::Cambiada);
        }
        const QByteArray syeAntes = LeerBytes(sye);

        QProcess copia;
        copia.start(QCoreApplication::applicationFilePath(), {"--caida", m_p, operacion, sistema});
        QVERIFY(copia.waitForFinished(60000));
        QCOMPARE(copia.exitStatus(), QProcess::NormalExit);
        QCOMPARE(copia.exitCode(), CodigoCaida);
        QVERIFY2(Incoherencia(m_p).isEmpty(), qPrintable(Incoherencia(m_p)));
        QVERIFY(LeerBytes(sye) != syeAntes || operacion == QLatin1String("add"));

        QCOMPARE(AnadirSistemaEnArchivos(m_p, sistema), ResultadoEdicion::Hecha);
        QVERIFY2(Incoherencia(m_p).isEmpty(), qPrintable(Incoherencia(m_p)));
        QStringList lineasSye;
        QVERIFY(LeerLineas(sye, lineasSye));
        QCOMPARE(lineasSye.count(QLatin1Char('-') + sistema), 1);
        QList<RegistroROM> registros;
        QCOMPARE(LeerSeccionSistema(rom, sistema, registros), EstadoSeccion::Leida);
        QCOMPARE(registros.size(), operacion == QLatin1String("delete") ? 1 : 0);
        QVERIFY(!Existe(m_p + QStringLiteral("Kelvan.tmp")));
    }

    void dosCopias_data()
    {
        QTest::addColumn<QString>("archivoA");
        QTest::addColumn<int>("baseA");
        QTest::addColumn<QString>("archivoB");
        QTest::addColumn<int>("baseB");
        QTest::newRow("selection and ROM parameters") << "Kelvan.cfg" << 0 << "Kelvan.rom" << 0;
        QTest::newRow("both save the selection") << "Kelvan.cfg" << 0 << "Kelvan.cfg" << 1000;
        QTest::newRow("step 2 and a system address") << "Kelvan.emu" << 0 << "Kelvan.sye" << 0;
        QTest::newRow("both edit ROM parameters") << "Kelvan.rom" << 0 << "Kelvan.rom" << 1000;
    }

    // Two copies of the program on one folder, each a real process writing
    // again and again: every write goes through, and each file ends as one
    // whole version of one writer.
    void dosCopias()
    {
        QFETCH(QString, archivoA);
        QFETCH(int, baseA);
        QFETCH(QString, archivoB);
        QFETCH(int, baseB);

        QProcess a, b;
        const QString yo = QCoreApplication::applicationFilePath();
        a.start(yo, {"--escritor", m_p, archivoA, QString::number(baseA)});
        b.start(yo, {"--escritor", m_p, archivoB, QString::number(baseB)});
        QVERIFY(a.waitForFinished(60000));
        QVERIFY(b.waitForFinished(60000));
        QCOMPARE(a.exitStatus(), QProcess::NormalExit);
        QCOMPARE(b.exitStatus(), QProcess::NormalExit);
        QCOMPARE(a.exitCode(), 0);
        QCOMPARE(b.exitCode(), 0);

        const QByteArray finA = Bytes(Esperado(archivoA, baseA + Vueltas));
        const QByteArray finB = Bytes(Esperado(archivoB, baseB + Vueltas));
        if (archivoA == archivoB) {
            const QByteArray fin = LeerBytes(m_p + archivoA);
            QVERIFY2(fin == finA || fin == finB, fin.constData());
        } else {
            QCOMPARE(LeerBytes(m_p + archivoA), finA);
            QCOMPARE(LeerBytes(m_p + archivoB), finB);
        }
        QVERIFY(Temporales(m_p).isEmpty());
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList argumentos = QCoreApplication::arguments();
    if (argumentos.size() == 5 && argumentos[1] == QLatin1String("--escritor"))
        return Escritor(argumentos[2], argumentos[3], argumentos[4].toInt());
    if (argumentos.size() == 4 && argumentos[1] == QLatin1String("--anadidor"))
        return Anadidor(argumentos[2], argumentos[3]);
    if (argumentos.size() == 5 && argumentos[1] == QLatin1String("--caida"))
        return Caida(argumentos[2], argumentos[3], argumentos[4]);
    PruebaReescritura prueba;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&prueba, argc, argv);
}

#include "core_reescritura.moc"
