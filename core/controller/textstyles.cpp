// The shared style sheet: its built-in styles and its styles file.
#include "core/controller/textstyles.h"
#include "platform/ini/inifile.h"

#include <variant>

namespace {

// Builds the default style sheet and moves a sheet to and from one section of an ini file. Two
// tables pair key prefixes with member pointers and drive both reading and writing, so a row added
// to a table is stored and loaded alike. A paragraph's alignment and line spacing type are
// enumerations, which the tables' text, integer and boolean kinds do not cover, so the paragraph
// functions handle them on their own. Reading builds a complete new sheet before it replaces the
// caller's, and writing erases the section first.
constexpr TColor clInfoBk = TColor(0x80000018);
const QString TextStyleCount = QStringLiteral("TextStyleCount");
const QString ParaStyleCount = QStringLiteral("ParaStyleCount");

TFontInfo verdanaStyle(const QString &name, int fontStyle, TColor color)
{
    TFontInfo style;
    style.StyleName = name;
    style.FontName = QStringLiteral("Verdana");
    style.Size = 8;
    style.Style = fontStyle;
    style.Color = color;
    style.Unicode = true;
    return style;
}

TParaInfo paragraphStyle(const QString &name, RichAlignment alignment)
{
    TParaInfo style;
    style.StyleName = name;
    style.Alignment = alignment;
    return style;
}

TParaInfo outlinedStyle()
{
    TParaInfo style = paragraphStyle(QStringLiteral("Centered Outline"), RichAlignment::Center);
    style.LeftIndent = 5;
    style.RightIndent = 5;
    style.SpaceBefore = 5;
    style.SpaceAfter = 5;
    style.BorderWidth = 1;
    style.BorderStyle = 1;
    style.BorderColor = clMaroon;
    style.BackgroundColor = clInfoBk;
    return style;
}

// One stored value of a style: its key prefix and the field it holds.
template <typename Style> struct StyleValue
{
    const char *key;
    // The type of the member pointer decides which ini call is used: string, integer or boolean.
    // Colours go through the int alternative and so are stored as integers.
    std::variant<QString Style::*, int Style::*, bool Style::*> field;
};

const StyleValue<TFontInfo> textStyleValues[] = {
    { "StyleName", &TFontInfo::StyleName },
    { "FontName", &TFontInfo::FontName },
    { "Size", &TFontInfo::Size },
    { "Color", &TFontInfo::Color },
    { "BackColor", &TFontInfo::BackColor },
    { "HoverColor", &TFontInfo::HoverColor },
    { "HoverBackColor", &TFontInfo::HoverBackColor },
    { "Style", &TFontInfo::Style },
    { "StyleEx", &TFontInfo::StyleEx },
    { "Charset", &TFontInfo::Charset },
    { "Unicode", &TFontInfo::Unicode },
    { "Jump", &TFontInfo::Jump },
    { "Standard", &TFontInfo::Standard },
    { "VShift", &TFontInfo::VShift },
};

// Text and paragraph styles share one section and both count from 0, so no prefix may stand in
// both tables. That is why the name and the standard flag are "ParaName" and "ParaStandard" here:
// "StyleName0" already belongs to the first text style.
const StyleValue<TParaInfo> paraStyleValues[] = {
    { "ParaName", &TParaInfo::StyleName },
    { "FirstIndent", &TParaInfo::FirstIndent },
    { "LeftIndent", &TParaInfo::LeftIndent },
    { "RightIndent", &TParaInfo::RightIndent },
    { "SpaceBefore", &TParaInfo::SpaceBefore },
    { "SpaceAfter", &TParaInfo::SpaceAfter },
    { "LineSpacing", &TParaInfo::LineSpacing },
    { "BorderWidth", &TParaInfo::BorderWidth },
    { "BorderColor", &TParaInfo::BorderColor },
    { "BorderStyle", &TParaInfo::BorderStyle },
    { "BorderSides", &TParaInfo::BorderSides },
    { "BackgroundColor", &TParaInfo::BackgroundColor },
    { "ParaStandard", &TParaInfo::Standard },
};

// The style comes in by value holding the defaults, and each field's present value is handed to
// the ini call as its fallback, so a key absent from the file leaves that field at its default.
// For number 2 the prefix "Size" becomes the key "Size2".
template <typename Style, size_t N>
Style readStyle(const IniFile &file, const StyleValue<Style> (&values)[N], int number, Style style)
{
    const QString suffix = QString::number(number);
    for (const StyleValue<Style> &value : values) {
        const QString key = QLatin1String(value.key) + suffix;
        // get_if gives null unless the variant holds that pointer type, so the chain falls through
        // to bool as the last kind. A fourth kind added to the variant needs its own branch here
        // and in writeStyle, or std::get<bool> throws.
        if (auto text = std::get_if<QString Style::*>(&value.field))
            style.*(*text) = file.readString(TextStylesFile::Section, key, style.*(*text));
        else if (auto integer = std::get_if<int Style::*>(&value.field))
            style.*(*integer) = file.readInteger(TextStylesFile::Section, key, style.*(*integer));
        else
            style.*std::get<bool Style::*>(value.field)
                = file.readBool(TextStylesFile::Section, key, style.*std::get<bool Style::*>(value.field));
    }
    return style;
}

template <typename Style, size_t N>
void writeStyle(IniFile &file, const StyleValue<Style> (&values)[N], int number, const Style &style)
{
    const QString suffix = QString::number(number);
    for (const StyleValue<Style> &value : values) {
        const QString key = QLatin1String(value.key) + suffix;
        if (auto text = std::get_if<QString Style::*>(&value.field))
            file.writeString(TextStylesFile::Section, key, style.*(*text));
        else if (auto integer = std::get_if<int Style::*>(&value.field))
            file.writeInteger(TextStylesFile::Section, key, style.*(*integer));
        else
            file.writeBool(TextStylesFile::Section, key, style.*std::get<bool Style::*>(value.field));
    }
}

// The two values kept as numbers of their kinds.
TParaInfo readParaStyle(const IniFile &file, int number)
{
    TParaInfo style = readStyle(file, paraStyleValues, number, TParaInfo());
    const QString suffix = QString::number(number);
    const int alignment = file.readInteger(TextStylesFile::Section, QStringLiteral("Alignment") + suffix, 0);
    // The number is checked before the cast so that a damaged file cannot produce an alignment
    // outside the enumeration: 2 is cast as it is, while -1 or 4 becomes Left.
    style.Alignment = alignment >= 0 && alignment <= 3 ? RichAlignment(alignment) : RichAlignment::Left;
    const int spacing = file.readInteger(TextStylesFile::Section, QStringLiteral("LineSpacingType") + suffix, 0);
    // Any number but 1 reads as Percent, also when the key is absent. Since writeParaStyle stores
    // the enumeration's own number, Pixels must keep the value 1 for a sheet to come back
    // unchanged.
    style.LineSpacingType = spacing == 1 ? RichLineSpacing::Pixels : RichLineSpacing::Percent;
    return style;
}

void writeParaStyle(IniFile &file, int number, const TParaInfo &style)
{
    writeStyle(file, paraStyleValues, number, style);
    const QString suffix = QString::number(number);
    file.writeInteger(TextStylesFile::Section, QStringLiteral("Alignment") + suffix, int(style.Alignment));
    file.writeInteger(TextStylesFile::Section, QStringLiteral("LineSpacingType") + suffix, int(style.LineSpacingType));
}

} // namespace

// A style's place in its list is also its number in the styles file, so "Normal text" is written
// with the suffix 0 and "Keywords" with 3.
RVStyle BuiltInTextStyles()
{
    RVStyle sheet;
    sheet.TextStyles = {
        verdanaStyle(QStringLiteral("Normal text"), 0, clWindowText),
        verdanaStyle(QStringLiteral("Heading"), RichFontStyle::Bold, clBlue),
        verdanaStyle(QStringLiteral("Subheading"), RichFontStyle::Bold, clNavy),
        verdanaStyle(QStringLiteral("Keywords"), RichFontStyle::Italic, clMaroon),
    };
    sheet.ParaStyles = {
        paragraphStyle(QStringLiteral("Normal Left"), RichAlignment::Left),
        paragraphStyle(QStringLiteral("Centered"), RichAlignment::Center),
        outlinedStyle(),
    };
    return sheet;
}

bool ReadTextStyles(const IniFile &file, RVStyle &sheet)
{
    // A damaged count must not make a huge sheet; no sheet needs more styles than this.
    constexpr int MostStyles = 10000;
    const int textCount = file.readInteger(TextStylesFile::Section, TextStyleCount, 0);
    const int paraCount = file.readInteger(TextStylesFile::Section, ParaStyleCount, 0);
    // An absent text count reads as 0 and is refused, since a sheet needs at least one text style.
    // A paragraph count of 0 is accepted and handled below.
    if (textCount <= 0 || textCount > MostStyles || paraCount < 0 || paraCount > MostStyles)
        return false;
    // Starting from a copy keeps whatever else the sheet holds besides the two lists, and the
    // caller's sheet changes only at the final assignment.
    RVStyle read = sheet;
    read.TextStyles.clear();
    for (int number = 0; number < textCount; ++number)
        read.TextStyles << readStyle(file, textStyleValues, number, TFontInfo());
    // With no paragraph styles in the file, the sheet keeps those it came with: a file with 4 text
    // styles and a paragraph count of 0 replaces the text styles alone.
    if (paraCount > 0) {
        read.ParaStyles.clear();
        for (int number = 0; number < paraCount; ++number)
            read.ParaStyles << readParaStyle(file, number);
    }
    sheet = read;
    return true;
}

void WriteTextStyles(IniFile &file, const RVStyle &sheet)
{
    // Without this, a shorter sheet would leave old keys behind: going from 5 text styles to 3
    // would keep "FontName3" and "FontName4" in the section.
    file.eraseSection(TextStylesFile::Section);
    file.writeInteger(TextStylesFile::Section, TextStyleCount, int(sheet.TextStyles.size()));
    for (int number = 0; number < sheet.TextStyles.size(); ++number)
        writeStyle(file, textStyleValues, number, sheet.TextStyles.at(number));
    file.writeInteger(TextStylesFile::Section, ParaStyleCount, int(sheet.ParaStyles.size()));
    for (int number = 0; number < sheet.ParaStyles.size(); ++number)
        writeParaStyle(file, number, sheet.ParaStyles.at(number));
}
