// SplitterState: a side panel's collapsible splitter as the window's values keep it ("...Splitter.shrunken" and
// "...Splitter.height").
#pragma once

#include "editor/window/windowsettings.h"

class QSplitter;

namespace SplitterState {

// The upper part takes the stored height, or none when the stored splitter is collapsed.
void apply(QSplitter &splitter, const TStoredSplitter &stored);
// Collapsed when the upper part has no height; the height is taken only while it is open.
void capture(const QSplitter &splitter, TStoredSplitter &stored);

} // namespace SplitterState
