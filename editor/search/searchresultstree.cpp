// TSearchResultsTree: the result tree's typed search and its "Num" column's width limits.
#include "editor/search/searchresultstree.h"

#include "ui/typedrowsearch.h"

#include <QApplication>
#include <QHeaderView>
#include <QTreeWidgetItemIterator>

#include <algorithm>

TSearchResultsTree::TSearchResultsTree(QWidget *parent)
    : QTreeWidget(parent)
    , m_typed(QApplication::keyboardInputInterval())
{
    // The header's own lower limit must not keep "Num" wider than its limit.
    header()->setMinimumSectionSize(std::min(header()->minimumSectionSize(), NumMinWidth));
    connect(header(), &QHeaderView::sectionResized, this,
        [this](int column, int, int newSize) { keepNumWidth(column, newSize); });
}

void TSearchResultsTree::keepNumWidth(int column, int newSize)
{
    if (column != NumColumn)
        return;
    const int kept = std::clamp(newSize, NumMinWidth, NumMaxWidth);
    if (kept != newSize)
        header()->resizeSection(NumColumn, kept);
}

void TSearchResultsTree::keyboardSearch(const QString &search)
{
    if (QTreeWidgetItem *row = FindTypedRow(*this, m_typed, search, SearchedColumn)) {
        setCurrentItem(row);
        scrollToItem(row);
    }
}
