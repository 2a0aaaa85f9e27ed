// RichItemList: the items of the document's top level or of one table cell, as an indexed table.
#pragma once

#include "platform/richtext/richobject.h"

#include <QTextBlock>
#include <QTextFrame>
#include <QTextTableCell>
#include <optional>
#include <vector>

class RichWorkSteps;

class QTextTable;
class RichDocument;

// One row of the item table: where the item lies in the QTextDocument and what it is.
struct RichItem
{
    RichItemKind kind = RichItemKind::Text;
    int styleNo = 0; // text style of text and tab items
    int paraNo = 0; // paragraph style of the item's paragraph
    bool paraStart = false;
    int position = 0; // QTextDocument position of the item's first character
    int length = 0; // characters; 0 for an empty text item, 1 for an object
    int checkpointPosition = -1; // position of the checkpoint character before the item, -1 without one
    RichObjectPtr checkpointObject;
    QTextBlock block; // the paragraph (invalid for a table)
    QTextTable *table = nullptr;
    RichObjectPtr object;
    QString tag;
    int formatIndex = -1; // Qt's char-format index of a text run (runs of one format form one item)
};

// Items are runs of one text style and tag inside a paragraph, or single objects; an empty paragraph is one
// empty text item; a table is one item whose cells are item lists of their own. The table is built when first
// asked for after a change of the document, so look-ups by index cost nothing more.
class RichItemList
{
public:
    // The top level of the document (table == nullptr) or the cell at (row, column) of a table.
    RichItemList(const RichDocument *document, QTextTable *table, int row, int column);

    int count() const { return int(items().size()); }
    const RichItem &item(int index) const { return items().at(size_t(index)); }
    const std::vector<RichItem> &items() const;

    RichItemKind kind(int index) const { return item(index).kind; }
    // The text style for text items, the record code for every other kind (as stored).
    int styleNo(int index) const;
    int paraNo(int index) const { return item(index).paraNo; }
    bool isParaStart(int index) const { return item(index).paraStart; }
    QString text(int index) const;
    QString tag(int index) const { return item(index).tag; }
    std::optional<RichCheckpoint> checkpoint(int index) const;
    RichObjectPtr object(int index) const { return item(index).object; }
    QTextTable *table(int index) const { return item(index).table; }

    // The cell of a table item: its own item list. The reference lives until the document changes.
    const RichItemList &cell(int index, int row, int column) const;

    // The item that holds a document position (the last item starting at or before it), -1 when none.
    int itemAt(int position) const;

    // The items of the given cells of a table (as RichTableEditing::cellsOf gives them), gathered in one walk
    // over the table: a walk per cell first searches the table for the cell's end.
    // Each cell passed is a unit of the steps; the lists stop short once they were stopped.
    static std::vector<std::vector<RichItem>> cellItems(
        QTextTable *table, const QList<QTextTableCell> &cells, RichWorkSteps *steps = nullptr);
    // Whether the items were gathered from the document as it is now.
    bool isCurrent() const;
    // Takes items gathered for this list from the document as it is now.
    void assign(std::vector<RichItem> items) const;

    QTextTable *ownerTable() const { return m_table; }
    int row() const { return m_row; }
    int column() const { return m_column; }

private:
    void rebuild() const;
    // Adds the items of the block or table the walk is at.
    static void addItems(const QTextFrame::iterator &it, std::vector<RichItem> &items);
    QTextFrame::iterator begin() const;

    const RichDocument *m_document;
    QTextTable *m_table;
    int m_row;
    int m_column;
    mutable std::vector<RichItem> m_items;
    mutable quint64 m_generation = ~quint64(0);
};
