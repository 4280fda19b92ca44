#pragma once
// A program folder with Kelvan.rom and a ROM folder, one system with one
// emulator in the shared tables and the main window's lists, and a ROM list
// filled as the list builder leaves it. Used by the tests of describing,
// deleting and parametrising ROMs and of the ROM list's keys.
#include "core/BaseDatosRom.h"
#include "core/Modulo.h"
#include "core/Texto.h"
#include "main_window/Formularios.h"
#include "main_window/Portada.h"
#include "main_window/VistaTextos.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

#include "ayuda_catalogo.h"
#include "ayuda_pruebas.h"

// Each modal dialog that opens while `llamada` runs gets the next answer (a
// dialog beyond the answers is closed). Returns the dialogs' titles. A
// window already shown before the call (a modal dialog the test opened
// itself) is never taken for one of them.
inline QStringList ConRespuestas(const std::function<void()> &llamada,
                                 QList<std::function<void(QWidget *)>> respuestas)
{
    QStringList titulos;
    QPointer<QWidget> atendido;
    const QList<QPointer<QWidget>> yaAbiertos = VentanasVisibles();
    qsizetype siguiente = 0;
    QTimer reloj;
    reloj.setInterval(5);
    QObject::connect(&reloj, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == atendido.data() || !modal->isVisible() || yaAbiertos.contains(modal))
            return;
        atendido = modal;
        titulos << modal->windowTitle();
        if (siguiente < respuestas.size())
            respuestas[siguiente++](modal);
        else
            modal->close();
    });
    reloj.start();
    llamada();
    reloj.stop();
    return titulos;
}

// Answers of the message dialog and of a platform question box.
inline std::function<void(QWidget *)> AceptarCon(const QString &texto)
{
    return [texto](QWidget *caja) {
        HijoLlamado<QLineEdit>(caja, "Casilla")->setText(texto);
        PulsarYSoltar(HijoLlamado(caja, "Aceptar2"));
    };
}

inline std::function<void(QWidget *)> Volver()
{
    return [](QWidget *caja) { PulsarYSoltar(HijoLlamado(caja, "Flecha2")); };
}

inline std::function<void(QWidget *)> Contestar(QMessageBox::StandardButton boton)
{
    return [boton](QWidget *caja) { static_cast<QMessageBox *>(caja)->button(boton)->click(); };
}

struct EscenarioRoms {
    QTemporaryDir dir;
    QString programa;    // the program's folder, ending with "/"
    QString carpetaRoms; // the emulator's ROM folder, ending with "/"
    Portada *p = nullptr;
    // TMPDIR before Preparar pointed it into the scenario's folder, so that
    // a launch's KV-TMP never touches the system's own temporary folder.
    QByteArray tmpdirAnterior;
    bool habiaTmpdir = false;
    bool tmpdirCambiado = false;

    EscenarioRoms() = default;
    EscenarioRoms(const EscenarioRoms &) = delete;
    EscenarioRoms &operator=(const EscenarioRoms &) = delete;
    ~EscenarioRoms()
    {
        if (!tmpdirCambiado)
            return;
        if (habiaTmpdir)
            qputenv("TMPDIR", tmpdirAnterior);
        else
            qunsetenv("TMPDIR");
    }

    QString rutaRom() const { return programa + QStringLiteral("Kelvan.rom"); }

    // The shared state and the main window for system `sistema`, emulator
    // `emulador` of mode `modo`; the ROM list shows `entradas` (in list
    // order) and the records of the system's section are in memory.
    void Preparar(const QByteArray &kelvanRom, const QString &sistema, const QString &emulador, int modo,
                  const QStringList &entradas)
    {
        QVERIFY(dir.isValid());
        programa = dir.path() + QLatin1Char('/');
        carpetaRoms = programa + QStringLiteral("roms/");
        QVERIFY(QDir().mkpath(carpetaRoms));
        EscribirBytes(rutaRom(), kelvanRom);
        const QString temporal = programa + QStringLiteral("tmp");
        QVERIFY(QDir().mkpath(temporal));
        if (!tmpdirCambiado) {
            habiaTmpdir = qEnvironmentVariableIsSet("TMPDIR");
            tmpdirAnterior = qgetenv("TMPDIR");
            tmpdirCambiado = true;
        }
        qputenv("TMPDIR", QFile::encodeName(temporal));

        DescargarFormularios();
        Modulo &m = NuevoModulo();
        m.DirectorioPrograma = programa;
        m.Nombres[0][0] = QLatin1Char('-') + sistema;
        m.Nombres[0][1] = QLatin1Char('+') + emulador;
        m.EmuXDI[0][1] = QStringLiteral("XDI=%1").arg(modo);
        m.EmuROM[0][1] = QStringLiteral("ROM=") + carpetaRoms;
        m.EmuIMG[0][1] = QStringLiteral("IMG=");
        m.EmuEXE[0][1] = QStringLiteral("EXE=");
        m.TipoXDI = QString::number(modo);
        // Titles that name their keys, so a test sees which notice showed.
        m.Msg_Descripcion0 = QStringLiteral("Msg_Descripcion0");
        m.Msg_Parametros0 = QStringLiteral("Msg_Parametros0");
        m.Msg_BDComillas0 = QStringLiteral("Msg_BDComillas0");
        m.Msg_BDSinSeccion0 = QStringLiteral("Msg_BDSinSeccion0");
        m.Msg_BDNoGrabada0 = QStringLiteral("Msg_BDNoGrabada0");
        m.Msg_BDNombreVacio0 = QStringLiteral("Msg_BDNombreVacio0");
        m.Msg_TextoNoAdm0 = QStringLiteral("Msg_TextoNoAdm0");
        m.Msg_NombreRomBD0 = QStringLiteral("Msg_NombreRomBD0");
        m.Msg_NombreRomBD1 = QStringLiteral("Msg_NombreRomBD1");
        m.Msg_RomNoValida0 = QStringLiteral("Msg_RomNoValida0");
        m.Msg_NoPapelera0 = QStringLiteral("Msg_NoPapelera0");
        m.TXT_Aceptar = QStringLiteral("OK");
        m.TXT_Volver = QStringLiteral("Back");

        QList<RegistroROM> registros;
        LeerSeccionSistema(rutaRom(), sistema, registros);
        QStringList nombres, descripciones;
        ListasBaseDatos(registros, nombres, descripciones);
        m.BD = RegistrosBD(std::move(nombres), std::move(descripciones));

        p = portada();
        p->Combo1->addItem(sistema, 0);
        p->Combo1->setCurrentIndex(0);
        p->Combo2->addItem(emulador, 0);
        p->Combo2->setCurrentIndex(0);
        p->Lista1->Llenar(entradas);
        m.NumROMs = int(entradas.size());
    }

    // Files (a name ending in "/" is a folder) made in the ROM folder.
    void CrearRoms(const QStringList &nombres)
    {
        for (const QString &n : nombres) {
            if (n.endsWith(QLatin1Char('/'))) {
                QVERIFY(QDir().mkpath(carpetaRoms + n + QStringLiteral("sub")));
                EscribirBytes(carpetaRoms + n + QStringLiteral("sub/data.bin"), "x");
            } else {
                EscribirBytes(carpetaRoms + n, "rom");
            }
        }
    }

    QStringList Entradas() const { return ::Entradas(p->Lista1); }

    // The selected entry's text, or "<none>".
    QString Seleccion() const
    {
        const QModelIndexList sel = p->Lista1->selectionModel()->selectedIndexes();
        return sel.isEmpty() ? QStringLiteral("<none>") : sel.first().data().toString();
    }
};
