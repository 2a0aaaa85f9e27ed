// TNoteCommands: the editor window's commands on the rich text that has the focus, and inserting an anchor.
#pragma once

#include <QKeySequence>
#include <QObject>
#include <functional>

class QAction;
class QMenu;
class RichViewEdit;
class TEditorPrompts;
class TNotePage;

// The actions live on the window (found by their object names); each acts on the rich-text editor that has the
// focus, as the window resolves it (ActiveRichEditor), or on the note page.
class TNoteCommands : public QObject
{
    Q_OBJECT

public:
    using ActiveEditor = std::function<RichViewEdit *()>;

    TNoteCommands(QWidget *window, TNotePage &notePage, TEditorPrompts &prompts, ActiveEditor activeEditor);

    // Adds the actions to the menu.
    void createActions(QMenu *menu);

    // "Undo": the rich-text editor with the focus undoes its last step.
    void qbaUndoExecute();
    // "Duplicate Selected": the selection is followed by a copy of it; without one the clipboard is pasted.
    void rvaDuplicateExecute();
    // "Select All and Copy".
    void qbaSelectAllAndCopyExecute();
    // "Anchor": an anchor at the note editor's caret, or a message saying why there is none.
    void qbaAnchorInsertExecute();
    bool autoCopyOnSelect() const;

signals:
    // The anchors of the note changed.
    void anchorsChanged();

private:
    QAction *addAction(QMenu *menu, const QString &name, const QString &caption, const QKeySequence &shortcut = {});
    void rveSelect();
    void updateUndo();

    QWidget *m_window;
    TNotePage &m_notePage;
    TEditorPrompts &m_prompts;
    ActiveEditor m_activeEditor;
    QAction *m_undo = nullptr;
    QAction *m_autoCopy = nullptr;
};
