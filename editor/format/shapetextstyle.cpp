// Shape text styles and font style bits.
#include "editor/format/shapetextstyle.h"

#include "platform/richtext/fontinfo.h"

using namespace drawing;

// Converts a shape's single text style to font style bits and back. The bits can form combinations
// that no style holds, so the way back needs the bit just changed to decide what survives.
int ShapeTextStyleBits(TextFontStyle style)
{
    switch (style) {
    case TextFontStyleBold:
        return RichFontStyle::Bold;
    case TextFontStyleItalic:
        return RichFontStyle::Italic;
    case TextFontStyleBoldItalic:
        return RichFontStyle::Bold | RichFontStyle::Italic;
    case TextFontStyleUnderline:
        return RichFontStyle::Underline;
    case TextFontStyleStrikeout:
        return RichFontStyle::StrikeOut;
    case TextFontStyleRegular:
        break;
    }
    return 0;
}

TextFontStyle ShapeTextStyleFromBits(int bits, int changed)
{
    const int boldItalic = RichFontStyle::Bold | RichFontStyle::Italic;
    // True only when the changed bit is an underline or strike-out that is now set. Bold and
    // underline with underline changed give underline; with bold changed they give bold, because
    // the line branch is skipped.
    const bool keepLine = (bits & changed & ~boldItalic) != 0;
    if (keepLine || !(bits & boldItalic)) {
        if (bits & RichFontStyle::Underline && (!keepLine || changed == RichFontStyle::Underline))
            return TextFontStyleUnderline;
        if (bits & RichFontStyle::StrikeOut)
            return TextFontStyleStrikeout;
    }
    switch (bits & boldItalic) {
    case RichFontStyle::Bold:
        return TextFontStyleBold;
    case RichFontStyle::Italic:
        return TextFontStyleItalic;
    case RichFontStyle::Bold | RichFontStyle::Italic:
        return TextFontStyleBoldItalic;
    default:
        break;
    }
    return TextFontStyleRegular;
}
