// TLiveSpelling: marks the misspelled words of a rich-text editor while the user types, checking words on a worker
// thread so that typing never waits for the dictionary.
#pragma once

#include "editor/spelling/spelldictionary.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTextCursor>
#include <functional>
#include <limits>

class QThread;
class QTextBlock;
class RichView;
class TSpellWorker;

// Each distinct word is checked once: the worker gives the dictionary's answer and the check function (the
// window's spelling-check handler) turns it into the verdict. The view asks isMisspelled while it paints, so
// marks are drawn over the text and never enter the document, its undo history or its files. The word being
// typed at the caret waits until the caret leaves it.
class TLiveSpelling : public QObject
{
    Q_OBJECT

public:
    // True when the word is to be marked, given whether the dictionary knows it.
    using TWordCheck = std::function<bool(const QString &word, bool inDictionary)>;

    // Words sent to the worker at once.
    static constexpr int BatchSize = 512;

    TLiveSpelling(RichView &view, TWordCheck check, QObject *parent = nullptr);
    ~TLiveSpelling() override;

    // Starts checking the whole text with a worker of its own on the dictionary; running again starts afresh.
    void start(const TSpellDictionaryFiles &dictionary);
    // Stops the worker and removes every mark.
    void stop();
    bool running() const { return m_thread != nullptr; }
    // Every word found so far has its verdict (nothing waits for the worker).
    bool idle() const { return m_asked.isEmpty() && m_pending.isEmpty(); }

    bool isMisspelled(QStringView word) const;
    // The word is right from now on: its marks go everywhere in the text.
    void validateWord(const QString &word);
    // A cursor selecting the word under or just before the caret when it is marked; without a selection otherwise.
    QTextCursor misspelledWordAtCaret() const;

signals:
    // Every word found so far has its verdict.
    void becameIdle();

private:
    void documentChanged(int from, int removed, int added);
    void caretMoved();
    // Queues the words of the block that touch changedStart..changedEnd (the whole block by default).
    void scanBlock(const QTextBlock &block, int skippedWordEnd, int changedStart = 0,
        int changedEnd = std::numeric_limits<int>::max());
    void scanAll();
    void queueWord(const QString &word);
    void sendPending();
    void takeAnswers(quint64 generation, const QStringList &words, const QList<bool> &inDictionary);
    void stopWorker();

    RichView &m_view;
    TWordCheck m_check;
    QThread *m_thread = nullptr;
    TSpellWorker *m_worker = nullptr;
    quint64 m_generation = 0;
    QHash<QString, bool> m_verdicts; // word -> marked
    QSet<QString> m_asked; // with the worker, not answered yet
    QStringList m_pending; // found, not sent yet
    bool m_sendQueued = false;
    // The block holding the word being typed, scanned again once the caret leaves that word; -1 for none.
    int m_typingBlock = -1;
    int m_typingWordStart = -1;
};
