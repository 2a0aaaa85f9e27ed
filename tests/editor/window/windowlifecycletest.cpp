// The editor window's own lifecycle: first show, the notification-area icon, the window commands, recent files.
#include "editor/drawing/drawingarea.h"
#include "editor/drawing/shapepropspanel.h"
#include "editor/format/fontboxes.h"
#include "editor/pages/itemheader.h"
#include "editor/window/docklayer.h"
#include "editor/window/editortrayicon.h"
#include "editor/window/filearea.h"
#include "editor/window/hostpanel.h"
#include "editor/window/screenupdate.h"
#include "editor/window/windowframe.h"
#include "editortesthelpers.h"
#include "platform/richtext/richviewedit.h"
#include "ui/zarnedit.h"
#include "ui/zarntabset.h"
#include "windowdriving.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLayout>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSet>
#include <QTabWidget>
#include <QContextMenuEvent>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace {

TEST_F(EditorWindowTest, FirstShowRunsOnceAndTheDeferredStartMakesTheWindowReady)
{
    showWindow();
    EXPECT_TRUE(window->ShownOnce());
    EXPECT_TRUE(window->Ready());
    window->hide();
    window->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->Ready());
}

// The first show readies what the first paint shows: the font-name box lists the screen's fonts and the note plays
// animated pictures as the setting says; a new document chosen from the File menu takes the settings' outline font
// and starts unchanged.
TEST_F(EditorWindowTest, TheFirstShowFillsTheFontNamesAndFollowsTheSettings)
{
    for (const bool gifs : { true, false }) {
        SCOPED_TRACE(gifs);
        settings.ShowAnimatedGIFs = gifs;
        settings.DefTreeFont.Name = QStringLiteral("Serif");
        settings.DefTreeFont.FontSize = 13;
        showWindow();
        EXPECT_GT(window->fontBoxes().lstFonts().count(), 0);
        EXPECT_EQ(window->notePage()->rve()->animateGifs(), gifs);
        ASSERT_TRUE(WindowDriving::chooseCommand(*window, *window->action(QStringLiteral("qbaNew"))));
        EXPECT_EQ(document().outlineFont.Name, QStringLiteral("Serif"));
        EXPECT_EQ(document().outlineFont.FontSize, 13);
        EXPECT_FALSE(window->IsModified());
    }
}

TEST_F(EditorWindowTest, TrayIconFollowsTheSettingAndItsTipIsTheCaptionCutTo63Characters)
{
    showWindow();
    EXPECT_FALSE(window->trayIconShown());
    settings.MinimiseToTray = true;
    showWindow();
    EXPECT_TRUE(window->trayIconShown());
    window->setOpenFilename(path(QStringLiteral("a-rather-long-file-name-for-a-notes-document-of-mine.qbx")));
    EXPECT_EQ(window->trayIcon().tip(), window->windowTitle().left(63));
    EXPECT_GT(window->windowTitle().size(), 63);
}

TEST_F(EditorWindowTest, MinimisingToTheTrayHidesTheWindowAndTheIconBringsItBack)
{
    settings.MinimiseToTray = true;
    showWindow();
    window->qbaMinimizeExecute();
    EXPECT_FALSE(window->isVisible());
    window->trayIcon().pmSysTrayPopup();
    EXPECT_EQ(window->trayIcon().showOrMinimizeItem()->text(), QStringLiteral("Show and Restore Window"));
    emit window->trayIcon().restoreRequested();
    EXPECT_TRUE(window->isVisible());
    window->trayIcon().pmSysTrayPopup();
    EXPECT_EQ(window->trayIcon().showOrMinimizeItem()->text(), QStringLiteral("Minimize Window"));
}

TEST_F(EditorWindowTest, SizeCommandsPlaceTheWindowAtTheDesktopsCorner)
{
    showWindow();
    const auto choose = [this](const char *command) {
        EXPECT_TRUE(WindowDriving::chooseFromMenu(*window, { "&Window", window->action(QString::fromLatin1(command))->text() }))
            << command;
        QCoreApplication::processEvents();
    };
    choose("qbaSize800x600");
    const QPoint corner = window->screen()->virtualGeometry().topLeft();
    // The frame, title bar included, starts at the corner: the title bar stays on the screen.
    EXPECT_EQ(window->frameGeometry().topLeft(), corner);
    // The size is the whole window's, title bar and borders included.
    EXPECT_EQ(window->frameGeometry().size(), QSize(800, 600));
    choose("qbaSize1000x740");
    EXPECT_EQ(window->frameGeometry().size(), QSize(1000, 740));
}

TEST_F(EditorWindowTest, CloseAllOthersClosesEveryOtherEditorThroughItsCloseQuestion)
{
    showWindow();
    ScriptedPrompts otherPrompts;
    auto modified = std::make_unique<TMainEditor>(settings, &otherPrompts);
    modified->show();
    modified->lifecycle().NewDocument();
    modified->setIsModified(true);
    auto plain = std::make_unique<TMainEditor>(settings, &otherPrompts);
    plain->show();
    otherPrompts.answers = { mrCancel };
    EXPECT_TRUE(WindowDriving::chooseFromMenu(*window, { "&Window", "Close All Editors Except Current" }));
    EXPECT_TRUE(modified->isVisible()); // its save question was cancelled
    EXPECT_FALSE(plain->isVisible());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(otherPrompts.questions.size(), 1u);
}

TEST_F(EditorWindowTest, RecentFilesLeaveOutNetworkAndMissingFilesAndMarkTheOpenOne)
{
    const QString open = writeDataFile(QStringLiteral("open.qbx"), EditorFixture::everyKind());
    const QString other = writeDataFile(QStringLiteral("other.qbx"), EditorFixture::everyKind());
    showWindow();
    for (const QString &entry :
        { path(QStringLiteral("gone.qbx")), QStringLiteral("\\\\server\\share\\notes.qbx"), other, open })
        window->addRecentFile(entry);
    window->setOpenFilename(open);
    window->RefreshRecentFiles();
    const std::vector<TRecentFileRow> &rows = window->recentFileRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].fileName, open);
    EXPECT_TRUE(rows[0].current);
    EXPECT_EQ(rows[0].index, 0);
    EXPECT_EQ(rows[1].fileName, other);
    EXPECT_FALSE(rows[1].current);
    EXPECT_EQ(rows[1].size, QFileInfo(other).size());
}

TEST_F(EditorWindowTest, RecentFilesCommandsAskBeforeTheyForget)
{
    showWindow();
    window->addRecentFile(QStringLiteral("/notes/a.qbx"));
    window->addRecentFile(QStringLiteral("/notes/b.qbx"));
    prompts.answers = { mrNo, mrYes, mrCancel, mrYes };
    window->fileArea().qbaMRURemoveEntryExecute(QStringLiteral("/notes/a.qbx"));
    EXPECT_EQ(window->recentFiles().size(), 2);
    window->fileArea().qbaMRURemoveEntryExecute(QStringLiteral("/notes/a.qbx"));
    EXPECT_EQ(window->recentFiles(), QStringList { QStringLiteral("/notes/b.qbx") });
    window->fileArea().qbaClearFilesHistoryExecute();
    EXPECT_EQ(window->recentFiles().size(), 1);
    window->fileArea().qbaClearFilesHistoryExecute();
    EXPECT_TRUE(window->recentFiles().isEmpty());
}

TEST(ScreenUpdate, NestedPairsHoldPaintingBackUntilTheOutermostEnd)
{
    QWidget window;
    window.show();
    BeginScreenUpdate();
    BeginScreenUpdate();
    EndScreenUpdate();
    EXPECT_FALSE(window.updatesEnabled());
    EndScreenUpdate();
    EXPECT_TRUE(window.updatesEnabled());
    EndScreenUpdate(); // an unpaired end resets the count
    EXPECT_EQ(screenUpdateDepth(), 0);
}

} // namespace

namespace {

QString selectedTab(const TzarnTabset &tabs)
{
    return tabs.TabIndex() < 0 ? QString() : tabs.tab(tabs.TabIndex()).Caption;
}

// A tab of the strip clicked with the mouse in its middle, the strip's scroll arrows clicked first while that lies
// out of sight.
void clickTab(TzarnTabset &tabs, const QString &caption)
{
    const int tab = tabs.indexOf(caption);
    ASSERT_GE(tab, 0) << caption.toStdString();
    const auto inSight = [&tabs, tab] {
        const QRect rect = tabs.tabRect(tab);
        return !rect.isEmpty() && rect.center().x() >= 0
            && (!tabs.scrollArrowsShown() || rect.center().x() < tabs.scrollArrowRect(true).left());
    };
    for (int clicks = 0; !inSight() && clicks < tabs.count(); ++clicks)
        QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.scrollArrowRect(tabs.tabRect(tab).isEmpty()).center());
    ASSERT_TRUE(inSight()) << caption.toStdString();
    QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(tab).center());
    QCoreApplication::processEvents();
}

} // namespace

// At start the navigator shows the outline, and the tool tabs come up with the first one shown and then the one
// the user chose last, when it is still there; neither choice at start is taken for the user's. A tab the user
// clicks afterwards is the one remembered.
TEST_F(EditorWindowTest, TheToolTabChosenLastComesForwardAtStartAndOnlyTheUsersClickIsRemembered)
{
    // Nothing stands for the first tab.
    const struct
    {
        const char *remembered;
        const char *shown;
    } cases[] = {
        { "", nullptr },
        { "Styles", "Styles" },
        { "Draw", "Draw" },
        { "No such panel", nullptr },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.remembered);
        settings.LastSelectedToolsTabName = QString::fromLatin1(c.remembered);
        showWindow();
        window->activateWindow();
        ASSERT_TRUE(window->Ready());
        TDockLayer &docks = window->docks();
        EXPECT_EQ(selectedTab(docks.navigator().tabs()), QStringLiteral("Outline"));
        EXPECT_TRUE(docks.isPanelShown(*docks.panel(QStringLiteral("dpOutline"))));
        TzarnTabset &tools = docks.tools().tabs();
        ASSERT_GT(tools.count(), 0);
        QStringList captions;
        for (int tab = 0; tab < tools.count(); ++tab)
            captions << tools.tab(tab).Caption;
        EXPECT_EQ(QSet<QString>(captions.begin(), captions.end()),
            (QSet<QString> { "Draw", "Painting", "Styles", "Anchors", "Hyperlinks", "Table" }));
        EXPECT_EQ(selectedTab(tools), c.shown ? QString::fromLatin1(c.shown) : tools.tab(0).Caption);
        EXPECT_EQ(window->settings().LastSelectedToolsTabName, QString::fromLatin1(c.remembered));

        clickTab(tools, QStringLiteral("Table"));
        EXPECT_EQ(selectedTab(tools), QStringLiteral("Table"));
        EXPECT_TRUE(docks.isPanelShown(*docks.panel(QStringLiteral("dpTableProps"))));
        EXPECT_EQ(window->settings().LastSelectedToolsTabName, QStringLiteral("Table"));
    }
}

// After the first show the fields reach across their panels: in the item header the header button and the rows of
// author, keywords and comments end 6 pixels from its right edge; in the shape panel the colour bars, the opacity
// sliders and the text box end at one right edge inside their page.
TEST_F(EditorWindowTest, TheFirstShowStretchesTheFieldsAcrossTheirPanels)
{
    openWindow(writeDataFile(QStringLiteral("kinds.qbx"), EditorFixture::everyKind()));
    window->resize(1000, 740);
    clickItemRow(QStringLiteral("Alpha"));
    QCoreApplication::processEvents();
    const auto rightEnd = [](const QWidget &widget, const QWidget &within) {
        return widget.mapTo(&within, QPoint(widget.width(), 0)).x();
    };

    const TItemHeader &header = *window->PanelDocHeader();
    const std::vector<const QWidget *> reachingTheEdge
        = { header.TBXButton1, header.edAuthor, header.edKeywords, header.cbAutoComments };
    for (const QWidget *field : reachingTheEdge) {
        SCOPED_TRACE(
            field->objectName().isEmpty() ? field->metaObject()->className() : field->objectName().toStdString());
        EXPECT_EQ(header.width() - rightEnd(*field, header), 6);
    }
    EXPECT_GT(header.edComments->width(), header.width() / 2);

    clickTab(window->docks().tools().tabs(), QStringLiteral("Draw"));
    TShapePropsPanel &shapes = *window->drawingArea().shapePanel();
    ASSERT_TRUE(window->docks().isPanelShown(*window->docks().panel(QStringLiteral("dpShapeProps"))));
    auto *pages = shapes.findChild<QTabWidget *>(QStringLiteral("tabShapeProps"));
    ASSERT_NE(pages, nullptr);
    const char *reaching[] = { "RGBPanelLineColor", "tbShapeLineColorAlpha", "RGBPanelFillColor",
        "tbShapeFillColorAlpha", "RGBPanelFillColor2", "tbShapeFillColorAlpha2", "RGBPanelTextColor",
        "tbShapeTextColorAlpha", "MemoShapeText" };
    int checked = 0;
    for (int index = 0; index < pages->count(); ++index) {
        pages->setCurrentIndex(index);
        QCoreApplication::processEvents();
        QWidget &page = *pages->currentWidget();
        const int inner = page.width() - page.layout()->contentsMargins().right();
        for (const char *name : reaching) {
            const auto *control = page.findChild<QWidget *>(QString::fromLatin1(name));
            if (!control || !control->isVisibleTo(&page))
                continue;
            SCOPED_TRACE(name);
            EXPECT_EQ(rightEnd(*control, page), inner);
            ++checked;
        }
    }
    EXPECT_GE(checked, 7) << "the line, area and text pages show their bars";

    // The status-bar tools are 28 pixels high, their buttons inside; large pictures chosen from the toolbar's own
    // menu make the bar as high as they need, and small ones bring it back to 28.
    QToolBar &statusTools = *window->frame().toolBar(QStringLiteral("tbStatusBarTools"));
    ASSERT_TRUE(statusTools.isVisible());
    EXPECT_EQ(statusTools.height(), 28);
    for (const QToolButton *button : statusTools.findChildren<QToolButton *>())
        if (button->isVisible())
            EXPECT_LE(button->geometry().bottom(), statusTools.height()) << button->toolTip().toStdString();
    const auto chooseLargeIcons = [&statusTools] {
        WindowDriving::whenPopup([](QMenu &) { WindowDriving::chooseInNextPopup(QStringLiteral("Large Icons")); });
        const QPoint inside(4, statusTools.height() / 2);
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, inside, statusTools.mapToGlobal(inside));
        QCoreApplication::sendEvent(&statusTools, &rightClick);
        QCoreApplication::processEvents();
    };
    chooseLargeIcons();
    EXPECT_EQ(statusTools.iconSize(), QSize(24, 24));
    EXPECT_GT(statusTools.height(), 28);
    chooseLargeIcons();
    EXPECT_EQ(statusTools.iconSize(), QSize(16, 16));
    EXPECT_EQ(statusTools.height(), 28);
}
