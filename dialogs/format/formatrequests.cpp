// Which properties the font and paragraph dialogs changed, and applying them to other styles.
#include "dialogs/format/formatrequests.h"

// Compares two descriptions of a font or a paragraph and reports the differences as a set of
// flags, and copies flagged groups of paragraph values onto another paragraph. The flags are the
// link between the two halves: what the comparison reports for an edited paragraph can be handed
// on with its values, and another paragraph then takes over the edited groups and keeps the rest.
// The functions share no state and leave their arguments untouched. A field added to a paragraph
// group has to be added to both the comparison and the copying, or a change to it is noticed but
// not carried over, or the reverse.
RichFontProperties ChangedFontProperties(const TFontInfo &before, const TFontInfo &after)
{
    RichFontProperties changed;
    const auto mark = [&changed](bool differs, RichFontProperty property) {
        if (differs)
            changed |= property;
    };
    // Style and StyleEx each pack several effects into one integer, so the effects are compared
    // bit by bit: 1 and 3 differ in bit 2 but not in bit 1.
    const auto bitDiffers = [](int a, int b, int bit) { return (a & bit) != (b & bit); };
    mark(before.FontName != after.FontName, RichFontProperty::FontName);
    mark(before.Size != after.Size, RichFontProperty::Size);
    mark(before.Color != after.Color, RichFontProperty::Color);
    mark(before.BackColor != after.BackColor, RichFontProperty::BackColor);
    mark(bitDiffers(before.Style, after.Style, RichFontStyle::Bold), RichFontProperty::Bold);
    mark(bitDiffers(before.Style, after.Style, RichFontStyle::Italic), RichFontProperty::Italic);
    mark(bitDiffers(before.Style, after.Style, RichFontStyle::Underline), RichFontProperty::Underline);
    mark(bitDiffers(before.Style, after.Style, RichFontStyle::StrikeOut), RichFontProperty::StrikeOut);
    mark(bitDiffers(before.StyleEx, after.StyleEx, RichFontEffect::Overline), RichFontProperty::Overline);
    mark(bitDiffers(before.StyleEx, after.StyleEx, RichFontEffect::AllCaps), RichFontProperty::AllCaps);
    mark(before.VShift != after.VShift, RichFontProperty::VShift);
    return changed;
}

RichParaProperties ChangedParaProperties(const TParaInfo &before, const TParaInfo &after)
{
    RichParaProperties changed;
    if (before.Alignment != after.Alignment)
        changed |= RichParaProperty::Alignment;
    // The three indents share one flag, so a change to the left indent alone marks the first-line
    // and right indents too.
    if (before.FirstIndent != after.FirstIndent || before.LeftIndent != after.LeftIndent
        || before.RightIndent != after.RightIndent)
        changed |= RichParaProperty::Indents;
    if (before.SpaceBefore != after.SpaceBefore || before.SpaceAfter != after.SpaceAfter)
        changed |= RichParaProperty::Spacing;
    // The number depends on its unit, so switching the unit alone counts as a change.
    if (before.LineSpacing != after.LineSpacing || before.LineSpacingType != after.LineSpacingType)
        changed |= RichParaProperty::LineSpacing;
    if (before.BorderWidth != after.BorderWidth || before.BorderColor != after.BorderColor
        || before.BorderStyle != after.BorderStyle || before.BorderSides != after.BorderSides)
        changed |= RichParaProperty::Border;
    if (before.BackgroundColor != after.BackgroundColor)
        changed |= RichParaProperty::Background;
    return changed;
}

TParaInfo AppliedParaProperties(const TParaInfo &paragraph, RichParaProperties properties, const TParaInfo &values)
{
    // Starting from a copy keeps each field whose group is not flagged; an empty set returns the
    // paragraph as it was.
    TParaInfo result = paragraph;
    if (properties & RichParaProperty::Alignment)
        result.Alignment = values.Alignment;
    if (properties & RichParaProperty::Indents) {
        result.FirstIndent = values.FirstIndent;
        result.LeftIndent = values.LeftIndent;
        result.RightIndent = values.RightIndent;
    }
    if (properties & RichParaProperty::Spacing) {
        result.SpaceBefore = values.SpaceBefore;
        result.SpaceAfter = values.SpaceAfter;
    }
    if (properties & RichParaProperty::LineSpacing) {
        result.LineSpacing = values.LineSpacing;
        result.LineSpacingType = values.LineSpacingType;
    }
    if (properties & RichParaProperty::Border) {
        result.BorderWidth = values.BorderWidth;
        result.BorderColor = values.BorderColor;
        result.BorderStyle = values.BorderStyle;
        result.BorderSides = values.BorderSides;
    }
    if (properties & RichParaProperty::Background)
        result.BackgroundColor = values.BackgroundColor;
    return result;
}
