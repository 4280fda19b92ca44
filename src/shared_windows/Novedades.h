#pragma once
// Effects between windows. A dialog that changes what another window shows
// says so here, and that window follows: the main window subscribes to
// every signal. The dialogs never drive the main window's controls.
#include "core/GrabarEmulador.h"
#include "core/Modulo.h"

#include <QObject>
#include <QString>

// What configuration step 2 saved, all the main window needs to follow it.
struct EmuladorGrabado {
    QString Sistema;
    QString Emulador;
    int Modo = GrabarSistemaNuevo; // TipoGrabacion: how the record was written
    int Clase = SistemaSinTipo;    // ClaseSistema of the system
    // The field texts as the save took them (before any default was put
    // in) and the new mode digit.
    ValoresEmulador Grabados;
    // The record the save replaced, as step 2 loaded it (GrabarReemplazar).
    ValoresEmulador Cargados;
    QString Volver; // the back caption its notices carry
};

class Novedades : public QObject
{
    Q_OBJECT

signals:
    // Configuration step 1 rewrote the configured catalogue Kelvan.emu (a
    // system's extensions or web addresses): the tables are read again,
    // the lists stay as they are.
    void catalogoReescrito();
    // Configuration step 2 saved an emulator's record into Kelvan.emu: the
    // main window shows the saved pair and tells the user how it went.
    void emuladorGrabado(const EmuladorGrabado &grabado);
    // The options chose the text viewer's colours (TipoEditor).
    void coloresVisorElegidos(int tipoEditor);
    // The options loaded the texts of another language file.
    void idiomaCargado();
    // The utilities converted snapshots of the selected emulator: the
    // selected ROM may have one now.
    void capturasConvertidas();
};

// The one object of this run.
Novedades &novedades();
