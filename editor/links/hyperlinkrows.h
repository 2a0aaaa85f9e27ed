// The rows of the Hyperlinks panel: the links of a note or a drawing in document order, what each row shows, and
// the note's n-th link that "Locate Hyperlink" selects.
#pragma once

#include "platform/richtext/richitemref.h"

#include <QString>

class RichDocument;
#include <functional>
#include <vector>

class TOutlineNode;
namespace drawing {
class Block;
}

struct THyperlinkRow
{
    QString target;
    int kind = 0; // LinkKindOf the target
};

// The item with an id, for rows of internal links; null when no item has it.
using TItemLookup = std::function<const TOutlineNode *(qint32 id)>;

// Every hyperlink text item of the note in order, table cells row by row and cell by cell at the table's place
// (cells merged away skipped); the target is the item's tag, else its text. Items whose target is empty give none.
std::vector<THyperlinkRow> CollectNoteHyperlinks(const RichDocument &document);
// The blocks under root that carry a hyperlink, each before its own children.
std::vector<THyperlinkRow> CollectShapeHyperlinks(const drawing::Block &root);

// The n-th hyperlink text item of the note (from 0), counted in the order of CollectNoteHyperlinks but including
// links whose target is empty; an invalid reference when there are fewer.
RichItemRef NthHyperlinkItem(const RichDocument &document, int n);

// What a row reads: e-mail and telephone links without their scheme, an internal link as its item's name or
// "Broken Link", every other link as stored.
QString HyperlinkRowText(const THyperlinkRow &row, const TItemLookup &findItem);
// The outline picture a row shows; -1 for none.
int HyperlinkRowPicture(const THyperlinkRow &row, const TItemLookup &findItem);
// The targets of the rows without "dialer://" and "mailto:", one per line (CR LF between them).
QString CopiedHyperlinkText(const std::vector<THyperlinkRow> &rows);

namespace HyperlinkRowTexts {
inline const QString BrokenLink = QStringLiteral("Broken Link");
} // namespace HyperlinkRowTexts
