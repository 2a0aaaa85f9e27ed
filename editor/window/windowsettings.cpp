// The editor window's own values under "Software\Quillbox Pro 4\Main".
#include "editor/window/windowsettings.h"

#include "core/settings/settingsstorage.h"
#include "platform/registry/abstractregistry.h"

#include <algorithm>
#include <climits>

namespace {

// Moves the window's settings between a TWindowSettings object and the registry key it shares with
// other windows. Loading and saving both open the key, run one common list of values through a
// reader or a writer, and close the key again. The list is a template, so a value added there is
// both loaded and saved under the same name. Window bounds, the maximised state, the macro values,
// sorting and tree columns stand outside that list because their two directions differ, so a
// change to one of them has to be made in load and in save.
const QString MaximizedValue = QStringLiteral("Maximized");
// Each name is both the key in Columns and the prefix of the registry values. Only load walks this
// list; save names the trees itself, so a new tree has to be added in both places.
const QStringList ColumnTrees = { QStringLiteral("vstFiles"), QStringLiteral("vstSearch"), QStringLiteral("vst") };
// The outline's expand-button styles and the outline's paste modes.
constexpr int LastButtonStyle = 4;
// Bounds for the clamp on reading: a stored 0 becomes 1 and a stored 9 becomes 4.
constexpr int FirstPasteMode = 1;
constexpr int LastPasteMode = 4;
// More columns than any of the trees has.
constexpr int MostColumns = 32;

// Reads each value that exists into its field.
struct ValueReader
{
    AbstractRegistry &registry;

    // The field's present value is passed as the fallback, which is how a missing value leaves the
    // field unchanged.
    void boolean(const QString &name, bool &field) { field = registry.readBool(name, field); }
    // Clamps the fallback as well as the stored value, so the field ends within the range either
    // way. Without bounds the full int range applies and nothing is altered. least must not exceed
    // most, as std::clamp requires.
    void integer(const QString &name, int &field, int least = INT_MIN, int most = INT_MAX)
    {
        field = std::clamp(registry.readInteger(name, field), least, most);
    }
    void text(const QString &name, QString &field) { field = registry.readString(name, field); }
    // The height is taken only when the splitter is open after its collapsed state was read.
    void splitter(const QString &prefix, TStoredSplitter &field)
    {
        // Has to come first, because the test below uses the state just read and not the one the
        // field had before.
        boolean(prefix + QStringLiteral(".Splitter.shrunken"), field.shrunken);
        if (!field.shrunken)
            integer(prefix + QStringLiteral(".Splitter.height"), field.height);
    }
};

// Mirrors the names and parameters of ValueReader, since transferValues calls either one through
// the same expressions; a new kind of value needs a method in both.
struct ValueWriter
{
    AbstractRegistry &registry;

    void boolean(const QString &name, bool field) { registry.writeBool(name, field); }
    // The two unnamed parameters take the bounds that the shared list passes for reading. They are
    // ignored, so a field outside its range is written as it is and only brought into range by the
    // next load.
    void integer(const QString &name, int field, int = 0, int = 0) { registry.writeInteger(name, field); }
    void text(const QString &name, const QString &field) { registry.writeString(name, field); }
    // A collapsed splitter leaves the height it had open.
    void splitter(const QString &prefix, const TStoredSplitter &field)
    {
        boolean(prefix + QStringLiteral(".Splitter.shrunken"), field.shrunken);
        if (!field.shrunken)
            integer(prefix + QStringLiteral(".Splitter.height"), field.height);
    }
};

// The values after the macro values, in the order they are read and written; one list for both directions.
template <typename Settings, typename Io> void transferValues(Settings &s, Io &io)
{
    // With a reader, checked refers to the bool inside SearchOptions and is filled in place; with
    // the const settings of save it is read-only. The control names double as value names, so
    // renaming one loses its stored state.
    for (auto &[name, checked] : s.SearchOptions)
        io.boolean(name, checked);
    io.boolean(QStringLiteral("ShowZarnLogo"), s.ShowZarnLogo);
    io.boolean(QStringLiteral("NoteBookShowGrid"), s.NoteBookShowGrid);
    io.boolean(QStringLiteral("NoteBookSnapToGrid"), s.NoteBookSnapToGrid);
    io.integer(QStringLiteral("NoteBookSnapSize"), s.NoteBookSnapSize);
    io.integer(QStringLiteral("NoteBookGridSize"), s.NoteBookGridSize);
    io.boolean(QStringLiteral("DrawingShowGrid"), s.DrawingShowGrid);
    io.boolean(QStringLiteral("DrawingShowRulers"), s.DrawingShowRulers);
    io.boolean(QStringLiteral("DrawingSmooth"), s.DrawingSmooth);
    io.boolean(QStringLiteral("PanelDocHeader.visible"), s.DocHeaderVisible);
    io.boolean(QStringLiteral("DocRuler.visible"), s.DocRulerVisible);
    io.text(QStringLiteral("OpenFilename"), s.OpenFilename);
    io.integer(QStringLiteral("Outline_DefaultPasteMode"), s.OutlineDefaultPasteMode, FirstPasteMode, LastPasteMode);
    io.integer(QStringLiteral("HLine.Color"), s.HLineColor);
    io.integer(QStringLiteral("HLine.Width"), s.HLineWidth);
    io.boolean(QStringLiteral("PanelSearchIn.visible"), s.PanelSearchInVisible);
    io.boolean(QStringLiteral("PanelSearchOptions.visible"), s.PanelSearchOptionsVisible);
    io.boolean(QStringLiteral("PanelSearchFolders.visible"), s.PanelSearchFoldersVisible);
    io.boolean(QStringLiteral("ShowTableGridGuides"), s.ShowTableGridGuides);
    io.integer(QStringLiteral("Explorer.ViewStyle"), s.ExplorerViewStyle);
    io.integer(QStringLiteral("Explorer.ThumbSize"), s.ExplorerThumbSize);
    // The prefix gives two values, here "Explorer.Splitter.shrunken" and
    // "Explorer.Splitter.height".
    io.splitter(QStringLiteral("Explorer"), s.ExplorerSplitter);
    io.splitter(QStringLiteral("Styles"), s.StylesSplitter);
    io.splitter(QStringLiteral("Phrases"), s.PhrasesSplitter);
    io.boolean(QStringLiteral("FastFormatting"), s.FastFormatting);
    io.boolean(QStringLiteral("ShowAnchorMarkers"), s.ShowAnchorMarkers);
    io.boolean(QStringLiteral("ShowPageBreaks"), s.ShowPageBreaks);
    io.boolean(QStringLiteral("ShowSpecialCharacters"), s.ShowSpecialCharacters);
    io.boolean(QStringLiteral("AutoCopyonSelect"), s.AutoCopyonSelect);
    io.boolean(QStringLiteral("SpellAsYouType"), s.SpellAsYouType);
    io.boolean(QStringLiteral("AutoCorrectWords"), s.AutoCorrectWords);
    io.boolean(QStringLiteral("FlagNextToIcon"), s.FlagNextToIcon);
    io.boolean(QStringLiteral("ShowOutlineIcons"), s.ShowOutlineIcons);
    io.boolean(QStringLiteral("ShowOutlineHorzGridLine"), s.ShowOutlineHorzGridLine);
    io.boolean(QStringLiteral("ShowOutlineVertGridLine"), s.ShowOutlineVertGridLine);
    io.boolean(QStringLiteral("ShowConnectingTreeLines"), s.ShowConnectingTreeLines);
    io.integer(QStringLiteral("ShowOutlineButtonStyle"), s.ShowOutlineButtonStyle, 0, LastButtonStyle);
    io.integer(QStringLiteral("NoteRuler.UnitsDisplay"), s.NoteRulerUnitsDisplay);
}

// For tree "vst", what "ListViewColWid." and column 2 the result is "vst.ListViewColWid.2"; the
// dot before the number is part of what.
QString columnValue(const QString &tree, const char *what, int column)
{
    return tree + QLatin1Char('.') + QLatin1String(what) + QString::number(column);
}

// Up to the last column that has a value; a column without values between keeps its place.
std::vector<TColumnSettings> readColumns(const AbstractRegistry &registry, const QString &tree)
{
    std::vector<TColumnSettings> columns;
    // Reads every possible place rather than stopping at the first gap, because a column without
    // values may be followed by one that has some.
    for (int i = 0; i < MostColumns; ++i) {
        columns.push_back({ registry.readInteger(columnValue(tree, "ListViewColWid.", i)),
            registry.readInteger(columnValue(tree, "ListViewColPos.", i)),
            registry.readBool(columnValue(tree, "ListViewColVis.", i)) });
    }
    // Drops empty entries from the end only. If columns 0 and 2 have values, the 32 entries shrink
    // to 3 and column 1 stays as an empty one, so index and column number still agree.
    while (!columns.empty() && columns.back() == TColumnSettings {})
        columns.pop_back();
    return columns;
}

// A part that has no value is skipped, not deleted, so whatever the registry holds under that name
// stays there.
void writeColumns(AbstractRegistry &registry, const QString &tree, const std::vector<TColumnSettings> &columns)
{
    for (int i = 0; i < int(columns.size()); ++i) {
        const TColumnSettings &column = columns[std::size_t(i)];
        // Tests whether a width is present, not whether it is nonzero: a width of 0 is written
        // too.
        if (column.width)
            registry.writeInteger(columnValue(tree, "ListViewColWid.", i), *column.width);
        if (column.position)
            registry.writeInteger(columnValue(tree, "ListViewColPos.", i), *column.position);
        if (column.visible)
            registry.writeBool(columnValue(tree, "ListViewColVis.", i), *column.visible);
    }
}

} // namespace

bool TWindowSettings::load(AbstractRegistry &registry, const TWindowSettingsOptions &options)
{
    // The option is tested first, so with it set the key is not even opened. Passing false asks
    // for an existing key only, and a failed open returns before any field is changed.
    if (options.noLoadSettings || !registry.openKey(SettingsKeys::MainKey, false))
        return false;
    // Falls back to false and not to the field's earlier value, unlike the values read through the
    // reader.
    Maximized = options.startMaximized || registry.readBool(MaximizedValue, false);
    ValueReader reader { registry };
    // Read whether or not there is a macro recorder; only save depends on that option.
    reader.boolean(QStringLiteral("MacroCaptureMouseEvents"), MacroCaptureMouseEvents);
    reader.boolean(QStringLiteral("MacroPlaybackSpeedFast"), MacroPlaybackSpeedFast);
    transferValues(*this, reader);
    reader.integer(QStringLiteral("vstFiles.Header.SortDirection"), FilesSortDirection);
    reader.integer(QStringLiteral("vstFiles.Header.SortColumn"), FilesSortColumn);
    reader.integer(QStringLiteral("vstSearch.Header.SortDirection"), SearchSortDirection);
    reader.integer(QStringLiteral("vstSearch.Header.SortColumn"), SearchSortColumn);
    // A tree with no stored columns is passed over, so an entry the caller had already put in
    // Columns for it survives.
    for (const QString &tree : ColumnTrees)
        if (std::vector<TColumnSettings> columns = readColumns(registry, tree); !columns.empty())
            Columns[tree] = std::move(columns);
    registry.closeKey();
    return true;
}

void TWindowSettings::save(AbstractRegistry &registry, const TWindowSettingsOptions &options) const
{
    if (options.noLoadSettings || !registry.openKey(SettingsKeys::MainKey, true))
        return;
    ValueWriter writer { registry };
    // While the window is maximised the four bounds are left out, which keeps those stored by the
    // last window that was not.
    if (Maximized) {
        writer.boolean(MaximizedValue, true);
    } else {
        writer.integer(QStringLiteral("Top"), Top);
        writer.integer(QStringLiteral("Left"), Left);
        writer.integer(QStringLiteral("Width"), Width);
        writer.integer(QStringLiteral("Height"), Height);
        writer.boolean(MaximizedValue, false);
    }
    if (options.macroRecorder) {
        writer.boolean(QStringLiteral("MacroCaptureMouseEvents"), MacroCaptureMouseEvents);
        writer.boolean(QStringLiteral("MacroPlaybackSpeedFast"), MacroPlaybackSpeedFast);
    }
    transferValues(*this, writer);
    // Each inner pair is column first, then direction, and the loop below relies on that order.
    const std::pair<QString, std::pair<int, int>> sortedTrees[] = {
        { QStringLiteral("vstFiles"), { FilesSortColumn, FilesSortDirection } },
        { QStringLiteral("vstSearch"), { SearchSortColumn, SearchSortDirection } },
    };
    for (const auto &[tree, sort] : sortedTrees) {
        // find is used because this method is const and operator[] would insert an entry. The sort
        // values below are written even when the tree has no columns.
        if (const auto columns = Columns.find(tree); columns != Columns.end())
            writeColumns(registry, tree, columns->second);
        writer.integer(tree + QStringLiteral(".Header.SortColumn"), sort.first);
        writer.integer(tree + QStringLiteral(".Header.SortDirection"), sort.second);
    }
    // This tree has columns but no sort values, so it stays out of the loop above.
    if (const auto columns = Columns.find(QStringLiteral("vst")); columns != Columns.end())
        writeColumns(registry, QStringLiteral("vst"), columns->second);
    registry.closeKey();
}
