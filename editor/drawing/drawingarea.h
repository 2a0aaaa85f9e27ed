// TDrawingArea: the drawing commands of the editor window, their menus, and the handlers every drawing editor gets.
#pragma once

#include "editor/drawing/drawingcommands.h"
#include "editor/drawing/shapeproperties.h"
#include "editor/window/editorarea.h"

#include "editor/note/noteviewports.h"
#include "ui/pressedkeys.h"

#include <QObject>
#include <QPointer>

class QMenu;
class RichView;
class TShapePropsPanel;
struct TWindowSettings;

// The commands act on whichever drawing is current: the drawing item's view or the drawing at a note's caret.
// Every drawing editor (the view and each drawing inside a note) is wired once with the same handlers: names
// for new blocks, the text form, keys, Ctrl+click on a shape's link, the pop-up menu `pmBlockDraw` and undo.
class TDrawingArea : public QObject, public TEditorArea
{
    Q_OBJECT

public:
    explicit TDrawingArea(TDrawingContext context, QObject *parent = nullptr);

    void registerActions(TActionRegistry &actions) override;
    void registerPanels(TPanelRegistry &panels) override;
    void updateActions(TActionRegistry &actions, const TEditorState &state) override;
    // The drawing view's status-bar hint follows its insert mode and the focused shape's hyperlink.
    void UpdateDrawingHint();

    TDrawingCommands &commands() { return m_commands; }
    TShapeProperties &shapeProperties() { return m_properties; }
    // The "Draw" panel; null before the window placed it.
    TShapePropsPanel *shapePanel() const;
    // The window values of the drawing view: its grid, its rulers and its smoothing.
    void applySettings(const TWindowSettings &values);
    void captureSettings(TWindowSettings &values) const;
    // A drawing item shown opens the "Draw" panel when "AutoShowDrawingProps" is on.
    void itemShown(int kind);
    // Shows the "Draw" panel when the setting is on and the panel waits hidden in the tools.
    void autoShowShapePanel();
    // Gives a drawing editor the window's handlers, pop-up menu and undo keys; the view and embedded drawings.
    void wireEditor(TBlockEditor &editor);
    // The drawings of the note get their editors as they come into sight; each is wired as it is made.
    void watchNote(RichView &note);
    QMenu *pmBlockDraw() const { return m_popup; }
    // The drawing editor of the drawing that is the note's current item (the caret stands right after it); nullptr
    // when the current item is something else or its editor is not made yet.
    static TBlockEditor *drawingAtCaret(const RichView &note);

    // The handlers, as the drawing editors call them.
    void BlockDrawBlockNewAdded(drawing::Block *block);
    void BlockDrawBlockEditText(QString &text);
    // True when the key was one of the drawing's keys (consumed, whether or not its command could run).
    bool BlockDrawKeyUp(TBlockEditor &editor, int key, Qt::KeyboardModifiers modifiers);
    void BlockDrawMouseUp(TBlockEditor &editor, Qt::KeyboardModifiers modifiers);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void registerTable(TActionRegistry &actions);
    void registerSubMenus(TActionRegistry &actions);
    QMenu *newMenu(const QString &title);
    void buildPopupMenu(TActionRegistry &actions);
    void trigger(const char *name);
    TBlockEditor *editorOf(QObject *watched) const;
    // An embedded drawing: the view's handlers, hot tracking and connector points; shown without rulers.
    void wireEmbedded(TBlockEditor &editor);

    void registerFillCommands(TActionRegistry &actions);
    TShapePropsPanel *createShapePanel();
    std::optional<QImage> askTexturePicture();
    TShapeTab shapeTab() const;

    TDrawingCommands m_commands;
    TShapeProperties m_properties { m_commands };
    QPointer<TShapePropsPanel> m_shapePanel;
    TActionRegistry *m_actions = nullptr;
    QMenu *m_popup = nullptr;
    QMenu *m_zoomMenu = nullptr;
    TNoteViewports m_noteViewports;
    TPressedKeys m_pressedKeys;
};
