// Decoded pictures shared by the blocks that hold the same picture bytes.
#include "sharedpicture.h"

#include "platform/graphics/picturedecoder.h"

#include <QHash>

namespace drawing {

std::shared_ptr<SharedPicture> SharedPicture::of(const QByteArray &bytes)
{
    // Pictures no block keeps any more are dropped when the list has grown by this many since the last sweep.
    constexpr qsizetype kSweepAfter = 256;
    thread_local QHash<QByteArray, std::weak_ptr<SharedPicture>> pictures;
    thread_local qsizetype sweepAt = kSweepAfter;
    if (const auto found = pictures.constFind(bytes); found != pictures.constEnd()) {
        if (std::shared_ptr<SharedPicture> kept = found->lock())
            return kept;
    }
    auto picture = std::make_shared<SharedPicture>();
    // A damaged picture keeps its bytes and shows nothing.
    if (!bytes.isEmpty() && PictureDecoder::holdsItsPixels(bytes))
        picture->decoded = QImage::fromData(bytes);
    pictures.insert(bytes, picture);
    if (pictures.size() >= sweepAt) {
        pictures.removeIf([](const auto &entry) { return entry.value().expired(); });
        sweepAt = pictures.size() + kSweepAfter;
    }
    return picture;
}

} // namespace drawing
