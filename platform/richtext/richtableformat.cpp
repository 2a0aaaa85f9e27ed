// RichTableFormat: widths, borders, spacing, padding, colours and alignment of tables and cells in Qt terms.
#include "richtableformat.h"

#include "platform/graphics/color.h"
#include "platform/richtext/richformat.h"

namespace {

QTextCharFormat::VerticalAlignment cellAlignment(RichCellVAlign alignment)
{
    switch (alignment) {
    case RichCellVAlign::Middle:
        return QTextCharFormat::AlignMiddle;
    case RichCellVAlign::Bottom:
        return QTextCharFormat::AlignBottom;
    case RichCellVAlign::Top:
        break;
    }
    return QTextCharFormat::AlignTop;
}

QTextFrameFormat::BorderStyle frameBorderStyle(const RichTableProps &props)
{
    if (props.borderWidth <= 0)
        return QTextFrameFormat::BorderStyle_None;
    switch (props.borderStyle) {
    case RichBorderStyle::Raised:
        return QTextFrameFormat::BorderStyle_Outset;
    case RichBorderStyle::Lowered:
        return QTextFrameFormat::BorderStyle_Inset;
    case RichBorderStyle::Flat:
        break;
    }
    return QTextFrameFormat::BorderStyle_Solid;
}

// A raised cell is lit on its top and left sides, a lowered one on its bottom and right sides.
void setCellBorderBrushes(QTextTableCellFormat &format, const RichTableProps &table, TColor border)
{
    const QBrush dark(colorToQColor(border));
    if (table.cellBorderStyle == RichBorderStyle::Flat) {
        format.setBorderBrush(dark);
        return;
    }
    const QBrush light(colorToQColor(table.cellBorderLightColor != clNone ? table.cellBorderLightColor : border));
    const bool raised = table.cellBorderStyle == RichBorderStyle::Raised;
    format.setTopBorderBrush(raised ? light : dark);
    format.setLeftBorderBrush(raised ? light : dark);
    format.setBottomBorderBrush(raised ? dark : light);
    format.setRightBorderBrush(raised ? dark : light);
}

} // namespace

QTextTableFormat RichTableFormat::tableFormat(const RichTableProps &props)
{
    QTextTableFormat format;
    format.setBorder(props.borderWidth);
    // Qt shades a raised or lowered frame from its one border colour.
    format.setBorderStyle(frameBorderStyle(props));
    format.setBorderBrush(colorToQColor(props.borderColor));
    format.setCellPadding(props.cellPadding);
    // Qt has one spacing between cells; the horizontal one is the nearer to what users see.
    format.setCellSpacing(props.cellHSpacing);
    format.setMargin(props.borderVSpacing);
    if (props.color != clNone)
        format.setBackground(colorToQColor(props.color));
    const QTextLength width = bestWidthLength(props.bestWidth);
    if (width.type() != QTextLength::VariableLength)
        format.setWidth(width);
    format.setProperty(RichProperty::TableProps, QVariant::fromValue(props));
    return format;
}

QTextTableCellFormat RichTableFormat::cellFormat(const RichCellProps &props, const RichTableProps &table)
{
    QTextTableCellFormat format;
    // The cells of a table mostly differ in these values alone, which Qt's format table does not tell apart by
    // their hash: first among the properties, they end the comparison of two such formats at once.
    format.setProperty(RichProperty::CellProps, QVariant::fromValue(props));
    if (props.color != clNone)
        format.setBackground(colorToQColor(props.color));
    format.setPadding(table.cellPadding);
    format.setVerticalAlignment(cellAlignment(props.vAlign));
    const TColor border = props.borderColor != clNone ? props.borderColor : table.cellBorderColor;
    format.setBorder(table.cellBorderWidth);
    setCellBorderBrushes(format, table, border);
    return format;
}

std::optional<QTextCharFormat> RichTableFormat::cellFormatChange(const QTextCharFormat &from, const QTextCharFormat &to)
{
    const QMap<int, QVariant> had = from.properties();
    const QMap<int, QVariant> wanted = to.properties();
    for (auto it = had.cbegin(); it != had.cend(); ++it) {
        if (!wanted.contains(it.key()))
            return std::nullopt;
    }
    QTextCharFormat change;
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
        const auto old = had.constFind(it.key());
        if (old == had.cend() || old.value() != it.value())
            change.setProperty(it.key(), it.value());
    }
    return change;
}

QTextLength RichTableFormat::bestWidthLength(int bestWidth)
{
    if (bestWidth > 0)
        return QTextLength(QTextLength::FixedLength, bestWidth);
    if (bestWidth < 0)
        return QTextLength(QTextLength::PercentageLength, -bestWidth);
    return QTextLength();
}
