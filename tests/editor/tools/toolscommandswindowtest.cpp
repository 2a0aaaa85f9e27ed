// Commands of the "T&ools" menu chosen with the mouse in the editor window and answered in their own dialogs: a
// picture downloaded from a typed address (from a local HTTP server), files downloaded from the selected lines,
// a backup that may close the window, the picture at the caret saved through the real save dialog, and the
// settings saved and restored through their own boxes.
#include "core/settings/programsettings.h"
#include "core/utils/numbertext.h"
#include "dialogs/backup/backupform.h"
#include "dialogs/html/downloaddataform.h"
#include "dialogs/html/htmlpicturecache.h"
#include "dialogs/requesturlform.h"
#include "editor/note/notepage.h"
#include "editor/tools/toolsarea.h"
#include "notepictures.h"
#include "platform/richtext/richviewedit.h"
#include "realdialogswindow.h"
#include "support/cannedhttpserver.h"
#include "ui/modalresult.h"
#include "ui/tedynamess.h"
#include "ui/zarnbutton.h"

#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

const QStringList Tools { QStringLiteral("T&ools") };

QByteArray pngOf(int width, int height, QColor color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A click apart from the one before, so that the two are not taken for a double click.
void click(QWidget *widget)
{
    ASSERT_NE(widget, nullptr);
    QTest::qWait(QApplication::doubleClickInterval() + 20);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

void typeInto(QWidget *edit, const QString &text)
{
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
}

QByteArray contentsOf(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ToolsCommandsWindowTest : public RealDialogsWindowTest
{
protected:
    RichViewEdit &note() const { return *window->notePage()->rve(); }

    // The window active and its note focused, as after a click into the note; the caret at the end.
    void focusNoteEnd()
    {
        window->activateWindow();
        processEventsUntil([this] { return QGuiApplication::focusWindow() == window->windowHandle(); }, 3000);
        note().setFocus();
        QCoreApplication::processEvents();
        QTest::keyClick(&note(), Qt::Key_End, Qt::ControlModifier);
    }

    // The next message box: its text noted and its button clicked.
    void answerBox(const QString &caption, QString *text)
    {
        whenModal<TteDynaMess>([caption, text](TteDynaMess &box) {
            *text = box.MessageLabel->text();
            for (auto *button : box.findChildren<QPushButton *>())
                if (button->text() == caption && button->isVisible()) {
                    click(button);
                    return;
                }
            ADD_FAILURE() << "no button " << caption.toStdString();
            box.reject();
        });
    }
};

TEST_F(ToolsCommandsWindowTest, InsertImageFromUrlDownloadsTheTypedAddressIntoTheNote)
{
    openRealWindow();
    CannedHttpServer server;
    const QByteArray png = pngOf(24, 16, QColor(10, 120, 40));
    server.respond("/pictures/leaf.png", CannedHttpServer::response("200 OK", png, "Content-Type: image/png\r\n"));
    server.respond("/pictures/gone.png", CannedHttpServer::response("404 Not Found", "gone"));
    const QString leaf = server.address(QStringLiteral("/pictures/leaf.png"));
    const struct
    {
        const char *what;
        QString address;
        bool inserted;
        QString proposal; // the address the dialog offers: that of the picture at the caret
        bool fetched = true; // an address without a file name leaves the dialog nothing to fetch
    } cases[] = {
        { "a picture", leaf, true, QString() },
        { "not found, after the picture", server.address(QStringLiteral("/pictures/gone.png")), false, leaf },
        { "no file name in the address", server.address(QStringLiteral("/pictures/")), false, leaf, false },
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.what);
        focusNoteEnd();
        const size_t before = picturesIn(note().richDocument()).size();
        QString proposed, said;
        bool downloading = false;
        whenModal<TRequestURLForm>([&, this](TRequestURLForm &form) {
            proposed = form.edAddress->text();
            typeInto(form.edAddress, testCase.address);
            if (testCase.fetched)
                whenModal<TDownloadDataForm>([&](TDownloadDataForm &) { downloading = true; });
            if (!testCase.inserted)
                answerBox(QStringLiteral("&OK"), &said);
            click(form.btnStartDownload);
        });
        chooseFromMenu(Tools, "qbaInsertImageFromURL");
        processEventsUntil([&] { return testCase.inserted || !said.isEmpty(); }, 15000);
        EXPECT_EQ(proposed, testCase.proposal);
        EXPECT_EQ(downloading, testCase.fetched) << "the download runs in its own dialog";
        const std::vector<RichPicture> pictures = picturesIn(note().richDocument());
        if (!testCase.inserted) {
            EXPECT_EQ(pictures.size(), before);
            EXPECT_EQ(said, QStringLiteral("No picture could be downloaded from:\n") + testCase.address);
            continue;
        }
        ASSERT_EQ(pictures.size(), before + 1);
        EXPECT_EQ(QImage::fromData(pictures.back().bytes).size(), QSize(24, 16));
        EXPECT_EQ(pictures.back().fileName, testCase.address);
    }
}

TEST_F(ToolsCommandsWindowTest, DownloadFilesFetchesEveryAddressOfTheSelectedLines)
{
    openRealWindow();
    CannedHttpServer server;
    server.respond("/files/one.txt", CannedHttpServer::response("200 OK", "first file"));
    server.respond("/files/two.txt", CannedHttpServer::response("200 OK", "second file"));
    const QStringList addresses { server.address(QStringLiteral("/files/one.txt")),
        server.address(QStringLiteral("/files/two.txt")) };

    // Nothing selected: the command says what it needs.
    focusNoteEnd();
    QString said;
    answerBox(QStringLiteral("&OK"), &said);
    chooseFromMenu(Tools, "qbaDownloadFromURLs");
    EXPECT_EQ(said, QStringLiteral("Select the web addresses to download, one on each line."));

    // Both lines typed and selected: the dialog lists both, "&Start Download" fetches them into the cache.
    focusNoteEnd();
    QTest::keyClick(&note(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&note(), addresses[0]);
    QTest::keyClick(&note(), Qt::Key_Return);
    QTest::keyClicks(&note(), addresses[1]);
    QTest::keyClick(&note(), Qt::Key_A, Qt::ControlModifier);
    int listed = 0;
    bool allDone = false;
    QString cache;
    whenModal<TDownloadDataForm>([&](TDownloadDataForm &form) {
        listed = form.vstDownloads->topLevelItemCount();
        cache = form.cacheFolder();
        // Every row selected with Ctrl+A in the list; then the button focused, as with Tab, and Space pressed on it.
        form.vstDownloads->setFocus();
        QTest::keyClick(form.vstDownloads, Qt::Key_A, Qt::ControlModifier);
        form.btnStart->setFocus();
        QTest::keyClick(form.btnStart, Qt::Key_Space);
        allDone = processEventsUntil([&form] { return form.queue().allDone(); }, 15000);
        click(form.btnClose);
    });
    chooseFromMenu(Tools, "qbaDownloadFromURLs");
    EXPECT_EQ(listed, 2);
    EXPECT_TRUE(allDone);
    ASSERT_FALSE(cache.isEmpty());
    EXPECT_EQ(contentsOf(QDir(cache).filePath(THtmlPictureCache::DownloadFileName(addresses[0]))), "first file");
    EXPECT_EQ(contentsOf(QDir(cache).filePath(THtmlPictureCache::DownloadFileName(addresses[1]))), "second file");
}

// "&Stop Download" leaves the rows as they stood and their late answers count for nothing; "&Start Download" then
// queues them anew and fetches both.
TEST_F(ToolsCommandsWindowTest, StoppedDownloadsStartAgainFromTheDialog)
{
    openRealWindow();
    CannedHttpServer server;
    const QByteArray run = "/again" + QByteArray::number(QDateTime::currentMSecsSinceEpoch());
    server.respond(run + "/one.txt", CannedHttpServer::response("200 OK", "first file"));
    server.respond(run + "/two.txt", CannedHttpServer::response("200 OK", "second file"));
    const QStringList addresses { server.address(QString::fromLatin1(run + "/one.txt")),
        server.address(QString::fromLatin1(run + "/two.txt")) };
    focusNoteEnd();
    QTest::keyClick(&note(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&note(), addresses[0]);
    QTest::keyClick(&note(), Qt::Key_Return);
    QTest::keyClicks(&note(), addresses[1]);
    QTest::keyClick(&note(), Qt::Key_A, Qt::ControlModifier);
    server.hold();
    const auto column = [](const TDownloadDataForm &form, int column) {
        QStringList texts;
        for (int row = 0; row < form.vstDownloads->topLevelItemCount(); ++row)
            texts << form.vstDownloads->topLevelItem(row)->text(column);
        return texts;
    };
    const auto totals = [](const TDownloadDataForm &form) {
        return QStringList { form.labTotNumOfItems->text(), form.labTotNumOfItemsDone->text(),
            form.labTotNumOfItemsToDo->text() };
    };
    QStringList progressAfterStop, totalsAfterStop, progressAgain, statusAgain, totalsAgain;
    bool savedAfterStop = true;
    bool startOnAfterStop = false;
    QString cache;
    whenModal<TDownloadDataForm>([&](TDownloadDataForm &form) {
        cache = form.cacheFolder();
        form.vstDownloads->setFocus();
        QTest::keyClick(form.vstDownloads, Qt::Key_A, Qt::ControlModifier);
        click(form.btnStart);
        processEventsUntil([&server] { return server.waitingCount() == 2; }, 10000);
        click(form.btnStop);
        startOnAfterStop = form.btnStart->isEnabled() && !form.btnStop->isEnabled();
        server.release();
        QTest::qWait(400);
        progressAfterStop = column(form, TDownloadQueue::Progress);
        totalsAfterStop = totals(form);
        savedAfterStop = QFile::exists(QDir(cache).filePath(THtmlPictureCache::DownloadFileName(addresses[0])))
            || QFile::exists(QDir(cache).filePath(THtmlPictureCache::DownloadFileName(addresses[1])));
        click(form.btnStart);
        processEventsUntil(
            [&] {
                return column(form, TDownloadQueue::Progress) == QStringList { "Finished", "Finished" };
            },
            15000);
        progressAgain = column(form, TDownloadQueue::Progress);
        statusAgain = column(form, TDownloadQueue::Status);
        totalsAgain = totals(form);
        click(form.btnClose);
    });
    chooseFromMenu(Tools, "qbaDownloadFromURLs");
    EXPECT_TRUE(startOnAfterStop);
    EXPECT_EQ(progressAfterStop, (QStringList { "Downloading", "Downloading" }));
    EXPECT_EQ(totalsAfterStop, (QStringList { "2", "0", "2" }));
    EXPECT_FALSE(savedAfterStop) << "a stopped transfer saves nothing";
    EXPECT_EQ(progressAgain, (QStringList { "Finished", "Finished" }));
    EXPECT_EQ(statusAgain, (QStringList { ByteSizeText(10), ByteSizeText(11) }));
    EXPECT_EQ(totalsAgain, (QStringList { "4", "2", "2" })) << "started again, the rows count anew";
    ASSERT_FALSE(cache.isEmpty());
    EXPECT_EQ(contentsOf(QDir(cache).filePath(THtmlPictureCache::DownloadFileName(addresses[0]))), "first file");
    EXPECT_EQ(contentsOf(QDir(cache).filePath(THtmlPictureCache::DownloadFileName(addresses[1]))), "second file");
}

// A server that keeps sending the address back to itself: the row ends as "Unable to download (302)", saves
// nothing and stays to do, beside an address that arrives.
TEST_F(ToolsCommandsWindowTest, AnAddressThatRedirectsToItselfCannotBeDownloaded)
{
    openRealWindow();
    CannedHttpServer server;
    server.respond(
        "/files/loop.txt", CannedHttpServer::redirect(server.address(QStringLiteral("/files/loop.txt")).toLatin1()));
    server.respond("/files/here.txt", CannedHttpServer::response("200 OK", "arrived"));
    const QStringList addresses { server.address(QStringLiteral("/files/loop.txt")),
        server.address(QStringLiteral("/files/here.txt")) };
    focusNoteEnd();
    QTest::keyClick(&note(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&note(), addresses[0]);
    QTest::keyClick(&note(), Qt::Key_Return);
    QTest::keyClicks(&note(), addresses[1]);
    QTest::keyClick(&note(), Qt::Key_A, Qt::ControlModifier);
    QStringList status, totals;
    QString cache;
    whenModal<TDownloadDataForm>([&](TDownloadDataForm &form) {
        cache = form.cacheFolder();
        form.vstDownloads->setFocus();
        QTest::keyClick(form.vstDownloads, Qt::Key_A, Qt::ControlModifier);
        click(form.btnStart);
        processEventsUntil([&form] { return form.queue().active() == 0 && form.btnStart->isEnabled(); }, 15000);
        for (int row = 0; row < form.vstDownloads->topLevelItemCount(); ++row)
            status << form.vstDownloads->topLevelItem(row)->text(TDownloadQueue::Status);
        totals = QStringList { form.labTotNumOfItems->text(), form.labTotNumOfItemsDone->text(),
            form.labTotNumOfItemsToDo->text() };
        click(form.btnClose);
    });
    chooseFromMenu(Tools, "qbaDownloadFromURLs");
    EXPECT_EQ(status, (QStringList { QStringLiteral("Unable to download (302)"), ByteSizeText(7) }));
    EXPECT_EQ(totals, (QStringList { "2", "1", "1" })) << "the redirected row is not done";
    EXPECT_GT(server.requestCount("/files/loop.txt"), 1) << "the redirects were followed";
    ASSERT_FALSE(cache.isEmpty());
    EXPECT_FALSE(QFile::exists(QDir(cache).filePath(THtmlPictureCache::DownloadFileName(addresses[0]))));
    EXPECT_EQ(contentsOf(QDir(cache).filePath(THtmlPictureCache::DownloadFileName(addresses[1]))), "arrived");
}

TEST_F(ToolsCommandsWindowTest, BackupWritesTheArchiveAndClosesTheWindowOnlyWhenAskedTo)
{
    const QString source = path(QStringLiteral("to keep"));
    ASSERT_TRUE(QDir().mkpath(source + QStringLiteral("/inner")));
    QFile(source + QStringLiteral("/inner/a.txt")).open(QIODevice::WriteOnly);
    const QString destination = path(QStringLiteral("archives"));
    ASSERT_TRUE(QDir().mkpath(destination));
    openRealWindow();
    const struct
    {
        const char *what;
        bool changedNote; // the open document has unsaved changes: the user is told they are not backed up
        bool exitAfter;
    } cases[] = {
        { "changes not saved, the window stays", true, false },
        { "exit after the backup", false, true },
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.what);
        if (testCase.changedNote) {
            focusNoteEnd();
            QTest::keyClicks(&note(), QStringLiteral(" more"));
        } else {
            focusNoteEnd();
            QTest::keyClick(&note(), Qt::Key_S, Qt::ControlModifier);
            ASSERT_FALSE(window->IsModified());
        }
        QString told, archive, outcome;
        const auto backUp = [&](TBackupForm &form) {
            typeInto(form.RzComboBox1->lineEdit(), source);
            typeInto(form.RzComboBox2->lineEdit(), destination);
            click(form.zarnRadioButton2);
            if (form.zarnCheckBox2->isChecked() != testCase.exitAfter)
                click(form.zarnCheckBox2);
            archive = form.zarnEdit1->text();
            click(form.B_Connect);
            processEventsUntil([&form] { return !form.isVisible() || !form.isBusy(); }, 20000);
            outcome = form.RzPanel1->text();
            if (form.isVisible())
                click(form.MMButton1);
        };
        if (testCase.changedNote)
            answerBox(QStringLiteral("&OK"), &told);
        whenModal<TBackupForm>(backUp, 8000);
        chooseFromMenu(Tools, "actBackupFiles");
        processEventsUntil([&] { return !outcome.isEmpty(); }, 20000);
        EXPECT_EQ(told.isEmpty(), !testCase.changedNote) << told.toStdString();
        if (testCase.changedNote)
            EXPECT_TRUE(told.contains(QDir::toNativeSeparators(path(QStringLiteral("tools.qbx")))))
                << told.toStdString();
        EXPECT_EQ(outcome, QStringLiteral("Backup completed successfully"));
        EXPECT_TRUE(archive.endsWith(QStringLiteral(".zip"))) << archive.toStdString();
        EXPECT_TRUE(QFile::exists(QDir(destination).filePath(archive))) << archive.toStdString();
        processEventsUntil([this] { return !window->isVisible(); }, testCase.exitAfter ? 3000 : 100);
        EXPECT_EQ(window->isVisible(), !testCase.exitAfter);
    }
}

// "Backup Files to ZIP Archive" starts from the folder of the open document, the document its note speaks of.
TEST_F(ToolsCommandsWindowTest, TheBackupStartsFromTheOpenDocumentsFolder)
{
    openRealWindow();
    QString source;
    whenModal<TBackupForm>([&source](TBackupForm &form) {
        source = form.RzComboBox1->currentText();
        click(form.MMButton1);
    });
    chooseFromMenu(Tools, "actBackupFiles");
    EXPECT_EQ(source, QFileInfo(window->OpenFilename()).absolutePath() + QLatin1Char('/'));
}

// A click anywhere on a picture in the note, on its left half as on its right, offers "Save Selected Image as...".
TEST_F(ToolsCommandsWindowTest, SaveSelectedImageAsIsOfferedForAClickAnywhereOnThePicture)
{
    openRealWindow();
    focusNoteEnd();
    QImage copied(60, 40, QImage::Format_RGB32);
    copied.fill(QColor(30, 90, 200));
    QApplication::clipboard()->setImage(copied);
    QTest::keyClick(&note(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClicks(&note(), QStringLiteral(" after"));
    QTextCursor before = note().textCursor();
    ASSERT_TRUE(before.movePosition(QTextCursor::Left, QTextCursor::MoveAnchor, 7));
    QTextCursor after = before;
    after.movePosition(QTextCursor::Right);
    const QRect picture(note().cursorRect(before).topLeft(), note().cursorRect(after).bottomLeft());
    ASSERT_GT(picture.width(), 20);
    for (const int x : { picture.left() + 4, picture.right() - 4 }) {
        SCOPED_TRACE(x - picture.left());
        QTest::mouseClick(note().viewport(), Qt::LeftButton, {}, QPoint(x, picture.bottom() - 6));
        QCoreApplication::processEvents();
        QMenu *tools = openMenuPath(Tools);
        ASSERT_NE(tools, nullptr);
        QAction *entry = entryOf(tools->actions(), QStringLiteral("Save Selected Image as..."));
        EXPECT_TRUE(entry && entry->isEnabled());
        tools->close();
        QCoreApplication::processEvents();
    }
}

TEST_F(ToolsCommandsWindowTest, SaveSelectedImageAsWritesThePictureAtTheCaretUnderTheTypedName)
{
    openRealWindow();
    focusNoteEnd();
    window->updateActions();
    EXPECT_FALSE(action("actSaveSelectedImageAs").isVisible()) << "no picture at the caret, no entry";
    QImage copied(30, 20, QImage::Format_RGB32);
    copied.fill(QColor(220, 180, 20));
    QApplication::clipboard()->setImage(copied);
    QTest::keyClick(&note(), Qt::Key_V, Qt::ControlModifier);
    const std::vector<RichPicture> pictures = picturesIn(note().richDocument());
    ASSERT_EQ(pictures.size(), 1u);
    QTest::keyClick(&note(), Qt::Key_Left);
    window->updateActions();
    if (!action("actSaveSelectedImageAs").isVisible()) {
        QTest::keyClick(&note(), Qt::Key_Right);
        window->updateActions();
    }
    ASSERT_TRUE(action("actSaveSelectedImageAs").isVisible());

    QString title, proposed;
    const QString typed = path(QStringLiteral("saved picture"));
    whenModal<QFileDialog>([&](QFileDialog &dialog) {
        title = dialog.windowTitle();
        if (auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            proposed = name->text();
        WindowDriving::typeFileNameAndAccept(dialog, typed);
    });
    chooseFromMenu(Tools, "actSaveSelectedImageAs");
    EXPECT_EQ(title, QStringLiteral("Zarn Quillbox Pro - Save Image"));
    const QString extension = QFileInfo(proposed).suffix();
    EXPECT_EQ(QFileInfo(proposed).completeBaseName(), QStringLiteral("Image"));
    ASSERT_FALSE(extension.isEmpty());
    const QByteArray written = contentsOf(typed + QLatin1Char('.') + extension);
    EXPECT_EQ(written, pictures[0].bytes);
    EXPECT_EQ(QImage::fromData(written).size(), copied.size());
}

TEST_F(ToolsCommandsWindowTest, SavedSettingsComeBackOnlyWhenTheRestoreIsConfirmed)
{
    openRealWindow();
    TProgramSettings &programSettings = controller->settings();
    programSettings.ShowMacroPlayConfirm = true;
    // Both commands are hidden in the menu, as they always were: their handlers are called.
    QString said;
    answerBox(QStringLiteral("&OK"), &said);
    window->toolsArea().saveSettingsExecute();
    ASSERT_TRUE(said.startsWith(QStringLiteral("The settings were saved to:\n"))) << said.toStdString();
    const QString savedTo = said.section(QLatin1Char('\n'), 1);
    EXPECT_TRUE(QFile::exists(savedTo)) << savedTo.toStdString();

    programSettings.ShowMacroPlayConfirm = false;
    QString asked;
    answerBox(QStringLiteral("&Cancel"), &asked);
    window->toolsArea().restoreSettingsExecute();
    EXPECT_TRUE(asked.contains(savedTo)) << asked.toStdString();
    EXPECT_FALSE(programSettings.ShowMacroPlayConfirm) << "cancelled: nothing restored";

    said.clear();
    whenModal<TteDynaMess>([&, this](TteDynaMess &question) {
        click(WindowDriving::buttonCaptioned(question, QStringLiteral("&Restore Settings")));
        answerBox(QStringLiteral("&OK"), &said);
    });
    window->toolsArea().restoreSettingsExecute();
    processEventsUntil([&said] { return !said.isEmpty(); }, 5000);
    EXPECT_EQ(said, QStringLiteral("The settings were restored."));
    EXPECT_TRUE(controller->settings().ShowMacroPlayConfirm);
}

} // namespace

namespace {

// HTML copied from a page whose pictures are on the web, pasted with Ctrl+V into the note: the real download dialog
// fetches them from the local server.
class PastedWebPicturesWindowTest : public ToolsCommandsWindowTest
{
protected:
    CannedHttpServer server;
    // A folder of its own on the server for each test run, so that no picture is fresh in the cache already.
    const QByteArray folder = "/run" + QByteArray::number(QDateTime::currentMSecsSinceEpoch()) + "/";

    QString address(const QByteArray &name) const { return server.address(QString::fromLatin1(folder + name)); }
    void serve(const QByteArray &name, const QByteArray &response) { server.respond(folder + name, response); }

    // The fragment: a word, then a picture of each address.
    void copyPage(const QStringList &addresses)
    {
        QByteArray html = "<html><body><!--StartFragment-->Pictures";
        for (const QString &picture : addresses)
            html += "<img src=\"" + picture.toLatin1() + "\" width=10 height=10>";
        html += "<!--EndFragment--></body></html>";
        auto *copied = new QMimeData;
        copied->setData(QStringLiteral("text/html"), html);
        QApplication::clipboard()->setMimeData(copied);
    }
    void pasteWithKeys()
    {
        focusNoteEnd();
        QTest::keyClick(&note(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&note(), Qt::Key_Delete);
        QTest::keyClick(&note(), Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }
    static QStringList column(const TDownloadDataForm &form, int column)
    {
        QStringList texts;
        for (int row = 0; row < form.vstDownloads->topLevelItemCount(); ++row)
            texts << form.vstDownloads->topLevelItem(row)->text(column);
        return texts;
    }
    static QColor colourOf(int n) { return QColor(20 * n, 255 - 20 * n, 90); }
};

} // namespace

// Twelve pictures: ten transfers run at once and the other two wait; the totals and the clock show it; once the
// last arrives the dialog closes by itself and every picture takes its placeholder's place.
TEST_F(PastedWebPicturesWindowTest, TenPicturesComeAtOnceAndTheDialogClosesByItselfWithThePicturesInPlace)
{
    openRealWindow();
    QStringList addresses;
    for (int n = 1; n <= 12; ++n) {
        const QByteArray name = "p" + QByteArray::number(n) + ".png";
        serve(name, CannedHttpServer::response("200 OK", pngOf(6, 4, colourOf(n)), "Content-Type: image/png\r\n"));
        addresses << address(name);
    }
    copyPage(addresses);
    server.hold();
    int heldAtOnce = 0;
    QStringList progressWhileHeld, totalsWhileHeld;
    QString duration, remaining;
    bool startOff = false, stopOn = false, closedByItself = false;
    whenModal<TDownloadDataForm>([&](TDownloadDataForm &form) {
        processEventsUntil([this] { return server.waitingCount() >= 10; }, 10000);
        QTest::qWait(300); // no eleventh request comes while ten wait
        heldAtOnce = server.waitingCount();
        progressWhileHeld = column(form, TDownloadQueue::Progress);
        totalsWhileHeld
            = { form.labTotNumOfItems->text(), form.labTotNumOfItemsDone->text(), form.labTotNumOfItemsToDo->text() };
        duration = form.labDuration->text();
        remaining = form.labRemainingTime->text();
        startOff = !form.btnStart->isEnabled();
        stopOn = form.btnStop->isEnabled();
        server.release();
        closedByItself = processEventsUntil([&form] { return !form.isVisible(); }, 15000);
        if (!closedByItself)
            click(form.btnClose);
    });
    pasteWithKeys();
    EXPECT_EQ(heldAtOnce, 10);
    EXPECT_EQ(progressWhileHeld.count(QStringLiteral("Downloading")), 10);
    EXPECT_EQ(progressWhileHeld.count(QString()), 2);
    EXPECT_EQ(totalsWhileHeld, (QStringList { "12", "0", "12" }));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^00:00:0\\d$")).match(duration).hasMatch())
        << duration.toStdString();
    EXPECT_EQ(remaining, QStringLiteral("Unknown"));
    EXPECT_TRUE(startOff);
    EXPECT_TRUE(stopOn);
    EXPECT_TRUE(closedByItself);
    const std::vector<RichPicture> pictures = picturesIn(note().richDocument());
    ASSERT_EQ(pictures.size(), 12u);
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE(n);
        const QImage shown = QImage::fromData(pictures[size_t(n - 1)].bytes);
        ASSERT_FALSE(shown.isNull());
        EXPECT_EQ(shown.size(), QSize(6, 4)) << "the downloaded picture, not the placeholder";
        EXPECT_EQ(shown.pixelColor(1, 1), colourOf(n));
    }
    EXPECT_TRUE(note().toPlainText().startsWith(QStringLiteral("Pictures")));
}

// Each answer's status: the size of a picture that came (also by way of a redirect), the code of a refused or failed
// one, and the reason of an address nobody answers; a server error is not done, so the dialog waits; "&Close" then
// pastes the text with every placeholder, even those of the pictures that came. The server hears the program's own
// user agent.
TEST_F(PastedWebPicturesWindowTest, EachRowSaysHowItsTransferEndedAndCloseKeepsTheTextWithItsPlaceholders)
{
    openRealWindow();
    const QByteArray good = pngOf(5, 5, Qt::red);
    const QByteArray target = pngOf(7, 7, Qt::green);
    serve("good.png", CannedHttpServer::response("200 OK", good, "Content-Type: image/png\r\n"));
    const QByteArray missingPage = "gone";
    const QByteArray brokenPage = "oops!";
    serve("missing.png", CannedHttpServer::response("404 Not Found", missingPage));
    serve("broken.png", CannedHttpServer::response("500 Internal Server Error", brokenPage));
    serve("moved.png", CannedHttpServer::redirect(address("target.png").toLatin1()));
    serve("target.png", CannedHttpServer::response("200 OK", target, "Content-Type: image/png\r\n"));
    const QString unreachable = QStringLiteral("http://127.0.0.1:1/nobody.png");
    copyPage({ address("good.png"), address("missing.png"), address("broken.png"), unreachable, address("moved.png") });
    QStringList statuses, totals;
    QString bytes;
    bool stayedOpen = false;
    whenModal<TDownloadDataForm>([&](TDownloadDataForm &form) {
        processEventsUntil(
            [&form] { return form.labTotNumOfItemsDone->text() == QLatin1String("4") && form.queue().active() == 0; },
            15000);
        QTest::qWait(400);
        stayedOpen = form.isVisible();
        statuses = column(form, TDownloadQueue::Status);
        totals
            = { form.labTotNumOfItems->text(), form.labTotNumOfItemsDone->text(), form.labTotNumOfItemsToDo->text() };
        bytes = form.labBytesRecd->text();
        click(form.btnClose);
    });
    pasteWithKeys();
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(totals, (QStringList { "5", "4", "1" }));
    // The list holds the page's pictures from the last to the first.
    ASSERT_EQ(statuses.size(), 5);
    EXPECT_EQ(statuses[0], ByteSizeText(target.size())) << "the redirect is followed";
    EXPECT_TRUE(statuses[1].startsWith(QStringLiteral("Unable to connect ("))) << statuses[1].toStdString();
    EXPECT_EQ(statuses[2], QStringLiteral("Unable to download (500)"));
    EXPECT_EQ(statuses[3], QStringLiteral("Unable to download (404)"));
    EXPECT_EQ(statuses[4], ByteSizeText(good.size()));
    const QRegularExpressionMatch total = QRegularExpression(QStringLiteral("^(\\d+)  +\\d+\\.\\dkbs$")).match(bytes);
    EXPECT_TRUE(total.hasMatch()) << bytes.toStdString();
    // Every finished transfer adds the size its answer announced: both pictures and the two error pages'
    // bodies; the address nobody answers adds nothing.
    EXPECT_EQ(total.captured(1).toLongLong(), good.size() + target.size() + missingPage.size() + brokenPage.size());
    EXPECT_EQ(server.requestCount(folder + "target.png"), 1);
    EXPECT_TRUE(server.lastRequest.contains("\r\nUser-Agent: Mozilla/4.0 (Vennabin)\r\n"))
        << server.lastRequest.toStdString();
    EXPECT_EQ(note().toPlainText(), QStringLiteral("Pictures") + QString(5, QChar(0xFFFC)));
    for (const RichPicture &picture : picturesIn(note().richDocument()))
        EXPECT_NE(QImage::fromData(picture.bytes).size(), QSize(5, 5)) << "no placeholder was replaced";
}

// An answer of 300 that names no other place and an answer with the code 0: neither transfer is done, so the
// dialog waits, each row saying how it ended; "&Close" then pastes the text with every placeholder.
TEST_F(PastedWebPicturesWindowTest, ARedirectNotFollowedAndAnAnswerWithCodeZeroAreNotDone)
{
    openRealWindow();
    const QByteArray good = pngOf(5, 5, Qt::red);
    serve("good.png", CannedHttpServer::response("200 OK", good, "Content-Type: image/png\r\n"));
    serve("choices.png", CannedHttpServer::response("300 Multiple Choices", "pick one"));
    serve("zero.png", CannedHttpServer::response("000 Nothing", "abc"));
    copyPage({ address("good.png"), address("choices.png"), address("zero.png") });
    QStringList statuses, progress, totals;
    bool stayedOpen = false;
    whenModal<TDownloadDataForm>([&](TDownloadDataForm &form) {
        processEventsUntil([&form] { return form.queue().active() == 0 && form.queue().total() == 3; }, 15000);
        QTest::qWait(400);
        stayedOpen = form.isVisible();
        statuses = column(form, TDownloadQueue::Status);
        progress = column(form, TDownloadQueue::Progress);
        totals
            = { form.labTotNumOfItems->text(), form.labTotNumOfItemsDone->text(), form.labTotNumOfItemsToDo->text() };
        click(form.btnClose);
    });
    pasteWithKeys();
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(totals, (QStringList { "3", "1", "2" }));
    // The list holds the page's pictures from the last to the first.
    EXPECT_EQ(progress, (QStringList { "Finished", "Finished", "Finished" }));
    EXPECT_EQ(statuses,
        (QStringList { ByteSizeText(3) + QStringLiteral(" of ") + ByteSizeText(3),
            QStringLiteral("Unable to download (300)"), ByteSizeText(good.size()) }));
    EXPECT_EQ(note().toPlainText(), QStringLiteral("Pictures") + QString(3, QChar(0xFFFC)));
    for (const RichPicture &picture : picturesIn(note().richDocument()))
        EXPECT_NE(QImage::fromData(picture.bytes).size(), QSize(5, 5)) << "no placeholder was replaced";
}

// "&Stop Download" leaves the rows as they were, and their late answers change nothing; the list's sort and the
// dialog's size chosen in one paste come back in the next.
TEST_F(PastedWebPicturesWindowTest, StopKeepsTheRowsAndTheNextDialogKeepsTheSortAndSize)
{
    openRealWindow();
    for (const QByteArray &name : { QByteArray("b.png"), QByteArray("a.png") })
        serve(name, CannedHttpServer::response("200 OK", pngOf(3, 3, Qt::blue), "Content-Type: image/png\r\n"));
    copyPage({ address("b.png"), address("a.png") });
    server.hold();
    QStringList progressAfterStop, totalsAfterLateAnswers, sortedUrls;
    bool startOn = false, stopOff = false;
    QSize sizeLeft;
    whenModal<TDownloadDataForm>([&](TDownloadDataForm &form) {
        processEventsUntil([this] { return server.waitingCount() == 2; }, 10000);
        click(form.btnStop);
        startOn = form.btnStart->isEnabled();
        stopOff = !form.btnStop->isEnabled();
        server.release();
        QTest::qWait(500);
        progressAfterStop = column(form, TDownloadQueue::Progress);
        totalsAfterLateAnswers
            = { form.labTotNumOfItems->text(), form.labTotNumOfItemsDone->text(), form.labTotNumOfItemsToDo->text() };
        QHeaderView *header = form.vstDownloads->header();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(TDownloadQueue::Url) + 10, header->height() / 2));
        sortedUrls = column(form, TDownloadQueue::Url);
        form.resize(form.minimumSize() + QSize(37, 29));
        QCoreApplication::processEvents();
        sizeLeft = form.size();
        click(form.btnClose);
    });
    pasteWithKeys();
    EXPECT_TRUE(startOn);
    EXPECT_TRUE(stopOff);
    EXPECT_EQ(progressAfterStop, (QStringList { "Downloading", "Downloading" }));
    EXPECT_EQ(totalsAfterLateAnswers, (QStringList { "2", "0", "2" }));
    EXPECT_EQ(sortedUrls, (QStringList { address("a.png"), address("b.png") }));
    EXPECT_EQ(note().toPlainText(), QStringLiteral("Pictures") + QString(2, QChar(0xFFFC)));

    serve("d.png", CannedHttpServer::response("200 OK", pngOf(3, 3, Qt::blue)));
    serve("c.png", CannedHttpServer::response("200 OK", pngOf(3, 3, Qt::blue)));
    copyPage({ address("d.png"), address("c.png") });
    server.hold();
    int sortColumn = -1;
    QStringList urlsNextTime;
    QSize sizeNextTime;
    whenModal<TDownloadDataForm>([&](TDownloadDataForm &form) {
        sortColumn = form.vstDownloads->header()->sortIndicatorSection();
        urlsNextTime = column(form, TDownloadQueue::Url);
        sizeNextTime = form.size();
        click(form.btnClose);
        server.release();
    });
    pasteWithKeys();
    EXPECT_EQ(sortColumn, int(TDownloadQueue::Url));
    EXPECT_EQ(urlsNextTime, (QStringList { address("c.png"), address("d.png") }));
    EXPECT_EQ(sizeNextTime, sizeLeft);
}

namespace {

// The colours of a cell of the download list as the list paints it.
QSet<QRgb> coloursOfCell(const TDownloadDataForm &form, int row, int column)
{
    QTreeWidget *list = form.vstDownloads;
    const QRect rowRect = list->visualItemRect(list->topLevelItem(row));
    const QRect cell(list->header()->sectionViewportPosition(column), rowRect.top(),
        list->header()->sectionSize(column), rowRect.height());
    const QImage shot = list->viewport()->grab().toImage();
    QSet<QRgb> colours;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            colours.insert(shot.pixel(x, y) & 0xFFFFFF);
    return colours;
}

} // namespace

// A transfer under way: the row says how much of the announced size came while the rest is still awaited, and the
// "Progress" cell shows the bar behind its text, both while the row is selected (as every row is when the dialog
// starts by itself) and after a Ctrl+click takes the selection away.
TEST_F(PastedWebPicturesWindowTest, ARowUnderWaySaysHowMuchCameAndShowsTheBarSelectedOrNot)
{
    openRealWindow();
    server.respondAndStayOpen(folder + "slow.png",
        "HTTP/1.1 200 OK\r\nContent-Length: 2000\r\nContent-Type: image/png\r\n\r\n" + QByteArray(1000, 'x'));
    copyPage({ address("slow.png") });
    const QString halfCame = ByteSizeText(1000) + QStringLiteral(" of ") + ByteSizeText(2000);
    QStringList statuses, progress;
    bool selectedAtFirst = false, selectedAfterClick = true;
    QSet<QRgb> selectedCell, plainCell;
    QRgb highlight = 0;
    whenModal<TDownloadDataForm>([&](TDownloadDataForm &form) {
        processEventsUntil([&] { return column(form, TDownloadQueue::Status) == QStringList { halfCame }; }, 5000);
        statuses = column(form, TDownloadQueue::Status);
        progress = column(form, TDownloadQueue::Progress);
        QTreeWidgetItem *row = form.vstDownloads->topLevelItem(0);
        selectedAtFirst = row->isSelected();
        highlight = form.vstDownloads->palette().color(QPalette::Highlight).rgb() & 0xFFFFFF;
        selectedCell = coloursOfCell(form, 0, TDownloadQueue::Progress);
        const QRect rowRect = form.vstDownloads->visualItemRect(row);
        QTest::mouseClick(form.vstDownloads->viewport(), Qt::LeftButton, Qt::ControlModifier,
            QPoint(form.vstDownloads->header()->sectionViewportPosition(TDownloadQueue::Url) + 5, rowRect.center().y()));
        selectedAfterClick = row->isSelected();
        plainCell = coloursOfCell(form, 0, TDownloadQueue::Progress);
        click(form.btnClose);
    });
    pasteWithKeys();
    EXPECT_EQ(statuses, QStringList { halfCame });
    EXPECT_EQ(progress, QStringList { QStringLiteral("Downloading") });
    EXPECT_TRUE(selectedAtFirst);
    EXPECT_FALSE(selectedAfterClick);
    for (const auto &[name, colours] : { std::pair { "selected", selectedCell }, std::pair { "plain", plainCell } }) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(colours.contains(0x808080)) << "the bar's grey rim";
        EXPECT_TRUE(colours.contains(0xC0C0C0)) << "the bar's silver inside";
    }
    EXPECT_TRUE(selectedCell.contains(highlight)) << "the selected row's highlight beside the bar";
    EXPECT_FALSE(plainCell.contains(highlight));
    EXPECT_EQ(note().toPlainText(), QStringLiteral("Pictures") + QString(QChar(0xFFFC)));
}

// With a proxy named in the environment, the pictures are asked of the proxy, by their whole addresses.
TEST_F(PastedWebPicturesWindowTest, PicturesAreFetchedThroughTheProxyTheEnvironmentNames)
{
    openRealWindow();
    const QByteArray remote = "http://pictures.invalid" + folder + "far.png";
    server.respond(remote, CannedHttpServer::response("200 OK", pngOf(7, 3, Qt::green), "Content-Type: image/png\r\n"));
    const QByteArray before = qgetenv("http_proxy");
    qputenv("http_proxy", server.base().toString().toLatin1());
    copyPage({ QString::fromLatin1(remote) });
    bool closedByItself = false;
    whenModal<TDownloadDataForm>([&](TDownloadDataForm &form) {
        closedByItself = processEventsUntil([&form] { return !form.isVisible(); }, 15000);
        if (!closedByItself)
            click(form.btnClose);
    });
    pasteWithKeys();
    if (before.isEmpty())
        qunsetenv("http_proxy");
    else
        qputenv("http_proxy", before);
    EXPECT_EQ(server.requestCount(remote), 1);
    EXPECT_TRUE(closedByItself);
    const std::vector<RichPicture> pictures = picturesIn(note().richDocument());
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(QImage::fromData(pictures[0].bytes).size(), QSize(7, 3));
}

// A picture fetched by one paste is fresh in the cache for the next, which opens no dialog and asks the server
// nothing; an address of a page script is never fetched and keeps its placeholder.
TEST_F(PastedWebPicturesWindowTest, AFreshPictureComesFromTheCacheAndAScriptAddressIsNeverFetched)
{
    openRealWindow();
    serve("kept.png", CannedHttpServer::response("200 OK", pngOf(4, 4, Qt::magenta), "Content-Type: image/png\r\n"));
    serve("picture.php", CannedHttpServer::response("200 OK", pngOf(4, 4, Qt::cyan), "Content-Type: image/png\r\n"));
    copyPage({ address("kept.png"), address("picture.php") });
    bool closedByItself = false;
    whenModal<TDownloadDataForm>([&](TDownloadDataForm &form) {
        closedByItself = processEventsUntil([&form] { return !form.isVisible(); }, 15000);
        if (!closedByItself)
            click(form.btnClose);
    });
    pasteWithKeys();
    EXPECT_TRUE(closedByItself);

    // A dialog would hold the paste in its own loop, where the watch closes it; the watch goes with the test.
    bool dialogShown = false;
    QTimer watch;
    watch.setSingleShot(true);
    QObject::connect(&watch, &QTimer::timeout, [&dialogShown] {
        if (auto *form = qobject_cast<TDownloadDataForm *>(QApplication::activeModalWidget())) {
            dialogShown = true;
            form->btnClose->click();
        }
    });
    watch.start(3000);
    pasteWithKeys();
    EXPECT_FALSE(dialogShown);
    EXPECT_EQ(server.requestCount(folder + "kept.png"), 1);
    EXPECT_EQ(server.requestCount(folder + "picture.php"), 0);
    const std::vector<RichPicture> pictures = picturesIn(note().richDocument());
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(QImage::fromData(pictures[0].bytes).pixelColor(1, 1), QColor(Qt::magenta)) << "from the cache";
    EXPECT_NE(QImage::fromData(pictures[1].bytes).pixelColor(1, 1), QColor(Qt::cyan)) << "the placeholder stays";
}

// A cache folder that cannot be made ends the dialog at once; the text comes with its placeholder.
TEST_F(PastedWebPicturesWindowTest, ACacheFolderThatCannotBeMadeEndsTheDialogAndKeepsTheText)
{
    openRealWindow();
    serve("first.png", CannedHttpServer::response("200 OK", pngOf(3, 3, Qt::blue)));
    copyPage({ address("first.png") });
    QString cache;
    whenModal<TDownloadDataForm>([&](TDownloadDataForm &form) {
        cache = form.cacheFolder();
        processEventsUntil([&form] { return !form.isVisible(); }, 15000);
    });
    pasteWithKeys();
    ASSERT_FALSE(cache.isEmpty());
    const QString aside = cache + QStringLiteral(".aside");
    ASSERT_TRUE(QDir().rename(cache, aside));
    {
        QFile blocker(cache);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    serve("second.png", CannedHttpServer::response("200 OK", pngOf(3, 3, Qt::blue)));
    copyPage({ address("second.png") });
    // The dialog may be gone before anyone sees it; one still up after a while is closed, and that is a failure.
    bool endedAtOnce = true;
    QTimer::singleShot(3000, [&endedAtOnce] {
        if (auto *form = qobject_cast<TDownloadDataForm *>(QApplication::activeModalWidget())) {
            endedAtOnce = false;
            form->btnClose->click();
        }
    });
    pasteWithKeys();
    QFile::remove(cache);
    QDir().rename(aside, cache);
    EXPECT_TRUE(endedAtOnce);
    EXPECT_EQ(server.requestCount(folder + "second.png"), 0);
    EXPECT_EQ(note().toPlainText(), QStringLiteral("Pictures") + QChar(0xFFFC));
    ASSERT_EQ(picturesIn(note().richDocument()).size(), 1u);
    EXPECT_NE(QImage::fromData(picturesIn(note().richDocument())[0].bytes).size(), QSize(3, 3));
}

// A page that names one picture twice, and a picture of the same name on another path: each address is fetched
// once, and each placeholder takes its own address's picture.
TEST_F(PastedWebPicturesWindowTest, APictureNamedTwiceComesOnceAndOneNameOnTwoPathsKeepsBothPictures)
{
    openRealWindow();
    serve("a/same.png", CannedHttpServer::response("200 OK", pngOf(4, 4, Qt::yellow), "Content-Type: image/png\r\n"));
    serve("b/same.png", CannedHttpServer::response("200 OK", pngOf(4, 4, Qt::darkBlue), "Content-Type: image/png\r\n"));
    copyPage({ address("a/same.png"), address("b/same.png"), address("a/same.png") });
    int rows = 0;
    bool closedByItself = false;
    whenModal<TDownloadDataForm>([&](TDownloadDataForm &form) {
        rows = form.vstDownloads->topLevelItemCount();
        closedByItself = processEventsUntil([&form] { return !form.isVisible(); }, 15000);
        if (!closedByItself)
            click(form.btnClose);
    });
    pasteWithKeys();
    EXPECT_EQ(rows, 2);
    EXPECT_TRUE(closedByItself);
    EXPECT_EQ(server.requestCount(folder + "a/same.png"), 1);
    EXPECT_EQ(server.requestCount(folder + "b/same.png"), 1);
    const std::vector<RichPicture> pictures = picturesIn(note().richDocument());
    ASSERT_EQ(pictures.size(), 3u);
    const QColor expected[] = { Qt::yellow, Qt::darkBlue, Qt::yellow };
    for (size_t n = 0; n < 3; ++n)
        EXPECT_EQ(QImage::fromData(pictures[n].bytes).pixelColor(1, 1), expected[n]) << n;
}
