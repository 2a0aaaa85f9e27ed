// RichItemSource: what the HTML, RTF and RVF writers read: items piece by piece, their sheet, marker texts, pictures.
#pragma once

#include "platform/richtext/richcontent.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <functional>

// Items as a rich document gives them: runs of one style merged, every paragraph's items after its start, a
// checkpoint on the item after it.
class RichItemSource
{
public:
    virtual ~RichItemSource() = default;

    // The styles of the items given so far (all of them once the pieces are given).
    virtual const RVStyle &sheet() const = 0;
    // The styles of every item, before the first piece is given.
    virtual RVStyle wholeSheet() const { return sheet(); }
    // The top-level items in pieces of whole paragraphs (a table is a paragraph), in order.
    virtual void forEachPiece(const std::function<void(const RichContentItems &items)> &write) const = 0;
    // The numbered text of a list marker item of the piece being written ("1.", "b)", a bullet).
    virtual QString markerText(const RichObjectPtr &marker) const = 0;
    // The background picture and the page the items are shown on (once the pieces are given); none and a plain page
    // unless the source has them.
    virtual RichBackground background() const { return RichBackground(); }
    virtual RichPage page() const { return RichPage(); }

    // An object as a picture: a picture's own image, a bullet's or hotspot's image-list picture, a control painted
    // at its size; a null image for anything else.
    QImage objectImage(const RichObject &object) const;
    // Whether the item is a hyperlink: a jump-style text (with a target, or its own text as the target), a hot
    // picture or a hotspot with a target.
    bool isLink(const RichContentItem &item) const;

    // The image as PNG file bytes.
    static QByteArray pngBytes(const QImage &image);
    // The index after the paragraph (or table) that starts at begin.
    static size_t paragraphEnd(const RichContentItems &items, size_t begin);

private:
    // A bullet's or hotspot's picture from the program-wide image lists.
    static QImage imageListPicture(const QString &listName, int index);
};
