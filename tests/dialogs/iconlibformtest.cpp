// The "Icon Library" dialog on a library in a temporary program folder: its folder tree and commands, the icons of
// a folder in the grid, the questions and messages, the chosen icon, and a library file of another program.
#include "dialogs/iconlib/iconlibform.h"
#include "dialogs/iconlib/icongridview.h"
#include "platform/programfolder/programfolder.h"
#include "platform/registry/registry.h"
#include "support/picturefixtures.h"
#include "ui/exsplitter.h"
#include "ui/rangebarscrollbar.h"
#include "ui/themecolors.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Each colour gives other bytes, so comparing the bytes is enough to tell which icon the dialog
// handed out.
QByteArray iconFile(QRgb colour)
{
    return PictureFixtures::flatPictureFile(QSize(16, 16), QColor(colour), "ICO");
}

// Runs the real dialog on a library in a temporary folder and replaces just its questions,
// messages and file choice by functions that answer from queues and record what was asked.
class IconLibFormTest : public ::testing::Test
{
protected:
    // Members are built in the order they are declared, not in the order of this list. The request
    // uses folder and place, and folder uses dir, so dir, folder, place and request have to stay
    // declared in that order.
    IconLibFormTest()
        : folder(dir.filePath(QStringLiteral("data")), dir.filePath(QStringLiteral("user")))
        , request { *folder.writePath(TIconLibraryFile::RelativePath), place, {},
            [](int number) { return QStringLiteral("Folder %1").arg(number); } }
    {
    }

    // Stands for closing the dialog and opening it again: a new form takes the place of the old
    // one and reads the library file afresh. Tree items taken from the earlier form are gone
    // afterwards; keep a folder's id across a call, not its item.
    TIconLibForm &open()
    {
        form = std::make_unique<TIconLibForm>(request);
        // Answers are used up in order. With none queued the answer is Cancel, so a question the
        // test did not expect changes nothing in the library but still appears in questions.
        form->askThreeChoices = [this](MessageKind, const QString &text, const QStringList &captions) {
            questions << text;
            buttons.push_back(captions);
            const ModalResult answer = answers.empty() ? mrCancel : answers.front();
            if (!answers.empty())
                answers.pop_front();
            return answer;
        };
        form->showMessage = [this](MessageKind, const QString &text) { messages << text; };
        // Each call takes one whole list from the queue, as one visit to the file dialog would
        // give. An empty list means that nothing was chosen.
        form->chooseIconFiles = [this](bool) {
            const QStringList chosen = files.empty() ? QStringList() : files.front();
            if (!files.empty())
                files.pop_front();
            return chosen;
        };
        // Comes after the functions are set, so that a message during opening would be recorded
        // too.
        form->OpenLibrary();
        return *form;
    }

    // Returns the full path for the files queue. The file is closed when the function returns, so
    // its bytes are on disk before the dialog reads them. EXPECT is used because ASSERT works only
    // in functions that return nothing.
    QString writeFile(const QString &name, const QByteArray &bytes) const
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    // After addFolder this is the new folder, which several tests rely on to get at it.
    QTreeWidgetItem *focused() const { return form->tvFolders->currentItem(); }

    // Only the direct children, in the order the tree shows them.
    QStringList childNames(QTreeWidgetItem *node) const
    {
        QStringList names;
        for (int index = 0; index < node->childCount(); ++index)
            names << node->child(index)->text(0);
        return names;
    }

    // Null when no library could be opened, as the tree is empty then.
    QTreeWidgetItem *root() const { return form->tvFolders->topLevelItem(0); }
    // The first folder below the root, whichever that is at the moment. It is the seed folder only
    // until a move or a drop puts another one in its place.
    QTreeWidgetItem *seedFolder() const { return root()->child(0); }

    QTemporaryDir dir;
    ProgramFolder folder;
    // Remembers the last folder from one form to the next within a test, as the request goes on
    // using this object.
    TIconLibPlace place;
    TIconLibRequest request;
    std::unique_ptr<TIconLibForm> form;
    std::deque<ModalResult> answers;
    std::deque<QStringList> files;
    QStringList questions;
    // Kept in step with questions: the captions at an index belong to the question at the same
    // index.
    std::vector<QStringList> buttons;
    QStringList messages;
};

TEST_F(IconLibFormTest, ANewLibraryShowsTheRootWithItsSeedFolderAndNewFoldersTakeTheirNumberedNames)
{
    open();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Icon Library"));
    EXPECT_TRUE(form->openProblem().isEmpty());
    ASSERT_EQ(form->tvFolders->topLevelItemCount(), 1);
    EXPECT_EQ(root()->text(0), QStringLiteral("Icon Library"));
    EXPECT_EQ(childNames(root()), QStringList { QStringLiteral("New Folder") });

    // The current folder decides where a new one goes, and adding makes the new folder current.
    // The selection is therefore set again before each step.
    form->tvFolders->setCurrentItem(root());
    form->addFolder(false); // from the root: a child of the root, its only sibling counted as one
    // The number is one more than the folders already on that level: next to "New Folder" it is 2,
    // and the first child of a folder gets 1.
    EXPECT_EQ(childNames(root()), (QStringList { "New Folder", "Folder 2" }));
    form->tvFolders->setCurrentItem(seedFolder());
    form->addFolder(true);
    EXPECT_EQ(childNames(seedFolder()), QStringList { QStringLiteral("Folder 1") });
    form->tvFolders->setCurrentItem(seedFolder());
    form->addFolder(false); // a sibling: three on that level then
    EXPECT_EQ(childNames(root()), (QStringList { "New Folder", "Folder 2", "Folder 3" }));

    // Shown again, the folders are read back from the file in their order.
    open();
    EXPECT_EQ(childNames(root()), (QStringList { "New Folder", "Folder 2", "Folder 3" }));
    EXPECT_EQ(childNames(seedFolder()), QStringList { QStringLiteral("Folder 1") });
}

TEST_F(IconLibFormTest, RenamingAndMovingAreWrittenAtOnce)
{
    open();
    form->tvFolders->setCurrentItem(root());
    form->addFolder(false);
    QTreeWidgetItem *added = focused();
    // Setting the text of the item is the whole renaming. No command to save follows, so the check
    // after open() proves that the change itself was written, including the arrow outside Latin-1.
    added->setText(0, QStringLiteral("Pfeile ➜"));
    // Minus one means one place up among the siblings; the same call on the first folder does
    // nothing.
    form->moveFolder(-1);
    EXPECT_EQ(childNames(root()), (QStringList { "Pfeile ➜", "New Folder" }));
    form->moveFolder(-1); // already first
    EXPECT_EQ(childNames(root()), (QStringList { "Pfeile ➜", "New Folder" }));
    // After the move the first child is the renamed folder, so this tries to empty that name, and
    // the reopened library still shows it.
    seedFolder()->setText(0, QString()); // an empty name is not taken
    open();
    EXPECT_EQ(childNames(root()), (QStringList { "Pfeile ➜", "New Folder" }));
}

TEST_F(IconLibFormTest, AFolderWithSubFoldersIsNotDeletedAndAnotherOnlyAfterDeleteFolder)
{
    open();
    form->tvFolders->setCurrentItem(seedFolder());
    form->addFolder(true);
    form->tvFolders->setCurrentItem(seedFolder());
    // A folder that has children is refused with a message before any question is asked.
    form->deleteFolder();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0],
        QStringLiteral("Any Folder that contains sub-items cannot be deleted. You must first delete the sub-items "
                       "before attempting to delete this Folder."));
    EXPECT_TRUE(questions.isEmpty());

    QTreeWidgetItem *child = seedFolder()->child(0);
    // Yes has to come last. Cancel and No leave the folder standing, so the child pointer still
    // holds for the next round, while Yes removes the item it points to.
    for (const ModalResult answer : { mrCancel, mrNo, mrYes }) {
        form->tvFolders->setCurrentItem(child);
        answers = { answer };
        form->deleteFolder();
    }
    EXPECT_EQ(questions.back(),
        QStringLiteral(
            "Folder 1\r\n\r\nAre you sure you want to delete this Folder? Once deleted, you will not be able "
            "to retrieve it."));
    EXPECT_EQ(buttons.back(), (QStringList { "&Delete Folder", "Do &Not Delete", "&Cancel" }));
    EXPECT_EQ(questions.size(), 3);
    EXPECT_EQ(seedFolder()->childCount(), 0);
    // The selection moves up to the parent of the deleted folder.
    EXPECT_EQ(focused(), seedFolder());
    // The root is never deleted.
    form->tvFolders->setCurrentItem(root());
    // Still three questions afterwards: for the root the command ends before it asks.
    form->deleteFolder();
    EXPECT_EQ(questions.size(), 3);
}

TEST_F(IconLibFormTest, AFolderDroppedOntoAnotherMovesAfterTheQuestionButNeverBelowItself)
{
    open();
    form->tvFolders->setCurrentItem(root());
    form->addFolder(false);
    // The id in UserRole names the folder in the library. dropFolder takes ids, and unlike tree
    // items they outlive a reopening.
    const int32_t second = focused()->data(0, Qt::UserRole).toInt();
    form->tvFolders->setCurrentItem(seedFolder());
    form->addFolder(true);
    const int32_t seed = seedFolder()->data(0, Qt::UserRole).toInt();
    const int32_t child = focused()->data(0, Qt::UserRole).toInt();

    // Dropping a folder onto its own child or onto itself would cut it off from the root, so both
    // are refused without a question.
    EXPECT_FALSE(form->dropFolder(seed, child));
    EXPECT_FALSE(form->dropFolder(seed, seed));
    EXPECT_TRUE(questions.isEmpty());
    answers = { mrNo };
    EXPECT_FALSE(form->dropFolder(seed, second));
    EXPECT_EQ(questions.back(),
        QStringLiteral(
            "Are you sure you want to move the Folder\"New Folder\" to be a sub-Folder item of \"Folder 2\" ?"));
    EXPECT_EQ(buttons.back(), (QStringList { "&Move", "Do &Not Move", "&Cancel" }));
    answers = { mrYes };
    EXPECT_TRUE(form->dropFolder(seed, second));
    // Read back from the file, which shows that the new parent was stored and not merely drawn.
    open();
    EXPECT_EQ(childNames(root()), QStringList { QStringLiteral("Folder 2") });
    // seedFolder() now returns "Folder 2", the only folder left directly below the root; the
    // former seed folder is its child.
    EXPECT_EQ(childNames(seedFolder()), QStringList { QStringLiteral("New Folder") });
}

TEST_F(IconLibFormTest, IconsAreAddedFromFilesShownInTheGridChosenReplacedAndDeleted)
{
    open();
    form->tvFolders->setCurrentItem(seedFolder());
    const QByteArray red = iconFile(qRgb(255, 0, 0));
    const QByteArray blue = iconFile(qRgb(0, 0, 255));
    // One choice of three files with the damaged one in the middle, which shows that the import
    // goes on behind it.
    files = { { writeFile(QStringLiteral("red.ico"), red), writeFile(QStringLiteral("broken.ico"), "not an icon"),
        writeFile(QStringLiteral("blue.ico"), blue) } };
    form->addIcons();
    ASSERT_EQ(messages.size(), 1); // the damaged file is named and left out
    EXPECT_TRUE(messages[0].contains(QStringLiteral("broken.ico")));
    EXPECT_EQ(form->grdIcons->iconCount(), 2);
    // The count the folder shows after its name is kept in the item under UserRole + 2 and has to
    // follow the import.
    EXPECT_EQ(seedFolder()->data(0, Qt::UserRole + 2).toInt(), 2);

    // Column first, then row, both from zero: the second cell, which holds the blue icon because
    // the damaged file took no place.
    form->grdIcons->selectCell(1, 0);
    EXPECT_EQ(form->lblStatus->text(), QStringLiteral("Selected Icon: 1"));
    QByteArray chosen;
    ASSERT_TRUE(form->GetSelectedIcon(chosen));
    EXPECT_EQ(chosen, blue);
    form->grdIcons->selectCell(2, 0); // no icon there: the selection stays
    // The status line names the cell that was tried, not the selected one, so it reads 2 while the
    // chosen icon is still number 1.
    EXPECT_EQ(form->lblStatus->text(), QStringLiteral("Selected Icon: 2"));
    ASSERT_TRUE(form->GetSelectedIcon(chosen));
    EXPECT_EQ(chosen, blue);

    const QByteArray green = iconFile(qRgb(0, 255, 0));
    files = { { writeFile(QStringLiteral("green.ico"), green) } };
    // The new picture takes the cell of the old one and stays selected, so GetSelectedIcon returns
    // it without another selectCell.
    form->replaceIcon();
    ASSERT_TRUE(form->GetSelectedIcon(chosen));
    EXPECT_EQ(chosen, green);

    // One answer for each of the two calls: the first keeps the icon, which the count of 2 proves,
    // and the second deletes it.
    answers = { mrNo, mrYes };
    form->deleteIcon();
    EXPECT_EQ(form->grdIcons->iconCount(), 2);
    form->deleteIcon();
    EXPECT_EQ(questions.back(), QStringLiteral("Are you sure you want to delete the selected icon from the library?"));
    EXPECT_EQ(buttons.back(), (QStringList { "&Delete Icon", "Do &Not Delete", "&Cancel" }));
    EXPECT_EQ(form->grdIcons->iconCount(), 1);
    // The green icon is gone and red, the first one added, is still in the first cell.
    form->grdIcons->selectCell(0, 0);
    ASSERT_TRUE(form->GetSelectedIcon(chosen));
    EXPECT_EQ(chosen, red);
}

// The grid is the themed draw grid: cells on the theme's window colour, the current one highlighted; a click or an
// arrow key on the focused grid selects a cell that holds an icon, and names any cell tried in the status line;
// its range bar scrolls a row at a time.
TEST_F(IconLibFormTest, TheIconGridIsWorkedWithTheMouseAndTheArrowKeysOnTheThemesColours)
{
    // The theme colour is shared by the whole program. It is set before the form is built and put
    // back by the guard below, also when an ASSERT leaves the test early, so that later tests do
    // not inherit it.
    SetThemeColor(0x303030);
    const auto plainAgain = qScopeGuard([] { SetThemeColor(clBtnFace); });
    open();
    form->tvFolders->setCurrentItem(seedFolder());
    QStringList icons;
    // Hues go in steps of three from 0 to 357 and so stay inside the circle of 360 that fromHsv
    // accepts, and each icon gets a hue of its own.
    for (int index = 0; index < 120; ++index)
        icons << writeFile(
            QStringLiteral("icon%1.ico").arg(index), iconFile(QColor::fromHsv(index * 3, 200, 220).rgb()));
    files = { icons };
    form->addIcons();
    form->resize(420, 320);
    form->show();
    form->activateWindow();
    // Key presses below go to the focused widget, and the application has none while its window is
    // not active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    TIconGridView &grid = *form->grdIcons;
    ASSERT_EQ(grid.iconCount(), 120);
    // The number of columns follows from the width of the window, so the expectations are computed
    // from it instead of being written as numbers.
    const int columns = grid.gridLayout().columns;
    ASSERT_GT(columns, 2);
    // Cells are 22 pixels square and the scroll bar counts rows. Column 2 of row 0 has its centre
    // at (55, 11), and with the bar at 3, row 5 has it at (5 - 3) * 22 + 11 = 55 from the top.
    const auto cellCentre = [&grid](int column, int row) {
        return QPoint(column * 22 + 11, (row - grid.verticalScrollBar()->value()) * 22 + 11);
    };
    const QColor window = colorToQColor(ThemeColors.Window);
    const QColor highlight = grid.palette().color(QPalette::Highlight);
    // Grabs the grid anew at each call, so the colour is that of the present state. The checks
    // look 10 pixels left and above the centre, one pixel inside the cell and beside the icon.
    const auto pixel = [&grid](QPoint at) { return grid.viewport()->grab().toImage().pixelColor(at); };

    // Cell (0, 0) is current; an unselected cell shows the window colour around its icon.
    EXPECT_EQ(pixel(cellCentre(1, 0) - QPoint(10, 10)), window);
    EXPECT_EQ(pixel(cellCentre(0, 0) - QPoint(10, 10)), highlight);

    // The steps build on each other: each starts from the cell the one before left current, so
    // they cannot be reordered or left out singly.
    const struct
    {
        const char *step;
        std::function<void()> act;
        int current;
        QString status;
    } steps[] = {
        { "click on the third cell", [&] { QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(2, 0)); },
            2, QStringLiteral("Selected Icon: 2") },
        { "Right on the focused grid", [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right); }, 3,
            QStringLiteral("Selected Icon: 3") },
        { "Down on the focused grid", [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down); }, 3 + columns,
            QStringLiteral("Selected Icon: %1").arg(3 + columns) },
        { "click past the last icon",
            [&] {
                // The last row has to be in view before it can be clicked, and cellCentre then
                // uses the new position of the bar. The step works only while the last cell has no
                // icon; a window size whose last row is full would break it.
                grid.scrollToBottom();
                QTest::mouseClick(
                    grid.viewport(), Qt::LeftButton, {}, cellCentre(columns - 1, grid.gridLayout().rows - 1));
            },
            3 + columns, QStringLiteral("Selected Icon: %1").arg(grid.gridLayout().rows * columns - 1) },
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.step);
        step.act();
        // The first click gives the grid the focus, and the two arrow steps depend on it. ASSERT
        // stops the loop, as later steps would only fail in its wake.
        ASSERT_EQ(QApplication::focusWidget(), &grid);
        EXPECT_EQ(grid.currentCell(), step.current);
        EXPECT_EQ(form->lblStatus->text(), step.status);
    }
    // Brings the selected cell back into view, since a cell outside the viewport cannot be read
    // from the grabbed image.
    grid.scrollToTop();
    const int current = grid.currentCell();
    // The index counts along the rows, so the remainder by columns is the column and the quotient
    // is the row.
    EXPECT_EQ(pixel(cellCentre(current % columns, current / columns) - QPoint(10, 10)), highlight);

    // The bar is a range bar counting rows: its down arrow shows the next row at the top.
    auto *bar = qobject_cast<RangeBarScrollBar *>(grid.verticalScrollBar());
    ASSERT_NE(bar, nullptr);
    // Without rows out of view the click on the arrow could not move anything.
    ASSERT_GT(bar->maximum(), 0);
    // Four pixels above the lower end lies within the down arrow of the bar.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 4));
    EXPECT_EQ(bar->value(), 1);
    // Two pixels below the top edge lies row 1, so one step of the bar has moved the grid by
    // exactly one row.
    EXPECT_EQ(grid.rowAt(2), 1);
}

TEST_F(IconLibFormTest, AnEmptyFolderGivesNoIconAndTheFolderShownLastOpensAgain)
{
    open();
    QByteArray chosen;
    // The root is shown at first and holds no icon to return.
    EXPECT_FALSE(form->GetSelectedIcon(chosen));
    form->tvFolders->setCurrentItem(seedFolder());
    form->addFolder(true);
    const int32_t child = focused()->data(0, Qt::UserRole).toInt();
    EXPECT_FALSE(form->GetSelectedIcon(chosen));
    // Closing through done is what records the folder, and it does so after Cancel as well.
    form->done(mrCancel);
    open();
    EXPECT_EQ(form->currentFolderId(), child);
    // The parent has to be open, or the restored folder would be current but hidden.
    EXPECT_TRUE(focused()->parent()->isExpanded());
}

// The dialog over the program's settings, as the editor opens it: each run starts where the last one closed.
class IconLibFormSettingsTest : public IconLibFormTest
{
protected:
    // The only difference to the base class: with a registry in the request the dialog keeps its
    // window, splitter and last folder in the settings.
    IconLibFormSettingsTest() { request.registry = &registry; }

    // A new run of the dialog, shown; the folder kept in place is forgotten, so only the settings bring it back.
    TIconLibForm &run()
    {
        // Clears the folder remembered within the program; open() alone would restore it without
        // ever reading the settings.
        place = {};
        open();
        form->show();
        // Lets the pending show and layout events run, so that the sizes read afterwards are the
        // real ones.
        QCoreApplication::processEvents();
        return *form;
    }

    // Empty when the value was never written, which keeps a missing entry apart from a stored
    // zero. The key is closed again so that the registry is left as the dialog finds it at its
    // next start.
    std::optional<qint32> storedInteger(const QString &name)
    {
        registry.openKey(QString::fromLatin1(TIconLibSettings::Key), false);
        const std::optional<qint32> value = registry.readInteger(name);
        registry.closeKey();
        return value;
    }

    // Built after the base class, whose dir it uses, and destroyed before the base class destroys
    // the form. The form may therefore use its registry up to done(), but not from its destructor.
    Registry registry { std::make_shared<RegistryFile>(dir.filePath(QStringLiteral("settings"))) };
};

TEST_F(IconLibFormSettingsTest, TheWindowSplitterAndLastFolderOfOneRunAreWhereTheNextStarts)
{
    run();
    // The first run finds no settings and falls back on the default width.
    EXPECT_EQ(form->ExSplitter1->neighbourSize(), TIconLibSettings::DefaultFolderPanelWidth) << "nothing stored yet";
    form->tvFolders->setCurrentItem(seedFolder());
    form->addFolder(true);
    const int32_t child = form->currentFolderId();
    // The window gets its size before the splitter does, because a later resize would divide the
    // width anew.
    form->setGeometry(QRect(40, 50, 640, 480));
    form->ExSplitter1->setSizes({ 230, 400 });
    // Cancel on purpose: the place of the window is stored whichever way the dialog is closed.
    form->done(mrCancel);
    EXPECT_EQ(storedInteger(QStringLiteral("Width")), 640);
    EXPECT_EQ(storedInteger(QStringLiteral("LastFolderId")), child);
    EXPECT_EQ(storedInteger(QStringLiteral("Panel2.width")), 230);

    run();
    EXPECT_EQ(form->currentFolderId(), child);
    EXPECT_TRUE(focused()->parent()->isExpanded());
    // Read from a new form, so position and size can only come from the stored values.
    EXPECT_EQ(form->geometry(), QRect(40, 50, 640, 480));
    EXPECT_EQ(form->ExSplitter1->neighbourSize(), 230);
    EXPECT_FALSE(form->ExSplitter1->Shrunk());
}

TEST_F(IconLibFormSettingsTest, ACollapsedFolderPanelStaysCollapsedAndOpensAgainAtItsLastWidth)
{
    run();
    // The first of three runs stores an ordinary width, the second collapses the panel, and the
    // third has to know both.
    form->ExSplitter1->setSizes({ 210, 400 });
    form->done(mrOk);
    run();
    form->ExSplitter1->SetShrunk(true);
    form->done(mrOk);
    EXPECT_EQ(storedInteger(QStringLiteral("ExSplitter1.shrunken")), 1);
    // Writing the width of a collapsed panel would lose the 210 to which it has to open again.
    EXPECT_EQ(storedInteger(QStringLiteral("Panel2.width")), 210) << "not written while collapsed";

    run();
    EXPECT_TRUE(form->ExSplitter1->Shrunk());
    // This form has never shown the panel open, so the 210 it opens at must have come from the
    // settings.
    form->ExSplitter1->SetShrunk(false);
    EXPECT_EQ(form->ExSplitter1->neighbourSize(), 210);
}

TEST_F(IconLibFormTest, AnotherProgramsFileIsLeftAsItIsAndTheDialogSaysWhyItIsEmpty)
{
    // The dialog has not run yet, so the folder for the library may not exist.
    QDir().mkpath(QFileInfo(request.libraryFile).path());
    // 35 characters repeated 40 times give 1400 bytes, well beyond the 100 bytes of an SQLite
    // header, so the file is turned down for its content and not for being too short.
    const QByteArray foreign = QByteArray("GIF89a and more bytes than a header").repeated(40);
    QFile file(request.libraryFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(foreign);
    // Puts all bytes on disk before the dialog looks at the file.
    file.close();
    open();
    EXPECT_EQ(form->tvFolders->topLevelItemCount(), 0);
    EXPECT_TRUE(form->openProblem().contains(QStringLiteral("another program"))) << form->openProblem().toStdString();
    EXPECT_EQ(form->lblStatus->text(), form->openProblem());
    // Both commands are called without a library behind them. They must neither crash nor write,
    // which the comparison of the whole file below proves.
    form->addIcons();
    form->addFolder(false);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), foreign);
}

} // namespace

// A folder's icon count shows whole after its name, in navy; a folder whose row carries a name colour and a font of
// its own (as libraries of earlier versions do) is drawn in them, and its row is as high as its font needs.
TEST_F(IconLibFormTest, AFoldersCountShowsWholeAndItsOwnNameColourAndFontAreDrawn)
{
    open();
    form->tvFolders->setCurrentItem(seedFolder());
    files = { { writeFile(QStringLiteral("a.ico"), iconFile(qRgb(255, 0, 0))),
        writeFile(QStringLiteral("b.ico"), iconFile(qRgb(0, 0, 255))),
        writeFile(QStringLiteral("c.ico"), iconFile(qRgb(0, 255, 0))) } };
    form->addIcons();
    // Ends the dialog before the file is changed behind its back; the next open() then reads the
    // new values.
    form.reset();
    {
        sqlite3 *library = nullptr;
        ASSERT_EQ(sqlite3_open(request.libraryFile.toUtf8().constData(), &library), SQLITE_OK);
        // Gives the seed folder a look of its own directly in its row. The colour 255 has red in
        // its lowest byte, so it is expected on screen as (255, 0, 0).
        const char *look = R"(UPDATE "IconFolders" SET "fldrUseCustomColor" = 1, "fldrfontcolor" = 255,
            "fldrusecustomfont" = 1, "fldrfontname" = 'DejaVu Serif', "fldrfontsize" = 11, "fldrfontbold" = 1
            WHERE "Name" = 'New Folder')";
        ASSERT_EQ(sqlite3_exec(library, look, nullptr, nullptr, nullptr), SQLITE_OK);
        // This connection ends before the dialog opens the same file again.
        sqlite3_close(library);
    }
    open();
    form->resize(720, 480);
    form->show();
    // The folders' side made wide enough for every name with its count, as the user drags the splitter.
    form->ExSplitter1->setSizes({ 400, 320 });
    QTreeWidget &tree = *form->tvFolders;
    // With the root current the row under test is not the selected one and appears in its own
    // colours.
    tree.setCurrentItem(root());
    QCoreApplication::processEvents();
    QTreeWidgetItem *folder = seedFolder();
    EXPECT_TRUE(folder->font(0).bold());
    EXPECT_EQ(folder->font(0).pointSize(), 11);
    const QRect row = tree.visualItemRect(folder);
    // The row must fit the larger font of the folder with four pixels to spare, not the font of
    // the tree.
    EXPECT_GE(row.height(), QFontMetrics(folder->font(0)).height() + 4);

    const QImage shown = tree.viewport()->grab().toImage();
    // Counts the pixels of exactly this colour over the height of the row and up to the right edge
    // of the image, so that nothing drawn behind the name is missed. Blended pixels at the edges
    // of letters do not count.
    const auto counts = [&shown, &row](QColor colour) {
        int found = 0;
        for (int y = row.top(); y <= row.bottom(); ++y)
            for (int x = row.left(); x < shown.width(); ++x)
                found += shown.pixelColor(x, y) == colour;
        return found;
    };
    EXPECT_GT(counts(QColor(255, 0, 0)), 0) << "the name in its own colour (platform red)";
    // The count "(3)" drawn whole in navy: as many navy pixels as the count drawn alone on white.
    QImage alone(200, row.height(), QImage::Format_RGB32);
    alone.fill(Qt::white);
    {
        // The painter lives in a block of its own because it has to be finished before the image
        // is read.
        QPainter painter(&alone);
        // The count is drawn in the font of the tree even where the folder's name has its own, so
        // the model uses the tree's font as well.
        painter.setFont(tree.font());
        painter.setPen(QColor(0, 0, 0x80));
        painter.drawText(alone.rect().adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("(3)"));
    }
    int navyAlone = 0;
    for (int y = 0; y < alone.height(); ++y)
        for (int x = 0; x < alone.width(); ++x)
            navyAlone += alone.pixelColor(x, y) == QColor(0, 0, 0x80);
    // With no navy pixel in the model the comparison below would hold for a count that is not
    // drawn at all.
    ASSERT_GT(navyAlone, 0);
    // Nine tenths in whole numbers: with 50 navy pixels in the model the row needs at least 45.
    // The tenth left over allows for letters smoothed a little differently at another position.
    EXPECT_GE(counts(QColor(0, 0, 0x80)) * 10, navyAlone * 9) << "the count drawn whole, not cut";
}
