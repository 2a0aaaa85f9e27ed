// Fixture writer of RVF notes in our form, spelled from the layout with literal lines (no production code).
#pragma once

#include <QByteArray>
#include <QString>

namespace RvfFixture {

// Building blocks.
QByteArray line(const char *numbers); // the numbers as given, then CR LF
QByteArray text(const QString &value); // UTF-16LE, U+2029, CR LF
QByteArray bytes(const QByteArray &value); // the bytes, CR LF
// "-8 1 3" and "-9 QBRVF 1 <counts>" lines.
QByteArray header(const char *counts);
// "-8 1 3" and "-9 QBRVF <version> <counts>" lines.
QByteArray headerOfVersion(const char *version, const char *counts);
// A 1 x 1 PNG file.
QByteArray tinyPng();
// A component stream of a class no test registers.
QByteArray unknownControlStream();

// Sheets.
QByteArray normalTextStyle(); // "Normal": Arial 10, window-text colour
QByteArray leftParaStyle(); // "Left"

// Whole notes.
QByteArray oneParagraph(); // "Hello" in style 0
// A table of one row: a cell of the width in pixels holding the word, and a cell of the same width holding "b".
QByteArray fixedWidthTable(const QString &word, int width);
// One paragraph: the caption as a hyperlink to the target, in a link style of its own.
QByteArray linkParagraph(const QString &target, const QString &caption);
QByteArray everyItemKind(); // every item kind, a merged-cell table and checkpoints
QByteArray namedPictures(); // version 2: a picture with file name and alternative text, a hot picture without
QByteArray otherSheetFragment(); // a fragment whose sheet orders and adds styles differently

} // namespace RvfFixture
