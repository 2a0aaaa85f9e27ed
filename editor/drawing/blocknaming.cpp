// BlockNaming: naming a newly added block and the blocks inside it.
#include "editor/drawing/blocknaming.h"

#include "core/utils/texttools.h"
#include "pagecontent/drawing/block.h"
#include "pagecontent/drawing/textblock.h"

using drawing::Block;

namespace {

void giveName(Block &block, const QString &letter)
{
    const QString name = AppendGuidChars(letter);
    block.setName(name);
    block.setBlockName(name);
}

// The block's own text block, when its first child is one.
Block *ownTextBlock(Block &block)
{
    Block *text = block.childCount() > 0 ? block.child(0) : nullptr;
    return dynamic_cast<drawing::TextBlock *>(text) ? text : nullptr;
}

void nameBlockAndText(Block &block, const QString &letter)
{
    giveName(block, letter);
    Block *text = ownTextBlock(block);
    if (text)
        giveName(*text, QStringLiteral("T"));
    for (int index = 0; index < block.childCount(); ++index) {
        if (block.child(index) != text)
            nameBlockAndText(*block.child(index), QStringLiteral("C"));
    }
}

} // namespace

void BlockNaming::nameNewBlock(Block &block)
{
    nameBlockAndText(block, QStringLiteral("B"));
}
