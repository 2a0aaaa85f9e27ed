// Starts the notes editor.
#include <QApplication>

#include "core/startup/programstart.h"
#include "editor/window/editorwindowfactory.h"
#include "ui/namedicons.h"

// Sets up the Qt application, its pictures and its name, then hands control to RunQuillbox with
// the editor window factory.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    registerProgramPictures();
    QApplication::setApplicationName(QStringLiteral("Quillbox Pro"));
    TEditorWindowFactory editorFactory;
    return RunQuillbox(app, editorFactory);
}
