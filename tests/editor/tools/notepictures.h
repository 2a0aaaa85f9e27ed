// The pictures a note holds, in the order they stand.
#pragma once

#include "platform/richtext/richdocument.h"
#include "platform/richtext/richobject.h"

#include <vector>

// Walks the document forward and copies out each item of kind Picture, so the last element is the
// picture nearest the note's end.
inline std::vector<RichPicture> picturesIn(const RichDocument &document)
{
    std::vector<RichPicture> pictures;
    document.walk(RichWalkDirection::Forward, [&pictures](const RichItemPosition &position) {
        // The kind is tested first, so the object is read for its picture on picture items alone.
        if (position.list->kind(position.index) == RichItemKind::Picture)
            pictures.push_back(position.list->object(position.index)->picture);
        return true;
    });
    return pictures;
}
