// The program settings: the one table of names, types, start values and write order, loading and saving.
#include "core/settings/settingstable.h"
#include "core/settings/autostartentry.h"
#include "core/settings/programsettings.h"
#include "core/settings/settingsstorage.h"
#include "platform/registry/registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <variant>

namespace {

using Start = std::variant<bool, qint32, QString>;

// One expected row. The type column and the start value are checked separately, the first against
// type() of the table row, the second against the field read from a settings object.
struct ExpectedSetting
{
    const char *name;
    SettingType type;
    // Has to hold the same alternative as the field itself, because variants compare which
    // alternative they hold before the value: false and 0 are unequal here.
    Start start;
};

constexpr SettingType B = SettingType::Boolean;
constexpr SettingType I = SettingType::Integer;
constexpr SettingType S = SettingType::String;
// Start values of the settings kept in the program folder are checked on their own.
const QString InFolder = QStringLiteral("<program folder>");

// The settings in the order the editor has always written them, with their types and start values.
const std::vector<ExpectedSetting> &expectedSettings()
{
    // Built once, on the first call, so the returned reference stays valid for the whole run. The
    // row order is part of the expectation: one test compares by index with
    // ProgramSettingsTable(), another with the order of the names in the saved store, so a new
    // setting needs the same position here as there. Literals above 0x7FFFFFFF are unsigned and
    // need the cast to qint32 to enter the variant; 0x8000000F becomes -2147483633, while 0xFFFFFF
    // fits as it is and stays 16777215.
    static const std::vector<ExpectedSetting> settings = {
        { "ToolIconMode", I, 0 },
        { "StartMinimized", B, false },
        { "FSnapToDesk", B, true },
        { "FThreshold", I, 8 },
        { "KeepInsideDesktop", B, false },
        { "PasteImagesAsJPGQuality", I, 75 },
        { "PasteImagesAsJPG", B, true },
        { "PasteImagesAsJPGProg", B, true },
        { "MacroInfoWindowPos", I, 20 },
        { "ShowMacroPlayConfirm", B, true },
        { "ShowMacroRecordConfirm", B, true },
        { "ShowAnimatedGIFs", B, false },
        { "ShowOutlineItemNumber", B, true },
        { "UseFirstLineTextOnAddBookmark", B, true },
        { "AutoExpandSearchResults", B, true },
        { "AutoExpandHeaderOnSearch", B, true },
        { "ThemeColor", I, qint32(0x8000000F) },
        { "LastItemsTextBackColor", I, 0 },
        { "LastItemsTextColor", I, 0 },
        { "AutoShowTableProps", B, false },
        { "AutoShowPaintingProps", B, true },
        { "AutoShowDrawingProps", B, true },
        { "KeepHistoryTabs", B, false },
        { "AutoHideToolbars", B, true },
        { "TopRootFolder", S, InFolder },
        { "CurrentLayoutFileName", S, InFolder },
        { "LastSelectedToolsTabName", S, QString() },
        { "DefNavName_NOTEBOOK_DOC", S, QStringLiteral("\"Notebook\" ii") },
        { "DefNavName_NOTES_DOC", S, QStringLiteral("\"Note\" ii") },
        { "DefNavName_DRAW_DOC", S, QStringLiteral("\"Drawing\" ii") },
        { "DefNavName_PAINT_DOC", S, QStringLiteral("\"Painting\" ii") },
        { "LastOpenPicturePath", S, InFolder },
        { "LastImportTextPath", S, InFolder },
        { "LastImportFilterIndex", I, 1 },
        { "LastSaveFilterIndex", I, 0 },
        { "LastQuickBullet", I, 0 },
        { "RememberLastGraphicBullet", B, true },
        { "StoreVSTColumnsInLayout", B, false },
        { "AutoScanHyperLinksDelay", I, 1000 },
        { "AutoRefreshHyperlinksList", B, false },
        { "AutoScanForHyperLinks", B, true },
        { "xPublicationPath", S, InFolder },
        { "Draw_ShowSnapPoint", B, true },
        { "Draw_SnapToGrid", B, true },
        { "ShowFullPathInItemHistory", B, false },
        { "SuggestWordsWhileTyping", B, true },
        { "WordSuggestBubbleHintsCount", I, 30 },
        { "ShowAppTipsOnStartup", B, false },
        { "MinimiseInsteadOfClose", B, false },
        { "RunAtStartup", B, false },
        { "ShowHint", B, true },
        { "MinimiseToTray", B, false },
        { "AlwaysOnTop", B, false },
        { "OnlyAllowOneInstance", B, false },
        { "AssocLex", B, true },
        { "LoadLastTime", B, true },
        { "WantBlankNotes", B, false },
        { "ShowLayoutChooserAtStartup", B, false },
        { "HyperlinkClickMode", I, 0 },
        { "AskBeforeLaunchingURL", B, true },
        { "ShowHyperlinkURLhintasTitle", B, true },
        { "ShowExtendedDocTabHint", I, 1 },
        { "DocTabsShowFilenameHint", B, true },
        { "MaxCharsOfDocTabsTitle", I, -1 },
        { "MaxNumOfDocTabs", I, 15 },
        { "AskPassOnlyOnce", B, true },
        { "WantSplashGraphic", B, true },
        { "WantStrictDomains", B, true },
        { "WantToCompressNotes", B, false },
        { "ShowHelperNoteMargins", B, false },
        { "AlwaysMakeBak", B, true },
        { "SaveFileOnMinimize", B, false },
        { "UseQuillbox_hotkey", B, false },
        { "Quillbox_hotkeytext", S, QStringLiteral("None") },
        { "AlwaysUseDataDefaultFolder", B, false },
        { "DataDefaultFolder", S, QString() },
        { "AlwaysBakInOtherFolder", B, false },
        { "OtherBakFolder", S, QString() },
        { "AlwaysExportTxt", B, false },
        { "AlwaysExportPath", S, QString() },
        { "EnableAutoSave", B, false },
        { "AutoSaveMinutes", I, 30 },
        { "AskUserIfModified", I, 0 },
        { "AutoInsertDateTime", B, true },
        { "AutoInsertDateTimeSep", I, 1 },
        { "DefScribFontSize", I, 10 },
        { "DefScribFontColor", I, 0 },
        { "DefScribFontName", S, QStringLiteral("Verdana") },
        { "DefScribNoteBackColor", I, 0xFFFFFF },
        { "DefScribFontBold", B, false },
        { "DefScribFontItalic", B, false },
        { "DefScribFontUnderline", B, false },
        { "DefScribFontStrikeout", B, false },
        { "DefDateTimeFontSize", I, 0 },
        { "DefDateTimeFontColor", I, 0 },
        { "DefDateTimeFontName", S, QString() },
        { "DefDateTimeFontBold", B, false },
        { "DefDateTimeFontItalic", B, false },
        { "DefDateTimeFontUnderline", B, false },
        { "DefDateTimeFontStrikeout", B, false },
        { "DefURLFontSize", I, 10 },
        { "DefURLFontColor", I, 0xFF0000 },
        { "DefURLFontName", S, QStringLiteral("Verdana") },
        { "DefURLFontBold", B, false },
        { "DefURLFontItalic", B, false },
        { "DefURLFontUnderline", B, true },
        { "DefURLFontStrikeout", B, false },
        { "DefScribFontBackTexture", S, QString() },
        { "DefTreeBackTexture", S, QString() },
        { "DefTreeFontSize", I, 8 },
        { "DefTreeFontColor", I, qint32(0x80000008) },
        { "DefTreeFontName", S, QStringLiteral("Verdana") },
        { "DefTreeBackColor", I, qint32(0x80000005) },
        { "DefTreeFontBold", B, false },
        { "DefTreeFontItalic", B, false },
        { "DefTreeFontUnderline", B, false },
        { "DefTreeFontStrikeout", B, false },
        { "LastDateFormatIndex", I, 0 },
        { "LastTimeFormatIndex", I, 0 },
        { "PrintNotesOnSeparatePages", B, true },
        { "PrintNotesTitleAfterSep", B, false },
        { "PrintSeparateNotesWith", I, 0 },
        { "TransparentBackground", B, false },
        { "LeftMarginMM", I, 20 },
        { "RightMarginMM", I, 20 },
        { "TopMarginMM", I, 20 },
        { "BottomMarginMM", I, 20 },
        { "header_showonpage", B, true },
        { "header_text", S, QStringLiteral("[NoteTitle] - [CurrentDate]") },
        { "header_alignment", I, 0 },
        { "header_FontSize", I, 10 },
        { "header_FontColor", I, 0 },
        { "header_FontName", S, QStringLiteral("Verdana") },
        { "header_FontBold", B, false },
        { "header_FontItalic", B, false },
        { "header_FontUnderline", B, false },
        { "header_FontStrikeout", B, false },
        { "footer_showonpage", B, true },
        { "footer_text", S, QStringLiteral("Page: [PageNumber] of [PageCount]") },
        { "footer_alignment", I, 1 },
        { "footer_FontSize", I, 10 },
        { "footer_FontColor", I, 0 },
        { "footer_FontName", S, QStringLiteral("Verdana") },
        { "footer_FontBold", B, false },
        { "footer_FontItalic", B, false },
        { "footer_FontUnderline", B, false },
        { "footer_FontStrikeout", B, false },
    };
    return settings;
}

// A field's value in the settings, as the test table holds it.
Start valueOf(const TProgramSettings &settings, const SettingDefinition &definition)
{
    // The definition's field is a variant of pointers to members. get_if gives null unless that
    // type is held, so each branch first finds the field's type and then reads that member from
    // the given settings. The result lands in the matching alternative of Start, which the
    // comparisons rely on.
    if (auto field = std::get_if<bool TProgramSettings::*>(&definition.field))
        return settings.*(*field);
    if (auto field = std::get_if<qint32 TProgramSettings::*>(&definition.field))
        return settings.*(*field);
    // Whatever is neither bool nor qint32 must be a string; std::get throws for anything else. A
    // further field type would need its own branch here and its own alternative in Start.
    return settings.*std::get<QString TProgramSettings::*>(definition.field);
}

// Keeps a temporary folder for each test, so no test finds the settings of another. save() and
// load() each build a new Registry over a new RegistryFile, and the path is all that they share.
// That is how a save followed by a load plays the part of a restart.
class SettingsStore : public ::testing::Test
{
protected:
    // Only composes the path and creates nothing, so the first store of a test meets a folder
    // without a settings file unless the test has put one there.
    QString settingsFile() const { return m_folder.filePath(QStringLiteral("registry.json")); }
    // A fresh store over the file, as the next start of the program opens it.
    std::unique_ptr<Registry> openStore() const
    {
        return std::make_unique<Registry>(std::make_shared<RegistryFile>(settingsFile()));
    }
    // The entry file lies below the temporary folder, which keeps the test away from the user's
    // real autostart folder. Nothing here creates the "autostart" subfolder; saving has to do so
    // before the entry can be written. Each call gives the same path, so a later call finds the
    // file that an earlier save wrote.
    TAutostartEntry autostart() const
    {
        return TAutostartEntry(m_folder.filePath(QStringLiteral("autostart/QuillboxPro.desktop")),
            QStringLiteral("/opt/quillbox/quillbox"));
    }
    void save(const TProgramSettings &settings) const
    {
        TAutostartEntry entry = autostart();
        auto store = openStore();
        // A failed ASSERT leaves only save(), not the test that called it: the test is marked as
        // failed but goes on. ASSERT also needs a function that returns void, so this helper
        // cannot hand back a result.
        ASSERT_TRUE(SaveSettings(settings, *store, entry));
    }
    TProgramSettings load() const
    {
        // Starts from the same "/program" folder that the tests pass in, so settings placed in the
        // program folder compare equal. Whatever the store doesn't supply keeps the start value
        // set by this constructor.
        TProgramSettings settings(QStringLiteral("/program"));
        auto store = openStore();
        LoadSettings(settings, *store);
        return settings;
    }

    QTemporaryDir m_folder;
};

} // namespace

TEST(SettingsTable, ListsEveryValueWithItsTypeAndStartValueInWriteOrder)
{
    const auto table = ProgramSettingsTable();
    const auto &expected = expectedSettings();
    // Stops the test on a mismatch, because the loop indexes both lists up to the expected size
    // and would read past the end of a shorter table.
    ASSERT_EQ(table.size(), expected.size());
    // Constructed but never loaded, so the values compared below are those the constructor sets.
    const TProgramSettings settings(QStringLiteral("/program"));
    for (size_t index = 0; index < expected.size(); ++index) {
        SCOPED_TRACE(expected[index].name);
        EXPECT_STREQ(table[index].name, expected[index].name);
        EXPECT_EQ(table[index].type(), expected[index].type);
        const bool inFolder = table[index].start == SettingDefinition::Start::InProgramFolder;
        // Works in both directions: a row marked InFolder must carry the flag, and any other row
        // must not. For Boolean and Integer rows the right side is simply false, since the variant
        // holds no string.
        EXPECT_EQ(inFolder, expected[index].start == Start(InFolder));
        // The marker text is no real start value, so rows in the program folder are left out of
        // the value comparison. Their paths differ from setting to setting and are checked in the
        // next test.
        if (!inFolder)
            EXPECT_EQ(valueOf(settings, table[index]), expected[index].start);
    }
}

TEST(SettingsTable, PlacesTheFolderSettingsInTheProgramFolder)
{
    // Covers the five rows that the expected table marks with InFolder. The text must match
    // exactly: the publication path ends with a slash, while the root folder and the import path
    // do not.
    const TProgramSettings settings(QStringLiteral("/program"));
    EXPECT_EQ(settings.TopRootFolder, QStringLiteral("/program"));
    EXPECT_EQ(settings.CurrentLayoutFileName, QStringLiteral("/program/CurrentLayout.qbw"));
    EXPECT_EQ(settings.LastOpenPicturePath, QStringLiteral("/program/Art"));
    EXPECT_EQ(settings.LastImportTextPath, QStringLiteral("/program"));
    EXPECT_EQ(settings.xPublicationPath, QStringLiteral("/program/Data/"));
}

TEST(SettingsTable, StartsTheListsEmptyWithTwentyEntriesAtMostAndSixteenWhiteCustomColours)
{
    const TProgramSettings settings;
    // Goes through the lists by pointer to member, so a list added to RecentListsTable() is
    // checked here without a change to the test. The prefix in the message tells which list
    // failed.
    for (const RecentListDefinition &list : RecentListsTable()) {
        EXPECT_EQ((settings.*list.list).count(), 0) << list.prefix;
        EXPECT_EQ((settings.*list.list).maxItems(), 20) << list.prefix;
    }
    // Must hold before first() and last() are called, as neither may be used on an empty list. The
    // names run from ColorA to ColorP, sixteen letters in a row.
    ASSERT_EQ(settings.CustomColors.size(), 16);
    EXPECT_EQ(settings.CustomColors.first(), QStringLiteral("ColorA=FFFFFF"));
    EXPECT_EQ(settings.CustomColors.last(), QStringLiteral("ColorP=FFFFFF"));
    EXPECT_EQ(settings.Language, QStringLiteral("English"));
    EXPECT_EQ(settings.toolBarLayoutsKey(), QStringLiteral("Software\\Quillbox Pro 4\\ToolBarLayouts\\Simple\\"));
}

TEST_F(SettingsStore, FirstStartUsesStartValuesAndTheFirstSaveWritesEveryValueInTableOrder)
{
    // No settings file exists yet, so this is the pure start state. Saving it unchanged must still
    // write every value, not just those that differ from their start values.
    const TProgramSettings loaded = load();
    EXPECT_EQ(loaded.FThreshold, 8);
    EXPECT_EQ(loaded.footer_text, QStringLiteral("Page: [PageNumber] of [PageCount]"));
    save(loaded);

    auto store = openStore();
    // With false the key is opened only if it is already there, so this also proves that the save
    // created it.
    ASSERT_TRUE(store->openKey(SettingsKeys::MainKey, false));
    const QStringList names = store->valueNames();
    QStringList expectedNames;
    for (const ExpectedSetting &setting : expectedSettings())
        expectedNames << QString::fromLatin1(setting.name);
    // More values than the table's may follow, namely the custom colours and the recent lists,
    // hence "at least". mid() then cuts out exactly the leading part and compares its order too.
    ASSERT_GE(names.size(), expectedNames.size());
    EXPECT_EQ(names.mid(0, expectedNames.size()), expectedNames);
    // The colours follow directly after the last table row, the count first and then the entries
    // numbered from 0. For the search terms only the presence of the count is checked, not its
    // position.
    EXPECT_EQ(
        names.mid(expectedNames.size(), 3), (QStringList { "CustomColors.Count", "CustomColor.0", "CustomColor.1" }));
    EXPECT_TRUE(names.contains(QStringLiteral("MRUSearchTerms.Count")));
    // WantSplashGraphic is a Boolean in the table but is stored as an integer; the registry value
    // types used here tell integers from strings.
    EXPECT_EQ(store->valueType(QStringLiteral("WantSplashGraphic")), RegistryValueType::Integer);
    EXPECT_EQ(store->valueType(QStringLiteral("header_text")), RegistryValueType::String);
}

TEST_F(SettingsStore, ChangedSettingsSurviveARestart)
{
    TProgramSettings settings(QStringLiteral("/program"));
    settings.FThreshold = 12;
    settings.WantSplashGraphic = false;
    settings.ThemeColor = 0x00336699;
    settings.header_text = QStringLiteral("[NoteTitle]");
    settings.TopRootFolder = QStringLiteral("/elsewhere");
    // One colour replaces the sixteen start colours. The loaded list must be just as short, so
    // loading may not fill it up again or leave old entries behind.
    settings.CustomColors = QStringList { QStringLiteral("ColorA=123456") };
    // The older file is added first because add() puts each entry on top. Loading has to keep the
    // stored order: passing the saved entries to add() from first to last would turn the list
    // round.
    settings.MRUList.add(QStringLiteral("/notes/older.qbx"));
    settings.MRUList.add(QStringLiteral("/notes/newer.qbx"));
    settings.MRUSearchTerms.add(QStringLiteral("apples"));
    // Lowers the maximum from 20 to 5 with two entries in the list, so nothing is cut off and the
    // check after loading shows that the maximum is stored as well.
    settings.MRUList.setMaxItems(5);
    save(settings);

    const TProgramSettings loaded = load();
    // Compares every row and not only the changed ones, so a value that ends up in the wrong field
    // is noticed too.
    for (const SettingDefinition &definition : ProgramSettingsTable())
        EXPECT_EQ(valueOf(loaded, definition), valueOf(settings, definition)) << definition.name;
    EXPECT_EQ(loaded.CustomColors, settings.CustomColors);
    EXPECT_EQ(loaded.MRUList.items(), (QStringList { "/notes/newer.qbx", "/notes/older.qbx" }));
    EXPECT_EQ(loaded.MRUList.maxItems(), 5);
    EXPECT_EQ(loaded.MRUSearchTerms.items(), QStringList { "apples" });
}

TEST_F(SettingsStore, ValuesOfAnotherTypeOrUnknownToolbarSetsKeepTheirStartValues)
{
    {
        // Lives in its own block, so this store is gone before load() opens the same file.
        auto store = openStore();
        ASSERT_TRUE(store->openKey(SettingsKeys::MainKey, true));
        // Text in an integer setting, and an integer in a string setting on the next line: both
        // must be ignored rather than converted, leaving 8 and "Verdana".
        store->writeString(QStringLiteral("FThreshold"), QStringLiteral("twelve"));
        store->writeInteger(QStringLiteral("DefTreeFontName"), 3);
        // The type is right here, but 7 names no toolbar set, so the setting falls back to 0.
        store->writeInteger(QStringLiteral("ToolIconMode"), 7);
        // Written in small letters and with the opposite of the start value true, so reading false
        // can only come from this entry.
        store->writeInteger(QStringLiteral("askpassonlyonce"), 0);
        store->closeKey();
    }
    const TProgramSettings loaded = load();
    EXPECT_EQ(loaded.FThreshold, 8);
    EXPECT_EQ(loaded.DefTreeFontName, QStringLiteral("Verdana"));
    EXPECT_EQ(loaded.ToolIconMode, 0);
    // Value names ignore capitals.
    EXPECT_FALSE(loaded.AskPassOnlyOnce);
}

TEST_F(SettingsStore, RecentListsSkipMissingEntriesAndTemplatesThatNoLongerExist)
{
    // This template has to exist on disk, as templates whose file is missing are dropped on
    // loading. The "/notes" files of the other list are never created and are still expected back.
    const QString existingTemplate = m_folder.filePath(QStringLiteral("kept.qbp"));
    QFile file(existingTemplate);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    {
        auto store = openStore();
        ASSERT_TRUE(store->openKey(SettingsKeys::MainKey, true));
        // A count of 3 covers the indexes 0 to 2. MRU1 is left out on purpose: the gap must be
        // skipped without ending the list, so MRU2 moves up to second place, and MRU3 is outside
        // the range.
        store->writeInteger(QStringLiteral("MRU.Count"), 3);
        store->writeString(QStringLiteral("MRU0"), QStringLiteral("/notes/first.qbx"));
        store->writeString(QStringLiteral("MRU2"), QStringLiteral("/notes/third.qbx"));
        // An entry beyond the count that an earlier, longer list left.
        store->writeString(QStringLiteral("MRU3"), QStringLiteral("/notes/stale.qbx"));
        store->writeInteger(QStringLiteral("MRUTemplates.Count"), 2);
        store->writeString(QStringLiteral("MRUTemplates0"), QStringLiteral("/gone/template.qbp"));
        store->writeString(QStringLiteral("MRUTemplates1"), existingTemplate);
        store->closeKey();
    }
    const TProgramSettings loaded = load();
    EXPECT_EQ(loaded.MRUList.items(), (QStringList { "/notes/first.qbx", "/notes/third.qbx" }));
    EXPECT_EQ(loaded.MRUTemplates.items(), QStringList { existingTemplate });
}

TEST_F(SettingsStore, ADamagedSettingsFileIsSetAsideAndStartValuesAreUsed)
{
    QFile file(settingsFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The opening brace is never closed, so the text can't be parsed as a settings file.
    file.write("{ this is not a settings file");
    file.close();

    const TProgramSettings loaded = load();
    EXPECT_EQ(loaded.FThreshold, 8);
    EXPECT_TRUE(loaded.WantSplashGraphic);
    // Exactly one file under another name means that the damaged file was kept by renaming, and
    // that loading alone wrote no new registry.json in its place.
    const QStringList left = QDir(m_folder.path()).entryList(QDir::Files);
    EXPECT_EQ(left.size(), 1);
    EXPECT_NE(left.value(0), QStringLiteral("registry.json"));
}

TEST_F(SettingsStore, RunAtStartupWritesTheAutostartEntryAndRemovesItWhenOff)
{
    TProgramSettings settings;
    settings.RunAtStartup = true;
    save(settings);
    QFile entry(autostart().entryFileName());
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString contents = QString::fromUtf8(entry.readAll());
    // Closed before the next save has to delete the file, since some platforms refuse to remove a
    // file that is open.
    entry.close();
    EXPECT_TRUE(contents.startsWith(QStringLiteral("[Desktop Entry]\n")));
    // The line breaks on both sides make this match a whole line, so a longer key such as TryExec
    // would not pass for it.
    EXPECT_TRUE(contents.contains(QStringLiteral("\nExec=\"/opt/quillbox/quillbox\"\n")));

    // The entry from the first save still exists at this point, so the second save has to remove
    // it actively.
    settings.RunAtStartup = false;
    save(settings);
    EXPECT_FALSE(QFile::exists(autostart().entryFileName()));
}

TEST(AutostartEntry, QuotesTheProgramAsOneArgument)
{
    // Two layers of escaping meet. Inside the quotes a double quote, backtick, dollar sign or
    // backslash gets a backslash in front, and then every backslash is doubled for the entry file.
    // So $ becomes \\$, and a single backslash first becomes two and then four. A percent sign is
    // doubled because it would otherwise start a field code; a space needs only the surrounding
    // quotes.
    const struct
    {
        const char *program;
        const char *exec;
    } cases[] = {
        { "/usr/bin/quillbox", R"("/usr/bin/quillbox")" },
        { "/home/a b/quillbox", R"("/home/a b/quillbox")" },
        { R"(/tmp/x"; rm -rf ~; ")", R"("/tmp/x\\"; rm -rf ~; \\"")" },
        { "/tmp/$HOME/`id`/q", R"("/tmp/\\$HOME/\\`id\\`/q")" },
        { "/tmp/100%/q", R"("/tmp/100%%/q")" },
        { R"(/tmp/back\slash)", R"("/tmp/back\\\\slash")" },
    };
    for (const auto &testCase : cases) {
        EXPECT_EQ(
            TAutostartEntry::quotedExecArgument(QString::fromUtf8(testCase.program)), QString::fromUtf8(testCase.exec))
            << testCase.program;
    }
}

TEST(RecentList, PutsNewEntriesOnTopWithoutDuplicatesUpToItsMaximum)
{
    TRecentList files;
    files.setMaxItems(3);
    // After three names the list is c, b, a. "/A.QBX" equals "/a.qbx" when capitals are ignored,
    // so the old entry goes and the new spelling comes on top: A, c, b. Adding d pushes b out
    // beyond the maximum of 3.
    for (const char *name : { "/a.qbx", "/b.qbx", "/c.qbx", "/A.QBX", "/d.qbx" })
        files.add(QString::fromLatin1(name));
    EXPECT_EQ(files.items(), (QStringList { "/d.qbx", "/A.QBX", "/c.qbx" }));
    // Lowering the maximum shortens the list at once, from the bottom, so the newest entry
    // remains.
    files.setMaxItems(1);
    EXPECT_EQ(files.items(), QStringList { "/d.qbx" });

    // In a list of texts the entries stay as typed: "relative/name" isn't turned into a full path.
    // Capitals are ignored here as well, so "APPLES" replaces "apples".
    TRecentList terms(TRecentList::Entries::Texts);
    terms.add(QStringLiteral("apples"));
    terms.add(QStringLiteral("relative/name"));
    terms.add(QStringLiteral("APPLES"));
    EXPECT_EQ(terms.items(), (QStringList { "APPLES", "relative/name" }));

    // A list made without an argument treats entries as files and completes a relative name from
    // the current folder. The expected path is computed the same way, as that folder depends on
    // where the test runs.
    TRecentList relative;
    relative.add(QStringLiteral("notes.qbx"));
    EXPECT_EQ(relative.items(), QStringList { QDir::current().absoluteFilePath(QStringLiteral("notes.qbx")) });
}
