// The drawing tree: construction, names, notifications, copying and the edit state.
#include "drawingtesthelpers.h"

#include "pagecontent/drawing/blockdocument.h"
#include "pagecontent/drawing/blocknames.h"
#include "pagecontent/drawing/line.h"
#include "pagecontent/drawing/rect.h"
#include "pagecontent/drawing/textblock.h"

#include <QRegularExpression>

using namespace drawing;
using drawingtest::DrawingTest;

TEST_F(DrawingTest, NewRectHasDefaultPointsSnapPointsAndAnInnerText)
{
    // The inner text is child 0, and the tests that set or edit text rely on that index. The
    // rectangle's own points come first at indices 0 to 12 and the five snap points follow from
    // 13, so adding a point in front would shift the fixed indices used here and in the mouse
    // tests.
    Rect rect;
    EXPECT_EQ(rect.points().count(), 13 + 5);
    ASSERT_EQ(rect.childCount(), 1);
    auto *text = dynamic_cast<TextBlock *>(rect.child(0));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->text().isEmpty());
    EXPECT_TRUE(text->grouped());
    EXPECT_TRUE(text->locked());
    EXPECT_EQ(rect.width(), 1.0);
    EXPECT_EQ(rect.height(), 1.0);
    EXPECT_EQ(rect.stroke().width, 0.01);
    EXPECT_EQ(rect.state(), 0x00C0);
    EXPECT_TRUE(QRegularExpression("^Rect[0-9A-F]{32}$").match(rect.name()).hasMatch()) << qPrintable(rect.name());
    EXPECT_EQ(rect.blockName(), rect.name() + "1");
    // Point lookup ignores case: this spelling and the "lefttop" used by the mouse tests both find
    // a point.
    EXPECT_EQ(rect.findPoint("LeftTop"), rect.points().at(0));
    EXPECT_EQ(rect.pointOfKind(pkRotateCenter)->name, "rotatecenter");
    // Points 8 and 9 carry generated names, which have to differ so that a lookup by name can tell
    // them apart.
    EXPECT_TRUE(rect.points().at(8)->name.startsWith("BlockPoint"));
    EXPECT_NE(rect.points().at(8)->name, rect.points().at(9)->name);
}

TEST_F(DrawingTest, BlocksGetFreshNamesAndTheirFirstNumberedBlockName)
{
    Rect first, second;
    EXPECT_NE(first.name(), second.name());
    EXPECT_TRUE(first.blockName().endsWith("1"));
    EXPECT_TRUE(second.blockName().endsWith("1"));
}

// The search tries the prefix with 1, 2, 3 and so on, and takes the first number that no block in
// the given tree uses. The last argument is a block whose own name does not count as taken, so a
// block can be renamed to what it is already called.
TEST_F(DrawingTest, FreeBlockNamesCountUpWithinTheirOwnDocumentAndFallBackToTheNameWhenAllAreTaken)
{
    EXPECT_EQ(BlockNames::freeIn(*root(), "Shared", nullptr), "Shared1");
    add<Rect>()->setBlockName("Shared1");
    Rect *nested = new Rect;
    add<Rect>()->addChild(nested);
    nested->setBlockName("SHARED2");
    EXPECT_EQ(BlockNames::freeIn(*root(), "Shared", nullptr), "Shared3") << "taken at any depth, in any case";
    EXPECT_EQ(BlockNames::freeIn(*root(), "Shared", nested), "Shared2") << "a block does not take its own name";

    BlockDocument other;
    EXPECT_EQ(BlockNames::freeIn(*other.root(), "Shared", nullptr), "Shared1") << "another document has its own";

    // Shared1 and SHARED2 are in use already, so this loop fills the rest up to 1000. The search
    // then gives up and returns the bare prefix instead of trying Shared1001, which means the
    // result is not unique in that case.
    for (int number = 3; number <= 1000; ++number)
        add<Rect>()->setBlockName("Shared" + QString::number(number));
    EXPECT_EQ(BlockNames::freeIn(*root(), "Shared", nullptr), "Shared");
}

TEST_F(DrawingTest, FindByNameIgnoresCaseAndTakesTheFirstMatchDepthFirst)
{
    // The search goes into the first rectangle's children before it reaches the second rectangle,
    // so the nested block wins although it lies deeper. Both name() and the block name are
    // matched.
    Rect *first = add<Rect>();
    Rect *second = add<Rect>();
    auto *nested = new Rect;
    first->addChild(nested);
    nested->setBlockName("twin");
    second->setBlockName("twin");
    EXPECT_EQ(root()->findBlock(second->name().toUpper()), second);
    EXPECT_EQ(root()->findBlock("TWIN"), nested);
    EXPECT_EQ(root()->findBlock("nobody"), nullptr);
}

TEST_F(DrawingTest, GroupedBlocksAreNeitherFoundFocusedNorDeselected)
{
    Rect *grouped = add<Rect>();
    grouped->setGrouped(true);
    // The focus bit is set directly, so the block really is focused; the root's lookup and the
    // deselect notification pass over it only because it is grouped.
    grouped->setState(grouped->state() | Block::kFocused);
    EXPECT_EQ(root()->focusedBlock(), nullptr);
    BlockNotification deselect(bnDeselectOthers, root());
    root()->handleNotification(deselect);
    EXPECT_TRUE(grouped->isFocused());
}

TEST_F(DrawingTest, NotificationsOfADetachedBlockGoNowhere)
{
    Rect loose;
    int invalidations = 0;
    // The counter hangs on the root. A block without a parent has no way up to it, so the callback
    // must not run.
    root()->onInvalidateRect = [&](double, double, double, double) { ++invalidations; };
    loose.invalidateBlock();
    EXPECT_EQ(invalidations, 0);
    EXPECT_EQ(loose.focusedBlock(), nullptr);
}

TEST_F(DrawingTest, EditStateFollowsTheWholeTree)
{
    Rect *rect = add<Rect>();
    // The edit bit is pushed down to all descendants when it is set and when it is cleared, and a
    // block added later takes it over from its parent.
    root()->setState(root()->state() | Block::kEditing);
    EXPECT_TRUE(rect->hasState(Block::kEditing));
    EXPECT_TRUE(rect->child(0)->hasState(Block::kEditing));
    auto *late = new Rect;
    root()->addChild(late);
    EXPECT_TRUE(late->hasState(Block::kEditing));
    root()->setState(root()->state() & ~Block::kEditing);
    EXPECT_FALSE(rect->hasState(Block::kEditing));
    EXPECT_FALSE(rect->child(0)->hasState(Block::kEditing));
}

TEST_F(DrawingTest, CopyingARotatedBlockGivesAnUnrotatedCopyWithTheSameBoxAndPoints)
{
    Rect *source = add<Rect>(1, 2, 3, 4);
    source->setAngle(30);
    source->setText("inside");
    source->fill().color = 0xFF112233;
    // The box is read while the source is still turned by 30 degrees. The copy starts at angle 0
    // and must still report the same box and point positions.
    const QRectF box = source->getBoundsRect();
    Rect copy;
    copy.copyFrom(*source);
    EXPECT_EQ(copy.angle(), 0);
    EXPECT_EQ(copy.getBoundsRect(), box);
    ASSERT_EQ(copy.points().count(), source->points().count());
    for (int index = 0; index < copy.points().count(); ++index)
        EXPECT_EQ(copy.points().at(index)->position(), source->points().at(index)->position());
    EXPECT_EQ(copy.getText(), "inside");
    EXPECT_EQ(copy.fill().color, 0xFF112233u);
    // The block name is not copied, because names serve to find a single block in a document.
    EXPECT_NE(copy.blockName(), source->blockName());
}

// The two ends of a line refer to each other through centerPoint. Copying those pointers as they
// are would leave the copy pointing into the source, and dangling once the source is gone, so they
// have to be linked again among the copy's own points.
TEST_F(DrawingTest, ACopiedLineLinksItsEndsToItsOwnPoints)
{
    Line source;
    Line copy;
    copy.copyFrom(source);
    BlockPoint *start = copy.findPoint("start");
    ASSERT_NE(start->centerPoint, nullptr);
    EXPECT_EQ(start->centerPoint, copy.findPoint("end"));
    EXPECT_EQ(copy.findPoint("end")->centerPoint, start);
}

TEST_F(DrawingTest, BringToFrontAndSendToBackReorderSiblings)
{
    Rect *first = add<Rect>();
    Rect *second = add<Rect>();
    // The front is the end of the child list: [first, second] becomes [second, first], and
    // sendToBack restores the old order.
    first->bringToFront();
    EXPECT_EQ(root()->child(1), first);
    first->sendToBack();
    EXPECT_EQ(root()->child(0), first);
    EXPECT_EQ(root()->child(1), second);
    Rect loose;
    loose.bringToFront(); // no parent: nothing happens
}

TEST_F(DrawingTest, TextGoesToTheInnerTextBlock)
{
    Rect *rect = add<Rect>();
    rect->setText("hello");
    EXPECT_EQ(dynamic_cast<TextBlock *>(rect->child(0))->text(), "hello");
    TextBlock text;
    text.setText("own");
    EXPECT_EQ(text.getText(), "own");
    Block *plain = root();
    EXPECT_EQ(plain->getText(), "");
}

TEST_F(DrawingTest, RemovingABlockLetsAttachedConnectorsGo)
{
    Rect *rect = add<Rect>();
    Line *line = add<Line>();
    // Index 13 is the first snap point after the 13 ordinary points. Attaching records the block
    // that owns the snap point, not the snap point itself, in attachedTo.
    BlockPoint *snap = rect->points().at(13);
    BlockPoint *end = line->findPoint("end");
    snap->attach(end);
    EXPECT_EQ(end->attachedTo, rect);
    root()->removeChild(rect); // freed here
    EXPECT_EQ(end->attachedTo, nullptr);
    line->setBlockBounds(true, 2, 2, 1, 1, 0); // no dangling snap point is touched
}
