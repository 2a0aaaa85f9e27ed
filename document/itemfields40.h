// The fixed-size fields of an item in the 4.0 layout, in file order, for the reader and the writer alike.
#pragma once

#include "document/outlineitem.h"
#include "platform/io/binaryreader.h"
#include "platform/io/binarywriter.h"

namespace ItemFields40 {

// Size of the fixed fields; the item's depth (int32) comes before them, and after them three ANSI blocks
// (CardFontName, FontName, Password), four wide blocks (Name, Author, Keywords, Comments) and three byte blocks
// (IconStream, PreviewStream, ContentStream).
constexpr qsizetype FixedSize = 183;

// Hands every fixed field to the transfer in file order: transfer.byte(uint8_t&), .int32(int32_t&),
// .uint32(uint32_t&), .real(double&). A reading transfer fills the fields, a writing one writes them.
template <typename Transfer, typename Item> void transferFixedFields(Transfer &transfer, Item &item)
{
    transfer.byte(item.Expanded);
    transfer.int32(item.Id);
    transfer.int32(item.SummaryLength);
    transfer.int32(item.Kind);
    transfer.int32(item.ImageIndex);
    transfer.int32(item.FlagId);
    transfer.int32(item.ChildSortMode);
    transfer.int32(item.Reserved1);
    transfer.int32(item.CardTitleHidden);
    transfer.uint32(item.BoardColor);
    transfer.int32(item.BoardAutoArrange);
    transfer.int32(item.CardWidth);
    transfer.int32(item.CardHeight);
    transfer.uint32(item.CardTitleBackColor);
    transfer.uint32(item.CardBackColor);
    transfer.uint32(item.CardBorderColor);
    transfer.int32(item.CardBorderWidth);
    transfer.byte(item.CardBorderShown);
    transfer.byte(item.CardShadowShown);
    transfer.uint32(item.ShadowColor);
    transfer.int32(item.ShadowOffsetX);
    transfer.int32(item.ShadowOffsetY);
    transfer.int32(item.ShadowBlur);
    transfer.int32(item.ShadowOpacity);
    transfer.uint32(item.BackColor);
    transfer.uint32(item.CardFontColor);
    transfer.int32(item.CardFontSize);
    transfer.byte(item.CardFontBold);
    transfer.byte(item.CardFontItalic);
    transfer.byte(item.CardFontUnderline);
    transfer.byte(item.CardFontStrikeOut);
    transfer.int32(item.ScrollPos);
    transfer.int32(item.HScrollPos);
    transfer.int32(item.SelStart);
    transfer.int32(item.SelLength);
    transfer.int32(item.CardLeft);
    transfer.int32(item.CardTop);
    transfer.int32(item.CaretPosition);
    transfer.int32(item.CaretItemOffset);
    transfer.int32(item.Reserved2);
    transfer.uint32(item.FontColor);
    transfer.int32(item.FontSize);
    transfer.byte(item.Bold);
    transfer.byte(item.Italic);
    transfer.byte(item.Underline);
    transfer.byte(item.StrikeOut);
    transfer.real(item.Created);
    transfer.real(item.CustomDate);
    transfer.real(item.ReservedDate);
    transfer.int32(item.ContentFormat);
    transfer.int32(item.ImageFormat);
}

// The transfers of transferFixedFields over a byte reader or writer. A reader that runs out gives zeros.
class FieldReader
{
public:
    explicit FieldReader(BinaryReader &reader)
        : m_reader(reader)
    {
    }
    void byte(uint8_t &value) { value = m_reader.readUInt8(); }
    void int32(int32_t &value) { value = m_reader.readInt32(); }
    void uint32(uint32_t &value) { value = m_reader.readUInt32(); }
    void real(double &value) { value = m_reader.readDouble(); }

private:
    BinaryReader &m_reader;
};

class FieldWriter
{
public:
    explicit FieldWriter(BinaryWriter &writer)
        : m_writer(writer)
    {
    }
    void byte(const uint8_t &value) { m_writer.writeUInt8(value); }
    void int32(const int32_t &value) { m_writer.writeInt32(value); }
    void uint32(const uint32_t &value) { m_writer.writeUInt32(value); }
    void real(const double &value) { m_writer.writeDouble(value); }

private:
    BinaryWriter &m_writer;
};

} // namespace ItemFields40
