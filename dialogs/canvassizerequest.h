// TCanvasSizeRequest: what "Adjust Canvas Size" opens with and gives back, and the check of its size fields.
#pragma once

#include "platform/graphics/color.h"

#include <QString>
#include <optional>

struct TCanvasSizeRequest
{
    int width = 0;
    int height = 0;
    // The colour shown around the picture.
    TColor unusedColor = 0;
    // "Resize to fit canvas" applies only to a painting inside a note.
    bool resizeToFitEnabled = false;
};

struct TCanvasSizeResult
{
    int width = 0;
    int height = 0;
    TColor unusedColor = 0;
    bool resizeToFit = false;
};

namespace CanvasSize {

constexpr int Smallest = 1;
constexpr int Largest = 10000;

// A side typed into the form: a whole number from 1 to 10,000 (surrounding blanks allowed); nothing otherwise.
std::optional<int> sideOf(const QString &typed);

} // namespace CanvasSize
