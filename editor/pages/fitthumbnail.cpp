// Fitting pictures into thumbnail boxes.
#include "editor/pages/fitthumbnail.h"

#include "platform/delphi/rounding.h"

// Shrinks a picture that is too large for a square box and copies one that already fits.
QImage FitThumbnail(const QImage &source, int box)
{
    if (source.width() <= box && source.height() <= box)
        return source.copy();
    QSize size(box, box);
    // With box 64, a 200 x 50 picture becomes 64 x 16, because 50 * 64 / 200 is 16.
    if (source.width() > source.height())
        size.setHeight(int(Delphi::Round(double(source.height()) * box / source.width())));
    else
        size.setWidth(int(Delphi::Round(double(source.width()) * box / source.height())));
    return source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
