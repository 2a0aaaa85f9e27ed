// Test helpers for the rich-text tests: byte comparison that names the first difference, items built by hand.
#pragma once

#include "platform/richtext/richcontent.h"

#include <QByteArray>
#include <functional>
#include <gtest/gtest.h>

inline ::testing::AssertionResult sameBytes(const QByteArray &actual, const QByteArray &expected)
{
    if (actual == expected)
        return ::testing::AssertionSuccess();
    qsizetype at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    const qsizetype from = qMax<qsizetype>(0, at - 24);
    return ::testing::AssertionFailure() << "sizes " << actual.size() << " and " << expected.size()
                                         << ", first difference at " << at
                                         << "\n  actual:   " << actual.mid(from, 64).toHex(' ').toStdString()
                                         << "\n  expected: " << expected.mid(from, 64).toHex(' ').toStdString();
}

// A text item as content carries it.
inline RichContentItem textItem(int styleNo, const QString &text, bool paraStart = false, int paraNo = 0)
{
    RichContentItem item;
    item.styleNo = styleNo;
    item.text = text;
    item.paraStart = paraStart;
    item.paraNo = paraNo;
    return item;
}

// An object item with no data of its own.
inline RichContentItem objectItem(RichItemKind kind, bool paraStart = false)
{
    RichContentItem item;
    item.kind = kind;
    item.paraStart = paraStart;
    item.object = std::make_shared<RichObject>();
    item.object->kind = kind;
    return item;
}

inline RichContentCell cellAt(int row, int column, RichContentItems items)
{
    RichContentCell cell;
    cell.row = row;
    cell.column = column;
    cell.items = std::move(items);
    return cell;
}

inline RichContentCell cellAt(int row, int column, const QString &text)
{
    return cellAt(row, column, { textItem(0, text, true) });
}

inline RichContentItem tableItem(int rows, int columns, std::vector<RichContentCell> cells)
{
    RichContentItem item;
    item.kind = RichItemKind::Table;
    item.paraStart = true;
    item.table = std::make_shared<RichContentTable>();
    item.table->rows = rows;
    item.table->columns = columns;
    item.table->cells = std::move(cells);
    return item;
}

// A table of rows x columns whose every cell holds one paragraph: the text given for its place.
inline RichContentItem gridTableItem(int rows, int columns, const std::function<QString(int row, int column)> &text)
{
    std::vector<RichContentCell> cells;
    cells.reserve(size_t(rows) * size_t(columns));
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            cells.push_back(cellAt(row, column, text(row, column)));
    return tableItem(rows, columns, std::move(cells));
}
