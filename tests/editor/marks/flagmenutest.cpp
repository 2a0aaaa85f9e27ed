// The outline's flag menu in a window: "Edit Flag Markers" and the document's markers listed, the chosen one set on
// the selected items and kept in the file.
#include "editor/marks/flagmenu.h"
#include "../editortesthelpers.h"

#include <QMenu>

namespace {

class FlagMenuTest : public EditorWindowTest
{
};

TEST_F(FlagMenuTest, TheMenuListsNoneTheMarkersAndCancelAndSetsTheChosenFlagOnTheSelectedItems)
{
    showWindow();
    window->lifecycle().NewDocument(); // a new document has the ten default markers
    QMenu menu;
    window->flagMenu().fill(menu);
    QStringList captions;
    for (const QAction *entry : menu.actions())
        captions << (entry->isSeparator() ? QStringLiteral("-") : entry->text());
    EXPECT_EQ(captions,
        (QStringList { "Edit Flag Markers", "-", "None", "Flag 1", "Flag 2", "Flag 3", "Flag 4", "Flag 5", "Flag 6",
            "Flag 7", "Flag 8", "Flag 9", "Flag 10", "-", "Cancel" }));

    TOutlineNode *note = window->vst()->focusedNode();
    ASSERT_NE(note, nullptr);
    const int32_t noteId = note->item.Id;
    menu.actions()[5]->trigger(); // "Flag 3"
    const int32_t third = document().FlagMarkers[2].Id;
    EXPECT_EQ(note->item.FlagId, third);
    EXPECT_TRUE(window->IsModified());
    const QString fileName = path(QStringLiteral("flags.qbx"));
    ASSERT_TRUE(window->lifecycle().SaveDataFile(fileName));
    window.reset();
    openWindow(fileName);
    note = document().findItemById(noteId);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->item.FlagId, third);
    window->vst()->focusNode(note);
    window->flagMenu().tbiSelectFlagClick(0);
    EXPECT_EQ(note->item.FlagId, 0);
}

} // namespace
