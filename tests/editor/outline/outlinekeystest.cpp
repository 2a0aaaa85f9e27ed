// Keys typed into the window's outline: letters find an item by the start of its name, Left collapses the
// notebook that holds the focus, and Return or Ctrl+Tab hand the keyboard to the shown item's page.
#include "editor/board/notebookpage.h"
#include "editor/drawing/drawingpage.h"
#include "editor/outline/outlinetreeview.h"
#include "editor/paint/paintingpage.h"
#include "editor/window/filearea.h"
#include "editor/window/passwordpanel.h"
#include "editortesthelpers.h"
#include "pagecontent/drawingview/blockeditor.h"
#include "pagecontent/paintcanvas/zarnpaint.h"
#include "ui/zarnedit.h"

#include <QApplication>
#include <QTest>
#include <functional>
#include <string_view>

namespace {

class OutlineKeysTest : public EditorWindowTest
{
protected:
    void SetUp() override
    {
        openWindow(writeDataFile(QStringLiteral("keys.qbx"), EditorFixture::everyKind()));
        QApplication::setActiveWindow(window.get());
    }

    TOutlineTreeView &tree() const { return *window->vst(); }
    bool expanded(const char *name) const
    {
        return tree().isExpanded(window->outlineModel().indexOf(node(QString::fromLatin1(name))));
    }

    // A click on the item's row, which leaves the keyboard in the outline.
    void clickInTree(const QString &name) const
    {
        clickItemRow(name);
        tree().setFocus();
        ASSERT_EQ(QApplication::focusWidget(), &tree());
    }
};

TEST_F(OutlineKeysTest, LettersTypedFindTheItemByTheStartOfItsNameAlsoInsideACollapsedNotebook)
{
    clickInTree(QStringLiteral("Empty"));
    QTest::keyClicks(&tree(), QStringLiteral("be"));
    EXPECT_EQ(tree().focusedNode(), node(QStringLiteral("Beta")));
    QTest::qWait(3100); // a pause ends the search; the next letters start a new one

    clickInTree(QStringLiteral("Notebook"));
    QTest::keyClick(&tree(), Qt::Key_Left);
    ASSERT_FALSE(expanded("Notebook"));
    QTest::keyClicks(&tree(), QStringLiteral("SKE"));
    EXPECT_EQ(tree().focusedNode(), node(QStringLiteral("Sketch")));
}

TEST_F(OutlineKeysTest, LeftOnAnItemInsideANotebookCollapsesItAndTheFocusGoesToTheNotebook)
{
    clickInTree(QStringLiteral("Doodle"));
    // Left on an item without children goes to its parent; a second Left collapses the parent.
    QTest::keyClick(&tree(), Qt::Key_Left);
    EXPECT_EQ(tree().focusedNode(), node(QStringLiteral("Notebook")));
    QTest::keyClick(&tree(), Qt::Key_Left);
    EXPECT_FALSE(expanded("Notebook"));
    EXPECT_EQ(tree().focusedNode(), node(QStringLiteral("Notebook")));
    EXPECT_EQ(tree().selectionModel()->selectedRows().size(), 1);

    // The notebook collapsed with a click on its branch arrow while an item inside it has the focus.
    QTest::keyClick(&tree(), Qt::Key_Right);
    ASSERT_TRUE(expanded("Notebook"));
    clickInTree(QStringLiteral("Sketch"));
    const QRect row = tree().visualRect(window->outlineModel().indexOf(node(QStringLiteral("Notebook"))));
    QTest::mouseClick(tree().viewport(), Qt::LeftButton, {}, QPoint(row.left() - tree().indentation() / 2, row.center().y()));
    EXPECT_FALSE(expanded("Notebook"));
    EXPECT_EQ(tree().focusedNode(), node(QStringLiteral("Notebook")));
    EXPECT_EQ(tree().selectionModel()->selectedRows().size(), 1);
}

TEST_F(OutlineKeysTest, ReturnAndCtrlTabHandTheKeyboardToTheShownItemsPage)
{
    window->settings().AskPassOnlyOnce = false;
    // "Empty" locked: each visit shows the unlock panel.
    focus(QStringLiteral("Empty"));
    prompts.newPasswords = { QStringLiteral("key") };
    window->fileArea().qbaSetDocumentPasswordExecute();
    const struct
    {
        const char *item;
        std::function<QWidget *(TMainEditor &)> page;
    } cases[] = {
        { "Alpha", [](TMainEditor &w) -> QWidget * { return w.notePage()->rve(); } },
        { "Sketch", [](TMainEditor &w) -> QWidget * { return &w.drawingPage()->BlockDraw(); } },
        { "Doodle", [](TMainEditor &w) -> QWidget * { return &w.imagePage()->canvas(); } },
        { "Notebook", [](TMainEditor &w) -> QWidget * { return w.boardPage(); } },
        { "Empty", [](TMainEditor &w) -> QWidget * { return w.PanelPasswd()->eItemPasswd; } },
    };
    for (const auto &c : cases) {
        for (const bool ctrlTab : { false, true }) {
            SCOPED_TRACE(std::string(c.item) + (ctrlTab ? " Ctrl+Tab" : " Return"));
            clickItemRow(QStringLiteral("Beta"));
            clickInTree(QString::fromLatin1(c.item));
            if (ctrlTab)
                QTest::keyClick(&tree(), Qt::Key_Tab, Qt::ControlModifier);
            else
                QTest::keyClick(&tree(), Qt::Key_Return);
            EXPECT_EQ(window->unlockPanelShown(), std::string_view(c.item) == "Empty");
            QWidget *page = c.page(*window);
            QWidget *focused = QApplication::focusWidget();
            ASSERT_NE(page, nullptr);
            EXPECT_TRUE(focused && (focused == page || page->isAncestorOf(focused)))
                << (focused ? focused->metaObject()->className() : "nothing") << " has the keyboard";
        }
    }
}

} // namespace
