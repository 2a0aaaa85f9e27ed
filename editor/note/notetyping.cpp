// Typing in a note: completes the word being typed from the lexicon and handles the note editor's own keys.
#include "editor/note/notetyping.h"

#include "core/lexicon/wordlexicon.h"
#include "editor/window/editorsettings.h"
#include "pagecontent/balloon/balloon.h"
#include "platform/richtext/richviewedit.h"
#include "platform/richtext/richwords.h"

#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>

bool TNoteTyping::WordSuggestionPending = false;

namespace {

const QString SuggestionTitle = QStringLiteral("Suggested Word");
const QString SuggestionHelp = QStringLiteral("Press RETURN to accept the suggestion or carry on typing to ignore it.")
    + QStringLiteral("\n\n")
    + QStringLiteral("(This Help balloon or Auto Word Suggestion can be turned on or off from the \"Edit\" menu)");
constexpr int BalloonKindInformation = 0;
// The balloon points this far below the caret item's top-left corner, and a little inside it.
constexpr int BalloonDrop = 16;
constexpr QPoint BalloonInset(4, 4);

bool isReturn(const QKeyEvent &key)
{
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

bool isDeletion(const QKeyEvent &key)
{
    return (key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Delete)
        && !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

bool withCtrl(const QKeyEvent &key)
{
    return key.modifiers() & Qt::ControlModifier;
}

// The character a key press types; nothing for keys that type nothing or go with Ctrl or Alt.
QChar typedCharacter(const QKeyEvent &key)
{
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return {};
    const QString text = key.text();
    if (text.size() != 1 || !text.at(0).isPrint())
        return {};
    return text.at(0);
}

// An apostrophe or a delimiter other than a blank ends the word before it (blanks do so at key-down).
bool endsWord(QChar typed)
{
    return !typed.isNull() && (typed == QLatin1Char('\'') || (!typed.isSpace() && !typed.isLetterOrNumber()));
}

// Where the item (the run of one character format) that ends at a position begins, inside its paragraph.
int itemStartBefore(const QTextBlock &block, int position)
{
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
        const QTextFragment run = fragment.fragment();
        if (run.position() < position && position <= run.position() + run.length())
            return run.position();
    }
    return block.position();
}

} // namespace

TNoteTyping::TNoteTyping(RichViewEdit *editor, TEditorSettings &settings, TWordLexicon &lexicon, QObject *parent)
    : QObject(parent)
    , m_editor(editor)
    , m_settings(settings)
    , m_lexicon(lexicon)
    , m_normalPalette(editor->palette())
{
    m_editor->installEventFilter(this);
    m_editor->viewport()->installEventFilter(this);
}

bool TNoteTyping::eventFilter(QObject *watched, QEvent *event)
{
    // A click in the note leaves the offered word behind, as any other key than RETURN does.
    if (watched == m_editor->viewport()) {
        if (event->type() == QEvent::MouseButtonPress)
            dropSuggestion();
        return false;
    }
    if (watched != m_editor)
        return false;
    if (event->type() == QEvent::KeyPress) {
        const auto &key = static_cast<const QKeyEvent &>(*event);
        return rveKeyDown(key) || rveKeyPress(key);
    }
    if (event->type() == QEvent::KeyRelease)
        return rveKeyUp(static_cast<const QKeyEvent &>(*event));
    // Ctrl+Tab must reach the editor as a key rather than move the focus.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto &key = static_cast<const QKeyEvent &>(*event);
        // A shortcut (Ctrl+S, for one) never reaches the key handlers: the offered word goes before it runs.
        if (!keepsSuggestion(key) && !isDeletion(key))
            dropSuggestion();
        if (key.key() == Qt::Key_Tab && withCtrl(key)) {
            event->accept();
            return true;
        }
    }
    return false;
}

// RETURN accepts an offered word and a typed character replaces it; any other key leaves it behind.
bool TNoteTyping::keepsSuggestion(const QKeyEvent &key) const
{
    return isReturn(key) || !typedCharacter(key).isNull();
}

bool TNoteTyping::rveKeyDown(const QKeyEvent &key)
{
    if (WordSuggestionPending && isReturn(key) && acceptSuggestion())
        return true;
    if (m_offered && !keepsSuggestion(key)) {
        dropSuggestion();
        // Deleting the offered rest is all that BACKSPACE or DELETE does to a shown completion.
        if (isDeletion(key))
            return true;
    }
    endSuggestion();
    if ((isReturn(key) || key.key() == Qt::Key_Space) && !withCtrl(key) && m_autoCorrect)
        m_autoCorrect();
    if (withCtrl(key) && (key.key() == Qt::Key_Up || key.key() == Qt::Key_Down)) {
        scrollBySteps(key.key() == Qt::Key_Up ? -CtrlScrollSteps : CtrlScrollSteps);
        return true;
    }
    return false;
}

bool TNoteTyping::rveKeyPress(const QKeyEvent &key)
{
    if ((key.key() == Qt::Key_Tab || key.key() == Qt::Key_Space) && withCtrl(key))
        return true; // Ctrl+Tab and Ctrl+Space act when the key comes up
    const QChar typed = typedCharacter(key);
    if (endsWord(typed) && m_autoCorrect)
        m_autoCorrect();
    if (typed.isNull() || !m_settings.SuggestWordsWhileTyping)
        return false;
    return complete(typed);
}

bool TNoteTyping::rveKeyUp(const QKeyEvent &key)
{
    if (key.key() == Qt::Key_Space && withCtrl(key)) {
        emit suggestWordMenuRequested();
        return true;
    }
    if (key.key() == Qt::Key_Tab && withCtrl(key)) {
        emit outlineFocusRequested();
        return true;
    }
    return false;
}

// RETURN on a shown completion keeps it: the caret goes to its end and one space follows.
bool TNoteTyping::acceptSuggestion()
{
    QTextCursor cursor = m_editor->textCursor();
    cursor.setPosition(cursor.selectionEnd());
    cursor.insertText(QStringLiteral(" "));
    m_editor->setTextCursor(cursor);
    endSuggestion();
    return true;
}

void TNoteTyping::endSuggestion()
{
    if (WordSuggestionPending && m_balloon)
        m_balloon->HideBalloon();
    WordSuggestionPending = false;
    m_offered = false;
    showSuggestionColours(false);
}

void TNoteTyping::dropSuggestion()
{
    if (!m_offered)
        return;
    QTextCursor cursor = m_editor->textCursor();
    // Only the offered rest itself goes: an undo may have taken it back already.
    if (cursor.hasSelection() && cursor.selectedText() == m_offeredRest) {
        cursor.removeSelectedText();
        m_editor->setTextCursor(cursor);
    }
    endSuggestion();
}

// The typed character replaces the selection (a completion shown before it, for one), so the word it extends is
// the one before the selection. A blank ends a word and completes nothing, and a word the lexicon holds exactly
// as typed leaves nothing to offer: both are typed as they are. Only the note's own text is completed: a table
// cell is an editor of its own, inside the note's.
bool TNoteTyping::complete(QChar typed)
{
    QTextCursor cursor = m_editor->textCursor();
    if (typed.isSpace() || cursor.currentTable())
        return false;
    const QString query = wordBeforeCaret(cursor) + typed;
    if (query.size() > TWordLexicon::MaxQueryLength)
        return false;
    const QString word = m_lexicon.LexiconFindWord(query);
    const QString rest = word.mid(query.size());
    if (rest.isEmpty())
        return false;
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    cursor.insertText(typed + rest);
    cursor.endEditBlock();
    const int end = cursor.position();
    cursor.setPosition(end - int(rest.size()));
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    m_editor->setTextCursor(cursor);
    WordSuggestionPending = true;
    m_offered = true;
    m_offeredRest = rest;
    showSuggestionColours(true);
    showSuggestionBalloon();
    return true;
}

std::pair<QPoint, int> TNoteTyping::balloonPlace(QPoint itemTopLeft, QSize balloonSize, int workAreaHeight)
{
    const QPoint anchor = itemTopLeft + QPoint(0, BalloonDrop) + BalloonInset;
    const bool fitsBelow = workAreaHeight - balloonSize.height() > anchor.y();
    const bool nearLeft = anchor.x() < balloonSize.width();
    if (fitsBelow)
        return { anchor, nearLeft ? TBalloon::TopLeft : TBalloon::TopRight };
    return { anchor, nearLeft ? TBalloon::BottomLeft : TBalloon::BottomRight };
}

void TNoteTyping::showSuggestionBalloon()
{
    if (m_settings.WordSuggestBubbleHintsCount <= 0 || !m_balloon) {
        if (m_settings.WordSuggestBubbleHintsCount != 0) {
            m_settings.WordSuggestBubbleHintsCount = 0;
            emit bubbleHintsCountChanged(0);
        }
        return;
    }
    const QRectF item = m_editor->itemRect(m_editor->currentItem());
    const QPoint inView
        = item.topLeft().toPoint() - QPoint(m_editor->horizontalScrollBar()->value(), m_editor->scrollY());
    const QPoint onScreen = m_editor->viewport()->mapToGlobal(inView);
    const QScreen *screen = m_editor->screen();
    const int workAreaHeight = screen ? screen->availableGeometry().bottom() + 1 : 0;
    const auto [anchor, tail] = balloonPlace(onScreen, m_balloon->size(), workAreaHeight);
    m_balloon->ShowBalloon(
        anchor.x(), anchor.y(), SuggestionTitle, SuggestionHelp, BalloonKindInformation, BalloonSeconds, tail);
    emit bubbleHintsCountChanged(--m_settings.WordSuggestBubbleHintsCount);
}

QString TNoteTyping::wordBeforeCaret(const QTextCursor &cursor) const
{
    const int caret = cursor.selectionStart();
    const QTextBlock block = m_editor->document()->findBlock(caret);
    const int itemStart = itemStartBefore(block, caret);
    const QString text = block.text().left(caret - block.position());
    int start = int(text.size());
    while (start > itemStart - block.position() && RichWords::isWordLetter(text, start - 1))
        --start;
    return text.mid(start);
}

void TNoteTyping::showSuggestionColours(bool shown)
{
    QPalette palette = m_editor->palette();
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
        palette.setColor(group, QPalette::Highlight,
            shown ? suggestionBackground() : m_normalPalette.color(group, QPalette::Highlight));
        palette.setColor(group, QPalette::HighlightedText,
            shown ? QColor(Qt::black) : m_normalPalette.color(group, QPalette::HighlightedText));
    }
    if (palette != m_editor->palette())
        m_editor->setPalette(palette);
}

void TNoteTyping::scrollBySteps(int steps)
{
    QScrollBar *bar = m_editor->verticalScrollBar();
    bar->setValue(bar->value() + steps * bar->singleStep());
}
