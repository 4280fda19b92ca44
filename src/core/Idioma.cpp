#include "core/Idioma.h"

#include "core/Modulo.h"
#include "core/Texto.h"
#include "platform/Archivos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <vector>

// The English language file, built into the program (idioma.qrc).
static void RegistrarIdiomaIncorporado()
{
    Q_INIT_RESOURCE(idioma);
}

namespace {

#define CLAVE_IDIOMA(nombre, portada) ClaveIdioma{QStringView(u"" #nombre), &Modulo::nombre, portada},

const ClaveIdioma Claves[] = {
#include "core/ClavesIdioma.def"
};

#undef CLAVE_IDIOMA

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

// The line of each key in the lines of a language file, by the key's index
// in Claves: the last one that names it, -1 for a key the lines lack.
// Comments are passed over. A line too short to hold a key and its text
// ends the reading: its index goes to `corta`.
std::vector<int> LineasDeClaves(const QStringList &lineas, qsizetype &corta)
{
    const QHash<QString, int> &indice = IndicePorClave();
    std::vector<int> linea(std::size(Claves), -1);
    corta = -1;
    for (qsizetype n = 0; n < lineas.size(); ++n) {
        const QString &l = lineas[n];
        if (l.startsWith(QLatin1Char('\'')))
            continue;
        if (l.size() <= 20) {
            corta = n;
            break;
        }
        const auto i = indice.constFind(l.left(LongitudClaveIdioma));
        if (i != indice.constEnd())
            linea[size_t(*i)] = int(n);
    }
    return linea;
}

// The built-in English texts of the keys added since the first version, by
// their index in Claves (empty for the first keys): read once from the
// English language file built into the program.
const std::vector<QString> &TextosIncorporados()
{
    static const std::vector<QString> textos = [] {
        RegistrarIdiomaIncorporado();
        std::vector<QString> t(std::size(Claves));
        QFile archivo(QStringLiteral(":/idioma/KV-ENG.LNG"));
        if (!archivo.open(QIODevice::ReadOnly))
            return t;
        const QStringList lineas = PartirLineas(DecodificarTexto(archivo.readAll()));
        qsizetype corta = -1;
        const std::vector<int> linea = LineasDeClaves(lineas, corta);
        for (size_t i = ClavesOriginales; i < t.size(); ++i)
            if (linea[i] >= 0)
                t[i] = TextoDeLinea(lineas[linea[i]]);
        return t;
    }();
    return textos;
}

} // namespace

std::span<const ClaveIdioma> ClavesIdioma()
{
    return std::span<const ClaveIdioma>(Claves);
}

QString TextoIncorporado(QStringView clave)
{
    const QHash<QString, int> &indice = IndicePorClave();
    const auto i = indice.constFind(ClaveRellena(clave));
    return i == indice.constEnd() ? QString() : TextosIncorporados()[size_t(*i)];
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

    qsizetype corta = -1;
    const std::vector<int> linea = LineasDeClaves(lineas, corta);
    if (corta >= 0) {
        Fallar(error, numero, ErrIdiomaLinea,
               QStringLiteral("line %1 of %2 is too short").arg(corta + 1).arg(ruta));
        return false;
    }

    // A key added since the first version that the file lacks (a file made
    // before it, or kept from then) takes its built-in English text, so that
    // no notice or caption shows blank for it.
    for (std::size_t i = 0; i < std::size(Claves); ++i) {
        if (linea[i] >= 0)
            m.*(Claves[i].Texto) = TextoDeLinea(lineas[linea[i]]);
        else if (i >= std::size_t(ClavesOriginales))
            m.*(Claves[i].Texto) = TextosIncorporados()[i];
    }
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
