// Copying, pasting, duplicating, and dragging and dropping outline items, inside a window and between two.
#include "editor/outline/outlinetransfer.h"
#include "document/outlineclipboard.h"
#include "editor/outline/outlinemimedata.h"
#include "outlinetesthelpers.h"
#include "support/picturefixtures.h"
#include "ui/outlineicons.h"

#include <QDropEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>

namespace {

using Names = std::vector<QString>;

// "Projects" as OutlineFixture has it, with the flag marker "Urgent" on "Plan" and a custom icon on "Budget".
DataFileFixture::Document flaggedProjects()
{
    // Items 1 and 2 of the fixture are "Plan" and "Budget", so this depends on the order in which
    // the fixture lists them. The custom icon takes the first index after the built-in ones.
    DataFileFixture::Document document = OutlineFixture::projects();
    document.flags = { { 11, 1, QStringLiteral("Later") }, { 12, 3, QStringLiteral("Urgent") } };
    document.items[1].flagId = 12;
    document.items[2].icon = PictureFixtures::flatPictureFile(QSize(16, 16), Qt::red, "ICO");
    document.items[2].imageIndex = OutlineIcon::BuiltInCount;
    return document;
}

// Adds a second editor window beside the fixture's own. Drags are imitated by building the data
// from one window's selection and sending the drag events to the tree of either window.
class OutlineTransferTest : public OutlineWindowTest
{
protected:
    std::unique_ptr<TMainEditor> other;
    QString otherFile;

    TMainEditor &openOther()
    {
        // The other window's document has its own marker on id 12, so the copied one needs a new id there.
        DataFileFixture::Document document = EditorFixture::everyKind();
        // Id 12 is "Urgent" in the source but "Done" here, so a paste that kept the id would
        // silently change the marker's meaning.
        document.flags = { { 12, 5, QStringLiteral("Done") } };
        otherFile = writeDataFile(QStringLiteral("other.qbx"), document);
        return reopenOther();
    }

    TMainEditor &reopenOther()
    {
        // The new window is built before the old one is released by the assignment. A test that
        // wants the old one gone first has to reset the pointer itself.
        other = std::make_unique<TMainEditor>(settings, &prompts);
        other->show();
        EXPECT_TRUE(other->OpenFile(otherFile));
        other->setOpenFilename(otherFile);
        return *other;
    }

    // Searches the whole tree, and the last match wins if a name occurs twice. A missing name is
    // recorded as a failure and null is returned, so the name must exist where a caller
    // dereferences the result.
    TOutlineNode *otherNode(const QString &name) const
    {
        TOutlineNode *found = nullptr;
        other->lifecycle().document().root().forEachDescendant([&](TOutlineNode &node, int32_t) {
            if (node.item.Name == name)
                found = &node;
        });
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    // Lists direct children only, in document order. It takes a node and no window, so it also
    // works on the root of the other document.
    static Names namesBelow(const TOutlineNode &parent)
    {
        Names names;
        for (const auto &child : parent.children())
            names.push_back(child->item.Name);
        return names;
    }

    // A drag over target's row, at its top edge, its middle or its bottom edge, then a drop with the modifiers.
    // True when the tree took the drop.
    static bool dropOnto(TMainEditor &target, TOutlineNode *node, TAttachMode where, QMimeData *data,
        Qt::KeyboardModifiers modifiers, Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction)
    {
        TOutlineTreeView *tree = target.vst();
        // The row must be showing, since the rectangle of a row inside a collapsed parent is
        // empty.
        const QRect row = tree->visualRect(target.outlineModel().indexOf(node));
        // The height within the row selects the kind of drop: the middle makes a child, and one
        // pixel inside the top or bottom edge means before or after.
        QPoint point = row.center();
        if (where == TAttachMode::InsertBefore)
            point.setY(row.top() + 1);
        else if (where == TAttachMode::InsertAfter)
            point.setY(row.bottom() - 1);
        // Events go to the viewport in the order of a real drag: enter, move, drop. They only
        // point to the data, so the caller must keep it alive until this returns.
        QDragEnterEvent enter(point, offered, data, Qt::LeftButton, modifiers);
        QCoreApplication::sendEvent(tree->viewport(), &enter);
        QDragMoveEvent move(point, offered, data, Qt::LeftButton, modifiers);
        QCoreApplication::sendEvent(tree->viewport(), &move);
        // A refused move ends the attempt without a drop, as in a real drag.
        if (!move.isAccepted())
            return false;
        QDropEvent drop(QPointF(point), offered, data, Qt::LeftButton, modifiers);
        QCoreApplication::sendEvent(tree->viewport(), &drop);
        return drop.isAccepted();
    }

    std::unique_ptr<QMimeData> dragFrom(TMainEditor &source, const std::vector<QString> &names)
    {
        // Rows left selected from earlier steps would otherwise be dragged along.
        source.vst()->clearSelection();
        for (const QString &name : names) {
            TOutlineNode *dragged = &source == window.get() ? node(name) : otherNode(name);
            // Selecting through the selection model leaves the current index alone, so the focused
            // item can differ from the dragged ones. Some tests depend on that.
            source.vst()->selectionModel()->select(
                source.outlineModel().indexOf(dragged), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        // The caller owns the data, which would otherwise pass to a running drag.
        return std::unique_ptr<QMimeData>(source.outlineActions().transfer().dragData());
    }
};

// Copies two items from one window to the other and then checks place, ids, marker, icon and the
// remaining fields, first in memory and again after saving and reopening.
TEST_F(OutlineTransferTest, CopyAndPasteBetweenTwoWindowsKeepEveryFieldUnderNewIds)
{
    file = writeDataFile(QStringLiteral("projects.qbx"), flaggedProjects());
    openWindow(file);
    openOther();
    focus(QStringLiteral("Plan"));
    typeIntoNote(QStringLiteral("typed"));
    select({ QStringLiteral("Plan"), QStringLiteral("Budget") });
    trigger("qbaCopyOutlineItem");
    // A copy by value, taken before the paste, that serves as the reference for the comparison of
    // all fields below.
    const TOutlineItem plan = node(QStringLiteral("Plan"))->item;

    other->vst()->focusNode(otherNode(QStringLiteral("Alpha")));
    other->updateActions();
    other->action(QStringLiteral("qbaPasteOutlineItem"))->trigger();
    // This reference belongs to the second window and ends with it, which is why the checks after
    // the reopening fetch the document again.
    const TOutlineDocument &target = other->lifecycle().document();
    // The pasted items follow the focused "Alpha" as its siblings and keep their own order.
    EXPECT_EQ(namesBelow(*otherNode(QStringLiteral("Notebook"))),
        (Names { "Alpha", "Copy of Plan", "Copy of Budget", "Beta", "Picture", "Doodle", "Sketch" }));
    // Also a copy by value, so the fields overwritten further down do not alter the document that
    // is saved later.
    TOutlineItem pasted = otherNode(QStringLiteral("Copy of Plan"))->item;
    EXPECT_EQ(pasted.Id, 8);
    EXPECT_EQ(otherNode(QStringLiteral("Copy of Budget"))->item.Id, 9);
    EXPECT_EQ(pasted.Level, 1);
    EXPECT_EQ(pasted.ContentStream, plan.ContentStream);
    EXPECT_TRUE(other->IsModified());

    // The marker the target lacked was added under a free id; the one it had keeps its own.
    ASSERT_EQ(target.FlagMarkers.size(), 2u);
    EXPECT_EQ(target.FlagMarkers[1].Name, QStringLiteral("Urgent"));
    EXPECT_EQ(target.FlagMarkers[1].ImageIndex, 3);
    // Id 12 is taken by "Done", so "Urgent" comes in as 13 and the pasted item is pointed to the
    // new id.
    EXPECT_EQ(pasted.FlagId, 13);
    EXPECT_EQ(other->outlineModel().FlagName(pasted.FlagId), QStringLiteral("Urgent"));
    // The custom icon shows in the target window's outline.
    const TOutlineItem &budget = otherNode(QStringLiteral("Copy of Budget"))->item;
    // The custom icon was unknown to the target window, so it is appended to its icons and the
    // item refers to the last one.
    EXPECT_EQ(budget.ImageIndex, other->icons().treeIconCount() - 1);
    // The point (8, 8) lies in the middle of the 16 by 16 picture, which is plain red.
    EXPECT_EQ(other->icons().treeImage(budget.ImageIndex).pixelColor(8, 8), QColor(Qt::red));

    // Everything but the name, the id and the marker's id is the original's.
    pasted.Name = plan.Name;
    // Fields that a paste may change are set back to the original's, so that one comparison covers
    // all the others, including any added to the item later that its equality takes in.
    pasted.Id = plan.Id;
    pasted.FlagId = plan.FlagId;
    pasted.Level = plan.Level;
    EXPECT_EQ(pasted, plan);

    ASSERT_TRUE(other->lifecycle().qbaSaveQbxFileExecute());
    // The first window is released before the file is opened again, so what is read next comes
    // from the file and not from a document still in memory.
    other.reset();
    reopenOther();
    EXPECT_EQ(otherNode(QStringLiteral("Copy of Plan"))->item.FlagId, 13);
    EXPECT_EQ(other->lifecycle().document().FlagMarkers.size(), 2u);
}

// The counterpart to the paste between windows: here the document already has marker 12, so the id
// stays and no second "Urgent" is added.
TEST_F(OutlineTransferTest, PastingIntoTheSameDocumentKeepsItsMarkersAndIcons)
{
    file = writeDataFile(QStringLiteral("projects.qbx"), flaggedProjects());
    openWindow(file);
    select({ QStringLiteral("Plan") });
    trigger("qbaCopyOutlineItem");
    focus(QStringLiteral("Inbox"));
    trigger("qbaPasteOutlineItem");
    // "Inbox" is the last top-level item, and the copy is placed after it and not inside it.
    EXPECT_EQ(childNames().back(), QStringLiteral("Copy of Plan"));
    EXPECT_EQ(node(QStringLiteral("Copy of Plan"))->item.FlagId, 12);
    EXPECT_EQ(document().FlagMarkers.size(), 2u);
}

TEST_F(OutlineTransferTest, NothingIsCopiedWhileANameIsEditedAndAPasteWithoutFocusGoesLast)
{
    openProjects();
    select({ QStringLiteral("Letter") });
    trigger("qbaCopyOutlineItem");
    focus(QStringLiteral("Plan"));
    trigger("qbaRenameNavItem");
    ASSERT_TRUE(window->vst()->editingName());
    // Were this copy carried out, "Plan" would replace "Letter" on the clipboard. The final check
    // for "Copy of Letter" shows that it was not.
    trigger("qbaCopyOutlineItem");
    trigger("qbaPasteOutlineItem");
    EXPECT_EQ(childNames(QStringLiteral("Projects")).size(), 3u);
    // The key is sent straight to the line edit, because the editor and not the tree has to cancel
    // the renaming. Pending events then run before the state is checked.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(window->vst()->viewport()->findChild<QLineEdit *>(), &escape);
    QCoreApplication::processEvents();
    ASSERT_FALSE(window->vst()->editingName());
    // An invalid current index leaves no item focused, so the paste has no neighbour to go by and
    // adds to the end of the top level.
    window->vst()->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
    trigger("qbaPasteOutlineItem");
    EXPECT_EQ(childNames(), (Names { "Projects", "Letter", "Inbox", "Copy of Letter" }));
}

// The whole subtree is copied, and the prefix "Copy of" is put on the descendants as well as on
// the notebook itself.
TEST_F(OutlineTransferTest, DuplicatingANotebookCopiesItsSubtreeAfterIt)
{
    openProjects();
    focus(QStringLiteral("Projects"));
    trigger("qbaDuplicate");
    EXPECT_EQ(childNames(), (Names { "Projects", "Copy of Projects", "Letter", "Inbox" }));
    EXPECT_EQ(childNames(QStringLiteral("Copy of Projects")),
        (Names { "Copy of Plan", "Copy of Budget", "Copy of Archive" }));
    EXPECT_EQ(childNames(QStringLiteral("Copy of Archive")), Names { "Copy of Old" });
    std::vector<int32_t> ids;
    // The walk leaves out the node it starts from, so that node's id is checked separately. The
    // copies are numbered depth first: notebook 8, then Plan 9, Budget 10, Archive 11, Old 12.
    node(QStringLiteral("Copy of Projects"))->forEachDescendant([&](const TOutlineNode &copy, int32_t) {
        ids.push_back(copy.item.Id);
    });
    EXPECT_EQ(node(QStringLiteral("Copy of Projects"))->item.Id, 8);
    EXPECT_EQ(ids, (std::vector<int32_t> { 9, 10, 11, 12 }));
    EXPECT_TRUE(window->vst()->isExpanded(window->outlineModel().indexOf(node(QStringLiteral("Copy of Projects")))));
    saveAndReopen();
    // The seven original items plus the five copies make twelve.
    EXPECT_EQ(document().itemCount(), 12);
    EXPECT_EQ(childNames(QStringLiteral("Copy of Archive")), Names { "Copy of Old" });
}

// Shift wins over the other keys and moves, then Alt links, then Control copies. Without a key, a
// drag within the same tree moves and one from another tree copies.
TEST_F(OutlineTransferTest, TheDropEffectFollowsTheSourceAndTheModifierKeys)
{
    const Qt::DropActions all = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    const struct
    {
        bool fromTree;
        bool fromThisTree;
        Qt::KeyboardModifiers keys;
        Qt::DropActions offered;
        Qt::DropAction effect;
    } cases[] = {
        { true, true, Qt::NoModifier, all, Qt::MoveAction },
        { true, false, Qt::NoModifier, all, Qt::CopyAction },
        { true, true, Qt::AltModifier, all, Qt::LinkAction },
        { true, false, Qt::AltModifier | Qt::ControlModifier, all, Qt::LinkAction },
        { true, true, Qt::ControlModifier, all, Qt::CopyAction },
        { true, false, Qt::ShiftModifier, all, Qt::MoveAction },
        { true, true, Qt::ShiftModifier | Qt::ControlModifier, all, Qt::MoveAction },
        { true, true, Qt::ShiftModifier | Qt::AltModifier, all, Qt::MoveAction },
        { false, false, Qt::ControlModifier, all, Qt::CopyAction },
        { false, false, Qt::NoModifier, Qt::MoveAction | Qt::LinkAction, Qt::MoveAction },
    };
    // The last case shows the limit set by the source: copying is not offered there, so the effect
    // is a move although the data comes from outside.
    for (const auto &drop : cases) {
        EXPECT_EQ(TOutlineTransfer::dropEffect(drop.fromTree, drop.fromThisTree, drop.keys, drop.offered), drop.effect)
            << drop.fromTree << drop.fromThisTree << int(drop.keys);
    }
}

TEST_F(OutlineTransferTest, DropsInsideTheTreeMoveOrCopyByModifierAndPosition)
{
    // Each case gives the expected names at three places: the top level, the children of
    // "Projects", from which "Budget" is taken, and the children of the target. A moved item keeps
    // its name, while a copy gets the prefix.
    struct Case
    {
        Qt::KeyboardModifiers keys;
        TAttachMode where;
        const char *target;
        Names top;
        Names projects;
        Names inTarget; // the target's children
    };
    // Alt has the effect of a link, but the outline inserts an ordinary copy for it, and "Budget"
    // also stays where it was.
    const Case cases[] = {
        { Qt::NoModifier, TAttachMode::InsertBefore, "Letter", { "Projects", "Budget", "Letter", "Inbox" },
            { "Plan", "Archive" }, {} },
        { Qt::NoModifier, TAttachMode::AddChildLast, "Inbox", { "Projects", "Letter", "Inbox" }, { "Plan", "Archive" },
            { "Budget" } },
        { Qt::ShiftModifier, TAttachMode::InsertAfter, "Letter", { "Projects", "Letter", "Budget", "Inbox" },
            { "Plan", "Archive" }, {} },
        { Qt::ControlModifier, TAttachMode::AddChildLast, "Inbox", { "Projects", "Letter", "Inbox" },
            { "Plan", "Budget", "Archive" }, { "Copy of Budget" } },
        { Qt::AltModifier, TAttachMode::InsertAfter, "Letter", { "Projects", "Letter", "Copy of Budget", "Inbox" },
            { "Plan", "Budget", "Archive" }, {} },
    };
    for (const Case &drop : cases) {
        SCOPED_TRACE(drop.target);
        SCOPED_TRACE(int(drop.keys));
        // Opening the document again in each pass gives every drop the same starting order.
        openProjects();
        focus(QStringLiteral("Budget"));
        const std::unique_ptr<QMimeData> data = dragFrom(*window, { QStringLiteral("Budget") });
        EXPECT_TRUE(dropOnto(*window, node(QString::fromLatin1(drop.target)), drop.where, data.get(), drop.keys));
        EXPECT_EQ(childNames(), drop.top);
        EXPECT_EQ(childNames(QStringLiteral("Projects")), drop.projects);
        EXPECT_EQ(childNames(QString::fromLatin1(drop.target)), drop.inTarget);
        EXPECT_TRUE(window->IsModified());
    }
    // The window still holds the result of the last case, the one with Alt, so that order is
    // expected after reopening.
    saveAndReopen();
    EXPECT_EQ(childNames(), (Names { "Projects", "Letter", "Copy of Budget", "Inbox" }));
}

// Moving a node below itself would cut its subtree off from the root, so such drops have to be
// refused. The targets are the node itself, a child and a grandchild.
TEST_F(OutlineTransferTest, ANodeIsNeverDroppedIntoItsOwnSubtree)
{
    openProjects();
    // The focused node, a selected node and whatever lies below the focused one are refused.
    focus(QStringLiteral("Projects"));
    // The same data can serve all three attempts, because a refused drop changes nothing in the
    // tree.
    std::unique_ptr<QMimeData> data = dragFrom(*window, { QStringLiteral("Projects") });
    for (const char *target : { "Projects", "Plan", "Old" })
        EXPECT_FALSE(dropOnto(*window, node(QString::fromLatin1(target)), TAttachMode::AddChildLast, data.get(), {}))
            << target;
    // Below a dragged node that is not the focused one: refused too.
    focus(QStringLiteral("Letter"));
    // "Old" lies below "Archive", which is dragged but does not have the focus. The check
    // therefore has to look at all dragged nodes and not just at the focused one.
    data = dragFrom(*window, { QStringLiteral("Letter"), QStringLiteral("Archive") });
    EXPECT_FALSE(dropOnto(*window, node(QStringLiteral("Old")), TAttachMode::AddChildLast, data.get(), {}));
    EXPECT_TRUE(dropOnto(*window, node(QStringLiteral("Inbox")), TAttachMode::AddChildLast, data.get(), {}));
    // The dropped items follow their order in the outline, where "Archive" stood above "Letter",
    // and not the order in which they were selected.
    EXPECT_EQ(childNames(QStringLiteral("Inbox")), (Names { "Archive", "Letter" }));
    EXPECT_EQ(childNames(QStringLiteral("Archive")), Names { "Old" });
}

TEST_F(OutlineTransferTest, DropsBetweenTwoWindowsCopyOrMoveByModifier)
{
    openProjects();
    openOther();
    focus(QStringLiteral("Letter"));
    other->vst()->focusNode(otherNode(QStringLiteral("Empty")));
    std::unique_ptr<QMimeData> data = dragFrom(*window, { QStringLiteral("Archive") });
    // No key is held and the source is another tree, so this is a copy with its subtree.
    EXPECT_TRUE(dropOnto(*other, otherNode(QStringLiteral("Empty")), TAttachMode::AddChildLast, data.get(), {}));
    EXPECT_EQ(namesBelow(*otherNode(QStringLiteral("Empty"))), Names { "Copy of Archive" });
    EXPECT_EQ(namesBelow(*otherNode(QStringLiteral("Copy of Archive"))), Names { "Copy of Old" });
    EXPECT_EQ(childNames(QStringLiteral("Projects")), (Names { "Plan", "Budget", "Archive" }));
    // Has to be checked before the move below, which does change the source document.
    EXPECT_FALSE(window->IsModified());

    // Shift moves: the source gives the items up.
    data = dragFrom(*window, { QStringLiteral("Budget") });
    EXPECT_TRUE(
        dropOnto(*other, otherNode(QStringLiteral("Empty")), TAttachMode::InsertBefore, data.get(), Qt::ShiftModifier));
    // The item gets the prefix "Copy of" here even though it is moved, since the target always
    // creates new items from the data of another window.
    EXPECT_EQ(namesBelow(other->lifecycle().document().root()), (Names { "Notebook", "Copy of Budget", "Empty" }));
    EXPECT_EQ(childNames(QStringLiteral("Projects")), (Names { "Plan", "Archive" }));
    EXPECT_TRUE(window->IsModified());
    EXPECT_TRUE(other->IsModified());
}

TEST_F(OutlineTransferTest, DropsFromAnotherProgramAreCopies)
{
    openProjects();
    focus(QStringLiteral("Letter"));
    // What another program offers: only the bytes.
    const std::unique_ptr<QMimeData> ours = dragFrom(*window, { QStringLiteral("Plan") });
    QMimeData foreign;
    // Just the bytes are passed on, without what ties the data to its source tree, so the window
    // cannot recognise its own items.
    foreign.setData(TOutlineClipboard::TreeDataMimeType, ours->data(TOutlineClipboard::TreeDataMimeType));
    // Shift is held and a move is the one action offered, yet the items are copied: the receiver
    // cannot remove anything from a foreign source, so "Plan" stays under "Projects".
    EXPECT_TRUE(dropOnto(*window, node(QStringLiteral("Inbox")), TAttachMode::AddChildLast, &foreign, Qt::ShiftModifier,
        Qt::MoveAction));
    EXPECT_EQ(childNames(QStringLiteral("Inbox")), Names { "Copy of Plan" });
    EXPECT_EQ(childNames(QStringLiteral("Projects")), (Names { "Plan", "Budget", "Archive" }));
    // Data without the outline's format is refused.
    QMimeData text;
    text.setText(QStringLiteral("plain"));
    EXPECT_FALSE(dropOnto(*window, node(QStringLiteral("Inbox")), TAttachMode::AddChildLast, &text, {}));
}

} // namespace
