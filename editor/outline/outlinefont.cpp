// Converting between the outline font record and QFont.
#include "editor/outline/outlinefont.h"

// Translates between the outline's stored font record and QFont in both directions, with one
// shared helper for the four styles; colours take no part here.
QFont fontOfRecord(const TOutlineFontRecord &record)
{
    QFont font(record.Name);
    // Qt does not accept a point size of 0 or less, so such a record keeps QFont's default size.
    if (record.FontSize > 0)
        font.setPointSize(record.FontSize);
    setFontStyles(font, record.Bold, record.Italic, record.Underline, record.StrikeOut);
    return font;
}

void setFontStyles(QFont &font, bool bold, bool italic, bool underline, bool strikeOut)
{
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikeOut);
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
