// Constants of our RVF form, shared by its reader and writer.
#pragma once

#include <QByteArrayView>
#include <QtGlobal>

namespace Rvf {
// First line: the version record; compressed note content is told apart from RVF by its "-8".
constexpr QByteArrayView VersionLine = "-8 1 3";
// Second line: the document-property record naming our form and its version, then the style counts. Version 2
// adds a picture's file name and alternative text; content without either is written as version 1, which every
// reader of our form reads.
constexpr QByteArrayView FormLineStart = "-9 QBRVF ";
constexpr int FirstVersion = 1;
constexpr int PictureNamesVersion = 2;
// Version 3 adds, after each table's line, the table's and its cells' border styles and light colours; content
// whose tables are all drawn flat in their border colour is written as an earlier version.
constexpr int TableBordersVersion = 3;
// Version 4 adds, after the background, the page's colour and margins; content shown on a plain page is written as
// an earlier version.
constexpr int PageVersion = 4;
constexpr int LastVersion = PageVersion;
// The code that starts the page record.
constexpr int PageCode = -13;
constexpr QByteArrayView LineEnd = "\r\n";
constexpr char16_t TextEnd = 0x2029;
// The most cells a table holds. Every way a table enters a note (inserting, importing, growing it by rows or
// columns, joining) keeps to it and the reader refuses more, so that what is written is read back and damaged
// input cannot ask for absurd tables.
constexpr int MaxTableCells = 1000000;
constexpr bool holdsTableCells(qint64 rows, qint64 columns)
{
    return rows >= 0 && columns >= 0 && rows * columns <= MaxTableCells;
}
constexpr int MaxNesting = 16;
// The clipboard and drag-and-drop format that carries RVF between our editors.
constexpr char MimeType[] = "application/x-quillbox-rvf";
} // namespace Rvf
