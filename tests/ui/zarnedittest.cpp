// The edit box: typed values read from and written to its text, bad input, focus, Enter, and its frame.
#include "ui/zarnedit.h"
#include "pixelsampling.h"
#include "platform/delphi/tdatetime.h"
#include "ui/themecolors.h"
#include "ui/typedtext.h"

#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

// Exercises text conversion first and then the edit box built on it. The TypedText tests run
// tables of strings through the readers, which answer with an optional that is empty for bad
// input, and then check the writers. The TzarnEdit tests go through the same kinds of value by way
// of the widget's text, where bad input turns into zero. Key and focus events are sent straight to
// the widget, so no window has to be shown. The last test samples pixels and changes the global
// theme colour, which it must put back for the tests that follow.
TEST(TypedText, IntegersFromText)
{
    struct Case
    {
        const char *text;
        std::optional<qint32> value;
    };
    // Blanks are accepted before a number but not after it. Hexadecimal may fill all 32 bits and
    // wraps to a negative value, so $FFFFFFFF is -1, while decimal 2147483648, one above the
    // largest qint32, is refused. The smallest value is spelt as -2147483647 - 1 because the
    // literal 2147483648 does not fit an int.
    const Case cases[] = {
        { "42", 42 },
        { "-17", -17 },
        { "+8", 8 },
        { "  12", 12 },
        { "$1F", 31 },
        { "0x1f", 31 },
        { "$FFFFFFFF", -1 },
        { "2147483647", 2147483647 },
        { "-2147483648", -2147483647 - 1 },
        { "2147483648", std::nullopt },
        { "12 ", std::nullopt },
        { "1.5", std::nullopt },
        { "", std::nullopt },
        { "abc", std::nullopt },
        { "-", std::nullopt },
        { "$", std::nullopt },
        { "$1G", std::nullopt },
        { "99999999999999999999", std::nullopt },
    };
    // EXPECT_EQ lets the loop go on after a mismatch, and the streamed text tells which row
    // failed.
    for (const Case &c : cases)
        EXPECT_EQ(TypedText::toInteger(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(TypedText, FloatsFromText)
{
    struct Case
    {
        const char *text;
        std::optional<double> value;
    };
    // Unlike integers, floats may have blanks on both sides. Words for infinity and not-a-number
    // are refused, and so is 1e999, which is too large for a double.
    const Case cases[] = {
        { "1.5", 1.5 },
        { " -2.25 ", -2.25 },
        { "1E3", 1000.0 },
        { "7", 7.0 },
        { ".5", 0.5 },
        { "1,5", std::nullopt },
        { "1.5x", std::nullopt },
        { "", std::nullopt },
        { "inf", std::nullopt },
        { "nan", std::nullopt },
        { "1e999", std::nullopt },
    };
    for (const Case &c : cases)
        EXPECT_EQ(TypedText::toFloat(QString::fromLatin1(c.text)), c.value) << c.text;
    // The separator in the settings replaces the point instead of being added to it: with a comma
    // set, 1.5 is no longer a number.
    Delphi::FormatSettings comma;
    comma.decimalSeparator = u',';
    EXPECT_EQ(TypedText::toFloat(QStringLiteral("1,5"), comma), 1.5);
    EXPECT_EQ(TypedText::toFloat(QStringLiteral("1.5"), comma), std::nullopt);
}

TEST(TypedText, DatesInTheShortDateOrder)
{
    using Delphi::encodeDateTime;
    EXPECT_EQ(TypedText::toDate(QStringLiteral("12/14/2026")), encodeDateTime(QDate(2026, 12, 14)));
    EXPECT_EQ(TypedText::toDate(QStringLiteral("2/29/2024")), encodeDateTime(QDate(2024, 2, 29)));
    // A date without a year takes the current one, so the expected value is built from the clock
    // and holds in whatever year the test runs.
    const int thisYear = QDate::currentDate().year();
    EXPECT_EQ(TypedText::toDate(QStringLiteral("3/4")), encodeDateTime(QDate(thisYear, 3, 4)));
    // A two-digit year belongs to the current century. In 2026 the century is 2026 / 100 * 100 =
    // 2000 and the text is 1/2/26, read as 2 January 2026. The padding keeps a year such as 2107
    // at two digits, 07.
    const int century = thisYear / 100 * 100;
    EXPECT_EQ(TypedText::toDate(QStringLiteral("1/2/%1").arg(thisYear % 100, 2, 10, QLatin1Char('0'))),
        encodeDateTime(QDate(century + thisYear % 100, 1, 2)));
    // In turn: a day the month lacks, a month above 12, the wrong separator, a fourth part,
    // letters, no text, and an empty middle part.
    for (const char *bad : { "2/30/2023", "13/1/2020", "12-14-2026", "12/14/2026/1", "a/b/c", "", "12//2026" })
        EXPECT_EQ(TypedText::toDate(QString::fromLatin1(bad)), std::nullopt) << bad;
    // The order of the parts comes from the format and the character between them from
    // dateSeparator, so both are set. A first part of 14 cannot pass as a month, which shows that
    // the day is read first.
    Delphi::FormatSettings dayFirst;
    dayFirst.shortDateFormat = QStringLiteral("dd.mm.yyyy");
    dayFirst.dateSeparator = u'.';
    EXPECT_EQ(TypedText::toDate(QStringLiteral("14.12.2026"), dayFirst), encodeDateTime(QDate(2026, 12, 14)));
}

TEST(TypedText, ValuesWrittenAsText)
{
    EXPECT_EQ(TypedText::fromInteger(-5), QStringLiteral("-5"));
    EXPECT_EQ(TypedText::fromFloat(1.5), QStringLiteral("1.5"));
    // 0.1 has no exact binary form; the text must be the short one, not the long run of digits of
    // the stored value.
    EXPECT_EQ(TypedText::fromFloat(0.1), QStringLiteral("0.1"));
    EXPECT_EQ(TypedText::fromDate(Delphi::encodeDateTime(QDate(2026, 3, 9))), QStringLiteral("3/9/2026"));
}

TEST(ZarnEdit, TypedAccessorsReadAndWriteTheText)
{
    TzarnEdit edit;
    edit.setText(QStringLiteral("123"));
    EXPECT_EQ(edit.asinteger(), 123);
    EXPECT_DOUBLE_EQ(edit.asfloat(), 123.0);
    edit.setAsinteger(7);
    EXPECT_EQ(edit.text(), QStringLiteral("7"));
    edit.setAsfloat(2.5);
    EXPECT_EQ(edit.text(), QStringLiteral("2.5"));
    edit.setAsdate(Delphi::encodeDateTime(QDate(2020, 1, 31)));
    EXPECT_EQ(edit.text(), QStringLiteral("1/31/2020"));
    EXPECT_EQ(edit.asdate(), Delphi::encodeDateTime(QDate(2020, 1, 31)));
    edit.setAsstring(QStringLiteral("plain"));
    EXPECT_EQ(edit.asstring(), QStringLiteral("plain"));
}

TEST(ZarnEdit, BadInputReadsAsZeroAndWritingZeroKeepsIt)
{
    TzarnEdit edit;
    edit.setText(QStringLiteral("twelve"));
    EXPECT_EQ(edit.asinteger(), 0);
    EXPECT_EQ(edit.asfloat(), 0.0);
    EXPECT_EQ(edit.asdate(), 0.0);
    // Counting starts after the first setText, so just the writes below are seen. The text already
    // reads as zero in all three types, so writing zero must neither replace it nor signal a
    // change; 12 differs from the 0 that is read and does both, once.
    int changes = 0;
    QObject::connect(&edit, &TzarnEdit::changed, [&changes] { ++changes; });
    edit.setAsinteger(0);
    edit.setAsfloat(0.0);
    edit.setAsdate(0.0);
    EXPECT_EQ(edit.text(), QStringLiteral("twelve"));
    EXPECT_EQ(changes, 0);
    edit.setAsinteger(12);
    EXPECT_EQ(edit.text(), QStringLiteral("12"));
    EXPECT_EQ(changes, 1);
}

TEST(ZarnEdit, EnterInsertsNothing)
{
    TzarnEdit edit;
    edit.setText(QStringLiteral("ab"));
    // The event carries a carriage return as its text, as a real press of Return does, so the edit
    // box has something it could wrongly insert.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(&edit, &enter);
    EXPECT_EQ(edit.text(), QStringLiteral("ab"));
}

TEST(ZarnEdit, LosingTheFocusCollapsesTheSelectionToTheStart)
{
    TzarnEdit edit;
    edit.setText(QStringLiteral("selected words"));
    // Selecting everything leaves the cursor at the end, position 14, so finding it at 0 later
    // proves that losing the focus moved it.
    edit.selectAll();
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&edit, &out);
    EXPECT_FALSE(edit.hasSelectedText());
    EXPECT_EQ(edit.cursorPosition(), 0);
}

TEST(ZarnEdit, TextAlignment)
{
    TzarnEdit edit;
    edit.setTextAlign(TzarnEdit::TTextAlign::taRightJustify);
    // The alignment may hold a vertical flag as well, so the horizontal bit is tested instead of
    // comparing the whole value.
    EXPECT_TRUE(edit.alignment() & Qt::AlignRight);
    edit.setTextAlign(TzarnEdit::TTextAlign::taCenter);
    EXPECT_TRUE(edit.alignment() & Qt::AlignHCenter);
}

TEST(ZarnEdit, PaintsASunkenFrameAroundItsColour)
{
    SetThemeColor(rgbColor(170, 180, 150));
    TzarnEdit edit;
    edit.resize(100, 22);
    const QImage image = edit.grab().toImage();
    const auto q = [](TColor c) { return colorToQColor(c); };
    // In a 100 by 22 widget the last column is 99 and the last row 21. The outer ring is dark
    // above and left and light below and right, the second ring is one pixel further in, and the
    // background is sampled well right of where text would start.
    expectSamples(image,
        { { "outer top", { 50, 0 }, q(ThemeColors.BtnShadow) }, { "outer left", { 0, 10 }, q(ThemeColors.BtnShadow) },
            { "outer bottom", { 50, 21 }, q(ThemeColors.BtnHighlight) },
            { "outer right", { 99, 10 }, q(ThemeColors.BtnHighlight) },
            { "inner top", { 50, 1 }, q(ThemeColors.BtnFace) }, { "inner right", { 98, 10 }, q(ThemeColors.BtnFace) },
            { "background", { 80, 10 }, q(ThemeColors.Window) } });
    edit.setColor(clYellow);
    EXPECT_TRUE(pixelIs(edit.grab().toImage(), { 80, 10 }, QColor(255, 255, 0)));
    // The theme colour is shared by the whole process. A failed EXPECT does not leave the test, so
    // this line is still reached.
    SetThemeColor(clBtnFace);
}
