// A block that draws a text as a filled path: the text kind, and the inner text of every other kind.
#pragma once

#include "pagecontent/drawing/block.h"

#include <QFont>
#include <QGlyphRun>
#include <QPainterPath>
#include <optional>
#include <vector>

namespace drawing {

class TextBlock : public Block
{
public:
    static constexpr double kDefaultFontSize = 10;

    TextBlock();

    QString text() const { return m_text; }
    void setText(const QString &text);
    QString fontFamily() const { return m_fontFamily; }
    void setFontFamily(const QString &family);
    double fontSize() const { return m_fontSize; }
    void setFontSize(double points);
    TextFontStyle style() const { return m_style; }
    void setStyle(TextFontStyle style);
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool wrap);
    TextAlignType textAlign() const { return m_textAlign; }
    void setTextAlign(TextAlignType align);
    TextAlignType verticalTextAlign() const { return m_verticalTextAlign; }
    void setVerticalTextAlign(TextAlignType align);

    // The outline of the text laid out in the block's box, in block space; empty for an empty text.
    const QPainterPath &buildPath();
    QRectF getTextBounds();

    void draw(QPainter &painter) override;
    void paint(QPainter &painter) override;
    QRectF getPaintBounds() const override;
    void copyFrom(const Block &source) override;
    bool readProperty(PropertyReader &property) override;
    void writeProperties(PropertyWriter &writer) const override;

private:
    struct LayoutKey
    {
        QString text, family;
        double fontSize, width, height, emSize;
        int style, wrap, align, verticalAlign;
        bool operator==(const LayoutKey &other) const = default;
    };
    // One laid-out line in layout pixels: where its pen starts and, for plain text, its glyphs placed there. The
    // lines of a text laid out without the text engine are kept as one, their glyphs in one run.
    struct LaidOutLine
    {
        QString text;
        QPointF origin;
        bool plain = false;
        std::vector<QGlyphRun> glyphRuns;
    };
    double emSize() const;
    LayoutKey layoutKey() const;
    void layOutIfChanged();
    void layOut();
    // Lays out plain Latin text without the general text engine; false when the text is not plain.
    bool layOutPlainText(
        const QString &text, double acrossStart, double acrossLength, double downStart, double downLength);
    bool drawsGlyphs() const;
    void drawGlyphs(QPainter &painter);

    QString m_text;
    QString m_fontFamily = QStringLiteral("Verdana");
    double m_fontSize = kDefaultFontSize;
    TextFontStyle m_style = TextFontStyleRegular;
    bool m_wordWrap = true;
    TextAlignType m_textAlign = TextAlignCenter;
    TextAlignType m_verticalTextAlign = TextAlignCenter;

    std::optional<LayoutKey> m_pathKey;
    std::vector<LaidOutLine> m_lines;
    QFont m_layoutFont;
    // Layout pixels to block space.
    double m_layoutScale = 1;
    // The outline of the laid-out lines, made when asked for.
    QPainterPath m_path;
    bool m_pathMade = false;
};

} // namespace drawing
