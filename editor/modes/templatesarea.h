// TTemplatesArea: the note-template commands and the commands that start a window in a single-item mode.
#pragma once

#include "editor/window/editorarea.h"

#include <QString>
#include <functional>
#include <optional>

class ProgramFolder;
class RichViewEdit;
class TDocumentLifecycle;
class TEditorPrompts;
class TOutlineAdding;
class TOutlineNode;
class TRecentList;
struct TEditorSettings;
struct TFileChoice;

// What the template commands reach of their window and of the controller.
struct TTemplatesContext
{
    TDocumentLifecycle &lifecycle;
    TEditorPrompts &prompts;
    const ProgramFolder &programFolder;
    // "WantBlankNotes" lives here; settingsChanged hands a change of it on.
    TEditorSettings &settings;
    std::function<void()> settingsChanged;
    std::function<TRecentList &()> recentTemplates;
    std::function<TOutlineNode *()> focusedNode;
    // Copies the shown page back into the focused item's record.
    std::function<void()> storeShownItem;
    std::function<TOutlineAdding &()> adding;
    // The note editor while a note is shown with its content open; null otherwise.
    std::function<RichViewEdit *()> shownNoteEditor;
    // Another window holds the file: it is brought forward there instead (true).
    std::function<bool(const QString &)> showFileInOtherWindow;
};

class TTemplatesArea : public TEditorArea
{
public:
    explicit TTemplatesArea(TTemplatesContext context);

    void registerActions(TActionRegistry &actions) override;
    void updateActions(TActionRegistry &actions, const TEditorState &state) override;

    void qbaTemplateNewExecute();
    void qbaDrawingNewExecute();
    void qbaTemplateOpenExecute();
    // "Add Note from a Template..." and "Add Sub Note from a Template": a note made from a chosen template next to
    // or under the focused item.
    void addNoteFromTemplate(bool asChild);
    void qbaSaveNoteAsTemplateExecute();
    void qbaInsertTemplateExecute();
    void qbaMakeNoteAsDefaultExecute();
    void qbaMakeNewNotesClearExecute();

    // Inserts the template's content at the caret of the shown note; false when it could not.
    bool insertTemplate(const QString &fileName);
    // The proposed name of a note's template: its name without the characters no file name may hold.
    static QString templateFileName(const QString &noteName);

private:
    std::optional<TFileChoice> chooseTemplate(const QString &title);
    QString templatesFolder() const;
    void newMode(int mode);
    // The focused note's record with the shown page stored into it; null when the focused item is no note.
    TOutlineNode *storedFocusedNote();
    void reportTemplateFailure();

    TTemplatesContext m_context;
    // The folder of the template chosen last; the templates folder until one was chosen.
    QString m_dialogFolder;
};
