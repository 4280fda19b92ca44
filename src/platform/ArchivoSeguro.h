#pragma once
// Writing a file into a folder without ever writing through a link.
#include <QString>

// What a path names, a link itself not followed.
enum class ClaseEntrada { Ninguna, Archivo, Carpeta, Enlace, Otra };
ClaseEntrada ClaseSinSeguir(const QString &ruta);

// A new file written under a hidden provisional name in its folder and put in
// place under its final name in one step. Whatever held the final name (a
// file, a link) is replaced as an entry of the folder, never written through;
// until then it stays untouched. An unplaced file is removed.
class ArchivoProvisional
{
public:
    ArchivoProvisional() = default;
    ~ArchivoProvisional();
    ArchivoProvisional(const ArchivoProvisional &) = delete;
    ArchivoProvisional &operator=(const ArchivoProvisional &) = delete;

    // Creates the provisional file in `carpeta` (never an existing entry),
    // with the user's default permissions.
    bool Crear(const QString &carpeta);
    bool Escribir(const char *datos, qint64 n);
    // Closes the file and renames it to `destino`, which must lie in the same
    // folder. False (and the file removed) when that fails.
    bool Colocar(const QString &destino);
    // Closes and removes the provisional file.
    void Descartar();

private:
    int fd = -1;
    QString ruta;
};
