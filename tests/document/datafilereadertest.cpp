// The data-file reader on files of every version written from their layouts.
#include "document/datafilewriter.h"
#include "document/passwordscrambler.h"
#include "documenttesthost.h"
#include "platform/clock/fakeclock.h"
#include "platform/delphi/tdatetime.h"
#include "support/datafilefixtures.h"
#include "support/testoutput.h"

#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

namespace fx = DataFileFixture;

namespace {

// Builds data files as bytes from the fixture's records, loads them and compares the outline, the
// item fields and the document settings with what each version can carry. Most tests pass the
// bytes to readBytes, with a TestHost answering password prompts and icon decoding; the last ones
// save and load real files. Damaged input is made by cutting or patching built bytes at offsets
// counted from the record layouts, so a change to a layout moves those offsets too. A failed load
// must give a message unless the user cancelled the password prompt.
const char *const AllVersions[] = { "1.0", "1.5", "2.1", "2.5", "3.0", "3.6", "4.0" };

// Comparing as text works because the versions all have one digit on each side of the dot; "10.0"
// would sort before "2.1".
bool atLeast(const char *version, const char *oldest)
{
    return std::strcmp(version, oldest) >= 0;
}

// The outline flattened in file order. Depth and parent id together are enough to tell two trees
// apart as long as the ids differ.
struct Shape
{
    QString name;
    int32_t depth;
    // The top level needs a value of its own, since 0 is a real id in files of version 1.0.
    int32_t parentId; // -1 for a top-level item
};

// The parent is compared with the root by address to find top-level items. On the way, the level
// stored in each item is checked against the depth at which the walk meets it.
std::vector<Shape> shapeOf(const TOutlineDocument &document)
{
    std::vector<Shape> shape;
    document.root().forEachDescendant([&](const TOutlineNode &node, int32_t depth) {
        const TOutlineNode *parent = node.parent();
        shape.push_back({ node.item.Name, depth, parent == &document.root() ? -1 : parent->item.Id });
        EXPECT_EQ(node.item.Level, depth);
    });
    return shape;
}

// Stands in the same namespace as Shape, so that the comparison of two vectors finds it by
// argument-dependent lookup.
bool operator==(const Shape &a, const Shape &b)
{
    return a.name == b.name && a.depth == b.depth && a.parentId == b.parentId;
}

} // namespace

// Newer layouts add to older ones: ids come with 1.5, fonts, dates and content formats with 2.1,
// publication settings, outline font and bookmarks with 3.0. Where a version lacks a field, the
// test expects the value the reader puts in its place.
TEST(DataFileReader, EveryVersionLoadsWhatItsLayoutCarries)
{
    for (const char *version : AllVersions) {
        SCOPED_TRACE(version);
        TOutlineDocument document;
        ASSERT_TRUE(readBytes(fx::dataFile(version, fx::sampleDocument(version)), document).ok);
        const bool v10 = std::strcmp(version, "1.0") == 0;
        // Version 1.0 gets its ids from the reader, counting from 0, so the first notebook is 0
        // there and 10 in later files.
        const std::vector<Shape> expected = { { "Notebook 1", 0, -1 }, { "First note", 1, v10 ? 0 : 10 },
            { "Second note", 1, v10 ? 0 : 10 }, { "Notebook 2", 0, -1 } };
        EXPECT_EQ(shapeOf(document), expected);

        const auto nodes = nodesInOrder(document);
        const TOutlineItem &notebook = nodes[0]->item;
        const TOutlineItem &note = nodes[1]->item;
        const TOutlineItem &rtfNote = nodes[2]->item;
        EXPECT_EQ(notebook.Kind, ItemKind::Notebook);
        EXPECT_EQ(note.Kind, ItemKind::Note);
        EXPECT_EQ(notebook.Expanded, 1);
        EXPECT_EQ(nodes[3]->item.Expanded, 0);
        EXPECT_EQ(note.ImageIndex, 16);
        EXPECT_EQ(note.Id, v10 ? 1 : 12);
        // The counter holds the highest id in use, not the next free one: four items numbered 0 to
        // 3 give 3.
        EXPECT_EQ(document.idCounter, v10 ? 3 : 14);
        EXPECT_EQ(document.focusedItemId, v10 ? -1 : 12);
        EXPECT_EQ(note.ContentStream, QByteArray("-8 1 3\r\nnote text"));
        if (atLeast(version, "2.1")) {
            EXPECT_EQ(note.FontName, QStringLiteral("Arial"));
            EXPECT_EQ(note.FontColor, 0x000000FFu);
            EXPECT_EQ(note.FontSize, 12);
            EXPECT_EQ(note.Bold, 1);
            EXPECT_EQ(note.Underline, 1);
            // Dates are days with the time as a fraction, so .25 is six in the morning.
            EXPECT_EQ(note.Created, 45100.25);
            EXPECT_EQ(note.CustomDate, 45200);
            EXPECT_EQ(rtfNote.ContentFormat, ContentFormat::Rtf);
            EXPECT_EQ(rtfNote.ContentStream, QByteArray("{\\rtf1 second}"));
        } else {
            // Before 2.1 the file names neither a colour nor a content format, so the item gets
            // the "no colour" value and the one format those files use.
            EXPECT_EQ(note.FontColor, NoItemFontColor);
            EXPECT_EQ(note.ContentFormat, ContentFormat::CompressedRichText);
        }
        // Version 3.6 reads a scroll position too, as the test of the 320-byte records shows, so
        // the -1 expected for it here is no limit of its layout.
        EXPECT_EQ(note.ScrollPos, std::strcmp(version, "4.0") == 0 ? 30 : -1);

        if (atLeast(version, "3.0")) {
            EXPECT_EQ(document.PublicationSettings.HasPublicationSettings(), 1);
            EXPECT_EQ(document.PublicationSettings.Title(), QStringLiteral("Title"));
            EXPECT_EQ(document.coverPicture, QByteArray("\xFF\xD8 cover", 8));
            EXPECT_EQ(document.logoPicture, QByteArray("BM logo"));
            EXPECT_EQ(document.outlineFont.Name, QStringLiteral("Tahoma"));
            EXPECT_EQ(document.outlineFont.FontSize, 10);
            EXPECT_EQ(document.outlineFont.FontColor, 0x00112233u);
            EXPECT_EQ(document.outlineFont.BackColor, 0x00FFEEDDu);
            EXPECT_EQ(document.outlineFont.Bold, 1);
            EXPECT_EQ(document.outlineFont.Italic, 0);
            EXPECT_EQ(document.outlineFont.StrikeOut, 1);
            EXPECT_EQ(document.backgroundPicture, QByteArray("BM background"));
            ASSERT_EQ(document.bookmarks.size(), 1u);
            EXPECT_EQ(document.bookmarks[0].ItemId, 12);
            EXPECT_EQ(document.bookmarks[0].Caption, QStringLiteral("First note"));
            EXPECT_EQ(document.bookmarks[0].ItemKind(), 2);
            EXPECT_EQ(document.bookmarks[0].ScrollPos(), 40);
        } else {
            // Without an outline font in the file a font from the settings takes its place, and
            // the publication settings stay as a new object has them.
            EXPECT_EQ(document.outlineFont.Name, QStringLiteral("Settings Font"));
            EXPECT_EQ(document.PublicationSettings, TPublicationSettings());
            EXPECT_TRUE(document.bookmarks.empty());
        }
    }
}

// Sets the item fields to values that mostly differ from their neighbours, so that a field read at
// the wrong offset or in the wrong order shows up. A field added to the layout has to be set both
// in the file item and in the expected one to be covered.
TEST(DataFileReader, Version40LoadsEveryItemField)
{
    fx::Item it;
    it.depth = 0;
    it.expanded = 1;
    it.id = 77;
    it.name = QStringLiteral("Ünïcode name");
    it.author = QStringLiteral("Author");
    it.keywords = QStringLiteral("key words");
    it.comments = QStringLiteral("Comments\r\nline two");
    it.summaryLength = 300;
    it.kind = 3;
    it.imageIndex = 183;
    it.flagId = 7;
    it.childSortMode = 203;
    it.reserved1 = 11;
    it.cardTitleHidden = 1;
    it.boardColor = 0x00ABCDEF;
    it.boardAutoArrange = 0;
    it.cardWidth = 140;
    it.cardHeight = 95;
    // The card colours have their highest byte set, so a value cut down to 24 bits would not
    // compare equal.
    it.cardTitleBackColor = 0x80112233;
    it.cardBackColor = 0x80445566;
    it.cardBorderColor = 0x80778899;
    it.cardBorderWidth = 3;
    it.cardBorderShown = 0;
    it.cardShadowShown = 1;
    it.shadowColor = 0x40102030;
    it.shadowOffsetX = 6;
    it.shadowOffsetY = 7;
    it.shadowBlur = 12;
    it.shadowOpacity = 200;
    it.backColor = 250;
    it.cardFontName = "Georgia";
    it.cardFontColor = 0x00102030;
    it.cardFontSize = 9;
    it.cardFontBold = 1;
    it.cardFontItalic = 1;
    it.cardFontUnderline = 1;
    it.cardFontStrikeOut = 1;
    it.scrollPos = 100;
    it.hScrollPos = 4;
    it.selStart = 21;
    it.selLength = 5;
    it.cardLeft = 33;
    it.cardTop = 44;
    it.caretPosition = 26;
    it.caretItemOffset = 2;
    it.reserved2 = 13;
    it.fontName = "Courier New";
    it.fontColor = 0x00332211;
    it.fontSize = 14;
    it.bold = 1;
    it.italic = 1;
    it.underline = 1;
    it.strikeOut = 1;
    // The length is given because the bytes hold a zero, at which a plain string constructor would
    // stop.
    it.password = QByteArray("\x01\x00\xFE", 3);
    it.created = 44000.75;
    it.customDate = 44500;
    it.reservedDate = 3.5;
    it.contentFormat = 0;
    it.imageFormat = 102;
    it.preview = "preview bytes";
    it.content = "\x89PNG image";
    fx::Document file;
    file.items = { it };
    TOutlineDocument document;
    ASSERT_TRUE(readBytes(fx::dataFile("4.0", file), document).ok);
    const TOutlineItem &item = nodesInOrder(document).at(0)->item;

    TOutlineItem expected;
    expected.Expanded = 1;
    expected.Id = 77;
    expected.Name = it.name;
    expected.Author = it.author;
    expected.Keywords = it.keywords;
    expected.Comments = it.comments;
    expected.SummaryLength = 300;
    expected.Level = 0;
    expected.Kind = 3;
    expected.ImageIndex = 183;
    expected.FlagId = 7;
    expected.ChildSortMode = 203;
    expected.Reserved1 = 11;
    expected.CardTitleHidden = 1;
    expected.BoardColor = 0x00ABCDEF;
    expected.BoardAutoArrange = 0;
    expected.CardWidth = 140;
    expected.CardHeight = 95;
    expected.CardTitleBackColor = 0x80112233;
    expected.CardBackColor = 0x80445566;
    expected.CardBorderColor = 0x80778899;
    expected.CardBorderWidth = 3;
    expected.CardBorderShown = 0;
    expected.CardShadowShown = 1;
    expected.ShadowColor = 0x40102030;
    expected.ShadowOffsetX = 6;
    expected.ShadowOffsetY = 7;
    expected.ShadowBlur = 12;
    expected.ShadowOpacity = 200;
    expected.BackColor = 250;
    expected.CardFontName = QStringLiteral("Georgia");
    expected.CardFontColor = 0x00102030;
    expected.CardFontSize = 9;
    expected.CardFontBold = expected.CardFontItalic = expected.CardFontUnderline = expected.CardFontStrikeOut = 1;
    expected.ScrollPos = 100;
    expected.HScrollPos = 4;
    expected.SelStart = 21;
    expected.SelLength = 5;
    expected.CardLeft = 33;
    expected.CardTop = 44;
    expected.CaretPosition = 26;
    expected.CaretItemOffset = 2;
    expected.Reserved2 = 13;
    expected.FontName = QStringLiteral("Courier New");
    expected.FontColor = 0x00332211;
    expected.FontSize = 14;
    expected.Bold = expected.Italic = expected.Underline = expected.StrikeOut = 1;
    expected.Password = QByteArray("\x01\x00\xFE", 3);
    expected.Created = 44000.75;
    expected.CustomDate = 44500;
    expected.ReservedDate = 3.5;
    expected.ContentFormat = 0;
    expected.ImageFormat = 102;
    expected.PreviewStream = "preview bytes";
    expected.ContentStream = "\x89PNG image";
    // Compares the whole item at once, so fields that were not set above must have kept the values
    // of a new TOutlineItem.
    EXPECT_EQ(item, expected);
}

// The three versions share a record size but not every field: the same scroll position of 55 is
// written for each, and 2.1 and 3.0 must give -1 for it.
TEST(DataFileReader, ItemRecordsOf320BytesAreReadAtTheOffsetsTheyAreWrittenAt)
{
    fx::Item it;
    it.reservedDate = 1234.5;
    it.contentFormat = 25;
    it.strikeOut = 1;
    it.scrollPos = 55;
    it.selStart = 8;
    it.selLength = 3;
    it.password = QByteArray("pw\0x", 4);
    for (const char *version : { "2.1", "3.0", "3.6" }) {
        SCOPED_TRACE(version);
        fx::Document file;
        file.items = { it };
        TOutlineDocument document;
        ASSERT_TRUE(readBytes(fx::dataFile(version, file), document).ok);
        const TOutlineItem &item = nodesInOrder(document).at(0)->item;
        EXPECT_EQ(item.ReservedDate, 1234.5);
        EXPECT_EQ(item.ContentFormat, 25);
        EXPECT_EQ(item.StrikeOut, 1);
        EXPECT_EQ(item.ScrollPos, std::strcmp(version, "3.6") == 0 ? 55 : -1);
        EXPECT_EQ(item.SelStart, 8);
        EXPECT_EQ(item.SelLength, 3);
        EXPECT_EQ(item.Password, QByteArray("pw\0x", 4));
    }
}

TEST(DataFileReader, OldestVersionsKeepNoteContentAndVersion10NumbersItems)
{
    fx::Document file;
    fx::Item notebook;
    notebook.kind = 0;
    notebook.imageIndex = 5;
    notebook.id = 90;
    fx::Item note;
    note.depth = 1;
    note.id = 91;
    note.imageIndex = 40;
    note.content = "old note bytes";
    // The same note goes in twice. Version 1.5 keeps the id 91 for both, while 1.0 ignores the
    // stored ids and numbers the three items 0, 1 and 2.
    file.items = { notebook, note, note };
    for (const char *version : { "1.0", "1.5" }) {
        SCOPED_TRACE(version);
        TOutlineDocument document;
        ASSERT_TRUE(readBytes(fx::dataFile(version, file), document).ok);
        const auto nodes = nodesInOrder(document);
        ASSERT_EQ(nodes.size(), 3u);
        EXPECT_EQ(nodes[1]->item.ContentStream, QByteArray("old note bytes"));
        EXPECT_EQ(nodes[1]->item.ContentFormat, ContentFormat::CompressedRichText);
        const bool v10 = std::strcmp(version, "1.0") == 0;
        EXPECT_EQ(nodes[0]->item.Id, v10 ? 0 : 90);
        EXPECT_EQ(nodes[2]->item.Id, v10 ? 2 : 91);
        // Version 1.0 also ignores the stored image and chooses one by the kind of item: 0 for the
        // notebook, 16 for a note.
        EXPECT_EQ(nodes[0]->item.ImageIndex, v10 ? 0 : 5);
        EXPECT_EQ(nodes[1]->item.ImageIndex, v10 ? 16 : 40);
        EXPECT_EQ(document.idCounter, v10 ? 2 : 91);
    }
}

// The file stores a flat list with a depth for each item, and the reader builds the tree from it.
// An item can go at most one level below the one before it. With depths 0, 2, 3 the second item
// becomes a child of the first at depth 1, and the third a child of the second at depth 2.
TEST(DataFileReader, DepthsBuildTheOutline)
{
    struct Case
    {
        const char *what;
        // Unsigned as in the file; 0xFFFFFFFF is -1 when read as a signed number, and such an item
        // goes to the top level.
        std::vector<uint32_t> depths;
        std::vector<int32_t> placedDepths;
        std::vector<int32_t> parentIds; // -1 = top level
    };
    const Case cases[] = {
        { "siblings and children", { 0, 1, 1, 2, 0 }, { 0, 1, 1, 2, 0 }, { -1, 1, 1, 3, -1 } },
        { "back up two levels", { 0, 1, 2, 0, 1 }, { 0, 1, 2, 0, 1 }, { -1, 1, 2, -1, 4 } },
        { "first item deeper than the top", { 2, 3 }, { 0, 1 }, { -1, 1 } },
        { "a jump of two levels makes a child", { 0, 2, 3 }, { 0, 1, 2 }, { -1, 1, 2 } },
        { "a negative depth goes to the top", { 0, 1, 0xFFFFFFFF, 1 }, { 0, 1, 0, 1 }, { -1, 1, -1, 3 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fx::Document file;
        for (size_t i = 0; i < c.depths.size(); ++i) {
            fx::Item it;
            // Ids count from 1 in file order, so a parent id in the table is the position of the
            // parent in the list.
            it.id = static_cast<uint32_t>(i + 1);
            it.name = QString::number(i + 1);
            it.depth = c.depths[i];
            file.items.push_back(it);
        }
        TOutlineDocument document;
        ASSERT_TRUE(readBytes(fx::dataFile("4.0", file), document).ok);
        const std::vector<Shape> shape = shapeOf(document);
        // Stops here on a wrong number of items, as the loop below indexes all the lists by the
        // same position.
        ASSERT_EQ(shape.size(), c.depths.size());
        for (size_t i = 0; i < shape.size(); ++i) {
            EXPECT_EQ(shape[i].depth, c.placedDepths[i]) << i;
            EXPECT_EQ(shape[i].parentId, c.parentIds[i]) << i;
        }
    }
}

// Goes through the three outcomes of the prompt: the right password loads the file, a wrong one
// fails with a message and a help topic, and cancelling fails without a message, which lets the
// caller tell it from an error.
TEST(DataFileReader, FilePasswordIsAskedAndCompared)
{
    const QByteArray scrambled = ScrambleTypedPassword(QStringLiteral("sesame"));
    for (const char *version : { "2.5", "3.0", "3.6", "4.0" }) {
        SCOPED_TRACE(version);
        fx::Document file = fx::sampleDocument(version);
        file.password = scrambled;
        const QByteArray bytes = fx::dataFile(version, file);

        TestHost right;
        right.password = QStringLiteral("sesame");
        TOutlineDocument document;
        ASSERT_TRUE(readBytes(bytes, document, right).ok);
        // The document keeps the scrambled form, not the text that was typed.
        EXPECT_EQ(document.FilePassword, scrambled);
        EXPECT_EQ(right.promptsShown, std::vector<QString> { QStringLiteral("Zarn Quillbox Pro - File Password") });

        TestHost wrong;
        // Differs in the case of one letter, which is enough to be refused.
        wrong.password = QStringLiteral("Sesame");
        TOutlineDocument untouched;
        // A mark to show that a refused load leaves the document as it was.
        untouched.idCounter = 99;
        const TDataFileLoadResult refused = readBytes(bytes, untouched, wrong);
        EXPECT_FALSE(refused.ok);
        EXPECT_EQ(refused.message, QStringLiteral("The password you entered was incorrect."));
        EXPECT_EQ(refused.helpTopic, QStringLiteral("::/Application Dialog Messages/Incorrect Password.htm"));
        EXPECT_EQ(untouched.idCounter, 99);

        // A host without a password set answers the prompt as a user who cancels.
        TestHost cancelling;
        const TDataFileLoadResult cancelled = readBytes(bytes, untouched, cancelling);
        EXPECT_FALSE(cancelled.ok);
        EXPECT_TRUE(cancelled.message.isEmpty());
    }
}

TEST(DataFileReader, ScrambledPasswordWithZeroBytesIsComparedInFull)
{
    // Find a password whose scrambled form holds a zero byte inside it.
    QString password;
    // Tries "pw0", "pw1" and so on. The last byte is left out of the search so that at least one
    // byte follows the zero; a comparison that stopped at the zero would miss a difference behind
    // it.
    for (int i = 0; i < 5000 && password.isEmpty(); ++i) {
        const QString candidate = QStringLiteral("pw%1").arg(i);
        if (ScrambleTypedPassword(candidate).left(candidate.size() - 1).contains('\0'))
            password = candidate;
    }
    // Without such a password the checks below would pass without proving anything.
    ASSERT_FALSE(password.isEmpty());
    fx::Document file = fx::sampleDocument("4.0");
    file.password = ScrambleTypedPassword(password);
    TestHost host;
    host.password = password;
    TOutlineDocument document;
    EXPECT_TRUE(readBytes(fx::dataFile("4.0", file), document, host).ok);
    // The wrong password differs in its last character alone, the part behind the zero byte.
    host.password = password.left(password.size() - 1) + QLatin1Char('#');
    EXPECT_FALSE(readBytes(fx::dataFile("4.0", file), document, host).ok);
}

TEST(DataFileReader, ShortAndUnknownFilesFailWithAMessage)
{
    const QByteArray full = fx::dataFile("4.0", fx::sampleDocument("4.0"));
    // In turn: a file cut just after its header text, an empty one, one whose header names a
    // version that does not exist, and an older file cut early in its document record.
    const QByteArray cases[] = {
        full.left(26),
        QByteArray(),
        QByteArray("Zarn - Quillbox v9.9 - ") + QByteArray(200, '\0'),
        fx::dataFile("2.5", fx::sampleDocument("2.5")).left(155),
    };
    for (const QByteArray &bytes : cases) {
        TOutlineDocument document;
        const TDataFileLoadResult result = readBytes(bytes, document);
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.message.isEmpty());
    }
}

// The items are not counted in the file, so an end exactly between two of them cannot be told from
// a complete file: it loads with the items before the cut. A cut inside the last item must fail.
TEST(DataFileReader, FilesCutAnywhereFailCleanlyUnlessCutBetweenItems)
{
    for (const char *version : AllVersions) {
        SCOPED_TRACE(version);
        const fx::Document sample = fx::sampleDocument(version);
        const QByteArray full = fx::dataFile(version, sample);
        // Works because the items come last in the file, so the size of the last one gives its
        // start.
        const qsizetype lastItemStart = full.size() - fx::item(version, sample.items.back()).size();
        for (qsizetype cut = 0; cut < full.size(); ++cut) {
            TOutlineDocument document;
            const TDataFileLoadResult result = readBytes(full.left(cut), document);
            if (cut == lastItemStart) {
                EXPECT_TRUE(result.ok);
                EXPECT_EQ(document.itemCount(), 3);
            } else if (cut > lastItemStart) {
                EXPECT_FALSE(result.ok) << cut;
                EXPECT_FALSE(result.message.isEmpty()) << cut;
            } else if (!result.ok) {
                // Earlier cuts may fall on a border between items and load, so here just a failure
                // is checked, for its message.
                EXPECT_FALSE(result.message.isEmpty()) << cut;
            }
        }
    }
}

// Writes huge numbers over counts and lengths in files of a few bytes or kilobytes. The reader has
// to compare them with the bytes that are left and fail with a message, not reserve memory or read
// on.
TEST(DataFileReader, CountsAndLengthsPastTheEndFail)
{
    fx::Item hugeContent;
    hugeContent.content = "x";
    QByteArray itemBytes = fx::item("4.0", hugeContent);
    // The item ends with the length of its content and the single byte "x", so the length starts 5
    // bytes from the end. The new value, lowest byte first, is 0x7FFFFFFF, the largest signed
    // 32-bit number.
    itemBytes.replace(itemBytes.size() - 5, 4, QByteArray("\xFF\xFF\xFF\x7F", 4));
    fx::Document manyFlags;
    manyFlags.flags = { { 1, 1, QStringLiteral("a") } };
    QByteArray flagsFile = fx::dataFile("4.0", manyFlags);
    // Turns the count of a file with one flag into 0x10000000, about 268 million.
    flagsFile.replace(flagsFile.size() - 18, 4, QByteArray("\x00\x00\x00\x10", 4));
    fx::Document hugeCover;
    hugeCover.cover = "jpeg";
    QByteArray coverFile = fx::dataFile("3.0", hugeCover);
    // The sum leads past the records before the cover to its length, at byte 1216. The four bytes
    // of "jpeg" then claim to be 0x40000000, one gigabyte.
    coverFile.replace(23 + 129 + 4 + 4 + 1056, 4, QByteArray("\x00\x00\x00\x40", 4));
    fx::Document hugeName;
    hugeName.items = { fx::Item() };
    QByteArray nameFile = fx::dataFile("4.0", hugeName);
    // Counted back from the end over the fields behind the name: the count starts 36 bytes before
    // it. The value written there is 0x0FFFFFF0, far more characters than the file has bytes.
    const qsizetype nameCount = nameFile.size() - (3 * 4) - (3 * 4 + 8) - 4;
    nameFile.replace(nameCount, 4, QByteArray("\xF0\xFF\xFF\x0F", 4));

    const QByteArray cases[] = { fx::dataFile("4.0", fx::Document()) + itemBytes, flagsFile, coverFile, nameFile };
    for (const QByteArray &bytes : cases) {
        TOutlineDocument document;
        const TDataFileLoadResult result = readBytes(bytes, document);
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.message.isEmpty());
    }
}

TEST(DataFileReader, DocumentRecordEdgeCases)
{
    fx::Document noSettings = fx::sampleDocument("3.0");
    // A settings block of length 0 means there is none. The settings and the cover stay empty, but
    // the outline font and the items behind the block must still be found.
    noSettings.settingsLength = 0;
    TOutlineDocument document;
    ASSERT_TRUE(readBytes(fx::dataFile("3.0", noSettings), document).ok);
    EXPECT_EQ(document.PublicationSettings, TPublicationSettings());
    EXPECT_TRUE(document.coverPicture.isEmpty());
    EXPECT_EQ(document.outlineFont.Name, QStringLiteral("Tahoma"));
    EXPECT_EQ(document.itemCount(), 4);

    fx::Document moreBookmarks;
    moreBookmarks.bookmarks = { fx::bookmarkRecord(1, 5, "Only one", 2, 0) };
    // A bookmark count above the records present is no error, unlike the flag count in the test
    // before: the reader keeps the one bookmark it finds.
    moreBookmarks.bookmarkCount = 40;
    QByteArray bytes = fx::dataFile("4.0", moreBookmarks);
    bytes.chop(4); // the file ends after the bookmark records
    ASSERT_TRUE(readBytes(bytes, document).ok);
    EXPECT_EQ(document.bookmarks.size(), 1u);
}

// An item with its own icon has it added to the image list and gets the new index in place of the
// stored 5. The first icon becomes 187 and the second 188; the same bytes are added twice, not
// shared.
TEST(DataFileReader, CustomIconsAreAppendedToTheImageList)
{
    fx::Document file;
    fx::Item withIcon;
    withIcon.icon = "ICO bytes";
    withIcon.imageIndex = 5;
    file.items = { withIcon, fx::Item(), withIcon };
    TestHost host;
    TOutlineDocument document;
    ASSERT_TRUE(readBytes(fx::dataFile("4.0", file), document, host).ok);
    const auto nodes = nodesInOrder(document);
    EXPECT_EQ(nodes[0]->item.ImageIndex, 187);
    EXPECT_EQ(nodes[1]->item.ImageIndex, 16);
    EXPECT_EQ(nodes[2]->item.ImageIndex, 188);
    EXPECT_EQ(host.iconsAdded.size(), 2u);

    TestHost failingDecoder;
    // When the icon cannot be decoded the load still succeeds and the item keeps its stored index.
    failingDecoder.iconsDecode = false;
    ASSERT_TRUE(readBytes(fx::dataFile("4.0", file), document, failingDecoder).ok);
    EXPECT_EQ(nodesInOrder(document)[0]->item.ImageIndex, 5);
}

TEST(DataFileReader, UnsetCreationDatesBecomeNow)
{
    // Holds the time still, so that the date set during loading and the one asked for in the check
    // are exactly equal.
    const FakeClock clock(QDateTime(QDate(2025, 3, 1), QTime(12, 0)));
    fx::Document file;
    fx::Item unset;
    // 1.0 is the value that stands for a date never set; the reader puts the current time there.
    unset.created = 1.0;
    file.items = { unset };
    for (const char *version : { "2.1", "4.0" }) {
        TOutlineDocument document;
        ASSERT_TRUE(readBytes(fx::dataFile(version, file), document).ok);
        EXPECT_EQ(nodesInOrder(document)[0]->item.Created, Delphi::Now()) << version;
    }
}

TEST(DataFileReader, LoadDataFileReadsFromDisk)
{
    const QString path = testOutputPath(QStringLiteral("reader-sample.qbx"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(fx::dataFile("3.6", fx::sampleDocument("3.6")));
    // Closing writes out what QFile still buffers; without it the load could find a shorter file.
    file.close();
    TestHost host;
    TOutlineDocument document;
    EXPECT_TRUE(LoadDataFile(path, host, document).ok);
    EXPECT_EQ(document.itemCount(), 4);
    const TDataFileLoadResult missing = LoadDataFile(path + QStringLiteral(".missing"), host, document);
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(missing.message.isEmpty());
}

namespace {

// A file large enough that its notes are left in a copy of it rather than read: notes of distinct bytes, one
// empty, the last one the largest.
TOutlineDocument largeDocument()
{
    TOutlineDocument document;
    for (int index = 0; index < 300; ++index) {
        TOutlineItem item;
        item.Id = document.NextItemId();
        item.Kind = ItemKind::Note;
        item.Name = QStringLiteral("Note %1").arg(index);
        item.Created = 45000;
        // The contents come to 1,063,200 bytes: 10,800 for the one-digit notes without number 7,
        // 216,000 for those with two digits, 716,400 for 100 to 298, and 120,000 for the last.
        if (index != 7)
            item.ContentStream = QByteArray::number(index).repeated(index == 299 ? 40000 : 1200);
        document.root().appendChild(std::move(item));
    }
    return document;
}

// Reads each content in outline order, which is the moment a note left in the copy of the file is
// really needed.
std::vector<QByteArray> contentsOf(const TOutlineDocument &document)
{
    std::vector<QByteArray> contents;
    for (const TOutlineNode *node : nodesInOrder(document))
        contents.push_back(node->item.ContentStream);
    return contents;
}

// Writes into the existing file instead of replacing it, so anything that still reads that file
// sees the new bytes. The file is closed when the function ends.
void overwrite(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

} // namespace

// Whatever happens to the file on disk once it is open (written over in place by another program, cut short, deleted,
// replaced by a save of the same document), the notes keep their bytes and a save writes every one of them.
TEST(DataFileReader, LargeFilesKeepEveryNoteWhateverHappensToTheFileOnDisk)
{
    const TOutlineDocument original = largeDocument();
    const std::vector<QByteArray> expected = contentsOf(original);
    const QString path = testOutputPath(QStringLiteral("reader-large.qbx"));
    // The last entry does nothing: there the save further down, to the path the document was
    // loaded from, is the event under test.
    const std::function<void()> happenings[] = {
        [&] { overwrite(path, QByteArray(QFileInfo(path).size(), 'z')); },
        [&] { overwrite(path, "short"); },
        [&] { QFile::remove(path); },
        [&] {},
    };
    for (const std::function<void()> &happening : happenings) {
        // Written anew in each round, as the round before may have damaged or removed the file.
        ASSERT_TRUE(SaveDataFile(path, original, TDataFileLayout::Version40).ok);
        // 1 << 20 is 1,048,576 bytes. A smaller document could be read whole into memory, and the
        // test would no longer reach the case it is for.
        ASSERT_GE(QFileInfo(path).size(), 1 << 20);
        TestHost host;
        TOutlineDocument document;
        ASSERT_TRUE(LoadDataFile(path, host, document).ok);
        // Must come after the load and before the first look at a note, or the contents might
        // already be in memory.
        happening();
        // Compared inside EXPECT_TRUE, so that a failure does not print a megabyte of note bytes.
        EXPECT_TRUE(contentsOf(document) == expected);
        ASSERT_TRUE(SaveDataFile(path, document, TDataFileLayout::Version40).ok);
        TOutlineDocument reopened;
        ASSERT_TRUE(LoadDataFile(path, host, reopened).ok);
        EXPECT_TRUE(contentsOf(reopened) == expected);
    }
}

TEST(DataFileReader, LargeFilesCutShortGiveTheDamagedFileMessageAndChangeNothing)
{
    const QString path = testOutputPath(QStringLiteral("reader-large-cut.qbx"));
    ASSERT_TRUE(SaveDataFile(path, largeDocument(), TDataFileLayout::Version40).ok);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    file.close();
    // The last note's content is "299" repeated 40,000 times and ends the file, so it starts
    // 120,000 bytes before the end. Two bytes further back is the middle of its four-byte length.
    const qsizetype lastContent = whole.size() - 40000 * 3;
    // Inside the last note's content, inside its length, and one byte short.
    for (const qsizetype cut : { lastContent + 1000, lastContent - 2, whole.size() - 1 }) {
        SCOPED_TRACE(cut);
        overwrite(path, whole.left(cut));
        TestHost host;
        TOutlineDocument document;
        // One item is there before the load; the count of 1 at the end shows that the items read
        // before the damage was met did not get into the document.
        document.root().appendChild(TOutlineItem());
        const TDataFileLoadResult result = LoadDataFile(path, host, document);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(
            result.message, QStringLiteral("The data file is damaged: it ends or breaks off inside an outline item."));
        EXPECT_EQ(document.itemCount(), 1);
    }
}
