// The Files Explorer and Reopen panels in the window: listing by file type, the view commands, opening a file from
// the list, the root folder, and the recent files' rows and commands.
#include "../editortesthelpers.h"
#include "core/settings/programsettings.h"
#include "editor/files/explorerlistmodel.h"
#include "editor/files/explorerthumbnails.h"
#include "editor/files/filesarea.h"
#include "editor/files/filesexplorerpanel.h"
#include "editor/files/recentfilesarea.h"
#include "editor/files/recentfilesmodel.h"
#include "editor/files/recentfilespanel.h"
#include "editor/window/docklayer.h"
#include "support/screensettle.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileSystemModel>
#include <QFont>
#include <QHeaderView>
#include <QImage>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTreeView>

namespace {

// Drives the Files Explorer and the recent files panel through a real window and checks what a
// user would notice: rows, checked commands, the open file and the stored settings. Two fixtures
// prepare files on disk, open a window and show one panel each. The tests then trigger commands or
// emit the views' signals, with the answers to any questions queued in the prompts beforehand. The
// explorer reads its folder while events run, so its tests wait for the expected number of names
// before they use a row.
class FilesExplorerWindow : public EditorWindowTest
{
protected:
    QString shown; // the folder the explorer lists

    void SetUp() override
    {
        // The art folder ends up with six files: three data files by extension, one of them
        // damaged, two HTML files and one picture. The tests count on 6, 3, 2 and 1, so a file
        // added here changes those numbers; the subfolder is not listed.
        QDir(folder.path()).mkpath(QStringLiteral("art/sub"));
        shown = path(QStringLiteral("art"));
        // The upper-case extension here and in Index.HTML shows that the file types match whatever
        // the case.
        writeDataFile(QStringLiteral("art/NOTES.QBX"), EditorFixture::everyKind());
        writeDataFile(QStringLiteral("art/other.qbx"), EditorFixture::everyKind());
        writeFile(QStringLiteral("art/damaged.qbx"), "not a data file");
        writeFile(QStringLiteral("art/page.htm"), "<p>");
        writeFile(QStringLiteral("art/Index.HTML"), "<p>");
        // Twice as wide as high, so that a thumbnail which loses the proportions is noticed.
        QImage picture(200, 100, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        picture.save(path(QStringLiteral("art/photo.png")));
        writeDataFile(QStringLiteral("art/sub/inner.qbx"), EditorFixture::everyKind());
        showWindow();
        trigger("qbaShowPanelArt");
        panel().showFolder(shown);
    }

    TFilesExplorerPanel &panel() const { return window->filesArea().panel(); }
    TExplorerListModel &list() const { return panel().listModel(); }

    // The list's names once the folder is read.
    QStringList listed(int expected) const
    {
        // Running out of time is not reported here: after three seconds the names found so far are
        // returned, and the caller's comparison fails on them.
        QElapsedTimer clock;
        clock.start();
        // Only the number of names ends the wait. After a change of folder or type the expected
        // count should therefore differ from the one before, as when 3 names become 1, or the old
        // list may be returned.
        while (list().listedNames().size() != expected && clock.elapsed() < 3000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QStringList names = list().listedNames();
        // Sorted here so that the comparisons do not depend on the order in which the list shows
        // its files.
        names.sort(Qt::CaseInsensitive);
        return names;
    }
    // The name must match an entry's whole text, or findText gives -1 and the box is left with no
    // type chosen.
    void chooseFileType(const QString &name) const
    {
        panel().fileTypes().setCurrentIndex(panel().fileTypes().findText(name));
    }
    // A double click on the listed file.
    void openListed(const QString &name) const
    {
        // Only rows already read are found, so a test calls listed() first. The name is compared
        // exactly, case included.
        const QModelIndex folderIndex = list().folderIndex();
        for (int row = 0; row < list().rowCount(folderIndex); ++row) {
            const QModelIndex index = list().index(row, 0, folderIndex);
            if (index.data().toString() == name) {
                // The signal is emitted directly, which tests what the panel does with an
                // activated row without depending on where the row lies on the screen.
                auto *view = qobject_cast<QAbstractItemView *>(&panel().list());
                emit view->activated(index);
                return;
            }
        }
        ADD_FAILURE() << "not listed: " << name.toStdString();
    }
    bool checked(const char *command) const { return window->action(QString::fromLatin1(command))->isChecked(); }
};

// The first file type, "All Files (*.*)", is chosen from the start, so the list shows the folder's files at once.
TEST_F(FilesExplorerWindow, ListsEveryFileFromTheStartThenOnlyFilesOfTheTypeChosen)
{
    EXPECT_TRUE(window->docks().isPanelShown(*window->docks().panel(QStringLiteral("dpArt"))));
    EXPECT_EQ(panel().fileTypes().currentText(), QStringLiteral("All Files (*.*)"));
    EXPECT_EQ(listed(6).size(), 6); // no folder among them
    EXPECT_FALSE(listed(6).contains(QStringLiteral("sub")));
    chooseFileType(QStringLiteral("HTML files (*.html)"));
    EXPECT_EQ(listed(2), QStringList({ QStringLiteral("Index.HTML"), QStringLiteral("page.htm") }));
}

// A folder shown before, chosen again from the path box's drop-down with the mouse, is the one the list shows.
TEST_F(FilesExplorerWindow, AFolderChosenAgainFromThePathBoxsDropDownIsListed)
{
    // With 3 names for art and 1 for its subfolder, each switch changes the count that listed()
    // waits for.
    chooseFileType(QStringLiteral("Quillbox Data files (*.qbx)"));
    ASSERT_EQ(listed(3).size(), 3);
    panel().showFolder(path(QStringLiteral("art/sub")));
    ASSERT_EQ(listed(1), QStringList({ QStringLiteral("inner.qbx") }));
    auto *box = panel().findChild<QComboBox *>(QStringLiteral("ctlCombobox"));
    ASSERT_NE(box, nullptr);
    // The box holds its paths with the platform's separators, so the folder is converted before it
    // is looked up.
    const int artEntry = box->findText(QDir::toNativeSeparators(shown));
    ASSERT_GE(artEntry, 0);
    // The arrow is found through the style because its place and size depend on it. The click has
    // to land there: in an editable combo box a click on the text only places the cursor.
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = true;
    const QRect arrow = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box);
    QTest::mouseClick(box, Qt::LeftButton, {}, arrow.center());
    QAbstractItemView *dropDown = box->view();
    ASSERT_TRUE(QTest::qWaitFor([dropDown] { return dropDown->isVisible(); }, 2000)) << "the drop-down opens";
    // The rectangle is read only once the drop-down is visible, since the view has no settled
    // layout before that.
    const QRect entry = dropDown->visualRect(box->model()->index(artEntry, 0));
    // A release that follows the opening click too closely is taken for the end of that click.
    QTest::mouseMove(dropDown->viewport(), entry.center());
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseClick(dropDown->viewport(), Qt::LeftButton, {}, entry.center());
    // Both are checked because the panel could take over the path while the list still showed the
    // subfolder.
    EXPECT_EQ(panel().listFolder(), shown);
    EXPECT_EQ(listed(3).size(), 3);
}

// The view and the thumbnail size are two separate choices: large thumbnails can be chosen while
// the details view is shown, and each group keeps its own check mark.
TEST_F(FilesExplorerWindow, ViewAndSizeCommandsCheckTheOneInEffect)
{
    window->updateActions();
    EXPECT_TRUE(checked("qbaArtThumbnailView"));
    EXPECT_TRUE(checked("qbaArtMediumThumbnails"));
    trigger("qbaArtDetailsView");
    EXPECT_EQ(panel().viewStyle(), 3);
    // The class name shows that the details view is really the widget in use, and not only the
    // style number that was stored.
    EXPECT_STREQ(panel().list().metaObject()->className(), "TExplorerDetailsView");
    trigger("qbaArtLargeThumbnails");
    window->updateActions();
    // These are the commands of both groups that are not in effect, so a check mark left over from
    // the start is caught.
    for (const char *command : { "qbaArtThumbnailView", "qbaArtIconsView", "qbaArtListView", "qbaArtSmallThumbnails",
             "qbaArtMediumThumbnails" })
        EXPECT_FALSE(checked(command)) << command;
    EXPECT_TRUE(checked("qbaArtDetailsView"));
    EXPECT_TRUE(checked("qbaArtLargeThumbnails"));
    EXPECT_EQ(panel().thumbnailSize(), 128);
    trigger("qbaArtListView");
    window->updateActions();
    EXPECT_TRUE(checked("qbaArtListView"));
    EXPECT_FALSE(checked("qbaArtDetailsView"));

    TWindowSettings kept;
    window->filesArea().captureSettings(kept);
    EXPECT_EQ(kept.ExplorerViewStyle, 2);
    EXPECT_EQ(kept.ExplorerThumbSize, 128);
    kept.ExplorerViewStyle = 0; // never written: thumbnails
    // Differs from the 128 in effect, so the check below passes only if the stored size is really
    // applied.
    kept.ExplorerThumbSize = 32;
    // Style 0 comes back as 4, the thumbnails, while the styles captured or checked above are 2
    // for the list and 3 for the details.
    window->filesArea().applySettings(kept);
    EXPECT_EQ(panel().viewStyle(), 4);
    EXPECT_EQ(panel().thumbnailSize(), 32);
}

TEST_F(FilesExplorerWindow, ItsMenuBarShowsOnlyWhileThePanelFloatsAndHoldsThePanelsCommands)
{
    QMenuBar &bar = panel().menuBar();
    EXPECT_EQ(bar.objectName(), QStringLiteral("tbmArt"));
    // The bar is shown or hidden when the actions are updated, so each check of it follows such a
    // call.
    window->updateActions();
    EXPECT_TRUE(bar.isHidden()) << "a page of the navigator";
    QStringList entries;
    // A menu is noted by its text and its entries by their object names, with a dash for a
    // separator, so that one list checks contents, order and grouping.
    for (QAction *menu : bar.actions()) {
        entries << menu->text();
        for (const QAction *entry : menu->menu()->actions())
            entries << (entry->isSeparator() ? QStringLiteral("-") : entry->objectName());
    }
    EXPECT_EQ(entries,
        (QStringList { "&Folder", "qbaArtUpOneFolder", "qbaArtChangeHomeRootFolder", "&View", "qbaArtThumbnailView",
            "qbaArtIconsView", "qbaArtListView", "qbaArtDetailsView", "-", "qbaArtSmallThumbnails",
            "qbaArtMediumThumbnails", "qbaArtLargeThumbnails" }));

    TDockPanel &dock = *window->docks().panel(QStringLiteral("dpArt"));
    struct Step
    {
        TPanelPlace place;
        bool barShown;
    };
    // The panel floats twice, with a docked place after each time, to show that the bar comes back
    // as well as goes away.
    for (const Step step : { Step { TPanelPlace::Floating, true }, Step { TPanelPlace::Tools, false },
             Step { TPanelPlace::Floating, true }, Step { TPanelPlace::Navigator, false } }) {
        ASSERT_TRUE(window->docks().moveTo(dock, step.place));
        window->updateActions();
        EXPECT_EQ(!bar.isHidden(), step.barShown) << int(step.place);
    }
}

TEST_F(FilesExplorerWindow, TheThumbnailViewShowsPicturesScaledToTheThumbnailSize)
{
    chooseFileType(QStringLiteral("PNG Images (*.png)"));
    ASSERT_EQ(listed(1), QStringList({ QStringLiteral("photo.png") }));
    // The first request for the decoration starts the making of the thumbnail; its result is
    // dropped, and the finished one is asked for again below.
    list().index(0, 0, list().folderIndex()).data(Qt::DecorationRole);
    list().thumbnails().waitForDone();
    settleEvents(100);
    // The file system model goes on sorting and filling in file details while events run: an index taken before
    // may point nowhere now.
    const QIcon icon = list().index(0, 0, list().folderIndex()).data(Qt::DecorationRole).value<QIcon>();
    ASSERT_FALSE(icon.isNull());
    // The picture of 200 by 100 is fitted into a square of 64: the width becomes 64 and the height
    // 100 * 64 / 200 = 32.
    EXPECT_EQ(icon.availableSizes().value(0), QSize(64, 32));
}

TEST_F(FilesExplorerWindow, ADataFileOpensInThisWindowWhateverTheCaseOfItsExtension)
{
    chooseFileType(QStringLiteral("All Files (*.*)"));
    // Called only for its wait, so that the rows are there when the file is opened.
    listed(6);
    // Yes stands for the first button of the question, which reads "This Window".
    prompts.answers = { mrYes };
    openListed(QStringLiteral("NOTES.QBX"));
    ASSERT_EQ(prompts.questions.size(), 1u);
    EXPECT_EQ(prompts.questionButtons[0][0], QStringLiteral("&This Window"));
    EXPECT_EQ(window->OpenFilename(), path(QStringLiteral("art/NOTES.QBX")));
    // Opening from the explorer also enters the file among the recent ones, under its name as
    // written on disk.
    EXPECT_TRUE(window->recentFiles().contains(path(QStringLiteral("art/NOTES.QBX"))));
}

TEST_F(FilesExplorerWindow, AFileThatDoesNotOpenKeepsTheShownDocument)
{
    chooseFileType(QStringLiteral("All Files (*.*)"));
    listed(6);
    // One answer for each of the two files that are opened.
    prompts.answers = { mrYes, mrYes };
    openListed(QStringLiteral("other.qbx"));
    ASSERT_EQ(window->OpenFilename(), path(QStringLiteral("art/other.qbx")));
    // A focus set by hand after the load would be lost if the failed open rebuilt the document,
    // even if the file name stayed the same.
    focus(QStringLiteral("Alpha"));
    openListed(QStringLiteral("damaged.qbx"));
    EXPECT_EQ(window->OpenFilename(), path(QStringLiteral("art/other.qbx")));
    EXPECT_EQ(window->focusedNode(), node(QStringLiteral("Alpha")));
    EXPECT_FALSE(prompts.messages.empty());
}

TEST_F(FilesExplorerWindow, AfterUpOneFolderAFileIsOpenedFromTheListsFolderNotTheTrees)
{
    panel().showFolder(path(QStringLiteral("art/sub")));
    chooseFileType(QStringLiteral("Quillbox Data files (*.qbx)"));
    ASSERT_EQ(listed(1), QStringList({ QStringLiteral("inner.qbx") }));
    trigger("qbaArtUpOneFolder");
    // The command moves the list up but leaves the tree where it was. The two folders now differ,
    // and other.qbx exists only in the list's one, so opening it proves which folder is used.
    EXPECT_EQ(panel().listFolder(), shown);
    EXPECT_EQ(panel().treeFolder(), path(QStringLiteral("art/sub")));
    ASSERT_EQ(listed(3).size(), 3);
    prompts.answers = { mrYes };
    openListed(QStringLiteral("other.qbx"));
    EXPECT_EQ(window->OpenFilename(), path(QStringLiteral("art/other.qbx")));
}

TEST_F(FilesExplorerWindow, ChangeHomeRootFolderKeepsTheChosenFolderInTheSettings)
{
    // The first empty answer is a cancelled folder choice, which must leave the root as it was;
    // the second one chooses a folder.
    prompts.folders = { std::nullopt, path(QStringLiteral("art/sub")) };
    const QString before = panel().rootFolder();
    trigger("qbaArtChangeHomeRootFolder");
    EXPECT_EQ(panel().rootFolder(), before);
    trigger("qbaArtChangeHomeRootFolder");
    EXPECT_EQ(prompts.folderCaptions.back(), QStringLiteral("Choose a root folder to display."));
    EXPECT_EQ(panel().rootFolder(), path(QStringLiteral("art/sub")));
    EXPECT_EQ(window->programSettings().TopRootFolder, path(QStringLiteral("art/sub")));
    // A stored folder that exists is used as it is. One that is missing or empty is replaced by
    // some other folder, which the test leaves open.
    EXPECT_EQ(TFilesArea::StartRootFolder(path(QStringLiteral("art/sub"))), path(QStringLiteral("art/sub")));
    EXPECT_NE(TFilesArea::StartRootFolder(path(QStringLiteral("missing"))), path(QStringLiteral("missing")));
    EXPECT_NE(TFilesArea::StartRootFolder(QString()), QString());
}

// Sets up three recent files, one of which is deleted from disk before the list is rebuilt. The
// window has the first one open, which makes it the own file that the list draws bold and selects.
class RecentFilesWindow : public EditorWindowTest
{
protected:
    QString first, second, gone;

    void SetUp() override
    {
        first = writeDataFile(QStringLiteral("first.qbx"), EditorFixture::everyKind());
        second = writeFile(QStringLiteral("second.qbx"), QByteArray(5000, 'x'));
        second = writeDataFile(QStringLiteral("second.qbx"), EditorFixture::everyKind());
        gone = writeDataFile(QStringLiteral("gone.qbx"), EditorFixture::everyKind());
        openWindow(first);
        for (const QString &file : { gone, second, first })
            window->addRecentFile(file);
        // Removed after it was entered and before the refresh, so the refresh itself has to leave
        // the row out.
        QFile::remove(gone);
        window->RefreshRecentFiles();
        trigger("qbaShowPanelFiles");
    }
    TRecentFilesArea &area() const { return window->recentFilesArea(); }
    // Gives -1 for a file that has no row, which the tests use to check that an entry is gone.
    // Rows move with the sorting, so the row is looked up anew each time.
    int rowOf(const QString &fileName) const
    {
        const auto &rows = area().model().rows();
        for (size_t row = 0; row < rows.size(); ++row)
            if (rows[row].fileName == fileName)
                return int(row);
        return -1;
    }
    // The file must have a row: with -1 the model gives an invalid index and nothing would be
    // selected.
    void select(const QString &fileName) const
    {
        area().panel().selectionModel()->setCurrentIndex(
            area().model().index(rowOf(fileName), 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
};

TEST_F(RecentFilesWindow, ListsTheFilesStillOnDiskWithTheOwnFileBoldAndSelected)
{
    ASSERT_EQ(area().model().rowCount(), 2);
    EXPECT_EQ(rowOf(gone), -1);
    EXPECT_EQ(area().selectedFile(), first);
    EXPECT_TRUE(area().model().index(rowOf(first), 0).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(area().model().index(rowOf(second), 0).data(Qt::FontRole).value<QFont>().bold());
}

TEST_F(RecentFilesWindow, TheCommandsActOnTheSelectedRow)
{
    // With no row selected there is nothing to open, and the command must be disabled.
    area().panel().clearSelection();
    window->updateActions();
    EXPECT_FALSE(window->action(QStringLiteral("qbaMRUFileOpen"))->isEnabled());
    select(second);
    trigger("qbaMRUFileOpen");
    EXPECT_EQ(window->OpenFilename(), second);
    EXPECT_EQ(area().selectedFile(), second); // the list follows: the new own file is selected

    // The first removal is refused and the entry stays; the second is confirmed and both the entry
    // and its row go.
    prompts.answers = { mrNo, mrYes };
    trigger("qbaMRURemoveEntry");
    EXPECT_TRUE(window->recentFiles().contains(second));
    trigger("qbaMRURemoveEntry");
    EXPECT_FALSE(window->recentFiles().contains(second));
    EXPECT_EQ(rowOf(second), -1);
}

TEST_F(RecentFilesWindow, ADoubleClickReopensAndAFileGoneSinceIsReported)
{
    select(second);
    emit area().panel().doubleClicked(area().model().index(rowOf(second), 0));
    EXPECT_EQ(window->OpenFilename(), second);
    // Deleted without a refresh, so the row is still there to be double-clicked and the loss is
    // noticed only on opening.
    QFile::remove(first);
    emit area().panel().doubleClicked(area().model().index(rowOf(first), 0));
    EXPECT_EQ(window->OpenFilename(), second);
    ASSERT_FALSE(prompts.messages.empty());
    EXPECT_TRUE(prompts.messages.back().endsWith(QStringLiteral("Unable to open this file, it no longer exists.")));
}

TEST_F(RecentFilesWindow, TheSortIsKeptWithTheWindowsSettings)
{
    TWindowSettings kept;
    kept.FilesSortColumn = TRecentFilesModel::SizeColumn;
    // Direction 1 stands for descending and 0 for ascending, as the checks below show.
    kept.FilesSortDirection = 1;
    area().applySettings(kept);
    EXPECT_EQ(area().model().sortColumn(), TRecentFilesModel::SizeColumn);
    EXPECT_EQ(area().model().sortOrder(), Qt::DescendingOrder);
    // A click on a column other than the sorted one starts again in ascending order, so both
    // stored values change.
    area().model().headerClicked(TRecentFilesModel::NameColumn);
    area().captureSettings(kept);
    EXPECT_EQ(kept.FilesSortColumn, int(TRecentFilesModel::NameColumn));
    EXPECT_EQ(kept.FilesSortDirection, 0);
}

TEST_F(RecentFilesWindow, TheColumnsWidthsPlacesAndVisibilityAreKeptWithTheWindowsSettings)
{
    QHeaderView &header = *area().panel().header();
    TWindowSettings none;
    area().applySettings(none);
    EXPECT_EQ(header.sectionSize(TRecentFilesModel::NameColumn), 100) << "nothing stored: the list's own widths";

    // Name stays first and narrower, Size moves before the hidden "Created On" and, last shown, fills the rest.
    TWindowSettings kept;
    // Each entry holds width, position and visibility, in the order of the model's columns. The
    // positions 0, 2, 1 put the third column before the second on screen; its missing width and
    // visibility are left to the list, which shows it.
    kept.Columns[QStringLiteral("vstFiles")] = { { 150, 0, true }, { 90, 2, false }, { {}, 1, std::nullopt } };
    area().applySettings(kept);
    EXPECT_EQ(header.sectionSize(TRecentFilesModel::NameColumn), 150);
    EXPECT_EQ(header.visualIndex(TRecentFilesModel::SizeColumn), 1);
    EXPECT_TRUE(header.isSectionHidden(TRecentFilesModel::CreatedColumn));

    // Stands for a user's drag of the column edge, so that the captured width has to come from the
    // header and not from the settings applied before.
    header.resizeSection(TRecentFilesModel::NameColumn, 120);
    TWindowSettings captured;
    area().captureSettings(captured);
    const std::vector<TColumnSettings> &columns = captured.Columns[QStringLiteral("vstFiles")];
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_EQ(columns[0], (TColumnSettings { 120, 0, true }));
    // The hidden column keeps its position, so it can return to the same place when shown again.
    EXPECT_EQ(columns[1].position, 2);
    EXPECT_EQ(columns[1].visible, false);
    EXPECT_EQ(columns[2].position, 1);
    EXPECT_EQ(columns[2].visible, true);
}

} // namespace
