// TShapeProperties: the "Draw" panel's changes to the focused block.
#include "editor/drawing/shapeproperties.h"

#include "pagecontent/drawing/block.h"
#include "pagecontent/drawing/textblock.h"

#include <algorithm>
#include <cmath>

using namespace drawing;

namespace {

// Clears the top byte, so WithOpacity can put a new alpha there without mixing it with the old
// one.
constexpr std::uint32_t RgbMask = 0x00FFFFFF;

// The index is the palette row and the value is the stored cap; capOfRow and rowOfCap both read
// this one table. The panel builds its cap cells by the same row numbers, so a cap added here also
// needs a higher row count there.
const int CapRows[] = { StrokeStyle::CapFlat, StrokeStyle::CapSquare, StrokeStyle::CapRound, StrokeStyle::CapTriangle,
    StrokeStyle::CapNoAnchor, StrokeStyle::CapSquareAnchor, StrokeStyle::CapRoundAnchor, StrokeStyle::CapDiamondAnchor,
    StrokeStyle::CapArrowAnchor };

} // namespace

TShapeProperties::TShapeProperties(TDrawingCommands &commands)
    : m_commands(commands)
{
}

// 50 % is 127.5 and becomes 127, and 120 % would be 306 and is held to 255. The clamp runs before
// the conversion to unsigned, so a negative percentage ends at 0 rather than being converted while
// negative.
std::uint32_t TShapeProperties::AlphaOfPercent(double percent)
{
    const double alpha = std::trunc(percent / 100.0 * 255.0);
    return std::uint32_t(std::clamp(alpha, 0.0, 255.0));
}

// This is not an exact inverse of AlphaOfPercent: alpha 127 reads as about 49.80 %, and 49.8 % put
// back in is 126.99, which is cut to 126.
double TShapeProperties::PercentOfAlpha(std::uint32_t argb)
{
    return double(argb >> 24) / 255.0 * 100.0;
}

// The alpha already in the colour has no influence on the result: 0xFF336699 and 0x00336699 at 50
// % both become 0x7F336699.
std::uint32_t TShapeProperties::WithOpacity(std::uint32_t argb, double percent)
{
    return (argb & RgbMask) | (AlphaOfPercent(percent) << 24);
}

bool TShapeProperties::isGradient(FillStyleType style)
{
    return style == FillLinearGradient || style == FillPathGradient || style == FillPathGradientRect;
}

// A row outside the palette is held to the nearest end, so -1 gives the solid line instead of a
// value outside the enumeration.
LinePatternType TShapeProperties::patternOfRow(int row)
{
    return LinePatternType(std::clamp(row, int(LinePaternSolid), int(LinePaternDashDotDot)));
}

int TShapeProperties::capOfRow(int row)
{
    return CapRows[std::clamp(row, 0, int(std::size(CapRows)) - 1)];
}

// A cap that is not in the table shows as row 0, the flat cap; the block's own value is untouched
// until a row is chosen.
int TShapeProperties::rowOfCap(int cap)
{
    const auto found = std::find(std::begin(CapRows), std::end(CapRows), cap);
    return found == std::end(CapRows) ? 0 : int(found - std::begin(CapRows));
}

const char *TShapeProperties::unitPostfix(UnitType unit)
{
    switch (unit) {
    case Inch:
        return "in";
    case Pt:
        return "pt";
    case Pixel:
        return "px";
    case Millimeter:
        return "mm";
    default:
        return "cm";
    }
}

// Points, millimetres and centimetres share the default step of 0.1.
double TShapeProperties::unitIncrement(UnitType unit)
{
    switch (unit) {
    case Inch:
        return 0.01;
    case Pixel:
        return 1;
    default:
        return 0.1;
    }
}

// The snapshot must come before the change, or undo would return to the changed state. A null
// block leaves no snapshot and no modified mark. The new value is not compared with the old one,
// so a caller that wants to skip a change without effect has to test for it first, as
// setTextureValue does.
template <typename Change> void TShapeProperties::apply(Block *block, Change change)
{
    if (!block)
        return;
    m_commands.SaveDrawingUndo();
    change(*block);
    block->invalidateBlock();
    m_commands.context().markModified();
}

void TShapeProperties::SetStrokeColor(std::uint32_t color, double percent)
{
    apply(CurrentShape(), [&](Block &block) { block.stroke().color = WithOpacity(color, percent); });
}

void TShapeProperties::SetFillColor(std::uint32_t color, double percent)
{
    apply(CurrentShape(), [&](Block &block) { block.fill().color = WithOpacity(color, percent); });
}

void TShapeProperties::SetGradientColor(std::uint32_t color, double percent)
{
    apply(CurrentShape(), [&](Block &block) { block.fill().gradientColor = WithOpacity(color, percent); });
}

// The text's colour is the fill colour of the text block, not of the focused shape; the fill style
// stays as it is.
void TShapeProperties::setTextColor(std::uint32_t color, double percent)
{
    apply(CurrentTextBlock(), [&](Block &block) { block.fill().color = WithOpacity(color, percent); });
}

// The style is made solid along with the colour, so text that had a gradient or no fill shows the
// plain colour. Both belong to one undo step.
void TShapeProperties::colorShapeText(std::uint32_t argb)
{
    apply(CurrentTextBlock(), [&](Block &block) {
        block.fill().style = FillSolid;
        block.fill().color = WithOpacity(argb, 100);
    });
}

void TShapeProperties::fillShape(std::uint32_t argb)
{
    apply(CurrentShape(), [&](Block &block) { block.fill().color = WithOpacity(argb, 100); });
}

void TShapeProperties::setLineWidth(double width)
{
    apply(CurrentShape(), [&](Block &block) { block.stroke().width = width; });
}

void TShapeProperties::setLinePatternRow(int row)
{
    apply(CurrentShape(), [&](Block &block) { block.stroke().pattern = patternOfRow(row); });
}

void TShapeProperties::setCapRow(bool endCap, int row)
{
    apply(CurrentShape(), [&](Block &block) { (endCap ? block.stroke().capEnd : block.stroke().cap) = capOfRow(row); });
}

// The gradients and the image set the area's fill on whichever tab they are run. Hiding the
// outline only sets its clear flag, so its colour, width and pattern are still there when it is
// shown again.
void TShapeProperties::runFillCommand(TFillCommand command, TShapeTab tab)
{
    const bool area = tab == TShapeTab::Area;
    switch (command) {
    case TFillCommand::None:
        if (area)
            setFillStyle(FillNone);
        else
            apply(CurrentShape(), [](Block &block) { block.stroke().clear = true; });
        break;
    case TFillCommand::Color:
        if (area)
            setFillStyle(FillSolid);
        else
            apply(CurrentShape(), [](Block &block) { block.stroke().clear = false; });
        break;
    case TFillCommand::GradientLinear:
        setFillStyle(FillLinearGradient);
        break;
    case TFillCommand::GradientEllipse:
        setFillStyle(FillPathGradient);
        break;
    case TFillCommand::GradientDiamond:
        setFillStyle(FillPathGradientRect);
        break;
    case TFillCommand::Image:
        setFillStyle(FillTexture);
        break;
    }
}

// For the first two commands the tab decides whether the fill or the outline is read, and on the
// Text tab neither is checked. The other four depend on the fill style alone.
bool TShapeProperties::fillCommandChecked(TFillCommand command, const Block &block, TShapeTab tab)
{
    const FillStyleType style = block.fill().style;
    switch (command) {
    case TFillCommand::None:
        return (tab == TShapeTab::Area && style == FillNone) || (tab == TShapeTab::Line && block.stroke().clear);
    case TFillCommand::Color:
        return (tab == TShapeTab::Area && style == FillSolid) || (tab == TShapeTab::Line && !block.stroke().clear);
    case TFillCommand::GradientLinear:
        return style == FillLinearGradient;
    case TFillCommand::GradientEllipse:
        return style == FillPathGradient;
    case TFillCommand::GradientDiamond:
        return style == FillPathGradientRect;
    case TFillCommand::Image:
        return style == FillTexture;
    }
    return false;
}

void TShapeProperties::setFillStyle(FillStyleType style)
{
    apply(CurrentShape(), [style](Block &block) { block.fill().style = style; });
}

// Style and picture change inside one apply, so a single undo takes back both.
void TShapeProperties::setFillTexture(const QImage &picture)
{
    if (picture.isNull())
        return;
    apply(CurrentShape(), [&](Block &block) {
        block.fill().style = FillTexture;
        block.fill().setTexture(picture);
    });
}

void TShapeProperties::setGradientAngle(double degrees)
{
    apply(CurrentShape(), [degrees](Block &block) { block.fill().gradientAngle = degrees; });
}

void TShapeProperties::setTextureValue(TextureValue which, double value)
{
    // The test stands before apply, so a value sent to a block without a texture takes no snapshot
    // and does not mark the document modified.
    Block *shape = CurrentShape();
    if (!shape || shape->fill().style != FillTexture)
        return;
    apply(shape, [which, value](Block &block) {
        FillStyle &fill = block.fill();
        // The order must match TextureValue, whose number is the index here: ScaleX is 2 and picks
        // textureScaleX.
        double *fields[] = { &fill.textureOffsetX, &fill.textureOffsetY, &fill.textureScaleX, &fill.textureScaleY,
            &fill.textureShearX, &fill.textureShearY };
        *fields[int(which)] = value;
    });
}

// Equal text returns early, so setting the same text again does not mark the document modified.
// This path does not go through apply and therefore repaints, marks and announces the change
// itself.
void TShapeProperties::setShapeText(const QString &text)
{
    TextBlock *textBlock = CurrentTextBlock();
    if (!textBlock || textBlock->text() == text)
        return;
    textBlock->setText(text);
    textBlock->invalidateBlock();
    m_commands.context().markModified();
    if (TBlockEditor *editor = CurrentDrawingEditor())
        TDrawingCommands::announceChange(*editor);
}
