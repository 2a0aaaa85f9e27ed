// TPaintArea: the painting commands, the "&Painting" menu's entries, the canvas's pop-up menu `pmImage` and the
// "Painting" side panel.
#pragma once

#include "editor/paint/paintcommands.h"
#include "editor/paint/paintingpanel.h"
#include "editor/window/editorarea.h"

#include "editor/note/noteviewports.h"

#include <QObject>
#include <QPointer>

class QMenu;
class RichView;

class TPaintArea : public QObject, public TEditorArea
{
    Q_OBJECT

public:
    explicit TPaintArea(TPaintContext context, QObject *parent = nullptr);

    void registerActions(TActionRegistry &actions) override;
    void registerPanels(TPanelRegistry &panels) override;
    void updateActions(TActionRegistry &actions, const TEditorState &state) override;

    TPaintCommands &commands() { return m_commands; }
    QMenu *pmImage() const { return m_popup; }
    TPaintingPanel *panel() const { return m_panel; }
    // A canvas gets the pop-up menu `pmImage` and the painting keys (the window's and each one inside a note).
    void wireCanvas(TZarnPaint &canvas);
    // The paintings of the note get their canvases as they come into sight; each is wired as it is made, and a
    // click on one is the window's control click.
    void watchNote(RichView &note);
    // The canvas of the painting that is the note's current item; nullptr when it is something else or its
    // canvas is not made yet.
    static TZarnPaint *paintingAtCaret(const RichView &note);

signals:
    // The panel's close button.
    void panelCloseRequested();
    // A painting inside a note was clicked.
    void embeddedCanvasClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void registerTable(TActionRegistry &actions);
    void buildPopupMenu(TActionRegistry &actions);

    TPaintCommands m_commands;
    TActionRegistry *m_actions = nullptr;
    QMenu *m_popup = nullptr;
    QPointer<TPaintingPanel> m_panel;
    TNoteViewports m_noteViewports;
};
