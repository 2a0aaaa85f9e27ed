// NestedTextObject: the box's content painted inside its frame.
#include "nestedtextobject.h"

#include <QAbstractTextDocumentLayout>

void NestedTextObject::paint(QPainter &painter, const QRectF &rect) const
{
    painter.save();
    painter.fillRect(rect, Qt::white);
    painter.setPen(QPen(Qt::gray, 1));
    painter.drawRect(rect.adjusted(0.5, 0.5, -0.5, -0.5));
    painter.setClipRect(rect.adjusted(1, 1, -1, -1));
    painter.translate(rect.topLeft() + QPointF(1, 1));
    // Laying out at the box's width changes no content, only where the lines break.
    auto &document = const_cast<RichDocument &>(this->document());
    if (liveEditors == 0)
        document.setTextWidth(std::max(1.0, rect.width() - 2));
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(QPointF(0, 0), rect.size());
    document.documentLayout()->draw(&painter, context);
    painter.restore();
}
