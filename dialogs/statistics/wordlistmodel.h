// TWordListModel: the "Word List" page's rows: the counted words, filtered and sorted.
#pragma once

#include "dialogs/statistics/commonwords.h"
#include "dialogs/statistics/wordtable.h"

#include <QAbstractTableModel>
#include <QModelIndexList>
#include <vector>

class TWordListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { WordColumn, CountColumn, WordLengthColumn, SyllablesColumn, ColumnCount };

    struct Filter
    {
        bool hideCommonWords = false;
        bool hideMisspelled = false;
        bool hideSingleSyllables = false;
    };

    explicit TWordListModel(QObject *parent = nullptr);

    // Takes the counted words (the total gives the percentages) and the common list, then rebuilds.
    void setWords(const TWordTable &table, int totalWords, TCommonWords commonWords);
    void setFilter(const Filter &filter);
    const Filter &filter() const { return m_filter; }

    // A click on a column header: the same column again reverses the direction, another sorts ascending.
    void headerClicked(int column);
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }
    void sort(int column, Qt::SortOrder order) override;

    // The words of the given rows, in list order, joined by the separator; empty without rows.
    QString wordsOf(const QModelIndexList &rows, const QString &separator) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    struct Node
    {
        QString word;
        int count;
        int length;
        int syllables;
        bool misspelled;
        bool common;
    };

    void rebuild();
    bool hidden(const Node &node) const;
    void sortNodes();
    QString countText(const Node &node) const;

    std::vector<Node> m_allNodes;
    std::vector<Node> m_nodes;
    int m_totalWords = 0;
    Filter m_filter;
    int m_sortColumn = CountColumn;
    Qt::SortOrder m_sortOrder = Qt::DescendingOrder;
};
