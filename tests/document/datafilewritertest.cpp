// The data-file writers: hand-written golden bytes, canonical re-saves and what the 3.6 layout drops.
#include "document/datafilewriter.h"
#include "core/compression/notecontentcompression.h"
#include "document/passwordscrambler.h"
#include "documenttesthost.h"
#include "platform/io/cp1252.h"
#include "support/datafilefixtures.h"
#include "support/testoutput.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace fx = DataFileFixture;

namespace {

// Hex digits with spaces for reading; "z<n>" stands for n zero bytes.
QByteArray bytes(const char *text)
{
    // Collapsing runs of whitespace first keeps split from yielding empty words. "z" is no hex
    // digit, so the prefix can't be mistaken for data: "z3 02000000" gives three zero bytes, then
    // 02 00 00 00. Joined string literals need a space at the seam, or two words would run
    // together.
    QByteArray result;
    for (const QByteArray &word : QByteArray(text).simplified().split(' ')) {
        if (word.startsWith('z'))
            result.append(QByteArray(word.mid(1).toInt(), '\0'));
        else
            result.append(QByteArray::fromHex(word));
    }
    return result;
}

// Saves into memory and returns the bytes. A failed write is recorded with EXPECT rather than
// ASSERT, because ASSERT can't be used in a function that returns a value; the caller then goes on
// with whatever bytes were written.
QByteArray written(const TOutlineDocument &document, TDataFileLayout layout, TDataFileWriteOptions options = {})
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(WriteDataFile(buffer, document, layout, options));
    return buffer.data();
}

// The values here are spelled out in the golden bytes of both layouts, so changing one means
// changing both tests. Created 1.5 appears there as the little-endian double 000000000000f83f, and
// the content "-8" as length 2 followed by 2d38.
TOutlineDocument oneNoteDocument()
{
    TOutlineDocument document;
    TOutlineItem note;
    note.Id = 2;
    note.Name = QStringLiteral("N");
    note.Kind = ItemKind::Note;
    note.ImageIndex = 16;
    note.Created = 1.5;
    note.ContentStream = "-8";
    document.root().appendChild(note);
    return document;
}

// Everything before the items of a default document, after the signature.
const char *const DefaultDocumentRecords = "z129 ffffffff 20040000 z1056 00000000 00000000"
                                           " 07 56657264616e61 z124 08000000 08000080 05000080 00000000"
                                           " 00000000 00000000 00000000";

// Reads with a throwaway host that has no password set, so it suits only files that load without a
// prompt.
TOutlineDocument loaded(const QByteArray &file)
{
    TOutlineDocument document;
    EXPECT_TRUE(readBytes(file, document).ok);
    return document;
}

} // namespace

// Pins the 4.0 layout without help from the reader, so a mistake made alike in writer and reader
// still shows. The name "N" is stored as a byte count of 2 and the UTF-16 unit 4e00. Both sides
// are compared as hex to keep a failure readable.
TEST(DataFileWriter, Version40MatchesTheHandWrittenBytes)
{
    const QByteArray expected = QByteArray("Zarn - Quillbox v4.0 - ") + bytes(DefaultDocumentRecords)
        + bytes("00000000 00 02000000 00000000"
                " 02000000 10000000 00000000 00000000 00000000 00000000 00000000"
                " 01000000 64000000 5a000000 aaffffff ffffffff 000000ff 01000000"
                " 01 00 7f7f7fff 05000000 05000000 0a000000 80000000 00000000"
                " 00000000 08000000 00 00 00 00 z36 ffffff1f 00000000 00 00 00 00"
                " 000000000000f83f z16 00000000 00000000"
                " 00000000 00000000 00000000 02000000 4e00 00000000 00000000 00000000"
                " 00000000 00000000 02000000 2d38");
    EXPECT_EQ(written(oneNoteDocument(), TDataFileLayout::Version40).toHex(), expected.toHex());
}

// The same document in the 3.6 layout. Here the name is one length byte and one-byte characters,
// 01 4e, with zeros after it, instead of the counted UTF-16 of 4.0. The records ahead of the items
// are the same text for both layouts.
TEST(DataFileWriter, Version36MatchesTheHandWrittenBytes)
{
    const QByteArray expected = QByteArray("Zarn - Quillbox v3.6 - ") + bytes(DefaultDocumentRecords)
        + bytes("00 z3 02000000 01 4e z82 00000000 00000000 05000080 02000000 10000000"
                " ffffffff z24 00 z67 ffffff1f 00000000 00 00 00 00 z68"
                " 000000000000f83f z8 z8 00000000 00 z3 02000000 2d38");
    EXPECT_EQ(written(oneNoteDocument(), TDataFileLayout::Version36).toHex(), expected.toHex());
}

// Loads a fixture file and saves it again in its own layout; each byte has to come back. This
// catches fields that the reader drops or the writer fills with a default, which a comparison of
// loaded documents could miss.
TEST(DataFileWriter, CanonicalFilesResaveToIdenticalBytes)
{
    fx::Document sample40 = fx::sampleDocument("4.0");
    // The explicit length is needed because the password holds a zero byte, at which a plain C
    // string would end.
    sample40.password = QByteArray("\x12\x00\x34", 3);
    sample40.items[1].icon = "icon";
    // Has to be 187: TestHost numbers added icons from 186 plus their count, so the first custom
    // icon gets 186 + 1. With another number here the re-saved index could differ from the
    // original.
    sample40.items[1].imageIndex = 187;
    sample40.items[1].flagId = 7;
    sample40.items[1].author = QStringLiteral("Ann");
    sample40.items[2].depth = 2;
    // A nonzero byte amid the settings block, to show that the block is carried over as it is and
    // not rebuilt from defaults.
    sample40.settings[500] = 'x';
    const struct
    {
        const char *version;
        fx::Document file;
        TDataFileLayout layout;
    } cases[] = {
        { "4.0", sample40, TDataFileLayout::Version40 },
        { "3.6", fx::sampleDocument("3.6"), TDataFileLayout::Version36 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.version);
        const QByteArray original = fx::dataFile(c.version, c.file);
        TestHost host;
        host.password = QStringLiteral("unused");
        TOutlineDocument document;
        QBuffer buffer;
        buffer.setData(original);
        buffer.open(QIODevice::ReadOnly);
        // The password block holds scrambled bytes no typed text gives; bypass the prompt by matching it.
        if (!c.file.password.isEmpty())
            host.password = Cp1252::decode(UnscramblePassword(c.file.password));
        ASSERT_TRUE(ReadDataFile(buffer, original.size(), QStringLiteral("x.qbx"), host, document).ok);
        const QByteArray resaved = written(document, c.layout);
        // The form with four iterators stops at the end of the shorter array, so a re-save of the
        // wrong length can't be read past its end. If the re-save is merely cut short, no
        // differing byte is found, which is why the sizes are compared as well.
        const auto firstDifference = std::mismatch(resaved.begin(), resaved.end(), original.begin(), original.end());
        EXPECT_EQ(resaved.size(), original.size());
        // Compares offsets instead of whole arrays, so a failure prints where the files part, not
        // two long dumps.
        EXPECT_EQ(firstDifference.first - resaved.begin(), resaved.size()) << "first differing byte";
    }
}

// Builds a document with things the 3.6 layout has no place for, writes it, and checks what a
// reader gets back: long names are cut, flags vanish, and other kinds of item turn into empty
// notes.
TEST(DataFileWriter, Version36DropsWhatItCannotCarry)
{
    TOutlineDocument document;
    document.FlagMarkers = { { 1, QStringLiteral("Flag"), 2 } };
    TOutlineItem notebook;
    notebook.Id = 3;
    notebook.ImageIndex = 3;
    notebook.Name = QString(100, QLatin1Char('n'));
    // The returned pointer is used again in the loop below, after another child has been added to
    // the root, so appendChild must not move nodes that already exist.
    TOutlineNode *parent = document.root().appendChild(notebook);
    TOutlineItem customIcon = notebook;
    customIcon.Id = 4;
    customIcon.ImageIndex = 200;
    document.root().appendChild(customIcon);
    int32_t id = 10;
    // The four items get the ids 11 to 14 and go under the notebook. Each carries flag 1, which
    // matches the marker defined above, so the flag is lost through the layout and not for want of
    // a marker.
    for (int32_t kind : { ItemKind::Image, ItemKind::Painting, ItemKind::Drawing, ItemKind::File }) {
        TOutlineItem item;
        item.Id = ++id;
        item.Kind = kind;
        item.ImageIndex = DefaultIconOfKind(kind);
        item.FlagId = 1;
        item.Name = QStringLiteral("Picture");
        item.ContentStream = "picture bytes";
        parent->appendChild(item);
    }
    const TOutlineDocument read = loaded(written(document, TDataFileLayout::Version36));
    EXPECT_TRUE(read.FlagMarkers.empty());
    const auto nodes = nodesInOrder(read);
    // Outline order differs from the order of adding: the notebook is 0, its four children are 1
    // to 4, and the item with the custom icon, though added before the children, is 5.
    ASSERT_EQ(nodes.size(), 6u);
    EXPECT_EQ(nodes[0]->item.Name, QString(80, QLatin1Char('n')));
    EXPECT_EQ(nodes[0]->item.ImageIndex, 3);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(nodes[i]->item.Kind, ItemKind::Note);
        EXPECT_EQ(nodes[i]->item.ImageIndex, 16);
        EXPECT_EQ(nodes[i]->item.Name, QStringLiteral("Picture"));
        EXPECT_TRUE(nodes[i]->item.ContentStream.isEmpty());
        EXPECT_EQ(nodes[i]->item.FlagId, 0);
    }
    // The custom icon index 200 falls back to 0, while the notebook's index 3 above is kept.
    EXPECT_EQ(nodes[5]->item.ImageIndex, 0);
}

TEST(DataFileWriter, Version36CompressesNotesWhenAsked)
{
    // The long run of one letter packs well, so the check that the stored content is shorter than
    // the text can't fail by chance.
    const QByteArray text = QByteArray("-8 1 3\r\n") + QByteArray(5000, 'a');
    TOutlineDocument document;
    // One note for each way through the writer: rich text is packed and becomes format 25, RTF
    // stays 35 with its bytes untouched, and content already marked as compressed must not be
    // packed again.
    for (int32_t format : { ContentFormat::RichText, ContentFormat::Rtf, ContentFormat::CompressedRichText }) {
        TOutlineItem note;
        note.Kind = ItemKind::Note;
        note.ContentFormat = format;
        note.ContentStream = text;
        note.Created = 45000;
        document.root().appendChild(note);
    }
    const QByteArray file = written(document, TDataFileLayout::Version36, { true });
    const TOutlineDocument read = loaded(file);
    const auto nodes = nodesInOrder(read);
    // A 3.6 file written with compression re-saves to the same bytes, with compression on or off.
    EXPECT_EQ(written(read, TDataFileLayout::Version36, { true }), file);
    EXPECT_EQ(written(read, TDataFileLayout::Version36, { false }), file);
    EXPECT_EQ(nodes[0]->item.ContentFormat, 25);
    EXPECT_LT(nodes[0]->item.ContentStream.size(), text.size());
    QByteArray unpacked;
    EXPECT_TRUE(DecompressNoteContent(nodes[0]->item.ContentStream, unpacked));
    EXPECT_EQ(unpacked, text);
    EXPECT_EQ(nodes[1]->item.ContentFormat, 35);
    EXPECT_EQ(nodes[1]->item.ContentStream, text);
    EXPECT_EQ(nodes[2]->item.ContentFormat, 25);
    // This note was only labelled compressed and holds plain text, so identical bytes prove that
    // the writer goes by the format and leaves such content alone.
    EXPECT_EQ(nodes[2]->item.ContentStream, text);
    // The document itself keeps its plain content for the next save.
    EXPECT_EQ(nodesInOrder(document)[0]->item.ContentFormat, 0);
    EXPECT_EQ(nodesInOrder(document)[0]->item.ContentStream, text);
    const TOutlineDocument resaved = loaded(written(document, TDataFileLayout::Version40));
    EXPECT_EQ(nodesInOrder(resaved)[0]->item.ContentStream, text);
}

TEST(DataFileWriter, SavingReplacesTheFileOnlyWhenAllIsWritten)
{
    const QString folder = testOutputPath(QStringLiteral("save-test"));
    // Clears what an earlier run left behind; otherwise the check for a file that doesn't exist
    // yet would find one.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/notes.qbx");
    EXPECT_EQ(ExistingFileVersion40(path), -1);
    ASSERT_TRUE(SaveDataFile(path, oneNoteDocument(), TDataFileLayout::Version36).ok);
    EXPECT_EQ(ExistingFileVersion36(path), 36);
    // The two version functions answer differently for the same file: for a 3.6 file this one
    // gives 1, for a 4.0 file 40, and -1 when there is no file.
    EXPECT_EQ(ExistingFileVersion40(path), 1);
    ASSERT_TRUE(SaveDataFile(path, oneNoteDocument(), TDataFileLayout::Version40).ok);
    EXPECT_EQ(ExistingFileVersion40(path), 40);
    // A single entry shows that no working file stays beside the saved one after two saves.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList { QStringLiteral("notes.qbx") });

    // A folder where the file should be: nothing can be written, the folder stays.
    const QString blocked = folder + QStringLiteral("/blocked.qbx");
    QDir().mkpath(blocked);
    const TDataFileSaveResult refused = SaveDataFile(blocked, oneNoteDocument(), TDataFileLayout::Version40);
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(refused.message.isEmpty());
    EXPECT_TRUE(QFileInfo(blocked).isDir());
    const TDataFileSaveResult noFolder
        = SaveDataFile(folder + QStringLiteral("/missing/x.qbx"), oneNoteDocument(), TDataFileLayout::Version40);
    EXPECT_FALSE(noFolder.ok);
    EXPECT_TRUE(noFolder.message.contains(QDir::toNativeSeparators(folder + QStringLiteral("/missing"))))
        << noFolder.message.toStdString();
}

TEST(DataFileWriter, AFailedSaveSaysWhatHappenedAndWhere)
{
    const QString file = QStringLiteral("/data/notes/plan.qbx");
    // The cases follow the order of the decision: without the folder its absence is reported; with
    // the folder but no file opened, the reason given by the system; after a failed write, a full
    // disk if 0 bytes are free, else the system's reason.
    const struct
    {
        TSaveFailure failure;
        const char *says;
    } cases[] = {
        { { false, QStringLiteral("No such file or directory"), false, -1 },
            "The folder \"/data/notes\" does not exist." },
        { { false, QStringLiteral("Permission denied"), true, 1 << 30 },
            "No file can be written in the folder \"/data/notes\" (Permission denied)." },
        { { true, QStringLiteral("Unknown error"), true, 0 },
            "The disk that holds the folder \"/data/notes\" is full." },
        { { true, QStringLiteral("Input/output error"), true, 1 << 30 },
            "Writing into the folder \"/data/notes\" failed (Input/output error)." },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.says);
        const QString message = SaveFailureMessage(file, c.failure);
        // The message has three parts, and the first and last are the same whatever the cause:
        // which file wasn't saved, why, and that the work is still open.
        EXPECT_TRUE(message.startsWith(QStringLiteral("The file \"/data/notes/plan.qbx\" could not be saved.")));
        EXPECT_TRUE(message.contains(QString::fromLatin1(c.says))) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("Your work is still open")));
    }
}

// Calls WriteDataFile directly, since the helper above expects success. A buffer opened only for
// reading refuses each write, and that refusal has to reach the return value.
TEST(DataFileWriter, AWriteThatFailsIsReported)
{
    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    EXPECT_FALSE(WriteDataFile(readOnly, oneNoteDocument(), TDataFileLayout::Version40));
}
