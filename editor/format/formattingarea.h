// TFormattingArea: the character and paragraph formatting commands of the editor window and its font boxes.
#pragma once

#include "editor/format/formattingcommands.h"
#include "editor/window/editorarea.h"

#include <QPointer>
#include <QWidget>

class TFontBoxes;

class TFormattingArea : public TEditorArea
{
public:
    explicit TFormattingArea(TFormattingContext context);

    void registerActions(TActionRegistry &actions) override;
    void updateActions(TActionRegistry &actions, const TEditorState &state) override;

    TFormattingCommands &commands() { return m_commands; }
    // Another window of the editor's own (an annotation's pop-up): the commands' shortcuts work while it is active.
    static void addCommandsTo(QWidget &window, const TActionRegistry &actions);
    // The boxes act through their own changes ("actLstFonts" and "actcmbFontSize" run nothing); changes the window
    // makes while it shows the caret's font are not the user's and are ignored, as are those while it closes.
    void connectFontBoxes(TFontBoxes &boxes, std::function<bool()> destroying);

private:
    // The user picked a font in a box: the part that had the focus before gets it back and takes the change.
    void returnFocusFromBoxes();

    TFormattingCommands m_commands;
    TFontBoxes *m_boxes = nullptr;
    QPointer<QWidget> m_focusBeforeBoxes;
};
