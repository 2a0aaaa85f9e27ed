// The outline font record as a Qt font, and back.
#pragma once

#include "document/outlinefontrecord.h"

#include <QFont>

QFont fontOfRecord(const TOutlineFontRecord &record);
// Exactly the four styles given.
void setFontStyles(QFont &font, bool bold, bool italic, bool underline, bool strikeOut);
// Name, size and the four styles of the font; the colours stay.
void setRecordFont(TOutlineFontRecord &record, const QFont &font);
