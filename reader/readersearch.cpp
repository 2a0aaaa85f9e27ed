// The navigator's search: running it, its result list, showing a result, the marks on the page.
#include "reader/readersearch.h"

#include "document/outlinedocument.h"
#include "platform/clock/clock.h"
#include "platform/richtext/richview.h"
#include "reader/searchresultdelegate.h"
#include "reader/searchtext.h"
#include "ui/zarnpanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Answers a typed search and keeps the result list and page marks in step with it. Search() has
// two paths: when the lexicon serves, the index is ranked and the list filled before it returns;
// otherwise a worker thread scans a copy of the items and posts its hits back to this object's
// thread. Both paths meet in fillResults() and finishSearch(). Rows carry what showResult() needs
// as role data in column 0, so the hits need not outlive the filling. m_generation tells a posted
// delivery whether its scan is still wanted.
constexpr int ItemIdRole = Qt::UserRole;
constexpr int RowKindRole = Qt::UserRole + 1; // 0 item row, 1 excerpt row
constexpr int ScoreRole = Qt::UserRole + 2;
constexpr int SearchTextRole = Qt::UserRole + 3;
constexpr int FoundInRole = Qt::UserRole + 4;
constexpr int StepsRole = Qt::UserRole + 5;
constexpr int PositionRole = Qt::UserRole + 6;
constexpr int NameRole = Qt::UserRole + 7;

// Rows sort by the name without case, or by the score as a number.
class ResultRow : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;

    bool operator<(const QTreeWidgetItem &other) const override
    {
        if (treeWidget() && treeWidget()->sortColumn() == TReaderSearch::RankingColumn)
            return data(0, ScoreRole).toLongLong() < other.data(0, ScoreRole).toLongLong();
        return data(0, NameRole).toString().compare(other.data(0, NameRole).toString(), Qt::CaseInsensitive) < 0;
    }
};

QString resultsCaption(int count)
{
    if (count == 0)
        return QStringLiteral("Results");
    if (count == 1)
        return QStringLiteral("1 result.");
    return QStringLiteral("%1 results.").arg(count);
}

// The all-words test's end rule applied to one run of the page.
qsizetype markedOccurrence(const QString &run, const QString &upperWord)
{
    const QString upper = SearchText::upperCased(run);
    // An empty word would match at 0 in every run, so it counts as not found.
    qsizetype found = upperWord.isEmpty() ? -1 : upper.indexOf(upperWord);
    // A refused match restarts one character on, not one word on, so overlapping matches are tried
    // too: "AA" in "AAA", refused at 0, is tried at 1.
    while (found >= 0 && !SearchText::endsWord(upper, found, upperWord.size()))
        found = upper.indexOf(upperWord, found + 1);
    return found;
}

} // namespace

const QList<QColor> TReaderSearch::HighlightColors
    = { QColor(Qt::red), QColor(0, 128, 0), QColor(Qt::blue), QColor(128, 128, 0), QColor(Qt::magenta) };

TReaderSearch::TReaderSearch(const TReaderSearchContext &context, QObject *parent)
    : QObject(parent)
    , m_context(context)
{
    // With automatic sorting on, rows would move while addHitRow() is still filling them;
    // sortResults() sorts once at the end instead.
    m_context.results.setSortingEnabled(false);
}

TReaderSearch::~TReaderSearch()
{
    // The worker uses this object, and destroying a std::thread that is still joinable ends the
    // program.
    cancelScan();
}

void TReaderSearch::LoadOrBuildLexicon(const QString &programPath, bool build, QString *buildReport)
{
    lexicon.LoadOrBuildLexicon(programPath, build, m_context.book(), m_context.rememberedPassword(), buildReport);
    const bool serves = lexicon.serves();
    m_context.instantResults.setEnabled(serves);
    m_context.instantResults.setChecked(serves);
}

void TReaderSearch::Search()
{
    // Blank text leaves the last results and their caption standing.
    if (m_context.edit.text().trimmed().isEmpty())
        return;
    m_context.caption.setCaption(QStringLiteral("Searching..."));
    m_startedAt = Clock::current().tickCount();
    ResultCount = 0;
    // Qt stacks override cursors and finishSearch() takes off one, so a search started while a
    // scan still runs must not push a second.
    if (!m_searching)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    m_searching = true;
    if (lexicon.serves()) {
        LexiconSearch();
        finishSearch();
    } else {
        ScanSearch();
    }
}

void TReaderSearch::finishSearch()
{
    // Ticks are divided by 1000 to give seconds: 250 ticks show as "0.2500 second/s".
    const double seconds = double(Clock::current().tickCount() - m_startedAt) / 1000.0;
    const QString caption = resultsCaption(ResultCount);
    m_context.caption.setCaption(caption);
    m_context.caption.setToolTip(QStringLiteral("%1 (%2 second/s)").arg(caption).arg(seconds, 0, 'f', 4));
    if (QTreeWidgetItem *first = m_context.results.topLevelItem(0))
        m_context.results.setCurrentItem(first);
    if (m_searching)
        QApplication::restoreOverrideCursor();
    m_searching = false;
    emit searchFinished();
}

void TReaderSearch::LexiconSearch()
{
    m_context.timer.stop();
    SearchWords = SearchText::SearchWords(m_context.edit.text());
    // A search that finds nothing new shows no rows rather than the last search's.
    std::vector<TSearchHit> hits;
    // Index hits have no excerpts. Showing one steps once, to the first match of the first search
    // word; value(0) gives an empty string if there are no words.
    for (const TRankedNote &note : lexicon.index.rank(SearchWords))
        hits.push_back({ note.noteId, note.score, SearchWords.value(0), 1, FoundIn::PageText, {} });
    fillResults(hits);
    ResultCount = int(hits.size());
}

void TReaderSearch::ScanSearch()
{
    // The former thread must be joined first: assigning to a std::thread that is still joinable
    // ends the program.
    cancelScan();
    SearchWords = SearchText::SearchWords(m_context.edit.text());
    m_context.results.clear();
    // Each scan has its own flag, shared with its thread, so starting a new scan cannot clear the
    // cancellation of an older one.
    auto cancelled = std::make_shared<std::atomic_bool>(false);
    m_scanCancelled = cancelled;
    const quint64 generation = ++m_generation;
    // The captures are evaluated here, before the thread starts, so the worker reads copies and
    // never touches the book or the edit.
    m_scan = std::thread([this, cancelled, generation,
                             items = TScanSearch::readableItems(m_context.book(), m_context.rememberedPassword()),
                             words = SearchWords, typed = m_context.edit.text()] {
        std::optional<std::vector<TSearchHit>> hits = TScanSearch::run(items, words, typed, *cancelled);
        if (!hits || *cancelled)
            return;
        QMetaObject::invokeMethod(
            this,
            [this, generation, found = std::move(*hits)] {
                // A scan may have posted its hits before it was cancelled, too late for the flag.
                // If scan 1 has posted and scan 2 raises the generation to 2, the delivery for 1
                // is dropped here.
                if (generation != m_generation)
                    return;
                fillResults(found);
                // Excerpts are counted, not rows: a note with three excerpts adds 3, an item found
                // only by its name adds 0.
                for (const TSearchHit &hit : found)
                    ResultCount += int(hit.excerpts.size());
                finishSearch();
            },
            Qt::QueuedConnection);
    });
}

void TReaderSearch::cancelScan()
{
    // The scan reads the flag between items, so the join below waits for the item in hand. Callers
    // that must also drop hits already posted raise m_generation afterwards, as ScanSearch() and
    // clearResults() do.
    if (m_scanCancelled)
        *m_scanCancelled = true;
    if (m_scan.joinable())
        m_scan.join();
}

void TReaderSearch::waitForScan()
{
    if (m_scan.joinable())
        m_scan.join();
    // After the join any delivery is already in the event queue; this runs it at once, without a
    // return to the event loop.
    QCoreApplication::sendPostedEvents(this);
}

void TReaderSearch::clearResults()
{
    cancelScan();
    ++m_generation;
    m_context.results.clear();
    ResultCount = 0;
    m_context.caption.setCaption(resultsCaption(0));
    m_context.caption.setToolTip(QString());
    // A dropped scan never reaches finishSearch(), so the wait cursor has to be taken off here.
    if (m_searching)
        QApplication::restoreOverrideCursor();
    m_searching = false;
}

void TReaderSearch::fillResults(const std::vector<TSearchHit> &hits)
{
    m_context.results.clear();
    for (const TSearchHit &hit : hits) {
        addHitRow(hit);
        // The limit counts item rows; the excerpt rows below them do not count.
        if (m_context.results.topLevelItemCount() >= TWordIndex::MaximumRankedNotes)
            break;
    }
    sortResults();
}

void TReaderSearch::addHitRow(const TSearchHit &hit)
{
    const TOutlineNode *node = m_context.findNode(hit.itemId);
    const QString name = node ? node->item.Name : QString();
    // Constructing a row with its parent also inserts it, and the tree then owns it. An item that
    // is no longer found still gets a row, without name or icon.
    auto *row = new ResultRow(&m_context.results);
    const auto setRow = [&hit](QTreeWidgetItem &each, int kind, qint64 score, int steps) {
        each.setData(0, ItemIdRole, hit.itemId);
        each.setData(0, RowKindRole, kind);
        each.setData(0, ScoreRole, score);
        each.setData(0, SearchTextRole, hit.searchText);
        each.setData(0, FoundInRole, hit.foundIn);
        each.setData(0, StepsRole, steps);
    };
    setRow(*row, 0, hit.score, hit.steps);
    row->setData(0, PositionRole, -1);
    row->setData(0, NameRole, name);
    row->setText(NameColumn, name);
    row->setData(NameColumn, TSearchResultDelegate::StaticTextRole, QStringLiteral("(%1)").arg(hit.score));
    row->setText(RankingColumn, QString::number(hit.score));
    if (node)
        row->setIcon(NameColumn, m_context.itemIcon(node->item.ImageIndex));
    for (const TSearchExcerpt &excerpt : hit.excerpts) {
        auto *child = new ResultRow(row);
        // An excerpt row keeps its number where an item row keeps its score, so sorting by ranking
        // orders a note's excerpts by number.
        setRow(*child, 1, excerpt.number, 0);
        child->setData(0, PositionRole, qlonglong(excerpt.position));
        child->setData(0, NameRole, excerpt.text);
        child->setText(NameColumn, excerpt.text);
    }
}

void TReaderSearch::headerClicked(int column)
{
    // The numbers are rewritten after each sort, so they are no order to sort by.
    if (column == NumColumn)
        return;
    // Only a second click on the same column turns the order round. From the initial descending
    // ranking, a click on the name sorts names descending, the next one ascending.
    if (column == m_sortColumn)
        m_sortOrder = m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    m_sortColumn = column;
    sortResults();
}

void TReaderSearch::sortResults()
{
    m_context.results.sortItems(m_sortColumn, m_sortOrder);
    renumberRows();
}

void TReaderSearch::renumberRows()
{
    for (int i = 0; i < m_context.results.topLevelItemCount(); ++i)
        m_context.results.topLevelItem(i)->setText(NumColumn, QStringLiteral("%1.").arg(i + 1));
}

int32_t TReaderSearch::itemIdOf(const QTreeWidgetItem &row)
{
    return row.data(0, ItemIdRole).toInt();
}

void TReaderSearch::showResult(QTreeWidgetItem *row)
{
    if (!row)
        return;
    TOutlineNode *node = m_context.findNode(itemIdOf(*row));
    if (!node)
        return;
    m_context.focusNode(node);
    // A hit in a field such as the author has no place on the page, so opening the item is enough.
    if (row->data(0, FoundInRole).toInt() != FoundIn::PageText || node->item.Kind != ItemKind::Note)
        return;
    RichView &page = m_context.page;
    // Steps are counted from the top of the page, so the search must not begin at an old cursor
    // position. The loop ends early when a search fails.
    page.moveCursor(QTextCursor::Start);
    const QString text = row->data(0, SearchTextRole).toString();
    const int steps = row->data(0, StepsRole).toInt();
    for (int i = 0; i < steps && page.searchText(text, { true, false, true }); ++i) { }
    page.viewport()->update();
}

void TReaderSearch::searchTextChanged()
{
    SearchWords = SearchText::SearchWords(m_context.edit.text());
    refreshMarks();
    // A running timer is not restarted, so steady typing does not put off the search: it comes one
    // interval after the first change.
    if (!m_context.timer.isActive())
        m_context.timer.start();
}

void TReaderSearch::timerFired()
{
    // Stopping makes the timer fire once for a burst of typing; searchTextChanged() starts only an
    // inactive timer.
    m_context.timer.stop();
    if (m_context.instantResults.isChecked())
        Search();
}

void TReaderSearch::refreshMarks()
{
    // Marks left empty replace the old ones, which is how unchecking the box or clearing the edit
    // removes them.
    RichRunMarks marks;
    if (m_context.highlightFound.isChecked() && !SearchWords.isEmpty()) {
        // markedOccurrence() upper-cases only the run, so the words must arrive in upper case.
        for (const QString &word : std::as_const(SearchWords))
            marks.words.append(SearchText::upperCased(word));
        marks.colors = HighlightColors;
        marks.firstOccurrence = markedOccurrence;
    }
    m_context.page.setRunMarks(marks);
}
