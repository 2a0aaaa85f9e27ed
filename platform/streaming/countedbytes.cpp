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
    BinaryReader reader(value);
    const int32_t count = reader.readInt32();
    if (!reader.ok())
        return std::nullopt;
    if (count <= 0)
        return QByteArray();
    QByteArray payload = reader.readBytes(count);
    if (!reader.ok())
        return std::nullopt;
    return payload;
}

} // namespace CountedBytes
