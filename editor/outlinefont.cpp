// Converting between the outline font record and QFont.
#include "editor/outlinefont.h"

// Copies the family name, point size and style flags between a stored font record and a QFont,
// with one function for each direction.
QFont fontOfRecord(const TOutlineFontRecord &record)
{
    QFont font(record.Name);
    // Qt refuses point sizes of zero or less, so such a record leaves the new font at its default
    // size.
    if (record.FontSize > 0)
        font.setPointSize(record.FontSize);
    font.setBold(record.Bold);
    font.setItalic(record.Italic);
    font.setUnderline(record.Underline);
    font.setStrikeOut(record.StrikeOut);
    return font;
}

void setRecordFont(TOutlineFontRecord &record, const QFont &font)
{
    record.Name = font.family();
    record.FontSize = font.pointSize();
    record.Bold = font.bold();
    record.Italic = font.italic();
    record.Underline = font.underline();
    record.StrikeOut = font.strikeOut();
}
