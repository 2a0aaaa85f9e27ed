// TOutlineCardImages: card icons drawn from the outline's icons.
#include "pagecontent/board/outlinecardimages.h"

#include "ui/outlineicons.h"

#include <QPainter>

// Draws a card's icon by looking up the outline's tree image of that index, skipping unknown
// indexes and null images; the icons, held by reference, must outlive this object.
TOutlineCardImages::TOutlineCardImages(const TOutlineIcons &icons)
    : m_icons(icons)
{
}

void TOutlineCardImages::drawImage(QPainter &painter, int index, QPoint point, bool) const
{
    if (index < 0 || index >= m_icons.treeIconCount())
        return;
    const QImage image = m_icons.treeImage(index);
    if (!image.isNull())
        painter.drawImage(point, image);
}
