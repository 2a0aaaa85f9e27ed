// The reader's two ways out of a book: printing the note on the page (to a PDF file here) and "Save as an EXE...".
#include "platform/richtext/richview.h"
#include "reader/readerprint.h"
#include "readerwindowfixture.h"
#include "searchbook.h"
#include "support/pdftext.h"
#include "support/qtprinters.h"
#include "support/samplebook.h"
#include "support/standalonebook.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPrinter>
#include <QProcess>

namespace {

namespace fx = DataFileFixture;

TEST(ReaderPrint, SheetsComeInTheOrderOfTheCopiesAndTheirCollation)
{
    const struct
    {
        int from;
        int to;
        int copies;
        bool collate;
        std::vector<int> sheets;
    } cases[] = {
        { 1, 3, 1, false, { 1, 2, 3 } },
        { 1, 2, 2, true, { 1, 2, 1, 2 } },
        { 1, 2, 2, false, { 1, 1, 2, 2 } },
        { 2, 2, 3, true, { 2, 2, 2 } },
        { 3, 2, 2, true, {} },
    };
    for (const auto &c : cases)
        EXPECT_EQ(TReaderPrint::SheetOrder(c.from, c.to, c.copies, c.collate), c.sheets)
            << c.from << ".." << c.to << " x" << c.copies << (c.collate ? " collated" : "");
}

class ReaderOutput : public ReaderWindowFixture
{
protected:
    // Note 1 (focused at the start) fills a few pages, each page's first line naming its paragraph; note 2 is
    // short; 3 is a notebook.
    static fx::Document book()
    {
        QStringList lines;
        for (int i = 1; i <= 140; ++i)
            lines << QStringLiteral("Paragraph %1 of the printed note").arg(i);
        fx::Document document = SearchBook::document({
            { 1, QStringLiteral("Printed"), lines },
            { 2, QStringLiteral("Short"), { QStringLiteral("Only a line") } },
            { 3, QStringLiteral("Shelf"), {}, 0 },
        });
        document.focusedId = 1;
        document.settings = SampleBook::settings("Printed"); // printing is allowed
        return document;
    }

    // The window on the screen with the keys on its note page.
    static void showWithThePageFocused(TMainReaderForm &window)
    {
        showStarted(window);
        window.rv->setFocus();
    }
    // Ctrl+P, "&Print Current Page".
    static void pressPrint(TMainReaderForm &window)
    {
        UserInput::keyClick(UserInput::focusedIn(window), Qt::Key_P, Qt::ControlModifier);
    }

    // The print dialog's answer: a PDF file with the copies, collation and range chosen.
    std::function<bool(QPrinter &)> toPdf(
        const QString &pdf, int copies = 1, bool collate = false, int from = 0, int to = 0)
    {
        return [=](QPrinter &printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            printer.setCopyCount(copies);
            printer.setCollateCopies(collate);
            printer.setPrintRange(from > 0 ? QPrinter::PageRange : QPrinter::AllPages);
            printer.setFromTo(from, to);
            return true;
        };
    }

    // The number of the first paragraph on each printed page.
    static std::vector<int> firstParagraphs(const QString &pdf)
    {
        std::vector<int> firsts;
        static const QRegularExpression paragraph(QStringLiteral("Paragraph (\\d+)"));
        for (const QString &page : pdfPages(pdf))
            firsts.push_back(paragraph.match(page).captured(1).toInt());
        return firsts;
    }

    static QString pdfTitle(const QString &pdf)
    {
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), { pdf });
        info.waitForFinished(30000);
        for (const QString &line : QString::fromUtf8(info.readAllStandardOutput()).split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1String("Title:")))
                return line.mid(6).trimmed();
        }
        return {};
    }
};

TEST_F(ReaderOutput, TheNoteOnThePagePrintsAllItsPagesUnderItsTitle)
{
    auto window = openBook(book());
    showWithThePageFocused(*window);
    const QString pdf = folder.filePath(QStringLiteral("all.pdf"));
    prompts->prints.push_back(toPdf(pdf));
    pressPrint(*window);
    ASSERT_EQ(prompts->printPageCounts.size(), 1u);
    const int pages = prompts->printPageCounts[0];
    ASSERT_GE(pages, 3) << "the fixture note fills a few pages";
    const std::vector<int> firsts = firstParagraphs(pdf);
    ASSERT_EQ(int(firsts.size()), pages);
    EXPECT_EQ(firsts.front(), 1);
    EXPECT_TRUE(std::is_sorted(firsts.begin(), firsts.end()));
    EXPECT_EQ(pdfTitle(pdf), TReaderPrint::DocumentName);
    EXPECT_TRUE(prompts->messages.isEmpty()) << prompts->messages.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ReaderOutput, CopiesCollatedOrNotAndARangeArePrintedAsChosen)
{
    auto window = openBook(book());
    showWithThePageFocused(*window);
    const QString single = folder.filePath(QStringLiteral("single.pdf"));
    prompts->prints.push_back(toPdf(single));
    pressPrint(*window);
    const std::vector<int> firsts = firstParagraphs(single);
    ASSERT_GE(firsts.size(), 2u);
    const int first = firsts[0];
    const int second = firsts[1];

    const struct
    {
        const char *name;
        int copies;
        bool collate;
        int from;
        int to;
        std::vector<int> expected;
    } cases[] = {
        { "collated", 2, true, 1, 2, { first, second, first, second } },
        { "uncollated", 2, false, 1, 2, { first, first, second, second } },
        { "page 2", 1, false, 2, 2, { second } },
    };
    for (const auto &c : cases) {
        const QString pdf = folder.filePath(QString::fromLatin1(c.name) + QStringLiteral(".pdf"));
        prompts->prints.push_back(toPdf(pdf, c.copies, c.collate, c.from, c.to));
        pressPrint(*window);
        EXPECT_EQ(firstParagraphs(pdf), c.expected) << c.name;
    }
}

TEST_F(ReaderOutput, ANotebookPrintsNothingAndCancelPrintsNothing)
{
    auto window = openBook(book());
    showWithThePageFocused(*window);
    focusItem(*window, 3);
    pressPrint(*window);
    EXPECT_TRUE(prompts->printPageCounts.empty()) << "no dialog for a notebook";

    focusItem(*window, 2);
    const QString pdf = folder.filePath(QStringLiteral("cancelled.pdf"));
    prompts->prints.push_back([&](QPrinter &printer) {
        toPdf(pdf)(printer);
        return false;
    });
    pressPrint(*window);
    EXPECT_EQ(prompts->printPageCounts.size(), 1u);
    EXPECT_FALSE(QFileInfo::exists(pdf));
    UserInput::keyClick(UserInput::focusedIn(*window), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(prompts->printerSetups, 1);
}

class ReaderSaveAsExe : public ReaderOutput
{
protected:
    QByteArray bookBytes = fx::dataFile("4.0", book());

    static QByteArray contents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // A reader started as program with "-canexe" on the book file, on the screen.
    std::unique_ptr<TMainReaderForm> canExeWindow(const QString &program, const QString &bookFile)
    {
        auto window = makeWindow({ bookFile, QStringLiteral("-canexe") }, program);
        showStarted(*window);
        return window;
    }
    // "Save as an EXE..." chosen with the mouse from the pop-up menu of a right click on the note page.
    static void chooseSaveAsExe(TMainReaderForm &window)
    {
        chooseFromPagePopupMenu(window, QStringLiteral("Save as an EXE..."));
        // The window system gives the window back the keys once the menu is gone; the offscreen one does not.
        window.activateWindow();
        EXPECT_TRUE(processEventsUntil([&] { return QApplication::activeWindow() == &window; }, 3000));
    }
};

// The reader in front of the book is the one publishing uses (without debug information, in data/ beside the plain
// reader), or the running program when there is none there; a stand-alone eBook puts its own reader in front, not
// its own book.
TEST_F(ReaderSaveAsExe, WritesTheSmallReaderTheBookAndTheTailAsAProgramThatShowsTheNewBook)
{
    const QByteArray publishedReader = ProgramBytes + QByteArray("without debug information");
    const QByteArray eBookProgram = StandaloneBook::bytes(ProgramBytes, fx::dataFile("4.0", fx::sampleDocument("4.0")));
    const struct
    {
        const char *name;
        QByteArray program;
        QByteArray published; // in data/ beside the program; none when empty
        QByteArray inFront;
    } cases[] = {
        { "plain reader with the published reader beside it", ProgramBytes, publishedReader, publishedReader },
        { "plain reader alone", ProgramBytes, {}, ProgramBytes },
        { "stand-alone eBook", eBookProgram, {}, ProgramBytes },
    };
    const QString bookFile = writeFile(QStringLiteral("My Book.qbe"), bookBytes);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString program = writeFile(QStringLiteral("program"), c.program);
        QDir(folder.path()).mkpath(QStringLiteral("data"));
        if (c.published.isEmpty())
            QFile::remove(folder.filePath(QStringLiteral("data/qbreader")));
        else
            writeFile(QStringLiteral("data/qbreader"), c.published);
        auto window = canExeWindow(program, bookFile);
        EXPECT_TRUE(window->actSaveAsExe->isVisible());
        const QString target = folder.filePath(QStringLiteral("New Book"));
        prompts->eBookTargets.push_back(target);
        prompts->eBookProposals.clear();
        chooseSaveAsExe(*window);
        EXPECT_EQ(prompts->eBookProposals, QStringList { folder.filePath(QStringLiteral("My Book")) });
        EXPECT_EQ(contents(target), StandaloneBook::bytes(c.inFront, bookBytes)) << "reader, book, P, magic";
        const QFileDevice::Permissions mode0755 = QFileDevice::ReadOwner | QFileDevice::WriteOwner
            | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
            | QFileDevice::ExeOther;
        const QFileDevice::Permissions notTheUsers = QFileDevice::Permissions(0x7077);
        EXPECT_EQ(QFileInfo(target).permissions() & notTheUsers, mode0755);
        EXPECT_TRUE(prompts->messages.isEmpty()) << prompts->messages.join(QLatin1Char('\n')).toStdString();

        auto written = makeWindow({}, target);
        EXPECT_EQ(written->focusedNode() ? written->focusedNode()->item.Name : QString(), QStringLiteral("Printed"));
        QFile::remove(target);
    }
}

TEST_F(ReaderSaveAsExe, SaysSoWithoutABookFileAndNeverProposesOrWritesOverItsSources)
{
    // No book file: a plain reader without one, and a stand-alone eBook showing the book it carries.
    const QString program = plainProgram();
    const QString eBook = writeFile(
        QStringLiteral("Carried"), StandaloneBook::bytes(ProgramBytes, fx::dataFile("4.0", fx::sampleDocument("4.0"))));
    for (const QString &running : { program, eBook }) {
        SCOPED_TRACE(running.toStdString());
        auto window = makeWindow({ QStringLiteral("-canexe") }, running);
        showStarted(*window);
        chooseSaveAsExe(*window);
        EXPECT_TRUE(prompts->eBookProposals.isEmpty()) << "no Save dialog";
        EXPECT_EQ(prompts->messages, QStringList { TMainReaderForm::NoBookFileToSave });
        EXPECT_EQ(prompts->messageKinds, std::vector<MessageKind> { mkInformation });
    }

    // The book's own name is the running eBook's: the next free number is proposed.
    const QString bookFile = writeFile(QStringLiteral("book.qbe"), bookBytes);
    const QString sameName = writeFile(QStringLiteral("book"), StandaloneBook::bytes(ProgramBytes, bookBytes));
    auto window = canExeWindow(sameName, bookFile);
    prompts->eBookTargets.push_back(std::nullopt);
    chooseSaveAsExe(*window);
    EXPECT_EQ(prompts->eBookProposals, QStringList { folder.filePath(QStringLiteral("book 2")) });

    // Typed over the book or the running program, the name is refused and both stay whole.
    for (const QString &source : { bookFile, sameName }) {
        SCOPED_TRACE(source.toStdString());
        auto window = canExeWindow(sameName, bookFile);
        const QByteArray before = contents(source);
        prompts->eBookTargets.push_back(source);
        chooseSaveAsExe(*window);
        EXPECT_EQ(contents(source), before);
        EXPECT_EQ(prompts->messageKinds, std::vector<MessageKind> { mkError });
    }
}

TEST_F(ReaderSaveAsExe, AFailureLeavesTheTargetAsItWas)
{
    const QString bookFile = writeFile(QStringLiteral("book.qbe"), bookBytes);
    const QString target = writeFile(QStringLiteral("Earlier eBook"), QByteArray("an earlier eBook"));
    // The running program's file went away after the start: it cannot be copied.
    auto window = canExeWindow(folder.filePath(QStringLiteral("gone")), bookFile);
    prompts->eBookTargets.push_back(target);
    chooseSaveAsExe(*window);
    EXPECT_EQ(contents(target), QByteArray("an earlier eBook"));
    ASSERT_EQ(prompts->messages.size(), 1);
    EXPECT_TRUE(prompts->messages[0].contains(QStringLiteral("gone"))) << prompts->messages[0].toStdString();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 2) << "no temporary file is left";
}

} // namespace
