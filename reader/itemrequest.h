// TItemRequest: what the reader's command line asks to be shown once the book is up: an item or a search.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

struct TItemRequest
{
    enum class Kind { Id, Goto, Search };
    Kind kind;
    QString value;

    // The first pair (parameter i, parameter i + 1), from index first on, whose first member is "-id", "-goto"
    // or "-search" (exactly so) and whose second member is not empty; a pair with an empty second member does not
    // end the walk.
    static std::optional<TItemRequest> firstIn(const QStringList &parameters, qsizetype first);
};

// Whether a parameter names a file: it is not empty and no option ("-...").
bool NamesFile(const QString &parameter);
