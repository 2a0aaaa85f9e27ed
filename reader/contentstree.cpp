// The reader's contents tree and its incremental search.
#include "reader/contentstree.h"

#include "ui/incrementalmatch.h"

#include <QApplication>

// Finds rows by typed letters, going through the shown rows from a start row and round past the
// end. TypedLetters joins the letters, with the application's keyboard interval as its limit, and
// rowAfter supplies the next row.
TContentsTree::TContentsTree(QWidget *parent)
    : TzarnScrollableControl(parent)
    , m_typed(QApplication::keyboardInputInterval())
{
}

// Needs a model with at least one row, which keyboardSearch checks first.
QModelIndex TContentsTree::rowAfter(const QModelIndex &index) const
{
    const QModelIndex below = indexBelow(index);
    return below.isValid() ? below : model()->index(0, 0);
}

void TContentsTree::keyboardSearch(const QString &search)
{
    if (!model() || model()->rowCount() == 0)
        return;
    const bool continuing = m_typed.add(search);
    if (m_typed.text().isEmpty())
        return;
    const QModelIndex current = currentIndex();
    // With Alpha focused above Beta and Bravo, "b" starts after Alpha and finds Beta; a quick "r"
    // makes "br", tries Beta again and goes on to Bravo.
    const QModelIndex start = !current.isValid() ? model()->index(0, 0) : continuing ? current : rowAfter(current);
    QModelIndex row = start;
    do {
        if (IncrementalMatch::matches(m_typed.text(), row.data(Qt::DisplayRole).toString())) {
            if (row != current)
                selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect);
            scrollTo(row);
            return;
        }
        row = rowAfter(row);
    } while (row.isValid() && row != start);
}
