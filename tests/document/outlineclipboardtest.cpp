// The outline's clipboard data: the item bytes are the data file's, the structure holds subtrees, short data is
// read safely.
#include "document/outlineclipboard.h"
#include "document/outlinedocument.h"
#include "platform/io/binaryreader.h"
#include "support/datafilefixtures.h"

#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// Checks the outline's clipboard bytes by building them by hand from le32 numbers and the data
// file fixture's item bytes. The node data is a count, then for each node a level and one item in
// the data file's own layout. encodeNodes is compared with such bytes, and decodeNodes is fed
// whole, cut and exaggerated ones. Flag markers have an encoder and decoder of their own.
QByteArray le32(int32_t value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// Gives the fields values that differ from one another, so that a reader that slips by a field is
// noticed. The lengths of both font names and the password are counted in the offset of the cut
// data test and must change together with it.
DataFileFixture::Item fullItem()
{
    DataFileFixture::Item item;
    item.expanded = 1;
    item.id = 42;
    item.name = QStringLiteral("Säge ünd Name");
    item.author = QStringLiteral("Ann");
    item.keywords = QStringLiteral("k");
    item.comments = QStringLiteral("c\r\nd");
    item.kind = 3;
    item.imageIndex = 190;
    item.flagId = 9;
    item.childSortMode = 203;
    item.cardFontName = "Arial";
    item.fontName = "Courier New";
    item.password = QByteArray("\x01\x02secret", 8);
    item.bold = 1;
    item.customDate = 45001.25;
    item.imageFormat = 102;
    item.icon = "icon bytes";
    item.preview = "preview";
    item.content = QByteArray(300, 'x');
    return item;
}

TEST(OutlineClipboard, ItemsAreWrittenInTheDataFilesItemLayout)
{
    const QByteArray itemBytes = DataFileFixture::item("4.0", fullItem());
    BinaryReader reader(itemBytes);
    TOutlineNode node;
    node.item = TOutlineClipboard::readItem(reader);
    // Reaching the end shows that readItem takes exactly the bytes of one item, which matters
    // because the next node's level follows directly.
    EXPECT_TRUE(reader.atEnd());
    EXPECT_EQ(node.item.Name, QStringLiteral("Säge ünd Name"));
    EXPECT_EQ(node.item.FontName, QStringLiteral("Courier New"));
    EXPECT_EQ(node.item.ChildSortMode, 203);
    EXPECT_EQ(node.item.ContentStream, QByteArray(300, 'x'));
    TOutlineDocument document;
    TOutlineNode *top = document.root().appendChild(node.item);
    // Count 1, level 0, then the item byte for byte as the data file holds it.
    EXPECT_EQ(TOutlineClipboard::encodeNodes({ top }), le32(1) + le32(0) + itemBytes);
}

TEST(OutlineClipboard, SubtreesKeepTheirShapeAndLevels)
{
    TOutlineDocument document;
    TOutlineNode *notebook = document.root().appendChild({});
    notebook->item.Name = QStringLiteral("Book");
    TOutlineNode *chapter = notebook->appendChild({});
    chapter->item.Name = QStringLiteral("Chapter");
    chapter->appendChild({})->item.Name = QStringLiteral("Page");
    notebook->appendChild({})->item.Name = QStringLiteral("Index");
    TOutlineNode *letter = document.root().appendChild({});
    letter->item.Name = QStringLiteral("Letter");

    // Chapter is copied without its parent Book or its sibling Index. It becomes a top node of the
    // copy but still reports level 1, its level in the source outline, and Page below it reports
    // 2.
    const auto copies = TOutlineClipboard::decodeNodes(TOutlineClipboard::encodeNodes({ chapter, letter }));
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0]->item.Name, QStringLiteral("Chapter"));
    EXPECT_EQ(copies[0]->item.Level, 1);
    ASSERT_EQ(copies[0]->children().size(), 1u);
    EXPECT_EQ(copies[0]->children()[0]->item.Name, QStringLiteral("Page"));
    EXPECT_EQ(copies[0]->children()[0]->item.Level, 2);
    EXPECT_EQ(copies[1]->item.Name, QStringLiteral("Letter"));
    EXPECT_EQ(copies[1]->item.Level, 0);
    EXPECT_TRUE(copies[1]->children().empty());
    EXPECT_EQ(copies[1]->item, letter->item);
}

TEST(OutlineClipboard, DataThatEndsEarlyLeavesTheRestZeroOrEmpty)
{
    const QByteArray itemBytes = DataFileFixture::item("4.0", fullItem());
    const QByteArray whole = le32(2) + le32(0) + itemBytes + le32(0) + itemBytes;
    // Cut inside the first item's name: the name, the fields after it and the second item are missing.
    // Structure 8, depth 4, fixed fields 183, then "Arial", "Courier New" and the password with their counts.
    const qsizetype nameStart = 8 + 4 + 183 + 4 + 5 + 4 + 11 + 4 + 8;
    // The sum gives 231, so 237 bytes are kept. The password just before the cut is complete and
    // must survive, while the name comes out empty and not as a fragment.
    const auto copies = TOutlineClipboard::decodeNodes(whole.left(nameStart + 6));
    ASSERT_EQ(copies.size(), 1u);
    const TOutlineItem &item = copies[0]->item;
    EXPECT_EQ(item.Id, 42);
    EXPECT_EQ(item.Password, QByteArray("\x01\x02secret", 8));
    EXPECT_TRUE(item.Name.isEmpty());
    EXPECT_TRUE(item.ContentStream.isEmpty());

    // Fixed fields cut short read as 0, even those with other defaults in a new record.
    const auto shortFixed = TOutlineClipboard::decodeNodes(le32(1) + le32(0) + itemBytes.left(30));
    // 30 bytes of the item are its depth and 26 of the 183 fixed bytes.
    ASSERT_EQ(shortFixed.size(), 1u);
    EXPECT_EQ(shortFixed[0]->item.CardWidth, 0);
    EXPECT_EQ(shortFixed[0]->item.FontColor, 0u);

    // Counts far beyond the bytes make no more nodes than there is data for.
    EXPECT_TRUE(TOutlineClipboard::decodeNodes(le32(0x7FFFFFFF)).empty());
    // The first number is the count and the second the level. Neither is taken at its word: the
    // four bytes left over make one node, and it stands at the top.
    EXPECT_EQ(TOutlineClipboard::decodeNodes(le32(0x7FFFFFFF) + le32(0x7FFFFFFF) + le32(0)).size(), 1u);
}

TEST(OutlineClipboard, LongEightBitTextsAreCutTo64Characters)
{
    DataFileFixture::Item item = fullItem();
    item.fontName = QByteArray(100, 'F');
    const QByteArray itemBytes = DataFileFixture::item("4.0", item);
    const auto copies = TOutlineClipboard::decodeNodes(le32(1) + le32(0) + itemBytes);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0]->item.FontName, QString(64, QLatin1Char('F')));
    // The name is stored after the font name, so it reads correctly only if all 100 font bytes
    // were passed over and not just the 64 that were kept.
    EXPECT_EQ(copies[0]->item.Name, QStringLiteral("Säge ünd Name"));
}

TEST(OutlineClipboard, FlagMarkersTravelWithTheirIdsPicturesAndNames)
{
    // The last letter of the second name is not in Latin-1, so a round trip through that character
    // set would lose it.
    const std::vector<TvFlags> markers = { { 5, QStringLiteral("Urgent"), 3 }, { 9, QStringLiteral("Späť"), 10 } };
    EXPECT_EQ(TOutlineClipboard::decodeFlagMarkers(TOutlineClipboard::encodeFlagMarkers(markers)), markers);
    // A count of 1000 with only four bytes behind it gives no marker at all, not a half-filled
    // one.
    EXPECT_TRUE(TOutlineClipboard::decodeFlagMarkers(le32(1000) + le32(1)).empty());
}

} // namespace
