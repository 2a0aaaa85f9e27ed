// The outline's default font and row-colour commands in a window.
#include "editor/outline/outlinelookcommands.h"
#include "editortesthelpers.h"
#include "windowdriving.h"

#include <QAction>

namespace {

class OutlineLookTest : public EditorWindowTest
{
protected:
    void SetUp() override { openWindow(writeDataFile(QStringLiteral("look.qbx"), EditorFixture::everyKind())); }

    // "Outline Default Font" chosen from the Navigator menu.
    void chooseDefaultFont() const
    {
        window->updateActions();
        EXPECT_TRUE(
            WindowDriving::chooseCommand(*window, *window->action(QStringLiteral("qbaOutlineDefaultFont"))));
    }

    std::vector<const TOutlineItem *> items() const
    {
        std::vector<const TOutlineItem *> all;
        document().root().forEachDescendant([&](const TOutlineNode &node, int32_t) { all.push_back(&node.item); });
        return all;
    }
};

TEST_F(OutlineLookTest, NewDefaultFontBecomesTheOutlinesAndOnRequestEveryItemsFont)
{
    node(QStringLiteral("Sketch"))->item.FontSize = 14;
    node(QStringLiteral("Sketch"))->item.FontName = QStringLiteral("Arial");
    window->vst()->collapse(window->outlineModel().indexOf(node(QStringLiteral("Notebook"))));
    QFont chosen(QStringLiteral("Courier New"), 12);
    chosen.setBold(true);
    prompts.fonts = { std::pair { chosen, QColor(255, 0, 0) } };
    prompts.answers = { mrYes };
    chooseDefaultFont();
    EXPECT_EQ(prompts.questionButtons.back(),
        (QStringList { QStringLiteral("Change &All"), QStringLiteral("Do &Not Change"), QStringLiteral("&Cancel") }));
    EXPECT_EQ(document().outlineFont.Name, QStringLiteral("Courier New"));
    EXPECT_EQ(document().outlineFont.FontSize, 12);
    EXPECT_EQ(document().outlineFont.FontColor, 0x000000FFu);
    EXPECT_EQ(window->settings().DefTreeFont.Name, QStringLiteral("Courier New"));
    EXPECT_EQ(window->vst()->font().family(), QStringLiteral("Courier New"));
    EXPECT_TRUE(window->IsModified());
    // Items inside the collapsed notebook change too.
    for (const TOutlineItem *item : items()) {
        EXPECT_EQ(item->FontSize, 0) << item->Name.toStdString();
        EXPECT_TRUE(item->FontName.isEmpty());
        EXPECT_EQ(item->Bold, 1);
        EXPECT_EQ(item->FontColor, NoItemFontColor);
    }
}

TEST_F(OutlineLookTest, CancelledFontDialogChangesNothing)
{
    const TOutlineFontRecord before = document().outlineFont;
    prompts.fonts = { std::nullopt };
    chooseDefaultFont();
    EXPECT_EQ(document().outlineFont, before);
    EXPECT_FALSE(window->IsModified());
}

TEST_F(OutlineLookTest, RowColoursGoToEverySelectedItem)
{
    focus(QStringLiteral("Alpha"));
    window->vst()->selectionModel()->select(window->outlineModel().indexOf(node(QStringLiteral("Sketch"))),
        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    prompts.colors = { QColor(0x10, 0x20, 0x30) };
    window->action(QStringLiteral("qbaChangeOutlineItemBackgroundColor"))->trigger();
    for (const char *name : { "Alpha", "Sketch" })
        EXPECT_EQ(node(QString::fromLatin1(name))->item.BackColor, 0x302010u) << name;
    EXPECT_EQ(node(QStringLiteral("Beta"))->item.BackColor, 0u);
    EXPECT_TRUE(window->IsModified());
}

} // namespace
