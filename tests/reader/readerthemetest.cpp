// The reader's colour theme: the theme menu's choices, the colour dialog, the theme kept for the next start, and the
// window painted in it: the toolbar and menu theme as its style, range bars on its tree, lists and page, and the
// named parts in the theme's colours (each look also saved for review).
#include "modalanswer.h"
#include "pagecontent/paintcanvas/zarnpaint.h"
#include "platform/clock/fakeclock.h"
#include "platform/richtext/richview.h"
#include "reader/contentsmodel.h"
#include "reader/controls/zarnsplitter.h"
#include "reader/mainreaderform.h"
#include "reader/picturepageview.h"
#include "reader/readerthememenu.h"
#include "readerwindowfixture.h"
#include "searchbook.h"
#include "support/notefixtures.h"
#include "support/picturefixtures.h"
#include "support/samplebook.h"
#include "support/testoutput.h"
#include "ui/controlsbuild.h"
#include "ui/cursordirection.h"
#include "ui/drawroutines.h"
#include "ui/middlebuttonpanner.h"
#include "ui/mouseevents.h"
#include "ui/outlineicons.h"
#include "ui/pixelsampling.h"
#include "ui/rangebarscrollbar.h"
#include "ui/tbxzarngraytheme.h"
#include "ui/themecolors.h"
#include "ui/themefont.h"
#include "ui/zarnpanel.h"
#include "ui/zarnpngimagelist.h"
#include "userinput.h"

#include <QApplication>
#include <QColorDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyleFactory>
#include <QTabBar>
#include <QTest>
#include <QToolTip>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

// The shared helpers choose a theme the way a user does, through the menu bar, the popped-up theme
// menu and its palette. The tests then look at both the window's ThemeColor and the global
// ThemeColors, which have to agree.
class ReaderThemeTest : public ReaderWindowFixture
{
protected:
    // The theme colours are shared by the whole test program, so the default is put back here;
    // otherwise the next test would start in the colour this one chose last.
    void TearDown() override
    {
        SetThemeColor(TReaderThemeMenu::ZarnDefault);
        ReaderWindowFixture::TearDown();
    }

    // The cells come in reading order, six to a row: row 2, column 4 is index 1 * 6 + 3 = 9, and
    // the last of the 36 is index 35. A missing palette gives an empty list, so a count check
    // fails instead of a null pointer being used.
    static QList<QToolButton *> paletteCells(TMainReaderForm &window)
    {
        auto *palette = window.ThemeMenu->findChild<QWidget *>(QStringLiteral("ThemeColorPalette"));
        return palette ? palette->findChildren<QToolButton *>() : QList<QToolButton *>();
    }

    // A shown window of no book.
    std::unique_ptr<TMainReaderForm> shownWindow()
    {
        auto window = makeWindow({}, plainProgram());
        showStarted(*window);
        return window;
    }
    // "&Change Color Theme..." chosen with the mouse from the "&View" menu pops up the theme menu.
    static TReaderThemeMenu &popUpThemeMenu(TMainReaderForm &window)
    {
        chooseFromMenuBar(window, QStringLiteral("&View"), window.command(QStringLiteral("actColorTheme")));
        // Waits up to three seconds for the menu to appear. An EXPECT is used because a function
        // that returns a reference cannot leave through an ASSERT, so the caller goes on even when
        // the wait fails.
        EXPECT_TRUE(processEventsUntil([&] { return window.ThemeMenu->isVisible(); }, 3000));
        return *window.ThemeMenu;
    }
    static void clickEntry(TReaderThemeMenu &menu, QAction *entry)
    {
        // actionGeometry is given in the menu's own coordinates, so its centre can be clicked on
        // the menu directly. The menu has to be open for the click to mean anything.
        UserInput::leftClick(&menu, menu.actionGeometry(entry).center());
    }
    static void clickCell(TMainReaderForm &window, int index)
    {
        // The index must lie within the palette, as at() does not accept one outside the list. The
        // test that uses this checks the count of 36 first.
        QToolButton *cell = paletteCells(window).at(index);
        UserInput::leftClick(cell, cell->rect().center());
    }
};

TEST_F(ReaderThemeTest, EachChoiceOfTheMenuBecomesTheThemeAndIsApplied)
{
    struct Case
    {
        const char *choice;
        std::function<void(TMainReaderForm &)> choose;
        TColor expected;
    };
    const Case cases[] = {
        { "Windows Style", [](TMainReaderForm &w) { clickEntry(*w.ThemeMenu, w.ThemeMenu->miWindowsStyle); },
            clBtnFace },
        { "palette row 2, column 4", [](TMainReaderForm &w) { clickCell(w, 9); }, 0xFFA395 },
        { "last palette cell", [](TMainReaderForm &w) { clickCell(w, 35); }, 0xCEFFEE },
        { "Zarn Default", [](TMainReaderForm &w) { clickEntry(*w.ThemeMenu, w.ThemeMenu->miZarnDefault); }, 0xF5E6D6 },
    };
    auto window = shownWindow();
    ASSERT_EQ(paletteCells(*window).size(), 36);
    // A colour that none of the cases expects, so the first choice has to change ThemeColor itself
    // to pass.
    window->ThemeColor = 0x010203;
    for (const Case &each : cases) {
        SCOPED_TRACE(each.choice);
        popUpThemeMenu(*window);
        each.choose(*window);
        // The menu has to close after each choice also for the sake of the next round:
        // popUpThemeMenu waits for a visible menu, and one left open would satisfy it at once.
        EXPECT_FALSE(window->ThemeMenu->isVisible());
        // ThemeColor is the choice the window holds, and ThemeColors.BtnFace is what the controls
        // are painted from. Checking both shows that the choice was stored and also applied.
        EXPECT_EQ(window->ThemeColor, each.expected);
        EXPECT_EQ(ThemeColors.BtnFace, each.expected);
    }
}

TEST_F(ReaderThemeTest, OtherColorOpensOnTheThemeAndCancellingChangesNothing)
{
    auto window = shownWindow();
    // A theme that is neither the default nor the colour picked below, so that keeping it, falling
    // back to the default and taking the new one can be told apart.
    window->ChooseTheme(0xC0D1C0);
    // One answer for each opening of the dialog, in order: the empty one cancels the first, the
    // colour is picked in the second.
    prompts->colors = { std::nullopt, TColor(0x336699) };
    clickEntry(popUpThemeMenu(*window), window->ThemeMenu->miOtherColor);
    EXPECT_EQ(window->ThemeColor, 0xC0D1C0);
    EXPECT_EQ(ThemeColors.BtnFace, 0xC0D1C0);
    clickEntry(popUpThemeMenu(*window), window->ThemeMenu->miOtherColor);
    EXPECT_EQ(window->ThemeColor, 0x336699);
    EXPECT_EQ(ThemeColors.BtnFace, 0x336699);
    // Both requests carry the same colour. The dialog is offered the theme in use, and the
    // cancelled first round left that theme as it was.
    EXPECT_EQ(prompts->colorRequests, (std::vector<TColor> { 0xC0D1C0, 0xC0D1C0 }));
}

TEST_F(ReaderThemeTest, TheCommandPopsUpTheMenuAndCancelClosesIt)
{
    auto window = shownWindow();
    TReaderThemeMenu &menu = popUpThemeMenu(*window);
    EXPECT_TRUE(menu.isVisible());
    clickEntry(menu, menu.miCancel);
    EXPECT_FALSE(window->ThemeMenu->isVisible());
    // Cancel leaves the theme with which the window started, here the default, because no theme
    // was chosen before.
    EXPECT_EQ(window->ThemeColor, TReaderThemeMenu::ZarnDefault);
}

TEST_F(ReaderThemeTest, TheChosenThemeIsAppliedAtTheNextStartsFirstShowing)
{
    {
        // The inner block ends the first window before the second is made, so the colour can reach
        // the second one only through what was kept between the two starts.
        auto window = makeWindow({}, plainProgram());
        window->ChooseTheme(0xD2FBEA);
        window->close();
    }
    // Puts the global colours back to the default. They would otherwise still hold the first
    // window's choice, and the last check would pass without the second window doing anything.
    SetThemeColor(TReaderThemeMenu::ZarnDefault);
    auto window = makeWindow({}, plainProgram());
    // The kept theme is already known once the window is built; the global colours are checked
    // after show, when it has to have been applied.
    EXPECT_EQ(window->ThemeColor, 0xD2FBEA);
    window->show();
    EXPECT_EQ(ThemeColors.BtnFace, 0xD2FBEA);
}

// The reader as it starts: its build of the controls, a sample book open and shown.
class ReaderWindowLook : public ReaderThemeTest
{
protected:
    // The build of the controls is switched after the base set-up and before a test creates its
    // window, so the window's controls are made as the reader's.
    void SetUp() override
    {
        ReaderThemeTest::SetUp();
        SetControlsBuild(TControlsBuild::Reader);
    }
    // The build, the style and the palette belong to the whole program and outlive the window.
    // They are put back after the base has cleaned up, so later tests again find the editor's
    // build and the Fusion style.
    void TearDown() override
    {
        ReaderThemeTest::TearDown();
        SetControlsBuild(TControlsBuild::Editor);
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        // The palette comes from the style that is active at this moment, so this line has to
        // follow the change of style.
        QApplication::setPalette(QApplication::style()->standardPalette());
    }

    // The fixed size and the processed events settle the layout before a test takes a picture or
    // measures a part, so the sample points fall on the same parts in each run.
    std::unique_ptr<TMainReaderForm> showBook()
    {
        DataFileFixture::Document book = SampleBook::travelJournal(QByteArray());
        book.cover.clear();
        auto window = openBook(book);
        window->resize(1000, 700);
        window->show();
        QApplication::processEvents();
        return window;
    }

    // Turns a point inside a part into the matching point of a picture of the whole window. The
    // part has to lie inside that window, as mapTo expects an ancestor.
    static QPoint at(const QWidget &part, const QWidget &window, QPoint inPart) { return part.mapTo(&window, inPart); }
};

// Turns a theme colour into the QColor that the pixel checks compare with. Some tests below have a
// local variable of the same name, which hides this function in its scope.
QColor entry(TColor c)
{
    return colorToQColor(c);
}

// The middle row of the toolbars' gradient from the face lightened by 16 to the face darkened by 16 (each channel
// clamped, so a channel near its end is not the face's own at the middle).
QColor toolbarMiddle()
{
    // For a face channel of 0x30 the ends are 0x40 and 0x20 and the middle is 0x30 again. For 0xF5
    // the upper end is cut to 0xFF and the lower is 0xE5, so the middle is about 0xF2.
    return BlendColors(
        entry(ShiftColorChannels(ThemeColors.BtnFace, 16)), entry(ShiftColorChannels(ThemeColors.BtnFace, -16)), 128);
}

TEST_F(ReaderWindowLook, TheWindowTakesTheToolbarThemeAndItsTreeListsAndPageScrollWithRangeBars)
{
    auto window = showBook();
    // The cast gives null for a style of another class, so this checks which style is installed
    // without looking at a pixel.
    EXPECT_NE(qobject_cast<TTBXZarnGrayTheme *>(QApplication::style()), nullptr);
    // The trees, the lists and the page share the scroll area base class, so one loop can check
    // both scroll bars of each.
    const std::pair<const char *, QAbstractScrollArea *> areas[] = {
        { "contents tree", window->vst },
        { "bookmarks", window->vstBookmarks },
        { "search results", window->vstSearch },
        { "page", window->rv },
    };
    for (const auto &[part, area] : areas) {
        EXPECT_NE(qobject_cast<RangeBarScrollBar *>(area->verticalScrollBar()), nullptr) << part;
        EXPECT_NE(qobject_cast<RangeBarScrollBar *>(area->horizontalScrollBar()), nullptr) << part;
    }
}

// The themes are applied one after another to the same window, so each round also shows that
// nothing of the previous theme stays behind in the sampled places.
TEST_F(ReaderWindowLook, TreeEditBoxMenusAndToolbarsTakeTheThemeColoursChosenFromTheMenu)
{
    const struct
    {
        const char *picture;
        std::function<void(TMainReaderForm &)> choose;
        TColor face;
    } cases[] = {
        { "reader-theme-default.png",
            [](TMainReaderForm &w) { clickEntry(popUpThemeMenu(w), w.ThemeMenu->miZarnDefault); },
            TReaderThemeMenu::ZarnDefault },
        { "reader-theme-dark.png",
            [this](TMainReaderForm &w) {
                // The colour is queued just before the entry is clicked, because the scripted
                // dialog takes its answer from this list.
                prompts->colors = { TColor(0x303030) };
                clickEntry(popUpThemeMenu(w), w.ThemeMenu->miOtherColor);
            },
            0x303030 },
        { "reader-theme-system.png",
            [](TMainReaderForm &w) { clickEntry(popUpThemeMenu(w), w.ThemeMenu->miWindowsStyle); }, clBtnFace },
    };
    auto window = showBook();
    for (const auto &theme : cases) {
        SCOPED_TRACE(theme.picture);
        theme.choose(*window);
        QApplication::processEvents();
        // Both conditions stop the test before any sampling: colours read from a window that has
        // not taken the theme would give misleading failures further down.
        ASSERT_FALSE(window->ThemeMenu->isVisible());
        ASSERT_EQ(ThemeColors.BtnFace, theme.face);
        const QImage contents = window->grab().toImage();
        contents.save(testOutputPath(QString::fromLatin1(theme.picture)));
        // The search words box is on the third tab, so it needs a picture of its own. The first
        // tab is chosen again afterwards, because the next round's first picture has to show the
        // contents tree.
        window->NavTabs->setCurrentIndex(2);
        QApplication::processEvents();
        const QImage search = window->grab().toImage();
        window->NavTabs->setCurrentIndex(0);

        const QWidget *rows = window->vst->viewport();
        const QWidget *words = window->cbAdvSearchFor;
        QToolBar *toolbar = window->tbMainToolbar;
        QMenuBar *menu = window->tbMainMenu;
        // The points are chosen to miss text and icons: below the last row of the tree, near the
        // right end of the menu bar past its titles, and at the right end of the toolbar. The top
        // row of the menu bar is expected to carry a share of the shadow colour.
        expectSamples(contents,
            {
                { "contents tree below its rows", at(*rows, *window, QPoint(20, rows->height() - 10)),
                    entry(ThemeColors.Window) },
                { "menu bar top row", at(*menu, *window, QPoint(menu->width() - 5, 0)),
                    BlendColors(entry(ThemeColors.Menu), entry(ThemeColors.BtnShadow), 64) },
                { "main toolbar, middle row",
                    at(*toolbar, *window, QPoint(toolbar->width() - 3, toolbar->height() / 2)), toolbarMiddle() },
            });
        expectSamples(search,
            { { "search words box", at(*words, *window, QPoint(words->width() - 6, words->height() / 2)),
                entry(ThemeColors.Window) } });
    }
}

// The text has to match exactly, including the "&" of a shortcut letter. The result is null when
// there is no such entry, so callers have to check it before use.
QAction *entryOf(const QList<QAction *> &entries, const QString &text)
{
    for (QAction *entry : entries)
        if (entry->text() == text)
            return entry;
    return nullptr;
}

// The "&View" menu opened by a click on its title, then a click on "&Change Color Theme...", which pops up the theme
// menu.
QMenu *openThemeMenu(TMainReaderForm &window)
{
    QMenuBar &bar = *window.tbMainMenu;
    QAction *title = entryOf(bar.actions(), QStringLiteral("&View"));
    if (!title)
        return nullptr;
    UserInput::leftClick(&bar, bar.actionGeometry(title).center());
    QApplication::processEvents();
    QMenu &view = *title->menu();
    QAction *command = entryOf(view.actions(), QStringLiteral("&Change Color Theme..."));
    // A step that did not work gives null instead of a failure here, so the calling test has to
    // stop on it with an assertion.
    if (!view.isVisible() || !command)
        return nullptr;
    // The pointer is moved onto the entry before the click, as a real mouse would do, so that the
    // menu has made it the current entry when the button goes down.
    sendMouse(view, QEvent::MouseMove, view.actionGeometry(command).center(), Qt::NoButton, Qt::NoButton);
    UserInput::leftClick(&view, view.actionGeometry(command).center());
    QApplication::processEvents();
    return window.ThemeMenu->isVisible() ? window.ThemeMenu : nullptr;
}

TEST_F(ReaderWindowLook, AColourPickedThroughTheViewMenuRecoloursTheWindow)
{
    const struct
    {
        const char *choice;
        std::function<void(QMenu &themes)> pick;
        TColor expected;
    } choices[] = {
        { "palette row 4, column 3",
            [](QMenu &themes) {
                // Row 4, column 3 in a palette of six columns is index 3 * 6 + 2 = 20.
                QToolButton *cell = themes.findChild<QWidget *>(QStringLiteral("ThemeColorPalette"))
                                        ->findChildren<QToolButton *>()
                                        .at(20);
                UserInput::leftClick(cell, cell->rect().center());
            },
            0x6A8AEA },
        { "Windows Style",
            [](QMenu &themes) {
                QAction *entry = entryOf(themes.actions(), QStringLiteral("Windows Style"));
                UserInput::leftClick(&themes, themes.actionGeometry(entry).center());
            },
            clBtnFace },
    };
    auto window = showBook();
    // The second choice starts from the colour of the first, so "Windows Style" has to replace a
    // palette colour and not just confirm what the window had at its start.
    for (const auto &choice : choices) {
        SCOPED_TRACE(choice.choice);
        QMenu *themes = openThemeMenu(*window);
        ASSERT_NE(themes, nullptr);
        choice.pick(*themes);
        QApplication::processEvents();
        EXPECT_FALSE(themes->isVisible());
        EXPECT_EQ(window->ThemeColor, choice.expected);
        EXPECT_EQ(ThemeColors.BtnFace, choice.expected);
        const QWidget *rows = window->vst->viewport();
        // The tree is sampled as well, because the two values checked above could be right while
        // the window still shows its old picture.
        expectSamples(window->grab().toImage(),
            { { "contents tree below its rows", at(*rows, *window, QPoint(20, rows->height() - 10)),
                entry(ThemeColors.Window) } });
    }
}

TEST_F(ReaderWindowLook, ThePagesRangeBarScrollsByItsArrowsPageAreasAndHandle)
{
    auto window = showBook();
    QStringList lines;
    for (int line = 1; line <= 200; ++line)
        lines << QStringLiteral("Line %1 of a long page").arg(line);
    // The text is put straight into the page, so the length of the sample book's notes does not
    // matter to the scrolling.
    window->rv->setPlainText(lines.join(QLatin1Char('\n')));
    QApplication::processEvents();
    auto *bar = qobject_cast<RangeBarScrollBar *>(window->rv->verticalScrollBar());
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible());
    // The range has to be longer than one arrow step and one page step together. A shorter one
    // would stop the bar at its end, and the sum expected after the second click would be wrong.
    ASSERT_GT(bar->maximum(), bar->pageStep() + bar->singleStep());
    const int frame = bar->core().FrameWidth();
    // The core gives its zones without the frame around them, so the frame's width is added to get
    // a point of the widget. The zone is asked for at each use, because the track areas change as
    // the handle moves.
    const auto centre
        = [bar, frame](TRBHitZone zone) { return bar->core().ZoneRect(zone).center() + QPoint(frame, frame); };
    const auto click = [bar, &centre](TRBHitZone zone) {
        pressAt(*bar, centre(zone));
        releaseAt(*bar, centre(zone));
        QApplication::processEvents();
    };
    click(hzNextButton);
    EXPECT_EQ(bar->value(), bar->singleStep());
    click(hzNextTrack);
    EXPECT_EQ(bar->value(), bar->singleStep() + bar->pageStep());
    // The two steps are taken back by the opposite track and arrow, so the bar returns exactly to
    // 0 and the drag below starts from the top.
    click(hzPrevTrack);
    click(hzPrevButton);
    EXPECT_EQ(bar->value(), 0);

    const QPoint handle = bar->core().HandleRect().center() + QPoint(frame, frame);
    pressAt(*bar, handle);
    // The drag goes down by the whole height of the bar, farther than the handle can travel, so
    // the value has to stop at the maximum and not beyond it.
    dragTo(*bar, handle + QPoint(0, bar->height()));
    releaseAt(*bar, handle + QPoint(0, bar->height()));
    QApplication::processEvents();
    EXPECT_EQ(bar->value(), bar->maximum());
}

// A long note shown on the page: the middle button held down on it pans the page every 100 ms by the pointer's
// distance from where it was pressed, under a cursor that points the way the page moves; the release ends panning.
TEST_F(ReaderWindowLook, TheMiddleButtonHeldOnThePagePansItUnderADirectionCursor)
{
    // Made before the window and so destroyed after it. Panning is driven by this clock, which
    // lets the test step through the intervals without waiting.
    FakeClock clock;
    DataFileFixture::Document book;
    DataFileFixture::Item note;
    note.id = 1;
    note.name = QStringLiteral("A long note");
    QStringList lines;
    for (int line = 1; line <= 200; ++line)
        lines << QStringLiteral("Line %1 of a long note").arg(line);
    note.content = NoteFixture::paragraphs(lines);
    book.items.push_back(note);
    book.focusedId = 1;
    auto window = openBook(book);
    window->resize(1000, 700);
    window->show();
    QApplication::processEvents();
    QWidget *page = window->rv->viewport();
    QScrollBar *down = window->rv->verticalScrollBar();
    // The cases run on from each other and take the value from 0 to 90, 50, 46 and 86, so neither
    // end of the range cuts a step short.
    ASSERT_GT(down->maximum(), 400) << "the note is far taller than the page";
    const QCursor own = page->cursor();
    // The side is the sign of the distance on each axis, with a small distance counted as none:
    // (3, -4) gives a cursor without direction, although the page still moves by 4 pixels.
    const struct
    {
        QPoint offset;
        int ticks;
        QPoint cursorSide;
    } cases[] = {
        { QPoint(0, 30), 3, QPoint(0, 1) },
        { QPoint(-20, -20), 2, QPoint(-1, -1) },
        { QPoint(3, -4), 1, QPoint(0, 0) },
        { QPoint(30, 40), 1, QPoint(1, 1) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.x() << ", " << c.offset.y());
        const int top = down->value();
        const QPoint anchor(300, 200);
        sendMouse(*page, QEvent::MouseButtonPress, anchor, Qt::MiddleButton, Qt::MiddleButton);
        sendMouse(*page, QEvent::MouseMove, anchor + c.offset, Qt::NoButton, Qt::MiddleButton);
        EXPECT_EQ(cursorDirection(page->cursor()), c.cursorSide) << "the cursor points the way the page moves";
        // Each interval moves the page by the whole distance again and not once in all: an offset
        // of 30 held for three intervals gives 90.
        clock.tick(MiddleButtonPanner::PanInterval * c.ticks);
        EXPECT_EQ(down->value(), top + c.ticks * c.offset.y());
        sendMouse(*page, QEvent::MouseButtonRelease, anchor + c.offset, Qt::MiddleButton, Qt::NoButton);
        // Three more intervals pass after the release; if the panning still ran, the value would
        // move on.
        clock.tick(MiddleButtonPanner::PanInterval * 3);
        EXPECT_EQ(down->value(), top + c.ticks * c.offset.y()) << "panning ends with the release";
        EXPECT_EQ(page->cursor().shape(), own.shape()) << "the page's own cursor comes back";
    }
}

TEST_F(ReaderWindowLook, TheContentsTreeStepsEightPixelsAndTheBookmarksAPageByTheirArrows)
{
    DataFileFixture::Document book;
    // 150 pages make the tree much taller than the window, so its bar is visible and has room for
    // an arrow step and a page step.
    for (uint32_t id = 1; id <= 150; ++id) {
        DataFileFixture::Item page;
        page.id = id;
        page.name = QStringLiteral("Page %1").arg(id);
        book.items.push_back(page);
    }
    auto window = openBook(book);
    window->resize(1000, 700);
    window->show();
    QApplication::processEvents();
    const auto click = [](RangeBarScrollBar &bar, TRBHitZone zone) {
        const int frame = bar.core().FrameWidth();
        const QPoint at = bar.core().ZoneRect(zone).center() + QPoint(frame, frame);
        pressAt(bar, at);
        releaseAt(bar, at);
        QApplication::processEvents();
    };
    // The rows are added to the list widget directly and do not come from the book. Each item
    // belongs to the list given as its parent, which deletes it.
    const auto fill = [](QTreeWidget *list) {
        for (int row = 1; row <= 150; ++row)
            new QTreeWidgetItem(list, QStringList { QStringLiteral("Row %1").arg(row) });
    };
    fill(window->vstBookmarks);
    struct Case
    {
        const char *part;
        int tab;
        QAbstractItemView *view;
        // A function and not a number, because the page step of the bookmarks is known only after
        // their tab has been shown and laid out.
        std::function<int(QAbstractItemView &)> arrowStep;
    };
    const Case cases[] = {
        { "contents tree", 0, window->vst, [](QAbstractItemView &) { return 8; } },
        { "bookmarks", 1, window->vstBookmarks,
            [](QAbstractItemView &view) { return view.verticalScrollBar()->pageStep(); } },
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.part);
        // The tab is opened first, since a view on a hidden tab has no visible bar to click.
        UserInput::leftClick(window->NavTabs, window->NavTabs->tabRect(each.tab).center());
        QApplication::processEvents();
        auto *bar = qobject_cast<RangeBarScrollBar *>(each.view->verticalScrollBar());
        ASSERT_NE(bar, nullptr);
        ASSERT_TRUE(bar->isVisible());
        const QModelIndex first = each.view->model()->index(0, 0);
        const int firstTop = each.view->visualRect(first).top();
        const int step = each.arrowStep(*each.view);
        // A step of 0 or 1 would make the checks below say little about how far an arrow moves the
        // view.
        ASSERT_GT(step, 1);
        click(*bar, hzNextButton);
        EXPECT_EQ(bar->value(), step);
        // The bar's value alone does not prove that the view followed. The first row's place is
        // relative to the viewport, so it has to become smaller on the way down and return to its
        // old value at the end.
        EXPECT_LT(each.view->visualRect(first).top(), firstTop) << "the rows move up";
        click(*bar, hzNextTrack);
        // The track adds a page to the arrow's step: 8 pixels and a page in the contents tree, two
        // pages in the bookmarks, whose arrow already moves by one.
        EXPECT_EQ(bar->value(), step + bar->pageStep());
        click(*bar, hzPrevTrack);
        click(*bar, hzPrevButton);
        EXPECT_EQ(bar->value(), 0);
        EXPECT_EQ(each.view->visualRect(first).top(), firstTop);
    }
}

TEST_F(ReaderWindowLook, TheResultsPanelShowsItsRaisedBevelAndCaptionInTheThemesColours)
{
    // A dark base and the light default, each in a window of its own, so that the bevel is checked
    // on faces from both ends of the scale.
    for (const TColor base : { TColor(0x303030), TReaderThemeMenu::ZarnDefault }) {
        SCOPED_TRACE(base);
        auto window = showBook();
        window->ChooseTheme(base);
        UserInput::leftClick(window->NavTabs, window->NavTabs->tabRect(2).center());
        QApplication::processEvents();
        TzarnPanel &panel = *window->Panel5;
        ASSERT_TRUE(panel.isVisible());
        ASSERT_EQ(panel.Caption(), QStringLiteral("Results"));
        const QImage image = panel.grab().toImage();
        const QColor face = entry(panel.Color());
        // The bevel colours below are worked out from the panel's own colour, so it is first made
        // certain that this colour is the theme's.
        EXPECT_EQ(face, entry(ThemeColors.BtnFace)) << "the panel takes the window's face";
        const QColor light = entry(ShiftColorChannels(panel.Color(), TzarnPanel::LightShift));
        const QColor dark = entry(ShiftColorChannels(panel.Color(), TzarnPanel::DarkShift));
        const int w = image.width();
        const int h = image.height();
        // The edges are sampled at their middle, away from the corners where the light and the
        // dark lines meet. The inner point is 4 pixels from the right edge, clear of both the
        // bevel and the caption.
        expectSamples(image,
            {
                { "top edge", { w / 2, 0 }, light },
                { "left edge", { 0, h / 2 }, light },
                { "bottom edge", { w / 2, h - 1 }, dark },
                { "right edge", { w - 1, h / 2 }, dark },
                { "inside, right of the caption", { w - 4, h / 2 }, face },
            });
        // The caption is written in the window's text colour (smoothed at its edges).
        const QColor text = entry(ThemeColors.WindowText);
        // Smoothing mixes the text colour with the face, so a pixel counts when each of its
        // channels is within 32 of the text colour.
        const auto nearText = [&text](QRgb pixel) {
            const QColor c = QColor::fromRgb(pixel);
            return std::abs(c.red() - text.red()) <= 32 && std::abs(c.green() - text.green()) <= 32
                && std::abs(c.blue() - text.blue()) <= 32;
        };
        int textPixels = 0;
        // The outermost rows and the left column are left out, so the lines of the bevel cannot be
        // counted as text. The left half is enough, since the caption starts there.
        for (int y = 1; y < h - 1; ++y)
            for (int x = 1; x < w / 2; ++x)
                textPixels += nearText(image.pixel(x, y)) ? 1 : 0;
        EXPECT_GE(textPixels, 5) << "the caption in the window text";
    }
}

TEST_F(ReaderWindowLook, TheNavigatorsTabsAreTheThemesTabShapes)
{
    auto window = showBook();
    // Tab 1 is not current in either round, so it can serve as the other tab both times.
    for (const int tab : { 0, 2 }) {
        SCOPED_TRACE(tab);
        UserInput::leftClick(window->NavTabs, window->NavTabs->tabRect(tab).center());
        QApplication::processEvents();
        ASSERT_EQ(window->NavTabs->currentIndex(), tab);
        const QImage image = window->NavTabs->grab().toImage();
        const QRect current = window->NavTabs->tabRect(tab);
        const QRect other = window->NavTabs->tabRect(1);
        // Three pixels in from the corner is past the rounding but still clear of the tab's
        // caption.
        expectSamples(image,
            {
                { "the current tab", current.topLeft() + QPoint(3, 3), entry(ThemeColors.BtnHighlight) },
                { "another tab", other.topLeft() + QPoint(3, 3), entry(ThemeColors.BtnFace) },
            });
        // The pixel right at the corner must not have the tab's own colour; in a square tab it
        // would.
        EXPECT_FALSE(pixelIs(image, current.topRight(), entry(ThemeColors.BtnHighlight))) << "the rounded corner";
    }
}

} // namespace

namespace {

// The lightest pixel of a rectangle of the picture, by its lightness.
QColor lightestIn(const QImage &image, const QRect &rect)
{
    // Starts from the top left pixel, so the rectangle must not be empty and has to lie within the
    // picture. Both the right and the bottom edge are included in the search.
    QColor lightest = image.pixelColor(rect.topLeft());
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (image.pixelColor(x, y).lightness() > lightest.lightness())
                lightest = image.pixelColor(x, y);
    return lightest;
}

} // namespace

// The dark base $303030 typed into the real colour dialog that "Other Color..." of the View menu's theme menu opens:
// the contents tree lies on the base lightened by 32 and its names are written in white, the face is the base, and the
// colour is the window's theme from then on.
TEST_F(ReaderWindowLook, ADarkColourTypedIntoTheColourDialogOfTheViewMenuGivesWhiteNamesOnTheDarkTree)
{
    DataFileFixture::Document book = SampleBook::travelJournal(QByteArray());
    book.cover.clear();
    // The book is written to a file and the window is built on it directly, because this test
    // answers the real colour dialog and not a scripted prompt.
    const QString path = writeFile(QStringLiteral("book.qbe"), DataFileFixture::dataFile("4.0", book));
    TMainReaderForm window({ path }, plainProgram());
    window.resize(1000, 700);
    showStarted(window);
    QMenu *themes = openThemeMenu(window);
    ASSERT_NE(themes, nullptr);
    QColor offered;
    {
        // Set up before the entry is clicked, since the dialog runs its own event loop and the
        // click may not return until it is closed.
        ModalAnswer<QColorDialog> answer([&offered](QColorDialog &dialog) {
            offered = dialog.currentColor();
            QLineEdit *name = nullptr;
            // The name box is recognised by its content, a visible edit whose text starts with
            // "#", because the dialog's parts are not otherwise reachable from here.
            for (QLineEdit *edit : dialog.findChildren<QLineEdit *>())
                if (edit->isVisible() && edit->text().startsWith(QLatin1Char('#')))
                    name = edit;
            // A failed assertion leaves just this callback; the test itself goes on after the
            // dialog is gone.
            ASSERT_NE(name, nullptr) << "the dialog's name box";
            UserInput::leftClick(name, name->rect().center());
            // Selects the old name so that the typed one replaces it and is not added to it.
            // Return then accepts the dialog.
            UserInput::keyClick(name, Qt::Key_A, Qt::ControlModifier);
            UserInput::keyClicks(name, QStringLiteral("#303030"));
            UserInput::keyClick(name, Qt::Key_Return);
        });
        QAction *other = entryOf(themes->actions(), QStringLiteral("Other Color..."));
        ASSERT_NE(other, nullptr);
        UserInput::leftClick(themes, themes->actionGeometry(other).center());
        QApplication::processEvents();
    }
    EXPECT_EQ(offered, entry(TReaderThemeMenu::ZarnDefault)) << "the dialog opens on the theme in use";
    EXPECT_EQ(window.ThemeColor, TColor(0x303030));
    EXPECT_EQ(ThemeColors.BtnFace, TColor(0x303030));
    // Each channel goes up by 32, from 0x30 to 0x50, so the info background is 0x505050. The tree
    // below is expected in the same shade.
    EXPECT_EQ(ThemeColors.InfoBk, ShiftColorChannels(0x303030, 32));
    QApplication::processEvents();

    const QImage look = window.grab().toImage();
    look.save(testOutputPath(QStringLiteral("reader-theme-dark-typed.png")));
    const QWidget *rows = window.vst->viewport();
    // A row that is not the focused one, so that its name is not on the selection's colours.
    QModelIndex unfocused = window.vst->model()->index(0, 0);
    // When the first row is the current one, the second top row is taken instead. The assertion
    // below stops the test if that row does not exist or is not shown.
    if (unfocused == window.vst->currentIndex())
        unfocused = window.vst->model()->index(1, 0);
    const QRect row = window.vst->visualRect(unfocused);
    ASSERT_FALSE(row.isEmpty());
    // Starts 20 pixels into the row, so that most of the area is name and not the start of the
    // row. The strip is 60 pixels wide and as high as the row.
    const QRect name(at(*rows, window, row.topLeft() + QPoint(20, 0)), QSize(60, row.height()));
    expectSamples(look,
        {
            { "contents tree below its rows", at(*rows, window, QPoint(20, rows->height() - 10)),
                entry(ShiftColorChannels(0x303030, 32)) },
            { "main toolbar, middle row",
                at(*window.tbMainToolbar, window,
                    QPoint(window.tbMainToolbar->width() - 3, window.tbMainToolbar->height() / 2)),
                toolbarMiddle() },
        });
    // Smoothed letters have many shades, but where a stroke covers a pixel fully it has the text
    // colour. On a background of 0x505050 white text therefore gives a lightest pixel of pure
    // white.
    EXPECT_EQ(lightestIn(look, name), QColor(Qt::white)) << "an item's name";
}

// The navigator's splitter: a click on its shrink button collapses the navigator beside the page, a second click
// gives it its width back.
TEST_F(ReaderWindowLook, AClickOnTheSplittersShrinkButtonCollapsesTheNavigatorAndASecondOpensIt)
{
    auto window = showBook();
    TZarnSplitter &splitter = *window->ExSplitter1;
    QWidget *handle = splitter.splitterHandle();
    ASSERT_TRUE(handle && handle->isVisible());
    const int open = splitter.neighbourSize();
    // The navigator needs a real width at the start, or the change in the page's width below would
    // be too small to mean anything.
    ASSERT_GT(open, 60);
    const int pageWidth = window->PageArea->width();
    UserInput::leftClick(handle, splitter.ButtonRect().center());
    QApplication::processEvents();
    EXPECT_TRUE(splitter.Shrunk());
    EXPECT_EQ(splitter.neighbourSize(), splitter.CollapsedSize());
    // The page does not gain the whole width, since the collapsed size stays in use; more than
    // half is asked for. With a navigator of 200 pixels the page has to grow by more than 100.
    EXPECT_GT(window->PageArea->width(), pageWidth + open / 2) << "the page takes the navigator's room";
    // The button's place is asked for again, because the handle has moved with the collapsed
    // navigator.
    UserInput::leftClick(handle, splitter.ButtonRect().center());
    QApplication::processEvents();
    EXPECT_FALSE(splitter.Shrunk());
    // The width returns exactly, so the splitter has to remember the size it had before it was
    // collapsed.
    EXPECT_EQ(splitter.neighbourSize(), open);
    EXPECT_EQ(window->PageArea->width(), pageWidth);
}

// An image larger than the page, moved along by a click on each range bar's track: whether the window is made smaller
// or larger, the middle of the page keeps showing the same place of the picture.
TEST_F(ReaderWindowLook, APictureLargerThanThePageKeepsTheMiddleOfItsViewWhenTheWindowIsResized)
{
    DataFileFixture::Document book;
    DataFileFixture::Item image;
    image.id = 1;
    image.name = QStringLiteral("Harbour at night");
    image.kind = 3;
    image.imageFormat = 102; // PNG
    // The picture is larger than either window size used below, 1300 by 900 being the larger one,
    // so it still has to be scrolled both ways after each change.
    image.content = PictureFixtures::flatPictureFile(QSize(2400, 1800), QColor(0x20, 0x60, 0x80));
    book.items.push_back(image);
    book.focusedId = 1;
    auto window = openBook(book);
    window->resize(1000, 700);
    showStarted(*window);
    ASSERT_EQ(window->PageArea->currentWidget(), window->PanelImage);
    TZarnPaint &view = *window->ImageView->pictureView();
    auto *across = qobject_cast<RangeBarScrollBar *>(view.horizontalScrollBar());
    auto *down = qobject_cast<RangeBarScrollBar *>(view.verticalScrollBar());
    ASSERT_TRUE(across && down);
    ASSERT_TRUE(across->isVisible() && down->isVisible());
    // A click on each track moves the view away from the top left corner, so that there is a
    // scroll position which has to be adjusted when the size changes.
    for (RangeBarScrollBar *bar : { across, down }) {
        const QPoint track = bar->core().ZoneRect(hzNextTrack).center();
        pressAt(*bar, track);
        releaseAt(*bar, track);
    }
    QApplication::processEvents();
    // The place of the picture at the middle of the page.
    const auto middle = [&view] {
        // The scroll position plus half the viewport, divided by the scale, is a place in the
        // picture. At scale 1, scrolled to 500 in a viewport 700 wide, the middle is at 850.
        return QPointF(
                   view.canvas().scrollPosition() + QPoint(view.viewport()->width() / 2, view.viewport()->height() / 2))
            / view.canvas().Scale();
    };
    for (const QSize size : { QSize(760, 520), QSize(1300, 900) }) {
        SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
        // Taken anew for each size, so the pixel or two lost to rounding in the first change does
        // not add to the second.
        const QPointF before = middle();
        const QPoint scrolledTo = view.canvas().scrollPosition();
        window->resize(size);
        QApplication::processEvents();
        // The bars count whole pixels: the middle may move by a pixel for each of their two changes.
        EXPECT_NEAR(middle().x(), before.x(), 2.0);
        EXPECT_NEAR(middle().y(), before.y(), 2.0);
        // Keeping the middle means moving the view: a page that loses 240 pixels of width at scale
        // 1 has to scroll about 120 further. A view left where it was would fail here.
        EXPECT_NE(view.canvas().scrollPosition(), scrolledTo) << "the view moved to keep its middle";
        // The canvas and the bars each hold a position; after the resize the two still have to
        // agree, or the next use of a bar would make the view jump.
        EXPECT_EQ(across->value(), view.canvas().scrollPosition().x()) << "the bars show where the view is";
        EXPECT_EQ(down->value(), view.canvas().scrollPosition().y());
    }
}

namespace {

// Whether every opaque pixel of the picture shows at that place of the image.
bool showsAt(const QImage &image, const QImage &picture, QPoint place)
{
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb wanted = picture.pixel(x, y);
            // Pixels that are not fully opaque are mixed with the background when drawn, so their
            // colour on the screen cannot be foretold and they are left out.
            if (qAlpha(wanted) != 255)
                continue;
            const QPoint at = place + QPoint(x, y);
            // An opaque pixel outside the image counts as a mismatch, so an icon that is partly
            // cut off is not accepted. The mask drops the alpha byte and compares the colour
            // exactly.
            if (!image.rect().contains(at) || (image.pixel(at) & 0xFFFFFF) != (wanted & 0xFFFFFF))
                return false;
        }
    return true;
}

} // namespace

// Each row of the contents tree shows its item's icon as the tree's image list holds it, at the size the list gives,
// before the item's name.
TEST_F(ReaderWindowLook, TheContentsTreeShowsEachItemsIconFromTheTreesImageList)
{
    auto window = showBook();
    QTreeView &tree = *window->vst;
    // The viewport is grabbed and not the whole tree, so the rectangles from visualRect can be
    // used as places in this picture without any shift.
    const QImage shown = tree.viewport()->grab().toImage();
    TContentsModel &model = window->contentsModel();
    TZarnPngImageList &images = window->treeIcons().ImageListTree();
    // The first rows shown, the book's top item and the items below it.
    std::vector<QModelIndex> rows;
    // Follows the rows in the order they are displayed and stops after four, or earlier when the
    // tree has fewer.
    for (QModelIndex index = model.index(0, 0); index.isValid() && rows.size() < 4; index = tree.indexBelow(index))
        rows.push_back(index);
    ASSERT_GT(rows.size(), 1u);
    std::set<int> entries;
    for (const QModelIndex &index : rows) {
        const int entry = model.iconOf(*model.nodeOf(index));
        entries.insert(entry);
        SCOPED_TRACE(testing::Message() << index.data().toString().toStdString() << ", icon " << entry);
        const QImage picture = images.image(entry);
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(images.GetImageSize(entry), picture.size());
        const QRect place = tree.visualRect(index);
        bool found = false;
        // Looks through the first 40 columns of the row and each height at which the icon still
        // fits. In a row from 0 to 19, an icon 16 high can start at 0 to 4.
        for (int x = place.left(); x < place.left() + 40 && !found; ++x)
            for (int y = place.top(); y <= place.bottom() - picture.height() + 1 && !found; ++y)
                found = showsAt(shown, picture, QPoint(x, y));
        EXPECT_TRUE(found) << "the icon at the start of the row";
    }
    // With the same icon in all the rows, a tree that draws one picture everywhere would pass the
    // checks above.
    EXPECT_GT(entries.size(), 1u) << "rows of different icons";
}

namespace {

// Whether the picture shows the icon's opaque pixels somewhere, each within the pixel tolerance.
bool showsPicture(const QImage &shown, const QImage &icon)
{
    // Both pictures are brought to one format first, so that their pixels can be compared channel
    // by channel.
    const QImage picture = shown.convertToFormat(QImage::Format_ARGB32);
    const QImage drawn = icon.convertToFormat(QImage::Format_ARGB32);
    std::vector<QPoint> opaque;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (qAlpha(drawn.pixel(x, y)) == 255)
                opaque.emplace_back(x, y);
    // Too few opaque pixels would match by chance almost anywhere, so such an icon counts as not
    // shown.
    if (opaque.size() < 16)
        return false;
    const auto close = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) <= PixelTolerance && std::abs(qGreen(a) - qGreen(b)) <= PixelTolerance
            && std::abs(qBlue(a) - qBlue(b)) <= PixelTolerance;
    };
    // Tries each place where the icon fits completely. An icon wider or higher than the picture
    // leaves no such place, and the answer is then false.
    for (int top = 0; top + drawn.height() <= picture.height(); ++top)
        for (int left = 0; left + drawn.width() <= picture.width(); ++left) {
            const bool all = std::all_of(opaque.begin(), opaque.end(), [&](QPoint p) {
                return close(picture.pixel(left + p.x(), top + p.y()), drawn.pixel(p));
            });
            if (all)
                return true;
        }
    return false;
}

// The colour most pixels of the picture have.
QColor commonestColour(const QImage &image)
{
    std::map<QRgb, int> counts;
    // The alpha byte is set to full for each pixel, so pixels that differ in nothing but their
    // alpha are counted as one colour.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y) | 0xFF000000u];
    const auto most = std::max_element(
        counts.begin(), counts.end(), [](const auto &a, const auto &b) { return a.second < b.second; });
    // An empty picture has no counts and gives an invalid colour, which equals no real one.
    return most == counts.end() ? QColor() : QColor::fromRgb(most->first);
}

QWidget *shownToolTip()
{
    // Qt keeps the class of its hint window private, so the window is found by its class name
    // among the top-level widgets. The result is null while no hint is visible.
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->inherits("QTipLabel") && widget->isVisible())
            return widget;
    return nullptr;
}

} // namespace

// The reader's window, its toolbar and status bar are written in the theme font, and each button of the main toolbar
// that stands for a command with a picture shows that picture.
TEST_F(ReaderWindowLook, TheWindowIsWrittenInTheThemeFontAndItsToolbarButtonsShowTheirPictures)
{
    auto window = showBook();
    const std::pair<const char *, const QWidget *> parts[]
        = { { "window", window.get() }, { "main toolbar", window->tbMainToolbar }, { "status bar", window->StatusBar } };
    for (const auto &[part, widget] : parts) {
        EXPECT_EQ(widget->font().family(), ThemeFont().Name) << part;
        EXPECT_EQ(widget->font().pointSize(), ThemeFont().Size) << part;
    }

    QToolBar &toolbar = *window->tbMainToolbar;
    // Disabled buttons are skipped below, so the number of real comparisons is counted; otherwise
    // the test could pass with none of the pictures compared.
    int compared = 0;
    for (const char *name :
        { "actOpen", "actHistoryBack", "actHistoryForward", "tbPrint", "tbShowNavigator", "actFullScreen", "tbSearch" }) {
        SCOPED_TRACE(name);
        QAction *action = window->findChild<QAction *>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr);
        ASSERT_FALSE(action->icon().isNull());
        auto *button = qobject_cast<QToolButton *>(toolbar.widgetForAction(action));
        ASSERT_NE(button, nullptr) << "on the main toolbar";
        EXPECT_TRUE(button->isVisible());
        // A disabled button shows its picture faded.
        if (!button->isVisible() || !button->isEnabled())
            continue;
        // The icon is drawn at the toolbar's icon size, the size at which the button shows it; at
        // another size the pixels would not match.
        const QImage icon = action->icon().pixmap(toolbar.iconSize()).toImage();
        EXPECT_TRUE(showsPicture(button->grab().toImage(), icon));
        ++compared;
    }
    EXPECT_GE(compared, 4) << "enabled buttons with pictures";
}

// Under a dark theme a hint shows white text on the theme's info background, the base lightened by 32.
TEST_F(ReaderWindowLook, UnderADarkThemeAHintShowsWhiteTextOnTheBaseLightenedBy32)
{
    DataFileFixture::Document book = DataFileFixture::sampleDocument("4.0");
    book.settings = SampleBook::settings("Tips");
    book.cover.clear();
    auto window = openBook(book);
    window->ApplyBookSettings();
    showStarted(*window);
    // The dark base goes in through the scripted colour prompt, so the theme is applied by the
    // same path as a user's choice.
    prompts->colors = { TColor(0x282828) };
    clickEntry(popUpThemeMenu(*window), window->ThemeMenu->miOtherColor);
    QApplication::processEvents();
    ASSERT_EQ(ThemeColors.BtnFace, TColor(0x282828));
    // Removes a hint that the clicks in the menus may have left, so that the one found below
    // belongs to the button.
    QToolTip::hideText();

    auto *button = qobject_cast<QToolButton *>(window->tbMainToolbar->widgetForAction(window->actOpen));
    ASSERT_TRUE(button && button->isVisible());
    // The pointer comes from the page onto the button and rests there.
    QTest::mouseMove(window->rv, window->rv->rect().center());
    QApplication::processEvents();
    QTest::mouseMove(button, button->rect().center());
    // A hint appears after the pointer has rested for a moment, so the test waits up to three
    // seconds for it.
    ASSERT_TRUE(processEventsUntil([] { return shownToolTip() != nullptr; }, 3000)) << "the hint shows";
    QApplication::processEvents();
    const QImage hint = shownToolTip()->grab().toImage();
    hint.save(testOutputPath(QStringLiteral("reader-hint-dark.png")));
    // The base 0x28 lightened by 32, which is 0x20, gives 0x48 in each channel. Background covers
    // more of a hint than its letters do, so its colour is the commonest one.
    EXPECT_EQ(commonestColour(hint), QColor(0x48, 0x48, 0x48)) << "the hint's background";
    EXPECT_EQ(lightestIn(hint, hint.rect()), QColor(Qt::white)) << "the hint's text";
    // The hint is a window of its own and is taken away here, so that it does not stay up into the
    // next test.
    QToolTip::hideText();
}

// The flat handle of the page's range bar under the tinted theme: its outline runs square into each corner.
TEST_F(ReaderWindowLook, ThePagesRangeBarHandleHasSquareCorners)
{
    QStringList lines;
    for (int line = 1; line <= 200; ++line)
        lines << QStringLiteral("Line %1 of a long page").arg(line);
    DataFileFixture::Document book = SearchBook::document({ { 1, QStringLiteral("Long"), lines } });
    book.focusedId = 1;
    auto window = openBook(book);
    window->resize(1000, 700);
    showStarted(*window);
    auto *bar = qobject_cast<RangeBarScrollBar *>(window->rv->verticalScrollBar());
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible()) << "the long note scrolls";
    ASSERT_EQ(bar->core().style(), rbsMac) << "a tinted theme draws flat bars";
    const int frame = bar->core().FrameWidth();
    // The core's rectangle does not include the frame, so it is shifted by the frame's width to
    // fit the picture of the whole bar.
    const QRect handle = bar->core().HandleRect().translated(frame, frame);
    // A handle of a few pixels would have its upper and lower corners so close together that their
    // neighbours overlap.
    ASSERT_GT(handle.height(), 6);
    const QImage shown = bar->grab().toImage();
    shown.save(testOutputPath(QStringLiteral("reader-range-bar-handle.png")));
    // The last pixel that belongs to the handle: one that starts at 2 and is 10 wide ends at 11.
    const int right = handle.x() + handle.width() - 1;
    const int bottom = handle.y() + handle.height() - 1;
    // The two steps lead from a corner along its edges into the handle's outline. From the top
    // right corner that is one pixel to the left and one pixel down.
    const struct
    {
        const char *corner;
        QPoint at;
        QPoint alongX;
        QPoint alongY;
    } corners[] = {
        { "top left", { handle.x(), handle.y() }, { 1, 0 }, { 0, 1 } },
        { "top right", { right, handle.y() }, { -1, 0 }, { 0, 1 } },
        { "bottom left", { handle.x(), bottom }, { 1, 0 }, { 0, -1 } },
        { "bottom right", { right, bottom }, { -1, 0 }, { 0, -1 } },
    };
    for (const auto &c : corners) {
        SCOPED_TRACE(c.corner);
        // The outline's colour on the corner pixel and on its neighbours along both edges.
        const QColor outline = shown.pixelColor(c.at + c.alongX);
        EXPECT_TRUE(pixelIs(shown, c.at, outline));
        EXPECT_TRUE(pixelIs(shown, c.at + c.alongY, outline));
    }
}
