// TScanSearch: the search without a word index: every readable item's fields and page text, scanned.
#pragma once

#include "reader/searchhit.h"

#include <QByteArray>
#include <QStringList>
#include <atomic>
#include <optional>
#include <vector>

class TOutlineDocument;

// What the scan reads of one item; a copy, so that the scan can run beside the window.
struct TScanItem
{
    int32_t id = 0;
    int32_t kind = 0;
    QString name, author, comments, keywords;
    int32_t contentFormat = 0;
    QByteArray content;
};

class TScanSearch
{
public:
    // A note gets at most this many excerpts past the first.
    static constexpr int MaximumExcerptScore = 100;

    // The readable items of the book in tree order: those without a password or with the remembered one.
    static std::vector<TScanItem> readableItems(const TOutlineDocument &book, const QByteArray &rememberedPassword);

    // Every item whose name, author, comments, keywords or (for a note) page text holds all the words, in the
    // items' order, compared without case. Nothing when cancelled is set before the scan ends.
    static std::optional<std::vector<TSearchHit>> run(const std::vector<TScanItem> &items, const QStringList &words,
        const QString &typedText, const std::atomic_bool &cancelled);
    // The hit for one item, or nothing.
    static std::optional<TSearchHit> scanItem(
        const TScanItem &item, const QStringList &upperWords, const QString &typedText);
};
