// Starts the notes editor.
#include <QApplication>
#include <QMainWindow>

#include "ui/namedicons.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    registerProgramPictures();
    QApplication::setApplicationName(QStringLiteral("Quillbox Pro"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Quillbox Pro"));
    window.resize(900, 640);
    window.show();
    return app.exec();
}
