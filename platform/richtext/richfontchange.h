// RichFontChange: some properties of a text style, set on other styles while the rest of each stays.
#pragma once

#include "platform/richtext/fontinfo.h"

#include <QFlags>

// Which properties of the values a change sets.
enum class RichFontProperty {
    FontName = 0x1,
    Size = 0x2,
    Color = 0x4,
    BackColor = 0x8,
    Bold = 0x10,
    Italic = 0x20,
    Underline = 0x40,
    StrikeOut = 0x80,
    VShift = 0x100,
    Charset = 0x200,
    Unicode = 0x400,
    Jump = 0x800,
    HoverColor = 0x1000,
    Overline = 0x2000,
    AllCaps = 0x4000,
};
Q_DECLARE_FLAGS(RichFontProperties, RichFontProperty)
Q_DECLARE_OPERATORS_FOR_FLAGS(RichFontProperties)

// The masked conversion of the font commands (bold, size, colour ... over a selection of mixed styles).
class RichFontChange
{
public:
    RichFontChange(RichFontProperties properties, const TFontInfo &values);

    // The style with the chosen properties taken from the values.
    TFontInfo applied(const TFontInfo &style) const;

private:
    RichFontProperties m_properties;
    TFontInfo m_values;
};
