#pragma once
// Converting an emulator's PCX snapshots to GIF pictures with the converter
// shipped beside the program: one run per picture, each waited for, and a
// PCX deleted only once its run has left a GIF of its name.
#include "core/Ejecutar.h"

#include <QString>
#include <QStringList>

#include <functional>

// The converter's file in the program's folder.
inline const QString ArchivoConversor = QStringLiteral("Cvtgif15.exe");

// The most pictures one conversion handles; a second run takes the rest.
constexpr int MaxImagenesPCX = 5000;

// The snapshot folder an emulator's "IMG=" line names, as found on disk
// (RutaCorta) and ending with "/"; empty when the line names none or the
// folder is not there.
QString CarpetaCapturas(const QString &lineaIMG);

// The PCX pictures of `carpeta` (names whose last three characters are
// "PCX" in any case; files only) in listing order, at most `maximo`.
QStringList ImagenesPCX(const QString &carpeta, int maximo = MaxImagenesPCX);

// The name of the GIF the converter makes from the picture `pcx`: the name up
// to its last "." (the whole name without one) and ".gif".
QString NombreGIF(const QString &pcx);

// Runs the converter `programa` with `argumentos` in the folder `carpeta`
// and waits for it (the caller's run-and-wait).
using EjecutarConversor = std::function<ResultadoEspera(
    const QString &programa, const QStringList &argumentos, const QString &carpeta)>;

struct ResultadoConversion {
    int Convertidas = 0;   // pictures converted, their PCX deleted
    bool Saliendo = false; // the program is quitting: the conversion stopped short
};

// Converts `imagenes` (names in `carpeta`, which ends with "/") with the
// converter of the program's folder `dirPrograma`, one run each through
// `ejecutar`, the picture's name (relative to the folder) its one argument.
// The snapshot folder is the current folder meanwhile, the program's
// folder again at the end (not when the program is quitting). A picture
// counts as converted, and its PCX is deleted, only when a GIF of its name
// with something in it is there after the run, written by this run: an
// older GIF of the same name left as it was does not count, or a failed
// conversion would lose the PCX. A converter that cannot be started stops
// the conversion: it would fail for every other picture as well.
ResultadoConversion ConvertirImagenes(const QString &carpeta, const QStringList &imagenes,
                                      const QString &dirPrograma, const EjecutarConversor &ejecutar);
