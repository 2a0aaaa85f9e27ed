// TDrawingPrompts: the dialogs the drawing commands open: the shape's text and the shape's hyperlink.
#pragma once

#include "dialogs/choosenodeform.h"
#include "dialogs/hyperlinktarget.h"

#include <QString>
#include <optional>

struct TDrawingPrompts
{
    virtual ~TDrawingPrompts() = default;
    // The "Enter Text" form preset with the shape's text; the memo's text on OK.
    virtual std::optional<QString> askShapeText(const QString &text) = 0;
    // The hyperlink form without link colours, preset with the shape's link target; its result on OK or "Go";
    // "Choose Item" opens the item chooser with the chooser request.
    virtual std::optional<TShapeHyperlinkResult> askShapeHyperlink(
        const TShapeHyperlinkRequest &request, const TChooseNodeRequest &chooser)
        = 0;
};
