// The window's smaller handlers: the help command, the toolbars' "Hide this toolbar" and the "Show Toolbars..."
// list of the View menu, and the font-name box's entries.
#include "../editortesthelpers.h"
#include "../windowdriving.h"
#include "editor/format/fontboxes.h"
#include "editor/window/windowframe.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionToolBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <cstdlib>
#include <deque>

namespace {

class HandlersWindow : public EditorWindowTest
{
protected:
    QMenu *showToolbarsMenu() const
    {
        return window->frame().menu(QStringLiteral("&View"))->findChild<QMenu *>(QStringLiteral("sbmiShowToolbars"));
    }
    QStringList itemTexts(const QMenu &menu) const
    {
        QStringList texts;
        for (const QAction *item : menu.actions())
            texts.append(item->isSeparator() ? QStringLiteral("-") : item->text());
        return texts;
    }
};

TEST_F(HandlersWindow, HelpOpensTheHelpFileAtItsFirstPageOnF1)
{
    showWindow();
    QAction *help = window->action(QStringLiteral("qbaHelp"));
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->shortcut(), QKeySequence(Qt::Key_F1));
    trigger("qbaHelp");
    EXPECT_EQ(prompts.helpTopics, std::vector<QString>({ QString() }));
}

TEST_F(HandlersWindow, ShowToolbarsListsTheToolbarsTheUserShowsAndHides)
{
    showWindow();
    QMenu *menu = showToolbarsMenu();
    ASSERT_NE(menu, nullptr);
    emit menu->aboutToShow();
    const QStringList withAutoHide = itemTexts(*menu);
    EXPECT_EQ(withAutoHide.first(), QStringLiteral("Auto Hide Toolbars"));
    EXPECT_EQ(withAutoHide.last(), QStringLiteral("Cancel"));
    EXPECT_TRUE(withAutoHide.contains(QStringLiteral("Main")));
    EXPECT_FALSE(withAutoHide.contains(QStringLiteral("Table Tools")));
    window->settings().AutoHideToolbars = false;
    emit menu->aboutToShow();
    EXPECT_TRUE(itemTexts(*menu).contains(QStringLiteral("Table Tools")));
}

// The View menu opened with a click on its title, "Show Toolbars..." reached with the arrow keys and opened with
// Right: the entries it shows then, before Escape closes both menus.
QStringList shownToolbarsList(QMainWindow &window)
{
    QStringList entries;
    QMenuBar *bar = window.menuBar();
    QAction *title = WindowDriving::entryCaptioned(bar->actions(), QStringLiteral("View"));
    if (!title || !title->menu()) {
        ADD_FAILURE() << "no View menu";
        return entries;
    }
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
    QMenu *view = title->menu();
    EXPECT_TRUE(QTest::qWaitFor([view] { return view->isVisible(); }, 2000));
    QAction *showToolbars = WindowDriving::entryCaptioned(view->actions(), QStringLiteral("Show Toolbars..."));
    if (!WindowDriving::keysReach(*view, showToolbars)) {
        ADD_FAILURE() << "the keys do not reach Show Toolbars...";
        view->close();
        return entries;
    }
    QTest::keyClick(view, Qt::Key_Right);
    QMenu *list = showToolbars->menu();
    EXPECT_TRUE(QTest::qWaitFor([list] { return list->isVisible(); }, 2000));
    for (const QAction *entry : list->actions())
        entries << (entry->isSeparator() ? QStringLiteral("-")
                                         : entry->text() + (entry->isChecked() ? QStringLiteral(" [x]") : QString()));
    QTest::keyClick(list, Qt::Key_Escape);
    QTest::keyClick(view, Qt::Key_Escape);
    return entries;
}

TEST_F(HandlersWindow, ShowToolbarsOpenedFromTheViewMenuListsTheToolbarsAndSwitchesThem)
{
    showWindow();
    window->activateWindow();
    QToolBar *main = window->frame().toolBar(QStringLiteral("tbMain"));
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(main->isVisible());
    const QString mainTitle = main->windowTitle();

    // Under Auto-Hide the toolbars that follow the shown item are not offered.
    const QStringList withAutoHide = shownToolbarsList(*window);
    ASSERT_FALSE(withAutoHide.isEmpty());
    EXPECT_EQ(withAutoHide.first(), QStringLiteral("Auto Hide Toolbars [x]"));
    EXPECT_EQ(withAutoHide.mid(withAutoHide.size() - 2), (QStringList { "-", "Cancel" }));
    EXPECT_TRUE(withAutoHide.contains(mainTitle + QStringLiteral(" [x]")));
    EXPECT_FALSE(withAutoHide.filter(QStringLiteral("Table Tools")).size());

    // Choosing a toolbar's entry hides it; the list then shows it unchecked, and choosing it again shows it.
    ASSERT_TRUE(WindowDriving::chooseFromMenu(*window, { QStringLiteral("View"), QStringLiteral("Show Toolbars..."),
        mainTitle }));
    EXPECT_TRUE(main->isHidden());
    EXPECT_TRUE(shownToolbarsList(*window).contains(mainTitle));
    ASSERT_TRUE(WindowDriving::chooseFromMenu(*window, { QStringLiteral("View"), QStringLiteral("Show Toolbars..."),
        mainTitle }));
    EXPECT_TRUE(main->isVisible());

    // "Auto Hide Toolbars" chosen in the list switches the setting off; then every toolbar is offered.
    ASSERT_TRUE(WindowDriving::chooseFromMenu(*window, { QStringLiteral("View"), QStringLiteral("Show Toolbars..."),
        QStringLiteral("Auto Hide Toolbars") }));
    EXPECT_FALSE(window->settings().AutoHideToolbars);
    const QStringList withoutAutoHide = shownToolbarsList(*window);
    EXPECT_EQ(withoutAutoHide.value(0), QStringLiteral("Auto Hide Toolbars"));
    EXPECT_EQ(withoutAutoHide.filter(QStringLiteral("Table Tools")).size(), 1);
}

// The point of the toolbar's handle, which only the toolbar itself covers.
QPoint handleOf(QToolBar &toolBar)
{
    QStyleOptionToolBar option;
    option.initFrom(&toolBar);
    option.features = QStyleOptionToolBar::Movable;
    option.state |= QStyle::State_Horizontal;
    return toolBar.style()->subElementRect(QStyle::SE_ToolBarHandle, &option, &toolBar).center();
}

// A right click on a toolbar pops up its menu; "Hide this toolbar" chosen there with the keys hides that toolbar,
// or, for a toolbar that follows the shown item while Auto-Hide is on, first asks to switch Auto-Hide off and keeps
// the toolbar unless the answer is "&Switch Off".
TEST_F(HandlersWindow, HideThisToolbarFromTheMenuOfARightClickOnTheToolbarHidesIt)
{
    // The caret in a table, so that Auto-Hide keeps the table toolbar shown.
    openWindow(writeDataFile(QStringLiteral("kinds.qbx"), EditorFixture::everyKind()));
    window->activateWindow();
    focus(QStringLiteral("Alpha"));
    window->notePage()->rve()->setFocus();
    prompts.tableSizes.push_back(TTableSize { 2, 2 });
    trigger("rvActionInsertTable1");
    QCoreApplication::processEvents();
    ASSERT_TRUE(window->settings().AutoHideToolbars);
    const struct
    {
        const char *toolBar;
        std::deque<ModalResult> answers;
        bool hidden;
        bool autoHideAfter;
    } cases[] = {
        { "tbMain", {}, true, true },
        { "tbTable", { mrNo }, false, true }, // "&Use Auto-Hide"
        { "tbTable", { mrYes }, true, false }, // "&Switch Off"
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.toolBar) + (c.answers.empty() ? "" : c.answers.front() == mrYes ? " yes" : " no"));
        QToolBar *toolBar = window->frame().toolBar(QString::fromLatin1(c.toolBar));
        ASSERT_NE(toolBar, nullptr);
        toolBar->show();
        QCoreApplication::processEvents();
        ASSERT_TRUE(toolBar->isVisible());
        prompts.answers = c.answers;
        const std::size_t asked = prompts.questions.size();
        QStringList offered;
        bool popped = false;
        QTimer::singleShot(0, [&] {
            if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                popped = true;
                for (const QAction *entry : menu->actions())
                    if (!entry->isSeparator())
                        offered << entry->text();
            }
        });
        WindowDriving::chooseInNextPopup(QStringLiteral("Hide this toolbar"));
        const QPoint at = toolBar->mapTo(window.get(), handleOf(*toolBar));
        QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, at);
        QCoreApplication::processEvents();
        EXPECT_TRUE(popped) << "the right click pops up the toolbar's menu";
        EXPECT_TRUE(offered.contains(QStringLiteral("Hide this toolbar"))) << offered.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(toolBar->isHidden(), c.hidden);
        EXPECT_EQ(prompts.questions.size() - asked, c.answers.size());
        EXPECT_EQ(window->settings().AutoHideToolbars, c.autoHideAfter);
    }
}

// Drags the toolbar by its handle far out of the window, so that it floats.
void dragOut(QToolBar &toolBar)
{
    const QPoint handle = handleOf(toolBar);
    const QPoint start = toolBar.mapToGlobal(handle);
    const QPoint end = toolBar.window()->geometry().bottomRight() + QPoint(200, 200);
    QTest::mousePress(&toolBar, Qt::LeftButton, {}, handle);
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(&toolBar, toolBar.mapFromGlobal(start + (end - start) * step / 10));
    QTest::mouseRelease(&toolBar, Qt::LeftButton, {}, toolBar.mapFromGlobal(end));
}

TEST_F(HandlersWindow, AFloatingContextToolbarClosedUnderAutoHideAsksFirst)
{
    const QString fileName = writeDataFile(QStringLiteral("kinds.qbx"), EditorFixture::everyKind());
    struct Case
    {
        const char *name;
        bool autoHide;
        std::deque<ModalResult> answers;
        bool closed;
        bool autoHideAfter;
    };
    const Case cases[] = {
        { "switched off", true, { mrYes }, true, false },
        { "kept auto-hide", true, { mrNo }, false, true },
        { "cancelled", true, { mrCancel }, false, true },
        { "no auto-hide: no question", false, {}, true, false },
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        settings.AutoHideToolbars = row.autoHide;
        openWindow(fileName);
        window->updateActions();
        QToolBar *insert = window->frame().toolBar(QStringLiteral("tbInsertTools"));
        ASSERT_TRUE(insert->isVisible()) << "a note is shown";
        dragOut(*insert);
        ASSERT_TRUE(insert->isFloating());
        prompts.answers = row.answers;
        prompts.questions.clear();
        QCloseEvent close;
        QCoreApplication::sendEvent(insert->windowHandle(), &close);
        EXPECT_EQ(insert->isHidden(), row.closed);
        EXPECT_EQ(prompts.questions.size(), row.answers.size());
        EXPECT_EQ(window->settings().AutoHideToolbars, row.autoHideAfter);
        window.reset();
    }
}

// The ink of a row of the list: the box around the pixels that differ from the row's background at its left by at
// least half as much as the strongest one.
QRect inkOf(const QImage &row)
{
    const QColor background = row.pixelColor(1, row.height() / 2);
    const auto difference = [&](int x, int y) {
        const QColor colour = row.pixelColor(x, y);
        return std::abs(colour.red() - background.red()) + std::abs(colour.green() - background.green())
            + std::abs(colour.blue() - background.blue());
    };
    int strongest = 0;
    for (int y = 0; y < row.height(); ++y)
        for (int x = 0; x < row.width(); ++x)
            strongest = std::max(strongest, difference(x, y));
    QRect ink;
    for (int y = 0; y < row.height(); ++y)
        for (int x = 0; x < row.width(); ++x)
            if (strongest > 0 && difference(x, y) * 2 >= strongest)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

int inkWidth(const QString &name, const QFont &font)
{
    return QFontMetrics(font).tightBoundingRect(name).width();
}

QFont faceAt12(const QString &family)
{
    QFont face(family);
    face.setPointSize(12);
    return face;
}

// The font-name list opened with a click on the box's arrow: each row is one and a half lines of the box's font
// high, and each name is drawn in its own face at 12 points (two faces of different widths compared).
TEST_F(HandlersWindow, TheFontListOpenedFromTheBoxShowsEachNameInItsOwnFaceOnRowsOneAndAHalfLinesHigh)
{
    openWindow(writeDataFile(QStringLiteral("kinds.qbx"), EditorFixture::everyKind()));
    window->activateWindow();
    focus(QStringLiteral("Alpha"));
    window->notePage()->rve()->setFocus();
    window->frame().toolBar(QStringLiteral("tbFontFormat"))->show();
    QCoreApplication::processEvents();
    window->updateActions();
    QComboBox &names = window->fontBoxes().lstFonts();
    ASSERT_TRUE(names.isVisible() && names.isEnabled());

    QStyleOptionComboBox option;
    option.initFrom(&names);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    const QRect arrow = names.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, &names);
    QTest::mouseClick(&names, Qt::LeftButton, {}, arrow.center());
    QAbstractItemView &list = *names.view();
    ASSERT_TRUE(QTest::qWaitFor([&list] { return list.isVisible(); }, 2000)) << "the list opened";

    EXPECT_TRUE(list.isEnabled()) << "the list takes the user's choice";
    const int rowHeight = QFontMetrics(list.font()).height() * 3 / 2;
    const QModelIndex top = list.indexAt(QPoint(2, 2));
    ASSERT_TRUE(top.isValid());
    for (int row = top.row(); row < top.row() + 5 && row < names.count(); ++row)
        EXPECT_EQ(list.visualRect(names.model()->index(row, 0)).height(), rowHeight) << row;

    // Two faces that draw Latin letters, whose names fit the list and whose inks tell both the faces and the sizes
    // apart.
    const int room = list.viewport()->width() - 20;
    QStringList faces;
    for (int row = 0; row < names.count(); ++row) {
        const QString name = names.itemText(row);
        if (QFontInfo(faceAt12(name)).family() == name && inkWidth(name, faceAt12(name)) <= room
            && QFontDatabase::writingSystems(name).contains(QFontDatabase::Latin))
            faces << name;
    }
    const auto tellsApart = [&list](const QString &name, const QString &other) {
        const int own = inkWidth(name, faceAt12(name));
        return std::abs(own - inkWidth(name, faceAt12(other))) > 8 && std::abs(own - inkWidth(name, list.font())) > 8;
    };
    QString first, second;
    for (qsizetype one = 0; one < faces.size() && first.isEmpty(); ++one)
        for (qsizetype two = one + 1; two < faces.size() && first.isEmpty(); ++two)
            if (tellsApart(faces[one], faces[two]) && tellsApart(faces[two], faces[one])) {
                first = faces[one];
                second = faces[two];
            }
    // A machine with the base fonts only has no two such faces: the rows' heights above are what it can show.
    if (first.isEmpty())
        GTEST_SKIP() << "no two faces told apart among " << faces.join(QLatin1Char('|')).toStdString() << " (room "
                     << room << ")";
    for (const QString &name : { first, second }) {
        SCOPED_TRACE(name.toStdString());
        const int own = inkWidth(name, faceAt12(name));
        const QModelIndex entry = names.model()->index(names.findText(name), 0);
        list.scrollTo(entry);
        QCoreApplication::processEvents();
        // The row over the list's base colour, which the pop-up's frame paints beneath the viewport.
        QImage row(list.visualRect(entry).size(), QImage::Format_RGB32);
        row.fill(list.palette().color(QPalette::Base));
        QPainter(&row).drawPixmap(0, 0, list.viewport()->grab(list.visualRect(entry)));
        const QRect ink = inkOf(row);
        EXPECT_LE(std::abs(ink.width() - own), 3) << "ink " << ink.width() << " against " << own;
    }
    QTest::keyClick(&list, Qt::Key_Escape);
}

} // namespace
