// The outline's default font and row-colour commands in a window.
#include "editor/outline/outlinelookcommands.h"
#include "editor/format/fontboxes.h"
#include "editor/outline/outlinetreeview.h"
#include "editortesthelpers.h"
#include "windowdriving.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QTest>

namespace {

// Each test opens a window on a new data file with items of several kinds, one of them a notebook
// with items inside. The dialogs are answered from the lists in prompts, which have to be filled
// before the command that asks.
class OutlineLookTest : public EditorWindowTest
{
protected:
    void SetUp() override { openWindow(writeDataFile(QStringLiteral("look.qbx"), EditorFixture::everyKind())); }

    // "Outline Default Font" chosen from the Navigator menu.
    void chooseDefaultFont() const
    {
        // The state of the actions is refreshed by hand first, so that the menu is used as it
        // would stand for the current selection.
        window->updateActions();
        EXPECT_TRUE(
            WindowDriving::chooseCommand(*window, *window->action(QStringLiteral("qbaOutlineDefaultFont"))));
    }

    // Walks the document and not the tree view, so items inside collapsed notebooks are included.
    // The pointers lead into the nodes and hold as long as the nodes do.
    std::vector<const TOutlineItem *> items() const
    {
        std::vector<const TOutlineItem *> all;
        document().root().forEachDescendant([&](const TOutlineNode &node, int32_t) { all.push_back(&node.item); });
        return all;
    }
};

TEST_F(OutlineLookTest, NewDefaultFontBecomesTheOutlinesAndOnRequestEveryItemsFont)
{
    // Sketch gets a size and a font name of its own, so that the test can see them cleared when
    // all items are changed.
    node(QStringLiteral("Sketch"))->item.FontSize = 14;
    node(QStringLiteral("Sketch"))->item.FontName = QStringLiteral("Arial");
    window->vst()->collapse(window->outlineModel().indexOf(node(QStringLiteral("Notebook"))));
    QFont chosen(QStringLiteral("Courier New"), 12);
    chosen.setBold(true);
    prompts.fonts = { std::pair { chosen, QColor(255, 0, 0) } };
    // Yes stands for "Change All", the first of the three buttons checked below.
    prompts.answers = { mrYes };
    chooseDefaultFont();
    EXPECT_EQ(prompts.questionButtons.back(),
        (QStringList { QStringLiteral("Change &All"), QStringLiteral("Do &Not Change"), QStringLiteral("&Cancel") }));
    EXPECT_EQ(document().outlineFont.Name, QStringLiteral("Courier New"));
    EXPECT_EQ(document().outlineFont.FontSize, 12);
    // Colours are stored with red in the lowest byte, so QColor(255, 0, 0) becomes 0x000000FF.
    EXPECT_EQ(document().outlineFont.FontColor, 0x000000FFu);
    // The chosen font also becomes the default in the settings, besides that of the open document.
    EXPECT_EQ(window->settings().DefTreeFont.Name, QStringLiteral("Courier New"));
    EXPECT_EQ(window->vst()->font().family(), QStringLiteral("Courier New"));
    EXPECT_TRUE(window->IsModified());
    // Items inside the collapsed notebook change too.
    for (const TOutlineItem *item : items()) {
        // Size 0, an empty name and NoItemFontColor mean that an item has no value of its own and
        // follows the outline's font. Bold is different: it is written into each item as 1.
        EXPECT_EQ(item->FontSize, 0) << item->Name.toStdString();
        EXPECT_TRUE(item->FontName.isEmpty());
        EXPECT_EQ(item->Bold, 1);
        EXPECT_EQ(item->FontColor, NoItemFontColor);
    }
}

TEST_F(OutlineLookTest, CancelledFontDialogChangesNothing)
{
    const TOutlineFontRecord before = document().outlineFont;
    // An empty optional plays the part of a font dialog closed with Cancel.
    prompts.fonts = { std::nullopt };
    chooseDefaultFont();
    EXPECT_EQ(document().outlineFont, before);
    EXPECT_FALSE(window->IsModified());
}

TEST_F(OutlineLookTest, RowColoursGoToEverySelectedItem)
{
    focus(QStringLiteral("Alpha"));
    // Select without Clear adds the row to the selection, so Alpha stays selected beside Sketch.
    window->vst()->selectionModel()->select(window->outlineModel().indexOf(node(QStringLiteral("Sketch"))),
        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    prompts.colors = { QColor(0x10, 0x20, 0x30) };
    window->action(QStringLiteral("qbaChangeOutlineItemBackgroundColor"))->trigger();
    for (const char *name : { "Alpha", "Sketch" })
        EXPECT_EQ(node(QString::fromLatin1(name))->item.BackColor, 0x302010u) << name;
    EXPECT_EQ(node(QStringLiteral("Beta"))->item.BackColor, 0u);
    EXPECT_TRUE(window->IsModified());
}

// The Navigator menu's "Change Outline Item Background Color": a palette colour, "Other Color..." and
// "Default/Transparent" go to every selected item; "Select All Outline Items" selects the items of a collapsed
// notebook too, and "Set Default Font to Selected Items" gives them all the outline's font.
TEST_F(OutlineLookTest, TheNavigatorMenusRowColoursSelectAllAndDefaultFontReachTheSelectedItems)
{
    const QStringList rowColor { QStringLiteral("&Navigator"), QStringLiteral("Change Outline Item Background Color") };
    const auto choose = [this](const QStringList &captions) {
        window->updateActions();
        EXPECT_TRUE(WindowDriving::chooseFromMenu(*window, captions)) << captions.join(QLatin1Char('>')).toStdString();
        QCoreApplication::processEvents();
    };
    // The order is Alpha, Beta, Sketch. Beta is never selected while colours are chosen, so the
    // middle value has to stay 0.
    const auto backColors = [this] {
        return std::vector<uint32_t> { node(QStringLiteral("Alpha"))->item.BackColor,
            node(QStringLiteral("Beta"))->item.BackColor, node(QStringLiteral("Sketch"))->item.BackColor };
    };
    TOutlineTreeView &tree = *window->vst();
    QApplication::setActiveWindow(window.get());
    clickItemRow(QStringLiteral("Alpha"));
    // Ctrl+click adds Sketch to the selection that the plain click on Alpha made.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::ControlModifier,
        tree.visualRect(window->outlineModel().indexOf(node(QStringLiteral("Sketch")))).center());
    ASSERT_EQ(tree.selectionModel()->selectedRows().size(), 2);

    choose(rowColor + QStringList { QStringLiteral("Dark Teal") });
    // Read from the lowest byte up, 0x663300 is red 0x00, green 0x33 and blue 0x66.
    EXPECT_EQ(backColors(), (std::vector<uint32_t> { 0x663300u, 0u, 0x663300u }));
    EXPECT_TRUE(window->IsModified());
    prompts.colors = { QColor(0x10, 0x20, 0x30) };
    choose(rowColor + QStringList { QStringLiteral("Other Color...") });
    EXPECT_EQ(backColors(), (std::vector<uint32_t> { 0x302010u, 0u, 0x302010u }));
    choose(rowColor + QStringList { QStringLiteral("Default/Transparent") });
    // Default/Transparent is stored as 0, the value of an item that never had a colour.
    EXPECT_EQ(backColors(), (std::vector<uint32_t> { 0u, 0u, 0u }));

    // The notebook collapsed with the Left key; its items are selected all the same.
    clickItemRow(QStringLiteral("Notebook"));
    QTest::keyClick(&tree, Qt::Key_Left);
    ASSERT_FALSE(tree.isExpanded(window->outlineModel().indexOf(node(QStringLiteral("Notebook")))));
    choose({ QStringLiteral("&Navigator"), QStringLiteral("Select All Outline Items") });
    // The selected rows are counted against all items of the document, so rows hidden in the
    // collapsed notebook have to be among them.
    EXPECT_EQ(size_t(tree.selectionModel()->selectedRows().size()), items().size());

    // Name, size and colour are set on two different items, one of them inside the collapsed
    // notebook, so that clearing them can be seen in both places.
    node(QStringLiteral("Sketch"))->item.FontName = QStringLiteral("Arial");
    node(QStringLiteral("Sketch"))->item.FontSize = 14;
    node(QStringLiteral("Alpha"))->item.FontColor = 0x0000FF;
    choose({ QStringLiteral("&Navigator"), QStringLiteral("Set Default Font to Selected Items") });
    for (const TOutlineItem *item : items()) {
        EXPECT_TRUE(item->FontName.isEmpty()) << item->Name.toStdString();
        EXPECT_EQ(item->FontSize, 0) << item->Name.toStdString();
        EXPECT_EQ(item->FontColor, NoItemFontColor) << item->Name.toStdString();
    }
}

// The outline entered with a click on an item shows that item's font in the font boxes, and changes no font.
TEST_F(OutlineLookTest, AnItemClickedInTheOutlineShowsItsFontInTheFontBoxes)
{
    TOutlineItem &alpha = node(QStringLiteral("Alpha"))->item;
    alpha.FontName = QStringLiteral("Courier New");
    alpha.FontSize = 14;
    // A copy of the whole item, compared at the end, so that a change to any compared field would
    // show and not just one to the font.
    const TOutlineItem before = alpha;
    QApplication::setActiveWindow(window.get());
    clickItemRow(QStringLiteral("Beta"));
    RichViewEdit &note = *window->notePage()->rve();
    // The click puts the keyboard into Beta's note, so the later click on Alpha really enters the
    // outline from outside.
    QTest::mouseClick(note.viewport(), Qt::LeftButton, {}, QPoint(4, 4));
    window->updateActions();
    // Makes sure that the box does not show Courier New already, or the check after the click
    // would prove nothing.
    ASSERT_NE(window->fontBoxes().lstFonts().currentText(), QStringLiteral("Courier New"));
    clickItemRow(QStringLiteral("Alpha"));
    ASSERT_EQ(QApplication::focusWidget(), window->vst()) << "the click gives the outline the keys";
    // The font boxes are read after the actions have been refreshed, which is when they have to
    // match the clicked item.
    window->updateActions();
    EXPECT_EQ(window->fontBoxes().lstFonts().currentText(), QStringLiteral("Courier New"));
    EXPECT_EQ(window->fontBoxes().cmbFontSize().currentText(), QStringLiteral("14"));
    EXPECT_EQ(node(QStringLiteral("Alpha"))->item, before);
}

} // namespace
