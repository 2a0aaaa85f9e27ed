// The editor window under the theme colour it starts with: the toolbar and menu theme is the style, the outline, the
// note, the panels' lists and the edit boxes scroll with range bars, and the named parts paint in the colours the
// theme derives from its base (default tint, dark, plain system colours). Each look is also saved for review.
#include "../windowdriving.h"
#include "core/controller/appcontroller.h"
#include "core/settings/autostartentry.h"
#include "core/settings/settingsstorage.h"
#include "editor/note/notepage.h"
#include "editor/outline/outlinetreeview.h"
#include "editor/pages/itemheader.h"
#include "editor/search/searcharea.h"
#include "editor/search/searchpanel.h"
#include "editor/window/docklayer.h"
#include "editor/window/dockpanel.h"
#include "editor/window/editorwindowfactory.h"
#include "editor/window/hostpanel.h"
#include "editor/window/maineditor.h"
#include "editor/window/windowframe.h"
#include "platform/registry/registry.h"
#include "platform/richtext/richviewedit.h"
#include "platform/sound/systemsound.h"
#include "support/datafilefixtures.h"
#include "support/eventwaiting.h"
#include "support/screensettle.h"
#include "support/testoutput.h"
#include "themededitorwindow.h"
#include "ui/captionclosebutton.h"
#include "ui/drawroutines.h"
#include "ui/mouseevents.h"
#include "ui/pixelsampling.h"
#include "ui/rangebarscrollbar.h"
#include "ui/tabstripcolors.h"
#include "ui/tbxzarngraytheme.h"
#include "ui/tedynamess.h"
#include "ui/textcolorbar.h"
#include "ui/themechoice.h"
#include "ui/themecolors.h"
#include "ui/zarnbevel.h"
#include "ui/zarnpanel.h"
#include "ui/zarnscrollablecontrol.h"
#include "ui/zarntabset.h"

#include <QApplication>
#include <QDockWidget>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScreen>
#include <QStatusBar>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>
#include <set>

namespace {

// A base colour the window starts with, and the name its picture is saved under.
struct ThemeCase
{
    TColor base;
    const char *picture;
};

const ThemeCase ThemeCases[] = {
    { 0xE0D0C8, "editor-theme-default" },
    { 0x303030, "editor-theme-dark" },
    { clBtnFace, "editor-theme-system" },
};

QString pictureName(const ThemeCase &theme, const char *suffix)
{
    return QString::fromLatin1(theme.picture) + QLatin1String(suffix);
}

} // namespace

TEST_F(ThemedEditorWindow, TheStartSelectsTheToolbarThemeAndEveryScrollAreaScrollsWithRangeBars)
{
    TMainEditor &window = start(0x303030);
    EXPECT_NE(qobject_cast<TTBXZarnGrayTheme *>(QApplication::style()), nullptr);
    auto *anchors = window.findChild<QAbstractScrollArea *>(QStringLiteral("vstMarkers"));
    ASSERT_NE(anchors, nullptr);
    const std::pair<const char *, QAbstractScrollArea *> areas[] = {
        { "outline", window.vst() },
        { "note", window.notePage()->rve() },
        { "anchors list", anchors },
        { "comments box", window.PanelDocHeader()->edComments },
    };
    for (const auto &[part, area] : areas) {
        EXPECT_NE(qobject_cast<RangeBarScrollBar *>(area->verticalScrollBar()), nullptr) << part;
        EXPECT_NE(qobject_cast<RangeBarScrollBar *>(area->horizontalScrollBar()), nullptr) << part;
    }
}

// The theme colour stored in the settings colours the tab strips, the helper bar and the colour bar from the
// window's first show on, with no theme chosen from the menu.
TEST_F(ThemedEditorWindow, TheStoredThemeColoursTheTabStripsHelperBarAndColourBarFromTheFirstShow)
{
    for (const ThemeCase &theme : ThemeCases) {
        SCOPED_TRACE(theme.picture);
        TMainEditor &window = start(theme.base);
        ASSERT_TRUE(window.isVisible());
        const TColor toolTabs = TTabStripColors::toolTabs(theme.base).background;
        EXPECT_EQ(window.docks().tools().tabs().BackgroundColor, toolTabs);
        EXPECT_EQ(window.docks().navigator().tabs().BackgroundColor, toolTabs);
        EXPECT_EQ(window.HistoryTabs()->BackgroundColor, toolTabs);
        EXPECT_EQ(window.frame().setTabs().BackgroundColor, TTabStripColors::toolBarSetTabs(theme.base).background);
        EXPECT_EQ(window.frame().helperBar().palette().color(QPalette::Window),
            entry(colorToRgb(TTabStripColors::helperBarColor(theme.base))));
        EXPECT_EQ(window.colorBar().palette().color(QPalette::Window), entry(colorToRgb(theme.base)));
    }
}

TEST_F(ThemedEditorWindow, OutlinePanelListsEditBoxesMenusAndToolbarsTakeTheThemeColours)
{
    for (const ThemeCase &theme : ThemeCases) {
        SCOPED_TRACE(theme.picture);
        TMainEditor &window = start(theme.base);
        EXPECT_EQ(ThemeColors.BtnFace, theme.base);
        const QImage image = window.grab().toImage();
        image.save(testOutputPath(pictureName(theme, ".png")));

        QTreeView *outline = window.vst();
        auto *anchors = window.findChild<QAbstractScrollArea *>(QStringLiteral("vstMarkers"));
        ASSERT_NE(anchors, nullptr);
        QPlainTextEdit *comments = window.PanelDocHeader()->edComments;
        QToolBar *mainBar = window.findChild<QToolBar *>(QStringLiteral("tbMain"));
        ASSERT_NE(mainBar, nullptr);
        const QWidget &navigator = window.docks().navigator();
        const QWidget *outlineRows = outline->viewport();
        const QColor windowColour = entry(ThemeColors.Window);
        // The corner of the menu bar holds the toolbar-set switch; the bar's own background shows after "Help".
        const int afterMenus = window.menuBar()->actionGeometry(window.menuBar()->actions().last()).right() + 10;
        // The hint pane is the status bar's first shown pane; the file status follows it after a separator.
        const QLabel *hintPane = nullptr;
        for (const QLabel *pane : window.statusBar()->findChildren<QLabel *>())
            if (pane->isVisible() && (!hintPane || pane->x() < hintPane->x()))
                hintPane = pane;
        ASSERT_NE(hintPane, nullptr);
        const QPoint afterHint(hintPane->geometry().right() + 1, hintPane->geometry().center().y());
        expectSamples(image,
            {
                { "outline below its rows", at(*outlineRows, window, QPoint(20, outlineRows->height() - 10)),
                    windowColour },
                { "anchors list", at(*anchors->viewport(), window, QPoint(20, anchors->viewport()->height() / 2)),
                    windowColour },
                { "comments box", at(*comments->viewport(), window, QPoint(comments->viewport()->width() - 5, 5)),
                    windowColour },
                { "menu bar top row, after the menus", at(*window.menuBar(), window, QPoint(afterMenus, 0)),
                    BlendColors(entry(ThemeColors.Menu), entry(ThemeColors.BtnShadow), 64) },
                { "main toolbar, middle row", at(*mainBar, window, QPoint(mainBar->width() - 3, mainBar->height() / 2)),
                    toolbarMiddle() },
                { "status bar top line", at(*window.statusBar(), window, QPoint(300, 0)),
                    entry(ThemeColors.BtnShadow) },
                { "status bar separator after the hint", at(*window.statusBar(), window, afterHint),
                    entry(ThemeColors.BtnShadow) },
                { "status bar separator's light line", at(*window.statusBar(), window, afterHint + QPoint(1, 0)),
                    entry(ThemeColors.BtnHighlight) },
                { "navigator caption band", at(navigator, window, QPoint(60, 0)), entry(ThemeColors.BtnHighlight) },
                { "navigator caption outline", at(navigator, window, QPoint(60, 1)), entry(ThemeColors.BtnShadow) },
            });
    }
}

TEST_F(ThemedEditorWindow, TheThreeLooksOnTheScreenX11)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "these photograph the window on the X display";
    for (const ThemeCase &theme : ThemeCases) {
        TMainEditor &window = start(theme.base);
        window.move(20, 20);
        settleEvents(500);
        const QPixmap screen = window.screen()->grabWindow(0);
        EXPECT_TRUE(screen.copy(window.frameGeometry()).save(testOutputPath(pictureName(theme, "-x11.png"))));
    }
}

namespace {

QAction *entryOf(const QList<QAction *> &entries, const QString &text)
{
    for (QAction *entry : entries)
        if (entry->text() == text)
            return entry;
    return nullptr;
}

// A click on the menu bar's title opens its menu; a click on an entry that holds a submenu opens that (in a menu
// taller than the screen, once the menu has scrolled to it).
QMenu *openMenu(QMenuBar &bar, const QString &title)
{
    QAction *entry = entryOf(bar.actions(), title);
    if (!entry)
        return nullptr;
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.actionGeometry(entry).center());
    QCoreApplication::processEvents();
    return entry->menu();
}

QMenu *openSubmenu(QMenu &menu, const QString &text)
{
    QAction *entry = entryOf(menu.actions(), text);
    if (!entry || !WindowDriving::scrollMenuTo(menu, *entry))
        return nullptr;
    QTest::mouseMove(&menu, menu.actionGeometry(entry).center());
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(entry).center());
    // A submenu opens after a short delay.
    if (!QTest::qWaitFor([entry] { return entry->menu() && entry->menu()->isVisible(); }, 2000))
        return nullptr;
    return entry->menu();
}

} // namespace

TEST_F(ThemedEditorWindow, AColourPickedFromChangeThemeInTheViewMenuRecoloursTheWindowAndIsKept)
{
    TMainEditor &window = start(ThemeChoice::ZarnDefault);
    window.show();
    QCoreApplication::processEvents();
    const QToolBar &mainBar = *window.findChild<QToolBar *>(QStringLiteral("tbMain"));
    const struct
    {
        const char *choice;
        std::function<void(QMenu &themes)> pick;
        TColor expected;
    } choices[] = {
        { "palette row 4, column 3",
            [](QMenu &themes) {
                auto *palette = themes.findChild<QWidget *>(QStringLiteral("ThemeColorPalette"));
                ASSERT_NE(palette, nullptr);
                QToolButton *cell = palette->findChildren<QToolButton *>().at(20);
                QTest::mouseClick(cell, Qt::LeftButton, {}, cell->rect().center());
            },
            ThemeChoice::PaletteColor(3, 2) },
        { "Windows Style",
            [](QMenu &themes) {
                QAction *entry = entryOf(themes.actions(), QStringLiteral("Windows Style"));
                ASSERT_NE(entry, nullptr);
                QTest::mouseClick(&themes, Qt::LeftButton, {}, themes.actionGeometry(entry).center());
            },
            ThemeChoice::WindowsStyle },
        { "Zarn Default",
            [](QMenu &themes) {
                QAction *entry = entryOf(themes.actions(), QStringLiteral("Zarn Default"));
                ASSERT_NE(entry, nullptr);
                QTest::mouseClick(&themes, Qt::LeftButton, {}, themes.actionGeometry(entry).center());
            },
            ThemeChoice::ZarnDefault },
    };
    for (const auto &choice : choices) {
        SCOPED_TRACE(choice.choice);
        QMenu *view = openMenu(*window.menuBar(), QStringLiteral("&View"));
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->isVisible());
        QMenu *themes = openSubmenu(*view, QStringLiteral("Change Theme..."));
        ASSERT_NE(themes, nullptr);
        ASSERT_TRUE(themes->isVisible());
        choice.pick(*themes);
        QCoreApplication::processEvents();
        EXPECT_FALSE(view->isVisible()) << "the menus close";
        EXPECT_EQ(ThemeColors.BtnFace, choice.expected);
        EXPECT_EQ(m_windows->settings().ThemeColor, qint32(choice.expected));
        const QImage image = window.grab().toImage();
        const QWidget *outlineRows = window.vst()->viewport();
        expectSamples(image,
            {
                { "outline below its rows", at(*outlineRows, window, QPoint(20, outlineRows->height() - 10)),
                    entry(ThemeColors.Window) },
                { "main toolbar, middle row", at(mainBar, window, QPoint(mainBar.width() - 3, mainBar.height() / 2)),
                    toolbarMiddle() },
            });
    }
}

namespace {

// Where on the bar widget a zone of its range bar lies (the zones are counted inside the bar's frame).
QPoint zoneCentre(const RangeBarScrollBar &bar, TRBHitZone zone)
{
    const int frame = bar.core().FrameWidth();
    return bar.core().ZoneRect(zone).center() + QPoint(frame, frame);
}

} // namespace

TEST_F(ThemedEditorWindow, TheOutlinesRangeBarScrollsByItsArrowsPageAreasAndHandle)
{
    TMainEditor &window = startWith(0x303030, notes(150));
    QCoreApplication::processEvents();
    QTreeView &outline = *window.vst();
    auto *bar = qobject_cast<RangeBarScrollBar *>(outline.verticalScrollBar());
    ASSERT_NE(bar, nullptr);
    // The docks settle their widths in a later layout pass; the bar shows once the outline has its height.
    ASSERT_TRUE(processEventsUntil([bar] { return bar->isVisible(); }, 2000));
    ASSERT_GT(bar->maximum(), bar->pageStep());
    const auto topRow = [&outline] { return outline.indexAt(QPoint(4, 2)).row(); };
    const auto click = [bar](TRBHitZone zone) {
        pressAt(*bar, zoneCentre(*bar, zone));
        releaseAt(*bar, zoneCentre(*bar, zone));
        QCoreApplication::processEvents();
    };

    const auto firstRowTop = [&outline] { return outline.visualRect(outline.model()->index(0, 0)).top(); };
    ASSERT_EQ(firstRowTop(), 0);

    // An arrow moves the rows by 8 pixels, a click on the track by the rows' whole height.
    click(hzNextButton);
    EXPECT_EQ(bar->value(), TzarnScrollableControl::ArrowStepPixels);
    EXPECT_EQ(firstRowTop(), -TzarnScrollableControl::ArrowStepPixels) << "the rows move up";
    click(hzNextTrack);
    EXPECT_EQ(bar->value(), TzarnScrollableControl::ArrowStepPixels + outline.viewport()->height());
    EXPECT_GT(topRow(), 0);
    click(hzPrevTrack);
    click(hzPrevButton);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(topRow(), 0);
    EXPECT_EQ(firstRowTop(), 0);

    // The handle dragged to the far end of the track shows the last rows.
    const QPoint handle = bar->core().HandleRect().center() + QPoint(1, 1);
    pressAt(*bar, handle);
    dragTo(*bar, handle + QPoint(0, bar->height()));
    releaseAt(*bar, handle + QPoint(0, bar->height()));
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_TRUE(outline.visualRect(outline.model()->index(149, 0)).bottom() <= outline.viewport()->height());
}

namespace {

// The border of a window floated out of the editor window, sampled on the screen halfway along each side: the dark
// frame, the raised edge (light at the top and left, shadow at the bottom and right), then the face.
void expectFloatingBorder(const QWidget &floating)
{
    const QImage screen = floating.screen()->grabWindow(0).toImage();
    const QRect r = floating.frameGeometry();
    const QColor frame = BlendColors(entry(ThemeColors.BtnShadow), Qt::black, 127);
    const int midX = r.center().x();
    const int midY = r.center().y();
    expectSamples(screen,
        {
            { "frame, left", QPoint(r.left(), midY), frame },
            { "raised edge, left", QPoint(r.left() + 1, midY), entry(ThemeColors.BtnHighlight) },
            { "face ring, left", QPoint(r.left() + 2, midY), entry(ThemeColors.BtnFace) },
            { "frame, right", QPoint(r.right(), midY), frame },
            { "raised edge, right", QPoint(r.right() - 1, midY), entry(ThemeColors.BtnShadow) },
            { "face ring, right", QPoint(r.right() - 2, midY), entry(ThemeColors.BtnFace) },
            { "frame, top", QPoint(midX, r.top()), frame },
            { "raised edge, top", QPoint(midX, r.top() + 1), entry(ThemeColors.BtnHighlight) },
            { "frame, bottom", QPoint(midX, r.bottom()), frame },
            { "raised edge, bottom", QPoint(midX, r.bottom() - 1), entry(ThemeColors.BtnShadow) },
        });
}

// Drags with the left button held from one point of the widget to another, in steps, as a hand does; the points are
// fixed on the screen, so a widget that comes away from its window under the pointer is followed as the pointer goes.
void dragBy(QWidget &widget, QPoint from, QPoint to)
{
    const QPoint screenFrom = widget.mapToGlobal(from);
    const QPoint screenTo = widget.mapToGlobal(to);
    QTest::mousePress(&widget, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 8; ++step) {
        const QPoint onScreen = screenFrom + (screenTo - screenFrom) * step / 8;
        const QPoint at = widget.mapFromGlobal(onScreen);
        QMouseEvent move(QEvent::MouseMove, at, onScreen, Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&widget, &move);
        settleEvents(30);
    }
    QTest::mouseRelease(&widget, Qt::LeftButton, {}, widget.mapFromGlobal(screenTo));
    settleEvents(300);
}

} // namespace

// The Search panel's result list, filled by a search typed into its box, scrolls as the outline does: an arrow of its
// range bar moves the rows by 8 pixels.
TEST_F(ThemedEditorWindow, TheSearchPanelsResultsScrollEightPixelsAnArrow)
{
    DataFileFixture::Document document = notes(60);
    for (DataFileFixture::Item &note : document.items)
        note.content = RvfFixture::oneParagraph();
    TMainEditor &window = startWith(ThemeChoice::ZarnDefault, document);
    QApplication::setActiveWindow(&window);
    QCoreApplication::processEvents();
    ASSERT_TRUE(
        WindowDriving::chooseFromMenu(window, { QStringLiteral("&Search"), QStringLiteral("Advanced Search") }));
    QWidget *box = QApplication::focusWidget();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->objectName(), QStringLiteral("edSearch"));
    QTest::keyClicks(box, QStringLiteral("Hello"));
    QTest::keyClick(box, Qt::Key_Return);
    window.searchArea().waitForSearch();
    QTreeWidget &results = window.searchArea().panel().results();
    ASSERT_TRUE(processEventsUntil([&results] { return results.topLevelItemCount() == 60; }, 5000));
    auto *bar = qobject_cast<RangeBarScrollBar *>(results.verticalScrollBar());
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(processEventsUntil([bar] { return bar->isVisible() && bar->maximum() > 0; }, 2000));
    const auto firstRowTop = [&results] { return results.visualItemRect(results.topLevelItem(0)).top(); };
    ASSERT_EQ(firstRowTop(), 0);
    pressAt(*bar, zoneCentre(*bar, hzNextButton));
    releaseAt(*bar, zoneCentre(*bar, hzNextButton));
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->value(), TzarnScrollableControl::ArrowStepPixels);
    EXPECT_EQ(firstRowTop(), -TzarnScrollableControl::ArrowStepPixels) << "the rows move up";
}

TEST_F(ThemedEditorWindow, PanelsAndToolbarsFloatedOutOfTheWindowHaveTheThemesBorderX11)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "floating windows are drawn by the program only on an X display";
    TMainEditor &window = start(ThemeChoice::ZarnDefault);
    window.show();
    window.move(20, 20);
    settleEvents(500);

    // A panel of its own: the outline's tab dragged off the navigator's strip.
    THostPanel &navigator = window.docks().navigator();
    TzarnTabset &tabs = navigator.tabs();
    ASSERT_GT(tabs.count(), 0);
    TDockPanel *outline = navigator.pageOfTab(0);
    ASSERT_NE(outline, nullptr);
    const QPoint tab = tabs.tabRect(0).center();
    dragBy(tabs, tab, tab + QPoint(150, 250));
    ASSERT_TRUE(QTest::qWaitFor([outline] { return outline->isFloating() && outline->isVisible(); }, 2000));
    settleEvents(500);
    window.screen()->grabWindow(0).save(testOutputPath(QStringLiteral("editor-floating-panel-x11.png")));
    {
        SCOPED_TRACE("the outline panel");
        expectFloatingBorder(*outline);
        // Its caption band in the face.
        const QImage screen = outline->screen()->grabWindow(0).toImage();
        const QPoint topLeft = outline->frameGeometry().topLeft();
        EXPECT_TRUE(pixelIs(screen, topLeft + QPoint(5, 6), entry(ThemeColors.BtnFace))) << "caption band";
    }

    // The navigator: "Undock" in the menu of its caption's menu button.
    QMenu &menu = navigator.menu();
    bool undocked = false;
    // The button holds its menu open until an entry is chosen.
    QTimer::singleShot(0, [&menu, &undocked] {
        if (!QTest::qWaitFor([&menu] { return menu.isVisible(); }, 2000))
            return;
        QAction *undock = entryOf(menu.actions(), QStringLiteral("Undock"));
        if (!undock)
            return;
        QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(undock).center());
        undocked = true;
    });
    QTest::mouseClick(&navigator.menuButton(), Qt::LeftButton, {}, navigator.menuButton().rect().center());
    ASSERT_TRUE(undocked) << "\"Undock\" in the navigator's menu";
    ASSERT_TRUE(QTest::qWaitFor([&navigator] { return navigator.isFloating() && navigator.isVisible(); }, 2000));
    settleEvents(500);
    {
        SCOPED_TRACE("the navigator");
        expectFloatingBorder(navigator);
    }

    // The main toolbar dragged by its handle out below the window.
    auto *toolBar = window.findChild<QToolBar *>(QStringLiteral("tbMain"));
    ASSERT_NE(toolBar, nullptr);
    // The handle's dots at the toolbar's left end.
    const QPoint handle(4, toolBar->height() / 2);
    dragBy(*toolBar, handle, toolBar->mapFrom(&window, QPoint(200, window.height() + 80)));
    ASSERT_TRUE(QTest::qWaitFor([toolBar] { return toolBar->isFloating(); }, 2000));
    settleEvents(500);
    {
        SCOPED_TRACE("the main toolbar");
        expectFloatingBorder(*toolBar);
    }
    window.screen()->grabWindow(0).save(testOutputPath(QStringLiteral("editor-floating-panels-and-toolbar-x11.png")));
}

// The close square of a panel's caption under the pointer, pressed, then let go: outlined in the shadow with its
// corners cut, checkered while hovered, in the highlight with the cross moved a pixel while pressed; letting go on it
// closes the panel.
TEST_F(ThemedEditorWindow, ThePanelsCloseSquareLightsUnderThePointerAndWhilePressed)
{
    for (const TColor base : { TColor(ThemeChoice::ZarnDefault), TColor(0x303030) }) {
        SCOPED_TRACE(base);
        TMainEditor &window = start(base);
        window.show();
        QApplication::setActiveWindow(&window);
        QCoreApplication::processEvents();
        THostPanel &navigator = window.docks().navigator();
        ASSERT_TRUE(navigator.isVisible());
        QToolButton &close = navigator.closeButton();
        ASSERT_EQ(close.width(), close.height()) << "a square";
        const QColor face = entry(ThemeColors.BtnFace);
        const QColor hotMix = BlendColors(entry(ThemeColors.BtnHighlight), face, 192);
        const int middle = close.width() / 2;

        QTest::mouseMove(&close, QPoint(3, middle));
        QCoreApplication::processEvents();
        ASSERT_TRUE(close.underMouse());
        QImage look = close.grab().toImage();
        const std::set<QRgb> checker = { look.pixel(3, 3), look.pixel(4, 3) };
        EXPECT_EQ(checker, (std::set<QRgb> { face.rgb(), hotMix.rgb() })) << "checkered while hovered";
        expectSamples(look,
            {
                { "outline's top", QPoint(middle, 0), entry(ThemeColors.BtnShadow) },
                { "outline's left", QPoint(0, middle), entry(ThemeColors.BtnShadow) },
                { "outline's right", QPoint(close.width() - 1, middle), entry(ThemeColors.BtnShadow) },
                { "cross", TCaptionCloseButton::crossOrigin(close.size(), false), entry(ThemeColors.BtnText) },
            });

        QTest::mousePress(&close, Qt::LeftButton, {}, QPoint(3, middle));
        QCoreApplication::processEvents();
        look = close.grab().toImage();
        expectSamples(look,
            {
                { "pressed face", QPoint(3, 3), entry(ThemeColors.BtnHighlight) },
                { "pressed face, next pixel", QPoint(4, 3), entry(ThemeColors.BtnHighlight) },
                { "outline's bottom", QPoint(middle, close.height() - 1), entry(ThemeColors.BtnShadow) },
                { "cross moved down and right", TCaptionCloseButton::crossOrigin(close.size(), true),
                    entry(ThemeColors.BtnText) },
            });
        EXPECT_TRUE(pixelIs(
            look, TCaptionCloseButton::crossOrigin(close.size(), true) - QPoint(1, 1), entry(ThemeColors.BtnHighlight)))
            << "where the cross starts when not pressed";

        QTest::mouseRelease(&close, Qt::LeftButton, {}, QPoint(3, middle));
        QCoreApplication::processEvents();
        EXPECT_FALSE(navigator.isVisible()) << "letting go on the square closes the panel";
    }
}

TEST_F(ThemedEditorWindow, TheDockAreasShowTheirEdgeAlongTheWindowsMiddle)
{
    for (const ThemeCase &theme : ThemeCases) {
        SCOPED_TRACE(theme.picture);
        TMainEditor &window = start(theme.base);
        window.show();
        QCoreApplication::processEvents();
        const QWidget &navigator = window.docks().navigator();
        const QWidget &tools = window.docks().tools();
        ASSERT_TRUE(navigator.isVisible());
        ASSERT_TRUE(tools.isVisible());
        const QWidget &middle = *window.centralWidget();
        ASSERT_LT(navigator.geometry().right(), middle.geometry().left());
        ASSERT_GT(tools.geometry().left(), middle.geometry().right());
        const QImage image = window.grab().toImage();
        const int y = middle.geometry().center().y();
        // The left area's right edge is lit, the right area's left edge is in the shadow; the gap between them and
        // the middle is the face.
        expectSamples(image,
            {
                { "left dock area, right edge", QPoint(navigator.geometry().right() + 1, y),
                    entry(ThemeColors.BtnHighlight) },
                { "right dock area, left edge", QPoint(tools.geometry().left() - 1, y), entry(ThemeColors.BtnShadow) },
            });
        if (middle.geometry().left() - navigator.geometry().right() > 2)
            EXPECT_TRUE(pixelIs(image, QPoint(navigator.geometry().right() + 2, y), entry(ThemeColors.BtnFace)))
                << "the gap between the edge and the middle";
    }
}

TEST_F(ThemedEditorWindow, AThemePickedFromTheMenuRecoloursTheOutlinesBarsAndCornerSquare)
{
    TMainEditor &window = startWith(ThemeChoice::ZarnDefault,
        notes(80, QStringLiteral("A note whose name is far longer than the outline is wide, number %1")));
    QCoreApplication::processEvents();
    auto &outline = dynamic_cast<TzarnScrollableControl &>(*window.vst());
    ASSERT_TRUE(processEventsUntil([&outline] { return outline.verticalScrollBar()->isVisible(); }, 2000));
    ASSERT_TRUE(outline.horizontalScrollBar()->isVisible()) << "the names are wider than the outline";
    ASSERT_TRUE(outline.cornerPanel()->isVisible());

    QMenu *view = openMenu(*window.menuBar(), QStringLiteral("&View"));
    ASSERT_NE(view, nullptr);
    QMenu *themes = openSubmenu(*view, QStringLiteral("Change Theme..."));
    ASSERT_NE(themes, nullptr);
    QAction *windowsStyle = entryOf(themes->actions(), QStringLiteral("Windows Style"));
    ASSERT_NE(windowsStyle, nullptr);
    QTest::mouseClick(themes, Qt::LeftButton, {}, themes->actionGeometry(windowsStyle).center());
    QCoreApplication::processEvents();
    ASSERT_EQ(ThemeColors.BtnFace, clBtnFace);

    const QImage image = outline.grab().toImage();
    const QWidget &corner = *outline.cornerPanel();
    const auto *bar = qobject_cast<RangeBarScrollBar *>(outline.verticalScrollBar());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->core().style(), rbsDefault) << "the bars drop the flat look with the system face";
    expectSamples(image, { { "corner square", corner.geometry().center(), entry(ThemeColors.BtnFace) } });
}

// With only the name column shown (the others hidden from the header's own menu) and names that fit, the outline
// scrolls with a lone vertical bar reaching down to the bottom of its rows, with no corner square under it.
TEST_F(ThemedEditorWindow, AnOutlineShowingOnlyShortNamesScrollsWithALoneBarReachingItsBottom)
{
    TMainEditor &window = startWith(ThemeChoice::ZarnDefault, notes(80));
    QCoreApplication::processEvents();
    auto &outline = dynamic_cast<TzarnScrollableControl &>(*window.vst());
    QHeaderView &header = *window.vst()->header();
    ASSERT_TRUE(header.isVisible());
    for (int column = 1; column < header.count(); ++column) {
        if (header.isSectionHidden(column))
            continue;
        const QString title = window.vst()->model()->headerData(column, Qt::Horizontal).toString();
        WindowDriving::chooseInNextPopup(title);
        WindowDriving::rightClick(
            *header.viewport(), QPoint(header.sectionViewportPosition(0) + 5, header.height() / 2));
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, 5000));
        QCoreApplication::processEvents();
        ASSERT_TRUE(header.isSectionHidden(column)) << title.toStdString();
    }
    ASSERT_TRUE(processEventsUntil([&outline] { return outline.verticalScrollBar()->isVisible(); }, 2000));
    EXPECT_FALSE(outline.horizontalScrollBar()->isVisible()) << "the names fit";
    EXPECT_FALSE(outline.cornerPanel()->isVisible());
    const QWidget &bar = *outline.verticalScrollBar();
    const QWidget &rows = *outline.viewport();
    EXPECT_EQ(bar.mapToGlobal(QPoint(0, bar.height())).y(), rows.mapToGlobal(QPoint(0, rows.height())).y())
        << "the bar reaches the bottom of the rows";
}

TEST_F(ThemedEditorWindow, TheMessageBoxOfTheWindowDrawsItsBevelAndTitleBandBorderInTheTheme)
{
    QFile file(m_folder.filePath(QStringLiteral("damaged.qbx")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(26, 'x'));
    file.close();
    for (const ThemeCase &theme : ThemeCases) {
        SCOPED_TRACE(theme.picture);
        TMainEditor &window = start(theme.base);
        window.show();
        QCoreApplication::processEvents();
        QImage image;
        QString message;
        QString title;
        QRect titlePlace;
        QStringList pictures;
        int bevelTop = 0;
        int bandBottom = 0;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *box = qobject_cast<TteDynaMess *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            poll.stop();
            QCoreApplication::processEvents();
            message = box->MessageLabel->text();
            title = box->LargeLabel->text();
            titlePlace = QRect(box->LargeLabel->mapTo(box, QPoint(0, 0)), box->LargeLabel->size());
            for (QLabel *picture :
                { box->ImageExclamation, box->ImageError, box->ImageInformation, box->ImageQuestion })
                pictures << (picture->isVisible()
                        ? (picture == box->ImageError ? QStringLiteral("error") : QStringLiteral("other"))
                        : QString());
            bevelTop = box->BevelLine->y();
            bandBottom = box->Panel1->geometry().bottom();
            image = box->grab().toImage();
            box->reject();
        });
        poll.start(20);
        QStringList played;
        SystemSound::setOutput([&played](const QString &alias) { played << alias; });
        const auto silent = qScopeGuard([] { SystemSound::setOutput({}); });
        // "Open..." from the File menu, the file's name typed into the open dialog.
        WindowDriving::whenModal<QFileDialog>(
            [&file](QFileDialog &dialog) { WindowDriving::typeFileNameAndAccept(dialog, file.fileName()); });
        ASSERT_TRUE(WindowDriving::chooseFromMenu(window, { QStringLiteral("&File"), QStringLiteral("Open...") }));
        poll.stop();
        ASSERT_FALSE(image.isNull()) << "opening the damaged file tells the user in a message box";
        EXPECT_TRUE(message.contains(QStringLiteral("damaged.qbx"))) << message.toStdString();
        // An error: its title word in orange, and the error picture alone.
        EXPECT_EQ(title, QStringLiteral("Error"));
        pictures.removeAll(QString());
        EXPECT_EQ(pictures, QStringList { QStringLiteral("error") }) << "the error picture alone";
        EXPECT_EQ(played, QStringList { QStringLiteral("SystemHand") }) << "the error's sound";
        bool orangeTitle = false;
        for (int y = titlePlace.top(); y <= titlePlace.bottom() && !orangeTitle; ++y)
            for (int x = titlePlace.left(); x <= titlePlace.right() && !orangeTitle; ++x)
                orangeTitle = image.pixelColor(x, y) == QColor(0xFF, 0x80, 0x00);
        EXPECT_TRUE(orangeTitle) << "the title word is written in the error's colour";
        image.save(testOutputPath(pictureName(theme, "-message.png")));
        expectSamples(image,
            {
                { "form face", { image.width() - 10, 120 }, entry(ThemeColors.BtnFace) },
                { "bevel, upper line", { image.width() / 2, bevelTop }, entry(ThemeColors.BtnShadow) },
                { "bevel, lower line", { image.width() / 2, bevelTop + 1 }, entry(ThemeColors.BtnHighlight) },
                { "title band border, top", { image.width() - 20, 0 },
                    entry(ShiftColorChannels(clWhite, TzarnPanel::DarkShift)) },
                { "title band border, bottom", { image.width() - 20, bandBottom },
                    entry(ShiftColorChannels(clWhite, TzarnPanel::BorderLightShift)) },
            });
    }
}

namespace {

// Pixels of a range bar as it paints: the upper arrow's top and right edges, the handle's left edge, and two
// neighbouring pixels in the middle of the track below the handle.
struct BarPixels
{
    QColor buttonTop, buttonRight, handleLeft;
    std::set<QRgb> track;
};

BarPixels barPixels(RangeBarScrollBar &bar)
{
    const QImage image = bar.grab().toImage();
    const RangeBarCore &core = bar.core();
    const QRect button = core.ZoneRect(hzPrevButton);
    const QRect handle = core.HandleRect();
    const QPoint track = core.ZoneRect(hzNextTrack).center();
    return { image.pixelColor(button.center().x(), button.top()), image.pixelColor(button.right(), button.center().y()),
        image.pixelColor(handle.left(), handle.center().y()),
        { image.pixel(track), image.pixel(track + QPoint(1, 0)) } };
}

} // namespace

// The outline's bar under the dark tint paints the flat look: frames and the handle's outline in the theme's shadow,
// a track checkered in the theme's highlight and face; after "Windows Style" from the View menu it paints raised
// buttons and handle in the system's 3-D colours over a track checkered in the system's highlight and face.
TEST_F(ThemedEditorWindow, TheOutlinesBarPaintsTheFlatLookUnderATintAndTheRaisedLookWithTheSystemColours)
{
    TMainEditor &window = startWith(0x303030, notes(150));
    QCoreApplication::processEvents();
    auto *bar = qobject_cast<RangeBarScrollBar *>(window.vst()->verticalScrollBar());
    ASSERT_NE(bar, nullptr);
    // The docks settle their widths in a later layout pass; the bar shows once the outline has its height.
    ASSERT_TRUE(processEventsUntil([bar] { return bar->isVisible(); }, 2000));
    ASSERT_EQ(bar->core().style(), rbsMac);
    const BarPixels flat = barPixels(*bar);
    EXPECT_EQ(flat.buttonTop, entry(ThemeColors.BtnShadow));
    EXPECT_EQ(flat.buttonRight, entry(ThemeColors.BtnShadow));
    EXPECT_EQ(flat.handleLeft, entry(ThemeColors.BtnShadow));
    EXPECT_EQ(flat.track, (std::set<QRgb> { entry(ThemeColors.BtnHighlight).rgb(), entry(ThemeColors.BtnFace).rgb() }));

    QMenu *view = openMenu(*window.menuBar(), QStringLiteral("&View"));
    ASSERT_NE(view, nullptr);
    QMenu *themes = openSubmenu(*view, QStringLiteral("Change Theme..."));
    ASSERT_NE(themes, nullptr);
    QAction *windowsStyle = entryOf(themes->actions(), QStringLiteral("Windows Style"));
    ASSERT_NE(windowsStyle, nullptr);
    QTest::mouseClick(themes, Qt::LeftButton, {}, themes->actionGeometry(windowsStyle).center());
    QCoreApplication::processEvents();
    ASSERT_EQ(bar->core().style(), rbsDefault);
    const BarPixels classic = barPixels(*bar);
    EXPECT_EQ(classic.buttonTop, entry(cl3DLight));
    EXPECT_EQ(classic.buttonRight, entry(cl3DDkShadow));
    EXPECT_EQ(classic.handleLeft, entry(cl3DLight));
    EXPECT_EQ(classic.track, (std::set<QRgb> { entry(clBtnHighlight).rgb(), entry(clBtnFace).rgb() }));
}
