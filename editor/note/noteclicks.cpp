// Clicks in a note: the third click of a triple click selects whole paragraphs, or the line under the caret.
#include "editor/note/noteclicks.h"

#include "platform/clock/clock.h"
#include "platform/messages/windowmessageevent.h"
#include "platform/messages/windowmessages.h"

#include <QMetaObject>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextEdit>

bool TNoteClicks::DoubleClickInProgress = false;

namespace {

uint32_t tickNow()
{
    return uint32_t(Clock::current().tickCount());
}

// The run of one character format that holds the caret, inside its paragraph.
std::pair<int, int> itemAround(const QTextCursor &cursor)
{
    const QTextBlock block = cursor.block();
    const int position = cursor.position();
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
        const QTextFragment run = fragment.fragment();
        if (run.position() <= position && position <= run.position() + run.length())
            return { run.position(), run.position() + run.length() };
    }
    return { position, position };
}

} // namespace

TNoteClicks::TNoteClicks(QTextEdit *editor, QObject *window, QObject *parent)
    : QObject(parent)
    , m_editor(editor)
    , m_window(window)
{
    m_editor->viewport()->installEventFilter(this);
}

bool TNoteClicks::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_editor->viewport())
        return false;
    if (event->type() == QEvent::MouseButtonDblClick)
        rveRVDblClick();
    else if (event->type() == QEvent::MouseButtonRelease)
        rveRVMouseUp(static_cast<const QMouseEvent &>(*event));
    return false;
}

void TNoteClicks::rveRVDblClick()
{
    LastDoubleClickTick = tickNow();
    DoubleClickInProgress = true;
}

void TNoteClicks::rveRVMouseUp(const QMouseEvent &event)
{
    if (!DoubleClickInProgress && LastDoubleClickTick != 0 && tickNow() - LastDoubleClickTick < TripleClickMs) {
        const bool withCtrl = event.modifiers() & Qt::ControlModifier;
        const int clicked = m_editor->cursorForPosition(event.position().toPoint()).position();
        // The editor finishes its own handling of the mouse-up first, so the selection made here stays.
        QMetaObject::invokeMethod(
            this, [this, withCtrl, clicked] { tripleClick(clicked, withCtrl); }, Qt::QueuedConnection);
        LastDoubleClickTick = 0;
    }
    DoubleClickInProgress = false;
}

// The editor's own triple click may have moved the caret past the paragraph's end, so the clicked position
// decides.
void TNoteClicks::tripleClick(int clicked, bool withCtrl)
{
    QTextCursor cursor = m_editor->textCursor();
    cursor.setPosition(clicked);
    if (withCtrl) {
        cursor.movePosition(QTextCursor::StartOfLine);
        cursor.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
        m_editor->setTextCursor(cursor);
        return;
    }
    const auto [first, last] = itemAround(cursor);
    cursor.setPosition(first);
    cursor.setPosition(last, QTextCursor::KeepAnchor);
    m_editor->setTextCursor(cursor);
    postMessage(m_window, WindowMessages::WM_SELECT_PARAGRAPHS);
}

void TNoteClicks::selectParagraphs()
{
    QTextCursor cursor = m_editor->textCursor();
    const QTextDocument *document = m_editor->document();
    const QTextBlock first = document->findBlock(cursor.selectionStart());
    const QTextBlock last = document->findBlock(cursor.selectionEnd());
    cursor.setPosition(first.position());
    cursor.setPosition(last.position() + last.length() - 1, QTextCursor::KeepAnchor);
    m_editor->setTextCursor(cursor);
}
