// TNoteTextStore: blocks of kept texts.
#include "editor/search/notetextstore.h"

#include "platform/richtext/latin1text.h"

#include <cstring>
#include <memory>

namespace {

// Texts of more than a quarter of a shared block get a block of their own.
constexpr qsizetype LargestShared = qsizetype(TNoteTextStore::BlockBytes / 4);

} // namespace

// A shared block comes in large pages from the supply; a text too long to share gets a plain allocation of its own
// size.
struct TNoteTextStore::Block
{
    explicit Block(TLargeBlock large)
        : shared(std::move(large))
        , data(reinterpret_cast<char *>(shared.data()))
        , size(qsizetype(shared.size()))
    {
    }

    explicit Block(qsizetype size)
        : own(std::make_unique_for_overwrite<char[]>(size_t(size)))
        , data(own.get())
        , size(size)
    {
    }

    TLargeBlock shared;
    std::unique_ptr<char[]> own;
    char *data = nullptr;
    qsizetype size = 0;
};

char *TNoteTextStore::room(qsizetype bytes, std::shared_ptr<Block> &block)
{
    m_keptBytes += bytes;
    if (bytes > LargestShared) {
        block = std::make_shared<Block>(bytes);
        return block->data;
    }
    m_used = (m_used + 1) & ~qsizetype(1); // UTF-16 starts on a unit
    if (!m_block || m_used + bytes > m_block->size) {
        m_block = std::make_shared<Block>(m_supply.next());
        m_used = 0;
    }
    block = m_block;
    char *data = block->data + m_used;
    m_used += bytes;
    return data;
}

TNoteText TNoteTextStore::keep(QStringView text)
{
    const bool latin1 = Latin1Text::fits(text);
    const qsizetype bytes = latin1 ? text.size() : text.size() * 2;
    if (bytes == 0)
        return TNoteText();
    std::shared_ptr<Block> block;
    char *data = room(bytes, block);
    if (latin1)
        Latin1Text::narrow(text, data);
    else
        std::memcpy(data, text.data(), size_t(bytes));
    return TNoteText(std::move(block), data, text.size(), latin1);
}

TNoteText TNoteTextStore::keep(const TNoteText &text)
{
    if (text.isEmpty())
        return TNoteText();
    std::shared_ptr<Block> block;
    char *data = room(text.bytes(), block);
    std::memcpy(data, text.data(), size_t(text.bytes()));
    return TNoteText(std::move(block), data, text.size(), text.isLatin1());
}
