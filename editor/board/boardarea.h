// TBoardArea: the notebook board's commands, their menus, and the keys and mouse events the window gives its board.
#pragma once

#include "editor/board/boardcommands.h"
#include "editor/window/editorarea.h"
#include "ui/pressedkeys.h"

#include <QObject>
#include <memory>

class QMenu;
class TMindscape;

class TBoardArea : public QObject, public TEditorArea
{
    Q_OBJECT

public:
    // The area works on the window's board widget; the context's board is that widget's model.
    TBoardArea(TBoardContext context, TMindscape &mm, QObject *parent = nullptr);
    ~TBoardArea() override;

    void registerActions(TActionRegistry &actions) override;
    void updateActions(TActionRegistry &actions, const TEditorState &state) override;

    TBoardCommands &commands() { return m_commands; }
    QMenu *pmNotebook() const { return m_popup; }
    // "Export Notebook Canvas": asks for a file and a kind, writes through a temporary file, names a failure.
    void exportCanvas();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void registerTable(TActionRegistry &actions);
    // A colour submenu: "Other Color" (the command otherColor), "Transparent" when given, the palette (named
    // paletteName), "Cancel".
    QMenu *colorMenu(const QString &title, const char *otherColor, const char *paletteName,
        void (TBoardCommands::*apply)(TColor32), void (TBoardCommands::*transparent)());
    QMenu *borderWidthMenu();
    void buildPopupMenu(TActionRegistry &actions);

    TBoardContext m_context;
    TBoardCommands m_commands;
    TMindscape &m_mm;
    TPressedKeys m_pressedKeys;
    TActionRegistry *m_actions = nullptr;
    QMenu *m_popup = nullptr;
    QString m_exportFolder;
};
