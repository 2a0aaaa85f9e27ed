// The "T&ools" menu in the editor window: word statistics of the note and of joined items, screen capture into
// the note, backups, the version check's messages, and the settings saved to and restored from their file.
#include "editor/tools/toolsarea.h"
#include "core/settings/settingstransfer.h"
#include "core/versioncheck/versioncheck.h"
#include "dialogs/paste/pastekinds.h"
#include "dialogs/statistics/documentstatistics.h"
#include "dialogs/statistics/documentstatisticsform.h"
#include "editor/note/notepage.h"
#include "editor/spelling/spellchecker.h"
#include "editor/tools/statisticssource.h"
#include "editor/window/windowframe.h"
#include "editor/window/windowprompts.h"
#include "pagecontent/pageobjects/annotationobject.h"
#include "platform/richtext/richviewedit.h"
#include "support/cannedhttpserver.h"
#include "support/eventwaiting.h"
#include "toolstestwindow.h"
#include "ui/tedynamess.h"
#include "ui/zarnbevel.h"
#include "ui/zarnbutton.h"
#include "windowdriving.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QDesktopServices>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <map>

namespace {

// Counts the words of an input directly, without a form. The tests with canned prompts receive the
// gathered input and no finished count, so an expected number here checks the gathering of the
// text and the counting together.
int wordsOf(const TStatisticsInput &input)
{
    TDocumentStatistics statistics;
    statistics.compute(input);
    return statistics.counts().words;
}

// The index of a position belongs to the list in that same position, so the kind has to be asked
// of position.list and not of the document. The callback returns true for each item and so does
// not end the walk itself.
int picturesIn(const RichDocument &document)
{
    int pictures = 0;
    document.walk(RichWalkDirection::Forward, [&pictures](const RichItemPosition &position) {
        pictures += position.list->kind(position.index) == RichItemKind::Picture ? 1 : 0;
        return true;
    });
    return pictures;
}

QImage solid(int width, int height, QColor color)
{
    // A QImage made from a size and a format has uninitialised pixels. The fill gives them a known
    // colour, without which encoded bytes could differ from run to run.
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// Builds one document with text, a link, a picture, a break, a control and a bullet, then compares
// what the source gathers from it. It needs no window, since the source takes a plain
// RichDocument.
TEST(StatisticsSource, TakesTheTextItemsAndCountsTheObjects)
{
    RichViewEdit editor;
    // The link style starts as a copy of style 0 and is appended, so it becomes style 1, the
    // number passed to applyTextStyle below. That holds because the document begins with one
    // style, which the expected total of 2 confirms.
    TFontInfo link = editor.richDocument().style().TextStyles.value(0);
    link.Jump = true;
    // With the flag off in the copy, one of the two styles is Unicode. The expected 2 styles and 1
    // Unicode style then show that the two counts are kept apart.
    link.Unicode = false;
    editor.richDocument().style().TextStyles.append(link);
    editor.insertText(QStringLiteral("One two. Three "));
    editor.applyTextStyle(1);
    editor.insertText(QStringLiteral("link"), QStringLiteral("http://example.invalid"));
    editor.applyTextStyle(0);
    // The picture has a class name but no bytes. It is still expected in the image count, so
    // counting goes by the item and does not depend on image data.
    RichPicture picture;
    picture.className = QStringLiteral("TPNGObject");
    editor.insertPicture(picture);
    // The line break comes straight after the picture. In the expected text "link" is followed
    // directly by it, so the picture leaves no character or space behind.
    editor.insertText(QStringLiteral("\r\nSecond line"));
    editor.insertBreak();
    editor.insertControl(std::make_shared<AnnotationObject>(), QStringLiteral("note1"), 10, 16);
    editor.insertBullet(QStringLiteral("ImageListNotesEditor"), 0);

    const TStatisticsInput input = StatisticsSource::inputOf(editor.richDocument());
    // Just the start of the text is compared, which leaves open what the break, the annotation and
    // the bullet add after "Second line".
    EXPECT_TRUE(input.text.startsWith(QStringLiteral("One two. Three link\r\nSecond line")))
        << input.text.toStdString();
    // U+FFFC is the object replacement character, which Qt puts into a text document where an
    // embedded object stands. Left in the text, it could be taken for part of a word.
    EXPECT_FALSE(input.text.contains(QChar(0xFFFC)));
    EXPECT_EQ(input.images, 2); // the picture and the bullet
    EXPECT_EQ(input.horizontalLines, 1);
    EXPECT_EQ(input.hyperlinks, 1);
    // The annotation goes in as a control but has a count of its own, so the count of other
    // objects has to stay 0.
    EXPECT_EQ(input.annotations, 1);
    EXPECT_EQ(input.otherObjects, 0);
    EXPECT_EQ(input.totalStyles, 2);
    EXPECT_EQ(input.unicodeStyles, 1);
}

TEST_F(ToolsWindowTest, TheNoteStatisticsCountTheShownNoteInAnyScript)
{
    openControllerWindow();
    RichViewEdit &note = *window->notePage()->rve();
    note.selectAll();
    // Everything was selected before, so this replaces the note's text and leaves exactly three
    // words. They are Cyrillic, so splitting by Latin letters alone would find none.
    note.insertText(QStringLiteral("Привет мир. Снова"));
    trigger("qbaDocumentStatistics");
    ASSERT_EQ(prompts.statistics.size(), 1u);
    EXPECT_EQ(prompts.statistics[0].text, QStringLiteral("Привет мир. Снова"));
    EXPECT_EQ(wordsOf(prompts.statistics[0]), 3);
}

// The typed word has not been saved by the test. Beta's count of 2 therefore comes out right only
// if the shown note is stored before the items are read; without that, Beta would give 1 and the
// joined scopes 2 instead of 3.
TEST_F(ToolsWindowTest, StatisticsOfItemsJoinTheirScopeWithTheShownNoteStoredFirst)
{
    openControllerWindow();
    RichViewEdit &note = *window->notePage()->rve();
    // The caret has to be at the end. Typed in front of "Hello", the text would run together as
    // "againHello" and count as one word.
    note.moveCursor(QTextCursor::End);
    note.insertText(QStringLiteral(" again"));
    // Alpha and Beta hold "Hello"; Beta is focused and has just been typed into.
    const struct
    {
        const char *command;
        int words;
    } cases[] = {
        { "qbaDocStatsCurrentItem", 2 },
        { "qbaDocStatsAll", 3 },
        { "qbaDocStatsSameLevel", 3 },
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.command);
        // The prompts collect their inputs over the whole test, so they are emptied for each
        // command. The size of 1 below then speaks of this command alone.
        prompts.statistics.clear();
        trigger(testCase.command);
        ASSERT_EQ(prompts.statistics.size(), 1u);
        EXPECT_EQ(wordsOf(prompts.statistics[0]), testCase.words);
    }
}

// Walks through each point at which a capture can end: the question declined, the capture
// cancelled, the Paste-As dialog cancelled, or a kind chosen. A picture is expected from the
// bitmap and PNG choices and none from plain text.
TEST_F(ToolsWindowTest, ACaptureGoesIntoTheNoteOnlyWhenConfirmedAndChosenAsAPicture)
{
    const struct
    {
        const char *what;
        ModalResult answer;
        // The outer optional says whether the step is reached, the inner one what it gives back.
        // std::nullopt thus means no capture at all, while an empty std::optional<QImage> is a
        // capture that was started and then cancelled.
        std::optional<std::optional<QImage>> capture; // none: the capture is not started
        // Nested like the capture: an empty inner value is a Paste-As dialog that was shown and
        // cancelled.
        std::optional<std::optional<TPasteAsChoice>> pasteAs; // none: the Paste-As dialog is not shown
        int pictures;
        bool pictureBefore = false; // the clipboard held a picture before
    } cases[] = {
        { "declined", mrNo, std::nullopt, std::nullopt, 0 },
        { "cancelled, the clipboard empty", mrYes, std::optional<QImage>(), std::nullopt, 0 },
        { "cancelled, what the clipboard held pasted", mrYes, std::optional<QImage>(), TPasteAsChoice { pkPng }, 1,
            true },
        { "taken, and the dialog cancelled", mrYes, solid(4, 3, Qt::red), std::optional<TPasteAsChoice>(), 0 },
        { "taken as text", mrYes, solid(4, 3, Qt::red), TPasteAsChoice { pkPlainText }, 0 },
        { "taken as a bitmap", mrYes, solid(4, 3, Qt::red), TPasteAsChoice { pkBitmap }, 1 },
        { "taken as PNG", mrYes, solid(4, 3, Qt::red), TPasteAsChoice { pkPng }, 1 },
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.what);
        // A window is opened for each case, so a picture from the case before does not enter the
        // count or the modified state.
        openControllerWindow();
        // The clipboard belongs to the whole application and outlives the window. A picture left
        // there by an earlier case would change the cancelled ones, where the clipboard's own
        // content decides whether something is pasted.
        QGuiApplication::clipboard()->clear();
        if (testCase.pictureBefore)
            QGuiApplication::clipboard()->setImage(solid(3, 3, Qt::yellow));
        prompts.answers = { testCase.answer };
        // An answer is queued just for the steps the case should reach. The checks for empty
        // queues after the command then prove that those steps really took their answers.
        if (testCase.capture)
            prompts.captures = { *testCase.capture };
        if (testCase.pasteAs)
            prompts.pasteChoices = { *testCase.pasteAs };
        trigger("qbaCaptureAreaOfScreen");
        EXPECT_TRUE(prompts.captures.empty());
        EXPECT_TRUE(prompts.pasteChoices.empty());
        // The questions are not cleared between the cases, so the last one is the one this case
        // asked.
        EXPECT_EQ(prompts.questions.back(), TToolsArea::captureQuestion());
        EXPECT_EQ(prompts.questionButtons.back(),
            (QStringList { QStringLiteral("&Capture"), QStringLiteral("Do &Not Capture"), QStringLiteral("&Cancel") }));
        EXPECT_EQ(picturesIn(window->notePage()->rve()->richDocument()), testCase.pictures);
        // Holds for each outcome, the declined and cancelled ones too: the user gets the window
        // back.
        EXPECT_FALSE(window->isMinimized());
        // A case that inserts nothing must not mark the document as changed either, or closing it
        // would ask to save for no reason.
        EXPECT_EQ(window->IsModified(), testCase.pictures > 0);
    }
}

// Runs the real Paste-As dialog in place of a canned choice, picks JPEG by keyboard, types a
// quality and compares the stored bytes with the same image encoded at that quality.
TEST_F(ToolsWindowTest, ACaptureChosenAsJpegInThePasteAsDialogTakesItsQuality)
{
    openControllerWindow();
    const QImage captured = solid(40, 30, Qt::darkGreen);
    prompts.answers = { mrYes };
    prompts.captures = { captured };
    QStringList offered;
    bool progressive = false;
    prompts.pasteAsDialog = [&](const TPasteAsRequest &request) {
        // The dialog is modal and blocks the call below until it closes. The timer is therefore
        // set first and fires inside the dialog's own event loop, where the form is the active
        // modal widget.
        QTimer::singleShot(0, [&] {
            auto *form = qobject_cast<TfrmRVList *>(QApplication::activeModalWidget());
            ASSERT_NE(form, nullptr);
            for (const TPasteKindRow &row : form->rows())
                offered << row.label;
            form->vst->setFocus();
            // The search for the JPEG row stops after five presses. If the row is not reached, the
            // check that follows fails, and the loop cannot run on without end.
            for (int press = 0; press < 5 && form->ChosenKind() != pkJpeg; ++press)
                QTest::keyClick(form->vst, Qt::Key_Down);
            ASSERT_EQ(form->ChosenKind(), pkJpeg);
            form->speQuality->setFocus();
            // Ctrl+A selects the present value so that the typed 40 replaces it. Without it the
            // digits would be added to the old number.
            QTest::keyClick(form->speQuality, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(form->speQuality, QStringLiteral("40"));
            // Read while the form still exists. The expected bytes below must be encoded with the
            // same flag, or they would differ even at the same quality.
            progressive = form->progressive();
            QTest::mouseClick(form->btnOk, Qt::LeftButton);
        });
        return TWindowPrompts(window.get()).askPasteKind(request);
    };
    trigger("qbaCaptureAreaOfScreen");
    EXPECT_TRUE(offered.contains(QStringLiteral("Bitmap Image")));
    EXPECT_TRUE(offered.contains(QStringLiteral("JPG Image")));
    EXPECT_TRUE(offered.contains(QStringLiteral("PNG Image")));
    std::vector<RichPicture> pictures;
    window->notePage()->rve()->richDocument().walk(RichWalkDirection::Forward, [&](const RichItemPosition &position) {
        if (position.list->kind(position.index) == RichItemKind::Picture)
            pictures.push_back(position.list->object(position.index)->picture);
        return true;
    });
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].className, QStringLiteral("TJPEGImage"));
    // Equal bytes show that the typed 40 reached the encoder and that the picture was not encoded
    // a second time on its way into the note. A failed encoding gives an empty array here, and the
    // size check on the next line keeps two empty arrays from passing.
    EXPECT_EQ(pictures[0].bytes, TPasteKinds::encodePicture(captured, pkJpeg, 40, progressive).value_or(QByteArray()));
    EXPECT_EQ(QImage::fromData(pictures[0].bytes).size(), captured.size());
}

TEST_F(ToolsWindowTest, ACaptureWhileMinimisedLeavesTheWindowMinimised)
{
    openControllerWindow();
    window->showMinimized();
    // The change of window state is handled through events. They are run here so that the command
    // finds the window already minimised.
    QCoreApplication::processEvents();
    prompts.answers = { mrYes };
    prompts.captures = { solid(2, 2, Qt::blue) };
    prompts.pasteChoices = { TPasteAsChoice { pkPng } };
    window->toolsArea().qbaCaptureAreaOfScreenExecute();
    EXPECT_TRUE(window->isMinimized());
    EXPECT_EQ(picturesIn(window->notePage()->rve()->richDocument()), 1);
}

// Uses a window without the test's prompts, so the question appears in its real box, where the
// layout can be measured.
TEST_F(ToolsWindowTest, TheCaptureQuestionShowsAllItsLines)
{
    const QString fileName = writeDataFile(QStringLiteral("asking.qbx"), EditorFixture::everyKind());
    window = std::make_unique<TMainEditor>(settings); // asking on screen
    window->show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(window->OpenFile(fileName));
    settle();
    // The checks sit in a callback. Without this flag the test would pass even if no box ever
    // opened.
    bool seen = false;
    QTimer::singleShot(0, [&seen] {
        auto *box = qobject_cast<TteDynaMess *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        const QLabel *message = box->MessageLabel;
        EXPECT_EQ(message->text(), TToolsArea::captureQuestion());
        // heightForWidth gives the height the wrapped text needs at the label's present width. A
        // lower label would cut off its last lines.
        EXPECT_GE(message->height(), message->heightForWidth(message->width()));
        // The label must end above the bevel line and the button inside the box, so a label that
        // grew to fit its text without moving the rest would fail here.
        EXPECT_LE(message->geometry().bottom(), box->BevelLine->y());
        EXPECT_LE(box->Button2->geometry().bottom(), box->height());
        seen = true;
        // The click closes the modal box. Until then the trigger call below does not return.
        QTest::mouseClick(box->MMButton1, Qt::LeftButton);
    });
    trigger("qbaCaptureAreaOfScreen");
    EXPECT_TRUE(seen);
}

TEST_F(ToolsWindowTest, AStatisticsRunMarksTheMisspelledWordsOfTheNote)
{
    openControllerWindow();
    // The marks depend on a dictionary on the machine. Without one no word could be known as
    // misspelled, so the test is skipped and does not fail.
    if (!window->spellingArea().checker().hasDictionary())
        GTEST_SKIP() << "no dictionary is installed";
    RichViewEdit &note = *window->notePage()->rve();
    note.selectAll();
    note.setFocus();
    QTest::keyClicks(&note, QStringLiteral("This house is a huose"));
    bool seen = false;
    // Passes the input and the spell check the command supplied on to the real dialog, so the
    // marks come from the window's own checker and not from one made by the test.
    prompts.statisticsDialog = [&](const TStatisticsInput &input, const TWordTable::SpellCheck &spellCheck) {
        QTimer::singleShot(0, [&] {
            auto *form = qobject_cast<TDocumentStatisticsForm *>(QApplication::activeModalWidget());
            ASSERT_NE(form, nullptr);
            // The count is not taken as ready when the form appears. The typed sentence has five
            // words, so reaching 5 means the whole text has been counted; the wait gives up after
            // 5 seconds.
            ASSERT_TRUE(processEventsUntil([form] { return form->statistics().counts().words == 5; }, 5000));
            // Maps each listed word to whether it is drawn in blue. It is read anew at each call,
            // because the check box clicked below changes the rows.
            const auto marks = [form] {
                std::map<QString, bool> marked;
                TWordListModel &words = form->wordList();
                for (int row = 0; row < words.rowCount(); ++row) {
                    const QModelIndex word = words.index(row, TWordListModel::WordColumn);
                    marked[word.data().toString()] = word.data(Qt::ForegroundRole) == QVariant(QColor(Qt::blue));
                }
                return marked;
            };
            // The presence of the word is checked apart from its mark, because the map's
            // operator[] adds an absent word as false. A missing "house" would look unmarked too,
            // which is why its count is checked at the end.
            EXPECT_EQ(marks().count(QStringLiteral("huose")), 1u);
            EXPECT_TRUE(marks()[QStringLiteral("huose")]);
            EXPECT_FALSE(marks()[QStringLiteral("house")]);
            QTest::mouseClick(form->cbHideMisspelled, Qt::LeftButton);
            EXPECT_EQ(marks().count(QStringLiteral("huose")), 0u);
            EXPECT_EQ(marks().count(QStringLiteral("house")), 1u);
            seen = true;
            // Closes the form so that showStatistics, and with it the command, can return.
            form->reject();
        });
        TWindowPrompts(window.get()).showStatistics(input, spellCheck);
    };
    trigger("qbaDocumentStatistics");
    EXPECT_TRUE(seen);
}

// Both cases use the same window, so their order matters: once text has been typed, the document
// stays changed and the "saved" case could no longer be tested.
TEST_F(ToolsWindowTest, ABackupSaysThatUnsavedChangesAreNotInTheArchive)
{
    openControllerWindow();
    const struct
    {
        const char *what;
        bool typed;
        std::vector<QString> messages;
    } cases[] = {
        { "saved", false, {} },
        { "changed", true, { TToolsArea::unsavedChangesNote(window->OpenFilename()) } },
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.what);
        if (testCase.typed) {
            window->notePage()->rve()->setFocus();
            QTest::keyClicks(window->notePage()->rve(), QStringLiteral("more"));
        }
        prompts.messages.clear();
        prompts.backupResults = { mrOk };
        trigger("actBackupFiles");
        // The whole list is compared, so the saved document must give no message and the changed
        // one exactly one, which names the open file.
        EXPECT_EQ(prompts.messages, testCase.messages);
    }
}

// Here the window is shown without a document. Commands that work on a note or on the settings
// store must be disabled, while the version check needs neither and stays available.
TEST_F(ToolsWindowTest, TheNoteCommandsNeedAShownNoteAndTheSettingsCommandsTheSettingsStore)
{
    showWindow();
    // The enabled and visible states are worked out in updateActions. It is called by hand so that
    // the checks do not depend on when the window would next do so.
    window->updateActions();
    for (const char *name : { "qbaDocumentStatistics", "qbaCaptureAreaOfScreen", "actBackupFiles", "tbiSaveSettings",
             "tbiRestoreSettings", "qbaMacroRecord", "qbaMacroPlayLast" })
        EXPECT_FALSE(action(name).isEnabled()) << name;
    EXPECT_TRUE(action("qbaCheckForUpdates").isEnabled());
    EXPECT_FALSE(action("tbiSaveSettings").isVisible());
    EXPECT_FALSE(action("tbiRestoreSettings").isVisible());
}

TEST_F(ToolsWindowTest, TheBackupClosesTheWindowOnlyWhenItAsksToExit)
{
    openControllerWindow();
    // With mrOk the backup is finished and the window stays; with mrYes, further down, the dialog
    // asks the program to exit.
    prompts.backupResults = { mrOk };
    trigger("actBackupFiles");
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(prompts.backupSources.size(), 1u);
    // The program's data folder, else the open document's folder.
    if (!prompts.backupSources[0].endsWith(QStringLiteral("/Data")))
        EXPECT_EQ(prompts.backupSources[0], QFileInfo(window->OpenFilename()).absolutePath() + QLatin1Char('/'));
    prompts.backupResults = { mrYes };
    trigger("actBackupFiles");
    // Runs the waiting events, so a close that goes through the event loop has happened before the
    // check.
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->isVisible());
}

// Hands each result straight to showVersionResult, so no server is involved and just the choice of
// message, question and opened page is tested.
TEST_F(ToolsWindowTest, EachVersionCheckResultGivesItsMessage)
{
    openControllerWindow();
    // Worked out from the server the tools area itself uses, so the expected page follows the
    // setting and is not written out in the test.
    const QString download = TVersionCheck(window->toolsArea().versionServer()).downloadPageUrl().toString();
    const struct
    {
        const char *what;
        TVersionCheckResult result;
        // Without a value the result must be told in a plain message. With one it must be put as a
        // question, and this is the button that answers it.
        std::optional<ModalResult> answer;
        QString message;
        QStringList opened;
    } cases[] = {
        { "no answer", { TVersionCheckResult::ConnectionError, {} }, std::nullopt, TVersionCheck::connectionErrorText(),
            {} },
        { "the same version", { TVersionCheckResult::NoNewVersion, {} }, std::nullopt,
            TVersionCheck::noNewVersionText(), {} },
        { "another, declined", { TVersionCheckResult::DifferentVersion, QStringLiteral("Quillbox Pro 4.4") }, mrNo,
            TVersionCheck::differentVersionText(QStringLiteral("Quillbox Pro 4.4")), {} },
        { "another, to the download page",
            { TVersionCheckResult::DifferentVersion, QStringLiteral("Quillbox Pro 4.4") }, mrYes,
            TVersionCheck::differentVersionText(QStringLiteral("Quillbox Pro 4.4")), { download } },
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.what);
        prompts.messages.clear();
        prompts.questions.clear();
        prompts.openedAddresses.clear();
        if (testCase.answer)
            prompts.answers = { *testCase.answer };
        window->toolsArea().showVersionResult(testCase.result);
        const std::vector<QString> &shown = testCase.answer ? prompts.questions : prompts.messages;
        EXPECT_EQ(shown, std::vector<QString> { testCase.message });
        // The declined case expects an empty list, so the download page may open after mrYes
        // alone.
        EXPECT_EQ(QStringList(prompts.openedAddresses.begin(), prompts.openedAddresses.end()), testCase.opened);
    }
}

TEST_F(ToolsWindowTest, TheVersionCheckAsksTheServerOfTheSetting)
{
    openControllerWindow();
    // Port 0 lets the system choose a free port. Its number has to be read before close, as a
    // server that no longer listens reports 0.
    QTcpServer closed; // a port that was free a moment ago and refuses now
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closed.serverPort();
    closed.close();
    // The setting is written after the window was opened. The check must therefore read the
    // address when the command runs and not keep one from the start.
    ASSERT_TRUE(registry->openKey(QStringLiteral("Software\\Quillbox Pro 4"), true));
    registry->writeString(
        QString::fromLatin1(TVersionCheck::ServerSetting), QStringLiteral("http://127.0.0.1:%1").arg(port));
    registry->closeKey();
    trigger("qbaCheckForUpdates");
    // The command returns while the request is still under way, so the action can be seen disabled
    // here. It must be enabled again after the message, or a failed check would block later ones.
    window->updateActions();
    EXPECT_FALSE(action("qbaCheckForUpdates").isEnabled()) << "one check at a time";
    ASSERT_TRUE(processEventsUntil([this] { return !prompts.messages.empty(); }, 10000));
    EXPECT_EQ(prompts.messages, std::vector<QString> { TVersionCheck::connectionErrorText() });
    window->updateActions();
    EXPECT_TRUE(action("qbaCheckForUpdates").isEnabled());
}

// A page that was fetched but holds just a line break is not a connection error. It counts as a
// different version with an empty name, and so leads to the question and to no message.
TEST_F(ToolsWindowTest, AnEmptyAnswerOfTheServerOffersTheDifferentVersion)
{
    openControllerWindow();
    CannedHttpServer server;
    // The canned answer belongs to this exact path and query, so the test also fixes the program
    // code and version number the check sends.
    server.respond("/checkversion.php?gapp=QBP&gver=4.3", CannedHttpServer::response("200 OK", "\r\n"));
    ASSERT_TRUE(registry->openKey(QStringLiteral("Software\\Quillbox Pro 4"), true));
    registry->writeString(QString::fromLatin1(TVersionCheck::ServerSetting), server.base().toString());
    registry->closeKey();
    prompts.answers = { mrNo };
    trigger("qbaCheckForUpdates");
    ASSERT_TRUE(processEventsUntil([this] { return !prompts.questions.empty(); }, 10000));
    EXPECT_EQ(prompts.questions, std::vector<QString> { TVersionCheck::differentVersionText(QString()) });
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(ToolsWindowTest, RestoredSettingsAreTakenAtOnceAndADamagedFileChangesNothing)
{
    openControllerWindow();
    // This value goes into the file. The test later sets the opposite, so that it can tell a
    // restored setting from one that was left alone.
    controller->settings().ShowMacroPlayConfirm = false;
    window->toolsArea().saveSettingsExecute(); // hidden in the menu, as it always was
    const QString saved = window->toolsArea().settingsFileName();
    ASSERT_TRUE(QFile::exists(saved));
    EXPECT_EQ(prompts.messageKinds.back(), TMessageKind::Information);

    controller->settings().ShowMacroPlayConfirm = true;
    // The opposite value is written to the settings store as well. A false read after the restore
    // can then have come from the saved file alone.
    controller->SaveSettings();
    prompts.answers = { mrYes };
    window->toolsArea().restoreSettingsExecute();
    // Read from the running controller without opening the window again, which is what taking the
    // settings at once means.
    EXPECT_FALSE(controller->settings().ShowMacroPlayConfirm);
    EXPECT_EQ(prompts.messageKinds.back(), TMessageKind::Information);

    QFile damaged(saved);
    // Opening with WriteOnly alone empties the file, so nothing of the valid settings remains in
    // front of the damaged text.
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a settings file");
    damaged.close();
    // Set to true once more because the restore above turned it to false. It has to keep this
    // value after the failed restore.
    controller->settings().ShowMacroPlayConfirm = true;
    prompts.answers = { mrYes };
    window->toolsArea().restoreSettingsExecute();
    EXPECT_EQ(prompts.messageKinds.back(), TMessageKind::Error);
    EXPECT_TRUE(controller->settings().ShowMacroPlayConfirm);

    prompts.answers = { mrNo };
    // The messages add up over the test, so the number before the declined restore is kept for
    // comparison. An unchanged number means neither success nor failure was reported.
    const size_t messages = prompts.messages.size();
    window->toolsArea().restoreSettingsExecute();
    EXPECT_EQ(prompts.messages.size(), messages) << "declined: nothing is read";
}

// The path stands in quotes so that a folder name with spaces stays one argument; the number after
// -id is that of the item shown when the file opens.
TEST_F(ToolsWindowTest, CopyingTheFileNameAndIdGivesTheCommandLineThatReopensTheItem)
{
    openControllerWindow();
    trigger("tbiCopyFilenameAndId");
    EXPECT_EQ(
        QGuiApplication::clipboard()->text(), QStringLiteral("\"%1\" -id 3").arg(path(QStringLiteral("tools.qbx"))));
}

// Compares the visible captions as one list, so their order counts as well as their presence.
// Hidden entries, such as the one for saving the settings, and separators are left out first.
TEST_F(ToolsWindowTest, TheToolsMenuHoldsTheToolsAndTheMacroSubmenu)
{
    openControllerWindow();
    QMenu *tools = window->frame().menu(QStringLiteral("T&ools"));
    ASSERT_NE(tools, nullptr);
    QStringList captions;
    for (QAction *item : tools->actions())
        if (!item->isSeparator() && item->isVisible())
            captions << item->text();
    EXPECT_EQ(captions,
        (QStringList { "Word Count and Statistics...", "Selected Outline Item...", "All Outline Items...",
            "Items on Same Level...", "Word Count Stats for Selected Text...", "Capture Area of Screen...",
            "Insert Image from URL...", "Download Files from Selected Hyperlinks...", "Backup Files to ZIP Archive",
            "Macro", "Files Explorer", "Edit Flag Markers", "Settings and Preferences",
            "Copy Filename and Outline Id to clipboard", "Check For Quillbox Pro Updates" }))
        << captions.join(QStringLiteral(" | ")).toStdString();
}

} // namespace

namespace {

// Gives a real encoded picture of 5 by 4 pixels. The buffer writes into the byte array itself, so
// the array is complete when save returns.
QByteArray pngOf(QColor color)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    solid(5, 4, color).save(&buffer, "PNG");
    return bytes;
}

// The picture items of the note, by their stored file names.
QStringList pictureNames(const RichDocument &document)
{
    QStringList names;
    // The names come in document order, so a test can compare them with an expected list directly.
    document.walk(RichWalkDirection::Forward, [&names](const RichItemPosition &position) {
        if (position.list->kind(position.index) == RichItemKind::Picture)
            names << position.list->object(position.index)->picture.fileName;
        return true;
    });
    return names;
}

// The extension follows the picture's class and not its stored name: photo.gif held as a
// TJPEGImage becomes photo.jpg. Just the last extension is replaced, so archive.tar.gz gives
// archive.tar.gif. Folders are cut off at either kind of slash, a question mark is dropped because
// file names may not hold it on Windows, and an empty name becomes "Image".
TEST(PictureNames, TheSaveDialogProposesTheStoredNameWithTheFormatsExtension)
{
    const struct
    {
        const char *fileName;
        const char *className;
        const char *proposed;
    } cases[] = {
        { "", "TPNGObject", "Image.png" },
        { "", "TJPEGImage", "Image.jpg" },
        { "http://e.com/pics/photo.gif", "TJPEGImage", "photo.jpg" },
        { "http://e.com/get?id=7", "TPNGObject", "getid=7.png" },
        { "C:\\pics\\holiday.bmp", "TBitmap", "holiday.bmp" },
        { "archive.tar.gz", "TGIFImage", "archive.tar.gif" },
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.fileName);
        RichPicture picture;
        picture.fileName = QString::fromLatin1(entry.fileName);
        picture.className = QString::fromLatin1(entry.className);
        EXPECT_EQ(TToolsArea::proposedPictureName(picture), QString::fromLatin1(entry.proposed));
    }
}

TEST_F(ToolsWindowTest, InsertImageFromUrlInsertsTheDownloadedPictureNamedByItsAddress)
{
    const QString address = QStringLiteral("http://e.invalid/pics/red.png");
    // The file is put in place beforehand and the canned download dialog returns its path, so
    // nothing is fetched over the network.
    const QString downloaded = path(QStringLiteral("red.png"));
    QFile file(downloaded);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pngOf(Qt::red));
    file.close();
    // Has the name of a picture but the content of a web page, as a server's error page might. The
    // command has to judge the file by its bytes.
    const QString notAPicture = path(QStringLiteral("page.png"));
    QFile text(notAPicture);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("<html>not found</html>");
    text.close();
    const struct
    {
        const char *what;
        // A cancelled box and an empty address are different values here, but both must end
        // quietly, without a dialog or a message.
        std::optional<QString> typed; // none: the address box is cancelled
        // Has three states: no dialog, a dialog that was closed (empty inner optional), and a
        // dialog that ended with a path. An empty path means nothing was saved, which is reported,
        // while closing the dialog is the user's choice and is not.
        std::optional<std::optional<QString>> dialog; // none: the download dialog is not opened
        QStringList pictures;
        bool message;
    } cases[] = {
        { "address box cancelled", std::nullopt, std::nullopt, {}, false },
        { "empty address", QString(), std::nullopt, {}, false },
        { "download dialog closed", address, std::optional<QString>(), {}, false },
        { "nothing saved", address, QString(), {}, true },
        { "saved file is no picture", address, notAPicture, {}, true },
        { "picture saved", address, downloaded, { address }, false },
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.what);
        openControllerWindow();
        prompts.downloadRequests.clear();
        prompts.messages.clear();
        prompts.imageUrls = { testCase.typed };
        if (testCase.dialog)
            prompts.downloadResults = { *testCase.dialog };
        trigger("qbaInsertImageFromURL");
        // An empty queue shows that the dialog was opened in each case that queued a result for
        // it.
        EXPECT_TRUE(prompts.downloadResults.empty());
        // The picture must carry the web address as its name, not the path of the local file its
        // bytes were read from.
        EXPECT_EQ(pictureNames(window->notePage()->rve()->richDocument()), testCase.pictures);
        EXPECT_EQ(!prompts.messages.empty(), testCase.message);
        if (testCase.dialog) {
            ASSERT_EQ(prompts.downloadRequests.size(), 1u);
            EXPECT_EQ(prompts.downloadRequests[0].addresses, QStringList { address });
            // Inserting a picture asks for an automatic download, unlike the command for selected
            // addresses, whose test expects false here.
            EXPECT_TRUE(prompts.downloadRequests[0].automatic);
            EXPECT_TRUE(prompts.downloadRequests[0].cacheFolder.endsWith(QStringLiteral("/downloadcache")));
        }
    }
    // The picture just inserted is at the caret: it proposes its address next time.
    prompts.imageUrls = { std::nullopt };
    // The window of the last case is still open with its picture. The box is cancelled this time,
    // but the address it proposed has been recorded.
    trigger("qbaInsertImageFromURL");
    EXPECT_EQ(prompts.imageUrlProposals.back(), address);
}

TEST_F(ToolsWindowTest, DownloadingFromTheSelectionHandsItsLinesToTheDialog)
{
    openControllerWindow();
    RichViewEdit &note = *window->notePage()->rve();
    note.selectAll();
    // The text holds an empty line and an address with spaces around it. The expected list has two
    // entries, so empty lines are dropped and the others trimmed.
    note.insertText(QStringLiteral("http://e.invalid/a.zip\r\n\r\n  http://e.invalid/b.pdf  "));
    note.selectAll();
    prompts.downloadResults = { std::nullopt };
    window->toolsArea().qbaDownloadFromURLsExecute();
    ASSERT_EQ(prompts.downloadRequests.size(), 1u);
    EXPECT_EQ(prompts.downloadRequests[0].addresses,
        (QStringList { QStringLiteral("http://e.invalid/a.zip"), QStringLiteral("http://e.invalid/b.pdf") }));
    EXPECT_FALSE(prompts.downloadRequests[0].automatic);

    // Moving the caret removes the selection. The second call must then give a message, and the
    // number of download requests stays at 1.
    note.moveCursor(QTextCursor::End);
    window->toolsArea().qbaDownloadFromURLsExecute();
    EXPECT_EQ(prompts.downloadRequests.size(), 1u) << "nothing selected: no dialog";
    EXPECT_EQ(prompts.messages.size(), 1u);
}

TEST_F(ToolsWindowTest, SaveSelectedImageIsOfferedAtAPictureAndWritesItsOwnBytes)
{
    openControllerWindow();
    RichViewEdit &note = *window->notePage()->rve();
    note.moveCursor(QTextCursor::End);
    window->updateActions();
    // With the caret in plain text the command is hidden, not merely disabled; it appears once a
    // picture stands at the caret.
    EXPECT_FALSE(action("actSaveSelectedImageAs").isVisible());
    RichPicture picture;
    picture.className = QStringLiteral("TPNGObject");
    picture.bytes = pngOf(Qt::green);
    note.insertPicture(picture);
    // The caret now stands right behind the picture, which is enough for the picture to count as
    // the selected one.
    note.moveCursor(QTextCursor::End);
    window->updateActions();
    EXPECT_TRUE(action("actSaveSelectedImageAs").isVisible());

    const QString target = path(QStringLiteral("saved.png"));
    prompts.files = { TFileChoice { target, 1 } };
    trigger("actSaveSelectedImageAs");
    ASSERT_EQ(prompts.fileRequests.size(), 1u);
    EXPECT_TRUE(prompts.fileRequests[0].save);
    EXPECT_EQ(prompts.fileRequests[0].title, QStringLiteral("Zarn Quillbox Pro - Save Image"));
    EXPECT_EQ(prompts.fileRequests[0].proposedName, QStringLiteral("Image.png"));
    EXPECT_EQ(prompts.fileRequests[0].defaultExtension, QStringLiteral("png"));
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The file must equal the stored bytes. Encoding the picture anew could change them even
    // though the format stays the same.
    EXPECT_EQ(saved.readAll(), picture.bytes);

    // The folder does not exist, so the file cannot be opened for writing, and the failure has to
    // reach the user as a message.
    prompts.files = { TFileChoice { path(QStringLiteral("no/such/folder/x.png")), 1 } };
    trigger("actSaveSelectedImageAs");
    EXPECT_EQ(prompts.messages.size(), 1u) << "a failed save says so";
}

} // namespace

namespace {

// The words the word list shows, in its order.
QStringList shownWords(TDocumentStatisticsForm &form)
{
    QStringList words;
    // Read from the list's model, so hidden words are absent here and the order is the one in
    // which the rows are sorted at the moment.
    TWordListModel &list = form.wordList();
    for (int row = 0; row < list.rowCount(); ++row)
        words << list.index(row, TWordListModel::WordColumn).data().toString();
    return words;
}

// The caption is passed with its ampersand where it has one, as in "&Close". If no button is
// found, the assertion ends just this helper; the caller records the failure and goes on.
void clickButtonCaptioned(QWidget &dialog, const QString &caption)
{
    QAbstractButton *button = WindowDriving::buttonCaptioned(dialog, caption);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

// Drives the real form from the menu to its buttons. The steps build on one another: each filter
// narrows the list left by the one before, and the copies are made from what remains.
TEST_F(ToolsWindowTest, TheStatisticsFromTheToolsMenuCountHideSortAndCopyTheWords)
{
    openControllerWindow(true);
    RichViewEdit &note = *window->notePage()->rve();
    note.setFocus();
    note.selectAll();
    QTest::keyClicks(&note, QStringLiteral("The cat sat. The cat ran far away quickly."));
    QStringList copied;
    // The handler is set up before the menu entry is chosen, because the form is modal and the
    // choice does not return until it is closed.
    WindowDriving::whenModal<TDocumentStatisticsForm>([&](TDocumentStatisticsForm &form) {
        ASSERT_TRUE(processEventsUntil([&form] { return form.statistics().counts().words == 9; }, 5000));
        EXPECT_EQ(form.statistics().counts().sentences, 1) << "the last full stop ends no sentence";
        EXPECT_TRUE(form.windowTitle().startsWith(QStringLiteral("Contains: "))) << form.windowTitle().toStdString();
        QTabBar *tabs = form.PageControl->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        EXPECT_EQ(form.PageControl->currentIndex(), 1);
        // "the" and "cat" occur twice each and the other words once. The order of two equally
        // frequent words is not fixed, so the pair is sorted before it is compared; "The" is
        // listed in small letters.
        QStringList frequent = shownWords(form).mid(0, 2);
        frequent.sort();
        EXPECT_EQ(frequent, QStringList({ QStringLiteral("cat"), QStringLiteral("the") }))
            << "the most frequent words first";
        QTest::mouseClick(form.cbHideCommonWords, Qt::LeftButton);
        EXPECT_FALSE(shownWords(form).contains(QStringLiteral("the")));
        // "the" is already hidden. This also removes cat, sat, ran and far, and leaves the two
        // words with more than one syllable.
        QTest::mouseClick(form.cbHideSingleSyllables, Qt::LeftButton);
        QStringList left = shownWords(form);
        left.sort();
        EXPECT_EQ(left, QStringList({ QStringLiteral("away"), QStringLiteral("quickly") }));
        // A click on the Word column's header sorts by the words.
        QHeaderView *header = form.vtWordList->header();
        // A header view receives its mouse events in its viewport. The point lies 5 pixels inside
        // the Word column, found by its position so that the widths of the other columns do not
        // matter.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(TWordListModel::WordColumn) + 5, header->height() / 2));
        const QStringList sorted = shownWords(form);
        EXPECT_TRUE(sorted == left || sorted == QStringList({ left[1], left[0] }));
        // The copies take the selected words, so both remaining words are selected first. "Copy"
        // then joins them with a space and "Copy as lines" with a line break.
        clickButtonCaptioned(form, QStringLiteral("Select All"));
        clickButtonCaptioned(form, QStringLiteral("Copy"));
        copied << QGuiApplication::clipboard()->text();
        clickButtonCaptioned(form, QStringLiteral("Copy as lines"));
        copied << QGuiApplication::clipboard()->text();
        clickButtonCaptioned(form, QStringLiteral("&Close"));
    });
    ASSERT_TRUE(WindowDriving::chooseFromMenu(
        *window, { QStringLiteral("T&ools"), QStringLiteral("Word Count and Statistics...") }));
    // The texts are gathered in the handler. If it ended early there would be fewer than two, and
    // the indexing below would go out of range.
    ASSERT_EQ(copied.size(), 2);
    EXPECT_TRUE(copied[0] == QStringLiteral("away quickly") || copied[0] == QStringLiteral("quickly away"))
        << copied[0].toStdString();
    EXPECT_TRUE(copied[1] == QStringLiteral("away\r\nquickly") || copied[1] == QStringLiteral("quickly\r\naway"))
        << copied[1].toStdString();
}

TEST_F(ToolsWindowTest, EachStatisticsScopeOfTheToolsMenuCountsItsItems)
{
    openControllerWindow(true);
    RichViewEdit &note = *window->notePage()->rve();
    note.setFocus();
    note.selectAll();
    QTest::keyClicks(&note, QStringLiteral("The cat sat. The cat ran far away quickly."));
    // "quickly." selected: the selected text's count takes only it.
    for (int press = 0; press < 8; ++press)
        QTest::keyClick(&note, Qt::Key_Left, Qt::ShiftModifier);
    const struct
    {
        const char *caption;
        int words; // Alpha holds "Hello"
    } cases[] = {
        { "Word Count and Statistics...", 9 },
        { "Selected Outline Item...", 9 },
        { "All Outline Items...", 10 },
        { "Items on Same Level...", 10 },
        { "Word Count Stats for Selected Text...", 1 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caption);
        // A value no count can have, so a form that never opened cannot pass as a result.
        int counted = -1;
        WindowDriving::whenModal<TDocumentStatisticsForm>([&counted](TDocumentStatisticsForm &form) {
            // Waits for any count, not for the expected one, so a wrong number is reported as such
            // below. If nothing is counted in time, the 0 fails there.
            processEventsUntil([&form] { return form.statistics().counts().words > 0; }, 5000);
            counted = form.statistics().counts().words;
            clickButtonCaptioned(form, QStringLiteral("&Close"));
        });
        ASSERT_TRUE(
            WindowDriving::chooseFromMenu(*window, { QStringLiteral("T&ools"), QString::fromLatin1(c.caption) }));
        EXPECT_EQ(counted, c.words);
        // The selection is made once, before the loop, and has to last until the selected-text
        // case at the end. The focus goes back to the note before the next command.
        note.setFocus();
    }
}

namespace {

// Takes the web addresses the program hands to the desktop, instead of a browser.
class OpenedAddresses : public QObject
{
    Q_OBJECT

public:
    OpenedAddresses()
    {
        // Handlers are registered per scheme, so http and https each need one. Qt calls the slot
        // by the name given here, so renaming open without changing this text would break the
        // link.
        for (const char *scheme : { "http", "https" })
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    // The handlers apply to the whole process. They are taken back here so that later tests do not
    // find this object in the way.
    ~OpenedAddresses() override
    {
        for (const char *scheme : { "http", "https" })
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    QStringList addresses;

public slots:
    void open(const QUrl &url) { addresses << url.toString(); }
};

} // namespace

// Follows the check from the menu through a real HTTP answer to the message box. The answer with
// the current version has a date, spaces and a line break after it and must still count as the
// same version, while a 404 page gives the connection error.
TEST_F(ToolsWindowTest, TheVersionCheckFromTheToolsMenuAnswersInItsBoxesAndGoesToTheUpdate)
{
    openControllerWindow(true);
    OpenedAddresses opened;
    const struct
    {
        const char *what;
        QByteArray answer;
        QString text;
        const char *button;
        bool toTheDownloadPage;
    } cases[] = {
        { "the same version", CannedHttpServer::response("200 OK", "Quillbox Pro 4.3 (18 October 2005)  \r\n"),
            TVersionCheck::noNewVersionText(), "&OK", false },
        { "another, cancelled", CannedHttpServer::response("200 OK", "Quillbox Pro 4.4"),
            TVersionCheck::differentVersionText(QStringLiteral("Quillbox Pro 4.4")), "&Cancel", false },
        { "another, to the update", CannedHttpServer::response("200 OK", "Quillbox Pro 4.4"),
            TVersionCheck::differentVersionText(QStringLiteral("Quillbox Pro 4.4")), "&Go to Update", true },
        { "no page", CannedHttpServer::response("404 Not Found", ""), TVersionCheck::connectionErrorText(), "&OK",
            false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has a server of its own, so its address is written to the setting again before
        // the check.
        CannedHttpServer server;
        server.respond("/checkversion.php?gapp=QBP&gver=4.3", c.answer);
        ASSERT_TRUE(registry->openKey(QStringLiteral("Software\\Quillbox Pro 4"), true));
        registry->writeString(QString::fromLatin1(TVersionCheck::ServerSetting), server.base().toString());
        registry->closeKey();
        opened.addresses.clear();
        QString shown;
        bool answered = false;
        // The reply arrives after the menu call has returned, so the box opens later, during the
        // wait below. The handler refers to local variables, which is why the case must not end
        // before the box has been answered.
        WindowDriving::whenModal<TteDynaMess>([&](TteDynaMess &box) {
            shown = box.MessageLabel->text();
            clickButtonCaptioned(box, QString::fromLatin1(c.button));
            // Set after the click, so the wait ends when the box has been answered and not as soon
            // as it appears.
            answered = true;
        });
        ASSERT_TRUE(WindowDriving::chooseFromMenu(
            *window, { QStringLiteral("T&ools"), QStringLiteral("Check For Quillbox Pro Updates") }));
        ASSERT_TRUE(processEventsUntil([&answered] { return answered; }, 15000));
        EXPECT_EQ(shown, c.text);
        // Worked out inside the loop because the page's address depends on the server setting,
        // which this case has just changed.
        const QString download = TVersionCheck(window->toolsArea().versionServer()).downloadPageUrl().toString();
        EXPECT_EQ(opened.addresses, c.toTheDownloadPage ? QStringList { download } : QStringList());
    }
}

#include "toolsareatest.moc"
