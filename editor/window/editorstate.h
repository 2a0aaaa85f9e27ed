// TEditorState and TEnabledWhen: what the window's commands are enabled by, and the rule that maps one to the other.
#pragma once

// The window's state as the commands see it; the window computes it after each change and hands it to the update
// pass, so that no command asks the window itself.
struct TEditorState
{
    // The window holds a data file (its file name ends in ".qbx"): outline commands act only then.
    bool DataFile = false;
    bool Modified = false;
    // Kind of the item shown in the page area (0 notebook, 2 note, ...), -1 when nothing is shown.
    int ShownItemKind = -1;
    // The outline has a focused item.
    bool FocusedItem = false;
    // The password panel covers the item: its content is not open.
    bool UnlockPanelShown = false;
    // A rich-text editor has the keyboard focus.
    bool NoteFocused = false;
    // The outline has the keyboard focus.
    bool OutlineFocused = false;
    // A drawing, painting or picture can be worked on now (the shown item, or the control at a note's caret).
    bool DrawingAvailable = false;
    bool PaintingAvailable = false;
    bool ImageAvailable = false;
    // A drawing editor has the keyboard focus and a focused block.
    bool ShapeFocused = false;
    // The caret of the note editor is in a table.
    bool CaretInTable = false;
    // The Bookmarks panel is shown.
    bool BookmarksPanelShown = false;

    bool operator==(const TEditorState &) const = default;
};

// When a command may run; the commands that need more decide in their own update.
enum class TEnabledWhen {
    Always,
    DataFile, // the window holds a data file
    FocusedItem, // a data file with a focused item whose content is open
    NoteFocused, // a note is shown and a rich-text editor has the focus
    Modified, // the document has unsaved changes
    NotebookShown, // a notebook is shown
    DrawingAvailable,
    PaintingAvailable,
};

// Whether a command of that rule is enabled in that state.
bool isEnabled(TEnabledWhen when, const TEditorState &state);
