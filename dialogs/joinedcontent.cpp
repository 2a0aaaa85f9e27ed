// TJoinedContent: separators, titles, notes, images, paintings and drawings placed one joined item after another.
#include "dialogs/joinedcontent.h"

#include "document/outlinedocument.h"

namespace {

void append(RichContentItems &piece, RichContentItems items)
{
    std::move(items.begin(), items.end(), std::back_inserter(piece));
}

// Items of the sheet's own styles, placed without a document where it can be.
RichContentItems placedInSheet(RichPlacement &placement, const RichContentItems &items)
{
    // The quick way may decline, and then the items go through a document, wrapped with the
    // placement's own sheet so that their styles keep their meaning.
    if (std::optional<RichContentItems> placed = placement.placeInSheet(items))
        return std::move(*placed);
    RichContent content;
    content.sheet = placement.sheet();
    content.items = items;
    return placement.placeThroughDocument(content);
}

} // namespace

TJoinedContent::TJoinedContent(const TOutlineDocument &document, TJoinRequest request, bool anchorItems)
    : m_document(document)
    , m_request(std::move(request))
    , m_anchorItems(anchorItems)
{
}

// Runs the whole join into a local sheet and drops the pieces, so each item's content is read here
// and again in forEachPiece. m_sheet is untouched, but join restarts the background and page.
RVStyle TJoinedContent::wholeSheet() const
{
    RVStyle sheet;
    RichPlacement placement(sheet);
    join(placement, [&placement](const RichContentItems &) { placement.forgetMarkers(); });
    return sheet;
}

void TJoinedContent::forEachPiece(const std::function<void(const RichContentItems &items)> &write) const
{
    // Sheet and placement start afresh on each run, so a second run does not build on styles left
    // by the first.
    m_sheet = RVStyle();
    m_placement = std::make_unique<RichPlacement>(m_sheet);
    join(*m_placement, [&](const RichContentItems &piece) {
        write(piece);
        // Markers are dropped only after write returns, so a writer should ask markerText for a
        // piece's markers inside its callback.
        m_placement->forgetMarkers();
    });
}

QString TJoinedContent::markerText(const RichObjectPtr &marker) const
{
    // Before the first forEachPiece there is no placement, and the text is empty.
    return m_placement ? m_placement->markerText(marker) : QString();
}

void TJoinedContent::join(
    RichPlacement &placement, const std::function<void(const RichContentItems &items)> &write) const
{
    m_background = RichBackground();
    m_page = RichPage();
    bool joinedAny = false;
    // Each candidate yields one piece, even a note that cannot be read: its separator and title
    // are then followed by an empty paragraph.
    for (const TOutlineNode *node : TItemJoin::Candidates(m_document, m_request)) {
        const TOutlineItem &item = node->item;
        RichContentItems piece;
        if (TItemJoin::IsTitled(item, m_request)) {
            for (const RichContentItem &separator : TItemJoin::SeparatorItems(m_request.separator))
                append(piece, placedInSheet(placement, { separator }));
            if (m_request.showTitles)
                append(piece, placedInSheet(placement, { TItemJoin::TitleItem(item) }));
        }
        append(piece, contentOf(item, placement));
        // Done once the piece is complete, so the anchor lands on its very first item, be that
        // separator, title or content.
        if (m_anchorItems)
            anchor(piece, item);
        write(piece);
        joinedAny = true;
    }
    // With nothing to join, write is still called once, with an empty paragraph.
    if (!joinedAny)
        write(placement.emptyParagraph());
}

QString TJoinedContent::ItemAnchor(int32_t id)
{
    return QStringLiteral("item%1").arg(id);
}

void TJoinedContent::anchor(RichContentItems &piece, const TOutlineItem &item)
{
    if (piece.empty())
        return;
    const RichCheckpoint checkpoint { ItemAnchor(item.Id), QString(), false };
    RichContentItem &first = piece.front();
    // An item holds one checkpoint, so the anchor goes straight on the first item only if that is
    // free and not a table. For id 17 the name is "item17".
    if (!first.checkpoint && first.kind != RichItemKind::Table) {
        first.checkpoint = checkpoint;
        return;
    }
    // The first item keeps its own anchor: an empty text item before it carries the item's.
    RichContentItem carrier;
    carrier.paraNo = first.paraNo;
    carrier.paraStart = true;
    carrier.checkpoint = checkpoint;
    // The carrier now opens the paragraph and the old first item continues it, avoiding an extra
    // line; a table keeps its own start. This must precede the insert, which invalidates the
    // reference.
    if (first.kind != RichItemKind::Table)
        first.paraStart = false;
    piece.insert(piece.begin(), std::move(carrier));
}

RichContentItems TJoinedContent::contentOf(const TOutlineItem &item, RichPlacement &placement) const
{
    switch (item.Kind) {
    case ItemKind::Note:
        if (const std::optional<RichContent> content = TItemJoin::ReadNote(item, placement.sheet())) {
            // Notes pass here in outline order, so background() and page() reflect the notes read
            // so far.
            TItemJoin::TakeNoteLook(*content, m_background, m_page);
            if (std::optional<RichContentItems> placed = placement.place(*content))
                return std::move(*placed);
            return placement.placeThroughDocument(*content);
        }
        break; // the paragraph made for it stays empty
    case ItemKind::Image:
    case ItemKind::Painting:
        return placedInSheet(placement, { TItemJoin::PictureItem(item) });
    case ItemKind::Drawing:
        return placedInSheet(placement, { TItemJoin::DrawingItem(item) });
    default:
        break;
    }
    return placement.emptyParagraph();
}
