// The settings file Kelvan.cfg: the read by line position and the
// anchor-and-resume rewrite of every setting writer.
//
// Properties: a failed read leaves the settings in memory as they were; a
// failed rewrite leaves the file byte for byte as it was; a rewrite changes
// only the lines between its anchor and its resume line, both found between
// [General] and [Filters], and every other line keeps its bytes; a value
// written where the reader looks for it reads back as written, and every
// other setting as before.
#include "AyudaFuzz.h"

#include "core/Configuracion.h"
#include "core/Modulo.h"
#include "core/Texto.h"

namespace {

// The settings the reader fills.
struct Ajustes {
    int UltimoSis, UltimoEmu, GuardarUltimos, TipoEditor, ModoDepuracion;
    QString TituloFinDOS, ArchivoIdioma, FiltrosCSV;
    ListaTextos<MaxFiltros> Filtros;

    explicit Ajustes(const Modulo &m)
        : UltimoSis(m.UltimoSis), UltimoEmu(m.UltimoEmu), GuardarUltimos(m.GuardarUltimos),
          TipoEditor(m.TipoEditor), ModoDepuracion(m.ModoDepuracion), TituloFinDOS(m.TituloFinDOS),
          ArchivoIdioma(m.ArchivoIdioma), FiltrosCSV(m.FiltrosCSV), Filtros(m.Filtros)
    {
    }
    bool operator==(const Ajustes &) const = default;
};

// One writer: its anchor and resume prefixes, the line (0-based) the reader
// takes its first value from, and the call.
struct Escritor {
    const char *ancla;
    const char *reanudar;
    int primeraLinea;
};

const Escritor Escritores[] = {
    {"[General]", "SaveLastE", 11}, // GuardarUltimaSeleccion: lines 11 and 12
    {"SaveLastE", "MsgEndDOS", 14}, // GuardarTipoEditor
    {"MsgEndDOS", "DebugMode", 16}, // GuardarArchivoIdioma
    {"LastEmuUs", "TypeOfEdi", 13}, // GuardarGuardarUltimos
    {"TypeOfEdi", "LanguageF", 15}, // GuardarTituloFinDOS
};

// A text the reader gives back as written: the value is what follows the
// line's last "=".
bool TextoLegible(const QString &t)
{
    return !t.contains(QLatin1Char('='));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t n)
{
    Entrada e(datos, n);
    const unsigned cual = e.Byte() % std::size(Escritores);
    const bool bloquear = (e.Byte() & 3) == 0;
    const int a = e.Entero();
    const int b = e.Entero();
    const QString texto = e.TextoEscribible(40);
    const QByteArray archivo = e.Resto();
    const QString carpeta = Carpeta();
    const QString ruta = ArchivoDeDatos(QStringLiteral("Kelvan.cfg"), archivo);

    // The read: all or nothing.
    Modulo &m = Memoria();
    m.UltimoSis = -7;
    m.TituloFinDOS = QStringLiteral("<before>");
    m.Filtros.fill(QStringLiteral("<before>"));
    const Ajustes sinLeer(m);
    const int lectura = LeerConfiguracion(ruta, m);
    if (lectura != ConfiguracionCorrecta)
        EXIGIR(Ajustes(m) == sinLeer);
    const Ajustes leidos(m);
    EsConfiguracionVacia(ruta);

    // A rewrite.
    QStringList antes;
    EXIGIR(LeerLineas(ruta, antes));
    BloquearReescritura(carpeta, bloquear);
    bool escrito = false;
    QStringList nuevas;
    switch (cual) {
    case 0:
        escrito = GuardarUltimaSeleccion(ruta, a, b);
        nuevas = {QStringLiteral("LastSisUsed = %1").arg(a), QStringLiteral("LastEmuUsed = %1").arg(b)};
        break;
    case 1:
        escrito = GuardarTipoEditor(ruta, a);
        nuevas = {QStringLiteral("TypeOfEditor = %1").arg(a)};
        break;
    case 2:
        escrito = GuardarArchivoIdioma(ruta, texto);
        nuevas = {QStringLiteral("LanguageFile = ") + texto};
        break;
    case 3:
        escrito = GuardarGuardarUltimos(ruta, a);
        nuevas = {QStringLiteral("SaveLastEmu&Sis = %1").arg(a)};
        break;
    default:
        escrito = GuardarTituloFinDOS(ruta, texto);
        nuevas = {QStringLiteral("MsgEndDOS = ") + texto};
        break;
    }
    if (!escrito) {
        EXIGIR(Leer(ruta) == archivo);
        return 0;
    }
    // Reported done: written, or nothing to write (the new lines were
    // there already), and then the file is as it was.
    EXIGIR(!bloquear || Leer(ruta) == archivo);
    EXIGIR(bloquear || !QFile::exists(carpeta + QStringLiteral("/Kelvan.tmp")));

    // Only the lines between the anchor and the resume line changed, both
    // between [General] and [Filters]: the file is a head of the old lines
    // ending at the anchor, the new lines, and a tail of the old lines
    // starting at the resume line. The old lines keep their bytes.
    QStringList despues;
    EXIGIR(LeerLineas(ruta, despues));
    const QList<QByteArray> crudasAntes = LineasCrudas(archivo);
    const QList<QByteArray> crudasDespues = LineasCrudas(Leer(ruta));
    const Escritor &w = Escritores[cual];
    const QString ancla = QString::fromLatin1(w.ancla), reanudar = QString::fromLatin1(w.reanudar);
    const auto empieza = [](const QString &linea, const QString &prefijo) {
        return linea.left(9) == prefijo.left(9);
    };
    qsizetype general = 0;
    while (general < antes.size() && !empieza(antes[general], QStringLiteral("[General]")))
        ++general;
    qsizetype filtros = general + 1;
    while (filtros < antes.size() && !empieza(antes[filtros], QStringLiteral("[Filters]")))
        ++filtros;
    EXIGIR(filtros < antes.size());
    auto encaja = [&](qsizetype cabeza) {
        const qsizetype cola = despues.size() - cabeza - nuevas.size();
        return cabeza > 0 && cola > 0 && cola <= antes.size() - cabeza && cabeza - 1 >= general
               && antes.size() - cola < filtros && empieza(despues[cabeza - 1], ancla)
               && despues.mid(cabeza, nuevas.size()) == nuevas
               && crudasAntes.mid(0, cabeza) == crudasDespues.mid(0, cabeza)
               && crudasAntes.mid(antes.size() - cola) == crudasDespues.mid(despues.size() - cola)
               && empieza(despues[despues.size() - cola], reanudar);
    };
    qsizetype cabeza = -1;
    for (qsizetype i = 1; i + nuevas.size() < despues.size() && cabeza < 0; ++i)
        if (encaja(i))
            cabeza = i;
    EXIGIR(cabeza > 0);

    // The reader finds the value where the standard file has it when the
    // anchor is there and the rewrite kept every line in its place.
    const bool enSuSitio = cabeza == w.primeraLinea && antes.size() == despues.size();
    const bool legible = (cual != 2 && cual != 4) || TextoLegible(texto);
    if (lectura == ConfiguracionCorrecta && enSuSitio && legible) {
        EXIGIR(LeerConfiguracion(ruta, m) == ConfiguracionCorrecta);
        Ajustes esperados = leidos;
        switch (cual) {
        case 0:
            esperados.UltimoSis = a;
            esperados.UltimoEmu = b;
            break;
        case 1:
            esperados.TipoEditor = a;
            break;
        case 2:
            esperados.ArchivoIdioma = texto;
            break;
        case 3:
            esperados.GuardarUltimos = a;
            break;
        default:
            esperados.TituloFinDOS = texto;
            break;
        }
        // A number that is not one (ValorNoNumerico) reads as such; ours
        // are whole numbers, so they read back exactly.
        EXIGIR(Ajustes(m) == esperados);
    }
    return 0;
}
