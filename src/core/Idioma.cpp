#include "core/Idioma.h"

#include "core/Modulo.h"
#include "core/Texto.h"
#include "platform/Archivos.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <vector>

namespace {

#define CLAVE(nombre, portada)                                                                               \
    ClaveIdioma                                                                                              \
    {                                                                                                        \
        QStringView(u"" #nombre), &Modulo::nombre, portada                                                   \
    }

const ClaveIdioma Claves[] = {
    // Captions of the main window.
    CLAVE(TXT_Describir, true),
    CLAVE(TXT_Borrar, true),
    CLAVE(TXT_VerAyuda, true),
    CLAVE(TXT_VerConfig, true),
    CLAVE(TXT_Configurar, true),
    CLAVE(TXT_Opciones, true),
    CLAVE(TXT_Utilidades, true),
    CLAVE(TXT_Ayuda, true),
    CLAVE(TXT_AcercaDe, true),
    CLAVE(Menu_Describir, true),
    CLAVE(Menu_Borrar, true),
    CLAVE(Menu_Parametros, true),
    // Main window states and common captions.
    CLAVE(TXT_Grabar, false),
    CLAVE(TXT_Volver, false),
    CLAVE(TXT_Aceptar, false),
    CLAVE(TXT_NingunaROM, false),
    CLAVE(TXT_Cargando, false),
    CLAVE(TXT_BaseDeDatos, false),
    CLAVE(TXT_EmuNoSelec, false),
    CLAVE(TXT_Directorios, false),
    CLAVE(TXT_Jugar, false),
    CLAVE(TXT_Cargar, false),
    CLAVE(TXT_Leyendo, false),
    CLAVE(TXT_Añadiendo, false),
    // Configuration step 1.
    CLAVE(TXT_TituloCFG1, false),
    CLAVE(TXT_Escoge, false),
    CLAVE(TXT_Sistemas, false),
    CLAVE(TXT_Emuladores, false),
    CLAVE(TXT_Sevaaañadir, false),
    CLAVE(TXT_Añadir, false),
    CLAVE(TXT_Extensiones, false),
    CLAVE(TXT_Leyenda, false),
    // Configuration step 2 and the browse dialog.
    CLAVE(TXT_TituloCFG2, false),
    CLAVE(TXT_Examinar, false),
    CLAVE(TXT_CFGDe, false),
    CLAVE(TXT_CFGGeneral, false),
    CLAVE(TXT_EXE, false),
    CLAVE(TXT_ROM, false),
    CLAVE(TXT_IMG, false),
    CLAVE(TXT_PAR, false),
    CLAVE(TXT_Especial, false),
    CLAVE(TXT_1DIR, false),
    CLAVE(TXT_Comp, false),
    CLAVE(TXT_AutoComp, false),
    CLAVE(TXT_AvisoTipo0, false),
    CLAVE(TXT_AvisoTipo1, false),
    CLAVE(TXT_AvisoNuevo, false),
    CLAVE(TXT_SoloEXE, false),
    // Options dialog.
    CLAVE(TXT_TituloOp1, false),
    CLAVE(TXT_Editor, false),
    CLAVE(TXT_EditorDOS, false),
    CLAVE(TXT_EditorWIN, false),
    CLAVE(TXT_Idioma, false),
    CLAVE(TXT_InfoLNG, false),
    CLAVE(TXT_EditarLNG, false),
    CLAVE(Boton_CFGAv, false),
    // Advanced options.
    CLAVE(TXT_TituloOp2, false),
    CLAVE(TXT_Guardar, false),
    CLAVE(TXT_GuardarAviso, false),
    CLAVE(TXT_Filtros, false),
    CLAVE(TXT_FinDOS, false),
    CLAVE(TXT_FinDOSAviso, false),
    CLAVE(TXT_Si, false),
    CLAVE(TXT_No, false),
    // Utilities.
    CLAVE(TXT_TituloUtil, false),
    CLAVE(TXT_Convertir, false),
    // Messages.
    CLAVE(Msg_BorrarEmu0, false),
    CLAVE(Msg_BorrarEmu1, false),
    CLAVE(Msg_BorrarSis0, false),
    CLAVE(Msg_BorrarSis1, false),
    CLAVE(Msg_AñadirEmu0, false),
    CLAVE(Msg_AñadirEmu1, false),
    CLAVE(Msg_AñadirSis0, false),
    CLAVE(Msg_AñadirSis1, false),
    CLAVE(Msg_NuevaWWW0, false),
    CLAVE(Msg_NuevaWWW1, false),
    CLAVE(Msg_NuevaWWWROMS0, false),
    CLAVE(Msg_NuevaWWWROMS1, false),
    CLAVE(Msg_EmuYaAñadido0, false),
    CLAVE(Msg_EmuYaAñadido1, false),
    CLAVE(Msg_SisYaAñadido0, false),
    CLAVE(Msg_SisYaAñadido1, false),
    CLAVE(Msg_EmuNoWeb0, false),
    CLAVE(Msg_EmuNoWeb1, false),
    CLAVE(Msg_SisNoWeb0, false),
    CLAVE(Msg_SisNoWeb1, false),
    CLAVE(Msg_Parametros0, false),
    CLAVE(Msg_Parametros1, false),
    CLAVE(Msg_ZipSinRoms0, false),
    CLAVE(Msg_ZipSinRoms1, false),
    CLAVE(Msg_NoEXE0, false),
    CLAVE(Msg_NoEXE1, false),
    CLAVE(Msg_NoDIR0, false),
    CLAVE(Msg_NoDIR1, false),
    CLAVE(Msg_Casillas0, false),
    CLAVE(Msg_Casillas1, false),
    CLAVE(Msg_NingunaROM0, false),
    CLAVE(Msg_NingunaROM1, false),
    CLAVE(Msg_CFGGrabada0, false),
    CLAVE(Msg_CFGGrabada1, false),
    CLAVE(Msg_SinCambios0, false),
    CLAVE(Msg_SinCambios1, false),
    CLAVE(Msg_GrabacionOK0, false),
    CLAVE(Msg_GrabacionOK1, false),
    CLAVE(Msg_NingunPCX0, false),
    CLAVE(Msg_NingunPCX1, false),
    CLAVE(Msg_NoEmuLD0, false),
    CLAVE(Msg_NoEmuLD1, false),
    CLAVE(Msg_EXT0, false),
    CLAVE(Msg_EXT1, false),
    CLAVE(Msg_YaAñadido0, false),
    CLAVE(Msg_YaAñadido1, false),
    CLAVE(Msg_Descripcion0, false),
    CLAVE(Msg_Descripcion1, false),
    CLAVE(Msg_ArchGrande0, false),
    CLAVE(Msg_ArchGrande1, false),
    CLAVE(Msg_AyudaNoEnc0, false),
    CLAVE(Msg_AyudaNoEnc1, false),
    CLAVE(Msg_CFGNoEnc0, false),
    CLAVE(Msg_CFGNoEnc1, false),
    CLAVE(Msg_IMGTransXX, false),
    CLAVE(Msg_IMGTrans1I, false),
    CLAVE(Msg_IMGTrans1D, false),
    CLAVE(Msg_IMGTransMI, false),
    CLAVE(Msg_IMGTransMD, false),
    CLAVE(Msg_NoDiscoX0, false),
    CLAVE(Msg_NoDiscoI1, false),
    CLAVE(Msg_NoDiscoD1, false),
    // Added keys: the catalogue-over-limits notice.
    CLAVE(Msg_Limites0, false),
    CLAVE(Msg_Limites1, false),
    // Added keys: refusals and failures of the ROM database edits and the ROM delete.
    CLAVE(Msg_BDComillas0, false),
    CLAVE(Msg_BDComillas1, false),
    CLAVE(Msg_BDSinSeccion0, false),
    CLAVE(Msg_BDSinSeccion1, false),
    CLAVE(Msg_BDNoGrabada0, false),
    CLAVE(Msg_BDNoGrabada1, false),
    CLAVE(Msg_RomNoValida0, false),
    CLAVE(Msg_RomNoValida1, false),
    CLAVE(Msg_CfgNoGrabada0, false),
    CLAVE(Msg_CfgNoGrabada1, false),
    CLAVE(Msg_IdiomaMal0, false),
    CLAVE(Msg_IdiomaMal1, false),
    CLAVE(Msg_WebNoValida0, false),
    CLAVE(Msg_WebNoValida1, false),
    CLAVE(Msg_CatNoGrabado0, false),
    CLAVE(Msg_CatNoGrabado1, false),
    CLAVE(Msg_NombreNoAdm0, false),
    CLAVE(Msg_NombreNoAdm1, false),
    CLAVE(Msg_SinSitio0, false),
    CLAVE(Msg_SinSitio1, false),
    CLAVE(Msg_BDNombreVacio0, false),
    CLAVE(Msg_BDNombreVacio1, false),
    CLAVE(Msg_TextoNoAdm0, false),
    CLAVE(Msg_TextoNoAdm1, false),
    // Added keys: failures of the trash and of the desktop's programs.
    CLAVE(Msg_NoPapelera0, false),
    CLAVE(Msg_NoPapelera1, false),
    CLAVE(Msg_NoAbierto0, false),
    CLAVE(Msg_NoAbierto1, false),
    CLAVE(Msg_NoCarpeta0, false),
    CLAVE(Msg_NoCarpeta1, false),
    CLAVE(Msg_NoArranca0, false),
    CLAVE(Msg_NoArranca1, false),
    CLAVE(Msg_NombreNoUTF80, false),
    CLAVE(Msg_NombreNoUTF81, false),
    CLAVE(Msg_RomNoHallada0, false),
    CLAVE(Msg_RomNoHallada1, false),
    CLAVE(Msg_TMPBloqueado0, false),
    CLAVE(Msg_TMPBloqueado1, false),
};

#undef CLAVE

// Index of each dot-filled key in Claves.
const QHash<QString, int> &IndicePorClave()
{
    static const QHash<QString, int> indice = [] {
        QHash<QString, int> h;
        for (int i = 0; i < int(std::size(Claves)); ++i)
            h.insert(ClaveRellena(Claves[i].Clave), i);
        return h;
    }();
    return indice;
}

void Fallar(QString *error, int *numero, int n, const QString &texto)
{
    if (error)
        *error = texto;
    if (numero)
        *numero = n;
}

// The text of a text line: without its first 20 characters and its last one.
QString TextoDeLinea(const QString &linea)
{
    return linea.size() > 20 ? linea.mid(20, linea.size() - 21) : QString();
}

bool TerminaEnLng(const QString &nombre)
{
    return Mayusculas(nombre.right(4)) == QLatin1String(".LNG");
}

} // namespace

std::span<const ClaveIdioma> ClavesIdioma()
{
    return std::span<const ClaveIdioma>(Claves);
}

QString ClaveRellena(QStringView clave)
{
    QString r = clave.toString();
    if (r.size() < LongitudClaveIdioma)
        r += QString(LongitudClaveIdioma - r.size(), QLatin1Char('.'));
    return r;
}

bool CargarIdioma(const QString &ruta, Modulo &m, QString *error, int *numero)
{
    if (numero)
        *numero = IdiomaCorrecto;
    QStringList lineas;
    if (ruta.isEmpty() || !QFileInfo(ruta).isFile() || !LeerLineas(ruta, lineas)) {
        Fallar(error, numero, ErrIdiomaNoSeLee, QStringLiteral("cannot read the language file ") + ruta);
        return false;
    }

    const QHash<QString, int> &indice = IndicePorClave();
    std::vector<int> linea(std::size(Claves), -1); // last line of each key
    for (qsizetype n = 0; n < lineas.size(); ++n) {
        const QString &l = lineas[n];
        if (l.startsWith(QLatin1Char('\'')))
            continue;
        if (l.size() <= 20) {
            Fallar(error, numero, ErrIdiomaLinea,
                   QStringLiteral("line %1 of %2 is too short").arg(n + 1).arg(ruta));
            return false;
        }
        const auto i = indice.constFind(l.left(LongitudClaveIdioma));
        if (i != indice.constEnd())
            linea[*i] = int(n);
    }

    for (std::size_t i = 0; i < std::size(Claves); ++i)
        if (linea[i] >= 0)
            m.*(Claves[i].Texto) = TextoDeLinea(lineas[linea[i]]);
    return true;
}

bool CargarTextos(Modulo &m, int *numero)
{
    return CargarIdioma(RutaIdioma(m.DirectorioPrograma, m.ArchivoIdioma), m, nullptr, numero);
}

QString RutaIdioma(const QString &directorioPrograma, const QString &archivo)
{
    if (archivo.isEmpty())
        return QString();
    const QString ruta = RutaCorta(directorioPrograma + CarpetaIdiomas + QLatin1Char('/') + archivo);
    if (ruta.isEmpty() || !QFileInfo(ruta).isFile())
        return QString();
    return ruta;
}

QString DescripcionIdioma(const QString &ruta)
{
    QStringList lineas;
    if (!LeerLineas(ruta, lineas))
        return QString();
    for (const QString &l : lineas)
        if (l.left(11) == QLatin1String("TXT_InfoLNG"))
            return TextoDeLinea(l);
    return QString();
}

QList<ArchivoIdiomaListado> ListarIdiomas(const QString &directorioPrograma, int maximo, bool conDescripcion)
{
    QList<ArchivoIdiomaListado> lista;
    QString carpeta = RutaCorta(directorioPrograma + CarpetaIdiomas);
    if (carpeta.isEmpty() || !QFileInfo(carpeta).isDir())
        return lista;
    if (!carpeta.endsWith(QLatin1Char('/')))
        carpeta += QLatin1Char('/');

    QStringList nombres;
    for (const QString &n : QDir(carpeta).entryList(QDir::Files))
        if (TerminaEnLng(n))
            nombres << n;
    OrdenarListado(nombres);

    for (const QString &n : nombres) {
        if (lista.size() >= maximo)
            break;
        ArchivoIdiomaListado a;
        a.Nombre = Mayusculas(n);
        a.Ruta = carpeta + n;
        if (conDescripcion)
            a.Descripcion = DescripcionIdioma(a.Ruta);
        lista << a;
    }
    return lista;
}
