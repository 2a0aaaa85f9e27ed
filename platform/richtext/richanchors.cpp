// FindRichAnchor: the item of a rich document that carries an anchor of a given name.
#include "platform/richtext/richanchors.h"

#include "platform/richtext/richdocument.h"

std::optional<RichItemRef> FindRichAnchor(const RichDocument &document, const QString &name)
{
    std::optional<RichItemRef> found;
    document.walk(RichWalkDirection::Forward, [&](const RichItemPosition &at) {
        const auto checkpoint = at.list->checkpoint(at.index);
        if (checkpoint && checkpoint->name == name)
            found = RichItemRef { at.list, at.index };
        return !found;
    });
    return found;
}
