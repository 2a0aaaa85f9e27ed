// The window's command registry, its enabling rules and the merged update pass.
#include "chrometestwindow.h"

#include <QAction>
#include <QMenu>
#include <QShortcutEvent>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

using When = TEnabledWhen;

// Every call starts from a default TEditorState, so nothing set for one case carries over to the
// next. The plain function pointer takes only lambdas without captures.
TEditorState stateWith(void (*change)(TEditorState &))
{
    TEditorState state;
    change(state);
    return state;
}

TEST(EnablingRules, EachRuleFollowsItsPartOfTheState)
{
    // Each row pairs a rule with the edits made to a default state and the expected answer. Rules
    // that need several flags also get rows where one is missing: FocusedItem without DataFile is
    // off, both together are on, and adding UnlockPanelShown turns it off again.
    const struct
    {
        When when;
        void (*change)(TEditorState &);
        bool enabled;
    } cases[] = {
        { When::Always, [](TEditorState &) {}, true },
        { When::DataFile, [](TEditorState &) {}, false },
        { When::DataFile, [](TEditorState &s) { s.DataFile = true; }, true },
        { When::FocusedItem, [](TEditorState &s) { s.DataFile = true; }, false },
        { When::FocusedItem, [](TEditorState &s) { s.FocusedItem = true; }, false },
        { When::FocusedItem, [](TEditorState &s) { s.DataFile = s.FocusedItem = true; }, true },
        { When::FocusedItem, [](TEditorState &s) { s.DataFile = s.FocusedItem = s.UnlockPanelShown = true; }, false },
        { When::NoteFocused, [](TEditorState &s) { s.NoteFocused = true; }, false },
        { When::NoteFocused, [](TEditorState &s) { s.ShownItemKind = 2; }, false },
        { When::NoteFocused, [](TEditorState &s) { s.ShownItemKind = 2, s.NoteFocused = true; }, true },
        { When::Modified, [](TEditorState &s) { s.Modified = true; }, true },
        { When::Modified, [](TEditorState &s) { s.DataFile = true; }, false },
        { When::NotebookShown, [](TEditorState &s) { s.ShownItemKind = 0; }, true },
        { When::NotebookShown, [](TEditorState &) {}, false },
        { When::DrawingAvailable, [](TEditorState &s) { s.DrawingAvailable = true; }, true },
        { When::DrawingAvailable, [](TEditorState &s) { s.PaintingAvailable = true; }, false },
        { When::PaintingAvailable, [](TEditorState &s) { s.PaintingAvailable = true; }, true },
        { When::PaintingAvailable, [](TEditorState &s) { s.PaintingAvailable = s.UnlockPanelShown = true; }, false },
    };
    // Several rows share one rule, so the failure message adds the row's index in the table, found
    // by pointer subtraction, to the rule's number.
    for (const auto &c : cases)
        EXPECT_EQ(isEnabled(c.when, stateWith(c.change)), c.enabled) << int(c.when) << " case " << (&c - cases);
}

TEST(ActionRegistry, ARowBecomesACommandOfTheWindowWithItsShortcutPictureAndHint)
{
    QWidget window;
    TActionRegistry actions(window);
    int runs = 0;
    // The row's values are, in order: name, caption, shortcut, enabling rule, category, hint and
    // picture. The reference returned is the same action that get() finds by name below.
    QAction &action = actions.add({ "qbaShowPanelBookmarks", "Bookmarks", QKeySequence(Qt::CTRL | Qt::Key_B),
                                      When::DataFile, "aapanels", "Shows the bookmarks", "0251" },
        [&runs] { ++runs; });
    EXPECT_EQ(action.objectName(), QStringLiteral("qbaShowPanelBookmarks"));
    EXPECT_EQ(action.text(), QStringLiteral("Bookmarks"));
    EXPECT_EQ(action.shortcut(), QKeySequence(Qt::CTRL | Qt::Key_B));
    EXPECT_EQ(action.toolTip(), QStringLiteral("Shows the bookmarks"));
    EXPECT_EQ(actions.category("qbaShowPanelBookmarks"), QStringLiteral("aapanels"));
    EXPECT_FALSE(action.icon().pixmap(16).isNull());
    EXPECT_FALSE(action.icon().pixmap(24).isNull());
    EXPECT_EQ(action.parent(), &window);
    // Having the window as parent ties the action's lifetime to it, but Qt delivers a shortcut
    // only for an action that is also added to a widget, so both are checked.
    EXPECT_TRUE(window.actions().contains(&action));
    action.trigger();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(&actions.get("qbaShowPanelBookmarks"), &action);
    // The name is one letter short of the registered one: lookup takes whole names only, and
    // find() answers an unknown name with null.
    EXPECT_EQ(actions.find("qbaShowPanelBookmark"), nullptr);
}

// Commands are looked up by name, so a second one under a used name is refused with an exception
// instead of replacing or hiding the first.
TEST(ActionRegistry, TheSameNameTwiceFails)
{
    QWidget window;
    TActionRegistry actions(window);
    actions.add({ "qbaUndo", "Undo" }, {});
    EXPECT_THROW(actions.add({ "qbaUndo", "Undo Again" }, {}), std::logic_error);
}

TEST(ActionRegistry, FillPutsTheNamedCommandsInOrderWithSeparators)
{
    QWidget window;
    TActionRegistry actions(window);
    actions.add({ "qbaNew", "New" }, {});
    actions.add({ "qbaFileOpen", "Open" }, {});
    // The order differs from that of registration, so the check shows that the list decides it;
    // "-" stands for a separator.
    constexpr const char *names[] = { "qbaFileOpen", "-", "qbaNew" };
    QMenu menu;
    QToolBar toolBar;
    for (QWidget *target : { static_cast<QWidget *>(&menu), static_cast<QWidget *>(&toolBar) }) {
        actions.fill(*target, names);
        const QList<QAction *> shown = target->actions();
        ASSERT_EQ(shown.size(), 3);
        EXPECT_EQ(shown[0]->objectName(), QStringLiteral("qbaFileOpen"));
        EXPECT_TRUE(shown[1]->isSeparator());
        EXPECT_EQ(shown[2]->objectName(), QStringLiteral("qbaNew"));
    }
}

TEST(ActionRegistry, UpdateAppliesEachRuleBeforeTheCommandsOwnUpdate)
{
    QWidget window;
    TActionRegistry actions(window);
    // Starts true, so that the false expected after the first update proves both that the
    // command's own update ran and that the rule had disabled the action by then.
    bool enabledWhenItsUpdateRan = true;
    actions.add({ "qbaSaveQbxFile", "Save", {}, When::Modified }, {},
        [&](QAction &action, const TEditorState &) { enabledWhenItsUpdateRan = action.isEnabled(); });
    actions.update(TEditorState {});
    EXPECT_FALSE(actions.get("qbaSaveQbxFile").isEnabled());
    EXPECT_FALSE(enabledWhenItsUpdateRan);
    TEditorState modified;
    modified.Modified = true;
    actions.update(modified);
    EXPECT_TRUE(enabledWhenItsUpdateRan);
}

class UpdatePass : public ::testing::Test
{
protected:
    // Showing and settling the window may run passes of their own. The counter is read only after
    // that, so passes() starts from zero in each test.
    void SetUp() override
    {
        window.ready = true;
        window.show();
        window.settle();
        passesBefore = window.updater.passCount();
    }

    int passes() const { return window.updater.passCount() - passesBefore; }

    ChromeFixture::ChromeTestWindow window { false };
    int passesBefore = 0;
};

TEST_F(UpdatePass, ABurstOfChangesRunsOnePass)
{
    for (int i = 0; i < 50; ++i)
        window.updater.requestUpdate();
    // A request only marks a pass as due; none runs until the event loop turns.
    EXPECT_EQ(passes(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(passes(), 1);
}

// While the window is in each state, neither a request nor a direct flush() may run a pass. The
// request is kept, though, and leaving the state runs exactly one.
TEST_F(UpdatePass, NoPassRunsWhileTheWindowIsNotReadyHiddenOrMinimisedAndOneRunsWhenItCanAgain)
{
    const struct
    {
        const char *what;
        void (*leave)(ChromeFixture::ChromeTestWindow &);
        void (*comeBack)(ChromeFixture::ChromeTestWindow &);
    } cases[] = {
        { "not ready", [](auto &w) { w.ready = false; },
            [](auto &w) {
                // The updater reads this flag through a callback and gets no signal when it
                // changes, so this case has to ask for the pass itself. The other three return
                // without a new request.
                w.ready = true;
                w.updater.requestUpdate();
            } },
        { "hidden", [](auto &w) { w.hide(); }, [](auto &w) { w.show(); } },
        { "minimised", [](auto &w) { w.showMinimized(); }, [](auto &w) { w.showNormal(); } },
        { "switched off", [](auto &w) { w.updater.setEnabled(false); }, [](auto &w) { w.updater.setEnabled(true); } },
    };
    for (const auto &c : cases) {
        c.leave(window);
        // Lets events caused by leaving finish first, so that a pass they bring is not counted
        // against the request below.
        QCoreApplication::processEvents();
        const int before = passes();
        window.state.Modified = !window.state.Modified;
        window.updater.requestUpdate();
        window.updater.flush();
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(passes(), before) << c.what;
        c.comeBack(window);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(passes(), before + 1) << c.what;
    }
}

// Between a change and its pass, an action still has its old enabled state. The shortcut must
// therefore run the waiting pass before the action reacts, or it would act on that old state.
TEST_F(UpdatePass, AShortcutRunsAWaitingPassFirstAndACommandItDisablesDoesNotRun)
{
    int runs = 0;
    ChromeFixture::ChromeTestWindow shortcuts { false };
    QAction &save = shortcuts.actions.add(
        { "qbaTestSave", "Save", QKeySequence(Qt::CTRL | Qt::Key_S), When::Modified }, [&runs] { ++runs; });
    // The window's constructor has already made this call, but before qbaTestSave was added.
    shortcuts.updater.watchShortcuts();
    shortcuts.ready = true;
    shortcuts.state.Modified = true;
    shortcuts.show();
    shortcuts.settle();
    // Without this, the zero runs expected below would prove nothing.
    ASSERT_TRUE(save.isEnabled());

    shortcuts.state.Modified = false;
    shortcuts.updater.requestUpdate();
    // Sent straight to the action, with no event loop turn in between, so only the shortcut itself
    // can have run the waiting pass.
    QShortcutEvent press(save.shortcut(), 0);
    QCoreApplication::sendEvent(&save, &press);
    EXPECT_FALSE(shortcuts.updater.updatePending());
    EXPECT_FALSE(save.isEnabled());
    EXPECT_EQ(runs, 0);

    // The reverse case: the action is disabled when the shortcut arrives, and the pass enables it
    // in time for the same press to run the command.
    shortcuts.state.Modified = true;
    shortcuts.updater.requestUpdate();
    QCoreApplication::sendEvent(&save, &press);
    EXPECT_EQ(runs, 1);
}

TEST_F(UpdatePass, OpeningAMenuRunsNoPass)
{
    QMenu *file = window.frame.menu(QStringLiteral("&File"));
    ASSERT_NE(file, nullptr);
    // The signal is emitted without opening the menu; the event loop then turns so that a pass
    // merely requested by it would be counted too.
    emit file->aboutToShow();
    QCoreApplication::processEvents();
    EXPECT_EQ(passes(), 0);
}

} // namespace
