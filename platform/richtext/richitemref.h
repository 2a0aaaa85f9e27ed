// RichItemRef: an item of a rich document named by its list (the top level or a cell) and its index there.
#pragma once

class RichItemList;

struct RichItemRef
{
    const RichItemList *list = nullptr;
    int index = -1;
    bool isValid() const { return list && index >= 0; }
};
