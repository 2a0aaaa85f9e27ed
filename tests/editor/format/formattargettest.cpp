// Which part of the window each formatting command acts on, and the shape text styles as font style bits.
#include "editor/format/formattarget.h"
#include "dialogs/format/formatrequests.h"
#include "editor/format/shapetextstyle.h"

#include <gtest/gtest.h>

using namespace drawing;

// Checks the rules behind the formatting commands: which part of the window takes a command, how a
// shape's text style changes when one bit is toggled, and which properties a dialog passes on. The
// tests call plain functions with values built on the spot, so no window is needed. Two of them
// run tables of cases, and the last one compares two sets of properties and applies only the
// difference to a third.
TEST(ResolveFormatTarget, EachCommandTakesTheFirstFocusedPartItActsOn)
{
    using enum TFormatTarget;
    // Each of these sets a single flag and leaves the others false, so a result can come from that
    // part alone.
    const TFormatFocus outline { .outline = true };
    const TFormatFocus board { .board = true };
    const TFormatFocus note { .richText = true };
    const TFormatFocus drawing { .drawingText = true };
    const TFormatFocus nothing {};
    const struct
    {
        TFormatCommand command;
        // The expected target for each of the four focuses, in the order in which they are defined
        // above. None means that the command does nothing there, as with Align in the outline.
        TFormatTarget outline, board, note, drawing;
    } cases[] = {
        { TFormatCommand::Bold, Outline, Board, RichText, Drawing },
        { TFormatCommand::Italic, Outline, Board, RichText, Drawing },
        { TFormatCommand::Underline, Outline, None, RichText, Drawing },
        { TFormatCommand::StrikeOut, Outline, None, RichText, Drawing },
        { TFormatCommand::TextColor, Outline, Board, RichText, Drawing },
        { TFormatCommand::OutlineTextColor, Outline, Board, RichText, None },
        { TFormatCommand::FontName, Outline, Board, RichText, Drawing },
        { TFormatCommand::FontSize, Outline, Board, RichText, Drawing },
        { TFormatCommand::Align, None, None, RichText, Drawing },
        { TFormatCommand::CopyFormatting, None, None, RichText, None },
        { TFormatCommand::PasteFormatting, None, None, RichText, None },
    };
    for (const auto &c : cases) {
        // Adds the command's number to the message of a failed check, since the lines below are
        // the same for every case.
        SCOPED_TRACE(int(c.command));
        EXPECT_EQ(ResolveFormatTarget(c.command, outline), c.outline);
        EXPECT_EQ(ResolveFormatTarget(c.command, board), c.board);
        EXPECT_EQ(ResolveFormatTarget(c.command, note), c.note);
        EXPECT_EQ(ResolveFormatTarget(c.command, drawing), c.drawing);
        // Without a focus no command has a target, so this needs no column in the table.
        EXPECT_EQ(ResolveFormatTarget(c.command, nothing), None);
    }
    // The outline comes before a board selection that lost the focus to it.
    EXPECT_EQ(ResolveFormatTarget(TFormatCommand::Bold, { .outline = true, .board = true }), Outline);
}

TEST(ShapeTextStyle, ABitTurnedOnWinsWhereTheShapeCannotHoldBothStyles)
{
    // The bits can be combined freely, but among the shape's styles only bold and italic appear
    // together. Underline and strikeout each stand alone.
    const int bold = 1, italic = 2, underline = 4, strikeOut = 8;
    const struct
    {
        TextFontStyle before;
        int toggled;
        TextFontStyle after;
    } cases[] = {
        { TextFontStyleRegular, bold, TextFontStyleBold },
        { TextFontStyleBold, italic, TextFontStyleBoldItalic },
        { TextFontStyleBoldItalic, bold, TextFontStyleItalic },
        { TextFontStyleBold, underline, TextFontStyleUnderline },
        { TextFontStyleUnderline, bold, TextFontStyleBold },
        { TextFontStyleUnderline, strikeOut, TextFontStyleStrikeout },
        { TextFontStyleStrikeout, underline, TextFontStyleUnderline },
        { TextFontStyleStrikeout, strikeOut, TextFontStyleRegular },
        { TextFontStyleItalic, italic, TextFontStyleRegular },
    };
    for (const auto &c : cases) {
        // The toggled bit is flipped and then passed on as well, to settle which style wins. Bold
        // italic is 1 + 2 = 3, and toggling bold leaves 2, italic. Underline with bold gives 4 + 1
        // = 5, which the shape cannot hold, so the bit just turned on wins and the result is bold.
        const int bits = ShapeTextStyleBits(c.before) ^ c.toggled;
        EXPECT_EQ(ShapeTextStyleFromBits(bits, c.toggled), c.after) << int(c.before) << " ^ " << c.toggled;
    }
}

TEST(FormatDialogResults, OnlyWhatTheUserChangedIsAppliedToEachStyleOfTheSelection)
{
    TFontInfo before;
    TFontInfo after = before;
    after.StyleEx = RichFontEffect::Overline;
    after.Size = 14;
    // The font name and the plain style are equal in both, so they must not be reported as
    // changed.
    EXPECT_EQ(ChangedFontProperties(before, after), RichFontProperty::Overline | RichFontProperty::Size);
    TFontInfo other;
    other.FontName = QStringLiteral("Verdana");
    other.Style = RichFontStyle::Bold;
    // Applied to a font that differs from the dialog's in name and weight: it keeps Verdana and
    // bold, and takes only the size and the overline.
    const TFontInfo applied = RichFontChange(ChangedFontProperties(before, after), after).applied(other);
    EXPECT_EQ(applied.FontName, QStringLiteral("Verdana"));
    EXPECT_EQ(applied.Style, RichFontStyle::Bold);
    EXPECT_EQ(applied.Size, 14);
    EXPECT_EQ(applied.StyleEx, RichFontEffect::Overline);

    TParaInfo centred;
    centred.Alignment = RichAlignment::Center;
    centred.LeftIndent = 40;
    TParaInfo indented;
    indented.LeftIndent = 20;
    // The alignment is the default in both, so only the indents count as changed.
    EXPECT_EQ(ChangedParaProperties(TParaInfo(), indented), RichParaProperty::Indents);
    // The left indent goes from 40 to 20 while the centring stays, since the alignment is not
    // among the properties to apply.
    const TParaInfo result = AppliedParaProperties(centred, RichParaProperty::Indents, indented);
    EXPECT_EQ(result.Alignment, RichAlignment::Center);
    EXPECT_EQ(result.LeftIndent, 20);
}
