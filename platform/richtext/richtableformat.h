// RichTableFormat: the Qt formats of a table and its cells derived from their stored values.
#pragma once

#include "platform/richtext/richtableprops.h"

#include <QTextTableCellFormat>
#include <QTextTableFormat>

#include <optional>

namespace RichTableFormat {

// The nearest Qt rendering of the values; the values themselves ride along in the format for saving.
QTextTableFormat tableFormat(const RichTableProps &props);
QTextTableCellFormat cellFormat(const RichCellProps &props, const RichTableProps &table);
// What a cell in format `from` merges to be in format `to`: the properties of `to` that `from` lacks or holds
// otherwise. Nothing when `from` has a property `to` lacks, which a merge cannot take away. Cells of one table
// differ in a few values: merging those few into a cell costs Qt much less than setting its whole format.
std::optional<QTextCharFormat> cellFormatChange(const QTextCharFormat &from, const QTextCharFormat &to);
// A best width: positive pixels, negative per cent, 0 automatic (a variable length).
QTextLength bestWidthLength(int bestWidth);

} // namespace RichTableFormat
