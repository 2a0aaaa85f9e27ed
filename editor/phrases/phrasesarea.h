// TPhrasesArea: the Common Phrases panel's commands, its file, and putting phrases into the shown note.
#pragma once

#include "editor/phrases/phrasespanel.h"
#include "editor/window/editorarea.h"

#include <QObject>
#include <QPointer>

#include <functional>

class ProgramFolder;
class QMenuBar;
class RichViewEdit;
class TEditorPrompts;

struct TPhrasesContext
{
    TEditorPrompts &prompts;
    const ProgramFolder &programFolder;
    TPhrasesPanel::Pictures pictures;
    // The shown note's editor, or null when no note is shown.
    std::function<RichViewEdit *()> noteEditor;
    // Whether the panel floats on its own: its menu bar "Phrases Main Menu" shows only then.
    std::function<bool()> panelFloats;
};

class TPhrasesArea : public QObject, public TEditorArea
{
    Q_OBJECT

public:
    explicit TPhrasesArea(TPhrasesContext context, QObject *parent = nullptr);
    ~TPhrasesArea() override;

    void registerActions(TActionRegistry &actions) override;
    void registerPanels(TPanelRegistry &panels) override;
    void updateActions(TActionRegistry &actions, const TEditorState &state) override;

    TPhrasesPanel &panel() const { return *m_panel; }

    // Reads the phrases file into the tree (the window's first showing); a missing or unreadable file leaves the
    // tree. An unreadable file is set aside; when that fails, nothing is saved over it.
    void LoadCommonPhrases();
    // Writes the tree to the phrases file when it differs from what the file holds.
    bool SaveCommonPhrases();

    void addFolder(bool asChild);
    void addPhrase(bool asChild);
    void addPhraseFromClipboard(bool plain);
    void insertPhrase(bool plain);
    void deletePhrase();
    void copyWholePhrase();

private:
    QWidget *createPanel();
    QTreeWidgetItem *focusedRow() const;

    TPhrasesContext m_context;
    QPointer<TPhrasesPanel> m_panel;
    QPointer<QMenuBar> m_menuBar;
    TActionRegistry *m_actions = nullptr;
    bool m_maySave = true;
};
