// TNoteAnchors: the anchors of a note: its named checkpoints, found, listed, added, renamed and removed.
#pragma once

#include "platform/richtext/richitemref.h"

#include <QString>
#include <optional>
#include <vector>

class RichDocument;
class RichItemList;

// One row of the anchors list: the item carrying the checkpoint (its number in the document or the table cell
// that holds it) and the checkpoint's name.
struct AnchorRow
{
    uint8_t kind = 1;
    int32_t itemNo = 0;
    QString name;
    bool operator==(const AnchorRow &other) const = default;
};

// Model code on the note's rich-text document; the note page scrolls to what it finds. Anchors are searched in
// document order, a table's cells row by row and left to right after the table item, and names compare exactly.
class TNoteAnchors
{
public:
    // Anchors made by the insert command are called this followed by a number.
    static inline const QString NamePrefix = QStringLiteral("Anchor_");
    // The longest name a row of the anchors list holds.
    static constexpr int MaxRowName = 255;

    enum class InsertResult { Inserted, AlreadyThere, Refused };

    explicit TNoteAnchors(RichDocument &document);

    // Every anchor of the note in document order.
    std::vector<AnchorRow> CollectAnchors() const;
    // The items carrying an anchor, in document order.
    std::vector<RichItemRef> anchorItems() const;
    // The item carrying the first anchor named so; nothing when the note has none.
    std::optional<RichItemRef> findAnchor(const QString &name) const;
    // Gives the first checkpoint named oldName the new name, keeping its raise-event flag and storing its tag again
    // through AnchorTag. False when there is none.
    bool RenameAnchor(const QString &oldName, const QString &newName);
    // Removes the checkpoint named so that belongs to the last item carrying one (the cells of a table counting
    // as part of the table item). False when there is none.
    bool RemoveAnchor(const QString &name);
    // Places the anchor "Anchor_<n>" (tag: n), n being the number of anchors plus 1, at a document position: the
    // text there is split so that the anchor marks that very place.
    InsertResult insertAnchor(int position);

    // The tag stored for a tag text: none for an empty text or "0", otherwise the text with its blanks turned
    // into "_".
    static QString AnchorTag(const QString &text);
    // A name typed for an anchor: blanks become "_"; nothing when it is empty after trimming.
    static std::optional<QString> typedName(const QString &text);

private:
    std::optional<RichItemRef> itemAtPosition(int position) const;

    RichDocument &m_document;
};
