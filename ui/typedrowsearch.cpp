// FindTypedRow: the row of a tree that the letters typed on it lead to.
#include "ui/typedrowsearch.h"

#include "ui/incrementalmatch.h"
#include "ui/typedletters.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

QTreeWidgetItem *FindTypedRow(QTreeWidget &tree, TypedLetters &typed, const QString &letters, int column)
{
    if (letters.isEmpty())
        return nullptr;
    const bool fresh = !typed.add(letters);
    QList<QTreeWidgetItem *> rows;
    for (QTreeWidgetItemIterator row(&tree); *row; ++row)
        rows << *row;
    if (rows.isEmpty())
        return nullptr;
    // The same letter typed again steps on to the next row that begins with it.
    const bool stepOn = fresh || typed.oneLetterRepeated();
    const QString wanted = typed.oneLetterRepeated() ? QString(typed.text().back()) : typed.text();
    const qsizetype current = rows.indexOf(tree.currentItem());
    const qsizetype start = current < 0 ? 0 : (stepOn ? current + 1 : current);
    for (qsizetype step = 0; step < rows.size(); ++step) {
        QTreeWidgetItem *row = rows[(start + step) % rows.size()];
        if (IncrementalMatch::matches(wanted, row->text(column)))
            return row;
    }
    return nullptr;
}
