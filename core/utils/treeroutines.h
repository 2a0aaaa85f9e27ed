// Routines for the programs' trees whose rows carry a 32-bit key (an item or folder id) in a model role.
#pragma once

#include <QModelIndex>
#include <QString>

class QAbstractItemModel;
class QItemSelectionModel;
class QTreeView;

// The first row, in tree order, whose key equals key; invalid for -1 or when there is none.
QModelIndex FindNodeByKey(const QAbstractItemModel &model, qint32 key, int keyRole);
// The same search; a found row has its parents expanded and is scrolled to the middle, focused and selected.
bool SelectNodeByKey(QTreeView &view, qint32 key, int keyRole);
// The keys from the root down to the row, each between two "|", after "|0|": "|0||3||5|" for key 5 under 3. A
// key already in the path is not repeated.
QString NodePathIds(const QModelIndex &index, int keyRole);
// Expands the rows of each key of the path, except those of its last key.
void ExpandNodesByPath(QTreeView &view, const QString &path, int keyRole);
// Moves the row before its previous sibling (up) or after its next one; false when there is none or the model
// cannot move rows.
bool MoveNodeUpDown(QAbstractItemModel &model, const QModelIndex &index, bool up);
// Indent: the row becomes the last child of its previous sibling; outdent: it moves after its parent. False when
// that is not possible.
bool IndentOutdentNode(QAbstractItemModel &model, const QModelIndex &index, bool indent);
// The top-level row that takes the focus when the selected rows are deleted: the first unselected one from the
// first selected row on when that is a top-level row, else the last unselected top-level row; invalid when there
// is none.
QModelIndex FindFirstUnselectedTopNode(const QItemSelectionModel &selection);
