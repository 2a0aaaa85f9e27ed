// TAnchorsArea: the Anchors panel and its commands: the named places of the shown note.
#pragma once

#include "editor/marks/anchorsmodel.h"
#include "editor/window/editorarea.h"

#include <QObject>

#include <functional>
#include <optional>

class TEditorPrompts;
class TMarksListView;

struct TAnchorsContext
{
    TEditorPrompts &prompts;
    // The anchors of the shown note; nothing while no note is shown.
    std::function<std::optional<TNoteAnchors>()> noteAnchors;
    // Scrolls the note to the first anchor of the name and gives the note editor the focus.
    std::function<void(const QString &name)> goToAnchor;
    std::function<void()> repaintNote;
    std::function<void()> markModified;
    std::function<bool()> panelShown;
};

class TAnchorsArea : public QObject, public TEditorArea
{
    Q_OBJECT

public:
    explicit TAnchorsArea(TAnchorsContext context, QObject *parent = nullptr);

    void registerActions(TActionRegistry &actions) override;
    void registerPanels(TPanelRegistry &panels) override;
    void updateActions(TActionRegistry &actions, const TEditorState &state) override;

    TAnchorsModel &model() { return m_model; }
    TMarksListView *list() const { return m_list; }

    // Lists the anchors of the shown note again; an empty list when no note is shown.
    void RefreshAnchors();
    void qbaAnchorGoExecute();
    void qbaAnchorRenameExecute();
    void qbaAnchorDeleteExecute();

signals:
    void stateChanged();

private:
    QWidget *createPanel();
    std::optional<QString> renameAnchor(const QString &oldName, const QString &typed);
    const AnchorRow *focusedRow() const;

    TAnchorsContext m_context;
    TAnchorsModel m_model;
    TMarksListView *m_list = nullptr;
    TActionRegistry *m_actions = nullptr;
};
