// TParaInfo: comparison of the visible properties of a paragraph style.
#include "parainfo.h"

// Compares the fields one by one, so two styles that differ in StyleName or Standard alone are
// equal here though operator== tells them apart; a new visible property needs its own term.
bool TParaInfo::isEqualLook(const TParaInfo &other) const
{
    return Alignment == other.Alignment && FirstIndent == other.FirstIndent && LeftIndent == other.LeftIndent
        && RightIndent == other.RightIndent && SpaceBefore == other.SpaceBefore && SpaceAfter == other.SpaceAfter
        && LineSpacing == other.LineSpacing && LineSpacingType == other.LineSpacingType
        && BorderWidth == other.BorderWidth && BorderColor == other.BorderColor && BorderStyle == other.BorderStyle
        && BorderSides == other.BorderSides && BackgroundColor == other.BackgroundColor;
}
