// A shown editor window of an application controller that asks with its own dialogs (no scripted prompts): the
// tests choose commands with the mouse from the menu bar and work the modal dialogs that open with the mouse and
// the keyboard.
#pragma once

#include "support/eventwaiting.h"
#include "toolstestwindow.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

class RealDialogsWindowTest : public ToolsWindowTest
{
protected:
    // The document with every kind of item in a window that asks through its own dialogs; "Beta" is shown. The
    // settings store can be filled before the window reads it.
    TMainEditor &openRealWindow(const std::function<void(Registry &)> &beforeWindow = {})
    {
        startController();
        if (beforeWindow)
            beforeWindow(*registry);
        const QString fileName = writeDataFile(QStringLiteral("tools.qbx"), EditorFixture::everyKind());
        window = std::make_unique<TMainEditor>(settings, nullptr, controller.get());
        window->show();
        window->activateWindow();
        processEventsUntil([this] { return QGuiApplication::focusWindow() == window->windowHandle(); }, 3000);
        EXPECT_TRUE(window->OpenFile(fileName));
        window->setOpenFilename(fileName);
        settle();
        return *window;
    }

    static QAction *entryOf(const QList<QAction *> &entries, const QString &text)
    {
        for (QAction *entry : entries)
            if (entry->text() == text && entry->isVisible())
                return entry;
        return nullptr;
    }

    // Clicks the menu bar's title, then each submenu entry of the path, with the mouse; the last menu opened.
    QMenu *openMenuPath(const QStringList &menus)
    {
        window->updateActions();
        QMenuBar &bar = *window->menuBar();
        QAction *title = entryOf(bar.actions(), menus.value(0));
        if (!title || !title->menu()) {
            ADD_FAILURE() << "no menu " << menus.value(0).toStdString();
            return nullptr;
        }
        QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.actionGeometry(title).center());
        QMenu *menu = title->menu();
        if (!processEventsUntil([menu] { return menu->isVisible(); }, 3000)) {
            ADD_FAILURE() << "the menu does not open";
            return nullptr;
        }
        for (const QString &submenu : menus.mid(1)) {
            QAction *entry = entryOf(menu->actions(), submenu);
            if (!entry || !entry->menu()) {
                ADD_FAILURE() << "no submenu " << submenu.toStdString();
                return nullptr;
            }
            QTest::mouseMove(menu, menu->actionGeometry(entry).center());
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
            if (!processEventsUntil([entry] { return entry->menu()->isVisible(); }, 3000)) {
                ADD_FAILURE() << "the submenu does not open: " << submenu.toStdString();
                return nullptr;
            }
            menu = entry->menu();
        }
        return menu;
    }

    // Clicks the entry of an open menu with the mouse.
    static void clickEntry(QMenu &menu, QAction *command)
    {
        ASSERT_NE(command, nullptr);
        ASSERT_TRUE(menu.actions().contains(command)) << command->text().toStdString();
        ASSERT_TRUE(command->isEnabled()) << command->text().toStdString();
        const QRect place = menu.actionGeometry(command);
        ASSERT_FALSE(place.isEmpty()) << command->text().toStdString();
        QTest::mouseMove(&menu, place.center());
        QTest::mouseClick(&menu, Qt::LeftButton, {}, place.center());
        QCoreApplication::processEvents();
    }

    // Chooses the command from the menu path with the mouse. A dialog that the command opens runs inside the last
    // click: give it its steps (whenModal) before.
    void chooseFromMenu(const QStringList &menus, QAction &command)
    {
        if (QMenu *menu = openMenuPath(menus))
            clickEntry(*menu, &command);
    }
    void chooseFromMenu(const QStringList &menus, const char *command) { chooseFromMenu(menus, action(command)); }
    // The entry named by its text, as the menu shows it once open.
    void chooseFromMenu(const QStringList &menus, const QString &entryText)
    {
        if (QMenu *menu = openMenuPath(menus))
            clickEntry(*menu, entryOf(menu->actions(), entryText));
    }

    // Types the file name into the file dialog's name box and clicks its Open or Save button.
    static void typeFileName(QFileDialog &dialog, const QString &fileName)
    {
        auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        auto *buttons = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        if (!name || !buttons) {
            ADD_FAILURE() << "the file dialog has no name box";
            dialog.reject();
            return;
        }
        name->setFocus();
        QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(name, fileName);
        QAbstractButton *accept = buttons->button(QDialogButtonBox::Open);
        if (!accept)
            accept = buttons->button(QDialogButtonBox::Save);
        QTest::mouseClick(accept, Qt::LeftButton, {}, accept->rect().center());
        if (dialog.isVisible()) {
            ADD_FAILURE() << "the file dialog did not take " << fileName.toStdString();
            dialog.reject();
        }
    }

    // Runs the step on the next modal dialog of the class as soon as it is up (it may open later than the click);
    // the step answers it with the mouse or the keyboard. A dialog that never comes fails the test.
    template <typename Dialog> void whenModal(std::function<void(Dialog &)> step, int timeoutMs = 5000)
    {
        auto *poll = new QTimer(&m_polls);
        auto waited = std::make_shared<int>(0);
        poll->setInterval(10);
        QObject::connect(poll, &QTimer::timeout, poll, [poll, waited, step, timeoutMs] {
            if (auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget())) {
                poll->stop();
                poll->deleteLater();
                step(*dialog);
                return;
            }
            if ((*waited += 10) > timeoutMs) {
                poll->stop();
                poll->deleteLater();
                ADD_FAILURE() << "no " << Dialog::staticMetaObject.className() << " came up";
            }
        });
        poll->start();
    }

private:
    // The waits of a test end with it.
    QObject m_polls;
};
