// TDrawingPrompts: the dialogs the drawing commands open: the shape's text and the shape's hyperlink.
#pragma once

#include <QString>
#include <optional>

struct TDrawingPrompts
{
    virtual ~TDrawingPrompts() = default;
    // The "Enter Text" form preset with the shape's text; the memo's text on OK.
    virtual std::optional<QString> askShapeText(const QString &text) = 0;
    // The shape-hyperlink form preset with the shape's link target; the target box's text on OK.
    virtual std::optional<QString> askShapeHyperlink(const QString &target) = 0;
};
