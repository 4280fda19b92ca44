// The options and advanced options dialogs: the editor colours and the
// language switched live, the settings they save into Kelvan.cfg (only the
// named lines change), a broken language file refused, and the filter list
// rewritten.
#include <QtTest>

#include <algorithm>

#include "core/Configuracion.h"
#include "core/Filtros.h"
#include "core/Idioma.h"
#include "core/Reescritura.h"
#include "options/Opciones1.h"
#include "options/Opciones2.h"
#include "shared_windows/Conversion.h"
#include "shared_windows/Novedades.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "ayuda_roms.h"

namespace {

// The text of language key `clave` in the texts now in use.
QString Texto(const QString &clave)
{
    for (const ClaveIdioma &c : ClavesIdioma())
        if (c.Clave == clave)
            return modulo().*c.Texto;
    return QStringLiteral("<no key ") + clave + QLatin1Char('>');
}

QStringList LeerCfg(const QString &ruta)
{
    QStringList l;
    LeerLineas(ruta, l);
    return l;
}

// A program folder with the shipped files, the default settings file for
// KV-ESP.LNG read into a fresh shared state, and the main window's texts.
struct Programa {
    QTemporaryDir dir;
    QString carpeta;
    QString cfg;
    QStringList original;

    void Preparar()
    {
        QVERIFY(dir.isValid());
        carpeta = dir.path() + QLatin1Char('/');
        CopiarDatos(dir.path());
        cfg = RutaConfiguracion(carpeta);
        QVERIFY(EscribirConfiguracionPorDefecto(cfg, QStringLiteral("KV-ESP.LNG")));
        original = LeerCfg(cfg);
        QCOMPARE(original.size(), 41);

        DescargarFormularios();
        Modulo &m = NuevoModulo();
        m.DirectorioPrograma = carpeta;
        QCOMPARE(LeerConfiguracion(cfg, m), int(ConfiguracionCorrecta));
        QVERIFY(portada()->Textos());
    }

    // The dialog's save; the notices' titles.
    QStringList Guardar(BotonImagen *disco)
    {
        return ConRespuestas([&] { PulsarYSoltar(disco); }, {});
    }
};

void ElegirIdioma(Opciones1 *o, const QString &archivo)
{
    const int i = o->Combo2->findText(archivo);
    QVERIFY2(i >= 0, qPrintable(archivo));
    o->Combo2->setCurrentIndex(i);
    o->Combo2_Click();
}

} // namespace

class PruebaOpciones : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void abrir();
    void grabar_data();
    void grabar();
    void grabacionFallida_data();
    void grabacionFallida();
    void idiomaEnVivo_data();
    void idiomaEnVivo();
    void idiomaRoto();
    void avanzadas_data();
    void avanzadas();
    void avanzadasRechazadas_data();
    void avanzadasRechazadas();
    void idiomaConControles();
    void grabadoSegunElArchivo_data();
    void grabadoSegunElArchivo();
    void idiomaQueYaNoEsta_data();
    void idiomaQueYaNoEsta();
    void tipoEditorAntesDelAviso();
    void cadaDialogoRecuerdaLoGrabado();
};

void PruebaOpciones::cleanup()
{
    DescargarFormularios();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void PruebaOpciones::abrir()
{
    Programa p;
    p.Preparar();
    if (QTest::currentTestFailed())
        return;
    const Modulo &m = modulo();

    // Read while each dialog is shown, compared once both are closed.
    QPointer<Opciones1> visto;
    QPointer<Opciones2> avanzado;
    QStringList captions, avanzadas;
    ResponderSiguienteModal([&](QWidget *w) {
        auto *o = qobject_cast<Opciones1 *>(w);
        visto = o;
        if (!o) {
            w->close();
            return;
        }
        ResponderSiguienteModal([&](QWidget *w2) {
            avanzado = qobject_cast<Opciones2 *>(w2);
            if (avanzado)
                avanzadas << avanzado->windowTitle() << avanzado->TXT_Filtros->text()
                          << avanzado->TXT_Volver->text() << avanzado->CajaTexto1->text()
                          << avanzado->CajaTexto2->text() << (avanzado->Opcion1->isChecked() ? "yes" : "no");
            PulsarYSoltar(HijoLlamado(w2, "Flecha2"));
        });
        captions << o->windowTitle() << o->TXT_InfoLNG->text() << o->Boton_CFGAv->text() << o->Boton2->text()
                 << o->Combo1->currentText() << o->Combo2->currentText();
        o->Boton_CFGAv->click();
        PulsarYSoltar(o->Flecha2);
    });
    AbrirOpciones();

    QVERIFY(visto);
    QVERIFY(!visto->isVisible());
    QCOMPARE(captions, (QStringList{m.TXT_TituloOp1, m.TXT_InfoLNG, m.Boton_CFGAv, m.TXT_Si, m.TXT_EditorWIN,
                                    QStringLiteral("KV-ESP.LNG")}));
    QCOMPARE(avanzadas, (QStringList{m.TXT_TituloOp2, m.TXT_Filtros, m.TXT_Volver, m.FiltrosCSV,
                                     QStringLiteral("Finalizado"), QStringLiteral("yes")}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY2(!visto && !avanzado, "the back arrows unload both dialogs");
    QCOMPARE(LeerCfg(p.cfg), p.original);
}

void PruebaOpciones::grabar_data()
{
    QTest::addColumn<int>("editor");          // the editor list's new entry, -1 untouched
    QTest::addColumn<QString>("idioma");      // the language list's new entry, empty untouched
    QTest::addColumn<QString>("aviso");       // title key of the notice
    QTest::addColumn<QStringList>("cambios"); // "line:new text" of the lines that change

    QTest::newRow("nothing changed") << -1 << QString() << "Msg_SinCambios0" << QStringList();
    QTest::newRow("editor type only")
        << 0 << QString() << "Msg_GrabacionOK0" << QStringList{"14:TypeOfEditor = 0"};
    QTest::newRow("language only") << -1 << "KV-ENG.LNG"
                                   << "Msg_GrabacionOK0" << QStringList{"16:LanguageFile = KV-ENG.LNG"};
    QTest::newRow("both at once") << 0 << "KV-ENG.LNG"
                                  << "Msg_GrabacionOK0"
                                  << QStringList{"14:TypeOfEditor = 0", "16:LanguageFile = KV-ENG.LNG"};
    QTest::newRow("back to the saved values") << 1 << "KV-ESP.LNG"
                                              << "Msg_SinCambios0" << QStringList();
}

void PruebaOpciones::grabar()
{
    QFETCH(int, editor);
    QFETCH(QString, idioma);
    QFETCH(QString, aviso);
    QFETCH(QStringList, cambios);

    Programa p;
    p.Preparar();
    if (QTest::currentTestFailed())
        return;
    Modulo &m = modulo();
    const QString volverAntes = m.TXT_Volver;

    Opciones1 *o = opciones1();
    if (editor >= 0) {
        o->Combo1->setCurrentIndex(editor);
        o->Combo1_Click();
        QCOMPARE(m.TipoEditor, editor);
        const QColor fondo = portada()->Editor->palette().color(QPalette::Base);
        QCOMPARE(fondo, editor == 0 ? ColorBBGGRR(0xC00000) : ColorBBGGRR(ColorFondoVentana));
    }
    if (!idioma.isEmpty()) {
        ElegirIdioma(o, idioma);
        QCOMPARE(m.ArchivoIdioma, idioma);
        if (idioma == QLatin1String("KV-ENG.LNG")) {
            QVERIFY(m.TXT_Volver != volverAntes);
            QCOMPARE(o->TXT_Volver->text(), m.TXT_Volver);
            QCOMPARE(portada()->TXT_Opciones->text(), m.TXT_Opciones);
        }
    }

    QCOMPARE(p.Guardar(o->Disco1), QStringList{Texto(aviso)});

    QStringList esperado = p.original;
    for (const QString &c : cambios) {
        const qsizetype dos = c.indexOf(QLatin1Char(':'));
        esperado[c.left(dos).toInt()] = c.mid(dos + 1);
    }
    QCOMPARE(LeerCfg(p.cfg), esperado);

    // What was saved is what the dialog now remembers.
    QCOMPARE(p.Guardar(o->Disco1), QStringList{Texto(QStringLiteral("Msg_SinCambios0"))});
    QCOMPARE(LeerCfg(p.cfg), esperado);
}

void PruebaOpciones::grabacionFallida_data()
{
    QTest::addColumn<bool>("avanzadas");
    QTest::addColumn<QString>("linea"); // the line the settings file loses

    // Without its resume line the language cannot be rewritten, without
    // their section line the filters.
    QTest::newRow("options: the language") << false << "DebugMode";
    QTest::newRow("advanced options: the filters") << true << "[Filters]";
}

void PruebaOpciones::grabacionFallida()
{
    QFETCH(bool, avanzadas);
    QFETCH(QString, linea);
    Programa p;
    p.Preparar();
    if (QTest::currentTestFailed())
        return;
    QStringList roto = p.original;
    const qsizetype quitada =
        std::find_if(roto.cbegin(), roto.cend(), [&](const QString &l) { return l.startsWith(linea); })
        - roto.cbegin();
    QVERIFY(quitada < roto.size());
    roto.removeAt(quitada);
    QVERIFY(ReescribirArchivo(p.cfg, roto));
    const QByteArray antes = LeerBytes(p.cfg);

    BotonImagen *disco;
    if (avanzadas) {
        Opciones2 *o = opciones2(opciones1());
        o->CajaTexto1->setText(QStringLiteral("NEW"));
        disco = o->Disco1;
    } else {
        Opciones1 *o = opciones1();
        ElegirIdioma(o, QStringLiteral("KV-ENG.LNG"));
        disco = o->Disco1;
    }
    const QString fallo = Texto(QStringLiteral("Msg_CfgNoGrabada0"));
    QVERIFY(!fallo.isEmpty());
    QStringList avisos;
    const QByteArray error = ErrorEstandar([&] { avisos = p.Guardar(disco); });
    QCOMPARE(avisos, QStringList{fallo});
    // Standard error names the file and what was missing in it.
    QVERIFY2(InformaFallo(error, p.cfg, linea), error.constData());
    QCOMPARE(LeerBytes(p.cfg), antes);
    QVERIFY(!QFileInfo::exists(p.carpeta + QStringLiteral("Kelvan.tmp")));
    // Still unsaved: the next save tries again.
    QCOMPARE(p.Guardar(disco), QStringList{fallo});
}

void PruebaOpciones::idiomaEnVivo_data()
{
    QTest::addColumn<bool>("conEmulador");
    QTest::addColumn<QString>("digito");
    QTest::addColumn<int>("entradas");
    QTest::addColumn<QString>("cuenta"); // the count line afterwards ("=" + key: that text)
    QTest::addColumn<QString>("boton");  // the play caption afterwards
    QTest::addColumn<QString>("info");   // the information line afterwards

    QTest::newRow("folder per game: the count names the folders")
        << true << "1" << 25 << "25 =TXT_Directorios"
        << "=TXT_Jugar"
        << "info";
    QTest::newRow("only the executable: the load caption") << true << "5" << 2 << "count"
                                                           << "=TXT_Cargar"
                                                           << "info";
    QTest::newRow("no emulator and no ROM") << false << "0" << 0 << "=TXT_EmuNoSelec"
                                            << "-----"
                                            << "=TXT_NingunaROM";
}

void PruebaOpciones::idiomaEnVivo()
{
    QFETCH(bool, conEmulador);
    QFETCH(QString, digito);
    QFETCH(int, entradas);
    QFETCH(QString, cuenta);
    QFETCH(QString, boton);
    QFETCH(QString, info);

    Programa p;
    p.Preparar();
    if (QTest::currentTestFailed())
        return;
    Modulo &m = modulo();
    Portada *v = portada();
    v->Combo2->addItem(QStringLiteral("Emu"), 0);
    v->Combo2->setCurrentIndex(conEmulador ? 0 : -1);
    QStringList juegos;
    for (int i = 0; i < entradas; ++i)
        juegos << QStringLiteral("GAME%1").arg(i);
    v->Lista1->Llenar(juegos);
    m.TipoXDI = digito;
    v->TXT_InfoRoms->setText(QStringLiteral("count"));
    v->TXT_Boton->setText(QStringLiteral("-----"));
    v->TXT_Info->setText(QStringLiteral("info"));

    Opciones1 *o = opciones1();
    ElegirIdioma(o, QStringLiteral("KV-ENG.LNG"));

    auto resolver = [](QString t) {
        const qsizetype igual = t.indexOf(QLatin1Char('='));
        return igual < 0 ? t : t.left(igual) + Texto(t.mid(igual + 1));
    };
    QCOMPARE(v->TXT_InfoRoms->text(), resolver(cuenta));
    QCOMPARE(v->TXT_Boton->text(), resolver(boton));
    QCOMPARE(v->TXT_Info->text(), resolver(info));
    QCOMPARE(o->windowTitle(), m.TXT_TituloOp1);
    QCOMPARE(o->Combo1->itemText(0), m.TXT_EditorDOS);
    QCOMPARE(o->Combo1->currentIndex(), 1);
    QCOMPARE(o->TXT_InfoLNG->text(), DescripcionIdioma(p.carpeta + QStringLiteral("LNG/KV-ENG.LNG")));
}

void PruebaOpciones::idiomaRoto()
{
    Programa p;
    p.Preparar();
    if (QTest::currentTestFailed())
        return;
    Modulo &m = modulo();
    // Good lines first, then one too short for a key and its text.
    EscribirBytes(p.carpeta + QStringLiteral("LNG/KV-BAD.LNG"),
                  "TXT_Volver........=\"Zurueck\"\r\nTXT_Grabar..\r\n");
    const QString volver = m.TXT_Volver;
    const QString opciones = portada()->TXT_Opciones->text();

    Opciones1 *o = opciones1();
    QStringList titulos = ConRespuestas([&] { ElegirIdioma(o, QStringLiteral("KV-BAD.LNG")); }, {});
    QCOMPARE(titulos, QStringList{m.Msg_IdiomaMal0});
    QCOMPARE(m.TXT_Volver, volver);
    QCOMPARE(portada()->TXT_Opciones->text(), opciones);
    QCOMPARE(m.ArchivoIdioma, QStringLiteral("KV-ESP.LNG"));
    QCOMPARE(o->Combo2->currentText(), QStringLiteral("KV-ESP.LNG"));

    QCOMPARE(p.Guardar(o->Disco1), QStringList{m.Msg_SinCambios0});
    QCOMPARE(LeerCfg(p.cfg), p.original);
}

void PruebaOpciones::avanzadas_data()
{
    QTest::addColumn<bool>("no");         // choose "no"
    QTest::addColumn<QString>("filtros"); // filter box, "<same>": untouched
    QTest::addColumn<QString>("titulo");  // title box, "<same>": untouched
    QTest::addColumn<QString>("aviso");
    QTest::addColumn<QStringList>("general"); // "line:new text" changes before [Filters]
    QTest::addColumn<QStringList>("nombres"); // the filter lines written, "<same>": as before

    const QString same = QStringLiteral("<same>");
    QTest::newRow("nothing changed") << false << same << same << "Msg_SinCambios0" << QStringList()
                                     << QStringList{same};
    QTest::newRow("filters upper-cased, empty pieces skipped, blanks kept")
        << false << "roms,, snap ,Über," << same << "Msg_GrabacionOK0" << QStringList()
        << QStringList{"ROMS", " SNAP ", "ÜBER"};
    QTest::newRow("empty filter box: no filters")
        << false << "" << same << "Msg_GrabacionOK0" << QStringList() << QStringList();
    QTest::newRow("a piece of blanks only is skipped like an empty one")
        << false << "roms, ,snap,games" << same << "Msg_GrabacionOK0" << QStringList()
        << QStringList{"ROMS", "SNAP", "GAMES"};
    QTest::newRow("all three") << true << "roms,snap"
                               << "Terminado"
                               << "Msg_GrabacionOK0"
                               << QStringList{"13:SaveLastEmu&Sis = 0", "15:MsgEndDOS = Terminado"}
                               << QStringList{"ROMS", "SNAP"};
}

void PruebaOpciones::avanzadas()
{
    QFETCH(bool, no);
    QFETCH(QString, filtros);
    QFETCH(QString, titulo);
    QFETCH(QString, aviso);
    QFETCH(QStringList, general);
    QFETCH(QStringList, nombres);

    Programa p;
    p.Preparar();
    if (QTest::currentTestFailed())
        return;
    Modulo &m = modulo();
    const QString same = QStringLiteral("<same>");

    Opciones2 *o = opciones2(opciones1());
    QCOMPARE(m.GuardarUltimos, 1);
    if (no) {
        o->Opcion2->click();
        QCOMPARE(m.GuardarUltimos, 0); // at once, saved or not
    }
    if (filtros != same)
        o->CajaTexto1->setText(filtros);
    if (titulo != same)
        o->CajaTexto2->setText(titulo);

    QCOMPARE(p.Guardar(o->Disco1), QStringList{Texto(aviso)});

    QStringList esperado = p.original.mid(0, 20);
    for (const QString &c : general) {
        const qsizetype dos = c.indexOf(QLatin1Char(':'));
        esperado[c.left(dos).toInt()] = c.mid(dos + 1);
    }
    if (nombres == QStringList{same})
        esperado << p.original.mid(20);
    else
        esperado << nombres << QString() << QStringLiteral("[EOF]");
    QCOMPARE(LeerCfg(p.cfg), esperado);
    if (titulo != same)
        QCOMPARE(m.TituloFinDOS, titulo);

    // The file reads back at the next start; the filter names come with it.
    auto leido = std::make_unique<Modulo>();
    QCOMPARE(LeerConfiguracion(p.cfg, *leido), int(ConfiguracionCorrecta));
    if (nombres != QStringList{same}) {
        QStringList sinBlancosFinales;
        for (QString n : nombres) {
            while (n.endsWith(QLatin1Char(' ')))
                n.chop(1);
            sinBlancosFinales << n;
        }
        QCOMPARE(leido->FiltrosCSV, sinBlancosFinales.join(QLatin1Char(',')));
    }

    QCOMPARE(p.Guardar(o->Disco1), QStringList{Texto(QStringLiteral("Msg_SinCambios0"))});
    QCOMPARE(LeerCfg(p.cfg), esperado);
}

void PruebaOpciones::avanzadasRechazadas_data()
{
    QTest::addColumn<bool>("no");         // choose "no" as well
    QTest::addColumn<QString>("filtros"); // "<same>": untouched
    QTest::addColumn<QString>("titulo");  // "<same>": untouched

    const QString same = QStringLiteral("<same>");
    QTest::newRow("title with a line break, with another change") << true << same << "Done\nDOS";
    QTest::newRow("title with a tab") << false << same << "Done\tDOS";
    QTest::newRow("filters with CR LF") << false << "roms\r\nsnap" << same;
}

// A text with a line break or a control character is refused before any
// of the rewrites: the file stays byte for byte, and the next save tries
// again.
void PruebaOpciones::avanzadasRechazadas()
{
    QFETCH(bool, no);
    QFETCH(QString, filtros);
    QFETCH(QString, titulo);

    Programa p;
    p.Preparar();
    if (QTest::currentTestFailed())
        return;
    const Modulo &m = modulo();
    const QByteArray antes = LeerBytes(p.cfg);
    Opciones2 *o = opciones2(opciones1());
    if (no)
        o->Opcion2->click();
    if (filtros != QLatin1String("<same>"))
        o->CajaTexto1->setText(filtros);
    if (titulo != QLatin1String("<same>"))
        o->CajaTexto2->setText(titulo);

    const QStringList rechazo{Texto(QStringLiteral("Msg_TextoNoAdm0"))};
    QCOMPARE(p.Guardar(o->Disco1), rechazo);
    QCOMPARE(LeerBytes(p.cfg), antes);
    QCOMPARE(m.TituloFinDOS, QStringLiteral("Finalizado"));
    QCOMPARE(p.Guardar(o->Disco1), rechazo);
    QCOMPARE(LeerBytes(p.cfg), antes);
}

// A language file whose name holds a control character is used, but its
// name is not written into Kelvan.cfg.
void PruebaOpciones::idiomaConControles()
{
    Programa p;
    p.Preparar();
    if (QTest::currentTestFailed())
        return;
    const QString nombre = QStringLiteral("KV\tTAB.LNG");
    QVERIFY(QFile::copy(p.carpeta + QStringLiteral("LNG/KV-ENG.LNG"),
                        p.carpeta + QStringLiteral("LNG/") + nombre));
    const QByteArray antes = LeerBytes(p.cfg);

    Opciones1 *o = opciones1();
    ElegirIdioma(o, nombre);
    QCOMPARE(modulo().ArchivoIdioma, nombre);
    QCOMPARE(p.Guardar(o->Disco1), QStringList{Texto(QStringLiteral("Msg_TextoNoAdm0"))});
    QCOMPARE(LeerBytes(p.cfg), antes);
}

void PruebaOpciones::grabadoSegunElArchivo_data()
{
    QTest::addColumn<bool>("avanzadas");      // the choice is made in the advanced options
    QTest::addColumn<QStringList>("cambios"); // "line:new text" of the lines that change

    QTest::newRow("language and editor type")
        << false << QStringList{"14:TypeOfEditor = 0", "16:LanguageFile = KV-ENG.LNG"};
    QTest::newRow("start with the last system: no") << true << QStringList{"13:SaveLastEmu&Sis = 0"};
}

// A choice left unsaved by the back arrow stays in force; when the dialog
// is opened again it still counts as a change against what Kelvan.cfg
// holds, so its save writes it.
void PruebaOpciones::grabadoSegunElArchivo()
{
    QFETCH(bool, avanzadas);
    QFETCH(QStringList, cambios);

    Programa p;
    p.Preparar();
    if (QTest::currentTestFailed())
        return;
    Modulo &m = modulo();

    auto reabrir = [] { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); };
    if (avanzadas) {
        Opciones2 *o = opciones2(opciones1());
        o->Opcion2->click();
        PulsarYSoltar(o->Flecha2);
    } else {
        Opciones1 *o = opciones1();
        o->Combo1->setCurrentIndex(0);
        o->Combo1_Click();
        ElegirIdioma(o, QStringLiteral("KV-ENG.LNG"));
        PulsarYSoltar(o->Flecha2);
    }
    reabrir();
    QCOMPARE(LeerCfg(p.cfg), p.original);

    BotonImagen *disco = avanzadas ? opciones2(opciones1())->Disco1 : opciones1()->Disco1;
    QCOMPARE(p.Guardar(disco), QStringList{m.Msg_GrabacionOK0});
    QStringList esperado = p.original;
    for (const QString &c : cambios) {
        const qsizetype dos = c.indexOf(QLatin1Char(':'));
        esperado[c.left(dos).toInt()] = c.mid(dos + 1);
    }
    QCOMPARE(LeerCfg(p.cfg), esperado);

    // Saved now: reopened once more, the dialog finds nothing to save.
    if (avanzadas)
        PulsarYSoltar(opciones2(opciones1())->Flecha2);
    else
        PulsarYSoltar(opciones1()->Flecha2);
    reabrir();
    disco = avanzadas ? opciones2(opciones1())->Disco1 : opciones1()->Disco1;
    QCOMPARE(p.Guardar(disco), QStringList{m.Msg_SinCambios0});
}

void PruebaOpciones::idiomaQueYaNoEsta_data()
{
    QTest::addColumn<bool>("editor"); // the editor type is changed too
    QTest::newRow("language only: nothing to save") << false;
    QTest::newRow("with the editor type: only that is saved") << true;
}

// The language in force, chosen but not saved, has gone from the LNG
// folder: the list shows no choice, and a save never writes an empty
// language name (the next start would stop on it).
void PruebaOpciones::idiomaQueYaNoEsta()
{
    QFETCH(bool, editor);
    Programa p;
    p.Preparar();
    if (QTest::currentTestFailed())
        return;
    Modulo &m = modulo();

    Opciones1 *o = opciones1();
    ElegirIdioma(o, QStringLiteral("KV-ENG.LNG"));
    PulsarYSoltar(o->Flecha2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(QFile::remove(p.carpeta + QStringLiteral("LNG/KV-ENG.LNG")));

    o = opciones1();
    QCOMPARE(o->Combo2->currentText(), QString());
    if (editor) {
        o->Combo1->setCurrentIndex(0);
        o->Combo1_Click();
    }
    QCOMPARE(p.Guardar(o->Disco1), QStringList{editor ? m.Msg_GrabacionOK0 : m.Msg_SinCambios0});
    QStringList esperado = p.original;
    if (editor)
        esperado[14] = QStringLiteral("TypeOfEditor = 0");
    QCOMPARE(LeerCfg(p.cfg), esperado);
    AjustesArchivo a;
    QCOMPARE(LeerAjustes(p.cfg, a), int(ConfiguracionCorrecta));
    QCOMPARE(a.ArchivoIdioma, QStringLiteral("KV-ESP.LNG"));
}

// The main window hears of the editor type once the setting holds it.
void PruebaOpciones::tipoEditorAntesDelAviso()
{
    Programa p;
    p.Preparar();
    if (QTest::currentTestFailed())
        return;
    const Modulo &m = modulo();
    QCOMPARE(m.TipoEditor, 1);

    Opciones1 *o = opciones1();
    QList<int> oidos;
    const QMetaObject::Connection conexion =
        connect(&novedades(), &Novedades::coloresVisorElegidos, this, [&](int) { oidos << m.TipoEditor; });
    o->Combo1->setCurrentIndex(0);
    o->Combo1_Click();
    disconnect(conexion);
    QCOMPARE(oidos, QList<int>{0});
}

// The shared entries that mirror what the dialogs count as saved, and
// whether the options' lists are filled, may change while the dialogs are
// open: each dialog goes by its own.
void PruebaOpciones::cadaDialogoRecuerdaLoGrabado()
{
    Programa p;
    p.Preparar();
    if (QTest::currentTestFailed())
        return;
    Modulo &m = modulo();

    Opciones1 *o = opciones1();
    Opciones2 *o2 = opciones2(o);
    m.Opciones1Listo = 0;
    m.TipoEditorGrabado = 0;
    m.IdiomaGrabado = QStringLiteral("KV-ENG.LNG");
    m.GuardarOriginal = 0;
    m.FinDOSOriginal = QStringLiteral("Otro");

    QCOMPARE(p.Guardar(o->Disco1), QStringList{m.Msg_SinCambios0});
    QCOMPARE(p.Guardar(o2->Disco1), QStringList{m.Msg_SinCambios0});
    QCOMPARE(LeerCfg(p.cfg), p.original);
    o->Combo1->setCurrentIndex(0);
    o->Combo1_Click();
    QCOMPARE(m.TipoEditor, 0);
}

QTEST_MAIN(PruebaOpciones)
#include "options_opciones.moc"
