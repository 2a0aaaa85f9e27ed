// A block that draws its text as a filled path laid out in its box.
#include "textblock.h"

#include "pagecontent/drawing/blockdocument.h"
#include "pagecontent/drawing/devicefill.h"
#include "pagecontent/drawing/drawingunits.h"
#include "pagecontent/drawing/plaintextlayout.h"
#include "pagecontent/drawing/root.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

namespace drawing {

namespace {
// Text is laid out at this pixel size and the path scaled to the em size, so small units keep their precision.
constexpr double kLayoutPixelSize = 100;
// The unbounded sides of the layout box reach this far (document units), as wide as any text gets.
constexpr double kFarReach = 20000;
constexpr double kHalfReach = 10000;
constexpr uint32_t kTextColor = 0xFF000000;

QFont makeFont(const QString &family, TextFontStyle style)
{
    QFont font(family);
    font.setPixelSize(int(kLayoutPixelSize));
    font.setBold(style == TextFontStyleBold || style == TextFontStyleBoldItalic);
    font.setItalic(style == TextFontStyleItalic || style == TextFontStyleBoldItalic);
    font.setUnderline(style == TextFontStyleUnderline);
    font.setStrikeOut(style == TextFontStyleStrikeout);
    return font;
}

// A font made once for all texts of a family and style: a copy shares the font engine the first one found, where
// a new font looks it up again on every layout.
QFont fontFor(const QString &family, TextFontStyle style)
{
    constexpr qsizetype kMostKept = 64;
    thread_local QHash<QPair<QString, int>, QFont> fonts;
    const QPair<QString, int> key(family, int(style));
    if (const auto found = fonts.constFind(key); found != fonts.constEnd())
        return *found;
    if (fonts.size() >= kMostKept)
        fonts.clear();
    return *fonts.insert(key, makeFont(family, style));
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

// Glyph outlines by font and glyph. Loading an outline from the font is the dearest part of laying out a text,
// and a drawing's texts use the same few glyphs again and again.
const QPainterPath &glyphOutline(const QRawFont &font, quint32 glyph)
{
    constexpr qsizetype kMostKept = 4096;
    thread_local QHash<QPair<QRawFont, quint32>, QPainterPath> outlines;
    const QPair<QRawFont, quint32> key(font, glyph);
    if (const auto found = outlines.constFind(key); found != outlines.constEnd())
        return *found;
    if (outlines.size() >= kMostKept)
        outlines.clear();
    return *outlines.insert(key, font.pathForGlyph(glyph));
}

// Where the text engine puts a pen position: on a 1/64 pixel, cut towards zero.
double snappedToFixedPoint(double position)
{
    return double(int(position * 64)) / 64;
}

bool hasLinesAlong(const QFont &font)
{
    return font.underline() || font.strikeOut() || font.overline();
}

// Text the kept outlines serve: Latin letters, figures and signs, which the text engine shapes as one run (other
// scripts make runs of their own, each starting on its own snapped pen position), and no lines along it.
bool isPlainLatin(const QString &text, const QFont &font)
{
    if (hasLinesAlong(font))
        return false;
    constexpr char16_t kFirstPrintable = 0x20;
    constexpr char16_t kFirstGreek = 0x0370;
    for (const QChar character : text) {
        if (character.unicode() < kFirstPrintable || character.unicode() >= kFirstGreek)
            return false;
    }
    return true;
}

// The glyphs of a laid-out line with its pen moved to origin, the way QPainterPath::addText places a line: the same
// shaping and glyph positions.
std::vector<QGlyphRun> placedGlyphRuns(const QTextLine &line, QPointF origin)
{
    // Glyph runs are placed on the line's baseline; the pen starts at the origin instead.
    const QPointF shift(
        snappedToFixedPoint(origin.x()) - line.x(), snappedToFixedPoint(origin.y()) - line.y() - line.ascent());
    std::vector<QGlyphRun> placed;
    for (QGlyphRun run : line.glyphRuns()) {
        QList<QPointF> positions = run.positions();
        for (QPointF &position : positions)
            position += shift;
        run.setPositions(positions);
        placed.push_back(run);
    }
    return placed;
}

// Places the glyphs of a line laid out without the text engine with its pen at origin, as placedGlyphRuns places the
// engine's.
void placeGlyphs(const PlainTextLayout &layout, const PlainTextLayout::Line &line, double lineTop, QPointF origin,
    QList<quint32> &glyphs, QList<QPointF> &positions)
{
    const double baseline = lineTop + layout.ascent();
    const QPointF shift(snappedToFixedPoint(origin.x()), snappedToFixedPoint(origin.y()) - lineTop - layout.ascent());
    glyphs += line.glyphs;
    for (const double penStart : line.penStarts)
        positions.append(QPointF(penStart, baseline) + shift);
}

void addGlyphOutlines(QPainterPath &path, const QGlyphRun &run)
{
    const QRawFont font = run.rawFont();
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    for (qsizetype index = 0; index < glyphs.size() && index < positions.size(); ++index)
        path.addPath(glyphOutline(font, glyphs.at(index)).translated(positions.at(index)));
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

void TextBlock::layOutIfChanged()
{
    // Laying out text is the costly part of painting; it is done again only when what shapes it changed.
    const LayoutKey key = layoutKey();
    if (!m_pathKey || !(*m_pathKey == key)) {
        layOut();
        m_pathKey = key;
    }
}

const QPainterPath &TextBlock::buildPath()
{
    layOutIfChanged();
    if (!m_pathMade) {
        QPainterPath path;
        for (const LaidOutLine &line : m_lines) {
            if (line.plain) {
                for (const QGlyphRun &run : line.glyphRuns)
                    addGlyphOutlines(path, run);
            } else {
                path.addText(line.origin, m_layoutFont, line.text);
            }
        }
        m_path = QTransform::fromScale(m_layoutScale, m_layoutScale).map(path);
        m_pathMade = true;
    }
    return m_path;
}

void TextBlock::layOut()
{
    m_lines.clear();
    m_path = QPainterPath();
    m_pathMade = false;
    const double em = emSize();
    if (m_text.isEmpty() || em <= 0)
        return;
    const double scale = em / kLayoutPixelSize;
    m_layoutScale = scale;
    const Span across = horizontalBox(m_textAlign, m_wordWrap, width());
    const Span down = verticalBox(m_verticalTextAlign, height());
    const Span layoutAcross { across.start / scale, across.length / scale };
    const Span layoutDown { down.start / scale, down.length / scale };

    QString text = m_text;
    text.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    text.replace(u'\n', QChar::LineSeparator).replace(u'\r', QChar::LineSeparator);
    const QFont font = fontFor(m_fontFamily, m_style);
    m_layoutFont = font;
    if (layOutPlainText(text, layoutAcross.start, layoutAcross.length, layoutDown.start, layoutDown.length))
        return;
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
    for (int index = 0; index < layout.lineCount(); ++index) {
        const QTextLine line = layout.lineAt(index);
        LaidOutLine laidOut;
        laidOut.text = text.mid(line.textStart(), line.textLength()).remove(QChar::LineSeparator);
        const double left = alignedStart(m_textAlign, layoutAcross, line.naturalTextWidth());
        laidOut.origin = QPointF(left, top + line.y() + line.ascent());
        laidOut.plain = isPlainLatin(laidOut.text, font);
        if (laidOut.plain)
            laidOut.glyphRuns = placedGlyphRuns(line, laidOut.origin);
        m_lines.push_back(std::move(laidOut));
    }
}

bool TextBlock::layOutPlainText(
    const QString &text, double acrossStart, double acrossLength, double downStart, double downLength)
{
    // Most texts are plain Latin in one font: laid out without the general text engine, alike and much sooner.
    PlainTextLayout plain;
    if (hasLinesAlong(m_layoutFont) || !plain.layOut(text, m_layoutFont, m_wordWrap, std::max(acrossLength, 0.0)))
        return false;
    const Span across { acrossStart, acrossLength };
    const double height = plain.lineHeight();
    const double top = alignedStart(m_verticalTextAlign, { downStart, downLength }, height * plain.lines().size());
    // All lines go into one glyph run, drawn at once.
    QList<quint32> glyphs;
    QList<QPointF> positions;
    glyphs.reserve(text.size());
    positions.reserve(text.size());
    double lineTop = 0;
    for (const PlainTextLayout::Line &line : plain.lines()) {
        const double left = alignedStart(m_textAlign, across, line.naturalWidth);
        placeGlyphs(plain, line, lineTop, QPointF(left, top + lineTop + plain.ascent()), glyphs, positions);
        lineTop += height;
    }
    QGlyphRun run;
    run.setRawFont(plain.rawFont());
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    LaidOutLine laidOut;
    laidOut.plain = true;
    laidOut.glyphRuns.push_back(run);
    m_lines.push_back(std::move(laidOut));
    return true;
}

bool TextBlock::drawsGlyphs() const
{
    // The font's own glyph pictures look the same as the filled outlines and cost far less, but take one plain
    // colour and no outline.
    return fill().style == FillSolid && stroke().clear
        && std::all_of(m_lines.begin(), m_lines.end(), [](const LaidOutLine &line) { return line.plain; });
}

void TextBlock::drawGlyphs(QPainter &painter)
{
    const QTransform world = painter.worldTransform();
    painter.setWorldTransform(QTransform::fromScale(m_layoutScale, m_layoutScale) * world);
    painter.setPen(QColor::fromRgba(fill().color));
    for (const LaidOutLine &line : m_lines) {
        for (const QGlyphRun &run : line.glyphRuns)
            painter.drawGlyphRun(QPointF(), run);
    }
    painter.setWorldTransform(world);
}

QRectF TextBlock::getTextBounds()
{
    const QPainterPath &path = buildPath();
    return path.isEmpty() ? QRectF() : path.boundingRect();
}

void TextBlock::paint(QPainter &painter)
{
    // Most blocks carry an empty inner text; with nothing of its own to show it costs no painter state.
    const bool marksSnapPoints = hasState(kEditing) && showSnapPoints();
    if (m_text.isEmpty() && childCount() == 0 && !marksSnapPoints)
        return;
    Block::paint(painter);
}

void TextBlock::draw(QPainter &painter)
{
    layOutIfChanged();
    if (drawsGlyphs()) {
        drawGlyphs(painter);
        return;
    }
    const QPainterPath &path = buildPath();
    if (path.isEmpty())
        return;
    DeviceFill::fillPath(painter, path, fill().makeBrush(0, 0, width(), height(), painter.worldTransform()));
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
