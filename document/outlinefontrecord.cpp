// Reading and writing the 148-byte outline font record.
#include "outlinefontrecord.h"

#include "platform/io/binaryreader.h"
#include "platform/io/binarywriter.h"

#include <algorithm>

namespace {
// Reads and writes the record at fixed offsets, so the length of the name does not move the fields
// after it. The numbers start at 132: 1 length byte, 128 for the name and 3 zeros.
constexpr qsizetype SizeOffset = 132;
} // namespace

bool TOutlineFontRecord::read(BinaryReader &reader, TOutlineFontRecord &record)
{
    const QByteArrayView bytes = reader.peekView(Size);
    // Passes the whole record at once, whatever its fields hold; with too few bytes, record stays
    // unchanged.
    if (!reader.skip(Size))
        return false;
    BinaryReader fields(bytes);
    // A length byte of 200 is cut to 128, the room the name has.
    const qsizetype nameLength = std::min<qsizetype>(fields.readUInt8(), NameRoom);
    record.Name = fields.readAnsi(nameLength);
    fields.seek(SizeOffset);
    record.FontSize = fields.readInt32();
    record.FontColor = fields.readUInt32();
    record.BackColor = fields.readUInt32();
    record.Bold = fields.readUInt8();
    record.Italic = fields.readUInt8();
    record.Underline = fields.readUInt8();
    record.StrikeOut = fields.readUInt8();
    return fields.ok();
}

void TOutlineFontRecord::write(BinaryWriter &writer) const
{
    const qsizetype start = writer.size();
    writer.writeShortString(Name.left(NameRoom));
    // Measured from start, as the writer may already hold data. "Verdana" takes 8 bytes, so 124
    // zeros follow.
    writer.writeZeros(start + SizeOffset - writer.size());
    writer.writeInt32(FontSize);
    writer.writeUInt32(FontColor);
    writer.writeUInt32(BackColor);
    writer.writeUInt8(Bold);
    writer.writeUInt8(Italic);
    writer.writeUInt8(Underline);
    writer.writeUInt8(StrikeOut);
}
