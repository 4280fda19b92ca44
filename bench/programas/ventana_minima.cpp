// The least a Qt Widgets program does to show a window with some text on
// it: what the start-up figures are measured against. The one label makes
// it load and draw a font as any real window does.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget ventana;
    ventana.setWindowTitle(QStringLiteral("Minimal"));
    ventana.resize(640, 480);
    QLabel etiqueta(QStringLiteral("Minimal window"), &ventana);
    etiqueta.move(20, 20);
    ventana.show();
    return app.exec();
}
