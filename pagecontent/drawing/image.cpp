// A block showing a bitmap stretched over its box.
#include "image.h"

#include <QPainter>

namespace drawing {

Image::Image()
    : Block(QStringLiteral("Image"), true, true)
{
    addBoxSnapPoints();
}

void Image::setImage(const QImage &picture)
{
    m_bitmap = picture.isNull() ? QImage() : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void Image::draw(QPainter &painter)
{
    if (!m_bitmap.isNull())
        painter.drawImage(QRectF(0, 0, width(), height()), m_bitmap);
}

void Image::copyFrom(const Block &source)
{
    Block::copyFrom(source);
    if (const auto *image = dynamic_cast<const Image *>(&source))
        m_bitmap = image->m_bitmap;
}

} // namespace drawing
