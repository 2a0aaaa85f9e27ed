// Hand-spelled component streams; no production code is used, so a wrong writer cannot hide a wrong reader.
#include "streamfixtures.h"

#include <initializer_list>

namespace StreamFixtures {

// Spells streams in which an object is its class name, its own name, its properties up to a zero
// byte and then its children up to another zero byte. Names carry a length byte in front, and a
// property's name is followed by a type byte and the value. bytes() supplies the numeric parts,
// zeros included, which a plain string literal would be cut off at. everyValueTypeText() states
// the same tree as everyValueType(), so a change to a value in one needs the matching change in
// the other.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray result;
    for (int value : values)
        result.append(char(value));
    return result;
}

// The bytes are laid out one field to a piece.
// clang-format off
QByteArray everyValueType()
{
    QByteArray stream = "TPF0";
    // The length stands in a literal of its own because a hex escape takes in every hex digit
    // behind it: "\x05Demo1" would swallow the D and the e.
    stream += "\x05" "TDemo" "\x05" "Demo1";
    stream += QByteArray("\x04" "Null", 5) + bytes({ 0x00 });
    // Integers are signed and little-endian: FB is -5 here, E8 03 below is 1000, and 00 00 00 FF
    // is -16777216.
    stream += "\x05" "Small" + bytes({ 0x02, 0xFB });
    stream += "\x06" "Medium" + bytes({ 0x03, 0xE8, 0x03 });
    stream += "\x05" "Large" + bytes({ 0x04, 0x00, 0x00, 0x00, 0xFF });
    stream += "\x04" "Huge" + bytes({ 0x13, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00 });
    // An 80-bit float, lowest byte first: the mantissa C0 00... is 1.5 with its leading one
    // written out, and the exponent 3FFF is the bias itself, so the factor is 1.
    stream += "\x05" "Ratio" + bytes({ 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0xFF, 0x3F });
    stream += "\x07" "Caption" + bytes({ 0x06, 0x02 }) + "Hi";
    stream += "\x05" "Align" + bytes({ 0x07, 0x05 }) + "alTop";
    stream += "\x07" "Visible" + bytes({ 0x09 });
    stream += "\x06" "Locked" + bytes({ 0x08 });
    stream += "\x04" "Data" + bytes({ 0x0A, 0x03, 0x00, 0x00, 0x00, 0x01, 0x02, 0x03 });
    // A set has no count; the empty name at the end closes it.
    stream += "\x05" "Style" + bytes({ 0x0B, 0x06 }) + "fsBold" + bytes({ 0x08 }) + "fsItalic" + bytes({ 0x00 });
    // 2C 01 is 300, more than a one-byte length can hold, so this string type has a four-byte one.
    stream += "\x04" "Long" + bytes({ 0x0C, 0x2C, 0x01, 0x00, 0x00 }) + QByteArray(300, 'a');
    stream += "\x04" "Link" + bytes({ 0x0D });
    // Each item starts with 01 and ends its properties with 00. The first holds X = 7; the second
    // has the index 3 (02 03) in front and no properties. The last 00 closes the collection.
    stream += "\x06" "Points" + bytes({ 0x0E, 0x01, 0x01, 'X', 0x02, 0x07, 0x00, 0x02, 0x03, 0x01, 0x00, 0x00 });
    stream += "\x05" "Scale" + bytes({ 0x0F, 0x00, 0x00, 0x00, 0x3F });
    // Currency is a 64-bit integer in ten-thousandths: 01E208 is 123400, thus 12.34.
    stream += "\x05" "Price" + bytes({ 0x10, 0x08, 0xE2, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00 });
    stream += "\x07" "Created" + bytes({ 0x11, 0x00, 0x00, 0x00, 0x00, 0x10, 0xF9, 0xE5, 0x40 });
    // The length counts UTF-16 units, not bytes: 6 units take 12 bytes, and 1F 04 is #1055 in the
    // text form.
    stream += "\x05" "Title"
        + bytes({ 0x12, 0x06, 0x00, 0x00, 0x00, 0x1F, 0x04, 0x40, 0x04, 0x38, 0x04, 0x32, 0x04, 0x35, 0x04, 0x42, 0x04 });
    // Here the length counts UTF-8 bytes: C3 A9 is one character, #233, so four characters give 5.
    stream += "\x04" "Note" + bytes({ 0x14, 0x05, 0x00, 0x00, 0x00, 'c', 'a', 'f', 0xC3, 0xA9 });
    stream += "\x05" "Items" + bytes({ 0x01, 0x02, 0x01, 0x06, 0x01, 'x', 0x00 });
    stream += bytes({ 0x00 }); // end of Demo1's properties
    // Panel1: prefix 0xF0 + inherited (1) + child position (2), the position as Int8 2.
    stream += bytes({ 0xF3, 0x02, 0x02 }) + "\x06" "TPanel" "\x06" "Panel1";
    stream += "\x07" "Caption" + bytes({ 0x06, 0x00 });
    stream += bytes({ 0x00 }); // end of Panel1's properties
    stream += "\x07" "TButton" "\x07" "Button1" + bytes({ 0x00, 0x00 });
    stream += bytes({ 0x00 }); // end of Panel1's children
    stream += bytes({ 0x00 }); // end of Demo1's children
    return stream;
}

QByteArray everyValueTypeText()
{
    // The 300 characters of Long break into four full lines of 64 and a rest of 44.
    const QByteArray line64 = "'" + QByteArray(64, 'a') + "'";
    return "object Demo1: TDemo\n"
           "  Null = Null\n"
           "  Small = -5\n"
           "  Medium = 1000\n"
           "  Large = -16777216\n"
           "  Huge = 4294967296\n"
           "  Ratio = 1.5\n"
           "  Caption = 'Hi'\n"
           "  Align = alTop\n"
           "  Visible = True\n"
           "  Locked = False\n"
           "  Data = {\n"
           "    010203}\n"
           "  Style = [fsBold, fsItalic]\n"
           "  Long =\n"
           "    " + line64 + " +\n"
           "    " + line64 + " +\n"
           "    " + line64 + " +\n"
           "    " + line64 + " +\n"
           "    '" + QByteArray(44, 'a') + "'\n"
           "  Link = nil\n"
           "  Points = <\n"
           "    item\n"
           "      X = 7\n"
           "    end\n"
           "    item [3]\n"
           "    end>\n"
           "  Scale = 0.5s\n"
           "  Price = 12.34c\n"
           "  Created = 45000.5d\n"
           "  Title = #1055#1088#1080#1074#1077#1090\n"
           "  Note = 'caf'#233\n"
           "  Items = (\n"
           "    1\n"
           "    'x')\n"
           "  inherited Panel1: TPanel [2]\n"
           "    Caption = ''\n"
           "    object Button1: TButton\n"
           "    end\n"
           "  end\n"
           "end\n";
}

QByteArray annotationPageObject()
{
    QByteArray stream = "TPF0";
    stream += "\x0F" "TZarnRVAnnotate" "\x0F" "ZarnRVAnnotate1";
    stream += "\x04" "Left" + bytes({ 0x02, 0x10 });
    stream += "\x03" "Top" + bytes({ 0x03, 0x2C, 0x01 });
    stream += "\x05" "Width" + bytes({ 0x02, 0x0A });
    stream += "\x06" "Height" + bytes({ 0x02, 0x10 });
    stream += "\x06" "Cursor" + bytes({ 0x07, 0x0B }) + "crHandPoint";
    stream += "\x0C" "TitleCaption" + bytes({ 0x06, 0x04 }) + "Idea";
    // 200 exceeds the signed byte's 127, hence the two-byte integer.
    stream += "\x09" "LastWidth" + bytes({ 0x03, 0xC8, 0x00 });
    stream += "\x0A" "LastHeight" + bytes({ 0x03, 0xC8, 0x00 });
    stream += "\x0E" "ImageIndexOpen" + bytes({ 0x02, 0xFF });
    // Two lengths are nested: the outer 7 covers the inner four-byte count and the 3 letters it
    // counts.
    stream += "\x0E" "ZarnRVAnnotate" + bytes({ 0x0A, 0x07, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00 }) + "RVF";
    stream += bytes({ 0x00, 0x00 }); // end of properties, end of children
    return stream;
}

QByteArray smallDrawing()
{
    QByteArray stream = "TPF0";
    stream += "\x0D" "BlockDocument" "\x0D" "BlockDocument";
    stream += "\x08" "UnitType" + bytes({ 0x07, 0x04 }) + "Inch";
    // Ends the properties alone; the children's list stays open until the end of the stream, as it
    // does for Root and Rect1 below.
    stream += bytes({ 0x00 });
    stream += "\x04" "Root" "\x04" "Root" + bytes({ 0x00 });
    stream += "\x04" "Rect" "\x05" "Rect1";
    stream += "\x0A" "Fill.Color" + bytes({ 0x02, 0xFF });
    // The exponent 4002 is 3 above the bias and the mantissa is 1, so Left is 8.
    stream += "\x04" "Left" + bytes({ 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x02, 0x40 });
    stream += bytes({ 0x00 });
    stream += "\x09" "TextBlock" "\x0A" "TextBlock1";
    stream += "\x04" "Text" + bytes({ 0x06, 0x02 }) + "Hi";
    stream += bytes({ 0x00, 0x00 }); // TextBlock1: end of properties and children
    stream += bytes({ 0x00 }); // end of Rect1's children
    stream += bytes({ 0x00 }); // end of Root's children
    stream += bytes({ 0x00 }); // end of BlockDocument's children
    return stream;
}

// clang-format on

} // namespace StreamFixtures
