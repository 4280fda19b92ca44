#include "core/BaseDatosRom.h"

#include "core/Texto.h"

#include <QFile>

namespace {

const QChar Coma = QLatin1Char(',');
const QChar Comillas = QLatin1Char('"');

// Reads the item that starts at `pos` into `item` and moves `pos` past the
// comma that ends it, or to -1 when it was the line's last item.
void SiguienteItem(QStringView linea, qsizetype &pos, QString &item)
{
    const qsizetype n = linea.size();
    qsizetype fin;
    if (pos < n && linea[pos] == Comillas) {
        const qsizetype cierre = linea.indexOf(Comillas, pos + 1);
        if (cierre < 0) {
            item = linea.mid(pos + 1).toString();
            pos = -1;
            return;
        }
        item = linea.mid(pos + 1, cierre - pos - 1).toString();
        fin = linea.indexOf(Coma, cierre + 1);
    } else {
        fin = linea.indexOf(Coma, pos);
        item = linea.mid(pos, fin < 0 ? n - pos : fin - pos).toString();
    }
    pos = fin < 0 ? -1 : fin + 1;
}

bool Terminador(QStringView linea)
{
    if (linea.startsWith(QLatin1Char('\'')))
        return linea.size() == 1 || linea[1] == Coma;
    if (linea.startsWith(QLatin1String("\"'\"")))
        return true;
    return false;
}

RegistroROM RegistroDeLinea(QStringView linea)
{
    RegistroROM r;
    qsizetype pos = 0;
    SiguienteItem(linea, pos, r.Nombre);
    if (pos >= 0)
        SiguienteItem(linea, pos, r.Descripcion);
    return r;
}

} // namespace

QStringList PartirItems(const QString &linea)
{
    QStringList items;
    qsizetype pos = 0;
    while (pos >= 0) {
        QString item;
        SiguienteItem(linea, pos, item);
        items.append(item);
    }
    return items;
}

QStringList ItemsRegistro(const QString &linea, int n)
{
    QStringList items;
    qsizetype pos = 0;
    for (int i = 0; i < n; ++i) {
        QString item;
        if (pos >= 0)
            SiguienteItem(linea, pos, item);
        items.append(item);
    }
    return items;
}

bool EsTerminador(const QString &linea)
{
    return Terminador(linea);
}

RegistroROM LeerRegistroROM(const QString &linea)
{
    return RegistroDeLinea(linea);
}

RegistroParametros LeerRegistroParametros(const QString &linea)
{
    const QStringList it = ItemsRegistro(linea, 4);
    return RegistroParametros{it[0], it[1], it[2], it[3]};
}

QString CampoRegistro(const QString &campo)
{
    if (campo.contains(Coma))
        return Comillas + campo + Comillas;
    return campo;
}

QString LineaRegistroROM(const QString &nombre, const QString &descripcion)
{
    return CampoRegistro(nombre) + Coma + Comillas + descripcion + Comillas;
}

QString LineaRegistroParametros(const RegistroParametros &r)
{
    return CampoRegistro(r.Rom) + Coma + CampoRegistro(r.Sistema) + Coma + CampoRegistro(r.Emulador)
        + Coma + CampoRegistro(r.Parametros);
}

bool CampoAdmisible(const QString &campo)
{
    return !campo.contains(Comillas) && !campo.contains(QLatin1Char('\r'))
        && !campo.contains(QLatin1Char('\n'));
}

EstadoSeccion LeerSeccionSistema(const QStringList &lineas, const QString &sistema,
                                 QList<RegistroROM> &registros)
{
    registros.clear();
    const qsizetype cabecera = lineas.indexOf(sistema);
    if (cabecera < 0)
        return EstadoSeccion::SinSeccion;
    for (qsizetype i = cabecera + 1; i < lineas.size(); ++i) {
        if (EsTerminador(lineas[i]))
            return EstadoSeccion::Leida;
        registros.append(LeerRegistroROM(lineas[i]));
    }
    return EstadoSeccion::SinTerminador;
}

EstadoSeccion LeerSeccionSistema(const QString &rutaBaseDatos, const QString &sistema,
                                 QList<RegistroROM> &registros)
{
    registros.clear();
    QFile f(rutaBaseDatos);
    if (!f.open(QIODevice::ReadOnly))
        return EstadoSeccion::SinArchivo;
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return EstadoSeccion::SinArchivo;
    f.close();
    // The lines as LeerLineas makes them, looked at in place: only the
    // section's records are copied out.
    const QString texto = DecodificarTexto(bytes);
    const QStringView todo(texto);
    bool enSeccion = false;
    qsizetype inicio = 0;
    while (inicio < todo.size()) {
        qsizetype fin = todo.indexOf(QLatin1Char('\n'), inicio);
        if (fin < 0)
            fin = todo.size();
        QStringView linea = todo.mid(inicio, fin - inicio);
        if (linea.endsWith(QLatin1Char('\r')))
            linea.chop(1);
        inicio = fin + 1;
        if (!enSeccion) {
            enSeccion = linea == sistema;
        } else {
            if (Terminador(linea))
                return EstadoSeccion::Leida;
            registros.append(RegistroDeLinea(linea));
        }
    }
    return enSeccion ? EstadoSeccion::SinTerminador : EstadoSeccion::SinSeccion;
}

void ListasBaseDatos(const QList<RegistroROM> &registros, QStringList &BDNombre,
                     QStringList &BDDescripcion)
{
    BDNombre.clear();
    BDDescripcion.clear();
    BDNombre.reserve(registros.size());
    BDDescripcion.reserve(registros.size());
    for (const RegistroROM &r : registros) {
        BDNombre.append(Mayusculas(r.Nombre));
        BDDescripcion.append(r.Descripcion);
    }
}

qsizetype RegistrosValidos(const QStringList &BDNombre)
{
    for (qsizetype k = 1; k < BDNombre.size(); ++k)
        if (BDNombre[k].isEmpty())
            return k;
    return BDNombre.size();
}

qsizetype BuscarDescripcion(const QStringList &BDNombre, const QStringList &BDDescripcion,
                            const QString &texto)
{
    const qsizetype n = std::min(BDNombre.size(), BDDescripcion.size());
    for (qsizetype k = 0; k < n; ++k) {
        if (k > 0 && BDNombre[k].isEmpty())
            break;
        if (BDDescripcion[k] == texto)
            return k;
    }
    return -1;
}

QString ClaveRom(const QStringList &BDNombre, const QStringList &BDDescripcion,
                 const QString &texto)
{
    const qsizetype k = BuscarDescripcion(BDNombre, BDDescripcion, texto);
    return k >= 0 ? BDNombre[k] : texto;
}

bool BuscarParametros(const QStringList &lineas, const QString &encabezado, const QString &rom,
                      const QString &sistema, const QString &emulador, QString &parametros)
{
    parametros.clear();
    qsizetype i = 0;
    while (i < lineas.size() && !lineas[i].startsWith(encabezado))
        ++i;
    for (++i; i < lineas.size(); ++i) {
        if (EsTerminador(lineas[i]))
            return false;
        const RegistroParametros r = LeerRegistroParametros(lineas[i]);
        if (IgualSinMayusculas(r.Rom, rom) && IgualSinMayusculas(r.Sistema, sistema)
            && IgualSinMayusculas(r.Emulador, emulador)) {
            parametros = r.Parametros;
            return true;
        }
    }
    return false;
}

bool BuscarParametros(const QString &rutaBaseDatos, const QString &encabezado, const QString &rom,
                      const QString &sistema, const QString &emulador, QString &parametros)
{
    parametros.clear();
    QStringList lineas;
    if (!LeerLineas(rutaBaseDatos, lineas))
        return false;
    return BuscarParametros(lineas, encabezado, rom, sistema, emulador, parametros);
}
