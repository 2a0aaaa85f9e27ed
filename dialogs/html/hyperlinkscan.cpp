// The hyperlink scan: planned on runs of text taken from the document, then edited where the plan differs.
#include "dialogs/html/hyperlinkscan.h"

#include "dialogs/html/urlrecognition.h"
#include "platform/richtext/richdocument.h"
#include "platform/richtext/richtableediting.h"

#include <QTextTable>
#include <algorithm>
#include <deque>

namespace {

// A text item as the document holds it now.
struct SourceItem
{
    int position = 0;
    int length = 0;
    int styleNo = 0;
};

// Neighbouring text items of one paragraph that share style and tag, as the scan sees them: the document keeps
// such neighbours as one item, so a style change that makes two items equal joins them.
struct ScanRun
{
    int position = 0;
    QStringView text; // in the plan's copy of its paragraph
    int styleNo = 0;
    QString tag;
    bool followsPrevious = false; // the item before it in its list is the text run right before it
    std::vector<SourceItem> sources;
    // Offsets count from the start of text, not of the document. join() does not merge these
    // lists, so it must not run after findLinks().
    std::vector<UrlPart> links;
    int linkStyle = 0;
};

// The text runs of one item list: the document's top level or a single table cell. Runs of
// different lists are never joined.
struct ScanList
{
    bool checkDomain = false;
    std::vector<ScanRun> runs;
};

// One character range that takes another text style.
struct Restyle
{
    int start = 0;
    int end = 0;
    int styleNo = 0;
};

// Holds the planned styles beside those the document has, so no text is reformatted until the
// result of restyles() reaches apply(). The constructor collects and joins the runs; clear() must
// come before convert(). Positions are those found at collection, so the document's text must not
// change while a plan is in use.
class HyperlinkScanPlan
{
public:
    HyperlinkScanPlan(RichDocument &document, bool checkDomain, const HyperlinkStyleCallback &styleOf)
        : m_document(document)
        , m_styleOf(styleOf)
    {
        collect(document.topLevel(), checkDomain);
        for (ScanList &list : m_lists)
            join(list.runs);
    }

    void clear()
    {
        for (ScanList &list : m_lists) {
            for (ScanRun &run : list.runs) {
                if (isJump(run.styleNo) && run.tag.isEmpty())
                    run.styleNo = m_styleOf(run.styleNo, false);
            }
            // A cleared address and the plain text beside it may now share a style. As one run
            // they are searched together, so an address that was only partly a link can be found
            // whole.
            join(list.runs);
        }
    }

    void convert()
    {
        for (ScanList &list : m_lists) {
            for (ScanRun &run : list.runs) {
                if (run.tag.isEmpty())
                    findLinks(run, list.checkDomain);
            }
        }
    }

    std::vector<Restyle> restyles() const
    {
        std::vector<Restyle> changes;
        for (const ScanList &list : m_lists) {
            for (const ScanRun &run : list.runs)
                addRestyles(run, changes);
        }
        return changes;
    }

private:
    void collect(const RichItemList &items, bool checkDomain)
    {
        m_lists.push_back({ checkDomain, {} });
        // The list is kept by index: the recursion for table cells adds to m_lists, and the vector
        // may move its elements, which would leave a reference dangling.
        const size_t listIndex = m_lists.size() - 1;
        bool followsText = false;
        for (int index = 0; index < items.count(); ++index) {
            const RichItem &item = items.item(index);
            if (item.kind == RichItemKind::Table) {
                for (const QTextTableCell &cell : RichTableEditing::cellsOf(item.table))
                    collect(items.cell(index, cell.row(), cell.column()), false);
                followsText = false;
                continue;
            }
            if (item.kind != RichItemKind::Text || item.length == 0) {
                followsText = false;
                continue;
            }
            std::vector<ScanRun> &runs = m_lists[listIndex].runs;
            // runs.back() exists here because followsText is set only after a run was added to
            // this list. A new paragraph, a checkpoint or a gap in positions keeps items apart
            // even when their styles agree.
            const bool follows = followsText && !item.paraStart && item.checkpointPosition < 0
                && runs.back().position + runs.back().text.size() == item.position;
            runs.push_back({ item.position, textOf(item), item.styleNo, item.tag, follows,
                { { item.position, item.length, item.styleNo } }, {}, 0 });
            followsText = true;
        }
    }

    // The item's text inside a copy of its paragraph, taken once for all the items of the paragraph.
    QStringView textOf(const RichItem &item)
    {
        if (m_paragraphs.empty() || m_paragraphBlock != item.block) {
            m_paragraphs.push_back(item.block.text());
            m_paragraphBlock = item.block;
        }
        // Document positions become offsets in the paragraph: an item at 104 in a block that
        // starts at 100 is sliced from 4.
        return QStringView(m_paragraphs.back()).sliced(item.position - item.block.position(), item.length);
    }

    // Merges a run into the one before it when they are neighbours with equal style and tag. The
    // first run keeps its position and gathers the sources, so the document's own styles stay
    // known to addRestyles().
    static void join(std::vector<ScanRun> &runs)
    {
        std::vector<ScanRun> joined;
        joined.reserve(runs.size());
        for (ScanRun &run : runs) {
            if (!joined.empty() && run.followsPrevious && joined.back().styleNo == run.styleNo
                && joined.back().tag == run.tag) {
                // Runs that follow each other are neighbours in their paragraph's copy.
                ScanRun &previous = joined.back();
                previous.text = QStringView(previous.text.data(), previous.text.size() + run.text.size());
                previous.sources.insert(previous.sources.end(), run.sources.begin(), run.sources.end());
                continue;
            }
            joined.push_back(std::move(run));
        }
        runs = std::move(joined);
    }

    // A style number outside the sheet counts as no hyperlink, so such a run is not cleared.
    bool isJump(int styleNo) const
    {
        const RVStyle &sheet = m_document.style();
        return styleNo >= 0 && styleNo < sheet.TextStyles.size() && sheet.TextStyles[styleNo].Jump;
    }

    // A style number outside the sheet counts as Unicode.
    bool isUnicode(int styleNo) const
    {
        const RVStyle &sheet = m_document.style();
        return styleNo < 0 || styleNo >= sheet.TextStyles.size() || sheet.TextStyles[styleNo].Unicode;
    }

    void findLinks(ScanRun &run, bool checkDomain) const
    {
        std::vector<UrlPart> links = FindUrlsInText(run.text, isUnicode(run.styleNo), checkDomain);
        if (links.empty())
            return;
        // Asked only once an address was found, since the callback may add a style to the sheet.
        const int linkStyle = m_styleOf(run.styleNo, true);
        if (linkStyle == run.styleNo)
            return;
        run.links = std::move(links);
        run.linkStyle = linkStyle;
    }

    // The run's planned styles as pieces (offset, length, style), in text order.
    static std::vector<SourceItem> plannedPieces(const ScanRun &run)
    {
        std::vector<SourceItem> pieces;
        // Relies on links in ascending order that do not overlap. In a run of 20 characters, a
        // link at 4 with length 10 gives the pieces (0, 4), (4, 10) and (14, 6).
        int offset = 0;
        for (const UrlPart &link : run.links) {
            if (link.start > offset)
                pieces.push_back({ offset, link.start - offset, run.styleNo });
            pieces.push_back({ link.start, link.length, run.linkStyle });
            offset = link.start + link.length;
        }
        if (offset < run.text.size())
            pieces.push_back({ offset, int(run.text.size()) - offset, run.styleNo });
        return pieces;
    }

    static void addRestyles(const ScanRun &run, std::vector<Restyle> &changes)
    {
        const std::vector<SourceItem> pieces = plannedPieces(run);
        auto source = run.sources.begin();
        for (const SourceItem &piece : pieces) {
            const int pieceStart = run.position + piece.position;
            const int pieceEnd = pieceStart + piece.length;
            while (source != run.sources.end() && source->position + source->length <= pieceStart)
                ++source;
            // A second iterator, because one source may reach into the next piece while one piece
            // may span several sources.
            for (auto overlap = source; overlap != run.sources.end() && overlap->position < pieceEnd; ++overlap) {
                // Compared with the style in the document, not the cleared one: an item of style 1
                // that was cleared to 0 and found again as style 1 yields no edit.
                if (overlap->styleNo == piece.styleNo)
                    continue;
                const int start = std::max(pieceStart, overlap->position);
                const int end = std::min(pieceEnd, overlap->position + overlap->length);
                // Touching ranges of one style become one: 10 to 14 and 14 to 20 give 10 to 20.
                if (!changes.empty() && changes.back().end == start && changes.back().styleNo == piece.styleNo)
                    changes.back().end = end;
                else
                    changes.push_back({ start, end, piece.styleNo });
            }
        }
    }

    RichDocument &m_document;
    // A reference, so the callback must outlive the plan.
    const HyperlinkStyleCallback &m_styleOf;
    std::vector<ScanList> m_lists;
    // Copies of the paragraphs the runs' texts lie in (a deque keeps each where it is).
    std::deque<QString> m_paragraphs;
    QTextBlock m_paragraphBlock;
};

bool apply(RichDocument &document, const std::vector<Restyle> &changes, const RichEditRunner &edit)
{
    if (changes.empty())
        return false;
    // Only formats change, so the positions of later ranges stay valid. The lambda holds
    // references, so a runner must call it before returning.
    const auto restyle = [&document, &changes](QTextCursor &cursor) {
        for (const Restyle &change : changes) {
            cursor.setPosition(change.start);
            cursor.setPosition(change.end, QTextCursor::KeepAnchor);
            cursor.setCharFormat(document.style().charFormat(change.styleNo));
        }
    };
    if (edit) {
        edit(restyle);
    } else {
        QTextCursor cursor(&document);
        cursor.beginEditBlock();
        restyle(cursor);
        cursor.endEditBlock();
    }
    return true;
}

} // namespace

bool ConvertUrlsToHyperlinks(
    RichDocument &document, bool checkDomain, const HyperlinkStyleCallback &styleOf, const RichEditRunner &edit)
{
    HyperlinkScanPlan plan(document, checkDomain, styleOf);
    plan.convert();
    return apply(document, plan.restyles(), edit);
}

bool ClearHyperlinks(RichDocument &document, const HyperlinkStyleCallback &styleOf, const RichEditRunner &edit)
{
    HyperlinkScanPlan plan(document, false, styleOf);
    plan.clear();
    return apply(document, plan.restyles(), edit);
}

bool ScanHyperlinks(RichDocument &document, bool clearOnly, bool checkDomain, const HyperlinkStyleCallback &styleOf,
    const RichEditRunner &edit)
{
    // One plan serves both steps, so restyles() sees just the final styles and the document never
    // passes through the cleared state.
    HyperlinkScanPlan plan(document, checkDomain, styleOf);
    plan.clear();
    if (!clearOnly)
        plan.convert();
    return apply(document, plan.restyles(), edit);
}
