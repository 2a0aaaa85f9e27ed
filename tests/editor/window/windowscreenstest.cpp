// The editor window as it looks while it asks and edits: the page behind a question, the password prompt at
// the start, a name in its editor and a large outline font. Each is saved under test-output for review; make test
// runs these once more on an Xvfb display (the "X11" in their names selects them).
#include "editor/format/themearea.h"
#include "editor/pages/itemheader.h"
#include "editor/window/chromearea.h"
#include "editor/window/docklayer.h"
#include "editor/window/dockpanel.h"
#include "editor/window/editortrayicon.h"
#include "editor/window/hostpanel.h"
#include "editor/window/windowframe.h"
#include "editor/window/windowlayout.h"
#include "outlinetesthelpers.h"
#include "support/screensettle.h"
#include "support/testoutput.h"
#include "titlebardrag.h"
#include "ui/messageboxanswer.h"
#include "ui/themechoice.h"
#include "ui/windowmagnet.h"
#include "ui/zarntabset.h"
#include "wholecontrols.h"
#include "windowdriving.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <functional>

namespace {

// The dark (text) pixels of a picture.
int darkPixels(const QImage &image)
{
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    }
    return dark;
}

// What the screen shows of a widget's area.
QImage onScreen(const QWidget *widget, const QRect &area)
{
    const QPixmap screen = widget->screen()->grabWindow(0);
    return screen.toImage().copy(QRect(widget->mapToGlobal(area.topLeft()), area.size()));
}

class EditorScreensOnX11 : public OutlineWindowTest
{
protected:
    // A window asking on screen, not through scripted prompts.
    TMainEditor &showAskingWindow(const QString &fileName)
    {
        window = std::make_unique<TMainEditor>(settings);
        window->show();
        settleEvents();
        if (!fileName.isEmpty()) {
            EXPECT_TRUE(window->OpenFile(fileName));
            window->setOpenFilename(fileName);
        }
        settleEvents();
        return *window;
    }

    // Runs the step; once the modal prompt it opens has been on screen a while, the screen is saved, the prompt's
    // own checks run and it is closed.
    void whilePromptShows(
        const QString &picture, const std::function<void(QWidget *prompt)> &check, const std::function<void()> &step)
    {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            QWidget *prompt = nullptr;
            for (int tries = 0; tries < 100 && !prompt; ++tries) {
                settleEvents(20);
                prompt = QApplication::activeModalWidget();
            }
            ASSERT_NE(prompt, nullptr);
            settleEvents(400);
            seen = true;
            window->screen()->grabWindow(0).save(testOutputPath(picture));
            check(prompt);
            prompt->close();
        });
        step();
        EXPECT_TRUE(seen);
    }
};

} // namespace

TEST_F(EditorScreensOnX11, ThePageKeepsItsNoteWhileAQuestionIsAsked)
{
    showAskingWindow(writeDataFile(QStringLiteral("every.qbx"), EditorFixture::everyKind()));
    // With the header collapsed the note's first lines lie above the question, which shows centred on the window.
    window->PanelDocHeader()->toggleHeight();
    settleEvents();
    QWidget *page = window->notePage()->rve()->viewport();
    const QRect textArea(0, 0, std::min(page->width(), 200), std::min(page->height(), 40));
    const QImage before = onScreen(page, textArea);
    ASSERT_FALSE(before.isNull());
    whilePromptShows(
        QStringLiteral("editor-page-during-confirmation.png"),
        [&](QWidget *) {
            // The text is still drawn (the caret and the selection may change with the focus).
            const int shownBefore = darkPixels(before);
            ASSERT_GT(shownBefore, 0);
            EXPECT_GE(darkPixels(onScreen(page, textArea)) * 10, shownBefore * 8);
        },
        [&] { trigger("qbaDeleteNavItem"); });
    EXPECT_NE(window->focusedNode(), nullptr);
    EXPECT_EQ(window->focusedNode()->item.Name, QStringLiteral("Beta"));
}

TEST_F(EditorScreensOnX11, AProtectedFileAsksForItsPasswordInFrontOfTheWindow)
{
    const QString locked = writeProtectedFile(QStringLiteral("locked.qbx"));
    window.reset();

    showAskingWindow({});
    whilePromptShows(
        QStringLiteral("editor-start-with-protected-file.png"),
        [&](QWidget *prompt) {
            EXPECT_TRUE(prompt->isVisible());
            EXPECT_NE(prompt->findChild<QLineEdit *>(), nullptr);
        },
        [&] { EXPECT_FALSE(window->OpenFile(locked)); });
}

TEST_F(EditorScreensOnX11, ARenamedItemAndALargeOutlineFont)
{
    openProjects();
    settleEvents();
    focus(QStringLiteral("Budget"));
    trigger("qbaRenameNavItem");
    auto *editor = window->vst()->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("Budget for the year"));
    settleEvents();
    window->grab().save(testOutputPath(QStringLiteral("outline-rename-editor.png")));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(editor, &enter);
    settleEvents();

    document().outlineFont.FontSize = 20;
    document().outlineFont.Bold = 1;
    window->showDocument();
    settleEvents();
    window->grab().save(testOutputPath(QStringLiteral("outline-large-font.png")));
    // Each row is tall enough for its name in the large font.
    const QModelIndex budget = window->outlineModel().indexOf(node(QStringLiteral("Budget for the year")));
    EXPECT_GE(window->vst()->visualRect(budget).height(), QFontMetrics(window->vst()->font()).height());
}

TEST_F(EditorScreensOnX11, TheWindowInBothToolbarSetsAndTwoThemes)
{
    showAskingWindow(writeDataFile(QStringLiteral("every.qbx"), EditorFixture::everyKind()));
    window->resize(1000, 700);
    focus(QStringLiteral("Alpha"));
    window->notePage()->rve()->setFocus();
    const struct
    {
        TToolBarSet set;
        TColor theme;
        const char *picture;
    } looks[] = {
        { TToolBarSet::Simple, ThemeChoice::WindowsStyle, "window-simple-windows-style.png" },
        { TToolBarSet::Advanced, ThemeChoice::ZarnDefault, "window-advanced-zarn-default.png" },
    };
    for (const auto &look : looks) {
        SCOPED_TRACE(look.picture);
        window->chrome().chooseToolBarSet(look.set);
        window->themeArea().chooseTheme(look.theme);
        window->updateActions();
        settleEvents(300);
        const QImage shot = window->grab().toImage();
        shot.save(testOutputPath(QString::fromLatin1(look.picture)));
        // The tools of a note show in both sets; the font boxes only in the advanced one.
        EXPECT_TRUE(window->frame().toolBar(QStringLiteral("tbMain"))->isVisible());
        EXPECT_EQ(
            window->frame().toolBar(QStringLiteral("tbFontFormat"))->isVisible(), look.set == TToolBarSet::Advanced);
    }
}

TEST_F(EditorScreensOnX11, ALayoutMayPlaceTheWindowPartlyOutsideButALaterMoveIsPulledBackInside)
{
    if (!WindowMagnet::snappingSupported())
        GTEST_SKIP() << "windows are placed by the program only on an X display";
    const QRect workArea = QGuiApplication::primaryScreen()->availableGeometry();
    TWindowLayout layout;
    layout.Maximized = false;
    layout.Left = workArea.left() - 150;
    layout.Top = workArea.top() + 40;
    layout.Width = 800;
    layout.Height = 600;
    const QString layoutFile = path(QStringLiteral("outside.qbw"));
    ASSERT_TRUE(writeWindowLayoutFile(layoutFile, layout, false).isEmpty());
    settings.CurrentLayoutFileName = layoutFile;
    window = std::make_unique<TMainEditor>(settings, &prompts);
    window->magnet().SnapToWorkArea = false;
    window->magnet().KeepInsideWorkArea = true;
    window->show();
    settleEvents(3 * WindowMagnet::SettleDelay);
    // The layout holds the window's inner place; a window manager's frame lies around it.
    EXPECT_EQ(window->geometry().left(), workArea.left() - 150) << "the layout's place stays";

    // Dragged by its title bar past the left edge and the bottom afterwards, it comes back whole.
    if (const char *why = whyWindowsCannotBeDragged())
        GTEST_SKIP() << why;
    const QSize frameSize = window->frameGeometry().size();
    const QPoint whole(workArea.left(), workArea.bottom() + 1 - frameSize.height());
    const std::optional<QPoint> ended
        = dragFrameTo(*window, QPoint(workArea.left() - 90, workArea.bottom() - 200), whole);
    ASSERT_TRUE(ended.has_value());
    EXPECT_EQ(ended->x(), workArea.left());
    EXPECT_EQ(window->frameGeometry().bottom(), workArea.bottom());
    EXPECT_TRUE(workArea.contains(window->frameGeometry()));
}

TEST_F(EditorScreensOnX11, TheNavigatorsTabPanelMenuAndAFloatingPhrasesPanel)
{
    showAskingWindow(writeDataFile(QStringLiteral("every.qbx"), EditorFixture::everyKind()));
    window->resize(1000, 700);
    settleEvents(200);
    THostPanel &navigator = window->docks().navigator();
    QMenu &menu = navigator.menu();
    menu.popup(navigator.menuButton().mapToGlobal(QPoint(0, navigator.menuButton().height())));
    settleEvents(300);
    EXPECT_TRUE(menu.isVisible());
    window->screen()->grabWindow(0).save(testOutputPath(QStringLiteral("navigator-show-tab-panel-menu.png")));
    menu.close();

    // The phrases panel floated from its tab fits on the screen, at most half of it.
    TDockPanel &phrases = *window->docks().panel(QStringLiteral("dpCommonPhrases"));
    trigger("qbaShowPanelCommons");
    settleEvents(200);
    ASSERT_NE(window->docks().hostOf(phrases), nullptr);
    THostPanel &host = *window->docks().hostOf(phrases);
    const int tab = host.tabs().indexOf(phrases.caption());
    ASSERT_GE(tab, 0);
    // The strip is narrow: its right arrow scrolls the tab into view.
    for (int click = 0; click < host.tabs().count() && host.tabs().tabAt(host.tabs().tabRect(tab).center()) != tab;
         ++click)
        QTest::mouseClick(&host.tabs(), Qt::LeftButton, {}, host.tabs().scrollArrowRect(false).center());
    // Dragged off the strip, the tab floats its panel.
    const QPoint at = host.tabs().tabRect(tab).center();
    ASSERT_EQ(host.tabs().tabAt(at), tab);
    QTest::mousePress(&host.tabs(), Qt::LeftButton, {}, at);
    QTest::mouseMove(&host.tabs(), at + QPoint(60, 120));
    QTest::mouseRelease(&host.tabs(), Qt::LeftButton, {}, at + QPoint(120, 240));
    settleEvents(300);
    EXPECT_TRUE(phrases.isFloating());
    const QRect workArea = window->screen()->availableGeometry();
    EXPECT_TRUE(workArea.contains(phrases.frameGeometry()))
        << "the floating panel lies on the screen: " << phrases.frameGeometry().x() << ","
        << phrases.frameGeometry().y() << " " << phrases.frameGeometry().width() << "x"
        << phrases.frameGeometry().height();
    EXPECT_LE(phrases.width(), workArea.width() / 2);
    EXPECT_LE(phrases.height(), workArea.height() / 2);
    window->screen()->grabWindow(0).save(testOutputPath(QStringLiteral("phrases-panel-floating.png")));
}

TEST_F(EditorScreensOnX11, TheWindowMenusFixedSizesAreTheSizesOfTheWholeWindow)
{
    showAskingWindow(writeDataFile(QStringLiteral("every.qbx"), EditorFixture::everyKind()));
    focus(QStringLiteral("Alpha"));
    settleEvents(300);
    EXPECT_EQ(WholeControls::cutShort(*window->PanelDocHeader()), "") << "at the start size";
    EXPECT_TRUE(window->PanelDocHeader()->dayButtonsBesideDate()) << "at the start size";
    const QPoint corner = window->screen()->virtualGeometry().topLeft();
    const struct
    {
        TToolBarSet set;
        const char *item;
        const char *command;
        QSize size;
    } cases[] = {
        { TToolBarSet::Advanced, "Alpha", "qbaSize1000x740", QSize(1000, 740) },
        { TToolBarSet::Simple, "Sketch", "qbaSize1000x740", QSize(1000, 740) },
        { TToolBarSet::Advanced, "Alpha", "qbaSize1024x768", QSize(1024, 768) },
        // The small sizes, with the tallest context tools: the header, the panels and the tools give way.
        { TToolBarSet::Advanced, "Alpha", "qbaSize800x600", QSize(800, 600) },
        { TToolBarSet::Advanced, "Alpha", "qbaSize750x550", QSize(750, 550) },
        { TToolBarSet::Advanced, "Sketch", "qbaSize750x550", QSize(750, 550) },
        { TToolBarSet::Simple, "Sketch", "qbaSize750x550", QSize(750, 550) },
    };
    for (const auto &sizeCase : cases) {
        SCOPED_TRACE(std::string(sizeCase.command) + ", " + sizeCase.item);
        window->chrome().chooseToolBarSet(sizeCase.set);
        window->move(corner + QPoint(200, 150));
        window->resize(1100, 800);
        focus(QString::fromLatin1(sizeCase.item));
        window->updateActions();
        settleEvents(300);

        // The size's entry of its menu on the menu bar, both clicked with the mouse.
        QAction *command = window->action(QString::fromLatin1(sizeCase.command));
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(WindowDriving::menuPathTo(*window, *command).value(0), QStringLiteral("&Window"));
        ASSERT_TRUE(WindowDriving::chooseCommand(*window, *command, WindowDriving::MenuWay::Mouse));
        // The window manager puts its frame around the window in its own time.
        static_cast<void>(QTest::qWaitFor(
            [&] {
                return window->frameGeometry().size() == sizeCase.size && window->frameGeometry().topLeft() == corner;
            },
            3000));
        settleEvents(300);
        EXPECT_EQ(window->frameGeometry().size(), sizeCase.size) << "the whole window, title bar and borders included";
        EXPECT_EQ(window->frameGeometry().topLeft(), corner);
        EXPECT_EQ(WholeControls::cutShort(*window->PanelDocHeader()), "") << "the header's rows are whole";
        if (sizeCase.size.width() < 1000)
            window->screen()->grabWindow(0).save(testOutputPath(QStringLiteral("window-set-size-%1x%2-%3.png")
                                                                    .arg(sizeCase.size.width())
                                                                    .arg(sizeCase.size.height())
                                                                    .arg(QString::fromLatin1(sizeCase.item))));
    }
    window->screen()->grabWindow(0).save(testOutputPath(QStringLiteral("window-set-size-1024x768.png")));
}

TEST_F(EditorScreensOnX11, TheTrayIconShowsTheCaptionAsItsTipAndBringsTheWindowBack)
{
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        GTEST_SKIP() << "the display has no notification area: start a tray host (trayer) on it";
    settings.MinimiseToTray = true;
    const QString name = QStringLiteral("a-rather-long-file-name-for-a-notes-document-of-mine.qbx");
    showAskingWindow(writeDataFile(name, EditorFixture::everyKind()));
    ASSERT_GT(window->windowTitle().size(), TEditorTrayIcon::TipLength);
    // The icon the tray holds.
    QWidget *icon = nullptr;
    static_cast<void>(QTest::qWaitFor(
        [&icon] {
            for (QWidget *shown : QApplication::topLevelWidgets())
                if (shown->inherits("QSystemTrayIconSys") && shown->isVisible() && shown->width() > 0)
                    icon = shown;
            return icon != nullptr;
        },
        5000));
    ASSERT_NE(icon, nullptr) << "the tray took no icon";
    settleEvents(300);

    // The pointer resting on the icon shows the caption, cut short, as its tip.
    QCursor::setPos(icon->mapToGlobal(icon->rect().center() + QPoint(1, 0)));
    QCursor::setPos(icon->mapToGlobal(icon->rect().center()));
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 5000)) << "no tip came up";
    EXPECT_EQ(QToolTip::text(), window->windowTitle().left(TEditorTrayIcon::TipLength));
    window->screen()->grabWindow(0).save(testOutputPath(QStringLiteral("tray-icon-tip.png")));

    // Minimised through its menu command or by the desktop (as its title bar's button or a taskbar asks the window
    // manager), the window goes to the tray; a click on the icon brings it back, and it stays.
    const auto shown = [this] { return window->isVisible() && !window->isMinimized(); };
    const bool xdotoolThere = !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
    const struct
    {
        const char *way;
        bool fromOutside; // through xdotool
        std::function<bool()> minimise;
    } minimisings[] = {
        { "the menu command", false,
            [this] {
                window->updateActions();
                return WindowDriving::chooseCommand(*window, *window->action(QStringLiteral("qbaMinimize")));
            } },
        { "the desktop", true,
            [this] {
                return QProcess::execute(QStringLiteral("xdotool"),
                           { QStringLiteral("windowminimize"), QString::number(window->winId()) })
                    == 0;
            } },
    };
    for (const auto &minimising : minimisings) {
        SCOPED_TRACE(minimising.way);
        if (minimising.fromOutside && !xdotoolThere)
            continue;
        ASSERT_TRUE(minimising.minimise());
        ASSERT_TRUE(QTest::qWaitFor([this] { return !window->isVisible(); }, 3000)) << "gone to the tray";
        // The window manager has its say first, and a user takes a while to reach the tray.
        settleEvents(600);
        EXPECT_FALSE(window->isVisible()) << "still in the tray";
        QTest::mouseClick(icon, Qt::LeftButton, {}, icon->rect().center());
        EXPECT_TRUE(QTest::qWaitFor(shown, 3000));
        EXPECT_TRUE(QTest::qWaitFor([this] { return window->isActiveWindow(); }, 3000))
            << "brought back to the front";
        // The window manager answers the window's return in its own time: the window stays.
        settleEvents(300);
        EXPECT_TRUE(shown()) << "still shown a while after the click";
    }

    // The icon's own menu, opened with the right button, minimises the window and brings it back.
    for (const bool shownBefore : { true, false }) {
        const char *way = shownBefore ? "minimised from the tray menu" : "restored from the tray menu";
        WindowDriving::chooseInNextPopup(
            shownBefore ? QStringLiteral("Minimize Window") : QStringLiteral("Show and Restore Window"));
        QTest::mouseClick(icon, Qt::RightButton, {}, icon->rect().center());
        EXPECT_TRUE(QTest::qWaitFor([&] { return shown() != shownBefore; }, 3000)) << way;
        settleEvents(300);
        EXPECT_NE(shown(), shownBefore) << way << ", a while after";
    }
}
