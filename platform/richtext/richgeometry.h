// RichGeometry: where items of a laid-out rich document lie, in document coordinates.
#pragma once

#include <QRectF>

class QTextDocument;
struct RichItem;

namespace RichGeometry {

// The box of the characters [position, position + length) on the line of the first one.
QRectF characterRect(const QTextDocument &document, int position, int length);
// An item's box: a text run's first line, an object's own rectangle (a control stands on the base line), a
// table's frame.
QRectF itemRect(const QTextDocument &document, const RichItem &item);
// The top of the item's checkpoint (of the item when it has none).
qreal checkpointY(const QTextDocument &document, const RichItem &item);

} // namespace RichGeometry
