// BlockNaming: the names a block gets when the user adds it to a drawing: a letter and the digits of a new GUID.
#pragma once

namespace drawing {
class Block;
}

namespace BlockNaming {

// The block is named "B..." (component name and block name), its text block "T...", every block inside it "C..."
// with its own text block "T...", at every depth.
void nameNewBlock(drawing::Block &block);

} // namespace BlockNaming
