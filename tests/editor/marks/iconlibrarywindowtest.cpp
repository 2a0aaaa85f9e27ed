// The icon library reached from the editor window with its real dialogs: an icon file chosen through the library's
// own menu and the open dialog goes into the library, a click on its cell and OK make it the focused item's icon, and
// the document saved through "Save As..." and the save dialog keeps it as an icon file.
#include "../editortesthelpers.h"
#include "dialogs/iconlib/icongridview.h"
#include "dialogs/iconlib/iconlibform.h"
#include "support/picturefixtures.h"
#include "ui/zarnbutton.h"
#include "windowdriving.h"

#include <QFileDialog>
#include <QMenuBar>
#include <QScrollBar>
#include <QTreeWidget>

namespace {

class IconLibraryWindow : public EditorWindowTest
{
protected:
    // The library lives in the program folder's overlay under the user's data folder: one of this test's own.
    QTemporaryDir dataHome;
    QByteArray previousDataHome = qgetenv("XDG_DATA_HOME");

    void SetUp() override { qputenv("XDG_DATA_HOME", dataHome.path().toUtf8()); }
    void TearDown() override
    {
        window.reset();
        qputenv("XDG_DATA_HOME", previousDataHome);
    }

    // The window with its own dialogs and message boxes, as the program makes it, the file opened in it.
    void openWithRealDialogs(const QString &fileName)
    {
        window = std::make_unique<TMainEditor>(settings, nullptr);
        window->show();
        QApplication::setActiveWindow(window.get());
        QCoreApplication::processEvents();
        ASSERT_TRUE(window->OpenFile(fileName));
        window->setOpenFilename(fileName);
    }
};

// The centre of the grid's cell of the icon at that index, in the grid's viewport.
QPoint cellCentre(TIconGridView &grid, int index)
{
    const int columns = std::max(grid.gridLayout().columns, 1);
    const int row = index / columns;
    return QPoint((index % columns) * 22 + 11, (row - grid.verticalScrollBar()->value()) * 22 + 11);
}

} // namespace

TEST_F(IconLibraryWindow, AnIconChosenThroughTheLibrarysMenuAndTheOpenDialogIsSavedWithTheDocumentAsAnIconFile)
{
    const QColor teal(0, 128, 128);
    const QString iconFileName
        = writeFile(QStringLiteral("teal.ico"), PictureFixtures::flatPictureFile(QSize(16, 16), teal, "ICO"));
    openWithRealDialogs(writeDataFile(QStringLiteral("icons.qbx"), EditorFixture::everyKind()));
    clickItemRow(QStringLiteral("Alpha"));
    ASSERT_EQ(window->focusedNode(), node(QStringLiteral("Alpha")));

    bool libraryShown = false;
    int iconsBefore = -1;
    int iconsAfter = -1;
    WindowDriving::whenModal<TIconLibForm>([&](TIconLibForm &form) {
        libraryShown = true;
        // The first folder under the library's root, clicked.
        QTreeWidgetItem *folder = form.tvFolders->topLevelItem(0)->child(0);
        ASSERT_NE(folder, nullptr);
        form.tvFolders->scrollToItem(folder);
        QTest::mouseClick(
            form.tvFolders->viewport(), Qt::LeftButton, {}, form.tvFolders->visualItemRect(folder).center());
        ASSERT_EQ(form.tvFolders->currentItem(), folder);
        iconsBefore = int(form.iconIds().size());
        WindowDriving::whenModal<QFileDialog>(
            [&](QFileDialog &dialog) { WindowDriving::typeFileNameAndAccept(dialog, iconFileName); });
        auto *menuBar = form.findChild<QMenuBar *>();
        ASSERT_NE(menuBar, nullptr);
        ASSERT_TRUE(WindowDriving::chooseFromMenuBar(
            *menuBar, { QStringLiteral("&Icons"), QStringLiteral("Add a New Icon From File") }));
        iconsAfter = form.grdIcons->iconCount();
        TIconGridView &grid = *form.grdIcons;
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(grid, iconsAfter - 1));
        EXPECT_EQ(grid.currentCell(), iconsAfter - 1);
        QTest::mouseClick(form.btnOK, Qt::LeftButton);
    });
    ASSERT_TRUE(WindowDriving::chooseCommand(*window, *window->action(QStringLiteral("qbaNavIconChangeUI"))));
    WindowDriving::dropWaitingSteps();
    ASSERT_TRUE(libraryShown) << "\"Choose Icon from Library...\" opens the icon library";
    EXPECT_EQ(iconsAfter, iconsBefore + 1) << "the chosen file is added to the folder";

    const QByteArray chosen = node(QStringLiteral("Alpha"))->item.IconStream;
    const QImage chosenIcon = QImage::fromData(chosen, "ICO");
    ASSERT_FALSE(chosenIcon.isNull()) << "the item keeps its icon as an icon file";
    EXPECT_EQ(chosenIcon.pixelColor(8, 8), teal);
    EXPECT_TRUE(window->IsModified());

    const QString savedName = path(QStringLiteral("saved.qbx"));
    WindowDriving::whenModal<QFileDialog>(
        [&](QFileDialog &dialog) { WindowDriving::typeFileNameAndAccept(dialog, savedName); });
    ASSERT_TRUE(WindowDriving::chooseCommand(*window, *window->action(QStringLiteral("qbaSaveAs"))));
    WindowDriving::dropWaitingSteps();
    ASSERT_TRUE(QFile::exists(savedName)) << "the save dialog's name is where the document goes";
    EXPECT_EQ(window->OpenFilename(), savedName);

    window.reset();
    openWindow(savedName);
    const QByteArray readBack = node(QStringLiteral("Alpha"))->item.IconStream;
    EXPECT_EQ(readBack, chosen);
    const QImage readBackIcon = QImage::fromData(readBack, "ICO");
    ASSERT_FALSE(readBackIcon.isNull());
    EXPECT_EQ(readBackIcon.size(), QSize(16, 16));
    EXPECT_EQ(readBackIcon.pixelColor(8, 8), teal);
}
