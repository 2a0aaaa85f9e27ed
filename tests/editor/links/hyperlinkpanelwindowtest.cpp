// The Hyperlinks panel in the window and the note's link handling: rows following the shown item, launching,
// locating and copying, the delayed automatic scan on the program clock, click modes, hints and the drawing's
// hyperlink form.
#include "core/settings/programsettings.h"
#include "editor/drawing/drawingpage.h"
#include "editor/links/hyperlinklistarea.h"
#include "editor/links/hyperlinksarea.h"
#include "editor/links/hyperlinkspanel.h"
#include "editor/links/notehyperlinks.h"
#include "editor/window/actionregistry.h"
#include "editor/window/maineditor.h"
#include "editortesthelpers.h"
#include "pagecontent/drawing/blockdocument.h"
#include "pagecontent/drawing/blocknotification.h"
#include "pagecontent/drawing/root.h"
#include "pagecontent/drawingview/blockeditor.h"
#include "platform/clock/fakeclock.h"
#include "platform/richtext/richitemlist.h"
#include "platform/richtext/richviewedit.h"
#include "support/drawingfixtures.h"
#include "support/testoutput.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScrollBar>

namespace {

// Drives a real editor window against a fake clock, so the delayed scan runs when a test calls
// clock.tick() and not when wall time passes. A test opens the document first, either with open()
// or with openAlphaWithLinks(), which also leaves two links in "Alpha" and fills the panel from
// them. After that it works through the window's actions, synthetic mouse events and the panel's
// model, and reads the result from the row texts, the shown node or the note's links. Dialog
// answers are queued in prompts before the command that asks for them.
class HyperlinkPanelWindowTest : public EditorWindowTest
{
protected:
    // The scan delay is counted on this clock: a delay of 1000 runs out after ticks that add up to
    // 1000, however long the test really takes.
    FakeClock clock;

    // The document with every kind of item; "Sketch" holds one rectangle.
    void open()
    {
        // The rectangle is put in before the file is written, because the drawing tests reach for
        // the root's child(0) and expect it to carry a link.
        DataFileFixture::Document file = EditorFixture::everyKind();
        for (DataFileFixture::Item &item : file.items)
            if (item.name == QLatin1String("Sketch"))
                item.content = drawingfixtures::rectDrawing();
        openWindow(writeDataFile(QStringLiteral("panel.qbx"), file));
        // A widget in an inactive window does not report hasFocus(), so the window is activated
        // before a test gives the note the keyboard.
        window->activateWindow();
    }
    // "Alpha" with an address marked by the scan and a link to "Beta" (id 3) made with "Hyperlink...".
    void openAlphaWithLinks()
    {
        open();
        focus(QStringLiteral("Alpha"));
        rve()->setFocus();
        typeIntoNote(QStringLiteral(" see www.example.com and "));
        // The scan is called directly, which marks the address at once without waiting for the
        // delay or depending on the automatic scan setting.
        ScanNoteHyperlinks(*rve(), false, program());
        // The caret goes to the end so that the dialog's link is inserted after the address; this
        // gives the row order address first, "Beta" second.
        rve()->moveCursor(QTextCursor::End);
        TShapeHyperlinkResult link;
        link.target = QStringLiteral("quillbox://id.3");
        // The answer has to be queued before the command is triggered, since the command asks for
        // it while it runs.
        prompts.hyperlinkAnswers.push_back(link);
        trigger("rvActionInsertHyperlink1");
        // Going to "Beta" and back shows "Alpha" afresh, and that fills the panel with both links.
        // Without it the list would not yet hold links made after the note was shown.
        focus(QStringLiteral("Beta"));
        focus(QStringLiteral("Alpha"));
    }
    RichViewEdit *rve() const { return window->notePage()->rve(); }
    TProgramSettings &program() const { return window->programSettings(); }
    THyperlinkListArea &list() const { return window->hyperlinkListArea(); }
    QAction &action(const char *name) const
    {
        // Enabled and checked states are brought up to date first, so a test that reads them sees
        // the present panel and selection.
        window->updateActions();
        return window->actions().get(name);
    }
    // Reads column 0 of the model from top to bottom, so comparing the result checks the texts,
    // their number and their order together.
    QStringList rowTexts() const
    {
        QStringList texts;
        const QAbstractItemModel &model = *list().panel().model();
        for (int row = 0; row < model.rowCount(); ++row)
            texts << model.index(row, 0).data().toString();
        return texts;
    }
    // Makes the panel visible and then sets its current row. The row commands need both:
    // "qbaHLaunch" is disabled while the panel is hidden, and it acts on the current row.
    void showPanelAt(int row)
    {
        window->actions().get("qbaShowPanelHyperlinks").trigger();
        QCoreApplication::processEvents();
        list().panel().setCurrentIndex(list().panel().model()->index(row, 0));
    }
    // The screen point over the middle of the note's text at a position.
    QPoint pointAt(int position) const
    {
        QTextCursor cursor(rve()->document());
        cursor.setPosition(position);
        // cursorRect() answers in viewport coordinates, which is what release() takes. Two pixels
        // to the right of the caret line the point falls on the character after the position and
        // not on the boundary before it.
        return rve()->cursorRect(cursor).center() + QPoint(2, 0);
    }
    // Sends a whole click to the note's viewport with the given modifiers. A double click is sent
    // as the double-click event and its release, without the single click that would come before
    // it from a real mouse; otherwise a press and a release are sent.
    void release(QPoint at, Qt::KeyboardModifiers modifiers, bool doubleClick = false)
    {
        QWidget *viewport = rve()->viewport();
        const QPointF global = viewport->mapToGlobal(QPointF(at));
        if (doubleClick) {
            QMouseEvent twice(QEvent::MouseButtonDblClick, at, global, Qt::LeftButton, Qt::LeftButton, modifiers);
            QCoreApplication::sendEvent(viewport, &twice);
        } else {
            QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, modifiers);
            QCoreApplication::sendEvent(viewport, &press);
        }
        // On release the left button is the one that changed, but it is no longer held, hence
        // NoButton for the buttons still down.
        QMouseEvent up(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, modifiers);
        QCoreApplication::sendEvent(viewport, &up);
    }
    int addressPosition() const { return int(rve()->richDocument().plainText().indexOf(QLatin1String("www."))) + 3; }
};

} // namespace

// The rows belong to the shown item: a link to an item is listed under the item's name, a note's
// and a drawing's links both appear, and an item without links empties the list.
TEST_F(HyperlinkPanelWindowTest, TheListFollowsTheShownItem)
{
    openAlphaWithLinks();
    EXPECT_EQ(rowTexts(), (QStringList { "www.example.com", "Beta" }));

    clickItemRow(QStringLiteral("Sketch"));
    EXPECT_EQ(rowTexts(), (QStringList { "https://example.org" })) << "the fixture's rectangle links there";
    // No item has id 99, so the row has no name to show. The block is changed directly in the
    // drawing's document, and the list is then refilled by its own command.
    window->drawingPage()->BlockDraw().Document()->root()->child(0)->setHyperlink(QStringLiteral("quillbox://id.99"));
    action("qbaFillHyperlinksList").trigger();
    EXPECT_EQ(rowTexts(), (QStringList { "Broken Link" }));

    clickItemRow(QStringLiteral("Picture"));
    EXPECT_TRUE(rowTexts().isEmpty());
}

TEST_F(HyperlinkPanelWindowTest, RowsAreLaunchedLocatedAndCopied)
{
    openAlphaWithLinks();
    EXPECT_FALSE(action("qbaHLaunch").isEnabled()) << "the panel is hidden";
    showPanelAt(0);
    EXPECT_TRUE(action("qbaHLaunch").isEnabled());
    EXPECT_TRUE(action("qbaHFindHyperlink").isEnabled());

    // Locating a row selects the link's text in the note and moves the keyboard focus from the
    // panel to the note.
    action("qbaHFindHyperlink").trigger();
    EXPECT_EQ(rve()->textCursor().selectedText(), QLatin1String("www.example.com"));
    EXPECT_TRUE(rve()->hasFocus());

    list().panel().selectAll();
    action("qbaHCopyHyperlink").trigger();
    // The copy holds targets and not the row texts: the second row reads "Beta" but is copied as
    // its address. CR LF stands between the lines and none follows the last.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QLatin1String("www.example.com\r\nquillbox://id.3"));

    // Sets a single current row again after selectAll(), so that the launch goes to the link to
    // "Beta".
    showPanelAt(1);
    action("qbaHLaunch").trigger();
    EXPECT_EQ(window->focusedNode(), node(QStringLiteral("Beta")));
}

TEST_F(HyperlinkPanelWindowTest, TheListsOwnKeysRunItsCommands)
{
    openAlphaWithLinks();
    showPanelAt(1);
    // The key event is sent straight to the panel, so the result does not depend on which widget
    // has the focus.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(&list().panel(), &enter);
    EXPECT_EQ(window->focusedNode(), node(QStringLiteral("Beta")));
    // Comparing with a string_view compares the characters of the command name, not two pointers.
    // A key without a command gives a null pointer, as Key_A shows below.
    EXPECT_EQ(
        THyperlinksPanel::commandOfKey(QKeyCombination(Qt::CTRL, Qt::Key_G)), std::string_view("qbaHFindHyperlink"));
    EXPECT_EQ(THyperlinksPanel::commandOfKey(QKeyCombination(Qt::Key_F5)), std::string_view("qbaFillHyperlinksList"));
    EXPECT_EQ(THyperlinksPanel::commandOfKey(QKeyCombination(Qt::Key_A)), nullptr);
}

// The scan and the refill are separate steps: a scan may mark a new address while the list keeps
// its old rows, until the refresh setting is switched on.
TEST_F(HyperlinkPanelWindowTest, AutoRefreshRefillsTheListAfterEachAutomaticScan)
{
    openAlphaWithLinks();
    program().AutoScanHyperLinksDelay = 1000;
    // A cursor made from the document stands at its start, so the new address comes before the
    // other links and is expected as the first row.
    QTextCursor(rve()->document()).insertText(QStringLiteral("mail x@y.com "));
    clock.tick(1000);
    EXPECT_EQ(rowTexts().size(), 2) << "the list is not refilled while the setting is off";

    action("qbaAutoRefreshHyperlinks").trigger();
    EXPECT_TRUE(program().AutoRefreshHyperlinksList);
    // Switching the setting on is followed by another edit, because the refill comes with an
    // automatic scan and an edit starts the delay for one.
    QTextCursor(rve()->document()).insertText(QStringLiteral(" "));
    clock.tick(1000);
    EXPECT_EQ(rowTexts(), (QStringList { "x@y.com", "www.example.com", "Beta" }));
}

TEST_F(HyperlinkPanelWindowTest, TheAutomaticScanWaitsUntilTypingPausesForTheDelay)
{
    open();
    program().AutoScanHyperLinksDelay = 1000;
    focus(QStringLiteral("Alpha"));
    rve()->setFocus();
    // Lets the delay that began when the note was shown run out, so that the ticks below measure
    // typing alone.
    clock.tick(1000);
    typeIntoNote(QStringLiteral(" www.example.com "));
    clock.tick(600);
    typeIntoNote(QStringLiteral("x "));
    // This is 1200 after the first typing but 600 after the second. Had the second typing not
    // restarted the delay, the scan would have come at 1000 and the address would already be a
    // link.
    clock.tick(600);
    rve()->setCaretPosition(addressPosition());
    EXPECT_TRUE(HyperlinkTargetAtCaret(*rve()).isEmpty()) << "typing restarted the delay";
    // 600 and 400 complete the 1000 counted from the last typing, so the scan is due now.
    clock.tick(400);
    rve()->setCaretPosition(addressPosition());
    EXPECT_EQ(HyperlinkTargetAtCaret(*rve()), QLatin1String("www.example.com"));

    // Refused: text selected, another item shown, the automatic scan switched off.
    typeIntoNote(QStringLiteral(" ftp.example.org "));
    // Selected after the typing, since typed text would replace a selection. The new ftp address
    // stays unmarked and the count stays at one.
    rve()->selectAll();
    clock.tick(1000);
    EXPECT_EQ(CollectNoteHyperlinks(rve()->richDocument()).size(), 1u);
    program().AutoScanForHyperLinks = false;
    // Drops the selection, so that the switched-off setting is the one thing left to hold the scan
    // back.
    rve()->moveCursor(QTextCursor::End);
    typeIntoNote(QStringLiteral(" "));
    clock.tick(1000);
    EXPECT_EQ(CollectNoteHyperlinks(rve()->richDocument()).size(), 1u);
}

// A note clicked in the outline is scanned once the delay has passed after it was shown, when the setting is on;
// a scan the note left before was waiting for does not come early, and with the setting off nothing is marked.
TEST_F(HyperlinkPanelWindowTest, ANoteShownFromTheOutlineIsScannedAfterTheDelayWhenTheSettingIsOn)
{
    DataFileFixture::Document file = EditorFixture::everyKind();
    file.items[1].contentFormat = 35;
    file.items[1].content = "{\\rtf1\\ansi Write to www.example.com today}";
    openWindow(writeDataFile(QStringLiteral("addresses.qbx"), file));
    window->activateWindow();
    program().AutoScanHyperLinksDelay = 1000;
    // The round with the setting off has to come first: a scan marks the address in the note, and
    // that mark would be counted in a round that expects none.
    for (const bool autoScan : { false, true }) {
        SCOPED_TRACE(autoScan);
        program().AutoScanForHyperLinks = autoScan;
        // Typing in "Beta" starts the delay; "Alpha" is shown before it has passed.
        clickItemRow(QStringLiteral("Beta"));
        typeIntoNote(QStringLiteral(" typed"));
        clock.tick(600);
        clickItemRow(QStringLiteral("Alpha"));
        ASSERT_EQ(noteText(), QStringLiteral("Write to www.example.com today"));
        // 1200 have passed since the typing in "Beta" but 600 since "Alpha" was shown. A scan
        // still waiting from "Beta" would have come at 1000; the 400 below complete the new delay.
        clock.tick(600);
        EXPECT_TRUE(CollectNoteHyperlinks(rve()->richDocument()).empty()) << "the delay starts again when shown";
        clock.tick(400);
        EXPECT_EQ(CollectNoteHyperlinks(rve()->richDocument()).size(), autoScan ? 1u : 0u);
    }
}

TEST_F(HyperlinkPanelWindowTest, AScanSlowerThanTheLimitSwitchesTheAutomaticScanOff)
{
    open();
    program().AutoScanHyperLinksDelay = 1000;
    focus(QStringLiteral("Alpha"));
    clock.tick(1000);
    typeIntoNote(QStringLiteral(" www.example.com "));
    // The scan's edit takes the clock past the limit.
    const QMetaObject::Connection slow = QObject::connect(rve(), &RichView::change, rve(), [this] {
        if (clock.tickCount() < 100000)
            clock.tick(100000);
    });
    clock.tick(1000);
    QObject::disconnect(slow);
    // The slow scan still finishes and keeps its mark; what it costs is the setting, which goes
    // off for later scans.
    EXPECT_EQ(CollectNoteHyperlinks(rve()->richDocument()).size(), 1u);
    EXPECT_FALSE(program().AutoScanForHyperLinks);
}

TEST_F(HyperlinkPanelWindowTest, TheClickModeDecidesWhichClickFollowsALink)
{
    openAlphaWithLinks();
    struct Case
    {
        int mode;
        Qt::KeyboardModifiers modifiers;
        bool doubleClick;
        bool follows;
    };
    // Mode 0 follows Ctrl+click, mode 1 a plain click and mode 3 a double click. The last case
    // shows that Ctrl+click works in mode 3 as well.
    const Case cases[] = {
        { 0, Qt::NoModifier, false, false },
        { 0, Qt::ControlModifier, false, true },
        { 1, Qt::NoModifier, false, true },
        { 3, Qt::NoModifier, false, false },
        { 3, Qt::NoModifier, true, true },
        { 3, Qt::ControlModifier, false, true },
    };
    for (const Case &c : cases) {
        // A case that followed the link has left "Beta" shown, so each case starts by returning to
        // "Alpha".
        focus(QStringLiteral("Alpha"));
        program().HyperlinkClickMode = c.mode;
        window->updateActions();
        // The link was inserted with nothing selected, so its text is its target. The last
        // "quillbox" in the note is that text, and 4 more puts the click inside the word.
        const int beta = int(rve()->richDocument().plainText().lastIndexOf(QLatin1String("quillbox"))) + 4;
        release(pointAt(beta), c.modifiers, c.doubleClick);
        const bool followed = window->focusedNode() == node(QStringLiteral("Beta"));
        EXPECT_EQ(followed, c.follows) << "mode " << c.mode << " modifiers " << int(c.modifiers) << " double "
                                       << c.doubleClick;
    }
}

TEST_F(HyperlinkPanelWindowTest, HintsNameTheLinkedItemAndTheClick)
{
    openAlphaWithLinks();
    program().HyperlinkClickMode = 1;
    const RichItemList &items = rve()->richDocument().topLevel();
    int linkIndex = -1;
    // The link is found by its tag, where the target is kept, and its index is what the hint
    // handler is given with the list.
    for (int index = 0; index < items.count(); ++index)
        if (items.tag(index) == QLatin1String("quillbox://id.3"))
            linkIndex = index;
    ASSERT_GE(linkIndex, 0);
    QString hint;
    window->hyperlinksArea().rveItemHint(*rve(), { &items, linkIndex }, hint);
    // The hint has two forms parted by "|", the first with a line break before the target. Both
    // name the item "Beta" in place of its address.
    EXPECT_EQ(hint, QLatin1String("Left Click to launch \r\nBeta|Left Click to launch: Beta"));
}

TEST_F(HyperlinkPanelWindowTest, TheShapesHyperlinkFormStoresOnOkAndFollowsOnGo)
{
    open();
    focus(QStringLiteral("Sketch"));
    TBlockEditor &view = window->drawingPage()->BlockDraw();
    view.setFocus();
    drawing::Block &rect = *view.Document()->root()->child(0);
    // Selects the rectangle without the mouse: the others are deselected by a notification sent
    // from it, then its own focused flag is set, so the link command has one block to work on.
    drawing::BlockNotification deselect(drawing::bnDeselectOthers, &rect);
    rect.sendNotification(deselect);
    rect.setState(rect.state() | drawing::Block::kFocused);

    // Nothing is queued in shapeHyperlinkGo for this answer, so it counts as OK: the target is
    // stored and the drawing stays shown.
    prompts.shapeHyperlinks.push_back(QStringLiteral("quillbox://id.2"));
    action("qbaEditHyperlink").trigger();
    ASSERT_EQ(prompts.shapeHyperlinkColoursShown.size(), 1u);
    EXPECT_FALSE(prompts.shapeHyperlinkColoursShown[0]);
    EXPECT_EQ(rect.hyperlink(), QLatin1String("quillbox://id.2"));

    prompts.shapeHyperlinks.push_back(QStringLiteral("quillbox://id.3"));
    prompts.shapeHyperlinkGo.push_back(true);
    action("qbaEditHyperlink").trigger();
    // The second form was opened with the target that the first one stored.
    EXPECT_EQ(prompts.shapeHyperlinkRequests.back(), QLatin1String("quillbox://id.2"));
    EXPECT_EQ(window->focusedNode(), node(QStringLiteral("Beta")));
    focus(QStringLiteral("Sketch"));
    EXPECT_EQ(
        window->drawingPage()->BlockDraw().Document()->root()->child(0)->hyperlink(), QLatin1String("quillbox://id.2"))
        << "Go stores nothing";
}

TEST_F(HyperlinkPanelWindowTest, PictureOfThePanelBesideANoteWithLinks)
{
    openAlphaWithLinks();
    window->resize(1100, 720);
    showPanelAt(1);
    // Pending layout and paint events are run first, so the picture holds the panel at its new
    // size.
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->grab().toImage().save(testOutputPath(QStringLiteral("hyperlinks-panel.png"))));
}
