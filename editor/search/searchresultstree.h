// TSearchResultsTree: the Search panel's result tree, whose typed search reaches every row and whose "Num" column
// stays within its width limits.
#pragma once

#include "ui/typedletters.h"

#include <QTreeWidget>

class TSearchResultsTree : public QTreeWidget
{
    Q_OBJECT

public:
    // The column typed letters are matched against: the item names and excerpts.
    static constexpr int SearchedColumn = 1;
    // The "Num" column and the widths it may take.
    static constexpr int NumColumn = 0;
    static constexpr int NumMinWidth = 30;
    static constexpr int NumMaxWidth = 100;

    explicit TSearchResultsTree(QWidget *parent = nullptr);

    // Focuses the next row, in tree order and below folded rows too (which then open), whose name or excerpt
    // begins with the letters typed so far, without regard to case.
    void keyboardSearch(const QString &search) override;

private:
    void keepNumWidth(int column, int newSize);

    TypedLetters m_typed;
};
