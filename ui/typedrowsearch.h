// FindTypedRow: the row of a tree that the letters typed on it lead to.
#pragma once

#include <QString>

class QTreeWidget;
class QTreeWidgetItem;
class TypedLetters;

// Adds the letters to what was typed and returns the first row, in tree order and folded rows included, whose text in
// the column matches, starting at the current row (after it when the typing starts anew or repeats one letter);
// null when none matches.
QTreeWidgetItem *FindTypedRow(QTreeWidget &tree, TypedLetters &typed, const QString &letters, int column);
