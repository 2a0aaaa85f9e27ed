// A block that draws its text as a filled path laid out in its box.
#include "textblock.h"

#include "pagecontent/drawing/blockdocument.h"
#include "pagecontent/drawing/drawingunits.h"
#include "pagecontent/drawing/root.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

namespace drawing {

namespace {
// Text is laid out at this pixel size and the path scaled to the em size, so small units keep their precision.
constexpr double kLayoutPixelSize = 100;
// The unbounded sides of the layout box reach this far (document units), as wide as any text gets.
constexpr double kFarReach = 20000;
constexpr double kHalfReach = 10000;
constexpr uint32_t kTextColor = 0xFF000000;

QFont fontFor(const QString &family, TextFontStyle style)
{
    QFont font(family);
    font.setPixelSize(int(kLayoutPixelSize));
    font.setBold(style == TextFontStyleBold || style == TextFontStyleBoldItalic);
    font.setItalic(style == TextFontStyleItalic || style == TextFontStyleBoldItalic);
    font.setUnderline(style == TextFontStyleUnderline);
    font.setStrikeOut(style == TextFontStyleStrikeout);
    return font;
}

struct Span
{
    double start;
    double length;
};

Span horizontalBox(TextAlignType align, bool wrap, double width)
{
    if (wrap)
        return { 0, width };
    switch (align) {
    case TextAlignCenter:
        return { width / 2 - kHalfReach, 2 * kHalfReach };
    case TextAlignFar:
        return { -kFarReach, width + kFarReach };
    case TextAlignNear:
        return { 0, kFarReach };
    }
    return { 0, width };
}

Span verticalBox(TextAlignType align, double height)
{
    switch (align) {
    case TextAlignCenter:
        return { height / 2 - kHalfReach, 2 * kHalfReach };
    case TextAlignFar:
        return { -kFarReach, height + kFarReach };
    case TextAlignNear:
        return { 0, kFarReach };
    }
    return { 0, height };
}

// Where a run of the given length starts inside a span, by alignment.
double alignedStart(TextAlignType align, Span span, double length)
{
    switch (align) {
    case TextAlignCenter:
        return span.start + (span.length - length) / 2;
    case TextAlignFar:
        return span.start + span.length - length;
    case TextAlignNear:
        return span.start;
    }
    return span.start;
}
} // namespace

TextBlock::TextBlock()
    : Block(QStringLiteral("TextBlock"), true, false)
{
    fill().color = kTextColor;
    stroke().clear = true;
}

void TextBlock::setText(const QString &text)
{
    m_text = text;
    m_pathKey.reset();
}

void TextBlock::setFontFamily(const QString &family)
{
    m_fontFamily = family;
    m_pathKey.reset();
}

void TextBlock::setFontSize(double points)
{
    m_fontSize = points;
    m_pathKey.reset();
}

void TextBlock::setStyle(TextFontStyle style)
{
    m_style = style;
    m_pathKey.reset();
}

void TextBlock::setWordWrap(bool wrap)
{
    m_wordWrap = wrap;
    m_pathKey.reset();
}

void TextBlock::setTextAlign(TextAlignType align)
{
    m_textAlign = align;
    m_pathKey.reset();
}

void TextBlock::setVerticalTextAlign(TextAlignType align)
{
    m_verticalTextAlign = align;
    m_pathKey.reset();
}

double TextBlock::emSize() const
{
    const Root *root = rootOf();
    if (!root || !root->document())
        return 1.0;
    return DrawingUnits::convert(Pt, root->document()->unitType(), m_fontSize);
}

TextBlock::LayoutKey TextBlock::layoutKey() const
{
    return LayoutKey { m_text, m_fontFamily, m_fontSize, width(), height(), emSize(), int(m_style), int(m_wordWrap),
        int(m_textAlign), int(m_verticalTextAlign) };
}

const QPainterPath &TextBlock::buildPath()
{
    // Laying out text is the costly part of painting; the path is made again only when what shapes it changed.
    const LayoutKey key = layoutKey();
    if (!m_pathKey || !(*m_pathKey == key)) {
        layOut();
        m_pathKey = key;
    }
    return m_path;
}

void TextBlock::layOut()
{
    m_path = QPainterPath();
    const double em = emSize();
    if (m_text.isEmpty() || em <= 0)
        return;
    const double scale = em / kLayoutPixelSize;
    const Span across = horizontalBox(m_textAlign, m_wordWrap, width());
    const Span down = verticalBox(m_verticalTextAlign, height());
    const Span layoutAcross { across.start / scale, across.length / scale };
    const Span layoutDown { down.start / scale, down.length / scale };

    QString text = m_text;
    text.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    text.replace(u'\n', QChar::LineSeparator).replace(u'\r', QChar::LineSeparator);
    const QFont font = fontFor(m_fontFamily, m_style);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(m_wordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    double lineTop = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(m_wordWrap ? std::max(layoutAcross.length, 0.0) : 1e9);
        line.setPosition(QPointF(0, lineTop));
        lineTop += line.height();
    }
    layout.endLayout();

    const double top = alignedStart(m_verticalTextAlign, layoutDown, lineTop);
    QPainterPath path;
    for (int index = 0; index < layout.lineCount(); ++index) {
        const QTextLine line = layout.lineAt(index);
        const QString lineText = text.mid(line.textStart(), line.textLength()).remove(QChar::LineSeparator);
        const double left = alignedStart(m_textAlign, layoutAcross, line.naturalTextWidth());
        path.addText(left, top + line.y() + line.ascent(), font, lineText);
    }
    m_path = QTransform::fromScale(scale, scale).map(path);
}

QRectF TextBlock::getTextBounds()
{
    const QPainterPath &path = buildPath();
    return path.isEmpty() ? QRectF() : path.boundingRect();
}

void TextBlock::draw(QPainter &painter)
{
    const QPainterPath &path = buildPath();
    if (path.isEmpty())
        return;
    painter.fillPath(path, fill().makeBrush(0, 0, width(), height(), painter.worldTransform()));
    if (!stroke().clear)
        painter.strokePath(path, stroke().makePen());
}

QRectF TextBlock::getPaintBounds() const
{
    QRectF bounds = Block::getPaintBounds();
    const QRectF textBounds = const_cast<TextBlock *>(this)->getTextBounds();
    if (m_text.isEmpty() || textBounds.isNull())
        return bounds;
    for (const QPointF &corner :
        { textBounds.topLeft(), textBounds.topRight(), textBounds.bottomLeft(), textBounds.bottomRight() }) {
        const QPointF page = localToPage(corner);
        bounds.setLeft(std::min(bounds.left(), page.x()));
        bounds.setTop(std::min(bounds.top(), page.y()));
        bounds.setRight(std::max(bounds.right(), page.x()));
        bounds.setBottom(std::max(bounds.bottom(), page.y()));
    }
    return bounds;
}

void TextBlock::copyFrom(const Block &source)
{
    Block::copyFrom(source);
    const auto *text = dynamic_cast<const TextBlock *>(&source);
    if (!text)
        return;
    m_text = text->m_text;
    m_fontFamily = text->m_fontFamily;
    m_fontSize = text->m_fontSize;
    m_wordWrap = text->m_wordWrap;
    m_style = text->m_style;
    m_textAlign = text->m_textAlign;
    m_verticalTextAlign = text->m_verticalTextAlign;
    m_pathKey.reset();
}

} // namespace drawing
