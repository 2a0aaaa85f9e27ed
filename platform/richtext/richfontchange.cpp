// RichFontChange: copying the chosen properties into a style.
#include "richfontchange.h"

namespace {

// Changes just the given bit and leaves the other flags in the same integer alone: with style 5
// and bit 4, clearing gives 1 and setting leaves 5.
void copyStyleBit(int bit, bool set, int &style)
{
    style = set ? (style | bit) : (style & ~bit);
}

} // namespace

RichFontChange::RichFontChange(RichFontProperties properties, const TFontInfo &values)
    : m_properties(properties)
    , m_values(values)
{
}

// Starts from a copy of the style, so a property that was not chosen keeps that style's own value:
// a change of Bold alone leaves a red style red and a blue one blue.
TFontInfo RichFontChange::applied(const TFontInfo &style) const
{
    TFontInfo result = style;
    if (m_properties & RichFontProperty::FontName)
        result.FontName = m_values.FontName;
    if (m_properties & RichFontProperty::Size)
        result.Size = m_values.Size;
    if (m_properties & RichFontProperty::Color)
        result.Color = m_values.Color;
    if (m_properties & RichFontProperty::BackColor)
        result.BackColor = m_values.BackColor;
    if (m_properties & RichFontProperty::HoverColor)
        result.HoverColor = m_values.HoverColor;
    // These four properties share the Style integer, so each is merged by its bit; assigning the
    // whole of Style would also overwrite those not chosen. A chosen property that is off in the
    // values clears the bit, which is how bold is taken away.
    if (m_properties & RichFontProperty::Bold)
        copyStyleBit(RichFontStyle::Bold, m_values.bold(), result.Style);
    if (m_properties & RichFontProperty::Italic)
        copyStyleBit(RichFontStyle::Italic, m_values.italic(), result.Style);
    if (m_properties & RichFontProperty::Underline)
        copyStyleBit(RichFontStyle::Underline, m_values.underline(), result.Style);
    if (m_properties & RichFontProperty::StrikeOut)
        copyStyleBit(RichFontStyle::StrikeOut, m_values.strikeOut(), result.Style);
    // Overline and AllCaps are bits of StyleEx, not Style, so both the test and the target must
    // use that field.
    if (m_properties & RichFontProperty::Overline)
        copyStyleBit(RichFontEffect::Overline, m_values.StyleEx & RichFontEffect::Overline, result.StyleEx);
    if (m_properties & RichFontProperty::AllCaps)
        copyStyleBit(RichFontEffect::AllCaps, m_values.StyleEx & RichFontEffect::AllCaps, result.StyleEx);
    if (m_properties & RichFontProperty::VShift)
        result.VShift = m_values.VShift;
    if (m_properties & RichFontProperty::Charset)
        result.Charset = m_values.Charset;
    if (m_properties & RichFontProperty::Unicode)
        result.Unicode = m_values.Unicode;
    if (m_properties & RichFontProperty::Jump)
        result.Jump = m_values.Jump;
    return result;
}
