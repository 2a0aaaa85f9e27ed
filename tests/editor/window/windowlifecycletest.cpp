// The editor window's own lifecycle: first show, the notification-area icon, the window commands, recent files.
#include "editor/format/fontboxes.h"
#include "editor/window/filearea.h"
#include "editor/window/editortrayicon.h"
#include "editor/window/screenupdate.h"
#include "editortesthelpers.h"
#include "platform/richtext/richviewedit.h"
#include "windowdriving.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QScreen>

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
