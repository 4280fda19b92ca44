#include "platform/Papelera.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

bool EnviarAPapelera(const QString &ruta, QString *motivo)
{
    auto falla = [&](const QString &m) {
        if (motivo)
            *motivo = m;
        return false;
    };
    const QFileInfo info(ruta);
    if (!info.exists() && !info.isSymLink())
        return falla(QStringLiteral("not found"));

    // Without the data folder Qt puts the file into "./files" of the current
    // folder and still reports success; make sure the folder exists first.
    const QString datos = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (datos.isEmpty() || !QDir().mkpath(datos))
        return falla(QStringLiteral("no data folder for the trash"));

    QString enPapelera;
    if (!QFile::moveToTrash(ruta, &enPapelera))
        return falla(QStringLiteral("the trash refused it"));
    if (enPapelera.isEmpty() || QDir::isRelativePath(enPapelera))
        return falla(QStringLiteral("the trash put it in the wrong place: ") + enPapelera);
    const QFileInfo despues(ruta);
    if (despues.exists() || despues.isSymLink())
        return falla(QStringLiteral("still there"));
    return true;
}
