// TFormattingArea: the character and paragraph formatting commands of the editor window and its font boxes.
#pragma once

#include "editor/format/formattingcommands.h"
#include "editor/window/editorarea.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <memory>

class QToolBar;
class TFontBoxes;
class TToolButtonColorBar;

class TFormattingArea : public TEditorArea
{
public:
    explicit TFormattingArea(TFormattingContext context);
    ~TFormattingArea() override;

    void registerActions(TActionRegistry &actions) override;
    void updateActions(TActionRegistry &actions, const TEditorState &state) override;

    TFormattingCommands &commands() { return m_commands; }
    // Another window of the editor's own (an annotation's pop-up): the commands' shortcuts work while it is active.
    static void addCommandsTo(QWidget &window, const TActionRegistry &actions);
    // The boxes act through their own changes ("actLstFonts" and "actcmbFontSize" run nothing); changes the window
    // makes while it shows the caret's font are not the user's and are ignored, as are those while it closes.
    void connectFontBoxes(TFontBoxes &boxes, std::function<bool()> destroying);
    // The "Text Color" and "Text Background" buttons of the "Font Format" toolbar show the note's text and
    // background colours at the caret as bars.
    void attachTextColorBar(QToolBar &fontFormat);
    TToolButtonColorBar *textColorBar() const { return m_textColorBar.get(); }
    TToolButtonColorBar *backColorBar() const { return m_backColorBar.get(); }

    // The text (background) colour of the editor's text style at the caret; the window colour without an editor,
    // for a style it does not have, and for a style without a colour.
    static QColor caretTextColor(const RichViewEdit *editor);
    static QColor caretBackColor(const RichViewEdit *editor);

private:
    // The user picked a font in a box: the part that had the focus before gets it back and takes the change.
    void returnFocusFromBoxes();

    // Taken before the commands take the context.
    std::function<RichViewEdit *()> m_noteEditor;
    TFormattingCommands m_commands;
    TFontBoxes *m_boxes = nullptr;
    const TActionRegistry *m_actions = nullptr;
    std::unique_ptr<TToolButtonColorBar> m_textColorBar;
    std::unique_ptr<TToolButtonColorBar> m_backColorBar;
    QPointer<QWidget> m_focusBeforeBoxes;
};
