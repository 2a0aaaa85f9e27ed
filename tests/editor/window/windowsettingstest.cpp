// The editor window's own values in the settings key: names, order, missing and out-of-range values.
#include "editor/window/windowsettings.h"
#include "core/settings/settingsstorage.h"
#include "platform/registry/registry.h"
#include "platform/registry/registryfile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Saves and loads the window's values through a registry kept in a file of a temporary folder, so
// each test starts without the settings key. The helpers reach that key directly, past the
// settings class: a test can plant a raw value before a load or look at what a save left behind.
// Each helper closes the key again before the settings class or another helper uses the same
// registry object.
class WindowSettings : public ::testing::Test
{
protected:
    QStringList valueNames()
    {
        registry.openKey(SettingsKeys::MainKey, false);
        const QStringList names = registry.valueNames();
        registry.closeKey();
        return names;
    }
    void write(const QString &name, qint32 value)
    {
        // Opened with true, unlike in the reading helpers, because the first write of a test finds
        // no key yet.
        registry.openKey(SettingsKeys::MainKey, true);
        registry.writeInteger(name, value);
        registry.closeKey();
    }
    qint32 read(const QString &name)
    {
        registry.openKey(SettingsKeys::MainKey, false);
        // The fallback is a number no test expects, so a missing value fails the comparison
        // instead of passing for a stored 0 or 1.
        const qint32 value = registry.readInteger(name, -12345);
        registry.closeKey();
        return value;
    }

    // Must stay declared above the registry, whose file path is built from it. Members are
    // destroyed in reverse order, so the registry is gone before the folder is removed.
    QTemporaryDir folder;
    Registry registry { std::make_shared<RegistryFile>(folder.filePath(QStringLiteral("settings"))) };
};

TEST_F(WindowSettings, EveryValueIsWrittenUnderItsNameInItsOrder)
{
    TWindowSettings settings;
    // A column holds width, position and visibility, each optional. The outline's column below has
    // no visibility, so the expected names end with its width and position and have no
    // "vst.ListViewColVis.0".
    settings.Columns[QStringLiteral("vstFiles")] = { { 100, 0, true } };
    settings.Columns[QStringLiteral("vst")] = { { 200, 1, std::nullopt } };
    settings.save(registry);
    // The lists are compared whole, so order counts as much as spelling: a value added to the save
    // needs its name here at the same place. The file list's columns come before the outline's,
    // with the sort values of the file and search lists between them.
    const QStringList expected = { "Top", "Left", "Width", "Height", "Maximized", "MacroCaptureMouseEvents",
        "MacroPlaybackSpeedFast", "rbSearchExact", "rbSearchAllWords", "rbSearchAnyWords", "rbSearchCase",
        "cbSearchForNotes", "cbSearchForImages", "cbSearchForNotebooks", "cbSearchForDrawings", "cbSearchInContent",
        "cbSearchInName", "cbSearchInAuthor", "cbSearchInComments", "cbSearchInKeywords", "cbSearchIncludeSubFolders",
        "rbSearchAllFolders", "rbSearchFolder", "ShowZarnLogo", "NoteBookShowGrid", "NoteBookSnapToGrid",
        "NoteBookSnapSize", "NoteBookGridSize", "DrawingShowGrid", "DrawingShowRulers", "DrawingSmooth",
        "PanelDocHeader.visible", "DocRuler.visible", "OpenFilename", "Outline_DefaultPasteMode", "HLine.Color",
        "HLine.Width", "PanelSearchIn.visible", "PanelSearchOptions.visible", "PanelSearchFolders.visible",
        "ShowTableGridGuides", "Explorer.ViewStyle", "Explorer.ThumbSize", "Explorer.Splitter.shrunken",
        "Explorer.Splitter.height", "Styles.Splitter.shrunken", "Styles.Splitter.height", "Phrases.Splitter.shrunken",
        "Phrases.Splitter.height", "FastFormatting", "ShowAnchorMarkers", "ShowPageBreaks", "ShowSpecialCharacters",
        "AutoCopyonSelect", "SpellAsYouType", "AutoCorrectWords", "FlagNextToIcon", "ShowOutlineIcons",
        "ShowOutlineHorzGridLine", "ShowOutlineVertGridLine", "ShowConnectingTreeLines", "ShowOutlineButtonStyle",
        "NoteRuler.UnitsDisplay", "vstFiles.ListViewColWid.0", "vstFiles.ListViewColPos.0", "vstFiles.ListViewColVis.0",
        "vstFiles.Header.SortColumn", "vstFiles.Header.SortDirection", "vstSearch.Header.SortColumn",
        "vstSearch.Header.SortDirection", "vst.ListViewColWid.0", "vst.ListViewColPos.0" };
    EXPECT_EQ(valueNames(), expected);
}

// The four bounds normally come ahead of "Maximized". With the window maximised they are left out,
// which makes "Maximized" the first name.
TEST_F(WindowSettings, AMaximisedWindowWritesOnlyThatAndNoRecorderMeansNoMacroValues)
{
    TWindowSettings settings;
    settings.Maximized = true;
    TWindowSettingsOptions options;
    options.macroRecorder = false;
    settings.save(registry, options);
    const QStringList names = valueNames();
    EXPECT_EQ(names.first(), QStringLiteral("Maximized"));
    EXPECT_FALSE(names.contains(QStringLiteral("Top")));
    EXPECT_FALSE(names.contains(QStringLiteral("MacroCaptureMouseEvents")));
    EXPECT_EQ(read(QStringLiteral("Maximized")), 1);
}

TEST_F(WindowSettings, ReadValuesReachTheirFieldsAndMissingOnesKeepThem)
{
    // "Top" is planted to show that a load passes it over: the field stays 0, not 3333. The other
    // values differ from what their fields hold beforehand or are checked after the load.
    const std::pair<const char *, qint32> stored[] = { { "Maximized", 1 }, { "Top", 3333 },
        { "MacroCaptureMouseEvents", 0 }, { "cbSearchInAuthor", 1 }, { "NoteBookGridSize", 24 }, { "HLine.Width", 3 },
        { "ShowSpecialCharacters", 1 }, { "vstSearch.Header.SortColumn", 2 }, { "vst.ListViewColVis.1", 0 } };
    for (const auto &[name, value] : stored)
        write(QString::fromLatin1(name), value);
    TWindowSettings settings;
    settings.ExplorerThumbSize = 77; // the control's value before reading
    ASSERT_TRUE(settings.load(registry));
    EXPECT_TRUE(settings.Maximized);
    EXPECT_EQ(settings.Top, 0) << "bounds come from the layout";
    EXPECT_FALSE(settings.MacroCaptureMouseEvents);
    EXPECT_TRUE(settings.MacroPlaybackSpeedFast);
    // The options are name and value pairs in the order they are written: "rbSearchExact" is 0 and
    // "cbSearchInAuthor" is 10. Adding an option ahead of it shifts this index.
    EXPECT_EQ(settings.SearchOptions[10], std::pair(QStringLiteral("cbSearchInAuthor"), true));
    EXPECT_EQ(settings.NoteBookGridSize, 24);
    EXPECT_EQ(settings.HLineWidth, 3);
    EXPECT_TRUE(settings.ShowSpecialCharacters);
    EXPECT_EQ(settings.SearchSortColumn, 2);
    EXPECT_EQ(settings.ExplorerThumbSize, 77);
    EXPECT_EQ(settings.OpenFilename, QStringLiteral("untitled.qbx"));
    // Only the visibility of column 1 was stored. Column 0 still gets an empty entry so that
    // column 1 keeps its index, while a list with no stored column gets no entry at all.
    const std::vector<TColumnSettings> outline = { {}, { std::nullopt, std::nullopt, false } };
    EXPECT_EQ(settings.Columns[QStringLiteral("vst")], outline);
    EXPECT_FALSE(settings.Columns.contains(QStringLiteral("vstFiles")));
}

TEST_F(WindowSettings, OutOfRangeValuesAreBroughtIntoRange)
{
    // A stored number beyond either end becomes the nearest allowed one: the button style runs
    // from 0 to 4, so 7 gives 4, and the paste mode from 1 to 4, so 0 gives 1.
    const struct
    {
        const char *name;
        qint32 stored;
        int TWindowSettings::*field;
        int read;
    } cases[] = {
        { "ShowOutlineButtonStyle", 7, &TWindowSettings::ShowOutlineButtonStyle, 4 },
        { "ShowOutlineButtonStyle", -1, &TWindowSettings::ShowOutlineButtonStyle, 0 },
        { "Outline_DefaultPasteMode", 0, &TWindowSettings::OutlineDefaultPasteMode, 1 },
        { "Outline_DefaultPasteMode", 9, &TWindowSettings::OutlineDefaultPasteMode, 4 },
    };
    for (const auto &c : cases) {
        write(QString::fromLatin1(c.name), c.stored);
        // Fresh settings for each row, so a result cannot be left over from the row before.
        TWindowSettings settings;
        settings.load(registry);
        EXPECT_EQ(settings.*c.field, c.read) << c.name << " " << c.stored;
    }
}

// The stored 0 is the opposite of the start option, so the result shows that the option wins.
TEST_F(WindowSettings, StartedMaximisedTheWindowIsMaximisedWhateverWasStored)
{
    write(QStringLiteral("Maximized"), 0);
    TWindowSettings settings;
    TWindowSettingsOptions options;
    options.startMaximized = true;
    settings.load(registry, options);
    EXPECT_TRUE(settings.Maximized);
}

TEST_F(WindowSettings, WithNoLoadSettingsNothingIsReadOrWritten)
{
    // Planted as the opposite of the field's initial value, so a load that read it would show. It
    // is also the only name left at the end, which proves that the save added nothing.
    write(QStringLiteral("ShowZarnLogo"), 0);
    TWindowSettingsOptions options;
    options.noLoadSettings = true;
    TWindowSettings settings;
    EXPECT_FALSE(settings.load(registry, options));
    EXPECT_TRUE(settings.ShowZarnLogo);
    settings.OpenFilename = QStringLiteral("/notes/mine.qbx");
    settings.save(registry, options);
    EXPECT_EQ(valueNames(), QStringList({ "ShowZarnLogo" }));
}

// Both windows save to the same key, and the later save replaces the earlier values without
// merging. This holds for a false as well: the first window's grid setting does not survive.
TEST_F(WindowSettings, TheWindowClosedLastDecidesWhatTheNextStartsWith)
{
    TWindowSettings first;
    first.OpenFilename = QStringLiteral("/notes/first.qbx");
    first.DrawingShowGrid = true;
    TWindowSettings second;
    second.OpenFilename = QStringLiteral("/notes/second.qbx");
    second.DrawingShowGrid = false;
    first.save(registry);
    second.save(registry);
    TWindowSettings next;
    next.load(registry);
    EXPECT_EQ(next.OpenFilename, QStringLiteral("/notes/second.qbx"));
    EXPECT_FALSE(next.DrawingShowGrid);
}

TEST_F(WindowSettings, ACollapsedSplitterKeepsTheHeightItLastHadOpen)
{
    TWindowSettings settings;
    // The pair is the collapsed flag and the height. The second save stores the flag but not its
    // height of 40, so the 220 saved while open remains.
    settings.ExplorerSplitter = { false, 220 };
    settings.save(registry);
    settings.ExplorerSplitter = { true, 40 };
    settings.save(registry);
    EXPECT_EQ(read(QStringLiteral("Explorer.Splitter.height")), 220);
    TWindowSettings next;
    // A height unlike both saved ones, to tell apart a field left alone from one filled with 220
    // or 40.
    next.ExplorerSplitter.height = 99;
    next.load(registry);
    EXPECT_TRUE(next.ExplorerSplitter.shrunken);
    EXPECT_EQ(next.ExplorerSplitter.height, 99) << "not applied while collapsed";
}

// Nothing has been written, so the key does not exist: the load reports false and the field keeps
// the value set before it.
TEST_F(WindowSettings, AMissingKeyLeavesEveryValue)
{
    TWindowSettings settings;
    settings.HLineColor = 0x123456;
    EXPECT_FALSE(settings.load(registry));
    EXPECT_EQ(settings.HLineColor, 0x123456);
}

} // namespace
