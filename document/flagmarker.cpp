// Flag-marker look-ups and new ids.
#include "document/flagmarker.h"

#include <algorithm>
#include <limits>

// Looks markers up by id and picks ids that no marker has yet. Id 0 stands for no marker, so the
// look-up turns it away and new ids start at 1. Searching backwards makes the last of several
// equal ids win.
const TvFlags *FindFlagMarker(const std::vector<TvFlags> &markers, int32_t id)
{
    if (id == 0)
        return nullptr;
    const auto found
        = std::find_if(markers.rbegin(), markers.rend(), [id](const TvFlags &marker) { return marker.Id == id; });
    return found == markers.rend() ? nullptr : &*found;
}

int32_t NewFlagId(const std::vector<TvFlags> &markers, qint64 tickCount)
{
    // Adding IdRange lifts a negative remainder: a tick count of -1 gives 2^31 - 1, and 0 gives 1.
    constexpr qint64 IdRange = std::numeric_limits<int32_t>::max();
    const auto inUse = [&markers](int32_t id) {
        return std::any_of(markers.begin(), markers.end(), [id](const TvFlags &marker) { return marker.Id == id; });
    };
    // 1 .. 2^31 - 1, following the tick count.
    int32_t id = int32_t(((tickCount % IdRange) + IdRange) % IdRange) + 1;
    while (inUse(id))
        id = id == std::numeric_limits<int32_t>::max() ? 1 : id + 1;
    return id;
}
