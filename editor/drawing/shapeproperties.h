// TShapeProperties: what the "Draw" panel changes on the current drawing's focused block: outline, fill and text,
// each change an undo step (except the text), the block repainted and the document modified.
#pragma once

#include "editor/drawing/drawingcommands.h"

#include <QImage>
#include <cstdint>

// The panel's three tabs, by index.
enum class TShapeTab { Line = 0, Area = 1, Text = 2 };

// The six fill commands of the Area tab's tool bar.
enum class TFillCommand { Color, None, GradientLinear, GradientEllipse, GradientDiamond, Image };

class TShapeProperties
{
public:
    explicit TShapeProperties(TDrawingCommands &commands);

    // An opacity in per cent as the colour's alpha byte: the fraction dropped, held to 0..255.
    static std::uint32_t AlphaOfPercent(double percent);
    // The alpha byte as a percentage.
    static double PercentOfAlpha(std::uint32_t argb);
    static std::uint32_t WithOpacity(std::uint32_t argb, double percent);
    static bool isGradient(drawing::FillStyleType style);
    // The palette rows of the line style and the two caps.
    static drawing::LinePatternType patternOfRow(int row);
    static int capOfRow(int row);
    static int rowOfCap(int cap);
    // The line width's unit text and step for the editor's unit.
    static const char *unitPostfix(drawing::UnitType unit);
    static double unitIncrement(drawing::UnitType unit);

    drawing::Block *CurrentShape() const { return m_commands.CurrentShape(); }
    drawing::TextBlock *CurrentTextBlock() const { return m_commands.CurrentTextBlock(); }
    TBlockEditor *CurrentDrawingEditor() const { return m_commands.CurrentDrawingEditor(); }

    // The colour routines keep the colour's red, green and blue and take the alpha of the percentage.
    void SetStrokeColor(std::uint32_t color, double percent);
    void SetFillColor(std::uint32_t color, double percent);
    void SetGradientColor(std::uint32_t color, double percent);
    void setTextColor(std::uint32_t color, double percent);
    // The colour bar's colours (ARGB, made opaque): the focused shape's text becomes solid in the colour; its fill
    // takes the background colour.
    void colorShapeText(std::uint32_t argb);
    void fillShape(std::uint32_t argb);
    void setLineWidth(double width);
    void setLinePatternRow(int row);
    void setCapRow(bool endCap, int row);
    // On the Area tab "Transparent" and "Solid" act on the fill, elsewhere on the outline's visibility.
    void runFillCommand(TFillCommand command, TShapeTab tab);
    void setFillStyle(drawing::FillStyleType style);
    // Fills the block with a texture; a null picture changes nothing.
    void setFillTexture(const QImage &picture);
    void setGradientAngle(double degrees);
    // Texture offsets, scales and shears act only while the block is filled with a texture.
    enum class TextureValue { OffsetX, OffsetY, ScaleX, ScaleY, ShearX, ShearY };
    void setTextureValue(TextureValue which, double value);
    // The block's text, without an undo snapshot: the next snapshot carries it.
    void setShapeText(const QString &text);

    // The check mark of a fill command for the block and the tab.
    static bool fillCommandChecked(TFillCommand command, const drawing::Block &block, TShapeTab tab);

private:
    template <typename Change> void apply(drawing::Block *block, Change change);

    TDrawingCommands &m_commands;
};
