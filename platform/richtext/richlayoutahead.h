// RichLayoutAhead: a document laid out down to a place far ahead of Qt's own layout, a slice at a time.
#pragma once

#include "platform/richtext/richworksteps.h"

#include <functional>

class QTextDocument;

// Qt lays a large document out a step at a time while the window answers, and when asked where a place lies that it
// has not laid out yet (the caret's place after Ctrl+End), lays out everything down to it at once: seconds for a
// long table, the window frozen. Asked for places further and further down instead, Qt lays out only the next slice
// at each ask, and the progress hears of each slice in between.
namespace RichLayoutAhead {

// Where the progress comes from: asked only once the layout has taken a while, so that a note that is laid out, or
// nearly, shows none. The progress made is dropped when the layout ends.
using ProgressSource = std::function<RichProgress()>;

// Asks the layout for the block one slice further down than reached, no further than target (Qt lays out down to
// there, a part of a long table whole): the place laid out down to now.
int layOutNextSlice(QTextDocument &document, int reached, int target);

// Lays the document out from its start down to the block holding the position (done: the position laid out down
// to, of the position). False when the progress stopped it: what is laid out by then stays laid out.
bool layOutDownTo(QTextDocument &document, int position, const ProgressSource &progressSource);

} // namespace RichLayoutAhead
