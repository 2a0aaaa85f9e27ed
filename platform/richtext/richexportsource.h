// RichExportSource: what the RTF and HTML writers read of a document: its items, marker texts and object pictures.
#pragma once

#include "platform/richtext/richitemsource.h"

#include <QHash>
#include <optional>

class RichDocument;

class RichExportSource : public RichItemSource
{
public:
    explicit RichExportSource(const RichDocument &document);

    // The whole content, taken from the document when first asked for.
    const RichContent &content() const;
    const RVStyle &sheet() const override;
    // Each piece is taken from the document only when its turn comes: a writer that goes piece by piece never
    // holds a copy of the whole content.
    void forEachPiece(const std::function<void(const RichContentItems &items)> &write) const override;
    QString markerText(const RichObjectPtr &marker) const override { return m_markers.value(marker.get()); }
    RichBackground background() const override;
    RichPage page() const override;

private:
    const RichDocument &m_document;
    mutable std::optional<RichContent> m_content;
    QHash<const RichObject *, QString> m_markers;
};
