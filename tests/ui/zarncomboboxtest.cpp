// The combo box: choosing items by index, keys, wheel and typing, the drop-down list and where it opens, the
// drop-down list style, and the combo button's face.
#include "ui/zarncombobox.h"
#include "mouseevents.h"
#include "pixelsampling.h"
#include "ui/themecolors.h"
#include "ui/zarnbutton.h"
#include "ui/zarncombowindow.h"
#include "ui/zarnlistbox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// Drives a combo box with synthetic key, mouse and wheel events and reads back its choice, its
// text and its drop-down list. The fixture gives each test a new empty combo on a shown host
// window; most tests fill it with these five names, whose positions 0 to 4 are the indexes
// expected below, with -1 for no choice. Events for the box go to the combo, while those for an
// open list go straight to the list box or its viewport.
const QStringList Five { QStringLiteral("Red"), QStringLiteral("Green"), QStringLiteral("Blue"), QStringLiteral("Cyan"),
    QStringLiteral("Magenta") };

struct ComboBox : ::testing::Test
{
    QWidget host;
    // Owned by host as its child widget, so the fixture never deletes it.
    TzarnComboBox *combo = new TzarnComboBox(&host);

    ComboBox()
    {
        host.resize(300, 200);
        combo->setGeometry(20, 20, 150, 22);
        host.show();
        QApplication::processEvents();
    }
    // Runs before host and the combo are destroyed, so a test may end with its list still open.
    ~ComboBox() override { combo->CloseUp(); }

    // Sends both halves of a key stroke, since the box may act on either. sendEvent delivers at
    // once, so the events can live on the stack and the result can be checked as soon as this
    // returns.
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString &text = {})
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(combo, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QApplication::sendEvent(combo, &release);
    }
    void type(const QString &text)
    {
        // Works for the letters a to z only, whose key codes follow one another: 'c' gives Key_A +
        // 2, which is Key_C. The character itself travels as the event's text.
        for (const QChar c : text)
            key(Qt::Key_A + (c.toUpper().unicode() - 'A'), Qt::NoModifier, QString(c));
    }
};

} // namespace

TEST_F(ComboBox, ItemIndexIsClampedToTheListAndShowsTheItem)
{
    combo->setItems(Five);
    EXPECT_EQ(combo->ItemIndex(), -1);
    // Indexes past the end go to the last item and those below -1 to the first: 100 becomes 4 and
    // -5 becomes 0. Exactly -1 is the exception and clears the choice; plain clamping would turn
    // it into 0.
    combo->setItemIndex(100);
    EXPECT_EQ(combo->ItemIndex(), 4);
    EXPECT_EQ(combo->text(), QStringLiteral("Magenta"));
    combo->setItemIndex(-5);
    EXPECT_EQ(combo->ItemIndex(), 0);
    EXPECT_EQ(combo->text(), QStringLiteral("Red"));
    combo->setItemIndex(-1);
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->text(), QStringLiteral("Red")) << "no choice leaves the text";
    combo->setItems({});
    combo->setItemIndex(3);
    EXPECT_EQ(combo->ItemIndex(), -1) << "an empty list has no choice";
}

TEST_F(ComboBox, TheButtonIsEnabledExactlyWhenThereAreItems)
{
    EXPECT_FALSE(combo->ComboButton()->isEnabled());
    combo->addItem(QStringLiteral("One"));
    EXPECT_TRUE(combo->ComboButton()->isEnabled());
    combo->setItems({});
    EXPECT_FALSE(combo->ComboButton()->isEnabled());
}

TEST_F(ComboBox, AnEmptyListDropsDownDropDownCountRowsHigh)
{
    // Called directly, DropDown opens even an empty list, although the button is disabled then.
    // The window is 8 rows of 13 pixels, 104 in all; with two items it shrinks to 26.
    combo->DropDown();
    ASSERT_TRUE(combo->isDroppedDown());
    EXPECT_EQ(combo->dropDownWindow()->height(), 8 * 13);
    combo->CloseUp();
    combo->setItems({ QStringLiteral("a"), QStringLiteral("b") });
    combo->DropDown();
    EXPECT_EQ(combo->dropDownWindow()->height(), 2 * 13) << "fewer items than rows: one row each";
    EXPECT_EQ(combo->dropDownWindow()->width(), combo->width());
}

TEST_F(ComboBox, TheListOpensBelowTheBoxOrAboveItNearTheBottomOfTheScreen)
{
    combo->setItems(Five);
    combo->DropDown();
    const QPoint below = combo->mapToGlobal(QPoint(0, combo->height()));
    // The list's corner sits two pixels left of and above the box's lower left corner, so the two
    // overlap slightly.
    EXPECT_EQ(combo->dropDownWindow()->pos(), below - QPoint(2, 2));
    combo->CloseUp();

    const QRect screen = QGuiApplication::primaryScreen()->virtualGeometry();
    // Puts the lower edge of the box, 42 pixels down in the host, about 18 pixels above the bottom
    // of the screen. Five rows need 5 * 13 = 65, so the list has to go above.
    host.move(screen.left() + 10, screen.bottom() - 60);
    QApplication::processEvents();
    combo->DropDown();
    // Worked out again because the host has moved. The list's top is then 65 pixels above the top
    // of the box, without the two-pixel overlap used below it.
    const QPoint nearBottom = combo->mapToGlobal(QPoint(0, combo->height()));
    EXPECT_EQ(combo->dropDownWindow()->y(), nearBottom.y() - combo->height() - 5 * 13);
}

TEST_F(ComboBox, ChoosingInTheListTakesTheItemAndClosesIt)
{
    combo->setItems(Five);
    combo->setItemIndex(1);
    int closed = 0, dropped = 0;
    QObject::connect(combo, &TzarnComboBox::closedUp, [&closed] { ++closed; });
    QObject::connect(combo, &TzarnComboBox::droppedDown, [&dropped] { ++dropped; });
    combo->DropDown();
    TzarnListBox *list = combo->listBox();
    EXPECT_EQ(list->currentRow(), 1) << "the list opens on the chosen item";
    // The item's rectangle is in viewport coordinates, so the mouse events go to the viewport and
    // not to the list box. Row 2 differs from the chosen row 1, so the click has to change
    // something.
    const QRect third = list->visualItemRect(list->item(2));
    sendMouse(*list->viewport(), QEvent::MouseButtonPress, third.center(), Qt::LeftButton, Qt::LeftButton);
    sendMouse(*list->viewport(), QEvent::MouseButtonRelease, third.center(), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(combo->ItemIndex(), 2);
    EXPECT_EQ(combo->text(), QStringLiteral("Blue"));
    EXPECT_FALSE(combo->isDroppedDown());
    EXPECT_EQ(dropped, 1);
    EXPECT_EQ(closed, 1);
}

TEST_F(ComboBox, KeysInTheListWindow)
{
    combo->setItems(Five);
    combo->DropDown();
    // The pointer is used again after the list has closed and reopened, so the same list box must
    // survive a CloseUp.
    TzarnListBox *list = combo->listBox();
    list->setCurrentRow(3);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(list, &escape);
    // Row 3 was current when Esc came, yet the choice stays at -1: moving in the list chooses
    // nothing until it is confirmed, as Return does below.
    EXPECT_FALSE(combo->isDroppedDown());
    EXPECT_EQ(combo->ItemIndex(), -1) << "Esc chooses nothing";
    combo->DropDown();
    list->setCurrentRow(3);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(list, &enter);
    EXPECT_FALSE(combo->isDroppedDown());
    EXPECT_EQ(combo->ItemIndex(), 3);
}

TEST_F(ComboBox, KeysMoveTheChoice)
{
    combo->setItems(Five);
    key(Qt::Key_Down);
    EXPECT_EQ(combo->ItemIndex(), 0) << "from no choice to the first";
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    EXPECT_EQ(combo->ItemIndex(), 2);
    key(Qt::Key_Up);
    EXPECT_EQ(combo->ItemIndex(), 1);
    key(Qt::Key_End);
    EXPECT_EQ(combo->ItemIndex(), 1) << "End moves the cursor in the drop-down style";
    combo->setStyle(TzarnComboBox::TComboStyle::csDropDownList);
    key(Qt::Key_End);
    EXPECT_EQ(combo->ItemIndex(), 4);
    // A page is three items here: 4 goes to 1, then 1 - 3 = -2 is held at 0, and PageDown leads
    // from 0 to 3.
    key(Qt::Key_PageUp);
    EXPECT_EQ(combo->ItemIndex(), 1);
    key(Qt::Key_PageUp);
    EXPECT_EQ(combo->ItemIndex(), 0);
    key(Qt::Key_PageDown);
    EXPECT_EQ(combo->ItemIndex(), 3);
    key(Qt::Key_Home);
    EXPECT_EQ(combo->ItemIndex(), 0);
    // With Alt the key opens the list instead of moving the choice.
    key(Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(combo->isDroppedDown());
}

TEST_F(ComboBox, TheWheelMovesTheChoice)
{
    combo->setItems(Five);
    combo->setItemIndex(2);
    // An angle delta of 120 is one notch, and a negative one moves down the list. So -120 goes
    // from 2 to 3, 240 goes two up to 1, and 600 would go five up to -4 but stops at 0.
    const auto wheel = [this](int delta) {
        QWheelEvent event(QPointF(5, 5), combo->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(combo, &event);
    };
    wheel(-120);
    EXPECT_EQ(combo->ItemIndex(), 3);
    wheel(240);
    EXPECT_EQ(combo->ItemIndex(), 1);
    wheel(600);
    EXPECT_EQ(combo->ItemIndex(), 0);
}

TEST_F(ComboBox, TypingTheFullTextOfAnItemChoosesItOnRelease)
{
    // Two equal items around a longer one that begins with the same letters: a match has to be the
    // whole text, and the search must settle on index 2 and not 0.
    combo->setItems({ QStringLiteral("ab"), QStringLiteral("abc"), QStringLiteral("ab") });
    combo->setFocus();
    type(QStringLiteral("ab"));
    EXPECT_EQ(combo->ItemIndex(), 2) << "the last of equal items";
    // Adds to the text already there, so the cursor must still be at the end after the match on
    // "ab" made its choice. The later "d" gives "abcd", which matches nothing.
    type(QStringLiteral("c"));
    EXPECT_EQ(combo->text(), QStringLiteral("abc"));
    EXPECT_EQ(combo->ItemIndex(), 1);
    type(QStringLiteral("d"));
    EXPECT_EQ(combo->ItemIndex(), 1) << "no item of that text keeps the choice";
}

TEST_F(ComboBox, TheDropDownListStyle)
{
    // Set before the style changes, so that the empty text checked below shows that the switch
    // drops typed text.
    combo->setText(QStringLiteral("typed"));
    combo->setItems(Five);
    int changes = 0;
    QObject::connect(combo, &TzarnEdit::changed, [&changes] { ++changes; });
    combo->setStyle(TzarnComboBox::TComboStyle::csDropDownList);
    EXPECT_TRUE(combo->isReadOnly());
    EXPECT_TRUE(combo->text().isEmpty());
    EXPECT_EQ(combo->Text(), QString()) << "no choice yet";
    // The style change may have counted as well; from here on only the choice is counted, and it
    // must report exactly one change.
    changes = 0;
    combo->setItemIndex(2);
    // Read through Text and not text: in this style Text gives the chosen item, and it was empty
    // while there was no choice.
    EXPECT_EQ(combo->Text(), QStringLiteral("Blue"));
    EXPECT_EQ(changes, 1);
    pressAt(*combo, QPoint(10, 10));
    releaseAt(*combo, QPoint(10, 10));
    EXPECT_TRUE(combo->isDroppedDown()) << "a press on the text opens the list";
}

TEST_F(ComboBox, KeepsAtLeastItsLeastHeightAndLeavesRoomForTheButton)
{
    combo->resize(150, 5);
    EXPECT_EQ(combo->height(), combo->minimumComboHeight());
    const QRect button = combo->ComboButton()->geometry();
    EXPECT_EQ(button.width(), TzarnComboBox::ButtonWidth);
    // right() is the last column inside the rectangle, hence the extra 1: the button ends just
    // inside the frame, as it does at the top and bottom.
    EXPECT_EQ(button.right(), combo->width() - 1 - TzarnEdit::FrameWidth);
    EXPECT_EQ(button.top(), TzarnEdit::FrameWidth);
    EXPECT_EQ(button.height(), combo->height() - 2 * TzarnEdit::FrameWidth);
    EXPECT_EQ(combo->textMargins().right(), TzarnComboBox::ButtonWidth + 2);
}

TEST_F(ComboBox, TheComboButtonPaintsTheThemedDropDownFace)
{
    SetThemeColor(rgbColor(150, 170, 200));
    combo->addItem(QStringLiteral("x"));
    TzarnButton *button = combo->ComboButton();
    const QImage image = button->grab().toImage();
    // The arrow's position comes from the button's own function, so the samples follow it if the
    // button's size changes. The arrow is widest at this row and ends in its tip two rows lower.
    const QPoint apex = TzarnButton::comboArrowApex(button->rect(), false);
    const auto q = [](TColor c) { return colorToQColor(c); };
    // The gradient runs from top to bottom, so each row has one colour. The last sample therefore
    // takes its expected value from column 3 of the same row, which shows that the arrow has
    // narrowed by then.
    expectSamples(image,
        { { "bevel top", { 7, 0 }, q(ThemeColors.BtnShadow) }, { "bevel left", { 0, 5 }, q(ThemeColors.BtnShadow) },
            { "bevel bottom", { 7, button->height() - 1 }, q(ThemeColors.BtnHighlight) },
            { "gradient top", { 3, 1 }, q(ThemeColors.BtnHighlight) },
            { "gradient bottom", { 3, button->height() - 2 }, q(ThemeColors.BtnFaceShade) },
            { "arrow base", apex, q(ThemeColors.BtnText) },
            { "arrow tip", apex + QPoint(0, 2), q(ThemeColors.BtnText) },
            { "beside the tip, the gradient of its row", apex + QPoint(3, 2), image.pixelColor(3, apex.y() + 2) } });
    // The table is process-wide and this fixture does not restore it, so the test does so itself.
    SetThemeColor(clBtnFace);
}
