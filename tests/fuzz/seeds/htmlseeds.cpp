// Seeds of the HTML fuzz target: pages with styles, links, pictures, lists, tables and a clipboard fragment.
#include "seedregistry.h"

namespace {

// Two seed lists serve two targets: htmlSeeds gives html_fuzz bare markup, much of it with
// unclosed tags, while clipboardSeeds gives htmlclipboard_fuzz a page behind a header of byte
// offsets. Each list is registered separately at the end.
std::vector<FuzzSeed> htmlSeeds()
{
    const auto seed = [](const char *name, const char *html) {
        return FuzzSeed { QStringLiteral("html_fuzz"), QString::fromLatin1(name), QByteArray(html) };
    };
    return {
        seed("styles",
            "<html><head><title>T</title><style>p{}</style></head><body text=navy link=red>"
            "<h1 align=center>Head</h1><p>One <b>bold <i>it</i></b> <font face=Arial size=+2 "
            "color=#ff8000>font</font> x<sub>2</sub> &amp; &copy; &#65;&#x42;</p><pre>a  b\nc</pre>"
            "<center>c</center><br><hr><span class=rvts0>s</span></body></html>"),
        seed("links-pictures",
            "<a name=top></a><a href=\"page.htm\">link <img src=\"a.png\" width=10 alt=A></a>"
            "<img src=\"http://e.com/b.jpg\" height=20><img src=\"https://e.com/c.gif\">"),
        seed("lists",
            "<ol start=5 type=a><li>a<li value=10>b<ul><li>c<ul type=square><li>d</ul></ul></ol>"
            "<ul><li>e</ul><li>f"),
        seed("tables",
            "<table border=1 cellspacing=0 cellpadding=3 width=80% bgcolor=silver align=center><tr "
            "valign=top><th colspan=2>h<td rowspan=2>r<tr><td>a<table><tr><td>in</table><td "
            "bgcolor=red width=50>b</table>after"),
        seed("fragment",
            "Version:0.9\r\n<html><body><b>x</b><!--StartFragment--><p>in</p><!--EndFragment-->"
            "</body></html>"),
        seed("unclosed", "<table><tr><td><ul><li><a href=x><b><!-- never"),
    };
}

std::vector<FuzzSeed> clipboardSeeds()
{
    // The offsets count bytes, not characters: the two non-ASCII characters here take 2 and 4
    // bytes in UTF-8.
    const QByteArray html = "<html><body><!--StartFragment--><b>x</b> \xd0\x9f \xf0\x9f\x98\x80<img "
                            "src=\"a.png\"><!--EndFragment--></body></html>";
    // Padding to ten digits keeps the header's length the same whatever the offsets are.
    const auto number = [](qsizetype value) { return QByteArray::number(value).rightJustified(10, '0'); };
    // start is where the page begins, that is, the header's own length. The 20 is the length of
    // the start marker, so the fragment begins after it and ends where the end marker begins.
    const auto header = [&](qsizetype start) {
        return "Version:0.9\r\nStartHTML:" + number(start) + "\r\nEndHTML:" + number(start + html.size())
            + "\r\nStartFragment:" + number(start + html.indexOf("<!--Start") + 20)
            + "\r\nEndFragment:" + number(start + html.indexOf("<!--End")) + "\r\nSourceURL:http://e.com/p.html\r\n";
    };
    // The first call only measures the header, 136 bytes; the second writes the true offsets.
    // StartFragment becomes 136 + 12 + 20 = 168.
    return { FuzzSeed {
        QStringLiteral("htmlclipboard_fuzz"), QStringLiteral("fragment"), header(header(0).size()) + html } };
}

} // namespace

QB_FUZZ_SEEDS(htmlSeeds);
QB_FUZZ_SEEDS(clipboardSeeds);
