// A dialog of the editor dragged by its title bar with the real pointer under a window manager: a drag that ends a
// few pixels from the work area's edge puts the dialog onto the edge; one that ends farther away stays where it ends.
// It needs an X display with a window manager and xdotool (the "X11" in its name selects it).
#include "../windowdriving.h"
#include "themededitorwindow.h"
#include "ui/windowmagnet.h"
#include "ui/winmagnetform.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

namespace {

class DialogSnapWindow : public ThemedEditorWindow
{
};

// The pointer pressed on the point of the screen, moved in steps to the end and released, as the user drags.
bool dragOnScreen(QPoint from, QPoint to)
{
    QStringList arguments { QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(from.x()),
        QString::number(from.y()), QStringLiteral("mousedown"), QStringLiteral("1") };
    constexpr int Steps = 8;
    for (int step = 1; step <= Steps; ++step) {
        const QPoint at = from + (to - from) * step / Steps;
        arguments << QStringLiteral("sleep") << QStringLiteral("0.03") << QStringLiteral("mousemove")
                  << QString::number(at.x()) << QString::number(at.y());
    }
    arguments << QStringLiteral("sleep") << QStringLiteral("0.05") << QStringLiteral("mouseup") << QStringLiteral("1");
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

} // namespace

TEST_F(DialogSnapWindow, TheAboutBoxDraggedByItsTitleBarSnapsOntoTheWorkAreaEdgeX11)
{
    if (!WindowMagnet::snappingSupported())
        GTEST_SKIP() << "this window system places windows itself";
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "xdotool drags the pointer on the display";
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
