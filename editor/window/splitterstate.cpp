// SplitterState: a side panel's collapsible splitter in the window's values.
#include "editor/window/splitterstate.h"

#include <QSplitter>

#include <algorithm>

namespace SplitterState {

namespace {

// The least the lower part keeps when the splitter has no height yet.
constexpr int LowerPartMinimum = 100;

} // namespace

void apply(QSplitter &splitter, const TStoredSplitter &stored)
{
    if (splitter.count() < 2)
        return;
    // The upper part keeps its height when the panel is laid out or resized; the lower part takes the rest, as
    // the stored height is the upper part's own.
    splitter.setStretchFactor(0, 0);
    splitter.setStretchFactor(1, 1);
    const int total = std::max(splitter.height(), stored.height + LowerPartMinimum);
    if (stored.shrunken)
        splitter.setSizes({ 0, total });
    else
        splitter.setSizes({ stored.height, total - stored.height });
}

void capture(const QSplitter &splitter, TStoredSplitter &stored)
{
    // A splitter never laid out has no sizes yet: the stored values stay.
    const QList<int> sizes = splitter.sizes();
    if (std::all_of(sizes.begin(), sizes.end(), [](int size) { return size == 0; }))
        return;
    const int upper = sizes.value(0);
    stored.shrunken = upper == 0;
    if (!stored.shrunken)
        stored.height = upper;
}

} // namespace SplitterState
