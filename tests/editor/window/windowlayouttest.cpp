// Window layout files: what is written, what is read, damaged files, and applying a layout to the window's frame.
#include "editor/window/windowlayout.h"
#include "chrometestwindow.h"
#include "editor/window/layoutbinding.h"
#include "platform/ini/inifile.h"
#include "platform/programfolder/programfolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

using ChromeFixture::ChromeTestWindow;

// Builds the fixed layout shared by several tests below. The written-text test spells these values
// out byte for byte, so a change here means changing that text too. Title, Description and Columns
// are left unset, which the read-back test relies on.
TWindowLayout sampleLayout()
{
    TWindowLayout layout;
    layout.Maximized = false;
    layout.Left = 10;
    layout.Top = 20;
    layout.Width = 900;
    layout.Height = 700;
    layout.DocHeaderVisible = true;
    layout.DocRulerVisible = false;
    layout.HistoryTabsVisible = true;
    layout.HistoryTabsPosition = 1;
    layout.NavigatorTabsVisible = true;
    layout.ToolTabsVisible = false;
    layout.ShowCaptionHeaderWhenDocked = false;
    // dpStyles has both a state and a place, while dpArt has only a state. This covers both ways a
    // state is written: dpStyles gets InternalState inside its existing section, and dpArt gets a
    // section of its own at the end of the file.
    layout.PanelStates = { { QStringLiteral("dpStyles"), 0 }, { QStringLiteral("dpArt"), 500 } };
    // Row, position and buttonStyle stay unset here, and dockable stays unset for tbMain below. An
    // unset field leaves its key out of the file instead of writing a default, which is why the
    // two sections in the expected text hold different keys.
    TBarPlace styles;
    styles.dock = QStringLiteral("Right");
    styles.visible = true;
    styles.dockable = true;
    TBarPlace main;
    main.dock = QStringLiteral("Top");
    main.visible = true;
    main.row = 0;
    main.position = 0;
    main.buttonStyle = 0;
    layout.Places = { { QStringLiteral("dpStyles"), styles }, { QStringLiteral("tbMain"), main } };
    return layout;
}

TEST(WindowLayoutFile, WrittenLayoutIsTheHandWrittenText)
{
    IniFile ini;
    writeWindowLayout(ini, sampleLayout(), true);
    // The whole file is compared as one string, so section order, key order and the blank line
    // between sections are all fixed: bars and panels with a place come first, then MainWindow and
    // MiscPanels, then panels that have only a state.
    EXPECT_EQ(QString::fromUtf8(ini.toBytes()),
        QStringLiteral("[ToolBars_1dpStyles]\n"
                       "Dock=Right\n"
                       "Visible=1\n"
                       "Dockable=1\n"
                       "InternalState=0\n"
                       "\n"
                       "[ToolBars_1tbMain]\n"
                       "Dock=Top\n"
                       "Visible=1\n"
                       "Row=0\n"
                       "Position=0\n"
                       "ButtonStyle=0\n"
                       "\n"
                       "[MainWindow]\n"
                       "Maximized=0\n"
                       "Left=10\n"
                       "Top=20\n"
                       "Width=900\n"
                       "Height=700\n"
                       "\n"
                       "[MiscPanels]\n"
                       "PanelDocHeader.visible=1\n"
                       "DocRuler.visible=0\n"
                       "HistoryTabs.visible=1\n"
                       "HistoryTabs.Position=1\n"
                       "NavigatorTabs.visible=1\n"
                       "ToolTabs.visible=0\n"
                       "ShowCaptionHeaderWhenDocked=0\n"
                       "\n"
                       "[ToolBars_1dpArt]\n"
                       "InternalState=500\n"));
}

TEST(WindowLayoutFile, StartedMaximisedTheLayoutCarriesNoMaximizedKey)
{
    IniFile ini;
    // The last argument decides whether Maximized is written. The sample sets it to false, yet
    // with false passed here the key is absent, and reading gives nullopt, which is distinct from
    // a stored "not maximized".
    writeWindowLayout(ini, sampleLayout(), false);
    EXPECT_FALSE(ini.valueExists(QStringLiteral("MainWindow"), QStringLiteral("Maximized")));
    EXPECT_EQ(readWindowLayout(ini).Maximized, std::nullopt);
}

TEST(WindowLayoutFile, ReadingCases)
{
    // The sort keys come from [vstOutline] and the column keys from [vst], but the reader gathers
    // both under the single entry "vst". Column 1 deliberately has no ListViewColPos.
    const QByteArray columns = "[vstOutline]\nHeader.SortDirection=1\nHeader.SortColumn=2\n"
                               "[vst]\nListViewColWid.0=120\nListViewColPos.0=0\nListViewColVis.0=1\n"
                               "ListViewColWid.1=40\nListViewColVis.1=0\n";
    const struct
    {
        const char *what;
        QByteArray text;
        bool storeColumns;
        // A plain function pointer is enough because the lambdas capture nothing; a check can look
        // only at the layout it is handed.
        void (*check)(const TWindowLayout &);
    } cases[] = {
        { "no Maximized key", "[MainWindow]\nLeft=5\nTop=6\n", false,
            [](const TWindowLayout &l) {
                EXPECT_EQ(l.Maximized, std::nullopt);
                EXPECT_EQ(l.Left, 5);
                EXPECT_EQ(l.Width, std::nullopt);
            } },
        { "document tabs at position 2", "[MiscPanels]\nHistoryTabs.Position=2\n", false,
            [](const TWindowLayout &l) { EXPECT_EQ(l.HistoryTabsPosition, 2); } },
        { "columns while the program keeps them", columns, true,
            [](const TWindowLayout &l) {
                const TTreeColumns &outline = l.Columns.at(QStringLiteral("vst"));
                EXPECT_EQ(outline.sortDirection, 1);
                EXPECT_EQ(outline.sortColumn, 2);
                ASSERT_EQ(outline.columns.size(), 2u);
                EXPECT_EQ(outline.columns[0], (TColumnSettings { 120, 0, true }));
                // Width 40 and visibility 0 were given for column 1 but no position, so the
                // position stays nullopt and is not filled in from the column's index.
                EXPECT_EQ(outline.columns[1], (TColumnSettings { 40, std::nullopt, false }));
                // The text never mentions vstFiles. While columns are kept, that tree still gets
                // an entry, with an empty column list.
                EXPECT_TRUE(l.Columns.at(QStringLiteral("vstFiles")).columns.empty());
            } },
        { "columns while it does not", columns, false, [](const TWindowLayout &l) { EXPECT_TRUE(l.Columns.empty()); } },
        { "out-of-range values",
            "[ToolBars_1tbMain]\nButtonStyle=7\nRow=-3\nDock=Sideways\n"
            "[ToolBars_1dpStyles]\nInternalState=42\n[MainWindow]\nWidth=0\n",
            false,
            [](const TWindowLayout &l) {
                // Bad values are treated in two ways. Numbers with a usable limit are pulled to
                // it, so ButtonStyle 7 becomes 4 and Row -3 becomes 0. The unknown dock name, the
                // state 42 and the width 0 are dropped as if the key were absent.
                const TBarPlace &main = l.Places.at(QStringLiteral("tbMain"));
                EXPECT_EQ(main.buttonStyle, 4);
                EXPECT_EQ(main.row, 0);
                EXPECT_EQ(main.dock, std::nullopt);
                EXPECT_FALSE(l.PanelStates.contains(QStringLiteral("dpStyles")));
                EXPECT_EQ(l.Width, std::nullopt);
            } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        c.check(readWindowLayout(IniFile::fromBytes(c.text), { c.storeColumns }));
    }
}

TEST(WindowLayoutFile, ALayoutWrittenByTheEditorReadsBackAsWritten)
{
    QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("Mine.qbw"));
    TWindowLayout layout = sampleLayout();
    layout.HistoryTabsPosition = 2;
    // An empty string means the write succeeded; on failure the same call returns the message to
    // show.
    ASSERT_EQ(writeWindowLayoutFile(fileName, layout, true), QString());
    const TLayoutFileRead read = readWindowLayoutFile(fileName, { true });
    ASSERT_TRUE(read.layout);
    EXPECT_EQ(read.layout->HistoryTabsPosition, 2);
    EXPECT_EQ(read.layout->Places, layout.Places);
    EXPECT_EQ(read.layout->PanelStates, layout.PanelStates);
    // The sample sets neither title nor description. The title read back matches the file name
    // without its extension, and the description is a stock text.
    EXPECT_EQ(read.layout->Title, QStringLiteral("Mine"));
    EXPECT_EQ(read.layout->Description, QStringLiteral("A Customized layout."));
    EXPECT_TRUE(read.layout->Columns.at(QStringLiteral("vst")).columns.empty()) << "it holds no columns";
}

TEST(WindowLayoutFile, AFileThatCannotBeReadGivesTheMessageAndNoLayout)
{
    QTemporaryDir folder;
    // A folder bearing a layout file's name: the path exists, so it must not be taken for a
    // missing file, yet it cannot be read as one.
    const QString directory = folder.filePath(QStringLiteral("Folder.qbw"));
    QDir().mkpath(directory);
    const QString binary = folder.filePath(QStringLiteral("Binary.qbw"));
    QFile file(binary);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The length is passed because the data contains zero bytes: 20 bytes of valid text plus 4
    // binary ones make 24. Without it the array would end at the first zero and the file would be
    // a readable layout.
    file.write(QByteArray("[MainWindow]\nLeft=1\n\0\0\x01\x02", 24));
    file.close();
    for (const QString &fileName : { directory, binary }) {
        const TLayoutFileRead read = readWindowLayoutFile(fileName);
        EXPECT_FALSE(read.layout) << fileName.toStdString();
        EXPECT_EQ(read.error, QStringLiteral("Unable to load and apply this layout file."));
    }
    // A file that does not exist is not an error: there is no layout, but no message either, so
    // callers must check both fields to tell the cases apart.
    const TLayoutFileRead missing = readWindowLayoutFile(folder.filePath(QStringLiteral("None.qbw")));
    EXPECT_FALSE(missing.layout);
    EXPECT_TRUE(missing.error.isEmpty());
}

TEST(WindowLayoutFile, ALayoutThatCannotBeWrittenSaysSo)
{
    QTemporaryDir folder;
    // The write fails because the parent folder is absent; writeWindowLayoutFile does not create
    // it.
    const QString inMissingFolder = folder.filePath(QStringLiteral("missing/Mine.qbw"));
    const QString overAFolder = folder.filePath(QStringLiteral("Taken.qbw"));
    QDir().mkpath(overAFolder);
    for (const QString &fileName : { inMissingFolder, overAFolder }) {
        EXPECT_EQ(
            writeWindowLayoutFile(fileName, sampleLayout(), true), QStringLiteral("Unable to save this layout file."));
    }
    EXPECT_FALSE(QFile::exists(inMissingFolder));
}

TEST(WindowLayoutFile, BoundsOffEveryScreenComeOntoTheFirst)
{
    // Two screens side by side. Bounds at x 2000 lie on the second and stay as they are. Bounds on
    // neither move to the first screen's corner, keeping 800x600 when that fits, while 4000x3000
    // is cut to 1920x1080.
    const std::vector<QRect> screens = { QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024) };
    const struct
    {
        QRect bounds;
        QRect clamped;
    } cases[] = {
        { QRect(100, 100, 800, 600), QRect(100, 100, 800, 600) },
        { QRect(2000, 50, 800, 600), QRect(2000, 50, 800, 600) },
        { QRect(-5000, 100, 800, 600), QRect(0, 0, 800, 600) },
        { QRect(0, 9000, 4000, 3000), QRect(0, 0, 1920, 1080) },
    };
    for (const auto &c : cases)
        EXPECT_EQ(clampToScreens(c.bounds, screens), c.clamped);
}

TEST(WindowLayoutFile, LayoutsAreWrittenToTheUsersOverlayAndListedWithTheShippedOnes)
{
    QTemporaryDir shipped;
    QTemporaryDir overlay;
    QDir().mkpath(shipped.filePath(QStringLiteral("Layouts")));
    // Opening for writing creates an empty file, and the temporary QFile closes it at the end of
    // the statement. The listing needs only the name.
    QFile(shipped.filePath(QStringLiteral("Layouts/A Simple Layout.qbw"))).open(QIODevice::WriteOnly);
    const ProgramFolder folder(shipped.path(), overlay.path());
    // Only the file name of the requested path is kept; "/somewhere" is replaced by the overlay's
    // Layouts folder.
    const std::optional<QString> mine = layoutWritePath(folder, QStringLiteral("/somewhere/Mine.qbw"));
    ASSERT_TRUE(mine);
    EXPECT_EQ(*mine, overlay.filePath(QStringLiteral("Layouts/Mine.qbw")));
    // The test makes no Layouts folder in the overlay, and writing fails when the parent is
    // missing, so the folder has to exist by the time the path has been handed out.
    ASSERT_EQ(writeWindowLayoutFile(*mine, sampleLayout(), true), QString());
    QStringList listed;
    for (const QFileInfo &file : layoutFiles(folder))
        listed << file.fileName();
    EXPECT_EQ(listed, QStringList({ "A Simple Layout.qbw", "Mine.qbw" }));
    EXPECT_EQ(currentLayoutWritePath(folder), overlay.filePath(QStringLiteral("CurrentLayout.qbw")));
    // Neither folder holds a CurrentLayout.qbw yet, so there is nothing to read, although the
    // write path is already known.
    EXPECT_FALSE(currentLayoutReadPath(folder));
}

class LayoutBinding : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.start();
        docHeader.setParent(window.centralWidget());
        // Every toolbar except tbZarnBar is handed to the binding, so that bar is outside what
        // these tests capture and apply.
        for (QToolBar *toolBar : window.findChildren<QToolBar *>())
            if (toolBar->objectName() != QLatin1String("tbZarnBar"))
                targets.toolBars.push_back(toolBar);
    }

    ChromeTestWindow window;
    // Declared after the window so that it is destroyed first and detaches itself from its parent.
    // In the opposite order the window would delete this member as its child.
    QWidget docHeader;
    int historyTabsPosition = 1;
    // The tab position is reached through a getter and a setter, so the binding reads and changes
    // the fixture's own variable.
    TLayoutTargets targets { window, window.docks, {}, &docHeader, nullptr, nullptr,
        [this] { return historyTabsPosition; }, [this](int position) { historyTabsPosition = position; } };
};

TEST_F(LayoutBinding, ACapturedLayoutAppliedToAnotherWindowPlacesItsPanelsAndToolbars)
{
    window.docks.moveTo(window.panel("dpStyles"), TPanelPlace::Left);
    window.docks.moveTo(window.panel("dpSearch"), TPanelPlace::Tools);
    window.panel("dpAnchors").State = psClosed;
    window.frame.toolBar(QStringLiteral("tbMain"))->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    docHeader.hide();
    historyTabsPosition = 0;
    const TWindowLayout layout = TLayoutBinding(targets).capture();

    ChromeTestWindow other;
    other.start();
    QWidget otherHeader(other.centralWidget());
    // Starts at 1, unlike the captured 0, so the final check passes only if apply called the
    // setter.
    int otherPosition = 1;
    TLayoutTargets otherTargets { other, other.docks, {}, &otherHeader, nullptr, nullptr, [&] { return otherPosition; },
        [&](int position) { otherPosition = position; } };
    for (QToolBar *toolBar : other.findChildren<QToolBar *>())
        if (toolBar->objectName() != QLatin1String("tbZarnBar"))
            otherTargets.toolBars.push_back(toolBar);
    TLayoutBinding(otherTargets).apply(layout, false, TLayoutBinding::screenAreas());

    EXPECT_EQ(other.panel("dpStyles").place(), TPanelPlace::Left);
    EXPECT_TRUE(other.docks.tools().contains(&other.panel("dpSearch")));
    EXPECT_EQ(other.panel("dpAnchors").State, psClosed);
    EXPECT_EQ(other.frame.toolBar(QStringLiteral("tbMain"))->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_TRUE(otherHeader.isHidden());
    EXPECT_EQ(otherPosition, 0);
}

TEST_F(LayoutBinding, HidingTheNavigatorTabsLeavesTheNavigatorShown)
{
    // Only two fields are set; the rest stay unset.
    TWindowLayout layout;
    layout.NavigatorTabsVisible = false;
    layout.ShowCaptionHeaderWhenDocked = true;
    TLayoutBinding(targets).apply(layout, false, TLayoutBinding::screenAreas());
    EXPECT_FALSE(window.docks.navigator().tabsVisible());
    // isVisible also requires each parent to be shown, so this proves that the navigator really is
    // on screen without its tabs.
    EXPECT_TRUE(window.docks.navigator().isVisible());
    EXPECT_TRUE(window.docks.showCaptionsWhenDocked());
}

TEST_F(LayoutBinding, WindowBoundsOffEveryScreenAreBroughtBackAndAMissingMaximizedKeepsTheState)
{
    TWindowLayout layout;
    layout.Left = -20000;
    layout.Top = -20000;
    layout.Width = 640;
    layout.Height = 480;
    // A made-up screen list keeps the expected corner independent of the machine running the test.
    // 640x480 fits on it, so only the position changes.
    const std::vector<QRect> screens = { QRect(0, 0, 1280, 1024) };
    TLayoutBinding(targets).apply(layout, false, screens);
    EXPECT_EQ(window.geometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(window.geometry().size(), QSize(640, 480));
    EXPECT_FALSE(window.isMaximized());
}

TEST_F(LayoutBinding, DocumentTabsAtAnUnknownPositionAreKeptAndWrittenBack)
{
    TWindowLayout layout;
    layout.HistoryTabsPosition = 2;
    TLayoutBinding binding(targets);
    binding.apply(layout, false, TLayoutBinding::screenAreas());
    // The fixture starts at position 1, so a captured 2 can only come from the layout applied just
    // before.
    EXPECT_EQ(binding.capture().HistoryTabsPosition, 2);
}

} // namespace
