// TFileArea: the commands of the "&File" menu and of the recent-files list: new, open, save, passwords, minimise,
// close, and the history of opened files.
#pragma once

#include "editor/window/editorarea.h"

#include <QString>
#include <functional>

class TDocumentLifecycle;
class TEditorPrompts;
class TPasswordCommands;
class TRecentList;
struct TOutlineNode;

// What the file commands reach of their window and of the controller.
struct TFileContext
{
    TDocumentLifecycle &lifecycle;
    TPasswordCommands &passwords;
    TEditorPrompts &prompts;
    // The recent-files list (the controller's, or the window's own) and the step that shows a change of it.
    std::function<TRecentList &()> recentFiles;
    std::function<void()> recentFilesChanged;
    // The focused outline node, storing the shown page into its record, and repainting its row.
    std::function<TOutlineNode *()> focusedNode;
    std::function<void(TOutlineNode *)> storeItem;
    std::function<void(TOutlineNode *)> nodeChanged;
    // The window's own steps: minimising as its command does, closing it.
    std::function<void()> minimize;
    std::function<void()> close;
    // Opening a listed file: in this window, or in a new one (nothing for a file another window holds).
    std::function<void(const QString &)> openRecentFile;
    std::function<void(const QString &)> openRecentFileInNewWindow;
};

class TFileArea : public TEditorArea
{
public:
    explicit TFileArea(TFileContext context);

    void registerActions(TActionRegistry &actions) override;

    // "Save and Exit": closes only when the file was saved.
    void qbaSaveAndExitExecute();
    void qbaSaveAndMinimizeExecute();
    // "Set or Change Outline Document Password" for the focused item.
    void qbaSetDocumentPasswordExecute();
    void qbaClearFilesHistoryExecute();
    // "Remove Entry From List of Files", "Open Selected File" and "Open in New Window" for a listed file.
    void qbaMRURemoveEntryExecute(const QString &fileName);
    void qbaMRUFileOpenExecute(const QString &fileName);
    void qbaMRUFileOpenNewWindowExecute(const QString &fileName);

private:
    TFileContext m_context;
};
