// RichObjectRenderer: the size and look of pictures, bullets, lines, controls, tabs and list markers.
#include "richobjectrenderer.h"

#include "platform/graphics/color.h"
#include "platform/richtext/pageobject.h"
#include "platform/richtext/richdocument.h"
#include "platform/richtext/richformat.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include <QTextFrame>

namespace {

// Side of the square kept for a bullet or hotspot whose image list gives no picture.
constexpr qreal BulletSize = 16;
constexpr qreal TabWidth = 40;
// Height of the room a break takes in the text; the line itself has its own width and is centred
// in it.
constexpr qreal BreakHeight = 10;

// The stored size counts only when both sides are positive: 120 by 0 takes the picture's own size.
// A stored size also spares the decoding here.
QSizeF pictureSize(const RichObject &object)
{
    const RichPicture &picture = object.picture;
    if (picture.width > 0 && picture.height > 0)
        return QSizeF(picture.width, picture.height);
    return object.decodedPicture().size();
}

// The width between the page's (or window's) margins and the paragraph's indents: a line drawn across the
// paragraph ends at its right margin, also on a printed page whose margins are the root frame's.
qreal lineWidth(QTextDocument *document, int position)
{
    const qreal width = document->textWidth();
    // A document without a set text width reports a negative one, so there is nothing to measure
    // the line against.
    if (width <= 0)
        return 100;
    const QTextFrameFormat root = document->rootFrame()->frameFormat();
    const QTextBlockFormat block = document->findBlock(position).blockFormat();
    // With a text width of 600, root margins of 5 on both sides and a left block indent of 20,
    // this gives 600 - 10 - 20 - 1 = 569. A negative first-line indent does not lengthen the line.
    const qreal inside = width - root.leftMargin() - root.rightMargin() - root.padding() * 2 - root.border() * 2
        - block.leftMargin() - block.rightMargin() - std::max<qreal>(0, block.textIndent()) - 1;
    // Indents wider than the page would make the width negative.
    return std::max<qreal>(1, inside);
}

} // namespace

RichObjectRenderer::RichObjectRenderer(RichDocument *document)
    : QObject(document)
    , m_document(document)
{
}

// The size given here is the room the layout reserves, and drawObject later paints into it, so
// both must treat a kind alike.
QSizeF RichObjectRenderer::intrinsicSize(QTextDocument *document, int position, const QTextFormat &format)
{
    const RichObjectPtr object = richObjectOf(format);
    if (!object)
        return QSizeF();
    switch (object->kind) {
    case RichItemKind::Picture:
    case RichItemKind::HotPicture:
        return pictureSize(*object);
    case RichItemKind::Bullet:
    case RichItemKind::Hotspot: {
        const QImage image = m_document->imageListPicture(object->image.listName, object->image.imageIndex);
        return image.isNull() ? QSizeF(BulletSize, BulletSize) : QSizeF(image.size());
    }
    case RichItemKind::Break:
        return QSizeF(lineWidth(document, position), BreakHeight);
    case RichItemKind::Control: {
        const PageObject *page = object->control.object.get();
        // A placeholder that does not paint itself gets the empty size, whatever width and height
        // are stored for it.
        if (page && page->isPlaceholder() && !page->paintsItself())
            return QSizeF();
        return QSizeF(object->control.width, object->control.height);
    }
    case RichItemKind::Tab:
        return QSizeF(TabWidth, QFontMetricsF(format.toCharFormat().font()).height());
    case RichItemKind::ListMarker: {
        const QFontMetricsF metrics(format.toCharFormat().font());
        // The added space keeps the following text off the marker. drawObject must use the same
        // text and font, or the marker will not fit its room.
        return QSizeF(
            metrics.horizontalAdvance(m_document->listMarkerText(position) + QLatin1Char(' ')), metrics.height());
    }
    case RichItemKind::Checkpoint:
    case RichItemKind::Text:
    case RichItemKind::Table:
        break;
    }
    return QSizeF();
}

void RichObjectRenderer::drawObject(
    QPainter *painter, const QRectF &rect, QTextDocument *, int position, const QTextFormat &format)
{
    const RichObjectPtr object = richObjectOf(format);
    if (!object)
        return;
    switch (object->kind) {
    case RichItemKind::Picture:
    case RichItemKind::HotPicture:
        // The image is scaled to the rectangle, so a stored display size takes effect here.
        painter->drawImage(rect, object->decodedPicture());
        break;
    case RichItemKind::Bullet:
    case RichItemKind::Hotspot:
        // A null image draws nothing, though its square stays reserved.
        painter->drawImage(rect, m_document->imageListPicture(object->image.listName, object->image.imageIndex));
        break;
    case RichItemKind::Break: {
        // clNone follows the text colour of the character's format.
        const QColor color = object->lineBreak.color == clNone ? format.toCharFormat().foreground().color()
                                                               : colorToQColor(object->lineBreak.color);
        // The line is centred in the height: a 2 pixel line in a room from 100 to 110 fills 104 to
        // 106.
        painter->fillRect(QRectF(rect.left(), rect.center().y() - object->lineBreak.width / 2.0, rect.width(),
                              object->lineBreak.width),
            color);
        break;
    }
    case RichItemKind::Control:
        // A control without a model leaves its room blank.
        if (object->control.object)
            object->control.object->paint(*painter, rect);
        break;
    case RichItemKind::ListMarker:
        painter->setFont(format.toCharFormat().font());
        painter->drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, m_document->listMarkerText(position));
        break;
    // A tab only takes up width; there is nothing to paint.
    case RichItemKind::Tab:
    case RichItemKind::Checkpoint:
    case RichItemKind::Text:
    case RichItemKind::Table:
        break;
    }
}
