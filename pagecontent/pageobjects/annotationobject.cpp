// AnnotationObject: its properties, its icon and its balloon text.
#include "annotationobject.h"

#include "pagecontent/pageobjects/balloontext.h"
#include "platform/streaming/propertyreader.h"
#include "platform/streaming/propertywriter.h"
#include "ui/themecolors.h"
#include "ui/zarnpngimagelist.h"

// Reads, writes and paints an annotation. The four properties named here are handled directly, and
// any other name goes to readPayload, whose answer tells the caller whether it was known. Painting
// uses the image lists, the open flag and the hover flag, which are set from outside and not
// written.
bool AnnotationObject::readProperty(PropertyReader &property)
{
    if (property.is(u"TitleCaption"))
        TitleCaption = property.toText();
    else if (property.is(u"LastWidth"))
        LastWidth = property.toInt32();
    else if (property.is(u"LastHeight"))
        LastHeight = property.toInt32();
    else if (property.is(u"ImageIndexOpen"))
        ImageIndexOpen = property.toInt32();
    else
        return readPayload(property);
    return true;
}

void AnnotationObject::writeProperties(PropertyWriter &writer) const
{
    // An empty title is left out, while the three numbers are written even at their defaults.
    if (!TitleCaption.isEmpty())
        writer.writeText(QStringLiteral("TitleCaption"), TitleCaption);
    writer.writeInteger(QStringLiteral("LastWidth"), LastWidth);
    writer.writeInteger(QStringLiteral("LastHeight"), LastHeight);
    writer.writeInteger(QStringLiteral("ImageIndexOpen"), ImageIndexOpen);
    writePayload(writer);
}

void AnnotationObject::setImageLists(TZarnPngImageList *small, TZarnPngImageList *large)
{
    // Both are held as QPointer, so a list deleted elsewhere becomes null and paint then draws
    // nothing.
    m_smallImages = small;
    m_largeImages = large;
}

void AnnotationObject::paint(QPainter &painter, const QRectF &rect) const
{
    // The height is cut to a whole number first, so 16.4 still selects the first list.
    TZarnPngImageList *images = int(rect.height()) == SmallIconHeight ? m_smallImages : m_largeImages;
    if (!images)
        return;
    // Closed picture 3 becomes 13 when open.
    const int index = open ? ImageIndexOpen + OpenIconShift : ImageIndexOpen;
    images->draw(painter, index, rect.topLeft().toPoint() + QPoint(0, 1), true);
    if (hovered) {
        painter.save();
        painter.setPen(QPen(colorToQColor(ThemeColors.Highlight), 1));
        painter.setBrush(Qt::NoBrush);
        // The half-pixel inset keeps the one-pixel frame inside rect.
        painter.drawRect(rect.adjusted(0.5, 0.5, -0.5, -0.5));
        painter.restore();
    }
}

QString AnnotationObject::balloonTitle() const
{
    return TitleCaption.isEmpty() ? popupCaption : TitleCaption;
}

QString AnnotationObject::balloonText() const
{
    return BalloonText::fromItems(document());
}
