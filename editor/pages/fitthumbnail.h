// FitThumbnail: a picture fitted into an item preview (64 x 64) or icon (16 x 16) box, keeping its proportions.
#pragma once

#include <QImage>

namespace ThumbnailBox {
constexpr int Preview = 64;
constexpr int Icon = 16;
} // namespace ThumbnailBox

// A picture no larger than the box is copied; a larger one is scaled so that its longer side is box pixels long
// (a square one to box x box), the other side rounded.
QImage FitThumbnail(const QImage &source, int box);
