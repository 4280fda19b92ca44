#pragma once
// The desktop's own programs: web and mail addresses, the text editor, the
// file manager, a console editor and a terminal.
#include <QString>
#include <QStringList>

// A program to start: never run through a shell.
struct Orden {
    QString programa;
    QStringList argumentos;
    QString carpeta; // current folder of the program; empty: ours
};

// The address as it will be opened: http, https, ftp and mailto addresses
// only (the scheme in any case); "www." without a scheme gets "http://", a
// mailto address loses its query ("?..."). Anything else gives an empty
// text.
QString DireccionSegura(const QString &direccion);

// Opens a web or mail address with the desktop. False when the address is
// refused by DireccionSegura or the desktop could not open it.
bool AbrirDireccion(const QString &direccion);

// The desktop's text editor (or viewer) on a file: xdg-open.
Orden OrdenEditorTexto(const QString &archivo);

// The file manager on a folder: xdg-open.
Orden OrdenNavegadorArchivos(const QString &carpeta);

// A terminal with its current folder at `carpeta`.
Orden OrdenTerminal(const QString &carpeta);

// A console editor ($VISUAL, else $EDITOR, else nano) on a file, in a terminal.
Orden OrdenEditorConsola(const QString &archivo);

// Starts a program and does not wait for it. False when it cannot start.
bool IniciarSinEsperar(const Orden &orden);
