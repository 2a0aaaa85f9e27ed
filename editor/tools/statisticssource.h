// StatisticsSource: what the word statistics count, taken from a rich-text document.
#pragma once

#include "dialogs/statistics/documentstatistics.h"

class RichDocument;

namespace StatisticsSource {

// The text of the text items (paragraphs ended by CR LF, table cells one paragraph after another) and the counts
// of the document's objects: pictures, hot pictures and bullets are images; annotations are counted apart from
// the other embedded controls and hot spots; a text item of a hypertext style is a hyperlink.
TStatisticsInput inputOf(const RichDocument &document);

} // namespace StatisticsSource
