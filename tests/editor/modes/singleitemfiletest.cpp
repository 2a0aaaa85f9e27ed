// Single-item files: each kind read into the record of its mode's item, damaged files refused with a message,
// and records written back in the form the file name asks for.
#include "editor/modes/singleitemfile.h"

#include "core/utils/itemkinds.h"
#include "document/outlineitem.h"
#include "editor/modes/editormode.h"
#include "editor/modes/templatesarea.h"
#include "pagecontent/drawing/blockdocument.h"
#include "platform/richtext/richdocument.h"
#include "support/drawingfixtures.h"
#include "support/picturefixtures.h"
#include "support/rvffixtures.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace PictureFixtures;

// A one-paragraph RTF note, written by hand.
const QByteArray HelloRtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Hello from RTF\\par}";

// Works on files and records without a window. The usual path is write() to put bytes on disk,
// SingleItemFile::read to get a record, itemOf() to turn it into an outline item,
// SingleItemFile::write to store that, and read() to look at the result.
class SingleItemFileTest : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture for each test, so each has its own empty folder, which is
    // deleted with its files when the test ends.
    QTemporaryDir folder;

    // The file is closed when the function returns, so its bytes are complete on disk before the
    // caller uses the path.
    QString write(const QString &name, const QByteArray &bytes) const
    {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    // A file that cannot be opened gives an empty array, so comparing with expected bytes fails
    // instead of stopping the test.
    static QByteArray read(const QString &fileName)
    {
        QFile file(fileName);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Reading gives a mode, while writing goes by an item's kind, so the kind is looked up from
    // the mode. The content format must come along too, as it tells the writer whether a note's
    // bytes are RTF or RVF. The preview is not carried over.
    static TOutlineItem itemOf(const TSingleItemContent &content)
    {
        TOutlineItem item;
        item.Kind = TEditorMode::of(content.mode).kind;
        item.ContentStream = content.content;
        item.ContentFormat = content.contentFormat;
        return item;
    }
    static QString noteText(const QByteArray &rvf)
    {
        RichDocument document;
        EXPECT_EQ(document.loadRvf(rvf), RichLoadResult::Loaded);
        return document.plainText();
    }
};

TEST_F(SingleItemFileTest, EachKindOfFileReadsIntoTheRecordOfItsMode)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        int mode;
        int32_t contentFormat;
    };
    // Capital letters in the extension make no difference, and a template of no bytes counts as an
    // empty note, not as damage. An RTF file keeps its own form in the record instead of being
    // converted on reading.
    const Case cases[] = {
        { "note.qbp", RvfFixture::oneParagraph(), TEditorMode::SingleNote, ContentFormat::RichText },
        { "NOTE.QBP", RvfFixture::oneParagraph(), TEditorMode::SingleNote, ContentFormat::RichText },
        { "note.rvf", RvfFixture::oneParagraph(), TEditorMode::SingleNote, ContentFormat::RichText },
        { "empty.qbp", QByteArray(), TEditorMode::SingleNote, ContentFormat::RichText },
        { "note.rtf", HelloRtf, TEditorMode::SingleNote, ContentFormat::Rtf },
        { "sketch.qbd", drawingfixtures::rectDrawing(), TEditorMode::Drawing, 0 },
        { "sketch.qbs", drawingfixtures::rectDrawing(), TEditorMode::Drawing, 0 },
        { "picture.bmp", quadrantBmp(), TEditorMode::Painting, 0 },
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        const TSingleItemRead read = SingleItemFile::read(write(QString::fromLatin1(test.name), test.bytes));
        ASSERT_TRUE(read.item) << read.message.toStdString();
        EXPECT_EQ(read.item->mode, test.mode);
        EXPECT_EQ(read.item->contentFormat, test.contentFormat);
    }
}

TEST_F(SingleItemFileTest, AFileThatDoesNotReadAsItsKindGivesAMessage)
{
    // The cases fail in different ways: foreign bytes, a valid drawing cut off after 40 bytes, an
    // oversized picture, and an extension that belongs to no kind. Plain text named .rtf is
    // refused as well, not taken in as a note.
    const struct
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        { "foreign.qbp", "-8 1 0 0 0 0 not our form" },
        { "foreign.rvf", "plain text" },
        { "damaged.rtf", "{\\rtf1 never closed" },
        { "plain.rtf", "Just text" },
        { "damaged.qbd", "neither form" },
        { "truncated.qbs", drawingfixtures::rectDrawing().left(40) },
        { "damaged.bmp", "BM not a picture" },
        { "huge.bmp", oversizedBmp() },
        { "notes.txt", "text" },
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        const TSingleItemRead read = SingleItemFile::read(write(QString::fromLatin1(test.name), test.bytes));
        EXPECT_FALSE(read.item);
        EXPECT_FALSE(read.message.isEmpty());
    }
    EXPECT_FALSE(SingleItemFile::read(folder.filePath(QStringLiteral("missing.qbp"))).message.isEmpty());
}

TEST_F(SingleItemFileTest, ADrawingInTheTextFormOpensOnlyFromADrawingFile)
{
    drawing::BlockDocument document;
    ASSERT_TRUE(document.loadFromStream(drawingfixtures::rectDrawing()));
    const QByteArray text = document.writeDocumentText().value();
    const TSingleItemRead drawingFile = SingleItemFile::read(write(QStringLiteral("text.qbd"), text));
    ASSERT_TRUE(drawingFile.item);
    // The record holds the binary form, whatever form the file had.
    EXPECT_EQ(drawingFile.item->content, document.writeDocumentStream());
    // The very bytes that opened as .qbd are refused as .qbs, so the extension decides which forms
    // are accepted.
    EXPECT_FALSE(SingleItemFile::read(write(QStringLiteral("text.qbs"), text)).item);
}

TEST_F(SingleItemFileTest, ANoteIsWrittenInTheFormItsFileNameAsksFor)
{
    const TSingleItemRead rvf = SingleItemFile::read(write(QStringLiteral("note.qbp"), RvfFixture::oneParagraph()));
    ASSERT_TRUE(rvf.item);
    const QString asRtf = folder.filePath(QStringLiteral("copy.rtf"));
    // write() returns std::nullopt for success and a value when it fails. The RVF record is
    // converted here because the name ends in .rtf.
    ASSERT_EQ(SingleItemFile::write(asRtf, itemOf(*rvf.item)), std::nullopt);
    const TSingleItemRead rtf = SingleItemFile::read(asRtf);
    ASSERT_TRUE(rtf.item);
    EXPECT_EQ(rtf.item->contentFormat, ContentFormat::Rtf);

    const QString backToRvf = folder.filePath(QStringLiteral("back.rvf"));
    ASSERT_EQ(SingleItemFile::write(backToRvf, itemOf(*rtf.item)), std::nullopt);
    // Two conversions need not give the same bytes back, so only the text is compared, without the
    // white space at its ends.
    EXPECT_EQ(noteText(read(backToRvf)).trimmed(), QStringLiteral("Hello"));

    // An RVF record goes to an RVF file byte for byte.
    const QString same = folder.filePath(QStringLiteral("same.qbp"));
    ASSERT_EQ(SingleItemFile::write(same, itemOf(*rvf.item)), std::nullopt);
    EXPECT_EQ(read(same), RvfFixture::oneParagraph());
}

TEST_F(SingleItemFileTest, APaintingGoesBackToItsBitmapWithEveryPixel)
{
    const TSingleItemRead painting = SingleItemFile::read(write(QStringLiteral("picture.bmp"), quadrantBmp()));
    ASSERT_TRUE(painting.item);
    EXPECT_FALSE(painting.item->preview.isEmpty());
    const QString copy = folder.filePath(QStringLiteral("copy.bmp"));
    ASSERT_EQ(SingleItemFile::write(copy, itemOf(*painting.item)), std::nullopt);
    // QImage's comparison takes the format into account, so both sides are brought to RGB32 and
    // only the pixels' colours and the size can differ.
    const QImage written = QImage::fromData(read(copy), "BMP").convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(written, quadrantPicture().convertToFormat(QImage::Format_RGB32));
}

TEST_F(SingleItemFileTest, AFailedWriteSaysWhyAndKeepsTheOldFile)
{
    const QString fileName = write(QStringLiteral("kept.qbd"), drawingfixtures::rectDrawing());
    TOutlineItem note;
    note.Kind = ItemKind::Note;
    note.ContentStream = RvfFixture::oneParagraph();
    // A note is no drawing: the drawing file stays as it was.
    EXPECT_NE(SingleItemFile::write(fileName, note), std::nullopt);
    // Equal bytes show that the refusal came before the old file was emptied or partly
    // overwritten.
    EXPECT_EQ(read(fileName), drawingfixtures::rectDrawing());

    EXPECT_NE(SingleItemFile::write(folder.filePath(QStringLiteral("missing/note.qbp")), note), std::nullopt);
    TOutlineItem foreign = note;
    // Writing RVF to an .rtf name needs a conversion, so content that does not read as RVF must
    // fail here.
    foreign.ContentStream = "not our form";
    EXPECT_NE(SingleItemFile::write(folder.filePath(QStringLiteral("foreign.rtf")), foreign), std::nullopt);
    TOutlineItem painting;
    painting.Kind = ItemKind::Painting;
    painting.ContentStream = "not a PNG";
    EXPECT_NE(SingleItemFile::write(folder.filePath(QStringLiteral("bad.bmp")), painting), std::nullopt);
}

TEST(TemplateFileName, CharactersNoFileNameMayHoldAreLeftOut)
{
    // Nine characters are dropped, one between each pair of letters, and nothing is put in their
    // place, so the ten letters close up. The second name shows that a space is kept.
    EXPECT_EQ(
        TTemplatesArea::templateFileName(QStringLiteral("a/b|c\\d<e>f?g*h:i\"j")), QStringLiteral("abcdefghij.qbp"));
    EXPECT_EQ(TTemplatesArea::templateFileName(QStringLiteral("Meeting notes")), QStringLiteral("Meeting notes.qbp"));
}

} // namespace
