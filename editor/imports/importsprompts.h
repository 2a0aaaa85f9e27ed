// TImportsPrompts: the Paste-As dialog as the imports area asks for it.
#pragma once

#include <optional>

struct TPasteAsRequest;

// The choice the Paste-As dialog ends with.
struct TPasteAsChoice
{
    int kind = -1;
    int quality = 75;
    bool progressive = true;
};

struct TImportsPrompts
{
    virtual ~TImportsPrompts() = default;
    // The Paste-As dialog over the request's clipboard; none when cancelled or when no kind was chosen.
    virtual std::optional<TPasteAsChoice> askPasteKind(const TPasteAsRequest &request) = 0;
};
