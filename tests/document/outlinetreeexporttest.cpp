// The outline tree export: the four formats against hand-written files, file names, pictures and failures.
#include "document/outlinetreeexport.h"
#include "document/outlinedocument.h"
#include "support/filebytes.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Levels 0, 1, 2, 0: a collapsed notebook over a note over an image, then a drawing. The names hold "&", "<" and
// Cyrillic letters; the note keeps the outline's colour (clNone) and font (empty name).
TOutlineDocument sampleOutline()
{
    // The constants below were written for exactly these values, so a change here has to be made
    // there too. Each item has its own font, colour and style, which shows at once if one item's
    // look leaks into the next.
    TOutlineDocument document;
    document.outlineFont.Name = QStringLiteral("Tahoma");
    // Colours keep red in the lowest byte, the reverse of HTML: 0x000080 is written as #800000.
    document.outlineFont.FontColor = 0x000080;
    document.outlineFont.BackColor = 0xFFFFFF;

    TOutlineItem notebook;
    notebook.Kind = ItemKind::Notebook;
    notebook.Name = QStringLiteral("Books & <Notes>");
    // Collapsing hides nothing from the export: the note and the image below this notebook are
    // expected in all formats.
    notebook.Expanded = 0;
    // 0 is a real icon index and gives treeicon_0.png. Only the image's -1 below stands for no
    // icon here.
    notebook.ImageIndex = 0;
    notebook.FontName = QStringLiteral("Arial");
    notebook.FontColor = 0x0000FF;
    notebook.Bold = 1;
    TOutlineNode *books = document.root().appendChild(notebook);

    TOutlineItem note;
    note.Kind = ItemKind::Note;
    note.Name = QString::fromUtf8("Жук");
    note.ImageIndex = 5;
    note.FontName.clear();
    // No colour of its own: the expected page shows #800000, which is the outline's 0x000080,
    // together with the outline's Tahoma.
    note.FontColor = 0x1FFFFFFF;
    note.Italic = 1;
    TOutlineNode *beetle = books->appendChild(note);

    TOutlineItem image;
    image.Kind = ItemKind::Image;
    // The colon cannot stay in a file name, so the link goes to "Pic one.jpg" while the visible
    // text in the HTML keeps "Pic: one".
    image.Name = QStringLiteral("Pic: one");
    image.ImageFormat = 101;
    // With no icon the img tag is left out, but the cell and its indent of four spaces stay.
    image.ImageIndex = -1;
    image.FontName = QStringLiteral("Courier New");
    image.FontColor = 0x00FF00;
    beetle->appendChild(image);

    TOutlineItem drawing;
    drawing.Kind = ItemKind::Drawing;
    drawing.Name = QStringLiteral("Plan");
    drawing.ImageIndex = 7;
    drawing.FontName = QStringLiteral("Verdana");
    drawing.FontColor = 0x800000;
    // With both styles set the tags must nest, underline outside strikeout: <u><s>Plan</s></u>.
    drawing.Underline = 1;
    drawing.StrikeOut = 1;
    document.root().appendChild(drawing);
    return document;
}

// Fills in the format and the file name alone. The picture options keep the defaults of
// TTreeExportRequest until a test sets them.
TTreeExportRequest request(TTreeExportFormat format, const QString &fileName = QStringLiteral("/tmp/out/tree.txt"))
{
    TTreeExportRequest result;
    result.format = format;
    result.chosenFileName = fileName;
    return result;
}

// Stops before the body tag, because that tag depends on the background and is added by the test.
// The title is the chosen file name without folder and extension.
const char *const HtmlHead = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
                             "\"http://www.w3.org/TR/html4/loose.dtd\">\r\n"
                             "<html>\r\n"
                             "<head>\r\n"
                             "<title>tree</title>\r\n"
                             "<meta name=\"GENERATOR\" content=\"Zarn Quillbox Pro 4.3\">\r\n"
                             "</head>\r\n";

// One table per item, with two &nbsp; for each level in front of the icon. The notebook is plain
// text, as it has no exported file to link to, and the other three link to theirs in the frame
// named right. Letters outside ASCII become decimal references, in the link as well as in the
// text: the first letter of the note's name is U+0416, so &#1046;.
const char *const HtmlItems
    = "<table border=0 cellpadding=0 cellspacing=0><tr valign=top><td nowrap>\r\n"
      "<table border=0 cellpadding=0 cellspacing=0><tr><td valign=\"middle\" nowrap><div>"
      "<img src=\"treeicon_0.png\" border=\"0\" width=\"16\" height=\"16\" hspace=\"2\" />"
      "</div></td><td valign=\"middle\" nowrap><div>"
      "<font size=\"2\" color=\"#ff0000\" face=\"Arial\"><b>Books &amp; &lt;Notes&gt;</b></font>"
      "</div></td></tr></table>\r\n"
      "<table border=0 cellpadding=0 cellspacing=0><tr><td valign=\"middle\" nowrap><div>&nbsp;&nbsp;"
      "<img src=\"treeicon_5.png\" border=\"0\" width=\"16\" height=\"16\" hspace=\"2\" />"
      "</div></td><td valign=\"middle\" nowrap><div>"
      "<a href=\"&#1046;&#1091;&#1082;.html\" target=\"right\">"
      "<font size=\"2\" color=\"#800000\" face=\"Tahoma\"><i>&#1046;&#1091;&#1082;</i></font></a>"
      "</div></td></tr></table>\r\n"
      "<table border=0 cellpadding=0 cellspacing=0><tr><td valign=\"middle\" nowrap><div>&nbsp;&nbsp;&nbsp;&nbsp;"
      "</div></td><td valign=\"middle\" nowrap><div>"
      "<a href=\"Pic one.jpg\" target=\"right\">"
      "<font size=\"2\" color=\"#00ff00\" face=\"Courier New\">Pic: one</font></a>"
      "</div></td></tr></table>\r\n"
      "<table border=0 cellpadding=0 cellspacing=0><tr><td valign=\"middle\" nowrap><div>"
      "<img src=\"treeicon_7.png\" border=\"0\" width=\"16\" height=\"16\" hspace=\"2\" />"
      "</div></td><td valign=\"middle\" nowrap><div>"
      "<a href=\"Plan.qbd\" target=\"right\">"
      "<font size=\"2\" color=\"#000080\" face=\"Verdana\"><u><s>Plan</s></u></font></a>"
      "</div></td></tr></table>\r\n"
      "</td></tr></table>\r\n"
      "</body></html>\r\n";

// Here the levels are nested lists indented by tabs, and each top item opens and closes a list of
// its own. Names have lost the characters a file name cannot hold, so "Books & <Notes>" becomes
// "Books &amp; Notes" and the image is "Pic one". The notebook has no Local line, as there is no
// page to open for it.
const char *const HelpContents = "<!doctype html public \"-//IETF//DTD HTML//EN\">\r\n"
                                 "<html>\r\n"
                                 "<head>\r\n"
                                 "<meta name=\"GENERATOR\" content=\"Zarn Quillbox Pro 4.3\">\r\n"
                                 "</head><body>\r\n"
                                 "<object type=\"text/site properties\">\r\n"
                                 "\t<param name=\"Window Styles\" value=\"0x801025\">\r\n"
                                 "</object>\r\n"
                                 "<ul>\r\n"
                                 "<li><object type=\"text/sitemap\">\r\n"
                                 "    <param name=\"Name\" value=\"Books &amp; Notes\">\r\n"
                                 "    </object>\r\n"
                                 "<ul>\r\n"
                                 "\t<li><object type=\"text/sitemap\">\r\n"
                                 "\t    <param name=\"Name\" value=\"&#1046;&#1091;&#1082;\">\r\n"
                                 "\t    <param name=\"Local\" value=\"&#1046;&#1091;&#1082;.html\">\r\n"
                                 "\t    </object>\r\n"
                                 "\t<ul>\r\n"
                                 "\t\t<li><object type=\"text/sitemap\">\r\n"
                                 "\t\t    <param name=\"Name\" value=\"Pic one\">\r\n"
                                 "\t\t    <param name=\"Local\" value=\"Pic one.jpg\">\r\n"
                                 "\t\t    </object>\r\n"
                                 "\t\t</ul>\r\n"
                                 "\t</ul>\r\n"
                                 "</ul>\r\n"
                                 "<ul>\r\n"
                                 "<li><object type=\"text/sitemap\">\r\n"
                                 "    <param name=\"Name\" value=\"Plan\">\r\n"
                                 "    <param name=\"Local\" value=\"Plan.qbd\">\r\n"
                                 "    </object>\r\n"
                                 "</ul>\r\n"
                                 "</body></html>\r\n";

// The left frame loads the outline page by its bare name, so both files must stay in one folder.
// The right frame starts without a source, and its name has to match the target of the links in
// HtmlItems.
const char *const FrameSet
    = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" \"http://www.w3.org/TR/html4/loose.dtd\">\r\n"
      "<html><head><META HTTP-EQUIV=\"content-type\" CONTENT=\"text/html; charset=ISO-8859-1\">\r\n"
      "<title>tree</title>\r\n"
      "<meta name=\"GENERATOR\" content=\"Zarn Quillbox Pro 4.3\">\r\n"
      "</head>\r\n"
      "<frameset cols=200,* frameborder=1 framespacing=3>\r\n"
      "<frame scrolling=yes frameborder=1 framespacing=4 marginheight=4 marginwidth=4 name=left "
      "src=\"tree_outline.html\">\r\n"
      "<frame frameborder=1 framespacing=3 name=right>\r\n"
      "</frameset>\r\n"
      "<noframes>\r\n"
      "<center>Your browser does not support frames.</center>\r\n"
      "</noframes>\r\n"
      "</html>\r\n";

} // namespace

TEST(OutlineTreeExport, WritesEachFormatAsTheHandWrittenFile)
{
    const TOutlineDocument document = sampleOutline();
    // The body colour is the outline's BackColor. There is no background attribute, because the
    // sample has no picture. Both HTML formats share these bytes: the frameset only moves them
    // into another file.
    const QByteArray html = QByteArray(HtmlHead) + "<body bgcolor=\"#ffffff\">\r\n" + HtmlItems;
    const struct
    {
        TTreeExportFormat format;
        QByteArray expected;
    } cases[] = {
        // The text file is ANSI: the Cyrillic letters have no byte there.
        { TTreeExportFormat::Text, "Books & <Notes>\r\n\t???\r\n\t\tPic: one\r\nPlan\r\n" },
        { TTreeExportFormat::Html, html },
        { TTreeExportFormat::HtmlFrameSet, html },
        { TTreeExportFormat::HelpContents, HelpContents },
    };
    // One folder serves all formats. Html and HtmlFrameSet both write tree.html, so each result
    // has to be read before the next case runs.
    QTemporaryDir folder;
    for (const auto &testCase : cases) {
        SCOPED_TRACE(static_cast<int>(testCase.format));
        TTreeExportRequest chosen = request(testCase.format, folder.filePath(QStringLiteral("tree.txt")));
        // No iconOf is given here, yet the export succeeds and the page still names the icon
        // files.
        const TTreeExportResult result = TOutlineTreeExport(document, chosen).write();
        ASSERT_TRUE(result.written);
        const bool frameset = testCase.format == TTreeExportFormat::HtmlFrameSet;
        // Built from the same request only to ask for the file names. For the frameset the item
        // page is in framesetOutlineFileName, and targetFileName holds the page with the frames.
        const TOutlineTreeExport exporter(document, chosen);
        EXPECT_EQ(readFileBytes(frameset ? exporter.framesetOutlineFileName() : exporter.targetFileName()),
            testCase.expected);
        if (frameset) {
            EXPECT_EQ(readFileBytes(exporter.targetFileName()), QByteArray(FrameSet));
        }
    }
}

TEST(OutlineTreeExport, ReplacesTheChosenExtensionByTheFormats)
{
    // An empty outline is enough, since only names are asked for and write is not called.
    const TOutlineDocument document;
    const struct
    {
        TTreeExportFormat format;
        const char *chosen;
        const char *target;
    } cases[] = {
        { TTreeExportFormat::Text, "/a/tree.htm", "/a/tree.txt" },
        { TTreeExportFormat::Html, "/a/tree.htm", "/a/tree.html" },
        { TTreeExportFormat::HtmlFrameSet, "/a/tree", "/a/tree.html" },
        { TTreeExportFormat::HelpContents, "/a/my.tree.txt", "/a/my.tree.hhc" },
    };
    // Only the last extension is replaced, so my.tree.txt keeps "my.tree", and a name without one
    // gets the format's extension added.
    for (const auto &testCase : cases)
        EXPECT_EQ(TOutlineTreeExport(document, request(testCase.format, testCase.chosen)).targetFileName(),
            QString::fromLatin1(testCase.target));
    // The suffix goes before the extension, and the chosen .htm becomes .html as it does for the
    // target: tree.htm gives tree_outline.html.
    EXPECT_EQ(
        TOutlineTreeExport(document, request(TTreeExportFormat::HtmlFrameSet, "/a/tree.htm")).framesetOutlineFileName(),
        QStringLiteral("/a/tree_outline.html"));
}

TEST(OutlineTreeExport, WritesIconsAndTheBackgroundBesideTheHtml)
{
    TOutlineDocument document = sampleOutline();
    QImage background(4, 4, QImage::Format_RGB32);
    background.fill(Qt::blue);
    QByteArray bmp;
    {
        // The buffer writes into bmp and is closed at the end of this block, before the bytes are
        // handed to the document.
        QBuffer buffer(&bmp);
        buffer.open(QIODevice::WriteOnly);
        background.save(&buffer, "BMP");
    }
    document.backgroundPicture = bmp;
    QTemporaryDir folder;
    // Both rounds use the same folder. The icon names differ by extension, so the second round
    // cannot pass on the icons of the first.
    for (const bool jpeg : { false, true }) {
        SCOPED_TRACE(jpeg);
        TTreeExportRequest chosen = request(TTreeExportFormat::Html, folder.filePath(QStringLiteral("tree.htm")));
        chosen.picturesAsJpeg = jpeg;
        chosen.showBackgroundPicture = true;
        // The same red square for any index will do, as only the names and sizes of the written
        // files are compared.
        chosen.iconOf = [](int) {
            QImage icon(16, 16, QImage::Format_ARGB32);
            icon.fill(Qt::red);
            return icon;
        };
        ASSERT_TRUE(TOutlineTreeExport(document, chosen).write().written);
        const QString extension = jpeg ? QStringLiteral(".jpg") : QStringLiteral(".png");
        // The icon indexes used in sampleOutline, apart from the image's -1.
        for (const int index : { 0, 5, 7 }) {
            const QImage icon(folder.filePath(QStringLiteral("treeicon_%1%2").arg(index).arg(extension)));
            ASSERT_FALSE(icon.isNull()) << index;
            EXPECT_EQ(icon.size(), QSize(16, 16));
        }
        const QByteArray page = readFileBytes(folder.filePath(QStringLiteral("tree.html")));
        // The background is background.jpg in both rounds, although the document holds a BMP and
        // the first round writes its icons as PNG: picturesAsJpeg decides about the icons only.
        EXPECT_TRUE(page.contains("<body bgcolor=\"#ffffff\" background=\"background.jpg\">"));
        EXPECT_TRUE(page.contains(("\"treeicon_5" + extension + "\"").toLatin1()));
        EXPECT_FALSE(QImage(folder.filePath(QStringLiteral("background.jpg"))).isNull());
    }
}

TEST(OutlineTreeExport, AMissingFolderEndsSilentlyAndAnUnwritableFileIsNamed)
{
    const TOutlineDocument document = sampleOutline();
    const TTreeExportResult missing
        = TOutlineTreeExport(document, request(TTreeExportFormat::Text, QStringLiteral("/no/such/folder/t.txt")))
              .write();
    EXPECT_FALSE(missing.written);
    EXPECT_FALSE(missing.error.has_value());

    QTemporaryDir folder;
    // The Text format keeps the name tree.txt, so the export runs straight into this folder.
    QDir(folder.path()).mkdir(QStringLiteral("tree.txt")); // a folder where the file should go
    const TTreeExportResult blocked
        = TOutlineTreeExport(document, request(TTreeExportFormat::Text, folder.filePath(QStringLiteral("tree.txt"))))
              .write();
    EXPECT_FALSE(blocked.written);
    ASSERT_TRUE(blocked.error.has_value());
    EXPECT_TRUE(blocked.error->contains(QStringLiteral("tree.txt")));
}
