// Building the ROM list and its information line.
#include "core/InfoRom.h"
#include "core/ListaRoms.h"
#include "core/Modulo.h"
#include "main_window/Aumento.h"
#include "main_window/Formularios.h"
#include "main_window/Portada.h"
#include "main_window/VistaTextos.h"
#include "platform/Listado.h"
#include "shared_windows/Fuentes.h"
#include "shared_windows/Caja.h"
#include "shared_windows/Conversion.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

#include <utility>

namespace {

void Etapa(const char *nombre)
{
    if (EtapaLlenaLista)
        EtapaLlenaLista(nombre);
}

void ColorTexto(QLabel *etiqueta, quint32 color)
{
    QPalette pal = etiqueta->palette();
    pal.setColor(QPalette::WindowText, ColorBBGGRR(color));
    etiqueta->setPalette(pal);
}

} // namespace

QList<QWidget *> Portada::ControlesLlenaLista() const
{
    return {Lista1,  BotonA2, BotonB2,     Combo1,  Combo2,  WEB1,    WEB2,    BotonC2, BotonD2, JugarB1,
            X2,      X3,      X4,          X5,      OFF,     Boton1b, Boton2b, Boton3b, Boton4b, Boton5b,
            Boton6b, Flecha2, Graf_Imagen, Menos2a, Menos2b, Check1,  E1,      D1};
}

void Portada::SeleccionarRom(int fila)
{
    {
        const QSignalBlocker bloqueo(Lista1);
        Lista1->PonerFilaActual(fila);
    }
    Lista1_Click();
}

void Portada::Llena_Lista()
{
    Modulo &m = modulo();
    VaciarListaModulo(m);
    if (Combo2->currentText().isEmpty())
        return;

    // The system's records are read while the list on show is cleared.
    std::shared_ptr<LecturaSeccion> lectura;
    // So are the snapshot folder's names, for the first selection.
    if (const ParSisEmu par = ParDeLasListas(); CeldaValida(par)) {
        lectura = EmpezarLecturaSeccion(DatosListaModulo(m, par.sistema, par.columna));
        PrepararCapturas(ValorDeLinea(m.EmuIMG[par.sistema][par.columna], u"IMG"));
    }

    Etapa("off");
    const QList<QWidget *> controles = ControlesLlenaLista();
    for (QWidget *control : controles)
        control->setEnabled(false);

    TXT_InfoRoms->setText(QStringLiteral("..."));
    TXT_InfoRoms->repaint();
    Etapa("clear");
    {
        const QSignalBlocker bloqueo(Lista1);
        LiberarAparte(Lista1->Vaciar());
    }
    ListaMostrada = OrigenLista();
    QCoreApplication::processEvents();

    MostrarImagenNegra();

    ColorTexto(TXT_Info, 0x0000C0);
    LineaDeEstado(m.TXT_Leyendo);
    QApplication::setOverrideCursor(Qt::WaitCursor);

    const ParSisEmu par = ParDeLasListas();
    QStringList sinUtf8;
    if (CeldaValida(par)) {
        m.TipoXDI = m.EmuXDI[par.sistema][par.columna].right(1);
        Etapa("build");
        const DatosListaRoms datos = DatosListaModulo(m, par.sistema, par.columna);
        ResultadoListaRoms r = ConstruirListaRoms(datos, QLocale::system(), std::move(lectura));
        Etapa("fill");
        GuardarListaModulo(m, datos, r);
        sinUtf8 = r.sinUtf8;
        // Even a build that listed nothing stands for this emulator's
        // folder: another emulator of the same folder keeps it.
        ListaMostrada = OrigenDeLista(par);
        ListaMostrada.carpetaEnDisco = r.carpeta;
        if (!r.fallo) {
            LineaDeEstado(m.TXT_Añadiendo);
            {
                // The whole list at once: the entries come sorted.
                const QSignalBlocker bloqueo(Lista1);
                Lista1->Llenar(std::move(r.entradas));
            }
            TXT_InfoRoms->setText(r.lineaCuenta);

            int fila = -1;
            if (m.RestaurarRom)
                fila = Lista1->Fila(m.RomGuardada);
            else if (Lista1->Cuenta() > 0)
                fila = 0;
            Etapa("select");
            if (fila >= 0)
                SeleccionarRom(fila);
        }
    }

    // The finish, also after a build that failed.
    Etapa("on");
    ColorTexto(TXT_Info, 0x000000);
    for (QWidget *control : controles)
        control->setEnabled(true);
    QApplication::restoreOverrideCursor();
    m.NumROMs = Lista1->Cuenta();
    if (Lista1->Cuenta() == 0) {
        TXT_InfoRoms->setText(CuentaVacia);
        LineaInfo(m.TXT_NingunaROM);
    }

    // ROMs whose names are not UTF-8 are left out: the user is told which.
    if (!sinUtf8.isEmpty()) {
        const QString otros =
            sinUtf8.size() > 1 ? QStringLiteral(" (+%1)").arg(sinUtf8.size() - 1) : QString();
        Mensaje(MensajeAvisoAceptar,
                TextoConNombre{m.Msg_NombreNoUTF81 + QLatin1Char('\n'), sinUtf8.first(), otros},
                m.Msg_NombreNoUTF80, m.TXT_Aceptar, m.TXT_Volver);
    }
    Etapa("end");
}

OrigenLista Portada::OrigenDeLista(const ParSisEmu &par) const
{
    OrigenLista origen;
    if (!CeldaValida(par))
        return origen;
    const Modulo &m = modulo();
    origen.valido = true;
    origen.lineaROM = m.EmuROM[par.sistema][par.columna];
    // The row and the name: a system of the same name elsewhere in the
    // catalogue may have other extensions.
    origen.sistema = QString::number(par.sistema) + QLatin1Char(':') + m.Nombres[par.sistema][0];
    origen.modo = DigitoModo(m.EmuXDI[par.sistema][par.columna]);
    return origen;
}

QString Portada::CarpetaListada(const QString &lineaROM) const
{
    return ListaMostrada.valido && ListaMostrada.lineaROM == lineaROM ? ListaMostrada.carpetaEnDisco
                                                                      : QString();
}

void Portada::LLena_INFO(bool giroDeEspera)
{
    const std::optional<ParSisEmu> par = ParElegido();
    if (!par)
        return;
    Modulo &m = modulo();
    const QString &lineaROM = m.EmuROM[par->sistema][par->columna];
    m.TipoXDI = m.EmuXDI[par->sistema][par->columna].right(1);

    // The list selects one entry at a time: its current entry is the
    // selected one (a mouse press makes an entry current a moment before
    // it marks it selected).
    const int fila = Lista1->FilaActual();
    if (fila < 0)
        return;
    // A turn of a wait looks at the one file, in the folder the list was
    // built from when the list is this emulator's.
    QString carpeta = giroDeEspera ? CarpetaListada(lineaROM) : QString();
    if (carpeta.isEmpty())
        carpeta = ValorDeLinea(lineaROM, u"ROM");
    const QString texto = Lista1->Texto(fila);
    if (!giroDeEspera) {
        const std::optional<QString> linea = LineaInfoRom(texto, m.BD, DigitoModo(m.TipoXDI), carpeta,
                                                          m.ArchOrig, m.ArchMay, QLocale::system());
        if (linea)
            LineaInfo(*linea);
        return;
    }

    // A turn of a wait: while the entry and the lists are those of the last
    // turn, the line changes only with the size of the file it measured.
    GiroInfo &g = m_giroInfo;
    const bool mismo = g.valido && g.texto == texto && g.lineaROM == lineaROM && g.carpeta == carpeta
                       && g.tipoXDI == m.TipoXDI && g.BDNombre.isSharedWith(m.BD.BDNombre)
                       && g.BDDescripcion.isSharedWith(m.BD.BDDescripcion)
                       && g.ArchOrig.isSharedWith(m.ArchOrig) && g.ArchMay.isSharedWith(m.ArchMay)
                       && (g.archivo.ruta.isEmpty() || TamanoArchivo(g.archivo.ruta) == g.archivo.bytes);
    if (!mismo) {
        g = {true,      texto,           lineaROM,           carpeta,
             m.TipoXDI, m.BD.BDNombre,   m.BD.BDDescripcion, m.ArchOrig,
             m.ArchMay, ArchivoMedido(), std::nullopt};
        g.linea = LineaInfoRom(texto, m.BD, DigitoModo(m.TipoXDI), carpeta, m.ArchOrig, m.ArchMay,
                               QLocale::system(), true, &g.archivo);
    }
    if (g.linea && TXT_Info->text() != *g.linea)
        LineaInfo(*g.linea);
}

void Portada::LineaDeEstado(const QString &texto)
{
    TXT_Info->setText(texto);
    EncajarTexto(TXT_Info);
}

void Portada::LineaInfo(const QString &texto)
{
    FuenteDisenada(TXT_Info);
    TXT_Info->setText(texto);
}

void Portada::OlvidarGiroInfo()
{
    m_giroInfo = GiroInfo();
}
