// RichPlacement: the items a document gives back for content put into it, worked out without the document.
#pragma once

#include "platform/richtext/richcontent.h"
#include "platform/richtext/richlistnumbering.h"

#include <QHash>
#include <QString>
#include <optional>

// Content goes in at the start of a new paragraph at the document's end, as a note is loaded into an empty editor
// or appended to joined notes: its first paragraph keeps that paragraph's style 0. What comes back is what the
// document's item list gives: runs of one style and tag merged, empty runs gone, a checkpoint on the item after
// it, a table's cells row by row, list markers numbered on from the earlier ones.
class RichPlacement
{
public:
    // sheet: the receiving document's style sheet; it takes the content's styles as the document's would.
    explicit RichPlacement(RVStyle &sheet);

    // The content's items; nothing, with the sheet and the list counts left as they were, where only the
    // document can tell (merged or missing cells, tables in cells, text that breaks into paragraphs ...).
    std::optional<RichContentItems> place(const RichContent &content);
    // Items that use the sheet's own styles (a title, a divider line, a picture), placed as above.
    std::optional<RichContentItems> placeInSheet(const RichContentItems &items);
    // The content put in by a document loaded with the sheet, which takes the document's sheet after it.
    RichContentItems placeThroughDocument(const RichContent &content);
    // One empty paragraph.
    RichContentItems emptyParagraph();

    // The receiving document's sheet as it is now.
    const RVStyle &sheet() const { return m_sheet; }
    // The text of a list marker placed since the markers were last forgotten.
    QString markerText(const RichObjectPtr &marker) const { return m_markers.value(marker.get()); }
    // Drops the marker texts of the items placed so far (their numbers still count).
    void forgetMarkers() { m_markers.clear(); }

private:
    void numberMarkers(const RichContentItems &items);

    RVStyle &m_sheet;
    RichListCounter m_lists;
    QHash<const RichObject *, QString> m_markers;
};
