// TReaderBookmarkList: the navigator's bookmark list: the author's bookmarks of the book and the user's own.
#pragma once

#include "reader/readerbookmarks.h"

#include <QIcon>
#include <QObject>
#include <functional>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;
class TOutlineNode;
class TReaderPrompts;
struct TBookmarkRecord;

struct TReaderBookmarkContext
{
    QTreeWidget &list;
    TReaderPrompts &prompts;
    std::function<TOutlineNode *()> focusedNode;
    // The first note (kind 2) in tree order with the id; nullptr when there is none.
    std::function<TOutlineNode *(int32_t id)> findNote;
    // Clears the tree's selection, then selects and focuses the node, which shows it.
    std::function<void(TOutlineNode *node)> focusNode;
    std::function<int()> pageScrollPosition;
    std::function<void(int position)> scrollPage;
    // The section of the book shown in "CustomBookmarks.ini"; empty when there is none.
    std::function<QString()> bookSection;
    // The folder of the reader's settings, created when asked; empty when it does not exist.
    std::function<QString(bool create)> settingsFolder;
    QIcon userIcon;
};

class TReaderBookmarkList : public QObject
{
    Q_OBJECT

public:
    inline static const QString TooManyBookmarks = QStringLiteral(
        "This book has 1024 bookmarks of your own, as many as the reader keeps. Delete one to add another.");

    explicit TReaderBookmarkList(const TReaderBookmarkContext &context, QObject *parent = nullptr);

    // The author's bookmarks of a book just loaded; the user's are loaded separately.
    void fillAuthorBookmarks(const std::vector<TBookmarkRecord> &records);
    void LoadUserBookmarks();
    void SaveUserBookmarks();

    void AddBookmark();
    void DeleteSelectedBookmarks();
    void RenameSelectedBookmark();
    // A double-click: shows the bookmark's note at its scroll position.
    void openBookmark(QTreeWidgetItem *row);

    std::vector<TReaderBookmark> rows() const;

private:
    QTreeWidgetItem *addRow(const TReaderBookmark &bookmark);
    void nameEdited(QTreeWidgetItem *row);
    int userRowCount() const;

    TReaderBookmarkContext m_context;
    bool m_filling = false;
};
