// RichPlacedContent: read content as a document loaded with it gives its items, for the writers.
#pragma once

#include "platform/richtext/richitemsource.h"
#include "platform/richtext/richplacement.h"

#include <memory>

class RichPlacedContent : public RichItemSource
{
public:
    // The content as an empty document takes it; nothing where only the document can tell.
    static std::unique_ptr<RichPlacedContent> place(const RichContent &content);
    RichPlacedContent(const RichPlacedContent &) = delete;
    RichPlacedContent &operator=(const RichPlacedContent &) = delete;

    const RVStyle &sheet() const override { return m_sheet; }
    void forEachPiece(const std::function<void(const RichContentItems &items)> &write) const override;
    QString markerText(const RichObjectPtr &marker) const override { return m_placement.markerText(marker); }

private:
    RichPlacedContent();

    RVStyle m_sheet;
    RichPlacement m_placement;
    RichContentItems m_items;
};
