// RichPage: the page a rich document is shown on, its colour and the margins around its text.
#pragma once

#include "platform/graphics/color.h"

#include <QMargins>
#include <optional>

struct RichPage
{
    // A margin given without the others starts the others at this width.
    static constexpr int DefaultMargin = 5;
    // Wider margins than this are damage, not a page.
    static constexpr int LargestMargin = 10000;

    // clNone: the view's own colour.
    TColor color = clNone;
    // Pixels between the view's edges and the text; none: the view's own margins.
    std::optional<QMargins> margins;

    bool isPlain() const { return color == clNone && !margins; }
    bool operator==(const RichPage &other) const = default;
};
