// The Icon Library as the user opens it from the editor window's Navigator menu, under a light and a dark theme: its
// menu bar, labels, folder tree and icon grid painted in the theme's colours, the square where the tree's two bars
// meet, and the splitter's shrink button drawn in the theme and worked with the mouse.
#include "../windowdriving.h"
#include "dialogs/iconlib/icongridview.h"
#include "dialogs/iconlib/iconlibform.h"
#include "dialogs/iconlib/iconlibraryfile.h"
#include "editor/outline/outlinetreeview.h"
#include "platform/graphics/icowriter.h"
#include "platform/programfolder/programfolder.h"
#include "shrinkbuttonlook.h"
#include "support/eventwaiting.h"
#include "support/testoutput.h"
#include "themededitorwindow.h"
#include "ui/mouseevents.h"
#include "ui/pixelsampling.h"
#include "ui/rangebarscrollbar.h"
#include "ui/zarntreeview.h"

#include <QLabel>
#include <QMenuBar>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>

namespace {

// The program folder, and so the icon library, lies in a data folder of the test's own.
class IconLibraryThemeWindow : public ThemedEditorWindow
{
protected:
    // The initializer list runs before the body, so m_dataHome takes the outside value of the
    // variable before the body overwrites it. Swapping the two would make the destructor put the
    // test's own folder back.
    IconLibraryThemeWindow()
        : m_dataHome(qgetenv("XDG_DATA_HOME"))
    {
        qputenv("XDG_DATA_HOME", m_folder.filePath(QStringLiteral("data")).toUtf8());
    }
    ~IconLibraryThemeWindow() override
    {
        // The windows go first, while the variable still names the test's data folder, so whatever
        // they do on closing still meets that folder. Editor windows that are still listed after
        // the reset are deleted one by one.
        m_windows.reset();
        for (TMainEditor *window : TMainEditor::editorWindows())
            delete window;
        qputenv("XDG_DATA_HOME", m_dataHome);
    }

    // A library whose root holds that many folders, each named longer than the folder panel is wide.
    static void writeLibrary(int folders)
    {
        const std::optional<QString> file = ProgramFolder().writePath(TIconLibraryFile::RelativePath);
        // A failed ASSERT returns from this helper alone, and the calling test goes on. That bare
        // return is also why the helper must be void.
        ASSERT_TRUE(file.has_value());
        TIconLibraryFile library;
        ASSERT_EQ(library.OpenLibrary(*file), TIconLibraryFile::OpenResult::Opened);
        for (int number = 1; number <= folders; ++number)
            ASSERT_TRUE(
                library.AddFolder(library.rootId(), TIconLibraryFile::FolderType, 0, TIconLibraryFile::FolderImageIndex,
                    QStringLiteral("A folder whose name is far longer than the folder panel is wide, number %1")
                        .arg(number)));
    }

private:
    // The value of XDG_DATA_HOME from before the test, put back by the destructor once the windows
    // are gone.
    QByteArray m_dataHome;
};

} // namespace

TEST_F(IconLibraryThemeWindow, ChosenFromTheNavigatorMenuItPaintsEveryPartInTheThemeAndItsSplitterCollapses)
{
    // Written once, ahead of the loop, since both themes show the same library. The length of the
    // names calls for the horizontal bar and their number for the vertical one.
    writeLibrary(30);
    for (const TColor base : { TColor(0xE0D0C8), TColor(0x303030) }) {
        SCOPED_TRACE(base);
        TMainEditor &window = startWith(base, notes(3));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
        QTreeView &outline = *window.vst();
        // Makes the first top-level row the clicked one before the menu is used; the events that
        // the click posted are then worked off.
        QTest::mouseClick(
            outline.viewport(), Qt::LeftButton, {}, outline.visualRect(outline.model()->index(0, 0)).center());
        QCoreApplication::processEvents();

        // Shows that the steps below ran at all. Their checks sit in a callback, so without this
        // flag a dialog that never came up would fail none of them.
        bool opened = false;
        // Has to be registered before the menu entry is chosen: the dialog is modal, so its steps
        // run while it is open and not after the call that opens it.
        WindowDriving::whenModal<TIconLibForm>([&](TIconLibForm &form) {
            opened = true;
            // Cancels the dialog on every way out of the callback. A failed ASSERT returns from
            // the lambda only, and would otherwise leave the modal dialog open.
            const auto closed = qScopeGuard([&form] { QTest::mouseClick(form.btnCancel, Qt::LeftButton); });
            auto *tree = dynamic_cast<TzarnTreeView *>(form.tvFolders);
            ASSERT_NE(tree, nullptr) << "the folders are a themed tree";
            // The corner square is there only while both bars show, so the picture must not be
            // taken before this wait has succeeded.
            ASSERT_TRUE(processEventsUntil(
                [tree] { return tree->verticalScrollBar()->isVisible() && tree->horizontalScrollBar()->isVisible(); },
                2000))
                << "30 long folder names need both bars";
            const QImage image = form.grab().toImage();
            // The colour becomes six hex digits, padded with zeros, so each theme gets its own
            // picture: 0x303030 gives icon-library-303030.png.
            image.save(testOutputPath(QStringLiteral("icon-library-%1.png").arg(base, 6, 16, QLatin1Char('0'))));
            // Turns a point in a part's own coordinates into one of the form, which is what the
            // grabbed picture is measured in.
            const auto in = [&form](const QWidget &part, QPoint at) { return part.mapTo(&form, at); };
            const QWidget &corner = *tree->cornerWidget();
            const QWidget &rows = *tree->viewport();
            // The fifth folder below the first top-level item. The rectangle is in viewport
            // coordinates, so its sample is mapped from the viewport and not from the tree, whose
            // frame would shift it.
            const QRect childRow = tree->visualItemRect(tree->topLevelItem(0)->child(4));
            TIconGridView &grid = *form.grdIcons;
            const int treeMiddle = tree->height() / 2, gridMiddle = grid.height() / 2;
            const QColor face = entry(ThemeColors.BtnFace), windowColour = entry(ThemeColors.Window);
            const QColor shadow = entry(ThemeColors.BtnShadow), hilite = entry(ThemeColors.BtnHighlight);
            const QColor dkShadow = entry(ThemeColors.DkShadow3D);
            QMenuBar &menuBar = *form.findChild<QMenuBar *>();
            // The frames are two pixels deep and look sunken: shadow outside dark shadow at the
            // left, highlight outside face colour at the right and bottom. The last pixel is at
            // size minus one, so in a tree 200 wide the outer right line is at x 199 and the inner
            // at 198. Inside the tree's left frame lines, x 2 and 3 belong to a band in the window
            // colour.
            expectSamples(image,
                {
                    { "dialog face at the left margin", { 2, form.height() / 2 }, face },
                    { "status line", in(*form.lblStatus, { form.lblStatus->width() - 3, 2 }), face },
                    { "menu bar, top row after its menus", in(menuBar, { menuBar.width() - 5, 0 }),
                        BlendColors(entry(ThemeColors.Menu), shadow, 64) },
                    { "tree, outer frame line at the left", in(*tree, { 0, treeMiddle }), shadow },
                    { "tree, inner frame line at the left", in(*tree, { 1, treeMiddle }), dkShadow },
                    { "tree, band at the left", in(*tree, { 2, treeMiddle }), windowColour },
                    { "tree, band at the left, inner ring", in(*tree, { 3, treeMiddle }), windowColour },
                    { "tree, band at the top", in(*tree, { tree->width() / 3, 2 }), windowColour },
                    { "tree, outer frame line at the right", in(*tree, { tree->width() - 1, treeMiddle }), hilite },
                    { "tree, inner frame line at the right", in(*tree, { tree->width() - 2, treeMiddle }), face },
                    { "tree, a folder's row before its picture", in(rows, { 3, childRow.center().y() }), windowColour },
                    { "corner square between the tree's bars", in(corner, corner.rect().center()), face },
                    { "grid, outer frame line at the left", in(grid, { 0, gridMiddle }), shadow },
                    { "grid, inner frame line at the left", in(grid, { 1, gridMiddle }), dkShadow },
                    { "grid, outer frame line at the bottom", in(grid, { grid.width() / 2, grid.height() - 1 }),
                        hilite },
                    { "grid, inner frame line at the bottom", in(grid, { grid.width() / 2, grid.height() - 2 }), face },
                    { "grid, its cells' background",
                        in(*grid.viewport(), { grid.viewport()->width() - 4, grid.viewport()->height() - 4 }),
                        windowColour },
                });
            // The look is judged on the picture taken above, and the clicks come last, so nothing
            // they move can upset the samples.
            ShrinkButtonLook::expectLook(image, *form.ExSplitter1);
            ShrinkButtonLook::expectClicksAroundTheButton(*form.ExSplitter1);
        });
        ASSERT_TRUE(WindowDriving::chooseFromMenu(window,
            { QStringLiteral("&Navigator"), QStringLiteral("Change Icon"),
                QStringLiteral("Choose Icon from Library...") }));
        EXPECT_TRUE(opened);
        // Clears steps still waiting for a dialog, so that none can run in the next pass, when the
        // locals it refers to are gone.
        WindowDriving::dropWaitingSteps();
    }
}

// A folder of more icons than the grid shows: a click on the grid's range bar below its handle brings the first row
// that was not wholly shown to the top, and the arrow above the handle takes the grid back by one row.
TEST_F(IconLibraryThemeWindow, TheIconGridPagesByItsShownRowsForAClickOnTheTrackOfItsRangeBar)
{
    {
        // The inner block ends the life of this library object before the window and the dialog
        // come up.
        const std::optional<QString> file = ProgramFolder().writePath(TIconLibraryFile::RelativePath);
        ASSERT_TRUE(file.has_value());
        TIconLibraryFile library;
        ASSERT_EQ(library.OpenLibrary(*file), TIconLibraryFile::OpenResult::Opened);
        QImage picture(16, 16, QImage::Format_ARGB32);
        picture.fill(Qt::darkCyan);
        const std::optional<QByteArray> body = IcoWriter::write({ picture });
        ASSERT_TRUE(body.has_value());
        // The same picture is added each time; equal icons still count singly, as the wait for
        // 1200 in the grid requires.
        for (int icon = 0; icon < 1200; ++icon)
            ASSERT_TRUE(library.addIcon(library.rootId(), *body).has_value());
    }
    TMainEditor &window = startWith(0xE0D0C8, notes(3));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    QTreeView &outline = *window.vst();
    QTest::mouseClick(
        outline.viewport(), Qt::LeftButton, {}, outline.visualRect(outline.model()->index(0, 0)).center());
    QCoreApplication::processEvents();

    // Set only at the end of the callback, so it also stays false when an ASSERT in there returned
    // early.
    bool paged = false;
    WindowDriving::whenModal<TIconLibForm>([&](TIconLibForm &form) {
        const auto closed = qScopeGuard([&form] { QTest::mouseClick(form.btnCancel, Qt::LeftButton); });
        TIconGridView &grid = *form.grdIcons;
        ASSERT_TRUE(processEventsUntil([&grid] { return grid.iconCount() == 1200; }, 3000));
        auto *bar = qobject_cast<RangeBarScrollBar *>(grid.verticalScrollBar());
        ASSERT_NE(bar, nullptr);
        ASSERT_TRUE(processEventsUntil([bar] { return bar->isVisible(); }, 2000)) << "more rows than the grid shows";
        ASSERT_EQ(grid.rowAt(0), 0);
        // The first row whose bottom lies below the grid's rows area.
        int firstCutOff = 0;
        // A row that ends exactly at the lower edge counts as shown. With rows 40 high in an area
        // of 210, rows 0 to 4 end at 200 or above and row 5 ends at 240, so the result is 5.
        while (grid.rowViewportPosition(firstCutOff) + grid.rowHeight(firstCutOff) <= grid.viewport()->height())
            ++firstCutOff;
        // With a result of 1, going back one row could not be told from jumping to the top.
        ASSERT_GT(firstCutOff, 1);
        // The zone is asked for anew at each click, because the handle moves with the scrolling.
        // The frame width is added since the core measures from inside the bar's frame.
        const auto click = [bar](TRBHitZone zone) {
            const QPoint at
                = bar->core().ZoneRect(zone).center() + QPoint(bar->core().FrameWidth(), bar->core().FrameWidth());
            pressAt(*bar, at);
            releaseAt(*bar, at);
            QCoreApplication::processEvents();
        };
        click(hzNextTrack);
        EXPECT_EQ(grid.rowAt(0), firstCutOff);
        click(hzPrevButton);
        // In the example above, the track click puts row 5 at the top and the arrow then brings
        // back row 4.
        EXPECT_EQ(grid.rowAt(0), firstCutOff - 1);
        paged = true;
    });
    ASSERT_TRUE(WindowDriving::chooseFromMenu(window,
        { QStringLiteral("&Navigator"), QStringLiteral("Change Icon"),
            QStringLiteral("Choose Icon from Library...") }));
    EXPECT_TRUE(paged);
    WindowDriving::dropWaitingSteps();
}
