// TWindowSettings: the editor window's own values in the program's settings key.
#pragma once

#include "editor/window/columnsettings.h"
#include "platform/graphics/color.h"

#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

class AbstractRegistry;

// A collapsible splitter of a side panel: its upper part's height is kept only while it is open, so a collapsed
// splitter keeps the height it last had open.
struct TStoredSplitter
{
    bool shrunken = false;
    int height = 150;
    bool operator==(const TStoredSplitter &) const = default;
};

// How the window reads and writes: "-noloadsettings" keeps every value away from the registry.
struct TWindowSettingsOptions
{
    bool noLoadSettings = false;
    // The program was started maximised: the window is maximised whatever was stored.
    bool startMaximized = false;
    // The macro recorder exists: only then are its two values written.
    bool macroRecorder = true;
};

// Every window reads them when it is made and writes them when it closes; all windows share the key, so the
// window that wrote last decides what the next one starts with (its open file is what the next start opens).
// A value that does not exist keeps the field's value: the window fills the fields from its controls first.
// Values for controls that come later are kept here and written back unchanged.
struct TWindowSettings
{
    // The window's open file ("OpenFilename").
    QString OpenFilename = QStringLiteral("untitled.qbx");

    bool Maximized = false;
    // Written only while the window is not maximised; never read (bounds come from the layout).
    int Top = 0, Left = 0, Width = 800, Height = 600;
    bool MacroCaptureMouseEvents = true;
    bool MacroPlaybackSpeedFast = true;
    // The search panel's option controls by name, in writing order.
    std::vector<std::pair<QString, bool>> SearchOptions = {
        { QStringLiteral("rbSearchExact"), false },
        { QStringLiteral("rbSearchAllWords"), true },
        { QStringLiteral("rbSearchAnyWords"), false },
        { QStringLiteral("rbSearchCase"), false },
        { QStringLiteral("cbSearchForNotes"), true },
        { QStringLiteral("cbSearchForImages"), true },
        { QStringLiteral("cbSearchForNotebooks"), true },
        { QStringLiteral("cbSearchForDrawings"), true },
        { QStringLiteral("cbSearchInContent"), true },
        { QStringLiteral("cbSearchInName"), true },
        { QStringLiteral("cbSearchInAuthor"), false },
        { QStringLiteral("cbSearchInComments"), false },
        { QStringLiteral("cbSearchInKeywords"), false },
        { QStringLiteral("cbSearchIncludeSubFolders"), true },
        { QStringLiteral("rbSearchAllFolders"), true },
        { QStringLiteral("rbSearchFolder"), false },
    };
    bool ShowZarnLogo = true;
    bool NoteBookShowGrid = false;
    bool NoteBookSnapToGrid = false;
    int NoteBookSnapSize = 10;
    int NoteBookGridSize = 10;
    bool DrawingShowGrid = false;
    bool DrawingShowRulers = true;
    bool DrawingSmooth = true;
    bool DocHeaderVisible = true;
    bool DocRulerVisible = true;
    // 1 before the destination, 2 after it, 3 its first child, 4 its last child.
    int OutlineDefaultPasteMode = 2;
    int HLineColor = int(clWindowText);
    int HLineWidth = 1;
    bool PanelSearchInVisible = true;
    bool PanelSearchOptionsVisible = true;
    bool PanelSearchFoldersVisible = true;
    bool ShowTableGridGuides = false;
    int ExplorerViewStyle = 4;
    int ExplorerThumbSize = 64;
    TStoredSplitter ExplorerSplitter;
    TStoredSplitter StylesSplitter;
    TStoredSplitter PhrasesSplitter;
    bool FastFormatting = true;
    bool ShowAnchorMarkers = true;
    bool ShowPageBreaks = true;
    bool ShowSpecialCharacters = false;
    bool AutoCopyonSelect = false;
    bool SpellAsYouType = true;
    bool AutoCorrectWords = false;
    bool FlagNextToIcon = false;
    bool ShowOutlineIcons = true;
    bool ShowOutlineHorzGridLine = false;
    bool ShowOutlineVertGridLine = false;
    bool ShowConnectingTreeLines = true;
    // The outline's expand-button style 0..4.
    int ShowOutlineButtonStyle = 0;
    int NoteRulerUnitsDisplay = 0;
    int FilesSortDirection = 0, FilesSortColumn = 0;
    int SearchSortDirection = 0, SearchSortColumn = 0;
    // The columns of "vstFiles", "vstSearch" and "vst".
    std::map<QString, std::vector<TColumnSettings>> Columns;

    // False, with the values untouched, when the key does not exist or settings are not loaded; a missing value
    // keeps its field, and a value out of its range is brought into it.
    bool load(AbstractRegistry &registry, const TWindowSettingsOptions &options = {});
    // Creates the key when it is missing.
    void save(AbstractRegistry &registry, const TWindowSettingsOptions &options = {}) const;
};
