// The user properties by which Qt formats carry our style numbers, tags and objects.
#pragma once

#include "platform/richtext/richobject.h"

#include <QTextFormat>

namespace RichProperty {
// QTextCharFormat: the text-style number of a fragment or object character.
constexpr int TextStyle = QTextFormat::UserProperty + 1;
// QTextCharFormat: the item's tag (a hyperlink target or any text the program keeps with the item).
constexpr int Tag = QTextFormat::UserProperty + 2;
// QTextBlockFormat: the paragraph-style number of a block.
constexpr int ParaStyle = QTextFormat::UserProperty + 3;
// QTextBlockFormat: set on the empty block Qt keeps before or after a table; such a block is not an item.
constexpr int TableFiller = QTextFormat::UserProperty + 4;
// QTextCharFormat of an object character: its RichObject (std::shared_ptr<RichObject>).
constexpr int Object = QTextFormat::UserProperty + 5;
// QTextTableFormat / QTextTableCellFormat: the table's or cell's stored values (RichTableProps / RichCellProps).
constexpr int TableProps = QTextFormat::UserProperty + 6;
constexpr int CellProps = QTextFormat::UserProperty + 7;
// QTextTableFormat: the table goes on from the table before it (a long table is held as parts, see RichTableParts).
constexpr int ContinuedTable = QTextFormat::UserProperty + 8;
} // namespace RichProperty

// The object type of every object character of ours; the RichObject says which kind it is.
constexpr int RichObjectType = QTextFormat::UserObject + 1;

// The RichObject of an object character's format; null for any other format.
RichObjectPtr richObjectOf(const QTextFormat &format);
