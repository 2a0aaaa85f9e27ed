// A dialog of the editor dragged by its title bar with the real pointer under a window manager: a drag that ends a
// few pixels from the work area's edge puts the dialog onto the edge; one that ends farther away stays where it ends.
// It needs an X display with a window manager and xdotool (the "X11" in its name selects it).
#include "../windowdriving.h"
#include "dialogs/exportform.h"
#include "dialogs/settingsform.h"
#include "editor/outline/outlinetreeview.h"
#include "themededitorwindow.h"
#include "titlebardrag.h"
#include "ui/windowmagnet.h"
#include "ui/winmagnetform.h"
#include "ui/zarnedit.h"

#include <QGuiApplication>
#include <QProcess>
#include <QRadioButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

class DialogSnapWindow : public ThemedEditorWindow
{
};

// The snapping settings as the user sets them: Ctrl+T, the "General" page clicked, the check box clicked to the state
// wanted, the distance typed over the old one, the desktop choice clicked, and "Apply" clicked.
void typeSnapSettings(TMainEditor &window, bool snap, const QString &distance, bool keepInside)
{
    bool shown = false;
    WindowDriving::whenModal<TSettingsForm>([&](TSettingsForm &form) {
        shown = true;
        const QList<QTreeWidgetItem *> general
            = form.tvPages->findItems(QStringLiteral("General"), Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(general.size(), 1);
        QTest::mouseClick(
            form.tvPages->viewport(), Qt::LeftButton, {}, form.tvPages->visualItemRect(general.front()).center());
        if (form.cbSnapToDesk->isChecked() != snap)
            QTest::mouseClick(form.cbSnapToDesk, Qt::LeftButton, {},
                QPoint(form.cbSnapToDesk->height() / 2, form.cbSnapToDesk->height() / 2));
        if (snap) {
            QTest::mouseClick(form.edThreshold, Qt::LeftButton);
            form.edThreshold->selectAll();
            QTest::keyClicks(form.edThreshold, distance);
        }
        QRadioButton *desktop = keepInside ? form.rbKeepInsideDesktop : form.rbAllowOutsideDesktop;
        QTest::mouseClick(desktop, Qt::LeftButton, {}, QPoint(desktop->height() / 2, desktop->height() / 2));
        EXPECT_TRUE(desktop->isChecked());
        QTest::mouseClick(form.btnApply, Qt::LeftButton);
    });
    window.activateWindow();
    QTest::qWaitForWindowActive(&window);
    window.vst()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::ControlModifier);
    EXPECT_TRUE(shown) << "Ctrl+T opens the settings dialog";
}

// The window dragged by its title bar so that its frame's left edge ends that far right of the work area's left edge;
// where the frame's left edge is then, counted from the work area's edge (nothing when the drag could not be made).
std::optional<int> dragTitleBarToGap(QWidget &window, const QRect &area, int gap, int expectedGap)
{
    const std::optional<QPoint> grab = titleBarGrip(window);
    if (!grab)
        return std::nullopt;
    const QRect frame = window.frameGeometry();
    const QPoint drop(grab->x() + (area.left() + gap - frame.left()), grab->y() + 40);
    if (!dragOnScreen(*grab, drop)) {
        ADD_FAILURE() << "xdotool failed";
        return std::nullopt;
    }
    QTest::qWaitFor([&] { return window.frameGeometry().left() - area.left() == expectedGap; }, 3000);
    QTest::qWait(WindowMagnet::SettleDelay * 3);
    return window.frameGeometry().left() - area.left();
}

// Runs xdotool with the arguments; false when it failed.
bool xdotool(const QStringList &arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

} // namespace

// What is typed and clicked in the settings dialog decides where the editor window ends when it is dragged near the
// work area's edge: within the typed distance it snaps onto the edge; with snapping switched off it stays; kept
// inside the desktop, a window dragged partly past the edge comes back onto it.
TEST_F(DialogSnapWindow, TheSnapSettingsOfTheSettingsDialogDecideWhereTheDraggedWindowEndsX11)
{
    if (const char *why = whyWindowsCannotBeDragged())
        GTEST_SKIP() << why;
    TMainEditor &window = start(0xE0D0C8);
    window.resize(800, 560);
    window.move(300, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const struct
    {
        const char *what;
        bool snap;
        const char *distance;
        int gap;
        int expectedGap;
        bool keepInside = false;
    } cases[] = {
        { "20 typed, dropped 15 pixels from the edge: snapped", true, "20", 15, 0 },
        { "20 typed, dropped 30 pixels away: left there", true, "20", 30, 30 },
        { "snapping off, dropped 5 pixels from the edge: left there", false, "20", 5, 5 },
        { "snapping off, dropped 60 pixels past the edge: left there", false, "20", -60, -60 },
        { "kept inside, dropped 60 pixels past the edge: brought back onto it", false, "20", -60, 0, true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        typeSnapSettings(window, c.snap, QString::fromLatin1(c.distance), c.keepInside);
        ASSERT_EQ(window.magnet().SnapToWorkArea, c.snap);
        ASSERT_EQ(window.magnet().KeepInsideWorkArea, c.keepInside);
        const std::optional<int> ended = dragTitleBarToGap(window, window.magnet().WorkArea, c.gap, c.expectedGap);
        ASSERT_TRUE(ended.has_value());
        EXPECT_EQ(*ended, c.expectedGap);
    }
}

TEST_F(DialogSnapWindow, TheAboutBoxDraggedByItsTitleBarSnapsOntoTheWorkAreaEdgeX11)
{
    if (const char *why = whyWindowsCannotBeDragged())
        GTEST_SKIP() << why;
    TMainEditor &window = start(0xE0D0C8);
    window.move(200, 150);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    struct Drop
    {
        const char *where;
        int gap; // from the work area's left edge to where the drag leaves the dialog's frame
        int expectedGap;
    };
    const Drop drops[] = { { "5 pixels from the edge: snapped", 5, 0 }, { "60 pixels away: left there", 60, 60 } };
    std::vector<std::pair<const char *, int>> ended;
    bool boxSeen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<TWinMagnetDialog *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || boxSeen)
            return;
        boxSeen = true;
        poll.stop();
        QTest::qWaitForWindowExposed(box);
        const QRect area = box->magnet().WorkArea;
        for (const Drop &drop : drops) {
            // Wait until the window manager has framed the box, then drag its caption.
            QTest::qWait(300);
            const QRect frame = box->frameGeometry();
            const int captionHeight = box->geometry().top() - frame.top();
            if (captionHeight <= 0) {
                ADD_FAILURE() << "the window manager shows no title bar";
                break;
            }
            const QPoint grab(frame.left() + frame.width() / 2, frame.top() + captionHeight / 2);
            const QPoint drop_(grab.x() + (area.left() + drop.gap - frame.left()), grab.y() + 40);
            if (!dragOnScreen(grab, drop_)) {
                ADD_FAILURE() << "xdotool failed";
                break;
            }
            QTest::qWaitFor(
                [box, &area, &drop] { return box->frameGeometry().left() - area.left() == drop.expectedGap; }, 3000);
            QTest::qWait(WindowMagnet::SettleDelay * 3);
            ended.emplace_back(drop.where, box->frameGeometry().left() - area.left());
        }
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box, Qt::Key_Escape);
        if (box->isVisible())
            box->reject();
    });
    poll.start(50);
    ASSERT_TRUE(
        WindowDriving::chooseFromMenu(window, { QStringLiteral("&Help"), QStringLiteral("About Quillbox Pro") }));
    poll.stop();
    ASSERT_TRUE(boxSeen) << "Help, About opens the about box";
    ASSERT_EQ(ended.size(), std::size(drops));
    for (std::size_t i = 0; i < ended.size(); ++i)
        EXPECT_EQ(ended[i].second, drops[i].expectedGap) << ended[i].first;
}

// The export dialog dragged by its title bar until most of it is past the screen's right edge, then closed with Esc:
// Ctrl+Shift+E opens it again wholly inside the work area.
TEST_F(DialogSnapWindow, TheExportDialogDraggedPartlyOffTheScreenOpensAgainWhollyInsideTheWorkAreaX11)
{
    if (const char *why = whyWindowsCannotBeDragged())
        GTEST_SKIP() << why;
    TMainEditor &window = startWith(0xE0D0C8, notes(3));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto openExport = [&window] {
        window.activateWindow();
        QTest::qWaitForWindowActive(&window);
        window.vst()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    };
    QRect area;
    QRect left;
    WindowDriving::whenModal<TExportForm>([&](TExportForm &form) {
        QTest::qWaitForWindowExposed(&form);
        QTest::qWait(300);
        area = form.magnet().WorkArea;
        const QRect frame = form.frameGeometry();
        const int captionHeight = form.geometry().top() - frame.top();
        ASSERT_GT(captionHeight, 0) << "the window manager shows no title bar";
        const QPoint grab(frame.left() + 40, frame.top() + captionHeight / 2);
        ASSERT_TRUE(dragOnScreen(grab, QPoint(area.right() - 20, grab.y() + 60)));
        QTest::qWaitFor([&] { return form.frameGeometry().left() > area.right() - 200; }, 3000);
        QTest::qWait(WindowMagnet::SettleDelay * 3);
        left = form.frameGeometry();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &form, Qt::Key_Escape);
    });
    openExport();
    ASSERT_FALSE(area.contains(left)) << "the drag left the dialog partly off the screen";
    QRect opened;
    WindowDriving::whenModal<TExportForm>([&](TExportForm &form) {
        QTest::qWaitForWindowExposed(&form);
        QTest::qWait(300);
        opened = form.frameGeometry();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &form, Qt::Key_Escape);
    });
    openExport();
    EXPECT_TRUE(area.contains(opened)) << opened.x() << "," << opened.y() << " " << opened.width() << "x"
                                       << opened.height();
}

// The editor window as it starts, with the snapping the settings give a new user (8 pixels, snapping on, free to
// leave the desktop), dragged by its title bar towards each edge of the work area: an edge let go up to 7 pixels from
// the work area's edge lies on it; one let go 8 pixels away stays. Maximised by a double click
// on its title bar, or minimised, it is left where the window manager puts it, and comes back to its place.
TEST_F(DialogSnapWindow, TheStartingWindowSnapsWithinEightPixelsOfEachWorkAreaEdgeButNotMaximisedOrMinimisedX11)
{
    if (const char *why = whyWindowsCannotBeDragged())
        GTEST_SKIP() << why;
    TMainEditor &window = start(0xE0D0C8);
    window.resize(800, 560);
    window.move(300, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_EQ(window.magnet().MagnetThreshold, 8);
    ASSERT_TRUE(window.magnet().SnapToWorkArea);
    ASSERT_FALSE(window.magnet().KeepInsideWorkArea);
    const QRect area = window.magnet().WorkArea;
    QTest::qWait(300);
    const QSize frame = window.frameGeometry().size();
    const int rightStop = area.right() + 1 - frame.width();
    const int bottomStop = area.bottom() + 1 - frame.height();
    const int middleX = area.left() + 150;
    const int middleY = area.top() + 120;
    const struct
    {
        const char *where;
        QPoint letGo;
        QPoint ended;
    } drops[] = {
        { "7 from the left", { area.left() + 7, middleY }, { area.left(), middleY } },
        { "8 from the left", { area.left() + 8, middleY }, { area.left() + 8, middleY } },
        { "7 from the top", { middleX, area.top() + 7 }, { middleX, area.top() } },
        { "7 from the right", { rightStop - 7, middleY }, { rightStop, middleY } },
        { "8 from the right", { rightStop - 8, middleY }, { rightStop - 8, middleY } },
        { "6 from the bottom", { middleX, bottomStop - 6 }, { middleX, bottomStop } },
        { "30 from the left and 30 from the top", { area.left() + 30, area.top() + 30 },
            { area.left() + 30, area.top() + 30 } },
    };
    for (const auto &drop : drops) {
        SCOPED_TRACE(drop.where);
        const std::optional<QPoint> ended = dragFrameTo(window, drop.letGo, drop.ended);
        ASSERT_TRUE(ended.has_value());
        EXPECT_EQ(*ended, drop.ended);
    }

    // Left 30 pixels from the left and the top, where no edge snaps.
    const QPoint normalPlace = window.frameGeometry().topLeft();
    const QRect frameBefore = window.frameGeometry();
    const int captionHeight = window.geometry().top() - frameBefore.top();
    const QPoint caption(frameBefore.center().x(), frameBefore.top() + captionHeight / 2);
    ASSERT_TRUE(xdotool({ QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(caption.x()),
        QString::number(caption.y()), QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
        QStringLiteral("1") }));
    ASSERT_TRUE(QTest::qWaitFor([&window] { return window.isMaximized(); }, 3000))
        << "a double click on the title bar maximises the window";
    QTest::qWait(WindowMagnet::SettleDelay * 3);
    const QRect maximised = window.frameGeometry();
    EXPECT_TRUE(window.isMaximized());
    EXPECT_TRUE(maximised.contains(area)) << "the maximised window covers the work area";
    const QPoint maximisedCaption(
        maximised.center().x(), maximised.top() + (window.geometry().top() - maximised.top()) / 2);
    ASSERT_TRUE(xdotool({ QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(maximisedCaption.x()),
        QString::number(maximisedCaption.y()), QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
        QStringLiteral("1") }));
    ASSERT_TRUE(QTest::qWaitFor([&window] { return !window.isMaximized(); }, 3000));
    QTest::qWaitFor([&] { return window.frameGeometry().topLeft() == normalPlace; }, 3000);
    QTest::qWait(WindowMagnet::SettleDelay * 3);
    EXPECT_EQ(window.frameGeometry().topLeft(), normalPlace) << "restored to its place";

    ASSERT_TRUE(xdotool({ QStringLiteral("windowminimize"), QStringLiteral("--sync"),
        QStringLiteral("%1").arg(window.windowHandle()->winId()) }));
    ASSERT_TRUE(QTest::qWaitFor([&window] { return window.isMinimized(); }, 3000));
    QTest::qWait(WindowMagnet::SettleDelay * 3);
    EXPECT_TRUE(window.isMinimized()) << "the magnet leaves a minimised window alone";
    // Brought back as a task bar does it, through the window manager.
    ASSERT_TRUE(xdotool({ QStringLiteral("windowactivate"), QStringLiteral("--sync"),
        QStringLiteral("%1").arg(window.windowHandle()->winId()) }));
    ASSERT_TRUE(QTest::qWaitFor([&window] { return !window.isMinimized() && window.isVisible(); }, 3000));
    QTest::qWaitFor([&] { return window.frameGeometry().topLeft() == normalPlace; }, 3000);
    QTest::qWait(WindowMagnet::SettleDelay * 3);
    EXPECT_EQ(window.frameGeometry().topLeft(), normalPlace) << "shown again at its place";
}

// A task bar that appears along the bottom of the screen makes the work area shorter: a window dragged close to the
// new bottom edge snaps onto it, not onto the screen's bottom; when the bar goes, the edge goes back.
TEST_F(DialogSnapWindow, ATaskBarAppearingAtTheBottomMovesTheEdgeTheWindowSnapsToX11)
{
    if (const char *why = whyWindowsCannotBeDragged())
        GTEST_SKIP() << why;
    if (QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty())
        GTEST_SKIP() << "xprop reserves the task bar's strip of the screen";
    TMainEditor &window = start(0xE0D0C8);
    window.resize(800, 560);
    window.move(300, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QRect before = window.magnet().WorkArea;
    constexpr int BarHeight = 40;

    // A dock window that reserves the bottom strip, as a desktop panel does.
    QWidget taskBar;
    taskBar.setAttribute(Qt::WA_X11NetWmWindowTypeDock);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    taskBar.setGeometry(screen.left(), screen.bottom() + 1 - BarHeight, screen.width(), BarHeight);
    taskBar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&taskBar));
    ASSERT_EQ(QProcess::execute(QStringLiteral("xprop"),
                  { QStringLiteral("-id"), QString::number(taskBar.winId()), QStringLiteral("-f"),
                      QStringLiteral("_NET_WM_STRUT"), QStringLiteral("32c"), QStringLiteral("-set"),
                      QStringLiteral("_NET_WM_STRUT"), QStringLiteral("0, 0, 0, %1").arg(BarHeight) }),
        0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.magnet().WorkArea.bottom() == before.bottom() - BarHeight; }, 3000))
        << "the window reads the shorter work area";
    const QRect area = window.magnet().WorkArea;
    QTest::qWait(300);
    const int bottomStop = area.bottom() + 1 - window.frameGeometry().height();
    const QPoint letGo(area.left() + 150, bottomStop - 6);
    const std::optional<QPoint> ended = dragFrameTo(window, letGo, QPoint(letGo.x(), bottomStop));
    ASSERT_TRUE(ended.has_value());
    EXPECT_EQ(window.frameGeometry().bottom(), area.bottom()) << "snapped onto the task bar's top";

    taskBar.close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.magnet().WorkArea == before; }, 3000))
        << "the whole screen once the task bar is gone";
}
