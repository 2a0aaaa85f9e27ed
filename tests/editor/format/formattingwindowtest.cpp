// The formatting commands in the editor window: each command on each part that can have the focus, with its check
// mark; the font boxes; copied formats; the font and paragraph dialogs.
#include "editor/board/notebookpage.h"
#include "editor/drawing/drawingpage.h"
#include "editor/format/fontboxes.h"
#include "editor/format/formattingarea.h"
#include "editor/window/actionregistry.h"
#include "editor/window/toolbuttonarrowcommand.h"
#include "editor/window/toolbuttoncolorbar.h"
#include "editor/window/windowframe.h"
#include "editortesthelpers.h"
#include "pagecontent/board/mindscape.h"
#include "platform/graphics/color32.h"
#include "pagecontent/drawing/blockdocument.h"
#include "pagecontent/drawing/blocknotification.h"
#include "pagecontent/drawing/root.h"
#include "pagecontent/drawing/textblock.h"
#include "pagecontent/drawingview/blockeditor.h"
#include "support/drawingfixtures.h"
#include "ui/themechoice.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>
#include <functional>

using namespace drawing;

namespace {

// The part of the window a test works on; focusOn turns it into real selections and keyboard
// focus. The traces print it as a number counted from 0, so "on target 2" in a failure means
// DrawingText and "on target 4" means None.
enum class Focus { Outline, Note, DrawingText, Board, None };

// The members are public because the check functions in the tests' tables take a
// FormattingWindowTest &. Each TEST_F body belongs to a class derived from this one, and C++ does
// not let such a class reach protected members through a reference to its base; node is made
// public again for the same reason.
class FormattingWindowTest : public EditorWindowTest
{
public:
    using EditorWindowTest::node;

    // Opens a new window on a file with an item of every kind. The content of "Sketch" is replaced
    // by a drawing with a rectangle, because focusOn(Focus::DrawingText) and shapeText both take
    // the first child of the drawing's root and need its inner text block. It has to run before
    // focusOn, which works on the window made here.
    void openEveryKind()
    {
        DataFileFixture::Document file = EditorFixture::everyKind();
        for (DataFileFixture::Item &item : file.items)
            if (item.name == QLatin1String("Sketch"))
                item.content = drawingfixtures::rectDrawing();
        openWindow(writeDataFile(QStringLiteral("format.qbx"), file));
        window->activateWindow();
    }

    // Alpha (bold) and Beta (focused, not bold) selected in the outline; the note Beta's text selected; the
    // drawing's rectangle focused; or the focus on none of them.
    void focusOn(Focus where)
    {
        switch (where) {
        case Focus::Outline:
            // Only Alpha starts bold, so the selection is mixed. The bold case then shows that the
            // check mark starts off and that one trigger makes both items bold, instead of
            // flipping each one and leaving Alpha plain.
            node(QStringLiteral("Alpha"))->item.Bold = 1;
            focus(QStringLiteral("Beta"));
            // Select without Clear adds Alpha's row to the selection and leaves Beta as the
            // current item. The commands that work on the whole selection and the one that works
            // on the focused item alone can then be told apart.
            window->vst()->selectionModel()->select(window->outlineModel().indexOf(node(QStringLiteral("Alpha"))),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
            window->vst()->setFocus();
            break;
        case Focus::Note:
            focus(QStringLiteral("Beta"));
            note().setFocus();
            note().setSelection(0, 5);
            break;
        case Focus::DrawingText: {
            focus(QStringLiteral("Sketch"));
            TBlockEditor &view = window->drawingPage()->BlockDraw();
            view.setFocus();
            Block &rect = *view.Document()->root()->child(0);
            // The other blocks are deselected first and then the focus bit is added to the
            // rectangle's state. Or-ing the bit in keeps whatever other state bits the block has.
            BlockNotification deselect(bnDeselectOthers, &rect);
            rect.sendNotification(deselect);
            rect.setState(rect.state() | Block::kFocused);
            break;
        }
        case Focus::Board: {
            focus(QStringLiteral("Notebook"));
            MindscapeModel &board = window->boardPage()->board();
            // The selection is emptied first, so that Alpha's card is the only one selected. The
            // palette test relies on this when it expects Beta's card to keep its colour.
            board.SelectAll(false);
            board.SetCellSelected(&card(QStringLiteral("Alpha")), true);
            board.SetFocusedCell(&card(QStringLiteral("Alpha")));
            window->boardPage()->mm().setFocus();
            break;
        }
        case Focus::None:
            // The picture item is shown and the window itself takes the keyboard focus, so no
            // outline, note, drawing or board holds it.
            focus(QStringLiteral("Picture"));
            window->setFocus();
            break;
        }
        // Enabled states and check marks are brought up to date here, so callers can read an
        // action straight after focusOn.
        window->updateActions();
    }

    // Finds a card by its title. An unknown title is recorded as a failure without stopping the
    // test, and the first card is returned because the function has to give back some reference;
    // for that the board must hold at least one card.
    TmmObjectBase &card(const QString &title) const
    {
        for (const auto &cell : window->boardPage()->board().Cells())
            if (cell->Title == title)
                return *cell;
        ADD_FAILURE() << title.toStdString();
        return *window->boardPage()->board().Cells().front();
    }

    // A click on the cell of the "Text Color" button's palette, opened with a click on the button's arrow.
    void pickTextColor(int row, int column)
    {
        // The toolbar is shown and the pending events are run first, so that the button has its
        // place and size before the arrow's rectangle is worked out from them. A failed ASSERT in
        // this helper leaves the helper only, and the calling test goes on to its own checks.
        QToolBar &fontFormat = *window->frame().toolBar(QStringLiteral("tbFontFormat"));
        fontFormat.show();
        QCoreApplication::processEvents();
        auto *button = qobject_cast<QToolButton *>(fontFormat.widgetForAction(&command("rvActionFontColor1")));
        ASSERT_NE(button, nullptr);
        bool clicked = false;
        // The timer has to be set before the click. The click on the arrow returns only after the
        // pop-up has closed, so the palette can be reached only from an event that runs while it
        // is open. That also makes it sound to capture the local flag by reference and to read it
        // right after the click.
        QTimer::singleShot(0, [&clicked, row, column] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QWidget *palette = menu ? menu->findChild<QWidget *>(QStringLiteral("TBXColorPalette4")) : nullptr;
            if (!palette)
                return;
            // The palette's buttons are taken as one list, row after row, so row 2 and column 3
            // give the index 2 * PaletteColumns + 3. This must match the order that
            // ThemeChoice::PaletteColor(row, column) uses, since the tests compare the result with
            // that colour.
            QTest::mouseClick(
                palette->findChildren<QToolButton *>().at(row * ThemeChoice::PaletteColumns + column), Qt::LeftButton);
            clicked = true;
        });
        QTest::mouseClick(button, Qt::LeftButton, {}, TToolButtonArrowCommand::arrowRect(*button).center());
        ASSERT_TRUE(clicked) << "the palette opened";
    }

    RichViewEdit &note() const { return *window->notePage()->rve(); }
    // The style is looked up by the number current at the caret or selection, so a test selects
    // the text it means before reading it. The result refers into the style table itself: take a
    // copy before changing a field or appending a style.
    const TFontInfo &noteFont() const { return note().style().TextStyles.at(note().curTextStyleNo()); }
    const TParaInfo &noteParagraph() const { return note().style().ParaStyles.at(note().curParaStyleNo()); }
    // The text of the same rectangle that focusOn(Focus::DrawingText) focuses. It is valid only
    // while "Sketch" is the shown item's drawing.
    TextBlock &shapeText() const
    {
        return *window->drawingPage()->BlockDraw().Document()->root()->child(0)->innerTextBlock();
    }
    QAction &command(const char *name) const { return window->actions().get(name); }
};

// The same three channels as the QColor(0x10, 0x80, 0x80) that the tests put into prompts.colors,
// in the form in which items and notes store a colour.
const TColor Teal = rgbColor(0x10, 0x80, 0x80);

// Runs a table of command and focus pairs, each in a window of its own. A disabled pair ends after
// the check of its enabled state; an enabled one is triggered, its effect is read from the data of
// the focused part, and the check mark is compared before and after.
TEST_F(FormattingWindowTest, EachCommandActsOnTheFocusedPartAndItsCheckMarkFollowsThatPart)
{
    using Check = std::function<bool(FormattingWindowTest &)>;
    // Takes a pointer to one of the item's flag fields, so one helper serves all four styles. Both
    // items must hold exactly 1.
    const auto both = [](uint8_t TOutlineItem::*flag) {
        return [flag](FormattingWindowTest &t) {
            return t.node(QStringLiteral("Alpha"))->item.*flag == 1 && t.node(QStringLiteral("Beta"))->item.*flag == 1;
        };
    };
    // Looks at the one bit only, so other styles the note's text may have do not matter.
    // shapeStyle below is stricter: it compares the whole style, so the block must have the named
    // style and no other.
    const auto noteBit
        = [](int bit) { return [bit](FormattingWindowTest &t) { return (t.noteFont().Style & bit) != 0; }; };
    const auto shapeStyle = [](TextFontStyle style) {
        return [style](FormattingWindowTest &t) { return t.shapeText().style() == style; };
    };
    const struct
    {
        Focus focus;
        const char *command;
        bool enabled;
        // Left out only in the rows with enabled set to false. Those rows leave the loop before
        // done is called; calling an empty std::function would throw, so a new enabled row must
        // bring its own check.
        Check done = {};
        bool checkedAfter = false;
    } cases[] = {
        { Focus::Outline, "qbaFormatBold", true, both(&TOutlineItem::Bold), true },
        { Focus::Outline, "rvActionFontItalic1", true, both(&TOutlineItem::Italic), true },
        { Focus::Outline, "rvActionFontUnderline1", true, both(&TOutlineItem::Underline), true },
        { Focus::Outline, "rvActionFontStrikeout1", true, both(&TOutlineItem::StrikeOut), true },
        { Focus::Outline, "rvActionFontColor1", true,
            [](FormattingWindowTest &t) {
                return t.node(QStringLiteral("Alpha"))->item.FontColor == uint32_t(Teal)
                    && t.node(QStringLiteral("Beta"))->item.FontColor == uint32_t(Teal);
            } },
        { Focus::Outline, "qbaOutlineTextColor", true,
            [](FormattingWindowTest &t) {
                // Unlike rvActionFontColor1 in the row above, this command colours the focused
                // item alone: Beta becomes teal while Alpha, though selected too, does not.
                return t.node(QStringLiteral("Alpha"))->item.FontColor != uint32_t(Teal)
                    && t.node(QStringLiteral("Beta"))->item.FontColor == uint32_t(Teal);
            } },
        { Focus::Outline, "rvActionAlignCenter1", false },
        { Focus::Outline, "qbaCopyFormatting", false },
        { Focus::Outline, "rvActionFontEx1", false },
        { Focus::Note, "qbaFormatBold", true, noteBit(RichFontStyle::Bold), true },
        { Focus::Note, "rvActionFontItalic1", true, noteBit(RichFontStyle::Italic), true },
        { Focus::Note, "rvActionFontUnderline1", true, noteBit(RichFontStyle::Underline), true },
        { Focus::Note, "rvActionFontStrikeout1", true, noteBit(RichFontStyle::StrikeOut), true },
        { Focus::Note, "rvActionFontColor1", true, [](FormattingWindowTest &t) { return t.noteFont().Color == Teal; } },
        { Focus::Note, "qbaOutlineTextColor", true,
            [](FormattingWindowTest &t) { return t.noteFont().Color == Teal; } },
        { Focus::Note, "rvActionAlignCenter1", true,
            [](FormattingWindowTest &t) { return t.noteParagraph().Alignment == RichAlignment::Center; }, true },
        { Focus::Note, "rvActionAlignRight1", true,
            [](FormattingWindowTest &t) { return t.noteParagraph().Alignment == RichAlignment::Right; }, true },
        { Focus::DrawingText, "qbaFormatBold", true, shapeStyle(TextFontStyleBold), true },
        { Focus::DrawingText, "rvActionFontItalic1", true, shapeStyle(TextFontStyleItalic), true },
        { Focus::DrawingText, "rvActionFontUnderline1", true, shapeStyle(TextFontStyleUnderline), true },
        { Focus::DrawingText, "rvActionFontStrikeout1", true, shapeStyle(TextFontStyleStrikeout), true },
        { Focus::DrawingText, "rvActionFontColor1", true,
            [](FormattingWindowTest &t) {
                // The block's fill keeps the opacity in the top byte: FF for opaque, then 10, 80
                // and 80 for red, green and blue. The style is checked as well, because the colour
                // counts as the text's plain colour only with a solid fill.
                return t.shapeText().fill().color == 0xFF108080u && t.shapeText().fill().style == FillSolid;
            } },
        { Focus::DrawingText, "qbaOutlineTextColor", false },
        { Focus::DrawingText, "rvActionAlignRight1", true,
            [](FormattingWindowTest &t) { return t.shapeText().textAlign() == TextAlignFar; }, true },
        { Focus::DrawingText, "qbaPasteFormatting", false },
        { Focus::None, "qbaFormatBold", false },
        { Focus::None, "rvActionFontStrikeout1", false },
        { Focus::None, "rvActionFontColor1", false },
        { Focus::None, "rvActionAlignLeft1", false },
        { Focus::None, "rvActionParagraph1", false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.command << " on target " << int(c.focus));
        // Every case starts from a new file and window, so a style set by one row cannot make a
        // later row pass. The window.reset() at the end of the loop closes the old one first.
        openEveryKind();
        focusOn(c.focus);
        QAction &action = command(c.command);
        ASSERT_EQ(action.isEnabled(), c.enabled);
        if (!c.enabled)
            continue;
        if (action.isCheckable())
            EXPECT_FALSE(action.isChecked()) << "before";
        // Set for every row, also for commands that ask for no colour. An answer such a command
        // leaves behind does not pile up, because the next row assigns the whole list anew.
        prompts.colors = { QColor(0x10, 0x80, 0x80) };
        action.trigger();
        EXPECT_TRUE(c.done(*this));
        // The check mark is read only after a refresh, so it shows the state of the focused part
        // and not just the toggle made by the trigger itself. For an action that is not checkable
        // isChecked() is false, which is the default of checkedAfter.
        window->updateActions();
        EXPECT_EQ(action.isChecked(), c.checkedAfter) << "after";
        if (c.focus != Focus::Note)
            EXPECT_TRUE(window->IsModified());
        window.reset();
    }
}

// Checks the bar twice, by the colour it says it shows and by a pixel of the painted button, and
// then checks how caretTextColor turns special style colours into visible ones.
TEST_F(FormattingWindowTest, TheTextColorButtonShowsTheNotesTextColorAtTheCaretAsABar)
{
    openEveryKind();
    QToolBar &fontFormat = *window->frame().toolBar(QStringLiteral("tbFontFormat"));
    fontFormat.show();
    QCoreApplication::processEvents();
    auto *button = qobject_cast<QToolButton *>(fontFormat.widgetForAction(&command("rvActionFontColor1")));
    ASSERT_NE(button, nullptr);
    TToolButtonColorBar &bar = *window->formattingArea().textColorBar();
    // The grabbed picture is measured in device pixels while the bar's rectangle is in the
    // button's own units, so the centre is scaled. At a ratio of 2 a centre of (12, 20) is read at
    // pixel (24, 40).
    const auto barPixel = [button] {
        const QImage picture = button->grab().toImage();
        const QRect rect = TToolButtonColorBar::barRectOf(*button);
        const qreal scale = picture.devicePixelRatio();
        return picture.pixelColor(QPoint(int(rect.center().x() * scale), int(rect.center().y() * scale)));
    };

    focusOn(Focus::Note);
    prompts.colors = { QColor(0x10, 0x80, 0x80) };
    command("rvActionFontColor1").trigger(); // the selection ends at the caret, which now has the colour
    window->updateActions();
    EXPECT_EQ(bar.shownColor(), QColor(0x10, 0x80, 0x80));
    EXPECT_EQ(barPixel(), QColor(0x10, 0x80, 0x80));

    // Each case: the colour of the style at the caret, and the bar's colour.
    const QColor windowColor = colorToQColor(clWindow);
    struct Case
    {
        TColor styleColor;
        QColor shown;
    };
    for (const Case &c :
        { Case { clRed, Qt::red }, Case { clNone, windowColor }, Case { clWindowText, colorToQColor(clWindowText) } }) {
        // The colour is written straight into the style table, past every command, so that only
        // the reading of the caret's style is tested. clNone stands for no colour of its own and
        // comes out as the window colour; clWindowText is resolved to the system's text colour.
        note().style().TextStyles[note().curTextStyleNo()].Color = c.styleColor;
        EXPECT_EQ(TFormattingArea::caretTextColor(&note()), c.shown) << c.styleColor;
    }
    // Without an editor there is no caret, and the window colour is the answer.
    EXPECT_EQ(TFormattingArea::caretTextColor(nullptr), windowColor);
}

TEST_F(FormattingWindowTest, TheTextColorDropDownsPaletteColoursTheNoteAtOnce)
{
    openEveryKind();
    QToolBar &fontFormat = *window->frame().toolBar(QStringLiteral("tbFontFormat"));
    fontFormat.show();
    QCoreApplication::processEvents();
    auto *textColor = qobject_cast<QToolButton *>(fontFormat.widgetForAction(&command("rvActionFontColor1")));
    auto *background = qobject_cast<QToolButton *>(fontFormat.widgetForAction(&command("rvActionFontBackColor1")));
    ASSERT_NE(textColor, nullptr);
    ASSERT_NE(background, nullptr) << "the \"Text Background\" button sits beside it";
    // In this mode the button and its arrow are clicked separately, which is why the test aims at
    // the arrow's rectangle and not at the button's middle.
    EXPECT_EQ(textColor->popupMode(), QToolButton::MenuButtonPopup);
    focusOn(Focus::Note);

    // The arrow opens the palette, "Other Color..." and "Cancel"; a cell colours the selection at once.
    const TColor picked = ThemeChoice::PaletteColor(1, 2);
    QStringList entries;
    // Sets up what is to happen in the pop-up that the next click opens, and notes its entries
    // first. The action is captured by copy: the function object passed in is gone by the time the
    // timer fires. The list can be captured by reference, because it outlives the pop-up.
    const auto inDropDown = [&entries](const std::function<void(QMenu &)> &act) {
        QTimer::singleShot(0, [&entries, act] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            entries.clear();
            // Separators are sorted out first, then the entry that carries a widget, so the
            // palette is recognised by its kind and the remaining entries by their text.
            for (QAction *entry : menu->actions())
                entries << (entry->isSeparator()               ? QStringLiteral("-")
                        : qobject_cast<QWidgetAction *>(entry) ? QStringLiteral("[palette]")
                                                               : entry->text());
            act(*menu);
        });
    };
    const QPoint arrow = TToolButtonArrowCommand::arrowRect(*textColor).center();
    inDropDown([](QMenu &menu) {
        QWidget *palette = menu.findChild<QWidget *>(QStringLiteral("TBXColorPalette4"));
        if (palette)
            QTest::mouseClick(
                palette->findChildren<QToolButton *>().at(1 * ThemeChoice::PaletteColumns + 2), Qt::LeftButton);
    });
    QTest::mouseClick(textColor, Qt::LeftButton, {}, arrow);
    EXPECT_EQ(entries, (QStringList { "[palette]", "-", "Other Color...", "-", "Cancel" }));
    note().setSelection(0, 5);
    EXPECT_EQ(noteFont().Color, picked);
    // The picked colour is also remembered in the program's settings, as a signed 32-bit number,
    // hence the cast.
    EXPECT_EQ(window->programSettings().LastItemsTextColor, qint32(picked));
}

// A size of 0 means the item has none of its own. Making both items bold fills in 8 for Beta,
// while Alpha's own 12 must not be overwritten.
TEST_F(FormattingWindowTest, OutlineStylesGiveItemsWithoutASizeTheTreesDefaultSize)
{
    openEveryKind();
    focusOn(Focus::Outline);
    node(QStringLiteral("Beta"))->item.FontSize = 0;
    node(QStringLiteral("Alpha"))->item.FontSize = 12;
    command("qbaFormatBold").trigger();
    EXPECT_EQ(node(QStringLiteral("Beta"))->item.FontSize, 8) << "the start value of DefTreeFontSize";
    EXPECT_EQ(node(QStringLiteral("Alpha"))->item.FontSize, 12);
}

// Drives the boxes by emitting textActivated, the signal Qt sends for a user's choice and not for
// a text set by the program. That difference is what lets a refresh show another font without
// applying it.
TEST_F(FormattingWindowTest, TheFontBoxesSetTheFocusedPartsFontAndIgnoreTheirOwnRefresh)
{
    openEveryKind();
    focusOn(Focus::Outline);
    TFontBoxes &boxes = window->fontBoxes();
    ASSERT_TRUE(boxes.lstFonts().isEnabled());
    // 70 letters, longer than an item keeps: the stored name is the first 64. The size "twelve" is
    // not a number, so both items get the fallback size.
    const QString longName = QString(70, QLatin1Char('F'));
    emit boxes.lstFonts().textActivated(longName);
    emit boxes.cmbFontSize().textActivated(QStringLiteral("twelve"));
    for (const char *name : { "Alpha", "Beta" }) {
        const TOutlineItem &item = node(QString::fromLatin1(name))->item;
        EXPECT_EQ(item.FontName, longName.left(64)) << name;
        EXPECT_EQ(item.FontSize, TFormattingCommands::FallbackFontSize) << name;
    }

    // Moving the note's caret shows its font in the boxes without giving that font to anything.
    focusOn(Focus::Note);
    note().setCaretPosition(2);
    window->updateActions();
    EXPECT_EQ(boxes.lstFonts().currentText(), noteFont().FontName);
    // Beta is the item whose note is being shown, so it would be the first to be hit if the
    // refresh of the boxes were taken for a choice. It still has the long name given to it above.
    EXPECT_EQ(node(QStringLiteral("Beta"))->item.FontName, longName.left(64));

    // A box used while the note had the focus hands it back and sets the selection's size.
    note().setSelection(0, 5);
    // Takes the focus away from the note on purpose; otherwise the check below that the note has
    // it would prove nothing.
    boxes.cmbFontSize().setFocus();
    emit boxes.cmbFontSize().textActivated(QStringLiteral("18"));
    EXPECT_EQ(noteFont().Size, 18);
    EXPECT_TRUE(note().hasFocus());

    focusOn(Focus::DrawingText);
    emit boxes.lstFonts().textActivated(QStringLiteral("Courier"));
    emit boxes.cmbFontSize().textActivated(QStringLiteral("20"));
    EXPECT_EQ(shapeText().fontFamily(), QStringLiteral("Courier"));
    EXPECT_DOUBLE_EQ(shapeText().fontSize(), 20);

    focusOn(Focus::None);
    EXPECT_FALSE(boxes.lstFonts().isEnabled());
}

TEST_F(FormattingWindowTest, ASizeTypedIntoTheSizeBoxAndConfirmedWithReturnSetsTheNotesSize)
{
    openEveryKind();
    // The box must be visible, since a hidden one could not take the click and the keyboard focus
    // that follow.
    window->frame().toolBar(QStringLiteral("tbFontFormat"))->show();
    TFontBoxes &boxes = window->fontBoxes();
    const struct
    {
        const char *typed;
        int size;
    } cases[] = { { "13", 13 }, { "15", 15 }, { "24", 24 }, { "big", TFormattingCommands::FallbackFontSize } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        focusOn(Focus::Note);
        QLineEdit *typed = boxes.cmbFontSize().lineEdit();
        QTest::mouseClick(typed, Qt::LeftButton);
        ASSERT_TRUE(typed->hasFocus());
        typed->selectAll();
        // The keys go to whichever widget holds the focus, as they do from a keyboard. If the
        // focus had strayed, the comparison of the box's text on the next line would fail. The old
        // size was selected before, so the typing replaces it.
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.typed));
        EXPECT_EQ(typed->text(), QString::fromLatin1(c.typed));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        note().setSelection(0, 5);
        EXPECT_EQ(noteFont().Size, c.size);
        EXPECT_TRUE(note().hasFocus()) << "the box hands the focus back";
    }
}

// Follows the length of the style table. With n styles at the start, the copied one makes n + 1,
// its removal n again, the first paste n + 1, and the second paste must leave it at n + 1 because
// it finds the style already there.
TEST_F(FormattingWindowTest, PasteFormattingAddsTheCopiedStyleToTheNoteOnceAndReusesIt)
{
    openEveryKind();
    focusOn(Focus::Note);
    EXPECT_FALSE(command("qbaPasteFormatting").isEnabled()) << "nothing copied yet";
    const int stylesBefore = int(note().style().TextStyles.size());
    TFontInfo copied = noteFont();
    copied.FontName = QStringLiteral("Courier New");
    copied.Style = RichFontStyle::Italic;
    note().style().TextStyles.append(copied);
    const int copiedNo = int(note().style().TextStyles.size()) - 1;
    note().applyTextStyle(copiedNo);
    trigger("qbaCopyFormatting");
    // The copied style is taken out of the table, so the paste can only work from what the copy
    // command kept. The text is then put on style 0 at once, because it would otherwise go on
    // naming a number the table no longer has.
    note().style().TextStyles.removeLast();
    note().applyTextStyle(0);

    note().setSelection(0, 2);
    trigger("qbaPasteFormatting");
    EXPECT_EQ(int(note().style().TextStyles.size()), stylesBefore + 1);
    EXPECT_EQ(noteFont().FontName, QStringLiteral("Courier New"));
    // A style added by pasting is not marked as one of the standard ones.
    EXPECT_FALSE(note().style().TextStyles.last().Standard);
    note().setSelection(3, 2);
    trigger("qbaPasteFormatting");
    EXPECT_EQ(int(note().style().TextStyles.size()), stylesBefore + 1);
    EXPECT_EQ(noteFont().FontName, QStringLiteral("Courier New"));
}

TEST_F(FormattingWindowTest, TheFontAndParagraphDialogsApplyOnlyWhatWasChangedAsOneUndoStep)
{
    openEveryKind();
    focusOn(Focus::Note);
    const QString before = noteFont().FontName;
    // An empty optional is the answer of a dialog left with Cancel. The request is recorded all
    // the same, which shows that the dialog was opened with the font at the caret.
    prompts.fontAnswers = { std::nullopt };
    trigger("rvActionFontEx1");
    ASSERT_EQ(prompts.fontRequests.size(), 1u);
    EXPECT_EQ(prompts.fontRequests[0].font.FontName, before);
    EXPECT_FALSE(noteFont().StyleEx & RichFontEffect::Overline) << "Cancel changes nothing";

    TFontInfo chosen = noteFont();
    chosen.StyleEx = RichFontEffect::Overline | RichFontEffect::AllCaps;
    // The result carries the font together with a set of flags for the properties that were
    // changed; only flagged ones are to be applied.
    prompts.fontAnswers = { TFontFormResult { chosen, RichFontProperty::Overline | RichFontProperty::AllCaps } };
    trigger("rvActionFontEx1");
    EXPECT_EQ(noteFont().StyleEx, RichFontEffect::Overline | RichFontEffect::AllCaps);
    EXPECT_EQ(noteFont().FontName, before);
    // A single undo has to take back both effects: had they been applied as two steps, one of them
    // would still be set and StyleEx would not be 0.
    note().undo();
    EXPECT_EQ(noteFont().StyleEx, 0);

    TParaInfo paragraph = noteParagraph();
    paragraph.LeftIndent = 30;
    paragraph.BorderWidth = 2;
    paragraph.BorderStyle = 1;
    prompts.paragraphAnswers
        = { TParagraphFormResult { paragraph, RichParaProperty::Indents | RichParaProperty::Border } };
    trigger("rvActionParagraph1");
    EXPECT_EQ(noteParagraph().LeftIndent, 30);
    EXPECT_EQ(noteParagraph().BorderWidth, 2);
    EXPECT_EQ(noteParagraph().Alignment, RichAlignment::Left);
}

// The colour in the middle of the bar along the bottom of a toolbar button's picture.
QColor barPixelOf(QToolButton &button)
{
    // Grabbed anew at every call, so it shows what the button paints now. The rectangle is scaled
    // to device pixels, as a grab on a dense screen has more pixels than the button has units.
    const QImage picture = button.grab().toImage();
    const QRect rect = TToolButtonColorBar::barRectOf(button);
    const qreal scale = picture.devicePixelRatio();
    return picture.pixelColor(QPoint(int(rect.center().x() * scale), int(rect.center().y() * scale)));
}

TEST_F(FormattingWindowTest, TheTextBackgroundButtonColoursTheSelectionAndItsBarShowsTheColour)
{
    openEveryKind();
    QToolBar &fontFormat = *window->frame().toolBar(QStringLiteral("tbFontFormat"));
    fontFormat.show();
    QCoreApplication::processEvents();
    auto *background = qobject_cast<QToolButton *>(fontFormat.widgetForAction(&command("rvActionFontBackColor1")));
    ASSERT_NE(background, nullptr);
    focusOn(Focus::Note);
    window->updateActions();
    EXPECT_EQ(barPixelOf(*background), colorToQColor(clWindow)) << "no background yet";

    const QColor yellow(0xff, 0xf0, 0x40);
    // One answer for one dialog. The list being empty after the click proves that the dialog was
    // asked, and the unchanged text "Hello" that the command coloured the selection without
    // replacing it.
    prompts.colors = { yellow };
    QTest::mouseClick(background, Qt::LeftButton);
    EXPECT_TRUE(prompts.colors.empty()) << "the colour dialog was asked";
    EXPECT_EQ(colorToQColor(noteFont().BackColor), yellow);
    EXPECT_EQ(noteText(), QStringLiteral("Hello"));
    window->updateActions();
    EXPECT_EQ(barPixelOf(*background), yellow);

    // Cancelling the dialog changes nothing.
    note().setSelection(0, 5);
    // Cancel is tested with yellow already set, so a cancelled dialog that cleared the background
    // would be noticed just as one that set another colour.
    prompts.colors = { std::nullopt };
    QTest::mouseClick(background, Qt::LeftButton);
    EXPECT_EQ(colorToQColor(noteFont().BackColor), yellow);
}

TEST_F(FormattingWindowTest, TheTextColorDropDownsPaletteColoursTheOutlineTheBoardAndTheDrawingToo)
{
    const TColor picked = ThemeChoice::PaletteColor(2, 3);
    const struct
    {
        Focus focus;
        std::function<bool(FormattingWindowTest &)> coloured;
    } cases[] = {
        { Focus::Outline,
            [picked](FormattingWindowTest &t) {
                return t.node(QStringLiteral("Alpha"))->item.FontColor == uint32_t(picked)
                    && t.node(QStringLiteral("Beta"))->item.FontColor == uint32_t(picked);
            } },
        { Focus::Board,
            [picked](FormattingWindowTest &t) {
                // A card and its outline item share the colour, so both must change. Beta's card
                // is not selected and has to keep its own.
                return t.card(QStringLiteral("Alpha")).TitleFontColor == picked
                    && t.node(QStringLiteral("Alpha"))->item.FontColor == uint32_t(picked)
                    && t.card(QStringLiteral("Beta")).TitleFontColor != picked;
            } },
        { Focus::DrawingText,
            [picked](FormattingWindowTest &t) {
                // The drawing stores its colours in another form than items and cards do, so the
                // picked one is converted before it is compared.
                return t.shapeText().fill().color == colorToColor32(picked) && t.shapeText().fill().style == FillSolid;
            } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.focus));
        openEveryKind();
        focusOn(c.focus);
        pickTextColor(2, 3);
        EXPECT_TRUE(c.coloured(*this));
        EXPECT_TRUE(window->IsModified());
        EXPECT_EQ(window->programSettings().LastItemsTextColor, qint32(picked));
        window.reset();
    }
}

TEST_F(FormattingWindowTest, OtherColorOfTheTextColorDropDownAsksForAnyColour)
{
    openEveryKind();
    QToolBar &fontFormat = *window->frame().toolBar(QStringLiteral("tbFontFormat"));
    fontFormat.show();
    QCoreApplication::processEvents();
    auto *textColor = qobject_cast<QToolButton *>(fontFormat.widgetForAction(&command("rvActionFontColor1")));
    ASSERT_NE(textColor, nullptr);
    focusOn(Focus::Note);
    const QColor chosen(0x20, 0x40, 0x60);
    prompts.colors = { chosen };
    bool clicked = false;
    QTimer::singleShot(0, [&clicked] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *entry : menu->actions())
            if (entry->text() == QLatin1String("Other Color...")) {
                // The entry is clicked at its place in the menu, not triggered from code, so the
                // test also covers the menu closing and the colour dialog being asked afterwards.
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
                clicked = true;
            }
    });
    QTest::mouseClick(textColor, Qt::LeftButton, {}, TToolButtonArrowCommand::arrowRect(*textColor).center());
    ASSERT_TRUE(clicked);
    EXPECT_TRUE(prompts.colors.empty()) << "the colour dialog was asked";
    note().setSelection(0, 5);
    EXPECT_EQ(colorToQColor(noteFont().Color), chosen);
}

TEST_F(FormattingWindowTest, AFontNameTypedIntoTheNameBoxAndConfirmedWithReturnSetsTheNotesFont)
{
    openEveryKind();
    window->frame().toolBar(QStringLiteral("tbFontFormat"))->show();
    TFontBoxes &boxes = window->fontBoxes();
    // The list is filled explicitly, because the test needs a real name from it: the last entry is
    // taken, and the check for a count above 0 keeps its index from being -1.
    boxes.fillFontNames();
    ASSERT_GT(boxes.lstFonts().count(), 0);
    // A name the list lacks, and one of the list's names typed out.
    const QString listed = boxes.lstFonts().itemText(boxes.lstFonts().count() - 1);
    const struct
    {
        QString typed;
        QString stored;
    } cases[] = { { QStringLiteral("Typed Face"), QStringLiteral("Typed Face") }, { listed, listed } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Puts the focus back on the note for each name, so that the box has a part to apply the
        // font to and to hand the focus back to.
        focusOn(Focus::Note);
        QLineEdit *typed = boxes.lstFonts().lineEdit();
        QTest::mouseClick(typed, Qt::LeftButton);
        ASSERT_TRUE(typed->hasFocus());
        typed->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), c.typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        note().setSelection(0, 5);
        EXPECT_EQ(noteFont().FontName, c.stored);
        EXPECT_TRUE(note().hasFocus()) << "the box hands the focus back";
    }
}

TEST_F(FormattingWindowTest, TheFontBoxesFollowTheCaretMovedByTheKeysWithoutApplyingAnything)
{
    openEveryKind();
    window->frame().toolBar(QStringLiteral("tbFontFormat"))->show();
    TFontBoxes &boxes = window->fontBoxes();
    focusOn(Focus::Note);
    // "He" in a font and size of its own; the caret then walks from the end of the text into it.
    note().setSelection(0, 2);
    TFontInfo own = noteFont();
    own.FontName = QStringLiteral("Courier New");
    own.Size = 20;
    note().style().TextStyles.append(own);
    note().applyTextStyle(int(note().style().TextStyles.size()) - 1);
    ASSERT_EQ(noteFont().FontName, QStringLiteral("Courier New"));
    // Moves the caret to the end of "Hello" and reads the font there, which is the one of the
    // letters outside "He". The check that follows makes sure the two names differ; with equal
    // names the boxes could not be seen to change.
    const QString plainName = [this] {
        note().setCaretPosition(5);
        return noteFont().FontName;
    }();
    ASSERT_NE(plainName, QStringLiteral("Courier New"));
    // Saved after the new style is in place and before any key is pressed. Comparing it at the end
    // shows that neither the caret's moves nor the refreshed boxes altered the note.
    const QByteArray before = note().saveRvf();
    note().setFocus();
    // Four steps left from position 5 lead to position 1, between "H" and "e", where the text has
    // its own font on both sides. The End key then brings the caret back to 5 and to the plain
    // font.
    for (int step = 0; step < 4; ++step)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    window->updateActions();
    EXPECT_EQ(boxes.lstFonts().currentText(), QStringLiteral("Courier New"));
    EXPECT_EQ(boxes.cmbFontSize().currentText(), QStringLiteral("20"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    window->updateActions();
    EXPECT_EQ(boxes.lstFonts().currentText(), plainName);
    EXPECT_EQ(note().saveRvf(), before) << "showing a font gives it to nothing";
}

} // namespace
