// Fixture RTF written by hand: styled text, Unicode, tables, pictures and hyperlinks (no production code).
#pragma once

#include <QByteArray>

namespace RtfFixture {

// A 1 x 1 24-bit device-independent bitmap (info header and one row), and the BMP file it stands for.
QByteArray tinyDib();
QByteArray tinyBmpFile();

QByteArray styledText(); // fonts, colours, bold, italic, sizes, two paragraph styles
QByteArray unicodeText(); // \u with fallbacks, \'hh in CP-1252 and CP-1251, a surrogate pair
QByteArray mergedTable(); // a row of two merged cells over a row of two cells with two paragraphs
QByteArray verticalTable(); // a cell merged down over two rows
QByteArray pictures(); // PNG with a goal size, a DIB, JPEG in \shppict beside \nonshppict, a metafile
QByteArray hyperlinks(); // HYPERLINK fields to an address and to a bookmark, and the bookmark

} // namespace RtfFixture
