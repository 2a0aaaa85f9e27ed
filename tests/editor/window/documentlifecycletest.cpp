// The document lifecycle in a shown window: the save question, saving in both layouts with backups, closing,
// the end of the session and autosave on the fake clock.
#include "core/compression/notecontentcompression.h"
#include "core/startup/splashform.h"
#include "core/utils/itemkinds.h"
#include "core/utils/numbertext.h"
#include "document/datafilewriter.h"
#include "document/documenttesthost.h"
#include "editortesthelpers.h"
#include "platform/clock/fakeclock.h"
#include "platform/richtext/richviewedit.h"
#include "windowdriving.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>
#include <QTest>

namespace {

// The tests compare the start of a data file with these signatures, so they can tell which layout
// is on disk without reading the rest of it.
const QByteArray Signature40 = "Zarn - Quillbox v4.0 - ";
const QByteArray Signature36 = "Zarn - Quillbox v3.6 - ";

// The helpers act on a window that is already shown and answer its dialogs through prompts.
// Answers are queued before the command that asks, and the recorded questions, messages and file
// requests are read back afterwards. A test that forgets to queue first has nothing to answer
// with.
class DocumentLifecycleTest : public EditorWindowTest
{
protected:
    // A shown window on a modified copy of the every-kind document.
    QString openModified(const char *version = "4.0")
    {
        // The same file name is used at each call, so tests can spell out "doc.qbx" and "doc.bak".
        // The version decides the layout on disk: openModified("3.6") opens a file of the older
        // one.
        const QString file = writeDataFile(QStringLiteral("doc.qbx"), EditorFixture::everyKind(), version);
        openWindow(file);
        typeIntoNote(QStringLiteral(" changed"));
        // An EXPECT, because the ASSERT macros return without a value and cannot stand in a
        // function that returns a string.
        EXPECT_TRUE(window->IsModified());
        return file;
    }

    // Ctrl+S pressed in the note, which has the keyboard focus.
    void pressSave() const
    {
        // Without an active window QApplication::focusWidget() may be null, and the key press
        // below would have no target.
        QApplication::setActiveWindow(window.get());
        window->notePage()->rve()->setFocus();
        // Refreshes the commands' enabled states first, since Qt does not trigger the shortcut of
        // a disabled action.
        window->updateActions();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    }

    // Ctrl+N pressed in the note, which has the keyboard focus.
    void pressNew() const
    {
        QApplication::setActiveWindow(window.get());
        window->notePage()->rve()->setFocus();
        window->updateActions();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier);
    }

    // "Save As..." chosen from the File menu, the save dialog answered with the file and the filter.
    void saveAs(const QString &file, int filterIndex)
    {
        // The assignment replaces what was queued before, so this save gets exactly this answer.
        // Filter 1 writes the 4.0 layout and filter 2 the 3.6 one.
        prompts.files = { TFileChoice { file, filterIndex } };
        window->updateActions();
        EXPECT_TRUE(WindowDriving::chooseCommand(*window, *window->action(QStringLiteral("qbaSaveAs"))));
    }
};

TEST_F(DocumentLifecycleTest, SaveQuestionAnswersDecideWhatNewDoes)
{
    // Saving and going on are separate outcomes: "No" loses the changes yet still gives a new
    // document, while "Cancel" touches neither the file nor the window.
    const struct
    {
        ModalResult answer;
        bool fileSaved;
        bool newDocument;
    } cases[] = {
        { mrYes, true, true },
        { mrNo, false, true },
        { mrCancel, false, false },
    };
    // Each round writes and opens doc.qbx afresh, so what an earlier answer did to the window or
    // the file does not carry over.
    for (const auto &answer : cases) {
        SCOPED_TRACE(answer.answer);
        const QString file = openModified();
        const QByteArray before = readFile(file);
        prompts.answers = { answer.answer };
        pressNew();
        // back() takes the latest question, so those of earlier rounds do not matter.
        EXPECT_EQ(prompts.questions.back(), QStringLiteral("Do you want to save changes to: doc.qbx"));
        EXPECT_EQ(prompts.questionButtons.back(),
            (QStringList { QStringLiteral("&Save"), QStringLiteral("Do &Not Save"), QStringLiteral("&Cancel") }));
        // The bytes before and after tell whether a save took place: they differ for mrYes and are
        // the same for mrNo and mrCancel.
        EXPECT_EQ(readFile(file) != before, answer.fileSaved);
        EXPECT_EQ(window->OpenFilename() == QStringLiteral("untitled.qbx"), answer.newDocument);
        // A new document starts unmodified, so the changed state survives only in the cancelled
        // round.
        EXPECT_EQ(window->IsModified(), !answer.newDocument);
        if (answer.newDocument) {
            // Stops the test here if the count is wrong, because the next lines index the first
            // child.
            ASSERT_EQ(document().root().children().size(), 1u);
            EXPECT_EQ(document().root().children()[0]->item.Name, QStringLiteral("Notebook 1"));
            EXPECT_EQ(document().root().children()[0]->children()[0]->item.Name, QStringLiteral("Note 1"));
            EXPECT_EQ(document().FlagMarkers.size(), 10u);
        }
    }
}

TEST_F(DocumentLifecycleTest, SaveThatWritesNothingStopsNewAndKeepsTheChanges)
{
    // "Save" on an untitled document opens Save As; cancelling it keeps everything.
    showWindow();
    // Leaves an untitled document with a note to type into.
    pressNew();
    typeIntoNote(QStringLiteral("unsaved"));
    // An empty optional is a file dialog that was cancelled.
    prompts.files = { std::nullopt };
    pressSave();
    ASSERT_EQ(prompts.fileRequests.size(), 1u);
    EXPECT_TRUE(prompts.fileRequests.back().save);
    EXPECT_EQ(prompts.fileRequests.back().title, QStringLiteral("Zarn Quillbox Pro - Save file"));
    EXPECT_TRUE(window->IsModified());
    EXPECT_EQ(window->OpenFilename(), QStringLiteral("untitled.qbx"));
    // Now the way through New: "Save" in the question leads to Save As, whose cancelling must stop
    // New as well. Otherwise the text typed above would be gone.
    prompts.answers = { mrYes };
    prompts.files = { std::nullopt };
    pressNew();
    EXPECT_TRUE(window->IsModified());
    EXPECT_NE(noteText().indexOf(QStringLiteral("unsaved")), -1);

    // A save that fails (its folder is gone) says so and stops the command too.
    const QString file = openModified();
    ASSERT_TRUE(QFile::remove(file));
    // With the folder gone the save cannot simply create the file again, so it has to fail.
    ASSERT_TRUE(QDir(folder.path()).removeRecursively());
    prompts.answers = { mrYes };
    pressNew();
    EXPECT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(window->IsModified());
    // The failed save must leave the window on its old file name, so that a later save still aims
    // at the same place.
    EXPECT_EQ(window->OpenFilename(), file);
}

TEST_F(DocumentLifecycleTest, SaveAsTheOlderLayoutWritesACopyAndKeepsTheWindowOnItsFile)
{
    const QString file = openModified();
    const QString copy = path(QStringLiteral("copy36.qbx"));
    // Filter 2 exports: the copy gets the older layout, while the file name, the title and the
    // modified state stay with doc.qbx.
    saveAs(copy, 2);
    EXPECT_TRUE(readFile(copy).startsWith(Signature36));
    EXPECT_EQ(window->OpenFilename(), file);
    EXPECT_TRUE(window->IsModified());
    EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("doc.qbx")));

    // Filter 1 moves the window: it takes over the new name, counts as saved and puts the file
    // first among the recent ones.
    saveAs(path(QStringLiteral("copy40.qbx")), 1);
    EXPECT_EQ(window->OpenFilename(), path(QStringLiteral("copy40.qbx")));
    EXPECT_FALSE(window->IsModified());
    EXPECT_EQ(window->recentFiles().front(), path(QStringLiteral("copy40.qbx")));
}

// Saved as the older layout through "Save As...", the file holds what that layout can carry: pictures, paintings,
// drawings and files become empty notes with the note icon, custom icons fall back to the kind's plain one, no
// flags, no scroll places, notes compressed when the settings ask for it. The window keeps its items and its
// save times.
TEST_F(DocumentLifecycleTest, TheOlderLayoutHoldsOnlyWhatItCanCarry)
{
    DataFileFixture::Document file = EditorFixture::everyKind();
    // The flag is both defined here and used by "Alpha" below, so the copy has to lose the marker
    // list and the item's reference to it.
    file.flags = { { 21, 1, QStringLiteral("Blue") } };
    // 200 is a custom icon. In the copy it must become 0 on this notebook and 16 on the note
    // "Alpha", the plain icons of their kinds.
    file.items[0].imageIndex = 200; // "Notebook"
    file.items[1].imageIndex = 200; // "Alpha"
    file.items[1].flagId = 21;
    file.items[2].scrollPos = 40; // "Beta"
    DataFileFixture::Item attachment = EditorFixture::item(1, 8, "Attachment", 6, 5);
    attachment.content = "file bytes";
    // Inserted before the last item, so the order read back matches the table of expected items
    // below.
    file.items.insert(file.items.end() - 1, attachment); // in "Notebook", before "Empty"
    for (const bool compress : { false, true }) {
        SCOPED_TRACE(compress);
        // Set before the window opens. Tests that change a setting while a window is up go through
        // window->settings() instead.
        settings.WantToCompressNotes = compress;
        openWindow(writeDataFile(QStringLiteral("doc.qbx"), file));
        typeIntoNote(QStringLiteral(" changed"));
        // The status bar's texts are kept to show that writing the copy does not count as saving
        // the document.
        QStringList statusBefore;
        for (const QLabel *label : window->statusBar()->findChildren<QLabel *>())
            statusBefore << label->text();
        const QString copy = path(QStringLiteral("older.qbx"));
        // The second round would otherwise find the copy of the first, and a save that wrote
        // nothing could pass on its old bytes.
        QFile::remove(copy);
        saveAs(copy, 2);

        TOutlineDocument written;
        // The copy is read back into a separate document, so it can be compared with the items the
        // window still holds.
        ASSERT_TRUE(readBytes(readFile(copy), written).ok);
        EXPECT_TRUE(written.FlagMarkers.empty());
        const struct
        {
            const char *name;
            int32_t kind;
            int32_t icon;
            // False means that the content must be empty in the copy, as for "Picture", which
            // arrives as a note without its image.
            bool content;
        } items[] = {
            { "Notebook", ItemKind::Notebook, 0, true },
            { "Alpha", ItemKind::Note, 16, true },
            { "Beta", ItemKind::Note, 16, true },
            { "Picture", ItemKind::Note, 16, false },
            { "Doodle", ItemKind::Note, 16, false },
            { "Sketch", ItemKind::Note, 16, false },
            { "Attachment", ItemKind::Note, 16, false },
            { "Empty", ItemKind::Notebook, 0, false },
        };
        const std::vector<const TOutlineNode *> nodes = nodesInOrder(written);
        // Both lists are walked with one index below, so their lengths must agree first.
        ASSERT_EQ(nodes.size(), std::size(items));
        for (size_t index = 0; index < nodes.size(); ++index) {
            const TOutlineItem &item = nodes[index]->item;
            // The window's own item of the same name, against which the copy's content is
            // measured.
            const TOutlineItem &own = node(QString::fromLatin1(items[index].name))->item;
            SCOPED_TRACE(items[index].name);
            EXPECT_EQ(item.Name, QString::fromLatin1(items[index].name));
            EXPECT_EQ(item.Kind, items[index].kind);
            EXPECT_EQ(item.ImageIndex, items[index].icon);
            EXPECT_EQ(item.FlagId, 0);
            // -1 stands for no scroll place: "Beta" was given 40 above and must not carry it over.
            EXPECT_EQ(item.ScrollPos, -1);
            EXPECT_EQ(item.SelStart, 0);
            EXPECT_EQ(item.SelLength, 0);
            if (!items[index].content) {
                EXPECT_TRUE(item.ContentStream.isEmpty());
                continue;
            }
            // With compression on, content is stored in the compressed format. With it off, the
            // item keeps the format it has in the window.
            EXPECT_EQ(item.ContentFormat, compress ? ContentFormat::CompressedRichText : own.ContentFormat);
            QByteArray content = item.ContentStream;
            // Compressed bytes are unpacked first, so the comparison below holds in both rounds:
            // the content itself must be unchanged.
            if (compress)
                ASSERT_TRUE(DecompressNoteContent(item.ContentStream, content));
            EXPECT_EQ(content, own.ContentStream);
        }
        RichDocument beta;
        // Reads the window's item, not the copy: the typed " changed" has to be in it before
        // anything is written, or the copy would miss the latest edit.
        ASSERT_EQ(beta.loadRvf(node(QStringLiteral("Beta"))->item.ContentStream), RichLoadResult::Loaded);
        EXPECT_EQ(beta.plainText(), QStringLiteral("Hello changed")) << "the shown note is stored first";

        // The window keeps its own items, its save times and its recent files.
        EXPECT_EQ(node(QStringLiteral("Picture"))->item.Kind, ItemKind::Image);
        EXPECT_EQ(node(QStringLiteral("Alpha"))->item.ImageIndex, 200);
        EXPECT_EQ(document().FlagMarkers.size(), 1u);
        QStringList statusAfter;
        for (const QLabel *label : window->statusBar()->findChildren<QLabel *>())
            statusAfter << label->text();
        EXPECT_EQ(statusAfter, statusBefore);
        EXPECT_FALSE(window->recentFiles().contains(copy));
    }
}

TEST_F(DocumentLifecycleTest, WritersAskBeforeReplacingAFileOfTheOtherLayout)
{
    // The question depends on whether the layout on disk differs from the one chosen. A 3.6 file
    // saved with filter 1 asks: "No" leaves the v3.6 signature, "Yes" replaces it with v4.0. A 4.0
    // file saved with filter 1 is replaced without a question.
    const struct
    {
        const char *onDisk;
        int filterIndex;
        ModalResult answer;
        bool asked;
        QByteArray signatureAfter;
    } cases[] = {
        { "4.0", 1, mrCancel, false, Signature40 },
        { "3.6", 1, mrNo, true, Signature36 },
        { "3.6", 1, mrYes, true, Signature40 },
        { "4.0", 2, mrNo, true, Signature40 },
        { "4.0", 2, mrYes, true, Signature36 },
        { "3.6", 2, mrCancel, false, Signature36 },
    };
    for (const auto &save : cases) {
        SCOPED_TRACE(std::string(save.onDisk) + " saved as " + std::to_string(save.filterIndex));
        openModified();
        const QString target = writeDataFile(QStringLiteral("target.qbx"), EditorFixture::everyKind(), save.onDisk);
        // Cleared so that the count below covers this save alone.
        prompts.questions.clear();
        // The answer is queued only where a question is expected. In the other rows the mrCancel
        // is never handed over.
        if (save.asked)
            prompts.answers = { save.answer };
        saveAs(target, save.filterIndex);
        EXPECT_EQ(prompts.questions.size(), save.asked ? 1u : 0u);
        EXPECT_TRUE(readFile(target).startsWith(save.signatureAfter));
    }
}

TEST_F(DocumentLifecycleTest, BackupCopiesFollowTheSettings)
{
    settings.AlwaysMakeBak = true;
    const QString file = openModified();
    // The bytes before the save are what the backup must hold afterwards, in place of the "older
    // backup" text.
    const QByteArray original = readFile(file);
    writeFile(QStringLiteral("doc.bak"), "older backup");
    pressSave();
    ASSERT_FALSE(window->IsModified());
    // The status bar tells the saved file's size and when it was saved.
    QStringList status;
    for (const QLabel *label : window->statusBar()->findChildren<QLabel *>())
        status << label->text();
    // Only the beginning is compared, because the time that follows depends on when the test runs.
    const QString savedStatus = ByteSizeText(QFileInfo(file).size()) + QStringLiteral("  Last saved on: ");
    EXPECT_TRUE(std::any_of(status.begin(), status.end(), [&savedStatus](const QString &text) { return text.startsWith(savedStatus); }))
        << status.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(readFile(path(QStringLiteral("doc.bak"))), original);

    QDir(folder.path()).mkdir(QStringLiteral("backups"));
    window->settings().AlwaysBakInOtherFolder = true;
    window->settings().OtherBakFolder = path(QStringLiteral("backups"));
    // The result of the first save, which the second save must move into the other folder as its
    // backup.
    const QByteArray saved = readFile(file);
    typeIntoNote(QStringLiteral(" again"));
    pressSave();
    ASSERT_FALSE(window->IsModified());
    EXPECT_EQ(readFile(path(QStringLiteral("backups/doc.bak"))), saved);

    // A backup folder that does not exist must not stop the save: the document is saved and no
    // backup appears there.
    window->settings().OtherBakFolder = path(QStringLiteral("missing"));
    typeIntoNote(QStringLiteral(" and again"));
    pressSave();
    ASSERT_FALSE(window->IsModified());
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("missing/doc.bak"))));
}

// The setting 0 asks, 1 saves without asking and 2 closes without saving. With 0, cancelling keeps
// the window open.
TEST_F(DocumentLifecycleTest, ClosingFollowsAskUserIfModified)
{
    const struct
    {
        int askUserIfModified;
        // Left empty for the settings that must not ask.
        std::deque<ModalResult> answers;
        bool closes;
        bool saved;
    } cases[] = {
        { 0, { mrCancel }, false, false },
        { 0, { mrNo }, true, false },
        { 0, { mrYes }, true, true },
        { 1, {}, true, true },
        { 2, {}, true, false },
    };
    for (const auto &close : cases) {
        SCOPED_TRACE(close.askUserIfModified);
        settings.AskUserIfModified = close.askUserIfModified;
        const QString file = openModified();
        const QByteArray before = readFile(file);
        prompts.answers = close.answers;
        // QWidget::close() returns whether the close was accepted, so a cancelled question shows
        // up as false.
        EXPECT_EQ(window->close(), close.closes);
        EXPECT_EQ(readFile(file) != before, close.saved);
    }
}

TEST_F(DocumentLifecycleTest, SessionEndAnsweredWithCancelKeepsWindowAndChanges)
{
    openModified();
    prompts.answers = { mrCancel };
    // False refuses the end of the session, which is how the cancelled question reaches the
    // caller.
    EXPECT_FALSE(window->WMQueryEndSession());
    EXPECT_TRUE(window->IsModified());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(DocumentLifecycleTest, MinimiseInsteadOfCloseKeepsTheWindowUnlessItReallyCloses)
{
    settings.MinimiseInsteadOfClose = true;
    openModified();
    // The close is refused before the save question is reached, as the changes are not at risk
    // while the window stays.
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(prompts.questions.empty());
    prompts.answers = { mrNo };
    // The Exit command closes for real in spite of the setting, and so it does ask about the
    // changes.
    window->qbaExitExecute();
    EXPECT_FALSE(window->isVisible());
}

class AutosaveTest : public DocumentLifecycleTest
{
protected:
    // As a member it exists before the test body opens a window. Time then moves only when a test
    // ticks it.
    FakeClock clock;

    // Moves the clock on by whole timer periods and gives the hint shown after each.
    std::vector<QString> hintsOver(int periods)
    {
        std::vector<QString> hints;
        for (int period = 0; period < periods; ++period) {
            // The hint is emptied before each tick, so an empty entry in the result means that
            // this period said nothing.
            window->setHintCaption(QString());
            clock.tick(TDocumentLifecycle::AutosaveTickMs);
            hints.push_back(window->hintCaption());
        }
        return hints;
    }
};

TEST_F(AutosaveTest, CountsDownInTheLastMinuteThenSaves)
{
    settings.EnableAutoSave = true;
    // Two minutes are four timer periods of 30 seconds. After the first, 90 seconds remain and
    // nothing is said; then come the hints for 60 and 30 seconds, and the fourth period saves.
    settings.AutoSaveMinutes = 2;
    const QString file = openModified();
    const QByteArray before = readFile(file);
    EXPECT_EQ(hintsOver(4),
        (std::vector<QString> { QString(), QStringLiteral(" Autosaving in 60 seconds"),
            QStringLiteral(" Autosaving in 30 seconds"), QStringLiteral(" Autosaved") }));
    EXPECT_NE(readFile(file), before);
    EXPECT_FALSE(window->IsModified());
    // Nothing more happens while nothing changes.
    EXPECT_EQ(hintsOver(4), std::vector<QString>(4));
}

TEST_F(AutosaveTest, AFileOfTheOlderLayoutIsAskedAboutOnceAndLeftAlone)
{
    settings.EnableAutoSave = true;
    settings.AutoSaveMinutes = 1;
    const QString file = openModified("3.6");
    const QByteArray before = readFile(file);
    prompts.answers = { mrNo };
    // One minute is two periods, so the question comes up within this call.
    hintsOver(2);
    EXPECT_EQ(prompts.questions.size(), 1u);
    const std::vector<QString> later = hintsOver(4);
    EXPECT_EQ(prompts.questions.size(), 1u); // not asked again every period
    // After the refusal the changes are still unsaved, so the hint keeps telling the user instead
    // of a new question.
    EXPECT_TRUE(later.back().startsWith(QStringLiteral(" Not autosaved")));
    EXPECT_EQ(readFile(file), before);
    EXPECT_TRUE(window->IsModified());
}

TEST_F(AutosaveTest, AFailedAutosaveSaysSoAndKeepsTheChanges)
{
    settings.EnableAutoSave = true;
    settings.AutoSaveMinutes = 1;
    const QString file = openModified();
    QFile::remove(file);
    QDir(folder.path()).removeRecursively();
    const std::vector<QString> hints = hintsOver(2);
    // A failed autosave reports through the hint alone. The same failure on Ctrl+S shows a
    // message, which would interrupt the user here.
    EXPECT_TRUE(hints.back().startsWith(QStringLiteral(" Autosave failed")));
    EXPECT_TRUE(window->IsModified());
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(AutosaveTest, UntitledDocumentsAndDisabledAutosaveAreNotSaved)
{
    settings.EnableAutoSave = false;
    settings.AutoSaveMinutes = 1;
    const QString file = openModified();
    const QByteArray before = readFile(file);
    EXPECT_EQ(hintsOver(4), std::vector<QString>(4));
    EXPECT_EQ(readFile(file), before);

    window->settings().EnableAutoSave = true;
    // Switching the setting on does not by itself show that the timer runs, so the timer is
    // started explicitly.
    window->lifecycle().SetAutosaveTimer(true);
    // The document is still modified and autosave is on; the untitled name alone must now hold the
    // save back, since there is no file to write to.
    window->setOpenFilename(QStringLiteral("untitled.qbx"));
    EXPECT_EQ(hintsOver(4), std::vector<QString>(4));
}

TEST_F(DocumentLifecycleTest, SaveAsProposesTheDocumentsName)
{
    const QString file = openModified();
    prompts.files = { std::nullopt };
    // Calls the command directly. The cancelled dialog is enough, as the test looks at what the
    // dialog was offered.
    window->lifecycle().qbaSaveAsExecute();
    ASSERT_EQ(prompts.fileRequests.size(), 1u);
    EXPECT_EQ(prompts.fileRequests.back().proposedName, QStringLiteral("doc.qbx"));
    EXPECT_EQ(prompts.fileRequests.back().initialFolder, QFileInfo(file).absolutePath());
}

} // namespace

TEST_F(DocumentLifecycleTest, TheSplashNamesTheVersionTheTitleShows)
{
    // The splash is never shown; its label is compared with the window's title so that the two
    // cannot name different versions.
    const TSplashForm splash;
    showWindow();
    EXPECT_TRUE(window->windowTitle().contains(splash.Label1->text())) << window->windowTitle().toStdString();
}
