// Launching the selected emulator on the selected ROM: the pieces of the
// command line, the unpacking of a zipped ROM before the run and the
// clean-up after it, the run and wait, and the selection given back.
#include "core/BaseDatosRom.h"
#include "core/Ejecutar.h"
#include "core/LineaComando.h"
#include "core/Modulo.h"
#include "core/Texto.h"
#include "core/Zip.h"
#include "main_window/Portada.h"
#include "platform/Archivos.h"
#include "platform/ArchivoSeguro.h"
#include "shared_windows/Caja.h"
#include "shared_windows/Conversion.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>

namespace {

// The unpacking folder of a zipped ROM under the temporary folder.
const QString NombreKVTMP = QStringLiteral("KV-TMP");

// Colours of the information line (0x00BBGGRR).
constexpr quint32 ColorCargando = 0x0000C0; // dark red
constexpr quint32 ColorTextoVentana = 0x80000008;
constexpr quint32 ColorNegro = 0x000000;

void ColorInfo(QLabel *etiqueta, quint32 color)
{
    const QColor nuevo = ColorBBGGRR(color);
    QPalette pal = etiqueta->palette();
    if (pal.color(QPalette::WindowText) == nuevo && pal.color(QPalette::Text) == nuevo)
        return; // every turn of a wait sets it again
    pal.setColor(QPalette::WindowText, nuevo);
    pal.setColor(QPalette::Text, nuevo);
    etiqueta->setPalette(pal);
}

// The window whose information line the turns of a wait rewrite.
QPointer<Portada> &PortadaDelGiro()
{
    static QPointer<Portada> p;
    return p;
}

// A cell of a catalogue table, empty outside it.
QString Celda(const TablaTextos &tabla, int fila, int columna)
{
    if (fila < 0 || fila >= MaxSistemas || columna < 0 || columna >= MaxColumnas)
        return QString();
    return tabla[size_t(fila)][size_t(columna)];
}

// Removes every entry of `carpeta` that is not a folder (hidden ones and
// links included; a link is removed, never followed), then the folder
// itself, which stays when a sub-folder is left in it.
void VaciarYQuitar(const QString &carpeta)
{
    Modulo &m = modulo();
    m.DirTrabajo = carpeta + QLatin1Char('/');
    const QStringList entradas = QDir(carpeta).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &e : entradas) {
        m.EntradaDir = e;
        const QString ruta = m.DirTrabajo + e;
        if (ClaseSinSeguir(ruta) != ClaseEntrada::Carpeta)
            QFile::remove(ruta);
    }
    QDir().rmdir(carpeta);
}

// Removes a KV-TMP left by an interrupted launch: only a folder (not a
// link) of this user. False when something of that name is still there.
bool QuitarKVTMPSobrante(const QString &temporal)
{
    const QString kv = temporal + NombreKVTMP;
    if (ClaseSinSeguir(kv) == ClaseEntrada::Ninguna)
        return true;
    if (EsDirectorioPropio(kv)) {
        // Our own folder is owner-only; make sure its entries can go.
        QFile::setPermissions(kv, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        VaciarYQuitar(kv);
    }
    return ClaseSinSeguir(kv) == ClaseEntrada::Ninguna;
}

// The unpacked files of KV-TMP in listing order, as the member choice sees
// them: plain files only, no hidden ones.
QStringList ArchivosDesempaquetados(const QString &kv)
{
    Modulo &m = modulo();
    m.DirTrabajo = kv + QLatin1Char('/');
    QStringList nombres;
    const QStringList entradas =
        QDir(kv).entryList(QDir::Files | QDir::NoSymLinks | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &e : entradas) {
        m.EntradaDir = e;
        nombres << e;
    }
    OrdenarListado(nombres);
    return nombres;
}

void AvisoZipSinRoms()
{
    const Modulo &m = modulo();
    Mensaje(MensajeAvisoAceptar, m.Msg_ZipSinRoms1, m.Msg_ZipSinRoms0, m.TXT_Aceptar, m.TXT_Volver);
}

// A refused launch, told with the key pair's texts and what it is about on
// a line of its own.
void AvisoNoLanzado(const QString &titulo, const QString &texto, const QString &que)
{
    const Modulo &m = modulo();
    Mensaje(MensajeAvisoAceptar, texto + QLatin1Char('\n') + que, titulo, m.TXT_Aceptar, m.TXT_Volver);
}

// What keeps KV-TMP from being made afresh: KV-TMP itself when it is not a
// folder of this user's, else the first entry still in it (a sub-folder
// left by an emulator), else KV-TMP.
QString EstorboKVTMP(const QString &kv)
{
    if (ClaseSinSeguir(kv) == ClaseEntrada::Ninguna || !EsDirectorioPropio(kv))
        return kv;
    const QStringList dentro =
        QDir(kv).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    return dentro.isEmpty() ? kv : kv + QLatin1Char('/') + dentro.first();
}

// Makes the emulator's folder the current one, shows the line first when
// the debug setting asks for it, runs it and waits. A shape that runs
// nothing ends as if it had run.
FinEspera Ejecutar(const LineaComando &linea, const QString &carpetaEXE, QWidget *dueno)
{
    if (!linea.ejecutar)
        return FinEspera::Terminado;
    const bool enCarpeta = !carpetaEXE.isEmpty() && QDir::setCurrent(carpetaEXE);
    if (modulo().ModoDepuracion == 1) {
        QPointer<QMessageBox> caja = new QMessageBox(
            QMessageBox::NoIcon, QApplication::applicationDisplayName(), linea.texto, QMessageBox::Ok, dueno);
        caja->setTextFormat(Qt::PlainText);
        caja->exec();
        delete caja.data();
    }
    return EjecutarYEsperar(linea.programa, linea.argumentos, enCarpeta ? carpetaEXE : QString()).fin;
}

// What one launch reads from the window before anything runs.
struct Seleccion {
    int sistema = -1;
    int columna = -1;
    int modo = -1;
    QString textoSistema;
    QString textoEmulador;
    QString textoRom;
};

// Steps from the removal of a left-over KV-TMP to the clean-up after the
// run. False when the wait was cut short because the program is quitting:
// then nothing more may be touched.
bool Lanzar(const Seleccion &sel, QWidget *dueno)
{
    Modulo &m = modulo();
    const QString temporal = Portada::DirectorioTemporal();
    if (!temporal.isEmpty())
        QuitarKVTMPSobrante(temporal);

    PiezasLanzamiento p;
    p.modo = sel.modo;
    p.rutaEXE = RutaCorta(Celda(m.EmuEXE, sel.sistema, sel.columna).mid(4));
    const QString carpetaEXE = CarpetaDeRuta(p.rutaEXE);
    const QString baseEXE = NombreBaseEXE(ArchivoDeRuta(p.rutaEXE));
    if (!baseEXE.isEmpty())
        m.NombreEXE = baseEXE;
    p.par1 = Celda(m.EmuPAR1, sel.sistema, sel.columna).mid(5);

    if (SoloEjecutable(sel.modo))
        return Ejecutar(ConstruirLineaComando(p), carpetaEXE, dueno) != FinEspera::Saliendo;

    // The entry stands for the first record it is the description of,
    // else it is the ROM's own name.
    const qsizetype registro = BuscarDescripcion(m.BDNombre, m.BDDescripcion, sel.textoRom);
    p.descrita = registro >= 0;
    const QString clave = p.descrita ? m.BDNombre.at(registro) : sel.textoRom;
    p.carpetaROM = RutaCorta(Celda(m.EmuROM, sel.sistema, sel.columna).mid(4));
    if (!p.carpetaROM.isEmpty()) {
        QString ruta = RutaCorta(p.carpetaROM + NombreRomLanzamiento(clave, p.descrita, sel.modo));
        while (ruta.size() > 1 && ruta.endsWith(QLatin1Char('/')))
            ruta.chop(1);
        p.archivoROM = ruta.isEmpty() || ruta == p.carpetaROM.chopped(1) ? QString() : ArchivoDeRuta(ruta);
    }
    if (p.archivoROM.isEmpty() && sel.modo >= 0 && sel.modo <= 3) {
        // The ROM is not there (gone since the list was built): the
        // emulator would get its folder or nothing in its place.
        AvisoNoLanzado(m.Msg_RomNoHallada0, m.Msg_RomNoHallada1,
                       NombreRomLanzamiento(clave, p.descrita, sel.modo));
        return true;
    }
    p.par2 = Celda(m.EmuPAR2, sel.sistema, sel.columna).mid(5);
    if (sel.modo == 2 || sel.modo == 3)
        p.romset = RomsetDe(p.archivoROM);
    p.neorage = EsNeoRage(sel.textoEmulador);
    BuscarParametros(m.DirectorioPrograma + QStringLiteral("Kelvan.rom"), EncabezadoParametrosCorto, clave,
                     sel.textoSistema, sel.textoEmulador, p.parametrosROM);

    if (sel.modo == 0 && TerminaEnZip(p.archivoROM)) {
        // The whole archive goes into an owner-only KV-TMP of this launch;
        // the first unpacked file with one of the system's extensions runs.
        if (temporal.isEmpty()) {
            AvisoNoLanzado(m.Msg_TMPBloqueado0, m.Msg_TMPBloqueado1, DirectorioTemporalPedido());
            return true;
        }
        const QString kv = temporal + NombreKVTMP;
        if (!CrearDirectorioPrivado(kv)) {
            AvisoNoLanzado(m.Msg_TMPBloqueado0, m.Msg_TMPBloqueado1, EstorboKVTMP(kv));
            return true;
        }
        const ResultadoZip zip = Descomprimir(p.carpetaROM + p.archivoROM, kv);
        int miembro = -1;
        QStringList nombres;
        if (!zip.fallo) {
            QStringList lineasEXT;
            for (int e = 0; e < MaxExtensiones; ++e) {
                const QString l = Celda(m.SisEXT, sel.sistema, e);
                if (l.isEmpty())
                    break;
                lineasEXT << l;
            }
            nombres = ArchivosDesempaquetados(kv);
            miembro = ElegirMiembro(nombres, lineasEXT);
        }
        FinEspera fin = FinEspera::Terminado;
        if (miembro >= 0) {
            p.rutaMiembro = kv + QLatin1Char('/') + nombres.at(miembro);
            fin = Ejecutar(ConstruirLineaComando(p), carpetaEXE, dueno);
        } else {
            AvisoZipSinRoms();
        }
        if (fin == FinEspera::Saliendo)
            return false;
        if (EsDirectorioPropio(kv))
            VaciarYQuitar(kv);
        return true;
    }

    if (sel.modo == 2) {
        // The archive is unpacked into a folder of the romset's name in the
        // emulator's folder; afterwards only what this launch unpacked goes,
        // and the folder only when this launch made it.
        if (!RomsetAdmisible(p.romset))
            return true;
        const QString carpetaSet = carpetaEXE + p.romset;
        bool hecha = false;
        ResultadoZip zip;
        if (!carpetaEXE.isEmpty()) {
            hecha = QDir().mkdir(carpetaSet);
            if (QFileInfo(carpetaSet).isDir()) {
                const QString archivo = p.carpetaROM + p.romset + QStringLiteral(".zip");
                const QString enDisco = RutaCorta(archivo);
                zip = Descomprimir(enDisco.isEmpty() ? archivo : enDisco, carpetaSet);
            }
        }
        const FinEspera fin = Ejecutar(ConstruirLineaComando(p), carpetaEXE, dueno);
        if (fin == FinEspera::Saliendo)
            return false;
        m.DirTrabajo = carpetaSet + QLatin1Char('/');
        for (const QString &nombre : zip.archivos) {
            m.EntradaDir = nombre;
            QFile::remove(m.DirTrabajo + nombre);
        }
        if (hecha)
            QDir().rmdir(carpetaSet);
        return true;
    }

    return Ejecutar(ConstruirLineaComando(p), carpetaEXE, dueno) != FinEspera::Saliendo;
}

} // namespace

QString Portada::DirectorioTemporal()
{
    return DirectorioTemporalSistema();
}

void Portada::GiroEspera()
{
    const Modulo &m = modulo();
    ColorInfo(TXT_Info, ColorNegro);
    if (Lista1->count() == 0)
        TXT_Info->setText(m.TXT_NingunaROM);
    LLena_INFO(true);
}

void Portada::Jugar()
{
    Modulo &m = modulo();
    if (Combo2->currentText().isEmpty())
        return;

    Seleccion sel;
    sel.sistema = Combo1->currentData().toInt();
    sel.columna = Combo2->currentData().toInt() + 1;
    m.TipoXDI = Celda(m.EmuXDI, sel.sistema, sel.columna).right(1);
    sel.modo = DigitoLanzamiento(m.TipoXDI);
    if (!SoloEjecutable(sel.modo) && Lista1->count() == 0)
        return;

    ColorInfo(TXT_Info, ColorCargando);
    TXT_Info->setText(Mayusculas(m.TXT_Cargando));
    TXT_Info->repaint();

    QListWidgetItem *actual = Lista1->currentItem();
    const bool seleccionada = actual != nullptr;
    const QString recordada = seleccionada ? actual->text() : QString();
    sel.textoRom = recordada;
    sel.textoSistema = Combo1->currentText();
    sel.textoEmulador = Combo2->currentText();

    // The turns of every normal wait rewrite this window's information
    // line, unless something else already looks after them.
    PortadaDelGiro() = this;
    if (!AlGirar) {
        AlGirar = [] {
            if (Portada *p = PortadaDelGiro())
                p->GiroEspera();
        };
    }

    QPointer<Portada> yo(this);
    if (!Lanzar(sel, this) || !yo)
        return;

    ColorInfo(TXT_Info, ColorTextoVentana);
    // The list may have been rebuilt during the wait: the remembered entry
    // is selected again only when it is still there.
    for (int i = 0; seleccionada && i < Lista1->count(); ++i) {
        if (Lista1->item(i)->text() == recordada) {
            SeleccionarRom(i);
            break;
        }
    }
    if (!yo)
        return;
    Lista1->setFocus();
    if (Lista1->count() == 0)
        TXT_Info->setText(m.TXT_NingunaROM);
}
