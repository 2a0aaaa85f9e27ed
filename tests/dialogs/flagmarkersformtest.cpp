// The "Flag Markers" dialog: its buttons' states, the questions before deleting and before dropping changes, the
// picture palette and what "&Save" gives back.
#include "dialogs/flagmarkers/flagmarkersform.h"
#include "ui/iconpalette.h"
#include "ui/zarnbutton.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPixmap>
#include <QTreeWidget>
#include <deque>
#include <gtest/gtest.h>

namespace {

constexpr int FlagPictures = 183;

// The hue wraps at 360 because fromHsv accepts only hues from 0 to 359. Up to that many indexes
// get a hue of their own.
QIcon pictureOf(int index)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(QColor::fromHsv(index % 360, 200, 200));
    return QIcon(pixmap);
}

// Tests queue their replies in answers, drive the form through its buttons and list, then read
// what was asked. A test may call open several times, and the recorded questions, captions and
// kinds then add up over the forms.
class FlagMarkersFormTest : public ::testing::Test
{
protected:
    void open(std::vector<TvFlags> markers)
    {
        form = std::make_unique<TFlagMarkersForm>(TFlagMarkersRequest { std::move(markers), pictureOf, FlagPictures });
        // This stands in for the message box, which would otherwise wait for a user. Each call
        // records what was asked and takes the next queued answer. With the queue empty it answers
        // mrCancel, so an unexpected question leaves things as they were and still shows up in
        // questions.
        form->askThreeChoices = [this](MessageKind kind, const QString &text, const QStringList &captions) {
            questions << text;
            buttons.push_back(captions);
            kinds.push_back(kind);
            const ModalResult answer = answers.empty() ? mrCancel : answers.front();
            if (!answers.empty())
                answers.pop_front();
            return answer;
        };
        // The clock is read from the fixture at each call and stands still unless a test changes
        // tick, so markers added one after another see the same time.
        form->tickCount = [this] { return tick; };
    }

    // Reads the visible tree and not form->list(), so it shows whether the widget kept up with the
    // edits.
    QStringList names() const
    {
        QStringList shown;
        for (int row = 0; row < form->lvFlags->topLevelItemCount(); ++row)
            shown << form->lvFlags->topLevelItem(row)->text(0);
        return shown;
    }

    // Which of Edit, Delete, Icon, Move Up, Move Down and Save are enabled.
    std::vector<bool> enabledButtons() const
    {
        std::vector<bool> enabled;
        for (const TzarnButton *button :
            { form->btnEdit, form->btnDelete, form->btnIcon, form->btnMoveUp, form->btnMoveDown, form->btnSave })
            enabled.push_back(button->isEnabled());
        return enabled;
    }

    std::unique_ptr<TFlagMarkersForm> form;
    qint64 tick = 5000;
    // Answers are used up from the front, one for each question.
    std::deque<ModalResult> answers;
    QStringList questions;
    std::vector<QStringList> buttons;
    std::vector<MessageKind> kinds;
};

// The negative id is there to show that saving leaves it alone, since new ids are positive.
const std::vector<TvFlags> ThreeMarkers
    = { { 11, QStringLiteral("Urgent"), 1 }, { 12, QStringLiteral("Later"), 2 }, { -3, QStringLiteral("Old"), 3 } };

TEST_F(FlagMarkersFormTest, RowCommandsNeedAFocusedRowAndSaveNeedsAChange)
{
    open(ThreeMarkers);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Flag Markers"));
    EXPECT_EQ(form->lvFlags->headerItem()->text(0), QStringLiteral("Name"));
    EXPECT_EQ(names(), (QStringList { "Urgent", "Later", "Old" }));
    // No row has the focus after opening, so the five row commands are disabled, and Save is
    // disabled because nothing was edited.
    EXPECT_EQ(enabledButtons(), (std::vector<bool> { false, false, false, false, false, false }));
    EXPECT_TRUE(form->btnAdd->isEnabled());
    form->focusRow(1);
    // Row 1 has neighbours on both sides, so both move buttons are available. Moving the focus is
    // no edit, and Save stays disabled.
    EXPECT_EQ(enabledButtons(), (std::vector<bool> { true, true, true, true, true, false }));
    // A negative step moves the marker up. The focus goes along with the marker from row 1 to row
    // 0, so a repeated click would act on the same marker.
    form->btnMoveClick(-1);
    EXPECT_EQ(names(), (QStringList { "Later", "Urgent", "Old" }));
    EXPECT_EQ(form->focusedRow(), 0);
    EXPECT_TRUE(form->btnSave->isEnabled());
}

TEST_F(FlagMarkersFormTest, AddingToAnEmptyListNamesAndPicturesTheMarkersByTheirRowAndGivesDistinctIds)
{
    open({});
    form->btnAddClick();
    form->btnAddClick(); // the same millisecond
    EXPECT_EQ(names(), (QStringList { "Flag 1", "Flag 2" }));
    const std::vector<TvFlags> &rows = form->list().rows();
    EXPECT_EQ(rows[0].ImageIndex, 1);
    EXPECT_EQ(rows[1].ImageIndex, 2);
    EXPECT_GT(rows[0].Id, 0);
    EXPECT_NE(rows[0].Id, rows[1].Id);
    // The marker added last gets the focus, ready for the row commands.
    EXPECT_EQ(form->focusedRow(), 1);
}

TEST_F(FlagMarkersFormTest, RenamingInTheListStoresTheNameAnEmptyOneIncluded)
{
    open(ThreeMarkers);
    // Setting the text on the tree item sends the same change signal that an edit in place would,
    // so this covers the way from the widget back to the list.
    form->lvFlags->topLevelItem(0)->setText(0, QString());
    form->lvFlags->topLevelItem(1)->setText(0, QStringLiteral("Später ✓"));
    EXPECT_EQ(form->list().rows()[0].Name, QString());
    EXPECT_EQ(form->list().rows()[1].Name, QStringLiteral("Später ✓"));
    EXPECT_TRUE(form->btnSave->isEnabled());
}

TEST_F(FlagMarkersFormTest, DeletingAsksAndOnlyTheDeleteButtonRemovesTheRow)
{
    // Only mrYes deletes. Both mrNo and mrCancel must leave all three rows.
    const struct
    {
        ModalResult answer;
        QStringList namesAfter;
    } cases[] = {
        { mrCancel, { "Urgent", "Later", "Old" } },
        { mrNo, { "Urgent", "Later", "Old" } },
        { mrYes, { "Urgent", "Old" } },
    };
    for (const auto &step : cases) {
        // Each answer starts with a fresh form, so a deletion in one pass can't affect the next.
        open(ThreeMarkers);
        form->focusRow(1);
        answers = { step.answer };
        form->btnDeleteClick();
        EXPECT_EQ(names(), step.namesAfter) << int(step.answer);
    }
    EXPECT_EQ(questions.back(),
        QStringLiteral("Are you sure you want to delete this Flag Marker? Any items that are currently flagged with "
                       "this marker will be incorrectly marked."));
    EXPECT_EQ(buttons.back(), (QStringList { "&Delete ", "Do &Not Delete", "&Cancel" }));
    EXPECT_EQ(kinds.back(), mkWarning);
}

TEST_F(FlagMarkersFormTest, ThePaletteSetsThePictureOfTheClickedRowOrTheFocusedOneAndIgnoresEmptyCells)
{
    open(ThreeMarkers);
    form->focusRow(0);
    form->btnIconClick();
    // Column 3 of row 2 is picture 2 * 18 + 3 = 39, and it goes to the row focused before the
    // palette was opened.
    form->iconPalette().clickCell(3, 2);
    EXPECT_EQ(form->list().rows()[0].ImageIndex, 39);
    // Here the palette is opened for row 2 explicitly, and that row, not the one focused above,
    // receives the picture.
    form->popUpPaletteFor(2, QPoint(10, 10));
    form->iconPalette().clickCell(17, 10); // 197: past the last picture
    EXPECT_EQ(form->list().rows()[2].ImageIndex, 3);
    // The palette still works for row 2 after the click on an empty cell, without being opened
    // again.
    form->iconPalette().clickCell(2, 10); // 182: the last picture
    EXPECT_EQ(form->list().rows()[2].ImageIndex, 182);
    EXPECT_EQ(form->list().rows()[0].ImageIndex, 39);
}

TEST_F(FlagMarkersFormTest, SavingGivesTheRowsInOrderKeepingTheirIds)
{
    open(ThreeMarkers);
    form->focusRow(2);
    form->btnMoveClick(-1);
    form->btnSaveClick();
    EXPECT_EQ(form->result(), mrOk);
    const std::vector<TvFlags> expected
        = { { 11, QStringLiteral("Urgent"), 1 }, { -3, QStringLiteral("Old"), 3 }, { 12, QStringLiteral("Later"), 2 } };
    // The comparison covers ids, names and pictures together: the moved marker keeps its id -3 and
    // its picture 3.
    EXPECT_EQ(form->savedMarkers(), expected);
    // Saving asks nothing, even though the rows were reordered.
    EXPECT_TRUE(questions.isEmpty());
}

TEST_F(FlagMarkersFormTest, ClosingWithChangesAsksAndOnlyCancelChangesCloses)
{
    // The mrYes answer belongs to the caption that drops the changes. The other two answers keep
    // the dialog open with its edits.
    const struct
    {
        ModalResult answer;
        bool closed;
    } cases[] = { { mrCancel, false }, { mrNo, false }, { mrYes, true } };
    for (const auto &step : cases) {
        open(ThreeMarkers);
        // The form has to be visible first, or isVisible() would be false whatever the answer was.
        form->show();
        form->focusRow(0);
        // Moving row 0 down is the edit that makes closing ask at all.
        form->btnMoveClick(1);
        answers = { step.answer };
        form->btnCancel->click();
        EXPECT_EQ(form->isVisible(), !step.closed) << int(step.answer);
    }
    EXPECT_EQ(
        questions.back(), QStringLiteral("The Flags have been changed. Are you sure you want to cancel any changes?"));
    EXPECT_EQ(buttons.back(), (QStringList { "&Cancel Changes", "Do &Not Cancel", "&Abort" }));
    // Unchanged, it closes without asking.
    questions.clear();
    // The new form has no edits. The questions from the loop were cleared because they outlive the
    // forms they came from.
    open(ThreeMarkers);
    form->show();
    form->btnCancel->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(questions.isEmpty());
}

TEST_F(FlagMarkersFormTest, AClickOnARowsPicturePopsThePaletteUpForThatRow)
{
    open(ThreeMarkers);
    // Showing the form lays out the list, which the row's rectangle below depends on.
    form->show();
    QTreeWidgetItem *row = form->lvFlags->topLevelItem(1);
    const QRect rect = form->lvFlags->visualItemRect(row);
    // Eight pixels in from the left edge and halfway down aims at the picture in front of the
    // name. visualItemRect gives viewport coordinates, so the event is sent to the viewport and
    // not to the tree itself.
    const QPointF at(rect.left() + 8, rect.center().y());
    QMouseEvent release(QEvent::MouseButtonRelease, at, form->lvFlags->viewport()->mapToGlobal(at), Qt::LeftButton,
        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(form->lvFlags->viewport(), &release);
    // Clicking a cell makes sense only if the release opened the palette, so the test stops here
    // when it did not.
    ASSERT_TRUE(form->iconPalette().isVisible());
    // Column 0 of row 1 is picture 1 * 18 + 0 = 18. Row 0 must keep its own picture.
    form->iconPalette().clickCell(0, 1); // 18
    EXPECT_EQ(form->list().rows()[1].ImageIndex, 18);
    EXPECT_EQ(form->list().rows()[0].ImageIndex, 1);
}

} // namespace
