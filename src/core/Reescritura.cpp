#include "core/Reescritura.h"

#include "core/Texto.h"
#include "platform/Archivos.h"

#include <QFile>
#include <QFileInfo>

bool ReescribirArchivo(const QString &ruta, const QStringList &lineas, QString *error)
{
    const QString tmp = QFileInfo(ruta).absolutePath() + QLatin1Char('/') + ArchivoTemporalReescritura;
    auto falla = [&](const QString &motivo) {
        QFile::remove(tmp);
        if (error)
            *error = motivo;
        return false;
    };

    QFile f(tmp);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return falla(QStringLiteral("cannot create ") + tmp + QStringLiteral(": ") + f.errorString());
    const QByteArray datos = CodificarLineas(lineas);
    if (f.write(datos) != datos.size() || !f.flush() || !SincronizarADisco(f))
        return falla(QStringLiteral("cannot write ") + tmp + QStringLiteral(": ") + f.errorString());
    f.close();
    if (f.error() != QFileDevice::NoError)
        return falla(QStringLiteral("cannot write ") + tmp);

    QString motivo;
    if (!ReemplazarArchivo(tmp, ruta, &motivo))
        return falla(QStringLiteral("cannot replace ") + ruta + QStringLiteral(": ") + motivo);
    return true;
}
