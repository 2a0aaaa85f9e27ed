// The Insert commands in the window: where they sit, their keys, the contents list's enabling by the focused item,
// and a table of contents that reaches the linked item.
#include "editor/window/maineditor.h"
#include "editortesthelpers.h"
#include "platform/richtext/richdocument.h"
#include "platform/richtext/richitemlist.h"
#include "platform/richtext/richviewedit.h"
#include "support/pageobjectfixtures.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

class InsertWindowTest : public EditorWindowTest
{
protected:
    void openNote(const char *name)
    {
        openWindow(writeDataFile(QStringLiteral("insert.qbx"), EditorFixture::everyKind()));
        window->activateWindow();
        focus(QString::fromLatin1(name));
        rve()->setFocus();
        QCoreApplication::processEvents();
        window->updateActions();
    }
    RichViewEdit *rve() const { return window->notePage()->rve(); }
    QAction *action(const char *name) const { return window->action(QString::fromLatin1(name)); }
};

} // namespace

TEST_F(InsertWindowTest, TheCommandsSitInTheInsertMenuWithTheirKeys)
{
    openNote("Alpha");
    QMenu *insert = nullptr;
    for (QAction *entry : window->menuBar()->actions())
        if (entry->text() == QLatin1String("&Insert"))
            insert = entry->menu();
    ASSERT_TRUE(insert);
    for (const char *name :
        { "qbaInsertAnnotation", "qbaInsertDrawing", "qbaInsertQuickBullet", "qbaInsertDate", "qbaInsertTOCall" })
        EXPECT_TRUE(insert->actions().contains(action(name))) << name;
    EXPECT_EQ(action("qbaInsertHLine3")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_3));
    EXPECT_EQ(action("qbaInsertTime")->shortcut(), QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_F8));
    EXPECT_TRUE(action("qbaInsertDate")->menu()) << "the date drop-down";
}

TEST_F(InsertWindowTest, AContentsListOfTheFocusedItemsChildrenNeedsChildren)
{
    openNote("Alpha");
    EXPECT_TRUE(action("qbaInsertHLine1")->isEnabled());
    EXPECT_FALSE(action("qbaInsertOutlineTOC")->isEnabled()) << "Alpha has no children";

    action("qbaInsertTOCall")->trigger();
    const QString text = rve()->richDocument().plainText();
    for (const char *name : { "Notebook", "Alpha", "Sketch", "Empty" })
        EXPECT_TRUE(text.contains(QString::fromLatin1(name))) << name;
    EXPECT_TRUE(window->IsModified());
}

TEST_F(InsertWindowTest, ALineGoesInWithItsKeyAndOutWithOneUndo)
{
    openNote("Alpha");
    const QString before = rve()->richDocument().plainText();
    const int items = rve()->richDocument().itemCount();
    action("qbaInsertHLine4")->trigger();
    EXPECT_EQ(rve()->richDocument().itemCount(), items + 1);
    rve()->undo();
    EXPECT_EQ(rve()->richDocument().itemCount(), items);
    EXPECT_EQ(rve()->richDocument().plainText(), before);
}

TEST_F(InsertWindowTest, AnAnnotationOverASelectionGoesAfterTheTextAndKeepsIt)
{
    openNote("Alpha");
    rve()->setSelection(0, 5);
    window->updateActions();
    ASSERT_TRUE(action("qbaInsertAnnotation")->isEnabled());
    action("qbaInsertAnnotation")->trigger();
    const RichContent content = rve()->richDocument().content();
    ASSERT_EQ(content.items.size(), 2u);
    EXPECT_EQ(content.items[0].kind, RichItemKind::Text);
    EXPECT_EQ(content.items[0].text, QStringLiteral("Hello"));
    EXPECT_EQ(content.items[1].kind, RichItemKind::Control);
}

TEST_F(InsertWindowTest, AFlashMovieTakesTheSizeOfItsFrame)
{
    openNote("Alpha");
    const QString movie = writeFile(QStringLiteral("movie.swf"), PageObjectFixtures::uncompressedMovie());
    prompts.files.push_back(TFileChoice { movie });
    action("qbaInsertFlash")->trigger();
    const RichItemList &items = rve()->richDocument().topLevel();
    const RichControl *flash = nullptr;
    for (const RichItem &item : items.items())
        if (item.kind == RichItemKind::Control)
            flash = &item.object->control;
    ASSERT_TRUE(flash);
    EXPECT_EQ(flash->className, QStringLiteral("TZarnFlashInner"));
    EXPECT_EQ(QSize(flash->width, flash->height), QSize(550, 400));
}
