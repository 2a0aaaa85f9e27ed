// TFlagMarkerList: the flag-marker dialog's private copy of a document's markers and the edits made to it.
#pragma once

#include "document/flagmarker.h"

#include <optional>
#include <vector>

// Nothing reaches the document until saved(). Every edit sets the changed flag, which enables "&Save" and makes
// closing ask first.
class TFlagMarkerList
{
public:
    // The icon palette: the flag pictures in 18 columns and 11 rows, cell (column, row) standing for picture
    // row x 18 + column. Cells past the last picture stand for nothing.
    static constexpr int PaletteColumns = 18;
    static constexpr int PaletteRows = 11;
    static std::optional<int32_t> paletteImageIndex(int column, int row, int pictureCount);

    explicit TFlagMarkerList(std::vector<TvFlags> markers);

    const std::vector<TvFlags> &rows() const { return m_rows; }
    bool changed() const { return m_changed; }

    // "&Add": "Flag " and the row count, picture index + 1 of the new row, an id of its own from the tick count.
    // Returns the new row's index.
    int add(qint64 tickCount);
    void rename(int row, const QString &name);
    void remove(int row);
    // False, and nothing changes, when the cell stands for no picture.
    bool setPicture(int row, int column, int paletteRow, int pictureCount);
    // The row's new index; it stays where it is at the top or the bottom.
    int moveUp(int row);
    int moveDown(int row);

    // "&Save": the rows in order for the document. A row without an id (0) gets a new one; every other id stays,
    // as items refer to their marker by it.
    std::vector<TvFlags> saved(qint64 tickCount);

private:
    bool valid(int row) const { return row >= 0 && row < int(m_rows.size()); }
    int swap(int row, int other);

    std::vector<TvFlags> m_rows;
    bool m_changed = false;
};
