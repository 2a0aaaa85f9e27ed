// TSearchHit: one item that the navigator's search found, with the excerpts of its page text.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

// Where the words were found: the item's fields, or its page text.
namespace FoundIn {
constexpr int Name = 0;
constexpr int Author = 1;
constexpr int Comments = 2;
constexpr int Keywords = 3;
constexpr int PageText = 4;
} // namespace FoundIn

struct TSearchExcerpt
{
    int number = 0; // 1, 2, ...
    qsizetype position = 0; // of the match in the page text
    QString text;

    bool operator==(const TSearchExcerpt &) const = default;
};

struct TSearchHit
{
    int32_t itemId = 0;
    qint64 score = 0;
    // The text looked for on the page when the hit is shown, and how many matches to step through.
    QString searchText;
    int steps = 1;
    int foundIn = FoundIn::PageText;
    std::vector<TSearchExcerpt> excerpts;
};
