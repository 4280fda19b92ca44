/*
 * Turns each volume Qt reports as mounted into a Volumen entry.
 */
#include "platform/Volumenes.h"

#include <QDir>
#include <QStorageInfo>

QList<Volumen> VolumenesMontados()
{
    QList<Volumen> lista;
    for (const QStorageInfo &s : QStorageInfo::mountedVolumes()) {
        Volumen v;
        v.ruta = s.rootPath();
        if (!v.ruta.endsWith(QLatin1Char('/')))
            v.ruta += QLatin1Char('/');
        v.nombre = s.displayName();
        // A volume counts as ready only when Qt finds it valid and ready and its root folder is
        // readable.
        v.listo = s.isValid() && s.isReady() && QDir(s.rootPath()).isReadable();
        lista.append(v);
    }
    return lista;
}
