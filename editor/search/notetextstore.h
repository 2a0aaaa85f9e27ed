// TNoteTextStore: the memory kept note texts live in, large blocks filled one text after another.
#pragma once

#include "editor/search/notetext.h"
#include "platform/memory/largeblocksupply.h"

#include <QStringView>
#include <memory>

// Keeping the texts of a large file asks the system for a few large blocks rather than one piece a note: new memory
// is costly where it is first touched, so a text is kept in one byte a character where it can be, and the blocks
// are asked to come in large pages. A block lives while any text in it is still handed out.
class TNoteTextStore
{
public:
    // The size of a shared block: a large page.
    static constexpr size_t BlockBytes = TLargeBlock::HugePageBytes;

    TNoteText keep(QStringView text);
    // A copy of text, kept as it comes (one byte a character or UTF-16).
    TNoteText keep(const TNoteText &text);
    // The bytes of every text kept so far, those no longer needed too.
    qsizetype keptBytes() const { return m_keptBytes; }

private:
    struct Block;
    // Room for bytes more, starting on a UTF-16 unit, and the block holding it.
    char *room(qsizetype bytes, std::shared_ptr<Block> &block);

    TLargeBlockSupply m_supply { BlockBytes };
    std::shared_ptr<Block> m_block;
    qsizetype m_used = 0;
    qsizetype m_keptBytes = 0;
};
