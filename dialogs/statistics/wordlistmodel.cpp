// TWordListModel: the "Word List" page's rows: the counted words, filtered and sorted.
#include "dialogs/statistics/wordlistmodel.h"

#include <QColor>
#include <algorithm>

// Keeps two lists: m_allNodes with every counted word and m_nodes with the rows that pass the
// filter, in sorted order. setWords and setFilter go through rebuild, which refills the second
// list from the first, while a sort reorders the second list alone. Both paths run inside a model
// reset, so attached views read the rows afresh. The display methods and wordsOf take their row
// numbers as positions in m_nodes.
TWordListModel::TWordListModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

// Whether a word is common is looked up here once, in lower case, so that later filter changes
// need neither the table nor the common list. The current filter and sort order stay in force for
// the new words.
void TWordListModel::setWords(const TWordTable &table, int totalWords, TCommonWords commonWords)
{
    m_totalWords = totalWords;
    m_allNodes.clear();
    m_allNodes.reserve(table.rows().size());
    for (const TWordRow &row : table.rows()) {
        const QString word = row.WordText.toLower();
        m_allNodes.push_back(
            { word, row.TotalCount, row.WordLength, row.Syllables, row.Misspelled, commonWords.contains(word) });
    }
    rebuild();
}

void TWordListModel::setFilter(const Filter &filter)
{
    m_filter = filter;
    rebuild();
}

// One matching switch is enough to hide a word; a word of one syllable falls under
// hideSingleSyllables.
bool TWordListModel::hidden(const Node &node) const
{
    return (m_filter.hideSingleSyllables && node.syllables < 2) || (m_filter.hideMisspelled && node.misspelled)
        || (m_filter.hideCommonWords && node.common);
}

void TWordListModel::rebuild()
{
    beginResetModel();
    m_nodes.clear();
    for (const Node &node : m_allNodes)
        if (!hidden(node))
            m_nodes.push_back(node);
    sortNodes();
    endResetModel();
}

// The model starts on the count column in descending order, so a first click on that header turns
// it to ascending.
void TWordListModel::headerClicked(int column)
{
    if (column != m_sortColumn)
        sort(column, Qt::AscendingOrder);
    else
        sort(column, m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void TWordListModel::sort(int column, Qt::SortOrder order)
{
    // An unknown column, -1 included, leaves the rows and the remembered order as they were.
    if (column < 0 || column >= ColumnCount)
        return;
    beginResetModel();
    m_sortColumn = column;
    m_sortOrder = order;
    sortNodes();
    endResetModel();
}

void TWordListModel::sortNodes()
{
    // The default branch serves the syllables column, the one column left after the range check in
    // sort.
    const auto ascending = [this](const Node &a, const Node &b) {
        switch (m_sortColumn) {
        case WordColumn:
            return a.word.compare(b.word, Qt::CaseInsensitive) < 0;
        case CountColumn:
            return a.count < b.count;
        case WordLengthColumn:
            return a.length < b.length;
        default:
            return a.syllables < b.syllables;
        }
    };
    // The sort is stable, so rows with equal keys keep their earlier order: sorting by word and
    // then by count lists equal counts alphabetically. Descending swaps the arguments instead of
    // negating the result, since a negated test would call equal rows less than each other, which
    // std::stable_sort does not allow.
    if (m_sortOrder == Qt::AscendingOrder)
        std::stable_sort(m_nodes.begin(), m_nodes.end(), ascending);
    else
        std::stable_sort(
            m_nodes.begin(), m_nodes.end(), [&ascending](const Node &a, const Node &b) { return ascending(b, a); });
}

QString TWordListModel::wordsOf(const QModelIndexList &rows, const QString &separator) const
{
    std::vector<int> rowNumbers;
    for (const QModelIndex &index : rows)
        if (index.isValid() && index.row() < int(m_nodes.size()))
            rowNumbers.push_back(index.row());
    // A selection may hold several cells of one row, in any order; indexes in rows 4, 4 and 1 give
    // the words of rows 1 and 4, once each.
    std::sort(rowNumbers.begin(), rowNumbers.end());
    rowNumbers.erase(std::unique(rowNumbers.begin(), rowNumbers.end()), rowNumbers.end());
    QStringList words;
    for (const int row : rowNumbers)
        words << m_nodes[row].word;
    return words.join(separator);
}

int TWordListModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and the cells of a flat table have no children.
    return parent.isValid() ? 0 : int(m_nodes.size());
}

int TWordListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString TWordListModel::countText(const Node &node) const
{
    // A count of 3 in 40 words gives "3 (7.50 %)"; a total of zero gives 0.00 instead of a
    // division by zero.
    const double percentage = m_totalWords > 0 ? double(node.count) / m_totalWords * 100.0 : 0.0;
    return QStringLiteral("%1 (%2 %)").arg(node.count).arg(percentage, 0, 'f', 2);
}

QVariant TWordListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_nodes.size()))
        return {};
    const Node &node = m_nodes[index.row()];
    if (role == Qt::ForegroundRole && index.column() == WordColumn) {
        // Misspelled is tested first, so a word that is also common shows in blue.
        if (node.misspelled)
            return QColor(Qt::blue);
        if (node.common)
            return QColor(Qt::red);
        return {};
    }
    if (role == Qt::TextAlignmentRole && index.column() != WordColumn)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case WordColumn:
        return node.word;
    case CountColumn:
        return countText(node);
    case WordLengthColumn:
        return QString::number(node.length);
    default:
        return QString::number(node.syllables);
    }
}

QVariant TWordListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // The titles stand in the order of the Column enum, which indexes them.
    static const char *const titles[] = { "Word", "Count", "Word Length", "Syllables" };
    return section >= 0 && section < ColumnCount ? QString::fromLatin1(titles[section]) : QVariant();
}
