// The language files LNG/*.LNG: the loader of the shared texts and the
// description line.
//
// Properties: a file that breaks the line layout changes no text at all;
// a file that keeps it gives every key the text of its last line (the key
// dot-filled to 18 characters, two separator characters, the text, one
// closing character) and leaves the keys it does not hold as they were,
// but for the keys added since the first version, which take their built-in
// English text.
#include "AyudaFuzz.h"

#include "core/Idioma.h"
#include "core/Modulo.h"
#include "core/Texto.h"

#include <QHash>

namespace {

const QString Previo = QStringLiteral("<previous>");

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t n)
{
    const QByteArray archivo(reinterpret_cast<const char *>(datos), qsizetype(n));
    const QString ruta = Carpeta() + QStringLiteral("/KV-XX.LNG");
    Escribir(ruta, archivo);

    // What the layout gives, worked out line by line.
    QStringList lineas;
    EXIGIR(LeerLineas(ruta, lineas));
    bool bienFormado = true;
    QHash<QString, QString> esperado; // dot-filled key -> text of its last line
    for (const QString &l : lineas) {
        if (l.startsWith(QLatin1Char('\'')))
            continue;
        if (l.size() <= 20) {
            bienFormado = false;
            break;
        }
        esperado.insert(l.left(LongitudClaveIdioma), l.mid(20, l.size() - 21));
    }

    Modulo &m = Memoria();
    for (const ClaveIdioma &c : ClavesIdioma())
        m.*(c.Texto) = Previo;
    int numero = -1;
    const bool cargado = CargarIdioma(ruta, m, nullptr, &numero);
    EXIGIR(cargado == bienFormado);
    EXIGIR(numero == (cargado ? int(IdiomaCorrecto) : int(ErrIdiomaLinea)));
    int i = 0;
    for (const ClaveIdioma &c : ClavesIdioma()) {
        const QString clave = ClaveRellena(c.Clave);
        const QString &texto = m.*(c.Texto);
        if (cargado && esperado.contains(clave))
            EXIGIR(texto == esperado.value(clave));
        else if (cargado && i >= ClavesOriginales)
            EXIGIR(texto == TextoIncorporado(c.Clave) && !texto.isEmpty());
        else
            EXIGIR(texto == Previo);
        ++i;
    }

    // The description is the text of the first "TXT_InfoLNG" line.
    QString descripcion;
    for (const QString &l : lineas) {
        if (l.left(11) == QLatin1String("TXT_InfoLNG")) {
            descripcion = l.mid(20, l.size() - 21);
            break;
        }
    }
    EXIGIR(DescripcionIdioma(ruta) == descripcion);
    return 0;
}
