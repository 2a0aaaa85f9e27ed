// SplitterState: a side panel's collapsible splitter in the window's values.
#include "editor/window/splitterstate.h"

#include "ui/exsplitter.h"

#include <algorithm>

namespace SplitterState {

namespace {

// The least the lower part keeps when the splitter has no height yet.
constexpr int LowerPartMinimum = 100;

// The height the upper part has before the stored values are applied: its laid-out height, or the height it asks
// for while the panel has not been laid out.
int designHeight(const TExSplitter &splitter)
{
    if (const int laidOut = splitter.neighbourSize(); laidOut > splitter.CollapsedSize())
        return laidOut;
    return splitter.neighbour() ? splitter.neighbour()->sizeHint().height() : 0;
}

} // namespace

void apply(TExSplitter &splitter, const TStoredSplitter &stored)
{
    if (splitter.count() < 2)
        return;
    // The upper part keeps its height when the panel is laid out or resized; the lower part takes the rest, as
    // the stored height is the upper part's own.
    splitter.setStretchFactor(0, 0);
    splitter.setStretchFactor(1, 1);
    if (stored.shrunken) {
        const int height = designHeight(splitter);
        splitter.setSizes({ height, std::max(splitter.height(), height + LowerPartMinimum) - height });
        splitter.restore(true, height);
        return;
    }
    splitter.SetShrunk(false);
    const int total = std::max(splitter.height(), stored.height + LowerPartMinimum);
    splitter.setSizes({ stored.height, total - stored.height });
}

void capture(const TExSplitter &splitter, TStoredSplitter &stored)
{
    // A splitter never laid out has no sizes yet: the stored values stay.
    const QList<int> sizes = splitter.sizes();
    if (std::all_of(sizes.begin(), sizes.end(), [](int size) { return size == 0; }))
        return;
    stored.shrunken = splitter.Shrunk();
    if (!stored.shrunken)
        stored.height = sizes.value(0);
}

} // namespace SplitterState
