// TGeneralClipboard: "Cut", "Copy" and "Paste" of the Edit menu and of their keys, acting where the user works.
#pragma once

#include <functional>

class QWidget;

enum class TClipboardCommand { Cut, Copy, Paste };

// The command goes to the text box that has the keyboard focus (a box of a toolbar or of the item header too), else to
// the place the user works in: the text of a note or of a box, the shapes of a drawing, the items of the outline or
// of the phrases. A place that keeps nothing on the clipboard (a board, a painting, a picture) is left as it is. The
// command never hands a key back to the window, whose shortcut would only run the command again.
class TGeneralClipboard
{
public:
    // The place the user works in; null while there is none.
    using WorkingPlace = std::function<QWidget *()>;
    // Runs the command on the outline's items when the place is the outline; false when it is not.
    using OutlineCommand = std::function<bool(const QWidget &place, TClipboardCommand command)>;

    TGeneralClipboard(WorkingPlace workingPlace, OutlineCommand outline);

    void run(TClipboardCommand command) const;

    // The command on a text box (a line edit, a text edit, a spin box or an editable combo box; a note's paste with
    // its own handling of pictures); false for any other widget.
    static bool runOnTextBox(QWidget &widget, TClipboardCommand command);

private:
    static bool runOnDrawing(QWidget &place, TClipboardCommand command);
    static bool runOnPhrases(QWidget &place, TClipboardCommand command);

    WorkingPlace m_workingPlace;
    OutlineCommand m_outline;
};
