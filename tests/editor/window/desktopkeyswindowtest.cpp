// The editor window on an X display with a window manager, worked with the real keyboard and mouse (xdotool): a message
// box minimised or maximised by the window manager, Esc on it, and a right click on a swatch of the colour bar, whose
// context-menu event the window system sends with the button's press. The "X11" in the names selects them.
#include "editor/window/windowprompts.h"
#include "editortesthelpers.h"
#include "ui/colorbarstrip.h"
#include "ui/tedynamess.h"
#include "ui/textcolorbar.h"

#include <QApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace {

// Scripted answers, but the window's own message boxes.
class MessageBoxPrompts : public ScriptedPrompts
{
public:
    QWidget *parent = nullptr;
    void showMessage(TMessageKind kind, const QString &text, const QString &helpTopic = {}) override
    {
        messages.push_back(text);
        TWindowPrompts(parent).showMessage(kind, text, helpTopic);
    }
};

bool xdotool(const QStringList &arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

// What the window manager lets the user do with the window (its _NET_WM_ALLOWED_ACTIONS).
QString allowedActions(const QWidget &window)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
        { QStringLiteral("-id"), QString::number(window.winId()), QStringLiteral("_NET_WM_ALLOWED_ACTIONS") });
    xprop.waitForFinished(5000);
    return QString::fromLatin1(xprop.readAllStandardOutput());
}

class DesktopKeysWindowTest : public EditorWindowTest
{
protected:
    MessageBoxPrompts dialogs;

    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X display with a window manager";
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty())
            GTEST_SKIP() << "xdotool and xprop work the display";
        window = std::make_unique<TMainEditor>(settings, &dialogs);
        dialogs.parent = window.get();
        window->resize(1000, 700);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        const QString fileName = writeDataFile(QStringLiteral("desktop.qbx"), EditorFixture::everyKind());
        ASSERT_TRUE(window->OpenFile(fileName));
        window->setOpenFilename(fileName);
        QTest::qWait(100);
    }

    void TearDown() override
    {
        WindowDriving::dropWaitingSteps();
        window.reset();
    }
};

// The window manager may offer a minimise button on any window (openbox does); a box minimised with it comes back,
// since the program waits for its answer.
TEST_F(DesktopKeysWindowTest, AnOkOnlyBoxCannotBeMaximisedComesBackWhenMinimisedAndEscClosesItX11)
{
    dialogs.newPasswords = { QStringLiteral("key") };
    QString actions;
    bool cameBack = false;
    bool closedByEsc = false;
    WindowDriving::whenModal<TteDynaMess>([&](TteDynaMess &box) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
        QTest::qWait(200);
        actions = allowedActions(box);
        EXPECT_TRUE(xdotool({ QStringLiteral("windowminimize"), QString::number(box.winId()) }));
        // The window manager minimises it meanwhile, and the box comes back.
        QTest::qWait(500);
        cameBack = QTest::qWaitFor([&box] { return box.isActiveWindow() && !box.isMinimized(); }, 3000);
        EXPECT_TRUE(xdotool({ QStringLiteral("key"), QStringLiteral("Escape") }));
        closedByEsc = QTest::qWaitFor([&box] { return !box.isVisible(); }, 3000);
        if (!closedByEsc)
            box.reject();
    });
    ASSERT_TRUE(WindowDriving::chooseFromMenu(
        *window, { QStringLiteral("&File"), QStringLiteral("Set or Change File Password") }));
    ASSERT_EQ(dialogs.messages, std::vector<QString> { QStringLiteral("New password was set successfully.") });
    EXPECT_TRUE(actions.contains(QLatin1String("_NET_WM_ACTION_CLOSE"))) << actions.toStdString();
    EXPECT_FALSE(actions.contains(QLatin1String("MAXIMIZE"))) << actions.toStdString();
    EXPECT_TRUE(cameBack) << "the box stayed minimised";
    EXPECT_TRUE(closedByEsc);
}

TEST_F(DesktopKeysWindowTest, ARightClickOnASwatchOfTheColourBarColoursTheTextsBackgroundAndOpensNoMenuX11)
{
    clickItemRow(QStringLiteral("Alpha"));
    RichViewEdit &note = *window->notePage()->rve();
    QTest::mouseClick(note.viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    QTest::keyClick(&note, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(&note, Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier);
    QTest::qWait(50);
    ASSERT_TRUE(note.textCursor().hasSelection());
    TTextColorBar &bar = window->colorBar();
    ASSERT_TRUE(bar.pbColorsDraw->isVisible());
    const int swatch = 3;
    const TColor colour = bar.strip().colors().at(size_t(bar.strip().firstShown() + swatch));
    const QPoint onSwatch
        = bar.pbColorsDraw->mapToGlobal(QPoint(TColorBarStrip::swatchLeft(swatch) + 6, bar.pbColorsDraw->height() / 2));
    ASSERT_TRUE(xdotool({ QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(onSwatch.x()),
        QString::number(onSwatch.y()), QStringLiteral("click"), QStringLiteral("3") }));
    QTest::qWait(300);
    QWidget *popup = QApplication::activePopupWidget();
    EXPECT_EQ(popup, nullptr) << "a menu opened";
    if (popup)
        popup->close();
    EXPECT_EQ(note.style().TextStyles.at(note.curTextStyleNo()).BackColor, colour);
    EXPECT_TRUE(window->colorBarDock().isVisible());
}

} // namespace
