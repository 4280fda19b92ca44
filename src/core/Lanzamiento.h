#pragma once
// One launch of an emulator, from the removal of a KV-TMP left over by an
// interrupted launch to the clean-up after the run: the pieces of the
// command line, the unpacking of a zipped ROM into KV-TMP (held by the
// launch while it runs, so that another copy of the program leaves it
// alone) or into the romset's folder, the run and wait. No window here:
// what the user is told, shown or asked goes to the launch's Interlocutor.
#include <QString>

class Interlocutor;

// What one launch takes from the main window's lists.
struct PeticionLanzamiento {
    int sistema = -1; // the system's row in the tables
    int columna = -1; // the emulator's column
    int modo = -1;    // the launch digit of the emulator's mode
    QString textoSistema;
    QString textoEmulador;
    QString textoRom; // the ROM list's selected entry, empty when none
    // The folder, as found on disk, that the ROM list on show was listed
    // from (ArchOrig and ArchMay), when that list is of this emulator's
    // folder; empty otherwise.
    QString carpetaListado;
};

// Runs the launch; its notices, the debug display of its command line, the
// questions of its unpacking and the turns of its wait go to `quien`. False
// when the wait was cut short because the program is quitting: then
// nothing more may be touched.
bool Lanzar(const PeticionLanzamiento &peticion, Interlocutor &quien);

// Tests only: when set, called when a launch has just made KV-TMP and has
// not yet locked it, where a launch of another copy may take it for a
// left-over and remove it.
inline void (*PruebaKVTMPSinCerrojo)(const QString &kv) = nullptr;
