// HTML written from documents: golden pages written by hand, the hooks for the head, links and pictures.
#include "platform/richtext/htmlwriter.h"
#include "platform/richtext/richdocument.h"
#include "richtexttesthelpers.h"
#include "support/rvffixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Ends before the closing head tag, so a test can append its own head lines or close the head at
// once. The title must match the one set by noteOptions.
const QByteArray PageStart = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n"
                             "<html><head><title>Note</title>\r\n"
                             "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n";

// Makes an item with the same small picture for both kinds. The kind is set on the item and on its
// object, and the two must agree. For a HotPicture the tag is the link address. The caller sets
// paraStart on the item that opens a paragraph.
RichContentItem pictureItem(RichItemKind kind, const QString &tag)
{
    RichContentItem item;
    item.kind = kind;
    item.tag = tag;
    item.object = std::make_shared<RichObject>();
    item.object->kind = kind;
    item.object->picture.className = QStringLiteral("TPNGObject");
    item.object->picture.bytes = RvfFixture::tinyPng();
    return item;
}

// Black Arial 10; a hyperlink style; a centred paragraph style.
RVStyle blackSheet()
{
    RVStyle sheet;
    sheet.TextStyles[0].Color = rgbColor(0, 0, 0);
    // Copied after the colour is set, so the link style shares the font of style 0 and differs
    // only in the three values below.
    TFontInfo link = sheet.TextStyles[0];
    link.Jump = true;
    link.Style = RichFontStyle::Underline;
    link.Color = rgbColor(0, 0, 255);
    // Appended behind the default style, so it is text style 1. The centred style below likewise
    // becomes paragraph style 1. The tests and the class names rvts1 and rvps1 rely on these
    // numbers.
    sheet.TextStyles.append(link);
    TParaInfo centred;
    centred.Alignment = RichAlignment::Center;
    sheet.ParaStyles.append(centred);
    return sheet;
}

HtmlWriteOptions noteOptions()
{
    HtmlWriteOptions options;
    options.title = QStringLiteral("Note");
    return options;
}

} // namespace

TEST(HtmlWriter, ParagraphsWithInlineStylesGiveTheHandWrittenPage)
{
    RichContent content;
    content.sheet = blackSheet();
    // The first text holds each character that needs escaping. The second item is an empty
    // paragraph in style 1, which must come out as &nbsp; because browsers collapse a paragraph
    // without content.
    content.items = { textItem(0, QStringLiteral("A < B & \"C\""), true), textItem(0, QString(), true, 1) };
    RichDocument document;
    document.setContent(content);
    const HtmlWriteResult result = HtmlWriter::write(document, noteOptions());
    // Without a style sheet the values stand in style attributes. The first paragraph has the
    // default paragraph style and gets a bare p tag.
    const QByteArray expected = PageStart
        + "</head>\r\n"
          "<body bgcolor=\"#ffffff\">\r\n"
          "<p><span style=\"font-family: 'Arial'; font-size: 10pt; color: #000000;\">A &lt; B &amp; "
          "&quot;C&quot;</span></p>\r\n"
          "<p style=\"text-align: center;\">&nbsp;</p>\r\n"
          "</body></html>\r\n";
    EXPECT_TRUE(sameBytes(result.html, expected));
    EXPECT_TRUE(result.errors.isEmpty());
}

TEST(HtmlWriter, StyleSheetLinksAnchorsAndTablesGiveTheHandWrittenPage)
{
    RichContent content;
    content.sheet = blackSheet();
    // Does not start a paragraph, so the link continues the line opened by the anchored item.
    RichContentItem link = textItem(1, QStringLiteral("go"));
    link.tag = QStringLiteral("quillbox://id.7#top");
    RichContentItem anchored = textItem(0, QStringLiteral("Top"), true);
    // The checkpoint's name becomes the anchor written in front of the text "Top".
    anchored.checkpoint = RichCheckpoint { QStringLiteral("top"), QString(), false };
    auto table = std::make_shared<RichContentTable>();
    table->rows = 2;
    table->columns = 2;
    // Starts at row 0, column 0 and spans one row and two columns, which gives colspan=2.
    RichContentCell wide { 0, 0, 1, 2, {}, { textItem(0, QStringLiteral("ab"), true) } };
    wide.props.color = rgbColor(255, 255, 0);
    // Three cells fill the 2 x 2 grid: the position 0,1 is covered by the wide cell and has no
    // entry of its own.
    table->cells = { wide, RichContentCell { 1, 0, 1, 1, {}, { textItem(0, QStringLiteral("a"), true) } },
        RichContentCell { 1, 1, 1, 1, {}, { textItem(0, QStringLiteral("b"), true) } } };
    RichContentItem tableItem;
    tableItem.kind = RichItemKind::Table;
    tableItem.paraStart = true;
    tableItem.table = table;
    content.items = { anchored, link, tableItem };
    RichDocument document;
    document.setContent(content);

    HtmlWriteOptions options = noteOptions();
    options.styleSheet = true;
    // Answers for the head only; the empty string for other areas adds nothing to the page.
    options.extraHtml = [](HtmlArea area) {
        return area == HtmlArea::Head ? QStringLiteral("<meta name=\"GENERATOR\" content=\"test\">") : QString();
    };
    options.hyperlinkTarget = [](const QString &target, const RichContentItem &) {
        return QString(target).replace(QLatin1String("quillbox://id.7"), QLatin1String("Seven.html"));
    };
    const HtmlWriteResult result = HtmlWriter::write(document, options);
    // The sheet has one rule per style, numbered by its index, even when the rule is empty as for
    // rvps0. The hook's head line comes before the sheet.
    const QByteArray expected = PageStart
        + "<meta name=\"GENERATOR\" content=\"test\">\r\n"
          "<style type=\"text/css\"><!--\r\n"
          ".rvts0 { font-family: 'Arial'; font-size: 10pt; color: #000000; }\r\n"
          ".rvts1 { font-family: 'Arial'; font-size: 10pt; color: #0000ff; text-decoration: underline; }\r\n"
          ".rvps0 {  }\r\n"
          ".rvps1 { text-align: center; }\r\n"
          "--></style>\r\n"
          "</head>\r\n"
          "<body bgcolor=\"#ffffff\">\r\n"
          "<p class=rvps0><a name=\"top\"></a><span class=rvts0>Top</span>"
          "<a href=\"Seven.html#top\"><span class=rvts1>go</span></a></p>\r\n"
          "<table border=1 cellpadding=2 cellspacing=2>\r\n"
          "<tr valign=top>\r\n"
          "<td colspan=2 bgcolor=\"#ffff00\">\r\n"
          "<p class=rvps0><span class=rvts0>ab</span></p>\r\n"
          "</td>\r\n"
          "</tr>\r\n"
          "<tr valign=top>\r\n"
          "<td>\r\n"
          "<p class=rvps0><span class=rvts0>a</span></p>\r\n"
          "</td>\r\n"
          "<td>\r\n"
          "<p class=rvps0><span class=rvts0>b</span></p>\r\n"
          "</td>\r\n"
          "</tr>\r\n"
          "</table>\r\n"
          "</body></html>\r\n";
    EXPECT_TRUE(sameBytes(result.html, expected));
}

TEST(HtmlWriter, PicturesAreWrittenBesideThePageOrByTheHook)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    RichContent content;
    content.items = { pictureItem(RichItemKind::Picture, QString()),
        pictureItem(RichItemKind::HotPicture, QStringLiteral("http://x/")) };
    // Only the first picture opens a paragraph, so both are expected inside one p element.
    content.items.front().paraStart = true;
    RichDocument document;
    document.setContent(content);

    HtmlWriteOptions options = noteOptions();
    options.pictureFolder = folder.path();
    std::vector<QString> proposed;
    // A returned name means that the hook has dealt with the picture, and that name goes into the
    // page. With nullopt the writer saves the picture itself under the proposed location.
    options.savePicture = [&](const HtmlPicture &picture) -> std::optional<QString> {
        proposed.push_back(picture.location);
        if (picture.kind == RichItemKind::HotPicture)
            return QStringLiteral("own.png");
        return std::nullopt;
    };
    const HtmlWriteResult result = HtmlWriter::write(document, options);
    // The hook is asked about both pictures, and the number moves on even after a picture that the
    // writer saves itself.
    EXPECT_EQ(proposed, (std::vector<QString> { QStringLiteral("img1.png"), QStringLiteral("img2.png") }));
    EXPECT_TRUE(
        result.html.contains("<p><img src=\"img1.png\" alt=\"\" width=1 height=1>"
                             "<a href=\"http://x/\"><img src=\"own.png\" alt=\"\" width=1 height=1 border=0></a></p>"))
        << result.html.toStdString();
    QFile written(QDir(folder.path()).filePath(QStringLiteral("img1.png")));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), RvfFixture::tinyPng());
    // The hook took the second picture over, so the writer must not leave a file under the name it
    // had proposed.
    EXPECT_FALSE(QFile::exists(QDir(folder.path()).filePath(QStringLiteral("img2.png"))));
}

TEST(HtmlWriter, PicturesTakeFreeNamesUnlessOverwritingAndReportFailures)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // An empty file is enough to occupy the name: what counts is that it exists, not what it
    // holds.
    QFile existing(QDir(folder.path()).filePath(QStringLiteral("img1.png")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    RichContent content;
    content.items = { pictureItem(RichItemKind::Picture, QString()) };
    content.items.front().paraStart = true;
    RichDocument document;
    document.setContent(content);

    HtmlWriteOptions options = noteOptions();
    options.pictureFolder = folder.path();
    // With overwriting off the writer must pass over img1.png and use the next free name.
    options.overwritePictures = false;
    EXPECT_TRUE(HtmlWriter::write(document, options).html.contains("img2.png"));

    // This folder is never created, so the picture cannot be saved. The write still returns a
    // page, with one error and without an img tag that would point to nothing.
    options.pictureFolder = QDir(folder.path()).filePath(QStringLiteral("missing"));
    const HtmlWriteResult failed = HtmlWriter::write(document, options);
    EXPECT_EQ(failed.errors.size(), 1);
    EXPECT_FALSE(failed.html.contains("<img"));
}

TEST(HtmlWriter, PagesWrittenIntoOneFolderOneAfterAnotherTakeTheNextFreePictureNumbers)
{
    const struct
    {
        // Files put in the folder before the first page is written.
        QStringList existing;
        // In the last case 1, 2 and 4 are taken, so the three pages get 3, 5 and 6: gaps are
        // filled and occupied numbers are skipped.
        QStringList pictures; // what each of three pages, one picture each, writes
    } cases[]
        = { { {}, { "img1.png", "img2.png", "img3.png" } }, { { "img2.png" }, { "img1.png", "img3.png", "img4.png" } },
              { { "img1.png", "img2.png", "img4.png", "img1.jpg" }, { "img3.png", "img5.png", "img6.png" } } };
    RichContent content;
    content.items = { pictureItem(RichItemKind::Picture, QString()) };
    content.items.front().paraStart = true;
    RichDocument document;
    document.setContent(content);
    for (const auto &testCase : cases) {
        // Each case has a folder of its own, so pictures from one case do not take up numbers in
        // the next.
        QTemporaryDir folder;
        for (const QString &name : testCase.existing) {
            QFile file(folder.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        HtmlWriteOptions options = noteOptions();
        options.pictureFolder = folder.path();
        options.overwritePictures = false;
        // One counter, shared through the options by all three writes, so each page goes on from
        // the numbers used before it. It has to be given the same folder and prefix as the
        // options.
        options.pictureNumbers = std::make_shared<HtmlPictureNumbers>(folder.path(), options.picturePrefix);
        for (const QString &picture : testCase.pictures) {
            EXPECT_TRUE(HtmlWriter::write(document, options).html.contains(("src=\"" + picture + "\"").toUtf8()))
                << qPrintable(picture);
            // The name in the page and the file on disk are checked separately, since a right link
            // could still lead to a picture that was not saved.
            EXPECT_TRUE(QFileInfo::exists(folder.filePath(picture))) << qPrintable(picture);
        }
    }
}
