// The document: its outline root and look-ups over the outline.
#include "outlinedocument.h"

// Owns the outline through a root on the heap and answers look-ups by walking everything below it.
// Moving a document therefore keeps its nodes' addresses, but leaves the source without a root, so
// it must not be walked afterwards.
TOutlineDocument::TOutlineDocument()
    : m_root(std::make_unique<TOutlineNode>())
{
}

TOutlineDocument::TOutlineDocument(TOutlineDocument &&) noexcept = default;
TOutlineDocument &TOutlineDocument::operator=(TOutlineDocument &&) noexcept = default;
TOutlineDocument::~TOutlineDocument() = default;

TOutlineNode *TOutlineDocument::findItemById(int32_t id)
{
    TOutlineNode *found = nullptr;
    m_root->forEachDescendant([&](TOutlineNode &node, int32_t) {
        if (node.item.Id == id)
            found = &node;
    });
    return found;
}

qsizetype TOutlineDocument::itemCount() const
{
    qsizetype count = 0;
    m_root->forEachDescendant([&](const TOutlineNode &, int32_t) { ++count; });
    return count;
}
