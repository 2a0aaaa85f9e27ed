// BlockNames: numbering block names within one document.
#include "pagecontent/drawing/blocknames.h"

#include "pagecontent/drawing/block.h"

namespace drawing::BlockNames {

namespace {
// Finds a name by trial: freeIn builds numbered candidates and taken checks each against a
// recursive walk of the block tree, so one search can walk the tree up to 1000 times.
constexpr int NumberedNameLimit = 1000;
}

QString firstOf(const QString &componentName)
{
    return componentName + QLatin1Char('1');
}

bool taken(const Block &root, const QString &blockName, const Block *except)
{
    // Only the excepted block itself is skipped, so its present name counts as free for it; its
    // children are still searched.
    if (&root != except && root.blockName().compare(blockName, Qt::CaseInsensitive) == 0)
        return true;
    for (int index = 0; index < root.childCount(); ++index)
        if (taken(*root.child(index), blockName, except))
            return true;
    return false;
}

QString freeIn(const Block &root, const QString &componentName, const Block *except)
{
    for (int number = 1; number <= NumberedNameLimit; ++number) {
        const QString candidate = componentName + QString::number(number);
        if (!taken(root, candidate, except))
            return candidate;
    }
    return componentName;
}

} // namespace drawing::BlockNames
