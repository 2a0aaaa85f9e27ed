// TQuickSearchWalk: the quick search's walk over the following notes of the outline, as model code.
#pragma once

#include "editor/search/searchpattern.h"

#include <QByteArray>
#include <functional>
#include <optional>

class TNoteTextCache;
class TSearchSnapshot;

struct TQuickSearchOptions
{
    bool CaseSensitive = false;
    bool WholeWords = false;
    // A protected note is searched only when its password is this one.
    QByteArray RememberedItemPassword;
};

// Where the walk stopped: the note that holds the next match, or the last item of the outline when none does.
struct TQuickWalkStop
{
    int index = -1; // -1 for an empty outline
    bool found = false;
    bool operator==(const TQuickWalkStop &) const = default;
};

class TQuickSearchWalk
{
public:
    // Told the number of items done after each; returns false to stop the walk.
    using Progress = std::function<bool(int itemsDone)>;

    TQuickSearchWalk(TSearchPattern pattern, TQuickSearchOptions options, TNoteTextCache &texts);

    // Visits the items from startIndex to the end in tree order; nothing when progress stopped it.
    std::optional<TQuickWalkStop> run(
        const TSearchSnapshot &snapshot, int startIndex, const Progress &progress = {}) const;

private:
    TSearchPattern m_pattern;
    TQuickSearchOptions m_options;
    TNoteTextCache &m_texts;
};
