// Reading books with the reader's rules: every version, passwords, damaged books, note numbers.
#include "reader/readerbook.h"
#include "document/documenttesthost.h"
#include "document/ebooktail.h"
#include "document/passwordscrambler.h"
#include "platform/graphics/color.h"
#include "support/datafilefixtures.h"
#include "support/standalonebook.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace fx = DataFileFixture;

namespace {

// Builds books in memory, whole, cut, damaged, locked with a password or appended to a program,
// loads them with the reader's rules and checks the result flags, the items and the note count.
// The load helpers wrap the bytes in a buffer and pass a test host that answers the password
// prompt. The tree is then flattened into a list so that tests can pick items by position. The
// versions in this table are the ones the tests for every version and for every cut run through.
const char *const AllVersions[] = { "1.0", "1.5", "2.1", "2.5", "3.0", "3.6", "4.0" };

// The length passed is that of all the bytes, so the book ends where the data ends. The buffer
// lives only for this call, so whatever the book keeps must have been read when load returns. The
// host belongs to the caller, who can look at the prompts afterwards.
TDataFileLoadResult loadBook(TReaderBook &book, const QByteArray &bytes, TestHost &host)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return book.load(buffer, bytes.size(), QStringLiteral("book.qbe"), host);
}

// For tests that don't look at the prompts: the host is dropped after the load.
TDataFileLoadResult loadBook(TReaderBook &book, const QByteArray &bytes)
{
    TestHost host;
    return loadBook(book, bytes, host);
}

// The pointers lead into the book's own nodes, so use them only while the book lives and before it
// is loaded again.
std::vector<const TOutlineItem *> itemsInOrder(const TReaderBook &book)
{
    std::vector<const TOutlineItem *> items;
    for (const TOutlineNode *node : nodesInOrder(book.document))
        items.push_back(&node->item);
    return items;
}

// A 4.0 book: a notebook, two notes below it, a third note last.
fx::Document threeNotes()
{
    fx::Document document = fx::sampleDocument("4.0");
    // Item 1 is the sample's first note, so the copy is a note with its fields filled in. Depth 0
    // puts it at the top level, after the sample's four items, which makes five. Being last, its
    // content closes the file, and the tests that cut the book rely on that.
    fx::Item third = document.items[1];
    third.id = 20;
    third.depth = 0;
    third.name = QStringLiteral("Last note");
    third.content = "last note's content";
    document.items.push_back(third);
    return document;
}

} // namespace

TEST(ReaderBook, EveryVersionLoadsAndCountsItsNotes)
{
    for (const char *version : AllVersions) {
        SCOPED_TRACE(version);
        TReaderBook book;
        ASSERT_TRUE(loadBook(book, fx::dataFile(version, fx::sampleDocument(version))).ok);
        const auto items = itemsInOrder(book);
        ASSERT_EQ(items.size(), 4u);
        // Two of the four items are notebooks, which don't count as notes.
        EXPECT_EQ(book.NoteCount, 2);
        // Notebook, note, note, notebook: each numbered by the notes up to and including it.
        const int32_t expected[] = { 0, 1, 2, 2 };
        for (size_t i = 0; i < items.size(); ++i)
            EXPECT_EQ(TReaderBook::NoteNumber(*items[i]), expected[i]) << i;
    }
}

TEST(ReaderBook, OldestVersionsDropTheirContentAndTakeTheReadersItemDefaults)
{
    for (const char *version : { "1.0", "1.5" }) {
        SCOPED_TRACE(version);
        TReaderBook book;
        ASSERT_TRUE(loadBook(book, fx::dataFile(version, fx::sampleDocument(version))).ok);
        // Position 1 is the first note, right after the notebook that holds it.
        const TOutlineItem &note = *itemsInOrder(book)[1];
        EXPECT_TRUE(note.ContentStream.isEmpty());
        EXPECT_EQ(note.FontSize, 8);
        EXPECT_EQ(note.FontColor, static_cast<uint32_t>(clWindowText));
    }
    TReaderBook book;
    ASSERT_TRUE(loadBook(book, fx::dataFile("3.6", fx::sampleDocument("3.6"))).ok);
    // The same note in a 3.6 book keeps its content byte for byte, the first line included.
    EXPECT_EQ(itemsInOrder(book)[1]->ContentStream, QByteArray("-8 1 3\r\nnote text"));
}

TEST(ReaderBook, BooksWithoutEBookSettingsHaveEverySwitchOff)
{
    fx::Document noSettings = fx::sampleDocument("4.0");
    // Settings can be missing in two ways: the 2.5 book has none, and this 4.0 book gives their
    // length as 0.
    noSettings.settingsLength = 0;
    const QByteArray books[] = { fx::dataFile("2.5", fx::sampleDocument("2.5")), fx::dataFile("4.0", noSettings) };
    for (const QByteArray &bytes : books) {
        TReaderBook book;
        // The settings are filled beforehand, so the test fails if load merely leaves alone what a
        // book doesn't bring.
        book.document.PublicationSettings = TPublicationSettings::newDocumentSettings();
        ASSERT_TRUE(loadBook(book, bytes).ok);
        EXPECT_EQ(book.document.PublicationSettings, TPublicationSettings());
        EXPECT_EQ(book.document.PublicationSettings.ShowMainToolbar(), 0);
    }
}

TEST(ReaderBook, DocumentPasswordsAreAskedWithTheReadersCaptions)
{
    // No typed text means the prompt was cancelled, which fails without a message, while a wrong
    // password brings one. "Secret" differs from the right word only in its first letter's case.
    // The 2.5 book asks under the note caption, the later ones under the file caption.
    const struct
    {
        const char *version;
        std::optional<QString> typed;
        bool ok;
        QString message;
        QString caption;
    } cases[] = {
        { "2.5", QStringLiteral("secret"), true, {}, QStringLiteral("Zarn eBook Reader - Note Password") },
        { "3.0", QStringLiteral("secret"), true, {}, QStringLiteral("Zarn eBook Reader - File Password") },
        { "4.0", QStringLiteral("secret"), true, {}, QStringLiteral("Zarn eBook Reader - File Password") },
        { "4.0", QStringLiteral("Secret"), false, QStringLiteral("The password you entered was incorrect."),
            QStringLiteral("Zarn eBook Reader - File Password") },
        { "3.6", std::nullopt, false, {}, QStringLiteral("Zarn eBook Reader - File Password") },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.version) + " " + c.typed.value_or(QStringLiteral("(cancel)")).toStdString());
        fx::Document document = fx::sampleDocument(c.version);
        // The book holds the scrambled password, while the host answers with the plain one as a
        // user would type it.
        document.password = ScramblePassword(QByteArray("secret"));
        TestHost host;
        host.password = c.typed;
        TReaderBook book;
        const TDataFileLoadResult result = loadBook(book, fx::dataFile(c.version, document), host);
        EXPECT_EQ(result.ok, c.ok);
        EXPECT_EQ(result.message, c.message);
        // The list must hold exactly one caption, so a wrong password isn't asked for a second
        // time.
        EXPECT_EQ(host.promptsShown, std::vector<QString> { c.caption });
        EXPECT_EQ(book.NoteCount, c.ok ? 2 : 0);
    }
}

TEST(ReaderBook, AContentCutByTheBooksEndEndsTheItemsButTheLoadSucceeds)
{
    const QByteArray whole = fx::dataFile("4.0", threeNotes());
    // 16 of the content's 19 bytes are left.
    const QByteArray cut = whole.left(whole.size() - 3); // inside the last note's content
    TReaderBook book;
    const TDataFileLoadResult result = loadBook(book, cut);
    ASSERT_TRUE(result.ok);
    EXPECT_TRUE(result.lastItemWithoutContent);
    const auto items = itemsInOrder(book);
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items.back()->Name, QStringLiteral("Last note"));
    // The content is dropped as a whole; the 16 bytes that were there are not shown as a shortened
    // text.
    EXPECT_TRUE(items.back()->ContentStream.isEmpty());
    // The item is kept for its name, but it gets no note number and doesn't raise the count, which
    // stays at 2 instead of 3.
    EXPECT_EQ(TReaderBook::NoteNumber(*items.back()), 0);
    EXPECT_EQ(book.NoteCount, 2);
}

TEST(ReaderBook, ABookCutInsideAnItemsFieldsKeepsTheItemsBeforeIt)
{
    const fx::Document document = threeNotes();
    const QByteArray whole = fx::dataFile("4.0", document);
    // The last item closes the file, so taking its written size from the end gives its first byte.
    // Both cuts, 2 and 60 bytes further on, fall before its content.
    const qsizetype lastItemStart = whole.size() - fx::item("4.0", document.items.back()).size();
    for (qsizetype length : { lastItemStart + 2, lastItemStart + 60 }) {
        TReaderBook book;
        const TDataFileLoadResult result = loadBook(book, whole.left(length));
        ASSERT_TRUE(result.ok) << length;
        // Unlike a cut in the content, a cut in the fields drops the item itself: four of five
        // remain, and the other flag is the one set.
        EXPECT_TRUE(result.itemsCut);
        EXPECT_FALSE(result.lastItemWithoutContent);
        EXPECT_EQ(itemsInOrder(book).size(), 4u);
        EXPECT_EQ(book.NoteCount, 2);
    }
}

TEST(ReaderBook, BooksCutAnywhereLoadOrFailWithoutHarm)
{
    for (const char *version : AllVersions) {
        const QByteArray whole = fx::dataFile(version, fx::sampleDocument(version));
        // Runs from an empty file to one that lacks a single byte. A cut may load or fail, but the
        // sample's two notes are the most it can count, and a failure leaves the new book at 0.
        for (qsizetype length = 0; length < whole.size(); ++length) {
            TReaderBook book;
            const TDataFileLoadResult result = loadBook(book, whole.left(length));
            if (!result.ok)
                EXPECT_EQ(book.NoteCount, 0) << version << " " << length;
            EXPECT_LE(book.NoteCount, 2);
        }
    }
}

TEST(ReaderBook, DamagedBytesAnywhereLoadOrFailWithoutHarm)
{
    // Every byte in turn set to values that make lengths and counts huge or negative.
    for (const char *version : { "2.5", "3.6", "4.0" }) {
        const QByteArray whole = fx::dataFile(version, fx::sampleDocument(version));
        for (qsizetype at = 0; at < whole.size(); ++at) {
            // As the top byte of a signed 32-bit number, 7F gives more than two thousand million,
            // while 80 and FF make it negative.
            for (char value : { '\xFF', '\x7F', '\x80' }) {
                // Each try starts from the whole bytes, so exactly one byte is wrong at a time.
                QByteArray damaged = whole;
                damaged[at] = value;
                TReaderBook book;
                const TDataFileLoadResult result = loadBook(book, damaged);
                EXPECT_LE(book.NoteCount, 2) << version << " " << at;
                if (!result.ok)
                    EXPECT_EQ(book.NoteCount, 0);
            }
        }
    }
}

TEST(ReaderBook, AFailedLoadKeepsTheBookShownBefore)
{
    TReaderBook book;
    ASSERT_TRUE(loadBook(book, fx::dataFile("4.0", fx::sampleDocument("4.0"))).ok);
    // The same book object is loaded again, with a header naming a version that is not in the
    // table above. After that failure the count and the items must still be those of the first
    // load.
    EXPECT_FALSE(loadBook(book, QByteArray("Zarn - Quillbox v9.9 - and more bytes")).ok);
    EXPECT_EQ(book.NoteCount, 2);
    EXPECT_EQ(itemsInOrder(book).size(), 4u);
}

TEST(ReaderBook, AnAppendedBookEndsAtTheTailAndAFileBookAtTheFilesEnd)
{
    const QByteArray bookBytes = fx::dataFile("4.0", threeNotes());
    for (uint32_t magic : { StandaloneBook::Magic, StandaloneBook::OlderMagic }) {
        QBuffer program;
        // A thousand filler bytes take the program's place in front of the book. Both marks for
        // the tail must be recognised.
        program.setData(StandaloneBook::bytes(QByteArray(1000, 'P'), bookBytes, magic));
        program.open(QIODevice::ReadOnly);
        const std::optional<TEBookTail> tail = TEBookTail::read(program);
        ASSERT_TRUE(tail);
        // Reading the tail moves the position in the buffer, and load starts reading at the
        // current one, so it has to be set to the book's first byte.
        program.seek(tail->bookOffset);
        TestHost host;
        TReaderBook book;
        // The length from the tail is what ends the book here. Without it the reader could take
        // the bytes behind the last note for the start of another item and report the items as
        // cut.
        const TDataFileLoadResult result = book.load(program, tail->bookLength, QStringLiteral("Book"), host);
        ASSERT_TRUE(result.ok);
        EXPECT_FALSE(result.itemsCut);
        const auto items = itemsInOrder(book);
        ASSERT_EQ(items.size(), 5u);
        EXPECT_EQ(items.back()->ContentStream, QByteArray("last note's content"));
        // With its content whole, the last note is counted, unlike in the cut book above.
        EXPECT_EQ(book.NoteCount, 3);
    }
    TReaderBook book;
    // The same bytes without a program around them end at the end of the data and must give the
    // same last note.
    const TDataFileLoadResult result = loadBook(book, bookBytes);
    ASSERT_TRUE(result.ok);
    EXPECT_FALSE(result.itemsCut);
    EXPECT_EQ(itemsInOrder(book).back()->ContentStream, QByteArray("last note's content"));
}
