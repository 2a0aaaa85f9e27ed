// TNamedColors: the named colour table of the colour strip: forty named colours, then the web palette.
#include "core/controller/namedcolors.h"

#include "core/messages/localizedtext.h"

#include <iterator>

namespace {

// Fills the table as a TNamedColors is built: the rows of namedColors go in first, each with a
// text number and a name, and web colours without names follow until the table is full. The two
// steps must keep this order, because an entry's index tells its kind: 0 to 39 are named colours,
// 40 to 254 web colours.
struct NamedColor
{
    const char *name;
    TColor color; // 0x00BBGGRR
};

// The order of the rows fixes their text numbers, so inserting or removing a row shifts the number
// of each row after it: "Black" has 100 and "White" 139. Blue is the high byte, so "Orange",
// 0x0066FF, is red 255, green 102, blue 0.
const NamedColor namedColors[] = {
    { "Black", 0x000000 },
    { "Brown", 0x003399 },
    { "Olive Green", 0x003333 },
    { "Dark Green", 0x003300 },
    { "Dark Teal", 0x663300 },
    { "Dark blue", 0x800000 },
    { "Indigo", 0x993333 },
    { "Gray-80%", 0x333333 },
    { "Dark Red", 0x000080 },
    { "Orange", 0x0066FF },
    { "Dark Yellow", 0x008080 },
    { "Green", 0x008000 },
    { "Teal", 0x808000 },
    { "Blue", 0xFF0000 },
    { "Blue-Gray", 0x996666 },
    { "Gray-50%", 0x808080 },
    { "Red", 0x0000FF },
    { "Light Orange", 0x0099FF },
    { "Lime", 0x00CC99 },
    { "Sea Green", 0x669933 },
    { "Aqua", 0xCCCC33 },
    { "Light Blue", 0xFF6633 },
    { "Violet", 0x800080 },
    { "Grey-40%", 0x969696 },
    { "Pink", 0xFF00FF },
    { "Gold", 0x00CCFF },
    { "Yellow", 0x00FFFF },
    { "Bright Green", 0x00FF00 },
    { "Turquoise", 0xFFFF00 },
    { "Sky Blue", 0xFFCC00 },
    { "Plum", 0x663399 },
    { "Gray-25%", 0xC0C0C0 },
    { "Rose", 0xCC99FF },
    { "Tan", 0x99CCFF },
    { "Light Yellow", 0x99FFFF },
    { "Light Green", 0xCCFFCC },
    { "Light Turquoise", 0xFFFFCC },
    { "Pale Blue", 0xFFCC99 },
    { "Lavender", 0xFF99CC },
    { "White", 0xFFFFFF },
};

} // namespace

TNamedColors::TNamedColors()
{
    addNamedColors();
    addWebPalette();
}

void TNamedColors::addNamedColors()
{
    static_assert(std::size(namedColors) == NamedCount);
    int number = FirstNameNumber;
    for (const NamedColor &named : namedColors)
        m_entries.push_back({ LocalizedText(number++, QString::fromLatin1(named.name)), named.color });
}

void TNamedColors::addWebPalette()
{
    // Blue runs fastest and red slowest; entries stop at the table's size, so the palette's last colour (white)
    // is not added.
    static const int levels[] = { 0, 51, 102, 153, 204, 255 };
    for (const int red : levels) {
        for (const int green : levels) {
            for (const int blue : levels) {
                // After 40 named entries there is room for 215 of the 6 * 6 * 6 = 216
                // combinations.
                if (count() >= MaxEntries)
                    return;
                m_entries.push_back({ QString(), rgbColor(red, green, blue) });
            }
        }
    }
}
