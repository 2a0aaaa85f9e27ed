// The shared styles' menu captions and sample lines, and the rules on deleting, moving and renaming them.
#include "editor/styles/stylecaptions.h"
#include "editor/styles/sharedstylesheet.h"

#include <gtest/gtest.h>

namespace {

// Sets just the listed fields and leaves the rest at their TFontInfo defaults. The font name is
// fixed, which is why the expected captions and samples below read "Verdana" throughout.
TFontInfo textStyle(const char *name, int size, int style, int effects, bool unicode)
{
    TFontInfo font;
    font.StyleName = QString::fromLatin1(name);
    font.FontName = QStringLiteral("Verdana");
    font.Size = size;
    font.Style = style;
    font.StyleEx = effects;
    font.Unicode = unicode;
    return font;
}

// A sheet of text styles "T0" ... "T<n-1>" and paragraph styles "P0" ... "P<n-1>".
RVStyle sheetOf(int count)
{
    RVStyle sheet;
    // A default RVStyle already holds a text style, which the copying test below reads as
    // TextStyles[0]. Clearing both lists first makes the index of each style equal the number in
    // its name.
    sheet.TextStyles.clear();
    sheet.ParaStyles.clear();
    for (int index = 0; index < count; ++index) {
        // The pointer from qPrintable lives until the end of this full expression. That is long
        // enough, because textStyle copies the characters into a QString.
        sheet.TextStyles.append(textStyle(qPrintable(QStringLiteral("T%1").arg(index)), 8, 0, 0, false));
        TParaInfo para;
        para.StyleName = QStringLiteral("P%1").arg(index);
        sheet.ParaStyles.append(para);
    }
    return sheet;
}

// Keeps the sheet's order, so comparing the result with a list checks a move as well as a removal
// or a renaming.
QStringList textNames(const RVStyle &sheet)
{
    QStringList names;
    for (const TFontInfo &style : sheet.TextStyles)
        names << style.StyleName;
    return names;
}

} // namespace

TEST(StyleMenuCaptions, TwoLinesWithTheAccessKeyTheFontAndTheEffects)
{
    // Positions count from 0 and the access key runs from 1: positions 0 to 8 give &1 to &9,
    // position 9 gives &A, and position 34 gives &Z because 34 - 9 = 25 letters past A. Position
    // 35 has no key left, so its caption starts with the bare name. With no Unicode mark at the
    // end, the second line keeps its trailing space.
    const struct
    {
        TFontInfo style;
        int position;
        const char *caption;
    } cases[] = {
        { textStyle("Heading", 12, RichFontStyle::Bold, 0, true), 0,
            "&1 Heading\n      Verdana 12 point. Bold (Unicode)" },
        { textStyle("Ninth", 8, 0, 0, false), 8, "&9 Ninth\n      Verdana 8 point. " },
        { textStyle("Tenth", 8, RichFontStyle::Italic | RichFontStyle::StrikeOut, RichFontEffect::Overline, false), 9,
            "&A Tenth\n      Verdana 8 point. Italic StrikeOut Overline " },
        { textStyle("Every", 9, 15, RichFontEffect::Overline | RichFontEffect::AllCaps, true), 34,
            "&Z Every\n      Verdana 9 point. Bold Italic Underline StrikeOut Overline AllCaps (Unicode)" },
        { textStyle("Late", 8, 0, 0, false), 35, "Late\n      Verdana 8 point. " },
    };
    // The position is streamed into the message because it differs in each case and so names the
    // one that failed.
    for (const auto &c : cases)
        EXPECT_EQ(TextStyleMenuCaption(c.style, c.position), QString::fromLatin1(c.caption)) << c.position;

    // Line spacing is left at its default, which the caption shows as 100%. No border text appears
    // either.
    TParaInfo centred;
    centred.StyleName = QStringLiteral("Centered");
    centred.Alignment = RichAlignment::Center;
    EXPECT_EQ(ParaStyleMenuCaption(centred, 1), QStringLiteral("&2 Centered\n      Centered. Line Spacing: 100%. "));
    TParaInfo boxed = centred;
    boxed.StyleName = QStringLiteral("Boxed");
    boxed.Alignment = RichAlignment::Justify;
    boxed.LineSpacing = 14;
    boxed.LineSpacingType = RichLineSpacing::Pixels;
    // A border width with the sides left at their default reads "With All Borders". Naming fewer
    // sides, as further down, switches to a list.
    boxed.BorderWidth = 1;
    EXPECT_EQ(ParaStyleMenuCaption(boxed, 9),
        QStringLiteral("&A Boxed\n      Full Justified. Line Spacing: 14 pixels. With All Borders. "));
    // The flags are given as left, right, bottom, but the caption lists Left Bottom Right: the
    // order of the words is fixed by the caption code and not by the caller.
    boxed.BorderSides = RichBorderSide::Left | RichBorderSide::Right | RichBorderSide::Bottom;
    EXPECT_EQ(ParaStyleMenuCaption(boxed, 40),
        QStringLiteral("Boxed\n      Full Justified. Line Spacing: 14 pixels. Borders: Left Bottom Right "));
    // The sides stay set here. A zero width alone is enough to drop the border text.
    boxed.BorderWidth = 0;
    EXPECT_EQ(
        ParaStyleMenuCaption(boxed, 40), QStringLiteral("Boxed\n      Full Justified. Line Spacing: 14 pixels. "));
}

TEST(StyleSamples, TheNameFontSizeAndEffectsOrTheAlignment)
{
    // Unlike the menu caption, a sample has no access key, and it puts the font and the size on
    // lines of their own.
    EXPECT_EQ(TextStyleSample(textStyle("Keywords", 10, RichFontStyle::Underline, RichFontEffect::AllCaps, true)),
        QStringLiteral("Keywords\nFont: Verdana\nSize: 10 point\nUnderline AllCaps (Unicode)"));
    // A paragraph sample gives just the name and the alignment, without the line spacing the menu
    // caption shows.
    TParaInfo right;
    right.StyleName = QStringLiteral("Right");
    right.Alignment = RichAlignment::Right;
    EXPECT_EQ(ParaStyleSample(right), QStringLiteral("Right\nAlignment: Right Justified"));
}

TEST(SharedStyleSheet, TheFirstStyleStaysFirstAndEveryOtherMovesWithinTheList)
{
    // Each case starts from T0 to T3 and checks both the returned flag and the names left behind,
    // so a refused edit must also leave the list untouched. Style 1 can be moved neither up, which
    // would displace style 0, nor down. It still changes place when style 2 is moved up past it.
    const struct
    {
        const char *what;
        std::function<bool(TSharedStyleSheet &)> edit;
        bool done;
        QStringList names;
    } cases[] = {
        { "delete style 0", [](TSharedStyleSheet &s) { return s.remove(TStyleKind::Text, 0); }, false,
            { "T0", "T1", "T2", "T3" } },
        { "delete style 2", [](TSharedStyleSheet &s) { return s.remove(TStyleKind::Text, 2); }, true,
            { "T0", "T1", "T3" } },
        { "delete past the end", [](TSharedStyleSheet &s) { return s.remove(TStyleKind::Text, 4); }, false,
            { "T0", "T1", "T2", "T3" } },
        { "move style 1 up", [](TSharedStyleSheet &s) { return s.moveUp(TStyleKind::Text, 1); }, false,
            { "T0", "T1", "T2", "T3" } },
        { "move style 2 up", [](TSharedStyleSheet &s) { return s.moveUp(TStyleKind::Text, 2); }, true,
            { "T0", "T2", "T1", "T3" } },
        { "move style 0 down", [](TSharedStyleSheet &s) { return s.moveDown(TStyleKind::Text, 0); }, false,
            { "T0", "T1", "T2", "T3" } },
        { "move style 1 down", [](TSharedStyleSheet &s) { return s.moveDown(TStyleKind::Text, 1); }, false,
            { "T0", "T1", "T2", "T3" } },
        { "move style 2 down", [](TSharedStyleSheet &s) { return s.moveDown(TStyleKind::Text, 2); }, true,
            { "T0", "T1", "T3", "T2" } },
        { "move the last style down", [](TSharedStyleSheet &s) { return s.moveDown(TStyleKind::Text, 3); }, false,
            { "T0", "T1", "T2", "T3" } },
        { "rename to nothing", [](TSharedStyleSheet &s) { return s.rename(TStyleKind::Text, 1, {}); }, false,
            { "T0", "T1", "T2", "T3" } },
        { "rename style 0", [](TSharedStyleSheet &s) { return s.rename(TStyleKind::Text, 0, QStringLiteral("Body")); },
            true, { "Body", "T1", "T2", "T3" } },
        { "a paragraph edit leaves the text styles",
            [](TSharedStyleSheet &s) { return s.remove(TStyleKind::Paragraph, 1); }, true, { "T0", "T1", "T2", "T3" } },
    };
    for (const auto &c : cases) {
        RVStyle sheet = sheetOf(4);
        // The wrapper edits the sheet it is given and keeps no copy: the names are read back from
        // the sheet itself below. The sheet therefore has to be declared first and outlive the
        // wrapper.
        TSharedStyleSheet shared(sheet);
        EXPECT_EQ(c.edit(shared), c.done) << c.what;
        EXPECT_EQ(textNames(sheet), c.names) << c.what;
    }
}

TEST(SharedStyleSheet, AStyleCopiedIntoANoteTwiceIsAddedOnceAndAnEditedLookKeepsTheSharedName)
{
    RVStyle shared = sheetOf(3);
    shared.TextStyles[2].Style = RichFontStyle::Bold;
    RVStyle note;
    // A new note is not empty of styles, so the test measures growth from this count and not an
    // absolute size.
    const qsizetype before = note.TextStyles.size();
    const TSharedStyleSheet sheet(shared);
    // The result is the style's index in the note's own list, which need not be 2. A second copy
    // has to find the same entry and return the same index.
    const int first = sheet.copyInto(TStyleKind::Text, 2, note);
    EXPECT_EQ(sheet.copyInto(TStyleKind::Text, 2, note), first);
    EXPECT_EQ(note.TextStyles.size(), before + 1);
    // The copy in the note loses the Standard mark, while the shared style keeps it even after its
    // look is replaced, as the last check shows.
    EXPECT_FALSE(note.TextStyles[first].Standard);
    // The sheet holds indexes 0 to 2, so 3 is just past the end and gives -1 without touching the
    // note.
    EXPECT_EQ(sheet.copyInto(TStyleKind::Text, 3, note), -1);

    TSharedStyleSheet edited(shared);
    // The new look comes from another style and brings that style's name along. The shared entry
    // must take the size from it but stay "T2".
    TFontInfo look = note.TextStyles[0];
    look.Size = 20;
    ASSERT_TRUE(edited.replaceLook(2, look));
    EXPECT_EQ(shared.TextStyles[2].StyleName, QStringLiteral("T2"));
    EXPECT_EQ(shared.TextStyles[2].Size, 20);
    EXPECT_TRUE(shared.TextStyles[2].Standard);
}
