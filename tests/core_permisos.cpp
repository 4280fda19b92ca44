// The data files' modes as an ordinary user meets them: a file the user
// cannot write (or a link to one) is refused by its writer and stays byte
// for byte with its mode, a private file stays private, and an edit of two
// files whose second is read-only changes neither. Root ignores file modes,
// so CTest runs this program as an ordinary user (CMakeLists.txt); run by
// root directly, the cases that need the modes to bind are skipped.
#include <QtTest>

#include "core/Reescritura.h"

#include <cerrno>
#include <cstring>

#include "ayuda_escritores.h"

namespace {

// True when this user can open a read-only file for writing (root).
bool ModosSinEfecto(const QString &carpeta)
{
    const QString prueba = carpeta + QStringLiteral("read-only probe");
    EscribirBytes(prueba, "x");
    QFile::setPermissions(prueba, QFile::ReadOwner);
    QFile f(prueba);
    const bool abierto = f.open(QIODevice::WriteOnly | QIODevice::Append);
    f.close();
    QFile::setPermissions(prueba, QFile::ReadOwner | QFile::WriteOwner);
    QFile::remove(prueba);
    return abierto;
}

} // namespace

class PruebaPermisos : public QObject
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

    void modos_data()
    {
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<int>("modo");
        QTest::addColumn<bool>("enlace"); // the data file is a link to the file of that mode
        for (const QString &a : ArchivosDatos()) {
            QTest::addRow("%s, read-only 0444", qPrintable(a)) << a << 0444 << false;
            QTest::addRow("%s, link to a read-only file", qPrintable(a)) << a << 0444 << true;
            QTest::addRow("%s, private 0600", qPrintable(a)) << a << 0600 << false;
            QTest::addRow("%s, link to a private file", qPrintable(a)) << a << 0600 << true;
        }
    }

    // A writable file gets the new text and keeps its mode; a read-only one
    // is refused and stays as it was. A link stays a link either way.
    void modos()
    {
        QFETCH(QString, archivo);
        QFETCH(int, modo);
        QFETCH(bool, enlace);
        const bool escribible = modo & 0200;
        if (!escribible && ModosSinEfecto(m_p))
            QSKIP("file modes do not bind this user (root): run through CTest");

        QString real = m_p + archivo;
        if (enlace) {
            QVERIFY(QDir(m_p).mkdir(QStringLiteral("real")));
            real = m_p + QStringLiteral("real/") + archivo;
            QVERIFY(QFile::rename(m_p + archivo, real));
            QVERIFY(QFile::link(real, m_p + archivo));
        }
        const QByteArray antes = LeerBytes(real);
        QVERIFY(QFile::setPermissions(real, Permisos(modo)));

        QCOMPARE(EscribirVersion(m_p, archivo, 1), escribible);
        QCOMPARE(LeerBytes(real), escribible ? Bytes(Esperado(archivo, 1)) : antes);
        QCOMPARE(Modo(real), Permisos(modo));
        QCOMPARE(QFileInfo(m_p + archivo).isSymLink(), enlace);
        QVERIFY(!QFileInfo::exists(m_p + QStringLiteral("Kelvan.tmp")));
    }

    // Adding a system rewrites Kelvan.sye and Kelvan.rom; a read-only
    // Kelvan.rom refuses the whole edit, so Kelvan.sye (Windows-1252 here)
    // is not touched either.
    void dosArchivosSegundoSoloLectura()
    {
        if (ModosSinEfecto(m_p))
            QSKIP("file modes do not bind this user (root): run through CTest");
        const QByteArray sye = QByteArray("' Cat\xe1logo\r\n") + Bytes(LineasBase("Kelvan.sye").mid(1));
        EscribirBytes(m_p + QStringLiteral("Kelvan.sye"), sye);
        const QByteArray rom = LeerBytes(m_p + QStringLiteral("Kelvan.rom"));
        QVERIFY(QFile::setPermissions(m_p + QStringLiteral("Kelvan.rom"), Permisos(0444)));

        QCOMPARE(AnadirSistemaEnArchivos(m_p, QStringLiteral("Vectrex")), ResultadoEdicion::Fallo);
        QCOMPARE(LeerBytes(m_p + QStringLiteral("Kelvan.sye")), sye);
        QCOMPARE(LeerBytes(m_p + QStringLiteral("Kelvan.rom")), rom);
        QCOMPARE(Modo(m_p + QStringLiteral("Kelvan.rom")), Permisos(0444));
        QVERIFY(QDir(m_p).entryList({QStringLiteral("*.tmp")}, QDir::AllEntries | QDir::System).isEmpty());
    }

    // A program folder this user cannot write: the edit is refused before
    // anything is read, and the reason it gives is that first refusal
    // ("Permission denied"), not the failure of what was tried after it.
    void carpetaSoloLectura()
    {
        if (ModosSinEfecto(m_p))
            QSKIP("file modes do not bind this user (root): run through CTest");
        const QString emu = m_p + QStringLiteral("Kelvan.emu");
        const QByteArray antes = LeerBytes(emu);
        QVERIFY(!QFileInfo::exists(m_p + ArchivoCerrojo));
        QVERIFY(QFile::setPermissions(m_p, Permisos(0555)));
        QString error;
        const bool hecho = ModificarArchivo(
            emu,
            [](QStringList &l) {
                l << QStringLiteral("' new");
                return true;
            },
            &error);
        QVERIFY(QFile::setPermissions(m_p, Permisos(0755)));

        QVERIFY(!hecho);
        QVERIFY2(error.endsWith(QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(EACCES))),
                 qPrintable(error));
        QCOMPARE(LeerBytes(emu), antes);
    }

    void cerrojoAjeno_data()
    {
        QTest::addColumn<QString>("archivo"); // empty: the first run's settings file
        for (const QString &a : ArchivosDatos())
            QTest::newRow(qPrintable(a)) << a;
        QTest::newRow("first run's Kelvan.cfg") << QString();
    }

    // Kelvan.lck left read-only (made by another user, or by a run under
    // sudo) is still locked, opened for reading: every writer goes on.
    void cerrojoAjeno()
    {
        QFETCH(QString, archivo);
        if (ModosSinEfecto(m_p))
            QSKIP("file modes do not bind this user (root): run through CTest");
        const QString cerrojo = m_p + ArchivoCerrojo;
        EscribirBytes(cerrojo, QByteArray());
        QVERIFY(QFile::setPermissions(cerrojo, Permisos(0444)));

        if (archivo.isEmpty()) {
            EscribirBytes(m_p + QStringLiteral("Kelvan.cfg"), "VACIO\r\n");
            QString error;
            QVERIFY2(EscribirConfiguracionPorDefecto(m_p + QStringLiteral("Kelvan.cfg"),
                                                     QStringLiteral("KV-ENG.LNG"), &error),
                     qPrintable(error));
            QCOMPARE(LeerBytes(m_p + QStringLiteral("Kelvan.cfg")),
                     Bytes(LineasBase(QStringLiteral("Kelvan.cfg"))));
        } else {
            QVERIFY(EscribirVersion(m_p, archivo, 1));
            QCOMPARE(LeerBytes(m_p + archivo), Bytes(Esperado(archivo, 1)));
        }
        QCOMPARE(Modo(cerrojo), Permisos(0444));
    }
};

QTEST_GUILESS_MAIN(PruebaPermisos)
#include "core_permisos.moc"
