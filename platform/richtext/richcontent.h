// RichContent: a rich document's items as plain values, between the document and its streams.
#pragma once

#include "platform/richtext/richobject.h"
#include "platform/richtext/richpage.h"
#include "platform/richtext/richtableprops.h"
#include "platform/richtext/rvstyle.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

struct RichContentTable;

// One item. Text and tabs carry their text style in styleNo; every item its paragraph style (meaningful where
// it starts a paragraph) and its tag. A checkpoint travels with the item it belongs to.
struct RichContentItem
{
    RichItemKind kind = RichItemKind::Text;
    int styleNo = 0;
    int paraNo = 0;
    bool paraStart = false;
    bool pageBreakBefore = false; // a paragraph start that begins a new printed page
    QString tag;
    QString text;
    RichObjectPtr object; // every kind but Text and Table
    std::optional<RichCheckpoint> checkpoint;
    std::shared_ptr<RichContentTable> table;
};

using RichContentItems = std::vector<RichContentItem>;

struct RichContentCell
{
    int row = 0;
    int column = 0;
    int rowSpan = 1;
    int columnSpan = 1;
    RichCellProps props;
    RichContentItems items;
};

// A table of rows x columns; cells covered by a merged neighbour are absent.
struct RichContentTable
{
    int rows = 0;
    int columns = 0;
    RichTableProps props;
    std::vector<RichContentCell> cells;
};

struct RichContent
{
    RVStyle sheet;
    RichBackground background;
    RichPage page;
    RichContentItems items;
};
