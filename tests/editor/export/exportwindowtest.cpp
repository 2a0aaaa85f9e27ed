// The export, printing and publishing commands as the window wires them: the File menu, the dialogs they open
// and the files they write.
#include "dialogs/notesprint.h"
#include "dialogs/printpreviewmodel.h"
#include "document/ebooktail.h"
#include "editor/export/exportarea.h"
#include "editor/window/actionregistry.h"
#include "editor/window/windowframe.h"
#include "editortesthelpers.h"
#include "platform/clock/fakeclock.h"
#include "support/filebytes.h"
#include "support/pdftext.h"
#include "support/testoutput.h"
#include "ui/middlebuttonpanner.h"
#include "ui/mouseevents.h"
#include "ui/modalresult.h"
#include "ui/zarncombobox.h"
#include "ui/zarnedit.h"
#include "ui/zarnrvprintpreview.h"

#include <QDir>
#include <QScreen>
#include <QScrollBar>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QThread>
#include <QtEndian>

namespace {

class ExportWindowTest : public EditorWindowTest
{
protected:
    QString out() const
    {
        QDir().mkpath(path(QStringLiteral("out")));
        return path(QStringLiteral("out"));
    }

    TMainEditor &openEveryKind()
    {
        return openWindow(writeDataFile(QStringLiteral("Every Kind.qbx"), EditorFixture::everyKind()));
    }

    // The export dialog's answer: the folder, the format row and "All Content", then "&Export".
    void answerExport(const QString &folder, int row, std::function<void(TExportForm &)> more = {})
    {
        prompts.exportAnswers.push_back([=](TExportForm &form) {
            form.ComboBox1->setText(folder);
            form.ListBox1->setCurrentRow(row);
            form.RadioButton1->setChecked(true);
            if (more)
                more(form);
            form.MFButton1Click();
            return TExportFormAnswer { form.result() == mrOk ? std::optional(form.request()) : std::nullopt,
                form.remembered() };
        });
    }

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
    answerExport(out(), 1);
    trigger("qbaExportMultipleItems");
    for (const char *name : { "Alpha.rtf", "Beta.rtf", "Doodle.png", "Sketch.qbd" })
        EXPECT_TRUE(QFileInfo::exists(QDir(out()).filePath(QString::fromLatin1(name)))) << name;
    EXPECT_TRUE(readFileBytes(QDir(out()).filePath(QStringLiteral("Alpha.rtf"))).startsWith("{\\rtf"));
    EXPECT_EQ(readFileBytes(QDir(out()).filePath(QStringLiteral("Doodle.png"))), QByteArray("painting bytes"));
    EXPECT_TRUE(prompts.messages.empty());

    // The dialog opens again with what it remembered.
    const QString blocked = path(QStringLiteral("blocked"));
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
    EXPECT_FALSE(QFileInfo::exists(blocked + QStringLiteral("/Beta.html")));
}

TEST_F(ExportWindowTest, ExportOutlineTreeWritesTheChosenFormatBesideTheContent)
{
    openEveryKind();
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
    ASSERT_EQ(pages.size(), prompts.printPageCounts[0]);
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[0].simplified().startsWith(QStringLiteral("Alpha - "))) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Hello")));
    EXPECT_TRUE(pages[1].simplified().startsWith(QStringLiteral("Beta - ")));
    EXPECT_TRUE(pages[1].simplified().endsWith(QStringLiteral("Page: 2 of %1").arg(pages.size())));
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(ExportWindowTest, PrintPrintsTheChosenPagesAndSaysWhenPrintingCannotStart)
{
    openEveryKind();
    const QString pdf = testOutputPath(QStringLiteral("window-print-range.pdf"));
    QFile::remove(pdf);
    pdfPrinter(pdf);
    prompts.printChoices = { { true, 2, 2 }, { false } };
    trigger("qbaPrintAll");
    const QStringList pages = pdfPages(pdf);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].simplified().startsWith(QStringLiteral("Beta - ")));
    // "Print..." asks first and prints nothing after Cancel.
    QFile::remove(pdf);
    trigger("qbaPrintCurrentItem");
    EXPECT_FALSE(QFileInfo::exists(pdf));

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
        form.move(workArea.right() - 40, workArea.bottom() - 30);
        return TExportFormAnswer { std::nullopt, form.remembered() };
    });
    trigger("qbaExportMultipleItems");
    QRect shown;
    prompts.exportAnswers.push_back([&](TExportForm &form) {
        form.show();
        shown = form.frameGeometry();
        return TExportFormAnswer { std::nullopt, form.remembered() };
    });
    trigger("qbaExportMultipleItems");
    EXPECT_TRUE(workArea.contains(shown)) << shown.x() << "," << shown.y();
}

TEST_F(ExportWindowTest, TheMiddleButtonPansThePrintPreviewTowardsThePointer)
{
    FakeClock clock;
    openEveryKind();
    prompts.previewSteps.push_back([&clock](TPrintPrev &preview) {
        preview.resize(500, 400);
        preview.show();
        preview.command("TBItem11")->trigger(); // 100 %: the page is larger than the view
        QWidget *pages = preview.rvpp()->viewport();
        QScrollBar *down = preview.rvpp()->verticalScrollBar();
        QScrollBar *across = preview.rvpp()->horizontalScrollBar();
        const int topBefore = down->value();
        const int leftBefore = across->value();
        const QPoint anchor(100, 100);
        sendMouse(*pages, QEvent::MouseButtonPress, anchor, Qt::MiddleButton, Qt::MiddleButton);
        sendMouse(*pages, QEvent::MouseMove, anchor + QPoint(6, 20), Qt::NoButton, Qt::MiddleButton);
        clock.tick(MiddleButtonPanner::PanInterval * 2);
        EXPECT_EQ(down->value(), topBefore + 2 * 20);
        EXPECT_EQ(across->value(), leftBefore + 2 * 6);
        sendMouse(*pages, QEvent::MouseButtonRelease, anchor + QPoint(6, 20), Qt::MiddleButton, Qt::NoButton);
        clock.tick(MiddleButtonPanner::PanInterval * 2);
        EXPECT_EQ(down->value(), topBefore + 2 * 20) << "panning ends with the release";
    });
    trigger("qbaPrintPreviewAll");
}

TEST_F(ExportWindowTest, PageSetupStoresMarginsTypedInInchesAsMillimetres)
{
    showWindow();
    prompts.pageSetupAnswers.push_back([](TPageSetupForm &form) {
        form.rbInches->click();
        form.marginEdits[0]->setText(QStringLiteral("1"));
        return std::optional(form.values());
    });
    prompts.pageSetupAnswers.push_back([](TPageSetupForm &form) {
        EXPECT_EQ(form.marginEdits[0]->text(), QStringLiteral("25"));
        form.marginEdits[1]->setText(QStringLiteral("9"));
        return std::optional<TPageSetupValues>();
    });
    prompts.pageSetupAnswers.push_back([](TPageSetupForm &form) {
        EXPECT_EQ(form.marginEdits[1]->text(), QStringLiteral("20"));
        return std::optional<TPageSetupValues>();
    });
    for (int run = 0; run < 3; ++run)
        trigger("qbaPageSetup");
    EXPECT_TRUE(prompts.pageSetupAnswers.empty());
}

TEST_F(ExportWindowTest, PublishWritesTheEBookAfterSavingAndOkMarksChangedSettings)
{
    openEveryKind();
    const QString reader = QCoreApplication::applicationDirPath() + QStringLiteral("/data/qbreader");
    ASSERT_TRUE(QFileInfo(reader).isExecutable());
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
        form.RadioButton8->click();
        form.MFButton1Click();
        EXPECT_EQ(form.Label27->text(), QStringLiteral("Quillbox Publication File"));
        return std::optional<TPublishValues>();
    });
    trigger("qbaPublishToEBook");
    EXPECT_EQ(
        readFileBytes(QDir(out()).filePath(QStringLiteral("Every Kind.qbe"))), readFileBytes(window->OpenFilename()));
    TPublishCommand::PublicationKind = TPublishValues::StandaloneProgram;
}

// Under Xvfb: the eBook the window published starts as a reader showing the book's title.
TEST_F(ExportWindowTest, APublishedEBookStartsShowingItsTitleX11)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X display";
    openEveryKind();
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
    for (int attempt = 0; attempt < 50 && !shown; ++attempt) {
        QProcess search;
        search.start(QStringLiteral("xdotool"), { QStringLiteral("search"), QStringLiteral("--name"), title });
        search.waitForFinished(5000);
        shown = !search.readAllStandardOutput().trimmed().isEmpty();
        if (!shown)
            QThread::msleep(200);
    }
    EXPECT_TRUE(shown) << reader.readAllStandardError().toStdString();
    reader.terminate();
    reader.waitForFinished(10000);
}
