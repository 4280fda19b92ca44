#pragma once
// Helpers shared by the tests that write the program folder's data files
// (Kelvan.sye, Kelvan.emu, Kelvan.rom) and read them back.

#include <QString>
#include <QStringList>
#include <QTest>

#include "ayuda_archivos.h"

// The line that closes a system's block in the catalogue files.
inline const QString Cierre = QStringLiteral("'") + QString(70, QLatin1Char('-'));

// A copy of catalogue lines with `nuevas` put in at line `en`.
inline QStringList Con(QStringList lineas, int en, const QStringList &nuevas)
{
    for (int k = 0; k < nuevas.size(); ++k)
        lineas.insert(en + k, nuevas[k]);
    return lineas;
}

// A copy of catalogue lines without `cuantas` lines from line `desde`.
inline QStringList Sin(QStringList lineas, int desde, int cuantas)
{
    lineas.remove(desde, cuantas);
    return lineas;
}
