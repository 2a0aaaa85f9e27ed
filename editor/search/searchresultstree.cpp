// TSearchResultsTree: the result tree's typed search and its "Num" column's width limits.
#include "editor/search/searchresultstree.h"

#include "ui/incrementalmatch.h"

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
    if (search.isEmpty())
        return;
    const bool fresh = !m_typed.add(search);
    QList<QTreeWidgetItem *> rows;
    for (QTreeWidgetItemIterator row(this); *row; ++row)
        rows << *row;
    if (rows.isEmpty())
        return;
    // The same letter typed again steps on to the next row that begins with it.
    const bool stepOn = fresh || m_typed.oneLetterRepeated();
    const QString wanted = m_typed.oneLetterRepeated() ? QString(m_typed.text().back()) : m_typed.text();
    const qsizetype current = rows.indexOf(currentItem());
    const qsizetype start = current < 0 ? 0 : (stepOn ? current + 1 : current);
    for (qsizetype step = 0; step < rows.size(); ++step) {
        QTreeWidgetItem *row = rows[(start + step) % rows.size()];
        if (IncrementalMatch::matches(wanted, row->text(SearchedColumn))) {
            setCurrentItem(row);
            scrollToItem(row);
            return;
        }
    }
}
