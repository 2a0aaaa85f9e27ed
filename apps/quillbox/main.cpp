// Starts the notes editor.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillbox Pro"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Quillbox Pro"));
    window.resize(900, 640);
    window.show();
    return app.exec();
}
