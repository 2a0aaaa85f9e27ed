// RtfItemBuilder: paragraphs, runs and tables of RTF as RichContent items.
#include "rtfitembuilder.h"

#include "platform/richtext/rtfunits.h"
#include "platform/richtext/rvfformat.h"

#include <algorithm>
#include <functional>

namespace {

using RtfUnits::pixels;

// Bounds one cell's width, so that a merged cell adding up a full row of 256 widths reaches at
// most 25,600,000 and stays within int.
constexpr int MaxCellWidth = 100000; // pixels

bool isBlank(const RichContentItems &items)
{
    // all_of is true for an empty list, so no items at all count as blank too; an item of another
    // kind, such as a table, never does.
    return std::all_of(items.begin(), items.end(),
        [](const RichContentItem &item) { return item.kind == RichItemKind::Text && item.text.isEmpty(); });
}

void appendContent(RichContentItems &to, const RichContentItems &from)
{
    // Skipping blank content keeps an empty merged cell from adding an empty paragraph to the cell
    // that absorbs it.
    if (!isBlank(from))
        to.insert(to.end(), from.begin(), from.end());
}

// The table assembled from RTF rows: cells are placed on a grid where merged cells grow their spans, and every
// place no cell covers gets an empty cell.
class TableGrid
{
public:
    explicit TableGrid(RichContentTable &table)
        : m_table(table)
    {
    }

    // Rows come in order from top to bottom, and complete follows after the last one. Each cell
    // either joins the cell to its left, joins the one above or becomes a new cell; the column
    // advances by one in all three cases. Contents of new cells are moved out of cells.
    void addRow(const RtfRowDef &def, std::vector<RichContentItems> &cells, const RichContentItem &empty)
    {
        const int row = int(m_owner.size());
        m_owner.emplace_back();
        int column = 0;
        int horizontalOwner = -1;
        int previousRight = def.left;
        for (size_t index = 0; index < cells.size(); ++index) {
            const RtfCellDef cellDef = index < def.cells.size() ? def.cells[index] : RtfCellDef();
            // Cell edges are absolute, so a width is the distance from the edge before, taken in
            // 64 bits so that the subtraction cannot overflow. From left 0, the edges 2000, 1500
            // and 3000 give 2000, 0 and 1000 twips: an edge that runs backwards neither makes a
            // negative width nor moves the starting edge back.
            const int width = std::clamp(pixels(qint64(cellDef.right) - previousRight), 0, MaxCellWidth);
            previousRight = std::max(previousRight, cellDef.right);
            if (cellDef.merged && horizontalOwner >= 0) {
                RichContentCell &owner = m_table.cells[size_t(horizontalOwner)];
                // The owner may come from a row above, through a vertical merge. Its columns were
                // counted there already: in a 2 by 2 block the second row must not raise
                // columnSpan from 2 to 3.
                if (owner.row == row) {
                    ++owner.columnSpan;
                    owner.props.bestWidth += width;
                }
                appendContent(owner.items, cells[index]);
                place(row, column++, horizontalOwner);
                continue;
            }
            const int above = cellDef.verticalMerged ? ownerAbove(row, column) : -1;
            if (above >= 0) {
                RichContentCell &owner = m_table.cells[size_t(above)];
                // The span grows when it ends just above this row: an owner in row 0 with span 1
                // gets span 2 at row 1.
                if (owner.row + owner.rowSpan == row)
                    ++owner.rowSpan;
                appendContent(owner.items, cells[index]);
                place(row, column++, above);
                // A \clmrg cell next in this row then joins the same block.
                horizontalOwner = above;
                continue;
            }
            RichContentCell cell;
            cell.row = row;
            cell.column = column;
            cell.props.color = cellDef.color;
            cell.props.vAlign = cellDef.vAlign;
            cell.props.bestWidth = width;
            cell.items = cells[index].empty() ? RichContentItems { empty } : std::move(cells[index]);
            // Owners are kept as indexes because this push may move the cells in memory and leave
            // references dangling.
            m_table.cells.push_back(std::move(cell));
            horizontalOwner = int(m_table.cells.size()) - 1;
            place(row, column++, horizontalOwner);
        }
        m_table.rows = row + 1;
        m_table.columns = std::max(m_table.columns, column);
    }

    // Gives every place of the grid exactly one cell. A cell that does not fit with its spans keeps only its
    // own place; a cell whose own place an earlier cell grew over gives its content to that cell.
    void complete(const RichContentItem &empty)
    {
        const int rows = m_table.rows;
        const int columns = m_table.columns;
        // -1 marks a free place; other values index placed, not m_table.cells, since dropped cells
        // shift the numbers.
        std::vector<std::vector<int>> coveredBy(size_t(rows), std::vector<int>(size_t(columns), -1));
        std::vector<RichContentCell> placed;
        for (RichContentCell &cell : m_table.cells) {
            if (!fits(coveredBy, cell))
                cell.rowSpan = cell.columnSpan = 1;
            if (!fits(coveredBy, cell)) {
                if (cell.row < rows && cell.column < columns) {
                    const int owner = coveredBy[size_t(cell.row)][size_t(cell.column)];
                    if (owner >= 0)
                        appendContent(placed[size_t(owner)].items, cell.items);
                }
                continue;
            }
            for (int r = cell.row; r < cell.row + cell.rowSpan; ++r) {
                for (int c = cell.column; c < cell.column + cell.columnSpan; ++c)
                    coveredBy[size_t(r)][size_t(c)] = int(placed.size());
            }
            placed.push_back(std::move(cell));
        }
        // Rows shorter than the widest one leave free places at their end: with rows of 3 and 2
        // cells, row 1 gets an empty cell in column 2.
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                if (coveredBy[size_t(r)][size_t(c)] >= 0)
                    continue;
                RichContentCell cell;
                cell.row = r;
                cell.column = c;
                cell.items = { empty };
                placed.push_back(std::move(cell));
            }
        }
        std::stable_sort(placed.begin(), placed.end(),
            [](const auto &a, const auto &b) { return a.row != b.row ? a.row < b.row : a.column < b.column; });
        m_table.cells = std::move(placed);
    }

private:
    void place(int row, int column, int owner)
    {
        auto &cells = m_owner[size_t(row)];
        if (int(cells.size()) <= column)
            cells.resize(size_t(column) + 1, -1);
        cells[size_t(column)] = owner;
    }

    int ownerAbove(int row, int column) const
    {
        if (row == 0 || column >= int(m_owner[size_t(row) - 1].size()))
            return -1;
        const int owner = m_owner[size_t(row) - 1][size_t(column)];
        // The column must be the owner's first: below a cell over columns 0 and 1, a \clvmrg cell
        // in column 0 extends it, while for one in column 1 the answer is -1.
        return owner >= 0 && m_table.cells[size_t(owner)].column == column ? owner : -1;
    }

    // Whether the cell's rectangle lies inside the grid and on places no earlier cell took.
    static bool fits(const std::vector<std::vector<int>> &coveredBy, const RichContentCell &cell)
    {
        if (cell.row + cell.rowSpan > int(coveredBy.size()))
            return false;
        for (int r = cell.row; r < cell.row + cell.rowSpan; ++r) {
            if (cell.column + cell.columnSpan > int(coveredBy[size_t(r)].size()))
                return false;
            for (int c = cell.column; c < cell.column + cell.columnSpan; ++c) {
                if (coveredBy[size_t(r)][size_t(c)] >= 0)
                    return false;
            }
        }
        return true;
    }

    RichContentTable &m_table;
    std::vector<std::vector<int>> m_owner; // per row, per column: the index of the cell covering the place
};

RichTableProps tableProps(const RtfRowDef &def)
{
    RichTableProps props;
    // -1 means no border; a width of 0 or more shows at least one pixel, so a hairline does not
    // round away to 0.
    const int border = def.borderWidth < 0 ? 0 : std::max(1, pixels(def.borderWidth));
    props.borderWidth = border;
    props.cellBorderWidth = border;
    if (def.borderColor != clNone)
        props.borderColor = props.cellBorderColor = def.borderColor;
    props.cellPadding = pixels(def.gap);
    return props;
}

} // namespace

RtfItemBuilder::RtfItemBuilder(const RVStyle &sheet)
    : m_baseTextStyles(int(sheet.TextStyles.size()))
    , m_baseParaStyles(int(sheet.ParaStyles.size()))
{
    m_content.sheet = sheet;
}

namespace {

QString lookKey(const TFontInfo &font)
{
    // Every field that tells two looks apart has to be in this key; with one missing, the second
    // font would silently get the number of the first.
    const int values[] = { font.Size, font.Color, font.BackColor, font.HoverColor, font.HoverBackColor, font.Style,
        font.StyleEx, font.Charset, font.Unicode, font.Jump, font.VShift };
    QString key = font.FontName;
    for (int value : values)
        key += QLatin1Char('|') + QString::number(value);
    return key;
}

QString lookKey(const TParaInfo &para)
{
    const int values[] = { int(para.Alignment), para.FirstIndent, para.LeftIndent, para.RightIndent, para.SpaceBefore,
        para.SpaceAfter, para.LineSpacing, int(para.LineSpacingType), para.BorderWidth, para.BorderColor,
        para.BorderStyle, para.BorderSides, para.BackgroundColor };
    QString key;
    for (int value : values)
        key += QLatin1Char('|') + QString::number(value);
    return key;
}

// Styles are looked up by a key of what shows, so that a file of many runs does not search the sheet for each:
// the target's own styles (the first baseCount) are searched once per distinct look, appended ones are found by
// the key alone.
template <typename Style>
int findOrAppend(QList<Style> &styles, int baseCount, QHash<QString, int> &known, const Style &style,
    const std::function<int(const Style &)> &append)
{
    const QString key = lookKey(style);
    if (const auto found = known.constFind(key); found != known.cend())
        return *found;
    int number = -1;
    for (int index = 0; index < baseCount && number < 0; ++index) {
        if (styles[index].isEqualLook(style))
            number = index;
    }
    if (number < 0)
        number = append(style);
    known.insert(key, number);
    return number;
}

} // namespace

int RtfItemBuilder::textStyle(const TFontInfo &font)
{
    RVStyle &sheet = m_content.sheet;
    // The template argument is written out because a lambda gives the compiler nothing to deduce
    // the std::function parameter from.
    return findOrAppend<TFontInfo>(sheet.TextStyles, m_baseTextStyles, m_textStyles, font,
        [&sheet](const TFontInfo &style) { return sheet.appendTextStyle(style); });
}

int RtfItemBuilder::paraStyle(const TParaInfo &para)
{
    RVStyle &sheet = m_content.sheet;
    return findOrAppend<TParaInfo>(sheet.ParaStyles, m_baseParaStyles, m_paraStyles, para,
        [&sheet](const TParaInfo &style) { return sheet.appendParaStyle(style); });
}

void RtfItemBuilder::addText(const QString &text, const TFontInfo &font, const QString &tag)
{
    if (text.isEmpty())
        return;
    const int styleNo = textStyle(font);
    // A pending checkpoint belongs to the next item, so the text must not melt into the item
    // before it. Without one, "Hel" and "lo" in the same style and tag become one item "Hello".
    if (!m_paragraph.empty() && !m_checkpoint) {
        RichContentItem &last = m_paragraph.back();
        if (last.kind == RichItemKind::Text && last.styleNo == styleNo && last.tag == tag) {
            last.text += text;
            return;
        }
    }
    RichContentItem item;
    item.styleNo = styleNo;
    item.text = text;
    item.tag = tag;
    add(std::move(item));
}

void RtfItemBuilder::addObject(const RichObjectPtr &object, const TFontInfo &font, const QString &tag)
{
    RichContentItem item;
    item.kind = object->kind;
    item.object = object;
    item.tag = tag;
    if (object->kind == RichItemKind::Tab) {
        // The style number is written into the object the caller passed, so one tab object cannot
        // serve two fonts.
        object->tabStyle = textStyle(font);
        item.styleNo = object->tabStyle;
    }
    add(std::move(item));
}

void RtfItemBuilder::setPendingCheckpoint(const QString &name)
{
    // A second name before any item is added replaces the first.
    m_checkpoint = RichCheckpoint { name, QString(), false };
}

void RtfItemBuilder::add(RichContentItem item)
{
    item.checkpoint = m_checkpoint;
    m_checkpoint.reset();
    m_paragraph.push_back(std::move(item));
}

RichContentItem RtfItemBuilder::emptyItem(const TFontInfo &font)
{
    RichContentItem item;
    item.styleNo = textStyle(font);
    item.paraStart = true;
    return item;
}

RichContentItems RtfItemBuilder::takeParagraph(const TParaInfo &para, const TFontInfo &font)
{
    // The empty item goes through add, so it takes a pending checkpoint, and front() below is
    // always valid.
    if (m_paragraph.empty())
        add(emptyItem(font));
    const int paraNo = paraStyle(para);
    RichContentItems items = std::move(m_paragraph);
    m_paragraph.clear();
    for (RichContentItem &item : items)
        item.paraNo = paraNo;
    items.front().paraStart = true;
    items.front().pageBreakBefore = m_pageBreak;
    m_pageBreak = false;
    return items;
}

void RtfItemBuilder::endParagraph(const TParaInfo &para, const TFontInfo &font, bool inTable)
{
    // Taken before flushTable, which may end an open cell: endCell would pull a still open
    // paragraph into the table.
    RichContentItems items = takeParagraph(para, font);
    if (inTable) {
        m_cell.insert(m_cell.end(), items.begin(), items.end());
        return;
    }
    flushTable();
    m_content.items.insert(m_content.items.end(), items.begin(), items.end());
}

void RtfItemBuilder::endCell(const TParaInfo &para, const TFontInfo &font)
{
    // Ends an open paragraph, or makes an empty one for a cell without content; a cell whose last
    // paragraph is already closed gets no extra one.
    if (!m_paragraph.empty() || m_cell.empty())
        endParagraph(para, font, true);
    // The 257th cell of a row is dropped with its content and ok() turns false for good; the cells
    // before it stay.
    if (int(m_rowCells.size()) >= MaxColumns || m_tableCells >= Rvf::MaxTableCells) {
        m_ok = false;
        m_cell.clear();
        return;
    }
    ++m_tableCells;
    m_rowCells.push_back(std::move(m_cell));
    m_cell.clear();
}

void RtfItemBuilder::endRow(const RtfRowDef &row)
{
    // Content after the last \cell still becomes a cell, in default styles.
    if (!m_cell.empty())
        endCell(TParaInfo(), TFontInfo());
    if (m_rowCells.empty())
        return;
    m_rows.push_back(Row { row, std::move(m_rowCells) });
    m_rowCells.clear();
}

void RtfItemBuilder::flushTable()
{
    // Cells left without a \row take the definition of the row before them.
    if (!m_rowCells.empty())
        endRow(m_rows.empty() ? RtfRowDef() : m_rows.back().def);
    if (m_rows.empty())
        return;
    const RichContentItem empty = emptyItem(TFontInfo());
    auto table = std::make_shared<RichContentTable>();
    table->props = tableProps(m_rows.front().def);
    TableGrid grid(*table);
    for (Row &row : m_rows) {
        grid.addRow(row.def, row.cells, empty);
        table->props.rowBestHeights.append(0);
    }
    grid.complete(empty);
    m_rows.clear();
    m_tableCells = 0;
    RichContentItem item;
    item.kind = RichItemKind::Table;
    item.paraStart = true;
    item.table = table;
    m_content.items.push_back(std::move(item));
}

RichContent RtfItemBuilder::finish(const TParaInfo &para, const TFontInfo &font)
{
    // An open paragraph goes into this cell too, so the cell must be closed before the table is
    // flushed.
    if (!m_cell.empty())
        endCell(para, font);
    flushTable();
    // The result holds at least one item, even when nothing was added.
    if (!m_paragraph.empty() || m_content.items.empty()) {
        RichContentItems items = takeParagraph(para, font);
        m_content.items.insert(m_content.items.end(), items.begin(), items.end());
    }
    m_checkpoint.reset();
    // The content is moved out, so the builder is spent after this call.
    return std::move(m_content);
}
