// MainEditorWindow: what the application controller asks of an editor window; the editor library implements it.
#pragma once

#include <QString>

class QWidget;

namespace DocumentNames {
// The file name of a document that has never been saved.
inline const QString UntitledDataFile = QStringLiteral("untitled.qbx");
} // namespace DocumentNames

// The controller lives below the editor library, so it reaches editor windows only through this interface.
// An editor window tells the controller when it is activated (TAppController::setCurrentMainEditor) and when it
// closes (TAppController::mainEditorClosed); the last one to close posts WM_SHUTDOWN_APP to the controller.
class MainEditorWindow
{
public:
    virtual ~MainEditorWindow();

    // The top-level window: shown, restored, minimised and brought forward by the controller.
    virtual QWidget *window() = 0;

    // The document's file name ("untitled.qbx" for a new one) and whether it has unsaved changes.
    virtual QString OpenFilename() const = 0;
    virtual void setOpenFilename(const QString &fileName) = 0;
    virtual bool IsModified() const = 0;
    virtual void setModified(bool modified) = 0;
    // Whether the window has been shown at least once.
    virtual bool ShownOnce() const = 0;

    // Opens a file of any kind the window opens; false when it could not (the window has said why).
    virtual bool OpenFile(const QString &fileName) = 0;
    // Goes to the item of an internal link ("quillbox://id.5"); false when the document has no such item.
    virtual bool FollowInternalLink(const QString &link) = 0;

    // The window's commands the controller runs: a new document, minimise.
    virtual void executeNew() = 0;
    virtual void executeMinimize() = 0;
    // The question before the window's unsaved changes are dropped, asked only when it has been shown and has
    // changes; false when the caller must stop: "&Cancel", or "&Save" when nothing was saved.
    virtual bool askSaveQuestion() = 0;

    // Refreshing what the controller shares between windows; ApplySettings takes the program settings anew.
    virtual void ApplySettings() = 0;
    virtual void RefreshRecentFiles() = 0;
    virtual void RefreshStylesPanel() = 0;
    virtual void ApplyTheme() = 0;
    // False when the layout file could not be applied.
    virtual bool LoadLayout(const QString &fileName) = 0;

    // The kind of the outline's focused item, or -1 when no item has the focus.
    virtual int focusedItemKind() const = 0;
    // Inserts a note template file at the note editor's caret; false when it could not be read.
    virtual bool insertNoteTemplate(const QString &fileName) = 0;
    // Puts a search term into the window's quick and advanced search boxes.
    virtual void setSearchTerm(const QString &term) = 0;
    // Whether the window shows its notification-area icon.
    virtual bool trayIconShown() const = 0;
    // The status bar's hint text; withPicture shows the hint picture before it.
    virtual void setHintCaption(const QString &text, bool withPicture) = 0;
};
