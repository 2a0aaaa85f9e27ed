// BlockNames: the block names of a drawing, which no two blocks of one document share.
#pragma once

#include <QString>

namespace drawing {

class Block;

namespace BlockNames {

// The block name of a block made with a new component name: that name numbered 1. A new component name carries a
// new GUID, so no block of any document holds the numbered name.
QString firstOf(const QString &componentName);
// Whether a block of the document under root other than except holds the block name (in any letter case).
bool taken(const Block &root, const QString &blockName, const Block *except);
// A block name for except that no other block of the document holds: the first of name+"1" ... name+"1000" that is
// free there, or the name itself when all are taken.
QString freeIn(const Block &root, const QString &componentName, const Block *except);

} // namespace BlockNames

} // namespace drawing
