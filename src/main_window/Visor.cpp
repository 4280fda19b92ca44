// The emulator's documentation and configuration file in the text viewer,
// and the viewer's own buttons.
#include "core/Ejecutar.h"
#include "core/Modulo.h"
#include "main_window/Portada.h"
#include "platform/Archivos.h"
#include "platform/Escritorio.h"
#include "shared_windows/Caja.h"

#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>

namespace {

struct PartesEjecutable {
    QString carpeta; // with its final "/"; empty when the path has none
    QString base;    // the file name without its extension
};

PartesEjecutable Partes(const QString &ejecutable)
{
    PartesEjecutable p;
    const qsizetype barra = ejecutable.lastIndexOf(QLatin1Char('/'));
    if (barra < 0)
        return p;
    p.carpeta = ejecutable.left(barra + 1);
    const QString nombre = ejecutable.mid(barra + 1);
    // Executables here seldom have an extension: the name loses its last
    // one when it has one ("SNESEMU.EXE" gives "SNESEMU"), else stays whole.
    const qsizetype punto = nombre.lastIndexOf(QLatin1Char('.'));
    p.base = punto > 0 ? nombre.left(punto) : nombre;
    return p;
}

// The names after the folder; a name that starts with the base name is
// given as its ending with `conBase` set.
struct Candidato {
    const char *nombre;
    bool conBase;
};

QStringList Candidatos(const QString &ejecutable, std::initializer_list<Candidato> lista)
{
    const PartesEjecutable p = Partes(ejecutable);
    QStringList r;
    if (p.carpeta.isEmpty())
        return r;
    for (const Candidato &c : lista) {
        if (c.conBase && p.base.isEmpty())
            continue;
        r << p.carpeta + (c.conBase ? p.base : QString()) + QString::fromLatin1(c.nombre);
    }
    return r;
}

QString LineaOrden(const Orden &orden)
{
    return (QStringList{orden.programa} + orden.argumentos).join(QLatin1Char(' '));
}

void Iniciar(const Orden &orden, QWidget *dueno)
{
    if (!IniciarSinEsperar(orden))
        AvisarNoArranca(orden.programa, dueno);
}

} // namespace

QStringList Portada::CandidatosAyuda(const QString &ejecutable)
{
    // "readme." names a file readme without extension, and "docs\manual.txt"
    // a file in the folder docs.
    return Candidatos(ejecutable, {{"readme.txt", false},
                                   {".TXT", true},
                                   {".DOC", true},
                                   {"readme", false},
                                   {"docs/manual.txt", false},
                                   {"readmee.txt", false},
                                   {"changes.txt", false},
                                   {"beta.txt", false},
                                   {"english.txt", false},
                                   {".ENG", true},
                                   {"read.me", false},
                                   {"release.txt", false},
                                   {"read_me.txt", false},
                                   {"readme98.txt", false},
                                   {"vsmc.doc", false},
                                   {"wrjvspsm doc", false}});
}

QStringList Portada::CandidatosConfiguracion(const QString &ejecutable)
{
    return Candidatos(ejecutable, {{".INI", true},
                                   {".CFG", true},
                                   {"gen.ini", false},
                                   {"joy.cfg", false},
                                   {"mame.cfg", false},
                                   {"defctrls.ini", false},
                                   {"settings.cfg", false},
                                   {"kgen98.cfg", false},
                                   {"nemu64.ini", false},
                                   {"neorage.ini", false},
                                   {"nez.cfg", false}});
}

void Portada::ConectarVisor()
{
    auto focoLista = [this] { Lista1->setFocus(); };
    connect(BotonC2, &BotonImagen::presionado, this, focoLista);
    connect(BotonD2, &BotonImagen::presionado, this, focoLista);
    connect(FlechaE2, &BotonImagen::presionado, this, focoLista);

    connect(BotonC2, &BotonImagen::soltado, this, [this] { BotonC2_MouseUp(); });
    connect(BotonD2, &BotonImagen::soltado, this, [this] { BotonD2_MouseUp(); });
    connect(FlechaE2, &BotonImagen::soltado, this, [this] { FlechaE2_MouseUp(); });
    connect(Edit2, &BotonImagen::soltado, this, [this] { Edit2_MouseUp(); });
    connect(BlocDeNotas2, &BotonImagen::soltado, this, [this] { BlocDeNotas2_MouseUp(); });
}

void Portada::BotonC2_MouseUp()
{
    MostrarCandidato(true);
}

void Portada::BotonD2_MouseUp()
{
    MostrarCandidato(false);
}

void Portada::MostrarCandidato(bool documentacion)
{
    Modulo &m = modulo();
    if (Combo2->currentText().isEmpty())
        return;

    const int sistema = Combo1->currentData().toInt();
    const int columna = Combo2->currentData().toInt() + 1;
    QString ejecutable;
    if (sistema >= 0 && sistema < MaxSistemas && columna > 0 && columna < MaxColumnas)
        ejecutable = m.EmuEXE[sistema][columna].mid(4);
    const QStringList candidatos =
        documentacion ? CandidatosAyuda(ejecutable) : CandidatosConfiguracion(ejecutable);

    for (const QString &candidato : candidatos) {
        // The name as listed, found on disk without regard to case.
        const QString ruta = RutaCorta(candidato);
        if (ruta.isEmpty())
            continue;
        Editor->show();
        if (documentacion)
            PrepararEditor();
        else
            RestaurarEditor();
        ArchivoVisor = ruta;
        m.ComandoBlocDeNotas = LineaOrden(OrdenEditorTexto(ruta));
        m.ComandoEdit = LineaOrden(OrdenEditorConsola(ruta));
        if (Edit(ruta))
            return;
    }

    setEnabled(false);
    if (documentacion)
        Mensaje(MensajeAvisoVolver, m.Msg_AyudaNoEnc1, m.Msg_AyudaNoEnc0, m.TXT_Aceptar, m.TXT_Volver);
    else
        Mensaje(MensajeAvisoVolver, m.Msg_CFGNoEnc1, m.Msg_CFGNoEnc0, m.TXT_Aceptar, m.TXT_Volver);
    setEnabled(true);
}

void Portada::BlocDeNotas2_MouseUp()
{
    if (!ArchivoVisor.isEmpty())
        Iniciar(OrdenEditorTexto(ArchivoVisor), this);
}

void Portada::Edit2_MouseUp()
{
    if (!ArchivoVisor.isEmpty())
        Iniciar(OrdenEditorConsola(ArchivoVisor), this);
}

void Portada::FlechaE2_MouseUp()
{
    for (QWidget *control : ControlesOcultosVisor()) {
        if (auto *pareja = qobject_cast<BotonImagen *>(control))
            pareja->restablecer();
        control->show();
    }
    Editor->hide();
    FlechaE2->hide();
    Edit2->hide();
    BlocDeNotas2->hide();
}
