#pragma once
// Effects between windows. A dialog that changes what another window shows
// says so here, and that window follows: the main window subscribes to
// every signal. The dialogs never drive the main window's controls.
#include <QObject>
#include <QString>

// What configuration step 2 saved: the pair and the field texts as the save
// took them (before any default was put in), the new mode digit, and the
// back caption its notices carry. How it was saved (ModoGrabacion) and the
// values it replaced (CfgEXE ...) are in the shared state.
struct EmuladorGrabado {
    QString Sistema;
    QString Emulador;
    QString EXE;
    QString ROM;
    QString IMG;
    QString PAR1;
    QString PAR2;
    int XDI = 0;
    QString Volver;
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
