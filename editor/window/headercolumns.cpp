// A tree's columns to and from the window's settings.
#include "editor/window/headercolumns.h"

#include <QHeaderView>
#include <algorithm>

namespace HeaderColumns {

// Converts between a header and a list indexed by logical column, so an entry still belongs to its
// column after the user has dragged it elsewhere.
std::vector<TColumnSettings> capture(const QHeaderView &header)
{
    std::vector<TColumnSettings> columns(size_t(header.count()));
    for (int column = 0; column < header.count(); ++column)
        columns[size_t(column)]
            = { header.sectionSize(column), header.visualIndex(column), !header.isSectionHidden(column) };
    return columns;
}

void apply(QHeaderView &header, const std::vector<TColumnSettings> &columns)
{
    // The shorter side sets the limit: with five stored columns and a header of three, the last
    // two entries are ignored.
    for (int column = 0; column < std::min(int(columns.size()), header.count()); ++column) {
        const TColumnSettings &stored = columns[size_t(column)];
        // A negative stored width is applied as 0.
        if (stored.width)
            header.resizeSection(column, std::max(*stored.width, 0));
        if (stored.position && *stored.position >= 0 && *stored.position < header.count())
            header.moveSection(header.visualIndex(column), *stored.position);
        if (stored.visible)
            header.setSectionHidden(column, !*stored.visible);
    }
}

} // namespace HeaderColumns
