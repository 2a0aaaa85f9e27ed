// Date pictures, header and footer tokens, and where the printed header and footer go on a page.
#include "core/printing/printtokens.h"
#include "core/printing/dateformats.h"
#include "core/printing/pageheaderfooter.h"
#include "platform/richtext/richpagination.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

TEST(DateFormats, EachPictureWritesTheDateAndTime)
{
    // Day 5 and month 3 differ, so swapped fields show up, and both need a leading zero in the
    // padded pictures. Hour 14 tells the 24-hour pictures from the 12-hour ones, which write 2.
    const Delphi::TDateTime value = Delphi::encodeDateTime(QDate(2026, 3, 5), QTime(14, 7, 9));
    // The first two entries are placeholders that keep each text at the index of its picture; the
    // loop starts at 2. Picture 0 is "dddddd", which in Delphi follows the system's long date
    // format and so has no fixed text.
    const char *const dates[] = { nullptr, nullptr, "Thursday", "05/03/26", "03/05/26", "26/03/05", "5 Mar 26",
        "26 Mar 5", "Mar 5 26", "Thu 5 Mar 26", "Thursday 5 Mar 26" };
    for (int index = 2; index < DateFormats::DateCount; ++index)
        EXPECT_EQ(DateFormats::FormatDate(index, value), QString::fromLatin1(dates[index])) << index;
    const char *const times[] = { "14:07", "2:07 pm", "2:07 p", "14:07:09", "2:07:09 PM", "2:07:09 pm" };
    for (int index = 0; index < DateFormats::TimeCount; ++index)
        EXPECT_EQ(DateFormats::FormatTime(index, value), QString::fromLatin1(times[index])) << index;
    // A stored index outside the table takes the first picture.
    EXPECT_EQ(DateFormats::DatePicture(11), QStringLiteral("dddddd"));
    // In Delphi pictures "nn" stands for minutes, as "mm" is the month.
    EXPECT_EQ(DateFormats::TimePicture(-1), QStringLiteral("hh:nn"));
}

TEST(PrintTokens, PagesReplaceTheFiveTokensInAnyCapitals)
{
    const TPrintTokenValues values { 2, 5, QStringLiteral("Shopping"), QStringLiteral("5 Mar 26"),
        QStringLiteral("14:07") };
    // The first row repeats a token to show that each occurrence is replaced. The last shows that
    // unknown names, and the two tokens which only the sample expands, stay in the text with their
    // brackets.
    const struct
    {
        const char *text;
        const char *expected;
    } cases[] = {
        { "[pagenumber] / [PAGECOUNT] / [PageNumber]", "2 / 5 / 2" },
        { "Page: [PageNumber] of [PageCount]", "Page: 2 of 5" },
        { "[NoteTitle] - [CurrentDate]", "Shopping - 5 Mar 26" },
        { "[currenttime]", "14:07" },
        { "[CurrentDateTime] [VersionNumber] [Other]", "[CurrentDateTime] [VersionNumber] [Other]" },
    };
    for (const auto &testCase : cases)
        EXPECT_EQ(PrintTokens::ExpandForPage(QString::fromLatin1(testCase.text), values),
            QString::fromLatin1(testCase.expected));
}

TEST(PrintTokens, TheSampleShowsPlaceholdersAndBothDateTokens)
{
    // The sample has no real page, so both numbers become 0 and the title a fixed text.
    // [CurrentDateTime] joins the two arguments with a space, giving "D T".
    EXPECT_EQ(PrintTokens::ExpandForSample(
                  QStringLiteral("[PageNumber]/[PageCount] [NoteTitle] [CurrentDateTime] v[VersionNumber]"),
                  QStringLiteral("D"), QStringLiteral("T")),
        QStringLiteral("0/0 Sample Title Of Item D T v2.5"));
}

TEST(PageHeaderFooter, TitlesAndLinePositions)
{
    const TPageHeaderFooter lines({}, {}, { QStringLiteral("One"), QStringLiteral("Two") }, {}, {});
    // Pages count from 1, so page 2 takes the second title; a page past the end of the list gets
    // an empty one.
    EXPECT_EQ(lines.titleOfPage(2), QStringLiteral("Two"));
    EXPECT_EQ(lines.titleOfPage(3), QString());
    const QRectF area(10, 0, 91, 50); // right edge 101
    EXPECT_EQ(TPageHeaderFooter::lineLeft(0, area, 20), 10.0);
    EXPECT_EQ(TPageHeaderFooter::lineLeft(1, area, 20), 45.0); // (10 + 101 - 20) / 2 = 45.5, towards zero
    // Aligned to the right edge: 101 - 20 = 81. An alignment beyond 2 has no position at all, as
    // the next check shows.
    EXPECT_EQ(TPageHeaderFooter::lineLeft(2, area, 20), 81.0);
    EXPECT_EQ(TPageHeaderFooter::lineLeft(3, area, 20), std::nullopt);
}

TEST(PageHeaderFooter, PaintsTheHeaderAboveAndTheFooterBelowTheText)
{
    // Paints one page and returns the last row with dark ink above y = 60 and the last one from
    // there down, with -1 where there is none.
    const auto inkRows = [](const TPrintLineSettings &header, const TPrintLineSettings &footer) {
        QImage page(400, 300, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        TPageHeaderFooter(header, footer, { QStringLiteral("Title") }, {}, {})
            .paint(painter, { 1, 1, QRectF(0, 0, 400, 300), QRectF(40, 60, 320, 180) });
        // Painting must be finished before the pixels of the image are read.
        painter.end();
        std::pair<int, int> rows { -1, -1 };
        // Later rows overwrite earlier ones, so each half keeps its lowest inked row. One dark
        // pixel settles a row, which is why the inner loop stops there.
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (qGray(page.pixel(x, y)) < 128) {
                    (y < 60 ? rows.first : rows.second) = y;
                    break;
                }
        return rows;
    };
    TPrintLineSettings header;
    header.text = QStringLiteral("[NoteTitle]");
    TPrintLineSettings footer = header;
    const auto both = inkRows(header, footer);
    EXPECT_GE(both.first, 0);
    // The text area starts at 60 and is 180 high, so it ends at 240 and footer ink has to reach
    // below that.
    EXPECT_GT(both.second, 240);
    TPrintLineSettings unaligned = header;
    // Alignment 3 has no line position, so the header is left out rather than drawn at some
    // default place.
    unaligned.alignment = 3;
    TPrintLineSettings hidden = footer;
    hidden.showOnPage = false;
    EXPECT_EQ(inkRows(unaligned, hidden), std::make_pair(-1, -1));
}
