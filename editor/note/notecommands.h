// TNoteCommands: the editor window's commands on the rich text that has the focus, and inserting an anchor.
#pragma once

#include "editor/window/editorarea.h"

#include <QKeySequence>
#include <QObject>
#include <functional>

class QAction;
class QMenu;
class RichViewEdit;
class TEditorPrompts;
class TNotePage;
struct TEditorSettings;

// Each command acts on the rich-text editor that has the focus, as the window resolves it (ActiveRichEditor), or on
// the note page.
class TNoteCommands : public QObject, public TEditorArea
{
    Q_OBJECT

public:
    using ActiveEditor = std::function<RichViewEdit *()>;

    // settings: the window's copy of the program settings ("ShowHelperNoteMargins"); settingsChanged hands a change on.
    TNoteCommands(QWidget *window, TNotePage &notePage, TEditorPrompts &prompts, ActiveEditor activeEditor,
        TEditorSettings &settings, std::function<void()> settingsChanged);

    void registerActions(TActionRegistry &actions) override;
    void updateActions(TActionRegistry &actions, const TEditorState &state) override;

    // "Undo": the rich-text editor with the focus undoes its last step.
    void qbaUndoExecute();
    // "Duplicate Selected": the selection is followed by a copy of it; without one the clipboard is pasted.
    void rvaDuplicateExecute();
    // "Select All and Copy".
    void qbaSelectAllAndCopyExecute();
    // "Anchor": an anchor at the note editor's caret, or a message saying why there is none.
    void qbaAnchorInsertExecute();
    // "Auto Copy on Select", kept with the window's settings.
    bool autoCopyOnSelect() const;
    // "Show Anchor Markers", kept with the window's settings.
    bool anchorMarkersShown() const;
    void setAnchorMarkersShown(bool shown);
    void setAutoCopyOnSelect(bool on);

signals:
    // The anchors of the note changed.
    void anchorsChanged();

private:
    void rveSelect();

    QWidget *m_window;
    TNotePage &m_notePage;
    TEditorPrompts &m_prompts;
    TEditorSettings &m_settings;
    std::function<void()> m_settingsChanged;
    ActiveEditor m_activeEditor;
    QAction *m_autoCopy = nullptr;
};
