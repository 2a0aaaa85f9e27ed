// Work is never lost: a failed or cancelled open keeps the shown document, a save never overwrites a file that
// another program or window changed without asking, items that were only shown are stored byte for byte, and
// a document without a focused item takes no typing. Stored items are checked through the document's reader.
#include "document/datafilereader.h"
#include "editor/pages/itemheader.h"
#include "editor/window/passwordcommands.h"
#include "editortesthelpers.h"
#include "support/compressionfixtures.h"
#include "ui/zarnedit.h"
#include "windowdriving.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDateTimeEdit>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTest>

namespace {

// The reader's host with no questions: the files read back here have no password and no icons.
class QuietHost : public TDataFileHost
{
public:
    std::optional<QString> askFilePassword(const QString &, const QString &) override { return std::nullopt; }
    TOutlineFontRecord defaultOutlineFont() const override { return {}; }
    std::optional<int32_t> appendCustomIcon(const QByteArray &) override { return std::nullopt; }
};

// Loads the file afresh with the document's reader, apart from every open window, and returns
// copies of its items, so the result outlives the local document. The order is that of the outline
// walk: for the everyKind fixture index 0 is "Notebook", 1 is "Alpha" and 2 is "Beta", which lets
// tests index the list directly and compare two loads item by item.
std::vector<TOutlineItem> itemsOf(const QString &fileName)
{
    QuietHost host;
    TOutlineDocument document;
    const TDataFileLoadResult result = LoadDataFile(fileName, host, document);
    EXPECT_TRUE(result.ok) << result.message.toStdString();
    std::vector<TOutlineItem> items;
    document.root().forEachDescendant([&](const TOutlineNode &node, int32_t) { items.push_back(node.item); });
    return items;
}

// Adds to the window fixture what these tests share: a standard file to open, a way to change it
// behind the window's back, and a reading of the status bar.
class KeepingWork : public EditorWindowTest
{
protected:
    // The name is fixed, so a test that calls this in a loop writes the same path again and begins
    // each round from the fixture's own content.
    QString everyKindFile() { return writeDataFile(QStringLiteral("notes.qbx"), EditorFixture::everyKind()); }

    // Another program writes the file: other bytes, a later time.
    void changeOnDisk(const QString &fileName)
    {
        // One byte is appended so that the content differs as well as the time. The flush must
        // come before setFileTime: bytes still buffered would be written on close and would set
        // the time anew. Five seconds ahead keeps the new time distinct even on file systems that
        // store times coarsely.
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("x");
        file.flush();
        file.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime);
    }

    // Gives the text of the last label in the status bar, or an empty string when there is none.
    QString fileStatusText() const
    {
        QList<QLabel *> labels = window->statusBar()->findChildren<QLabel *>();
        // The image label is taken out first; otherwise back() could pick it and the result would
        // say nothing about the file.
        labels.removeIf([](const QLabel *label) { return label->objectName() == QLatin1String("ZarnBarImage1"); });
        return labels.isEmpty() ? QString() : labels.back()->text();
    }
};

// Each case starts from an open document with an unsaved edit and drives the ordinary open command
// into a failure. Afterwards the file name, title, changed state, outline and note text must all
// be those from before the attempt.
TEST_F(KeepingWork, AnOpenThatFailsOrIsCancelledKeepsTheShownDocumentAndItsChanges)
{
    // A protected copy of the document, to be opened with a wrong password or none.
    const QString protectedFile = writeProtectedFile(QStringLiteral("locked.qbx"));

    // A case without a password means the password prompt is cancelled at once; for the two
    // unprotected files the field plays no part. namesTheFile marks the cases in which a message
    // beginning with the file's path is expected, as opposed to an open the user gave up.
    const struct
    {
        const char *name;
        QString fileName;
        std::optional<QString> password;
        bool namesTheFile;
    } cases[] = {
        { "damaged", writeFile(QStringLiteral("short.qbx"), QByteArray(26, 'x')), std::nullopt, true },
        { "cut short",
            writeFile(
                QStringLiteral("cut.qbx"), DataFileFixture::dataFile("4.0", EditorFixture::everyKind()).chopped(40)),
            std::nullopt, true },
        { "wrong password, then cancelled", protectedFile, QStringLiteral("lock"), false },
        { "password cancelled", protectedFile, std::nullopt, false },
    };
    for (const auto &bad : cases) {
        SCOPED_TRACE(bad.name);
        const QString shown = writeDataFile(QStringLiteral("shown.qbx"), EditorFixture::everyKind());
        openWindow(shown);
        // The fixture's focused note holds "Hello", so the text that must survive is "Hello
        // unsaved".
        typeIntoNote(QStringLiteral(" unsaved"));
        // Taken after the typing, so the title to be kept already carries the mark of a changed
        // document.
        const QString caption = window->windowTitle();
        prompts.answers = { mrNo }; // "Do Not Save": the changes stay while the new file is tried
        prompts.files = { TFileChoice { bad.fileName, 1 } };
        // A wrong password is asked for again; Cancel then ends the open.
        if (bad.fileName == protectedFile)
            prompts.passwords = bad.password ? std::deque<std::optional<QString>> { bad.password, std::nullopt }
                                             : std::deque<std::optional<QString>> { std::nullopt };
        // Runs the whole dialogue in order from the queued answers: what to do with the changes,
        // which file to open, then the password where the file has one.
        window->lifecycle().qbaFileOpenExecute();

        EXPECT_EQ(window->OpenFilename(), shown);
        EXPECT_EQ(window->windowTitle(), caption);
        EXPECT_TRUE(window->IsModified());
        EXPECT_EQ(document().root().children().size(), 2u);
        EXPECT_EQ(noteText(), QStringLiteral("Hello unsaved"));
        // The message shows the path with the platform's separators, so the expected start is
        // converted in the same way.
        if (bad.namesTheFile) {
            ASSERT_FALSE(prompts.messages.empty());
            EXPECT_TRUE(prompts.messages.back().startsWith(QDir::toNativeSeparators(bad.fileName)));
        }
        // The scripted prompts outlive the round. Left in place, a message from "damaged" would
        // satisfy the non-empty check of "cut short" even if that open said nothing.
        prompts.messages.clear();
    }
}

// Plays the same conflict three times, once for each button of the question, and checks four
// results together: the return value, the file on disk, the other file and the changed state.
TEST_F(KeepingWork, ASaveOverAFileChangedOnDiskAsksAndNeverOverwritesSilently)
{
    // At most one of the two flags is true, and a save counts as done when either is. For mrCancel
    // both are false: the save returns false, the disk keeps the other program's bytes, no second
    // file appears and the window stays modified.
    const struct
    {
        ModalResult answer;
        bool overwritten;
        bool savedElsewhere;
    } cases[] = {
        { mrYes, true, false }, // "Overwrite"
        { mrNo, false, true }, // "Save As..."
        { mrCancel, false, false },
    };
    for (const auto &choice : cases) {
        SCOPED_TRACE(choice.answer);
        const QString file = everyKindFile();
        openWindow(file);
        typeIntoNote(QStringLiteral(" mine"));
        // The change comes after the open, so the window still knows the file as it was when read
        // and has something to compare with.
        changeOnDisk(file);
        // Read after the change, so it includes the appended byte. Finding the same bytes after
        // the save shows that the other program's version is untouched.
        const QByteArray theirs = readFile(file);
        // The answer's number is part of the name, so no round can find a file that an earlier
        // round left behind.
        const QString elsewhere = path(QStringLiteral("elsewhere%1.qbx").arg(choice.answer));
        prompts.answers = { choice.answer };
        // The file choice is queued for every answer, though just "Save As..." should use it. A
        // wrong turn into that path after "Overwrite" or "Cancel" would create the file and fail
        // the existence check below.
        prompts.files = { TFileChoice { elsewhere, 1 } };
        const bool saved = window->lifecycle().qbaSaveQbxFileExecute();

        ASSERT_EQ(prompts.questionButtons.size(), 1u);
        EXPECT_EQ(prompts.questionButtons.back(),
            (QStringList { QStringLiteral("&Overwrite"), QStringLiteral("Save &As..."), QStringLiteral("&Cancel") }));
        EXPECT_EQ(saved, choice.overwritten || choice.savedElsewhere);
        EXPECT_EQ(readFile(file) == theirs, !choice.overwritten);
        EXPECT_EQ(QFileInfo::exists(elsewhere), choice.savedElsewhere);
        EXPECT_EQ(window->IsModified(), !saved);
        if (choice.savedElsewhere)
            EXPECT_EQ(window->OpenFilename(), elsewhere);
        // Questions, buttons and the unused file choice are dropped so that the next round counts
        // from zero, and the window goes before the same path is written again.
        prompts.questions.clear();
        prompts.questionButtons.clear();
        prompts.files.clear();
        window.reset();
    }
}

// A file another program only touched (the same bytes at a later time) has not changed: Ctrl+S saves the work
// without a question.
TEST_F(KeepingWork, AFileOnlyTouchedOnDiskIsSavedWithoutAQuestion)
{
    // Goes through real key events instead of calling the save directly, since the shortcut is
    // part of what is promised. The window is made active and the note focused first, because
    // shortcuts and typed keys depend on both.
    const QString file = everyKindFile();
    openWindow(file);
    QCoreApplication::processEvents();
    QApplication::setActiveWindow(window.get());
    QWidget *note = window->notePage()->rve();
    note->setFocus();
    QTest::keyClick(note, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(note, QStringLiteral(" mine"));
    // Brings the actions in line with the fresh edit before the shortcut is pressed; Qt does not
    // fire the shortcut of a disabled action.
    window->updateActions();
    {
        // ReadWrite opens without truncating, so the bytes stay as they are and the time alone
        // moves. The braces close the file before the window saves over it.
        QFile touched(file);
        ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
        ASSERT_TRUE(touched.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
    }
    const QByteArray before = readFile(file);
    QTest::keyClick(note, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(prompts.questions.empty());
    EXPECT_FALSE(window->IsModified());
    EXPECT_NE(readFile(file), before) << "the work is in the file";
}

// Two windows hold the same file; the first saves, which makes the second one's copy out of date.
// The second must then ask, and its cancelled save must leave the first one's text on disk.
TEST_F(KeepingWork, TheFirstWindowsSaveSurvivesASecondWindowOnTheSameFile)
{
    const QString file = everyKindFile();
    openWindow(file);
    // The second window gets its own prompts, so the count of questions below belongs to it alone.
    // They are declared before the window and therefore destroyed after it.
    ScriptedPrompts secondPrompts;
    TMainEditor second(settings, &secondPrompts);
    second.show();
    ASSERT_TRUE(second.OpenFile(file));

    typeIntoNote(QStringLiteral(" first"));
    ASSERT_TRUE(window->lifecycle().qbaSaveQbxFileExecute());
    QTextCursor cursor = second.notePage()->rve()->textCursor();
    cursor.insertText(QStringLiteral("second "));
    // Cancel is the one answer here that writes nothing, so whatever is read back afterwards must
    // come from the first window.
    secondPrompts.answers = { mrCancel };
    EXPECT_FALSE(second.lifecycle().qbaSaveQbxFileExecute());
    EXPECT_EQ(secondPrompts.questions.size(), 1u);

    RichDocument stored;
    // Index 2 is "Beta", the item the file opens on and so the one that received the typing.
    const std::vector<TOutlineItem> items = itemsOf(file);
    ASSERT_EQ(stored.loadRvf(items[2].ContentStream), RichLoadResult::Loaded);
    EXPECT_EQ(stored.plainText(), QStringLiteral("Hello first"));
    // A file saved by this window itself is no stranger's change: the next save asks nothing.
    typeIntoNote(QStringLiteral(" again"));
    EXPECT_TRUE(window->lifecycle().qbaSaveQbxFileExecute());
}

// Fills a file with notes in several stored forms, shows every kind of item once, saves, and
// compares the reader's view before and after. The save must pass on what it read instead of
// writing its own rendering of it.
TEST_F(KeepingWork, ItemsThatWereOnlyShownAreStoredByteForByte)
{
    DataFileFixture::Document file = EditorFixture::everyKind();
    // Alpha: a note in a form we do not read, with "Auto" comments and scroll positions.
    file.items[1].content = "-8 1 3\r\nforeign";
    // A summary length of 300 marks the comments as taken from the note. "kept comments" is
    // deliberately not the start of that note, so a refresh on leaving the item would show up as a
    // difference.
    file.items[1].summaryLength = 300;
    file.items[1].comments = QStringLiteral("kept comments");
    file.items[1].scrollPos = 40;
    file.items[1].hScrollPos = 7;
    file.items[1].selStart = 3;
    // Beta: RTF; Empty: a notebook; a compressed note and an empty note are added.
    file.items[2].contentFormat = 35;
    file.items[2].content = "{\\rtf1\\ansi Rich {\\b text}}";
    file.items[2].author = QStringLiteral("Ann");
    file.items[2].summaryLength = 150;
    auto packed = EditorFixture::item(1, 8, "Packed", 2, 16);
    packed.contentFormat = 25;
    packed.content = CompressionFixture::compressedContent(RvfFixture::oneParagraph());
    packed.scrollPos = 12;
    auto blank = EditorFixture::item(1, 9, "Blank", 2, 16);
    // Both go in after "Beta", at indexes 3 and 4. Inserting last keeps the indexes used above
    // valid, as the later items move up by two.
    file.items.insert(file.items.begin() + 3, { packed, blank });
    const QString fileName = writeDataFile(QStringLiteral("shown.qbx"), file);
    // The expected values come from the same reader as the results, so anything the reader itself
    // changes appears on both sides and cancels out.
    const std::vector<TOutlineItem> before = itemsOf(fileName);

    openWindow(fileName);
    // Moving the focus makes each item the shown one and then leaves it for the next, so both
    // showing and storing run for all but the last name; "Empty" is still shown when the save
    // comes.
    for (const char *name : { "Alpha", "Beta", "Packed", "Blank", "Picture", "Sketch", "Notebook", "Empty" })
        focus(QString::fromLatin1(name));
    // Looking at items leaves the document unmodified, so the flag is set by hand to have a change
    // to save.
    window->setIsModified(true);
    ASSERT_TRUE(window->lifecycle().qbaSaveQbxFileExecute());

    const std::vector<TOutlineItem> after = itemsOf(fileName);
    ASSERT_EQ(after.size(), before.size());
    for (size_t index = 0; index < before.size(); ++index) {
        SCOPED_TRACE(before[index].Name.toStdString());
        EXPECT_EQ(after[index].ContentStream, before[index].ContentStream);
        EXPECT_EQ(after[index].ContentFormat, before[index].ContentFormat);
        EXPECT_EQ(after[index].Comments, before[index].Comments);
        EXPECT_EQ(after[index].SummaryLength, before[index].SummaryLength);
        EXPECT_EQ(after[index].ScrollPos, before[index].ScrollPos);
        EXPECT_EQ(after[index].HScrollPos, before[index].HScrollPos);
        EXPECT_EQ(after[index].SelStart, before[index].SelStart);
        // The whole records are compared last; the checks above it are there to name the field
        // when one differs.
        EXPECT_TRUE(after[index] == before[index]);
    }
}

// The counterpart of the byte-for-byte rule: one typed character is enough for a compressed note
// (format 25) and an RTF note (format 35) to be stored as plain RVF with format 0.
TEST_F(KeepingWork, AnEditConvertsAShownNoteToOurRichText)
{
    DataFileFixture::Document file = EditorFixture::everyKind();
    file.items[1].contentFormat = 25;
    file.items[1].content = CompressionFixture::compressedContent(RvfFixture::oneParagraph());
    file.items[2].contentFormat = 35;
    file.items[2].content = "{\\rtf1\\ansi Rich {\\b text}}";
    openWindow(writeDataFile(QStringLiteral("convert.qbx"), file));
    for (const char *name : { "Alpha", "Beta" }) {
        SCOPED_TRACE(name);
        focus(QString::fromLatin1(name));
        typeIntoNote(QStringLiteral("!"));
        // Leaving the note is what moves the edited text into its item, so the item must be read
        // after this step.
        focus(QStringLiteral("Empty"));
        const TOutlineItem &stored = node(QString::fromLatin1(name))->item;
        EXPECT_EQ(stored.ContentFormat, 0);
        EXPECT_TRUE(stored.ContentStream.startsWith("-8"));
    }
}

TEST_F(KeepingWork, WithoutAFocusedItemThePageIsEmptyAndTheHeaderTakesNoTyping)
{
    // A document with a focused item comes first, so its text and enabled fields are there to be
    // cleared when the second one opens without a focus.
    openWindow(everyKindFile());
    DataFileFixture::Document old = EditorFixture::everyKind();
    const QString version10 = writeDataFile(QStringLiteral("old.qbx"), old, "1.0");
    ASSERT_TRUE(window->OpenFile(version10));
    EXPECT_EQ(window->focusedItemId(), -1);
    EXPECT_NE(window->shownPage(), window->notePage());
    EXPECT_TRUE(noteText().isEmpty());
    TItemHeader &header = *window->PanelDocHeader();
    const QWidget *fields[]
        = { header.edAuthor, header.edKeywords, header.edComments, header.cbAutoComments, header.edUserDate };
    for (const QWidget *field : fields)
        EXPECT_FALSE(field->isEnabled());
    EXPECT_TRUE(header.lblDocModified->text().isEmpty());
    // Emptying the page and header is done by the window, not the user, and must not count as a
    // change.
    EXPECT_FALSE(window->IsModified());

    // The disabled state belongs to the missing focus, not to the document: focusing an item makes
    // the header usable again.
    focus(QStringLiteral("Alpha"));
    EXPECT_TRUE(header.edAuthor->isEnabled());
}

TEST_F(KeepingWork, SizesFollowTheShownItemAndDocument)
{
    const QString file = everyKindFile();
    openWindow(file);
    EXPECT_FALSE(fileStatusText().isEmpty());
    TItemHeader &header = *window->PanelDocHeader();
    focus(QStringLiteral("Alpha"));
    const QString sizeShown = header.lblDocModified->text();
    typeIntoNote(QString(3000, QLatin1Char('w')));
    // Stores the typed text without leaving the item, so the label has to follow the item's new
    // size while it stays on screen.
    window->StoreCurrentItem();
    EXPECT_NE(header.lblDocModified->text(), sizeShown);

    // A new document has no file behind it, hence nothing to report in the status bar.
    window->lifecycle().NewDocument();
    EXPECT_TRUE(fileStatusText().isEmpty());
}

} // namespace

TEST_F(KeepingWork, ASaveThatFailsSaysWhereAndKeepsTheWork)
{
    openWindow(everyKindFile());
    QApplication::setActiveWindow(window.get());
    focus(QStringLiteral("Beta"));
    typeIntoNote(QStringLiteral(" kept"));
    // "Save As..." into a folder that is gone by the time the file is written.
    const QString gone = path(QStringLiteral("gone"));
    prompts.files = { TFileChoice { gone + QStringLiteral("/notes.qbx"), 1 } };
    window->updateActions();
    ASSERT_TRUE(
        WindowDriving::chooseFromMenu(*window, { "&File", window->action(QStringLiteral("qbaSaveAs"))->text() }));
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.messages[0].contains(QStringLiteral("The folder \"%1\" does not exist.").arg(gone)))
        << prompts.messages[0].toStdString();
    EXPECT_TRUE(prompts.messages[0].contains(QStringLiteral("Your work is still open")));
    // After the failure the window must still be on its old footing: modified, with the typed
    // text, and tied to notes.qbx instead of the path that could not be written.
    EXPECT_TRUE(window->IsModified());
    EXPECT_TRUE(noteText().endsWith(QStringLiteral(" kept")));
    EXPECT_EQ(window->OpenFilename(), path(QStringLiteral("notes.qbx")));
}

// A file of a megabyte or more keeps its notes' bytes outside the window's memory until they are used: shown,
// edited by keys, saved by Ctrl+S and reopened, every note is whole.
TEST_F(KeepingWork, ALargeFileShowsEditsAndSavesEveryNote)
{
    DataFileFixture::Document file = EditorFixture::everyKind();
    file.items[1].content = RvfFixture::oneParagraph();
    auto bulk = EditorFixture::item(1, 8, "Bulk", 2, 16);
    // The repeated text is 40 bytes long, so 30000 copies make 1,200,000 bytes, above the
    // 1,048,576 that the check below demands of the whole file. The note cannot be read as RVF, so
    // it has to travel through the save as raw bytes.
    bulk.content = "-8 1 3\r\n" + QByteArray("bulk of a note in a form we do not read ").repeated(30000);
    file.items.insert(file.items.begin() + 3, bulk);
    const QString fileName = writeDataFile(QStringLiteral("large.qbx"), file);
    ASSERT_GE(QFileInfo(fileName).size(), 1 << 20);
    const std::vector<TOutlineItem> before = itemsOf(fileName);

    openWindow(fileName);
    // The big note is shown and left before anything is edited, so its bytes have been used once
    // by the time of the save.
    focus(QStringLiteral("Bulk"));
    focus(QStringLiteral("Alpha"));
    EXPECT_TRUE(noteText().startsWith(QStringLiteral("Hello")));
    auto *note = window->notePage()->rve();
    note->setFocus();
    QTextCursor end = note->textCursor();
    end.movePosition(QTextCursor::End);
    note->setTextCursor(end);
    QTest::keyClicks(note, QStringLiteral("!"));
    window->updateActions();
    QTest::keyClick(note, Qt::Key_S, Qt::ControlModifier);
    // Stops the test if the shortcut did not save; the comparison below would otherwise pass on
    // the old file.
    ASSERT_FALSE(window->IsModified());

    const std::vector<TOutlineItem> after = itemsOf(fileName);
    ASSERT_EQ(after.size(), before.size());
    // "Alpha" is left out because it was edited; its new text is checked after the reopening.
    for (size_t index = 0; index < before.size(); ++index) {
        if (before[index].Name != QStringLiteral("Alpha"))
            EXPECT_TRUE(after[index].ContentStream == before[index].ContentStream) << before[index].Name.toStdString();
    }
    openWindow(fileName);
    focus(QStringLiteral("Alpha"));
    EXPECT_TRUE(noteText().startsWith(QStringLiteral("Hello!")));
}
