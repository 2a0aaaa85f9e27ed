// Export of the whole notebook board as a picture file (JPEG, BMP of 24, 8 or 4 bits, PNG) or a web page.
#pragma once

#include "platform/graphics/color.h"

#include <QImage>
#include <QString>
#include <QStringList>

class MindscapeModel;

// The file forms, in the order the window's save dialog offers them.
enum ExportCanvasKind : int {
    ExportJpeg = 0,
    ExportBmpFullColour = 1,
    ExportBmp8Bit = 2,
    ExportBmp4Bit = 3,
    ExportPngWithAlpha = 4,
    ExportPng = 5,
    ExportPng8Bit = 6,
    ExportHtml = 7,
};

struct BoardExportResult
{
    // The files written, in order; none for an empty board or an unknown kind.
    QStringList writtenFiles;
    // Why a file could not be written; empty when nothing failed.
    QString error;

    bool succeeded() const { return error.isEmpty(); }
};

// Renders every card (not only the visible ones) from board point (0, 0) and writes it in the chosen form under
// fileName with its extension replaced. Scrolls the model back to the origin. Each file is written whole or not
// at all.
BoardExportResult ExportCanvas(MindscapeModel &board, int kind, const QString &fileName);

// The board's picture as export paints it: the board's extent, scrolled to the origin, without on-screen parts.
QImage RenderBoardForExport(MindscapeModel &board);

// fileName with the part after the last dot of its last path element replaced by extension ("jpg"), or with
// the extension appended when it has no dot.
QString ReplaceFileExtension(const QString &fileName, const QString &extension);

// "#RRGGBB" in upper-case hexadecimal; a system colour is resolved first.
QString ColorToHtml(TColor color);

// The one-line page that shows the exported JPEG: its title is the page's base name and its picture the JPEG
// beside it. The name is escaped for the page.
QString BoardHtmlPage(const QString &htmlFileName);
