// The least a Qt Widgets program does to show a window: what the start-up
// figures are measured against.
#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget ventana;
    ventana.setWindowTitle(QStringLiteral("Minimal"));
    ventana.resize(640, 480);
    ventana.show();
    return app.exec();
}
