// TDocumentView: what the document lifecycle needs of the window that shows the document.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

class TWorkProgress;

class TDocumentView
{
public:
    virtual ~TDocumentView() = default;

    // Copies the shown page and the item header back into the focused item's record.
    virtual void StoreCurrentItem() = 0;
    // The same before a save: a long note shows its progress, whose Cancel leaves the note unstored (false) and
    // so the save is not to go on.
    virtual bool StoreCurrentItemShowingProgress() = 0;
    // The document was replaced (new, opened, reset): rebuild the outline and show its focused item.
    virtual void showDocument() = 0;
    // The window runs in that mode now (TEditorMode): only a data file shows the navigation panel.
    virtual void editorModeChanged(int mode) = 0;
    // The Id of the outline's focused item, -1 without one.
    virtual int32_t focusedItemId() const = 0;
    // The status bar's hint text (the autosave countdown and what autosave did).
    virtual void setHintCaption(const QString &text) = 0;
    // Another window of the process holds this file: it is brought forward there (true) instead of being opened
    // a second time, which would let the two windows' saves overwrite each other.
    virtual bool showFileInOtherWindow(const QString &fileName) = 0;
    // The controller's recent-files list: name goes to its top.
    virtual void addRecentFile(const QString &fileName) = 0;
    // "MinimiseInsteadOfClose": the close becomes a minimise.
    virtual void minimiseInsteadOfClose() = 0;
    // The controller is ending the program: closes are real closes.
    virtual bool quitting() const = 0;
    // The window is being torn down: the autosave tick does nothing.
    virtual bool destroying() const = 0;
    // The progress of long work over the window, with Cancel, until it is destroyed.
    virtual std::unique_ptr<TWorkProgress> startProgress(const QString &title) = 0;
};
