// A picture decoded from the bytes of an image file, shared by every block that holds the same bytes.
#pragma once

#include <QByteArray>
#include <QImage>
#include <memory>

namespace drawing {

class SharedPicture
{
public:
    // The decoded picture, null when the bytes do not decode.
    QImage decoded;
    // The picture with its outer pixels repeated once around it, made by the first turned drawing (PicturePainter).
    QImage edged;

    // The picture of these bytes: decoded once for all blocks holding the same bytes while any of them keeps it,
    // so a drawing with copied pictures decodes each picture once.
    static std::shared_ptr<SharedPicture> of(const QByteArray &bytes);
};

} // namespace drawing
