// TContentsTree: the reader's contents tree, whose typed letters find an item by its name.
#pragma once

#include "ui/zarnscrollablecontrol.h"

#include "ui/typedletters.h"

class TContentsTree : public TzarnScrollableControl
{
    Q_OBJECT

public:
    explicit TContentsTree(QWidget *parent = nullptr);

    // Letters typed in quick succession make one text; the next shown row after the focused one (wrapping
    // round) whose name agrees with it over the shorter of the two lengths, without case, becomes the focused
    // row. A longer text first tries the row found so far.
    void keyboardSearch(const QString &search) override;

private:
    QModelIndex rowAfter(const QModelIndex &index) const;

    TypedLetters m_typed;
};
