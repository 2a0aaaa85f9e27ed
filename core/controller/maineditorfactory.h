// MainEditorFactory: makes editor windows for the application controller; main() hands it the editor library's.
#pragma once

#include <QString>

class MainEditorWindow;
class TAppController;

class MainEditorFactory
{
public:
    virtual ~MainEditorFactory();

    // A new editor window, not yet shown. openFileName is "untitled.qbx" for a window that starts with a new
    // document, or empty for the first window, which takes the last file from its own settings. The window
    // belongs to no parent and frees itself when it closes.
    virtual MainEditorWindow *createMainEditor(TAppController &controller, const QString &openFileName) = 0;
};
