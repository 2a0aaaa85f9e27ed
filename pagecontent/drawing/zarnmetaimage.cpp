// A picture block that keeps the complete bytes of an image file.
#include "zarnmetaimage.h"

#include "pagecontent/drawing/drawingglobals.h"
#include "pagecontent/drawing/picturepainter.h"

#include <QFile>
#include <QPainter>

namespace drawing {

// Keeps an image file's bytes in a block and shows them decoded over its box. New bytes drop the
// decoded picture, and the next use through picture() makes it again, so sizing and drawing share
// one decode.
ZarnMetaImage::ZarnMetaImage()
    : Block(QStringLiteral("ZarnMetaImage"), true, true)
{
    addBoxSnapPoints();
}

void ZarnMetaImage::setBytes(const QByteArray &bytes)
{
    m_bytes = bytes;
    // Without this the block would go on showing the picture of the old bytes.
    m_picture.reset();
}

bool ZarnMetaImage::loadFromFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    setBytes(file.readAll());
    return true;
}

SharedPicture &ZarnMetaImage::picture()
{
    // Decoding on every paint would dominate drawing; the bytes change rarely.
    if (!m_picture)
        m_picture = SharedPicture::of(m_bytes);
    return *m_picture;
}

void ZarnMetaImage::resetSize()
{
    const QImage &decoded = picture().decoded;
    // Bytes that give no image leave the box as it was.
    if (decoded.isNull())
        return;
    double w = decoded.width(), h = decoded.height();
    if (w > kLargestNaturalSide || h > kLargestNaturalSide) {
        // One factor for both sides keeps the proportions: 800 x 200 gets 0.5 and becomes 400 x
        // 100.
        const double scale = kLargestNaturalSide / std::max(w, h);
        w *= scale;
        h *= scale;
    }
    const double pixel = DrawingGlobals::pixelSize();
    setBoundsRect(QRectF(QPointF(left(), top()), QPointF(left() + w * pixel, top() + h * pixel)));
}

void ZarnMetaImage::draw(QPainter &painter)
{
    SharedPicture &shown = picture();
    PicturePainter::draw(painter, QRectF(0, 0, width(), height()), shown.decoded, shown.edged);
}

void ZarnMetaImage::copyFrom(const Block &source)
{
    Block::copyFrom(source);
    // A source of another class hands over just what Block copies, and the bytes here stay.
    if (const auto *meta = dynamic_cast<const ZarnMetaImage *>(&source))
        setBytes(meta->m_bytes);
}

} // namespace drawing
