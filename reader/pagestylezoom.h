// PageStyleZoom: the text sizes of a shown note page at the reader's zoom.
#pragma once

class QTextDocument;
class RVStyle;

namespace PageStyleZoom {

// The smallest size a zoomed text style takes, in points.
constexpr int MinimumSize = 4;

// Trunc(max(size x zoom / 100, 4)): 12 points at 20 % give 4, at 110 % give 13.
int zoomedSize(int size, int zoom);
// Every text style of the sheet takes its zoomed size; the sizes are those as loaded with the note.
void apply(RVStyle &style, int zoom);
// The widths in pixels that the page's tables and their columns were given grow and shrink with the text, so that
// a zoomed cell holds its words as it did (percentages and free widths follow the page anyway).
void applyToTables(QTextDocument &document, int zoom);

} // namespace PageStyleZoom
