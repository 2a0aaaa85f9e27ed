// The item history of a window: items shown are recorded, "Back" and "Forward" show them again without recording,
// skip deleted items, and are enabled only when there is somewhere to go.
#include "../editortesthelpers.h"
#include "editor/history/historyarea.h"
#include "editor/window/actionregistry.h"

#include <QAction>

namespace {

class HistoryWindowTest : public EditorWindowTest
{
protected:
    void SetUp() override { openWindow(writeDataFile(QStringLiteral("history.qbx"), EditorFixture::everyKind())); }

    QAction &action(const char *name) const { return window->actions().get(name); }

    // Shows the item and lets the update pass set the commands' states.
    void show(const char *name) const
    {
        focus(QString::fromLatin1(name));
        updateCommands();
    }

    void trigger(const char *name) const
    {
        action(name).trigger();
        updateCommands();
    }

    // The names of the recorded items (the file opens showing "Beta"), the current one in brackets.
    QStringList historyNames() const
    {
        QStringList names;
        const TItemHistory &history = window->historyArea().history();
        for (int index = 0; index < history.count(); ++index) {
            const TOutlineNode *recorded = document().findItemById(history.entries()[size_t(index)]);
            const QString name = recorded ? recorded->item.Name : QStringLiteral("?");
            names << (index == history.position() ? QStringLiteral("[%1]").arg(name) : name);
        }
        return names;
    }

    // The window's update pass runs from the event loop.
    void updateCommands() const { QCoreApplication::processEvents(); }
};

TEST_F(HistoryWindowTest, BackTwiceThenShowingAnotherItemForgetsTheWayForward)
{
    show("Alpha");
    show("Picture");
    show("Doodle");
    trigger("qbaHistoryBackOne");
    trigger("qbaHistoryBackOne");
    EXPECT_EQ(window->vst()->focusedNode(), node(QStringLiteral("Alpha")));
    EXPECT_EQ(historyNames(), (QStringList { "Beta", "[Alpha]", "Picture", "Doodle" }));
    show("Sketch");
    EXPECT_EQ(historyNames(), (QStringList { "Beta", "Alpha", "[Sketch]" }));
    EXPECT_TRUE(action("qbaHistoryBackOne").isEnabled());
    EXPECT_FALSE(action("qbaHistoryForwardOne").isEnabled());
}

TEST_F(HistoryWindowTest, BackAndForwardSkipItemsDeletedSinceTheyWereShown)
{
    show("Alpha");
    show("Picture");
    show("Doodle");
    document().findItemById(4)->item.Id = 99; // "Picture" as if it had gone
    trigger("qbaHistoryBackOne");
    EXPECT_EQ(window->vst()->focusedNode(), node(QStringLiteral("Alpha")));
    trigger("qbaHistoryForwardOne");
    EXPECT_EQ(window->vst()->focusedNode(), node(QStringLiteral("Doodle")));
    trigger("qbaHistoryClearAll");
    EXPECT_TRUE(historyNames().isEmpty());
    EXPECT_FALSE(action("qbaHistoryBackOne").isEnabled());
}

} // namespace
