// Items placed without a document: the HTML of placed content equals the HTML of a document given the content.
#include "platform/richtext/htmlwriter.h"
#include "platform/richtext/richdocument.h"
#include "platform/richtext/richplacedcontent.h"
#include "platform/richtext/richplacement.h"
#include "richtexttesthelpers.h"
#include "support/rvffixtures.h"

#include <QTextCursor>
#include <gtest/gtest.h>

namespace {

// Style 0 "Normal"; 1 bold; 2 a copy of 1 (both map to one style); 3 a hyperlink style; 4 red.
RVStyle noteSheet()
{
    // A fresh sheet already has text style 0 and paragraph style 0. Each style below starts as a
    // copy of one of them, so it differs from it only in the fields set here.
    RVStyle sheet;
    TFontInfo bold = sheet.TextStyles[0];
    bold.Style = RichFontStyle::Bold;
    TFontInfo link = sheet.TextStyles[0];
    link.Jump = true;
    link.Color = 0xFF0000;
    TFontInfo red = sheet.TextStyles[0];
    // The low byte is the red part of a colour, so this is red and the link's 0xFF0000 is blue.
    red.Color = 0x0000FF;
    sheet.TextStyles << bold << bold << link << red;
    TParaInfo centred = sheet.ParaStyles[0];
    centred.Alignment = RichAlignment::Center;
    TParaInfo indented = sheet.ParaStyles[0];
    indented.LeftIndent = 20;
    // Paragraph style 1 is centred and 2 is indented; the items below refer to them by these
    // numbers.
    sheet.ParaStyles << centred << indented;
    TListInfo numbered;
    for (int level = 0; level < 2; ++level) {
        TListLevel own;
        own.ListType = level == 0 ? RichListType::Decimal : RichListType::LowerAlpha;
        // The second level's format names two levels, so its marker text depends on its parent's
        // number as well as on its own.
        own.FormatString = level == 0 ? QStringLiteral("%0:s.") : QStringLiteral("%0:s.%1:s)");
        numbered.Levels << own;
    }
    sheet.ListStyles << numbered;
    return sheet;
}

// A sheet whose styles come in another order, so that they are renumbered where they go.
RVStyle otherSheet()
{
    RVStyle sheet = noteSheet();
    // Here 1 is red and 4 is bold, so the two text styles that look alike are 2 and 4. With the
    // next swap, paragraph style 1 is indented and 2 centred. Anything that kept the old numbers
    // would show up as a wrong look on the page.
    std::swap(sheet.TextStyles[1], sheet.TextStyles[4]);
    std::swap(sheet.ParaStyles[1], sheet.ParaStyles[2]);
    return sheet;
}

RichContentItem withCheckpoint(RichContentItem item, const char *name)
{
    // The checkpoint is optional and has to exist before its name can be set.
    item.checkpoint = RichCheckpoint();
    item.checkpoint->name = QString::fromLatin1(name);
    return item;
}

RichContentItem withTag(RichContentItem item, const char *tag)
{
    // On a text in the hyperlink style the tag is the target; on a text in an ordinary style it
    // stays a mere tag, which the "not a link" item relies on.
    item.tag = QString::fromLatin1(tag);
    return item;
}

RichContentItem marker(int level, bool paraStart = true)
{
    RichContentItem item = objectItem(RichItemKind::ListMarker, paraStart);
    // List style 0 is the only one the sheet has. The marker opens the paragraph by default, so
    // the text after it is given without a paragraph start of its own.
    item.object->marker.listNo = 0;
    item.object->marker.level = level;
    return item;
}

RichContentItem tab(int styleNo)
{
    RichContentItem item = objectItem(RichItemKind::Tab);
    // A tab carries its style number in its object, so renumbering styles has to reach this field
    // too, not only the styles of text items.
    item.object->tabStyle = styleNo;
    return item;
}

RichContentItem picture(bool paraStart = false)
{
    RichContentItem item = objectItem(RichItemKind::Picture, paraStart);
    item.object->picture.className = QStringLiteral("TPNGObject");
    // Real PNG bytes, so that the document can decode the picture as well as carry it.
    item.object->picture.bytes = RvfFixture::tinyPng();
    return item;
}

RichContentItem hotPicture(const char *target)
{
    RichContentItem item = withTag(picture(), target);
    // The kind is held both in the item and in its object; changing only one would leave them in
    // disagreement.
    item.kind = item.object->kind = RichItemKind::HotPicture;
    return item;
}

RichContentItem divider()
{
    RichContentItem item = objectItem(RichItemKind::Break, true);
    item.object->lineBreak.width = 2;
    return item;
}

RichContentItem tableOf(int rows, int columns, std::vector<RichContentCell> cells, int paraNo = 0)
{
    RichContentItem table = tableItem(rows, columns, std::move(cells));
    // The table item has a paragraph style of its own, apart from those of the paragraphs in its
    // cells.
    table.paraNo = paraNo;
    table.table->props.borderWidth = 1;
    table.table->props.color = 0x00FFFF;
    return table;
}

RichContentItem twoByTwo()
{
    // Text styles 1 and 2 look alike in noteSheet(), so there the two runs of this cell can join;
    // in otherSheet() they are red and bold and stay apart.
    RichContentCell styled
        = cellAt(0, 1, { textItem(1, QStringLiteral("b"), true, 1), textItem(2, QStringLiteral("c")) });
    styled.props.color = 0xFF00FF;
    styled.props.vAlign = RichCellVAlign::Bottom;
    // The cells are given out of order, (1,1), (0,1), (0,0), (1,0), so the page comes out right
    // only if they are put in row order first. The marker in the last cell also draws on the
    // numbering of the lists outside the table.
    return tableOf(2, 2,
        { cellAt(1, 1, { marker(0), textItem(0, QStringLiteral("d")) }), styled, cellAt(0, 0, QStringLiteral("a")),
            cellAt(1, 0, { textItem(0, QStringLiteral("c1"), true), textItem(0, QStringLiteral("c2"), true, 2) }) },
        2);
}

RichContent contentOf(RichContentItems items, const RVStyle &sheet = noteSheet())
{
    RichContent content;
    content.sheet = sheet;
    content.items = std::move(items);
    return content;
}

HtmlWriteOptions pageOptions(bool styleSheet)
{
    HtmlWriteOptions options;
    options.title = QStringLiteral("page");
    options.styleSheet = styleSheet;
    // Returns the location unchanged and stores nothing, so both pages name their pictures by the
    // same rule and can be compared byte by byte.
    options.savePicture = [](const HtmlPicture &picture) -> std::optional<QString> { return picture.location; };
    return options;
}

// Contents one after another, each from a new paragraph at the end, as notes are joined.
class JoinedPieces : public RichItemSource
{
public:
    // All contents are placed here, before a writer asks for anything, so the sheet already holds
    // the styles of the last content when the first piece is written. One placement serves them
    // all, which lets styles be shared and list numbers run on from one content to the next.
    explicit JoinedPieces(const std::vector<RichContent> &contents)
        : m_placement(m_sheet)
    {
        for (const RichContent &content : contents) {
            // No value means that this content cannot be placed directly; it then goes through a
            // document, but still by way of the same placement, so the contents after it carry on
            // from it.
            std::optional<RichContentItems> items = m_placement.place(content);
            m_pieces.push_back(items ? *items : m_placement.placeThroughDocument(content));
        }
    }

    const RVStyle &sheet() const override { return m_sheet; }
    void forEachPiece(const std::function<void(const RichContentItems &items)> &write) const override
    {
        for (const RichContentItems &piece : m_pieces)
            write(piece);
    }
    // Must ask the placement that placed the markers, as the number depends on the markers placed
    // before.
    QString markerText(const RichObjectPtr &marker) const override { return m_placement.markerText(marker); }

private:
    // Has to stay declared before m_placement, which is constructed from it; members are
    // initialised in the order of their declaration.
    RVStyle m_sheet;
    RichPlacement m_placement;
    std::vector<RichContentItems> m_pieces;
};

// Builds the page to compare with: the contents are inserted into a real document, which is then
// written with the same options.
QByteArray documentPage(const std::vector<RichContent> &contents, bool styleSheet)
{
    RichDocument document;
    QTextCursor cursor(&document);
    for (size_t index = 0; index < contents.size(); ++index) {
        cursor.movePosition(QTextCursor::End);
        // The first content goes into the paragraph an empty document already has, so three
        // contents need only two new blocks. The empty block format keeps the new paragraph from
        // taking over the alignment or indent of the one before it.
        if (index > 0)
            cursor.insertBlock(QTextBlockFormat(), cursor.charFormat());
        document.insertContent(cursor, contents[index]);
    }
    return HtmlWriter::write(document, pageOptions(styleSheet)).html;
}

} // namespace

TEST(RichPlacement, PlacedContentGivesTheDocumentsPageOrIsLeftToTheDocument)
{
    const struct
    {
        const char *what;
        RichContentItems items;
        // Whether the content can be placed without a document. Where it is false, only the
        // refusal is checked, as there is no placed page to compare.
        bool placed;
    } cases[] = {
        { "nothing", {}, true },
        { "runs of one style and tag join, of another style or tag do not",
            { textItem(0, QStringLiteral("one "), true), textItem(0, QStringLiteral("two ")),
                textItem(1, QStringLiteral("bold")), withTag(textItem(3, QStringLiteral("link")), "http://a"),
                withTag(textItem(3, QStringLiteral(" same")), "http://a"),
                withTag(textItem(3, QStringLiteral(" other")), "http://b") },
            true },
        { "two styles that look the same become one and their runs join",
            { textItem(1, QStringLiteral("bold "), true), textItem(2, QStringLiteral("and bold")) }, true },
        { "empty runs go, the runs beside them join",
            { textItem(0, QString(), true), textItem(0, QStringLiteral("a")), textItem(1, QString()),
                textItem(0, QStringLiteral("b")), textItem(0, QString(), true), textItem(4, QString(), true, 1) },
            true },
        { "checkpoints go with the next item and part runs",
            { textItem(0, QStringLiteral("a"), true), withCheckpoint(textItem(0, QStringLiteral("b")), "one"),
                withCheckpoint(textItem(0, QString()), "two"), withCheckpoint(textItem(0, QString()), "three"),
                textItem(0, QStringLiteral("c")), withCheckpoint(picture(), "four"),
                withCheckpoint(textItem(0, QString()), "last"), withCheckpoint(textItem(0, QString(), true), "alone") },
            true },
        { "the first paragraph keeps the paragraph it goes into, the others their styles",
            { textItem(0, QStringLiteral("centred?"), true, 1), textItem(4, QStringLiteral("indented"), true, 2),
                textItem(0, QStringLiteral("centred"), true, 1) },
            true },
        { "a first paragraph that starts none",
            { textItem(1, QStringLiteral("first")), textItem(0, QStringLiteral("second"), true, 1) }, true },
        { "numbered lists with levels and a restart",
            { marker(0), textItem(0, QStringLiteral("one")), marker(1), textItem(0, QStringLiteral("one a")), marker(1),
                textItem(0, QStringLiteral("one b")), marker(0), textItem(0, QStringLiteral("two")),
                [] {
                    // The markers before this one count 1, then a and b on the second level, then
                    // 2; this one breaks off that count and goes on at 7. The start value goes
                    // with its flag, so both are set.
                    RichContentItem restart = marker(0);
                    restart.object->marker.useStartFrom = true;
                    restart.object->marker.startFrom = 7;
                    return restart;
                }(),
                textItem(0, QStringLiteral("seven")) },
            true },
        { "tabs in their styles, pictures, a linked picture and a hyperlink",
            { textItem(0, QStringLiteral("a"), true), tab(4), textItem(0, QStringLiteral("b")), tab(1), picture(),
                hotPicture("http://example.com"), withTag(textItem(3, QStringLiteral("site")), "http://example.com"),
                withTag(textItem(0, QStringLiteral("not a link")), "http://example.com"), picture(true) },
            true },
        { "divider lines alone and beside text",
            { divider(), textItem(0, QStringLiteral("text"), true), divider(), textItem(0, QStringLiteral("after")) },
            true },
        { "a table between paragraphs: cells row by row with their styles, colours and lists",
            { textItem(0, QStringLiteral("before"), true), twoByTwo(), textItem(0, QStringLiteral("after"), true, 1) },
            true },
        { "a table first and last", { twoByTwo() }, true },
        { "two tables in a row", { textItem(0, QStringLiteral("x"), true), twoByTwo(), twoByTwo() }, true },
        { "a merged cell", { [] {
             RichContentCell wide = cellAt(0, 0, QStringLiteral("wide"));
             // The wide cell covers (0,0) and (0,1), so three cells fill the four places of this
             // table. It is refused for the merge, not for a gap, which the next case covers.
             wide.columnSpan = 2;
             return tableOf(2, 2, { wide, cellAt(1, 0, QStringLiteral("a")), cellAt(1, 1, QStringLiteral("b")) });
         }() },
            false },
        { "a missing cell", { tableOf(1, 2, { cellAt(0, 0, QStringLiteral("alone")) }) }, false },
        { "an empty cell", { tableOf(1, 2, { cellAt(0, 0, QStringLiteral("a")), cellAt(0, 1, RichContentItems()) }) },
            false },
        { "a table in a cell", { tableOf(1, 1, { cellAt(0, 0, { twoByTwo() }) }) }, false },
        { "line breaks inside a text", { textItem(0, QStringLiteral("a\r\nb\nc\u2029d"), true) }, false },
    };
    for (const auto &test : cases) {
        for (const bool styleSheet : { false, true }) {
            // The two rounds differ in the sheet as well as in the option: inline styles go with
            // noteSheet(), the style sheet with the reordered one. Equal pages in the second round
            // therefore also show that style numbers are mapped by the sheet that came with the
            // content.
            const RichContent content = contentOf(test.items, styleSheet ? otherSheet() : noteSheet());
            const std::unique_ptr<RichPlacedContent> placed = RichPlacedContent::place(content);
            // Checks both directions: taking a content that belongs to the document fails just as
            // refusing one that can be placed.
            ASSERT_EQ(placed != nullptr, test.placed) << test.what;
            if (placed)
                EXPECT_TRUE(sameBytes(
                    HtmlWriter::write(*placed, pageOptions(styleSheet)).html, documentPage({ content }, styleSheet)))
                    << test.what << (styleSheet ? ", with a style sheet" : "");
        }
    }
}

TEST(RichPlacement, JoinedContentsShareStylesAndNumberListsOnAsOneDocument)
{
    // The texts tell the count: the markers here are 1 and 2, the one in the table of the next
    // content is 3, and the one that opens the content after that is 4.
    const RichContent first = contentOf({ marker(0), textItem(1, QStringLiteral("one")), marker(0),
        textItem(4, QStringLiteral("two"), false), textItem(0, QStringLiteral("end"), true, 1) });
    // The table has two columns but only one cell, a gap that place() refuses, so this content
    // takes the way through a document. It stands between two others to show that styles and
    // numbering survive the change of way in both directions.
    const RichContent merged
        = contentOf({ textItem(0, QStringLiteral("taken by the document"), true),
                        tableOf(1, 2, { cellAt(0, 0, { marker(0), textItem(0, QStringLiteral("three")) }) }) },
            otherSheet());
    // Uses the reordered sheet, where text style 1 is red and not bold as in the first content.
    // Joining by number instead of by look would give this text the wrong style.
    const RichContent second = contentOf({ marker(0), textItem(1, QStringLiteral("four")), twoByTwo() }, otherSheet());
    // The first content comes again at the end, when its styles are already in the joined sheet
    // and its markers no longer start at 1, whatever its texts say.
    const std::vector<RichContent> contents { first, merged, second, first };
    // Here only the option changes between the rounds. The pieces are placed anew each time, so no
    // list count is left over from the round before.
    for (const bool styleSheet : { false, true })
        EXPECT_TRUE(sameBytes(HtmlWriter::write(JoinedPieces(contents), pageOptions(styleSheet)).html,
            documentPage(contents, styleSheet)))
            << (styleSheet ? "with a style sheet" : "inline styles");
}
