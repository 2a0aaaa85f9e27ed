// TvFlags: one of a document's flag markers, which outline items refer to by Id; finding one and making new ids.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

struct TvFlags
{
    int32_t Id = 0;
    QString Name;
    int32_t ImageIndex = 0;

    bool operator==(const TvFlags &) const = default;
};

// The marker an item's FlagId names: the last of several with that id; none for 0. Ids are positive when made
// here, but a file written elsewhere may hold negative ones, and those still name their markers.
const TvFlags *FindFlagMarker(const std::vector<TvFlags> &markers, int32_t id);

// A new marker's id from the tick count: positive and used by no marker of the list, however long the system has
// been running (the tick count no longer fits 31 bits after 24.8 days) and however fast markers are added.
int32_t NewFlagId(const std::vector<TvFlags> &markers, qint64 tickCount);
