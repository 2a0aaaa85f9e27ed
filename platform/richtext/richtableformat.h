// RichTableFormat: the Qt formats of a table and its cells derived from their stored values.
#pragma once

#include "platform/richtext/richtableprops.h"

#include <QTextTableCellFormat>
#include <QTextTableFormat>

namespace RichTableFormat {

// The nearest Qt rendering of the values; the values themselves ride along in the format for saving.
QTextTableFormat tableFormat(const RichTableProps &props);
QTextTableCellFormat cellFormat(const RichCellProps &props, const RichTableProps &table);
// A best width: positive pixels, negative per cent, 0 automatic (a variable length).
QTextLength bestWidthLength(int bestWidth);

} // namespace RichTableFormat
