// RtfWriter: writes a rich document as RTF that RtfReader (and word processors) read back.
#pragma once

#include <QByteArray>

class QIODevice;
class RichDocument;
class RichItemSource;

// Text styles become character formatting of each run (font table, colour table), paragraph styles paragraph
// formatting; pictures are written as PNG, JPEG, device-independent bitmaps or metafiles by their class (any
// other picture, bullets and controls as PNG drawn from them); hyperlinks as HYPERLINK fields with the tag as
// target; checkpoints as bookmarks; tables as rows with merged cells; list markers as their numbered text and a
// tab; horizontal lines as an empty paragraph with a bottom border. Characters outside CP-1252 are written as
// \u with "?" for readers without Unicode.
class RtfWriter
{
public:
    static QByteArray write(const RichDocument &document);
    // The items piece by piece to the device, never holding more than a piece of the body; false when the device
    // or the temporary file the body waits in fails.
    static bool write(const RichItemSource &source, QIODevice &device);
};
