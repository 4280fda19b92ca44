/*
 * Builds ZIP archives for the tests through libzip. Each Miembro describes one entry: its name,
 * bytes, kind, encryption method with password, and whether it is stored. CrearZip opens the
 * target, adds the entries in list order, and sets link attributes, store compression and
 * encryption on each entry's index. zip_close then writes the archive. A member that fails does
 * not stop the others; it only makes the result false.
 */
#pragma once
// ZIP archives made by the tests with libzip itself.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <zip.h>

#include <utility>

// Enlace members are added like files, so their datos become the entry's bytes; only afterwards
// are they marked as a symbolic link.
enum class Clase { Archivo, Carpeta, Enlace };

struct Miembro {
    Miembro(QByteArray nombre, QByteArray datos, Clase clase = Clase::Archivo,
            zip_uint16_t cifrado = ZIP_EM_NONE, QByteArray clave = {}, bool guardado = false)
        : nombre(std::move(nombre)), datos(std::move(datos)), clase(clase), cifrado(cifrado),
          clave(std::move(clave)), guardado(guardado)
    {
    }
    QByteArray nombre;
    QByteArray datos;
    Clase clase;
    zip_uint16_t cifrado;
    QByteArray clave;
    bool guardado; // stored, not compressed
};

// An archive of these members (names as UTF-8); false when libzip failed
// on any of them.
inline bool CrearZip(const QString &ruta, const QList<Miembro> &miembros)
{
    int error = 0;
    // ZIP_TRUNCATE replaces any archive already at ruta, so every call starts from an empty
    // archive.
    zip_t *za = zip_open(QFile::encodeName(ruta).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!za)
        return false;
    bool bien = true;
    for (const Miembro &m : miembros) {
        zip_int64_t i = -1;
        if (m.clase == Clase::Carpeta) {
            i = zip_dir_add(za, m.nombre.constData(), ZIP_FL_ENC_UTF_8);
        } else {
            // With freep 0 libzip reads these bytes only at zip_close, so the members' buffers
            // must live until then; the list passed in does.
            zip_source_t *fuente =
                zip_source_buffer(za, m.datos.constData(), zip_uint64_t(m.datos.size()), 0);
            i = fuente ? zip_file_add(za, m.nombre.constData(), fuente, ZIP_FL_ENC_UTF_8) : -1;
            // When zip_file_add fails, the caller still owns the source and must free it; on
            // success libzip owns it.
            if (i < 0 && fuente)
                zip_source_free(fuente);
        }
        if (i < 0) {
            bien = false;
            continue;
        }
        const auto indice = zip_uint64_t(i);
        if (m.clase == Clase::Enlace)
            bien &= zip_file_set_external_attributes(za, indice, 0, ZIP_OPSYS_UNIX, 0120777u << 16) == 0;
        if (m.guardado)
            bien &= zip_set_file_compression(za, indice, ZIP_CM_STORE, 0) == 0;
        if (m.cifrado != ZIP_EM_NONE)
            bien &= zip_file_set_encryption(za, indice, m.cifrado, m.clave.constData()) == 0;
    }
    // When writing fails, zip_discard frees the handle without writing, and the result is false
    // whatever the members gave.
    if (zip_close(za) != 0) {
        zip_discard(za);
        return false;
    }
    return bien;
}
