// TQuickSearchWalk: finds the next note holding the quick-search text.
#include "editor/search/quicksearchwalk.h"

#include "core/utils/itemkinds.h"
#include "editor/search/notetextcache.h"
#include "editor/search/searchsnapshot.h"

// Goes through a snapshot's items in order and stops at the first readable note whose text matches
// the pattern, reporting each item passed to a callback that can end the walk.
TQuickSearchWalk::TQuickSearchWalk(TSearchPattern pattern, TQuickSearchOptions options, TNoteTextCache &texts)
    : m_pattern(std::move(pattern))
    , m_options(std::move(options))
    , m_texts(texts)
{
}

std::optional<TQuickWalkStop> TQuickSearchWalk::run(
    const TSearchSnapshot &snapshot, int startIndex, const Progress &progress) const
{
    const Qt::CaseSensitivity sensitivity = m_options.CaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (int index = qMax(startIndex, 0); index < snapshot.count(); ++index) {
        const TSearchItem &item = snapshot.items()[size_t(index)];
        // A protected item is read only when its password equals the remembered one.
        const bool readable = item.Password.isEmpty() || item.Password == m_options.RememberedItemPassword;
        if (item.Kind == ItemKind::Note && readable && !item.ContentStream.isEmpty()) {
            // Most notes are passed by once: only those the search has kept are not read again.
            const bool found
                = m_texts.passing(item.Id, item.ContentFormat, item.ContentStream, [&](const TNoteText &text) {
                      return m_pattern.find(text, 0, sensitivity, m_options.WholeWords).has_value();
                  });
            if (found)
                return TQuickWalkStop { index, true };
        }
        // Counts items done, not indexes: starting at 5, item 5 reports 1. Refusal returns
        // nothing, unlike a walk without a match.
        if (progress && !progress(index - startIndex + 1))
            return std::nullopt;
    }
    // Without a match the stop is the last item, even when startIndex lay past it; an empty
    // snapshot gives -1.
    return TQuickWalkStop { snapshot.count() - 1, false };
}
