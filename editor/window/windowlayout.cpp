// TWindowLayout: reading and writing window layout files.
#include "editor/window/windowlayout.h"

#include "platform/ini/inifile.h"
#include "platform/programfolder/programfolder.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// These section and key names belong to the file format. The reader and the writer share them, so
// a changed name no longer finds the values in layout files already on disk.
const QString MainWindowSection = QStringLiteral("MainWindow");
const QString MiscPanelsSection = QStringLiteral("MiscPanels");
const QString InformationSection = QStringLiteral("LayoutInformation");
const QString CurrentLayoutFile = QStringLiteral("CurrentLayout.qbw");
const QString LayoutsFolder = QStringLiteral("Layouts");
const QString BarSectionPrefix = QStringLiteral("ToolBars_1");
const QString InternalStateKey = QStringLiteral("InternalState");

// readBarPlace compares without regard to letter case but stores the spelling given here, so later
// comparisons meet one form of each name.
const QStringList DockNames = { QStringLiteral("Top"), QStringLiteral("Bottom"), QStringLiteral("Left"),
    QStringLiteral("Right"), QStringLiteral("Floating"), QStringLiteral("Navigator"), QStringLiteral("Tools") };
// The button styles a toolbar knows: pictures, text, text beside, text under, the style's own.
constexpr int LastButtonStyle = 4;
// The state numbers readWindowLayout accepts for a panel; any other number leaves the panel
// without an entry in PanelStates.
const int PanelStateNumbers[] = { 0, 500, 1000 };
// More columns than any of the trees has.
constexpr int MostColumns = 32;

// Existence is asked first because readBool gives its default for a missing key, which could not
// be told from a stored false.
std::optional<bool> readOptionalBool(const IniFile &ini, const QString &section, const QString &key)
{
    if (!ini.valueExists(section, key))
        return std::nullopt;
    return ini.readBool(section, key, false);
}

// Converts the text here instead of asking for a number with a default, so that text which is no
// whole number counts as absent. "12" gives 12; "12px", an empty value and a number too large for
// int give nothing.
std::optional<int> readOptionalInt(const IniFile &ini, const QString &section, const QString &key)
{
    if (!ini.valueExists(section, key))
        return std::nullopt;
    bool numeric = false;
    const int value = ini.readString(section, key, {}).trimmed().toInt(&numeric);
    if (!numeric)
        return std::nullopt;
    return value;
}

// For sizes: zero and negative numbers count as absent, so a stored width of 0 never reaches the
// window.
std::optional<int> readPositive(const IniFile &ini, const QString &section, const QString &key)
{
    const std::optional<int> value = readOptionalInt(ini, section, key);
    return value && *value > 0 ? value : std::nullopt;
}

// An empty value writes nothing and removes nothing, so what the file already holds under that key
// stays. Everything but bool goes through writeInteger; a type that is not a whole number needs a
// branch of its own.
template <typename T>
void writeIf(IniFile &ini, const QString &section, const QString &key, const std::optional<T> &value)
{
    if (!value)
        return;
    if constexpr (std::is_same_v<T, bool>)
        ini.writeBool(section, key, *value);
    else
        ini.writeInteger(section, key, *value);
}

// Each field is read on its own, so a bad key empties that field and the rest of the place still
// counts. A section without a usable key gives a default TBarPlace, which readWindowLayout leaves
// out.
TBarPlace readBarPlace(const IniFile &ini, const QString &section)
{
    TBarPlace place;
    const QString dock = ini.readString(section, QStringLiteral("Dock"), {});
    // An unknown name, or the empty text of a missing key, matches nothing and leaves the dock
    // unset; "top" is stored as "Top".
    const auto known = std::find_if(DockNames.begin(), DockNames.end(),
        [&dock](const QString &name) { return name.compare(dock, Qt::CaseInsensitive) == 0; });
    if (known != DockNames.end())
        place.dock = *known;
    place.visible = readOptionalBool(ini, section, QStringLiteral("Visible"));
    // Negative rows and positions are raised to 0, not dropped: a row of -2 is read as 0.
    if (const auto row = readOptionalInt(ini, section, QStringLiteral("Row")))
        place.row = std::max(*row, 0);
    if (const auto position = readOptionalInt(ini, section, QStringLiteral("Position")))
        place.position = std::max(*position, 0);
    const auto left = readOptionalInt(ini, section, QStringLiteral("FloatLeft"));
    const auto top = readOptionalInt(ini, section, QStringLiteral("FloatTop"));
    const auto width = readPositive(ini, section, QStringLiteral("FloatWidth"));
    const auto height = readPositive(ini, section, QStringLiteral("FloatHeight"));
    // All four numbers are needed, as a partial frame has no usable rectangle. The test asks
    // whether each value is present, so a left or top of 0 passes.
    if (left && top && width && height)
        place.floatingBounds = QRect(*left, *top, *width, *height);
    // A style out of range moves to the nearest end: 9 becomes 4 and -1 becomes 0.
    if (const auto style = readOptionalInt(ini, section, QStringLiteral("ButtonStyle")))
        place.buttonStyle = std::clamp(*style, 0, LastButtonStyle);
    place.dockable = readOptionalBool(ini, section, QStringLiteral("Dockable"));
    return place;
}

// The counterpart of readBarPlace and bound to the same keys. A field that is not set leaves its
// key alone, so writing over an existing file keeps the former value there.
void writeBarPlace(IniFile &ini, const QString &section, const TBarPlace &place)
{
    if (place.dock)
        ini.writeString(section, QStringLiteral("Dock"), *place.dock);
    writeIf(ini, section, QStringLiteral("Visible"), place.visible);
    writeIf(ini, section, QStringLiteral("Row"), place.row);
    writeIf(ini, section, QStringLiteral("Position"), place.position);
    if (place.floatingBounds) {
        // Width and height are stored instead of the right and bottom edges because QRect counts
        // its right edge as left + width - 1: a frame at 100 that is 300 wide has a right() of
        // 399.
        const QRect &bounds = *place.floatingBounds;
        ini.writeInteger(section, QStringLiteral("FloatLeft"), bounds.left());
        ini.writeInteger(section, QStringLiteral("FloatTop"), bounds.top());
        ini.writeInteger(section, QStringLiteral("FloatWidth"), bounds.width());
        ini.writeInteger(section, QStringLiteral("FloatHeight"), bounds.height());
    }
    writeIf(ini, section, QStringLiteral("ButtonStyle"), place.buttonStyle);
    writeIf(ini, section, QStringLiteral("Dockable"), place.dockable);
}

TTreeColumns readTreeColumns(const IniFile &ini, const QString &sortSection, const QString &columnSection)
{
    TTreeColumns tree;
    tree.sortDirection = readOptionalInt(ini, sortSection, QStringLiteral("Header.SortDirection"));
    tree.sortColumn = readOptionalInt(ini, sortSection, QStringLiteral("Header.SortColumn"));
    // The file holds no column count, so the numbers 0 to 31 are all tried, and a missing one
    // still gets an entry to keep index and column number equal. With values for columns 0 and 2
    // only, 32 entries are made and three remain after trimming, the middle one empty.
    for (int i = 0; i < MostColumns; ++i) {
        const QString n = QString::number(i);
        tree.columns.push_back({ readOptionalInt(ini, columnSection, QStringLiteral("ListViewColWid.") + n),
            readOptionalInt(ini, columnSection, QStringLiteral("ListViewColPos.") + n),
            readOptionalBool(ini, columnSection, QStringLiteral("ListViewColVis.") + n) });
    }
    // Up to the last column that has a value; one without values between keeps its place.
    while (!tree.columns.empty() && tree.columns.back() == TColumnSettings {})
        tree.columns.pop_back();
    return tree;
}

} // namespace

// A panel missing from this list has its state neither read nor written. The names are also part
// of the section names, so a renamed entry loses its saved state.
const std::vector<QString> LayoutPanelNames = { QStringLiteral("dpCommonPhrases"), QStringLiteral("dpSearch"),
    QStringLiteral("dpFiles"), QStringLiteral("dpBookmarks"), QStringLiteral("dpHyperlinks"),
    QStringLiteral("dpAnchors"), QStringLiteral("dpStyles"), QStringLiteral("dpTableProps"), QStringLiteral("dpArt"),
    QStringLiteral("dpShapeProps"), QStringLiteral("dpPaintingProps") };

const std::vector<QString> LayoutTreeNames
    = { QStringLiteral("vstFiles"), QStringLiteral("vstSearch"), QStringLiteral("vst") };

const QString LayoutLoadFailedText = QStringLiteral("Unable to load and apply this layout file.");
const QString LayoutSaveFailedText = QStringLiteral("Unable to save this layout file.");

// Has no error result: a value that cannot be used is left empty and the others are still taken.
// The checks on the file itself and the fallback texts are in readWindowLayoutFile.
TWindowLayout readWindowLayout(const IniFile &ini, const TLayoutReadOptions &options)
{
    TWindowLayout layout;
    layout.Maximized = readOptionalBool(ini, MainWindowSection, QStringLiteral("Maximized"));
    // Left and Top may be negative, since a window can stand on a screen to the left of or above
    // the main one.
    layout.Left = readOptionalInt(ini, MainWindowSection, QStringLiteral("Left"));
    layout.Top = readOptionalInt(ini, MainWindowSection, QStringLiteral("Top"));
    layout.Width = readPositive(ini, MainWindowSection, QStringLiteral("Width"));
    layout.Height = readPositive(ini, MainWindowSection, QStringLiteral("Height"));
    layout.DocHeaderVisible = readOptionalBool(ini, MiscPanelsSection, QStringLiteral("PanelDocHeader.visible"));
    layout.DocRulerVisible = readOptionalBool(ini, MiscPanelsSection, QStringLiteral("DocRuler.visible"));
    layout.HistoryTabsVisible = readOptionalBool(ini, MiscPanelsSection, QStringLiteral("HistoryTabs.visible"));
    layout.HistoryTabsPosition = readOptionalInt(ini, MiscPanelsSection, QStringLiteral("HistoryTabs.Position"));
    layout.NavigatorTabsVisible = readOptionalBool(ini, MiscPanelsSection, QStringLiteral("NavigatorTabs.visible"));
    layout.ToolTabsVisible = readOptionalBool(ini, MiscPanelsSection, QStringLiteral("ToolTabs.visible"));
    layout.ShowCaptionHeaderWhenDocked
        = readOptionalBool(ini, MiscPanelsSection, QStringLiteral("ShowCaptionHeaderWhenDocked"));
    // The state lies in the same section as the panel's place, which the loop over the sections
    // reads separately. A stored 500 is kept, 250 is ignored.
    for (const QString &name : LayoutPanelNames) {
        const auto state = readOptionalInt(ini, BarSectionPrefix + name, InternalStateKey);
        if (state
            && std::find(std::begin(PanelStateNumbers), std::end(PanelStateNumbers), *state)
                != std::end(PanelStateNumbers))
            layout.PanelStates[name] = *state;
    }
    // Bars are found by prefix, not from a list, so the file decides which ones appear. The rest
    // of the section name becomes the key, in the letter case the file uses.
    for (const QString &section : ini.readSections()) {
        if (!section.startsWith(BarSectionPrefix, Qt::CaseInsensitive))
            continue;
        const TBarPlace place = readBarPlace(ini, section);
        // A section that holds just a panel state compares equal to an empty place and gets no
        // entry.
        if (place != TBarPlace {})
            layout.Places[section.mid(BarSectionPrefix.size())] = place;
    }
    if (options.storeColumns) {
        // Sorting and columns usually share the section named after the tree. For "vst" the
        // sorting comes from "vstOutline" and the columns from "vst". Each tree gets an entry even
        // when the file has nothing for it.
        for (const QString &tree : LayoutTreeNames)
            layout.Columns[tree]
                = readTreeColumns(ini, tree == QLatin1String("vst") ? QStringLiteral("vstOutline") : tree, tree);
    }
    layout.Title = ini.readString(InformationSection, QStringLiteral("Title"), {});
    layout.Description = ini.readString(InformationSection, QStringLiteral("Description"), {});
    return layout;
}

// Title, description and tree columns are not written, so the file keeps whatever it has for them.
void writeWindowLayout(IniFile &ini, const TWindowLayout &layout, bool writeMaximized)
{
    for (const auto &[name, place] : layout.Places)
        writeBarPlace(ini, BarSectionPrefix + name, place);
    // Skipping the key leaves an earlier value in the file untouched.
    if (writeMaximized)
        writeIf(ini, MainWindowSection, QStringLiteral("Maximized"), layout.Maximized);
    writeIf(ini, MainWindowSection, QStringLiteral("Left"), layout.Left);
    writeIf(ini, MainWindowSection, QStringLiteral("Top"), layout.Top);
    writeIf(ini, MainWindowSection, QStringLiteral("Width"), layout.Width);
    writeIf(ini, MainWindowSection, QStringLiteral("Height"), layout.Height);
    writeIf(ini, MiscPanelsSection, QStringLiteral("PanelDocHeader.visible"), layout.DocHeaderVisible);
    writeIf(ini, MiscPanelsSection, QStringLiteral("DocRuler.visible"), layout.DocRulerVisible);
    writeIf(ini, MiscPanelsSection, QStringLiteral("HistoryTabs.visible"), layout.HistoryTabsVisible);
    writeIf(ini, MiscPanelsSection, QStringLiteral("HistoryTabs.Position"), layout.HistoryTabsPosition);
    writeIf(ini, MiscPanelsSection, QStringLiteral("NavigatorTabs.visible"), layout.NavigatorTabsVisible);
    writeIf(ini, MiscPanelsSection, QStringLiteral("ToolTabs.visible"), layout.ToolTabsVisible);
    writeIf(ini, MiscPanelsSection, QStringLiteral("ShowCaptionHeaderWhenDocked"), layout.ShowCaptionHeaderWhenDocked);
    // Follows the fixed list because the map would give alphabetical order. The number is written
    // unchecked; readWindowLayout tests it against the known ones.
    for (const QString &name : LayoutPanelNames)
        if (const auto state = layout.PanelStates.find(name); state != layout.PanelStates.end())
            ini.writeInteger(BarSectionPrefix + name, InternalStateKey, state->second);
}

// Callers must test the layout itself: an empty error text also comes back when there was no file.
TLayoutFileRead readWindowLayoutFile(const QString &fileName, const TLayoutReadOptions &options)
{
    if (!QFileInfo::exists(fileName))
        return {};
    const IniFile ini(fileName);
    // A file that is not text is no layout, whatever sections it seems to hold.
    if (!ini.loadError().isEmpty() || ini.toBytes().contains('\0'))
        return { std::nullopt, LayoutLoadFailedText };
    TWindowLayout layout = readWindowLayout(ini, options);
    // completeBaseName cuts off just the last suffix, so "My.Wide.qbw" gets the title "My.Wide".
    if (layout.Title.isEmpty())
        layout.Title = QFileInfo(fileName).completeBaseName();
    if (layout.Description.isEmpty())
        layout.Description = QStringLiteral("A Customized layout.");
    return { layout, {} };
}

// The values are set in memory on top of what the file already holds, and updateFile then writes
// them out; its result decides the answer.
QString writeWindowLayoutFile(const QString &fileName, const TWindowLayout &layout, bool writeMaximized)
{
    // absoluteDir resolves a relative name against the current directory, so the check works for
    // such names too.
    if (!QFileInfo(fileName).absoluteDir().exists())
        return LayoutSaveFailedText;
    IniFile ini(fileName);
    writeWindowLayout(ini, layout, writeMaximized);
    return ini.updateFile() ? QString() : LayoutSaveFailedText;
}

// Touching one screen by a single pixel is enough to leave the bounds alone. Otherwise each side
// is limited separately: with a first screen of 1920x1080 at 0,0, bounds of 2500x800 at 5000,100
// become 1920x800 at 0,0.
QRect clampToScreens(const QRect &bounds, const std::vector<QRect> &screens)
{
    // Without this return, front() below would be called on an empty list, which is undefined.
    if (screens.empty())
        return bounds;
    for (const QRect &screen : screens)
        if (screen.intersects(bounds))
            return bounds;
    const QRect &first = screens.front();
    const QSize size = bounds.size().boundedTo(first.size());
    return QRect(first.topLeft(), size);
}

std::optional<QString> currentLayoutReadPath(const ProgramFolder &folder)
{
    return folder.readPath(CurrentLayoutFile);
}

std::optional<QString> currentLayoutWritePath(const ProgramFolder &folder)
{
    return folder.writePath(CurrentLayoutFile);
}

QFileInfoList layoutFiles(const ProgramFolder &folder)
{
    return folder.entries(LayoutsFolder, { QStringLiteral("*.qbw") });
}

// Folders in the given name are dropped, so "C:/Temp/Mine.qbw" becomes "Layouts/Mine.qbw". No
// extension is added.
std::optional<QString> layoutWritePath(const ProgramFolder &folder, const QString &fileName)
{
    return folder.writePath(LayoutsFolder + QLatin1Char('/') + QFileInfo(fileName).fileName());
}
