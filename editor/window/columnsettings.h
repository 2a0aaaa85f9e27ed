// TColumnSettings: one column of a tree as layouts and the window's settings keep it.
#pragma once

#include <optional>

// A value that was never stored stays unset and leaves the column as it is.
struct TColumnSettings
{
    std::optional<int> width;
    std::optional<int> position;
    std::optional<bool> visible;
    bool operator==(const TColumnSettings &) const = default;
};
