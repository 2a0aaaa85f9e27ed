// The "T&ools" menu chosen with the mouse in the editor window, each command answered in its own dialog: the word
// statistics of the note and of the joined items, the version check's three answers, and the clipboard tools.
#include "core/capture/asgscreencapture.h"
#include "core/capture/capturerectform.h"
#include "core/versioncheck/versioncheck.h"
#include "dialogs/paste/frmrvlist.h"
#include "dialogs/statistics/commonwords.h"
#include "dialogs/statistics/documentstatisticsform.h"
#include "editor/note/notepage.h"
#include "editor/spelling/spellchecker.h"
#include "editor/spelling/spellingarea.h"
#include "editor/window/windowframe.h"
#include "platform/programfolder/programfolder.h"
#include "platform/richtext/richviewedit.h"
#include "realdialogswindow.h"
#include "support/cannedhttpserver.h"
#include "support/filebytes.h"
#include "ui/tedynamess.h"
#include "ui/zarnbutton.h"
#include "windowdriving.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTcpServer>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>
#include <map>

namespace {

// Menu captions are matched with their ampersand, and the last test looks the same menu up under
// this very text.
const QStringList Tools { QStringLiteral("T&ools") };

// Stands in for the browser: QDesktopServices hands an address to a slot it finds by name, so this
// has to be a QObject with Q_OBJECT and a public slot taking a QUrl. Because the class is defined
// in a .cpp file, the .moc include at the end is needed too.
class OpenedAddresses : public QObject
{
    Q_OBJECT

public slots:
    // The name is passed as the string "open" to setUrlHandler, so a renamed slot would still
    // compile but would no longer be found when an address is opened.
    void open(const QUrl &url) { urls << url.toString(); }

public:
    QStringList urls;
};

// The value shown beside a caption of the statistics page.
QString countBeside(const TDocumentStatisticsForm &form, const QString &caption)
{
    // The captions stand in column 0 of a grid and their values in column 1. A grid cell can be
    // empty, so the item is tested before its widget is asked for.
    for (auto *grid : form.findChildren<QGridLayout *>())
        for (int row = 0; row < grid->rowCount(); ++row) {
            auto *label = grid->itemAtPosition(row, 0) ? qobject_cast<QLabel *>(grid->itemAtPosition(row, 0)->widget())
                                                       : nullptr;
            if (label && label->text() == caption && grid->itemAtPosition(row, 1))
                return qobject_cast<QLabel *>(grid->itemAtPosition(row, 1)->widget())->text();
        }
    // A caption that is not found gives a null string, which differs from the expected texts such
    // as "8 " and so fails the comparison in the caller.
    return {};
}

// Finds a button by its exact caption, ampersand included. Only visible buttons count, so one on a
// tab page that is not shown is not found: the page has to be brought up first.
QPushButton *buttonOf(const QWidget &dialog, const QString &caption)
{
    for (auto *button : dialog.findChildren<QPushButton *>())
        if (button->text() == caption && button->isVisible())
            return button;
    return nullptr;
}

void click(QWidget *widget)
{
    // Catches the nullptr of buttonOf. The ASSERT leaves only this function, so the test is marked
    // as failed but its caller goes on.
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// The words of the word list, top to bottom.
QStringList listedWords(TDocumentStatisticsForm &form)
{
    // Read through the model from row 0 down, so the result reflects the current sorting and the
    // hiding boxes.
    QStringList words;
    for (int row = 0; row < form.wordList().rowCount(); ++row)
        words << form.wordList().index(row, TWordListModel::WordColumn).data().toString();
    return words;
}

// The helpers here arm their handler first and the test chooses the menu command afterwards, since
// a modal dialog keeps the menu call from returning until something answers it.
class ToolsMenuWindowTest : public RealDialogsWindowTest
{
protected:
    // Replaces the whole note: Ctrl+A selects what is there and the first typed character
    // overwrites it, so the statistics see this text alone.
    void typeIntoNote(const QString &text)
    {
        RichViewEdit &note = *window->notePage()->rve();
        note.setFocus();
        QTest::keyClick(&note, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&note, text);
    }

    // Waits for the counting, then gives the dialog to the check and closes it with "&Close".
    void whenStatistics(std::function<void(TDocumentStatisticsForm &)> check)
    {
        // The check is captured by value because it runs after this function has returned. What
        // the check itself captures by reference has to live until the menu call is over.
        whenModal<TDocumentStatisticsForm>([check](TDocumentStatisticsForm &form) {
            // The title gets its "Contains: " once the counting is done. If that takes longer than
            // five seconds the check runs all the same, and its expectations report the failure.
            processEventsUntil([&form] { return form.windowTitle().startsWith(QStringLiteral("Contains: ")); }, 5000);
            check(form);
            // An ASSERT that fails inside the check leaves only the check, so the dialog is still
            // closed and the menu call can return.
            click(buttonOf(form, QStringLiteral("&Close")));
        });
    }

    // Writes the address into the program's settings, so it has to be called before the check is
    // chosen. The address goes in without a slash at its end, since the pages are appended with
    // their own.
    void pointVersionCheckAt(const QUrl &server)
    {
        ASSERT_TRUE(registry->openKey(QStringLiteral("Software\\Quillbox Pro 4"), true));
        registry->writeString(QString::fromLatin1(TVersionCheck::ServerSetting), server.toString());
        registry->closeKey();
    }
};

TEST_F(ToolsMenuWindowTest, WordCountAndStatisticsCountsTheTypedNoteAndWorksItsWordList)
{
    openRealWindow();
    typeIntoNote(QStringLiteral("The cat sat. The dog ran far away"));
    // The list of common words is read from the program folder and may or may not hold "the", so
    // the expectations about common words are worked out from it and not written down.
    const TCommonWords common = TCommonWords::fromProgramFolder();
    const bool commonList = common.contains(QStringLiteral("the"));
    bool seen = false;
    // The flag shows that the dialog really came up; without it the test would pass with none of
    // these expectations run.
    whenStatistics([&](TDocumentStatisticsForm &form) {
        seen = true;
        EXPECT_EQ(form.windowTitle(), form.statistics().caption());
        // The page puts a blank after each value, and the expected texts carry it. The text has 8
        // words; "The" occurs twice and is counted once among the unique ones, which leaves 7.
        EXPECT_EQ(countBeside(form, QStringLiteral("Total Word Count")), QStringLiteral("8 "));
        EXPECT_EQ(countBeside(form, QStringLiteral("Total Unique Words")), QStringLiteral("7 "));
        // Only the first sentence has its full stop, and the expected count is 1. The scores of
        // the Analysis group rest on the same figure.
        EXPECT_EQ(countBeside(form, QStringLiteral("Number of Sentences")), QStringLiteral("1 "));
        EXPECT_EQ(countBeside(form, QStringLiteral("Paragraphs")), QStringLiteral("1 "));
        EXPECT_FALSE(form.pbScan->isVisible()) << "the scan's bar is hidden at the end";

        // The second page has to be the current one before its buttons and boxes are used, as
        // buttonOf passes over hidden buttons.
        QTabBar *tabs = form.PageControl->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        ASSERT_EQ(form.PageControl->currentIndex(), 1);
        EXPECT_EQ(listedWords(form).value(0), QStringLiteral("the")) << "by count, the most first";
        const QModelIndex the = form.wordList().index(0, TWordListModel::WordColumn);
        // 2 of the 8 words are "the", hence 25.00 %.
        EXPECT_EQ(the.siblingAtColumn(TWordListModel::CountColumn).data().toString(), QStringLiteral("2 (25.00 %)"));
        // Red is expected exactly when the list holds "the"; with a list lacking it, any other
        // colour is right.
        EXPECT_EQ(the.data(Qt::ForegroundRole) == QVariant(QColor(Qt::red)), commonList) << "common words in red";

        // A click on "Word" sorts by the words; a second click reverses them.
        QHeaderView *header = form.vtWordList->header();
        // The header is a scroll area, so the click goes to its viewport. 20 pixels in from the
        // section's left edge, at half height, lands on the caption and not on a border that would
        // start a resize.
        const QPoint wordHeader(header->sectionViewportPosition(0) + 20, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, wordHeader);
        // The 7 unique words in lower case and ascending order; the filter and clipboard
        // expectations below build on this order.
        const QStringList sorted { "away", "cat", "dog", "far", "ran", "sat", "the" };
        QStringList uncommon;
        for (const QString &word : sorted)
            if (!common.contains(word))
                uncommon << word;
        EXPECT_EQ(listedWords(form), sorted);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, wordHeader);
        EXPECT_EQ(listedWords(form).value(0), QStringLiteral("the"));
        // A third click brings back the ascending order, which the rest of the check relies on.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, wordHeader);

        // What is left in the list while each box is ticked. Only "away" has more than one
        // syllable, and none of the words is misspelled, so the last box hides nothing.
        const struct
        {
            QCheckBox *box;
            QStringList listed;
        } filters[] = {
            { form.cbHideSingleSyllables, { "away" } },
            { form.cbHideCommonWords, uncommon },
            { form.cbHideMisspelled, sorted },
        };
        for (const auto &filter : filters) {
            SCOPED_TRACE(filter.box->text().toStdString());
            click(filter.box);
            EXPECT_EQ(listedWords(form), filter.listed);
            // Unticked again before the next box, so that the filters are tried one by one and do
            // not add up.
            click(filter.box);
            EXPECT_EQ(listedWords(form), sorted);
        }

        // Emptied first, so that a text found after the click could only have come from "Copy".
        QApplication::clipboard()->clear();
        click(buttonOf(form, QStringLiteral("Copy")));
        EXPECT_TRUE(QApplication::clipboard()->text().isEmpty()) << "nothing selected: nothing copied";
        click(buttonOf(form, QStringLiteral("Select All")));
        // One row for each of the 7 unique words. The selection stays for both copy buttons below.
        EXPECT_EQ(form.vtWordList->selectionModel()->selectedRows().size(), 7);
        click(buttonOf(form, QStringLiteral("Copy")));
        // "Copy" joins the words with blanks, "Copy as lines" with a carriage return and line
        // feed; both follow the order shown in the list.
        EXPECT_EQ(QApplication::clipboard()->text(), sorted.join(QLatin1Char(' ')));
        click(buttonOf(form, QStringLiteral("Copy as lines")));
        EXPECT_EQ(QApplication::clipboard()->text(), sorted.join(QStringLiteral("\r\n")));
    });
    chooseFromMenu(Tools, "qbaDocumentStatistics");
    EXPECT_TRUE(seen);
    EXPECT_FALSE(QApplication::activeModalWidget());
}

namespace {

// The bar beside a caption of the statistics' Analysis group.
QProgressBar *barBeside(const TDocumentStatisticsForm &form, const QString &caption)
{
    // Same search as countBeside, but the bar stands in column 2 of the caption's row. The caller
    // has to check for nullptr, which means that there is no such caption or no bar beside it.
    for (auto *grid : form.findChildren<QGridLayout *>())
        for (int row = 0; row < grid->rowCount(); ++row) {
            auto *label = grid->itemAtPosition(row, 0) ? qobject_cast<QLabel *>(grid->itemAtPosition(row, 0)->widget())
                                                       : nullptr;
            if (label && label->text() == caption && grid->itemAtPosition(row, 2))
                return qobject_cast<QProgressBar *>(grid->itemAtPosition(row, 2)->widget());
        }
    return nullptr;
}

} // namespace

// The Analysis group scores the typed text, each bar showing its score held to its own scale; the objects typed into
// the note (a Quick Bullet, a pasted picture, a line and a marked web address) are counted.
TEST_F(ToolsMenuWindowTest, TheStatisticsScoreTheTypedTextAndCountTheObjectsTypedIntoTheNote)
{
    openRealWindow();
    typeIntoNote(QStringLiteral("The cat sat. The dog ran far away"));
    // The captions of the group with the top of each bar's scale.
    const struct
    {
        const char *caption;
        int maximum;
    } scores[] = { { "Lexical Density", 100 }, { "Gunning-Fog Index", 22 }, { "Flesch-Kincaid grade level", 12 },
        { "Flesch Reading Ease", 100 } };
    bool seen = false;
    whenStatistics([&](TDocumentStatisticsForm &form) {
        seen = true;
        // 7 words of 8 are unique; 8 words a sentence and none of three syllables.
        EXPECT_EQ(countBeside(form, QStringLiteral("Lexical Density")), QStringLiteral("87.50 % "));
        // 0.4 times the sum of 8 words a sentence and 0 percent long words is 3.20.
        EXPECT_EQ(countBeside(form, QStringLiteral("Gunning-Fog Index")), QStringLiteral("3.20 "));
        for (const auto &score : scores) {
            SCOPED_TRACE(score.caption);
            QProgressBar *bar = barBeside(form, QString::fromLatin1(score.caption));
            ASSERT_NE(bar, nullptr);
            EXPECT_EQ(bar->maximum(), score.maximum);
            // Takes the number in front of the first blank, so "87.50 % " is read as 87.5 and
            // "3.20 " as 3.2.
            const double shown = countBeside(form, QString::fromLatin1(score.caption)).section(u' ', 0, 0).toDouble();
            // The bar shows whole numbers with the fraction cut off, not rounded: 87.50 gives 87
            // of 100, 3.20 gives 3 of 22. A score below zero leaves the bar at 0, one above the
            // scale fills it.
            EXPECT_EQ(bar->value(), int(std::clamp(std::trunc(shown), 0.0, double(score.maximum))));
        }
    });
    chooseFromMenu(Tools, "qbaDocumentStatistics");
    ASSERT_TRUE(seen);

    // The window is active again with its note focused, and its idle update has enabled the note's commands and
    // shown the Insert menu, as before the user's next key.
    RichViewEdit &note = *window->notePage()->rve();
    QApplication::setActiveWindow(window.get());
    note.setFocus();
    settle();
    // The picture that Ctrl+V pastes further down.
    QImage picture(12, 12, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QApplication::clipboard()->setImage(picture);
    // To the end of the note first, so that the objects follow the typed text and do not land
    // inside it.
    QTest::keyClick(&note, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(&note, Qt::Key_Return);
    // F11 puts in the Quick Bullet, which the statistics count as an image.
    QTest::keyClick(&note, Qt::Key_F11);
    QTest::keyClicks(&note, QStringLiteral(" see www.example.com"));
    QTest::keyClick(&note, Qt::Key_Return);
    QTest::keyClick(&note, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&note, Qt::Key_Return);
    // Ctrl+2 puts in the horizontal line, in a paragraph of its own after the picture.
    QTest::keyClick(&note, Qt::Key_2, Qt::ControlModifier);
    settle();
    // Run before the statistics are opened, since the address is to be counted as a marked one.
    // The ASSERT stops the test if the command could not be chosen.
    ASSERT_TRUE(WindowDriving::chooseCommand(*window, action("qbaScanAndMarkURLs")));
    // Still true from the first dialog; without the reset the last expectation would hold even if
    // the second never opened.
    seen = false;
    whenStatistics([&](TDocumentStatisticsForm &form) {
        seen = true;
        EXPECT_EQ(countBeside(form, QStringLiteral("Images")), QStringLiteral("2 ")) << "the bullet and the picture";
        EXPECT_EQ(countBeside(form, QStringLiteral("Horizontal Lines")), QStringLiteral("1 "));
        EXPECT_EQ(countBeside(form, QStringLiteral("Hyperlinks")), QStringLiteral("1 "));
    });
    chooseFromMenu(Tools, "qbaDocumentStatistics");
    EXPECT_TRUE(seen);
}

TEST_F(ToolsMenuWindowTest, AMisspelledWordTypedIntoTheNoteIsMarkedInTheStatisticsAndCanBeHidden)
{
    openRealWindow();
    // Without a dictionary no word can be found misspelled, so there is nothing to test.
    if (!window->spellingArea().checker().hasDictionary())
        GTEST_SKIP() << "no dictionary is installed";
    // "house" and "huose" use the same letters; the correct one shows that only the wrong one is
    // marked.
    typeIntoNote(QStringLiteral("This house is a huose"));
    // Each listed word and whether it is marked as misspelled.
    const auto marks = [](TDocumentStatisticsForm &form) {
        std::map<QString, bool> marked;
        TWordListModel &words = form.wordList();
        for (int row = 0; row < words.rowCount(); ++row) {
            const QModelIndex word = words.index(row, TWordListModel::WordColumn);
            // Misspelled words are blue in the list, where common ones are red.
            marked[word.data().toString()] = word.data(Qt::ForegroundRole) == QVariant(QColor(Qt::blue));
        }
        return marked;
    };
    // Copies taken while the dialog is open, before and after the box is ticked, and compared once
    // it has closed and its model can no longer be asked.
    std::map<QString, bool> shown, hidden;
    whenStatistics([&](TDocumentStatisticsForm &form) {
        QTabBar *tabs = form.PageControl->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        shown = marks(form);
        click(form.cbHideMisspelled);
        hidden = marks(form);
    });
    chooseFromMenu(Tools, "qbaDocumentStatistics");
    // Asked with count first, because operator[] would add a missing word to the map as false.
    ASSERT_EQ(shown.count(QStringLiteral("huose")), 1u);
    EXPECT_TRUE(shown[QStringLiteral("huose")]);
    EXPECT_FALSE(shown[QStringLiteral("house")]);
    EXPECT_EQ(hidden.count(QStringLiteral("huose")), 0u);
    // The correct word stays, so the box hides the misspelled words and not the whole list.
    EXPECT_EQ(hidden.count(QStringLiteral("house")), 1u);
}

TEST_F(ToolsMenuWindowTest, TheStatisticsOfEachScopeCountTheirItemsWithTheTypedChange)
{
    openRealWindow();
    // Alpha and Beta hold "Hello"; Beta is shown and gets " again" typed at its end, then "again" selected.
    RichViewEdit &note = *window->notePage()->rve();
    note.setFocus();
    QTest::keyClick(&note, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(&note, QStringLiteral(" again"));
    // Selects the last word backwards from the caret; the ASSERT below guards the selected text's
    // case, which would otherwise count something else.
    QTest::keyClick(&note, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(note.textCursor().selectedText(), QStringLiteral("again"));
    // Beta now reads "Hello again", 2 words; with Alpha's "Hello" that makes 3, and the selection
    // is 1. Were the typed change left out, the item scopes would give 1 and 2.
    const struct
    {
        const char *command;
        const char *words;
    } cases[] = {
        { "qbaDocumentStatistics", "2 " },
        { "qbaDocStatsCurrentItem", "2 " },
        { "qbaDocStatsAll", "3 " },
        { "qbaDocStatsSameLevel", "3 " },
        { "qbaDocStatsSelectedText", "1 " },
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.command);
        // Fresh for each command, so a dialog that never opened leaves it empty and fails the
        // comparison instead of repeating the previous count.
        QString counted;
        whenStatistics([&counted](TDocumentStatisticsForm &form) {
            counted = countBeside(form, QStringLiteral("Total Word Count"));
        });
        chooseFromMenu(Tools, testCase.command);
        EXPECT_EQ(counted, QString::fromLatin1(testCase.words));
    }
}

TEST_F(ToolsMenuWindowTest, CheckForUpdatesAnswersInItsBoxesAndGoesToTheDownloadPage)
{
    openRealWindow();
    OpenedAddresses opened;
    // From here on http addresses go to the recorder and no browser is started.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &opened, "open");
    // Has to equal the text the program compares the answer with; the third case shows that blanks
    // and a line end after it make no difference.
    const QString own = QStringLiteral("Quillbox Pro 4.3 (18 October 2005)");
    // The server's answer is kept in the program folder until the next check.
    const QString answerFile = QDir(ProgramFolder().overlayRoot()).filePath(QStringLiteral("tmp.$$$"));
    QDir().mkpath(ProgramFolder().overlayRoot());
    // Old content is there from the start, so the first case shows that even a refused connection
    // empties the file.
    ASSERT_TRUE(writeFileBytes(answerFile, "left over from an earlier check"));
    // The body of a 404 is dropped and reported as a connection error, while that of a 302 is
    // judged like that of a 200. An empty 200 differs from the own version too: the message then
    // names no version, and the download page is still offered.
    const struct
    {
        const char *what;
        QByteArray response; // empty: the server refuses the connection
        const char *button; // the button clicked in the box
        QString message;
        bool opensDownloadPage;
        QByteArray kept; // the answer file afterwards
    } cases[] = {
        { "refused", {}, "&OK", TVersionCheck::connectionErrorText(), false, "" },
        { "not found", CannedHttpServer::response("404 Not Found", "Quillbox Pro 4.4"), "&OK",
            TVersionCheck::connectionErrorText(), false, "" },
        { "the same, with blanks after", CannedHttpServer::response("200 OK", own.toLatin1() + "  \r\n"), "&OK",
            TVersionCheck::noNewVersionText(), false, own.toLatin1() + "  \r\n" },
        { "another, cancelled", CannedHttpServer::response("200 OK", "Quillbox Pro 4.4"), "&Cancel",
            TVersionCheck::differentVersionText(QStringLiteral("Quillbox Pro 4.4")), false, "Quillbox Pro 4.4" },
        { "another, moved", CannedHttpServer::response("302 Found", "Quillbox Pro 4.4"), "&Go to Update",
            TVersionCheck::differentVersionText(QStringLiteral("Quillbox Pro 4.4")), true, "Quillbox Pro 4.4" },
        { "empty", CannedHttpServer::response("200 OK", ""), "&Go to Update",
            TVersionCheck::differentVersionText(QString()), true, "" },
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.what);
        CannedHttpServer server;
        QUrl base = server.base();
        if (testCase.response.isEmpty()) {
            // Listening on port 0 lets the system pick a free port. The server is gone at the end
            // of this block, so nobody listens on that port when the check connects to it.
            QTcpServer closed;
            ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
            base = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort()));
        } else {
            server.respond("/checkversion.php?gapp=QBP&gver=4.3", testCase.response);
        }
        pointVersionCheckAt(base);
        opened.urls.clear();
        QString shown;
        bool answered = false;
        // Armed before the command is chosen. The 15 seconds leave time for the connection, and
        // the wait after the menu call is a second longer so that it does not give up first.
        whenModal<TteDynaMess>(
            [&](TteDynaMess &box) {
                shown = box.MessageLabel->text();
                answered = true;
                click(buttonOf(box, QString::fromLatin1(testCase.button)));
            },
            15000);
        chooseFromMenu(Tools, "qbaCheckForUpdates");
        ASSERT_TRUE(processEventsUntil([&answered] { return answered; }, 16000));
        // The flag is set before the button is clicked, so one more round of events lets the
        // click's consequences, such as opening the page, come through.
        QCoreApplication::processEvents();
        EXPECT_EQ(shown, testCase.message);
        // The whole list is compared: exactly one address when the download is chosen, none
        // otherwise.
        EXPECT_EQ(opened.urls,
            testCase.opensDownloadPage ? QStringList { base.toString() + QStringLiteral("/quillboxpro_download.php") }
                                       : QStringList());
        // Asked separately, as an empty file and a missing one could both read as no bytes.
        EXPECT_TRUE(QFileInfo::exists(answerFile));
        EXPECT_EQ(readFileBytes(answerFile), testCase.kept);
    }
    // Unset while the recorder still exists, since Qt would go on calling it for later addresses.
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
}

// An answer file that cannot be made (a folder of that name stands there) ends the check with a box naming it,
// before the server is asked.
TEST_F(ToolsMenuWindowTest, CheckForUpdatesWhoseAnswerFileCannotBeMadeSaysWhichFileAndAsksNoServer)
{
    openRealWindow();
    const QString answerFile = QDir(ProgramFolder().overlayRoot()).filePath(QStringLiteral("tmp.$$$"));
    // An earlier check may have left a file there, and a folder of the same name could not be made
    // beside it.
    QFile::remove(answerFile);
    // The inner folder keeps the outer one from being empty, so it cannot be removed as an empty
    // folder either.
    ASSERT_TRUE(QDir().mkpath(answerFile + QStringLiteral("/inside")));
    CannedHttpServer server;
    // The server stands ready with another version, so a request would be answered and recorded;
    // the empty lastRequest then really means that none was sent.
    server.respond("/checkversion.php?gapp=QBP&gver=4.3", CannedHttpServer::response("200 OK", "Quillbox Pro 4.4"));
    pointVersionCheckAt(server.base());
    QString shown;
    bool answered = false;
    whenModal<TteDynaMess>([&](TteDynaMess &box) {
        shown = box.MessageLabel->text();
        answered = true;
        click(buttonOf(box, QStringLiteral("&OK")));
    });
    chooseFromMenu(Tools, "qbaCheckForUpdates");
    EXPECT_TRUE(processEventsUntil([&answered] { return answered; }, 10000));
    EXPECT_TRUE(shown.contains(QStringLiteral("\"%1\"").arg(answerFile))) << shown.toStdString();
    EXPECT_TRUE(server.lastRequest.isEmpty()) << "no request was sent";
    // Takes the folder away again, so that a later check can make its file under this name.
    EXPECT_TRUE(QDir(answerFile).removeRecursively());
}

// On an X display: a click on the frozen screen without a drag, and an area one pixel wide, capture nothing worth
// pasting: the clipboard stays empty, no Paste-As dialog opens and the note is unchanged.
TEST_F(ToolsMenuWindowTest, ACaptureOfNoAreaOrOfOnePixelsWidthPastesNothingX11)
{
    if (!TASGScreenCapture::canGrabScreen())
        GTEST_SKIP() << "capturing needs an X display";
    openRealWindow();
    // The first goes from a point to the same point, the second from x 50 to 51 and y 40 to 120:
    // high enough, but without usable width.
    const struct
    {
        const char *what;
        QPoint from, to;
    } cases[] = { { "a click without a drag", { 50, 40 }, { 50, 40 } }, { "one pixel wide", { 50, 40 }, { 51, 120 } } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QApplication::clipboard()->clear();
        RichViewEdit &note = *window->notePage()->rve();
        // The saved form of the note, compared byte by byte at the end to show that nothing was
        // pasted.
        const QByteArray before = note.saveRvf();
        bool dragged = false;
        // Two steps: the box is answered with "&Capture", and only then is the handler for the
        // capture form armed, which presses, moves and releases the mouse.
        whenModal<TteDynaMess>([&](TteDynaMess &box) {
            click(buttonOf(box, QStringLiteral("&Capture")));
            whenModal<TCaptureRectForm>([&](TCaptureRectForm &form) {
                dragged = true;
                QTest::mousePress(&form, Qt::LeftButton, {}, c.from);
                QTest::mouseMove(&form, c.to);
                QTest::mouseRelease(&form, Qt::LeftButton, {}, c.to);
            });
        });
        QStringList opened;
        // No dialog is expected here, so a timer looks for one every 10 ms. Should Paste As open
        // after all, it is noted and rejected, and the test fails instead of hanging in it.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&opened] {
            if (auto *paste = qobject_cast<TfrmRVList *>(QApplication::activeModalWidget())) {
                opened << QStringLiteral("Paste As");
                paste->reject();
            }
        });
        watch.start(10);
        chooseFromMenu(Tools, "qbaCaptureAreaOfScreen");
        // The window is minimized for the capture; its return marks the end, and only then is it
        // worth looking at the clipboard and the note.
        processEventsUntil([this] { return !window->isMinimized(); }, 3000);
        watch.stop();
        // Proves that the capture form came up and was dragged on; otherwise the empty clipboard
        // would say nothing.
        EXPECT_TRUE(dragged);
        EXPECT_TRUE(opened.isEmpty());
        EXPECT_FALSE(QApplication::clipboard()->mimeData()->hasImage());
        EXPECT_EQ(note.saveRvf(), before);
    }
}

TEST_F(ToolsMenuWindowTest, CopyFilenameAndOutlineIdPutsTheCommandLineOfTheShownItemOnTheClipboard)
{
    openRealWindow();
    QApplication::clipboard()->clear();
    chooseFromMenu(Tools, "tbiCopyFilenameAndId");
    // The file's path in quotes, so that blanks in it do not split the command line, then the id
    // of the shown item, here 3.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("\"%1\" -id 3").arg(path(QStringLiteral("tools.qbx"))));
}

// The maker's other programs are registered under the settings store's maker key; the program here is a script
// that leaves a file behind when it runs.
TEST_F(ToolsMenuWindowTest, TheMakersOtherProgramsStartFromTheToolsMenuAndOneThatVanishedIsNamed)
{
    // The script creates this file when it runs, which is how the test learns that the program was
    // started.
    const QString marker = path(QStringLiteral("started"));
    const QString program = writeFile(QStringLiteral("reader.sh"), "#!/bin/sh\necho run > '" + marker.toUtf8() + "'\n");
    // A file has to be marked as executable for the system to start it as a program.
    ASSERT_TRUE(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const auto registerProgram
        = [](Registry &store, const QString &key, const QString &executable, const QString &name, const char *version) {
              ASSERT_TRUE(store.openKey(QStringLiteral("\\Software\\Zarn\\") + key, true));
              store.writeString(QStringLiteral("Executable"), executable);
              // For an empty name the value is not written at all, so the nameless program has no
              // DisplayName rather than a blank one.
              if (!name.isEmpty())
                  store.writeString(QStringLiteral("DisplayName"), name);
              store.writeString(QStringLiteral("AppVersion"), QString::fromLatin1(version));
              store.closeKey();
          };
    // Registered through the callback that is handed the store, not after the window is open, so
    // that the Tools menu has its entries when it is read below.
    openRealWindow([&](Registry &store) {
        registerProgram(store, QStringLiteral("Reader"), program, QStringLiteral("Quillbox Reader"), "2.1");
        // The running test's own executable stands for the program itself.
        registerProgram(store, QStringLiteral("Self"), QCoreApplication::applicationFilePath(),
            QStringLiteral("This Program"), "4");
        registerProgram(store, QStringLiteral("Nameless"), program, QString(), "1");
    });
    QStringList entries;
    for (QAction *entry : window->frame().menu(QStringLiteral("T&ools"))->actions())
        entries << entry->text();
    // The entry is the display name and the version with a blank between them.
    EXPECT_TRUE(entries.contains(QStringLiteral("Quillbox Reader 2.1")));
    EXPECT_FALSE(entries.contains(QStringLiteral("This Program 4"))) << "this very program gets no entry";
    // The nameless program shares its executable with the reader, so a second entry under the
    // reader's name would show here.
    EXPECT_EQ(entries.filter(QStringLiteral("Quillbox Reader")).size(), 1) << "nor one without a name";

    chooseFromMenu(Tools, QStringLiteral("Quillbox Reader 2.1"));
    // The script runs in a process of its own, so its file can appear well after the menu call has
    // returned.
    EXPECT_TRUE(processEventsUntil([&marker] { return QFile::exists(marker); }, 10000)) << "the program ran";

    // The menu keeps its entry while the file behind it goes, so choosing it again leads to the
    // message.
    ASSERT_TRUE(QFile::remove(program));
    QString shown;
    whenModal<TteDynaMess>([&shown](TteDynaMess &box) {
        shown = box.MessageLabel->text();
        // Clicks the first of the box's buttons that is shown, and only that one, as it answers
        // the box. If none is shown the box is rejected, so that the menu call returns in either
        // case.
        for (TzarnButton *button : { box.Button2, box.MMButton1, box.Button3 })
            if (button->isVisible()) {
                click(button);
                return;
            }
        box.reject();
    });
    chooseFromMenu(Tools, QStringLiteral("Quillbox Reader 2.1"));
    EXPECT_EQ(shown, QStringLiteral("Quillbox Reader 2.1 is no longer at the installed location: ") + program);
}

} // namespace

#include "toolsmenuwindowtest.moc"
