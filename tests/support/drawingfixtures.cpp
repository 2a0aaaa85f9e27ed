// Drawing streams written byte by byte from the stream layout.
#include "drawingfixtures.h"
#include "picturefixtures.h"

#include <cmath>
#include <cstdint>

namespace drawingfixtures {

namespace {
// Value type bytes of the stream layout.
constexpr char kInt8 = 2, kInt32 = 4, kExtended = 5, kString = 6, kIdent = 7, kFalse = 8, kTrue = 9, kBinary = 10,
               kSet = 11, kCollection = 14, kList = 1, kEnd = 0;

// Writes the low byte first whatever the host's byte order, so 58 becomes 3A 00 00 00.
void le32(QByteArray &out, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.append(char((value >> shift) & 0xFF));
}

// The length takes one byte, so the text must be no longer than 255 bytes. An empty text is a
// single zero byte.
void shortString(QByteArray &out, const QByteArray &text)
{
    out.append(char(text.size()));
    out.append(text);
}

// x87 extended: 64-bit mantissa with its integer bit, then 15 exponent bits (bias 16383) and the sign.
void extended(QByteArray &out, double value)
{
    // Zero has no leading 1 bit, so the steps below would give it a nonzero exponent over an empty
    // mantissa. It is written as ten zero bytes instead.
    if (value == 0) {
        out.append(QByteArray(10, '\0'));
        return;
    }
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &exponent); // value = fraction * 2^exponent
    // The fraction is at least 0.5 and below 1, so scaling by 2^64 sets the top bit, the explicit
    // integer bit, and still fits into 64 bits.
    const uint64_t mantissa = uint64_t(std::ldexp(fraction, 64));
    for (int shift = 0; shift < 64; shift += 8)
        out.append(char((mantissa >> shift) & 0xFF));
    // One is taken off because frexp puts the fraction below 1 while the extended format counts
    // its mantissa from 1 up to 2. For 30, frexp gives 0.9375 and 5, so the exponent field is 4 +
    // 16383 = 0x4003 and the highest mantissa byte is F0.
    const uint16_t top = uint16_t((exponent - 1 + 16383) | (value < 0 ? 0x8000 : 0));
    out.append(char(top & 0xFF));
    out.append(char(top >> 8));
}

// Gathers properties in call order, each as its name, a type byte and the value. It writes no end
// byte, so whoever embeds the bytes must close the property list with kEnd.
struct Record
{
    QByteArray bytes;
    // Called alone where the caller writes the type byte and value itself, as for "Points" and
    // "Style".
    void name(const QByteArray &propertyName) { shortString(bytes, propertyName); }
    void ident(const QByteArray &propertyName, const QByteArray &value)
    {
        name(propertyName);
        bytes.append(kIdent);
        shortString(bytes, value);
    }
    void boolean(const QByteArray &propertyName, bool value)
    {
        name(propertyName);
        // The type byte is itself the value; nothing follows it.
        bytes.append(value ? kTrue : kFalse);
    }
    void int8(const QByteArray &propertyName, int8_t value)
    {
        name(propertyName);
        bytes.append(kInt8);
        bytes.append(char(value));
    }
    void int32(const QByteArray &propertyName, uint32_t value)
    {
        name(propertyName);
        bytes.append(kInt32);
        le32(bytes, value);
    }
    void number(const QByteArray &propertyName, double value)
    {
        name(propertyName);
        bytes.append(kExtended);
        extended(bytes, value);
    }
    void string(const QByteArray &propertyName, const QByteArray &value)
    {
        name(propertyName);
        bytes.append(kString);
        shortString(bytes, value);
    }
    void counted(const QByteArray &propertyName, const QByteArray &payload)
    {
        name(propertyName);
        bytes.append(kBinary);
        // There are two lengths: the outer one also covers the four bytes of the inner count. The
        // 58-byte bitmap is written as 62, then 58, then its bytes.
        le32(bytes, uint32_t(payload.size() + 4));
        le32(bytes, uint32_t(payload.size()));
        bytes.append(payload);
    }
};

// The 1 x 1 black bitmap every new fill carries as its texture: a 24-bit BMP of 58 bytes.
QByteArray blackPixelBmp()
{
    QByteArray bmp("BM");
    // The file size must match what is appended: 14 bytes of file header, 40 of info header and 4
    // of pixels. The pixels therefore start at offset 54.
    le32(bmp, 58);
    le32(bmp, 0);
    le32(bmp, 54);
    le32(bmp, 40);
    le32(bmp, 1);
    le32(bmp, 1);
    // One plane and 24 bits per pixel, as two 16-bit numbers. The explicit length is needed
    // because the literal contains zero bytes.
    bmp.append("\x01\x00\x18\x00", 4);
    le32(bmp, 0);
    // Bitmap rows are padded to a multiple of four bytes, so one pixel of three bytes takes four.
    le32(bmp, 4);
    le32(bmp, 3780); // pixels per metre: the screen's 96 dots per inch
    le32(bmp, 3780);
    bmp.append(QByteArray(8, '\0'));
    bmp.append(QByteArray(4, '\0')); // blue, green, red, padding
    return bmp;
}

// The entries every block writes, from Align to Data; the points come from the caller.
void blockEntries(Record &record, const QByteArray &blockName, uint32_t fillColour, const QByteArray &points,
    double angle, double left, double top, double width, double height, const QByteArray &hyperlink = {},
    bool grouped = false, bool locked = false, uint32_t textColour = 0, bool strokeClear = false,
    const QByteArray &texture = {})
{
    record.ident("Align", "salScale");
    if (!hyperlink.isEmpty())
        record.string("Hyperlink", hyperlink);
    record.string("BlockName", blockName);
    record.boolean("Grouped", grouped);
    record.boolean("Locked", locked);
    // A nonzero textColour takes precedence over fillColour. A fill of 0xFFFFFFFF is -1 as a
    // signed number and goes out as one int8 byte; other colours, such as 0xFFFF0000, take the
    // four-byte form.
    if (textColour)
        record.int32("Fill.Color", textColour);
    else if (fillColour == 0xFFFFFFFF)
        record.int8("Fill.Color", -1);
    else
        record.int32("Fill.Color", fillColour);
    record.ident("Fill.Style", "FillSolid");
    record.ident("Fill.Pattern", "FillPatternHorizontal");
    record.int32("Fill.PatternColor", 0xFF000000);
    record.int32("Fill.GradientColor", 0xFF000000);
    record.counted("Fill.Texture.Data", texture.isEmpty() ? blackPixelBmp() : texture);
    record.ident("Fill.TextureWrapStyle", "TexWrapModeTile");
    record.number("Fill.TextureScaleX", 1.0);
    record.number("Fill.TextureScaleY", 1.0);
    record.boolean("Stroke.Clear", strokeClear);
    record.int8("Stroke.Cap", 0);
    record.int8("Stroke.CapEnd", 0);
    record.int32("Stroke.Color", 0xFF000000);
    record.ident("Stroke.Pattern", "LinePaternSolid");
    record.number("Stroke.Width", 0.01);
    // The items must already carry their own start and end bytes, since only the collection is
    // closed here. Without points, the end byte follows the type byte directly.
    record.name("Points");
    record.bytes.append(kCollection);
    record.bytes.append(points);
    record.bytes.append(kEnd);
    // Angle, Left and Top are left out when zero, so the root has none of them, while Width and
    // Height are written for every block.
    if (angle != 0)
        record.number("Angle", angle);
    if (left != 0)
        record.number("Left", left);
    if (top != 0)
        record.number("Top", top);
    record.number("Width", width);
    record.number("Height", height);
    record.int8("Data", 0);
}

// One item of the "Points" collection, enclosed by its own kList and kEnd. A zero coordinate is
// omitted: the point (0, 0) has neither X nor Y, while (1, 0.5) has both.
QByteArray pointItem(double x, double y, const QByteArray &name, const QByteArray &kind)
{
    Record item;
    item.bytes.append(kList);
    if (x != 0)
        item.number("X", x);
    if (y != 0)
        item.number("Y", y);
    item.string("Name", name);
    item.ident("Align", "paScale");
    item.ident("Kind", kind);
    item.name("Style");
    // A set is a run of short strings closed by a zero length, so the end byte alone makes an
    // empty one.
    item.bytes.append(kSet);
    item.bytes.append(kEnd); // the empty set
    item.ident("MoveStyle", "msFree");
    item.boolean("Enabled", true);
    item.bytes.append(kEnd);
    return item.bytes;
}

// Ends after the document's properties and leaves its child list open; drawing() appends the root
// and then the closing byte.
QByteArray documentStart()
{
    QByteArray bytes("TPF0");
    shortString(bytes, "BlockDocument");
    shortString(bytes, "BlockDocument");
    Record document;
    document.ident("UnitType", "Inch");
    document.ident("Paper.Kind", "A4");
    document.ident("Paper.Orientation", "Portrait");
    document.number("Paper.Width", 8.27);
    document.number("Paper.Height", 11.69);
    bytes.append(document.bytes);
    bytes.append(kEnd);
    return bytes;
}

// The order is fixed: properties, extraProperty, end byte, children, end byte. extraProperty must
// be whole properties without an end byte, and children whole records with both of theirs.
QByteArray rootRecord(const QByteArray &extraProperty, const QByteArray &children, const QByteArray &texture = {})
{
    QByteArray bytes;
    shortString(bytes, "Root");
    shortString(bytes, kRootName.toLatin1());
    Record root;
    blockEntries(root, kRootBlockName.toLatin1(), 0xFFFFFFFF, {}, 0, 0, 0, 1, 1, {}, false, false, 0, false, texture);
    bytes.append(root.bytes);
    bytes.append(extraProperty);
    bytes.append(kEnd);
    bytes.append(children);
    bytes.append(kEnd);
    return bytes;
}

// Nests the records: the root closes its own two lists inside rootRecord, and the last byte closes
// the list that documentStart left open.
QByteArray drawing(
    const QByteArray &rootChildren, const QByteArray &extraRootProperty = {}, const QByteArray &rootTexture = {})
{
    QByteArray bytes = documentStart();
    bytes.append(rootRecord(extraRootProperty, rootChildren, rootTexture));
    bytes.append(kEnd); // the document's children
    return bytes;
}

QByteArray textRecord()
{
    QByteArray bytes;
    shortString(bytes, "TextBlock");
    shortString(bytes, kTextName.toLatin1());
    Record text;
    // The fill colour 0 is not used here, because the nonzero textColour 0xFF000000 replaces it.
    // The three true flags make the block grouped, locked and without a stroke.
    blockEntries(text, (kTextName + "1").toLatin1(), 0, {}, 0, 0, 0, 2, 1, {}, true, true, 0xFF000000, true);
    text.string("Text", "Hi");
    text.string("FontFamily", "Verdana");
    // The whole number is still written as an extended value, since number() takes a double.
    text.number("FontSize", 10);
    text.ident("Style", "TextFontStyleRegular");
    text.boolean("WordWrap", true);
    text.ident("TextAlign", "TextAlignCenter");
    text.ident("VerticalTextAlign", "TextAlignCenter");
    bytes.append(text.bytes);
    bytes.append(kEnd);
    bytes.append(kEnd); // no children
    return bytes;
}
} // namespace

QByteArray emptyDrawing()
{
    return drawing({});
}

// The rectangle of rectDrawing as a child of the root.
static QByteArray rectBlock()
{
    QByteArray rect;
    shortString(rect, "Rect");
    shortString(rect, kRectName.toLatin1());
    Record record;
    // The points are relative to the block, not the page: they span its 2 x 1 size, and the
    // rotation centre (1, 0.5) is its middle. The position is passed separately as Left and Top.
    QByteArray points = pointItem(0, 0, "lefttop", "pkLeftTop") + pointItem(2, 1, "rightbottom", "pkRightBottom")
        + pointItem(1, 0.5, "rotatecenter", "pkRotateCenter");
    blockEntries(record, (kRectName + "1").toLatin1(), 0xFFFF0000, points, 30, 1, 0.5, 2, 1, "https://example.org");
    rect.append(record.bytes);
    rect.append(kEnd);
    // The text block has to come between the two end bytes, after the rectangle's properties are
    // closed, to count as its child.
    rect.append(textRecord());
    rect.append(kEnd);
    return rect;
}

QByteArray rectDrawing()
{
    return drawing(rectBlock());
}

QByteArray drawingWithUnknownClass()
{
    // The record is well formed, with an empty property list and an empty child list, so only its
    // class name is out of the ordinary.
    QByteArray gadget;
    shortString(gadget, "Gadget");
    shortString(gadget, "Gadget1");
    gadget.append(kEnd);
    gadget.append(kEnd);
    // After a whole block, so that a refused load shows whether it leaves that block behind.
    return drawing(rectBlock() + gadget);
}

QByteArray drawingWithOversizedTexture()
{
    // Only the root gets the oversized bitmap; the rectangle and its text keep the black pixel.
    return drawing(rectBlock(), {}, PictureFixtures::oversizedBmp());
}

QByteArray drawingWithUnknownProperty()
{
    // The record serves only to encode one property, which lands after the root's "Data" and
    // before its end byte.
    Record extra;
    extra.int8("Colour", 1);
    return drawing({}, extra.bytes);
}

} // namespace drawingfixtures
