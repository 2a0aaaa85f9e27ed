// RichExportSource: what the RTF and HTML writers read of a document: its items, marker texts and object pictures.
#pragma once

#include "platform/richtext/richcontent.h"

#include <QHash>
#include <QImage>
#include <functional>
#include <optional>

class RichDocument;

class RichExportSource
{
public:
    explicit RichExportSource(const RichDocument &document);

    // The whole content, taken from the document when first asked for.
    const RichContent &content() const;
    const RVStyle &sheet() const;
    // The top-level items in pieces of whole paragraphs (a table is a paragraph), in order, each taken from the
    // document only when its turn comes: a writer that goes piece by piece never holds a copy of the whole content.
    void forEachPiece(const std::function<void(const RichContentItems &items)> &write) const;
    // The numbered text of a list marker item ("1.", "b)", a bullet).
    QString markerText(const RichObjectPtr &marker) const { return m_markers.value(marker.get()); }
    // An object as a picture: a picture's own image, a bullet's or hotspot's image-list picture, a control painted
    // at its size; a null image for anything else.
    QImage objectImage(const RichObject &object) const;
    // The image as PNG file bytes.
    static QByteArray pngBytes(const QImage &image);
    // The index after the paragraph (or table) that starts at begin.
    static size_t paragraphEnd(const RichContentItems &items, size_t begin);
    // Whether the item is a hyperlink: a jump-style text, a hot picture or a hotspot, with a target.
    bool isLink(const RichContentItem &item) const;

private:
    const RichDocument &m_document;
    mutable std::optional<RichContent> m_content;
    QHash<const RichObject *, QString> m_markers;
};
