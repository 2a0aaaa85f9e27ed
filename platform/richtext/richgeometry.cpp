// RichGeometry: character, object, table and checkpoint boxes from Qt's text layout.
#include "richgeometry.h"

#include "platform/richtext/richitemlist.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>

namespace {

struct CharacterBox
{
    // In document coordinates; ascent is the distance from the top of this box down to the base
    // line.
    QRectF rect;
    qreal ascent = 0;
};

CharacterBox characterBox(const QTextDocument &document, int position, int length)
{
    const QTextBlock block = document.findBlock(position);
    const QRectF blockRect = document.documentLayout()->blockBoundingRect(block);
    const QTextLayout *layout = block.layout();
    const int offset = position - block.position();
    const QTextLine line = layout ? layout->lineForTextPosition(offset) : QTextLine();
    // Without a laid-out line the result is a box of no width at the block's top left. Returning
    // here also keeps a null layout from being dereferenced below.
    if (!line.isValid())
        return { QRectF(blockRect.topLeft(), QSizeF(0, blockRect.height())), 0 };
    // Line coordinates are relative to the layout, the block's box to the document. With the block
    // at x 10 and the layout's bounds starting at x 4, origin is 6, so a line at x 4 lands at 10.
    const QPointF origin = blockRect.topLeft() - layout->boundingRect().topLeft();
    // Clips a run that wraps to its first line: on a line holding offsets 0 to 39, offset 30 with
    // length 25 ends at 40, not 55.
    const int end = qMin(offset + length, line.textStart() + line.textLength());
    const qreal left = line.cursorToX(offset);
    const qreal right = line.cursorToX(end);
    return { QRectF(origin.x() + left, origin.y() + line.y(), right - left, line.height()), line.ascent() };
}

QRectF controlRect(const QTextDocument &document, const RichItem &item)
{
    const CharacterBox box = characterBox(document, item.position, 1);
    const qreal height = item.object->control.height;
    // Puts the bottom edge on the base line: line top 100, ascent 20 and height 15 give a top of
    // 105 and a bottom of 120.
    return QRectF(box.rect.left(), box.rect.top() + box.ascent - height, box.rect.width(), height);
}

} // namespace

QRectF RichGeometry::characterRect(const QTextDocument &document, int position, int length)
{
    return characterBox(document, position, length).rect;
}

QRectF RichGeometry::itemRect(const QTextDocument &document, const RichItem &item)
{
    if (item.table)
        return document.documentLayout()->frameBoundingRect(item.table);
    if (item.kind == RichItemKind::Control)
        return controlRect(document, item);
    // An empty text item has length 0 and is measured as one character, still clipped at the
    // line's end.
    return characterRect(document, item.position, qMax(1, item.length));
}

qreal RichGeometry::checkpointY(const QTextDocument &document, const RichItem &item)
{
    if (item.checkpointPosition >= 0)
        return characterRect(document, item.checkpointPosition, 1).top();
    return itemRect(document, item).top();
}
