// Working the real editor window as a user does: a menu opened with a click on its title on the menu bar and its
// entry chosen with the arrow keys and Return, and the next modal dialog worked by a step once it is up.
#pragma once

#include "ui/tedynamess.h"
#include "ui/zarnbutton.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QContextMenuEvent>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace WindowDriving {

inline QAction *entryCaptioned(const QList<QAction *> &entries, const QString &caption)
{
    for (QAction *entry : entries)
        if (entry->text() == caption || QString(entry->text()).remove(QLatin1Char('&')) == caption)
            return entry;
    return nullptr;
}

// Presses Down on the open menu until the entry is its active one, and tells whether it got there. Disabled
// entries stop the keys as enabled ones do, and the keys wrap round from the last entry to the first: twice round
// the menu reaches any entry, whichever was active before.
inline bool keysReach(QMenu &menu, const QAction *entry)
{
    const qsizetype mostPresses = 2 * menu.actions().size() + 2;
    for (qsizetype press = 0; entry && press < mostPresses && menu.activeAction() != entry; ++press)
        QTest::keyClick(&menu, Qt::Key_Down);
    return entry && menu.activeAction() == entry;
}

enum class MenuWay { Keys, Mouse };

// The part of a menu taller than the screen where its entries show: between the scroll button at its top, shown
// once the menu has scrolled down, and the one at its bottom, shown while entries lie below.
inline QRect menuEntriesShown(const QMenu &menu)
{
    const int frame = menu.style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, &menu);
    const int button = menu.style()->pixelMetric(QStyle::PM_MenuScrollerHeight, nullptr, &menu);
    QAction *first = nullptr, *last = nullptr;
    for (QAction *entry : menu.actions())
        if (entry->isVisible()) {
            first = first ? first : entry;
            last = entry;
        }
    QRect shown = menu.rect();
    if (first && menu.actionGeometry(first).top() < frame)
        shown.setTop(frame + button);
    if (last && menu.actionGeometry(last).bottom() >= menu.height() - frame)
        shown.setBottom(menu.height() - frame - button - 1);
    return shown;
}

// The lower scroll button of a menu taller than the screen, or the upper one.
inline QRect menuScrollButton(const QMenu &menu, bool lower)
{
    const int frame = menu.style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, &menu);
    const int button = menu.style()->pixelMetric(QStyle::PM_MenuScrollerHeight, nullptr, &menu);
    const int top = lower ? menu.height() - frame - button : frame;
    return QRect(frame, top, menu.width() - 2 * frame, button);
}

// Brings the entry of a menu taller than the screen into view as a user does: the pointer rests on the scroll
// button towards it while the menu scrolls, until the entry shows whole. False (with a failure noted) when it does
// not come into view.
[[nodiscard]] inline bool scrollMenuTo(QMenu &menu, QAction &entry)
{
    const auto shows = [&menu, &entry] { return menuEntriesShown(menu).contains(menu.actionGeometry(&entry)); };
    for (int turn = 0; turn < 2 && !shows(); ++turn) {
        const bool below = menu.actionGeometry(&entry).top() >= menuEntriesShown(menu).top();
        QTest::mouseMove(&menu, menuScrollButton(menu, below).center());
        if (QTest::qWaitFor(shows, 5000))
            return true;
    }
    if (shows())
        return true;
    ADD_FAILURE() << "the menu does not scroll to " << entry.text().toStdString();
    return false;
}

// Clicks the menu's title on the menu bar (the window's own, or one a panel shows), then goes to the entry of each
// caption in turn: with the keys, Down to the entry, Right to open a submenu and Return to choose the last entry;
// with the mouse, the pointer over a submenu's entry and a click on the last entry (a menu taller than the screen
// scrolled first with its scroll buttons). A dialog the entry opens runs its own loop inside that key or click; false
// (with a failure noted) when an entry could not be reached.
[[nodiscard]] inline bool chooseFromMenuBar(QMenuBar &menuBar, const QStringList &captions, MenuWay way = MenuWay::Keys)
{
    QWidget &window = *menuBar.window();
    QApplication::setActiveWindow(&window);
    QCoreApplication::processEvents();
    QMenuBar *bar = &menuBar;
    if (!bar->isVisible()) {
        ADD_FAILURE() << "the menu bar " << bar->objectName().toStdString() << " is hidden";
        return false;
    }
    QAction *title = entryCaptioned(bar->actions(), captions.value(0));
    if (!title || !title->menu()) {
        ADD_FAILURE() << "no menu " << captions.value(0).toStdString();
        return false;
    }
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
    QMenu *menu = title->menu();
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000)) {
        ADD_FAILURE() << "the menu " << captions[0].toStdString() << " did not open";
        return false;
    }
    for (qsizetype at = 1; at < captions.size(); ++at) {
        QAction *entry = entryCaptioned(menu->actions(), captions[at]);
        if (!entry || !entry->isVisible() || !entry->isEnabled()) {
            ADD_FAILURE() << "no enabled entry " << captions[at].toStdString();
            menu->close();
            return false;
        }
        const bool last = at + 1 == captions.size();
        if (way == MenuWay::Keys) {
            if (!keysReach(*menu, entry)) {
                ADD_FAILURE() << "the keys do not reach " << captions[at].toStdString();
                menu->close();
                return false;
            }
            QTest::keyClick(menu, last ? Qt::Key_Return : Qt::Key_Right);
        } else {
            if (!scrollMenuTo(*menu, *entry)) {
                menu->close();
                return false;
            }
            const QPoint middle = menu->actionGeometry(entry).center();
            QTest::mouseMove(menu, middle);
            if (last)
                QTest::mouseClick(menu, Qt::LeftButton, {}, middle);
        }
        if (!last) {
            QMenu *submenu = entry->menu();
            if (!submenu || !QTest::qWaitFor([submenu] { return submenu->isVisible(); }, 2000)) {
                ADD_FAILURE() << "the submenu " << captions[at].toStdString() << " did not open";
                menu->close();
                return false;
            }
            menu = submenu;
        }
    }
    QCoreApplication::processEvents();
    // The window system gives the window back its activation, and so its focused widget the keys, once the menus
    // have closed (a dialog the entry opened has closed by then too).
    if (QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, 2000)
        && !QApplication::activeModalWidget())
        QApplication::setActiveWindow(&window);
    QCoreApplication::processEvents();
    return true;
}

// The same through the window's own menu bar.
[[nodiscard]] inline bool chooseFromMenu(QMainWindow &window, const QStringList &captions, MenuWay way = MenuWay::Keys)
{
    return chooseFromMenuBar(*window.menuBar(), captions, way);
}

// The captions from the menu's title down to the command's entry, through the submenus shown; empty when the menu
// does not show it.
inline QStringList captionsTo(QMenu &menu, const QAction &command)
{
    for (QAction *entry : menu.actions()) {
        if (!entry->isVisible())
            continue;
        if (entry == &command)
            return { entry->text() };
        if (entry->menu() && entry->menu() != &menu)
            if (QStringList below = captionsTo(*entry->menu(), command); !below.isEmpty())
                return QStringList { entry->text() } + below;
    }
    return {};
}

// The path from the window's menu bar to the command: the shown menu's title, the submenus' captions and the
// entry's.
inline QStringList menuPathTo(QMainWindow &window, const QAction &command)
{
    for (QAction *title : window.menuBar()->actions())
        if (title->menu() && title->isVisible())
            if (QStringList below = captionsTo(*title->menu(), command); !below.isEmpty())
                return QStringList { title->text() } + below;
    return {};
}

// Chooses the command as a user reaches it: through the entry of the menu bar's menu that holds it, or else with a
// click on its button of a shown tool bar. False (with a failure noted) when neither offers it enabled.
[[nodiscard]] inline bool chooseCommand(QMainWindow &window, QAction &command, MenuWay way = MenuWay::Keys)
{
    QCoreApplication::processEvents();
    if (const QStringList path = menuPathTo(window, command); !path.isEmpty())
        return chooseFromMenu(window, path, way);
    for (QToolBar *bar : window.findChildren<QToolBar *>()) {
        QWidget *button = bar->isVisible() ? bar->widgetForAction(&command) : nullptr;
        if (!button || !button->isVisible())
            continue;
        if (!button->isEnabled()) {
            ADD_FAILURE() << "the button " << command.text().toStdString() << " is disabled";
            return false;
        }
        QApplication::setActiveWindow(&window);
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
        return true;
    }
    ADD_FAILURE() << "no menu or shown tool bar offers " << command.text().toStdString();
    return false;
}

// Runs the step once a modal dialog of that class is the active modal widget (polled by a timer, so that it also
// finds a dialog opened inside a key or click). A dialog that does not come up is a failure; whatever modal dialog
// is up then is rejected so that the test does not hang.
template <typename Dialog> void whenModal(std::function<void(Dialog &)> step, int timeoutMs = 10000)
{
    auto *poll = new QTimer(qApp);
    poll->setObjectName(QStringLiteral("WindowDriving.step"));
    poll->setProperty("waitsFor", QString::fromLatin1(Dialog::staticMetaObject.className()));
    auto deadline = std::make_shared<QDeadlineTimer>(timeoutMs);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, step, deadline] {
        if (auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            // The dialog lays itself out once its loop runs.
            QTest::qWait(30);
            step(*dialog);
            return;
        }
        if (deadline->hasExpired()) {
            poll->stop();
            poll->deleteLater();
            ADD_FAILURE() << "no " << Dialog::staticMetaObject.className() << " came up";
            if (auto *other = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                other->reject();
        }
    });
    poll->start();
}

// Runs the step on the next pop-up menu once it is up, for a menu that holds more than entries (a palette of
// colour cells).
inline void whenPopup(std::function<void(QMenu &)> step)
{
    auto *poll = new QTimer(qApp);
    poll->setObjectName(QStringLiteral("WindowDriving.step"));
    poll->setProperty("waitsFor", QStringLiteral("a pop-up menu"));
    auto deadline = std::make_shared<QDeadlineTimer>(10000);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, step, deadline] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu && !deadline->hasExpired())
            return;
        poll->stop();
        poll->deleteLater();
        if (!menu) {
            ADD_FAILURE() << "no pop-up menu came up";
            return;
        }
        QTest::qWait(30);
        step(*menu);
    });
    poll->start();
}

// Chooses the entry in the next pop-up menu (the menu of a button, or a context menu) once it is up: with the Down
// key to each caption's entry, Right to open a submenu and Return on the last one.
inline void chooseInNextPopup(const QStringList &captions)
{
    whenPopup([captions](QMenu &first) {
        QMenu *menu = &first;
        for (qsizetype at = 0; at < captions.size(); ++at) {
            QAction *entry = entryCaptioned(menu->actions(), captions[at]);
            if (!keysReach(*menu, entry)) {
                ADD_FAILURE() << "the keys do not reach " << captions[at].toStdString();
                menu->close();
                return;
            }
            const bool last = at + 1 == captions.size();
            QTest::keyClick(menu, last ? Qt::Key_Return : Qt::Key_Right);
            if (last)
                return;
            QMenu *submenu = entry->menu();
            if (!submenu || !QTest::qWaitFor([submenu] { return submenu->isVisible(); }, 2000)) {
                ADD_FAILURE() << "the submenu " << captions[at].toStdString() << " did not open";
                menu->close();
                return;
            }
            menu = submenu;
        }
    });
}

inline void chooseInNextPopup(const QString &caption)
{
    chooseInNextPopup(QStringList { caption });
}

// Clicks the tool button whose menu pops up at once and chooses the entry of each caption in it with the keys;
// false (with a failure noted) when the button is out of sight or disabled.
[[nodiscard]] inline bool chooseFromButtonMenu(QToolButton &button, const QStringList &captions)
{
    if (!button.isVisible() || !button.isEnabled() || !button.menu()) {
        ADD_FAILURE() << "the button " << button.objectName().toStdString() << " offers no menu";
        return false;
    }
    chooseInNextPopup(captions);
    QApplication::setActiveWindow(button.window());
    QTest::mouseClick(&button, Qt::LeftButton);
    QCoreApplication::processEvents();
    return true;
}

// Types the name into the file dialog's name box, closes the completion list that typing opens (with Esc on it)
// and clicks the dialog's Save or Open button.
inline void typeFileNameAndAccept(QFileDialog &dialog, const QString &fileName)
{
    auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    auto *buttons = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    if (!name || !buttons) {
        ADD_FAILURE() << "the file dialog lacks its name box or buttons";
        dialog.reject();
        return;
    }
    // The dialog lays itself out and lists its folder once its loop runs.
    QTest::qWait(200);
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, fileName);
    QTest::qWait(50);
    if (QWidget *completions = QApplication::activePopupWidget())
        QTest::keyClick(completions, Qt::Key_Escape);
    QAbstractButton *accept = buttons->button(QDialogButtonBox::Save);
    if (!accept)
        accept = buttons->button(QDialogButtonBox::Open);
    QTest::mouseClick(accept, Qt::LeftButton);
}

// Types the colour's HTML name ("#rrggbb") into the colour dialog's name box and presses Return there, which the
// dialog takes as its OK.
inline void typeColourAndPressReturn(QColorDialog &dialog, const QString &htmlName)
{
    QLineEdit *name = nullptr;
    for (QLineEdit *edit : dialog.findChildren<QLineEdit *>())
        if (edit->isVisible() && edit->text().startsWith(QLatin1Char('#')))
            name = edit;
    if (!name) {
        ADD_FAILURE() << "the colour dialog lacks its name box";
        dialog.reject();
        return;
    }
    QTest::mouseClick(name, Qt::LeftButton);
    name->selectAll();
    QTest::keyClicks(name, htmlName);
    QTest::keyClick(name, Qt::Key_Return);
}

// Every step still waiting for its dialog is a failure of the test that armed it; it is dropped, so that it cannot
// answer a dialog of the next test.
inline void dropWaitingSteps()
{
    for (QTimer *poll : qApp->findChildren<QTimer *>(QStringLiteral("WindowDriving.step"), Qt::FindDirectChildrenOnly))
        if (poll->isActive()) {
            ADD_FAILURE() << "a step waited in vain for " << poll->property("waitsFor").toString().toStdString();
            poll->stop();
            poll->deleteLater();
        }
}

// The program's next message box: its text (and its window caption) noted, then its button of that caption clicked
// with the mouse.
inline void answerBox(const QString &caption, QString *text = nullptr, QString *boxCaption = nullptr)
{
    whenModal<TteDynaMess>([caption, text, boxCaption](TteDynaMess &box) {
        if (text)
            *text = box.MessageLabel->text();
        if (boxCaption)
            *boxCaption = box.windowTitle();
        for (TzarnButton *button : { box.Button2, box.MMButton1, box.Button3 })
            if (button->isVisible() && button->text() == caption) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        ADD_FAILURE() << "the box has no button " << caption.toStdString();
        box.reject();
    });
}

// A right click at the point of the widget as the window system delivers it: the button pressed and released, then
// the context-menu event there. A menu the widget opens modally runs its loop inside the event.
inline void rightClick(QWidget &widget, QPoint at)
{
    QTest::mouseClick(&widget, Qt::RightButton, {}, at);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget.mapToGlobal(at));
    QCoreApplication::sendEvent(&widget, &event);
}

// The push button of the dialog that shows this caption.
template <typename Button = QAbstractButton> Button *buttonCaptioned(QWidget &dialog, const QString &caption)
{
    for (Button *button : dialog.findChildren<Button *>())
        if (button->text() == caption && button->isVisible())
            return button;
    ADD_FAILURE() << "no button " << caption.toStdString();
    return nullptr;
}

} // namespace WindowDriving
