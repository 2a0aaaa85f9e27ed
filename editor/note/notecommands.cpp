// The commands on the focused rich text: undo, duplicate, select all and copy, copying on select, anchors.
#include "editor/note/notecommands.h"

#include "editor/note/notepage.h"
#include "editor/window/editorprompts.h"
#include "platform/richtext/richviewedit.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

namespace {

const QString AnchorsHelpTopic = QStringLiteral("::/Using Quillbox\\Anchors.htm");
const QString AnchorAlreadyHere = QStringLiteral("There's an Anchor here already.");
const QString AnchorNotHere = QStringLiteral("An Anchor cannot be placed at this location.");

} // namespace

TNoteCommands::TNoteCommands(QWidget *window, TNotePage &notePage, TEditorPrompts &prompts, ActiveEditor activeEditor)
    : QObject(window)
    , m_window(window)
    , m_notePage(notePage)
    , m_prompts(prompts)
    , m_activeEditor(std::move(activeEditor))
{
    connect(notePage.rve(), &QTextEdit::selectionChanged, this, &TNoteCommands::rveSelect);
    connect(qApp, &QApplication::focusChanged, this, &TNoteCommands::updateUndo);
}

QAction *TNoteCommands::addAction(
    QMenu *menu, const QString &name, const QString &caption, const QKeySequence &shortcut)
{
    auto *action = new QAction(caption, m_window);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    menu->addAction(action);
    return action;
}

void TNoteCommands::createActions(QMenu *menu)
{
    m_undo = addAction(menu, QStringLiteral("qbaUndo"), QStringLiteral("Undo"));
    connect(m_undo, &QAction::triggered, this, &TNoteCommands::qbaUndoExecute);
    connect(addAction(menu, QStringLiteral("rvaDuplicate"), QStringLiteral("Duplicate Selected"),
                QKeySequence(QStringLiteral("Ctrl+K"))),
        &QAction::triggered, this, &TNoteCommands::rvaDuplicateExecute);
    connect(addAction(menu, QStringLiteral("qbaSelectAllAndCopy"), QStringLiteral("Select All and Copy")),
        &QAction::triggered, this, &TNoteCommands::qbaSelectAllAndCopyExecute);
    m_autoCopy = addAction(menu, QStringLiteral("qbaAutoCopyonSelect"), QStringLiteral("Auto Copy on Select"));
    m_autoCopy->setCheckable(true);
    menu->addSeparator();
    QAction *anchor = addAction(
        menu, QStringLiteral("qbaAnchorInsert"), QStringLiteral("Anchor"), QKeySequence(QStringLiteral("Ctrl+F11")));
    anchor->setToolTip(QStringLiteral("Insert Anchor"));
    connect(anchor, &QAction::triggered, this, &TNoteCommands::qbaAnchorInsertExecute);
    updateUndo();
}

bool TNoteCommands::autoCopyOnSelect() const
{
    return m_autoCopy && m_autoCopy->isChecked();
}

void TNoteCommands::updateUndo()
{
    if (m_undo)
        m_undo->setEnabled(qobject_cast<RichViewEdit *>(QApplication::focusWidget()) != nullptr);
}

void TNoteCommands::qbaUndoExecute()
{
    if (auto *editor = qobject_cast<RichViewEdit *>(QApplication::focusWidget()))
        editor->undo();
}

void TNoteCommands::rvaDuplicateExecute()
{
    RichViewEdit *editor = m_activeEditor();
    if (!editor)
        return;
    if (editor->textCursor().hasSelection()) {
        editor->copy();
        editor->paste();
    }
    editor->paste();
}

void TNoteCommands::qbaSelectAllAndCopyExecute()
{
    RichViewEdit *editor = m_activeEditor();
    if (!editor)
        return;
    editor->selectAll();
    if (editor->textCursor().hasSelection())
        editor->copy();
}

void TNoteCommands::rveSelect()
{
    if (!autoCopyOnSelect())
        return;
    RichViewEdit *editor = m_activeEditor();
    if (editor && editor->textCursor().hasSelection())
        editor->copy();
}

void TNoteCommands::qbaAnchorInsertExecute()
{
    switch (m_notePage.insertAnchorAtCaret()) {
    case TNoteAnchors::InsertResult::Inserted:
        m_notePage.rve()->viewport()->update();
        emit anchorsChanged();
        break;
    case TNoteAnchors::InsertResult::AlreadyThere:
        m_prompts.showMessage(TMessageKind::Information, AnchorAlreadyHere, AnchorsHelpTopic);
        break;
    case TNoteAnchors::InsertResult::Refused:
        m_prompts.showMessage(TMessageKind::Information, AnchorNotHere, AnchorsHelpTopic);
        break;
    }
}
