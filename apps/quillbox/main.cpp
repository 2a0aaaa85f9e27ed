// Starts the notes editor.
#include <QApplication>

#include "editor/documentlifecycle.h"
#include "editor/maineditor.h"
#include "ui/namedicons.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    registerProgramPictures();
    QApplication::setApplicationName(QStringLiteral("Quillbox Pro"));
    auto *window = new TMainEditor;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1 && window->OpenFile(arguments.at(1)))
        window->setOpenFilename(arguments.at(1));
    else
        window->lifecycle().NewDocument();
    return app.exec();
}
