// Which way a cursor picture points: where its dark pixels lie around its hot spot.
#pragma once

#include <QCursor>
#include <QImage>
#include <QPixmap>
#include <QPoint>

// (-1, 0, 1) in x and y: the side of the hot spot on which the cursor's dark pixels weigh more, 0 where they balance
// (within a pixel). A cursor with no picture, a shape of the window system's, gives (9, 9).
inline QPoint cursorDirection(const QCursor &cursor)
{
    const QImage image = cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    if (image.isNull())
        return QPoint(9, 9);
    double sumX = 0;
    double sumY = 0;
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) < 200 || qGray(pixel) > 64)
                continue;
            sumX += x + 0.5 - cursor.hotSpot().x();
            sumY += y + 0.5 - cursor.hotSpot().y();
            ++dark;
        }
    if (dark == 0)
        return QPoint(9, 9);
    const auto side = [](double mean) { return mean > 1.0 ? 1 : (mean < -1.0 ? -1 : 0); };
    return QPoint(side(sumX / dark), side(sumY / dark));
}
