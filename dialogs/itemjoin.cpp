// Joining items: the walk over the outline, separators, titles and each kind's content.
#include "dialogs/itemjoin.h"

#include "core/compression/notecontentcompression.h"
#include "document/outlinedocument.h"
#include "platform/richtext/richdocument.h"

#include <QTextBlock>
#include <QTextCursor>

namespace {

constexpr TColor DividerColor = 0x808080;

struct WalkEntry
{
    const TOutlineNode *node;
    int level;
};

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
    if (request.scope != 2 || !request.focused)
        return 0;
    const TOutlineNode *parent = request.focused->parent();
    const TOutlineNode *first
        = parent && !parent->children().empty() ? parent->children().front().get() : request.focused;
    for (size_t index = 0; index < entries.size(); ++index)
        if (entries[index].node == first)
            return index;
    return entries.size();
}

QString pictureClass(int32_t kind, int32_t imageFormat)
{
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
    m_unused = true;
    std::vector<TJoinedItem> joined;
    const std::vector<WalkEntry> entries = preOrder(m_document);
    const size_t start = startIndex(entries, request);
    const int baseLevel = start < entries.size() ? entries[start].level : 0;
    for (size_t index = start; index < entries.size(); ++index) {
        if (request.scope == 2 && entries[index].level < baseLevel)
            break;
        const TOutlineNode &node = *entries[index].node;
        const TOutlineItem &item = node.item;
        const bool counts
            = request.scope == 1 || request.scope == 2 || (request.isSelected && request.isSelected(node));
        if (!counts || item.ContentStream.isEmpty() || item.Kind == ItemKind::Notebook)
            continue;
        if (!item.Password.isEmpty() && item.Password != request.rememberedItemPassword)
            continue;
        const int itemStart = appendItem(item, request, joined.empty());
        if (itemStart < 0)
            continue;
        if (item.Kind != ItemKind::Drawing || request.forPrinting)
            joined.push_back({ item.Name.trimmed(), itemStart });
        if (request.scope == 3 && item.Kind == ItemKind::Note) {
            // The note's stored selection counts from the note's own start.
            const int from = m_contentLinearStart + std::max(0, item.SelStart);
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
    if (!m_unused)
        cursor.insertBlock(QTextBlockFormat(), cursor.charFormat());
    m_unused = false;
    return cursor;
}

int TItemJoin::appendItem(const TOutlineItem &item, const TJoinRequest &request, bool first)
{
    const bool titled = item.Kind != ItemKind::Drawing || request.forPrinting;
    int itemStart = -1;
    if (titled && !request.separatePages) {
        itemStart = appendSeparator(request.separator);
        if (request.showTitles) {
            QTextCursor cursor = newParagraph();
            if (itemStart < 0)
                itemStart = cursor.position();
            RichContentItem title;
            title.text = item.Name.trimmed();
            insertSingleItem(cursor, std::move(title));
        }
    }
    QTextCursor cursor = newParagraph();
    const int contentStart = cursor.position();
    // Only a join of the selected text needs it, and it walks the whole document so far.
    if (request.scope == 3)
        m_contentLinearStart = m_target.linearFromPosition(contentStart);
    if (!appendContent(item, cursor))
        return -1;
    if (titled && request.separatePages && !first) {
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
    if (separator == 1 || separator == 2) {
        const int start = newParagraph().position();
        if (separator == 2)
            newParagraph();
        return start;
    }
    if (separator < 3 || separator > 5)
        return -1;
    QTextCursor cursor = newParagraph();
    const int start = cursor.position();
    RichContentItem divider;
    divider.kind = RichItemKind::Break;
    divider.object = std::make_shared<RichObject>();
    divider.object->kind = RichItemKind::Break;
    divider.object->lineBreak.width = separator == 3 ? 1 : separator == 4 ? 2 : 4;
    divider.object->lineBreak.color = DividerColor;
    insertSingleItem(cursor, std::move(divider));
    return start;
}

void TItemJoin::insertSingleItem(QTextCursor &cursor, RichContentItem item)
{
    RichContent content;
    content.sheet = m_target.style();
    item.paraStart = true;
    content.items.push_back(std::move(item));
    m_target.insertContent(cursor, content);
}

bool TItemJoin::appendContent(const TOutlineItem &item, QTextCursor &cursor)
{
    switch (item.Kind) {
    case ItemKind::Note:
        return InsertNote(m_target, cursor, item);
    case ItemKind::Image:
    case ItemKind::Painting: {
        RichContentItem picture;
        picture.kind = RichItemKind::Picture;
        picture.object = std::make_shared<RichObject>();
        picture.object->kind = RichItemKind::Picture;
        picture.object->picture.className = pictureClass(item.Kind, item.ImageFormat);
        picture.object->picture.bytes = item.ContentStream;
        insertSingleItem(cursor, std::move(picture));
        return true;
    }
    default:
        return false;
    }
}

void TItemJoin::keepOnly(int fromLinear, int toLinear)
{
    const int from = m_target.positionFromLinear(fromLinear);
    const int to = m_target.positionFromLinear(toLinear);
    QTextCursor tail(&m_target);
    tail.setPosition(to);
    tail.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    tail.removeSelectedText();
    QTextCursor head(&m_target);
    head.setPosition(from, QTextCursor::KeepAnchor);
    head.removeSelectedText();
}

bool TItemJoin::InsertNote(RichDocument &document, QTextCursor &cursor, const TOutlineItem &item)
{
    if (item.ContentFormat == ContentFormat::Rtf)
        return document.insertRtf(cursor, item.ContentStream);
    QByteArray rvf = item.ContentStream;
    if (item.ContentFormat == ContentFormat::CompressedRichText && !DecompressNoteContent(item.ContentStream, rvf))
        return false;
    return document.insertRvf(cursor, rvf);
}

QStringList TItemJoin::PageTitles(const std::vector<TJoinedItem> &items, const QList<int> &pageStarts)
{
    QStringList titles;
    for (const int pageStart : pageStarts) {
        QString title;
        for (const TJoinedItem &item : items)
            if (item.startPosition <= pageStart)
                title = item.title;
        titles << title;
    }
    return titles;
}
