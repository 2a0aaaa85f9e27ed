// Routines for the programs' trees whose rows carry a 32-bit key (an item or folder id) in a model role.
#include "core/utils/treeroutines.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QItemSelectionModel>
#include <QStringList>
#include <QTreeView>
#include <functional>

namespace {

// Calls visit for every row below parent in tree order until it returns false; false when it was stopped.
bool walkRows(
    const QAbstractItemModel &model, const QModelIndex &parent, const std::function<bool(const QModelIndex &)> &visit)
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        // A row is visited before its children, and a false from any depth ends the loops of all
        // the levels above it.
        if (!visit(index) || !walkRows(model, index, visit))
            return false;
    }
    return true;
}

// The conversion flag matters for key 0: a row without a number in this role also converts to 0
// and would otherwise match.
bool hasKey(const QModelIndex &index, qint32 key, int keyRole)
{
    bool ok = false;
    const qint32 held = index.data(keyRole).toInt(&ok);
    return ok && held == key;
}

// The bars on both sides keep a search for "|3|" from matching inside "|13|". A value that is not
// a number comes out as "|0|".
QString keyText(const QModelIndex &index, int keyRole)
{
    return QStringLiteral("|%1|").arg(index.data(keyRole).toInt());
}

} // namespace

QModelIndex FindNodeByKey(const QAbstractItemModel &model, qint32 key, int keyRole)
{
    // -1 stands for no key, so the tree is not searched even if a row holds it.
    if (key == -1)
        return QModelIndex();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QModelIndex found;
    walkRows(model, QModelIndex(), [&](const QModelIndex &index) {
        if (hasKey(index, key, keyRole))
            found = index;
        // Returning false once a row is found stops the walk, which makes the first match in tree
        // order win.
        return !found.isValid();
    });
    QApplication::restoreOverrideCursor();
    return found;
}

bool SelectNodeByKey(QTreeView &view, qint32 key, int keyRole)
{
    if (!view.model())
        return false;
    const QModelIndex found = FindNodeByKey(*view.model(), key, keyRole);
    if (!found.isValid())
        return false;
    // A row under a collapsed parent is not laid out, so its ancestors are opened before the
    // scrolling.
    for (QModelIndex parent = found.parent(); parent.isValid(); parent = parent.parent())
        view.expand(parent);
    view.scrollTo(found, QAbstractItemView::PositionAtCenter);
    view.selectionModel()->setCurrentIndex(found, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    return true;
}

QString NodePathIds(const QModelIndex &index, int keyRole)
{
    QString path;
    // Climbs from the row to the root, prepending as it goes: key 5 under 3 gives "|5|", then
    // "|3||5|". Of a repeated key, the occurrence nearest the row is the one kept.
    for (QModelIndex node = index; node.isValid(); node = node.parent()) {
        const QString key = keyText(node, keyRole);
        if (!path.contains(key))
            path.prepend(key);
    }
    // Added only when no row on the way had key 0 itself.
    if (!path.contains(QStringLiteral("|0|")))
        path.prepend(QStringLiteral("|0|"));
    return path;
}

void ExpandNodesByPath(QTreeView &view, const QString &path, int keyRole)
{
    if (!view.model())
        return;
    QList<qint32> keys;
    // Neighbouring keys are separated by two bars, so the empty parts between them are skipped.
    // Parts that are not numbers, and negative ones, are ignored.
    for (const QString &part : path.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint32 key = part.toInt(&ok);
        if (ok && key >= 0)
            keys << key;
    }
    // Stops before the last key, the row the path leads to: "|0||3||5|" expands the rows of 0 and
    // 3. The whole tree is walked once per key.
    for (qsizetype position = 0; position + 1 < keys.size(); ++position) {
        walkRows(*view.model(), QModelIndex(), [&](const QModelIndex &index) {
            if (hasKey(index, keys.at(position), keyRole))
                view.expand(index);
            // Goes on after a match, since several rows may carry the same key.
            return true;
        });
    }
}

bool MoveNodeUpDown(QAbstractItemModel &model, const QModelIndex &index, bool up)
{
    if (!index.isValid())
        return false;
    const QModelIndex parent = index.parent();
    const int row = index.row();
    if (up)
        return row > 0 && model.moveRow(parent, row, parent, row - 1);
    // moveRow counts the destination before the row is taken out, so passing the next sibling
    // needs row + 2; row + 1 is the row's present place, which Qt's models refuse as a move.
    return row + 1 < model.rowCount(parent) && model.moveRow(parent, row, parent, row + 2);
}

bool IndentOutdentNode(QAbstractItemModel &model, const QModelIndex &index, bool indent)
{
    if (!index.isValid())
        return false;
    const QModelIndex parent = index.parent();
    if (indent) {
        if (index.row() == 0)
            return false;
        const QModelIndex previous = model.index(index.row() - 1, 0, parent);
        // The previous sibling's row count is the position after its last child.
        return model.moveRow(parent, index.row(), previous, model.rowCount(previous));
    }
    if (!parent.isValid())
        return false;
    // Inserts the row directly below its old parent, among the parent's siblings.
    return model.moveRow(parent, index.row(), parent.parent(), parent.row() + 1);
}

QModelIndex FindFirstUnselectedTopNode(const QItemSelectionModel &selection)
{
    const QAbstractItemModel *model = selection.model();
    if (!model || !selection.hasSelection())
        return QModelIndex();
    QModelIndex firstSelected;
    walkRows(*model, QModelIndex(), [&](const QModelIndex &index) {
        if (selection.isRowSelected(index.row(), index.parent()))
            firstSelected = index;
        // Ends the walk at the first selected row in tree order, at whatever depth it lies.
        return !firstSelected.isValid();
    });
    // Only top-level rows take the focus: a first selected row deeper down leaves the search to the last rows.
    if (firstSelected.isValid() && !firstSelected.parent().isValid()) {
        // Passes over the selected rows that follow: with rows 2 and 3 of five selected, row 4 is
        // returned.
        for (int row = firstSelected.row(); row < model->rowCount(); ++row) {
            if (!selection.isRowSelected(row, QModelIndex()))
                return model->index(row, 0);
        }
    }
    // Reached also when everything from the first selected row to the end is selected; the row
    // nearest the end is then taken.
    for (int row = model->rowCount() - 1; row >= 0; --row) {
        if (!selection.isRowSelected(row, QModelIndex()))
            return model->index(row, 0);
    }
    return QModelIndex();
}
