#include "core/Lanzamiento.h"

#include "core/BaseDatosRom.h"
#include "core/Ejecutar.h"
#include "core/InfoRom.h"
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
#include <QRegularExpression>
#include <QScopeGuard>

#include <algorithm>
#include <vector>

namespace {

// The unpacking folder of a zipped ROM under the temporary folder.
const QString NombreKVTMP = QStringLiteral("KV-TMP");
// While a launch of another copy of the program holds KV-TMP, a launch
// unpacks into a folder of its own beside it: this name and six letters or
// digits.
const QString PrefijoCarpetaPropia = QStringLiteral("KV-TMP-");

// The unpacking folders that this copy's launches hold while they run.
std::vector<const CerrojoCarpeta *> &CerrojosTomados()
{
    static std::vector<const CerrojoCarpeta *> cerrojos;
    return cerrojos;
}

// Whether `carpeta` is the unpacking folder of a launch of this copy that
// is still running (one that a launch nested in its wait finds).
bool TomadaPorEstaCopia(const QString &carpeta)
{
    const std::vector<const CerrojoCarpeta *> &cerrojos = CerrojosTomados();
    return std::any_of(cerrojos.cbegin(), cerrojos.cend(),
                       [&](const CerrojoCarpeta *c) { return c->EstaEn(carpeta); });
}

void HacerPrivada(const QString &carpeta)
{
    QFile::setPermissions(carpeta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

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

// Empties and removes `carpeta`, an unpacking folder that an interrupted
// launch left, unless a running launch (of any copy) holds it. Its lock is
// held throughout.
void QuitarSiNadieLaTiene(const QString &carpeta)
{
    CerrojoCarpeta cerrojo;
    CerrojoCarpeta::Toma toma = cerrojo.Tomar(carpeta);
    if (toma == CerrojoCarpeta::Toma::Ajeno && EsDirectorioPropio(carpeta)) {
        // A folder of this user's that cannot even be read.
        HacerPrivada(carpeta);
        toma = cerrojo.Tomar(carpeta);
    }
    if (toma != CerrojoCarpeta::Toma::Tomado)
        return;
    // Our own folder is owner-only; make sure its entries can go.
    HacerPrivada(carpeta);
    VaciarYQuitar(carpeta);
}

// Removes what interrupted launches left under `temporal`: KV-TMP when it
// is a folder (not a link) of this user, and the folders of their own
// beside it, each named as a launch names it, owner-only, of this user
// (not a link). A folder a running launch of another copy holds stays. A
// KV-TMP that a launch of this copy holds goes as any left-over: the
// launch nested in its wait takes its place.
void QuitarSobrantes(const QString &temporal)
{
    const QString kv = temporal + NombreKVTMP;
    if (TomadaPorEstaCopia(kv)) {
        HacerPrivada(kv);
        VaciarYQuitar(kv);
    } else if (ClaseSinSeguir(kv) != ClaseEntrada::Ninguna) {
        QuitarSiNadieLaTiene(kv);
    }

    static const QRegularExpression propia(QStringLiteral("^KV-TMP-[A-Za-z0-9]{6}$"));
    const QStringList nombres = QDir(temporal).entryList(
        {PrefijoCarpetaPropia + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoSymLinks
                                                       | QDir::NoDotAndDotDot | QDir::CaseSensitive);
    for (const QString &nombre : nombres)
        if (propia.match(nombre).hasMatch() && EsDirectorioPrivado(temporal + nombre))
            QuitarSiNadieLaTiene(temporal + nombre);
}

// The unpacked files of the unpacking folder in listing order, as the
// member choice sees them: plain files only, no hidden ones.
QStringList ArchivosDesempaquetados(const QString &carpeta)
{
    QStringList nombres =
        QDir(carpeta).entryList(QDir::Files | QDir::NoSymLinks | QDir::NoDotAndDotDot, QDir::Name);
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
// the debug setting asks for it, runs it and waits, closing the finished
// window titled `tituloFinal`; the emulator holds `cerrojo` (when there is
// one) as long as it runs. A shape that runs nothing ends as if it had run.
FinEspera Ejecutar(const LineaComando &linea, const QString &carpetaEXE, const QString &tituloFinal,
                   Interlocutor &quien, const CerrojoCarpeta *cerrojo)
{
    if (!linea.ejecutar)
        return FinEspera::Terminado;
    const bool enCarpeta = !carpetaEXE.isEmpty() && QDir::setCurrent(carpetaEXE);
    if (modulo().ModoDepuracion == 1)
        quien.MostrarLinea(linea.texto);
    return EjecutarYEsperar(linea.programa, linea.argumentos, enCarpeta ? carpetaEXE : QString(), tituloFinal,
                            &quien, cerrojo)
        .fin;
}

// Runs the command line of the pieces from the emulator's folder; the
// finished window sought is the executable's. The emulator holds the lock
// on its unpacking folder (`cerrojo`, when there is one) too, so that the
// folder stays held while it runs even when this copy ends first. False
// when the program is quitting.
bool Correr(const PiezasLanzamiento &p, Interlocutor &quien, const CerrojoCarpeta *cerrojo = nullptr)
{
    const QString titulo = TituloVentanaFinal(NombreBaseEXE(ArchivoDeRuta(p.rutaEXE)));
    return Ejecutar(ConstruirLineaComando(p), CarpetaDeRuta(p.rutaEXE), titulo, quien, cerrojo)
           != FinEspera::Saliendo;
}

// The pieces that every shape has: the mode, the executable and PAR1. The
// executable's base name is noted in `NombreEXE`, for the waits that look
// for the last program launched (a missing executable leaves it as it
// was).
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
// listed in capitals) is matched to the disk ignoring case, a record's file
// in the listing of the list on show first.
QString ArchivoEnCarpetaRom(const QString &carpetaROM, const QString &nombre, bool descrita,
                            const PeticionLanzamiento &sel)
{
    QString ruta;
    if (sel.modo == 1) {
        ruta = RutaCorta(carpetaROM + nombre);
    } else if (descrita) {
        const Modulo &m = modulo();
        ruta = RutaRegistroEnCarpeta(carpetaROM, nombre, sel.carpetaListado, m.ArchOrig, m.ArchMay);
    } else if (QFileInfo::exists(carpetaROM + nombre)) {
        ruta = carpetaROM + nombre;
    }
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
                                           p.descrita, sel);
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

// A new owner-only folder of this launch's own under `temporal`, locked
// by `cerrojo`; empty when none can be made.
QString CarpetaPropia(const QString &temporal, CerrojoCarpeta &cerrojo)
{
    for (int intento = 0; intento < 3; ++intento) {
        const QString carpeta = CrearDirectorioPrivadoNuevo(temporal + PrefijoCarpetaPropia);
        if (carpeta.isEmpty())
            break;
        // Until it is locked, another copy may take it for a left-over.
        if (cerrojo.Tomar(carpeta) == CerrojoCarpeta::Toma::Tomado)
            return carpeta;
    }
    return QString();
}

// The folder this launch unpacks into, locked by `cerrojo` for as long as
// the launch runs: KV-TMP under `temporal`, made afresh (or found empty),
// or a folder of the launch's own beside it while a launch of another copy
// holds KV-TMP. Empty, with what is in the way in `estorbo`, when neither
// can be had.
QString CarpetaDeDesempaquetado(const QString &temporal, CerrojoCarpeta &cerrojo, QString &estorbo)
{
    const QString kv = temporal + NombreKVTMP;
    for (int intento = 0; intento < 3; ++intento) {
        const bool hecha = CrearDirectorioPrivado(kv);
        // What this copy's own launch left there could not go.
        if (!hecha && TomadaPorEstaCopia(kv))
            break;
        if (hecha && PruebaKVTMPSinCerrojo)
            PruebaKVTMPSinCerrojo(kv);
        const CerrojoCarpeta::Toma toma = cerrojo.Tomar(kv);
        if (toma == CerrojoCarpeta::Toma::Ocupado) {
            const QString propia = CarpetaPropia(temporal, cerrojo);
            if (propia.isEmpty())
                estorbo = temporal.chopped(1);
            return propia;
        }
        // Removed or replaced before it was locked: another copy's launch
        // took it for a left-over. It is made afresh.
        if (toma == CerrojoCarpeta::Toma::Cambiado
            || (toma == CerrojoCarpeta::Toma::Ajeno && ClaseSinSeguir(kv) == ClaseEntrada::Ninguna))
            continue;
        if (toma == CerrojoCarpeta::Toma::Ajeno)
            break;
        const bool vacia =
            QDir(kv).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        if (hecha || vacia) {
            HacerPrivada(kv);
            return kv;
        }
        cerrojo.Soltar();
        break;
    }
    estorbo = EstorboKVTMP(kv);
    return QString();
}

// Mode 0 with a zipped ROM: the whole archive goes into an owner-only
// folder of this launch under `temporal` (KV-TMP, or one of its own); the
// first unpacked file with one of the system's extensions runs, and the
// folder goes afterwards, as long as it is still the one this launch holds.
// False when the program is quitting.
bool LanzarZipEnKVTMP(const PeticionLanzamiento &sel, PiezasLanzamiento &p, const QString &temporal,
                      Interlocutor &quien)
{
    const Modulo &m = modulo();
    if (temporal.isEmpty()) {
        quien.Avisar(m.Msg_TMPBloqueado0, m.Msg_TMPBloqueado1, DirectorioTemporalPedido());
        return true;
    }
    CerrojoCarpeta cerrojo;
    QString estorbo;
    const QString carpeta = CarpetaDeDesempaquetado(temporal, cerrojo, estorbo);
    if (carpeta.isEmpty()) {
        quien.Avisar(m.Msg_TMPBloqueado0, m.Msg_TMPBloqueado1, estorbo);
        return true;
    }
    CerrojosTomados().push_back(&cerrojo);
    const auto soltar = qScopeGuard([&cerrojo] { std::erase(CerrojosTomados(), &cerrojo); });

    const ResultadoZip zip = Descomprimir(p.carpetaROM + p.archivoROM, carpeta, &quien);
    int miembro = -1;
    QStringList nombres;
    if (!zip.fallo) {
        const QStringList lineasEXT = LineasEXTDelSistema(sel.sistema);
        nombres = ArchivosDesempaquetados(carpeta);
        miembro = ElegirMiembro(nombres, lineasEXT);
    }
    bool seguir = true;
    if (miembro >= 0) {
        p.rutaMiembro = carpeta + QLatin1Char('/') + nombres.at(miembro);
        seguir = Correr(p, quien, &cerrojo);
    } else {
        quien.Avisar(m.Msg_ZipSinRoms0, m.Msg_ZipSinRoms1, QString());
    }
    if (!seguir)
        return false;
    // A launch nested in the wait may have removed it (and made another).
    if (cerrojo.EstaEn(carpeta))
        VaciarYQuitar(carpeta);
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
        QuitarSobrantes(temporal);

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
