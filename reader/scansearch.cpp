// The scan search over the items of a book.
#include "reader/scansearch.h"

#include "document/outlinedocument.h"
#include "reader/notepageloader.h"
#include "reader/searchtext.h"

namespace {

// Searches copies of a book's items for the typed words, without an index. readableItems() makes
// the copies, run() upper-cases the words once and passes each item to scanItem(), and a note
// whose page matches gets its excerpts and score here. The work uses only its arguments, so it can
// run on another thread.
void addExcerpts(TSearchHit &hit, const QString &pageText, const QString &upperText, const QStringList &upperWords,
    qsizetype position)
{
    for (qsizetype p = position; p >= 0; p = SearchText::anyWordAt(upperText, upperWords, p + 1)) {
        hit.score += 1;
        hit.excerpts.push_back({ int(hit.excerpts.size()) + 1, p, SearchText::excerptAt(pageText, p) });
        // The test follows the increment, so a note stops at a score of 101: the first excerpt and
        // 100 more.
        if (hit.score > TScanSearch::MaximumExcerptScore)
            break;
    }
}

} // namespace

std::vector<TScanItem> TScanSearch::readableItems(const TOutlineDocument &book, const QByteArray &rememberedPassword)
{
    std::vector<TScanItem> items;
    book.root().forEachDescendant([&](const TOutlineNode &node, int32_t) {
        const TOutlineItem &item = node.item;
        // A locked item is left out whole, so not even its name can be found.
        if (!item.Password.isEmpty() && item.Password != rememberedPassword)
            return;
        items.push_back({ item.Id, item.Kind, item.Name, item.Author, item.Comments, item.Keywords, item.ContentFormat,
            item.Kind == ItemKind::Note ? item.ContentStream : QByteArray() });
    });
    return items;
}

std::optional<TSearchHit> TScanSearch::scanItem(
    const TScanItem &item, const QStringList &upperWords, const QString &typedText)
{
    int foundIn = -1;
    const QString *fields[] = { &item.name, &item.author, &item.comments, &item.keywords };
    // The array follows the order of the FoundIn constants. The last matching field wins, and page
    // text wins over them: a match in name and keywords is reported as Keywords.
    for (int field = FoundIn::Name; field <= FoundIn::Keywords; ++field) {
        if (SearchText::allWordsAt(SearchText::upperCased(*fields[field]), upperWords) >= 0)
            foundIn = field;
    }
    QString pageText;
    QString upperText;
    qsizetype pagePosition = -1;
    if (item.kind == ItemKind::Note && !item.content.isEmpty()) {
        pageText = NotePageLoader::plainText(item.contentFormat, item.content);
        upperText = SearchText::upperCased(pageText);
        pagePosition = SearchText::allWordsAt(upperText, upperWords);
        if (pagePosition >= 0)
            foundIn = FoundIn::PageText;
    }
    if (foundIn < 0)
        return std::nullopt;
    // A hit in the fields alone keeps score 0 and has no excerpts.
    TSearchHit hit { item.id, 0, typedText, 1, foundIn, {} };
    if (pagePosition >= 0)
        addExcerpts(hit, pageText, upperText, upperWords, pagePosition);
    return hit;
}

std::optional<std::vector<TSearchHit>> TScanSearch::run(const std::vector<TScanItem> &items, const QStringList &words,
    const QString &typedText, const std::atomic_bool &cancelled)
{
    QStringList upperWords;
    for (const QString &word : words)
        upperWords.append(SearchText::upperCased(word));
    std::vector<TSearchHit> hits;
    for (const TScanItem &item : items) {
        // Checked before each item. Nothing means cancelled, whereas an empty list means the scan
        // ended without a find.
        if (cancelled)
            return std::nullopt;
        if (std::optional<TSearchHit> hit = scanItem(item, upperWords, typedText))
            hits.push_back(std::move(*hit));
    }
    return hits;
}
