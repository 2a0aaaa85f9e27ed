// TPopupEditorFocus: remembering the annotation pop-up editor the user worked in last.
#include "editor/note/popupeditorfocus.h"

#include "pagecontent/pageobjects/popuprve.h"
#include "platform/richtext/richviewedit.h"

#include <QFocusEvent>

#include <algorithm>

namespace {

// Focus the user moved on purpose; focus given back with a window's activation (or by the program) is not.
bool movedByUser(const QFocusEvent &event)
{
    switch (event.reason()) {
    case Qt::MouseFocusReason:
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        return true;
    default:
        return false;
    }
}

// A QPointer turns null when its object is destroyed, but its entry stays in the list, so both
// watch methods sweep here before they add.
template <typename Pointer> void dropGone(std::vector<QPointer<Pointer>> &list)
{
    std::erase_if(list, [](const QPointer<Pointer> &entry) { return entry.isNull(); });
}

} // namespace

TPopupEditorFocus::TPopupEditorFocus(QObject *parent)
    : QObject(parent)
{
}

void TPopupEditorFocus::watchPopup(TPopupRVE &popup)
{
    dropGone(m_popupEditors);
    RichViewEdit *editor = popup.editor();
    m_popupEditors.emplace_back(editor);
    editor->installEventFilter(this);
    // Both signals are passed straight on as popupCaretMoved. The format can change while the
    // caret stays put, as when bold is switched on with nothing selected.
    connect(editor, &QTextEdit::cursorPositionChanged, this, &TPopupEditorFocus::popupCaretMoved);
    connect(editor, &QTextEdit::currentCharFormatChanged, this, &TPopupEditorFocus::popupCaretMoved);
    emit popupWatched(popup);
}

void TPopupEditorFocus::watchNoteEditor(RichView &editor)
{
    dropGone(m_noteEditors);
    // Qt delivers keys and focus to the editor itself but mouse presses to its viewport, so the
    // filter has to sit on both.
    for (QObject *watched : { static_cast<QObject *>(&editor), static_cast<QObject *>(editor.viewport()) }) {
        m_noteEditors.emplace_back(watched);
        watched->installEventFilter(this);
    }
}

bool TPopupEditorFocus::isPopupEditor(const QObject *object) const
{
    return object
        && std::any_of(m_popupEditors.begin(), m_popupEditors.end(),
            [object](const QPointer<RichViewEdit> &editor) { return editor == object; });
}

RichViewEdit *TPopupEditorFocus::popupEditorFor(const RichViewEdit &focused) const
{
    if (isPopupEditor(&focused))
        return const_cast<RichViewEdit *>(&focused);
    // A closed pop-up may be destroyed or only hidden: the null test covers the first case,
    // isVisible the second.
    if (!m_lastPopupEditor || !m_lastPopupEditor->isVisible())
        return nullptr;
    const bool noteFocused = std::any_of(m_noteEditors.begin(), m_noteEditors.end(),
        [&focused](const QPointer<QObject> &editor) { return editor == &focused; });
    return noteFocused ? m_lastPopupEditor.data() : nullptr;
}

// A typical run: FocusIn on a pop-up editor records it; a command click gives the note its focus
// back with an activation reason, which movedByUser rejects, so the record stays; a key typed in
// the note then clears it. The filter only observes: it returns false so that the events still
// reach their targets.
bool TPopupEditorFocus::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        if (isPopupEditor(watched))
            m_lastPopupEditor = static_cast<RichViewEdit *>(watched);
        else if (movedByUser(*static_cast<QFocusEvent *>(event)))
            m_lastPopupEditor = nullptr;
        break;
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
        if (!isPopupEditor(watched))
            m_lastPopupEditor = nullptr;
        break;
    default:
        break;
    }
    return false;
}
