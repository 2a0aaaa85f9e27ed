// Editor windows for the controller: each frees itself when it closes.
#include "editor/window/editorwindowfactory.h"

#include "core/controller/appcontroller.h"
#include "editor/window/documentlifecycle.h"
#include "editor/window/maineditor.h"

// Creates a window with the controller's present settings and starts a new document in it only for
// the untitled name; the window deletes itself on closing, so the returned pointer is valid only
// until then.
MainEditorWindow *TEditorWindowFactory::createMainEditor(TAppController &controller, const QString &openFileName)
{
    auto *window = new TMainEditor(TEditorSettings::fromProgram(controller.settings()), nullptr, &controller);
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (openFileName == DocumentNames::UntitledDataFile) {
        window->setOpenFilename(openFileName);
        window->lifecycle().NewDocument();
    }
    return window;
}
