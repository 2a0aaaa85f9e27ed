// LoadPngIcons: filling one of the reader's PNG image lists from the program's pictures.
#include "reader/controls/loadpngicons.h"

#include "ui/namedicons.h"

void LoadPngIcons(TZarnPngImageList &list, const QString &prefix, int lastIndex)
{
    for (int index = 0; index <= lastIndex; ++index)
        addNamedIcon(list, prefix + QStringLiteral("%1").arg(index, 4, 10, QLatin1Char('0')));
}
