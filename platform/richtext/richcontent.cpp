// RichContent: what the document makes of content items and tables where it takes them in.
#include "platform/richtext/richcontent.h"

#include <algorithm>

namespace {

// Characters that the document turns into paragraph breaks when it takes in the text.
bool breaksParagraph(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar(0xFDD0) || c == QChar(0xFDD1);
}

} // namespace

bool RichContentItem::isTextWithParagraphBreak() const
{
    return kind == RichItemKind::Text && std::any_of(text.begin(), text.end(), breaksParagraph);
}

bool RichContentTable::isFullGrid() const
{
    if (rows <= 0 || columns <= 0 || qint64(cells.size()) != qint64(rows) * columns)
        return false;
    std::vector<bool> given(cells.size());
    for (const RichContentCell &cell : cells) {
        if (cell.rowSpan != 1 || cell.columnSpan != 1 || cell.row < 0 || cell.row >= rows || cell.column < 0
            || cell.column >= columns)
            return false;
        const size_t index = size_t(cell.row) * size_t(columns) + size_t(cell.column);
        if (given[index])
            return false;
        given[index] = true;
    }
    return true;
}
