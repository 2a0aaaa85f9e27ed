// IncrementalMatch: the rule by which a tree's incremental search finds an item by its name.
#pragma once

#include <QString>

namespace IncrementalMatch {

// The typed text and the name agree, without case, over the shorter of their two lengths: "Chap" finds
// "Chapter One", and so does "Chapter One, part two".
bool matches(const QString &typed, const QString &name);

} // namespace IncrementalMatch
