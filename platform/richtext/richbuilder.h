// RichBuilder: puts RichContent items into a RichDocument at a cursor.
#pragma once

#include "platform/richtext/richcontent.h"

#include <QList>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextFormat>
#include <QTextTableCell>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <vector>

class RichCellFormats;
class RichDocument;

// Style numbers of the content -> style numbers of the document it goes into.
struct StyleMapping
{
    std::vector<int> text;
    std::vector<int> para;
    std::vector<int> list;
    int textStyle(int styleNo) const;
    int paraStyle(int paraNo) const;
    int listStyle(int listNo) const;
};

// Where the first paragraph of inserted items goes.
enum class RichInsertMode {
    FreshBlock, // the cursor's block is an unused empty block (an empty document, a new cell): it is used
    ContinueParagraph, // the first paragraph continues the cursor's paragraph (inserting at the caret)
    NewParagraph, // the first paragraph opens a new block (appending)
};

// Every item after the first that starts a paragraph opens a new block. A block Qt keeps before or after a
// table without an item of its own is marked as table filler.
class RichBuilder
{
public:
    RichBuilder(RichDocument &document, const StyleMapping &mapping);

    void insert(QTextCursor &cursor, const RichContentItems &items, RichInsertMode mode);
    // Rows of a table without doubled cells appended to table, their cells filled and merged; the cells' row numbers
    // count from the first appended row, their formats derive from the rows' table values, and the rows keep their
    // best heights. The table's column widths stay as they are. A table at the top level that grows past a part's
    // rows goes on in new parts (RichTableParts), a merged cell whole in one of them; the table's last part is
    // returned.
    QTextTable *appendRows(QTextTable *table, const RichContentTable &rows);
    // The table the builder put in last (Qt lists a new table among the document's frames only once the edit that
    // holds it ends); null before any.
    QTextTable *lastTable() const { return m_lastTable; }
    // Gives the parts of the table put in or appended to last the same column widths (RichTableParts::alignColumns),
    // once rows were appended to it.
    void alignLastTable();

private:
    // Untagged tabs of one style that follow each other go in as one run of characters; the number of them
    // from `from` on (0 when that item is no such tab).
    static int plainTabRun(const RichContentItems &items, size_t from);
    void insertItem(QTextCursor &cursor, const RichContentItem &item, int tabs = 0);
    void startParagraph(QTextCursor &cursor, const RichContentItem &item);
    void insertObject(QTextCursor &cursor, const RichObjectPtr &object, const QString &tag);
    QTextCharFormat objectFormat(const RichObjectPtr &object, const QString &tag);
    static const QString &objectCharacter();
    void insertTable(QTextCursor &cursor, const RichContentItem &item);
    void fillTable(QTextTable *table, const RichContentTable &content);
    // Whether the table goes in as parts: a long table without merged cells at the top level.
    bool takesParts(const QTextCursor &cursor, const RichContentTable &content) const;
    void insertParts(QTextCursor &cursor, const RichContentTable &content, const QTextTableFormat &format);
    // Rows whose cells Qt made in one format: each cell from the table's row firstRow on is in cellFormat.
    struct MadeRows
    {
        int firstRow = std::numeric_limits<int>::max();
        QTextCharFormat cellFormat;
    };
    // A new last part of that many empty rows after the table's last part; its rows after the first are made in
    // cellFormat when it is valid.
    QTextTable *appendPart(QTextTable *last, int rows, const QTextCharFormat &cellFormat, MadeRows &made);
    // How many of count rows from firstRow go into one part without cutting a merged cell (cells: those from
    // firstRow on, row after row): the rows end before the first merged cell that reaches past them; in an existing
    // part that may be none, in a new part a merged cell taller than the part takes every row it spans.
    static int rowsKeepingMergedCells(
        std::span<const RichContentCell> cells, int firstRow, int count, bool newPart, int allRows);
    // Merges the cells that span several rows or columns, each in the row rowShift from its own.
    static void mergeGridCells(QTextTable *table, std::span<const RichContentCell> cells, int rowShift);
    // Sets the best heights of the table's rows from firstRow on, when any of them is not automatic.
    static void keepRowHeights(QTextTable *table, int firstRow, const QList<int> &heights);
    // Empty rows appended to the table, their cells made in cellFormat at once.
    void appendRowsIn(QTextTable *table, int count, const QTextCharFormat &cellFormat, MadeRows &made);
    // The format a grid cell is given.
    const QTextCharFormat &gridCellFormat(RichCellFormats &formats, const RichContentCell &cell);
    void markJointBefore(QTextTable *table);
    // The column widths the cells ask for (the first cell of a column with a width of its own).
    static QList<QTextLength> bestWidths(const RichContentTable &content);
    // Tables without merged or doubled cells take the quicker way in.
    void fillPlainGrid(QTextTable *table, const RichContentTable &content);
    void fillGridRows(QTextTable *table, const RichContentTable &content, int firstRow);
    // Cells of a plain grid into the table, each in the row rowShift from its own.
    void fillGridCells(
        QTextTable *table, const RichTableProps &props, std::span<const RichContentCell> cells, int rowShift);
    // The same with the formats derived so far; cells already in their format keep it, other made cells merge what
    // their format changes in the made one.
    void fillGridCells(QTextTable *table, RichCellFormats &formats, std::span<const RichContentCell> cells,
        int rowShift, const MadeRows &made);
    // The document's text style of the paragraph the items start with; -1 when they start none.
    int firstParagraphStyle(const RichContentItems &items);
    // holdsChars: the cell's format already has the text style of its first paragraph.
    // cellCursor: at the start of the cell.
    void fillCell(QTextCursor cellCursor, const RichContentCell &cell, bool holdsChars);
    void markFiller(QTextCursor &cursor);
    const QTextCharFormat &styleFormat(int styleNo);
    // Derived once per style and builder: thousands of paragraphs and tabs share them.
    const QTextBlockFormat &paraFormat(int paraNo);
    const QTextCharFormat &tabFormat(int styleNo);
    QTextCharFormat textFormat(int styleNo, const QString &tag);
    RichObjectPtr mapped(const RichObjectPtr &object);
    RichObjectPtr tabObject(int styleNo);

    RichDocument &m_document;
    const StyleMapping &m_mapping;
    std::vector<QTextCharFormat> m_formats; // derived once per text style
    std::vector<std::optional<QTextBlockFormat>> m_paraFormats;
    std::map<int, RichObjectPtr> m_tabs; // one shared tab object per text style
    std::map<int, QTextCharFormat> m_tabFormats;
    QTextTable *m_lastTable = nullptr;
    std::vector<QTextTable *> m_lastParts; // of the table put in last, in their order
    bool m_fresh = false;
    bool m_continueFirst = false;
    bool m_afterTable = false;
    bool m_cellHoldsChars = false;
};
