// The rows of the Hyperlinks panel, what they show, and the note's n-th link.
#include "editor/links/hyperlinkrows.h"

#include "core/links/linkkind.h"
#include "document/outlinenode.h"
#include "editor/links/linkfollower.h"
#include "pagecontent/drawing/block.h"
#include "platform/richtext/richdocument.h"
#include "platform/richtext/richitemlist.h"
#include "platform/richtext/rvstyle.h"

#include <QRegularExpression>
#include <QTextTable>

namespace {

// The pictures of the outline's image list that rows show.
constexpr int WebPicture = 88;
constexpr int MailPicture = 35;
constexpr int TelnetPicture = 39;
constexpr int DialerPicture = 47;
constexpr int BrokenLinkPicture = 53;

// Whether an item is a link is decided by the Jump flag of its text style, not by its tag or its
// text. The style number goes through validTextStyle first, because it is then used as an index
// into TextStyles.
bool isHyperlinkText(const RichDocument &document, const RichItemList &list, int index)
{
    if (list.kind(index) != RichItemKind::Text)
        return false;
    const RVStyle &style = document.style();
    return style.TextStyles[style.validTextStyle(list.styleNo(index))].Jump;
}

// Visits the hyperlink text items of a list in order, entering tables row by row and cell by cell; stops when
// visit gives false.
bool visitLinks(
    const RichDocument &document, const RichItemList &list, const std::function<bool(const RichItemList &, int)> &visit)
{
    for (int index = 0; index < list.count(); ++index) {
        // A table is entered and never handed to visit itself; the link test runs only for items
        // that are no table.
        if (QTextTable *table = list.table(index)) {
            for (int row = 0; row < table->rows(); ++row) {
                for (int column = 0; column < table->columns(); ++column) {
                    const QTextTableCell cell = table->cellAt(row, column);
                    // For a position covered by a merged cell, cellAt gives the spanning cell with
                    // its own top left row and column. With a cell over columns 0 and 1, column 1
                    // reports column 0 and is skipped, so the links in it are visited once.
                    if (cell.row() != row || cell.column() != column)
                        continue; // merged into the cell that spans it
                    // The false is passed up through each level of nested tables, so one refusal
                    // ends the whole walk and not just this cell.
                    if (!visitLinks(document, list.cell(index, row, column), visit))
                        return false;
                }
            }
        } else if (isHyperlinkText(document, list, index) && !visit(list, index)) {
            return false;
        }
    }
    return true;
}

void collectShapes(const drawing::Block &block, std::vector<THyperlinkRow> &rows)
{
    for (int index = 0; index < block.childCount(); ++index) {
        const drawing::Block &child = *block.child(index);
        if (!child.hyperlink().isEmpty())
            rows.push_back({ child.hyperlink(), LinkKindOf(child.hyperlink()) });
        // Children are searched even when the block itself has no link. The link of the root
        // passed in first is not collected, since only children are tested.
        collectShapes(child, rows);
    }
}

// The target is taken by value, so the removal works on a copy and the row keeps its stored link.
QString withoutScheme(QString target, const QString &scheme)
{
    return target.remove(scheme, Qt::CaseInsensitive);
}

} // namespace

std::vector<THyperlinkRow> CollectNoteHyperlinks(const RichDocument &document)
{
    std::vector<THyperlinkRow> rows;
    visitLinks(document, document.topLevel(), [&rows](const RichItemList &list, int index) {
        QString target = list.tag(index);
        if (target.isEmpty())
            target = list.text(index);
        if (!target.isEmpty())
            rows.push_back({ target, LinkKindOf(target) });
        // The walk goes on after links with an empty target too, so one of them does not cut the
        // list short.
        return true;
    });
    return rows;
}

std::vector<THyperlinkRow> CollectShapeHyperlinks(const drawing::Block &root)
{
    std::vector<THyperlinkRow> rows;
    collectShapes(root, rows);
    return rows;
}

RichItemRef NthHyperlinkItem(const RichDocument &document, int n)
{
    RichItemRef found;
    int seen = 0;
    visitLinks(document, document.topLevel(), [&](const RichItemList &list, int index) {
        // The counter rises for each link visited: with n = 2 the values 0 and 1 pass, and the
        // third link is taken. A negative n would stop at the first link, which is why the return
        // statement tests n again.
        if (seen++ < n)
            return true;
        // The reference holds the address of the list, not a copy, so it is of use only while that
        // list exists.
        found = { &list, index };
        return false;
    });
    return n >= 0 ? found : RichItemRef();
}

QString HyperlinkRowText(const THyperlinkRow &row, const TItemLookup &findItem)
{
    switch (row.kind) {
    case LinkKind::Mailto:
        return withoutScheme(row.target, QStringLiteral("mailto:"));
    case LinkKind::Dialer:
        return withoutScheme(row.target, QStringLiteral("dialer://"));
    case LinkKind::ItemId: {
        // A malformed id arrives here as -1 and is looked up like any other number. findItem must
        // hold a function when a row is an internal link; the other kinds never call it.
        const TOutlineNode *item = findItem(InternalLinkItemId(row.target));
        return item ? item->item.Name : HyperlinkRowTexts::BrokenLink;
    }
    default:
        return row.target;
    }
}

int HyperlinkRowPicture(const THyperlinkRow &row, const TItemLookup &findItem)
{
    switch (row.kind) {
    case LinkKind::Http:
    case LinkKind::Https:
    case LinkKind::Ftp:
    case LinkKind::File:
    case LinkKind::Gopher:
    case LinkKind::News:
    case LinkKind::Wais:
    case LinkKind::Www:
    case LinkKind::FtpHost:
        return WebPicture;
    case LinkKind::Mailto:
        return MailPicture;
    case LinkKind::Telnet:
        return TelnetPicture;
    case LinkKind::Dialer:
        return DialerPicture;
    case LinkKind::ItemId: {
        const TOutlineNode *item = findItem(InternalLinkItemId(row.target));
        // An internal link shows the picture of the item it leads to, so the row's picture depends
        // on the outline at the time of the call.
        return item ? item->item.ImageIndex : BrokenLinkPicture;
    }
    default:
        return -1;
    }
}

// Internal links are copied as stored, not as the item name that HyperlinkRowText shows, so no
// lookup is needed. Both schemes are taken out of each target whatever its kind. The line break
// stands between targets only: one row gives no break, and no rows give an empty text.
QString CopiedHyperlinkText(const std::vector<THyperlinkRow> &rows)
{
    QStringList targets;
    for (const THyperlinkRow &row : rows)
        targets << withoutScheme(withoutScheme(row.target, QStringLiteral("dialer://")), QStringLiteral("mailto:"));
    return targets.join(QStringLiteral("\r\n"));
}
