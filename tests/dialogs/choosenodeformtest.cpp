// The choose-item dialog: preselection across openings, what may be chosen, the flat index and its sorting,
// Find, the anchors of a note and which preview shows.
#include "dialogs/choosenodeform.h"

#include "core/utils/itemkinds.h"
#include "document/outlinenode.h"
#include "pagecontent/drawingview/blockviewer.h"
#include "platform/registry/registry.h"
#include "platform/registry/registryfile.h"
#include "platform/richtext/richview.h"
#include "support/rvffixtures.h"
#include "ui/exsplitter.h"
#include "ui/modalresult.h"
#include "ui/mouseevents.h"
#include "ui/zarnbutton.h"

#include "outlinetestitems.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// alpha (notebook) { Notes one, notes two { Plan } }, Beta, with anchors in "Notes one".
class ChooseNodeFormTest : public ::testing::Test
{
protected:
    // Ids run from 1 to 5 in row order, so row 3 is id 4. The names mix lower and upper case,
    // which lets the sorting test tell a sort that ignores case from one that does not.
    ChooseNodeFormTest()
    {
        TOutlineNode *alpha = m_root.appendChild(namedItem(1, ItemKind::Notebook, "alpha"));
        TOutlineItem withAnchors = namedItem(2, ItemKind::Note, "Notes one");
        withAnchors.ContentStream = RvfFixture::everyItemKind();
        alpha->appendChild(withAnchors);
        alpha->appendChild(namedItem(3, ItemKind::Note, "notes two"))
            ->appendChild(namedItem(4, ItemKind::Drawing, "Plan"));
        m_root.appendChild(namedItem(5, ItemKind::Image, "Beta"));
    }

    // The request points at the fixture's own outline, so a form made from it must not outlive the
    // test. No start id is set, which leaves the preselection to what the registry holds.
    TChooseNodeRequest request(bool anyKind = true) const
    {
        TChooseNodeRequest request;
        request.outline = &m_root;
        request.anyKind = anyKind;
        request.listAnchors = true;
        return request;
    }

    TOutlineNode m_root;
    QTemporaryDir m_folder;
    // Declared after the folder because its file path is taken from it. Each test gets a new
    // fixture and so starts with no stored settings, while forms within one test share them.
    Registry m_registry { std::make_shared<RegistryFile>(m_folder.filePath(QStringLiteral("settings.json"))) };
};

// Nested rows are left out, so the tree gives two names and the flat index all five.
QStringList topLevelNames(const QTreeWidget &tree)
{
    QStringList names;
    for (int n = 0; n < tree.topLevelItemCount(); ++n)
        names << tree.topLevelItem(n)->text(0);
    return names;
}

} // namespace

TEST_F(ChooseNodeFormTest, TheItemChosenLastIsPreselectedNextTime)
{
    {
        // The inner scope destroys this form before the next one opens; the two share the
        // registry, through which the choice is carried over.
        TChooseNodeForm form(request(), m_registry);
        EXPECT_EQ(form.chosenId(), -1);
        EXPECT_FALSE(form.MMButton8->isEnabled());
        EXPECT_EQ(topLevelNames(*form.vstCateg), QStringList({ QStringLiteral("alpha"), QStringLiteral("Beta") }));
        // Row numbers count nested rows too: row 3 is Plan, two levels below alpha. It can be
        // chosen because the request allows any kind.
        form.focusRow(3);
        EXPECT_EQ(form.chosenId(), 4);
        form.MMButton8->click();
        EXPECT_EQ(form.result(), mrOk);
    }
    TChooseNodeForm again(request(), m_registry);
    EXPECT_EQ(again.focusedRow(), 3);
    EXPECT_EQ(again.chosenId(), 4);
    EXPECT_TRUE(again.MMButton8->isEnabled());
}

TEST_F(ChooseNodeFormTest, OnlyNotesCanBeChosenWithoutTheAnyKindFlagAndAStartResultStands)
{
    TChooseNodeRequest notesOnly = request(false);
    // This is an id, not a row: id 3 is "notes two" at row 2. It stands as the result at once,
    // before any row is focused by hand.
    notesOnly.startId = 3;
    TChooseNodeForm form(notesOnly, m_registry);
    EXPECT_EQ(form.chosenId(), 3);
    EXPECT_TRUE(form.MMButton8->isEnabled());
    // Focusing the notebook withdraws the earlier result instead of keeping the last valid one,
    // and the button goes with it.
    form.focusRow(0);
    EXPECT_EQ(form.chosenId(), -1);
    EXPECT_FALSE(form.MMButton8->isEnabled());
    form.focusRow(1);
    EXPECT_EQ(form.chosenId(), 2);
}

TEST_F(ChooseNodeFormTest, TheFlatIndexListsEveryItemAndSortsByNameOnAHeaderClick)
{
    TChooseNodeForm form(request(), m_registry);
    form.focusRow(4);
    // The rows are laid out anew here, and the focus has to find Beta again among them.
    form.setTreeMode(false);
    EXPECT_EQ(topLevelNames(*form.vstCateg),
        QStringList({ QStringLiteral("alpha"), QStringLiteral("Notes one"), QStringLiteral("notes two"),
            QStringLiteral("Plan"), QStringLiteral("Beta") }));
    EXPECT_EQ(form.chosenId(), 5) << "the chosen item stays focused";
    // In the flat index a notebook has no rows below it to count.
    emit form.vstCateg->header()->sectionClicked(0);
    // The sort ignores case. By character code, Beta, Notes one and Plan would all come before
    // alpha.
    EXPECT_EQ(topLevelNames(*form.vstCateg),
        QStringList({ QStringLiteral("alpha"), QStringLiteral("Beta"), QStringLiteral("Notes one"),
            QStringLiteral("notes two"), QStringLiteral("Plan") }));
}

TEST_F(ChooseNodeFormTest, FindWrapsRoundAndTellsTheUserWhenNothingMatches)
{
    TChooseNodeForm form(request(), m_registry);
    QStringList told;
    // Replaces the way the form reports to the user, so the message lands in the list, where it
    // can be compared.
    form.tellUser = [&told](const QString &text) { told << text; };
    form.focusRow(3);
    form.TntEdit1->setText(QStringLiteral("NOTES"));
    form.btnFind->click();
    // From row 3 the search passes Beta and alpha and wraps round to "Notes one" at row 1.
    EXPECT_EQ(form.focusedRow(), 1);
    EXPECT_TRUE(told.isEmpty());

    form.TntEdit1->setText(QStringLiteral("zebra"));
    form.btnFind->click();
    // A search without a match leaves the focus where it was. The list then holds exactly one
    // message, as the successful search added none.
    EXPECT_EQ(form.focusedRow(), 1);
    EXPECT_EQ(told, QStringList { QStringLiteral("An item wasn't found that includes the text of your criteria.") });
}

TEST_F(ChooseNodeFormTest, TheFocusedAnchorOfANoteIsHandedBack)
{
    TChooseNodeForm form(request(), m_registry);
    form.focusRow(1);
    // Stops the test if the list is short, since asking for a missing second item would return
    // null.
    ASSERT_EQ(form.vstMarkers->topLevelItemCount(), 2);
    // Listing the anchors does not choose one; the result stays empty until an anchor is made
    // current.
    EXPECT_TRUE(form.ChosenAnchor().isEmpty());
    form.vstMarkers->setCurrentItem(form.vstMarkers->topLevelItem(1));
    EXPECT_EQ(form.ChosenAnchor(), QLatin1String("inner"));
    // Moving to a note without anchors empties the list and drops the anchor chosen before, so an
    // anchor never goes back with the wrong item.
    form.focusRow(2);
    EXPECT_EQ(form.vstMarkers->topLevelItemCount(), 0);
    EXPECT_TRUE(form.ChosenAnchor().isEmpty());
}

TEST_F(ChooseNodeFormTest, ThePreviewShowsByKindAndOptions)
{
    struct Case
    {
        int row;
        bool showPreview;
        bool actualContent;
        bool summary;
        bool note;
        bool picture;
        // The default lets the rows that expect no drawing leave out the last value.
        bool drawing = false;
    };
    const Case cases[] = {
        { 1, true, false, true, false, false },
        { 1, true, true, false, true, false },
        { 1, false, true, false, false, false },
        { 4, true, true, false, false, true }, // an image
        { 4, false, true, false, false, false },
        { 3, true, true, false, false, false, true }, // a drawing
        { 3, false, true, false, false, false, false },
    };
    QStringList decoded;
    TChooseNodeRequest withPictures = request();
    // Stands in for the picture decoder and notes each item it is asked for, so the test can tell
    // that the image preview went through it.
    withPictures.decodePicture = [&decoded](const TOutlineItem &item) {
        decoded << item.Name;
        QImage image(8, 8, QImage::Format_RGB32);
        // A new QImage has undefined pixels until it is filled.
        image.fill(Qt::red);
        return image;
    };
    // One form serves all the cases, so each one also checks that the preview of the case before
    // has been hidden.
    TChooseNodeForm form(withPictures, m_registry);
    for (const Case &c : cases) {
        // Packs the case into one number for the failure message: row 4 with the preview off and
        // actual content on reads 401.
        SCOPED_TRACE(c.row * 100 + c.showPreview * 10 + c.actualContent);
        form.cbShowPreview->setChecked(c.showPreview);
        (c.actualContent ? form.rbActualContent : form.rbSummaryComments)->setChecked(true);
        form.focusRow(c.row);
        EXPECT_EQ(form.rbActualContent->isEnabled(), c.showPreview);
        // The form is never shown, so isVisible would be false for every panel; isHidden tells
        // whether a panel itself was hidden.
        EXPECT_EQ(!form.PanelDocHeader->isHidden(), c.summary);
        EXPECT_EQ(!form.rv->isHidden(), c.note);
        EXPECT_EQ(!form.picture->isHidden(), c.picture);
        EXPECT_EQ(!form.BlockDraw->isHidden(), c.drawing);
        // The label shows exactly when none of the four previews does.
        EXPECT_EQ(!form.lblNoPreview->isHidden(), !c.summary && !c.note && !c.picture && !c.drawing);
    }
    EXPECT_TRUE(decoded.contains(QStringLiteral("Beta")));
    // The last case left the preview switched off, so the type text is filled in even then.
    form.focusRow(1);
    EXPECT_EQ(form.lblDocType->text(), QLatin1String("Note - Rich Format Text Document"));
}

TEST_F(ChooseNodeFormTest, TheShrinkButtonsCollapseTheListSideAndTheAnchorsAndTheNextOpeningRemembers)
{
    // The form is shown and its events are run because the splitters need a finished layout before
    // their sizes and button places mean anything.
    const auto open = [this] {
        auto form = std::make_unique<TChooseNodeForm>(request(), m_registry);
        form->resize(700, 500);
        form->show();
        QApplication::processEvents();
        return form;
    };
    int draggedWidth = 0;
    {
        // The list side dragged wider is the width that is kept.
        auto form = open();
        QWidget *handle = form->ExSplitter2->splitterHandle();
        const QPoint grip(handle->width() / 2, 10);
        pressAt(*handle, grip);
        dragTo(*handle, grip + QPoint(40, 0));
        releaseAt(*handle, grip + QPoint(40, 0));
        // Kept outside the block, as it is compared again two openings later.
        draggedWidth = form->ExSplitter2->neighbourSize();
        EXPECT_FALSE(form->ExSplitter2->Shrunk()) << "a drag keeps the panel open";
    }
    {
        auto form = open();
        for (TExSplitter *splitter : { form->ExSplitter2, form->ExSplitter1 }) {
            // Asked for inside the loop, so the second button's place is read after the first
            // splitter has shrunk.
            const QPoint button = splitter->ButtonRect().center();
            QWidget *handle = splitter->splitterHandle();
            pressAt(*handle, button);
            // A press and release on the same spot of the button counts as a click, unlike the
            // drag above.
            releaseAt(*handle, button);
            EXPECT_TRUE(splitter->Shrunk()) << splitter->objectName().toStdString();
            EXPECT_EQ(splitter->neighbourSize(), splitter->CollapsedSize());
        }
    }
    auto again = open();
    EXPECT_TRUE(again->ExSplitter2->Shrunk());
    EXPECT_TRUE(again->ExSplitter1->Shrunk());
    // The collapsed size is restored as well as the state, so the open width has to be stored
    // apart from it, or the last click would have nothing to go back to.
    EXPECT_EQ(again->ExSplitter2->neighbourSize(), again->ExSplitter2->CollapsedSize());
    const QPoint button = again->ExSplitter2->ButtonRect().center();
    pressAt(*again->ExSplitter2->splitterHandle(), button);
    releaseAt(*again->ExSplitter2->splitterHandle(), button);
    EXPECT_EQ(again->ExSplitter2->neighbourSize(), draggedWidth) << "the list side comes back at its stored width";
}

TEST_F(ChooseNodeFormTest, ThePlaceAndSizeAreKeptForTheNextOpening)
{
    {
        TChooseNodeForm form(request(), m_registry);
        form.show();
        form.setGeometry(60, 70, 640, 520);
        // Lets the new geometry reach the form before it closes.
        QApplication::processEvents();
        // Closes without choosing an item, so the size is kept whether or not something was
        // picked.
        form.MMButton9->click();
    }
    TChooseNodeForm again(request(), m_registry);
    // The size is read before the form is shown, so it has to be restored during construction.
    EXPECT_EQ(again.size(), QSize(640, 520));
}
