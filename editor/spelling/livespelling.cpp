// TLiveSpelling: word verdicts cached by word, worker answers taken in batches, marks painted by the view.
#include "editor/spelling/livespelling.h"

#include "editor/spelling/spellworker.h"
#include "editor/spelling/wordmenus.h"
#include "platform/richtext/richview.h"
#include "platform/richtext/richwords.h"

#include <QTextBlock>
#include <QThread>
#include <QTimer>

#include <algorithm>

// Keeps one verdict per distinct word and lets the view look verdicts up while it paints. Words
// enter by the full scan at start or by document changes, wait in m_pending, go to the worker in
// batches and return through takeAnswers, where the check function settles the verdict. m_asked
// holds a word from queueing until its answer, so it is not sent twice, and m_generation tells the
// current worker's answers from those of a stopped one.
TLiveSpelling::TLiveSpelling(RichView &view, TWordCheck check, QObject *parent)
    : QObject(parent)
    , m_view(view)
    , m_check(std::move(check))
{
}

TLiveSpelling::~TLiveSpelling()
{
    stopWorker();
}

void TLiveSpelling::start(const TSpellDictionaryFiles &dictionary)
{
    // Stopping first keeps a second start from leaving two workers or doubled connections, and
    // drops verdicts reached with another dictionary.
    stop();
    m_thread = new QThread(this);
    m_thread->setObjectName(QStringLiteral("LiveSpelling"));
    m_worker = new TSpellWorker(dictionary);
    m_worker->moveToThread(m_thread);
    // The worker has no parent, since moveToThread refuses objects with one; its deletion
    // therefore hangs on the end of the thread.
    connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(m_worker, &TSpellWorker::checked, this, &TLiveSpelling::takeAnswers);
    m_thread->start(QThread::LowestPriority);
    connect(&m_view.richDocument(), &QTextDocument::contentsChange, this, &TLiveSpelling::documentChanged);
    connect(&m_view, &QTextEdit::cursorPositionChanged, this, &TLiveSpelling::caretMoved);
    m_view.setSpellingMarks([this](QStringView word) { return isMisspelled(word); });
    scanAll();
}

void TLiveSpelling::stop()
{
    stopWorker();
    disconnect(&m_view.richDocument(), nullptr, this, nullptr);
    disconnect(&m_view, nullptr, this, nullptr);
    m_verdicts.clear();
    m_asked.clear();
    m_pending.clear();
    m_typingBlock = -1;
    m_view.setSpellingMarks({});
}

void TLiveSpelling::stopWorker()
{
    if (!m_thread)
        return;
    ++m_generation; // answers still on their way are dropped
    m_thread->quit();
    // Destroying a QThread that still runs aborts the program, so this blocks until the event loop
    // has ended.
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    m_worker = nullptr;
}

bool TLiveSpelling::isMisspelled(QStringView word) const
{
    // A word without a verdict counts as right, so words still with the worker are painted
    // unmarked.
    const auto verdict = m_verdicts.constFind(word.toString());
    return verdict != m_verdicts.constEnd() && verdict.value();
}

void TLiveSpelling::validateWord(const QString &word)
{
    // A stored false, unlike a removed entry, also keeps queueWord from asking about the word
    // again.
    m_verdicts.insert(word, false);
    m_view.refreshSpellingMarks({ word });
}

QTextCursor TLiveSpelling::misspelledWordAtCaret() const
{
    QTextCursor word = WordMenus::wordAroundCaret(m_view.textCursor());
    if (!word.hasSelection() || !isMisspelled(word.selectedText()))
        word.clearSelection();
    return word;
}

void TLiveSpelling::scanAll()
{
    for (QTextBlock block = m_view.richDocument().begin(); block.isValid(); block = block.next())
        scanBlock(block, -1);
    sendPending();
}

// Only the words the change touched are new: the rest of its paragraphs were queued before. Typing at the end of a
// word leaves that word for later: it is not finished, and the lexicon learns only finished words.
void TLiveSpelling::documentChanged(int from, int removed, int added)
{
    Q_UNUSED(removed);
    const QTextDocument &document = m_view.richDocument();
    const int caret = m_view.textCursor().position();
    QTextBlock block = document.findBlock(from);
    const QTextBlock last = document.findBlock(from + added);
    int skipped = -1;
    // Typing "t" after "ca" in a block at position 10 gives from 12, added 1 and caret 13, so
    // skipped is 3, the end of "cat" within the block. After a typed blank no word ends at the
    // caret and "cat" is queued.
    if (caret == from + added && added > 0 && last.isValid()) {
        m_typingBlock = last.blockNumber();
        skipped = caret - last.position();
    }
    // If from + added lies past the end of the document, last is invalid and the loop runs on to
    // the final block.
    for (; block.isValid(); block = block.next()) {
        const int changedStart = std::max(0, from - block.position());
        const int changedEnd = from + added - block.position();
        scanBlock(block, block == last ? skipped : -1, changedStart, changedEnd);
        if (block == last)
            break;
    }
    // A zero-delay timer gathers the changes of one event-loop pass into one sending; the flag
    // prevents a second timer.
    if (!m_sendQueued && !m_pending.isEmpty()) {
        m_sendQueued = true;
        QTimer::singleShot(0, this, [this] {
            m_sendQueued = false;
            sendPending();
        });
    }
}

void TLiveSpelling::caretMoved()
{
    if (m_typingBlock < 0)
        return;
    const QTextCursor cursor = m_view.textCursor();
    if (cursor.blockNumber() == m_typingBlock
        && RichWords::isWordLetter(cursor.block().text(), cursor.positionInBlock() - 1))
        return; // still in the word being typed
    const QTextBlock block = m_view.richDocument().findBlockByNumber(m_typingBlock);
    m_typingBlock = -1;
    // Paragraphs may have been deleted since the number was noted, which leaves no such block.
    if (block.isValid()) {
        scanBlock(block, -1);
        sendPending();
    }
}

void TLiveSpelling::scanBlock(const QTextBlock &block, int skippedWordEnd, int changedStart, int changedEnd)
{
    const QString text = block.text();
    qsizetype start = std::clamp<qsizetype>(changedStart, 0, text.size());
    qsizetype end = std::clamp<qsizetype>(changedEnd, start, text.size());
    // The range grows to the edges of the words it touches: a change at 1..2 in "hat" becomes
    // 0..3, so the whole word is queued and not a piece of it.
    while (start > 0 && RichWords::isWordLetter(text, start - 1))
        --start;
    while (end < text.size() && RichWords::isWordLetter(text, end))
        ++end;
    RichWords::forEachWord(QStringView(text).mid(start, end - start), [&](qsizetype wordStart, qsizetype length) {
        if (start + wordStart + length != skippedWordEnd)
            queueWord(text.mid(start + wordStart, length));
    });
}

void TLiveSpelling::queueWord(const QString &word)
{
    if (m_verdicts.contains(word) || m_asked.contains(word))
        return;
    m_asked.insert(word);
    m_pending.append(word);
}

void TLiveSpelling::sendPending()
{
    // Without a worker no answer will come; words left in m_asked would keep idle() false and
    // block their queueing.
    if (!m_worker) {
        for (const QString &word : std::as_const(m_pending))
            m_asked.remove(word);
        m_pending.clear();
        return;
    }
    // 1200 words go out as batches of 512, 512 and 176.
    for (qsizetype first = 0; first < m_pending.size(); first += BatchSize) {
        const QStringList batch = m_pending.mid(first, BatchSize);
        QMetaObject::invokeMethod(
            m_worker, [worker = m_worker, generation = m_generation, batch] { worker->check(generation, batch); },
            Qt::QueuedConnection);
    }
    m_pending.clear();
}

void TLiveSpelling::takeAnswers(quint64 generation, const QStringList &words, const QList<bool> &inDictionary)
{
    if (generation != m_generation)
        return;
    QSet<QString> marked;
    for (qsizetype index = 0; index < words.size(); ++index) {
        // The check function is called for words the dictionary knows as well, because the
        // window's handler also feeds its lexicon here.
        const bool misspelled = m_check(words[index], inDictionary[index]);
        m_verdicts.insert(words[index], misspelled);
        m_asked.remove(words[index]);
        if (misspelled)
            marked.insert(words[index]);
    }
    // Words found right were already painted unmarked, so only the misspelled ones need
    // repainting.
    if (!marked.isEmpty())
        m_view.refreshSpellingMarks(marked);
    if (idle())
        emit becameIdle();
}
