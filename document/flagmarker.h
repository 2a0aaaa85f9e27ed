// TvFlags: one of a document's flag markers, which outline items refer to by Id.
#pragma once

#include <QString>
#include <cstdint>

struct TvFlags
{
    int32_t Id = 0;
    QString Name;
    int32_t ImageIndex = 0;

    bool operator==(const TvFlags &) const = default;
};
