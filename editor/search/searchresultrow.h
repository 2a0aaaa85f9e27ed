// SearchResultRow: the record behind each row of the search panel's result tree.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

// Where a search found an item, in the order the panel reports the last matching field.
enum class TSearchField : int32_t { Name = 0, Author = 1, Comments = 2, Keywords = 3, Content = 4 };

// Item rows (level 0) carry their excerpt rows (level 1) as children.
struct SearchResultRow
{
    static constexpr int32_t ItemLevel = 0;
    static constexpr int32_t ExcerptLevel = 1;

    int32_t Id = 0;
    int32_t Level = ItemLevel;
    // On an item row the number of its excerpt rows.
    int32_t Count = 0;
    int32_t Kind = 0;
    int32_t ImageIndex = 0;
    QString Name;
    QString Text2; // stays empty
    QString Excerpt;
    // 1 on item rows; on excerpt rows the running number of the excerpt within its item, from 1.
    int32_t Number = 1;
    QString SearchText;
    TSearchField WhereFound = TSearchField::Name;
    // On excerpt rows the 1-based position of the match in the note's plain text; -1 on item rows.
    int32_t MatchPosition = -1;
    int32_t Reserved = -1;

    bool operator==(const SearchResultRow &) const = default;
};

// One item found, with its excerpts.
struct TSearchHit
{
    SearchResultRow item;
    std::vector<SearchResultRow> excerpts;
};
