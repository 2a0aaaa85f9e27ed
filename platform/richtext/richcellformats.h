// RichCellFormats: the Qt formats of a table's cells, each derived once and shared by the cells that look alike.
#pragma once

#include "platform/richtext/richtableprops.h"

#include <QTextCharFormat>

#include <vector>

// A column's cells mostly share their values: the last format of each column is kept and given again while the
// values and the text style stay the same, and columns of the same values share one. One shared format also spares
// Qt hashing a new one for every cell.
class RichCellFormats
{
public:
    explicit RichCellFormats(const RichTableProps &table);

    // The format of a cell with these values in that column; with the chars of text style styleNo merged in when
    // styleNo is not negative (the cell's first paragraph takes them).
    const QTextCharFormat &format(int column, const RichCellProps &props, int styleNo, const QTextCharFormat &chars);

private:
    struct Entry
    {
        bool made = false;
        RichCellProps props;
        int styleNo = -1;
        QTextCharFormat format;
    };

    const RichTableProps &m_table;
    std::vector<Entry> m_lastOfColumn;
};
