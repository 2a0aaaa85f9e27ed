// The Hyperlinks panel's rows: the links of a note (tables entered, merged cells skipped) and of a drawing in
// order, what each row reads and shows, the copied text, and the note's n-th link; the note's link hints.
#include "editor/links/hyperlinkrows.h"
#include "editor/links/linkhints.h"

#include "core/links/linkkind.h"
#include "document/outlinenode.h"
#include "pagecontent/drawing/rect.h"
#include "pagecontent/drawing/root.h"
#include "platform/richtext/richdocument.h"
#include "platform/richtext/richitemlist.h"

#include <gtest/gtest.h>

namespace {

// Checks the row and hint functions on hand-built data, without a window. Small builders make a
// note with a table, a tree of drawing blocks and an outline with one item; the functions then
// collect links into rows, turn rows into text, picture and copied lines, or add hint text to a
// string. Item names come through a lookup function, so an id it does not know stands for a broken
// link. The two values here are positions in the style list that fillNote() sets, 0 without and 1
// with the link flag.
enum : int { Plain = 0, Link = 1 };

// Builds one run of text. Without paraStart the run continues the paragraph of the run before it,
// which is how a link comes to stand in the middle of a line.
RichContentItem text(int styleNo, const char *text, const char *tag = "", bool paraStart = false)
{
    RichContentItem item;
    item.styleNo = styleNo;
    item.text = QString::fromLatin1(text);
    item.tag = QString::fromLatin1(tag);
    item.paraStart = paraStart;
    return item;
}

RichContentCell cell(int row, int column, RichContentItem item, int columnSpan = 1)
{
    RichContentCell result;
    result.row = row;
    result.column = column;
    result.columnSpan = columnSpan;
    // The item is the cell's whole content, so it has to begin a paragraph whatever the caller
    // passed.
    item.paraStart = true;
    result.items = { item };
    return result;
}

// "see http://a.example and Docs", then a 2 x 2 table: an e-mail link and plain text in its first row, a
// telephone link in a cell spanning its second row, then "end".
void fillNote(RichDocument &document)
{
    RichContent content;
    TFontInfo link;
    link.Jump = true;
    // The first style is kept and the link style put after it, which makes the positions agree
    // with Plain and Link. Without Jump in the second style the runs would not count as links.
    content.sheet.TextStyles = { content.sheet.TextStyles[0], link };
    RichContentItem table;
    table.kind = RichItemKind::Table;
    table.paraStart = true;
    table.table = std::make_shared<RichContentTable>();
    table.table->rows = 2;
    table.table->columns = 2;
    // The second row has one cell with a column span of 2, so nothing is given for row 1, column
    // 1. The collector must pass over that place without a row or a failure.
    table.table->cells = { cell(0, 0, text(Link, "mailto:x@y.example")), cell(0, 1, text(Plain, "plain")),
        cell(1, 0, text(Link, "call", "dialer://555"), 2) };
    content.items = { text(Plain, "see ", "", true), text(Link, "http://a.example"), text(Plain, " and "),
        text(Link, "Docs", "quillbox://id.3#intro"), table, text(Plain, "end", "", true) };
    document.setContent(content);
}

QStringList targetsOf(const std::vector<THyperlinkRow> &rows)
{
    QStringList targets;
    for (const THyperlinkRow &row : rows)
        targets << row.target;
    return targets;
}

// An outline holding "Plans" with id 3 and picture 16.
struct Outline
{
    // The root owns the tree and plans points into it. lookup() captures this object, so the
    // Outline has to outlive the function it hands out.
    TOutlineNode root;
    TOutlineNode *plans;
    Outline()
    {
        TOutlineItem item;
        item.Id = 3;
        item.Name = QStringLiteral("Plans");
        item.ImageIndex = 16;
        plans = root.appendChild(item);
    }
    TItemLookup lookup() const
    {
        // Knows id 3 and answers null for others, which is how the tests get a broken link.
        return [this](qint32 id) -> const TOutlineNode * { return id == 3 ? plans : nullptr; };
    }
};

} // namespace

TEST(HyperlinkRows, ANotesLinksComeInOrderWithTableCellsAtTheirPlace)
{
    RichDocument document;
    fillNote(document);
    const std::vector<THyperlinkRow> rows = CollectNoteHyperlinks(document);
    EXPECT_EQ(targetsOf(rows),
        (QStringList { "http://a.example", "quillbox://id.3#intro", "mailto:x@y.example", "dialer://555" }));
    // The link to an item has kind 100, also with an anchor after the id.
    EXPECT_EQ(rows[1].kind, 100);

    // The index counts from zero through tables too, so 2 is the third link, the one in the first
    // cell. Its list has an owner table, which shows that the reference leads into the cell. With
    // four links, 4 is one past the end and gives an invalid reference, as -1 does.
    const RichItemRef third = NthHyperlinkItem(document, 2);
    ASSERT_TRUE(third.isValid());
    EXPECT_EQ(third.list->text(third.index), QLatin1String("mailto:x@y.example"));
    EXPECT_NE(third.list->ownerTable(), nullptr);
    EXPECT_FALSE(NthHyperlinkItem(document, 4).isValid());
    EXPECT_FALSE(NthHyperlinkItem(document, -1).isValid());
}

TEST(HyperlinkRows, ADrawingsLinksComeEachBeforeItsOwnChildren)
{
    drawing::Root root;
    auto *group = new drawing::Rect;
    group->setHyperlink(QStringLiteral("www.a.example"));
    auto *inner = new drawing::Rect;
    inner->setHyperlink(QStringLiteral("quillbox://id.9"));
    // The inner block hangs below the group, and its link is expected straight after the group's
    // and before the next sibling's. The rectangle without a link adds no row.
    group->addChild(inner);
    root.addChild(group);
    root.addChild(new drawing::Rect);
    auto *last = new drawing::Rect;
    last->setHyperlink(QStringLiteral("mailto:q@r.example"));
    root.addChild(last);
    EXPECT_EQ(targetsOf(CollectShapeHyperlinks(root)),
        (QStringList { "www.a.example", "quillbox://id.9", "mailto:q@r.example" }));
}

TEST(HyperlinkRows, TextAndPictureOfEachKind)
{
    const Outline outline;
    struct Case
    {
        const char *target;
        const char *text;
        int picture;
    };
    // Schemes are matched in any letter case. Mail and telephone links lose the scheme in the
    // text, links to items take the name and the picture number of the node, and an unknown id
    // shows "Broken Link". A word of no known kind is shown as it stands with -1, no picture.
    const Case cases[] = {
        { "http://a.example", "http://a.example", 88 },
        { "www.a.example", "www.a.example", 88 },
        { "C:\\docs\\a.txt", "C:\\docs\\a.txt", 88 },
        { "MAILTO:x@y.example", "x@y.example", 35 },
        { "x@y.example", "x@y.example", 35 },
        { "telnet://host", "telnet://host", 39 },
        { "DIALER://555", "555", 47 },
        { "quillbox://id.3", "Plans", 16 },
        { "QUILLBOX://ID.3#intro", "Plans", 16 },
        { "quillbox://id.8", "Broken Link", 53 },
        { "plainword", "plainword", -1 },
    };
    for (const Case &c : cases) {
        const QString target = QString::fromLatin1(c.target);
        const THyperlinkRow row { target, LinkKindOf(target) };
        EXPECT_EQ(HyperlinkRowText(row, outline.lookup()), QLatin1String(c.text)) << c.target;
        EXPECT_EQ(HyperlinkRowPicture(row, outline.lookup()), c.picture) << c.target;
    }
}

TEST(HyperlinkRows, CopiedTargetsLoseTheirSchemesAndStandOnLinesOfTheirOwn)
{
    const std::vector<THyperlinkRow> rows { { QStringLiteral("DIALER://555"), 20 },
        { QStringLiteral("Mailto:a@b.example"), 8 }, { QStringLiteral("http://x.example"), 1 } };
    EXPECT_EQ(CopiedHyperlinkText(rows), QLatin1String("555\r\na@b.example\r\nhttp://x.example"));
    EXPECT_EQ(CopiedHyperlinkText({}), QString());
}

TEST(LinkHints, TheClickWordAndTheTargetOrTheItemsName)
{
    const Outline outline;
    struct Case
    {
        int mode;
        const char *before;
        const char *target;
        bool showName;
        const char *hint;
    };
    // Text already in the hint stays in front of the first part and gets a space after it, while
    // the part after "|" starts afresh. A space before the target is ignored and an anchor follows
    // the name in brackets. With an unknown id the first part says "this hyperlink" and the second
    // ends after its colon.
    const Case cases[] = {
        { 0, "", "http://a.example", true,
            "Ctrl+LeftClick to launch \r\nhttp://a.example|Ctrl+LeftClick to launch: http://a.example" },
        { 1, "", "quillbox://id.3", true, "Left Click to launch \r\nPlans|Left Click to launch: Plans" },
        { 3, "Note", " quillbox://id.3#intro", true,
            "Note Double Click to launch \r\nPlans (intro)|Double Click to launch: Plans (intro)" },
        { 1, "", "quillbox://id.3", false,
            "Left Click to launch \r\nquillbox://id.3|Left Click to launch: quillbox://id.3" },
        { 2, "", "quillbox://id.8", true, "Ctrl+LeftClick to launch this hyperlink|Ctrl+LeftClick to launch: " },
    };
    for (const Case &c : cases) {
        QString hint = QString::fromLatin1(c.before);
        AddHyperlinkHint(hint, QString::fromLatin1(c.target), c.mode, c.showName, outline.lookup());
        EXPECT_EQ(hint, QLatin1String(c.hint)) << c.target << " mode " << c.mode;
    }
}

TEST(LinkHints, APictureShowsItsFileSizeAndKind)
{
    RichObject picture;
    picture.picture.className = QStringLiteral("TJPEGImage");
    picture.picture.fileName = QStringLiteral("photo.jpg");
    picture.picture.width = 20;
    picture.picture.height = 10;
    QString hint = QStringLiteral("Before");
    AddPictureHint(hint, picture);
    // The kind is the class name without its leading T and in small letters: "TJPEGImage" becomes
    // "jpegimage".
    EXPECT_EQ(hint, QLatin1String("Before photo.jpg (Width: 20  Height: 10  Type: jpegimage)"));
}

// Modes 0 and 2 both mean Ctrl+click, so the four modes lead to three ways of clicking.
TEST(LinkHints, ClickModes)
{
    EXPECT_EQ(LinkClickOfMode(0), RichViewEdit::LinkClick::CtrlClick);
    EXPECT_EQ(LinkClickOfMode(1), RichViewEdit::LinkClick::Click);
    EXPECT_EQ(LinkClickOfMode(2), RichViewEdit::LinkClick::CtrlClick);
    EXPECT_EQ(LinkClickOfMode(3), RichViewEdit::LinkClick::DoubleClick);
}
