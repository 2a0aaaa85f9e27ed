// Exporting items: the Export button's checks, file names, per-item files, overwriting, errors and HTML hooks.
#include "dialogs/itemexport.h"
#include "dialogs/itemjoin.h"
#include "document/outlinedocument.h"
#include "outlinetestitems.h"
#include "platform/richtext/plaintextwriter.h"
#include "platform/richtext/richdocument.h"
#include "platform/richtext/richimagelists.h"
#include "support/filebytes.h"
#include "support/notefixtures.h"
#include "support/qtprinters.h"
#include "support/rvffixtures.h"
#include "ui/notebullets.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The pages compared here are those of a program without bullet pictures, whichever test gave the program its
// pictures before; the program's bullets come back afterwards.
struct WithoutBulletPictures
{
    WithoutBulletPictures() { RichImageLists::setLookup({}); }
    // The lookup is shared by the whole program, and the destructor puts back the program's own
    // function, not whatever was set before. A test keeps a named object until its end, because a
    // temporary would be gone before the export ran.
    ~WithoutBulletPictures() { RichImageLists::setLookup(&NoteBullets::notePicture); }
};

// The request the tests start from: the whole content in the format of the row. Tests then set
// what differs, such as one file, its name or the overwriting.
TExportRequest allItems(const QString &folder, int row)
{
    TExportRequest request;
    request.folder = folder;
    request.formatRow = row;
    request.which = TExportWhich::AllContent;
    return request;
}

} // namespace

TEST(ItemExportRules, TheExportButtonsChecks)
{
    QTemporaryDir folder;
    // Check returns nothing when the export may go ahead, and otherwise the message and the field
    // to focus. The expectations that read through the result therefore hold for refused requests
    // and would be invalid for an accepted one.
    const auto check = [&](const QString &path, int row, bool oneFile, const QString &name) {
        TExportRequest request;
        request.folder = path;
        request.formatRow = row;
        request.oneFile = oneFile;
        request.fileName = name;
        return ItemExportRules::Check(request);
    };
    // No folder, a folder that does not exist, and a row of -1 for no chosen format are each
    // refused. The last two are told apart by their messages.
    EXPECT_EQ(check({}, 1, false, {})->focus, TExportField::Folder);
    EXPECT_EQ(check(folder.filePath("missing"), 1, false, {})->message,
        QStringLiteral("Please choose a valid folder to export your Notes into."));
    EXPECT_EQ(check(folder.path(), -1, false, {})->message,
        QStringLiteral("Please choose a File Format to export your Notes as."));
    // The file name is needed when the export goes to one file. The earlier requests leave it
    // empty too, with one file off, and are refused for other reasons; the next line differs from
    // this one just by its name and passes.
    EXPECT_EQ(check(folder.path(), 4, true, {})->focus, TExportField::FileName);
    EXPECT_FALSE(check(folder.path(), 4, true, QStringLiteral("notes")).has_value());
}

TEST(ItemExportRules, TheTypedNameLosesWhatANameCannotHoldWhileATypedPathKeepsItsFolders)
{
    // Colons, question marks and bars are dropped, not replaced, and spaces around the text go.
    // Slashes stay as folder separators, so " a/b:c? " becomes "a/bc". A path ending in a slash
    // has no name part and gives an empty name, which the check for one file refuses.
    const struct
    {
        const char *typed;
        const char *cleaned;
    } cases[]
        = { { " ab:c? ", "abc" }, { " a/b:c? ", "a/bc" }, { "/tmp/out/na|me", "/tmp/out/name" }, { "folder/", "" } };
    for (const auto &testCase : cases)
        EXPECT_EQ(ItemExportRules::CleanedFileName(QString::fromLatin1(testCase.typed)),
            QString::fromLatin1(testCase.cleaned))
            << testCase.typed;
}

TEST(ItemExportRules, OneFileNames)
{
    // An ending that suits the format stays as typed, whatever its case, so "a.HTML" is kept.
    // Another ending is replaced from the last dot on: "x.y.z" becomes "x.y.txt". Dots in folder
    // names do not count, so "v1.2/notes" gains ".rtf" and is not cut at "v1".
    const struct
    {
        int row;
        const char *typed;
        const char *name;
    } cases[] = { { ExportHtml, "notes", "notes.htm" }, { ExportCssHtml, "a.HTML", "a.HTML" },
        { ExportRtf, "notes.txt", "notes.rtf" }, { ExportQbp, "x", "x.qbp" }, { ExportText, "x.y.z", "x.y.txt" },
        { ExportUnicodeText, "u", "u.txt" }, { ExportHtml, "site.html.d/notes", "site.html.d/notes.htm" },
        { ExportRtf, "v1.2/notes", "v1.2/notes.rtf" } };
    for (const auto &testCase : cases)
        EXPECT_EQ(ItemExportRules::OneFileName(testCase.row, QString::fromLatin1(testCase.typed)),
            QString::fromLatin1(testCase.name));
}

TEST(ItemExport, EachItemGoesToItsOwnFileUnderItsCleanedName)
{
    TOutlineDocument document;
    // The slash and the colon are dropped for the file name, which becomes "Report 1". A slash
    // left in would point into a folder "Re".
    document.root().appendChild(testItem(ItemKind::Note, "Re/port: 1", NoteFixture::paragraphs({ "Report body" })));
    TOutlineNode *box = document.root().appendChild(testItem(ItemKind::Notebook, "Box", {}));
    box->appendChild(testItem(ItemKind::Image, "Photo", "JPEGBYTES", 0, 101));
    box->appendChild(testItem(ItemKind::Painting, "Paint", "PNGBYTES"));
    // The name ".." alone would mean the parent folder. With the drawing's ending it is the
    // ordinary file "...qbd".
    box->appendChild(testItem(ItemKind::Drawing, "..", "DRAWING"));
    TOutlineItem locked = testItem(ItemKind::Note, "Locked", NoteFixture::paragraphs({ "Secret" }));
    // A note with a password is left out: the list of files below has no "Locked.rtf", and the
    // export still ends without an error.
    locked.Password = "pw";
    box->appendChild(locked);
    QTemporaryDir folder;
    const TExportOutcome outcome = TItemExport(document, allItems(folder.path(), ExportRtf)).exportPerItem();
    ASSERT_FALSE(outcome.error.has_value());
    // The name "...qbd" begins with a dot and so counts as hidden on Unix, which is why the
    // listing asks for hidden files. The notebook gives no file of its own, but the items in it
    // are exported into the same folder.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
        (QStringList { "...qbd", "Paint.png", "Photo.jpg", "Report 1.rtf" }));
    EXPECT_EQ(readFileBytes(folder.filePath("Photo.jpg")), QByteArray("JPEGBYTES"));
    EXPECT_TRUE(readFileBytes(folder.filePath("Report 1.rtf")).contains("Report body"));
}

// Two notes share one name, so the second meets the file the first has just written. With
// overwriting on, the second one's text is left in the file; with it off, the first one's. The
// other three kinds replace the old files in both passes.
TEST(ItemExport, OverwritingFollowsTheOptionForNotesWhilePicturesAndDrawingsAreAlwaysWritten)
{
    TOutlineDocument document;
    document.root().appendChild(testItem(ItemKind::Note, "Same", NoteFixture::paragraphs({ "first" })));
    document.root().appendChild(testItem(ItemKind::Note, "Same", NoteFixture::paragraphs({ "second" })));
    document.root().appendChild(testItem(ItemKind::Image, "Photo", "NEW", 0, 101));
    document.root().appendChild(testItem(ItemKind::Painting, "Paint", "NEW"));
    document.root().appendChild(testItem(ItemKind::Drawing, "Plan", "NEW"));
    for (const bool overwrite : { true, false }) {
        SCOPED_TRACE(overwrite);
        // Each pass needs a folder of its own. A "Same.txt" left from the pass with overwriting
        // would be kept by the pass without it and would still hold "second".
        QTemporaryDir folder;
        for (const char *name : { "Photo.jpg", "Paint.png", "Plan.qbd" })
            ASSERT_TRUE(writeFileBytes(folder.filePath(name), "OLD"));
        TExportRequest request = allItems(folder.path(), ExportText);
        request.overwrite = overwrite;
        ASSERT_FALSE(TItemExport(document, request).exportPerItem().error.has_value());
        EXPECT_EQ(readFileBytes(folder.filePath("Same.txt")), overwrite ? QByteArray("second") : QByteArray("first"));
        for (const char *name : { "Photo.jpg", "Paint.png", "Plan.qbd" })
            EXPECT_EQ(readFileBytes(folder.filePath(name)), QByteArray("NEW")) << name;
    }
}

TEST(ItemExport, AFileThatCannotBeWrittenStopsTheExportAndIsNamed)
{
    TOutlineDocument document;
    document.root().appendChild(testItem(ItemKind::Note, "Blocked", NoteFixture::paragraphs({ "x" })));
    document.root().appendChild(testItem(ItemKind::Note, "Later", NoteFixture::paragraphs({ "y" })));
    QTemporaryDir folder;
    // A folder with the file's name makes the write fail whatever rights the test runs with, which
    // a read-only file would not do for a superuser.
    QDir(folder.path()).mkdir("Blocked.txt");
    const TExportOutcome outcome = TItemExport(document, allItems(folder.path(), ExportText)).exportPerItem();
    ASSERT_TRUE(outcome.error.has_value());
    EXPECT_TRUE(outcome.error->contains(QStringLiteral("Blocked.txt")));
    // The second note comes after the blocked one in the document, so its missing file shows that
    // the export stopped at the first error and did not skip over it.
    EXPECT_FALSE(QFile::exists(folder.filePath("Later.txt")));
}

TEST(ItemExport, HyperlinkTargetsOfInternalLinksAndAddresses)
{
    TOutlineDocument document;
    TOutlineItem target = testItem(ItemKind::Note, "Target: Name", {});
    // The links below find the item by this id, and the target is made from its cleaned name.
    target.Id = 7;
    document.root().appendChild(target);
    // The folder can stay empty because the test asks for link targets and exports nothing.
    const TItemExport exporter(document, allItems({}, ExportHtml));
    const struct
    {
        const char *link;
        const char *target;
    } cases[] = { { "quillbox://id.7#Top", "Target Name.html#Top" }, { " QUILLBOX://ID.7 ", "Target Name.html" },
        { "quillbox://id.99", ".html" }, { "quillbox://id.x", ".html" }, { "me@example.org", "mailto:me@example.org" },
        { "MAILTO:me@example.org", "MAILTO:me@example.org" }, { "http://example.org/a@b", "http://example.org/a@b" } };
    for (const auto &testCase : cases)
        EXPECT_EQ(exporter.hyperlinkTarget(QString::fromLatin1(testCase.link)), QString::fromLatin1(testCase.target));
}

TEST(ItemExport, OneHtmlFileWithTheGeneratorLineAndJpegPictures)
{
    TOutlineDocument document;
    document.root().appendChild(testItem(ItemKind::Note, "Intro", NoteFixture::paragraphs({ "Hello & welcome" })));
    document.root().appendChild(testItem(ItemKind::Image, "Dot", RvfFixture::tinyPng(), 0, 102));
    QTemporaryDir folder;
    TExportRequest request = allItems(folder.path(), ExportHtml);
    request.oneFile = true;
    request.fileName = QStringLiteral("book");
    // The picture's content is a PNG, so the .jpg file found below shows that it was converted on
    // the way out.
    request.picturesAsJpeg = true;
    const TExportOutcome outcome = TItemExport(document, request).exportOneFile();
    ASSERT_FALSE(outcome.error.has_value());
    const QByteArray html = readFileBytes(folder.filePath("book.htm"));
    EXPECT_TRUE(html.contains("<meta name=\"GENERATOR\" content=\"Zarn Quillbox Pro 4.3\">"));
    EXPECT_TRUE(html.contains("Hello &amp; welcome"));
    const QStringList jpegs = QDir(folder.path()).entryList({ "*.jpg" }, QDir::Files);
    ASSERT_EQ(jpegs.size(), 1);
    // The test does not fix the picture's file name. It takes the one found in the folder and
    // expects the page to refer to it by that name alone, without a path.
    EXPECT_TRUE(html.contains(("src=\"" + jpegs.front() + "\"").toUtf8()));
}

// The note used here brings three pictures to a page. With img2.png taken beforehand, the first
// page gets 1, 3 and 4, and the second goes on with 5, 6 and 7, because the first page's files are
// in the folder by then.
TEST(ItemExport, EachNotesPageTakesPictureNumbersTheEarlierPagesLeftFree)
{
    const WithoutBulletPictures withoutBullets;
    TOutlineDocument document;
    document.root().appendChild(testItem(ItemKind::Note, "One", RvfFixture::everyItemKind()));
    document.root().appendChild(testItem(ItemKind::Note, "Two", RvfFixture::everyItemKind()));
    QTemporaryDir folder;
    // An empty file is enough to take the number, as the name is what counts. Overwriting is
    // switched off below, so the export has to go round it.
    QFile(folder.filePath("img2.png")).open(QIODevice::WriteOnly);
    TExportRequest request = allItems(folder.path(), ExportHtml);
    request.overwrite = false;
    ASSERT_FALSE(TItemExport(document, request).exportPerItem().error.has_value());
    const QByteArray first = readFileBytes(folder.filePath("One.html"));
    const QByteArray second = readFileBytes(folder.filePath("Two.html"));
    for (const char *picture : { "img1.png", "img3.png", "img4.png" })
        EXPECT_TRUE(first.contains(picture)) << picture;
    for (const char *picture : { "img5.png", "img6.png", "img7.png" })
        EXPECT_TRUE(second.contains(picture)) << picture;
}

namespace {

// Three notes of different style sheets (one with every item kind) and an image.
void addNotesOfEveryKind(TOutlineDocument &document)
{
    // The ampersand in the title must come out escaped in HTML, and the empty second paragraph
    // must survive as a line of its own; the known pages hold both.
    document.root().appendChild(testItem(ItemKind::Note, "First & one", NoteFixture::paragraphs({ "Alpha", "" })));
    document.root().appendChild(testItem(ItemKind::Note, "Every kind", RvfFixture::everyItemKind()));
    document.root().appendChild(testItem(ItemKind::Note, "Other sheet", RvfFixture::otherSheetFragment()));
    document.root().appendChild(testItem(ItemKind::Image, "Dot", RvfFixture::tinyPng(), 0, 102));
}

// Every item joined with titles and thin divider lines into one file "joined" of the row.
TExportRequest joinedWithTitles(const QString &folder, int row)
{
    TExportRequest request = allItems(folder, row);
    // These settings have a counterpart in the TJoinRequest of the tests that compare with a
    // joined document: separator 3 and the titles. If one side changes, the other must follow or
    // the files differ.
    request.oneFile = true;
    // The tests read the result back under this name with the format's ending: joined.htm,
    // joined.rtf or joined.qbp.
    request.fileName = QStringLiteral("joined");
    request.separator = 3;
    request.showTitle = true;
    return request;
}

// Three notes of different style sheets (one with every item kind) and an image, joined with titles and thin
// divider lines into one HTML file of the row; pictures are written beside it.
QByteArray joinedHtmlOfEveryItemKind(int row)
{
    TOutlineDocument document;
    addNotesOfEveryKind(document);
    QTemporaryDir folder;
    const TExportRequest request = joinedWithTitles(folder.path(), row);
    const TExportOutcome outcome = TItemExport(document, request).exportOneFile();
    // EXPECT is used because the function returns a value, and ASSERT can be used just in
    // functions returning void.
    EXPECT_FALSE(outcome.error.has_value());
    // The bytes are read before the return, since the temporary folder and the pictures in it
    // vanish when the function ends.
    return readFileBytes(folder.filePath("joined.htm"));
}

// The pages as the export wrote them when they were checked by eye: the same file must come out every time.
const QByteArray InlineStylesPage
    = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n"
      "<html><head><title>joined.htm</title>\r\n"
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n"
      "<meta name=\"GENERATOR\" content=\"Zarn Quillbox Pro 4.3\">\r\n"
      "</head>\r\n"
      "<body bgcolor=\"#ffffff\">\r\n"
      "<hr noshade size=1 color=\"#808080\">\r\n"
      "<p><span style=\"font-family: 'Arial'; font-size: 10pt; color: #000000;\">First &amp; one</span></p>\r\n"
      "<p><span style=\"font-family: 'Arial'; font-size: 10pt; color: #000000;\">Alpha</span></p>\r\n"
      "<p>&nbsp;</p>\r\n"
      "<hr noshade size=1 color=\"#808080\">\r\n"
      "<p><span style=\"font-family: 'Arial'; font-size: 10pt; color: #000000;\">Every kind</span></p>\r\n"
      "<p><span style=\"font-family: 'Arial'; font-size: 10pt; color: #000000;\">Hello </span><span "
      "style=\"font-family: 'Arial'; font-size: 10pt; color: #000000; font-weight: bold;\">world</span><a "
      "href=\".html\"><span style=\"font-family: 'Arial'; font-size: 10pt; color: #0000ff; text-decoration: "
      "underline;\">link</span></a></p>\r\n"
      "<p style=\"text-align: center;\"><a name=\"top\"></a><span style=\"font-family: 'Arial'; font-size: 10pt; "
      "color: #000000;\">Anchored</span></p>\r\n"
      "<p>1.&nbsp;<span style=\"font-family: 'Arial'; font-size: 10pt; color: #000000;\">First</span></p>\r\n"
      "<p>2.&nbsp;<span style=\"font-family: 'Arial'; font-size: 10pt; color: #000000;\">Second</span></p>\r\n"
      "<p><img src=\"img1.png\" alt=\"\" width=1 height=1><a href=\"http://example.com\"><img src=\"img2.png\" "
      "alt=\"\" width=1 height=1 border=0></a></p>\r\n"
      "<p><span style=\"font-family: 'Arial'; font-size: 10pt; color: #000000;\">a</span><span style=\"font-family: "
      "'Arial'; font-size: 10pt; color: #000000;\">&nbsp;&nbsp;&nbsp;&nbsp;</span><span style=\"font-family: 'Arial'; "
      "font-size: 10pt; color: #000000;\">b</span></p>\r\n"
      "<hr noshade size=2 color=\"#000000\">\r\n"
      "<p><img src=\"img3.png\" alt=\"\" width=300 height=200></p>\r\n"
      "<table border=1 cellpadding=2 cellspacing=2 width=\"100%\">\r\n"
      "<tr valign=top>\r\n"
      "<td colspan=2 bgcolor=\"#ffff00\">\r\n"
      "<p><span style=\"font-family: 'Arial'; font-size: 10pt; color: #000000;\">Merged</span></p>\r\n"
      "</td>\r\n"
      "</tr>\r\n"
      "<tr valign=top>\r\n"
      "<td>\r\n"
      "<p><span style=\"font-family: 'Arial'; font-size: 10pt; color: #000000;\">A</span></p>\r\n"
      "</td>\r\n"
      "<td valign=middle>\r\n"
      "<p><a name=\"inner\"></a><span style=\"font-family: 'Arial'; font-size: 10pt; color: #000000;\">B</span></p>\r\n"
      "</td>\r\n"
      "</tr>\r\n"
      "</table>\r\n"
      "<p>&nbsp;</p>\r\n"
      "<p><span style=\"font-family: 'Arial'; font-size: 10pt; color: #000000;\">End</span></p>\r\n"
      "<hr noshade size=1 color=\"#808080\">\r\n"
      "<p><span style=\"font-family: 'Arial'; font-size: 10pt; color: #000000;\">Other sheet</span></p>\r\n"
      "<p><span style=\"font-family: 'Arial'; font-size: 14pt; color: #ff0000;\">red </span><span style=\"font-family: "
      "'Arial'; font-size: 10pt; color: #000000; font-weight: bold;\">strong</span></p>\r\n"
      "<p><span style=\"font-family: 'Arial'; font-size: 10pt; color: #000000;\">plain</span><span "
      "style=\"font-family: 'Arial'; font-size: 14pt; color: #ff0000;\"> more red</span></p>\r\n"
      "<hr noshade size=1 color=\"#808080\">\r\n"
      "<p><span style=\"font-family: 'Arial'; font-size: 10pt; color: #000000;\">Dot</span></p>\r\n"
      "<p><img src=\"img4.png\" alt=\"\" width=1 height=1></p>\r\n"
      "</body></html>\r\n";

// The same content as InlineStylesPage with the styles moved to classes. Equal styles of different
// notes share one class: "world" in the second note and "strong" in the third are both rvts1,
// while the third note's red 14pt text adds rvts3. The pictures are numbered through the whole
// file, so the image item at the end is img4.png. A paragraph style without settings still gets
// its rule, with the two spaces between the braces.
const QByteArray StyleSheetPage
    = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n"
      "<html><head><title>joined.htm</title>\r\n"
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n"
      "<meta name=\"GENERATOR\" content=\"Zarn Quillbox Pro 4.3\">\r\n"
      "<style type=\"text/css\"><!--\r\n"
      ".rvts0 { font-family: 'Arial'; font-size: 10pt; color: #000000; }\r\n"
      ".rvts1 { font-family: 'Arial'; font-size: 10pt; color: #000000; font-weight: bold; }\r\n"
      ".rvts2 { font-family: 'Arial'; font-size: 10pt; color: #0000ff; text-decoration: underline; }\r\n"
      ".rvts3 { font-family: 'Arial'; font-size: 14pt; color: #ff0000; }\r\n"
      ".rvps0 {  }\r\n"
      ".rvps1 { text-align: center; }\r\n"
      "--></style>\r\n"
      "</head>\r\n"
      "<body bgcolor=\"#ffffff\">\r\n"
      "<hr noshade size=1 color=\"#808080\">\r\n"
      "<p class=rvps0><span class=rvts0>First &amp; one</span></p>\r\n"
      "<p class=rvps0><span class=rvts0>Alpha</span></p>\r\n"
      "<p class=rvps0>&nbsp;</p>\r\n"
      "<hr noshade size=1 color=\"#808080\">\r\n"
      "<p class=rvps0><span class=rvts0>Every kind</span></p>\r\n"
      "<p class=rvps0><span class=rvts0>Hello </span><span class=rvts1>world</span><a href=\".html\"><span "
      "class=rvts2>link</span></a></p>\r\n"
      "<p class=rvps1><a name=\"top\"></a><span class=rvts0>Anchored</span></p>\r\n"
      "<p class=rvps0>1.&nbsp;<span class=rvts0>First</span></p>\r\n"
      "<p class=rvps0>2.&nbsp;<span class=rvts0>Second</span></p>\r\n"
      "<p class=rvps0><img src=\"img1.png\" alt=\"\" width=1 height=1><a href=\"http://example.com\"><img "
      "src=\"img2.png\" alt=\"\" width=1 height=1 border=0></a></p>\r\n"
      "<p class=rvps0><span class=rvts0>a</span><span class=rvts0>&nbsp;&nbsp;&nbsp;&nbsp;</span><span "
      "class=rvts0>b</span></p>\r\n"
      "<hr noshade size=2 color=\"#000000\">\r\n"
      "<p class=rvps0><img src=\"img3.png\" alt=\"\" width=300 height=200></p>\r\n"
      "<table border=1 cellpadding=2 cellspacing=2 width=\"100%\">\r\n"
      "<tr valign=top>\r\n"
      "<td colspan=2 bgcolor=\"#ffff00\">\r\n"
      "<p class=rvps0><span class=rvts0>Merged</span></p>\r\n"
      "</td>\r\n"
      "</tr>\r\n"
      "<tr valign=top>\r\n"
      "<td>\r\n"
      "<p class=rvps0><span class=rvts0>A</span></p>\r\n"
      "</td>\r\n"
      "<td valign=middle>\r\n"
      "<p class=rvps0><a name=\"inner\"></a><span class=rvts0>B</span></p>\r\n"
      "</td>\r\n"
      "</tr>\r\n"
      "</table>\r\n"
      "<p class=rvps0>&nbsp;</p>\r\n"
      "<p class=rvps0><span class=rvts0>End</span></p>\r\n"
      "<hr noshade size=1 color=\"#808080\">\r\n"
      "<p class=rvps0><span class=rvts0>Other sheet</span></p>\r\n"
      "<p class=rvps0><span class=rvts3>red </span><span class=rvts1>strong</span></p>\r\n"
      "<p class=rvps0><span class=rvts0>plain</span><span class=rvts3> more red</span></p>\r\n"
      "<hr noshade size=1 color=\"#808080\">\r\n"
      "<p class=rvps0><span class=rvts0>Dot</span></p>\r\n"
      "<p class=rvps0><img src=\"img4.png\" alt=\"\" width=1 height=1></p>\r\n"
      "</body></html>\r\n";

} // namespace

TEST(ItemExport, JoinedNotesOfEveryItemKindGiveTheKnownPages)
{
    // With the program's bullet pictures set, the list items or the numbers of the pictures could
    // differ from the known pages, depending on which tests ran before.
    const WithoutBulletPictures withoutBullets;
    // Each call builds its own document and folder, so the pictures start at img1.png again for
    // the second page.
    EXPECT_EQ(joinedHtmlOfEveryItemKind(ExportHtml), InlineStylesPage);
    EXPECT_EQ(joinedHtmlOfEveryItemKind(ExportCssHtml), StyleSheetPage);
}

// Written note by note, the one RTF file is the RTF of the notes joined into one document.
TEST(ItemExport, OneRtfFileWrittenNoteByNoteIsTheRtfOfTheJoinedNotes)
{
    TOutlineDocument document;
    addNotesOfEveryKind(document);
    QTemporaryDir folder;
    const TExportRequest request = joinedWithTitles(folder.path(), ExportRtf);
    ASSERT_FALSE(TItemExport(document, request).exportOneFile().error.has_value());
    RichDocument joined;
    // The request mirrors joinedWithTitles: scope 1 stands beside AllContent, separator 3 is the
    // thin line, and the titles are on.
    TJoinRequest join;
    join.scope = 1;
    join.separator = 3;
    join.showTitles = true;
    TItemJoin(document, joined).join(join);
    // The comparison is byte for byte, so the export must also number fonts, colours and styles as
    // the joined document does, although it writes one note after another.
    EXPECT_EQ(readFileBytes(folder.filePath("joined.rtf")), joined.saveRtf());
}

namespace {

using RvfFixture::bytes;
using RvfFixture::line;
using RvfFixture::text;

// A table of one cell, "Cell", whose border is raised and whose cells' borders are lowered with light colours.
QByteArray shadedTableNote()
{
    // The note is put together record by record, with the version in its header set to 3. A joined
    // file holding it needs that version too, even beside a note that needs just 2.
    return RvfFixture::headerOfVersion("3", "1 1 0 1") + RvfFixture::normalTextStyle() + RvfFixture::leftParaStyle()
        + line("-20 0 1") + text("") + line("1 1 -100 1 1 2 2 2 2 2 536870911 -2147483640 -2147483640 0 0 1") + text("")
        + bytes("") + line("1 2 16777215 8421504") + line("0") + line("0 0 1 1 536870911 536870911 0 0 0 0 0 1")
        + text("") + bytes("") + line("0 0 1") + text("") + text("Cell");
}

// "Paged" on a page of the colour over a stretched background picture.
QByteArray pagedNote(const char *color)
{
    // The colour is given as a decimal number with red in the lowest byte: 255 is red, and
    // 16711680, which is 255 * 65536, is blue. The header's version is 4, the highest among these
    // notes.
    return RvfFixture::headerOfVersion("4", "1 1 0 1") + RvfFixture::normalTextStyle() + RvfFixture::leftParaStyle()
        + line("-7 1 67") + text("TPNGObject") + bytes(RvfFixture::tinyPng())
        + line((QByteArray("-13 ") + color + " 0 0 0 0 0").constData()) + line("0 0 1") + text("") + text("Paged");
}

// A table of two columns and more cells than a note lays out in one part, each cell holding "x".
QByteArray longTableNote()
{
    // The table's line below repeats this number as text, as "1600 2" at its start and as 3200
    // cells at its end. Change them together, or the head will no longer match the records that
    // follow.
    constexpr int Rows = 1600;
    QByteArray note = RvfFixture::header("1 1 0 1") + RvfFixture::normalTextStyle() + RvfFixture::leftParaStyle()
        + line("-20 0 1") + text("")
        + line(QByteArray("1600 2 -100 1 1 2 2 2 2 2 536870911 -2147483640 -2147483640 0 0 3200").constData())
        + text("") + bytes("") + line(QByteArrayList(Rows, "0").join(' ').constData());
    // One cell after another, row by row: each starts with its row and column, so the first are "0
    // 0", "0 1" and "1 0" and the last is "1599 1". That makes the 3200 cells the table's line
    // announces.
    for (int row = 0; row < Rows; ++row)
        for (int column = 0; column < 2; ++column)
            note += line((QByteArray::number(row) + ' ' + QByteArray::number(column)
                        + " 1 1 536870911 536870911 0 0 0 0 0 1")
                             .constData())
                + text("") + bytes("") + line("0 0 1") + text("") + text("x");
    return note;
}

// Items of every kind, the note of every item kind among them, in a notebook.
void addItemsOfEveryKind(TOutlineDocument &document)
{
    addNotesOfEveryKind(document);
    // The notebook puts its items one level down, so the export has to walk into it and not just
    // along the top level.
    TOutlineNode *box = document.root().appendChild(testItem(ItemKind::Notebook, "Box", {}));
    box->appendChild(testItem(ItemKind::Painting, "Paint", RvfFixture::tinyPng()));
    // The bytes cannot be read as a drawing, so the export and the join must also agree on what
    // they do with damaged content.
    box->appendChild(testItem(ItemKind::Drawing, "Plan", "not a drawing"));
    // This note is stored as RTF while the others hold the note format, so it has to be converted
    // before it can be joined.
    box->appendChild(testItem(ItemKind::Note, "Rich Text", "{\\rtf1\\ansi {\\b bold} plain\\par}", ContentFormat::Rtf));
}

} // namespace

// Written note by note, the one note-format file is the joined notes' document saved: the head names the same
// styles, counts the same records and gives the same version, background and page, and the records are the same.
TEST(ItemExport, OneNoteFormatFileWrittenNoteByNoteIsTheJoinedNotesSaved)
{
    // The version in the first line follows the content of the whole file. Named pictures need 2,
    // a shaded table 3 and a coloured page 4, and the highest one wins: the shaded and the named
    // note together give 3. The long table stays at 1, so size alone does not raise it. In the
    // last case a plain note comes after the blue page, so the file's page must come from the last
    // note that has one, not from the last note.
    const struct
    {
        const char *what;
        // Notes added behind the common items, as pairs of title and content. They come last, so
        // what they need shows up after the other notes.
        std::vector<std::pair<const char *, QByteArray>> moreNotes;
        const char *formLine; // the version the content needs
    } cases[] = {
        { "items of every kind, no part of a later form", {}, "-9 QBRVF 1 " },
        { "a picture with a name", { { "Named", RvfFixture::namedPictures() } }, "-9 QBRVF 2 " },
        { "a table laid out in parts", { { "Long", longTableNote() } }, "-9 QBRVF 1 " },
        { "a shaded table", { { "Shaded", shadedTableNote() }, { "Named", RvfFixture::namedPictures() } },
            "-9 QBRVF 3 " },
        { "coloured pages, the last one's colour and background kept",
            { { "Red", pagedNote("255") }, { "Shaded", shadedTableNote() }, { "Blue", pagedNote("16711680") },
                { "After", NoteFixture::paragraphs({ "plain page" }) } },
            "-9 QBRVF 4 " },
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.what);
        TOutlineDocument document;
        addItemsOfEveryKind(document);
        for (const auto &[name, content] : testCase.moreNotes)
            document.root().appendChild(testItem(ItemKind::Note, QString::fromLatin1(name), content));
        QTemporaryDir folder;
        ASSERT_FALSE(
            TItemExport(document, joinedWithTitles(folder.path(), ExportQbp)).exportOneFile().error.has_value());
        // The other side of the comparison: the same items joined in memory and saved in one go,
        // with the settings of joinedWithTitles.
        RichDocument joined;
        TJoinRequest join;
        join.scope = 1;
        join.separator = 3;
        join.showTitles = true;
        TItemJoin(document, joined).join(join);
        const QByteArray written = readFileBytes(folder.filePath("joined.qbp"));
        // The version is checked by itself because the comparison below would also pass if both
        // ways gave the same wrong one.
        EXPECT_TRUE(written.contains(testCase.formLine));
        EXPECT_EQ(written, joined.saveRvf());
    }
}

TEST(ItemExport, AnEmptyOneNoteFormatFileHoldsOneEmptyParagraph)
{
    TOutlineDocument document;
    // A notebook brings neither text nor a title line, although titles are switched on, so there
    // is nothing to join.
    document.root().appendChild(testItem(ItemKind::Notebook, "Empty", {}));
    QTemporaryDir folder;
    ASSERT_FALSE(TItemExport(document, joinedWithTitles(folder.path(), ExportQbp)).exportOneFile().error.has_value());
    // Even then the file is complete: the header, one text style, one paragraph style and a single
    // text record with an empty string. The export has to write that paragraph itself, as no note
    // supplies it.
    EXPECT_EQ(readFileBytes(folder.filePath("joined.qbp")),
        RvfFixture::header("1 1 0 1") + RvfFixture::normalTextStyle() + RvfFixture::leftParaStyle() + line("0 0 1")
            + text("") + text(""));
}

TEST(ItemExport, OneTextFileHoldsTheTextOfTheJoinedNotesWrittenNoteByNote)
{
    TOutlineDocument document;
    document.root().appendChild(testItem(ItemKind::Note, "First & one", NoteFixture::paragraphs({ "Alpha", "" })));
    document.root().appendChild(testItem(ItemKind::Note, "Every kind", RvfFixture::everyItemKind()));
    document.root().appendChild(testItem(ItemKind::Image, "Dot", RvfFixture::tinyPng(), 0, 102));
    // A word of 200 letters makes a paragraph longer than a usual line, and the text must come out
    // just as the writer gives it for the joined document. The é and the € lie outside ASCII, so
    // the encoding matters for their bytes.
    document.root().appendChild(testItem(ItemKind::Note, "Long",
        NoteFixture::paragraphs({ QString(200, QLatin1Char('w')) + QStringLiteral(" end caf\u00E9 \u20AC") })));
    // Each text row is paired with the encoding its file must have. Both rows write "joined.txt",
    // so each pass uses a folder of its own.
    for (const auto &[row, encoding] : { std::pair { ExportText, PlainTextEncoding::Ansi },
             std::pair { ExportUnicodeText, PlainTextEncoding::Unicode } }) {
        QTemporaryDir folder;
        TExportRequest request = allItems(folder.path(), row);
        request.oneFile = true;
        request.fileName = QStringLiteral("joined");
        // This test uses separator 2 and not the 3 of joinedWithTitles, and the join request below
        // must carry the same number.
        request.separator = 2;
        request.showTitle = true;
        const TItemExport exporter(document, request);
        ASSERT_FALSE(exporter.exportOneFile().error.has_value());
        RichDocument joined;
        TJoinRequest join;
        join.scope = 1;
        join.separator = 2;
        join.showTitles = true;
        TItemJoin(document, joined).join(join);
        // PlainTextWriter turns the whole joined document into text at once, while the export
        // writes note by note. Equal bytes mean that nothing is lost, doubled or encoded
        // differently where one note ends and the next begins, such as a line break or a mark at
        // the start of the file.
        EXPECT_EQ(readFileBytes(folder.filePath("joined.txt")), PlainTextWriter::write(joined, encoding)) << row;
    }
}
