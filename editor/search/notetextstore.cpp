// TNoteTextStore: blocks of kept texts.
#include "editor/search/notetextstore.h"

#include "platform/memory/largeblock.h"

#include <cstring>
#include <memory>

namespace {

// The size of a large page; texts of more than a quarter of it get a block of their own.
constexpr qsizetype BlockSize = qsizetype(TLargeBlock::HugePageBytes);
constexpr qsizetype LargestShared = BlockSize / 4;

} // namespace

// A shared block comes in large pages; a text too long to share gets a plain allocation of its own size.
struct TNoteTextStore::Block
{
    explicit Block(qsizetype size)
        : size(size)
    {
        if (size == BlockSize) {
            shared = TLargeBlock(size_t(size));
            data = reinterpret_cast<char *>(shared.data());
        } else {
            own = std::make_unique_for_overwrite<char[]>(size_t(size));
            data = own.get();
        }
    }

    TLargeBlock shared;
    std::unique_ptr<char[]> own;
    char *data = nullptr;
    qsizetype size = 0;
};

std::shared_ptr<TNoteTextStore::Block> TNoteTextStore::newBlock(qsizetype size)
{
    return std::make_shared<Block>(size);
}

TNoteText TNoteTextStore::keep(QStringView text)
{
    const bool latin1 = TNoteText::fitsLatin1(text);
    const qsizetype bytes = latin1 ? text.size() : text.size() * 2;
    if (bytes == 0)
        return TNoteText();
    std::shared_ptr<Block> block;
    qsizetype offset = 0;
    if (bytes > LargestShared) {
        block = newBlock(bytes);
    } else {
        m_used = (m_used + 1) & ~qsizetype(1); // UTF-16 starts on a unit
        if (!m_block || m_used + bytes > m_block->size) {
            m_block = newBlock(BlockSize);
            m_used = 0;
        }
        block = m_block;
        offset = m_used;
        m_used += bytes;
    }
    char *data = block->data + offset;
    if (latin1)
        TNoteText::narrow(text, data);
    else
        std::memcpy(data, text.data(), size_t(bytes));
    m_keptBytes += bytes;
    return TNoteText(std::move(block), data, text.size(), latin1);
}
