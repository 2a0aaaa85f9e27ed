// HeaderColumns: the widths, positions and visibility of a tree's columns as the window's settings keep them.
#pragma once

#include "editor/window/columnsettings.h"

#include <vector>

class QHeaderView;

namespace HeaderColumns {

// Every column of the header with its current values.
std::vector<TColumnSettings> capture(const QHeaderView &header);
// Each stored value of a column applies; a column without one stays as it is.
void apply(QHeaderView &header, const std::vector<TColumnSettings> &columns);

} // namespace HeaderColumns
