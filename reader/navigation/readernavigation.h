// TReaderNavigation: the way through a book: the history walked by "Back" and "Forward", and the note steps.
#pragma once

#include "core/history/itemhistory.h"

#include <QtGlobal>
#include <functional>
#include <vector>

class QAction;
class TOutlineNode;

// What the navigation needs of the window.
struct TNavigationContext
{
    // The book's items in tree order over all levels.
    std::function<std::vector<TOutlineNode *>()> nodesInOrder;
    std::function<TOutlineNode *()> focusedNode;
    // Clears the contents' selection and selects and focuses the node, which shows it.
    std::function<void(TOutlineNode *node)> focusNode;
    std::function<TOutlineNode *(int32_t id)> findNodeById;
    std::function<void()> updatePageCounter;
    // "Stop Scrolling": a "Next Note" that finds no further note ends the auto-scroll.
    std::function<void()> stopScrolling;
    QAction &back;
    QAction &forward;
};

class TReaderNavigation
{
public:
    static constexpr int HistoryEntries = 1000;

    explicit TReaderNavigation(const TNavigationContext &context);

    // The items shown, walked by "Back" and "Forward"; HistoryLocked while something shows an item that is no
    // step of the history (Back and Forward themselves, the zoom).
    TItemHistory History { HistoryEntries, 0 };
    bool HistoryLocked = false;

    // An item was shown: it becomes the history's current entry, unless the history is locked.
    void shown(int32_t itemId);
    // A new book: no history.
    void clearHistory();
    // "Back" and "Forward": the nearest entry whose item still exists is shown, without being recorded.
    void HistoryBack();
    void HistoryForward();
    // "Next Note", "Previous Note", "First Note", "Last Note": notes in tree order over all levels.
    void NextNote();
    void PreviousNote();
    void FirstNote();
    void LastNote();

private:
    void goToHistoryEntry(std::optional<int> index);
    void updateHistoryCommands();
    // The place of the focused node among the nodes (of the first node when none is focused).
    qsizetype focusedPlace(const std::vector<TOutlineNode *> &nodes) const;
    // The first note from the place in the step's direction (the place itself excluded) is focused; false when
    // there is none.
    bool focusNoteFrom(const std::vector<TOutlineNode *> &nodes, qsizetype place, int step);

    TNavigationContext m_context;
};
