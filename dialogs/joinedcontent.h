// TJoinedContent: items of the outline joined as TItemJoin joins them, given piece by piece without a document.
#pragma once

#include "dialogs/itemjoin.h"
#include "platform/richtext/richitemsource.h"
#include "platform/richtext/richplacement.h"

#include <memory>

// One piece per joined item (its separator, title and content), each read only when its turn comes, so that a
// writer going piece by piece holds one item's content at a time. The items are those of a joined document; a
// note only the document can place is loaded into a small document of its own. Not for printing (drawings) or
// a join of the selected text.
class TJoinedContent : public RichItemSource
{
public:
    // anchorItems: each item starts with the anchor ItemAnchor names (a page whose links point inside it).
    TJoinedContent(const TOutlineDocument &document, TJoinRequest request, bool anchorItems = false);

    const RVStyle &sheet() const override { return m_sheet; }
    // Joins once without writing for the styles of every item.
    RVStyle wholeSheet() const override;
    void forEachPiece(const std::function<void(const RichContentItems &items)> &write) const override;
    QString markerText(const RichObjectPtr &marker) const override;
    // Those of the joined document: the last background picture and page colour of a note given so far.
    RichBackground background() const override { return m_background; }
    RichPage page() const override { return m_page; }

    // The anchor each joined item starts with, which links to the item inside the joined file point to.
    static QString ItemAnchor(int32_t id);

private:
    void join(RichPlacement &placement, const std::function<void(const RichContentItems &items)> &write) const;
    RichContentItems contentOf(const TOutlineItem &item, RichPlacement &placement) const;
    static void anchor(RichContentItems &piece, const TOutlineItem &item);

    const TOutlineDocument &m_document;
    TJoinRequest m_request;
    bool m_anchorItems;
    mutable RVStyle m_sheet;
    mutable std::unique_ptr<RichPlacement> m_placement;
    mutable RichBackground m_background;
    mutable RichPage m_page;
};
