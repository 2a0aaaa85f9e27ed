// The stored names of the drawing model's enumerations.
#include "drawingtypes.h"

namespace drawing {

namespace {
// Keeps the order of the given names, because a name's position must equal the ordinal of its
// enumerator. Each list below is a function-local static, built once on the first call, so the
// returned reference stays valid for later callers.
QStringList prefixed(const QString &prefix, const QStringList &names)
{
    QStringList result;
    for (const QString &name : names)
        result << prefix + name;
    return result;
}
} // namespace

template <> const QStringList &enumNames<FillStyleType>()
{
    // Must run in step with FillStyleType: FillNone is ordinal 5 and stands at index 5,
    // FillPathGradientRect at index 6.
    static const QStringList names { QStringLiteral("FillSolid"), QStringLiteral("FillPattern"),
        QStringLiteral("FillLinearGradient"), QStringLiteral("FillPathGradient"), QStringLiteral("FillTexture"),
        QStringLiteral("FillNone"), QStringLiteral("FillPathGradientRect") };
    return names;
}

template <> const QStringList &enumNames<FillPatternType>()
{
    // The 53 names match ordinals 0 to 52. For example, index 6 gives "FillPattern" + "05Percent",
    // the name of FillPattern05Percent. A name inserted in the middle would shift the meaning of
    // those after it.
    static const QStringList names = prefixed(QStringLiteral("FillPattern"),
        { "Horizontal", "Vertical", "ForwardDiagonal", "BackwardDiagonal", "Cross", "DiagonalCross", "05Percent",
            "10Percent", "20Percent", "25Percent", "30Percent", "40Percent", "50Percent", "60Percent", "70Percent",
            "75Percent", "80Percent", "90Percent", "LightDownwardDiagonal", "LightUpwardDiagonal",
            "DarkDownwardDiagonal", "DarkUpwardDiagonal", "WideDownwardDiagonal", "WideUpwardDiagonal", "LightVertical",
            "LightHorizontal", "NarrowVertical", "NarrowHorizontal", "DarkVertical", "DarkHorizontal",
            "DashedDownwardDiagonal", "DashedUpwardDiagonal", "DashedHorizontal", "DashedVertical", "SmallConfetti",
            "LargeConfetti", "ZigZag", "Wave", "DiagonalBrick", "HorizontalBrick", "Weave", "Plaid", "Divot",
            "DottedGrid", "DottedDiamond", "Shingle", "Trellis", "Sphere", "SmallGrid", "SmallCheckerBoard",
            "LargeCheckerBoard", "OutlinedDiamond", "SolidDiamond" });
    return names;
}

template <> const QStringList &enumNames<TextureWrapModeType>()
{
    static const QStringList names
        = prefixed(QStringLiteral("TexWrapMode"), { "Tile", "TileFlipX", "TileFlipY", "TileFlipXY", "Clamp" });
    return names;
}

template <> const QStringList &enumNames<LinePatternType>()
{
    // The prefix has a single t in "Patern", as the enumerators do. It is part of the stored name,
    // so another spelling would no longer match names already written.
    static const QStringList names
        = prefixed(QStringLiteral("LinePatern"), { "Solid", "Dash", "Dot", "DashDot", "DashDotDot" });
    return names;
}

template <> const QStringList &enumNames<PointAlign>()
{
    // The corners go left top, left bottom, right top, right bottom here, while PointKind puts
    // right top before left bottom. The two lists cannot be copied from each other.
    static const QStringList names { "paScale", "paLeft", "paTop", "paRight", "paBottom", "paLeftTop", "paLeftBottom",
        "paRightTop", "paRightBottom", "paNone" };
    return names;
}

template <> const QStringList &enumNames<PointKind>()
{
    // The resize corners (4 to 7) go row by row, but the rotate corners (8 to 11) go clockwise
    // from the left top, so adding 4 does not turn one into the other: pkLeftBottom is 6,
    // pkRotateLeftBottom is 11.
    static const QStringList names { "pkLeft", "pkRight", "pkTop", "pkBottom", "pkLeftTop", "pkRightTop",
        "pkLeftBottom", "pkRightBottom", "pkRotateLeftTop", "pkRotateRightTop", "pkRotateRightBottom",
        "pkRotateLeftBottom", "pkRotate", "pkLeftRotate", "pkTopRotate", "pkRightRotate", "pkBottomRotate",
        "pkRotateCenter", "pkFreePoint", "pkSnapPoint", "pkBlockSnapPoint", "pkBlockPoint" };
    return names;
}

template <> const QStringList &enumNames<MoveStyle>()
{
    static const QStringList names { "msFree", "msVertical", "msHorizontal", "msEllipse" };
    return names;
}

template <> const QStringList &enumNames<BlockAlign>()
{
    // Right comes before top here, unlike in PointAlign, where paTop is 2 and paRight is 3.
    static const QStringList names { "salScale", "salLeft", "salRight", "salTop", "salBottom" };
    return names;
}

template <> const QStringList &enumNames<UnitType>()
{
    static const QStringList names { "Inch", "Pt", "Pixel", "Millimeter", "Centimeter" };
    return names;
}

template <> const QStringList &enumNames<PaperKind>()
{
    static const QStringList names { "A1", "A2", "A3", "A4", "Custom" };
    return names;
}

template <> const QStringList &enumNames<PaperOrientation>()
{
    static const QStringList names { "Portrait", "Landscape" };
    return names;
}

template <> const QStringList &enumNames<TextFontStyle>()
{
    // BoldItalic is a value of its own at index 3, so one name stands for the whole style.
    static const QStringList names = prefixed(
        QStringLiteral("TextFontStyle"), { "Regular", "Bold", "Italic", "BoldItalic", "Underline", "Strikeout" });
    return names;
}

template <> const QStringList &enumNames<TextAlignType>()
{
    // Center is ordinal 0, so a zero value means centred, not near.
    static const QStringList names = prefixed(QStringLiteral("TextAlign"), { "Center", "Far", "Near" });
    return names;
}

} // namespace drawing
