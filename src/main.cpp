/*
 * Starts the program: the program folder is stored with a trailing slash, the catalogue read
 * begins, and the main window's load runs. A nonzero load result ends the program without the
 * event loop; forms are unloaded on both paths.
 */
#include "core/Catalogo.h"
#include "core/Modulo.h"
#include "main_window/Formularios.h"
#include "main_window/Portada.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelvandor"));

    QString dir = QCoreApplication::applicationDirPath();
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    modulo().DirectorioPrograma = dir;
    // The catalogue is read while the main window is made.
    EmpezarLecturaCatalogo(RutaCatalogoPortada(modulo()));

    // A nonzero value is one of the load's exit statuses; the window was never shown.
    if (const int salida = portada()->Form_Load()) {
        DescargarFormularios();
        return salida;
    }
    const int salida = app.exec();
    DescargarFormularios();
    return salida;
}
