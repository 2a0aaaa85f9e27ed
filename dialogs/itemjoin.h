// TItemJoin: items of the outline joined into one rich document, for printing, preview and one-file export.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include <optional>

class QTextCursor;
class RichDocument;
class RVStyle;
class TOutlineDocument;
class TOutlineNode;
struct RichBackground;
struct RichContent;
struct RichContentItem;
struct RichPage;
struct TOutlineItem;

// Scope: 0 selected items, 1 all items, 2 the focused item's siblings with their descendants, 3 the stored
// selection of the first selected note. Separator: 0 nothing, 1 one empty line, 2 two, 3/4/5 a grey divider line
// of width 1, 2 or 4.
struct TJoinRequest
{
    int scope = 0;
    int separator = 0;
    bool showTitles = false;
    // Printing: drawings count as joined items; with separatePages every item but the first starts a new page and
    // gets neither separator nor title.
    bool forPrinting = false;
    bool separatePages = false;
    const TOutlineNode *focused = nullptr;
    std::function<bool(const TOutlineNode &)> isSelected;
    // Locked items are joined only when their password is this one (scrambled).
    QByteArray rememberedItemPassword;
};

// Where a joined item begins in the document, with its title (its trimmed name).
struct TJoinedItem
{
    QString title;
    int startPosition = 0;
};

class TItemJoin
{
public:
    TItemJoin(const TOutlineDocument &document, RichDocument &target);

    // Replaces the target's content by the joined items. Items without content, locked items and content that
    // cannot be read are passed over without a message.
    std::vector<TJoinedItem> join(const TJoinRequest &request);

    // The title of each page: the item whose content the page starts in (pageStarts: the document position where
    // each page begins).
    static QStringList PageTitles(const std::vector<TJoinedItem> &items, const QList<int> &pageStarts);
    // A note's content at the cursor by its content format (compressed, RTF or our own), its background picture
    // (if it has one) becoming the document's; false when it is not ours to read, and then nothing is inserted.
    static bool InsertNote(RichDocument &document, QTextCursor &cursor, const TOutlineItem &item);
    // A note's content read by its content format, RTF styles taken from the sheet where it has them; nothing
    // when it is not ours to read.
    static std::optional<RichContent> ReadNote(const TOutlineItem &item, const RVStyle &sheet);
    // What a joined note gives the look of the joined notes: its background picture, if it has one, and its page
    // colour, if it has one; the page's margins stay the joined notes' own (they frame one note on the screen, not
    // the pages).
    static void TakeNoteLook(const RichContent &note, RichBackground &background, RichPage &page);

    // The nodes the request joins, in order: those of its scope with content they may show (a join of the
    // selected text stops after its first note that can be read).
    static std::vector<const TOutlineNode *> Candidates(const TOutlineDocument &document, const TJoinRequest &request);
    // Whether the item gets a separator and a title before it.
    static bool IsTitled(const TOutlineItem &item, const TJoinRequest &request);
    // The paragraphs of a separator; none for nothing.
    static std::vector<RichContentItem> SeparatorItems(int separator);
    static RichContentItem TitleItem(const TOutlineItem &item);
    // An image or painting as a picture item.
    static RichContentItem PictureItem(const TOutlineItem &item);
    // A drawing as an embedded drawing control in pixels, as large as its blocks, without grid, rulers or
    // connector points; a drawing that cannot be read still goes in, empty.
    static RichContentItem DrawingItem(const TOutlineItem &item);

private:
    std::vector<TJoinedItem> joinItems(const TJoinRequest &request);
    // The start of the item's first paragraph, or -1 when its content could not be read.
    int appendItem(const TOutlineItem &item, const TJoinRequest &request, bool first);
    // An empty paragraph at the end to fill: the document's first one while it is unused, else a new one.
    QTextCursor newParagraph();
    // The separator's paragraphs; the start of the first, or -1 for none.
    int appendSeparator(int separator);
    void insertSingleItem(QTextCursor &cursor, RichContentItem item);
    bool appendContent(const TOutlineItem &item, QTextCursor &cursor);
    void keepOnly(int fromLinear, int toLinear);

    const TOutlineDocument &m_document;
    RichDocument &m_target;
    bool m_unused = true;
    int m_contentLinearStart = 0;
};
