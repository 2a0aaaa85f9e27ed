// Printing joined notes to PDF with header and footer tokens, read back with pdftotext.
#include "dialogs/notesprint.h"
#include "core/settings/programsettings.h"
#include "dialogs/itemjoin.h"
#include "document/outlinedocument.h"
#include "platform/richtext/richdocument.h"
#include "support/notefixtures.h"
#include "support/pdftext.h"
#include "support/testoutput.h"

#include <QPrinter>
#include <gtest/gtest.h>

namespace {

// Builds an outline of plain notes, from which each test makes one joined document and then a
// TNotesPrint that divides it into pages for a given printer. The page count, the page titles and
// the range to print are asked of that object. The first test also writes a PDF and reads its text
// back page by page. The note bodies repeat the names, so a page can be matched to its note.
TOutlineDocument notes(const QStringList &names)
{
    TOutlineDocument document;
    for (const QString &name : names) {
        TOutlineItem note;
        note.Kind = ItemKind::Note;
        note.Name = name;
        note.ContentStream = NoteFixture::paragraphs({ QStringLiteral("Body of ") + name });
        document.root().appendChild(note);
    }
    return document;
}

// Holds what TNotesPrint is built from. In each test it is declared before the print object and so
// is destroyed after it.
struct PrintedNotes
{
    RichDocument joined;
    std::vector<TJoinedItem> items;
    QPrinter printer { QPrinter::HighResolution };

    PrintedNotes(const TOutlineDocument &document, bool separatePages)
    {
        // PDF output needs no installed printer, and a fixed A4 page keeps the page count from
        // depending on the machine's default paper. Both are set before any pages are laid out.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        TJoinRequest request;
        request.scope = 1;
        request.forPrinting = true;
        request.separatePages = separatePages;
        // The join does two things at once: it fills joined with the text of the notes and returns
        // the list of items that went into it.
        items = TItemJoin(document, joined).join(request);
    }
};

// Text read from a PDF can hold line breaks and runs of spaces where the layout had gaps. Turning
// each run into one space lets a phrase such as "First header 1/3" be found.
QString simplified(const QString &text)
{
    return text.simplified();
}

} // namespace

TEST(NotesPrint, EachPageShowsItsTitleAndNumberInTheHeaderAndFooter)
{
    const TOutlineDocument document
        = notes({ QStringLiteral("First"), QString::fromUtf8("Жук"), QStringLiteral("Third") });
    PrintedNotes printed(document, true);
    TProgramSettings settings;
    // The tokens are written in differing capitals on purpose: they must be filled in however they
    // are cased. On page 2 this header reads "Жук header 2/3".
    settings.header_text = QStringLiteral("[notetitle] header [PAGENUMBER]/[pagecount]");
    settings.footer_text = QStringLiteral("Page: [PageNumber] of [PageCount]");
    settings.header_showonpage = true;
    settings.footer_showonpage = true;
    const TNotesPrint print(printed.joined, printed.items, settings, printed.printer, 46000.5);
    ASSERT_EQ(print.pageCount(), 3);
    EXPECT_EQ(print.pageTitles(), (QStringList { "First", QString::fromUtf8("Жук"), "Third" }));

    const QString pdf = testOutputPath(QStringLiteral("notes-print-three.pdf"));
    printed.printer.setOutputFileName(pdf);
    // The printer's range was not changed, so chosenRange gives all pages and may be dereferenced.
    // print returns an empty optional on success and a value on failure.
    ASSERT_FALSE(print.print(printed.printer, *print.chosenRange(printed.printer)).has_value());
    const QStringList pages = pdfPages(pdf);
    ASSERT_EQ(pages.size(), 3);
    const QString titlesOnPages[] = { QStringLiteral("First"), QString::fromUtf8("Жук"), QStringLiteral("Third") };
    for (int page = 0; page < 3; ++page) {
        // The pages are counted from 0 in the list but from 1 in the printed text, hence page + 1
        // below.
        const QString text = simplified(pages[page]);
        EXPECT_TRUE(text.contains(QStringLiteral("%1 header %2/3").arg(titlesOnPages[page]).arg(page + 1)))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Page: %1 of 3").arg(page + 1))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Body of ") + titlesOnPages[page])) << text.toStdString();
    }
}

TEST(NotesPrint, ShortNotesOneAfterAnotherShareAPageAndItsFirstTitle)
{
    const TOutlineDocument document = notes({ QStringLiteral("One"), QStringLiteral("Two") });
    // Without separate pages both short notes fit on one page, and the page takes its title from
    // the first of them; "Two" gets no title of its own.
    PrintedNotes printed(document, false);
    TProgramSettings settings;
    const TNotesPrint print(printed.joined, printed.items, settings, printed.printer, 46000.5);
    EXPECT_EQ(print.pageCount(), 1);
    EXPECT_EQ(print.pageTitles(), QStringList { "One" });
}

TEST(NotesPrint, TheDialogsRangeIsCutToThePagesThereAre)
{
    const TOutlineDocument document = notes({ QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C") });
    PrintedNotes printed(document, true);
    TProgramSettings settings;
    const TNotesPrint print(printed.joined, printed.items, settings, printed.printer, 46000.5);
    // There are three pages. A range of 2 to 9 is cut to 2 to 3, while 5 to 6 lies wholly past the
    // end and gives no range at all, not an empty or reversed one.
    const struct
    {
        QPrinter::PrintRange range;
        int from;
        int to;
        std::optional<std::pair<int, int>> chosen;
    } cases[] = {
        { QPrinter::AllPages, 0, 0, std::pair { 1, 3 } },
        { QPrinter::PageRange, 2, 9, std::pair { 2, 3 } },
        { QPrinter::PageRange, 5, 6, std::nullopt },
    };
    for (const auto &testCase : cases) {
        printed.printer.setPrintRange(testCase.range);
        printed.printer.setFromTo(testCase.from, testCase.to);
        const std::optional<TPageRange> chosen = print.chosenRange(printed.printer);
        // Once both sides agree on having a value, testCase.chosen can be dereferenced below
        // whenever chosen holds one.
        ASSERT_EQ(chosen.has_value(), testCase.chosen.has_value()) << testCase.from;
        if (chosen) {
            EXPECT_EQ(std::pair(chosen->from, chosen->to), *testCase.chosen);
        }
    }
}
