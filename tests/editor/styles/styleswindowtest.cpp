// The Styles panel and the style menus in the editor window: rows and sample, applying, deleting, editing in the
// hidden editor, the menus' captions, Ctrl+6 at the caret, a style dragged onto the note, every window refreshed.
#include "core/controller/textstyles.h"
#include "editor/spelling/spellingarea.h"
#include "editor/styles/stylecaptions.h"
#include "editor/styles/stylesarea.h"
#include "editor/styles/styletree.h"
#include "editor/window/actionregistry.h"
#include "editortesthelpers.h"
#include "treedrag.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <memory>

namespace {

// Shares the opening of the window, the access to the note and the reading of rows among the
// tests. The note's styles and the shared styles are separate lists: a shared style gets into the
// note when it is used.
class StylesWindowTest : public EditorWindowTest
{
protected:
    // Opens a newly written data file, makes the window active for the tests that depend on
    // keyboard focus, and shows the panel through its action as a user would.
    TStylesPanel &openWithPanel()
    {
        openWindow(writeDataFile(QStringLiteral("styles.qbx"), EditorFixture::everyKind()));
        window->activateWindow();
        trigger("qbaShowPanelStyles");
        TStylesPanel *panel = area().panel();
        EXPECT_NE(panel, nullptr);
        return *panel;
    }
    TStylesArea &area() const { return window->stylesArea(); }
    RichViewEdit &note() const { return *window->notePage()->rve(); }
    // Writes each row as "kind index caption". Headers have index -1, so "10 -1 Text Format
    // Styles" is the text header and "0 3 Keywords" the text style with index 3. The expected
    // strings in the tests rely on this form.
    QStringList rowCaptions() const
    {
        QStringList captions;
        for (const TStyleRow &row : area().panel()->rows())
            captions << QStringLiteral("%1 %2 %3").arg(row.kind).arg(row.index).arg(row.caption);
        return captions;
    }
    // Puts the keyboard focus into the note and selects its whole text, "Hello", so that an
    // applied style has something to act on. Tests call it before they focus a row in the panel.
    void focusNoteText()
    {
        focus(QStringLiteral("Beta"));
        note().setFocus();
        note().setSelection(0, 5);
    }
    // Looks the current style number up in the note's own list. That number is not an index into
    // the shared sheet, so tests compare names and not numbers.
    const TFontInfo &noteFont() const { return note().style().TextStyles.at(note().curTextStyleNo()); }
};

TEST_F(StylesWindowTest, ThePanelListsBothKindsUnderTheirHeadersAndShowsASampleOfTheFocusedStyle)
{
    TStylesPanel &panel = openWithPanel();
    EXPECT_EQ(rowCaptions(),
        QStringList({ "10 -1 Text Format Styles", "0 0 Normal text", "0 1 Heading", "0 2 Subheading", "0 3 Keywords",
            "20 -1 Paragraph Styles", "1 0 Normal Left", "1 1 Centered", "1 2 Centered Outline" }));
    // The panel is expected to show the built-in styles unchanged, so they serve as the reference
    // for the sample.
    const RVStyle builtIn = BuiltInTextStyles();
    ASSERT_TRUE(panel.focusStyleRow(TStyleRow::TextStyle, 1));
    const QString expected = TextStyleSample(builtIn.TextStyles[1]);
    EXPECT_EQ(panel.rvStyleSample().toPlainText(), expected);
    // The sample text has several lines, yet the document must hold one block: the line ends are
    // breaks inside a paragraph and not new paragraphs.
    EXPECT_EQ(panel.rvStyleSample().document()->blockCount(), 1) << "one paragraph";
    EXPECT_EQ(panel.rvStyleSample().style().TextStyles.value(0), builtIn.TextStyles[1]) << "shown in the style itself";
    // A header stands for no style, so focusing it has to empty the sample left by the row before.
    ASSERT_TRUE(panel.focusStyleRow(TStyleRow::ParaHeader, -1));
    EXPECT_TRUE(panel.rvStyleSample().toPlainText().isEmpty());

    // A collapsed branch holding the focused row focuses its header.
    panel.focusStyleRow(TStyleRow::ParaStyle, 2);
    panel.vstStyles().collapseItem(panel.vstStyles().topLevelItem(1));
    EXPECT_EQ(panel.focusedRow()->kind, TStyleRow::ParaHeader);
}

TEST_F(StylesWindowTest, UsingAStyleTwiceAddsItToTheNoteOnceAndTheLastOneAppliesAgainFromTheMenu)
{
    TStylesPanel &panel = openWithPanel();
    focusNoteText();
    // Taken before the first use, so that the later checks prove one added style after three
    // applications.
    const qsizetype before = note().style().TextStyles.size();
    panel.focusStyleRow(TStyleRow::TextStyle, 3);
    trigger("qbaStyleUseStyle");
    // A different selection makes the second use a real one, while the style must be found in the
    // note and not added again.
    note().setSelection(0, 2);
    trigger("qbaStyleUseStyle");
    EXPECT_EQ(note().style().TextStyles.size(), before + 1);
    EXPECT_EQ(noteFont().StyleName, QStringLiteral("Keywords"));
    // This is the index in the shared sheet, the same 3 that was focused, and not the place the
    // style took in the note.
    EXPECT_EQ(area().lastTextStyle(), 3);

    // A paragraph style is used in between to show that it does not replace the remembered text
    // style, which is applied again below.
    panel.focusStyleRow(TStyleRow::ParaStyle, 1);
    trigger("qbaStyleUseStyle");
    EXPECT_EQ(note().style().ParaStyles.at(note().curParaStyleNo()).Alignment, RichAlignment::Center);

    note().setSelection(3, 2);
    trigger("qbaStyleApplyLastText");
    EXPECT_EQ(noteFont().StyleName, QStringLiteral("Keywords"));
    EXPECT_EQ(note().style().TextStyles.size(), before + 1);
}

TEST_F(StylesWindowTest, TheStyleMenusHoldTwoLineCaptionsWithTheLastAppliedStyleAsDefault)
{
    openWithPanel();
    focusNoteText();
    area().ApplySharedTextStyle(2);
    area().ApplySharedTextStyle(99); // an index outside the sheet does nothing
    EXPECT_EQ(area().lastTextStyle(), 2);
    QMenu &menu = area().smTextStyles();
    // The entries are filled in on this signal, so it must come before the actions are read.
    emit menu.aboutToShow();
    const QList<QAction *> items = menu.actions();
    // Eight entries: the command for the last style, a separator, four styles, a separator and
    // Cancel. Style n therefore sits at place 2 + n.
    ASSERT_EQ(items.size(), 8);
    EXPECT_EQ(items[0]->objectName(), QStringLiteral("qbaStyleApplyLastText"));
    EXPECT_EQ(items[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_8));
    EXPECT_TRUE(items[1]->isSeparator());
    const RVStyle builtIn = BuiltInTextStyles();
    for (int index = 0; index < 4; ++index)
        EXPECT_EQ(items[2 + index]->text(), TextStyleMenuCaption(builtIn.TextStyles[index], index));
    EXPECT_TRUE(items[2]->text().startsWith(QStringLiteral("&1 Normal text\n      Verdana 8 point. ")));
    // Style 2 was applied last, and 2 + 2 = 4. The call with index 99 must not have moved the
    // default.
    EXPECT_EQ(menu.defaultAction(), items[4]);
    EXPECT_TRUE(items[6]->isSeparator());
    EXPECT_EQ(items[7]->text(), QStringLiteral("Cancel"));

    // Place 5 is style 3, Keywords. Choosing the entry must apply it just as the panel does.
    items[5]->trigger();
    EXPECT_EQ(noteFont().StyleName, QStringLiteral("Keywords"));
    // The paragraph menu has the same layout, so place 3 is style 1, and its access key is 2.
    emit area().smParaStyles().aboutToShow();
    EXPECT_EQ(area().smParaStyles().actions().value(3)->text(),
        QStringLiteral("&2 Centered\n      Centered. Line Spacing: 100%. "));
}

TEST_F(StylesWindowTest, DeletingAsksFirstAndNeverRemovesTheFirstStyle)
{
    TStylesPanel &panel = openWithPanel();
    panel.focusStyleRow(TStyleRow::TextStyle, 2);
    // The answers stand in for the message box. With No, the nine rows remain: two headers, four
    // text styles and three paragraph styles.
    prompts.answers = { mrNo };
    trigger("qbaStyleDelete");
    EXPECT_EQ(prompts.questions.back(), QStringLiteral("Are you sure you want to delete this style?"));
    EXPECT_EQ(rowCaptions().size(), 9);
    prompts.answers = { mrYes };
    trigger("qbaStyleDelete");
    EXPECT_FALSE(rowCaptions().contains(QStringLiteral("0 2 Subheading")));
    // Later styles close the gap, so Keywords goes from index 3 to index 2.
    EXPECT_TRUE(rowCaptions().contains(QStringLiteral("0 2 Keywords")));

    panel.focusStyleRow(TStyleRow::TextStyle, 0);
    // The enabled state is brought up to date by this call, so it has to follow the change of row
    // and come before the check.
    window->updateActions();
    EXPECT_FALSE(window->action(QStringLiteral("qbaStyleDelete"))->isEnabled());
    prompts.answers = { mrYes };
    // Calls the handler directly, past the disabled action, to show that the first style is kept
    // even when the command is reached and Yes stands ready as the answer.
    area().qbaStyleDeleteExecute();
    EXPECT_TRUE(rowCaptions().contains(QStringLiteral("0 0 Normal text")));
}

TEST_F(StylesWindowTest, MovingKeepsTheMovedStyleFocusedAndStyleOneStaysWhereItIs)
{
    TStylesPanel &panel = openWithPanel();
    // The style at index 1 can go neither way, so both commands must be grey.
    panel.focusStyleRow(TStyleRow::TextStyle, 1);
    window->updateActions();
    EXPECT_FALSE(window->action(QStringLiteral("qbaStyleMoveUp"))->isEnabled());
    EXPECT_FALSE(window->action(QStringLiteral("qbaStyleMoveDown"))->isEnabled());
    // Subheading goes from index 2 to 3 and Keywords takes its place. The focus has to follow the
    // moved style and not stay on index 2.
    panel.focusStyleRow(TStyleRow::TextStyle, 2);
    trigger("qbaStyleMoveDown");
    EXPECT_EQ(
        rowCaptions().mid(1, 4), QStringList({ "0 0 Normal text", "0 1 Heading", "0 2 Keywords", "0 3 Subheading" }));
    EXPECT_EQ(panel.focusedRow()->caption, QStringLiteral("Subheading"));
    window->updateActions();
    EXPECT_FALSE(window->action(QStringLiteral("qbaStyleMoveDown"))->isEnabled()) << "the last style";
    // Index 2 is now Keywords. Moving it up exchanges it with Heading, so the style at index 1 can
    // be pushed down from below although it cannot be moved itself.
    panel.focusStyleRow(TStyleRow::TextStyle, 2);
    trigger("qbaStyleMoveUp");
    EXPECT_EQ(
        rowCaptions().mid(1, 4), QStringList({ "0 0 Normal text", "0 1 Keywords", "0 2 Heading", "0 3 Subheading" }));
}

TEST_F(StylesWindowTest, EditStyleWritesTheHiddenEditorsStyleBackUnderTheSameName)
{
    TStylesPanel &panel = openWithPanel();
    panel.focusStyleRow(TStyleRow::TextStyle, 1);
    TFontInfo bigger = BuiltInTextStyles().TextStyles[1];
    bigger.Size = 20;
    bigger.StyleEx = RichFontEffect::Overline;
    // Stands in for the font dialog: the look the user leaves behind, and the set of properties
    // that were changed.
    prompts.fontAnswers = { TFontFormResult { bigger, RichFontProperty::Size | RichFontProperty::Overline } };
    trigger("qbaStyleEditTextStyle");
    ASSERT_EQ(prompts.fontRequests.size(), 1u);
    // The dialog must open on the style's own font, which shows that the style was loaded into the
    // hidden editor first.
    EXPECT_EQ(prompts.fontRequests[0].font.FontName, QStringLiteral("Verdana"));
    focusNoteText();
    // The edit changes the shared sheet. The style is used on the note here so that the new look
    // can be read from the note's text.
    panel.focusStyleRow(TStyleRow::TextStyle, 1);
    trigger("qbaStyleUseStyle");
    EXPECT_EQ(noteFont().StyleName, QStringLiteral("Heading"));
    EXPECT_EQ(noteFont().Size, 20);
    EXPECT_EQ(noteFont().StyleEx, RichFontEffect::Overline);
    // The hidden editor is empty once the edit is over, so nothing is left in it for the next one.
    EXPECT_TRUE(area().prve().toPlainText().isEmpty());

    // The same action serves both kinds: with a paragraph row focused it asks for a paragraph
    // format. The answer carries no style name, so the check for "Normal Left" shows that the
    // shared name is kept.
    panel.focusStyleRow(TStyleRow::ParaStyle, 0);
    TParaInfo indented;
    indented.LeftIndent = 24;
    prompts.paragraphAnswers = { TParagraphFormResult { indented, RichParaProperty::Indents } };
    trigger("qbaStyleEditTextStyle");
    trigger("qbaStyleUseStyle");
    EXPECT_EQ(note().style().ParaStyles.at(note().curParaStyleNo()).LeftIndent, 24);
    EXPECT_EQ(note().style().ParaStyles.at(note().curParaStyleNo()).StyleName, QStringLiteral("Normal Left"));
}

TEST_F(StylesWindowTest, AStyleDroppedOnTheNoteAndCtrlSixAtTheCaret)
{
    TStylesPanel &panel = openWithPanel();
    focusNoteText();
    panel.focusStyleRow(TStyleRow::TextStyle, 3);
    QMimeData data;
    // The data is the style's kind and index: 0 is a text style, as in the row captions, and 3 is
    // Keywords.
    data.setData(QString::fromLatin1(TStyleTree::StyleMimeType), "0,3");
    QMimeData text;
    text.setText(QStringLiteral("plain"));
    // Asked first, before any style is dragged, so that a plain text drag is seen to be turned
    // down on its own account.
    EXPECT_FALSE(area().rveDragOver(&text)) << "other drags are the editor's own";
    EXPECT_TRUE(area().rveDragOver(&data));
    // The flag goes up while a style hovers over the note and must come down with the drop. A flag
    // left standing would make a later drag look like a style.
    EXPECT_TRUE(TStylesArea::StyleDragPending);
    EXPECT_TRUE(area().rveDragDrop(&data));
    EXPECT_FALSE(TStylesArea::StyleDragPending);
    EXPECT_EQ(noteFont().StyleName, QStringLiteral("Keywords"));
    EXPECT_EQ(noteText(), QStringLiteral("Hello")) << "the drop inserts nothing";

    // The keys as typed: the press goes through the window's shortcuts to the focused note.
    ASSERT_EQ(QApplication::focusWidget(), &note());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_6, Qt::ControlModifier);
    EXPECT_TRUE(area().smTextStyles().isVisible());
    // Closed before the next key, so that Ctrl+7 is tried with no menu open.
    area().smTextStyles().close();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_7, Qt::ControlModifier);
    EXPECT_TRUE(area().smParaStyles().isVisible());
    area().smParaStyles().close();
}

// A row pressed in the panel's list and dragged over the note: the events the window system delivers to the note's
// viewport, carrying what the list itself puts into the drag.
TEST_F(StylesWindowTest, ARowDraggedFromThePanelAndDroppedOnTheNoteUsesItsStyleThere)
{
    TStylesPanel &panel = openWithPanel();
    focusNoteText();
    QTreeWidget &tree = panel.vstStyles();
    QTreeWidgetItem *keywords = tree.topLevelItem(0)->child(3);
    ASSERT_EQ(keywords->text(0), QStringLiteral("Keywords"));
    // The row has to be inside the visible part of the list, or its rectangle would lie outside
    // the viewport the mouse press is sent to.
    tree.scrollToItem(keywords);
    // The press selects the row, and the drag data is then built from the selection. This way the
    // test uses the list's own format and not one written by hand.
    QTest::mousePress(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(keywords).center());
    // The model hands the data over to the caller, so the pointer has to free it. The events below
    // merely borrow it and must not outlive it.
    std::unique_ptr<QMimeData> dragged(tree.model()->mimeData(tree.selectionModel()->selectedIndexes()));
    QTest::mouseRelease(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(keywords).center());
    ASSERT_NE(dragged, nullptr);

    QWidget &viewport = *note().viewport();
    // The caret's rectangle is in viewport coordinates, which is what events sent to the viewport
    // expect.
    const QPointF over = note().cursorRect(note().textCursor()).center();
    // Sends an enter or a move event over the caret and tells whether the note took it. An enter
    // event is a kind of move event, so one pointer type holds both.
    const auto dragTo = [&viewport, &over](const QMimeData &data, QEvent::Type type) {
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        std::unique_ptr<QDragMoveEvent> drag = type == QEvent::DragEnter
            ? std::make_unique<QDragEnterEvent>(over.toPoint(), actions, &data, Qt::LeftButton, Qt::NoModifier)
            : std::make_unique<QDragMoveEvent>(over.toPoint(), actions, &data, Qt::LeftButton, Qt::NoModifier);
        // Starts the event as refused, so that an accepted result can come only from the code that
        // handles it.
        drag->setAccepted(false);
        QApplication::sendEvent(&viewport, drag.get());
        return drag->isAccepted();
    };

    // Carried out of the note again, the style goes nowhere.
    EXPECT_TRUE(dragTo(*dragged, QEvent::DragEnter));
    EXPECT_TRUE(dragTo(*dragged, QEvent::DragMove));
    EXPECT_TRUE(TStylesArea::StyleDragPending);
    // Leaving has to clear the flag as a drop does, but without applying the style.
    QDragLeaveEvent leave;
    QApplication::sendEvent(&viewport, &leave);
    EXPECT_FALSE(TStylesArea::StyleDragPending);
    note().setSelection(0, 5);
    EXPECT_NE(noteFont().StyleName, QStringLiteral("Keywords"));

    // Dropped, it is used on the note's selection and inserts nothing.
    ASSERT_TRUE(dragTo(*dragged, QEvent::DragEnter));
    ASSERT_TRUE(dragTo(*dragged, QEvent::DragMove));
    QDropEvent drop(over, Qt::CopyAction | Qt::MoveAction, dragged.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&viewport, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_FALSE(TStylesArea::StyleDragPending);
    EXPECT_EQ(noteText(), QStringLiteral("Hello"));
    // The whole text is selected again before the style is read, so the check does not depend on
    // where the drop left the caret.
    note().setSelection(0, 5);
    EXPECT_EQ(noteFont().StyleName, QStringLiteral("Keywords"));

    // Text dragged from elsewhere is the note's own business: it is dropped as text.
    QMimeData text;
    text.setText(QStringLiteral("plain "));
    // With the caret at the start, its rectangle gives the drop point in front of "Hello". The
    // trailing space in the dragged text then makes "plain Hello".
    note().moveCursor(QTextCursor::Start);
    const QPointF start = note().cursorRect(note().textCursor()).center();
    QDragEnterEvent enterText(start.toPoint(), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&viewport, &enterText);
    QDragMoveEvent moveText(start.toPoint(), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&viewport, &moveText);
    // A text drag that was entered and moved over the note must not be taken for a style.
    EXPECT_FALSE(TStylesArea::StyleDragPending);
    QDropEvent dropText(start, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&viewport, &dropText);
    EXPECT_EQ(noteText(), QStringLiteral("plain Hello"));
}

// The same with the mouse alone: the row pressed in the panel's list and carried by the list's own drag, the window
// system's drag loop delivering the moves and the release over the note. Let go there, the style is used on the
// note's selection; carried over the note and back to the list, it goes nowhere. The list keeps its rows either way.
TEST_F(StylesWindowTest, ARowDraggedWithTheMouseOntoTheNoteUsesItsStyleThereX11)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "a drag runs its own loop only on an X display";
    // The two cases differ in where the button is let go, and just the first may change the note's
    // font.
    const struct
    {
        const char *what;
        bool backToTheList;
        bool used;
    } cases[] = {
        { "let go over the note", false, true },
        { "carried back and let go on the list", true, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The file is written and opened anew for each case, so that the style used in the first
        // does not show up in the second.
        TStylesPanel &panel = openWithPanel();
        window->resize(1100, 760);
        // Gives the window system time to carry out the new size. The points below are worked out
        // from the positions of the widgets on the screen.
        QTest::qWait(300);
        focusNoteText();
        QTreeWidget &tree = panel.vstStyles();
        QTreeWidgetItem *keywords = tree.topLevelItem(0)->child(3);
        ASSERT_EQ(keywords->text(0), QStringLiteral("Keywords"));
        tree.scrollToItem(keywords);
        // The list must not lose the row it gave away, nor gain one when the row is let go over
        // it, so the count is compared after the drag.
        const int rowsBefore = tree.topLevelItem(0)->childCount();
        // The path is given in the list's viewport coordinates, so the caret's place is taken from
        // the note to the screen and from there to the list.
        const QPoint overNote = tree.viewport()->mapFromGlobal(
            note().viewport()->mapToGlobal(note().cursorRect(note().textCursor()).center()));
        // The last point is where the button is released: over the note, or in the second case
        // over the list's first header.
        QList<QPoint> path { overNote };
        if (c.backToTheList)
            path << tree.visualItemRect(tree.topLevelItem(0)).center();
        ASSERT_TRUE(TreeDrag::dragRowAlong(tree, *keywords, path));
        EXPECT_FALSE(TStylesArea::StyleDragPending);
        EXPECT_EQ(noteText(), QStringLiteral("Hello")) << "the drop inserts nothing";
        note().setSelection(0, 5);
        // Compares two truth values, so one line covers both the used and the unused outcome.
        EXPECT_EQ(noteFont().StyleName == QStringLiteral("Keywords"), c.used);
        EXPECT_EQ(tree.topLevelItem(0)->childCount(), rowsBefore);
    }
}

TEST_F(StylesWindowTest, CtrlZeroOpensTheConversionMenuBelowTheCaretAndTheNoteMenuOffersBothStyleMenus)
{
    openWithPanel();
    focusNoteText();
    ASSERT_EQ(QApplication::focusWidget(), &note());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_0, Qt::ControlModifier);
    // Asks the application for the open popup, which shows that the key really opened a menu on
    // the screen.
    auto *conversions = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(conversions, nullptr);
    EXPECT_EQ(conversions->title(), QStringLiteral("Special Text/Paragraph Conversion"));
    EXPECT_FALSE(conversions->actions().isEmpty());
    // The lower left corner of the caret in screen coordinates. The menu must open KeyMenuDrop
    // pixels below it, so that it does not cover the line being edited.
    const QPoint caret = note().viewport()->mapToGlobal(note().cursorRect().bottomLeft());
    EXPECT_EQ(conversions->pos().y(), caret.y() + TStylesArea::KeyMenuDrop);
    // The popup must be gone before the next key, or the check for no open popup would find this
    // one.
    conversions->close();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_0, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "only Ctrl alone opens it";

    // Collects the menus attached to the entries. The pointers are compared with the area's own
    // menus, so a copy with the same captions would not pass.
    const auto subMenusOf = [](QMenu &menu) {
        QList<QMenu *> subMenus;
        for (QAction *item : menu.actions())
            if (item->menu())
                subMenus << item->menu();
        return subMenus;
    };
    // Each context menu is deleted at the end of its round. The second opening shows that the
    // style menus were not deleted with the first and are offered once, not twice.
    for (int opening = 1; opening <= 2; ++opening) {
        std::unique_ptr<QMenu> context(window->spellingArea().noteContextMenu(QPoint(5, 5)));
        const QList<QMenu *> subMenus = subMenusOf(*context);
        EXPECT_EQ(subMenus.count(&area().smTextStyles()), 1) << "opening " << opening;
        EXPECT_EQ(subMenus.count(&area().smParaStyles()), 1) << "opening " << opening;
    }
    // The style menus outlive the context menus they were shown in.
    emit area().smTextStyles().aboutToShow();
    EXPECT_FALSE(area().smTextStyles().actions().isEmpty());
}

TEST_F(StylesWindowTest, AddingTheSelectionsStyleAppendsItAndFocusesItsRow)
{
    TStylesPanel &panel = openWithPanel();
    focusNoteText();
    trigger("qbaStyleAddTextFromSelection");
    // Nine rows become ten. The text styles had indexes 0 to 3, so the added one gets index 4 and
    // the focus goes to it.
    ASSERT_EQ(rowCaptions().size(), 10);
    EXPECT_EQ(panel.focusedRow()->index, 4);
    // The new style takes its name from the style of the selected text.
    EXPECT_EQ(panel.focusedRow()->caption, noteFont().StyleName);
}

// Opens the panel's context menu with a right click on the row and clicks the entry; false when it is missing
// or grey.
bool chooseFromPanelMenu(TStylesPanel &panel, QTreeWidgetItem *row, const QString &entry)
{
    QTreeWidget &tree = panel.vstStyles();
    tree.scrollToItem(row);
    const QPoint at = tree.visualItemRect(row).center();
    bool chosen = false;
    // Queued before the click is sent, because the menu runs its own event loop and sendEvent
    // returns when it closes. The timer fires inside that loop, so the local flag is still alive
    // when the lambda sets it.
    QTimer::singleShot(0, [&chosen, entry] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *item : menu->actions())
            if (item->text() == entry && item->isEnabled()) {
                // Clicks the entry where it is drawn and does not call its action, so the menu
                // closes and acts as it would for a user.
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
                chosen = true;
                return;
            }
        // Without this a missing or grey entry would leave the menu open and the test waiting for
        // it.
        menu->close();
    });
    // The event needs the point twice: in the viewport for finding the row, and on the screen for
    // placing the menu.
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, tree.viewport()->mapToGlobal(at));
    QApplication::sendEvent(tree.viewport(), &click);
    return chosen;
}

TEST_F(StylesWindowTest, AClickedRowShowsItsSampleADoubleClickUsesItAndTheHeadersButtonsWork)
{
    TStylesPanel &panel = openWithPanel();
    focusNoteText();
    QTreeWidget &tree = panel.vstStyles();
    QTreeWidgetItem *keywords = tree.topLevelItem(0)->child(3);
    ASSERT_EQ(keywords->text(0), QStringLiteral("Keywords"));
    tree.scrollToItem(keywords); // the panel is short: the user scrolls to the row
    const QPoint row = tree.visualItemRect(keywords).center();
    // A single click must move the focus and fill the sample. The note is changed by the double
    // click further down.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, row);
    ASSERT_TRUE(panel.focusedRow().has_value());
    EXPECT_EQ(panel.focusedRow()->index, 3);
    EXPECT_EQ(panel.rvStyleSample().toPlainText(), TextStyleSample(BuiltInTextStyles().TextStyles[3]));

    // Brings the commands up to date with the clicked row before the double click asks for the
    // style to be used.
    window->updateActions();
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, row);
    note().setSelection(0, 5);
    EXPECT_EQ(noteFont().StyleName, QStringLiteral("Keywords"));

    // The branch button of the header collapses it, and the focus goes from the hidden row to the header.
    QTreeWidgetItem *textHeader = tree.topLevelItem(0);
    tree.scrollToItem(textHeader);
    const QRect headerRect = tree.visualItemRect(textHeader);
    // The branch button of a top-level row is drawn in the first indentation step, so half that
    // width hits its middle. A click on the caption would not collapse the branch.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, QPoint(tree.indentation() / 2, headerRect.center().y()));
    EXPECT_FALSE(textHeader->isExpanded());
    EXPECT_EQ(panel.focusedRow()->kind, TStyleRow::TextHeader);

    // Found by its object name, since the panel's interface is not needed for this button.
    // Renaming the button breaks the test here.
    auto *close = panel.findChild<QToolButton *>(QStringLiteral("spbStylesClose"));
    ASSERT_NE(close, nullptr);
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(panel.isVisible());
}

TEST_F(StylesWindowTest, ThePanelMenuAddsTheParagraphStyleAndRenamesAStyleInPlace)
{
    TStylesPanel &panel = openWithPanel();
    focusNoteText();
    window->updateActions();
    QTreeWidget &tree = panel.vstStyles();
    // The right click is made on a paragraph row, and the entry has to be present and enabled.
    ASSERT_TRUE(chooseFromPanelMenu(
        panel, tree.topLevelItem(1)->child(0), QStringLiteral("Add Paragraph Style From Selection")));
    ASSERT_EQ(rowCaptions().size(), 10);
    EXPECT_EQ(panel.focusedRow()->kind, TStyleRow::ParaStyle);
    // The built-in paragraph styles have indexes 0 to 2, so the added one follows at 3.
    EXPECT_EQ(panel.focusedRow()->index, 3);

    // Renaming in place: a typed name is kept, an emptied one ignored.
    const struct
    {
        const char *typed;
        const char *shown;
    } cases[] = { { "Title", "0 1 Title" }, { "", "0 1 Title" } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        // Fetched in each round, so that the second case works on the row as it stands after the
        // first renaming.
        QTreeWidgetItem *heading = tree.topLevelItem(0)->child(1);
        tree.scrollToItem(heading);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(heading).center());
        window->updateActions();
        ASSERT_TRUE(chooseFromPanelMenu(panel, heading, QStringLiteral("Rename Style")));
        // The list edits in place with a line edit that is a child of its viewport. Finding one
        // proves that the menu entry started the editing.
        auto *editor = tree.viewport()->findChild<QLineEdit *>();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        // Clears the old name explicitly. Typing an empty string sends no keys, so without this
        // the second case would confirm the old name unchanged.
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, QString::fromLatin1(c.typed));
        // Confirms that the keys reached the editor, so that a failure further down concerns the
        // renaming and not the typing.
        ASSERT_EQ(editor->text(), QString::fromLatin1(c.typed));
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the list takes the typed name after the key
        EXPECT_TRUE(rowCaptions().contains(QString::fromLatin1(c.shown)))
            << rowCaptions().join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(StylesWindowTest, TheFormatMenusTextStyleSubMenuOpensWithItsCaptionsAndItsAccessKeyApplies)
{
    openWithPanel();
    focusNoteText();
    QMenu *format = nullptr;
    // Finds the menu by what it contains and not by its title, so the test holds if the title is
    // reworded.
    for (QAction *entry : window->menuBar()->actions())
        if (entry->menu() && entry->menu()->actions().contains(area().smTextStyles().menuAction()))
            format = entry->menu();
    ASSERT_NE(format, nullptr);
    window->updateActions();
    // Opens the menu without waiting for it to close, so the test can go on and click in it.
    format->popup(window->mapToGlobal(QPoint(10, 10)));
    QAction *textStyles = area().smTextStyles().menuAction();
    QTest::mouseClick(format, Qt::LeftButton, {}, format->actionGeometry(textStyles).center());
    QMenu &styles = area().smTextStyles();
    // The submenu may open a moment after the click, so the test waits for it and does not check
    // at once.
    ASSERT_TRUE(QTest::qWaitFor([&styles] { return styles.isVisible(); }));
    const QList<QAction *> entries = styles.actions();
    // Stops here if the styles are missing, because places 0 and 5 are read next.
    ASSERT_GE(entries.size(), 6);
    EXPECT_EQ(entries[0]->objectName(), QStringLiteral("qbaStyleApplyLastText"));
    // Place 5 is style 3, whose access key is 4. This is the key pressed below.
    EXPECT_TRUE(entries[5]->text().startsWith(QStringLiteral("&4 Keywords\n")));
    EXPECT_EQ(entries.last()->text(), QStringLiteral("Cancel"));
    // The key alone has to choose the entry, close the menu and apply Keywords to the selected
    // text.
    QTest::keyClick(&styles, Qt::Key_4);
    EXPECT_FALSE(styles.isVisible());
    EXPECT_EQ(noteFont().StyleName, QStringLiteral("Keywords"));
}

} // namespace
