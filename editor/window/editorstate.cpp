// The rule that maps a command's enabling condition and the window's state to its enabled state.
#include "editor/window/editorstate.h"

#include "core/utils/itemkinds.h"

// Decides from the given state alone, one case for each rule. The rules about an item's content
// also fail while the password panel covers it; DataFile and Modified ignore the panel, so saving
// stays possible then.
bool isEnabled(TEnabledWhen when, const TEditorState &state)
{
    switch (when) {
    case TEnabledWhen::Always:
        return true;
    case TEnabledWhen::DataFile:
        return state.DataFile;
    case TEnabledWhen::FocusedItem:
        return state.DataFile && state.FocusedItem && !state.UnlockPanelShown;
    case TEnabledWhen::NoteFocused:
        return state.ShownItemKind == ItemKind::Note && state.NoteFocused && !state.UnlockPanelShown;
    case TEnabledWhen::Modified:
        return state.Modified;
    case TEnabledWhen::NotebookShown:
        return state.ShownItemKind == ItemKind::Notebook && !state.UnlockPanelShown;
    case TEnabledWhen::DrawingAvailable:
        return state.DrawingAvailable && !state.UnlockPanelShown;
    case TEnabledWhen::PaintingAvailable:
        return state.PaintingAvailable && !state.UnlockPanelShown;
    }
    // Reached only by a value outside the enumeration, which leaves the command disabled.
    return false;
}
