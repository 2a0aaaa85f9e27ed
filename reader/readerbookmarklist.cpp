// The bookmark list's rows and commands.
#include "reader/readerbookmarklist.h"

#include "document/bookmarkrecord.h"
#include "document/outlinenode.h"
#include "reader/readerprompts.h"
#include "reader/zarnregistry.h"

#include <QTreeWidget>

namespace {

// Keeps the reader's bookmarks as rows of a tree widget, with each bookmark's data in item roles
// on column 0 and no separate list beside them. Author bookmarks are filled in first, since that
// clears the widget, and the user's are appended from the settings file. Adding, deleting and
// renaming change the rows and then save them straight away. m_filling tells the program's own
// changes to a row from the user's edits.
constexpr int ItemIdRole = Qt::UserRole;
constexpr int UserRole = Qt::UserRole + 1;
constexpr int ScrollRole = Qt::UserRole + 2;
constexpr int NameRole = Qt::UserRole + 3; // the name before an edit in place

// The name comes from NameRole and not from the visible text, so it is the last accepted name even
// while an edit is being checked.
TReaderBookmark bookmarkOf(const QTreeWidgetItem &row)
{
    return { row.data(0, UserRole).toBool(), row.data(0, ItemIdRole).toInt(), row.data(0, NameRole).toString(),
        row.data(0, ScrollRole).toInt() };
}

} // namespace

TReaderBookmarkList::TReaderBookmarkList(const TReaderBookmarkContext &context, QObject *parent)
    : QObject(parent)
    , m_context(context)
{
    QTreeWidget &list = m_context.list;
    list.setAlternatingRowColors(true);
    QPalette palette = list.palette();
    palette.setColor(QPalette::AlternateBase, QColor(0xEE, 0xEE, 0xEE));
    palette.setColor(QPalette::Base, Qt::white);
    list.setPalette(palette);
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Double-click opens a bookmark, so it must not start an edit as well; editing begins only
    // through RenameSelectedBookmark.
    list.setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(&list, &QTreeWidget::itemChanged, this, &TReaderBookmarkList::nameEdited);
    connect(&list, &QTreeWidget::itemDoubleClicked, this, &TReaderBookmarkList::openBookmark);
}

QTreeWidgetItem *TReaderBookmarkList::addRow(const TReaderBookmark &bookmark)
{
    // Creating and filling a row emits itemChanged, which would otherwise reach nameEdited and
    // save the list while it is still being loaded.
    m_filling = true;
    auto *row = new QTreeWidgetItem(&m_context.list, { bookmark.name });
    row->setData(0, ItemIdRole, bookmark.itemId);
    row->setData(0, UserRole, bookmark.user);
    row->setData(0, ScrollRole, bookmark.scrollPosition);
    row->setData(0, NameRole, bookmark.name);
    // Without this flag editItem would not open an editor on the row.
    row->setFlags(row->flags() | Qt::ItemIsEditable);
    if (bookmark.user)
        row->setIcon(0, m_context.userIcon);
    m_filling = false;
    return row;
}

void TReaderBookmarkList::fillAuthorBookmarks(const std::vector<TBookmarkRecord> &records)
{
    // This removes the user's rows too, so LoadUserBookmarks has to follow; a save in between
    // would be made from a list without them.
    m_context.list.clear();
    for (const TBookmarkRecord &record : records)
        addRow({ false, record.ItemId, record.Caption.left(ReaderBookmarks::NameRoom), record.ScrollPos() });
}

std::vector<TReaderBookmark> TReaderBookmarkList::rows() const
{
    std::vector<TReaderBookmark> all;
    for (int i = 0; i < m_context.list.topLevelItemCount(); ++i)
        all.push_back(bookmarkOf(*m_context.list.topLevelItem(i)));
    return all;
}

int TReaderBookmarkList::userRowCount() const
{
    const std::vector<TReaderBookmark> all = rows();
    return int(std::count_if(all.begin(), all.end(), [](const TReaderBookmark &row) { return row.user; }));
}

void TReaderBookmarkList::LoadUserBookmarks()
{
    const QString folder = m_context.settingsFolder(false);
    const QString section = m_context.bookSection();
    // With no folder or no section for the book there is nowhere to read from, and the list keeps
    // the rows it has.
    if (folder.isEmpty() || section.isEmpty())
        return;
    TzarnRegistry store(folder + ReaderBookmarks::FileName);
    for (const TReaderBookmark &bookmark : ReaderBookmarks::load(store, section))
        addRow(bookmark);
}

void TReaderBookmarkList::SaveUserBookmarks()
{
    const QString folder = m_context.settingsFolder(true);
    const QString section = m_context.bookSection();
    if (folder.isEmpty() || section.isEmpty())
        return;
    TzarnRegistry store(folder + ReaderBookmarks::FileName);
    // Hands over every row, the author's included, each marked by its user flag.
    ReaderBookmarks::save(store, section, rows());
}

void TReaderBookmarkList::AddBookmark()
{
    const TOutlineNode *node = m_context.focusedNode();
    // Only a note can be bookmarked; with no focused item or one of another kind the command does
    // nothing.
    if (!node || node->item.Kind != ItemKind::Note)
        return;
    // A bookmark past what the file keeps would be lost at the next start: it is refused now.
    if (userRowCount() >= ReaderBookmarks::MaximumUserBookmarks) {
        m_context.prompts.showMessage(mkWarning, TooManyBookmarks);
        return;
    }
    m_context.list.clearSelection();
    QTreeWidgetItem *row = addRow(
        { true, node->item.Id, node->item.Name.left(ReaderBookmarks::NameRoom), m_context.pageScrollPosition() });
    // Makes the new row current, so that a rename right after adding applies to it.
    m_context.list.setCurrentItem(row);
    m_context.list.scrollToItem(row);
    SaveUserBookmarks();
}

void TReaderBookmarkList::DeleteSelectedBookmarks()
{
    const QList<QTreeWidgetItem *> selected = m_context.list.selectedItems();
    if (selected.isEmpty())
        return;
    // Deleting a row's item also takes it out of the widget. The selection was returned as a
    // separate list, so it can be walked while the rows go.
    qDeleteAll(selected);
    SaveUserBookmarks();
}

void TReaderBookmarkList::RenameSelectedBookmark()
{
    QTreeWidgetItem *row = m_context.list.currentItem();
    if (row && m_context.list.isVisible())
        m_context.list.editItem(row, 0);
}

// Runs on every itemChanged of the list. A blank name is undone from NameRole, and any other is
// cut to NameRoom characters and becomes the new stored name.
void TReaderBookmarkList::nameEdited(QTreeWidgetItem *row)
{
    if (m_filling || !row)
        return;
    const QString edited = row->text(0);
    // The setText and setData calls below emit itemChanged again; the flag stops them from
    // re-entering here.
    m_filling = true;
    if (edited.trimmed().isEmpty()) {
        row->setText(0, row->data(0, NameRole).toString());
    } else {
        row->setText(0, edited.left(ReaderBookmarks::NameRoom));
        // Reads the text back after the cut, so the stored name and the visible one agree.
        row->setData(0, NameRole, row->text(0));
    }
    m_filling = false;
    SaveUserBookmarks();
}

void TReaderBookmarkList::openBookmark(QTreeWidgetItem *row)
{
    if (!row)
        return;
    const TReaderBookmark bookmark = bookmarkOf(*row);
    // An itemId of -1 stands for no note and is not looked up. A bookmark whose note is not found
    // is ignored without a message.
    TOutlineNode *note = bookmark.itemId == -1 ? nullptr : m_context.findNote(bookmark.itemId);
    if (!note)
        return;
    // The note is focused before scrolling, because the stored position belongs to that note's
    // page.
    m_context.focusNode(note);
    m_context.scrollPage(bookmark.scrollPosition);
}
