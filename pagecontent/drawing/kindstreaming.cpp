// How the kinds with properties of their own store them: text, bitmap picture and picture file bytes.
#include "pagecontent/drawing/bitmapdata.h"
#include "pagecontent/drawing/enumproperty.h"
#include "pagecontent/drawing/image.h"
#include "pagecontent/drawing/textblock.h"
#include "pagecontent/drawing/zarnmetaimage.h"
#include "platform/streaming/propertyreader.h"
#include "platform/streaming/propertywriter.h"

namespace drawing {

// Reads and writes the stored properties of text blocks, bitmap blocks and ZarnMetaImage blocks.
// Each reader takes the names it knows and hands any other to Block, returning Block's answer.
// Each writer lets Block write first and then adds its own properties, under the same names the
// reader compares with.
bool TextBlock::readProperty(PropertyReader &property)
{
    if (property.is(u"Text"))
        setText(property.toText());
    else if (property.is(u"FontFamily"))
        setFontFamily(property.toText());
    else if (property.is(u"FontSize"))
        setFontSize(property.toDouble());
    else if (property.is(u"Style")) {
        // An identifier that yields no value leaves the style as it was, yet the property still
        // counts as read.
        if (const auto style = readEnumProperty<TextFontStyle>(property))
            setStyle(*style);
    } else if (property.is(u"WordWrap"))
        setWordWrap(property.toBool());
    else if (property.is(u"TextAlign")) {
        if (const auto align = readEnumProperty<TextAlignType>(property))
            setTextAlign(*align);
    } else if (property.is(u"VerticalTextAlign")) {
        if (const auto align = readEnumProperty<TextAlignType>(property))
            setVerticalTextAlign(*align);
    } else
        return Block::readProperty(property);
    return true;
}

void TextBlock::writeProperties(PropertyWriter &writer) const
{
    Block::writeProperties(writer);
    // Empty text, an empty family and a size of 0 are left out, so reading such a block back sets
    // none of them and leaves the values it was constructed with.
    if (!m_text.isEmpty())
        writer.writeText(QStringLiteral("Text"), m_text);
    if (!m_fontFamily.isEmpty())
        writer.writeText(QStringLiteral("FontFamily"), m_fontFamily);
    if (m_fontSize != 0)
        writer.writeDouble(QStringLiteral("FontSize"), m_fontSize);
    writer.writeIdent(QStringLiteral("Style"), enumName(m_style));
    writer.writeBool(QStringLiteral("WordWrap"), m_wordWrap);
    writer.writeIdent(QStringLiteral("TextAlign"), enumName(m_textAlign));
    writer.writeIdent(QStringLiteral("VerticalTextAlign"), enumName(m_verticalTextAlign));
}

bool Image::readProperty(PropertyReader &property)
{
    if (!property.is(u"Image.Data"))
        return Block::readProperty(property);
    const std::optional<QImage> picture = BitmapData::fromBmp(property.countedBinaryBytes());
    // A failure the reader already has is kept instead of being replaced by the bitmap message.
    // Without a decoded picture the block keeps its old one.
    if (!property.failed() && !picture)
        property.fail(QStringLiteral("the picture is no readable bitmap"));
    else if (picture)
        setImage(*picture);
    // True even after a failure: the name was recognised, and the failure travels in the property
    // reader.
    return true;
}

void Image::writeProperties(PropertyWriter &writer) const
{
    Block::writeProperties(writer);
    if (!m_bitmap.isNull())
        writer.writeCountedBinary(QStringLiteral("Image.Data"), BitmapData::toBmp(m_bitmap));
}

bool ZarnMetaImage::readProperty(PropertyReader &property)
{
    if (!property.is(u"ZarnMetaImage"))
        return Block::readProperty(property);
    setBytes(property.toCountedBinary());
    return true;
}

void ZarnMetaImage::writeProperties(PropertyWriter &writer) const
{
    Block::writeProperties(writer);
    // Written even when there are no bytes, unlike Image.Data, which is left out for a null
    // bitmap.
    writer.writeCountedBinary(QStringLiteral("ZarnMetaImage"), m_bytes);
}

} // namespace drawing
