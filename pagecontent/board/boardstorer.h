// BoardStorer: writes what changed on a notebook's board back into the notebook's and its children's records.
#pragma once

#include <QFont>
#include <functional>

class MindscapeModel;
class TOutlineNode;
struct TOutlineItem;

struct BoardStoreOptions
{
    // The outline's font: a card whose title font is the one its item derives from it keeps the item's font fields.
    QFont treeFont;
    // The item a card shows, by the card's id; nullptr when the item is gone.
    std::function<TOutlineItem *(int32_t id)> findItem;
    // The background colour or picture was changed on the board since it was filled.
    bool pictureChanged = false;
};

namespace BoardStorer {

// The counterpart of BoardFiller::fill, free of widgets. A record changes only where the board differs from what
// showing the record made of it: a title font the item derived stays unwritten (its FontSize 0 keeps following
// the outline), a preview is written only for a picture replaced on the board, and a protected card whose content
// was not shown keeps the item's comments and preview.
void store(const MindscapeModel &board, TOutlineItem &notebook, const BoardStoreOptions &options);

} // namespace BoardStorer
