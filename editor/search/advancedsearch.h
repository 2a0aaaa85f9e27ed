// TAdvancedSearch: the search panel's "Find" over a snapshot of the outline, as model code.
#pragma once

#include "editor/search/searchresultrow.h"
#include "editor/search/searchterms.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class TNoteTextCache;
class TSearchSnapshot;
struct TSearchItem;

// The panel's options at the time of "Find".
struct TSearchRequest
{
    QString Text;
    TSearchMode Mode = TSearchMode::ExactPhrase;
    bool CaseSensitive = true;
    // "Search For Text": "Images" covers paintings too.
    bool SearchNotes = true;
    bool SearchNotebooks = true;
    bool SearchDrawings = true;
    bool SearchImages = true;
    // "Search Fields".
    bool InContent = true;
    bool InName = false;
    bool InAuthor = false;
    bool InComments = false;
    bool InKeywords = false;
    // "Specific Item:" with its chosen id; "All Items" searches everything.
    bool SpecificItem = false;
    int32_t ChosenItemId = -1;
    bool IncludeSubitems = false;
    // Protected items are searched only when their password is this one (the window's unlocked password).
    QByteArray RememberedItemPassword;
};

struct TSearchOutcome
{
    std::vector<TSearchHit> hits;
    // Excerpt rows only: items found by a header field alone add none.
    int excerptCount = 0;
};

class TAdvancedSearch
{
public:
    // Told the number of items done after each; returns false to stop the search.
    using Progress = std::function<bool(int itemsDone)>;

    TAdvancedSearch(const TSearchRequest &request, TNoteTextCache &texts);

    // The items found in tree order; nothing when progress stopped it.
    std::optional<TSearchOutcome> run(const TSearchSnapshot &snapshot, const Progress &progress = {}) const;
    // The first and one past the last index the search walks: every item, or the chosen one (with its subtree
    // when subitems are included; the first item's when the chosen one is gone).
    std::pair<int, int> walkRange(const TSearchSnapshot &snapshot) const;
    // The item's row and excerpts, or nothing when it does not match.
    std::optional<TSearchHit> searchItem(const TSearchItem &item) const;

private:
    bool kindWanted(int32_t kind) const;
    bool fieldMatches(bool wanted, const QString &text) const;

    TSearchRequest m_request;
    QStringList m_terms;
    TNoteTextCache &m_texts;
};
