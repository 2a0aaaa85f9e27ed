// TStylesArea: the shared text and paragraph styles: the "Styles" panel, its commands, the style menus of the note,
// "Edit Style..." in the hidden editor, and styles dragged onto the note.
#pragma once

#include "editor/styles/sharedstylesheet.h"
#include "editor/styles/stylescontext.h"
#include "editor/styles/stylespanel.h"
#include "editor/window/editorarea.h"
#include "editor/window/windowsettings.h"

#include <QObject>
#include <QPointer>

#include <optional>

class QMimeData;
class RichViewEdit;

class TStylesArea : public QObject, public TEditorArea
{
    Q_OBJECT

public:
    // A style being dragged from the panel is over a note (one for the whole program).
    static inline bool StyleDragPending = false;
    // The menus' pictures sit this much further left than a menu's usual picture place.
    static constexpr int MenuPictureShift = 3;
    // The style menus of Ctrl+6 and Ctrl+7 open this far below the caret.
    static constexpr int KeyMenuDrop = 16;

    explicit TStylesArea(TStylesContext context, QObject *parent = nullptr);
    ~TStylesArea() override;

    void registerActions(TActionRegistry &actions) override;
    void registerPanels(TPanelRegistry &panels) override;
    void updateActions(TActionRegistry &actions, const TEditorState &state) override;

    // The panel once the window made it; none before.
    TStylesPanel *panel() const { return m_panel; }
    // The panel's splitter takes the stored place now, or when the panel is made.
    void applySplitter(const TStoredSplitter &stored);
    QMenu &smTextStyles() const { return *m_textMenu; }
    QMenu &smParaStyles() const { return *m_paraMenu; }
    // The hidden editor "Edit Style..." edits in.
    RichViewEdit &prve() const { return *m_hiddenEditor; }
    // The index of the shared style last applied from the panel or the menus (each submenu's Tag); 0 before any.
    int lastTextStyle() const { return m_lastTextStyle; }
    int lastParaStyle() const { return m_lastParaStyle; }

    void RefreshStylesPanel();
    void smTextStylesPopup();
    void smParaStylesPopup();
    // A `Tag` outside the sheet does nothing.
    void ApplySharedTextStyle(int index);
    void ApplySharedParaStyle(int index);

    void qbaStyleUseStyleExecute();
    void qbaStyleAddTextFromSelectionExecute();
    void qbaStyleAddParaFromSelectionExecute();
    void qbaStyleDeleteExecute();
    void qbaStyleRenameExecute();
    void qbaStyleMoveUpExecute();
    void qbaStyleMoveDownExecute();
    void qbaStyleEditTextStyleExecute();
    // A row of the panel's list dragged over the note is taken (StyleDragPending); dropped, it is used ("Use Style").
    bool rveDragOver(const QMimeData *data);
    bool rveDragDrop(const QMimeData *data);
    // The style row focused in the panel; nothing for a heading row or without the panel.
    std::optional<TStyleRow> focusedStyleRow() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TStylesPanel *createPanel();
    void rename(const TStyleRow &row, const QString &text);
    void move(bool up);
    void addFromSelection(TStyleKind kind);
    void fillStyleMenu(QMenu &menu, TStyleKind kind);
    void addMenuKeys();
    void popUpAtCaret(QMenu &menu);
    bool styleDragEvent(QEvent *event);
    bool isStyleDrag(const QMimeData *data) const;
    void changed();

    TStylesContext m_context;
    TSharedStyleSheet m_sheet;
    QPointer<TStylesPanel> m_panel;
    QMenu *m_textMenu;
    QMenu *m_paraMenu;
    RichViewEdit *m_hiddenEditor;
    TActionRegistry *m_actions = nullptr;
    int m_lastTextStyle = 0;
    int m_lastParaStyle = 0;
    std::optional<TStoredSplitter> m_splitterBeforePanel;
};
