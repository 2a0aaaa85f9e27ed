// Starts the eBook reader.
#include <QApplication>
#include <QMainWindow>

#include "ui/namedicons.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    registerProgramPictures();
    QApplication::setApplicationName(QStringLiteral("eBook Reader"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("eBook Reader 4.6"));
    window.resize(800, 600);
    window.show();
    return app.exec();
}
