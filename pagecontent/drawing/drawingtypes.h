// The enumerations of the drawing model and the names by which drawing files store them.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace drawing {

// The enumerators take their implicit ordinals from 0 up, and those ordinals are the indexes into
// the lists returned by enumNames. enumName goes from ordinal to name and enumFromName goes back,
// so an enumeration and its list must change together and in the same place. A swap in only one of
// them would still compile and would read and write wrong names.
enum FillStyleType {
    FillSolid,
    FillPattern,
    FillLinearGradient,
    FillPathGradient,
    FillTexture,
    FillNone,
    FillPathGradientRect
};

// The hatch styles, in the order their ordinals are stored.
enum FillPatternType {
    FillPatternHorizontal,
    FillPatternVertical,
    FillPatternForwardDiagonal,
    FillPatternBackwardDiagonal,
    FillPatternCross,
    FillPatternDiagonalCross,
    FillPattern05Percent,
    FillPattern10Percent,
    FillPattern20Percent,
    FillPattern25Percent,
    FillPattern30Percent,
    FillPattern40Percent,
    FillPattern50Percent,
    FillPattern60Percent,
    FillPattern70Percent,
    FillPattern75Percent,
    FillPattern80Percent,
    FillPattern90Percent,
    FillPatternLightDownwardDiagonal,
    FillPatternLightUpwardDiagonal,
    FillPatternDarkDownwardDiagonal,
    FillPatternDarkUpwardDiagonal,
    FillPatternWideDownwardDiagonal,
    FillPatternWideUpwardDiagonal,
    FillPatternLightVertical,
    FillPatternLightHorizontal,
    FillPatternNarrowVertical,
    FillPatternNarrowHorizontal,
    FillPatternDarkVertical,
    FillPatternDarkHorizontal,
    FillPatternDashedDownwardDiagonal,
    FillPatternDashedUpwardDiagonal,
    FillPatternDashedHorizontal,
    FillPatternDashedVertical,
    FillPatternSmallConfetti,
    FillPatternLargeConfetti,
    FillPatternZigZag,
    FillPatternWave,
    FillPatternDiagonalBrick,
    FillPatternHorizontalBrick,
    FillPatternWeave,
    FillPatternPlaid,
    FillPatternDivot,
    FillPatternDottedGrid,
    FillPatternDottedDiamond,
    FillPatternShingle,
    FillPatternTrellis,
    FillPatternSphere,
    FillPatternSmallGrid,
    FillPatternSmallCheckerBoard,
    FillPatternLargeCheckerBoard,
    FillPatternOutlinedDiamond,
    FillPatternSolidDiamond
};

enum TextureWrapModeType {
    TexWrapModeTile,
    TexWrapModeTileFlipX,
    TexWrapModeTileFlipY,
    TexWrapModeTileFlipXY,
    TexWrapModeClamp
};

// Stored through enumNames with the same spelling, so "LinePaternDashDot" is ordinal 3.
enum LinePatternType { LinePaternSolid, LinePaternDash, LinePaternDot, LinePaternDashDot, LinePaternDashDotDot };

enum PointAlign {
    paScale,
    paLeft,
    paTop,
    paRight,
    paBottom,
    paLeftTop,
    paLeftBottom,
    paRightTop,
    paRightBottom,
    paNone
};

// The first eight kinds resize and the next four rotate at a corner; GripGeometry treats these two
// groups differently. The order is also the order of the name list, so a kind cannot be moved for
// the sake of grouping alone.
enum PointKind {
    pkLeft,
    pkRight,
    pkTop,
    pkBottom,
    pkLeftTop,
    pkRightTop,
    pkLeftBottom,
    pkRightBottom,
    pkRotateLeftTop,
    pkRotateRightTop,
    pkRotateRightBottom,
    pkRotateLeftBottom,
    pkRotate,
    pkLeftRotate,
    pkTopRotate,
    pkRightRotate,
    pkBottomRotate,
    pkRotateCenter,
    pkFreePoint,
    pkSnapPoint,
    pkBlockSnapPoint,
    pkBlockPoint
};

enum MoveStyle { msFree, msVertical, msHorizontal, msEllipse };

enum BlockAlign { salScale, salLeft, salRight, salTop, salBottom };

// These enumerations are unscoped, so Inch, Pixel, A4 or Custom become names of the whole
// namespace. Another unscoped enumeration in it cannot use them again.
enum UnitType { Inch, Pt, Pixel, Millimeter, Centimeter };

enum PaperKind { A1, A2, A3, A4, Custom };

enum PaperOrientation { Portrait, Landscape };

// Plain ordinals, not flags: Strikeout is 5, which as bits would read as Underline (4) with Bold
// (1). Styles must not be combined with a bitwise or.
enum TextFontStyle {
    TextFontStyleRegular,
    TextFontStyleBold,
    TextFontStyleItalic,
    TextFontStyleBoldItalic,
    TextFontStyleUnderline,
    TextFontStyleStrikeout
};

enum TextAlignType { TextAlignCenter, TextAlignFar, TextAlignNear };

// No name list is declared for this enumeration below, so enumName and enumFromName cannot be used
// with it as things stand.
enum TBlockInsertMode {
    bimSelect,
    bimInsertLine,
    bimInsertRect,
    bimInsertEllipse,
    bimInsertPolygon,
    bimInsertPolyline,
    bimInsertSpline,
    bimInsertFillSpline,
    bimInsertBezier,
    bimInsertFillBezier,
    bimInsertBlockClass,
    bimInsertSnapPoint,
    bimInsertRoundRect,
    bimInsertText,
    bimInsertImage
};

// The cursors a block asks its host for.
enum BlockCursor { crArrow, crCross, crSizeNESW, crSizeNS, crSizeNWSE, crSizeWE, crHandPoint };

// Mouse buttons and the key and button state that come with a mouse event.
enum MouseButton { mbLeft, mbRight, mbMiddle };
// Each flag has a bit of its own, so they combine: Shift with the left button is 0x01 | 0x08 =
// 0x09. The result is an unsigned number rather than an enumerator, hence ShiftState for holding
// it. Test one flag with a bitwise and, not with equality.
enum ShiftFlag : unsigned {
    ssShift = 0x01,
    ssAlt = 0x02,
    ssCtrl = 0x04,
    ssLeft = 0x08,
    ssRight = 0x10,
    ssMiddle = 0x20,
    ssDouble = 0x40
};
using ShiftState = unsigned;

// The names of an enumeration's values in ordinal order (the names drawing files store).
template <typename Enum> const QStringList &enumNames();

// The general template has no body, so an enumeration without a specialization fails to link
// instead of getting an empty list. The specializations must be declared before their first use,
// which is why they stand in the header.
template <> const QStringList &enumNames<FillStyleType>();
template <> const QStringList &enumNames<FillPatternType>();
template <> const QStringList &enumNames<TextureWrapModeType>();
template <> const QStringList &enumNames<LinePatternType>();
template <> const QStringList &enumNames<PointAlign>();
template <> const QStringList &enumNames<PointKind>();
template <> const QStringList &enumNames<MoveStyle>();
template <> const QStringList &enumNames<BlockAlign>();
template <> const QStringList &enumNames<UnitType>();
template <> const QStringList &enumNames<PaperKind>();
template <> const QStringList &enumNames<PaperOrientation>();
template <> const QStringList &enumNames<TextFontStyle>();
template <> const QStringList &enumNames<TextAlignType>();

// A reference to the stored name, not a copy: files write these names by the million.
template <typename Enum> const QString &enumName(Enum value)
{
    // A static empty string gives the out-of-range case something to refer to after the return; a
    // local one would be gone.
    static const QString none;
    const QStringList &names = enumNames<Enum>();
    const int index = static_cast<int>(value);
    // A number cast to the enumeration may lie outside it. With the seven fill styles, 6 gives
    // "FillPathGradientRect", while 7 or -1 gives the empty string.
    return index >= 0 && index < names.size() ? names.at(index) : none;
}

// The value of a stored name; case is ignored as the stream reader of the platform does.
template <typename Enum> std::optional<Enum> enumFromName(const QString &name)
{
    const QStringList &names = enumNames<Enum>();
    for (int index = 0; index < names.size(); ++index) {
        // The whole name must match, prefix included: "fillnone" gives index 5, FillNone, but
        // "None" matches nothing.
        if (names.at(index).compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<Enum>(index);
    }
    // An empty optional keeps an unknown name apart from ordinal 0, which is a real value.
    return std::nullopt;
}

} // namespace drawing
