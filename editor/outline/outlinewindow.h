// TOutlineWindow: what the outline's actions need of the window that holds them, beyond the outline context.
#pragma once

#include <QString>
#include <optional>

class QWidget;

class TOutlineWindow
{
public:
    virtual ~TOutlineWindow() = default;
    // The window the actions belong to, so that their shortcuts work wherever its focus is.
    virtual QWidget &actionWindow() = 0;
    // The text selected in the shown note's editor; nothing while no note is shown.
    virtual std::optional<QString> selectedNoteText() const = 0;
    // A note is shown and one of the window's rich-text editors has the focus.
    virtual bool noteEditorFocused() const = 0;
    // Shows a renamed focused item's new name in the item header.
    virtual void showFocusedItemName(const QString &name) = 0;
};
