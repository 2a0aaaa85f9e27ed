// Plain Latin text laid out the way QTextLayout lays it out, from glyph facts learnt once per font.
#include "plaintextlayout.h"

#include <QGlyphRun>
#include <QHash>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>

namespace drawing {

namespace {
// Lengths in 1/64 pixel, as the text engine counts them.
using Fixed = qint64;
// The text engine's mark for a right bearing not yet looked up; bearings kept are never positive.
constexpr Fixed kBearingNotLookedUp = 1;
// The widest line the text engine keeps apart from an unbounded one.
constexpr Fixed kWidestLine = Fixed(0x7fffffff);
constexpr char16_t kSpace = 0x20;
constexpr char16_t kPlainEnd = 0x0300;

Fixed toFixed(double value)
{
    return Fixed(std::llround(value * 64));
}

double fromFixed(Fixed value)
{
    return double(value) / 64;
}

// Latin letters, figures and signs that the text engine shapes one glyph each, in one run: no controls, no
// no-break or soft-hyphen characters (they break lines in their own ways) and no combining marks.
bool isPlainCharacter(char16_t character)
{
    constexpr char16_t kFirstPrintable = 0x20, kDelete = 0x7F, kNoBreakSpace = 0xA0, kSoftHyphen = 0xAD;
    if (character < kFirstPrintable || character >= kPlainEnd)
        return false;
    return character < kDelete || (character > kNoBreakSpace && character != kSoftHyphen);
}

// The glyph run QTextLayout gives a short text on one unbounded line: the shaping every layout of the font shares.
struct ShapedRun
{
    bool single = false;
    QGlyphRun run;
    double ascent = 0;
    double height = 0;
    double advance = 0;
    double naturalWidth = 0;
};

ShapedRun shapeUnbounded(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e9);
    layout.endLayout();
    ShapedRun shaped;
    const QList<QGlyphRun> runs = line.glyphRuns();
    shaped.single = runs.size() == 1 && layout.lineCount() == 1;
    if (shaped.single)
        shaped.run = runs.first();
    shaped.ascent = line.ascent();
    shaped.height = line.height();
    shaped.advance = line.horizontalAdvance();
    shaped.naturalWidth = line.naturalTextWidth();
    return shaped;
}

struct CharacterFacts
{
    bool learnt = false;
    bool plain = false;
    quint32 glyph = 0;
    Fixed advance = 0;
    Fixed rightBearing = 0;
};

// What the text engine does with the plain characters of one font, learnt from it as they are first met.
class FontFacts
{
public:
    explicit FontFacts(const QFont &font)
        : m_font(font)
    {
        const ShapedRun reference = shapeUnbounded(QStringLiteral("x"), font);
        m_usable = reference.single && reference.run.glyphIndexes().size() == 1;
        m_raw = reference.run.rawFont();
        m_ascent = reference.ascent;
        m_lineHeight = reference.height;
    }

    bool usable() const { return m_usable; }
    const QRawFont &rawFont() const { return m_raw; }
    double ascent() const { return m_ascent; }
    double lineHeight() const { return m_lineHeight; }

    const CharacterFacts &character(char16_t character)
    {
        CharacterFacts &facts = m_characters[character];
        if (!facts.learnt)
            learn(character, facts);
        return facts;
    }

    // How far the pen moves over the first of two characters shaped together (kerning included); nothing when
    // the engine shapes the pair in another way than one glyph each.
    std::optional<Fixed> pairAdvance(char16_t first, char16_t second)
    {
        constexpr qsizetype kMostKept = 1 << 16;
        const quint32 key = (quint32(first) << 16) | second;
        if (const auto found = m_pairs.constFind(key); found != m_pairs.constEnd())
            return *found;
        if (m_pairs.size() >= kMostKept)
            m_pairs.clear();
        return *m_pairs.insert(key, shapePair(first, second));
    }

private:
    void learn(char16_t character, CharacterFacts &facts) const
    {
        facts.learnt = true;
        const ShapedRun shaped = shapeUnbounded(QString(QChar(character)), m_font);
        const QList<quint32> glyphs = m_raw.glyphIndexesForString(QString(QChar(character)));
        if (glyphs.size() != 1 || glyphs.first() == 0)
            return;
        facts.glyph = glyphs.first();
        const QList<QPointF> advances = m_raw.advancesForGlyphIndexes(glyphs);
        facts.advance = toFixed(advances.first().x());
        // A line of the character alone is as much wider than its advance as the glyph reaches past it.
        facts.rightBearing = character == kSpace ? 0 : toFixed(shaped.advance) - toFixed(shaped.naturalWidth);
        // A space alone gives no glyph run; its advance is still the line's.
        const bool shapedAlike = shaped.single ? shaped.run.rawFont() == m_raw && shaped.run.glyphIndexes() == glyphs
                                               : character == kSpace;
        facts.plain = shapedAlike && toFixed(shaped.advance) == facts.advance;
    }

    std::optional<Fixed> shapePair(char16_t first, char16_t second) const
    {
        const QString pair = QString(QChar(first)) + QChar(second);
        const ShapedRun shaped = shapeUnbounded(pair, m_font);
        const QList<quint32> glyphs = m_raw.glyphIndexesForString(pair);
        if (!shaped.single || shaped.run.rawFont() != m_raw || shaped.run.glyphIndexes() != glyphs)
            return std::nullopt;
        const QList<QPointF> positions = shaped.run.positions();
        if (positions.size() != 2 || positions.at(0).y() != positions.at(1).y())
            return std::nullopt;
        return toFixed(positions.at(1).x() - positions.at(0).x());
    }

    QFont m_font;
    bool m_usable = false;
    QRawFont m_raw;
    double m_ascent = 0;
    double m_lineHeight = 0;
    std::array<CharacterFacts, kPlainEnd> m_characters {};
    QHash<quint32, std::optional<Fixed>> m_pairs;
};

FontFacts &factsOf(const QFont &font)
{
    constexpr qsizetype kMostKept = 64;
    thread_local QHash<QFont, std::shared_ptr<FontFacts>> fonts;
    if (const auto found = fonts.constFind(font); found != fonts.constEnd())
        return **found;
    if (fonts.size() >= kMostKept)
        fonts.clear();
    return **fonts.insert(font, std::make_shared<FontFacts>(font));
}

// A text's characters as the line breaker sees them: a glyph each, with the advance it has in the shaped text.
struct ShapedCharacter
{
    quint32 glyph = 0;
    Fixed advance = 0;
    Fixed rightBearing = 0;
    bool space = false;
    // A line may break before this character.
    bool breakBefore = false;
};

bool shapeText(const QString &text, FontFacts &facts, std::vector<ShapedCharacter> &shaped)
{
    shaped.assign(text.size(), ShapedCharacter());
    for (qsizetype index = 0; index < text.size(); ++index) {
        const char16_t character = text.at(index).unicode();
        if (!isPlainCharacter(character))
            return false;
        const CharacterFacts &known = facts.character(character);
        if (!known.plain)
            return false;
        ShapedCharacter &out = shaped[index];
        out.glyph = known.glyph;
        out.rightBearing = known.rightBearing;
        out.space = character == kSpace;
        out.advance = known.advance;
        if (index + 1 < text.size()) {
            const std::optional<Fixed> kerned = facts.pairAdvance(character, text.at(index + 1).unicode());
            if (!kerned)
                return false;
            out.advance = *kerned;
        }
    }
    // Between letters, figures and spaces a line breaks only after spaces, which the line breaker sees itself.
    const bool lettersAndSpaces = std::all_of(text.begin(), text.end(), [](QChar character) {
        return character.unicode() < 0x80 && (character.isLetterOrNumber() || character == u' ');
    });
    if (lettersAndSpaces)
        return true;
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    for (qsizetype at = breaks.toNextBoundary(); at > 0 && at < text.size(); at = breaks.toNextBoundary())
        shaped[at].breakBefore = true;
    return true;
}

// One line as QTextLine::layout_helper breaks it: words (or, wrapping anywhere, characters) are taken while they
// fit, the spaces before a word go with it, and a glyph reaching past its advance counts with its overhang.
class LineBreaker
{
public:
    struct Result
    {
        qsizetype length = 0;
        qsizetype trailingSpaces = 0;
        Fixed width = 0;
    };

    LineBreaker(const std::vector<ShapedCharacter> &text, Fixed width, bool manual)
        : m_text(text)
        , m_width(width)
        , m_manual(manual)
    {
    }

    Result breakLine(qsizetype from, bool anywhere)
    {
        m_line = {};
        m_word = {};
        m_spaces = {};
        m_position = from;
        m_previousGlyph = -1;
        bool lastWasSpace = false;
        const qsizetype end = qsizetype(m_text.size());
        while (m_position < end) {
            m_rightBearing = kBearingNotLookedUp;
            if (m_text[m_position].space) {
                lastWasSpace = true;
                while (m_position < end && m_text[m_position].space)
                    take(m_spaces);
                if (!m_manual && m_spaces.width > m_width)
                    return finish(lastWasSpace);
                continue;
            }
            lastWasSpace = false;
            const bool ended = takeWord(anywhere);
            if (ended || anywhere) {
                lookUpRightBearing();
                if (full()) {
                    m_rightBearing = m_previousGlyph >= 0 ? m_text[m_previousGlyph].rightBearing : kBearingNotLookedUp;
                    return finish(lastWasSpace);
                }
            }
            m_previousGlyph = m_position - 1;
        }
        full();
        return finish(lastWasSpace);
    }

private:
    struct Part
    {
        qsizetype length = 0;
        Fixed width = 0;
    };

    void take(Part &part)
    {
        ++part.length;
        part.width += m_text[m_position].advance;
        ++m_position;
    }

    // Takes a word, or one character when breaking anywhere; true when a break may follow it.
    bool takeWord(bool anywhere)
    {
        m_previousGlyph = m_position - 1;
        const qsizetype end = qsizetype(m_text.size());
        do {
            take(m_word);
            if (m_position >= end || m_text[m_position].space || m_text[m_position].breakBefore)
                return true;
        } while (!anywhere && m_position < end);
        return false;
    }

    void lookUpRightBearing()
    {
        if (m_position > 0)
            m_rightBearing = m_text[m_position - 1].rightBearing;
    }

    Fixed overhang() const { return m_rightBearing == kBearingNotLookedUp ? 0 : -m_rightBearing; }

    // True when the word and the spaces before it do not fit; else they join the line.
    bool full()
    {
        const Fixed newWidth = m_line.width + m_word.width + m_spaces.width + overhang();
        if (m_line.length && !m_manual && newWidth > m_width)
            return true;
        m_line.length += m_word.length + m_spaces.length;
        m_line.width += m_word.width + m_spaces.width;
        m_word = {};
        m_spaces = {};
        return false;
    }

    Result finish(bool lastWasSpace)
    {
        if (m_rightBearing == kBearingNotLookedUp && !lastWasSpace)
            lookUpRightBearing();
        m_line.width += overhang();
        if (m_line.length == 0) {
            m_line.length += m_word.length;
            m_line.width += m_word.width;
        }
        return { m_line.length, m_spaces.length, m_line.width };
    }

    const std::vector<ShapedCharacter> &m_text;
    Fixed m_width;
    bool m_manual;
    Part m_line, m_word, m_spaces;
    qsizetype m_position = 0;
    qsizetype m_previousGlyph = -1;
    Fixed m_rightBearing = kBearingNotLookedUp;
};
} // namespace

bool PlainTextLayout::layOut(const QString &text, const QFont &font, bool wrap, double width)
{
    m_lines.clear();
    FontFacts &facts = factsOf(font);
    thread_local std::vector<ShapedCharacter> shaped;
    if (text.isEmpty() || !facts.usable() || !shapeText(text, facts, shaped))
        return false;
    m_rawFont = facts.rawFont();
    m_ascent = facts.ascent();
    m_lineHeight = facts.lineHeight();

    // The text engine cuts a line width to its 1/64 pixel.
    const Fixed lineWidth = wrap ? std::min(Fixed(std::max(width, 0.0) * 64), kWidestLine) : kWidestLine;
    LineBreaker breaker(shaped, lineWidth, !wrap);
    for (qsizetype from = 0; from < text.size();) {
        LineBreaker::Result result = breaker.breakLine(from, false);
        // A word wider than the line is broken anywhere.
        if (wrap && result.width > lineWidth)
            result = breaker.breakLine(from, true);
        Line line;
        line.start = from;
        line.length = result.length + result.trailingSpaces;
        line.naturalWidth = fromFixed(result.width);
        Fixed pen = 0;
        line.glyphs.reserve(line.length);
        line.penStarts.reserve(line.length);
        for (qsizetype index = from; index < from + line.length; ++index) {
            line.glyphs.append(shaped[index].glyph);
            line.penStarts.append(fromFixed(pen));
            pen += shaped[index].advance;
        }
        m_lines.push_back(std::move(line));
        from += result.length + result.trailingSpaces;
        if (result.length + result.trailingSpaces == 0)
            return false;
    }
    return true;
}

} // namespace drawing
