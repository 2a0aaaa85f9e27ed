// TAdvancedSearch: the walk over the outline's items, their fields and their notes' text.
#include "editor/search/advancedsearch.h"

#include "core/utils/itemkinds.h"
#include "editor/search/notetextcache.h"
#include "editor/search/searchexcerpts.h"
#include "editor/search/searchsnapshot.h"

// Walks a range of a snapshot's items and gathers a hit for each one that matches the request. run
// takes the range from walkRange and passes each item to searchItem, which sorts out protected and
// unwanted items before it compares any text. The request is copied and its text split into terms
// once, here, for all items. The text cache is held by reference, so it must outlive the search.
TAdvancedSearch::TAdvancedSearch(const TSearchRequest &request, TNoteTextCache &texts)
    : m_request(request)
    , m_terms(SearchTerms(request.Mode, request.Text))
    , m_texts(texts)
{
}

std::pair<int, int> TAdvancedSearch::walkRange(const TSearchSnapshot &snapshot) const
{
    // The test for an empty snapshot keeps the code below from returning the range 0 to 1 when
    // there is no item 0.
    if (!m_request.SpecificItem || m_request.ChosenItemId == -1 || snapshot.count() == 0)
        return { 0, snapshot.count() };
    const int start = qMax(snapshot.indexOf(m_request.ChosenItemId), 0);
    // With the chosen item at index 5 and its subtree ending at 9, the walk covers 5 to 8; without
    // subitems it covers only 5.
    return { start, m_request.IncludeSubitems ? snapshot.subtreeEnd(start) : start + 1 };
}

std::optional<TSearchOutcome> TAdvancedSearch::run(const TSearchSnapshot &snapshot, const Progress &progress) const
{
    TSearchOutcome outcome;
    const auto [begin, end] = walkRange(snapshot);
    for (int index = begin; index < end; ++index) {
        if (std::optional<TSearchHit> hit = searchItem(snapshot.items()[size_t(index)])) {
            // Counted before the hit is moved into the outcome, since the move may empty its
            // excerpts.
            outcome.excerptCount += int(hit->excerpts.size());
            outcome.hits.push_back(std::move(*hit));
        }
        // Called after every item, found or not, with a count that starts at 1 wherever the range
        // begins. A stop discards the hits gathered so far, even when it comes at the last item.
        if (progress && !progress(index - begin + 1))
            return std::nullopt;
    }
    return outcome;
}

bool TAdvancedSearch::kindWanted(int32_t kind) const
{
    switch (kind) {
    case ItemKind::Note:
        return m_request.SearchNotes;
    case ItemKind::Notebook:
        return m_request.SearchNotebooks;
    case ItemKind::Drawing:
        return m_request.SearchDrawings;
    case ItemKind::Image:
    case ItemKind::Painting:
        return m_request.SearchImages;
    default:
        return false;
    }
}

bool TAdvancedSearch::fieldMatches(bool wanted, const QString &text) const
{
    return wanted && MatchTerms(m_request.CaseSensitive, m_request.Mode, text, 1, m_terms) > 0;
}

std::optional<TSearchHit> TAdvancedSearch::searchItem(const TSearchItem &item) const
{
    // An empty remembered password opens no protected item, since the item's own password is not
    // empty here.
    if (!item.Password.isEmpty() && item.Password != m_request.RememberedItemPassword)
        return std::nullopt;
    if (!kindWanted(item.Kind))
        return std::nullopt;
    std::optional<TSearchField> whereFound;
    const std::pair<bool, TSearchField> headerFields[] = {
        { fieldMatches(m_request.InName, item.Name), TSearchField::Name },
        { fieldMatches(m_request.InAuthor, item.Author), TSearchField::Author },
        { fieldMatches(m_request.InComments, item.Comments), TSearchField::Comments },
        { fieldMatches(m_request.InKeywords, item.Keywords), TSearchField::Keywords },
    };
    // There is no break, so the last matching field wins: an item matching in both name and
    // comments is reported under Comments. A content match below overrides all four.
    for (const auto &[matched, field] : headerFields) {
        if (matched)
            whereFound = field;
    }
    // The note's text as the search leaves it: only a matching note's, for its excerpts.
    QString matchedText;
    int contentMatch = 0;
    if (m_request.InContent && item.Kind == ItemKind::Note && !item.ContentStream.isEmpty()) {
        contentMatch = m_texts.passing(item.Id, item.ContentFormat, item.ContentStream, [&](const TNoteText &text) {
            const int match = MatchTerms(m_request.CaseSensitive, m_request.Mode, text, 1, m_terms);
            // The text is turned into a QString only on a match, which spares a copy for each note
            // that does not match.
            if (match > 0)
                matchedText = text.toString();
            return match;
        });
        if (contentMatch > 0)
            whereFound = TSearchField::Content;
    }
    if (!whereFound)
        return std::nullopt;
    TSearchHit hit;
    // The row must be filled in before the excerpts are collected, as collect receives it. Its
    // count starts at 1 and stays so for an item found by a header field alone.
    hit.item = SearchResultRow { item.Id, SearchResultRow::ItemLevel, 0, item.Kind, item.ImageIndex, item.Name, {}, {},
        1, m_request.Text, *whereFound, -1, -1 };
    if (contentMatch > 0) {
        hit.excerpts = SearchExcerpts::collect(
            hit.item, matchedText, contentMatch, m_request.CaseSensitive, m_request.Mode, m_terms);
        hit.item.Count = int32_t(hit.excerpts.size());
    }
    return hit;
}
