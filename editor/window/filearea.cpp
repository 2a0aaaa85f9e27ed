// The "&File" commands and the recent-files list's commands.
#include "editor/window/filearea.h"

#include "core/settings/recentlist.h"
#include "document/outlinenode.h"
#include "editor/window/actionregistry.h"
#include "editor/window/documentlifecycle.h"
#include "editor/window/editorprompts.h"
#include "editor/window/passwordcommands.h"

#include <QAction>

namespace {

using When = TEnabledWhen;

} // namespace

// Registers the file commands and carries them out through the references and functions of its
// context, so it needs no knowledge of the window class. Most commands pass straight on to the
// document lifecycle, the password commands or the window; the methods here add what must happen
// around such a call: saving before closing, storing the page before a password change, asking
// before the history loses entries.
TFileArea::TFileArea(TFileContext context)
    : m_context(std::move(context))
{
}

void TFileArea::registerActions(TActionRegistry &actions)
{
    // The handlers keep this reference, and others keep the area itself, so both must live as long
    // as the commands can be triggered.
    TDocumentLifecycle &lifecycle = m_context.lifecycle;
    actions.add({ "qbaNew", "New Qbx File", QKeySequence::New, When::Always, "file" },
        [&lifecycle] { lifecycle.qbaNewExecute(); });
    actions.add({ "qbaFileOpen", "Open...", QKeySequence::Open, When::Always, "file" },
        [&lifecycle] { lifecycle.qbaFileOpenExecute(); });
    actions.add({ "qbaSaveQbxFile", "Save", QKeySequence::Save, When::Modified, "file" },
        [&lifecycle] { lifecycle.qbaSaveQbxFileExecute(); });
    actions.add(
        { "qbaSaveAs", "Save As...", {}, When::Always, "file" }, [&lifecycle] { lifecycle.qbaSaveAsExecute(); });
    actions.add({ "qbaSaveAndExit", "Save and Exit", {}, When::Modified, "file" }, [this] { qbaSaveAndExitExecute(); });
    actions.add({ "qbaSaveAndMinimize", "Save and Minimize", QKeySequence(QStringLiteral("Ctrl+Alt+S")), When::Modified,
                    "file" },
        [this] { qbaSaveAndMinimizeExecute(); });
    actions.add({ "qbaSetFilePassword", "Set or Change File Password", {}, When::Always, "file" },
        [this] { m_context.passwords.qbaSetFilePasswordExecute(); });
    actions.add({ "qbaSetDocumentPassword", "Set or Change Outline Document Password", {}, When::DataFile, "file",
                    "Set or change password for the selected Outline items" },
        [this] { qbaSetDocumentPasswordExecute(); });
    actions.add({ "qbaMinimize", "Minimize", {}, When::Always, "file", "Minimize Quillbox Pro" },
        [this] { m_context.minimize(); });
    actions.add({ "qbaExit", "Close This Window", {}, When::Always, "file" }, [this] { m_context.close(); });
    // No enabling rule knows the recent-files list, so the command's own update disables it while
    // the list is empty.
    actions.add(
        { "qbaClearFilesHistory", "Clear Files History", {}, When::Always, "file" },
        [this] { qbaClearFilesHistoryExecute(); },
        [this](
            QAction &action, const TEditorState &) { action.setEnabled(!m_context.recentFiles().items().isEmpty()); });
}

// A false result from saving leaves the window open, so its unsaved document is not closed along
// with it.
void TFileArea::qbaSaveAndExitExecute()
{
    if (m_context.lifecycle.qbaSaveQbxFileExecute())
        m_context.close();
}

void TFileArea::qbaSaveAndMinimizeExecute()
{
    if (m_context.lifecycle.qbaSaveQbxFileExecute())
        m_context.minimize();
}

void TFileArea::qbaSetDocumentPasswordExecute()
{
    // The command is enabled by DataFile alone, which does not require a focused item, so there
    // may be no node.
    TOutlineNode *node = m_context.focusedNode();
    if (!node)
        return;
    // The page's content has to be in the record before the password command works on that record;
    // otherwise it would work on the state from before the latest edits.
    m_context.storeItem(node);
    // The row is repainted only when the password command reports success.
    if (m_context.passwords.qbaSetDocumentPasswordExecute(&node->item))
        m_context.nodeChanged(node);
}

void TFileArea::qbaClearFilesHistoryExecute()
{
    // The method is public and may be called without the action, so it checks for an empty list
    // itself and spares the user a pointless question.
    if (m_context.recentFiles().items().isEmpty())
        return;
    const ModalResult answer = m_context.prompts.askThreeChoices(TMessageKind::Confirmation,
        QStringLiteral("Are you sure you want to clear the history of recently opened files?"),
        { QStringLiteral("Clear &All"), QStringLiteral("Do &Not Clear"), QStringLiteral("&Cancel") }, {});
    // Only the first button clears; "Do Not Clear", "Cancel" and Esc all leave the list as it is.
    if (answer == mrYes) {
        m_context.recentFiles().clear();
        m_context.recentFilesChanged();
    }
}

void TFileArea::qbaMRURemoveEntryExecute(const QString &fileName)
{
    const ModalResult answer = m_context.prompts.askThreeChoices(TMessageKind::Confirmation,
        QStringLiteral("Are you sure you want to remove this file from the history of recently opened files? This "
                       "does NOT delete the file from the disk."),
        { QStringLiteral("Clear &File"), QStringLiteral("Do &Not Clear"), QStringLiteral("&Cancel") }, {});
    if (answer == mrYes) {
        // The list is fetched through the function at each use, since it may be the controller's
        // or the window's own. The change comes first, then the call that shows it.
        m_context.recentFiles().remove(fileName);
        m_context.recentFilesChanged();
    }
}

void TFileArea::qbaMRUFileOpenExecute(const QString &fileName)
{
    m_context.openRecentFile(fileName);
}

void TFileArea::qbaMRUFileOpenNewWindowExecute(const QString &fileName)
{
    m_context.openRecentFileInNewWindow(fileName);
}
