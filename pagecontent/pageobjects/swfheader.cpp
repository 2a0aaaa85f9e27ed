// The frame size of a Flash movie.
#include "swfheader.h"

namespace SwfHeader {

namespace {

// Finds a movie's pixel size by reading bit fields that take no notice of byte boundaries.
// frameSize reads the field width first, then four fields of that width from the same reader.
constexpr int kRectOffset = 8;
constexpr int kFieldBits = 5;

// Reads bit fields from the most significant bit of each byte on.
class BitReader
{
public:
    explicit BitReader(QByteArrayView bytes)
        : m_bytes(bytes)
    {
    }
    std::optional<quint32> take(int count)
    {
        quint32 value = 0;
        for (int i = 0; i < count; ++i, ++m_bit) {
            const qsizetype byte = m_bit / 8;
            if (byte >= m_bytes.size())
                return std::nullopt;
            // The first byte 0x78 is 01111000, so the first five bits give a field width of 15.
            value = (value << 1) | ((quint8(m_bytes[byte]) >> (7 - m_bit % 8)) & 1u);
        }
        return value;
    }

private:
    QByteArrayView m_bytes;
    qsizetype m_bit = 0;
};

} // namespace

std::optional<QSize> frameSize(QByteArrayView movie)
{
    if (movie.size() <= kRectOffset || !movie.startsWith("FWS"))
        return std::nullopt;
    BitReader bits(movie.sliced(kRectOffset));
    const std::optional<quint32> fieldBits = bits.take(kFieldBits);
    if (!fieldBits)
        return std::nullopt;
    const int n = int(*fieldBits);
    // The minimums are read to move the position on to the maximums.
    const std::optional<quint32> xMin = bits.take(n);
    const std::optional<quint32> xMax = bits.take(n);
    const std::optional<quint32> yMin = bits.take(n);
    const std::optional<quint32> yMax = bits.take(n);
    if (!xMin || !xMax || !yMin || !yMax)
        return std::nullopt;
    // An Xmax of 11000 twips gives 550 pixels; a remainder is dropped.
    return QSize(int(*xMax / TwipsPerPixel), int(*yMax / TwipsPerPixel));
}

} // namespace SwfHeader
