// TBookmarksArea: the Bookmarks panel and its commands.
#include "editor/marks/bookmarksarea.h"

#include "core/utils/itemkinds.h"
#include "document/outlineitem.h"
#include "editor/marks/markslistview.h"
#include "editor/window/actionregistry.h"
#include "editor/window/editorprompts.h"
#include "editor/window/panelregistry.h"

#include <QAction>
#include <QHeaderView>
#include <QTextBlock>
#include <QTextEdit>

namespace {

using When = TEnabledWhen;

// Runs the commands of the Bookmarks panel: adding, visiting, renaming, deleting and moving
// bookmarks. The area links three sides: the model, which changes the open document's list, the
// panel's list view, which gives the focused and selected rows, and the context's callbacks, which
// reach the outline and the note. Changes to the bookmarks go through the model, whose edited
// signal marks the document modified. registerActions must run before the panel is made, or the
// list gets no commands; setBookmarks must be called whenever another document's list is to be
// shown.
const QString DeleteQuestion = QStringLiteral("Are you sure you want to remove the selected bookmarks?");
const QString DeleteTopic = QStringLiteral("::/Application Dialog Messages/Deleting notebook.htm");

} // namespace

TBookmarksArea::TBookmarksArea(TBookmarksContext context, QObject *parent)
    : QObject(parent)
    , m_context(std::move(context))
{
    // The one place where bookmark changes mark the document modified; the commands below
    // therefore don't do it themselves.
    connect(&m_model, &TBookmarksModel::edited, this, [this] { m_context.markModified(); });
}

void TBookmarksArea::registerActions(TActionRegistry &actions)
{
    m_actions = &actions;
    actions.add({ "qbaAddBookmark", "Add Bookmark", QKeySequence(Qt::CTRL | Qt::Key_D), When::Always, "Bookmarks",
                    "Bookmark Current Item" },
        [this] { qbaAddBookmarkExecute(); });
    actions.add(
        { "qbaGoToBookmark", "Go To Bookmark", {}, When::Always, "Bookmarks" }, [this] { qbaGoToBookmarkExecute(); });
    actions.add({ "qbaRenameBookmark", "Rename Bookmark", {}, When::Always, "Bookmarks" },
        [this] { qbaRenameBookmarkExecute(); });
    actions.add({ "qbaDeleteBookmark", "Delete Bookmark", {}, When::Always, "Bookmarks" },
        [this] { qbaDeleteBookmarkExecute(); });
    actions.add(
        { "qbaMoveBookmarkUp", "Move Bookmark Up", {}, When::Always, "Bookmarks" }, [this] { moveBookmark(-1); });
    actions.add(
        { "qbaMoveBookmarkDown", "Move Bookmark Down", {}, When::Always, "Bookmarks" }, [this] { moveBookmark(1); });
    actions
        .add(
            { "qbaUseFirstLineTextOnBkAdd", "Use First Line of Text for New Bookmarks", {}, When::Always, "Bookmarks" },
            [this] {
                // useFirstLineText is a reference, so this flips the setting itself;
                // settingsChanged must follow to store it. The check mark is set from the setting
                // in updateActions.
                m_context.useFirstLineText = !m_context.useFirstLineText;
                m_context.settingsChanged();
            })
        .setCheckable(true);
}

void TBookmarksArea::registerPanels(TPanelRegistry &panels)
{
    panels.add({ "dpBookmarks", "Bookmarks", TPanelHost::Navigator, [this] { return createPanel(); }, true,
        "spbBookmarksClose" });
}

QWidget *TBookmarksArea::createPanel()
{
    m_list = new TMarksListView;
    m_list->setObjectName(QStringLiteral("vstBookmarks"));
    m_list->setModel(&m_model);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Connected after setModel, because that call replaces the view's selection model.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this, &TBookmarksArea::stateChanged);
    if (m_actions) {
        const auto command = [this](const char *name) { return &m_actions->get(name); };
        // The list receives its keys here, since apart from Add Bookmark the commands are
        // registered without a shortcut. A null command parts the groups.
        m_list->addListCommand(command("qbaAddBookmark"), QKeySequence(Qt::CTRL | Qt::Key_D));
        m_list->addListCommand(command("qbaGoToBookmark"), QKeySequence(Qt::CTRL | Qt::Key_G));
        m_list->addListCommand(nullptr);
        m_list->addListCommand(command("qbaRenameBookmark"), QKeySequence(Qt::Key_F2));
        m_list->addListCommand(command("qbaDeleteBookmark"), QKeySequence(Qt::Key_Delete));
        m_list->addListCommand(nullptr);
        m_list->addListCommand(command("qbaMoveBookmarkUp"), QKeySequence(Qt::ALT | Qt::Key_Up));
        m_list->addListCommand(command("qbaMoveBookmarkDown"), QKeySequence(Qt::ALT | Qt::Key_Down));
        m_list->addListCommand(nullptr);
        m_list->addListCommand(command("qbaUseFirstLineTextOnBkAdd"));
        m_list->setDoubleClickCommand(command("qbaGoToBookmark"));
    }
    return m_list;
}

void TBookmarksArea::updateActions(TActionRegistry &actions, const TEditorState &)
{
    const bool rowCommands = rowCommandsEnabled();
    for (const char *name :
        { "qbaGoToBookmark", "qbaRenameBookmark", "qbaDeleteBookmark", "qbaMoveBookmarkUp", "qbaMoveBookmarkDown" })
        actions.get(name).setEnabled(rowCommands);
    actions.get("qbaUseFirstLineTextOnBkAdd").setChecked(m_context.useFirstLineText);
}

bool TBookmarksArea::rowCommandsEnabled() const
{
    // Before the panel is made m_list is null, so that test has to stand first. The command
    // methods repeat this check because they are public and can be called without their action.
    return m_list && m_context.panelShown() && m_list->focusedRow() >= 0;
}

void TBookmarksArea::setBookmarks(std::vector<TBookmarkRecord> *bookmarks)
{
    m_model.setList(bookmarks);
}

void TBookmarksArea::qbaAddBookmarkExecute()
{
    const TOutlineItem *item = m_context.focusedItem();
    if (!item)
        return;
    // The item's own name and position 0 are the defaults; a note replaces the position, and the
    // name too when the first line setting is on.
    QString name = item->Name;
    int scrollPosition = 0;
    if (item->Kind == ItemKind::Note) {
        scrollPosition = m_context.noteScrollPosition();
        if (m_context.useFirstLineText)
            name = TBookmarksModel::nameFromShownText(m_context.noteShownText());
    }
    const int row = m_model.append(item->Id, name, item->Kind, scrollPosition);
    // A bookmark can be added before the panel is made; then there is no list to focus.
    if (m_list) {
        // The list allows several selected rows and deleting takes all selected ones, so the old
        // selection is dropped before the new row gets the focus.
        m_list->clearSelection();
        m_list->focusRow(row);
    }
}

void TBookmarksArea::qbaGoToBookmarkExecute()
{
    if (!rowCommandsEnabled())
        return;
    // A copy, so that the id and the scroll position don't depend on the document's list staying
    // unchanged during the calls below.
    const TBookmarkRecord bookmark = *m_model.record(m_list->focusedRow());
    m_context.clearOutlineSelection();
    if (!m_context.showItem(bookmark.ItemId))
        return;
    // Asked after showItem, so this is the item now in focus. Its present kind decides, not the
    // kind stored in the bookmark: a scroll position has a meaning for notes alone.
    const TOutlineItem *item = m_context.focusedItem();
    if (item && item->Kind == ItemKind::Note)
        m_context.scrollNoteTo(bookmark.ScrollPos());
}

void TBookmarksArea::qbaRenameBookmarkExecute()
{
    if (rowCommandsEnabled())
        m_list->editFocusedRow();
}

void TBookmarksArea::qbaDeleteBookmarkExecute()
{
    // The focused row need not be selected, so the selection is tested as well; without one the
    // question would be asked for nothing.
    if (!rowCommandsEnabled() || m_list->selectedRows().empty())
        return;
    if (m_context.prompts.askThreeChoices(TMessageKind::Confirmation, DeleteQuestion, DeleteChoices(), DeleteTopic)
        != mrYes)
        return;
    // removeRows answers a row of the shortened list, or -1 when none is left, so the result must
    // not be adjusted again.
    const int focus = m_model.removeRows(m_list->selectedRows());
    m_list->focusRow(focus);
}

void TBookmarksArea::moveBookmark(int step)
{
    if (!rowCommandsEnabled())
        return;
    // The model swaps the records and leaves the view's focus where it was, so the focus is moved
    // after the bookmark. From row 3 with step -1 it goes to row 2; from row 0 it stays at 0.
    m_list->focusRow(m_model.moveRow(m_list->focusedRow(), step));
}

QString ShownParagraphsText(const QTextEdit &editor)
{
    // cursorForPosition takes viewport coordinates, so the corners of this rectangle can be passed
    // as they are.
    const QRect sight = editor.viewport()->rect();
    const QTextBlock first = editor.cursorForPosition(sight.topLeft()).block();
    const QTextBlock last = editor.cursorForPosition(sight.bottomRight()).block();
    QStringList paragraphs;
    // Takes whole paragraphs, even those cut by the edge of the view. With sight from the middle
    // of A to the start of C, the result is A, B and C in full. When first and last are the same
    // block, its text comes without a line break.
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        paragraphs << block.text();
        if (block == last)
            break;
    }
    return paragraphs.join(QStringLiteral("\r\n"));
}
