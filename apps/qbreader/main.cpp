// Starts the eBook reader.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("eBook Reader"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("eBook Reader 4.6"));
    window.resize(800, 600);
    window.show();
    return app.exec();
}
