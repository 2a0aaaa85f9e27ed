// Wrapping and unwrapping the counted payload of a binary property.
#include "countedbytes.h"

#include "platform/io/binaryreader.h"
#include "platform/io/binarywriter.h"

namespace CountedBytes {

QByteArray wrap(QByteArrayView payload)
{
    BinaryWriter writer;
    writer.writeInt32PrefixedBytes(payload);
    return writer.takeBytes();
}

std::optional<QByteArray> unwrap(QByteArrayView value)
{
    const std::optional<QByteArrayView> payload = payloadOf(value);
    if (!payload)
        return std::nullopt;
    return payload->toByteArray();
}

std::optional<QByteArrayView> payloadOf(QByteArrayView value)
{
    constexpr qsizetype kCountSize = 4;
    BinaryReader reader(value);
    const int32_t count = reader.readInt32();
    // The size is subtracted on the right, so a huge count can't overflow an addition. A value of
    // 10 bytes admits counts up to 6; a count of 7 gives nothing. A negative count passes this
    // test.
    if (!reader.ok() || count > value.size() - kCountSize)
        return std::nullopt;
    // Keeps a negative length from reaching sliced().
    if (count <= 0)
        return QByteArrayView();
    return value.sliced(kCountSize, count);
}

} // namespace CountedBytes
