// TReaderSearch: the navigator's "&Search" tab: the ranked or the scan search, the result list, the marks.
#pragma once

#include "reader/readerlexicon.h"
#include "reader/scansearch.h"
#include "reader/searchhit.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <thread>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class RichView;
class TOutlineDocument;
class TOutlineNode;
class TzarnPanel;

// The parts of the window the search works with.
struct TReaderSearchContext
{
    QLineEdit &edit;
    QCheckBox &highlightFound;
    QCheckBox &instantResults;
    TzarnPanel &caption;
    QTreeWidget &results;
    RichView &page;
    QTimer &timer;
    std::function<const TOutlineDocument &()> book;
    std::function<QByteArray()> rememberedPassword;
    // The first node with the id; nullptr when there is none.
    std::function<TOutlineNode *(int32_t id)> findNode;
    // Clears the tree's selection and selects and focuses the node, which shows it.
    std::function<void(TOutlineNode *node)> focusNode;
    // The picture of an item's image index.
    std::function<QIcon(int32_t imageIndex)> itemIcon;
};

class TReaderSearch : public QObject
{
    Q_OBJECT

public:
    // The result list's columns.
    enum Column { NumColumn = 0, NameColumn = 1, RankingColumn = 2 };
    // The colours of the search words' marks, by the word's place mod 5.
    static const QList<QColor> HighlightColors;

    explicit TReaderSearch(const TReaderSearchContext &context, QObject *parent = nullptr);
    ~TReaderSearch() override;

    TReaderLexicon lexicon;
    QStringList SearchWords;
    int ResultCount = 0;

    // Runs the search of the typed text: ranked on the index when it serves the book, else a scan that runs
    // beside the window (its results arrive later; a newer search cancels it).
    void Search();
    void LexiconSearch();
    void ScanSearch();
    // Waits until a running scan has delivered its results (for tests and for closing).
    void waitForScan();
    // Stops a running scan; its results never arrive.
    void cancelScan();
    // A new book: a running scan is dropped and the list is emptied under the caption "Results".
    void clearResults();
    // Marks the search words on the page, or clears the marks ("Highlight Found Text" unchecked).
    void refreshMarks();
    // Loads or builds the index at start; says whether the index serves and the report of a build.
    void LoadOrBuildLexicon(const QString &programPath, bool build, QString *buildReport);
    // Rebuilds the search words from the edit and repaints the marks.
    void searchTextChanged();
    void timerFired();
    // Shows the item of a result row as the row says.
    void showResult(QTreeWidgetItem *row);
    void headerClicked(int column);
    // The hit a row stands for.
    static int32_t itemIdOf(const QTreeWidgetItem &row);

signals:
    void searchFinished();

private:
    void finishSearch();
    void fillResults(const std::vector<TSearchHit> &hits);
    void addHitRow(const TSearchHit &hit);
    void sortResults();
    void renumberRows();

    TReaderSearchContext m_context;
    qint64 m_startedAt = 0;
    bool m_searching = false;
    int m_sortColumn = RankingColumn;
    Qt::SortOrder m_sortOrder = Qt::DescendingOrder;
    std::thread m_scan;
    std::shared_ptr<std::atomic_bool> m_scanCancelled;
    quint64 m_generation = 0;
};
