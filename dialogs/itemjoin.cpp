// Joining items: the walk over the outline, separators, titles and each kind's content.
#include "dialogs/itemjoin.h"

#include "core/compression/notecontentcompression.h"
#include "document/outlinedocument.h"
#include "pagecontent/drawing/block.h"
#include "pagecontent/drawing/blockdocument.h"
#include "pagecontent/drawing/root.h"
#include "pagecontent/pageobjects/zarndtpobject.h"
#include "platform/richtext/richdocument.h"
#include "platform/richtext/rtfreader.h"
#include "platform/richtext/rvfreader.h"

#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>

namespace {

// Equal parts of red, green and blue make this grey read the same whichever way the three bytes
// are ordered.
constexpr TColor DividerColor = 0x808080;
// A drawing without blocks keeps the size the joined drawing control starts with.
constexpr int JoinedDrawingSide = 400;

// One step of the outline walk. The node is borrowed from the document, so entries are good only
// while the outline stays unchanged.
struct WalkEntry
{
    const TOutlineNode *node;
    int level;
};

// Flattens the outline so that a scope becomes a start index and a stopping level; level is the
// depth the walk reports for the node.
std::vector<WalkEntry> preOrder(const TOutlineDocument &document)
{
    std::vector<WalkEntry> entries;
    document.root().forEachDescendant([&](const TOutlineNode &node, int32_t level) {
        entries.push_back({ &node, level });
    });
    return entries;
}

// The walk's first entry: the outline's first item, or for scope 2 the first sibling of the focused item.
size_t startIndex(const std::vector<WalkEntry> &entries, const TJoinRequest &request)
{
    // Scope 2 without a focused item also starts at 0, so it falls back to the beginning of the
    // outline.
    if (request.scope != 2 || !request.focused)
        return 0;
    const TOutlineNode *parent = request.focused->parent();
    // Without a parent to ask for its first child, the walk starts at the focused item itself.
    const TOutlineNode *first
        = parent && !parent->children().empty() ? parent->children().front().get() : request.focused;
    for (size_t index = 0; index < entries.size(); ++index)
        if (entries[index].node == first)
            return index;
    // A node that is not in the walk gives the end index, so the loop in Candidates does not run
    // and nothing is joined.
    return entries.size();
}

QString pictureClass(int32_t kind, int32_t imageFormat)
{
    // A painting is named as PNG whatever its ImageFormat holds; for other kinds a number outside
    // 101 to 103 falls to the bitmap class.
    if (kind == ItemKind::Painting)
        return QStringLiteral("TPNGObject");
    switch (imageFormat) {
    case 101:
        return QStringLiteral("TJPEGImage");
    case 102:
        return QStringLiteral("TPNGObject");
    case 103:
        return QStringLiteral("TGIFImage");
    default:
        return QStringLiteral("TBitmap");
    }
}

QTextCursor endCursor(RichDocument &document)
{
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    return cursor;
}

} // namespace

TItemJoin::TItemJoin(const TOutlineDocument &document, RichDocument &target)
    : m_document(document)
    , m_target(target)
{
}

std::vector<TJoinedItem> TItemJoin::join(const TJoinRequest &request)
{
    m_target.clearContent();
    m_target.background = RichBackground();
    // The cleared document still has one empty block. This flag lets newParagraph fill that block
    // first, so the join does not open with a stray blank line.
    m_unused = true;
    // A join is not undone step by step; and as one edit the document looks over its tables once, not after
    // every item.
    const bool undo = m_target.isUndoRedoEnabled();
    // In Qt, switching undo off also clears the undo stack, so earlier steps do not come back when
    // the setting is restored below.
    m_target.setUndoRedoEnabled(false);
    QTextCursor edit(&m_target);
    // Scope 3 converts between linear and cursor positions and cuts the text while it is still
    // joining, so it runs outside the single edit block. The block opened on this cursor covers
    // the edits other cursors make to the same document.
    const bool oneEdit = request.scope != 3;
    if (oneEdit)
        edit.beginEditBlock();
    std::vector<TJoinedItem> joined = joinItems(request);
    if (oneEdit)
        edit.endEditBlock();
    m_target.setUndoRedoEnabled(undo);
    return joined;
}

// Picks the nodes without reading their content, so both TItemJoin and TJoinedContent work from
// the same list. Scopes 1 and 2 take what the walk reaches; any other scope asks isSelected, and
// with no callback set it yields nothing.
std::vector<const TOutlineNode *> TItemJoin::Candidates(const TOutlineDocument &document, const TJoinRequest &request)
{
    std::vector<const TOutlineNode *> nodes;
    const std::vector<WalkEntry> entries = preOrder(document);
    const size_t start = startIndex(entries, request);
    const int baseLevel = start < entries.size() ? entries[start].level : 0;
    for (size_t index = start; index < entries.size(); ++index) {
        // The siblings lie at baseLevel and their descendants deeper, so the first shallower entry
        // marks the end of the group. With siblings at level 2, entries at 2, 3, 3, 2 are taken
        // and a following 1 stops the walk.
        if (request.scope == 2 && entries[index].level < baseLevel)
            break;
        const TOutlineNode &node = *entries[index].node;
        const TOutlineItem &item = node.item;
        const bool counts
            = request.scope == 1 || request.scope == 2 || (request.isSelected && request.isSelected(node));
        // Skipping a notebook or an empty item does not skip its children: they have entries of
        // their own and are judged by themselves.
        if (!counts || item.ContentStream.isEmpty() || item.Kind == ItemKind::Notebook)
            continue;
        if (!item.Password.isEmpty() && item.Password != request.rememberedItemPassword)
            continue;
        nodes.push_back(&node);
    }
    return nodes;
}

bool TItemJoin::IsTitled(const TOutlineItem &item, const TJoinRequest &request)
{
    return item.Kind != ItemKind::Drawing || request.forPrinting;
}

std::vector<RichContentItem> TItemJoin::SeparatorItems(int separator)
{
    std::vector<RichContentItem> items;
    if (separator == 1 || separator == 2) {
        RichContentItem empty;
        empty.paraStart = true;
        // The separator number is itself the count of empty paragraphs, 1 or 2. Numbers outside 1
        // to 5 leave the list empty.
        items.assign(size_t(separator), empty);
    } else if (separator >= 3 && separator <= 5) {
        RichContentItem divider;
        divider.kind = RichItemKind::Break;
        divider.paraStart = true;
        divider.object = std::make_shared<RichObject>();
        divider.object->kind = RichItemKind::Break;
        divider.object->lineBreak.width = separator == 3 ? 1 : separator == 4 ? 2 : 4;
        divider.object->lineBreak.color = DividerColor;
        items.push_back(std::move(divider));
    }
    return items;
}

RichContentItem TItemJoin::TitleItem(const TOutlineItem &item)
{
    RichContentItem title;
    title.paraStart = true;
    title.text = item.Name.trimmed();
    return title;
}

RichContentItem TItemJoin::PictureItem(const TOutlineItem &item)
{
    RichContentItem picture;
    picture.kind = RichItemKind::Picture;
    picture.paraStart = true;
    picture.object = std::make_shared<RichObject>();
    picture.object->kind = RichItemKind::Picture;
    picture.object->picture.className = pictureClass(item.Kind, item.ImageFormat);
    picture.object->picture.bytes = item.ContentStream;
    return picture;
}

// Loads the drawing into a control object and measures its blocks to size the control. The
// references to content and document point into that object, which is handed to the item last,
// once they are no longer needed.
RichContentItem TItemJoin::DrawingItem(const TOutlineItem &item)
{
    auto drawing = std::make_shared<ZarnDTPObject>();
    drawing::DrawingContent &content = *drawing->content();
    content.load(item.ContentStream);
    drawing::BlockDocument &document = content.document();
    document.root()->setShowSnapPoints(false);
    document.setUnitType(drawing::Pixel);
    QRectF bounds;
    // Uniting with the initial null rectangle simply gives the first block's bounds, so no special
    // case is needed for it.
    for (int index = 0; index < document.root()->childCount(); ++index)
        bounds = bounds.united(document.root()->child(index)->getTreeBounds());
    RichContentItem control;
    control.kind = RichItemKind::Control;
    control.paraStart = true;
    control.object = std::make_shared<RichObject>();
    control.object->kind = RichItemKind::Control;
    RichControl &placed = control.object->control;
    placed.className = QString::fromLatin1(ZarnDTPObject::ClassName);
    // The right and bottom edges are used, not the width and height, so the space between the
    // origin and the blocks is kept. Blocks spanning x 50 to 250 and y 20 to 90 give 250 by 90.
    // The minimum of 1 covers blocks lying wholly left of or above the origin; bounds with no area
    // get the default side.
    placed.width = bounds.isEmpty() ? JoinedDrawingSide : std::max(1, int(bounds.right()));
    placed.height = bounds.isEmpty() ? JoinedDrawingSide : std::max(1, int(bounds.bottom()));
    placed.object = std::move(drawing);
    return control;
}

std::vector<TJoinedItem> TItemJoin::joinItems(const TJoinRequest &request)
{
    std::vector<TJoinedItem> joined;
    for (const TOutlineNode *node : Candidates(m_document, request)) {
        const TOutlineItem &item = node->item;
        // The last argument stays true until a titled item has been recorded, so in printing the
        // first item that could be read gets no page break.
        const int itemStart = appendItem(item, request, joined.empty());
        if (itemStart < 0)
            continue;
        if (IsTitled(item, request))
            joined.push_back({ item.Name.trimmed(), itemStart });
        if (request.scope == 3 && item.Kind == ItemKind::Note) {
            // The note's stored selection counts from the note's own start.
            const int from = m_contentLinearStart + std::max(0, item.SelStart);
            // Negative stored values count as 0. If the note starts at linear position 40 with
            // SelStart 5 and SelLength 10, the text from 45 to 55 is kept. The cut also removes
            // separators and titles put in before the note, hence the start position 0 recorded
            // next.
            keepOnly(from, from + std::max(0, item.SelLength));
            joined = { { item.Name.trimmed(), 0 } };
            break;
        }
    }
    return joined;
}

QTextCursor TItemJoin::newParagraph()
{
    QTextCursor cursor = endCursor(m_target);
    // The default block format keeps the previous paragraph's alignment or page break from
    // spreading into the new one.
    if (!m_unused)
        cursor.insertBlock(QTextBlockFormat(), cursor.charFormat());
    m_unused = false;
    return cursor;
}

int TItemJoin::appendItem(const TOutlineItem &item, const TJoinRequest &request, bool first)
{
    const bool titled = IsTitled(item, request);
    int itemStart = -1;
    // Separator and title come first, and itemStart takes the earliest paragraph made. With
    // separator 2 and titles on, the item becomes two empty lines, a title and its content, and
    // its start is the first empty line.
    if (titled && !request.separatePages) {
        itemStart = appendSeparator(request.separator);
        if (request.showTitles) {
            QTextCursor cursor = newParagraph();
            if (itemStart < 0)
                itemStart = cursor.position();
            insertSingleItem(cursor, TitleItem(item));
        }
    }
    QTextCursor cursor = newParagraph();
    // Taken before inserting, because the insertion moves the cursor on; the page break below and
    // the return value need the place where the content begins.
    const int contentStart = cursor.position();
    // Only a join of the selected text needs it, and it walks the whole document so far.
    if (request.scope == 3)
        m_contentLinearStart = m_target.linearFromPosition(contentStart);
    if (!appendContent(item, cursor))
        return -1;
    if (titled && request.separatePages && !first) {
        // The break is added after the content is in, to the format the first block has by then,
        // so the paragraph's other settings are kept.
        QTextCursor block(&m_target);
        block.setPosition(contentStart);
        QTextBlockFormat format = block.blockFormat();
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        block.setBlockFormat(format);
    }
    return itemStart < 0 ? contentStart : itemStart;
}

int TItemJoin::appendSeparator(int separator)
{
    int start = -1;
    for (RichContentItem &paragraph : SeparatorItems(separator)) {
        QTextCursor cursor = newParagraph();
        if (start < 0)
            start = cursor.position();
        // A text entry here stands for an empty line, which the new paragraph already is; only a
        // divider has something to insert.
        if (paragraph.kind != RichItemKind::Text)
            insertSingleItem(cursor, std::move(paragraph));
    }
    return start;
}

void TItemJoin::insertSingleItem(QTextCursor &cursor, RichContentItem item)
{
    RichContent content;
    // The item is wrapped in content carrying the target's own sheet, so it brings no foreign
    // styles into the document.
    content.sheet = m_target.style();
    item.paraStart = true;
    content.items.push_back(std::move(item));
    m_target.insertContent(cursor, content);
}

// Fills the paragraph made by newParagraph according to the item's kind. False, for an unreadable
// note or a kind not handled here, makes appendItem return -1 and the item go unrecorded.
bool TItemJoin::appendContent(const TOutlineItem &item, QTextCursor &cursor)
{
    switch (item.Kind) {
    case ItemKind::Note:
        return InsertNote(m_target, cursor, item);
    case ItemKind::Image:
    case ItemKind::Painting:
        insertSingleItem(cursor, PictureItem(item));
        return true;
    case ItemKind::Drawing:
        insertSingleItem(cursor, DrawingItem(item));
        return true;
    default:
        return false;
    }
}

void TItemJoin::keepOnly(int fromLinear, int toLinear)
{
    // Both ends are converted before anything is removed, since a cut shifts the text. The tail
    // goes first so that the position of the start still holds for the second cut.
    const int from = m_target.positionFromLinear(fromLinear);
    const int to = m_target.positionFromLinear(toLinear);
    QTextCursor tail(&m_target);
    tail.setPosition(to);
    tail.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    tail.removeSelectedText();
    QTextCursor head(&m_target);
    // A new cursor has its anchor at the document's start, so keeping the anchor selects
    // everything before the kept text.
    head.setPosition(from, QTextCursor::KeepAnchor);
    head.removeSelectedText();
}

bool TItemJoin::InsertNote(RichDocument &document, QTextCursor &cursor, const TOutlineItem &item)
{
    const std::optional<RichContent> content = ReadNote(item, document.style());
    if (!content)
        return false;
    document.insertContent(cursor, *content);
    // The note's background picture and page colour go with it, printed unless the print settings leave
    // backgrounds out.
    RichPage page = document.page();
    // The background is changed in the document directly, while the page is changed in a copy and
    // set only if it differs, sparing a needless page update.
    TakeNoteLook(*content, document.background, page);
    if (page != document.page())
        document.setPage(page);
    return true;
}

// Overwrites only what the note actually has. Called for note after note, it lets the last picture
// and the last colour win, each independently of the other.
void TItemJoin::TakeNoteLook(const RichContent &note, RichBackground &background, RichPage &page)
{
    if (!note.background.picture.isEmpty())
        background = note.background;
    if (note.page.color != clNone)
        page.color = note.page.color;
}

std::optional<RichContent> TItemJoin::ReadNote(const TOutlineItem &item, const RVStyle &sheet)
{
    // RTF is read straight from the stored bytes. The other formats go to the RVF reader, after
    // unpacking if compressed; a failed unpacking gives nothing.
    if (item.ContentFormat == ContentFormat::Rtf)
        return RtfReader::read(item.ContentStream, sheet).content;
    QByteArray rvf = item.ContentStream;
    if (item.ContentFormat == ContentFormat::CompressedRichText && !DecompressNoteContent(item.ContentStream, rvf))
        return std::nullopt;
    return RvfReader::read(rvf).content;
}

QStringList TItemJoin::PageTitles(const std::vector<TJoinedItem> &items, const QList<int> &pageStarts)
{
    QStringList titles;
    // The last item starting at or before the page start wins, which relies on items being in
    // ascending order. Items at 0, 120 and 300 with pages at 0, 150 and 400 give the first, second
    // and third title. A page before the first item gets an empty title.
    for (const int pageStart : pageStarts) {
        QString title;
        for (const TJoinedItem &item : items)
            if (item.startPosition <= pageStart)
                title = item.title;
        titles << title;
    }
    return titles;
}
