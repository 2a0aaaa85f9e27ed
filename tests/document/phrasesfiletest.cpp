// The common phrases file: golden bytes, a three-level tree round trip, empty, cut, foreign and level-jumping
// files, setting an unreadable file aside and leaving an unchanged one alone.
#include "document/phrasesfile.h"
#include "support/phrasesfixtures.h"
#include "support/rvffixtures.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Checks TPhrasesFile from single bytes up to files on disk. write and read turn a phrase tree
// into a header with flat records and back, writeRecords and readRecords do the same without the
// header, and load and save add the file handling. This helper builds the expected trees. It takes
// the kind and name first and leaves the rest optional, then reorders them to the member order of
// TPhraseNode, which the braces depend on.
TPhraseNode node(int32_t kind, const QString &name, uint8_t expanded = 0, int32_t userNamed = 0,
    const QByteArray &content = {}, std::vector<TPhraseNode> children = {})
{
    return { expanded, userNamed, kind, name, content, std::move(children) };
}

constexpr int32_t Folder = TPhraseNode::FolderKind;
constexpr int32_t Phrase = TPhraseNode::PhraseKind;

// Must stay equal to what PhrasesFixture::threeLevels encodes, since the tests compare the two.
// Only the content of the deepest phrase, Regards, is left to the caller.
TPhraseTree threeLevelTree(const QByteArray &regards)
{
    return { node(Folder, QStringLiteral("Letters"), 1, 0, {},
                 { node(Folder, QStringLiteral("Closings"), 0, 0, {},
                       { node(Phrase, QStringLiteral("Regards"), 0, 0, regards) }),
                     node(Phrase, QStringLiteral("Привет ★"), 0, 1, "-8 1 3\r\n") }),
        node(Phrase, QStringLiteral("Signature")) };
}

// A file that cannot be opened reads as empty, so compare the result only with bytes that are not
// empty.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns void because ASSERT_TRUE needs that. A failure leaves this helper only, and the calling
// test carries on. The file is closed on return, so it can be loaded right after.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST(PhrasesFile, WritesTheGoldenBytes)
{
    const TPhraseTree tree
        = { node(Folder, QStringLiteral("F"), 1, 0, {}, { node(Phrase, QStringLiteral("Hi"), 0, 1, "ab") }) };
    // 23 signature bytes and four bytes ff make the 27-byte header. A record is level, one byte
    // expanded, userNamed, kind, the name's length in bytes, the name as UTF-16, the content's
    // length and the content, with numbers little-endian. "Hi" has level 1, expanded 0, userNamed
    // 1, kind 2, 4 name bytes and 2 content bytes.
    const QByteArray golden = QByteArray("Zarn - CPhrases v4.0 - ", 23)
        + QByteArray::fromHex("ffffffff"
                              "00000000"
                              "01"
                              "00000000"
                              "00000000"
                              "02000000"
                              "4600"
                              "00000000"
                              "01000000"
                              "00"
                              "01000000"
                              "02000000"
                              "04000000"
                              "48006900"
                              "02000000"
                              "6162");
    EXPECT_EQ(TPhrasesFile::write(tree), golden);
}

TEST(PhrasesFile, AThreeLevelTreeWithPicturesAndAUnicodeNameRoundTrips)
{
    const QByteArray pictureNote = RvfFixture::everyItemKind();
    const QByteArray bytes = PhrasesFixture::threeLevels(pictureNote);
    const std::optional<TPhraseTree> tree = TPhrasesFile::read(bytes);
    ASSERT_TRUE(tree);
    EXPECT_EQ(*tree, threeLevelTree(pictureNote));
    // Comparing the bytes as well catches anything that read drops without the tree showing it.
    EXPECT_EQ(TPhrasesFile::write(*tree), bytes);
}

TEST(PhrasesFile, DamagedAndOddFilesReadAsTheLayoutAllows)
{
    const QByteArray header = PhrasesFixture::header();
    const QByteArray whole = PhrasesFixture::threeLevels("content");
    // An expected nullopt means the file is refused as a whole, without the records read before
    // the damage. That differs from an empty tree, which is a valid file.
    struct ReadCase
    {
        const char *name;
        QByteArray bytes;
        std::optional<TPhraseTree> expected;
    };
    // The refused lengths are 3, which cannot be UTF-16, and -2. Odd levels are put right instead:
    // level 3 directly after level 0 counts as one step down, so the level 1 record after it
    // becomes its sibling, and -4 counts as the top.
    const ReadCase cases[] = {
        { "27 bytes: an empty tree", header, TPhraseTree {} },
        { "26 bytes", header.left(26), std::nullopt },
        { "foreign signature", QByteArray("Zarn - Quillbox v4.0 - ") + header.mid(23), std::nullopt },
        { "cut inside a record", whole.left(whole.size() - 3), std::nullopt },
        { "odd name length",
            header
                + QByteArray::fromHex("00000000"
                                      "00"
                                      "00000000"
                                      "02000000"
                                      "03000000"
                                      "410042"),
            std::nullopt },
        { "negative content length",
            header
                + QByteArray::fromHex("00000000"
                                      "00"
                                      "00000000"
                                      "02000000"
                                      "00000000"
                                      "feffffff"),
            std::nullopt },
        { "a record three levels deeper becomes a child",
            header + PhrasesFixture::record(0, 0, 0, Folder, QStringLiteral("Top"))
                + PhrasesFixture::record(3, 0, 0, Phrase, QStringLiteral("Deep"))
                + PhrasesFixture::record(1, 0, 0, Phrase, QStringLiteral("Next")),
            TPhraseTree { node(Folder, QStringLiteral("Top"), 0, 0, {},
                { node(Phrase, QStringLiteral("Deep")), node(Phrase, QStringLiteral("Next")) }) } },
        { "a lower level goes back up",
            header + PhrasesFixture::record(0, 0, 0, Folder, QStringLiteral("A"))
                + PhrasesFixture::record(1, 0, 0, Folder, QStringLiteral("B"))
                + PhrasesFixture::record(2, 0, 0, Phrase, QStringLiteral("C"))
                + PhrasesFixture::record(0, 0, 0, Phrase, QStringLiteral("D"))
                + PhrasesFixture::record(-4, 0, 0, Phrase, QStringLiteral("E")),
            TPhraseTree { node(Folder, QStringLiteral("A"), 0, 0, {},
                              { node(Folder, QStringLiteral("B"), 0, 0, {}, { node(Phrase, QStringLiteral("C")) }) }),
                node(Phrase, QStringLiteral("D")), node(Phrase, QStringLiteral("E")) } },
    };
    for (const ReadCase &test : cases)
        EXPECT_EQ(TPhrasesFile::read(test.bytes), test.expected) << test.name;
}

TEST(PhrasesFile, DraggedNodesTravelAsTheirRecords)
{
    const TPhraseTree nodes = threeLevelTree("x");
    const QByteArray records = TPhrasesFile::writeRecords(nodes);
    // Dragged records are exactly what follows the header in a file, so both share one layout.
    EXPECT_EQ(records, PhrasesFixture::threeLevels("x").mid(TPhrasesFile::HeaderSize));
    EXPECT_EQ(TPhrasesFile::readRecords(records), nodes);
}

TEST(PhrasesFile, AnUnreadableFileIsSetAsideAndNeverOverwritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("CommonPhrases/Default.qbxphrases"));
    EXPECT_EQ(TPhrasesFile::load(path).result, TPhrasesFile::LoadResult::Missing);
    // writeFile does not create folders, and the load above found nothing there.
    QDir().mkpath(QFileInfo(path).path());
    // 40 bytes are the header and 13 more: level, expanded, userNamed and kind of the first
    // record. The data stops just before the name's length.
    const QByteArray cut = PhrasesFixture::threeLevels("content").left(40);
    writeFile(path, cut);
    const TPhrasesFile::Load load = TPhrasesFile::load(path);
    EXPECT_EQ(load.result, TPhrasesFile::LoadResult::SetAside);
    EXPECT_EQ(fileBytes(load.setAsidePath), cut);
    // The file was moved, not copied. With the path free, the save below can write a new file
    // without touching the damaged one.
    EXPECT_FALSE(QFileInfo::exists(path));

    const TPhraseTree tree = threeLevelTree("y");
    ASSERT_TRUE(TPhrasesFile::save(path, tree));
    EXPECT_EQ(fileBytes(load.setAsidePath), cut);
    const TPhrasesFile::Load again = TPhrasesFile::load(path);
    EXPECT_EQ(again.result, TPhrasesFile::LoadResult::Loaded);
    EXPECT_EQ(again.tree, tree);
}

TEST(PhrasesFile, SavingUnchangedPhrasesLeavesTheFileAlone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("CommonPhrases/Default.qbxphrases"));
    const TPhraseTree tree = threeLevelTree("z");
    // The CommonPhrases folder does not exist yet, so save has to make it.
    ASSERT_TRUE(TPhrasesFile::save(path, tree));
    // Three days back, so that any rewrite would show as a new time.
    const QDateTime old = QDateTime::currentDateTime().addDays(-3);
    {
        QFile file(path);
        // ReadWrite keeps the contents. WriteOnly would empty the file, and the next save would
        // then rightly write it again.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    // Returns true although nothing is written: the file already holds these phrases.
    ASSERT_TRUE(TPhrasesFile::save(path, tree));
    // Whole seconds, as not every file system keeps finer times.
    EXPECT_EQ(QFileInfo(path).lastModified().toSecsSinceEpoch(), old.toSecsSinceEpoch());
    TPhraseTree changed = tree;
    changed[1].Name = QStringLiteral("Changed");
    ASSERT_TRUE(TPhrasesFile::save(path, changed));
    EXPECT_EQ(TPhrasesFile::load(path).tree, changed);
}
