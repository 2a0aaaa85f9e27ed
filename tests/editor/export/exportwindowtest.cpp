// The export, printing and publishing commands as the window wires them: the File menu, the dialogs they open
// and the files they write.
#include "bulletednote.h"
#include "dialogs/notesprint.h"
#include "dialogs/printpreviewmodel.h"
#include "document/ebooktail.h"
#include "editor/export/exportarea.h"
#include "editor/window/actionregistry.h"
#include "editor/window/windowframe.h"
#include "editortesthelpers.h"
#include "platform/clock/fakeclock.h"
#include "platform/richtext/richdocument.h"
#include "support/filebytes.h"
#include "support/pdfpages.h"
#include "support/pdftext.h"
#include "support/testoutput.h"
#include "ui/colorbutton.h"
#include "ui/middlebuttonpanner.h"
#include "ui/modalresult.h"
#include "ui/mouseevents.h"
#include "ui/notebullets.h"
#include "ui/zarnbutton.h"
#include "ui/zarncombobox.h"
#include "ui/zarnedit.h"
#include "ui/zarnpanel.h"
#include "ui/zarnrvprintpreview.h"
#include "windowdriving.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QtEndian>

namespace {

// Drives the window's export, print and publish commands and checks the files they leave on disk.
// A test opens a document built from a fixture and queues answers in `prompts`. It then triggers a
// command, which hands the dialog to the queued answer while it runs. So answers have to be
// queued, and the printer pointed at a file, before the trigger. The helpers below build the
// common documents and dialog answers.
class ExportWindowTest : public EditorWindowTest
{
protected:
    // Makes the folder on every call, which does no harm when it is already there, so a test can
    // type it into a dialog or list it without preparing it first.
    QString out() const
    {
        QDir().mkpath(path(QStringLiteral("out")));
        return path(QStringLiteral("out"));
    }

    // The file's base name matters to the publishing tests: they look for "Every Kind" and "Every
    // Kind.qbe" in the output folder.
    TMainEditor &openEveryKind()
    {
        return openWindow(writeDataFile(QStringLiteral("Every Kind.qbx"), EditorFixture::everyKind()));
    }

    // The export dialog's answer: the folder, the format row and "All Content", then "&Export".
    void answerExport(const QString &folder, int row, std::function<void(TExportForm &)> more = {})
    {
        // Captures by value because the lambda runs later, inside `trigger`, when this helper has
        // returned and its parameters are gone.
        prompts.exportAnswers.push_back([=](TExportForm &form) {
            form.ComboBox1->setText(folder);
            form.ListBox1->setCurrentRow(row);
            form.RadioButton1->setChecked(true);
            // Runs after the standard fields are set and before the Export click, so a caller can
            // override any of them. The test guards the default empty function, which would throw
            // if called.
            if (more)
                more(form);
            form.MFButton1Click();
            // The request is handed back only when the click closed the form with mrOk; what the
            // form remembers goes back either way, so the next opening can start from it.
            return TExportFormAnswer { form.result() == mrOk ? std::optional(form.request()) : std::nullopt,
                form.remembered() };
        });
    }

    // "Alpha" links to "Beta"; the user gives it a Quick Bullet (F11), a web address that the scan marks and a
    // horizontal line.
    void openNoteWithBulletLinksAndLine()
    {
        DataFileFixture::Document fixture = EditorFixture::everyKind();
        // Item 1 is "Alpha". Its content is swapped before the file is written, so the window
        // loads the link from disk like any other document.
        fixture.items[1].content
            = RvfFixture::linkParagraph(QStringLiteral("quillbox://id.3"), QStringLiteral("See Beta"));
        openWindow(writeDataFile(QStringLiteral("Bullets.qbx"), fixture));
        // Qt has a focus widget only while a window of the application is active. Without this the
        // focus call could leave `QApplication::focusWidget()` null, and the preview test sends
        // its Ctrl+S there.
        QApplication::setActiveWindow(window.get());
        focus(QStringLiteral("Alpha"));
        BulletedNote::typeBulletAddressAndLine(*window);
    }

    // The export dialog shown, with the one-file choice clicked, the name typed and "&Export" clicked.
    void answerOneFileExport(const QString &folder, int row, const QString &typedName)
    {
        prompts.exportAnswers.push_back([=](TExportForm &form) {
            form.show();
            form.ComboBox1->setText(folder);
            form.ListBox1->setCurrentRow(row);
            // A radio button takes a click on its circle or its caption.
            for (QWidget *choice :
                { static_cast<QWidget *>(form.RadioButton1), static_cast<QWidget *>(form.RadioButton7) })
                QTest::mouseClick(choice, Qt::LeftButton, {}, QPoint(8, choice->height() / 2));
            // Both choices must be on together: they answer different questions, so checking the
            // second may not clear the first, as it would if they shared one exclusive group.
            EXPECT_TRUE(form.RadioButton1->isChecked());
            EXPECT_TRUE(form.RadioButton7->isChecked());
            // Typed keys are added to whatever the box already holds, so a suggested or remembered
            // name has to go first.
            form.ComboBox2->setText(QString());
            QTest::keyClicks(form.ComboBox2, typedName);
            QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("MFButton1")), Qt::LeftButton);
            return TExportFormAnswer { form.result() == mrOk ? std::optional(form.request()) : std::nullopt,
                form.remembered() };
        });
    }

    // Points the window's own printer at a PDF file, so the print commands need no real device.
    // The settings stay on that printer until changed, and a test calls this again to switch
    // files. A4 is fixed here because the tests that measure margins count dots on that paper
    // size, whatever the machine's default is.
    QPrinter &pdfPrinter(const QString &fileName) const
    {
        QPrinter &printer = window->exportArea().printing().printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setOutputFileName(fileName);
        return printer;
    }
};

} // namespace

TEST_F(ExportWindowTest, TheFileMenuOffersExportPrintingAndPublishing)
{
    openEveryKind();
    const QList<QAction *> items = window->frame().menu(QStringLiteral("&File"))->actions();
    QStringList names;
    for (QAction *item : items)
        names << item->objectName();
    for (const char *name : { "qbaSaveTreeAs", "qbaExportMultipleItems", "qbaPublishToEBook", "qbaPageSetup",
             "qbaPrintSetup", "qbaPrintPreviewAll", "qbaPrintCurrentItem", "qbaPrintAll" })
        EXPECT_TRUE(names.contains(QString::fromLatin1(name))) << name;
    EXPECT_EQ(window->action(QStringLiteral("qbaExportMultipleItems"))->shortcut(),
        QKeySequence(QStringLiteral("Ctrl+Shift+E")));
    // The enabled state is refreshed by hand before each look, since the test asks at once and
    // does not wait for the window to do it.
    window->updateActions();
    EXPECT_TRUE(window->action(QStringLiteral("qbaPublishToEBook"))->isEnabled());
    window->lifecycle().qbaNewExecute();
    window->updateActions();
    // A document never saved has no file to publish.
    EXPECT_FALSE(window->action(QStringLiteral("qbaPublishToEBook"))->isEnabled());
}

TEST_F(ExportWindowTest, ExportContentWritesEachItemAndNamesAFileItCannotWrite)
{
    openEveryKind();
    // Row 1 is RTF. It decides the form of the notes, while the painting and the sketch come out
    // as .png and .qbd in the same run.
    answerExport(out(), 1);
    trigger("qbaExportMultipleItems");
    for (const char *name : { "Alpha.rtf", "Beta.rtf", "Doodle.png", "Sketch.qbd" })
        EXPECT_TRUE(QFileInfo::exists(QDir(out()).filePath(QString::fromLatin1(name)))) << name;
    EXPECT_TRUE(readFileBytes(QDir(out()).filePath(QStringLiteral("Alpha.rtf"))).startsWith("{\\rtf"));
    // The painting is copied out byte for byte, so the fixture's text stands in for a real picture
    // without any decoding.
    EXPECT_EQ(readFileBytes(QDir(out()).filePath(QStringLiteral("Doodle.png"))), QByteArray("painting bytes"));
    EXPECT_TRUE(prompts.messages.empty());

    // The dialog opens again with what it remembered.
    const QString blocked = path(QStringLiteral("blocked"));
    // A folder takes the very name the export needs. Opening a folder for writing fails for any
    // user, so this blocks the file more dependably than file permissions would.
    QDir().mkpath(blocked + QStringLiteral("/Alpha.html"));
    prompts.exportAnswers.push_back([&](TExportForm &form) {
        EXPECT_EQ(form.ComboBox1->Text(), out());
        EXPECT_EQ(form.ListBox1->currentRow(), 1);
        form.ComboBox1->setText(blocked);
        form.ListBox1->setCurrentRow(4);
        form.MFButton1Click();
        return TExportFormAnswer { form.request(), form.remembered() };
    });
    trigger("qbaExportMultipleItems");
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.messages[0].contains(QStringLiteral("Alpha.html"))) << prompts.messages[0].toStdString();
    // The export stops at the first file it cannot write: there is one message, and Beta.html is
    // absent although nothing was in its way.
    EXPECT_FALSE(QFileInfo::exists(blocked + QStringLiteral("/Beta.html")));
}

// A note on a coloured page with margins (as an imported web page is): exported one file per item as HTML, its
// page's body carries the colour and the margins, while a note on a plain page is written as before; printed, the
// page shows the colour.
TEST_F(ExportWindowTest, ANotesPageColourAndMarginsGoIntoItsHtmlAndOntoThePrintedPage)
{
    RichDocument coloured;
    coloured.addPlainText(QStringLiteral("On a coloured page"));
    // QMargins takes left, top, right, bottom. The four values differ so that a mix-up shows in
    // the attributes: 40 must arrive as leftmargin, 10 as topmargin, 30 as rightmargin and 20 as
    // bottommargin.
    coloured.setPage({ rgbColor(0xFF, 0xF8, 0xE0), QMargins(40, 10, 30, 20) });
    DataFileFixture::Document fixture = EditorFixture::everyKind();
    fixture.items[1].content = coloured.saveRvf(); // "Alpha"
    openWindow(writeDataFile(QStringLiteral("Page.qbx"), fixture));
    answerExport(out(), ExportHtml);
    ASSERT_TRUE(WindowDriving::chooseCommand(*window, window->actions().get("qbaExportMultipleItems")));
    const QByteArray alpha = readFileBytes(QDir(out()).filePath(QStringLiteral("Alpha.html")));
    EXPECT_TRUE(alpha.contains("<body bgcolor=\"#fff8e0\" leftmargin=\"40\" topmargin=\"10\" rightmargin=\"30\" "
                               "bottommargin=\"20\">"))
        << alpha.left(600).constData();
    const QByteArray beta = readFileBytes(QDir(out()).filePath(QStringLiteral("Beta.html")));
    EXPECT_TRUE(beta.contains("<body bgcolor=\"#ffffff\">")) << beta.left(600).constData();

    focus(QStringLiteral("Alpha"));
    const QString pdf = testOutputPath(QStringLiteral("window-page-colour.pdf"));
    // A file left by an earlier run must not pass for the output of this one.
    QFile::remove(pdf);
    pdfPrinter(pdf);
    // One default-made choice accepts the print dialog and prints the whole range; the range test
    // below fills in the same fields with a page range or a refusal.
    prompts.printChoices = { {} };
    ASSERT_TRUE(WindowDriving::chooseCommand(*window, window->actions().get("qbaPrintCurrentItem")));
    const QImage printed = pdfPageImage(pdf, 1, 50);
    ASSERT_FALSE(printed.isNull());
    // The note holds one short line at the top, so the middle of the page is bare and shows the
    // page colour alone.
    EXPECT_EQ(printed.pixelColor(printed.width() / 2, printed.height() / 2), QColor(0xFF, 0xF8, 0xE0));
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(ExportWindowTest, ExportOutlineTreeWritesTheChosenFormatBesideTheContent)
{
    openEveryKind();
    // The chosen type, not the typed extension, decides the file: type 4 turns "outline.htm" into
    // "outline.hhc". Its entries name the content files without a folder, so they resolve only
    // when both lie side by side.
    prompts.files = { TFileChoice { QDir(out()).filePath(QStringLiteral("outline.htm")), 4 } };
    trigger("qbaSaveTreeAs");
    ASSERT_EQ(prompts.fileRequests.size(), 1u);
    EXPECT_EQ(prompts.fileRequests[0].title, QStringLiteral("Save Outline Tree"));
    const QByteArray contents = readFileBytes(QDir(out()).filePath(QStringLiteral("outline.hhc")));
    EXPECT_TRUE(contents.contains("<param name=\"Local\" value=\"Alpha.html\">")) << contents.constData();
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(ExportWindowTest, PrintAllPrintsEveryItemOnItsOwnPageWithHeaderAndFooter)
{
    openEveryKind();
    const QString pdf = testOutputPath(QStringLiteral("window-print-all.pdf"));
    QFile::remove(pdf);
    pdfPrinter(pdf);
    prompts.printChoices = { {} };
    trigger("qbaPrintAll");
    ASSERT_EQ(prompts.printPageCounts.size(), 1u);
    const QStringList pages = pdfPages(pdf);
    // The page count told to the print dialog must match what reaches the paper. The check after
    // it guards the reads of pages[0] and pages[1].
    ASSERT_EQ(pages.size(), prompts.printPageCounts[0]);
    ASSERT_GE(pages.size(), 2);
    // `simplified` folds the line breaks and runs of spaces that text taken from a PDF carries, so
    // the header can be matched at the start and the footer at the end.
    EXPECT_TRUE(pages[0].simplified().startsWith(QStringLiteral("Alpha - "))) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Hello")));
    EXPECT_TRUE(pages[1].simplified().startsWith(QStringLiteral("Beta - ")));
    EXPECT_TRUE(pages[1].simplified().endsWith(QStringLiteral("Page: 2 of %1").arg(pages.size())));
    EXPECT_TRUE(prompts.messages.empty());
}


TEST_F(ExportWindowTest, PrintingANoteWithQuickBulletsDrawsThemAndKeepsTheLineInsideTheMargins)
{
    openNoteWithBulletLinksAndLine();
    // The three commands share one printer, so each case sets its own output file before it
    // triggers; otherwise a later command would write over the earlier result.
    struct Case
    {
        const char *command;
        const char *file;
    } cases[] = { { "qbaPrintCurrentItem", "window-bullets-print-dialog.pdf" },
        { "qbaPrintAll", "window-bullets-print-all.pdf" },
        { "qbaPrintSelected", "window-bullets-print-selected.pdf" } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        const QString pdf = testOutputPath(QString::fromLatin1(c.file));
        QFile::remove(pdf);
        pdfPrinter(pdf);
        prompts.printChoices = { {} };
        trigger(c.command);
        const QStringList pages = pdfPages(pdf);
        ASSERT_FALSE(pages.isEmpty());
        EXPECT_TRUE(pages[0].contains(QStringLiteral("Visit www.example.com today"))) << pages[0].toStdString();
        const QList<int> pictures = pdfPicturesPerPage(pdf);
        ASSERT_FALSE(pictures.isEmpty());
        EXPECT_GE(pictures[0], 1) << "the Quick Bullet is drawn on Alpha's page";
        // A4 at 100 dpi: 827 dots wide, the right margin of 20 mm 79 dots.
        const QImage page = pdfPageImage(pdf, 1, 100);
        int rightEnd = 0;
        ASSERT_TRUE(BulletedNote::findLine(page, rightEnd));
        // The right margin begins at 827 - 79 = 748, and one more dot is allowed for rounding, so
        // the line may end at 749 at the latest.
        EXPECT_LE(rightEnd, page.width() - 79 + 1);
    }
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(ExportWindowTest, PreviewOfANoteWithQuickBulletsDrawsThemAndCloseLeavesTheDocumentUnchanged)
{
    openNoteWithBulletLinksAndLine();
    // Typing the bullet, address and line left the document modified. Saving gives a clean start,
    // without which the last check could not tell whether the preview changed anything.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(window->IsModified());
    const QImage bullet = NoteBullets::picture(window->programSettings().LastQuickBullet);
    ASSERT_FALSE(bullet.isNull());
    const QColor mark = BulletedNote::markOf(bullet);
    // The bullet is recognised by its colour, so that colour has to be a strong one; a pale or
    // grey mark could be mistaken for paper or text.
    ASSERT_GT(mark.hsvSaturation(), 100);
    // Set only inside the preview step, so it stays false, and the test fails, if the preview
    // never opens.
    bool drawn = false;
    prompts.previewSteps.push_back([&](TPrintPrev &preview) {
        preview.resize(900, 900);
        preview.show();
        preview.command("TBItem11")->trigger();
        // The grabbed picture can come in whatever format the platform uses; converting it gives
        // the search plain RGB pixels to compare.
        drawn = BulletedNote::shows(
            preview.rvpp()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32), mark);
        auto *close = preview.findChild<QPushButton *>(QStringLiteral("MMButton3"));
        ASSERT_NE(close, nullptr);
        QTest::mouseClick(close, Qt::LeftButton);
    });
    trigger("qbaPrintPreview");
    EXPECT_TRUE(drawn);
    EXPECT_FALSE(window->IsModified()) << "preview and close change nothing";
}

TEST_F(ExportWindowTest, EveryOneFileExportKeepsBulletsLinksAndTheLine)
{
    openNoteWithBulletLinksAndLine();
    for (const BulletedNote::OneFileCase &c : BulletedNote::oneFileCases("See Beta")) {
        SCOPED_TRACE(c.file);
        // Each format gets its own folder because the typed name is "joined" every time. Files
        // that one export writes beside its document then cannot satisfy the check of another.
        const QString folder = path(QStringLiteral("joined-%1").arg(c.row));
        QDir().mkpath(folder);
        answerOneFileExport(folder, c.row, QStringLiteral("joined"));
        trigger("qbaExportMultipleItems");
        BulletedNote::expectHolds(c, readFileBytes(QDir(folder).filePath(QString::fromLatin1(c.file))), folder);
    }
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(ExportWindowTest, APathTypedIntoTheOneFileBoxIsWhereTheFileGoes)
{
    openEveryKind();
    const QString elsewhere = path(QStringLiteral("elsewhere"));
    QDir().mkpath(elsewhere);
    // The typed name has no extension; the chosen format adds it, giving typed.rtf. A full path
    // wins over the folder box, which is why the chosen folder must stay empty.
    answerOneFileExport(out(), ExportRtf, elsewhere + QStringLiteral("/typed"));
    trigger("qbaExportMultipleItems");
    EXPECT_TRUE(readFileBytes(QDir(elsewhere).filePath(QStringLiteral("typed.rtf"))).startsWith("{\\rtf"));
    EXPECT_TRUE(QDir(out()).entryList(QDir::Files).isEmpty())
        << QDir(out()).entryList(QDir::Files).join(' ').toStdString();
    // A relative path starts in the chosen folder.
    QDir(out()).mkpath(QStringLiteral("sub"));
    answerOneFileExport(out(), ExportText, QStringLiteral("sub/inner"));
    trigger("qbaExportMultipleItems");
    EXPECT_TRUE(readFileBytes(QDir(out()).filePath(QStringLiteral("sub/inner.txt"))).contains("Hello"));
}

TEST_F(ExportWindowTest, TheOneFileChoosersHtmlTypesListHtmlFiles)
{
    openEveryKind();
    // Opening for writing creates an empty file, and the temporary QFile closes it at the end of
    // the statement. One name fits the HTML filter and the other does not.
    QFile(QDir(out()).filePath(QStringLiteral("page.html"))).open(QIODevice::WriteOnly);
    QFile(QDir(out()).filePath(QStringLiteral("notes.txt"))).open(QIODevice::WriteOnly);
    QStringList filters;
    QString selectedFilter;
    bool listed = false;
    prompts.exportAnswers.push_back([&](TExportForm &form) {
        form.show();
        form.ComboBox1->setText(out());
        form.ListBox1->setCurrentRow(ExportHtml);
        QTest::mouseClick(form.RadioButton7, Qt::LeftButton, {}, QPoint(8, form.RadioButton7->height() / 2));
        // The button's click does not return until the modal chooser closes, so the code that
        // inspects the chooser is queued beforehand and runs in the chooser's own event loop.
        QTimer::singleShot(0, [&] {
            auto *chooser = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(chooser, nullptr);
            filters = chooser->nameFilters();
            selectedFilter = chooser->selectedNameFilter();
            auto *files = chooser->findChild<QListView *>(QStringLiteral("listView"));
            ASSERT_NE(files, nullptr);
            // Qt's file model reads the folder in the background, so the list may start empty. The
            // loop polls for up to 100 x 20 ms, two seconds, and checks on every pass that the
            // text file has not slipped in.
            for (int wait = 0; wait < 100 && !listed; ++wait) {
                QTest::qWait(20);
                for (int row = 0; row < files->model()->rowCount(files->rootIndex()); ++row) {
                    const QString name = files->model()->index(row, 0, files->rootIndex()).data().toString();
                    listed = listed || name == QStringLiteral("page.html");
                    EXPECT_NE(name, QStringLiteral("notes.txt"));
                }
            }
            // Closing the chooser ends its event loop and lets the click below return.
            chooser->reject();
        });
        QTest::mouseClick(form.MMButton1, Qt::LeftButton);
        // No request is returned, so this run exports nothing; only the chooser's filters and list
        // are of interest.
        return TExportFormAnswer { std::nullopt, form.remembered() };
    });
    trigger("qbaExportMultipleItems");
    EXPECT_TRUE(filters.contains(QStringLiteral("HTML Plain (*.htm *.html)"))) << filters.join('|').toStdString();
    EXPECT_EQ(selectedFilter, QStringLiteral("HTML Plain (*.htm *.html)"));
    EXPECT_TRUE(listed);
}

TEST_F(ExportWindowTest, ExportOutlineTreeAsksAboutTheFileItWouldReplaceByName)
{
    openEveryKind();
    const QString html = QDir(out()).filePath(QStringLiteral("tree.html"));
    ASSERT_TRUE(writeFileBytes(html, "old page"));
    // A name typed without extension gets the dialog's "txt"; the HTML type writes tree.html.
    const TFileChoice typed { QDir(out()).filePath(QStringLiteral("tree.txt")), 2 };
    prompts.files = { typed };
    prompts.answers = { mrNo };
    trigger("qbaSaveTreeAs");
    ASSERT_EQ(prompts.fileRequests.size(), 1u);
    // The chooser must not ask about overwriting itself: it knows only tree.txt, which is never
    // written. The command asks instead, once it has worked out the real name, tree.html.
    EXPECT_FALSE(prompts.fileRequests[0].confirmOverwrite);
    ASSERT_EQ(prompts.questions.size(), 1u);
    EXPECT_TRUE(prompts.questions[0].contains(QStringLiteral("tree.html"))) << prompts.questions[0].toStdString();
    // After No the old page is intact, and the typed name has not been created either.
    EXPECT_EQ(readFileBytes(html), QByteArray("old page"));
    EXPECT_FALSE(QFileInfo::exists(typed.fileName));

    prompts.files = { typed };
    prompts.answers = { mrYes };
    trigger("qbaSaveTreeAs");
    EXPECT_TRUE(readFileBytes(html).contains("<html>"));

    // The frameset asks about each of its two pages that exists.
    prompts.files = { TFileChoice { QDir(out()).filePath(QStringLiteral("tree")), 3 } };
    prompts.answers = { mrYes };
    trigger("qbaSaveTreeAs");
    // The list of questions grows over the whole test: one answered No, one answered Yes, and now
    // one for the frameset.
    EXPECT_EQ(prompts.questions.size(), 3u) << "tree_outline.html is new: only tree.html is asked about";
    EXPECT_TRUE(readFileBytes(html).contains("<frameset"));
    EXPECT_TRUE(QFileInfo::exists(QDir(out()).filePath(QStringLiteral("tree_outline.html"))));
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(ExportWindowTest, PrintPrintsTheChosenPagesAndSaysWhenPrintingCannotStart)
{
    openEveryKind();
    const QString pdf = testOutputPath(QStringLiteral("window-print-range.pdf"));
    QFile::remove(pdf);
    pdfPrinter(pdf);
    // Two answers for two commands: the first accepts pages 2 to 2, which is Beta's page, and the
    // second refuses, as Cancel does.
    prompts.printChoices = { { true, 2, 2 }, { false } };
    trigger("qbaPrintAll");
    const QStringList pages = pdfPages(pdf);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].simplified().startsWith(QStringLiteral("Beta - ")));
    // "Print..." asks first and prints nothing after Cancel.
    QFile::remove(pdf);
    trigger("qbaPrintCurrentItem");
    EXPECT_FALSE(QFileInfo::exists(pdf));

    // The folder does not exist, so the printer cannot open its output file. The dialog is
    // accepted, and the failure comes only when printing begins.
    pdfPrinter(path(QStringLiteral("no such folder/print.pdf")));
    prompts.printChoices = { {} };
    trigger("qbaPrintAll");
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.messages[0].startsWith(QStringLiteral("Printing could not start")));
}

TEST_F(ExportWindowTest, PreviewShowsTheJoinedPagesAndPrintsFromThere)
{
    openEveryKind();
    const QString pdf = testOutputPath(QStringLiteral("window-preview-page.pdf"));
    QFile::remove(pdf);
    pdfPrinter(pdf);
    prompts.printChoices = { {} };
    // The preview opens on page 1. The first command moves to page 2 and the second prints the
    // page on view, so the PDF must hold a single page, Beta's, although the preview holds at
    // least two.
    prompts.previewSteps.push_back([](TPrintPrev &preview) {
        EXPECT_GE(preview.pages().pageCount(), 2);
        EXPECT_EQ(preview.Label2()->text(), PrintPreviewModel::PageText(1, preview.pages().pageCount()));
        preview.command("TBItem4")->trigger();
        preview.command("TBItem12")->trigger();
    });
    trigger("qbaPrintPreviewAll");
    const QStringList pages = pdfPages(pdf);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].simplified().startsWith(QStringLiteral("Beta - ")));
}

TEST_F(ExportWindowTest, TheExportDialogRememberedPartlyOffTheScreenOpensWholeInsideTheWorkArea)
{
    openEveryKind();
    const QRect workArea = QGuiApplication::primaryScreen()->availableGeometry();
    prompts.exportAnswers.push_back([&](TExportForm &form) {
        form.show();
        // Puts the dialog's top left corner 40 pixels from the right edge and 30 from the bottom,
        // so most of it hangs outside. The position travels to the next opening in what the form
        // remembers.
        form.move(workArea.right() - 40, workArea.bottom() - 30);
        return TExportFormAnswer { std::nullopt, form.remembered() };
    });
    trigger("qbaExportMultipleItems");
    QRect shown;
    prompts.exportAnswers.push_back([&](TExportForm &form) {
        form.show();
        // The frame's rectangle is measured, not the client area, because the title bar and
        // borders must be inside the work area too.
        shown = form.frameGeometry();
        return TExportFormAnswer { std::nullopt, form.remembered() };
    });
    trigger("qbaExportMultipleItems");
    EXPECT_TRUE(workArea.contains(shown)) << shown.x() << "," << shown.y();
}

TEST_F(ExportWindowTest, TheMiddleButtonPansThePrintPreviewTowardsThePointer)
{
    // The test moves time forward itself with `tick`, so the number of panning steps is exact and
    // does not depend on how fast the machine runs.
    FakeClock clock;
    openEveryKind();
    prompts.previewSteps.push_back([&clock](TPrintPrev &preview) {
        preview.resize(500, 400);
        preview.show();
        preview.command("TBItem11")->trigger(); // 100 %: the page is larger than the view
        QWidget *pages = preview.rvpp()->viewport();
        QScrollBar *down = preview.rvpp()->verticalScrollBar();
        QScrollBar *across = preview.rvpp()->horizontalScrollBar();
        // The starting positions are read, not taken as zero, so the checks measure movement
        // alone.
        const int topBefore = down->value();
        const int leftBefore = across->value();
        const QPoint anchor(100, 100);
        sendMouse(*pages, QEvent::MouseButtonPress, anchor, Qt::MiddleButton, Qt::MiddleButton);
        // The pointer's distance from the press is the step per interval. An offset of 6 across
        // and 20 down over two intervals scrolls 12 across and 40 down.
        sendMouse(*pages, QEvent::MouseMove, anchor + QPoint(6, 20), Qt::NoButton, Qt::MiddleButton);
        clock.tick(MiddleButtonPanner::PanInterval * 2);
        EXPECT_EQ(down->value(), topBefore + 2 * 20);
        EXPECT_EQ(across->value(), leftBefore + 2 * 6);
        sendMouse(*pages, QEvent::MouseButtonRelease, anchor + QPoint(6, 20), Qt::MiddleButton, Qt::NoButton);
        // Two more intervals pass after the release; a panner still running would have moved
        // another 40.
        clock.tick(MiddleButtonPanner::PanInterval * 2);
        EXPECT_EQ(down->value(), topBefore + 2 * 20) << "panning ends with the release";
    });
    trigger("qbaPrintPreviewAll");
}

TEST_F(ExportWindowTest, PageSetupStoresMarginsTypedInInchesAsMillimetres)
{
    showWindow();
    prompts.pageSetupAnswers.push_back([](TPageSetupForm &form) {
        // The unit is switched before the text is typed, so the "1" is read as one inch. That is
        // 25.4 mm, kept as whole millimetres, and the next opening shows 25.
        form.rbInches->click();
        form.marginEdits[0]->setText(QStringLiteral("1"));
        return std::optional(form.values());
    });
    prompts.pageSetupAnswers.push_back([](TPageSetupForm &form) {
        EXPECT_EQ(form.marginEdits[0]->text(), QStringLiteral("25"));
        form.marginEdits[1]->setText(QStringLiteral("9"));
        // Returning nothing is a cancelled dialog. The 9 typed here must be dropped, so the third
        // opening still shows 20.
        return std::optional<TPageSetupValues>();
    });
    prompts.pageSetupAnswers.push_back([](TPageSetupForm &form) {
        EXPECT_EQ(form.marginEdits[1]->text(), QStringLiteral("20"));
        return std::optional<TPageSetupValues>();
    });
    for (int run = 0; run < 3; ++run)
        trigger("qbaPageSetup");
    // Shows that every queued answer was used; a dialog that failed to open would leave its checks
    // unrun without any other sign.
    EXPECT_TRUE(prompts.pageSetupAnswers.empty());
}

namespace {

// Looks through the nested children as well and compares the whole caption, so the "&" of the
// shortcut has to be given. Returns null when no button matches.
QPushButton *buttonCaptioned(QWidget &form, const QString &caption)
{
    for (QPushButton *button : form.findChildren<QPushButton *>())
        if (button->text() == caption)
            return button;
    return nullptr;
}

} // namespace

TEST_F(ExportWindowTest, AHeaderColourChosenInPageSetupPrintsInThatColour)
{
    openEveryKind();
    // Set before the dialog opens, since the samples are expected to carry the colour from the
    // moment they appear.
    window->programSettings().DefScribNoteBackColor = 0x00CCEEFF;
    const QColor red(200, 0, 0);
    prompts.pageSetupAnswers.push_back([&](TPageSetupForm &form) {
        form.show();
        EXPECT_EQ(form.header.sample->Color(), TColor(0x00CCEEFF)) << "the samples show the notes' background";
        EXPECT_EQ(form.footer.sample->Color(), TColor(0x00CCEEFF));
        // A click on the sample opens the font dialog.
        QTimer::singleShot(0, [] {
            auto *fonts = qobject_cast<QFontDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(fonts, nullptr);
            QFont larger = fonts->currentFont();
            larger.setPointSize(17);
            fonts->setCurrentFont(larger);
            fonts->accept();
        });
        QTest::mouseClick(form.header.sample, Qt::LeftButton);
        EXPECT_EQ(form.header.sample->font().pointSize(), 17);
        // Queued only after the font dialog has closed, so the active modal window it finds is the
        // colour dialog.
        QTimer::singleShot(0, [&red] {
            auto *colours = qobject_cast<QColorDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(colours, nullptr);
            colours->setCurrentColor(red);
            colours->accept();
        });
        QTest::mouseClick(form.header.colorButton, Qt::LeftButton);
        EXPECT_EQ(form.header.sample->palette().color(QPalette::WindowText), red);
        QTest::mouseClick(buttonCaptioned(form, QStringLiteral("&OK")), Qt::LeftButton);
        return form.result() == mrOk ? std::optional(form.values()) : std::nullopt;
    });
    trigger("qbaPageSetup");
    // The chosen colour and size reach the program settings only through the values returned on
    // OK; the print below then takes them from there.
    EXPECT_EQ(colorToQColor(TColor(window->programSettings().header_FontColor)), red);
    EXPECT_EQ(window->programSettings().header_FontSize, 17);

    const QString pdf = testOutputPath(QStringLiteral("window-red-header.pdf"));
    QFile::remove(pdf);
    pdfPrinter(pdf);
    prompts.printChoices = { {} };
    trigger("qbaPrintAll");
    const QImage page = pdfPageImage(pdf, 1, 100);
    ASSERT_FALSE(page.isNull());
    // The header stands above the top margin (20 mm: 79 dots at 100 dpi), the footer below the bottom one.
    const auto reddish = [&page](int top, int bottom) {
        // Counts the dots in a band of rows that are close to the chosen red of 200, 0, 0. Black
        // text fails on the red part, white paper on the green and blue, and so do the pale
        // blended edges of letters.
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QColor colour = page.pixelColor(x, y);
                count += colour.red() > 150 && colour.green() < 90 && colour.blue() < 90;
            }
        return count;
    };
    EXPECT_GT(reddish(0, 79), 20) << "the header's text is red";
    EXPECT_EQ(reddish(page.height() - 79, page.height()), 0) << "the footer keeps its black";
}

TEST_F(ExportWindowTest, PublishWritesTheEBookAfterSavingAndOkMarksChangedSettings)
{
    openEveryKind();
    const QString reader = QCoreApplication::applicationDirPath() + QStringLiteral("/data/qbreader");
    ASSERT_TRUE(QFileInfo(reader).isExecutable());
    // Leaves an unsaved edit, so the test can show that publishing saves first: afterwards the
    // document is unmodified, and the book is compared with the file on disk.
    typeIntoNote(QStringLiteral(" edited"));
    prompts.publishAnswers.push_back([&](TPublishEBookForm &form) {
        form.RzMultiEdit1->setText(out());
        form.RzMultiEdit4->setText(QStringLiteral("Every Kind Book"));
        form.MFButton1Click();
        EXPECT_EQ(form.Label20->text(), QStringLiteral("Publishing Complete"));
        return std::optional(form.values());
    });
    trigger("qbaPublishToEBook");
    EXPECT_TRUE(prompts.formMessages.empty());
    EXPECT_FALSE(window->IsModified());
    const QByteArray saved = readFileBytes(window->OpenFilename());
    const QByteArray program = readFileBytes(reader);
    const QByteArray book = readFileBytes(QDir(out()).filePath(QStringLiteral("Every Kind")));
    // The book is the reader program, then the saved document, then eight bytes: the program's
    // size as a little-endian 32-bit number and a four-byte mark. The size tells where in the file
    // the document begins.
    ASSERT_EQ(book.size(), program.size() + saved.size() + 8);
    EXPECT_TRUE(book.startsWith(program));
    EXPECT_EQ(book.mid(program.size(), saved.size()), saved);
    EXPECT_EQ(qFromLittleEndian<int32_t>(book.constData() + book.size() - 8), program.size());
    EXPECT_EQ(book.right(4), QByteArray("\x2E\x22\x6B\x3D"));
    EXPECT_EQ(document().PublicationSettings.Title(), QStringLiteral("Every Kind Book"));

    // OK with an unchanged dialog leaves the document as it was; a changed one marks it modified.
    prompts.publishAnswers.push_back([](TPublishEBookForm &form) { return std::optional(form.values()); });
    trigger("qbaPublishToEBook");
    EXPECT_FALSE(window->IsModified());
    prompts.publishAnswers.push_back([](TPublishEBookForm &form) {
        EXPECT_EQ(form.RzMultiEdit4->text(), QStringLiteral("Every Kind Book"));
        form.RzMultiEdit2->setText(QStringLiteral("Ann"));
        return std::optional(form.values());
    });
    trigger("qbaPublishToEBook");
    EXPECT_TRUE(window->IsModified());
}

TEST_F(ExportWindowTest, APublicationFileEqualsTheSavedFile)
{
    openEveryKind();
    prompts.publishAnswers.push_back([&](TPublishEBookForm &form) {
        form.RzMultiEdit1->setText(out());
        // Chooses the publication file in place of the standalone program, so the result has no
        // reader in front and no tail behind and must equal the saved file exactly.
        form.RadioButton8->click();
        form.MFButton1Click();
        EXPECT_EQ(form.Label27->text(), QStringLiteral("Quillbox Publication File"));
        // The file was already written by the click above, so leaving the dialog without values
        // does not undo the publishing.
        return std::optional<TPublishValues>();
    });
    trigger("qbaPublishToEBook");
    EXPECT_EQ(
        readFileBytes(QDir(out()).filePath(QStringLiteral("Every Kind.qbe"))), readFileBytes(window->OpenFilename()));
    // The kind is remembered in a static member that outlives the window, so it is set back for
    // tests that run later in the same process.
    TPublishCommand::PublicationKind = TPublishValues::StandaloneProgram;
}

// Under Xvfb: the eBook the window published starts as a reader showing the book's title.
TEST_F(ExportWindowTest, APublishedEBookStartsShowingItsTitleX11)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X display";
    openEveryKind();
    // The process id makes the title unlike that of any window left by another run, so the search
    // can find only this book.
    const QString title = QStringLiteral("Published Title %1").arg(QCoreApplication::applicationPid());
    prompts.publishAnswers.push_back([&](TPublishEBookForm &form) {
        form.RzMultiEdit1->setText(out());
        form.RzMultiEdit4->setText(title);
        form.MFButton1Click();
        return std::optional<TPublishValues>();
    });
    trigger("qbaPublishToEBook");
    const QString book = QDir(out()).filePath(QStringLiteral("Every Kind"));
    ASSERT_TRUE(TEBookTail::fileHasMagic(book));
    QProcess reader;
    reader.start(book, { QStringLiteral("-nosplash") });
    ASSERT_TRUE(reader.waitForStarted());
    bool shown = false;
    // The reader needs time to put up its window, so the search is repeated up to 50 times with
    // 200 ms between misses. A search that fails or finds nothing gives empty output and counts as
    // a miss.
    for (int attempt = 0; attempt < 50 && !shown; ++attempt) {
        QProcess search;
        search.start(QStringLiteral("xdotool"), { QStringLiteral("search"), QStringLiteral("--name"), title });
        search.waitForFinished(5000);
        shown = !search.readAllStandardOutput().trimmed().isEmpty();
        if (!shown)
            QThread::msleep(200);
    }
    EXPECT_TRUE(shown) << reader.readAllStandardError().toStdString();
    // Asks the reader to close and waits up to ten seconds; otherwise it might still be running
    // when the QProcess is destroyed, which kills it.
    reader.terminate();
    reader.waitForFinished(10000);
}
