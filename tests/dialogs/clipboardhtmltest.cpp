// Pasted HTML: the clipboard's header form read and written, and web pictures through the cache and the
// download step.
#include "dialogs/html/clipboardhtml.h"
#include "dialogs/html/htmlpicturecache.h"
#include "dialogs/html/htmlpicturesource.h"
#include "dialogs/html/rvhtmlimporter.h"
#include "platform/clock/fakeclock.h"
#include "richcontentdump.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A header block with the given offsets around "<html><body>" + fragment + "</body></html>".
QByteArray block(const QByteArray &fragment, const char *source = "SourceURL:http://e.com/dir/page.html")
{
    // Both markers touch the fragment directly, so the fragment offsets computed from them below
    // enclose its bytes and nothing else.
    const QByteArray html = "<html><body><!--StartFragment-->" + fragment + "<!--EndFragment--></body></html>";
    // The four numbers start as ten zeros and are later overwritten by values of ten digits. The
    // header therefore has its final length before an offset is known; numbers of varying width
    // would shift the html they point at.
    QByteArray header = "Version:0.9\r\nStartHTML:0000000000\r\nEndHTML:0000000000\r\nStartFragment:0000000000\r\n"
                        "EndFragment:0000000000\r\n"
        + QByteArray(source) + "\r\n";
    // The html follows the header at once, so its first byte lies at the header's length. With the
    // default source line that is 143, and an eight-byte fragment then gives EndHTML 215,
    // StartFragment 175 and EndFragment 183.
    const qsizetype start = header.size();
    const auto put = [&](const char *label, qsizetype value) {
        const qsizetype at = header.indexOf(label) + qsizetype(qstrlen(label));
        // Padding on the left turns 143 into 0000000143, which covers the ten placeholder zeros
        // exactly and leaves the other offsets valid.
        header.replace(at, 10, QByteArray::number(value).rightJustified(10, '0'));
    };
    put("StartHTML:", start);
    put("EndHTML:", start + html.size());
    // The opening marker is 20 bytes long, so this offset names the first byte after it. The end
    // offset below names the first byte of the closing marker, which puts it one past the
    // fragment.
    put("StartFragment:", start + html.indexOf("<!--StartFragment-->") + 20);
    put("EndFragment:", start + html.indexOf("<!--EndFragment-->"));
    return header + html;
}

// The block with the ten digits after the label replaced.
QByteArray withNumber(QByteArray bytes, const char *label, const char *number)
{
    // Ten bytes are taken out whatever the length of the new number, so a number of eleven digits
    // makes the block one byte longer.
    return bytes.replace(bytes.indexOf(label) + qsizetype(qstrlen(label)), 10, number);
}

} // namespace

TEST(ClipboardHtml, HeadersAreReadAsTheirLabelsSay)
{
    const QByteArray good = block("<b>x</b>");
    // Failure has two forms, so read and error are checked apart. A block without its version line
    // or one of its labels is passed over with no error text, while a label whose number is
    // unusable gives no html and an error.
    const struct
    {
        const char *what;
        QByteArray block;
        bool read;
        bool error;
        const char *basePath;
    } cases[] = {
        { "a good block", good, true, false, "http://e.com/dir/" },
        { "no Version:", good.mid(1), false, false, "" },
        { "a missing label", QByteArray(good).replace("EndFragment:", "EndFragmant:"), false, false, "" },
        { "a label without a number", QByteArray(good).replace("StartHTML:0", "StartHTML:x"), false, true, "" },
        { "an offset beyond the block", QByteArray(good).replace("EndHTML:0", "EndHTML:9"), false, true, "" },
        { "an offset beyond 32 bits", withNumber(good, "EndHTML:", "99999999999"), false, true, "" },
        { "StartHTML and EndHTML -1",
            QByteArray(good).replace("StartHTML:00", "StartHTML:-1").replace("EndHTML:00", "EndHTML:-1"), true, false,
            "http://e.com/dir/" },
        { "a local page", block("x", "SourceURL:file:///home/u/My Page.html"), true, false, "/home/u/" },
        { "no SourceURL", block("x", "Other:1"), true, false, "" },
    };
    for (const auto &testCase : cases) {
        const TClipboardHtmlRead result = TClipboardHtml::read(testCase.block);
        EXPECT_EQ(result.html.has_value(), testCase.read) << testCase.what;
        EXPECT_EQ(!result.error.isEmpty(), testCase.error) << testCase.what;
        // A refused block holds no html, so its base path can be looked at only after this check.
        // For a page on the web the path is the address up to its last slash; for a local page it
        // is a plain folder path without the file scheme.
        if (result.html)
            EXPECT_EQ(result.html->basePath, QString::fromUtf8(testCase.basePath)) << testCase.what;
    }
}

TEST(ClipboardHtml, StartHtmlOfMinusOneTakesTheFragmentAlone)
{
    QByteArray bytes = block("<i>frag</i>");
    // Two characters replace two characters in both fields, so the header keeps its length and the
    // fragment offsets still point at the fragment.
    bytes.replace("StartHTML:00", "StartHTML:-1").replace("EndHTML:00", "EndHTML:-1");
    const TClipboardHtmlRead result = TClipboardHtml::read(bytes);
    ASSERT_TRUE(result.html);
    EXPECT_EQ(result.html->html, QStringLiteral("<i>frag</i>"));
    // The start is the index just before the first character and the end is the index of the last
    // one. The eleven characters here have the indexes 0 to 10, which gives -1 and 10.
    EXPECT_EQ(result.html->fragmentStart, -1);
    EXPECT_EQ(result.html->fragmentEnd, 10);
}

TEST(ClipboardHtml, EveryCharacterIsKept)
{
    // The header's offsets count bytes while the decoded text counts UTF-16 units. This text is 21
    // bytes but 11 units long, so a reader that decoded first and cut afterwards would cut in the
    // wrong place.
    const QString text = QStringLiteral("Привет 😀 €");
    TRvHtmlImporter importer;
    ASSERT_EQ(importer.ImportClipboardHtml(block("<p>" + text.toUtf8() + "</p>")), THtmlPasteResult::Pasted);
    // The import yields an empty text item ahead of the paragraph's own text, and both belong to
    // the expected result.
    EXPECT_EQ(dumpItems(importer.importedContent().items),
        (QStringList { R"(P text s0 p0 "")", QStringLiteral(R"(P text s0 p0 "%1")").arg(text) }));
}

TEST(ClipboardHtml, AFragmentThatIsNotUtf8ReadsAsEmpty)
{
    // The byte FF occurs nowhere in valid UTF-8. The valid letter before it is lost as well,
    // because the fragment is dropped as a whole, while the markup around it, both markers
    // included, is still read.
    const TClipboardHtmlRead result = TClipboardHtml::read(block("a\xff"));
    ASSERT_TRUE(result.html);
    EXPECT_EQ(result.html->html, QStringLiteral("<html><body><!--StartFragment--><!--EndFragment--></body></html>"));
}

TEST(ClipboardHtml, WrappingNamesTheFragmentTheBodyOrEverything)
{
    // The cases follow the order of choice: markers already in the html win, then the content of
    // the body element, whose tag may be in capitals and carry attributes, and without either the
    // whole text counts as the fragment.
    const struct
    {
        const char *html;
        const char *fragment;
    } cases[] = {
        { "<html><body>a<!--StartFragment--><b>b</b><!--EndFragment-->c</body></html>", "<b>b</b>" },
        { "<html><BODY class=x>body text</body></html>", "body text" },
        { "just text", "just text" },
    };
    for (const auto &testCase : cases) {
        const QByteArray wrapped = TClipboardHtml::wrap(testCase.html, QStringLiteral("http://e.com/p.html"));
        const TClipboardHtmlRead result = TClipboardHtml::read(wrapped);
        ASSERT_TRUE(result.html) << testCase.html;
        // Reading a wrapped text gives back the same html, so wrapping adds no markers of its own
        // to what the reader returns.
        EXPECT_EQ(result.html->html, QString::fromLatin1(testCase.html));
        // The start lies one before the fragment and the end on its last character, hence the
        // added one and the plain difference as length. In the first case the fragment begins at
        // index 33, so the values are 32 and 40 and eight characters are taken.
        EXPECT_EQ(result.html->html.mid(
                      result.html->fragmentStart + 1, result.html->fragmentEnd - result.html->fragmentStart),
            QString::fromLatin1(testCase.fragment));
        EXPECT_EQ(result.html->basePath, QStringLiteral("http://e.com/"));
    }
}

TEST(ClipboardHtml, PicturesOfAWebPageNeverComeFromLocalFiles)
{
    QTemporaryDir folder;
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(folder.filePath(QStringLiteral("a.png"))));
    // The picture exists and loads, so an invalid picture in the result can only come from the
    // rule about the page's source, not from a bad path.
    const QByteArray img = "<img src=\"file://" + folder.filePath(QStringLiteral("a.png")).toUtf8() + "\">";
    TRvHtmlImporter importer;
    importer.ImportClipboardHtml(block(img));
    EXPECT_EQ(importer.importedContent().items[0].object->picture.className, QStringLiteral("TPNGObject"));
    EXPECT_EQ(
        importer.importedContent().items[0].object->picture.bytes, THtmlPictureSource::invalidPicture().picture.bytes);
    // The same markup is imported again with only the source line changed to a local page, and now
    // the file's own picture is expected.
    importer.ImportClipboardHtml(block(img, "SourceURL:file:///home/u/page.html"));
    EXPECT_NE(
        importer.importedContent().items[0].object->picture.bytes, THtmlPictureSource::invalidPicture().picture.bytes);
}

namespace {

// Saves a red picture for every address into the cache, unless told to fail.
class FakeDownloader : public THtmlPictureDownloader
{
public:
    // Entries arrive with a leading star, the mark of a placeholder still to be filled. The
    // importer finds the results by file name in the cache folder, so the names written here must
    // come from the same CacheFileName.
    bool download(const QStringList &entries, const QString &cacheFolder) override
    {
        // The request is noted before the failure check, so a failed attempt is counted too.
        asked.append(entries);
        if (fail)
            return false;
        for (const QString &entry : entries) {
            QImage image(8, 6, QImage::Format_RGB32);
            image.fill(Qt::red);
            // The star is cut off because cache names are made from the bare address. The format
            // is given explicitly, so an address ending in .gif gets PNG data as well.
            image.save(cacheFolder + QLatin1Char('/') + THtmlPictureCache::CacheFileName(entry.mid(1)), "PNG");
        }
        return true;
    }
    QList<QStringList> asked;
    bool fail = false;
};

class ClipboardHtmlPictures : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(cache.isValid());
        importer.setPictureCache(cache.path());
        importer.setDownloader(&downloader);
    }

    QStringList fileNames() const
    {
        QStringList names;
        for (const RichContentItem &item : importer.importedContent().items) {
            if (item.object && item.kind == RichItemKind::Picture)
                names.append(item.object->picture.fileName + QLatin1Char(' ') + item.object->picture.className
                    + QLatin1Char(' ') + QString::number(item.object->picture.bytes.size() > 100));
        }
        return names;
    }

    QTemporaryDir cache;
    // The tests date cached files relative to this fixed time, which keeps the freshness limit
    // independent of the day they run.
    FakeClock clock { QDateTime(QDate(2024, 3, 1), QTime(12, 0)) };
    FakeDownloader downloader;
    TRvHtmlImporter importer;
};

} // namespace

TEST_F(ClipboardHtmlPictures, WebPicturesAreFetchedOnceAndReplaceEveryPlaceholder)
{
    const QByteArray page = "<img src=\"a.png\" width=80 height=60><img src=\"https://e.com/b.gif\">"
                            "<img src=\"http://e.com/dir/a.png\"><img src=\"http://e.com/c.php\">"
                            "<img src=\"http://e.com/d.png?x=1\">";
    ASSERT_EQ(importer.ImportClipboardHtml(block(page)), THtmlPasteResult::Pasted);
    // One paste makes one request that carries the whole list.
    ASSERT_EQ(downloader.asked.size(), 1);
    // The relative a.png resolves against the page's folder to the same address as the third
    // picture, so it is listed once. The order is checked too: b.gif comes first, although a.png
    // also opens the page.
    EXPECT_EQ(downloader.asked[0],
        (QStringList { QStringLiteral("*https://e.com/b.gif"), QStringLiteral("*http://e.com/dir/a.png") }));
    const RichContentItem &first = importer.importedContent().items[0];
    EXPECT_EQ(first.object->picture.fileName, QStringLiteral("http://e.com/dir/a.png"));
    // The size comes from the tag's attributes, as the downloaded picture measures 8 by 6.
    EXPECT_EQ(first.object->picture.width, 80);
    EXPECT_EQ(first.object->picture.height, 60);
    const RichContentItems items = importer.importedContent().items;
    EXPECT_EQ(items[2].object->picture.fileName, QStringLiteral("http://e.com/dir/a.png"));
    EXPECT_EQ(items[1].object->picture.fileName, QStringLiteral("https://e.com/b.gif"));
    // ".php" and a query after the extension name no picture file: they keep their placeholders.
    EXPECT_EQ(items[3].object->picture.fileName, QStringLiteral("*http://e.com/c.php"));
    EXPECT_EQ(items[4].object->picture.fileName, QStringLiteral("*http://e.com/d.png?x=1"));
}

TEST_F(ClipboardHtmlPictures, APasteWithinATenthOfADayTakesTheCachedPictures)
{
    const QByteArray page = "<img src=\"http://e.com/a.png\">";
    importer.ImportClipboardHtml(block(page));
    const QString cached = cache.filePath(THtmlPictureCache::CacheFileName(QStringLiteral("http://e.com/a.png")));
    const auto dateFile = [&](const QDateTime &date) {
        QFile file(cached);
        // Setting a file time needs an open file, and opening for writing alone would truncate the
        // cached picture. A failed check in here leaves the lambda, not the test.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(date, QFileDevice::FileModificationTime));
    };
    // One minute short of the limit the file still counts as fresh, so the request count stays at
    // the one from the first paste. One minute past the limit, further down, a second request
    // follows.
    dateFile(clock.currentDateTime().addSecs(-THtmlPictureCache::FreshSeconds + 60));
    importer.ImportClipboardHtml(block(page));
    EXPECT_EQ(downloader.asked.size(), 1);
    EXPECT_EQ(importer.importedContent().items[0].object->picture.fileName, QStringLiteral("http://e.com/a.png"));
    dateFile(clock.currentDateTime().addSecs(-THtmlPictureCache::FreshSeconds - 60));
    importer.ImportClipboardHtml(block(page));
    EXPECT_EQ(downloader.asked.size(), 2);
}

TEST_F(ClipboardHtmlPictures, OnePictureNameOnTwoPathsIsTwoCachedFiles)
{
    importer.ImportClipboardHtml(block("<img src=\"http://e.com/x/pic.png\"><img src=\"http://e.com/y/pic.png\">"));
    ASSERT_EQ(downloader.asked.size(), 1);
    EXPECT_EQ(downloader.asked[0].size(), 2);
    // The cache name depends on the path and not just on pic.png; otherwise the second download
    // would overwrite the first.
    EXPECT_NE(THtmlPictureCache::CacheFileName(QStringLiteral("http://e.com/x/pic.png")),
        THtmlPictureCache::CacheFileName(QStringLiteral("http://e.com/y/pic.png")));
    EXPECT_EQ(QDir(cache.path()).entryList(QDir::Files).size(), 2);
}

TEST_F(ClipboardHtmlPictures, AnUnfinishedDownloadReplacesNoPlaceholderButKeepsTheText)
{
    const QByteArray page = "Before<img src=\"http://e.com/old.png\"><img src=\"http://e.com/new.png\">After";
    // This successful paste puts old.png into the cache before the downloader is told to fail, so
    // the next page mixes a cached picture with a new one.
    importer.ImportClipboardHtml(block("<img src=\"http://e.com/old.png\">"));
    downloader.fail = true;
    EXPECT_EQ(importer.ImportClipboardHtml(block(page)), THtmlPasteResult::Pasted);
    QString text;
    int placeholders = 0;
    for (const RichContentItem &item : importer.importedContent().items) {
        // A star at the start of the file name marks a picture that was not replaced; the
        // comparison adds one for it and zero otherwise.
        if (item.object)
            placeholders += item.object->picture.fileName.startsWith(QLatin1Char('*'));
        else
            text += item.text;
    }
    EXPECT_EQ(text, QStringLiteral("BeforeAfter"));
    EXPECT_EQ(placeholders, 2) << "not even the cached picture replaces its placeholder";
}

TEST_F(ClipboardHtmlPictures, PicturesInATableCellOfTheFragmentAreReplacedToo)
{
    importer.ImportClipboardHtml(block("<table><tr><td><img src=\"http://e.com/a.png\"></td></tr></table>"));
    const RichContentItems items = importer.importedContent().items;
    ASSERT_EQ(items.size(), 1u);
    // The picture lies in the items of a cell rather than in the top-level list, so replacement
    // has to descend into tables.
    EXPECT_EQ(items[0].table->cells[0].items[0].object->picture.fileName, QStringLiteral("http://e.com/a.png"));
}
