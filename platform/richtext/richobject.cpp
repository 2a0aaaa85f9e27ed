// RichObject: kind codes and names, picture decoding.
#include "richobject.h"
#include "platform/graphics/picturedecoder.h"

namespace {
struct KindEntry
{
    RichItemKind kind;
    int code;
    const char *name;
};
// Text is left out because its code is a style number. Background, Version and DocProperty are
// left out as well, so looking up their codes fails.
constexpr KindEntry kindTable[] = {
    { RichItemKind::Break, RichCode::Break, "break" },
    { RichItemKind::Checkpoint, RichCode::Checkpoint, "checkpoint" },
    { RichItemKind::Picture, RichCode::Picture, "picture" },
    { RichItemKind::Hotspot, RichCode::Hotspot, "hotspot" },
    { RichItemKind::Control, RichCode::Control, "control" },
    { RichItemKind::Bullet, RichCode::Bullet, "bullet" },
    { RichItemKind::HotPicture, RichCode::HotPicture, "hotpicture" },
    { RichItemKind::ListMarker, RichCode::ListMarker, "listmarker" },
    { RichItemKind::Tab, RichCode::Tab, "tab" },
    { RichItemKind::Table, RichCode::Table, "table" },
};
} // namespace

// Text gives 0, which is also a valid style number, so the result says nothing about the style of
// a text item.
int richCodeOf(RichItemKind kind)
{
    for (const KindEntry &entry : kindTable) {
        if (entry.kind == kind)
            return entry.code;
    }
    return 0;
}

// On failure the kind passed in is left as it was.
bool richKindOfCode(int code, RichItemKind *kind)
{
    if (code >= 0) {
        *kind = RichItemKind::Text;
        return true;
    }
    for (const KindEntry &entry : kindTable) {
        if (entry.code == code) {
            *kind = entry.kind;
            return true;
        }
    }
    return false;
}

QString richKindName(RichItemKind kind)
{
    for (const KindEntry &entry : kindTable) {
        if (entry.kind == kind)
            return QString::fromLatin1(entry.name);
    }
    return QStringLiteral("text");
}

// Decodes on the first call and keeps the image in the mutable cache; the reference points into
// this object. Once an image is cached the bytes are not read again, so code that replaces them
// must reset the cache too. A picture that gives no image leaves the cache null and is tried again
// on the next call.
const QImage &RichObject::decodedPicture() const
{
    // A damaged picture (more pixels promised than its bytes hold) keeps its bytes and shows nothing.
    if (decoded.isNull() && !picture.bytes.isEmpty() && PictureDecoder::holdsItsPixels(picture.bytes))
        decoded = QImage::fromData(picture.bytes);
    return decoded;
}
