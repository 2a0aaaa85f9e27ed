// SplitterState: a side panel's collapsible splitter as the window's values keep it ("...Splitter.shrunken" and
// "...Splitter.height").
#pragma once

#include "editor/window/windowsettings.h"

class TExSplitter;

namespace SplitterState {

// The upper part takes the stored height; a splitter stored collapsed collapses its upper part instead, which its
// shrink button then opens at the height the panel has before.
void apply(TExSplitter &splitter, const TStoredSplitter &stored);
// Collapsed when the splitter's upper part is shrunk; the height is taken only while it is open.
void capture(const TExSplitter &splitter, TStoredSplitter &stored);

} // namespace SplitterState
