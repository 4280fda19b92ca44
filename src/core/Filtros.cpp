#include "core/Filtros.h"

#include "core/Modulo.h"
#include "core/Reescritura.h"
#include "core/Texto.h"

namespace {

const QString LineaFiltros = QStringLiteral("[Filters]");

} // namespace

QStringList NombresFiltros(const QString &texto)
{
    QStringList nombres;
    for (const QString &pieza : texto.split(QLatin1Char(','))) {
        // A piece of blanks only would be written as a line that reads back
        // as an empty name, which ends the list for the settings reader.
        if (pieza.count(QLatin1Char(' ')) == pieza.size())
            continue;
        if (nombres.size() >= MaxFiltros)
            break;
        nombres << Mayusculas(pieza);
    }
    return nombres;
}

bool ReescribirFiltros(const QString &ruta, const QString &texto, QString *error)
{
    if (error)
        error->clear();
    auto cambiar = [&](QStringList &lineas) {
        qsizetype seccion = -1;
        for (qsizetype i = 0; i < lineas.size() && seccion < 0; ++i)
            if (lineas[i].left(LineaFiltros.size()) == LineaFiltros)
                seccion = i;
        if (seccion < 0) {
            if (error)
                *error = ruta + QStringLiteral(": no [Filters] line");
            return false;
        }
        lineas.resize(seccion + 1);
        lineas << NombresFiltros(texto) << QString() << QStringLiteral("[EOF]");
        return true;
    };
    return ModificarArchivo(ruta, cambiar, error);
}
