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

    CarpetaDePrueba carpeta;
    QString p;

private slots:
    void init()
    {
        p = carpeta.Nueva();
        QVERIFY(!p.isEmpty());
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
        const QString tmp = p + QStringLiteral("Kelvan.tmp");
        const QString victima = p + QStringLiteral("victim.txt");
        const QString creado = p + QStringLiteral("created.txt");
        EscribirBytes(victima, "victim\n");
        if (forma == QLatin1String("file"))
            EscribirBytes(tmp, "half a file from a crash");
        else
            QVERIFY(QFile::link(forma == QLatin1String("link") ? victima : creado, tmp));

        QVERIFY(EscribirVersion(p, archivo, 1));
        QCOMPARE(LeerBytes(p + archivo), Bytes(Esperado(archivo, 1)));
        QVERIFY(!QFileInfo(p + archivo).isSymLink());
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
        const QString real = p + QStringLiteral("real/") + archivo;
        QVERIFY(QDir(p).mkdir(QStringLiteral("real")));
        QVERIFY(QFile::rename(p + archivo, real));
        const QFile::Permissions modo = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
        QVERIFY(QFile::setPermissions(real, modo));
        QVERIFY(QFile::link(QStringLiteral("real/") + archivo, p + archivo));

        QVERIFY(EscribirVersion(p, archivo, 1));
        QVERIFY(QFileInfo(p + archivo).isSymLink());
        QCOMPARE(QFileInfo(p + archivo).symLinkTarget(), QFileInfo(real).absoluteFilePath());
        QCOMPARE(LeerBytes(real), Bytes(Esperado(archivo, 1)));
        QCOMPARE(Modo(real), modo);
        QVERIFY(Temporales(p).isEmpty());
        QVERIFY(Temporales(p + QStringLiteral("real")).isEmpty());
    }

    // A data file that links into another folder is written there under
    // that folder's lock as well: while another copy holds it, the edit
    // fails and the file stays as it was.
    void enlaceBajoCerrojoDeSuCarpeta()
    {
        const QString archivo = QStringLiteral("Kelvan.rom");
        const QString real = p + QStringLiteral("real/") + archivo;
        QVERIFY(QDir(p).mkdir(QStringLiteral("real")));
        QVERIFY(QFile::rename(p + archivo, real));
        QVERIFY(QFile::link(QStringLiteral("real/") + archivo, p + archivo));
        const QByteArray antes = LeerBytes(real);
        {
            CerrojoArchivo otraCopia;
            QVERIFY(otraCopia.Tomar(p + QStringLiteral("real/") + ArchivoCerrojo, 0));
            QVERIFY(!EscribirVersion(p, archivo, 1));
            QCOMPARE(LeerBytes(real), antes);
        }
        QVERIFY(EscribirVersion(p, archivo, 1));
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
        QVERIFY(QFile::setPermissions(p + archivo, qmodo));
        QVERIFY(EscribirVersion(p, archivo, 1));
        QCOMPARE(LeerBytes(p + archivo), Bytes(Esperado(archivo, 1)));
        QCOMPARE(Modo(p + archivo), qmodo);
    }

    // Adding a system writes Kelvan.sye and Kelvan.rom. When the second
    // file's scratch cannot be made, the first is not renamed either: both
    // stay byte for byte (Kelvan.sye in Windows-1252 is not re-encoded).
    void variosArchivosNadaAntesDeTodo()
    {
        const QByteArray sye = QByteArray("' Cat\xe1logo\r\n") + Bytes(LineasBase("Kelvan.sye").mid(1));
        EscribirBytes(p + QStringLiteral("Kelvan.sye"), sye);
        const QByteArray rom = LeerBytes(p + QStringLiteral("Kelvan.rom"));
        QVERIFY(QDir(p).mkdir(QStringLiteral("Kelvan.rom.tmp")));

        QCOMPARE(AnadirSistemaEnArchivos(p, QStringLiteral("Vectrex")), EstadoCatalogo::FalloArchivo);
        QCOMPARE(LeerBytes(p + QStringLiteral("Kelvan.sye")), sye);
        QCOMPARE(LeerBytes(p + QStringLiteral("Kelvan.rom")), rom);
        QVERIFY(!Existe(p + QStringLiteral("Kelvan.tmp")));

        // With room for both scratch files, both files change and no
        // scratch file stays.
        QVERIFY(QDir(p).rmdir(QStringLiteral("Kelvan.rom.tmp")));
        QCOMPARE(AnadirSistemaEnArchivos(p, QStringLiteral("Vectrex")), EstadoCatalogo::Cambiado);
        QVERIFY(LeerBytes(p + QStringLiteral("Kelvan.sye")).contains("-Vectrex\r\n"));
        QVERIFY(LeerBytes(p + QStringLiteral("Kelvan.rom")).contains("Vectrex\r\n'\r\n"));
        QVERIFY(Temporales(p).isEmpty());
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
            antes[a] = LeerBytes(p + a);

        bool escrito = true;
        if (caso == QLatin1String("web1")) {
            escrito = CambiarWebSistemaEnArchivos(p, "NES", "http://x.example\n-Evil System\nWEB1=", true)
                      == EstadoCatalogo::Cambiado;
        } else if (caso == QLatin1String("web2")) {
            escrito = CambiarWebEmuladorEnArchivos(p, "NES", "FCEUX", "http://x\r\n+Ghost")
                      == EstadoCatalogo::Cambiado;
        } else if (caso == QLatin1String("ext")) {
            escrito = CambiarExtensionesEnArchivos(p, "NES", LineasExtensiones("A26\n-Ghost2"), true)
                      == EstadoCatalogo::Cambiado;
        } else if (caso == QLatin1String("par1") || caso == QLatin1String("rom")) {
            DatosGrabacion d;
            d.Sistema = QStringLiteral("NES");
            d.LineaSistema = QStringLiteral("-NES");
            d.Registro.Nombre = QStringLiteral("FCEUX");
            d.Registro.EXE = QStringLiteral("/emu/fceux");
            d.Registro.ROM = caso == QLatin1String("rom") ? "/roms\nEXE=/tmp/evil" : "/roms/";
            d.Registro.PAR1 = caso == QLatin1String("par1") ? "-x\n+Ghost" : "";
            escrito = GrabarEmulador(p + "Kelvan.emu", GrabarReemplazar, d) == EstadoGrabacion::Grabado;
        } else if (caso == QLatin1String("titulo")) {
            escrito = GuardarTituloFinDOS(p + "Kelvan.cfg", "Done\nDOS");
        } else if (caso == QLatin1String("descripcion")) {
            escrito = EditarBaseDatos(
                          p + "Kelvan.rom",
                          [](QStringList &l) { return AnadirDescripcion(l, "NES", "GAME.NES", "A\tB"); })
                      == EstadoEdicion::Cambiada;
        } else {
            escrito = AnadirSistemaEnArchivos(p, "Evil\x1b[0m") == EstadoCatalogo::Cambiado;
        }

        QVERIFY(!escrito);
        for (const QString &a : ArchivosDatos())
            QCOMPARE(LeerBytes(p + a), antes[a]);
        QVERIFY(Temporales(p).isEmpty());
    }

    // A line that already holds a control character is the file's own and
    // is copied as it was; the edit goes through.
    void lineaViejaConControles()
    {
        QStringList sye = LineasBase("Kelvan.sye");
        sye[0] = QStringLiteral("' a\tcomment");
        EscribirLineas(p + "Kelvan.sye", sye);
        QCOMPARE(CambiarWebSistemaEnArchivos(p, "NES", "http://v1", false), EstadoCatalogo::Cambiado);
        sye[2] = QStringLiteral("WEB1=http://v1");
        QCOMPARE(LeerBytes(p + "Kelvan.sye"), Bytes(sye));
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
        a.start(yo, {"--escritor", p, archivoA, QString::number(baseA)});
        b.start(yo, {"--escritor", p, archivoB, QString::number(baseB)});
        QVERIFY(a.waitForFinished(60000));
        QVERIFY(b.waitForFinished(60000));
        QCOMPARE(a.exitStatus(), QProcess::NormalExit);
        QCOMPARE(b.exitStatus(), QProcess::NormalExit);
        QCOMPARE(a.exitCode(), 0);
        QCOMPARE(b.exitCode(), 0);

        const QByteArray finA = Bytes(Esperado(archivoA, baseA + Vueltas));
        const QByteArray finB = Bytes(Esperado(archivoB, baseB + Vueltas));
        if (archivoA == archivoB) {
            const QByteArray fin = LeerBytes(p + archivoA);
            QVERIFY2(fin == finA || fin == finB, fin.constData());
        } else {
            QCOMPARE(LeerBytes(p + archivoA), finA);
            QCOMPARE(LeerBytes(p + archivoB), finB);
        }
        QVERIFY(Temporales(p).isEmpty());
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList argumentos = QCoreApplication::arguments();
    if (argumentos.size() == 5 && argumentos[1] == QLatin1String("--escritor"))
        return Escritor(argumentos[2], argumentos[3], argumentos[4].toInt());
    PruebaReescritura prueba;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&prueba, argc, argv);
}

#include "core_reescritura.moc"
