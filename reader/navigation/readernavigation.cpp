// TReaderNavigation: history entries and note steps.
#include "reader/navigation/readernavigation.h"

#include "core/utils/itemkinds.h"
#include "document/outlinedocument.h"

#include <QAction>
#include <algorithm>

TReaderNavigation::TReaderNavigation(const TNavigationContext &context)
    : m_context(context)
{
    // The history holds no entries yet, so this brings both commands in line with it before an
    // item is shown.
    updateHistoryCommands();
}

void TReaderNavigation::shown(int32_t itemId)
{
    if (HistoryLocked)
        return;
    History.record(itemId);
    updateHistoryCommands();
}

void TReaderNavigation::clearHistory()
{
    History.clear();
    updateHistoryCommands();
}

void TReaderNavigation::HistoryBack()
{
    // The predicate passes over entries whose item is gone from the book. This only finds the
    // target; goToHistoryEntry moves the position.
    goToHistoryEntry(History.backTarget([this](int32_t id) { return m_context.findNodeById(id) != nullptr; }));
}

void TReaderNavigation::HistoryForward()
{
    goToHistoryEntry(History.forwardTarget([this](int32_t id) { return m_context.findNodeById(id) != nullptr; }));
}

void TReaderNavigation::goToHistoryEntry(std::optional<int> index)
{
    if (!index)
        return;
    // Focusing a node shows it, so without the lock a step back would be recorded as a new visit.
    // The position moves afterwards, through moveTo.
    HistoryLocked = true;
    m_context.focusNode(m_context.findNodeById(History.entries()[size_t(*index)]));
    HistoryLocked = false;
    History.moveTo(*index);
    updateHistoryCommands();
}

void TReaderNavigation::updateHistoryCommands()
{
    m_context.back.setEnabled(History.canGoBack());
    m_context.forward.setEnabled(History.canGoForward());
}

qsizetype TReaderNavigation::focusedPlace(const std::vector<TOutlineNode *> &nodes) const
{
    const auto focused = std::find(nodes.begin(), nodes.end(), m_context.focusedNode());
    // With no focused node the result is 0, so NextNote then looks from index 1 on.
    return focused == nodes.end() ? 0 : focused - nodes.begin();
}

bool TReaderNavigation::focusNoteFrom(const std::vector<TOutlineNode *> &nodes, qsizetype place, int step)
{
    bool found = false;
    // The place itself is never read, so -1 and the node count are valid starts. For note,
    // picture, note with place 0 and step 1, index 1 is passed over and index 2 is focused.
    for (qsizetype at = place + step; at >= 0 && at < qsizetype(nodes.size()) && !found; at += step) {
        found = nodes[size_t(at)]->item.Kind == ItemKind::Note;
        if (found)
            m_context.focusNode(nodes[size_t(at)]);
    }
    // Runs even when no note was found and the focus stayed where it was.
    m_context.updatePageCounter();
    return found;
}

void TReaderNavigation::NextNote()
{
    const std::vector<TOutlineNode *> nodes = m_context.nodesInOrder();
    if (!focusNoteFrom(nodes, focusedPlace(nodes), 1))
        m_context.stopScrolling();
}

void TReaderNavigation::PreviousNote()
{
    const std::vector<TOutlineNode *> nodes = m_context.nodesInOrder();
    focusNoteFrom(nodes, focusedPlace(nodes), -1);
}

void TReaderNavigation::FirstNote()
{
    // Place -1 makes the search begin at index 0.
    focusNoteFrom(m_context.nodesInOrder(), -1, 1);
}

void TReaderNavigation::LastNote()
{
    const std::vector<TOutlineNode *> nodes = m_context.nodesInOrder();
    // One past the end makes the backward search begin at the last node; an empty book ends it at
    // once.
    focusNoteFrom(nodes, qsizetype(nodes.size()), -1);
}
