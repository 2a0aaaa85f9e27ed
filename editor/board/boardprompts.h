// TBoardPrompts: the dialogs the board and painting commands open beyond the window's message boxes and pickers.
#pragma once

#include "dialogs/canvassizerequest.h"

#include <QString>
#include <optional>

struct TBoardPrompts
{
    virtual ~TBoardPrompts() = default;
    // The "Enter Text" form preset with a card item's comments; the text on OK.
    virtual std::optional<QString> askCardComments(const QString &comments) = 0;
    // "Adjust Canvas Size" preset with the painting's size and unused background colour; the choice on OK.
    virtual std::optional<TCanvasSizeResult> askCanvasSize(const TCanvasSizeRequest &request) = 0;
};
