// Outline editing: renaming in place, the four moves and deleting with the question.
#include "editor/outline/outlineediting.h"
#include "editor/pages/itemheader.h"
#include "editor/window/windowframe.h"
#include "outlinetesthelpers.h"
#include "platform/richtext/richviewedit.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolBar>

namespace {

using Names = std::vector<QString>;

// Collects the Qt warnings written while it lives.
class WarningCollector
{
public:
    // Qt hands back the handler that was active before, and the destructor puts it back. In
    // between, messages go to the collector alone and are not passed on, so nothing is printed
    // while one lives.
    WarningCollector() { m_previous = qInstallMessageHandler(&WarningCollector::collect); }
    ~WarningCollector() { qInstallMessageHandler(m_previous); }
    // The list is static because a Qt message handler is a plain function without an object. It
    // therefore outlives the collector: callers clear it before a run and can still read it after
    // the collector has gone.
    static QStringList &warnings()
    {
        static QStringList collected;
        return collected;
    }

private:
    // The offscreen platform notes every change of the window's minimum size; that says nothing of the renaming.
    static bool platformNotice(const QString &message)
    {
        return message.contains(QLatin1String("does not support propagateSizeHints"));
    }

    static void collect(QtMsgType type, const QMessageLogContext &, const QString &message)
    {
        // Debug and info messages are dropped. Criticals are gathered along with the warnings, so
        // an empty list rules out both.
        if (type != QtDebugMsg && type != QtInfoMsg && !platformNotice(message))
            warnings().append(message);
    }

    QtMessageHandler m_previous = nullptr;
};

// Adds one helper to the outline window fixture: a full rename through the real in-place editor,
// which also checks that the Return key causes no side effects. The tests use it wherever a name
// has to change the way a user changes it.
class OutlineEditingTest : public OutlineWindowTest
{
protected:
    // Renames the focused item by typing into the tree's in-place editor.
    void renameFocused(const QString &typed)
    {
        // A failed ASSERT leaves just this helper, not the calling test, so the test's own checks
        // still run after a rename that never started.
        trigger("qbaRenameNavItem");
        // Item views make their editors children of the viewport, so the open editor is found
        // there by its type.
        auto *editor = window->vst()->viewport()->findChild<QLineEdit *>();
        ASSERT_NE(editor, nullptr);
        editor->setText(typed);
        WarningCollector::warnings().clear();
        int pageFocusRequests = 0;
        // The lambda holds a reference to a local counter and the connection has no context
        // object, so it has to be cut by hand before this helper returns.
        const QMetaObject::Connection counting = QObject::connect(
            window->vst(), &TOutlineTreeView::pageFocusRequested, [&pageFocusRequests] { ++pageFocusRequests; });
        {
            WarningCollector collector;
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            // The key goes straight to the editor, whichever widget has the focus. The
            // processEvents call after it runs what the key press queued, while the collector is
            // still listening.
            QCoreApplication::sendEvent(editor, &enter);
            QCoreApplication::processEvents();
        }
        QObject::disconnect(counting);
        // The closed editor goes, so that the next rename finds its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(window->vst()->editingName());
        // The Return that ends the editing stays with the outline and commits the name once, without a warning.
        EXPECT_EQ(pageFocusRequests, 0);
        EXPECT_EQ(WarningCollector::warnings(), QStringList());
    }
};

TEST_F(OutlineEditingTest, RenamingKeepsTheNameAsTypedAndRefusesABlankOne)
{
    openProjects();
    focus(QStringLiteral("Budget"));
    // A name of blanks is refused: the old name stays and the file does not count as changed.
    renameFocused(QStringLiteral("   "));
    EXPECT_EQ(window->focusedNode()->item.Name, QStringLiteral("Budget"));
    EXPECT_FALSE(window->IsModified());
    renameFocused(QStringLiteral("Budget"));
    EXPECT_FALSE(window->IsModified()) << "the name confirmed as it was";

    // Blanks around a typed name are kept, not trimmed, in the item as well as in the page's
    // title.
    renameFocused(QStringLiteral(" Costs "));
    EXPECT_EQ(window->focusedNode()->item.Name, QStringLiteral(" Costs "));
    EXPECT_EQ(window->PanelDocHeader()->lblDocTitle->text(), QStringLiteral(" Costs "));
    EXPECT_TRUE(window->IsModified());
    // While the name was edited it showed without its number; now the number is back.
    EXPECT_EQ(window->outlineModel().data(window->outlineModel().indexOf(window->focusedNode())).toString(),
        QStringLiteral("2.  Costs "));
    // Reading the file back shows that the outer blanks also survive saving.
    saveAndReopen();
    EXPECT_EQ(childNames(QStringLiteral("Projects")), (Names { "Plan", " Costs ", "Archive" }));
}

TEST_F(OutlineEditingTest, RenamingStartsFromF2AndTheMenuWithTheWholeNameSelected)
{
    openProjects();
    // Both ways of starting must end in the same state: an open editor with the whole name
    // selected, so that typing replaces it.
    for (const bool byKey : { true, false }) {
        SCOPED_TRACE(byKey ? "F2" : "menu");
        focus(QStringLiteral("Budget"));
        if (byKey) {
            window->vst()->setFocus();
            // Sent directly to the tree, the key bypasses Qt's shortcut handling, so this
            // exercises the tree's own answer to F2.
            QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
            QCoreApplication::sendEvent(window->vst(), &f2);
        } else {
            trigger("qbaRenameNavItem");
        }
        auto *editor = window->vst()->viewport()->findChild<QLineEdit *>();
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(window->vst()->editingName());
        EXPECT_EQ(editor->selectedText(), QStringLiteral("Budget"));
        // Escape gives up the edit, so the second pass finds the item still named Budget. The
        // deferred delete below has to run as well, or findChild could return the first pass's
        // editor.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(editor, &escape);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(OutlineEditingTest, ARenamedItemIsPlacedByItsParentsSortMode)
{
    openProjects();
    // Setting the field alone sorts nothing; the rename below is what applies the mode. From Plan,
    // Budget, Archive the result is Archive, Budget, Zebra, so the siblings are put in order too
    // and not just the renamed item.
    node(QStringLiteral("Projects"))->item.ChildSortMode = 100;
    focus(QStringLiteral("Plan"));
    renameFocused(QStringLiteral("Zebra"));
    EXPECT_EQ(childNames(QStringLiteral("Projects")), (Names { "Archive", "Budget", "Zebra" }));
}

TEST_F(OutlineEditingTest, MovesGoInFourDirectionsWithTheirSubtrees)
{
    struct Case
    {
        const char *focused;
        const char *action;
        const char *parent; // whose children are checked ("" the top level)
        Names children;
    };
    // The lists are read against the starting order Plan, Budget, Archive under Projects and
    // Projects, Letter, Inbox at the top. Plan up, Archive down and Plan right have nowhere to go
    // and keep the order. Right makes an item a child of the sibling before it; left puts it
    // directly behind its former parent, while Letter, already at the top level, ends up behind
    // Inbox.
    const Case cases[] = {
        { "Budget", "qbaMoveUp", "Projects", { "Budget", "Plan", "Archive" } },
        { "Plan", "qbaMoveUp", "Projects", { "Plan", "Budget", "Archive" } },
        { "Archive", "qbaMoveUp", "Projects", { "Plan", "Archive", "Budget" } },
        { "Plan", "qbaMoveDown", "Projects", { "Budget", "Plan", "Archive" } },
        { "Archive", "qbaMoveDown", "Projects", { "Plan", "Budget", "Archive" } },
        { "Budget", "qbaMoveRight", "Plan", { "Budget" } },
        { "Plan", "qbaMoveRight", "Projects", { "Plan", "Budget", "Archive" } },
        { "Budget", "qbaMoveLeft", "", { "Projects", "Budget", "Letter", "Inbox" } },
        { "Letter", "qbaMoveLeft", "", { "Projects", "Inbox", "Letter" } },
        { "Old", "qbaMoveLeft", "Projects", { "Plan", "Budget", "Archive", "Old" } },
        { "Archive", "qbaMoveLeft", "", { "Projects", "Archive", "Letter", "Inbox" } },
    };
    for (const Case &move : cases) {
        SCOPED_TRACE(move.action);
        SCOPED_TRACE(move.focused);
        // Opening the outline anew for each row undoes the move before it, so the rows do not
        // build on one another.
        openProjects();
        // A sort mode is set beforehand so that the loop can see the move clear it: an order made
        // by hand and a sorted order cannot both hold.
        node(QStringLiteral("Projects"))->item.ChildSortMode = 100;
        // The node is fetched before the move and compared by address afterwards, so a move has to
        // relocate the same node object and not replace it with a copy.
        TOutlineNode *moved = node(QString::fromLatin1(move.focused));
        focus(QString::fromLatin1(move.focused));
        trigger(move.action);
        EXPECT_EQ(childNames(QString::fromLatin1(move.parent)), move.children);
        EXPECT_EQ(window->focusedNode(), moved);
        // This holds for the rows whose order stays the same as well: such a move still marks the
        // file as changed.
        EXPECT_TRUE(window->IsModified());
        // The mode is checked on the parent the item has after the move, which for Budget moved
        // right is Plan. For items that end up at the top level the check is skipped.
        if (moved->parent() != &document().root())
            EXPECT_EQ(moved->parent()->item.ChildSortMode, 0);
    }
    // The subtree went along, and the move survives saving.
    EXPECT_EQ(childNames(QStringLiteral("Archive")), Names { "Old" });
    // The checks from here on describe the result of the last row, Archive moved left. Adding a
    // row behind it changes what they have to expect.
    saveAndReopen();
    EXPECT_EQ(childNames(), (Names { "Projects", "Archive", "Letter", "Inbox" }));
    EXPECT_EQ(childNames(QStringLiteral("Archive")), Names { "Old" });
}

TEST_F(OutlineEditingTest, AltArrowsInTheQuickSearchBoxMoveNoItem)
{
    openProjects();
    window->activateWindow();
    focus(QStringLiteral("Budget"));
    // The toolbar has to be visible, since a hidden box cannot take the keyboard focus.
    window->frame().toolBar(QStringLiteral("tbQuickSearch"))->show();
    auto *searchBox = window->findChild<QLineEdit *>(QStringLiteral("cbNotesSearchTerm"));
    ASSERT_NE(searchBox, nullptr);
    searchBox->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), searchBox);
    for (const Qt::Key key : { Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right }) {
        window->updateActions();
        // The timer is set before the key is sent, because a menu that runs its own event loop
        // would keep keyClick from returning until something closes it.
        if (key == Qt::Key_Down) // the box's own Alt+Down drops its history menu: closed with Escape
            QTimer::singleShot(0, [] {
                if (QWidget *menu = QApplication::activePopupWidget())
                    QTest::keyClick(menu, Qt::Key_Escape);
            });
        // QTest::keyClick offers the key to the window's shortcuts first, so an enabled move
        // command on Alt+arrow would run here even though the box has the focus.
        QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
    }
    EXPECT_EQ(childNames(QStringLiteral("Projects")), (Names { "Plan", "Budget", "Archive" }));
    EXPECT_FALSE(window->IsModified());

    // The same key in the outline moves the item (the window made active again, as a window manager does after a
    // pop-up; the offscreen platform does not).
    QApplication::setActiveWindow(window.get());
    window->vst()->setFocus();
    window->updateActions();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(childNames(QStringLiteral("Projects")), (Names { "Budget", "Plan", "Archive" }));
    EXPECT_TRUE(window->IsModified());
}

TEST_F(OutlineEditingTest, CaseCommandsChangeEverySelectedName)
{
    openProjects();
    // The name is written straight into the item, with a blank, a dot and a bracket in it, to show
    // after which characters proper case starts a new word.
    node(QStringLiteral("Plan"))->item.Name = QStringLiteral("first plan.draft(two)");
    select({ QStringLiteral("first plan.draft(two)"), QStringLiteral("Budget") });
    // The rows run in this order on the same two items, each starting from the result of the one
    // before. Proper case therefore works on all-lower names: "first plan.draft(two)" becomes
    // "First Plan.Draft(Two)".
    const struct
    {
        const char *action;
        const char *plan;
        const char *budget;
    } cases[] = { { "qbaItemUppercase", "FIRST PLAN.DRAFT(TWO)", "BUDGET" },
        { "qbaItemLowercase", "first plan.draft(two)", "budget" },
        { "qbaItemPropercase", "First Plan.Draft(Two)", "Budget" } };
    // The nodes are looked up once, before the loop, because the names they are found by change
    // with each command.
    TOutlineNode *plan = node(QStringLiteral("first plan.draft(two)"));
    TOutlineNode *budget = node(QStringLiteral("Budget"));
    for (const auto &change : cases) {
        trigger(change.action);
        EXPECT_EQ(plan->item.Name, QString::fromLatin1(change.plan));
        EXPECT_EQ(budget->item.Name, QString::fromLatin1(change.budget));
    }
    EXPECT_EQ(window->PanelDocHeader()->lblDocTitle->text(), QStringLiteral("First Plan.Draft(Two)"));
    // Letter was not selected, so it must keep its name.
    EXPECT_EQ(node(QStringLiteral("Letter"))->item.Name, QStringLiteral("Letter"));
    EXPECT_TRUE(window->IsModified());
}

// The outline's context menu, opened by a right click on the tree, as it stands when it appears.
QMenu *popOutlineMenu(TMainEditor &window)
{
    // In a scroll area the mouse and context menu events arrive at the viewport, not at the view
    // itself.
    QWidget *viewport = window.vst()->viewport();
    const QPoint point(10, 5);
    QContextMenuEvent click(QContextMenuEvent::Mouse, point, viewport->mapToGlobal(point));
    QApplication::sendEvent(viewport, &click);
    // The menu is read directly after the event, so it has to open without blocking. The result is
    // null when no pop-up is open or when it is not a menu; callers check for that and close the
    // menu themselves.
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

// Compares the whole caption, including any ampersand, and looks at the menu's own entries without
// going into sub-menus. Returns null when nothing matches.
QAction *entryOf(const QMenu &menu, const QString &text)
{
    for (QAction *entry : menu.actions())
        if (entry->text() == text)
            return entry;
    return nullptr;
}

TEST_F(OutlineEditingTest, TheCaseSubMenuIsGreyWithoutADataFileAndUpperCasesFromItsEntry)
{
    // A single note opened from its own file: the window holds no data file.
    openWindow(writeFile(QStringLiteral("note.rvf"), RvfFixture::oneParagraph()));
    ASSERT_FALSE(window->HoldsDataFile());
    window->updateActions();
    QMenu *menu = popOutlineMenu(*window);
    ASSERT_NE(menu, nullptr);
    QAction *caseEntry = entryOf(*menu, QStringLiteral("Change Character Case"));
    ASSERT_NE(caseEntry, nullptr);
    EXPECT_FALSE(caseEntry->isEnabled()) << "no data file in the window";
    menu->close();

    openProjects();
    window->updateActions();
    // The window knows a command by this name, yet what the user sees is the entry of a sub-menu.
    // The two are separate actions, and the check below keeps the command out of the menu.
    QAction *hidden = window->action(QStringLiteral("qbaitemChangeCase"));
    ASSERT_NE(hidden, nullptr);
    menu = popOutlineMenu(*window);
    ASSERT_NE(menu, nullptr);
    caseEntry = entryOf(*menu, QStringLiteral("Change Character Case"));
    ASSERT_NE(caseEntry, nullptr);
    ASSERT_TRUE(caseEntry->isEnabled());
    EXPECT_FALSE(menu->actions().contains(hidden)) << "the command itself sits in no menu";
    QMenu *cases = caseEntry->menu();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(caseEntry).center());
    // A sub-menu may appear with a delay after the click, so the test waits for it before asking
    // for the place of its entries.
    ASSERT_TRUE(QTest::qWaitFor([cases] { return cases->isVisible(); }));
    QAction *upper = entryOf(*cases, QStringLiteral("UPPERCASE"));
    ASSERT_NE(upper, nullptr);
    QTest::mouseClick(cases, Qt::LeftButton, {}, cases->actionGeometry(upper).center());
    // The test selects nothing itself: Plan is the item the command acts on after the outline is
    // opened. Finding it as PLAN already shows that the change took place.
    EXPECT_EQ(node(QStringLiteral("PLAN"))->item.Kind, ItemKind::Note);
    EXPECT_TRUE(window->IsModified());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(OutlineEditingTest, TheContextMenuGreysWhatTheFocusedItemAndTheFocusDoNotAllow)
{
    openProjects();
    // Letter has no children, so there is no branch to expand. Its name cannot be taken from
    // selected text because the keyboard is in the tree and not in the note.
    const struct
    {
        const char *focused;
        const char *entry;
        bool enabled;
    } cases[] = {
        { "Projects", "Expand Branch", true },
        { "Letter", "Expand Branch", false },
        { "Letter", "Set Outline Name to Selected Text", false },
        { "Letter", "Move Up", true },
        { "Letter", "Duplicate Outline Document", true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.focused) + ": " + c.entry);
        focus(QString::fromLatin1(c.focused));
        window->vst()->setFocus();
        window->updateActions();
        QMenu *menu = popOutlineMenu(*window);
        ASSERT_NE(menu, nullptr);
        QAction *entry = entryOf(*menu, QString::fromLatin1(c.entry));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->isEnabled(), c.enabled);
        // Closed before the next row, so that popOutlineMenu cannot pick up this menu again.
        menu->close();
    }
}

TEST_F(OutlineEditingTest, ANoteTakesItsSelectedTextAsItsName)
{
    openProjects();
    focus(QStringLiteral("Plan"));
    // The blanks at both ends are there to be cut off: a name taken from the text is trimmed,
    // unlike one typed in the tree.
    typeIntoNote(QStringLiteral("  Minutes of the meeting  "));
    window->notePage()->rve()->selectAll();
    // The command works on the text selected in the note, so the note gets the focus before the
    // command is triggered.
    window->notePage()->rve()->setFocus();
    trigger("qbaSetOutlineNameToSelected");
    EXPECT_EQ(node(QStringLiteral("Minutes of the meeting"))->item.Kind, ItemKind::Note);
    EXPECT_EQ(window->PanelDocHeader()->lblDocTitle->text(), QStringLiteral("Minutes of the meeting"));
    EXPECT_TRUE(window->IsModified());
}

TEST_F(OutlineEditingTest, DeletingOneItemAsksByNameAndFocusesTheItemBefore)
{
    openProjects();
    focus(QStringLiteral("Archive"));
    // One answer for each of the two commands below: both No and Cancel must leave the item in
    // place and the file unchanged.
    prompts.answers = { mrNo, mrCancel };
    trigger("qbaDeleteNavItem");
    trigger("qbaDeleteNavItem");
    EXPECT_EQ(childNames(QStringLiteral("Projects")).size(), 3u);
    EXPECT_FALSE(window->IsModified());
    EXPECT_EQ(prompts.questions.front(), QStringLiteral("Are you sure you want to delete, Archive"));
    EXPECT_EQ(prompts.questionButtons.front(), (QStringList { "&Delete", "Do &Not Delete", "&Cancel" }));

    // The Delete key in the tree runs the command too.
    prompts.answers = { mrYes };
    QKeyEvent deleteKey(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(window->vst(), &deleteKey);
    EXPECT_EQ(childNames(QStringLiteral("Projects")), (Names { "Plan", "Budget" }));
    // Archive was the last child, so the focus goes to Budget, the sibling before it.
    EXPECT_EQ(window->focusedNode(), node(QStringLiteral("Budget")));
    EXPECT_EQ(window->PanelDocHeader()->lblDocTitle->text(), QStringLiteral("Budget"));
    EXPECT_TRUE(window->IsModified());

    // The item before a first child is its parent; before the last top-level item, the end of the one above.
    prompts.answers = { mrYes, mrYes };
    focus(QStringLiteral("Plan"));
    trigger("qbaDeleteNavItem");
    EXPECT_EQ(window->focusedNode(), node(QStringLiteral("Projects")));
    focus(QStringLiteral("Inbox"));
    trigger("qbaDeleteNavItem");
    EXPECT_EQ(window->focusedNode(), node(QStringLiteral("Letter")));
    saveAndReopen();
    EXPECT_EQ(childNames(), (Names { "Projects", "Letter" }));
    EXPECT_EQ(childNames(QStringLiteral("Projects")), Names { "Budget" });
    // Of the seven items, Archive took Old with it, then Plan and Inbox went, which leaves
    // Projects, Budget and Letter.
    EXPECT_EQ(document().itemCount(), 3);
}

TEST_F(OutlineEditingTest, DeletingManyItemsAsksWithTheirNumber)
{
    openProjects();
    // The three items lie on three levels: Old inside Archive, Budget under Projects and Letter at
    // the top.
    select({ QStringLiteral("Budget"), QStringLiteral("Old"), QStringLiteral("Letter") });
    prompts.answers = { mrYes };
    trigger("qbaDeleteNavItem");
    EXPECT_EQ(prompts.questions.back(), QStringLiteral("Are you sure you want to delete the 3 items?"));
    EXPECT_EQ(childNames(), (Names { "Projects", "Inbox" }));
    EXPECT_EQ(childNames(QStringLiteral("Projects")), (Names { "Plan", "Archive" }));
    EXPECT_TRUE(childNames(QStringLiteral("Archive")).empty());
    // The focus goes to the item before the first deleted one: Plan stands before Budget.
    EXPECT_EQ(window->focusedNode(), node(QStringLiteral("Plan")));

    // A selected item inside another selected one goes with it.
    select({ QStringLiteral("Projects"), QStringLiteral("Plan") });
    prompts.answers = { mrYes };
    trigger("qbaDeleteNavItem");
    EXPECT_EQ(childNames(), Names { "Inbox" });
    // Plan is deleted once, as part of Projects. Archive goes along unselected, so Inbox alone is
    // left.
    EXPECT_EQ(document().itemCount(), 1);
    EXPECT_TRUE(window->IsModified());

    // With the last item gone, no item is shown.
    focus(QStringLiteral("Inbox"));
    prompts.answers = { mrYes };
    trigger("qbaDeleteNavItem");
    EXPECT_EQ(document().itemCount(), 0);
    EXPECT_EQ(window->focusedNode(), nullptr);
    // With no item shown the kind is -1, and the title over the page is empty.
    EXPECT_EQ(window->ShownItemKind(), -1);
    EXPECT_EQ(window->PanelDocHeader()->lblDocTitle->text(), QString());
}

} // namespace
