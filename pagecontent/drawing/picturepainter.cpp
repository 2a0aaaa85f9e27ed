// Drawing a picture stretched over a box.
#include "picturepainter.h"

#include <QPainter>
#include <QPainterPath>

namespace drawing {

namespace {
QImage edgedCopy(const QImage &picture)
{
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage edged(source.width() + 2, source.height() + 2, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < edged.height(); ++y) {
        const auto *row
            = reinterpret_cast<const QRgb *>(source.constScanLine(std::clamp(y - 1, 0, source.height() - 1)));
        auto *out = reinterpret_cast<QRgb *>(edged.scanLine(y));
        for (int x = 0; x < edged.width(); ++x)
            out[x] = row[std::clamp(x - 1, 0, source.width() - 1)];
    }
    return edged;
}
} // namespace

void PicturePainter::draw(QPainter &painter, const QRectF &target, const QImage &picture, QImage &edged)
{
    if (picture.isNull())
        return;
    if (painter.worldTransform().type() <= QTransform::TxScale || !painter.testRenderHint(QPainter::Antialiasing)) {
        painter.drawImage(target, picture);
        return;
    }
    // A turned picture with smoothed edges makes the raster engine hand each small drawing to its thread pool,
    // which costs some 30 times the drawing itself. A brush of the picture fills the same pixels without that;
    // the repeated outer pixels give the half-covered pixels along the edges the colour drawImage gives them.
    if (edged.isNull())
        edged = edgedCopy(picture);
    QBrush brush(edged);
    brush.setTransform(QTransform::fromTranslate(-1, -1)
        * QTransform::fromScale(target.width() / picture.width(), target.height() / picture.height())
        * QTransform::fromTranslate(target.left(), target.top()));
    QPainterPath box;
    box.addRect(target);
    painter.fillPath(box, brush);
}

} // namespace drawing
