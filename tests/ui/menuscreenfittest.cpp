// A menu longer than the screen, worked with the keys while one of its entries changes (as the window's update pass
// changes entries while a menu shows): it stays within the screen and scrolls to the entry the keys reach.
#include "ui/tbxzarngraytheme.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

TEST(MenuScreenFit, ALongMenuChangedWhileItShowsStaysOnTheScreenAndScrollsToTheEntryTheKeysReach)
{
    TTBXZarnGrayTheme theme;
    QMenu menu;
    menu.setStyle(&theme);
    for (int entry = 0; entry < 120; ++entry)
        menu.addAction(QStringLiteral("Entry %1").arg(entry));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    menu.popup(screen.topLeft());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    ASSERT_GT(menu.sizeHint().height(), screen.height()) << "the menu must be longer than the screen";
    // The menu is no taller than the screen, so that it scrolls.
    const auto fitsTheScreen = [&menu, screen] { return menu.height() <= screen.height(); };
    ASSERT_TRUE(fitsTheScreen()) << menu.height();

    menu.actions().at(7)->setEnabled(false);
    QCoreApplication::processEvents();
    EXPECT_TRUE(fitsTheScreen()) << "the menu grew past the screen to " << menu.height();

    QTest::keyClick(&menu, Qt::Key_Down);
    ASSERT_EQ(menu.activeAction(), menu.actions().first());
    QTest::keyClick(&menu, Qt::Key_Up);
    ASSERT_EQ(menu.activeAction(), menu.actions().last()) << "Up wraps round to the last entry";
    QCoreApplication::processEvents();
    EXPECT_TRUE(menu.rect().contains(menu.actionGeometry(menu.actions().last())))
        << "the last entry lies out of sight at " << menu.actionGeometry(menu.actions().last()).bottom();
    EXPECT_TRUE(fitsTheScreen());
    menu.close();
}
