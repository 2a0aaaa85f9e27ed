// A picture block that keeps the complete bytes of an image file.
#include "zarnmetaimage.h"

#include "pagecontent/drawing/drawingglobals.h"
#include "pagecontent/drawing/picturepainter.h"

#include <QFile>
#include <QPainter>

namespace drawing {

ZarnMetaImage::ZarnMetaImage()
    : Block(QStringLiteral("ZarnMetaImage"), true, true)
{
    addBoxSnapPoints();
}

void ZarnMetaImage::setBytes(const QByteArray &bytes)
{
    m_bytes = bytes;
    m_decodedValid = false;
    m_edgedDecoded = QImage();
}

bool ZarnMetaImage::loadFromFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    setBytes(file.readAll());
    return true;
}

const QImage &ZarnMetaImage::decoded()
{
    // Decoding on every paint would dominate drawing; the bytes change rarely.
    if (!m_decodedValid) {
        m_decoded = m_bytes.isEmpty() ? QImage() : QImage::fromData(m_bytes);
        m_decodedValid = true;
    }
    return m_decoded;
}

void ZarnMetaImage::resetSize()
{
    const QImage &picture = decoded();
    if (picture.isNull())
        return;
    double w = picture.width(), h = picture.height();
    if (w > kLargestNaturalSide || h > kLargestNaturalSide) {
        const double scale = kLargestNaturalSide / std::max(w, h);
        w *= scale;
        h *= scale;
    }
    const double pixel = DrawingGlobals::pixelSize();
    setBoundsRect(QRectF(QPointF(left(), top()), QPointF(left() + w * pixel, top() + h * pixel)));
}

void ZarnMetaImage::draw(QPainter &painter)
{
    PicturePainter::draw(painter, QRectF(0, 0, width(), height()), decoded(), m_edgedDecoded);
}

void ZarnMetaImage::copyFrom(const Block &source)
{
    Block::copyFrom(source);
    if (const auto *meta = dynamic_cast<const ZarnMetaImage *>(&source))
        setBytes(meta->m_bytes);
}

} // namespace drawing
