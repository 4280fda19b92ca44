#include "core/Lanzamiento.h"

#include "core/BaseDatosRom.h"
#include "core/Ejecutar.h"
#include "core/Interlocutor.h"
#include "core/LineaComando.h"
#include "core/Modulo.h"
#include "core/Texto.h"
#include "core/Zip.h"
#include "platform/Archivos.h"
#include "platform/ArchivoSeguro.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The unpacking folder of a zipped ROM under the temporary folder.
const QString NombreKVTMP = QStringLiteral("KV-TMP");

// Removes every entry of `carpeta` that is not a folder (hidden ones and
// links included; a link is removed, never followed), then the folder
// itself, which stays when a sub-folder is left in it.
void VaciarYQuitar(const QString &carpeta)
{
    const QStringList entradas = QDir(carpeta).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &e : entradas) {
        const QString ruta = carpeta + QLatin1Char('/') + e;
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
    QStringList nombres =
        QDir(kv).entryList(QDir::Files | QDir::NoSymLinks | QDir::NoDotAndDotDot, QDir::Name);
    OrdenarListado(nombres);
    return nombres;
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
FinEspera Ejecutar(const LineaComando &linea, const QString &carpetaEXE, Interlocutor &quien)
{
    if (!linea.ejecutar)
        return FinEspera::Terminado;
    const bool enCarpeta = !carpetaEXE.isEmpty() && QDir::setCurrent(carpetaEXE);
    if (modulo().ModoDepuracion == 1)
        quien.MostrarLinea(linea.texto);
    return EjecutarYEsperar(linea.programa, linea.argumentos, enCarpeta ? carpetaEXE : QString(),
                            TituloVentanaFinal(), &quien)
        .fin;
}

// Runs the command line of the pieces from the emulator's folder. False
// when the program is quitting.
bool Correr(const PiezasLanzamiento &p, Interlocutor &quien)
{
    return Ejecutar(ConstruirLineaComando(p), CarpetaDeRuta(p.rutaEXE), quien) != FinEspera::Saliendo;
}

// The pieces that every shape has: the mode, the executable and PAR1. The
// executable's base name becomes `NombreEXE` (an executable without one
// leaves it as it was).
PiezasLanzamiento PiezasDelEmulador(const PeticionLanzamiento &sel)
{
    Modulo &m = modulo();
    PiezasLanzamiento p;
    p.modo = sel.modo;
    p.rutaEXE = RutaCorta(ValorDeLinea(Celda(m.EmuEXE, sel.sistema, sel.columna), u"EXE"));
    const QString baseEXE = NombreBaseEXE(ArchivoDeRuta(p.rutaEXE));
    if (!baseEXE.isEmpty())
        m.NombreEXE = baseEXE;
    p.par1 = ValorDeLinea(Celda(m.EmuPAR1, sel.sistema, sel.columna), u"PAR1");
    return p;
}

// The name in `carpetaROM` of the ROM named `nombre`, empty when it is not
// there. Only an entry of the ROM folder itself counts. A file listed under
// its own name is that very file; a record's name (and a game's folder,
// listed in capitals) is matched to the disk ignoring case.
QString ArchivoEnCarpetaRom(const QString &carpetaROM, const QString &nombre, bool descrita, int modo)
{
    QString ruta;
    if (descrita || modo == 1)
        ruta = RutaCorta(carpetaROM + nombre);
    else if (QFileInfo::exists(carpetaROM + nombre))
        ruta = carpetaROM + nombre;
    while (ruta.size() > 1 && ruta.endsWith(QLatin1Char('/')))
        ruta.chop(1);
    return ruta.isEmpty() || ruta == carpetaROM.chopped(1) ? QString() : ArchivoDeRuta(ruta);
}

// The pieces of a shape with a ROM: the ROM folder and file, PAR2, the
// romset and the ROM's own parameters. False, after the notice, when the
// ROM is not there (gone since the list was built): the emulator would get
// its folder or nothing in its place.
bool PiezasDeLaRom(const PeticionLanzamiento &sel, PiezasLanzamiento &p, Interlocutor &quien)
{
    const Modulo &m = modulo();
    // The entry stands for the first record it is the description of,
    // else it is the ROM's own name.
    const qsizetype registro = BuscarDescripcion(m.BD, sel.textoRom);
    p.descrita = registro >= 0;
    const QString clave = p.descrita ? m.BD.BDNombre.at(registro) : sel.textoRom;
    p.carpetaROM = RutaCorta(ValorDeLinea(Celda(m.EmuROM, sel.sistema, sel.columna), u"ROM"));
    if (!p.carpetaROM.isEmpty() && NombreRomAdmisible(clave))
        p.archivoROM = ArchivoEnCarpetaRom(p.carpetaROM, NombreRomLanzamiento(clave, p.descrita, sel.modo),
                                           p.descrita, sel.modo);
    if (p.archivoROM.isEmpty() && sel.modo >= 0 && sel.modo <= 3) {
        quien.Avisar(m.Msg_RomNoHallada0, m.Msg_RomNoHallada1,
                     NombreRomLanzamiento(clave, p.descrita, sel.modo));
        return false;
    }
    p.par2 = ValorDeLinea(Celda(m.EmuPAR2, sel.sistema, sel.columna), u"PAR2");
    if (sel.modo == 2 || sel.modo == 3)
        p.romset = RomsetDe(p.archivoROM);
    p.neorage = EsNeoRage(sel.textoEmulador);
    BuscarParametros(m.DirectorioPrograma + QStringLiteral("Kelvan.rom"), EncabezadoParametrosCorto, clave,
                     sel.textoSistema, sel.textoEmulador, p.parametrosROM);
    return true;
}

// The system's extension lines ("*.SMC"...), up to the first empty one.
QStringList LineasEXTDelSistema(int sistema)
{
    const Modulo &m = modulo();
    QStringList lineas;
    for (int e = 0; e < MaxExtensiones; ++e) {
        const QString l = Celda(m.SisEXT, sistema, e);
        if (l.isEmpty())
            break;
        lineas << l;
    }
    return lineas;
}

// Mode 0 with a zipped ROM: the whole archive goes into an owner-only
// KV-TMP of this launch under `temporal`; the first unpacked file with one
// of the system's extensions runs, and KV-TMP goes afterwards. False when
// the program is quitting.
bool LanzarZipEnKVTMP(const PeticionLanzamiento &sel, PiezasLanzamiento &p, const QString &temporal,
                      Interlocutor &quien)
{
    const Modulo &m = modulo();
    if (temporal.isEmpty()) {
        quien.Avisar(m.Msg_TMPBloqueado0, m.Msg_TMPBloqueado1, DirectorioTemporalPedido());
        return true;
    }
    const QString kv = temporal + NombreKVTMP;
    if (!CrearDirectorioPrivado(kv)) {
        quien.Avisar(m.Msg_TMPBloqueado0, m.Msg_TMPBloqueado1, EstorboKVTMP(kv));
        return true;
    }
    const ResultadoZip zip = Descomprimir(p.carpetaROM + p.archivoROM, kv, &quien);
    int miembro = -1;
    QStringList nombres;
    if (!zip.fallo) {
        const QStringList lineasEXT = LineasEXTDelSistema(sel.sistema);
        nombres = ArchivosDesempaquetados(kv);
        miembro = ElegirMiembro(nombres, lineasEXT);
    }
    bool seguir = true;
    if (miembro >= 0) {
        p.rutaMiembro = kv + QLatin1Char('/') + nombres.at(miembro);
        seguir = Correr(p, quien);
    } else {
        quien.Avisar(m.Msg_ZipSinRoms0, m.Msg_ZipSinRoms1, QString());
    }
    if (!seguir)
        return false;
    if (EsDirectorioPropio(kv))
        VaciarYQuitar(kv);
    return true;
}

// Mode 2: the archive is unpacked into a folder of the romset's name in the
// emulator's folder; afterwards only what this launch unpacked goes, and
// the folder only when this launch made it. False when the program is
// quitting.
bool LanzarRomset(const PiezasLanzamiento &p, Interlocutor &quien)
{
    if (!RomsetAdmisible(p.romset))
        return true;
    const QString carpetaEXE = CarpetaDeRuta(p.rutaEXE);
    const QString carpetaSet = carpetaEXE + p.romset;
    bool hecha = false;
    ResultadoZip zip;
    if (!carpetaEXE.isEmpty()) {
        hecha = QDir().mkdir(carpetaSet);
        // Nothing is unpacked through a link in the romset's place, nor
        // into someone else's folder (nor deleted there afterwards).
        const ClaseEntrada clase = ClaseSinSeguir(carpetaSet);
        if (clase == ClaseEntrada::Enlace
            || (clase == ClaseEntrada::Carpeta && !EsDirectorioPropio(carpetaSet))) {
            const Modulo &m = modulo();
            quien.Avisar(m.Msg_SetAjeno0, m.Msg_SetAjeno1, carpetaSet);
            return true;
        }
        if (clase == ClaseEntrada::Carpeta) {
            // The archive listed is the one unpacked, never its case twin.
            QString archivo = p.carpetaROM + p.archivoROM;
            if (!TerminaEnZip(p.archivoROM)) {
                archivo = p.carpetaROM + p.romset + QStringLiteral(".zip");
                const QString enDisco = RutaCorta(archivo);
                if (!enDisco.isEmpty())
                    archivo = enDisco;
            }
            zip = Descomprimir(archivo, carpetaSet, &quien);
        }
    }
    if (!Correr(p, quien))
        return false;
    // The folder may have been swapped for a link during the run.
    if (!EsDirectorioPropio(carpetaSet))
        return true;
    for (const QString &nombre : zip.archivos)
        QFile::remove(carpetaSet + QLatin1Char('/') + nombre);
    if (hecha)
        QDir().rmdir(carpetaSet);
    return true;
}

} // namespace

bool Lanzar(const PeticionLanzamiento &sel, Interlocutor &quien)
{
    const QString temporal = DirectorioTemporalSistema();
    if (!temporal.isEmpty())
        QuitarKVTMPSobrante(temporal);

    PiezasLanzamiento p = PiezasDelEmulador(sel);
    if (SoloEjecutable(sel.modo))
        return Correr(p, quien);
    if (!PiezasDeLaRom(sel, p, quien))
        return true;
    if (sel.modo == 0 && TerminaEnZip(p.archivoROM))
        return LanzarZipEnKVTMP(sel, p, temporal, quien);
    if (sel.modo == 2)
        return LanzarRomset(p, quien);
    return Correr(p, quien);
}
