// The Files Explorer and Reopen panels as a user sees them beside a note, saved under test-output for review; make
// test runs these on an Xvfb display (the "X11" in their names selects them).
#include "../editortesthelpers.h"
#include "editor/files/explorerlistmodel.h"
#include "editor/files/explorerthumbnails.h"
#include "editor/files/filesarea.h"
#include "editor/files/filesexplorerpanel.h"
#include "editor/files/recentfilesarea.h"
#include "editor/files/recentfilesmodel.h"
#include "editor/window/docklayer.h"
#include "support/screensettle.h"
#include "support/testoutput.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>

namespace {

// Saves pictures of the Files Explorer and the recent files panel beside a note, with a few checks
// on their contents. The setup fills a folder with four drawn pictures, a subfolder and data
// files, then opens one of those files in a window of fixed size, so that every test starts from
// the same view. Each test then opens a panel through its command, points it at the prepared
// folder and lets pending events run before it grabs the screen. A grab taken earlier could show a
// half-filled list.
class FilesScreensOnX11 : public EditorWindowTest
{
protected:
    void SetUp() override
    {
        QDir(folder.path()).mkpath(QStringLiteral("Pictures/Holidays"));
        const QColor colors[] = { Qt::darkCyan, Qt::darkYellow, Qt::darkMagenta, Qt::darkGreen };
        int at = 0;
        for (const char *name : { "beach.png", "hills.png", "sunset.png", "garden.png" }) {
            QImage picture(320, 200, QImage::Format_RGB32);
            picture.fill(colors[at++]);
            QPainter painter(&picture);
            painter.setBrush(Qt::white);
            // The counter has already moved on in the fill above, so the circle's centre runs from
            // x = 130 in the first picture to x = 220 in the fourth, which tells the thumbnails
            // apart by more than colour.
            painter.drawEllipse(QPoint(100 + 30 * at, 100), 40, 40);
            painter.end();
            picture.save(path(QStringLiteral("Pictures/") + QString::fromLatin1(name)));
        }
        writeDataFile(QStringLiteral("Pictures/Trip notes.qbx"), EditorFixture::everyKind());
        openWindow(writeDataFile(QStringLiteral("Journal.qbx"), EditorFixture::everyKind()));
        window->resize(1000, 700);
        settleEvents();
    }
};

TEST_F(FilesScreensOnX11, TheExplorerWithThumbnailsAndTheRecentFilesBesideANote)
{
    focus(QStringLiteral("Alpha"));
    trigger("qbaShowPanelArt");
    TFilesExplorerPanel &explorer = window->filesArea().panel();
    explorer.setRootFolder(folder.path());
    explorer.showFolder(path(QStringLiteral("Pictures")));
    explorer.fileTypes().setCurrentIndex(explorer.fileTypes().findText(QStringLiteral("All Files (*.*)")));
    settleEvents();
    // Asking each row for its decoration is what gets the thumbnails made, so this loop has to
    // come before the wait below.
    for (int row = 0; row < explorer.listModel().rowCount(explorer.listModel().folderIndex()); ++row)
        explorer.listModel().index(row, 0, explorer.listModel().folderIndex()).data(Qt::DecorationRole);
    explorer.listModel().thumbnails().waitForDone();
    grabScreen("panel-files-explorer.png");
    // Four pictures and the data file make five; the Holidays subfolder is not counted.
    EXPECT_EQ(explorer.listModel().listedNames().size(), 5);

    window->addRecentFile(path(QStringLiteral("Pictures/Trip notes.qbx")));
    window->addRecentFile(path(QStringLiteral("Journal.qbx")));
    window->RefreshRecentFiles();
    trigger("qbaShowPanelFiles");
    grabScreen("panel-recent-files.png");
    EXPECT_EQ(window->recentFilesArea().model().rowCount(), 2);
}

TEST_F(FilesScreensOnX11, TheFloatingExplorerWithItsMenuBarOpen)
{
    trigger("qbaShowPanelArt");
    TFilesExplorerPanel &explorer = window->filesArea().panel();
    explorer.setRootFolder(folder.path());
    explorer.showFolder(path(QStringLiteral("Pictures")));
    TDockPanel &dock = *window->docks().panel(QStringLiteral("dpArt"));
    ASSERT_TRUE(window->docks().moveTo(dock, TPanelPlace::Floating));
    // The panel is 340 wide and starts 360 left of the window's right edge, so it floats over the
    // window with about 20 pixels to spare and both are in the picture.
    dock.setGeometry(QRect(window->geometry().right() - 360, window->geometry().top() + 80, 340, 480));
    window->updateActions();
    settleEvents();
    ASSERT_FALSE(explorer.menuBar().isHidden());
    QMenu &view = *explorer.menuBar().actions().at(1)->menu();
    explorer.menuBar().setActiveAction(explorer.menuBar().actions().at(1));
    settleEvents();
    EXPECT_TRUE(view.isVisible());
    grabScreen("panel-files-explorer-floating.png");
    // An open menu is a popup that holds the mouse and keyboard, so it is closed before the window
    // goes away.
    view.hide();
}

} // namespace
