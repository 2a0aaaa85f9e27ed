// RichCellFormats: cell formats made once per column and values.
#include "platform/richtext/richcellformats.h"

#include "platform/richtext/richtableformat.h"

RichCellFormats::RichCellFormats(const RichTableProps &table)
    : m_table(table)
{
}

const QTextCharFormat &RichCellFormats::format(
    int column, const RichCellProps &props, int styleNo, const QTextCharFormat &chars)
{
    if (size_t(column) >= m_lastOfColumn.size())
        m_lastOfColumn.resize(size_t(column) + 1);
    Entry &entry = m_lastOfColumn[size_t(column)];
    if (entry.made && entry.styleNo == styleNo && entry.props == props)
        return entry.format;
    entry.made = true;
    entry.props = props;
    entry.styleNo = styleNo;
    // Columns of the same values share the very format, which Qt then tells equal without comparing it.
    for (const Entry &other : m_lastOfColumn) {
        if (&other != &entry && other.made && other.styleNo == styleNo && other.props == props) {
            entry.format = other.format;
            return entry.format;
        }
    }
    entry.format = RichTableFormat::cellFormat(props, m_table);
    if (styleNo >= 0)
        entry.format.merge(chars);
    return entry.format;
}
