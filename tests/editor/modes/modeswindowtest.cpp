// The window modes in the window: single-item files opened, edited, saved and reopened; the mode reset; the note
// template commands and the default note.
#include "editor/drawing/drawingpage.h"
#include "editor/modes/editormode.h"
#include "editor/outline/outlineactions.h"
#include "editor/outline/outlineediting.h"
#include "editor/paint/paintingpage.h"
#include "editor/window/docklayer.h"
#include "editor/window/dockpanel.h"
#include "editor/window/hostpanel.h"
#include "editortesthelpers.h"
#include "pagecontent/drawing/block.h"
#include "pagecontent/drawing/blocknotification.h"
#include "pagecontent/drawing/root.h"
#include "pagecontent/drawingview/blockeditor.h"
#include "pagecontent/paintcanvas/zarnpaint.h"
#include "platform/graphics/color32.h"
#include "support/drawingfixtures.h"
#include "support/picturefixtures.h"
#include "support/testoutput.h"
#include "ui/mouseevents.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTest>

namespace {

using namespace PictureFixtures;
using namespace drawing;

// A complete RTF document with one paragraph, used for the .rtf files of two tests below. Each
// doubled backslash reaches the file as a single one, and the outer braces must stay balanced, or
// it would be a damaged file instead of a note.
const QByteArray HelloRtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Hello from RTF\\par}";

// Opens no window by itself: a test writes its files and sets its settings first, then calls
// openWindow or showWindow. The helpers let one test body drive three kinds of content. edit()
// changes the item through the window's own widgets, pressSave() saves it from the keyboard, and
// shown() turns what the window displays into a string that can be compared before the edit, after
// it and after reopening.
class ModesWindowTest : public EditorWindowTest
{
protected:
    // With this off, new notes are not forced to start blank. The two tests about the default note
    // need the opposite and set it to true themselves before they open the window.
    void SetUp() override { settings.WantBlankNotes = false; }
    // The window goes first, while the rest of the fixture still exists. The default note lies
    // outside the test's own folder, so it would survive into the next test if it were not removed
    // here. Most tests write none, and removing a missing file merely returns false, which is
    // ignored.
    void TearDown() override
    {
        window.reset();
        QFile::remove(defaultTemplatePath());
    }

    // Has to name the same place the program writes its default note to. The tests look for the
    // file here, block the place with a folder, and clean it up afterwards.
    static QString defaultTemplatePath()
    {
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
            + QStringLiteral("/quillbox/Templates/Default.qbp");
    }

    // A file of a single item is held as an outline whose root has exactly one child. The count is
    // checked on each call, so a stray second item fails the test that asks for this one.
    TOutlineItem &onlyItem() const
    {
        EXPECT_EQ(document().root().children().size(), 1u);
        return document().root().children().front()->item;
    }
    // isHidden() asks about the navigator's own state, whereas isVisible() would also be false
    // whenever a parent is not on the screen.
    bool navigatorShown() const { return !window->docks().navigator().isHidden(); }
    int mode() const { return window->lifecycle().EditorMode(); }

    TBlockEditor &drawingView() const { return window->drawingPage()->BlockDraw(); }
    PaintCanvas &canvas() const { return window->imagePage()->canvas().canvas(); }

    // Each kind's edit through the window, and what the reopened file shows of it.
    void edit(int kind) const
    {
        // Typing goes to the widget with the focus, so the note's editor takes it first. It also
        // keeps it for pressSave().
        if (kind == ItemKind::Note) {
            window->notePage()->rve()->setFocus();
            typeIntoNote(QStringLiteral(" and more"));
        } else if (kind == ItemKind::Drawing) {
            window->activateWindow();
            drawingView().setFocus();
            Block &rect = *drawingView().Document()->root()->child(0);
            // The nudge command works on the selection, so the first shape is made the only
            // focused one: the others are told to let go, then its own flag is set. Setting it
            // with OR leaves the shape's other state bits alone. The move changes left(), which is
            // the value shown() reports for a drawing.
            BlockNotification deselect(bnDeselectOthers, &rect);
            rect.sendNotification(deselect);
            rect.setState(rect.state() | Block::kFocused);
            trigger("qbaNudgeShapeRight");
        } else {
            // The tool and colour are set on the canvas directly, without the tool buttons. The
            // picture's first pixel must not be this blue beforehand, or shown() would give the
            // same name before and after the edit.
            canvas().Tool = PaintCanvas::ToolPen;
            canvas().PaintColor = color32(0, 0, 255);
            // A click of the pen at the picture's first pixel, with the mouse on the canvas's surface.
            QWidget &surface = *window->imagePage()->canvas().viewport();
            // offset() is where the picture's first pixel lies on the viewport, so press and
            // release at that one point leave a dot on pixel (0, 0), the pixel that shown() reads.
            pressAt(surface, canvas().offset());
            releaseAt(surface, canvas().offset());
            // The mouse events were sent to the viewport and need not move the keyboard focus,
            // which pressSave() relies on.
            window->imagePage()->canvas().setFocus();
        }
    }
    // Ctrl+S typed to the widget that has the keys.
    static void pressSave()
    {
        // Pending activation and focus events are delivered first, because the key goes to
        // whichever widget has the focus at this moment.
        QCoreApplication::processEvents();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    }
    // Gives the part of the item that edit() changes, as text. A note gives its trimmed text, a
    // drawing the left edge of its first shape to three decimals, a painting the colour of its
    // first pixel as #rrggbb, so a pure blue pixel reads "#0000ff". Rounding the edge keeps tiny
    // differences in stored coordinates from failing the comparison.
    QString shown(int kind) const
    {
        if (kind == ItemKind::Note)
            return noteText().trimmed();
        if (kind == ItemKind::Drawing)
            return QString::number(drawingView().Document()->root()->child(0)->left(), 'f', 3);
        return QColor::fromRgba(canvas().picture().pixel(0, 0)).name();
    }
};

TEST_F(ModesWindowTest, EachSingleItemFileOpensIsEditedSavedAndReopenedEqual)
{
    // Two names may share one kind of content: .qbp and .rvf carry the same note bytes, .qbd and
    // .qbs the same drawing bytes. The page is the object name of the widget expected in front.
    const struct
    {
        const char *name;
        QByteArray bytes;
        int mode;
        const char *page;
    } cases[] = {
        { "note.qbp", RvfFixture::oneParagraph(), TEditorMode::SingleNote, "PanelRVE" },
        { "note.rvf", RvfFixture::oneParagraph(), TEditorMode::SingleNote, "PanelRVE" },
        { "note.rtf", HelloRtf, TEditorMode::SingleNote, "PanelRVE" },
        { "sketch.qbd", drawingfixtures::rectDrawing(), TEditorMode::Drawing, "PanelDrawing" },
        { "sketch.qbs", drawingfixtures::rectDrawing(), TEditorMode::Drawing, "PanelDrawing" },
        { "picture.bmp", quadrantBmp(), TEditorMode::Painting, "PanelImage" },
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        const QString fileName = writeFile(QString::fromLatin1(test.name), test.bytes);
        openWindow(fileName);
        const TEditorMode &expected = TEditorMode::of(test.mode);
        EXPECT_EQ(mode(), test.mode);
        EXPECT_FALSE(window->HoldsDataFile());
        EXPECT_FALSE(navigatorShown());
        EXPECT_EQ(onlyItem().Name, expected.itemName);
        EXPECT_EQ(onlyItem().Kind, expected.kind);
        EXPECT_EQ(window->shownPage()->objectName(), QLatin1String(test.page));
        EXPECT_FALSE(window->IsModified());

        // The edit must really change what is shown. Otherwise the comparison after reopening
        // would also pass for an edit that did nothing or a save that wrote nothing.
        const QString before = shown(expected.kind);
        edit(expected.kind);
        const QString edited = shown(expected.kind);
        EXPECT_NE(edited, before);
        EXPECT_TRUE(window->IsModified());
        pressSave();
        EXPECT_FALSE(window->IsModified());
        // GoogleTest evaluates the streamed text only when the expectation fails, so back() is not
        // called on an empty list.
        EXPECT_TRUE(prompts.messages.empty()) << prompts.messages.back().toStdString();
        // Closing the window drops the document in memory, so the next openWindow has to show what
        // the save put on disk.
        window.reset();

        openWindow(fileName);
        EXPECT_EQ(shown(expected.kind), edited);
        window.reset();
    }
}

TEST_F(ModesWindowTest, ADamagedSingleFileSaysSoAndKeepsTheOpenDocument)
{
    const QString dataFile = writeDataFile(QStringLiteral("kept.qbx"), EditorFixture::everyKind());
    openWindow(dataFile);
    // The unsaved text is the witness: if a failed open replaced or reloaded the document, both
    // the words and the modified flag would be gone.
    typeIntoNote(QStringLiteral("unsaved"));
    for (const char *name : { "bad.qbp", "bad.rtf", "bad.qbd", "bad.qbs", "bad.bmp" }) {
        SCOPED_TRACE(name);
        // Messages pile up over the rounds, so they are cleared to let each file be held to
        // exactly one.
        prompts.messages.clear();
        const QString fileName = writeFile(QString::fromLatin1(name), "damaged bytes");
        // OpenFile must fail before it touches the open document. The checks below therefore cover
        // the whole visible state: file name, mode, modified flag, text and navigator.
        EXPECT_FALSE(window->OpenFile(fileName));
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_TRUE(prompts.messages.front().startsWith(QDir::toNativeSeparators(fileName)));
        EXPECT_EQ(window->OpenFilename(), dataFile);
        EXPECT_EQ(mode(), TEditorMode::DataFile);
        EXPECT_TRUE(window->IsModified());
        EXPECT_TRUE(noteText().contains(QStringLiteral("unsaved")));
        EXPECT_TRUE(navigatorShown());
    }
}

TEST_F(ModesWindowTest, ANewTemplateAsksTheSaveQuestionAndItsSaveIsASaveAs)
{
    openWindow(writeDataFile(QStringLiteral("data.qbx"), EditorFixture::everyKind()));
    typeIntoNote(QStringLiteral("changed"));
    // Answering No gives up the typed text and lets the new template replace the data file. The
    // single question counted below shows that the change was not dropped silently.
    prompts.answers = { mrNo };
    trigger("qbaTemplateNew");
    ASSERT_EQ(prompts.questions.size(), 1u);
    EXPECT_EQ(window->OpenFilename(), QStringLiteral("untitled.qbp"));
    EXPECT_EQ(onlyItem().Name, QStringLiteral("Template Note"));
    EXPECT_EQ(onlyItem().Id, 2);
    EXPECT_FALSE(navigatorShown());
    EXPECT_FALSE(window->IsModified());
    // Enabled and checked states are refreshed by updateActions(), so it runs before an action's
    // state is read. Adding a note is off here because a template file holds a single item.
    window->updateActions();
    EXPECT_FALSE(window->action(QStringLiteral("qbaAddNoteFromTemplate"))->isEnabled());

    typeIntoNote(QStringLiteral("A template"));
    const QString saved = path(QStringLiteral("mine.qbp"));
    // The template has only its untitled name so far, so the plain save command has to ask for a
    // file. The choice is queued before the trigger because the prompt is answered during it.
    prompts.files = { TFileChoice { saved } };
    trigger("qbaSaveQbxFile");
    ASSERT_EQ(prompts.fileRequests.size(), 1u);
    EXPECT_EQ(prompts.fileRequests.front().defaultExtension, QStringLiteral("qbp"));
    EXPECT_EQ(prompts.fileRequests.front().filter, QStringLiteral("Quillbox Template Note files (*.qbp)|*.qbp"));
    EXPECT_EQ(window->OpenFilename(), saved);
    EXPECT_FALSE(window->IsModified());

    // Back to a data file: the navigation panel shows again.
    trigger("qbaNew");
    EXPECT_EQ(mode(), TEditorMode::DataFile);
    EXPECT_TRUE(navigatorShown());
    trigger("qbaDrawingNew");
    EXPECT_EQ(window->OpenFilename(), QStringLiteral("untitled.qbd"));
    EXPECT_EQ(onlyItem().Kind, ItemKind::Drawing);
    EXPECT_EQ(window->shownPage()->objectName(), QStringLiteral("PanelDrawing"));
}

TEST_F(ModesWindowTest, OpenATemplateTakesOnlyTemplatesInAnyCase)
{
    const QString dataFile = writeDataFile(QStringLiteral("data.qbx"), EditorFixture::everyKind());
    openWindow(dataFile);
    // An .rvf note can be opened as a file of its own, so the refusal here comes from the template
    // command, which goes by the extension. The data file must stay open.
    prompts.files = { TFileChoice { writeFile(QStringLiteral("other.rvf"), RvfFixture::oneParagraph()) } };
    trigger("qbaTemplateOpen");
    EXPECT_EQ(window->OpenFilename(), dataFile);
    EXPECT_EQ(prompts.fileRequests.back().filter, QStringLiteral("Quillbox Note Template(*.qbp)|*.qbp"));

    const QString capitals = writeFile(QStringLiteral("LETTER.QBP"), RvfFixture::oneParagraph());
    prompts.files = { TFileChoice { capitals } };
    trigger("qbaTemplateOpen");
    EXPECT_EQ(window->OpenFilename(), capitals);
    EXPECT_EQ(mode(), TEditorMode::SingleNote);
    EXPECT_EQ(noteText().trimmed(), QStringLiteral("Hello"));
    EXPECT_EQ(window->programSettings().MRUTemplates.items().value(0), capitals);
    // The dialog opens next in the folder of the template chosen last.
    prompts.files = { std::nullopt };
    trigger("qbaTemplateOpen");
    EXPECT_EQ(prompts.fileRequests.back().initialFolder, folder.path());
}

TEST_F(ModesWindowTest, NotesFromTemplatesGoNextToOrUnderTheFocusedItem)
{
    openWindow(writeDataFile(QStringLiteral("data.qbx"), EditorFixture::everyKind()));
    const QString templateFile = writeFile(QStringLiteral("greeting.qbp"), RvfFixture::oneParagraph());
    focus(QStringLiteral("Alpha"));
    prompts.files = { TFileChoice { templateFile } };
    trigger("qbaAddSubNoteFromTemplate");
    TOutlineNode *added = window->focusedNode();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->parent(), node(QStringLiteral("Alpha")));
    EXPECT_EQ(noteText().trimmed(), QStringLiteral("Hello"));

    // Adding the sub-note moved the focus onto it. Without going back to Alpha, the next note
    // would be added beside the sub-note, under Alpha and not under Notebook.
    focus(QStringLiteral("Alpha"));
    prompts.files = { TFileChoice { templateFile } };
    trigger("qbaAddNoteFromTemplate");
    EXPECT_EQ(window->focusedNode()->parent(), node(QStringLiteral("Notebook")));

    // A template that does not read adds nothing and says so.
    const size_t children = node(QStringLiteral("Notebook"))->children().size();
    // The focus is now on a child of Notebook, so a note wrongly added from the bad file would
    // raise the count just taken.
    prompts.files = { TFileChoice { writeFile(QStringLiteral("bad.qbp"), "not our form") } };
    trigger("qbaAddNoteFromTemplate");
    EXPECT_EQ(node(QStringLiteral("Notebook"))->children().size(), children);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages.front(), QStringLiteral("Unable to load and apply this template file."));
}

TEST_F(ModesWindowTest, ANoteIsSavedAsATemplateAndInsertedIntoAnother)
{
    openWindow(writeDataFile(QStringLiteral("data.qbx"), EditorFixture::everyKind()));
    focus(QStringLiteral("Alpha"));
    // The name holds characters that are left out of the proposed file name: dropping the colon,
    // the slash and the question mark from "Plan: a/b?" leaves "Plan ab", and the extension
    // follows. Spaces stay.
    window->outlineActions().editing().renameFocused(QStringLiteral("Plan: a/b?"));
    typeIntoNote(QStringLiteral(" world"));
    // The chosen name ends in .txt, but the template is written as plan.qbp: the extension is
    // replaced, not added after the chosen one.
    prompts.files = { TFileChoice { path(QStringLiteral("plan.txt")) } };
    trigger("qbaSaveNoteAsTemplate");
    ASSERT_EQ(prompts.fileRequests.size(), 1u);
    EXPECT_EQ(prompts.fileRequests.front().proposedName, QStringLiteral("Plan ab.qbp"));
    EXPECT_EQ(prompts.fileRequests.front().title, QStringLiteral("Save Note As Template"));
    const QString forced = path(QStringLiteral("plan.qbp"));
    ASSERT_TRUE(QFileInfo::exists(forced));

    focus(QStringLiteral("Beta"));
    window->notePage()->rve()->setFocus();
    // The template goes in at the cursor. The check below uses contains() because Beta's own text
    // stays in the note around it.
    window->notePage()->rve()->moveCursor(QTextCursor::End);
    prompts.files = { TFileChoice { forced } };
    trigger("qbaInsertTemplate");
    EXPECT_TRUE(noteText().contains(QStringLiteral("Hello world")));
    EXPECT_EQ(window->programSettings().MRUTemplates.items().value(0), forced);
}

TEST_F(ModesWindowTest, TheDefaultNoteStartsNewNotesAndTheTwoChecksSwap)
{
    settings.WantBlankNotes = true;
    openWindow(writeDataFile(QStringLiteral("data.qbx"), EditorFixture::everyKind()));
    focus(QStringLiteral("Alpha"));
    window->updateActions();
    EXPECT_TRUE(window->action(QStringLiteral("qbaMakeNewNotesClear"))->isChecked());
    EXPECT_FALSE(window->action(QStringLiteral("qbaMakeNoteAsDefault"))->isChecked());

    // Stores Alpha's text, "Hello", as the default note and also switches new notes over to it,
    // which is why the two checks have changed places after the next update.
    trigger("qbaMakeNoteAsDefault");
    ASSERT_TRUE(QFileInfo::exists(defaultTemplatePath()));
    EXPECT_EQ(prompts.messages.back(),
        QStringLiteral("New Notes added to the Outline, will now be the same as the current Note."));
    window->updateActions();
    EXPECT_FALSE(window->action(QStringLiteral("qbaMakeNewNotesClear"))->isChecked());
    EXPECT_TRUE(window->action(QStringLiteral("qbaMakeNoteAsDefault"))->isChecked());
    trigger("qbaAddNote");
    EXPECT_EQ(noteText().trimmed(), QStringLiteral("Hello"));

    // Only the choice goes back to blank notes. The default note's file is not what decides here,
    // as the empty note added next shows.
    trigger("qbaMakeNewNotesClear");
    EXPECT_EQ(prompts.messages.back(), QStringLiteral("New Notes added to the Outline, will now be blank."));
    trigger("qbaAddNote");
    EXPECT_TRUE(noteText().trimmed().isEmpty()) << "the default note exists but new notes start blank";
}

TEST_F(ModesWindowTest, ADefaultNoteThatCannotBeWrittenSaysSoAndKeepsBlankNotes)
{
    settings.WantBlankNotes = true;
    openWindow(writeDataFile(QStringLiteral("data.qbx"), EditorFixture::everyKind()));
    focus(QStringLiteral("Alpha"));
    // A folder where the default note would go cannot be replaced by a file.
    ASSERT_TRUE(QDir().mkpath(defaultTemplatePath()));
    trigger("qbaMakeNoteAsDefault");
    // Does two jobs. rmdir succeeds only on an empty folder, so it proves that the failed write
    // left nothing inside, and it clears the path, which TearDown() cannot do because
    // QFile::remove does not take folders.
    EXPECT_TRUE(QDir().rmdir(defaultTemplatePath()));
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.messages.front().startsWith(QStringLiteral("Unable to make this note the default note")));
    window->updateActions();
    EXPECT_TRUE(window->action(QStringLiteral("qbaMakeNewNotesClear"))->isChecked());
}

TEST_F(ModesWindowTest, AFailedSaveOfASingleFileSaysSoAndKeepsTheChanges)
{
    const QString fileName = writeFile(QStringLiteral("picture.bmp"), quadrantBmp());
    openWindow(fileName);
    edit(ItemKind::Painting);
    // A folder now stands where the file was: nothing can be written there.
    ASSERT_TRUE(QFile::remove(fileName));
    ASSERT_TRUE(QDir().mkpath(fileName));
    prompts.answers = { mrYes };
    // Called directly and not through trigger() because the return value is wanted: false tells a
    // caller that the changes are not on disk.
    EXPECT_FALSE(window->lifecycle().qbaSaveQbxFileExecute());
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.messages.front().contains(QStringLiteral("Unable to save this file")));
    EXPECT_TRUE(window->IsModified());
}

TEST_F(ModesWindowTest, ScreenshotsOfATemplateAndADrawingFileWindow)
{
    const QString templateFile = writeFile(QStringLiteral("Letter.qbp"), RvfFixture::oneParagraph());
    openWindow(templateFile);
    window->resize(900, 600);
    // The resize is laid out and painted through events, so they run before the picture is taken.
    // The test checks that the pictures are saved, not how they look.
    QCoreApplication::processEvents();
    const QImage shot = window->grab().toImage();
    EXPECT_TRUE(shot.save(testOutputPath(QStringLiteral("mode-template-window.png"))));
    openWindow(writeFile(QStringLiteral("Sketch.qbd"), drawingfixtures::rectDrawing()));
    window->resize(900, 600);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->grab().save(testOutputPath(QStringLiteral("mode-drawing-window.png"))));
}

} // namespace

// A data file opened through File > "Open..." while a note, a drawing or a painting file is shown brings
// the outline back at once, and the Tools show the page the user chose last, not the one the single item brought
// forward (the drawing's "Draw" page, the painting's).
TEST_F(ModesWindowTest, ADataFileOpenedOverASingleItemFileShowsItsOutlineAndTheToolsPageChosenLast)
{
    const QString data = writeDataFile(QStringLiteral("data.qbx"), EditorFixture::everyKind());
    const QString painting = writeFile(QStringLiteral("picture.bmp"), flatPictureFile(QSize(30, 20), Qt::blue, "BMP"));
    // This test stands outside the unnamed namespace but can still use its fixture, since both are
    // in the same source file.
    const struct
    {
        const char *what;
        QString file; // opened first; empty: "New Shape Drawing File"
    } singles[] = { { "a drawing file", QString() }, { "a painting file", painting },
        { "a note file", writeFile(QStringLiteral("plain.rtf"), HelloRtf) } };
    for (const auto &single : singles) {
        SCOPED_TRACE(single.what);
        // These settings make a single item bring its own Tools page forward, which is the
        // situation under test. They are set again in each round, together with the last chosen
        // page, so that no round starts from what the one before left behind.
        settings.AutoShowDrawingProps = true;
        settings.LastSelectedToolsTabName = QStringLiteral("Anchors");
        showWindow();
        window->programSettings().AutoShowPaintingProps = true;
        if (single.file.isEmpty()) {
            ASSERT_TRUE(WindowDriving::chooseFromMenu(
                *window, { QStringLiteral("&File"), QStringLiteral("New Shape Drawing File") }));
        } else {
            prompts.files = { TFileChoice { single.file } };
            ASSERT_TRUE(WindowDriving::chooseFromMenu(*window, { QStringLiteral("&File"), QStringLiteral("Open...") }));
        }
        // Both are preconditions: had the single item not opened, the checks after the data file
        // opens would pass without proving anything. A failed ASSERT ends the whole test, not just
        // this round.
        ASSERT_NE(mode(), TEditorMode::DataFile);
        ASSERT_FALSE(navigatorShown());

        prompts.files = { TFileChoice { data } };
        ASSERT_TRUE(WindowDriving::chooseFromMenu(*window, { QStringLiteral("&File"), QStringLiteral("Open...") }));
        // Lets queued layout and show events finish before visibility is read. Unlike
        // navigatorShown(), isVisible() below also needs the window and every parent of the
        // outline to be on the screen.
        QCoreApplication::processEvents();
        EXPECT_EQ(window->OpenFilename(), data);
        EXPECT_EQ(mode(), TEditorMode::DataFile);
        EXPECT_TRUE(navigatorShown());
        EXPECT_TRUE(window->vst()->isVisible()) << "the outline shows";
        const TDockPanel *tool = window->docks().tools().shownPage();
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(tool->caption(), QStringLiteral("Anchors"));
    }
}
