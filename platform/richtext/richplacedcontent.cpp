// RichPlacedContent: the placed items given to the writer in one piece.
#include "platform/richtext/richplacedcontent.h"

// Runs content once through a placement that starts from a default-constructed sheet, then hands
// the stored items to the writer as a single piece; the placement stays, since it holds the marker
// texts.
RichPlacedContent::RichPlacedContent()
    : m_placement(m_sheet)
{
}

std::unique_ptr<RichPlacedContent> RichPlacedContent::place(const RichContent &content)
{
    std::unique_ptr<RichPlacedContent> placed(new RichPlacedContent());
    std::optional<RichContentItems> items = placed->m_placement.place(content);
    if (!items)
        return nullptr;
    placed->m_items = std::move(*items);
    return placed;
}

void RichPlacedContent::forEachPiece(const std::function<void(const RichContentItems &items)> &write) const
{
    write(m_items);
}
