// TFlagMarkerList: adding, renaming, deleting, ordering and saving flag markers.
#include "dialogs/flagmarkers/flagmarkerlist.h"

#include <utility>

// Keeps the markers as an ordered vector in which a row's position is its only handle, so removing
// or swapping rows changes what an index refers to. Edits check the row first and ignore one out
// of range. The palette lookup checks the column by itself because column 18 of row 0 would
// otherwise pass for column 0 of row 1.
std::optional<int32_t> TFlagMarkerList::paletteImageIndex(int column, int row, int pictureCount)
{
    if (column < 0 || column >= PaletteColumns || row < 0 || row >= PaletteRows)
        return std::nullopt;
    const int32_t index = row * PaletteColumns + column;
    if (index >= pictureCount)
        return std::nullopt;
    return index;
}

TFlagMarkerList::TFlagMarkerList(std::vector<TvFlags> markers)
    : m_rows(std::move(markers))
{
}

int TFlagMarkerList::add(qint64 tickCount)
{
    const int index = int(m_rows.size());
    // With three rows present, the new one has index 3, the name "Flag 4" and picture 4.
    m_rows.push_back({ NewFlagId(m_rows, tickCount), QStringLiteral("Flag %1").arg(index + 1), index + 1 });
    m_changed = true;
    return index;
}

void TFlagMarkerList::rename(int row, const QString &name)
{
    if (!valid(row))
        return;
    m_rows[size_t(row)].Name = name;
    m_changed = true;
}

void TFlagMarkerList::remove(int row)
{
    if (!valid(row))
        return;
    m_rows.erase(m_rows.begin() + row);
    m_changed = true;
}

bool TFlagMarkerList::setPicture(int row, int column, int paletteRow, int pictureCount)
{
    const std::optional<int32_t> index = paletteImageIndex(column, paletteRow, pictureCount);
    if (!valid(row) || !index)
        return false;
    m_rows[size_t(row)].ImageIndex = *index;
    m_changed = true;
    return true;
}

int TFlagMarkerList::swap(int row, int other)
{
    if (!valid(row))
        return row;
    m_changed = true;
    if (!valid(other))
        return row;
    // Whole markers trade places, so each id travels with its name and picture.
    std::swap(m_rows[size_t(row)], m_rows[size_t(other)]);
    return other;
}

int TFlagMarkerList::moveUp(int row)
{
    return swap(row, row - 1);
}

int TFlagMarkerList::moveDown(int row)
{
    return swap(row, row + 1);
}

std::vector<TvFlags> TFlagMarkerList::saved(qint64 tickCount)
{
    // The loop works by reference, so an id given to one row is already in m_rows when NewFlagId()
    // runs for the next, even though the tick count is the same.
    for (TvFlags &row : m_rows) {
        if (row.Id == 0)
            row.Id = NewFlagId(m_rows, tickCount);
    }
    m_changed = false;
    return m_rows;
}
