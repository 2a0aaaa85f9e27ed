// Reading and writing the 144-byte bookmark record.
#include "bookmarkrecord.h"

#include "platform/io/binaryreader.h"
#include "platform/io/binarywriter.h"

#include <algorithm>

namespace {
constexpr qsizetype CaptionOffset = 12;
constexpr qsizetype ValuesOffset = 96;
} // namespace

bool TBookmarkRecord::read(BinaryReader &reader, TBookmarkRecord &record)
{
    // The view is taken before skip moves the reader past the record; when skip fails, record is
    // still untouched.
    const QByteArrayView bytes = reader.peekView(Size);
    if (!reader.skip(Size))
        return false;
    BinaryReader fields(bytes);
    record.Kind = fields.readUInt8();
    fields.seek(4);
    record.Value4 = fields.readInt32();
    record.ItemId = fields.readInt32();
    fields.seek(CaptionOffset);
    // A length byte can say up to 255; capped at 80, the caption ends by offset 93 and cannot run
    // into the values at 96.
    const qsizetype captionLength = std::min<qsizetype>(fields.readUInt8(), CaptionRoom);
    record.Caption = fields.readAnsi(captionLength);
    fields.seek(ValuesOffset);
    for (int32_t &value : record.Values)
        value = fields.readInt32();
    return fields.ok();
}

void TBookmarkRecord::write(BinaryWriter &writer) const
{
    const qsizetype start = writer.size();
    writer.writeUInt8(Kind);
    writer.writeZeros(3);
    writer.writeInt32(Value4);
    writer.writeInt32(ItemId);
    writer.writeShortString(Caption.left(CaptionRoom));
    // Measured from start because the writer may already hold other data. A caption of 5
    // characters ends at 18, so 78 zeros follow; the twelve values then fill 96 to 144.
    writer.writeZeros(start + ValuesOffset - writer.size());
    for (int32_t value : Values)
        writer.writeInt32(value);
}
