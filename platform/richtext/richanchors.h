// FindRichAnchor: the item of a rich document that carries an anchor (checkpoint) of a given name.
#pragma once

#include "platform/richtext/richitemref.h"

#include <QString>
#include <optional>

class RichDocument;

// The item carrying the first anchor named exactly so, in document order with table cells searched in place;
// nothing when there is none.
std::optional<RichItemRef> FindRichAnchor(const RichDocument &document, const QString &name);
