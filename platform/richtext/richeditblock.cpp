// RichEditBlock: one undo step around a group of edits.
#include "platform/richtext/richeditblock.h"

#include <QTextDocument>

RichEditBlock::RichEditBlock(QTextDocument &document)
    : m_cursor(&document)
{
    m_cursor.beginEditBlock();
}

RichEditBlock::~RichEditBlock()
{
    m_cursor.endEditBlock();
}

void RichEditBlock::startNextStep()
{
    m_cursor.endEditBlock();
    m_cursor.beginEditBlock();
}
