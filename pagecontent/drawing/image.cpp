// A block showing a bitmap stretched over its box.
#include "image.h"

#include "pagecontent/drawing/picturepainter.h"

#include <QPainter>

namespace drawing {

// Holds one bitmap in premultiplied ARGB and stretches it over the block's current width and
// height at each draw; copyFrom passes through setImage too, so the format holds for copies.
Image::Image()
    : Block(QStringLiteral("Image"), true, true)
{
    addBoxSnapPoints();
}

void Image::setImage(const QImage &picture)
{
    m_bitmap = picture.isNull() ? QImage() : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The edged copy is made from the bitmap when first needed, so keeping it here would show the
    // old picture on turned blocks.
    m_edgedBitmap = QImage();
}

void Image::draw(QPainter &painter)
{
    PicturePainter::draw(painter, QRectF(0, 0, width(), height()), m_bitmap, m_edgedBitmap);
}

void Image::copyFrom(const Block &source)
{
    Block::copyFrom(source);
    if (const auto *image = dynamic_cast<const Image *>(&source))
        setImage(image->m_bitmap);
}

} // namespace drawing
