// Outline navigation: expanding and collapsing branches (their records follow) and the go-to commands.
#include "editor/outline/outlinenavigation.h"
#include "outlinetesthelpers.h"

namespace {

// Adds a check that compares two records of the same state: what the tree shows and what the item
// stores for saving.
class OutlineNavigationTest : public OutlineWindowTest
{
protected:
    // Returns what the tree shows and, on the way, reports an item whose Expanded field says
    // otherwise. The test goes on after such a mismatch.
    bool expanded(const char *name) const
    {
        const bool shown = window->vst()->isExpanded(window->outlineModel().indexOf(node(QString::fromLatin1(name))));
        EXPECT_EQ(node(QString::fromLatin1(name))->item.Expanded, shown ? 1 : 0) << name;
        return shown;
    }
};

TEST_F(OutlineNavigationTest, BranchesExpandAndCollapseWithTheirRecords)
{
    openProjects();
    focus(QStringLiteral("Old"));
    trigger("qbaCollapseBranch"); // a node without children: its parent's subtree
    EXPECT_FALSE(expanded("Archive"));
    EXPECT_TRUE(expanded("Projects"));
    focus(QStringLiteral("Letter"));
    trigger("qbaCollapseBranch"); // a top-level node without children: the whole outline
    EXPECT_FALSE(expanded("Projects"));
    focus(QStringLiteral("Projects"));
    // Archive was collapsed by the first command of this test, so finding it open again shows that
    // the whole branch expands and not just its top.
    trigger("qbaExpandBranch");
    EXPECT_TRUE(expanded("Projects"));
    EXPECT_TRUE(expanded("Archive"));
    trigger("qbaCollapseAll");
    EXPECT_FALSE(expanded("Projects"));
    EXPECT_FALSE(expanded("Archive"));
    trigger("qbaExpandAll");
    EXPECT_TRUE(expanded("Projects"));
    EXPECT_TRUE(expanded("Archive"));
    focus(QStringLiteral("Inbox"));
    // The enabled state is refreshed after the focus has moved. Inbox has no children, so there is
    // nothing to expand.
    window->updateActions();
    EXPECT_FALSE(window->action(QStringLiteral("qbaExpandBranch"))->isEnabled());
}

TEST_F(OutlineNavigationTest, GoToCommandsJumpToRelatedItems)
{
    struct Case
    {
        const char *from;
        const char *action;
        const char *to;
    };
    // Next and previous follow the outline from top to bottom and pass over notebooks: after
    // Budget comes Old, inside Archive. Where there is no target the focus stays, as with
    // Projects, which has no parent item, or Plan, the first note. Letter stays too, although
    // Inbox follows it.
    const Case jumps[] = {
        { "Old", "qbaGoToNoteBook", "Archive" },
        { "Plan", "qbaGoToNoteBook", "Projects" },
        { "Letter", "qbaGoToNoteBook", "Letter" },
        { "Old", "qbaGoToParent", "Archive" },
        { "Projects", "qbaGoToParent", "Projects" },
        { "Plan", "qbaGoToNextNote", "Budget" },
        { "Budget", "qbaGoToNextNote", "Old" },
        { "Old", "qbaGoToNextNote", "Letter" },
        { "Letter", "qbaGoToNextNote", "Letter" },
        { "Letter", "qbaGoToPrevNote", "Old" },
        { "Archive", "qbaGoToPrevNote", "Budget" },
        { "Plan", "qbaGoToPrevNote", "Plan" },
    };
    openProjects();
    // Collapsed notebooks do not hide their notes.
    focus(QStringLiteral("Projects"));
    trigger("qbaCollapseAll");
    for (const Case &jump : jumps) {
        SCOPED_TRACE(jump.action);
        SCOPED_TRACE(jump.from);
        focus(QString::fromLatin1(jump.from));
        trigger(jump.action);
        EXPECT_EQ(window->focusedNode(), node(QString::fromLatin1(jump.to)));
        // The jump must also leave the target as the single selected item, with the starting item
        // no longer selected.
        EXPECT_EQ(window->selectedNodes(), std::vector<TOutlineNode *> { node(QString::fromLatin1(jump.to)) });
    }
}

} // namespace
