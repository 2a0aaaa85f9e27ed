// Editor windows for the controller: each frees itself when it closes.
#include "editor/editorwindowfactory.h"

#include "editor/documentlifecycle.h"
#include "editor/maineditor.h"

MainEditorWindow *TEditorWindowFactory::createMainEditor(TAppController &, const QString &openFileName)
{
    auto *window = new TMainEditor;
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (openFileName == DocumentNames::UntitledDataFile)
        window->lifecycle().NewDocument();
    return window;
}
