#pragma once
// One launch of an emulator, from the removal of a KV-TMP left over by an
// interrupted launch to the clean-up after the run: the pieces of the
// command line, the unpacking of a zipped ROM into KV-TMP or into the
// romset's folder, the run and wait. No window here: what the user is told
// or shown goes through the callbacks.
#include <QString>

#include <functional>

// What one launch takes from the main window's lists.
struct PeticionLanzamiento {
    int sistema = -1; // the system's row in the tables
    int columna = -1; // the emulator's column
    int modo = -1;    // the launch digit of the emulator's mode
    QString textoSistema;
    QString textoEmulador;
    QString textoRom; // the ROM list's selected entry, empty when none
};

struct AvisosLanzamiento {
    // A launch that ran nothing or found nothing to run: the notice's title
    // and text, and what it names on a line of its own after the text
    // (empty when it names nothing).
    std::function<void(const QString &titulo, const QString &texto, const QString &nombre)> aviso;
    // The command line, shown before it runs when the debug setting asks
    // for it.
    std::function<void(const QString &linea)> mostrarLinea;
};

// Runs the launch. False when the wait was cut short because the program is
// quitting: then nothing more may be touched.
bool Lanzar(const PeticionLanzamiento &peticion, const AvisosLanzamiento &avisos);
