// The bytes of a hand-over between two starts of a program.
#include "platform/singleinstance/handovermessage.h"

#include "platform/io/binaryreader.h"
#include "platform/io/binarywriter.h"

namespace HandOverMessage {

QByteArray encode(const QStringList &texts)
{
    BinaryWriter body;
    body.writeInt32(qint32(texts.size()));
    for (const QString &text : texts)
        body.writeInt32PrefixedBytes(text.toUtf8());
    BinaryWriter frame;
    frame.writeInt32PrefixedBytes(body.bytes());
    return frame.takeBytes();
}

std::optional<QStringList> decodeBody(QByteArrayView body)
{
    BinaryReader reader(body);
    const qint32 count = reader.readInt32();
    // Every text takes at least its 4-byte length, which bounds the count by the bytes there.
    if (!reader.ok() || count < 0 || count > reader.remaining() / 4)
        return std::nullopt;
    QStringList texts;
    for (qint32 i = 0; i < count; ++i)
        texts.append(QString::fromUtf8(reader.readInt32PrefixedBytes()));
    if (!reader.ok() || !reader.atEnd())
        return std::nullopt;
    return texts;
}

std::optional<qint32> announcedLength(QByteArrayView bytes)
{
    if (bytes.size() < 4)
        return std::nullopt;
    const qint32 length = BinaryReader(bytes).readInt32();
    return length >= 0 && length <= kMaxFrameBytes ? length : -1;
}

} // namespace HandOverMessage
