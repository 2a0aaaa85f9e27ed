// A block showing a bitmap stretched over its box.
#pragma once

#include "pagecontent/drawing/block.h"

#include <QImage>

namespace drawing {

class Image : public Block
{
public:
    Image();

    const QImage &image() const { return m_bitmap; }
    // Any picture is taken in as the block's bitmap.
    void setImage(const QImage &picture);
    void draw(QPainter &painter) override;
    void copyFrom(const Block &source) override;
    bool readProperty(PropertyReader &property) override;
    void writeProperties(PropertyWriter &writer) const override;

private:
    QImage m_bitmap;
    // Kept for drawing the bitmap turned.
    QImage m_edgedBitmap;
};

} // namespace drawing
