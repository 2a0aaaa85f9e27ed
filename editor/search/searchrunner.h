// TSearchRunner: runs a search or a quick-search walk on a thread of its own, so that the window stays live.
#pragma once

#include "editor/search/advancedsearch.h"
#include "editor/search/quicksearchwalk.h"
#include "editor/search/searchsnapshot.h"

#include <QObject>
#include <QThread>
#include <atomic>
#include <memory>
#include <vector>

// One run at a time: starting another, cancel() or destroying the runner cancels the one going on, whose results
// are then never delivered. Results and progress arrive on the runner's thread through queued calls.
class TSearchRunner : public QObject
{
    Q_OBJECT
public:
    explicit TSearchRunner(TNoteTextCache &texts, QObject *parent = nullptr);
    ~TSearchRunner() override;

    void find(TSearchSnapshot snapshot, TSearchRequest request);
    void walk(TSearchSnapshot snapshot, int startIndex, TSearchPattern pattern, TQuickSearchOptions options);
    void cancel();
    bool isRunning() const { return !m_threads.empty() && m_cancelled && !m_cancelled->load(); }
    // Blocks until every run has ended (tests, closing).
    void wait();

signals:
    // The number of items searched so far and the number the run will search.
    void itemsSearched(int done, int total);
    void searchFinished(const TSearchOutcome &outcome);
    void walkFinished(const TQuickWalkStop &stop);

private:
    void start(const std::function<void(const std::function<bool(int)> &progress)> &work, int total);
    void reportProgress(quint64 run, int done, int total);
    void deliver(quint64 run, const std::function<void()> &emitResult);
    void threadEnded(QThread *thread);

    TNoteTextCache &m_texts;
    // Cancelled runs may still be finishing their current item.
    std::vector<QThread *> m_threads;
    std::shared_ptr<std::atomic_bool> m_cancelled;
    quint64 m_run = 0;
};
