// A reader window over a book file written by the fixture writers, with scripted prompts, for window tests.
#pragma once

#include "platform/richtext/richview.h"
#include "reader/contentsmodel.h"
#include "reader/mainreaderform.h"
#include "scriptedreaderprompts.h"
#include "support/datafilefixtures.h"
#include "support/eventwaiting.h"
#include "userinput.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTreeView>
#include <QWindow>
#include <gtest/gtest.h>

class ReaderWindowFixture : public ::testing::Test
{
protected:
    // What stands for the reader's program file: the header of a 64-bit ELF image of nothing but that header.
    inline static const QByteArray ProgramBytes = QByteArray("\x7F"
                                                             "ELF\x02\x01\x01",
                                                      7)
        + QByteArray(57, '\0');

    QTemporaryDir folder;
    ScriptedReaderPrompts *prompts = nullptr;
    // The reader's settings and bookmarks of each test live in a data folder of its own.
    QTemporaryDir dataHome;
    QByteArray previousDataHome = qgetenv("XDG_DATA_HOME");

    void SetUp() override { qputenv("XDG_DATA_HOME", dataHome.path().toUtf8()); }
    void TearDown() override { qputenv("XDG_DATA_HOME", previousDataHome); }

    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QString plainProgram() { return writeFile(QStringLiteral("qbreader"), ProgramBytes); }

    std::unique_ptr<TMainReaderForm> makeWindow(
        const QStringList &arguments, const QString &program, std::deque<std::optional<QString>> passwords = {})
    {
        auto scripted = std::make_unique<ScriptedReaderPrompts>();
        scripted->passwords = std::move(passwords);
        prompts = scripted.get();
        return std::make_unique<TMainReaderForm>(arguments, program, std::move(scripted));
    }

    // A plain reader's window that opened the book as its first parameter.
    std::unique_ptr<TMainReaderForm> openBook(const DataFileFixture::Document &book, const char *version = "4.0",
        std::deque<std::optional<QString>> passwords = {})
    {
        const QString path = writeFile(QStringLiteral("book.qbe"), DataFileFixture::dataFile(version, book));
        return makeWindow({ path }, plainProgram(), std::move(passwords));
    }

    // Shows the window, makes it the active one (which takes the keys) and lets its deferred start run, which
    // tells what went wrong while it was made once the window is on the screen.
    static void showStarted(TMainReaderForm &window)
    {
        window.show();
        window.activateWindow();
        EXPECT_TRUE(processEventsUntil([&] { return QApplication::activeWindow() == &window; }, 3000));
        EXPECT_TRUE(processEventsUntil([&] { return window.windowHandle()->isExposed(); }, 3000));
        EXPECT_TRUE(processEventsUntil([&] { return !window.holdsStartMessages(); }, 3000));
        QApplication::processEvents();
    }

    // A command chosen with the mouse from a menu of the menu bar.
    static void chooseFromMenuBar(TMainReaderForm &window, const QString &menuTitle, QAction *command)
    {
        ASSERT_TRUE(window.isVisible()) << "menus open from a window on the screen";
        QMenuBar *bar = window.tbMainMenu;
        QAction *menuItem = nullptr;
        for (QAction *each : bar->actions())
            if (each->text() == menuTitle)
                menuItem = each;
        ASSERT_TRUE(menuItem && menuItem->menu()) << menuTitle.toStdString();
        UserInput::leftClick(bar, bar->actionGeometry(menuItem).center());
        QMenu *menu = menuItem->menu();
        ASSERT_TRUE(processEventsUntil([&] { return menu->isVisible(); }, 3000));
        UserInput::leftClick(menu, menu->actionGeometry(command).center());
        EXPECT_FALSE(menu->isVisible());
        // The window system gives the window back the keys once the menu is gone; the offscreen one does not.
        if (!window.isVisible())
            return;
        window.activateWindow();
        EXPECT_TRUE(processEventsUntil([&] { return QApplication::activeWindow() == &window; }, 3000));
    }
    // An item chosen with the mouse from the pop-up menu of a right click on the note page.
    static void chooseFromPagePopupMenu(TMainReaderForm &window, const QString &caption)
    {
        QWidget *page = window.rv->viewport();
        const QPoint at(20, 20);
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, page->mapToGlobal(at));
        QApplication::sendEvent(page, &rightClick);
        QMenu *menu = window.PagePopupMenu;
        ASSERT_TRUE(processEventsUntil([&] { return menu->isVisible(); }, 3000));
        QAction *item = nullptr;
        for (QAction *each : menu->actions())
            if (each->text() == caption)
                item = each;
        ASSERT_TRUE(item && item->isVisible()) << caption.toStdString();
        UserInput::leftClick(menu, menu->actionGeometry(item).center());
        EXPECT_FALSE(menu->isVisible());
    }
    // "&Open an Existing File..." chosen with the mouse from the "&File" menu.
    static void chooseOpenFromFileMenu(TMainReaderForm &window)
    {
        chooseFromMenuBar(window, QStringLiteral("&File"), window.actOpen);
    }

    static void focusItem(TMainReaderForm &window, int32_t id)
    {
        TOutlineNode *node = nullptr;
        const_cast<TOutlineNode &>(window.Book.document.root()).forEachDescendant([&](TOutlineNode &each, int32_t) {
            if (!node && each.item.Id == id)
                node = &each;
        });
        ASSERT_TRUE(node) << "no item " << id;
        window.vst->selectionModel()->setCurrentIndex(
            window.contentsModel().indexOf(node), QItemSelectionModel::ClearAndSelect);
    }
};
