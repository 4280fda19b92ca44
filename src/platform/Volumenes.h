#pragma once
// The mounted volumes, which stand for the drives of the browse dialog.
#include <QList>
#include <QString>

struct Volumen {
    QString ruta;       // mount point, ending with "/"
    QString nombre;     // label or device, for display
    bool listo = false; // mounted, ready and readable
};

// In the order the system lists them.
QList<Volumen> VolumenesMontados();
