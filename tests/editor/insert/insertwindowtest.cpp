// The Insert commands in the window: where they sit, their keys, the contents list's enabling by the focused item,
// and a table of contents that reaches the linked item.
#include "core/settings/programsettings.h"
#include "editor/window/maineditor.h"
#include "editortesthelpers.h"
#include "pagecontent/pageobjects/flashmovieobject.h"
#include "platform/clock/fakeclock.h"
#include "platform/richtext/richdocument.h"
#include "platform/richtext/richitemlist.h"
#include "platform/richtext/richviewedit.h"
#include "support/pageobjectfixtures.h"
#include "ui/notebullets.h"
#include "windowdriving.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>
#include <cstdlib>

namespace {

// Drives the Insert menu of a real editor window and checks what lands in the focused note. The
// fixtures open a data file, focus an outline item and give the note the keyboard. The tests then
// insert by triggering an action, by clicking through the popped-up menu or by pressing keys, and
// read the result back from richDocument() as content items, plain text or saved bytes. The state
// of the actions follows focus and selection, so updateActions() has to come after a change of
// either and before a check or a click. InsertDialogsTest builds its window itself, so that file
// dialogs and message boxes really appear and are answered by steps set up beforehand.
class InsertWindowTest : public EditorWindowTest
{
protected:
    void openNote(const char *name)
    {
        openWindow(writeDataFile(QStringLiteral("insert.qbx"), EditorFixture::everyKind()));
        window->activateWindow();
        focus(QString::fromLatin1(name));
        rve()->setFocus();
        // The focus change is delivered first, so that updateActions() works out the enabled state
        // with the note already focused.
        QCoreApplication::processEvents();
        window->updateActions();
    }
    // Looked up through the window at each call, because some tests destroy the window and build
    // another; a stored pointer would outlive its note.
    RichViewEdit *rve() const { return window->notePage()->rve(); }
    QAction *action(const char *name) const { return window->action(QString::fromLatin1(name)); }
};

} // namespace

TEST_F(InsertWindowTest, TheCommandsSitInTheInsertMenuWithTheirKeys)
{
    openNote("Alpha");
    QMenu *insert = nullptr;
    // The menu is found by its visible caption, ampersand included. The assertion below stops the
    // test before a null menu is used.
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
    // A line can go into any focused note here, so this shows that the contents action below is
    // off because of the missing children and not because all inserting is off.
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
    // Counts are compared with the state before, so the test does not depend on how many items the
    // note starts with. The text is compared as well, since an equal count alone would not show a
    // change inside an item.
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
    // The selection was set after openNote() had refreshed the actions, so they are refreshed
    // again before the enabled state is read.
    window->updateActions();
    ASSERT_TRUE(action("qbaInsertAnnotation")->isEnabled());
    action("qbaInsertAnnotation")->trigger();
    const RichContent content = rve()->richDocument().content();
    // Two items prove that the selection was kept: had the annotation replaced the five selected
    // characters of "Hello", the control would stand alone.
    ASSERT_EQ(content.items.size(), 2u);
    EXPECT_EQ(content.items[0].kind, RichItemKind::Text);
    EXPECT_EQ(content.items[0].text, QStringLiteral("Hello"));
    EXPECT_EQ(content.items[1].kind, RichItemKind::Control);
}

namespace {

// The window asks through its own dialogs, which the test works with the mouse and the keys.
class InsertDialogsTest : public InsertWindowTest
{
protected:
    ~InsertDialogsTest() override
    {
        // Waiting steps may hold references to locals of the test body, which are gone by now.
        // They are dropped before the window goes, so that a step left over from a failed test
        // cannot run during the teardown or in the next test.
        WindowDriving::dropWaitingSteps();
        window.reset();
    }

    // A member rather than a local, because the step that reopens the file reads it through the
    // captured this.
    QString fileName;

    // Does the work of openNote() on a window built here. A failed assertion leaves only this
    // helper, not the calling test, which would go on with a window that has no document.
    void openNoteWithOwnDialogs(const char *name)
    {
        fileName = writeDataFile(QStringLiteral("insert.qbx"), EditorFixture::everyKind());
        window = std::make_unique<TMainEditor>(settings, nullptr);
        window->show();
        QCoreApplication::processEvents();
        ASSERT_TRUE(window->OpenFile(fileName));
        window->setOpenFilename(fileName);
        window->activateWindow();
        focus(QString::fromLatin1(name));
        rve()->setFocus();
        QCoreApplication::processEvents();
    }
};

} // namespace

// "Macromedia Flash Animation..." of the Insert menu puts the movie named in the open dialog into the note, in a
// box of the movie's frame size; a compressed movie, whose header does not tell its size, gets the usual square.
TEST_F(InsertDialogsTest, AFlashMovieChosenInTheOpenDialogGoesInWithItsFrameSize)
{
    openNoteWithOwnDialogs("Alpha");
    QByteArray compressed = PageObjectFixtures::uncompressedMovie();
    // In the Flash format the first byte tells whether the rest is packed: 'C' marks everything
    // after the first eight bytes as zlib data, and the frame size lies in that part. Changing
    // this one byte is enough to make the size count as unreadable, hence 200 by 200 in place of
    // 550 by 400.
    compressed[0] = 'C';
    const struct
    {
        const char *file;
        QByteArray bytes;
        QSize size;
    } cases[] = {
        { "movie.swf", PageObjectFixtures::uncompressedMovie(), QSize(550, 400) },
        { "packed.swf", compressed, QSize(200, 200) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        // The caret past what is there, so that the movie goes in after it rather than over a selection.
        rve()->setFocus();
        QTest::keyClick(rve(), Qt::Key_End, Qt::ControlModifier);
        const QString movie = writeFile(QString::fromLatin1(c.file), c.bytes);
        QString title;
        QStringList filters;
        // Set up before the menu is used, since the dialog blocks inside chooseFromMenu() and
        // nothing after that call runs until it closes. The title and filters are copied out here
        // because the dialog cannot be asked once it is gone.
        WindowDriving::whenModal<QFileDialog>([&](QFileDialog &dialog) {
            title = dialog.windowTitle();
            filters = dialog.nameFilters();
            WindowDriving::typeFileNameAndAccept(dialog, movie);
        });
        // Both movies go into the same note, so the second round starts with the control of the
        // first one. Counting beforehand lets the check ask for exactly one more in each round.
        const int controls = [this] {
            int count = 0;
            for (const RichItem &item : rve()->richDocument().topLevel().items())
                count += item.kind == RichItemKind::Control;
            return count;
        }();
        ASSERT_TRUE(WindowDriving::chooseFromMenu(
            *window, { QStringLiteral("&Insert"), QStringLiteral("Macromedia Flash Animation...") }));
        EXPECT_EQ(title, QStringLiteral("Zarn Quillbox Pro - Insert a Macromedia Flash file"));
        EXPECT_EQ(filters, QStringList { QStringLiteral("Macromedia Flash files (*.swf)") });
        // These pointers lead into the live document, so they are used only within this round,
        // before the next insertion changes it.
        std::vector<const RichControl *> found;
        for (const RichItem &item : rve()->richDocument().topLevel().items())
            if (item.kind == RichItemKind::Control)
                found.push_back(&item.object->control);
        ASSERT_EQ(int(found.size()), controls + 1);
        // The new control is recognised by its bytes and not by its position. The two movies
        // differ in their first byte, so the comparison also tells them apart when both are in the
        // note.
        const RichControl *flash = nullptr;
        for (const RichControl *control : found)
            if (auto object = std::dynamic_pointer_cast<FlashMovieObject>(control->object))
                if (object->movie() == c.bytes)
                    flash = control;
        ASSERT_NE(flash, nullptr) << "the note holds the movie's bytes";
        EXPECT_EQ(flash->className, QStringLiteral("TZarnFlashInner"));
        EXPECT_EQ(flash->name, QStringLiteral("FlashMovie"));
        EXPECT_FALSE(flash->resizable);
        EXPECT_EQ(QSize(flash->width, flash->height), c.size);
        EXPECT_TRUE(window->IsModified());
    }

    // Saved with Ctrl+S and opened again with Ctrl+O, the note holds each movie byte for byte, in its box.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(window->IsModified()) << "saved";
    // The old window is destroyed before the new one is made, so what is found below can only have
    // come from the saved file.
    window.reset();
    window = std::make_unique<TMainEditor>(settings, nullptr);
    window->show();
    window->activateWindow();
    QCoreApplication::processEvents();
    // The step has to be waiting before Ctrl+O is pressed, as the key press opens the dialog and
    // does not return while it is up.
    WindowDriving::whenModal<QFileDialog>(
        [this](QFileDialog &dialog) { WindowDriving::typeFileNameAndAccept(dialog, fileName); });
    // Nothing in the new window has been given the focus yet, so there may be no focus widget; the
    // key then goes to the window itself.
    QTest::keyClick(
        QApplication::focusWidget() ? QApplication::focusWidget() : window.get(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(window->OpenFilename(), fileName);
    focus(QStringLiteral("Alpha"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const RichControl *flash = nullptr;
        for (const RichItem &item : rve()->richDocument().topLevel().items())
            if (item.kind == RichItemKind::Control)
                if (auto object = std::dynamic_pointer_cast<FlashMovieObject>(item.object->control.object))
                    if (object->movie() == c.bytes)
                        flash = &item.object->control;
        ASSERT_NE(flash, nullptr) << "the movie's bytes read back";
        EXPECT_EQ(QSize(flash->width, flash->height), c.size);
    }
    // Opening the file and focusing a note with movies in it must not count as a change.
    EXPECT_FALSE(window->IsModified());
}

// A movie file that is gone by the time it is read (taken away after it was chosen in the open dialog) gives the
// error message and leaves the note as it was.
TEST_F(InsertDialogsTest, AFlashFileThatCannotBeReadGivesItsErrorAndLeavesTheNoteAsItWas)
{
    openNoteWithOwnDialogs("Alpha");
    rve()->setFocus();
    QTest::keyClick(rve(), Qt::Key_End, Qt::ControlModifier);
    const QString movie = writeFile(QStringLiteral("gone.swf"), PageObjectFixtures::uncompressedMovie());
    // The saved form is compared instead of the plain text, so that a stray control or a changed
    // style would show too.
    const QByteArray before = rve()->richDocument().saveRvf();
    // The file has to exist while the dialog accepts its name, so it is removed only after that,
    // still inside the step and thus before the window gets to read it.
    WindowDriving::whenModal<QFileDialog>([&](QFileDialog &dialog) {
        WindowDriving::typeFileNameAndAccept(dialog, movie);
        QFile::remove(movie);
    });
    QString message;
    // The second waiting step, for the error box that follows the file dialog. It has to be in
    // place before the menu is clicked, for the same reason as the first.
    WindowDriving::answerBox(QStringLiteral("&OK"), &message);
    ASSERT_TRUE(WindowDriving::chooseFromMenu(
        *window, { QStringLiteral("&Insert"), QStringLiteral("Macromedia Flash Animation...") }));
    // Gives the error box up to five seconds to close, so that the message has been filled in
    // before it is compared.
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 5000));
    EXPECT_EQ(message, QStringLiteral("Unable to load this Flash file."));
    EXPECT_EQ(rve()->richDocument().saveRvf(), before);
    EXPECT_FALSE(window->IsModified());
}

namespace {

// "Guide" (a note) holds "Part A" (holding "Detail") and "Part B"; then the note "Other". "Guide" is focused.
DataFileFixture::Document guide()
{
    using EditorFixture::item;
    DataFileFixture::Document document;
    auto guide = item(0, 1, "Guide", 2, 16);
    guide.expanded = 1;
    guide.content = RvfFixture::oneParagraph();
    auto partA = item(1, 2, "Part A", 2, 16);
    partA.expanded = 1;
    // The tree is written as a flat list in outline order, with the depth as the first argument:
    // "Detail" at 2 belongs to "Part A" at 1 just before it, and "Part B" steps back to 1 under
    // "Guide". The focused id 1 is the second argument of "Guide".
    document.items
        = { guide, partA, item(2, 3, "Detail", 2, 16), item(1, 4, "Part B", 2, 16), item(0, 5, "Other", 2, 16) };
    document.focusedId = 1;
    return document;
}

// Pops the window's Insert menu and clicks the entry with the mouse.
bool clickInsertEntry(TMainEditor &window, const QString &caption)
{
    // The caption has to match the entry's text exactly. A missing or disabled entry closes the
    // menu again and gives false, so a caller's assertion covers both cases; true also means that
    // the click closed the menu.
    QMenu *insert = nullptr;
    for (QAction *entry : window.menuBar()->actions())
        if (entry->text() == QLatin1String("&Insert"))
            insert = entry->menu();
    if (!insert)
        return false;
    // Only enabled entries are clicked, so their state is brought up to date before the menu
    // opens.
    window.updateActions();
    insert->popup(window.mapToGlobal(QPoint(10, 10)));
    for (QAction *entry : insert->actions())
        if (entry->text() == caption && entry->isEnabled()) {
            QTest::mouseClick(insert, Qt::LeftButton, {}, insert->actionGeometry(entry).center());
            return !insert->isVisible();
        }
    insert->close();
    return false;
}

} // namespace

TEST_F(InsertWindowTest, EachContentsListFromTheInsertMenuListsItsOwnScope)
{
    // Each row gives an entry, the names its list must contain and the names it must not. With
    // "Guide" focused at depth 0, the next level is depth 1: "Part A" and "Part B" are listed,
    // while "Detail" at depth 2 and "Other", which is no child, are left out.
    const struct
    {
        const char *entry;
        std::vector<const char *> listed;
        std::vector<const char *> left;
    } cases[] = {
        { "All Outline Items - With Indentation", { "Part A", "Detail", "Part B", "Other" }, {} },
        { "Items on Same Level", { "Other" }, { "Part A", "Detail" } },
        { "All Sub-Items", { "Part A", "Detail", "Part B" }, { "Other" } },
        { "Sub-Items in Next Level", { "Part A", "Part B" }, { "Detail", "Other" } },
        { "Outline Table of Contents", { "Part A", "Part B" }, { "Other" } },
    };
    const QString file = writeDataFile(QStringLiteral("guide.qbx"), guide());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        // Every row gets a new window on the same file, which the loop never saves. In a shared
        // note the first list, which names all four items, would make the later checks for absent
        // names fail.
        openWindow(file);
        window->activateWindow();
        focus(QStringLiteral("Guide"));
        rve()->setFocus();
        rve()->moveCursor(QTextCursor::End);
        ASSERT_TRUE(clickInsertEntry(*window, QString::fromLatin1(c.entry)));
        const QString text = rve()->richDocument().plainText();
        for (const char *name : c.listed)
            EXPECT_TRUE(text.contains(QString::fromLatin1(name))) << name << " in " << text.toStdString();
        for (const char *name : c.left)
            EXPECT_FALSE(text.contains(QString::fromLatin1(name))) << name << " in " << text.toStdString();
        EXPECT_TRUE(window->IsModified());
        window.reset();
    }
}

TEST_F(InsertWindowTest, AnEmbeddedNoteFromTheInsertMenuIsABoxToTypeIn)
{
    openNote("Alpha");
    rve()->moveCursor(QTextCursor::End);
    const int items = rve()->richDocument().itemCount();
    ASSERT_TRUE(clickInsertEntry(*window, action("qbaInsertEmbeddedNote")->text()));
    const RichContent content = rve()->richDocument().content();
    // The caret was moved to the end, so the one new item is expected to be the last.
    ASSERT_EQ(int(content.items.size()), items + 1);
    EXPECT_EQ(content.items.back().kind, RichItemKind::Control);
    ASSERT_TRUE(content.items.back().object);
    EXPECT_EQ(content.items.back().object->control.width, 300);
    EXPECT_EQ(content.items.back().object->control.height, 200);
    EXPECT_TRUE(window->IsModified());
}

namespace {

// Pops the window's Insert menu and clicks the entries of the path, each one a sub-menu; gives the last sub-menu
// opened, or nothing when an entry is missing.
QMenu *openInsertPath(TMainEditor &window, const QStringList &path)
{
    // The menu returned is left open for the caller to click in. An empty path gives the Insert
    // menu itself. Nothing is closed when an entry is missing, and entries without a sub-menu are
    // passed over even if their caption fits.
    QMenu *menu = nullptr;
    for (QAction *entry : window.menuBar()->actions())
        if (entry->text() == QLatin1String("&Insert"))
            menu = entry->menu();
    if (!menu)
        return nullptr;
    window.updateActions();
    menu->popup(window.mapToGlobal(QPoint(10, 10)));
    for (const QString &caption : path) {
        QAction *found = nullptr;
        for (QAction *entry : menu->actions())
            if (entry->text() == caption && entry->menu())
                found = entry;
        if (!found)
            return nullptr;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(found).center());
        // The next round clicks by the geometry of the sub-menu's entries, so it waits until that
        // menu is on screen.
        if (!QTest::qWaitFor([found] { return found->menu()->isVisible(); }))
            return nullptr;
        menu = found->menu();
    }
    return menu;
}

// The image index of every bullet picture in the note, in order.
std::vector<int> bulletsOf(const RichViewEdit &note)
{
    std::vector<int> bullets;
    for (const RichContentItem &item : note.richDocument().content().items)
        if (item.kind == RichItemKind::Bullet && item.object)
            bullets.push_back(item.object->image.imageIndex);
    return bullets;
}

} // namespace

TEST_F(InsertWindowTest, TheBulletPalettesAndTheDateDropDownInsertWhatIsClicked)
{
    openNote("Alpha");
    // After a menu closes the offscreen platform leaves no window active; the user's window has the keys again.
    const auto giveNoteTheKeys = [this] {
        // The assertion leaves only this lambda; if the window does not become active, the test
        // itself carries on.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        rve()->setFocus();
        window->updateActions();
    };
    rve()->moveCursor(QTextCursor::End);
    // Hides the fixture's member of the same name: the checks below read the settings held by the
    // window.
    TProgramSettings &settings = window->programSettings();
    // Set explicitly, so that the first part does not rest on the default value.
    settings.RememberLastGraphicBullet = true;
    const QString quickBullet = action("qbaInsertQuickBullet")->text();

    // A cell of the quick palette goes in, and is remembered for F11.
    QMenu *palette = openInsertPath(*window, { quickBullet });
    ASSERT_NE(palette, nullptr);
    // The palette's cells are tool buttons inside the menu and not menu entries, so they are found
    // by object name. The number in the name is the image index that the note receives.
    QTest::mouseClick(palette->findChild<QToolButton *>(QStringLiteral("bullet5")), Qt::LeftButton);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the click ends the Insert menu too";
    EXPECT_EQ(bulletsOf(*rve()), std::vector<int> { 5 });
    EXPECT_EQ(settings.LastQuickBullet, 5);
    giveNoteTheKeys();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11);
    EXPECT_EQ(bulletsOf(*rve()), (std::vector<int> { 5, 5 }));

    // A default bullet stops the remembering: a picked cell goes in, F11 keeps the default.
    QMenu *defaults = openInsertPath(*window, { quickBullet, QStringLiteral("Set Default Graphic Bullet...") });
    ASSERT_NE(defaults, nullptr);
    // Choosing a default changes settings only and inserts nothing; the bullet 7 appears in the
    // note later, through F11.
    QTest::mouseClick(defaults->findChild<QToolButton *>(QStringLiteral("bullet7")), Qt::LeftButton);
    EXPECT_FALSE(settings.RememberLastGraphicBullet);
    EXPECT_EQ(settings.LastQuickBullet, 7);
    palette = openInsertPath(*window, { quickBullet });
    ASSERT_NE(palette, nullptr);
    QTest::mouseClick(palette->findChild<QToolButton *>(QStringLiteral("bullet2")), Qt::LeftButton);
    giveNoteTheKeys();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11);
    // In order: 5 clicked, 5 again by F11, 2 clicked while remembering was off, then 7 by F11. Had
    // the click on 2 been remembered, the last number would be 2.
    EXPECT_EQ(bulletsOf(*rve()), (std::vector<int> { 5, 5, 2, 7 }));
    palette = openInsertPath(*window, { quickBullet });
    ASSERT_NE(palette, nullptr);
    QAction *remember = nullptr;
    for (QAction *entry : palette->actions())
        if (entry->text() == QLatin1String("Always Remember Last Used"))
            remember = entry;
    ASSERT_NE(remember, nullptr);
    // The default chosen above switched remembering off, and the reopened palette has to show
    // that; the click then switches it back on.
    EXPECT_FALSE(remember->isChecked());
    QTest::mouseClick(palette, Qt::LeftButton, {}, palette->actionGeometry(remember).center());
    EXPECT_TRUE(settings.RememberLastGraphicBullet);

    // An entry of the date drop-down is inserted and becomes the format of Ctrl+F8.
    QMenu *dates = openInsertPath(*window, { action("qbaInsertDate")->text() });
    ASSERT_NE(dates, nullptr);
    ASSERT_GT(dates->actions().size(), 3);
    QAction *third = dates->actions().at(2);
    // The expected text is taken from the menu itself, before the click, so the test holds on any
    // day and for whatever format stands third.
    const QString shown = third->text();
    const QString before = rve()->richDocument().plainText();
    QTest::mouseClick(dates, Qt::LeftButton, {}, dates->actionGeometry(third).center());
    EXPECT_EQ(settings.LastDateFormatIndex, 2);
    EXPECT_EQ(rve()->richDocument().plainText(), before + shown);
}

TEST_F(InsertWindowTest, TheTimeDropDownShowsTheTimeInEachFormatAndItsChoiceStaysForShiftCtrlF8)
{
    // An afternoon hour with one-digit minutes and seconds tells the formats apart: 14 against 2,
    // and the zeros in 05 and 09. Made before the window, so that the menu texts and the
    // insertions all see the same moment.
    FakeClock clock(QDateTime(QDate(2024, 1, 15), QTime(14, 5, 9)));
    openNote("Alpha");
    rve()->moveCursor(QTextCursor::End);
    TProgramSettings &settings = window->programSettings();
    settings.LastTimeFormatIndex = 0;
    // Flattens the menu into strings, so that one comparison covers the order, the separator and
    // which entry is ticked.
    const auto entriesOf = [](const QMenu &menu) {
        QStringList entries;
        for (const QAction *entry : menu.actions())
            entries << (entry->isSeparator()
                    ? QStringLiteral("-")
                    : entry->text() + (entry->isChecked() ? QStringLiteral(" [x]") : QString()));
        return entries;
    };
    const QString before = rve()->richDocument().plainText();

    QMenu *times = openInsertPath(*window, { action("qbaInsertTime")->text() });
    ASSERT_NE(times, nullptr);
    EXPECT_EQ(entriesOf(*times),
        (QStringList { "14:05 [x]", "2:05 pm", "2:05 p", "14:05:09", "2:05:09 PM", "2:05:09 pm", "-", "Cancel" }));
    // Index 4 is "2:05:09 PM". Its neighbour at 5 differs only in the case of the letters, so the
    // text check below would notice a choice that is off by one.
    QAction *chosen = times->actions().at(4);
    QTest::mouseClick(times, Qt::LeftButton, {}, times->actionGeometry(chosen).center());
    EXPECT_EQ(settings.LastTimeFormatIndex, 4);
    EXPECT_EQ(rve()->richDocument().plainText(), before + QStringLiteral("2:05:09 PM"));

    // "Cancel" inserts nothing; the key inserts the time in the chosen format.
    times = openInsertPath(*window, { action("qbaInsertTime")->text() });
    ASSERT_NE(times, nullptr);
    // value() gives an empty string when the list is too short, so the check fails instead of
    // reading past the end.
    EXPECT_EQ(entriesOf(*times).value(4), QStringLiteral("2:05:09 PM [x]"));
    QTest::mouseClick(times, Qt::LeftButton, {}, times->actionGeometry(times->actions().last()).center());
    EXPECT_EQ(rve()->richDocument().plainText(), before + QStringLiteral("2:05:09 PM"));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    rve()->setFocus();
    window->updateActions();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8, Qt::ShiftModifier | Qt::ControlModifier);
    // The time stands there twice with nothing between: once from the click and once from the key.
    // "Cancel" added none.
    EXPECT_EQ(rve()->richDocument().plainText(), before + QStringLiteral("2:05:09 PM2:05:09 PM"));
}

// A note written elsewhere names its bullets' list otherwise; shown in the note, its bullet has the picture of that
// index all the same.
TEST_F(InsertWindowTest, ABulletOfAListOfAnotherNameShowsTheBulletPictureOfItsIndex)
{
    using namespace RvfFixture;
    // The same number is written out as "10" in the note's content below; the two have to be
    // changed together.
    constexpr int Index = 10;
    DataFileFixture::Document document = EditorFixture::everyKind();
    document.items[1].content = header("1 1 0 2") + normalTextStyle() + leftParaStyle() + line("-6 0 1") + text("")
        + text(QStringLiteral("ImageList2")) + line("10 -1") + line("0 0 0") + text("")
        + text(QStringLiteral(" Hello"));
    openWindow(writeDataFile(QStringLiteral("bullets.qbx"), document));
    window->activateWindow();
    focus(QStringLiteral("Alpha"));
    QCoreApplication::processEvents();
    ASSERT_EQ(bulletsOf(*rve()), std::vector<int> { Index });

    // The picture's most colourful pixel: the note shows that colour only where the bullet is drawn.
    const QImage bullet = NoteBullets::picture(Index);
    // White has saturation 0, so any coloured pixel replaces it. Pixels that are not fully opaque
    // are skipped, because they would mix with the paper when drawn and no longer show this
    // colour.
    QColor mark = Qt::white;
    for (int y = 0; y < bullet.height(); ++y)
        for (int x = 0; x < bullet.width(); ++x) {
            const QColor colour = bullet.pixelColor(x, y);
            if (colour.alpha() == 255 && colour.hsvSaturation() > mark.hsvSaturation())
                mark = colour;
        }
    // Makes sure the colour is strong enough not to be confused with the white, grey and black of
    // paper and text.
    ASSERT_GT(mark.hsvSaturation(), 100);
    const QImage shown = rve()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int marked = 0;
    // A pixel counts when its three channel differences add up to less than 30. For a mark of 200,
    // 30, 40, a pixel of 205, 25, 50 differs by 5 + 5 + 10 = 20 and counts, while plain white is
    // far off.
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QColor colour = shown.pixelColor(x, y);
            if (std::abs(colour.red() - mark.red()) + std::abs(colour.green() - mark.green())
                    + std::abs(colour.blue() - mark.blue())
                < 30)
                ++marked;
        }
    EXPECT_GT(marked, 0) << "the bullet is drawn in the note";
}
