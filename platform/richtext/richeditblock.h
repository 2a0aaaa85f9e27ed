// RichEditBlock: a scope that makes every edit of a document inside it one undo step.
#pragma once

#include <QTextCursor>

class QTextDocument;

// Edits made while the scope lives, through any cursor or editor command, join one undo step; the step closes when
// the scope ends, also when an exception leaves it.
class RichEditBlock
{
public:
    explicit RichEditBlock(QTextDocument &document);
    ~RichEditBlock();

    // Closes the step made so far and opens the next: the edits before and after can be undone apart.
    void startNextStep();
    RichEditBlock(const RichEditBlock &) = delete;
    RichEditBlock &operator=(const RichEditBlock &) = delete;

private:
    QTextCursor m_cursor;
};
