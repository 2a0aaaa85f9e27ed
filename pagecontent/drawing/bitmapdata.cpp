// Bitmaps inside drawing streams.
#include "bitmapdata.h"

#include "platform/graphics/bmpwriter.h"
#include "platform/graphics/picturedecoder.h"

#include <array>

namespace drawing {

namespace {
constexpr int kBitsPerPixel = 24;
// The screen's 96 dots per inch, so that the same picture always gives the same bytes.
constexpr int kDotsPerMetre = 3780;

// The last few conversions, as they come back again and again: every block stores a texture, and most blocks
// of a drawing share the default one or a few pictures.
template <typename Key, typename Value> class RecentConversions
{
public:
    template <typename Wanted> const Value *find(const Wanted &key) const
    {
        for (const Entry &entry : m_entries) {
            if (entry.filled && entry.key == key)
                return &entry.value;
        }
        return nullptr;
    }
    void add(const Key &key, const Value &value)
    {
        m_entries[m_next] = { key, value, true };
        m_next = (m_next + 1) % m_entries.size();
    }

private:
    struct Entry
    {
        Key key {};
        Value value {};
        bool filled = false;
    };
    std::array<Entry, 8> m_entries;
    size_t m_next = 0;
};
} // namespace

QByteArray BitmapData::toBmp(const QImage &picture)
{
    if (picture.isNull())
        return {};
    // The cache key names these very pixels: any change to a picture gives it a new one.
    thread_local RecentConversions<qint64, QByteArray> written;
    if (const QByteArray *bytes = written.find(picture.cacheKey()))
        return *bytes;
    const QByteArray bytes = encode(picture);
    written.add(picture.cacheKey(), bytes);
    return bytes;
}

QByteArray BitmapData::encode(const QImage &picture)
{
    QImage stamped = picture;
    stamped.setDotsPerMeterX(kDotsPerMetre);
    stamped.setDotsPerMeterY(kDotsPerMetre);
    return BmpWriter::write(stamped, kBitsPerPixel).value_or(QByteArray());
}

std::optional<QImage> BitmapData::fromBmp(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return QImage();
    thread_local RecentConversions<QByteArray, QImage> read;
    if (const QImage *picture = read.find(bytes))
        return *picture;
    QImage picture;
    if (!PictureDecoder::holdsItsPixels(bytes) || !picture.loadFromData(bytes, "BMP"))
        return std::nullopt;
    read.add(bytes.toByteArray(), picture);
    return picture;
}

} // namespace drawing
