#include "platform/Volumenes.h"

#include "core/Texto.h"

#include <QDir>
#include <QStorageInfo>

#include <algorithm>

QList<Volumen> VolumenesMontados()
{
    QList<Volumen> lista;
    for (const QStorageInfo &s : QStorageInfo::mountedVolumes()) {
        Volumen v;
        v.ruta = s.rootPath();
        if (!v.ruta.endsWith(QLatin1Char('/')))
            v.ruta += QLatin1Char('/');
        v.nombre = s.displayName();
        v.listo = s.isValid() && s.isReady() && QDir(s.rootPath()).isReadable();
        lista.append(v);
    }
    std::stable_sort(lista.begin(), lista.end(), [](const Volumen &a, const Volumen &b) {
        if ((a.ruta == QLatin1String("/")) != (b.ruta == QLatin1String("/")))
            return a.ruta == QLatin1String("/");
        return CompararNombres(a.ruta, b.ruta) < 0;
    });
    return lista;
}
