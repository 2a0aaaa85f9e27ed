// TWindowLayout: a window layout file (".qbw"): window bounds, frame panels, the places of toolbars and side
// panels, the side panels' states and, optionally, the columns of three trees.
#pragma once

#include "editor/window/columnsettings.h"

#include <QFileInfoList>
#include <QRect>
#include <QString>

#include <map>
#include <optional>
#include <vector>

class IniFile;
class ProgramFolder;

// Where one toolbar, side panel or host sits. Its keys are in the section "ToolBars_1" + its object name.
struct TBarPlace
{
    // "Top", "Bottom", "Left", "Right", "Floating"; a side panel also "Navigator" or "Tools".
    std::optional<QString> dock;
    std::optional<bool> visible;
    // A toolbar's row on its edge (0 nearest the page's far side) and its offset along the row, in pixels.
    std::optional<int> row;
    std::optional<int> position;
    // A floating bar's frame.
    std::optional<QRect> floatingBounds;
    // A toolbar's button style: 0 pictures, 1 text, 2 text beside, 3 text under, 4 the style's choice.
    std::optional<int> buttonStyle;
    // A side panel may dock at the edges.
    std::optional<bool> dockable;

    bool operator==(const TBarPlace &) const = default;
};

struct TTreeColumns
{
    std::optional<int> sortDirection;
    std::optional<int> sortColumn;
    std::vector<TColumnSettings> columns;
    bool operator==(const TTreeColumns &) const = default;
};

// Every value is optional: a file without a key leaves that part of the window as it is.
struct TWindowLayout
{
    std::optional<bool> Maximized;
    std::optional<int> Left, Top, Width, Height;
    std::optional<bool> DocHeaderVisible;
    std::optional<bool> DocRulerVisible;
    std::optional<bool> HistoryTabsVisible;
    // 0 document tabs below the page, 1 above; any other value is kept but moves nothing.
    std::optional<int> HistoryTabsPosition;
    std::optional<bool> NavigatorTabsVisible;
    std::optional<bool> ToolTabsVisible;
    std::optional<bool> ShowCaptionHeaderWhenDocked;
    // The side panels' state numbers by panel name.
    std::map<QString, int> PanelStates;
    // Toolbars, side panels and hosts by object name.
    std::map<QString, TBarPlace> Places;
    // "vstFiles", "vstSearch" and "vst"; read only when the program keeps columns in layouts.
    std::map<QString, TTreeColumns> Columns;
    // The chooser's texts.
    QString Title;
    QString Description;

    bool operator==(const TWindowLayout &) const = default;
};

// The panels that keep their state number in layouts, in writing order.
extern const std::vector<QString> LayoutPanelNames;
// The trees whose columns a layout may carry, in reading order.
extern const std::vector<QString> LayoutTreeNames;

extern const QString LayoutLoadFailedText;
extern const QString LayoutSaveFailedText;

struct TLayoutReadOptions
{
    // The program keeps tree columns in layouts ("StoreVSTColumnsInLayout").
    bool storeColumns = false;
};

// Reads a layout from an INI file already in memory; values out of range for their key are dropped.
TWindowLayout readWindowLayout(const IniFile &ini, const TLayoutReadOptions &options = {});
// Writes the layout's places, window and frame values, then the panel states, into the INI file, keeping its other
// sections. "Maximized" is left out when the program was started maximised.
void writeWindowLayout(IniFile &ini, const TWindowLayout &layout, bool writeMaximized);

// The result of reading a layout file (a missing title is the file's name, a missing description the usual one):
// nothing for a file that does not exist, an error text for one that cannot be read.
struct TLayoutFileRead
{
    std::optional<TWindowLayout> layout;
    QString error;
};
TLayoutFileRead readWindowLayoutFile(const QString &fileName, const TLayoutReadOptions &options = {});
// Empty when written; else the error text. A file whose folder is missing is not written and fails.
QString writeWindowLayoutFile(const QString &fileName, const TWindowLayout &layout, bool writeMaximized);

// Bounds that lie off every screen are moved onto the first screen, and made no larger than it.
QRect clampToScreens(const QRect &bounds, const std::vector<QRect> &screens);

// "CurrentLayout.qbw" in the program folder: the window's own layout, read from the user's overlay first and
// always written there.
std::optional<QString> currentLayoutReadPath(const ProgramFolder &folder);
std::optional<QString> currentLayoutWritePath(const ProgramFolder &folder);
// The layouts of the folder "Layouts" below the program folder, the user's and the shipped ones merged.
QFileInfoList layoutFiles(const ProgramFolder &folder);
// Where a layout of that file name is saved in the folder "Layouts": in the user's overlay.
std::optional<QString> layoutWritePath(const ProgramFolder &folder, const QString &fileName);
