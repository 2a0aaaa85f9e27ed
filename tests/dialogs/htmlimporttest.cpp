// HTML conversion: hand-written pages against hand-written item listings, styles, pictures, lists, tables,
// the fragment range and the bounds that keep hostile pages small.
#include "dialogs/html/htmlpicturesource.h"
#include "dialogs/html/rvhtmlimporter.h"
#include "platform/richtext/rvfformat.h"
#include "platform/richtext/rvfreader.h"
#include "platform/richtext/rvfwriter.h"
#include "richcontentdump.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Items and styles belong together: the number after "s" in an item line is an index into styles.
struct Converted
{
    QStringList items;
    QStringList styles;
};

// The options are filled in before the conversion, since that is when they are used. The result is
// plain text and stays valid after the local importer is gone. An empty setUp leaves the defaults.
Converted convert(const QString &html, const std::function<void(THtmlImportOptions &)> &setUp = {})
{
    TRvHtmlImporter importer;
    if (setUp)
        setUp(importer.options());
    importer.ConvertHtml(html);
    return { dumpItems(importer.content().items), styleTexts(importer.content().sheet) };
}

// The default text colour as the style listing prints it. The high bit marks a system colour
// instead of a fixed RGB value.
const QString WindowText = QStringLiteral("#80000008");

} // namespace

TEST(HtmlImport, TextParagraphsHeadingsAndLinksGiveTheirItems)
{
    // In a listing, "P" starts a new paragraph and "-" continues the current one. The number after
    // "s" is the text style and the one after "p" the alignment: 0 left, 1 centred, 2 right. "tag"
    // is a link's target and "cp" the name of an anchor.
    const struct
    {
        const char *what;
        const char16_t *html;
        // Order and blank items count. A <p> first puts in an empty paragraph, so two of them give
        // four items. That blank keeps the alignment in force before the tag: in "center and
        // right" it is p0 and only the text after it is p2. Styles are numbered as tags open, not
        // as text appears, so in "bold inside a link" the link takes s1 and the bold text s2,
        // although the bold text comes first.
        QStringList items;
    } cases[] = {
        { "plain text", u"Hello   world", { R"(P text s0 p0 "Hello world")" } },
        { "two p paragraphs", u"<p>One</p><p>Two</p>",
            { R"(P text s0 p0 "")", R"(P text s0 p0 "One")", R"(P text s0 p0 "")", R"(P text s0 p0 "Two")" } },
        { "bold inside a link", u"a <a href=\"x.htm\"><b>bold</b> link</a> after",
            { R"(P text s0 p0 "a ")", R"(- text s2 p0 "bold" tag="/base/x.htm")",
                R"(- text s1 p0 " link" tag="/base/x.htm")", R"(- text s0 p0 " after")" } },
        { "absolute link target", u"<a href=\"http://e.com/\nx\">go</a>",
            { R"(P text s1 p0 "go" tag="http://e.com/x")" } },
        { "a link inside a link is not opened", u"<a href=a>1<a href=b>2</a>3",
            { R"(P text s1 p0 "1" tag="/base/a")", R"(- text s1 p0 "2" tag="/base/a")", R"(- text s0 p0 "3")" } },
        { "heading in a centred division", u"<div align=center><h2>Title</h2></div>after",
            { R"(P text s0 p1 "")", R"(P text s1 p1 "Title")", R"(P text s0 p0 "after")" } },
        { "center and right", u"<center>c</center><p align=RIGHT>r</p>",
            { R"(P text s0 p1 "c")", R"(P text s0 p0 "")", R"(P text s0 p2 "r")" } },
        { "line breaks", u"a<br>b<br><br>c",
            { R"(P text s0 p0 "a")", R"(P text s0 p0 "b")", R"(P text s0 p0 "")", R"(P text s0 p0 "c")" } },
        { "pre keeps white space and lines", u"<pre>a  b\nc</pre>",
            { R"(P text s1 p0 "a  b")", R"(P text s1 p0 "")", R"(- text s1 p0 "c")" } },
        { "title, style and script are not imported",
            u"<title>T</title><style>p{}</style><script>if (a<b) x</script>text<noembed>n</noembed>",
            { R"(P text s0 p0 "text")" } },
        { "unclosed script swallows the rest", u"a<script>never closed", { R"(P text s0 p0 "a")" } },
        { "named anchor goes with the next item", u"<a name=\"top\"></a>Text", { R"(P text s0 p0 "Text" cp="top")" } },
        { "anchor at the end keeps an empty item", u"Text<a name=end></a>",
            { R"(P text s0 p0 "Text")", R"(P text s0 p0 "" cp="end")" } },
        { "horizontal line and tab", u"a<hr>b<tab>c",
            { R"(P text s0 p0 "a")", R"(P break p0)", R"(P text s0 p0 "b")", R"(- tab p0)", R"(- text s0 p0 "c")" } },
        { "unknown tags and stray end tags change nothing", u"<blink>a</blink></b></font></a></span>b",
            { R"(P text s0 p0 "a")", R"(- text s0 p0 "b")" } },
        { "object characters never come from a page", u"a&#65532;b\u2029c", { R"(P text s0 p0 "ab c")" } },
    };
    for (const auto &testCase : cases) {
        const Converted result = convert(QString::fromUtf16(testCase.html),
            [](THtmlImportOptions &options) { options.basePath = QStringLiteral("/base/"); });
        EXPECT_EQ(result.items, testCase.items) << testCase.what;
    }
}

TEST(HtmlImport, TextStylesFollowTheFonts)
{
    // Style 0 is the default font and is listed even when no text uses it. Colours are printed in
    // hexadecimal with blue in the high byte, so red is #ff, blue #ff0000, green #8000 and navy
    // #800000.
    const struct
    {
        const char *what;
        const char16_t *html;
        // Sizes outside 1..7 are brought to the nearest end: 9 counts as 7 and gives 36 points, -9
        // counts as 1 and gives 8. Text that is no number gives 12. A style is looked up before
        // one is added, which is why <i> and <em> share an entry, and a tag adds its style even if
        // no text follows directly, as the plain link before "bold inside a link" shows.
        QStringList styles;
    } cases[] = {
        { "only text: one style in the default font", u"Hello", { "Verdana 10 " + WindowText } },
        { "bold inside a link", u"<a href=x><b>b</b></a>",
            { "Verdana 10 " + WindowText, "Verdana 10 U jump #ff0000", "Verdana 10 B U jump #ff0000" } },
        { "link colour from the body", u"<body link=green><a href=x>l</a>",
            { "Verdana 10 " + WindowText, "Verdana 10 U jump #8000" } },
        { "headings", u"<h1>a</h1><h4>b</h4><h7>c</h7>",
            { "Verdana 10 " + WindowText, "Verdana 36 B " + WindowText, "Verdana 18 B " + WindowText,
                "Verdana 10 B " + WindowText } },
        { "font face, relative size and colour", u"<font face=\"Arial, Helvetica\" size=\"+1\" color=red>x</font>",
            { "Verdana 10 " + WindowText, "Arial 12 #ff" } },
        { "font sizes are limited to 1..7", u"<font size=9>a</font><font size=-9>b</font><font size=abc>c</font>",
            { "Verdana 10 " + WindowText, "Verdana 36 " + WindowText, "Verdana 8 " + WindowText,
                "Verdana 12 " + WindowText } },
        { "equal fonts share one style", u"<i>a</i><em>b</em><i>c</i>",
            { "Verdana 10 " + WindowText, "Verdana 10 I " + WindowText } },
        { "body text colour", u"<body text=navy><b>a</b>", { "Verdana 10 #800000", "Verdana 10 B #800000" } },
        { "effects", u"<u>a<strike>b</strike></u>",
            { "Verdana 10 " + WindowText, "Verdana 10 U " + WindowText, "Verdana 10 U S " + WindowText } },
    };
    for (const auto &testCase : cases)
        EXPECT_EQ(convert(QString::fromUtf16(testCase.html)).styles, testCase.styles) << testCase.what;
}

TEST(HtmlImport, SubscriptIn11PointTypeLeavesTheTextAfterItIn10Point)
{
    // Closing the subscript does not go back to the earlier style: "y" gets a third style, s2,
    // instead of s0. The sizes fit whole-number steps of 11 * 2 / 3 = 7 down and 7 * 3 / 2 = 10
    // up, where the remainders are lost. Starting from 11 points makes that visible.
    const Converted result
        = convert(QStringLiteral("x<sub>2</sub>y"), [](THtmlImportOptions &options) { options.DefaultFontSize = 11; });
    EXPECT_EQ(result.items, (QStringList { R"(P text s0 p0 "x")", R"(- text s1 p0 "2")", R"(- text s2 p0 "y")" }));
    EXPECT_EQ(result.styles,
        (QStringList { "Verdana 11 " + WindowText, "Verdana 7 shift-15 " + WindowText, "Verdana 10 " + WindowText }));
}

TEST(HtmlImport, SpansSelectTheStyleTheirClassNumbers)
{
    // The class "rvts0" selects style 0 inside bold text, and the end of the span brings back the
    // bold style s1 for "z".
    const QStringList rvts = convert(QStringLiteral("<b>x<span class=\"rvts0\">y</span>z</b>")).items;
    EXPECT_EQ(rvts, (QStringList { R"(P text s1 p0 "x")", R"(- text s0 p0 "y")", R"(- text s1 p0 "z")" }));
    // "note" has nothing after its fourth letter and the second span has no class at all, so
    // neither changes the style. Only </b> takes "w" back to s0.
    const QStringList other = convert(QStringLiteral("<b>x<span class=\"note\">y</span><span>z</span></b>w")).items;
    EXPECT_EQ(other,
        (QStringList { R"(P text s1 p0 "x")", R"(- text s1 p0 "y")", R"(- text s1 p0 "z")", R"(- text s0 p0 "w")" }));
    // "abcd1" leaves "1" and selects style 1, which is the bold one already in use. "highlight"
    // leaves "light", which is no number, and falls back to style 0.
    const QStringList named
        = convert(QStringLiteral("<b>x<span class=\"abcd1\">y</span><span class=\"highlight\">z</span></b>")).items;
    EXPECT_EQ(named, (QStringList { R"(P text s1 p0 "x")", R"(- text s1 p0 "y")", R"(- text s0 p0 "z")" }))
        << "any class: what follows its first four letters is the style's number, the base style when no number";
}

TEST(HtmlImport, ASpansInlineColourColoursItsText)
{
    // The colour is added to the font in force: inside <b> it gives bold red, and the nested <i>
    // builds on that with bold italic red. After the span "w" is back in plain bold, s1. The last
    // span stands outside <b>, so its style is blue without bold.
    const Converted result = convert(
        QStringLiteral("<b>x<span style=\"color: red\">y<i>z</i></span>w</b><span style=\"color:#00f\">v</span>"));
    EXPECT_EQ(result.items,
        (QStringList { R"(P text s1 p0 "x")", R"(- text s2 p0 "y")", R"(- text s3 p0 "z")", R"(- text s1 p0 "w")",
            R"(- text s4 p0 "v")" }));
    // The first two styles, the default and plain bold, are skipped. The short form #00f stands
    // for pure blue and is printed as #ff0000, blue first.
    EXPECT_EQ(result.styles.mid(2), (QStringList { "Verdana 10 B #ff", "Verdana 10 B I #ff", "Verdana 10 #ff0000" }));
}

TEST(HtmlImport, ListsNumberAndNestTheirMarkers)
{
    const struct
    {
        const char *what;
        const char16_t *html;
        // A marker line names its list style, its nesting level and, after "#", its number. With
        // start=5 the items count 5, 6; value=10 sets the third to 10 and the fourth goes on with
        // 11. A nested list stays in list0 one level deeper, while a list opened after the first
        // was closed gets list1. Text following a nested list inside the same item gets a marker
        // with the old number, 1, and does not count as a new item.
        QStringList items;
    } cases[] = {
        { "start and value", u"<ol start=5><li>a<li>b<li value=10>c<li>d</ol>",
            { "P marker p0 list0 level0 #5", R"(- text s0 p0 "a")", "P marker p0 list0 level0 #6",
                R"(- text s0 p0 "b")", "P marker p0 list0 level0 #10", R"(- text s0 p0 "c")",
                "P marker p0 list0 level0 #11", R"(- text s0 p0 "d")" } },
        { "nested unordered lists", u"<ul><li>a<ul><li>b<ul><li>c</ul></ul></ul>",
            { "P marker p0 list0 level0 #1", R"(- text s0 p0 "a")", "P marker p0 list0 level1 #1",
                R"(- text s0 p0 "b")", "P marker p0 list0 level2 #1", R"(- text s0 p0 "c")" } },
        { "sibling lists get their own styles", u"<ul><li>a</ul><ul><li>b</ul>",
            { "P marker p0 list0 level0 #1", R"(- text s0 p0 "a")", "P marker p0 list1 level0 #1",
                R"(- text s0 p0 "b")" } },
        { "text after a nested list repeats the last number", u"<ol><li>a<ol><li>b</ol>c</ol>",
            { "P marker p0 list0 level0 #1", R"(- text s0 p0 "a")", "P marker p0 list0 level1 #1",
                R"(- text s0 p0 "b")", "P marker p0 list0 level0 #1", R"(- text s0 p0 "c")" } },
        { "an item outside a list has no marker", u"<li>a", { R"(P text s0 p0 "a")" } },
    };
    for (const auto &testCase : cases)
        EXPECT_EQ(convert(QString::fromUtf16(testCase.html)).items, testCase.items) << testCase.what;
}

TEST(HtmlImport, ListLevelsTakeTheirMarkersByNesting)
{
    // The importer is used directly here because the item listing shows only list and level
    // numbers, not how a level draws its marker.
    TRvHtmlImporter importer;
    importer.ConvertHtml(QStringLiteral("<ul><li>a<ul><li>b<ul><li>c</ul></ul></ul><ol type=i><li>x</ol>"));
    const QList<TListInfo> &lists = importer.content().sheet.ListStyles;
    // Three nested lists make one list style with three levels, and the separate <ol> makes the
    // second. The checks below index into both, so wrong counts have to stop the test.
    ASSERT_EQ(lists.size(), 2);
    ASSERT_EQ(lists[0].Levels.size(), 3);
    // The marker changes with the depth: a bullet, then the letter "o", then a sign from
    // Wingdings. Each level depends on its own font, since the same character looks different in
    // another one.
    const TListLevel &disc = lists[0].Levels[0];
    EXPECT_EQ(disc.FormatString, QString(QChar(0x2022)));
    EXPECT_EQ(disc.FontName, QStringLiteral("Symbol"));
    EXPECT_EQ(lists[0].Levels[1].FormatString, QStringLiteral("o"));
    EXPECT_EQ(lists[0].Levels[1].FontName, QStringLiteral("Courier New"));
    const TListLevel &square = lists[0].Levels[2];
    EXPECT_EQ(square.FontName, QStringLiteral("Wingdings"));
    // At the third level the marker stands at 72 and the text at 96, so the text begins 24 further
    // in than its marker.
    EXPECT_EQ(square.MarkerIndent, 72);
    EXPECT_EQ(square.LeftIndent, 96);
    EXPECT_EQ(square.FirstIndent, 0);
    EXPECT_EQ(lists[1].Levels[0].ListType, RichListType::LowerRoman);
    // A numbered level holds a placeholder for the number followed by a full stop, whereas the
    // bullet levels above hold the character itself.
    EXPECT_EQ(lists[1].Levels[0].FormatString, QStringLiteral("%0:s."));
}

TEST(HtmlImport, TablesFillTheirCellsAndGrow)
{
    // A table line gives rows x columns, and a cell line its row, its column and its span, also as
    // rows x columns. So colspan=2 prints as 1x2 and rowspan=2 as 2x1. Cells covered by a span are
    // not listed, and the content of a cell is indented below it.
    const struct
    {
        const char *what;
        const char16_t *html;
        // The table grows to its longest row: with three cells in the second row, the first gets
        // an empty cell 0,2. Text outside the cells is not lost but goes in front of the table. A
        // nested table returns to its cell when it ends, so "b" is still in cell 0,0. A table left
        // open at the end of the page is kept, and cell tags without a table only split the text
        // into items.
        QStringList items;
    } cases[] = {
        { "a bold before a table", u"<b>x<table><tr><td>cell</td></tr></table>y</b>",
            { R"(P text s1 p0 "x")", "P table p0 1x1", "  cell 0,0 1x1", R"(    P text s0 p0 "cell")",
                R"(P text s1 p0 "y")" } },
        { "a longer second row", u"<table><tr><td>1<td>2<tr><td>3<td>4<td>5</table>",
            { "P table p0 2x3", "  cell 0,0 1x1", R"(    P text s0 p0 "1")", "  cell 0,1 1x1",
                R"(    P text s0 p0 "2")", "  cell 0,2 1x1", R"(    P text s0 p0 "")", "  cell 1,0 1x1",
                R"(    P text s0 p0 "3")", "  cell 1,1 1x1", R"(    P text s0 p0 "4")", "  cell 1,2 1x1",
                R"(    P text s0 p0 "5")" } },
        { "colspan on the first cell", u"<table><tr><td colspan=2>a<td>b</table>",
            { "P table p0 1x3", "  cell 0,0 1x2", R"(    P text s0 p0 "a")", "  cell 0,2 1x1",
                R"(    P text s0 p0 "b")" } },
        { "rowspan", u"<table><tr><td rowspan=2>a<td>b<tr><td>c</table>",
            { "P table p0 2x2", "  cell 0,0 2x1", R"(    P text s0 p0 "a")", "  cell 0,1 1x1",
                R"(    P text s0 p0 "b")", "  cell 1,1 1x1", R"(    P text s0 p0 "c")" } },
        { "a table in a cell", u"<table><tr><td>a<table><tr><td>in</table>b<td>c</table>",
            { "P table p0 1x2", "  cell 0,0 1x1", R"(    P text s0 p0 "a")", "    P table p0 1x1", "      cell 0,0 1x1",
                R"(        P text s0 p0 "in")", R"(    P text s0 p0 "b")", "  cell 0,1 1x1",
                R"(    P text s0 p0 "c")" } },
        { "text between table tags lands before the table", u"<table>lost?<tr><td>a</table>",
            { R"(P text s0 p0 "lost?")", "P table p0 1x1", "  cell 0,0 1x1", R"(    P text s0 p0 "a")" } },
        { "a heading cell is bold", u"<table><tr><th>h<td>d</table>",
            { "P table p0 1x2", "  cell 0,0 1x1", R"(    P text s1 p0 "h")", "  cell 0,1 1x1",
                R"(    P text s0 p0 "d")" } },
        { "a table never closed", u"<table><tr><td>a",
            { "P table p0 1x1", "  cell 0,0 1x1", R"(    P text s0 p0 "a")" } },
        { "cells outside a table are ignored", u"a<td>b</td>c",
            { R"(P text s0 p0 "a")", R"(- text s0 p0 "b")", R"(- text s0 p0 "c")" } },
        { "a centred table", u"<table align=center><tr><td>a</table>",
            { "P table p1 1x1", "  cell 0,0 1x1", R"(    P text s0 p0 "a")" } },
    };
    for (const auto &testCase : cases)
        EXPECT_EQ(convert(QString::fromUtf16(testCase.html)).items, testCase.items) << testCase.what;
}

TEST(HtmlImport, TableAttributesBecomeTableAndCellProperties)
{
    TRvHtmlImporter importer;
    importer.ConvertHtml(QStringLiteral("<table width=\"80%\"><tr bgcolor=yellow><td width=120 height=x valign=top>a"
                                        "<td bgcolor=#00ff00 bordercolor=red>b</table>"
                                        "<table border=2 cellspacing=0 cellpadding=4 bordercolor=blue width=-300 "
                                        "bgcolor=silver><tr><td>c</table>"));
    const RichContentItems &items = importer.content().items;
    // Both tables are reached by index and through a pointer, so the test stops if either is
    // missing.
    ASSERT_EQ(items.size(), 2u);
    const RichContentTable &first = *items[0].table;
    // A percentage is stored as a negative width, 80% as -80, and pixels as a positive one.
    EXPECT_EQ(first.props.bestWidth, -80);
    // These are the values of a table that sets none of them: spacing 2, padding 1 and no border.
    EXPECT_EQ(first.props.cellHSpacing, 2);
    EXPECT_EQ(first.props.borderVSpacing, 2);
    EXPECT_EQ(first.props.cellPadding, 1);
    EXPECT_EQ(first.props.borderWidth, 0);
    EXPECT_EQ(first.props.cellBorderWidth, 0);
    EXPECT_EQ(first.props.color, clNone);
    ASSERT_EQ(first.cells.size(), 2u);
    EXPECT_EQ(first.cells[0].props.bestWidth, 120);
    // "height=x" is no number and counts as not given, which is 0.
    EXPECT_EQ(first.cells[0].props.bestHeight, 0);
    EXPECT_EQ(first.cells[0].props.vAlign, RichCellVAlign::Top);
    // The first cell has no colour of its own and takes yellow from its row. The second cell's own
    // bgcolor wins over the row.
    EXPECT_EQ(first.cells[0].props.color, clYellow);
    // A cell without valign is centred vertically.
    EXPECT_EQ(first.cells[1].props.vAlign, RichCellVAlign::Middle);
    EXPECT_EQ(first.cells[1].props.color, clLime);
    EXPECT_EQ(first.cells[1].props.borderColor, clRed);
    const RichContentTable &second = *items[1].table;
    EXPECT_EQ(second.props.borderWidth, 2);
    // The table's border is 2 wide, but its cells get a border of 1: border switches the cell
    // borders on and does not set their width.
    EXPECT_EQ(second.props.cellBorderWidth, 1);
    EXPECT_EQ(second.props.cellHSpacing, 0);
    EXPECT_EQ(second.props.cellPadding, 4);
    EXPECT_EQ(second.props.borderColor, clBlue);
    // The table's bordercolor applies to its cells too.
    EXPECT_EQ(second.props.cellBorderColor, clBlue);
    // The minus sign of "width=-300" is dropped. Kept, it would read as 300 percent, since
    // negative widths are percentages.
    EXPECT_EQ(second.props.bestWidth, 300);
    EXPECT_EQ(second.props.color, clSilver);
    // With no colour on the row or the cell, the table's bgcolor reaches the cell.
    EXPECT_EQ(second.cells[0].props.color, clSilver);
}

// A table without "bordercolor" is raised with lowered cells in the button colours; "bordercolor" draws it flat in
// that colour; "bordercolorlight" lights the raised or lowered sides. Every one survives the note's own format.
TEST(HtmlImport, TableBordersAreRaisedOrFlatAndKeepTheirLightColour)
{
    // The rows cover both attributes alone, together and absent. Without bordercolorlight the
    // light colour stays clBtnHighlight, even for a flat border that takes its dark colour from
    // the page.
    const struct
    {
        const char *html;
        RichBorderStyle table;
        RichBorderStyle cells;
        TColor dark;
        TColor light;
    } cases[] = {
        { "<table border=1>", RichBorderStyle::Raised, RichBorderStyle::Lowered, clBtnShadow, clBtnHighlight },
        { "<table border=1 bordercolorlight=yellow>", RichBorderStyle::Raised, RichBorderStyle::Lowered, clBtnShadow,
            clYellow },
        { "<table border=1 bordercolor=navy>", RichBorderStyle::Flat, RichBorderStyle::Flat, clNavy, clBtnHighlight },
        { "<table border=1 bordercolor=navy bordercolorlight=#ff0000>", RichBorderStyle::Flat, RichBorderStyle::Flat,
            clNavy, clRed },
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.html);
        TRvHtmlImporter importer;
        // The cases hold just the opening tag, and the same one-cell body completes each of them.
        importer.ConvertHtml(QString::fromLatin1(testCase.html) + QStringLiteral("<tr><td>a</table>"));
        const RichContent converted = importer.content();
        const QByteArray stored = RvfWriter::write(converted);
        const std::optional<RichContent> reread = RvfReader::read(stored).content;
        ASSERT_TRUE(reread.has_value());
        // The same checks run on the converted content and on what comes back from the stored
        // form. A failure in the second pass only points to the writer or the reader, not to the
        // importer.
        for (const RichContent *content : { &converted, &*reread }) {
            ASSERT_EQ(content->items.size(), 1u);
            const RichTableProps &props = content->items[0].table->props;
            EXPECT_EQ(props.borderStyle, testCase.table);
            EXPECT_EQ(props.cellBorderStyle, testCase.cells);
            EXPECT_EQ(props.borderColor, testCase.dark);
            // Table and cells share both colours, though their styles differ when the border is
            // raised: the cells are then lowered.
            EXPECT_EQ(props.cellBorderColor, testCase.dark);
            EXPECT_EQ(props.borderLightColor, testCase.light);
            EXPECT_EQ(props.cellBorderLightColor, testCase.light);
        }
        EXPECT_TRUE(stored.contains("-9 QBRVF 3 "));
    }
}

// Gives each test a temporary folder with one PNG and one JPEG, and keeps the importer as a member
// so that tests can look at its content and its download list after a conversion.
class HtmlImportPictures : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed assertion in SetUp keeps the test body from running, so no test goes on without
        // its pictures.
        ASSERT_TRUE(folder.isValid());
        QDir(folder.path()).mkpath(QStringLiteral("img"));
        // The space in the name is needed for the test that writes it as %20 in the page.
        QDir(folder.path()).mkpath(QStringLiteral("My Page_files"));
        // The sides are 4 to 1, so a size derived from only one given side is easy to tell from
        // the original 200x50.
        QImage image(200, 50, QImage::Format_RGB32);
        image.fill(Qt::blue);
        ASSERT_TRUE(image.save(folder.filePath(QStringLiteral("img/a.png"))));
        ASSERT_TRUE(image.save(folder.filePath(QStringLiteral("My Page_files/b.jpg")), "JPG"));
        // The closing slash matters: the base is put directly in front of a relative name such as
        // "img/a.png".
        base = folder.path() + QLatin1Char('/');
    }

    // Sets the base path and the download option on every call but leaves the other options alone,
    // so what a test set on the importer beforehand, such as localPictures, still holds.
    QStringList pictures(const QString &html, bool remote = true)
    {
        importer.options().basePath = base;
        importer.options().remotePictures = remote;
        importer.ConvertHtml(html);
        return dumpItems(importer.content().items);
    }

    QTemporaryDir folder;
    QString base;
    TRvHtmlImporter importer;
};

TEST_F(HtmlImportPictures, LocalPicturesAreReadRelativeToTheBasePath)
{
    // With only the width given, the height follows the picture's own proportions: 100 of 200 is
    // half, so 50 becomes 25.
    EXPECT_EQ(pictures(QStringLiteral("<img src=\"img/a.png\" width=100 alt=\"A\">")),
        QStringList { QStringLiteral(R"(P picture p0 TPNGObject 100x25 "%1img/a.png" alt="A")").arg(base) });
    // The height alone works the same way, 10 of 50 making 200 into 40. The %20 is decoded to find
    // the file, but the stored name keeps it as written.
    EXPECT_EQ(pictures(QStringLiteral("<img src=\"My%20Page_files/b.jpg\" height=10>")),
        QStringList { QStringLiteral(R"(P picture p0 TJPEGImage 40x10 "%1My%20Page_files/b.jpg" alt="")").arg(base) });
    EXPECT_EQ(pictures(QStringLiteral("<img src=\"file://%1img/a.png\" width=x>").arg(base)),
        QStringList { QStringLiteral(R"(P picture p0 TPNGObject 200x50 "file://%1img/a.png" alt="")").arg(base) });
    // Pictures read from disk are not put on the download list.
    EXPECT_TRUE(importer.pictureList().isEmpty());
}

TEST_F(HtmlImportPictures, PicturesThatCannotBeReadShowTheInvalidPicture)
{
    // The reference bytes come from the same function the importer's result is measured against,
    // so the test holds whatever that picture looks like.
    const QByteArray invalid = THtmlPictureSource::invalidPicture().picture.bytes;
    // A Windows path with a drive letter and a relative name with no file behind it end the same
    // way: the item stays, showing the substitute.
    for (const QString &source : { QStringLiteral("C:\\pics\\a.png"), QStringLiteral("missing.png") }) {
        pictures(QStringLiteral("<img src=\"%1\">").arg(source));
        ASSERT_EQ(importer.content().items.size(), 1u) << source.toStdString();
        const RichPicture &picture = importer.content().items[0].object->picture;
        EXPECT_EQ(picture.bytes, invalid) << source.toStdString();
    }
    // An <img> without a source gives no item at all, so only "a" and "b" remain.
    EXPECT_TRUE(pictures(QStringLiteral("a<img>b")).size() == 2);
}

TEST_F(HtmlImportPictures, WebPicturesWaitForTheirDownloadAsPlaceholders)
{
    // The first address comes twice and the second has its scheme in capitals, to test that
    // repeats are merged and that the scheme is recognised in either case.
    const QStringList items = pictures(QStringLiteral("<a href=\"http://e.com/\"><img src=\"http://e.com/a.png\" "
                                                      "width=30 height=20></a><img src=\"HTTPS://e.com/b.gif\">"
                                                      "<img src=\"http://e.com/a.png\">"));
    // The asterisk in front of the file name marks a picture still to be downloaded. Inside a link
    // the item becomes a hotpicture with the target in its tag. Sizes missing from the page stay
    // 0x0 until the real picture is known.
    EXPECT_EQ(items,
        (QStringList { R"(P hotpicture p0 TPNGObject 30x20 "*http://e.com/a.png" alt="" tag="http://e.com/")",
            R"(- picture p0 TPNGObject 0x0 "*HTTPS://e.com/b.gif" alt="")",
            R"(- picture p0 TPNGObject 0x0 "*http://e.com/a.png" alt="")" }));
    // The list holds each address once, in order of appearance: three pictures, two entries. The
    // names carry the same asterisk as the items, so the two can be matched.
    EXPECT_EQ(importer.pictureList(),
        (QStringList { QStringLiteral("*http://e.com/a.png"), QStringLiteral("*HTTPS://e.com/b.gif") }));
    const QSize placeholder = THtmlPictureSource::placeholder(30, 20).size;
    EXPECT_EQ(placeholder, QSize(30, 20));
}

TEST_F(HtmlImportPictures, WithoutDownloadsWebPicturesAreNotFetched)
{
    // With downloads off, the picture gets the substitute image at once. Its file name has no
    // asterisk, since it isn't waiting for anything, and the address itself is kept.
    pictures(QStringLiteral("<img src=\"http://e.com/a.png\">"), false);
    EXPECT_EQ(importer.content().items[0].object->picture.bytes, THtmlPictureSource::invalidPicture().picture.bytes);
    EXPECT_EQ(importer.content().items[0].object->picture.fileName, QStringLiteral("http://e.com/a.png"));
    EXPECT_TRUE(importer.pictureList().isEmpty());
}

TEST_F(HtmlImportPictures, PastedWebPagesReadNoLocalFile)
{
    // This has to be set before the call. The helper changes only the base path and the download
    // option, so the setting reaches the conversion.
    importer.options().localPictures = false;
    pictures(QStringLiteral("<img src=\"file://%1img/a.png\">").arg(base));
    // The file does exist, as SetUp saved it, so the substitute shows that the option and not a
    // failed read kept it out.
    EXPECT_EQ(importer.content().items[0].object->picture.bytes, THtmlPictureSource::invalidPicture().picture.bytes);
}

TEST_F(HtmlImportPictures, BodyAndTableBackgroundsAreLocalPicturesOnly)
{
    // Three backgrounds are tried: a local one on the body, a web address on the table and a local
    // one with its own fill style on the cell.
    pictures(QStringLiteral("<body background=\"img/a.png\"><table background=\"http://e.com/t.png\"><tr>"
                            "<td background=\"img/a.png\" backgroundfillstyle=stretched>x</table>"));
    // Without a fill style the background is tiled. The cell below asks for stretching and gets
    // it.
    EXPECT_EQ(importer.content().background.style, RichBackgroundStyle::Tiled);
    EXPECT_EQ(importer.content().background.pictureClass, QStringLiteral("TPNGObject"));
    const RichContentTable &table = *importer.content().items[0].table;
    // A background from the web is left out altogether, without a placeholder, even though
    // downloads are on in this call.
    EXPECT_TRUE(table.props.background.picture.isEmpty());
    EXPECT_EQ(table.cells[0].props.background.style, RichBackgroundStyle::Stretched);
}

TEST(HtmlImport, TheFragmentRangeHoldsTheItemsBetweenItsComments)
{
    // The text before the fragment makes one item, so a range that wrongly started at the top
    // would be noticed.
    const QString before = QStringLiteral("<html><body><b>x</b><!--StartFragment-->");
    const QString fragment = QStringLiteral("<p>inside</p>");
    const QString html = before + fragment + QStringLiteral("<!--EndFragment--><i>after</i></body></html>");
    TRvHtmlImporter importer;
    // Both positions are one less than the offset of the first character behind the boundary: the
    // start is the ">" that closes the opening comment, the end is the last character of the
    // fragment.
    importer.ConvertHtml(html, before.size() - 1, before.size() + fragment.size() - 1);
    // The start values are ones no successful call would return, so the checks below prove that
    // all three were filled in.
    const RichContentItems *list = nullptr;
    int first = -1;
    int last = -1;
    ASSERT_TRUE(importer.GetImportedRange(&list, &first, &last));
    EXPECT_EQ(list, &importer.content().items);
    // Item 0 is "x". The <p> adds a blank paragraph and then its text, items 1 and 2, and last is
    // inclusive.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 2);
    EXPECT_EQ(dumpItems(importer.importedContent().items),
        (QStringList { R"(P text s0 p0 "")", R"(P text s0 p0 "inside")" }));

    // Converting again without positions must not keep the earlier range. There is then no range
    // to report, and importedContent() falls back to the whole page.
    importer.ConvertHtml(html);
    EXPECT_FALSE(importer.GetImportedRange(&list, &first, &last));
    EXPECT_EQ(importer.importedContent().items.size(), importer.content().items.size());
}

TEST(HtmlImport, AFragmentInsideACellIsTheRangeOfThatCell)
{
    // The fragment starts and ends inside one cell, with text on both sides of it, so the range
    // can't be expressed in items of the page itself: that list only holds the table.
    const QString before = QStringLiteral("<table><tr><td><i>a</i><!--StartFragment-->");
    const QString fragment = QStringLiteral("<b>b</b>c");
    const QString html = before + fragment + QStringLiteral("<!--EndFragment-->d</table>");
    TRvHtmlImporter importer;
    importer.ConvertHtml(html, before.size() - 1, before.size() + fragment.size() - 1);
    // Neither "a" nor "d" is included, nor the table around them. Style s1 went to the italic "a",
    // which is why the bold "b" has s2.
    EXPECT_EQ(
        dumpItems(importer.importedContent().items), (QStringList { R"(P text s2 p0 "b")", R"(- text s0 p0 "c")" }));
}

namespace {

// Counts nested tables: 0 without a table, 1 for a table with plain cells, and one more for each
// table inside a cell. It calls itself for the items of every cell and keeps the deepest result.
int deepestTable(const RichContentItems &items)
{
    int deepest = 0;
    for (const RichContentItem &item : items) {
        if (!item.table)
            continue;
        int cells = 0;
        for (const RichContentCell &cell : item.table->cells)
            cells = std::max(cells, deepestTable(cell.items));
        deepest = std::max(deepest, 1 + cells);
    }
    return deepest;
}

// Builds long inputs by joining copies of the text. A count of 0 gives an empty string.
QString repeated(const QString &text, int count)
{
    QString out;
    for (int index = 0; index < count; ++index)
        out += text;
    return out;
}

} // namespace

// The body's colour is the page's; each margin given sets one side (the others 5), the later names win, and values
// that are no number or that a note could not store are made safe.
TEST(HtmlImport, TheBodyGivesThePageItsColourAndMargins)
{
    // The margins are left, top, right, bottom. In the fifth case marginwidth=7 replaces
    // rightmargin=3 and marginheight=8 replaces bottommargin=4, while left and top stay at 5.
    const struct
    {
        const char16_t *html;
        TColor color;
        // No margin attribute means no margins at all, which differs from four fives:
        // "leftmargin=wide" has no usable number but still counts as given. Out of range values go
        // to the nearest limit, so -20 becomes 0.
        std::optional<QMargins> margins;
    } cases[] = {
        { u"<body>x", clNone, std::nullopt },
        { u"<body bgcolor=yellow>x", rgbColor(0xFF, 0xFF, 0), std::nullopt },
        { u"<body topmargin=30>x", clNone, QMargins(5, 30, 5, 5) },
        { u"<body leftmargin=1 topmargin=2 rightmargin=3 bottommargin=4>x", clNone, QMargins(1, 2, 3, 4) },
        { u"<body rightmargin=3 bottommargin=4 marginwidth=7 marginheight=8>x", clNone, QMargins(5, 5, 7, 8) },
        { u"<body leftmargin=wide>x", clNone, QMargins(5, 5, 5, 5) },
        { u"<body leftmargin=-20 topmargin=99999999>x", clNone, QMargins(0, RichPage::LargestMargin, 5, 5) },
    };
    // One importer serves all the cases, so the yellow of the second page would show up in the
    // third if a conversion did not start afresh.
    TRvHtmlImporter importer;
    for (const auto &c : cases) {
        const QString html = QString::fromUtf16(c.html);
        importer.ConvertHtml(html);
        EXPECT_EQ(importer.content().page.color, c.color) << html.toStdString();
        EXPECT_EQ(importer.content().page.margins, c.margins) << html.toStdString();
        // The page settings are also written and read back. A margin the format could not hold
        // would fail here, even if the conversion itself gave the expected number.
        const std::optional<RichContent> stored = RvfReader::read(RvfWriter::write(importer.content())).content;
        ASSERT_TRUE(stored) << html.toStdString();
        EXPECT_EQ(stored->page, importer.content().page) << html.toStdString();
    }
}

TEST(HtmlImport, EveryConversionIsContentThatNotesStore)
{
    // These pages combine cases a writer or reader could stumble over: lists and anchors inside
    // cells, a list item without a list, characters that are not valid text, a table without rows
    // and a row without cells.
    const char16_t *pages[] = {
        u"<ul><li>a<ol type=I><li>b</ol></ul><table><tr><td><ul><li>c</ul><hr><a name=x></a></table><a name=y>",
        u"<li><li><table><tr><td>&#65532;&#xFDD0;<p>\r</table><br><img src=http://e.com/a.png>",
        u"<table></table><table><tr></tr></table>",
    };
    TRvHtmlImporter importer;
    for (const char16_t *page : pages) {
        importer.ConvertHtml(QString::fromUtf16(page));
        // Only acceptance by the reader is checked, not the items, because the stored form must be
        // readable whatever the page contained.
        EXPECT_TRUE(RvfReader::read(RvfWriter::write(importer.content())).content)
            << QString::fromUtf16(page).toStdString();
    }
}

TEST(HtmlImport, HostilePagesStayWithinBounds)
{
    TRvHtmlImporter importer;
    // Multiplied together the first two spans exceed 32 bits by far, and the third does not fit an
    // int even by itself.
    importer.ConvertHtml(QStringLiteral("<table><tr><td colspan=2000000000 rowspan=2000000000>a<td>b<tr>"
                                        "<td colspan=99999999999>c</table>"));
    const RichContentTable &wide = *importer.content().items[0].table;
    // The product is taken in 64 bits, since an overflow in the check itself could make a table
    // that is too large look small.
    EXPECT_LE(qint64(wide.rows) * wide.columns, Rvf::MaxTableCells);

    importer.ConvertHtml(QStringLiteral("<img src=\"http://e.com/a.png\" width=100000 height=100000>"));
    const RichPicture &picture = importer.content().items[0].object->picture;
    // The size shown and the size of the placeholder image have limits of their own, checked
    // separately here and below.
    EXPECT_EQ(picture.width, THtmlPictureSource::MaxDisplaySide);
    EXPECT_EQ(picture.height, THtmlPictureSource::MaxDisplaySide);
    EXPECT_EQ(THtmlPictureSource::placeholder(100000, 100000).size,
        QSize(THtmlPictureSource::MaxPlaceholderSide, THtmlPictureSource::MaxPlaceholderSide));

    // None of these tables is closed, and no more than one level may come out of the 10000.
    importer.ConvertHtml(repeated(QStringLiteral("<table><tr><td>x"), 10000));
    EXPECT_LE(deepestTable(importer.content().items), 1);
    // Properly closed tables are nested, but only down to the depth the format allows. The limit
    // has to be reached exactly, so dropping the nesting altogether would fail as well.
    importer.ConvertHtml(
        repeated(QStringLiteral("<table><tr><td>x"), 10000) + repeated(QStringLiteral("</table>"), 10000));
    EXPECT_EQ(deepestTable(importer.content().items), Rvf::MaxNesting);

    // The 10000 nested lists still share one list style with nine levels, numbered 0 to 8. Deeper
    // items stay at the last level, so no marker refers to a level that does not exist.
    importer.ConvertHtml(repeated(QStringLiteral("<ul><li>x"), 10000));
    const RVStyle &sheet = importer.content().sheet;
    ASSERT_EQ(sheet.ListStyles.size(), 1);
    EXPECT_EQ(sheet.ListStyles[0].Levels.size(), 9);
    for (const RichContentItem &item : importer.content().items) {
        // The kind is tested first because only the marker items are looked at through their
        // object here.
        if (item.kind == RichItemKind::ListMarker)
            EXPECT_LE(item.object->marker.level, 8);
    }

    // The opening tags shrink the font 200 times, and twice as many end tags of the other kind try
    // to undo it. The sizes must neither reach 0 on the way down nor run away upwards, so the
    // whole style list is checked and not just the styles in use.
    importer.ConvertHtml(repeated(QStringLiteral("<sub>"), 200) + QStringLiteral("x")
        + repeated(QStringLiteral("</sup>"), 400) + QStringLiteral("y"));
    for (const TFontInfo &style : importer.content().sheet.TextStyles) {
        EXPECT_GE(style.Size, 1);
        EXPECT_LE(style.Size, 1638);
    }
}
