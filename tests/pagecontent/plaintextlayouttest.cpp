// Plain text laid out without the general text engine must break and place glyphs exactly as QTextLayout does.
#include "pagecontent/drawing/plaintextlayout.h"

#include <QGlyphRun>
#include <QRandomGenerator>
#include <QTextLayout>
#include <gtest/gtest.h>

using drawing::PlainTextLayout;

namespace {
// The layout QTextLayout makes, the way text blocks use it.
std::vector<PlainTextLayout::Line> referenceLayout(const QString &text, const QFont &font, bool wrap, double width)
{
    QTextLayout layout(text, font);
    QTextOption option;
    // This mode breaks between words where it can and inside a word only when the word is wider
    // than the line.
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    double top = 0;
    // createLine returns an invalid line once the text is used up, which ends the loop. It may
    // only be called between beginLayout and endLayout.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width decides how much text the line takes, so it is set before the height is read
        // and the next line is made. Without wrapping, 1e9 is wide enough for the texts used here
        // to stay on one line.
        line.setLineWidth(wrap ? width : 1e9);
        line.setPosition(QPointF(0, top));
        top += line.height();
    }
    layout.endLayout();
    std::vector<PlainTextLayout::Line> lines;
    for (int index = 0; index < layout.lineCount(); ++index) {
        const QTextLine line = layout.lineAt(index);
        PlainTextLayout::Line reference { line.textStart(), line.textLength(), line.naturalTextWidth(), {}, {} };
        // A line can come in several glyph runs, so they are joined into one list of glyphs and
        // one of positions that share their index.
        for (const QGlyphRun &run : line.glyphRuns()) {
            reference.glyphs += run.glyphIndexes();
            for (const QPointF &position : run.positions())
                reference.penStarts.append(position.x() - line.x());
        }
        lines.push_back(reference);
    }
    return lines;
}

// The glyphs and pen positions of a laid-out line without its spaces, which QTextLayout hands over or not.
void dropSpaces(const QRawFont &font, QList<quint32> &glyphs, QList<double> &penStarts)
{
    // Glyph numbers belong to a font, so the space is looked up in the font that was used. If the
    // font has none, the result is 0.
    const quint32 space = font.glyphIndexesForString(QStringLiteral(" ")).value(0);
    QList<quint32> keptGlyphs;
    QList<double> keptPens;
    // Both lists are filtered together, as entry n of one belongs to entry n of the other;
    // dropping from one alone would shift the pens against their glyphs.
    for (qsizetype index = 0; index < glyphs.size(); ++index) {
        if (glyphs.at(index) != space) {
            keptGlyphs.append(glyphs.at(index));
            keptPens.append(penStarts.at(index));
        }
    }
    glyphs = keptGlyphs;
    penStarts = keptPens;
}

// A text the layout takes on must come out as QTextLayout lays it out; one it refuses (a font's ligatures, say)
// must be refused only where allowed.
enum Refusal { MustLayOut, MayRefuse };

void expectSameLayout(const QString &text, const QFont &font, bool wrap, double width, Refusal refusal = MustLayOut)
{
    const QString context = QStringLiteral("'%1' width %2 wrap %3").arg(text).arg(width).arg(wrap);
    PlainTextLayout plain;
    // A refusal ends the check here, since there is no layout to compare. It counts as a failure
    // unless the caller passed MayRefuse.
    if (!plain.layOut(text, font, wrap, width)) {
        EXPECT_EQ(refusal, MayRefuse) << context.toStdString();
        return;
    }
    const std::vector<PlainTextLayout::Line> expected = referenceLayout(text, font, wrap, width);
    // The line counts must agree before the loop, which uses the same index in both lists.
    ASSERT_EQ(plain.lines().size(), expected.size()) << context.toStdString();
    for (size_t index = 0; index < expected.size(); ++index) {
        const PlainTextLayout::Line &line = plain.lines().at(index);
        const PlainTextLayout::Line &reference = expected.at(index);
        const std::string where = context.toStdString() + " line " + std::to_string(index);
        EXPECT_EQ(line.start, reference.start) << where;
        EXPECT_EQ(line.length, reference.length) << where;
        // Widths and pen positions are compared exactly, with no tolerance, so the layout has to
        // arrive at the same rounding as QTextLayout and not just at a close value.
        EXPECT_EQ(line.naturalWidth, reference.naturalWidth) << where;
        // Copies are taken because dropSpaces rewrites the lists it is given.
        QList<quint32> glyphs = line.glyphs;
        QList<double> pens = line.penStarts;
        dropSpaces(plain.rawFont(), glyphs, pens);
        QList<quint32> referenceGlyphs = reference.glyphs;
        QList<double> referencePens = reference.penStarts;
        dropSpaces(plain.rawFont(), referenceGlyphs, referencePens);
        EXPECT_EQ(glyphs, referenceGlyphs) << where;
        EXPECT_EQ(pens, referencePens) << where;
    }
}

QFont layoutFont(bool bold = false, bool italic = false)
{
    QFont font(QStringLiteral("Verdana"));
    // A size in pixels does not depend on the screen's resolution. If the family is not installed
    // Qt substitutes another, but both layouts start from the same QFont and remain comparable.
    font.setPixelSize(100);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}
} // namespace

TEST(PlainTextLayout, BreaksAndPlacesLikeTheTextEngine)
{
    // The texts cover letter pairs that fonts tend to kern, runs of spaces inside and at both
    // ends, breaks at punctuation, accented letters, and a word that has to be split.
    const QStringList texts { QStringLiteral("Block 1234"), QStringLiteral("T5"), QStringLiteral("AVATAR Wave To"),
        QStringLiteral("a  b   c"), QStringLiteral("  leading and trailing  "), QStringLiteral("one-two/three,four"),
        QStringLiteral("Ünïcödé Latin çà"), QStringLiteral("(quoted) \"words\" and 10.5%"),
        QStringLiteral("Wwwwwwwwwwwwwwwwwwwwwww"), QStringLiteral(" "), QStringLiteral("x") };
    // At 100 pixels the letters are wider than 0 or 1, so those widths check that a line still
    // takes some text and the layout comes to an end.
    const double widths[] { 0, 1, 40, 130, 200, 333.3, 700, 5000 };
    for (const QFont &font : { layoutFont(), layoutFont(true), layoutFont(false, true) }) {
        for (const QString &text : texts) {
            // The width of 0 has no effect here, as referenceLayout uses its own when not
            // wrapping.
            expectSameLayout(text, font, false, 0);
            for (const double width : widths)
                expectSameLayout(text, font, true, width);
        }
        // Ligatures are the font's choice: laid out alike or left to the text engine.
        expectSameLayout(QStringLiteral("fi fl ffi office"), font, true, 300, MayRefuse);
    }
}

TEST(PlainTextLayout, RandomTextsBreakAndPlaceLikeTheTextEngine)
{
    // The fixed seed gives the same texts in each run, so a failure can be repeated.
    QRandomGenerator random(20261214);
    // Without "f", whose ligatures the font may make, so that every text must be laid out.
    const QString alphabet = QStringLiteral("abcdeghijklmnopqrstuvwxyzAVTWYLijl1234567890 .,;:-/()'\"!?%&éÄøß");
    const QFont font = layoutFont();
    for (int round = 0; round < 400; ++round) {
        QString text;
        // The length runs from 1 to 40. It is never 0, because an empty text is refused and would
        // fail under MustLayOut.
        const int length = 1 + random.bounded(40);
        for (int index = 0; index < length; ++index)
            text += alphabet.at(random.bounded(alphabet.size()));
        // Each seventh round, from round 0 on, is laid out without wrapping: 58 of the 400.
        expectSameLayout(text, font, round % 7 != 0, random.bounded(1200.0));
    }
}

TEST(PlainTextLayout, LeavesOtherTextToTheTextEngine)
{
    // Besides other scripts, these are characters with rules of their own for breaking or placing.
    // An accent written as a separate character is refused, while the ready-made letters such as
    // "é" in the tests above must be laid out.
    const QStringList texts { QString(), QStringLiteral("two\nlines"), QStringLiteral("tab\there"),
        QStringLiteral("no\u00a0break"), QStringLiteral("soft\u00adhyphen"), QStringLiteral("e\u0301"),
        QStringLiteral("Ελληνικά"), QStringLiteral("שלום"), QStringLiteral("日本") };
    // The one object serves all the texts, so a refusal must not leave anything behind that lets
    // the next text through.
    PlainTextLayout layout;
    for (const QString &text : texts)
        EXPECT_FALSE(layout.layOut(text, layoutFont(), true, 500)) << text.toStdString();
}
