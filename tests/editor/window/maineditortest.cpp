// The editor window with data files: opening every version, walking the outline, showing and storing items.
#include "editor/history/historyarea.h"
#include "editor/links/hyperlinklistarea.h"
#include "editor/links/hyperlinkspanel.h"
#include "editor/marks/anchorsarea.h"
#include "editor/pages/itemheader.h"
#include "editortesthelpers.h"
#include "platform/clock/fakeclock.h"
#include "platform/delphi/tdatetime.h"
#include "platform/richtext/richviewedit.h"
#include "support/compressionfixtures.h"
#include "support/drawingfixtures.h"
#include "support/testoutput.h"

#include "ui/zarnedit.h"
#include "ui/zarntabset.h"
#include "windowdriving.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTextEdit>

namespace {

// The window as a user works its item header and outline: rows clicked, fields typed into, boxes and buttons
// clicked.
class ItemShowingTest : public EditorWindowTest
{
protected:
    // Typed into the field after a click in it, over what it held.
    static void typeInto(QWidget &field, const QString &text)
    {
        // Works by real events: the click near the corner gives the field the focus, and Ctrl+A
        // with Delete removes the old text so that the new one replaces it.
        QTest::mouseClick(&field, Qt::LeftButton, {}, QPoint(4, 4));
        QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&field, Qt::Key_Delete);
        // Line breaks are sent as the Return key, between the lines only. "typed\nby hand" becomes
        // the keys of "typed", Return, then "by hand"; an empty text gives one empty line and so
        // just clears the field.
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (qsizetype line = 0; line < lines.size(); ++line) {
            if (line > 0)
                QTest::keyClick(&field, Qt::Key_Return);
            QTest::keyClicks(&field, lines[line]);
        }
    }

    // A check box takes clicks on its box and caption, at its left end.
    static void clickBox(QCheckBox &box) { QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(box.height() / 2, box.height() / 2)); }
    static void clickButton(QPushButton &button) { QTest::mouseClick(&button, Qt::LeftButton); }
};

// Flattens the outline into names, parents before their children, so a whole structure can be
// compared with one list.
std::vector<QString> namesInOrder(const TOutlineDocument &document)
{
    std::vector<QString> names;
    document.root().forEachDescendant([&](const TOutlineNode &node, int32_t) { names.push_back(node.item.Name); });
    return names;
}

TEST_F(EditorWindowTest, OpensDataFilesOfEveryVersionAndWalksTheirOutline)
{
    // The sample document is built for the version as well as written in it, yet the same four
    // names must come out of each one.
    for (const char *version : { "1.0", "1.5", "2.1", "2.5", "3.0", "3.6", "4.0" }) {
        SCOPED_TRACE(version);
        const QString file
            = writeDataFile(QStringLiteral("v%1.qbx").arg(version), DataFileFixture::sampleDocument(version), version);
        openWindow(file);
        EXPECT_EQ(namesInOrder(document()),
            (std::vector<QString> { "Notebook 1", "First note", "Second note", "Notebook 2" }));
        EXPECT_TRUE(prompts.messages.empty());
        // Walking the outline shows each item on the page of its kind.
        for (const QString &name : namesInOrder(document())) {
            // Focusing goes through the window, so title and page kind are checked against the
            // document's own item. The walk also leaves each item for the next, which must not
            // mark the document as changed.
            focus(name);
            EXPECT_EQ(window->PanelDocHeader()->lblDocTitle->text(), name);
            EXPECT_EQ(window->ShownItemKind(), node(name)->item.Kind);
        }
        EXPECT_FALSE(window->IsModified());
    }
}

TEST_F(EditorWindowTest, OpeningShowsTheFocusedItemOfTheFile)
{
    // The file and the window's picture are kept for review (the file also opens with "make run").
    const QString file = testOutputPath(QStringLiteral("editor-every-kind.qbx"));
    // QFile::copy does not overwrite an existing file, so the output of an earlier run has to go
    // first.
    QFile::remove(file);
    QFile::copy(writeDataFile(QStringLiteral("kinds.qbx"), EditorFixture::everyKind()), file);
    openWindow(file);
    window->grab().save(testOutputPath(QStringLiteral("editor-window.png")));
    // No item is focused by the test: "Beta" comes from the focus stored in the file.
    EXPECT_EQ(window->focusedNode(), node(QStringLiteral("Beta")));
    EXPECT_EQ(window->shownPage()->objectName(), QStringLiteral("PanelRVE"));
    EXPECT_EQ(noteText(), QStringLiteral("Hello"));
    EXPECT_TRUE(window->vst()->isExpanded(window->outlineModel().indexOf(node(QStringLiteral("Notebook")))));
}

// Shows one item of each kind and leaves it again, checking the page, the kind's caption and that
// the record is the same afterwards.
TEST_F(EditorWindowTest, EachItemKindShowsItsPageAndKeepsItsRecord)
{
    struct Case
    {
        const char *name;
        const char *page;
        const char *kindText;
    };
    // Pictures and doodles share a page and are told apart by the caption in the header alone.
    const Case cases[] = {
        { "Notebook", "PanelNotebook", "NoteBook" },
        { "Alpha", "PanelRVE", "Note - Rich Format Text Document" },
        { "Picture", "PanelImage", "Image/Photograph" },
        { "Doodle", "PanelImage", "Painting/Doodle" },
        { "Sketch", "PanelDrawing", "Drawing" },
    };
    openWindow(writeDataFile(QStringLiteral("kinds.qbx"), EditorFixture::everyKind()));
    for (const Case &kind : cases) {
        SCOPED_TRACE(kind.name);
        // A copy, not a reference: a reference would follow the node's item and compare it with
        // itself.
        const TOutlineItem before = node(kind.name)->item;
        focus(kind.name);
        EXPECT_EQ(window->shownPage()->objectName(), kind.page);
        EXPECT_EQ(window->PanelDocHeader()->lblDocType->text(), kind.kindText);
        // Leaving the item is what runs the storing step, so the comparison has to come after it.
        focus(QStringLiteral("Empty"));
        if (before.Kind != ItemKind::Note)
            EXPECT_EQ(node(kind.name)->item, before);
    }
    EXPECT_FALSE(window->IsModified());
}

// Follows an edit through its three stations: stored in the item when the row changes, written to
// the file by the save, and read back by a new window.
TEST_F(ItemShowingTest, EditedNoteAndHeaderSurviveSwitchingSavingAndReopening)
{
    const QString file = writeDataFile(QStringLiteral("notes.qbx"), EditorFixture::everyKind());
    openWindow(file);
    clickItemRow(QStringLiteral("Alpha"));
    typeIntoNote(QStringLiteral(" world"));
    typeInto(*window->PanelDocHeader()->edAuthor, QStringLiteral("Ann"));
    EXPECT_TRUE(window->IsModified());
    // Going to another row and back replaces the text on the page, so what is shown next must have
    // come from the stored item.
    clickItemRow(QStringLiteral("Beta"));
    clickItemRow(QStringLiteral("Alpha"));
    EXPECT_EQ(noteText(), QStringLiteral("Hello world"));

    // Typed on the shown note and saved without leaving it: Save stores the shown item first.
    typeIntoNote(QStringLiteral("!"));
    ASSERT_TRUE(window->lifecycle().qbaSaveQbxFileExecute());
    EXPECT_FALSE(window->IsModified());
    // The window is destroyed before the file is opened again, so nothing below can come from its
    // memory.
    window.reset();

    openWindow(file);
    focus(QStringLiteral("Alpha"));
    EXPECT_EQ(noteText(), QStringLiteral("Hello world!"));
    EXPECT_EQ(node(QStringLiteral("Alpha"))->item.Author, QStringLiteral("Ann"));
    // Items whose views come later are written back as they were read.
    EXPECT_EQ(node(QStringLiteral("Sketch"))->item.ContentStream, QByteArray("drawing bytes"));
    EXPECT_EQ(node(QStringLiteral("Sketch"))->item.PreviewStream, QByteArray("preview bytes"));
    EXPECT_EQ(node(QStringLiteral("Picture"))->item.ImageFormat, 2);
    EXPECT_EQ(node(QStringLiteral("Notebook"))->item.ContentStream, QByteArray("board bytes"));
}

TEST_F(ItemShowingTest, NoteLeftWithItsSelectionAndScrollComesBackWithThem)
{
    DataFileFixture::Document file = EditorFixture::everyKind();
    openWindow(writeDataFile(QStringLiteral("notes.qbx"), file));
    clickItemRow(QStringLiteral("Alpha"));
    RichViewEdit &note = *window->notePage()->rve();
    // The 200 line breaks make the note taller than its view; without them there would be nothing
    // to scroll.
    typeIntoNote(QString(200, QLatin1Char('\n')));
    QTest::mouseClick(note.viewport(), Qt::LeftButton, {}, QPoint(4, 4));
    // From the start, one step right puts the cursor at 1, and three steps with Shift extend it to
    // 4. In "Hello" that selects "ell", stored as start 1 and length 3.
    QTest::keyClick(&note, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(&note, Qt::Key_Right);
    for (int letter = 0; letter < 3; ++letter)
        QTest::keyClick(&note, Qt::Key_Right, Qt::ShiftModifier);
    QScrollBar &bar = *note.verticalScrollBar();
    ASSERT_GT(bar.maximum(), 40);
    // A click on the bar below its handle pages down.
    QStyleOptionSlider handle;
    // The position of the part below the handle depends on the style and on the bar's current
    // values, so the option is filled by hand and the style is asked for the rectangle.
    handle.initFrom(&bar);
    handle.orientation = bar.orientation();
    handle.minimum = bar.minimum();
    handle.maximum = bar.maximum();
    handle.sliderPosition = bar.sliderPosition();
    handle.sliderValue = bar.value();
    handle.singleStep = bar.singleStep();
    handle.pageStep = bar.pageStep();
    const QRect below = bar.style()->subControlRect(QStyle::CC_ScrollBar, &handle, QStyle::SC_ScrollBarAddPage, &bar);
    QTest::mouseClick(&bar, Qt::LeftButton, {}, below.center());
    // Scrolling by the bar moves the view and leaves the selection alone. Position and selection
    // are thus two separate values, and both must come back.
    const int scrolled = bar.value();
    EXPECT_GT(scrolled, 0);
    clickItemRow(QStringLiteral("Notebook"));
    EXPECT_EQ(node(QStringLiteral("Alpha"))->item.SelStart, 1);
    EXPECT_EQ(node(QStringLiteral("Alpha"))->item.SelLength, 3);
    EXPECT_EQ(node(QStringLiteral("Alpha"))->item.ScrollPos, scrolled);
    clickItemRow(QStringLiteral("Alpha"));
    EXPECT_EQ(note.textCursor().selectedText(), QStringLiteral("ell"));
    EXPECT_EQ(bar.value(), scrolled);
}

// Each item shown by a click on its outline row is recorded in the history and gets its document tab, and the
// anchors and hyperlinks lists show what that item holds: a note's anchors and links, a drawing's shape links, nothing
// for a picture.
TEST_F(ItemShowingTest, AnItemShownByAClickIsRecordedAndFillsTheAnchorsAndHyperlinksLists)
{
    DataFileFixture::Document file = EditorFixture::everyKind();
    file.items[5].content = drawingfixtures::rectDrawing(); // "Sketch": one rectangle linking to example.org
    openWindow(writeDataFile(QStringLiteral("shown.qbx"), file));
    window->activateWindow();
    // Both panels are opened through their commands, with the actions brought up to date before
    // each one is chosen.
    for (const char *panel : { "qbaShowPanelAnchors", "qbaShowPanelHyperlinks" }) {
        window->updateActions();
        ASSERT_TRUE(WindowDriving::chooseCommand(*window, *window->action(QString::fromLatin1(panel)))) << panel;
    }
    // This and the next helper read the panel's model at the moment of the call, so the same
    // helper can be used again after each click.
    const auto anchors = [this] {
        QStringList names;
        for (const AnchorRow &row : window->anchorsArea().model().rows())
            names << row.name;
        return names;
    };
    const auto links = [this] {
        QStringList texts;
        const QAbstractItemModel &model = *window->hyperlinkListArea().panel().model();
        for (int row = 0; row < model.rowCount(); ++row)
            texts << model.index(row, 0).data().toString();
        return texts;
    };

    // In "Alpha": an anchor placed with Ctrl+F11 and a link to "Beta" made with Insert > Hyperlink.
    clickItemRow(QStringLiteral("Alpha"));
    RichViewEdit &note = *window->notePage()->rve();
    QTest::mouseClick(note.viewport(), Qt::LeftButton, {}, QPoint(4, 4));
    QTest::keyClick(&note, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(&note, QStringLiteral(" place "));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11, Qt::ControlModifier);
    // The answer to the hyperlink dialog is queued before the command runs. Its target is item 3,
    // which is "Beta", and that is why the list shows the item's name below rather than the
    // address.
    TShapeHyperlinkResult link;
    link.target = QStringLiteral("quillbox://id.3");
    prompts.hyperlinkAnswers.push_back(link);
    window->updateActions();
    ASSERT_TRUE(WindowDriving::chooseCommand(*window, *window->action(QStringLiteral("rvActionInsertHyperlink1"))));
    ASSERT_EQ(anchors(), QStringList { QStringLiteral("Anchor_1") });

    // The order matters: "Picture" follows a drawing with a link and "Notebook" follows a note
    // with both, so entries left over from the item before would be seen.
    const struct
    {
        const char *row;
        QStringList anchors;
        QStringList links;
    } shown[] = {
        { "Sketch", {}, { "https://example.org" } },
        { "Picture", {}, {} },
        { "Alpha", { "Anchor_1" }, { "Beta" } },
        { "Notebook", {}, {} },
    };
    for (const auto &item : shown) {
        SCOPED_TRACE(item.row);
        clickItemRow(QString::fromLatin1(item.row));
        EXPECT_EQ(anchors(), item.anchors);
        EXPECT_EQ(links(), item.links);
    }
    // The history starts with "Beta", which the file opened on, then takes the first click on
    // "Alpha" and the four rows of the table: six entries, with the position on the last, index 5.
    QStringList recorded;
    const TItemHistory &history = window->historyArea().history();
    for (const int32_t id : history.entries())
        recorded << document().findItemById(id)->item.Name;
    EXPECT_EQ(recorded, (QStringList { "Beta", "Alpha", "Sketch", "Picture", "Alpha", "Notebook" }));
    EXPECT_EQ(history.position(), history.count() - 1);
    // One document tab per item, the shown one active.
    const TzarnTabset &tabs = *window->HistoryTabs();
    QStringList captions;
    for (int index = 0; index < tabs.count(); ++index)
        captions
            << (index == tabs.TabIndex() ? QStringLiteral("[%1]") : QStringLiteral("%1")).arg(tabs.tab(index).Caption);
    EXPECT_EQ(captions, (QStringList { "Beta", "Alpha", "Sketch", "Picture", "[Notebook]" }));
}

TEST_F(EditorWindowTest, CompressedNoteShowsItsTextAndStaysCompressedUntilEdited)
{
    DataFileFixture::Document file = EditorFixture::everyKind();
    file.items[1].contentFormat = 25;
    file.items[1].content = CompressionFixture::compressedContent(RvfFixture::oneParagraph());
    openWindow(writeDataFile(QStringLiteral("packed.qbx"), file));
    clickItemRow(QStringLiteral("Alpha"));
    EXPECT_EQ(noteText(), QStringLiteral("Hello"));
    clickItemRow(QStringLiteral("Beta"));
    // Showing the note unpacks it for the page, but leaving it without an edit must put back
    // neither a new format nor new bytes.
    EXPECT_EQ(node(QStringLiteral("Alpha"))->item.ContentFormat, 25);
    EXPECT_EQ(node(QStringLiteral("Alpha"))->item.ContentStream, file.items[1].content);
}

// A note marked compressed whose bytes are plain RVF (they start with "-8", as older versions wrote notes they
// did not compress) opens through Ctrl+O showing its text; it keeps its mark and bytes until it is edited.
TEST_F(EditorWindowTest, AnUncompressedNoteMarkedCompressedOpensWithItsTextAndKeepsItsMarkUntilEdited)
{
    DataFileFixture::Document file = EditorFixture::everyKind();
    file.items[1].contentFormat = 25;
    file.items[1].content = RvfFixture::oneParagraph();
    // Guards the test's own premise: the content must really be plain RVF although its format says
    // compressed.
    ASSERT_TRUE(file.items[1].content.startsWith("-8"));
    // Item 2 is "Alpha", so the file opens directly on the wrongly marked note.
    file.focusedId = 2;
    const QString fileName = writeDataFile(QStringLiteral("marked.qbx"), file);
    showWindow();
    window->activateWindow();
    QCoreApplication::processEvents();
    prompts.files = { TFileChoice { fileName } };
    // With no widget focused yet, the key goes to the window itself, from where the shortcut can
    // still be found.
    QTest::keyClick(
        QApplication::focusWidget() ? QApplication::focusWidget() : window.get(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(window->OpenFilename(), fileName);
    ASSERT_EQ(window->focusedNode(), node(QStringLiteral("Alpha")));
    EXPECT_EQ(noteText(), QStringLiteral("Hello"));
    EXPECT_FALSE(window->notePage()->rve()->isReadOnly());

    // First half of the rule: the note is left without typing, so mark and bytes must be the ones
    // from the file.
    clickItemRow(QStringLiteral("Beta"));
    EXPECT_EQ(node(QStringLiteral("Alpha"))->item.ContentFormat, 25);
    EXPECT_EQ(node(QStringLiteral("Alpha"))->item.ContentStream, file.items[1].content);

    clickItemRow(QStringLiteral("Alpha"));
    RichViewEdit &note = *window->notePage()->rve();
    QTest::mouseClick(note.viewport(), Qt::LeftButton, {}, QPoint(4, 4));
    QTest::keyClick(&note, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(&note, QStringLiteral(" there"));
    clickItemRow(QStringLiteral("Beta"));
    // Second half: after typing, the mark changes to 0, and the bytes are loaded as plain RVF to
    // show that mark and content now agree.
    const TOutlineItem &stored = node(QStringLiteral("Alpha"))->item;
    EXPECT_EQ(stored.ContentFormat, 0);
    RichDocument reread;
    ASSERT_EQ(reread.loadRvf(stored.ContentStream), RichLoadResult::Loaded);
    EXPECT_EQ(reread.plainText(), QStringLiteral("Hello there"));
}

TEST_F(EditorWindowTest, ContentThatIsNotOursIsKeptAsItWasThroughShowingAndStoring)
{
    // "Alpha" holds RTF whose closing brace is missing, "Beta" a line that starts like RVF and
    // then breaks off.
    DataFileFixture::Document file = EditorFixture::everyKind();
    file.items[1].contentFormat = 35;
    file.items[1].content = "{\\rtf1 rich text cut short";
    file.items[2].content = "-8 1 3\r\ndamaged";
    openWindow(writeDataFile(QStringLiteral("foreign.qbx"), file));
    for (const char *name : { "Alpha", "Beta" }) {
        SCOPED_TRACE(name);
        const TOutlineItem before = node(name)->item;
        clickItemRow(name);
        // A note that could not be read takes no typing; an edit would store the page's text in
        // place of the bytes that were not understood.
        EXPECT_TRUE(window->notePage()->rve()->isReadOnly());
        clickItemRow(QStringLiteral("Empty"));
        EXPECT_EQ(node(name)->item.ContentStream, before.ContentStream);
        EXPECT_EQ(node(name)->item.ContentFormat, before.ContentFormat);
    }
}

TEST_F(EditorWindowTest, AnRtfNoteIsEditedAndStoredAsOurRichText)
{
    DataFileFixture::Document file = EditorFixture::everyKind();
    file.items[1].contentFormat = 35;
    file.items[1].content = "{\\rtf1\\ansi Rich {\\b text}}";
    openWindow(writeDataFile(QStringLiteral("rtf.qbx"), file));
    clickItemRow(QStringLiteral("Alpha"));
    EXPECT_FALSE(window->notePage()->rve()->isReadOnly());
    // The inner group only makes its text bold, so the plain text is "Rich text" without braces or
    // control words.
    EXPECT_EQ(window->notePage()->rve()->richDocument().plainText(), QStringLiteral("Rich text"));
    RichViewEdit &note = *window->notePage()->rve();
    QTest::mouseClick(note.viewport(), Qt::LeftButton, {}, QPoint(4, 4));
    QTest::keyClick(&note, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(&note, QStringLiteral("!"));
    clickItemRow(QStringLiteral("Empty"));
    const TOutlineItem &stored = node(QStringLiteral("Alpha"))->item;
    // The RTF is not written back after an edit. The stored note has format 0 and must load as RVF
    // with the added character.
    EXPECT_EQ(stored.ContentFormat, 0);
    RichDocument reread;
    ASSERT_EQ(reread.loadRvf(stored.ContentStream), RichLoadResult::Loaded);
    EXPECT_EQ(reread.plainText(), QStringLiteral("Rich text!"));
}

// Compares an item with the box ticked, whose comments are taken from the note, with one whose
// comments are typed by hand and must stay as typed.
TEST_F(ItemShowingTest, AutoCommentsTakeTheStartOfTheNoteWhenItIsLeft)
{
    openWindow(writeDataFile(QStringLiteral("notes.qbx"), EditorFixture::everyKind()));
    clickItemRow(QStringLiteral("Alpha"));
    clickBox(*window->PanelDocHeader()->cbAutoComments);
    clickItemRow(QStringLiteral("Beta"));
    // The stored length is the limit of 300, not the length taken: the note has 5 characters, so
    // all of "Hello" becomes the comment.
    EXPECT_EQ(node(QStringLiteral("Alpha"))->item.SummaryLength, 300);
    EXPECT_EQ(node(QStringLiteral("Alpha"))->item.Comments, QStringLiteral("Hello"));
    typeInto(*window->PanelDocHeader()->edComments, QStringLiteral("typed\nby hand"));
    clickItemRow(QStringLiteral("Alpha"));
    EXPECT_EQ(node(QStringLiteral("Beta"))->item.SummaryLength, 0);
    EXPECT_EQ(node(QStringLiteral("Beta"))->item.Comments, QStringLiteral("typed\nby hand"));
}

TEST_F(ItemShowingTest, ClickingAutoShowsTheFirst300CharactersReadOnlyAndUnclickingFreesTheComments)
{
    openWindow(writeDataFile(QStringLiteral("notes.qbx"), EditorFixture::everyKind()));
    clickItemRow(QStringLiteral("Alpha"));
    TItemHeader &header = *window->PanelDocHeader();
    // The first case loses the blanks at both ends and keeps its inner line break, the second is
    // cut from 400 characters to 300, and the empty note gives empty comments.
    const struct
    {
        QString note;
        QString comments;
    } cases[] = {
        { QStringLiteral("  first\nsecond  "), QStringLiteral("first\nsecond") },
        { QString(400, QLatin1Char('x')), QString(300, QLatin1Char('x')) },
        { QString(), QString() },
    };
    for (const auto &test : cases) {
        window->notePage()->rve()->setPlainText(test.note);
        // Every round starts with a typed comment, so the box has something to replace; for the
        // empty note this shows that "typed" is really cleared.
        typeInto(*header.edComments, QStringLiteral("typed"));
        clickBox(*header.cbAutoComments);
        EXPECT_EQ(header.edComments->toPlainText(), test.comments);
        EXPECT_TRUE(header.edComments->isReadOnly());
        // Besides being checked, the second click frees the field so that the next round can type
        // into it.
        clickBox(*header.cbAutoComments);
        EXPECT_FALSE(header.edComments->isReadOnly());
    }
    clickItemRow(QStringLiteral("Notebook"));
    typeInto(*header.edComments, QStringLiteral("typed"));
    clickBox(*header.cbAutoComments);
    EXPECT_EQ(header.edComments->toPlainText(), QStringLiteral("typed")) << "only a note gives its text";
}

TEST_F(EditorWindowTest, CustomDateOfOneOrLessIsNoDateAndAnUntouchedDateIsKeptExactly)
{
    DataFileFixture::Document file = EditorFixture::everyKind();
    // The header shows this value as 0, meaning no date.
    file.items[1].customDate = 1.0;
    // The fraction .123456789 of a day is about 10,666,666.57 milliseconds. QDateTime holds whole
    // milliseconds, so a date sent through one and back would not pass the exact comparison below.
    file.items[2].customDate = 45123.123456789;
    openWindow(writeDataFile(QStringLiteral("dates.qbx"), file));
    clickItemRow(QStringLiteral("Alpha"));
    EXPECT_EQ(window->PanelDocHeader()->userDate(), 0);
    clickItemRow(QStringLiteral("Beta"));
    clickItemRow(QStringLiteral("Alpha"));
    EXPECT_EQ(node(QStringLiteral("Beta"))->item.CustomDate, 45123.123456789);
}

// Opens three unreadable files in turn over the same unchanged document: one of 26 bytes, one of
// 200 bytes with foreign content, and a real file without its last 40 bytes. Each must give
// exactly one message and leave outline, file name and page alone.
TEST_F(EditorWindowTest, AFileThatFailsToOpenSaysWhyAndKeepsTheShownDocument)
{
    const struct
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        { "short.qbx", QByteArray(26, 'x') },
        { "foreign.qbx", QByteArray(200, 'x') },
        { "cut.qbx", DataFileFixture::dataFile("4.0", EditorFixture::everyKind()).chopped(40) },
    };
    const QString shown = writeDataFile(QStringLiteral("shown.qbx"), EditorFixture::everyKind());
    openWindow(shown);
    const std::vector<QString> names = namesInOrder(document());
    for (const auto &bad : cases) {
        SCOPED_TRACE(bad.name);
        // Cleared in each round because exactly one message is expected for each file.
        prompts.messages.clear();
        prompts.files = { TFileChoice { writeFile(QString::fromLatin1(bad.name), bad.bytes), 1 } };
        window->lifecycle().qbaFileOpenExecute();
        EXPECT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(window->OpenFilename(), shown);
        EXPECT_EQ(namesInOrder(document()), names);
        EXPECT_EQ(window->ShownItemKind(), ItemKind::Note);
        EXPECT_FALSE(window->IsModified());
    }
}

TEST_F(EditorWindowTest, TitleNamesTheFileAndItsChangedState)
{
    openWindow(writeDataFile(QStringLiteral("title.qbx"), EditorFixture::everyKind()));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Zarn Quillbox Pro 4.3 - title.qbx"));
    // Typed into the note, then saved with Ctrl+S.
    QApplication::setActiveWindow(window.get());
    // Typing goes through a clicked and focused note, so the title has to change at the keys
    // themselves, before the item is left or saved.
    clickItemRow(QStringLiteral("Beta"));
    RichViewEdit &note = *window->notePage()->rve();
    QTest::mouseClick(note.viewport(), Qt::LeftButton, {}, QPoint(4, 4));
    // Without the focus the keys would go elsewhere and the title check would fail for the wrong
    // reason, so the test stops here instead.
    ASSERT_EQ(QApplication::focusWidget(), &note);
    QTest::keyClicks(&note, QStringLiteral("typed"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Zarn Quillbox Pro 4.3 - title.qbx (Has Changed) "));
    // Refreshes the actions after the edit so that Save can take its shortcut; the title then
    // loses the mark as soon as the file is written.
    window->updateActions();
    QTest::keyClick(&note, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Zarn Quillbox Pro 4.3 - title.qbx"));
}

} // namespace

namespace {

TEST_F(ItemShowingTest, DayButtonsMoveTheCustomDateStartingFromNowWithoutOne)
{
    // The fake clock stands still, so the buttons and Delphi::Now() below see the same moment and
    // the dates can be compared without a tolerance for elapsed time.
    FakeClock clock(QDateTime(QDate(2024, 3, 10), QTime(9, 30)));
    openWindow(writeDataFile(QStringLiteral("dates.qbx"), EditorFixture::everyKind()));
    TItemHeader &header = *window->PanelDocHeader();
    // Dates are numbers of days, so a step of one day is a difference of 1.
    const double now = Delphi::Now();
    // "Beta" has no date yet, so the step starts from now and gives now + 1.
    clickButton(*header.btnNextDay);
    EXPECT_DOUBLE_EQ(header.userDate(), now + 1);
    // These two start from the date already held: now + 1 - 2 is now - 1. Had each started from
    // the clock, the result would look the same after one click, so the pair is what the first
    // step is checked against.
    clickButton(*header.btnPreviousDay);
    clickButton(*header.btnPreviousDay);
    EXPECT_DOUBLE_EQ(header.userDate(), now - 1);
    // Zero takes the date away again, and the next step back starts from now once more.
    header.setUserDate(0);
    clickButton(*header.btnPreviousDay);
    EXPECT_DOUBLE_EQ(header.userDate(), now - 1);
    clickButton(*header.btnTodayAndNow);
    EXPECT_DOUBLE_EQ(header.userDate(), now);
    // Leaving "Beta" stores the header's date in its item, which is where it is checked.
    clickItemRow(QStringLiteral("Alpha"));
    EXPECT_DOUBLE_EQ(node(QStringLiteral("Beta"))->item.CustomDate, now);
    EXPECT_TRUE(window->IsModified());
}

} // namespace
