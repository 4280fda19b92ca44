#pragma once
// The system's section of Kelvan.rom as the ROM-list build uses it: its
// records, put in the two orders the build needs, and their description
// index. The sections read last are kept while their file is unchanged.
#include "core/BaseDatosRom.h"
#include "core/OrdenTextos.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <string_view>
#include <vector>

const std::u16string_view SufijoZip = u".ZIP";

// The section as the build uses it, made on the thread that reads it.
struct Seccion {
    EstadoSeccion estado = EstadoSeccion::SinArchivo;
    QStringList BDNombre;
    QStringList BDDescripcion;
    // The key of each record that counts (RegistrosValidos): its name, and
    // ".ZIP" after it in the archive layouts, as the upper-cased folder
    // entry it stands for reads.
    Bloque claves;
    // Those records in the order of their keys; of records with the same
    // key only the first, the one that counts.
    std::vector<quint32> porClave;
    // Each such record's description rank in the list's order (equal
    // upper-cased descriptions share one), and the upper-cased description
    // of each rank, in rank order.
    std::vector<quint32> rango;
    Bloque descripciones;
    // BuscarDescripcion's index over BDNombre and BDDescripcion.
    std::shared_ptr<const IndiceDescripciones> indice;
};

// The section of `sistema` in the database `ruta` (its keys with ".ZIP"
// after them when `zip`), read and sorted; the kept one while the file has
// the same identity, size and times (a file changed in the last few
// seconds is read again each time).
std::shared_ptr<const Seccion> LeerSeccion(const QString &ruta, const QString &sistema, bool zip);

// The kept section LeerSeccion would give without reading; null when none
// is kept for the file as it is now.
std::shared_ptr<const Seccion> SeccionGuardada(const QString &ruta, const QString &sistema, bool zip);
