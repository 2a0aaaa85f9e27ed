// THtmlConversion: tables, their rows and cells.
#include "dialogs/html/htmlconversion.h"

#include "dialogs/html/htmlvalues.h"
#include "platform/richtext/rvfformat.h"

namespace {

// Gives 0 for top, 1 for middle and 2 for bottom, ignoring case. Any other value, such as
// "baseline" or a missing attribute's text, keeps the inherited one. enterCell casts the result
// straight to RichCellVAlign, so these numbers must stay in step with that enum.
int verticalAlignmentOf(const QString &valign, int inherited)
{
    const QString value = valign.toLower();
    if (value == QLatin1String("top"))
        return 0;
    if (value == QLatin1String("middle"))
        return 1;
    if (value == QLatin1String("bottom"))
        return 2;
    return inherited;
}

// Widths: "80%" is 80 per cent (stored negative), other values pixels; a sign counts for nothing.
int widthOf(const QString &width, int maxPixels)
{
    if (width.contains(QLatin1Char('%'))) {
        QString percent = width;
        percent.remove(percent.indexOf(QLatin1Char('%')), 1);
        // Widened to 64 bits before qAbs, because the absolute value of the lowest int does not
        // fit in an int. "-80%" and "80%" both end as -80, and "250%" is capped to -100.
        const qint64 value = qAbs(qint64(HtmlValues::integerOr(percent, 100)));
        return -int(qMin<qint64>(value, 100));
    }
    return int(qMin<qint64>(qAbs(qint64(HtmlValues::integerOr(width, 0))), maxPixels));
}

// Spans below 1 count as 1, so "0" or "-3" leaves a cell unmerged.
int spanOf(const QString &span)
{
    return qMax(1, HtmlValues::integerOr(span, 1));
}

} // namespace

// When the source yields no picture, the background comes back in its default state. Any fill
// style other than "stretched" tiles the picture.
RichBackground THtmlConversion::backgroundPicture(const QString &source, const QString &fillStyle) const
{
    RichBackground background;
    if (std::optional<THtmlPicture> picture = m_pictures.GetPicture(source, 0, 0, false)) {
        background.style = fillStyle.compare(QLatin1String("stretched"), Qt::CaseInsensitive) == 0
            ? RichBackgroundStyle::Stretched
            : RichBackgroundStyle::Tiled;
        background.pictureClass = picture->picture.className;
        background.picture = picture->picture.bytes;
    }
    return background;
}

void THtmlConversion::tagTable()
{
    flush();
    // Once one table is ignored, each table inside it is counted too, so that every end tag in
    // tagEndTable takes back exactly one. While the count is above zero, row and cell tags only
    // flush, and their text runs on in the surrounding cell.
    if (m_ignoredTables > 0 || (m_current && openTables() >= Rvf::MaxNesting)) {
        ++m_ignoredTables;
        return;
    }
    // Without a current list the parser stands between a table's cells, where a new table would
    // have no place to go.
    if (m_current)
        startTable();
}

void THtmlConversion::startTable()
{
    auto table = std::make_shared<TRVTableItemInfoH>();
    m_currentTable = table.get();
    // The enclosing context owns the table until closeTable turns it into an item. m_currentTable
    // and the contexts' table fields are plain pointers that rely on this, so it has to be set
    // before openContainer changes what top() is.
    top().pendingTable = table;
    RichTableProps &props = table->props;
    const int border = HtmlValues::integerOr(m_parser->attribute(u"border"), 0);
    props.borderWidth = qBound(0, border, THtmlPictureSource::MaxDisplaySide);
    // Cells get a one pixel border whenever the table has one: border="5" gives 5 around the table
    // and 1 around the cells, while a negative value gives 0 for both.
    props.cellBorderWidth = border > 0 ? 1 : 0;
    const int spacing
        = qBound(0, HtmlValues::integerOr(m_parser->attribute(u"cellspacing"), 2), THtmlPictureSource::MaxDisplaySide);
    props.cellHSpacing = props.cellVSpacing = props.borderHSpacing = props.borderVSpacing = spacing;
    props.cellPadding
        = qBound(0, HtmlValues::integerOr(m_parser->attribute(u"cellpadding"), 1), THtmlPictureSource::MaxDisplaySide);
    const bool colored = m_parser->hasAttribute(u"bordercolor");
    props.borderColor = colored ? ColorFromHtml(m_parser->attribute(u"bordercolor")) : clBtnShadow;
    props.cellBorderColor = props.borderColor;
    props.borderStyle = colored ? RichBorderStyle::Flat : RichBorderStyle::Raised;
    props.cellBorderStyle = colored ? RichBorderStyle::Flat : RichBorderStyle::Lowered;
    const bool lightColored = m_parser->hasAttribute(u"bordercolorlight");
    props.borderLightColor = lightColored ? ColorFromHtml(m_parser->attribute(u"bordercolorlight"))
        : props.color == clBtnHighlight   ? clBtnFace
                                          : clBtnHighlight;
    props.cellBorderLightColor = props.borderLightColor;
    if (m_parser->hasAttribute(u"background"))
        props.background
            = backgroundPicture(m_parser->attribute(u"background"), m_parser->attribute(u"backgroundfillstyle"));
    if (m_parser->hasAttribute(u"width"))
        props.bestWidth = widthOf(m_parser->attribute(u"width"), THtmlPictureSource::MaxDisplaySide);
    // This places the table itself within its surroundings and falls back to the enclosing
    // alignment, so it must be read before the table's own context opens. Text in the cells does
    // not take it over, as the table context starts out left-aligned.
    table->paraNo = paraStyleFor(alignmentFrom(m_parser->attribute(u"align"), top().alignments.back()));

    openContainer(TContainerDataType::Table, RichAlignment::Left, top().list);
    TContainerDataType &container = top();
    container.table = table.get();
    container.vAlign = verticalAlignmentOf(m_parser->attribute(u"valign"), container.vAlign);
    // Drops whatever openContainer left here, so a table without "bgcolor" gets clNone.
    container.background = clNone;
    if (m_parser->hasAttribute(u"bgcolor"))
        container.background = ColorFromHtml(m_parser->attribute(u"bgcolor"));
    props.color = container.background;
    // No list takes text until a cell opens. tagTr and tagCell read the empty pointer as the sign
    // that they are directly inside a table.
    m_current.reset();
}

void THtmlConversion::tagTr()
{
    flush();
    if (m_ignoredTables > 0)
        return;
    // Closes a cell and row whose end tags were left out, before the next row begins.
    leaveCell();
    closeDownTo(TContainerDataType::Row);
    if (!m_current && m_currentTable) {
        TRVTableItemInfoH &table = *m_currentTable;
        ++table.rowCursor;
        // The cursor moves past the last row only if the table can still grow; when addRow
        // refuses, it goes back to the last row and stays in range.
        if (table.rowCursor >= table.rowCount() && !table.addRow())
            table.rowCursor = table.rowCount() - 1;
        // fillNextCell steps forward before it looks, so -1 makes the row's first cell column 0.
        table.columnCursor = -1;
    }
    openContainer(
        TContainerDataType::Row, alignmentFrom(m_parser->attribute(u"align"), RichAlignment::Left), top().list);
    TContainerDataType &container = top();
    container.table = m_current ? nullptr : m_currentTable;
    container.vAlign = verticalAlignmentOf(m_parser->attribute(u"valign"), container.vAlign);
    if (m_parser->hasAttribute(u"bgcolor"))
        container.background = ColorFromHtml(m_parser->attribute(u"bgcolor"));
}

// The row cursor stays put, since only the next "tr" advances it. A cell that follows without a
// new "tr" therefore continues the same row.
void THtmlConversion::tagEndTr()
{
    flush();
    if (m_ignoredTables > 0)
        return;
    leaveCell();
    closeDownTo(TContainerDataType::Row);
}

void THtmlConversion::tagCell(bool heading)
{
    flush();
    if (m_ignoredTables > 0)
        return;
    leaveCell();
    closeDownTo(TContainerDataType::Cell);
    m_parser->setEndedWithSpace(true);
    // Text still pending after the old cell was closed is dropped, so it cannot turn up in the new
    // one.
    m_pending.clear();
    // A list is still current when the tag stands outside a table; its text then simply goes on in
    // that list.
    if (m_current)
        return;
    fillNextCell(heading);
}

void THtmlConversion::fillNextCell(bool heading)
{
    if (!m_currentTable)
        return;
    TRVTableItemInfoH &table = *m_currentTable;
    // A cell came before any "tr", so the first row is opened on its behalf.
    if (table.rowCursor < 0) {
        openContainer(TContainerDataType::Row, RichAlignment::Left, top().list);
        top().table = &table;
        table.rowCursor = 0;
    }
    bool reuse = false;
    // Steps over places taken by earlier spans, adding columns as needed. If a cell above with
    // rowspan 2 covers column 0, the row's first cell lands in column 1.
    do {
        ++table.columnCursor;
        if (table.columnCursor >= table.columnCount() && !table.addColumn()) {
            // A table at its bound takes further cells' text into its last cell.
            table.columnCursor = table.columnCount() - 1;
            reuse = true;
            break;
        }
    } while (table.cell(table.rowCursor, table.columnCursor).covered);
    enterCell(table, reuse);
    // Set after the cell's context is open, so the bold belongs to the cell and not to the row
    // around it.
    if (heading)
        changeFontStyle(RichFontStyle::Bold, true);
}

void THtmlConversion::enterCell(TRVTableItemInfoH &table, bool reuse)
{
    int row = table.rowCursor;
    int column = table.columnCursor;
    // Only a reused last cell can be covered here, as the search in fillNextCell otherwise stops
    // at a free one. The text then goes to the cell that spans this place.
    if (table.cell(row, column).covered) {
        const TRVTableItemInfoH::Cell &covered = table.cell(row, column);
        row = covered.originRow;
        column = covered.originColumn;
    }
    TRVTableItemInfoH::Cell &cell = table.cell(row, column);
    // A new cell starts empty, whereas a reused one keeps its text and has the further text added
    // behind it.
    if (!reuse)
        cell.list->items.clear();
    m_current = cell.list;
    // Without its own "align" the cell takes the alignment of the row context, which is still on
    // top at this point.
    openContainer(
        TContainerDataType::Cell, alignmentFrom(m_parser->attribute(u"align"), top().alignments.back()), cell.list);
    TContainerDataType &container = top();
    container.table = &table;
    container.vAlign = verticalAlignmentOf(m_parser->attribute(u"valign"), container.vAlign);
    TRVTableItemInfoH::Cell *target = &cell;
    target->props.vAlign = RichCellVAlign(container.vAlign);
    if (m_parser->hasAttribute(u"background"))
        target->props.background
            = backgroundPicture(m_parser->attribute(u"background"), m_parser->attribute(u"backgroundfillstyle"));
    const int rowSpan = spanOf(m_parser->attribute(u"rowspan"));
    const int columnSpan = spanOf(m_parser->attribute(u"colspan"));
    if (!reuse && (rowSpan > 1 || columnSpan > 1)) {
        // The sums are 64-bit because a huge span added to the row or column could overflow an
        // int. Growth may stop short of the request, so the merge is cut to what exists: rowspan 5
        // from row 1 of a table with 3 rows merges 2.
        table.growTo(qint64(row) + rowSpan, qint64(column) + columnSpan);
        table.merge(row, column, qMin(rowSpan, table.rowCount() - row), qMin(columnSpan, table.columnCount() - column));
        target = &table.cell(row, column); // growing may have moved the cell
    }
    if (m_parser->hasAttribute(u"bordercolor"))
        target->props.borderColor = ColorFromHtml(m_parser->attribute(u"bordercolor"));
    if (m_parser->hasAttribute(u"bgcolor"))
        container.background = ColorFromHtml(m_parser->attribute(u"bgcolor"));
    target->props.color = container.background;
    if (m_parser->hasAttribute(u"width"))
        target->props.bestWidth = widthOf(m_parser->attribute(u"width"), THtmlPictureSource::MaxDisplaySide);
    target->props.bestHeight
        = qBound(0, HtmlValues::integerOr(m_parser->attribute(u"height"), 0), THtmlPictureSource::MaxDisplaySide);
}

void THtmlConversion::tagEndCell(bool heading)
{
    flush();
    // An end tag with no open cell changes nothing beyond the flush.
    if (m_ignoredTables > 0 || !inCell())
        return;
    leaveCell();
    closeDownTo(TContainerDataType::Cell);
    m_parser->setEndedWithSpace(true);
    if (heading)
        restoreStyle();
}

void THtmlConversion::tagEndTable()
{
    if (m_ignoredTables > 0) {
        flush();
        --m_ignoredTables;
        return;
    }
    closeTable();
    newParagraph();
}

void THtmlConversion::closeTable()
{
    flush();
    closeDownTo(TContainerDataType::Table);
    // With the table's context closed, the enclosing one is on top again. It holds both the
    // pending table and the list where text resumes.
    TContainerDataType &container = top();
    m_current = container.list;
    // Adding the table only now means its cells are complete when finish builds the item. An end
    // tag without a table finds nothing pending and adds nothing.
    if (container.pendingTable) {
        addItem(*container.list, container.pendingTable->finish(0));
        container.pendingTable.reset();
    }
    // The table may be gone once pendingTable is reset, so the plain pointer must not outlive it.
    m_currentTable = nullptr;
}
