// The word index: building it from a book, its files, and the ranked search's scores.
#include "reader/wordindex.h"
#include "platform/richtext/richdocument.h"
#include "reader/lexwordenumhelper.h"
#include "reader/placechains.h"
#include "reader/readerlexicon.h"
#include "searchbook.h"

#include <QFile>
#include <QTemporaryDir>
#include <sqlite3.h>

namespace {

// Places: the1 cat2 and3 dog4 cat5 bird6 dog7 cat8 (stop words count too).
const SearchBook::Note Animals { 5, QStringLiteral("Animals"),
    { QStringLiteral("The cat and dog,"), QStringLiteral("cat bird dog cat.") } };
// A 1.0 book numbers its items from 0.
const SearchBook::Note Birds { 0, QStringLiteral("Birds"), { QStringLiteral("Bird watching") } };

// Each test starts with an empty book, an unbuilt lexicon and a folder of its own, since the test
// framework makes a new fixture object for every TEST_F. A test fills the book, has the lexicon
// index its document, then compares ranked results or saved files with values worked out by hand.
class WordIndexTest : public ::testing::Test
{
protected:
    TReaderBook book;
    TReaderLexicon lexicon;
    // The folder and the index files saved in it are deleted when the fixture is destroyed, so no
    // test can load files left by another.
    QTemporaryDir folder;

    // Builds with an empty password, so notes with a password stay out of the index. A second call
    // replaces the book and the index instead of adding to them; the saving test relies on that.
    void build(const std::vector<SearchBook::Note> &notes)
    {
        SearchBook::load(book, notes);
        lexicon.buildFrom(book.document, {});
    }
    // The program need not exist: only its path matters, because the index files' names are
    // derived from it. The name must differ from the plain reader's names, for which nothing is
    // built.
    QString program() const { return folder.filePath(QStringLiteral("Animal Book")); }
};

// Splits at each single space and keeps empty parts, so two spaces in a row would hand rank an
// empty word. Results are compared as whole vectors, so their order counts too: ascending note
// ids.
std::vector<TRankedNote> ranked(const TWordIndex &index, const QString &typed)
{
    return index.rank(typed.split(u' '));
}

} // namespace

// Only the .exe ending is cut, in any letter case. The ".5" of "Notes 1.5" must stay, which a
// plain cut at the last dot would lose.
TEST(WordIndexFiles, SitBesideTheProgramInPlaceOfAWindowsExtension)
{
    const struct
    {
        const char *program, *words, *places;
    } cases[] = {
        { "/books/Travel", "/books/Travel.qb_wrd", "/books/Travel.qb_lex" },
        { "/books/TRAVEL.EXE", "/books/TRAVEL.qb_wrd", "/books/TRAVEL.qb_lex" },
        { "/books/Notes 1.5", "/books/Notes 1.5.qb_wrd", "/books/Notes 1.5.qb_lex" },
    };
    for (const auto &each : cases) {
        EXPECT_EQ(TReaderLexicon::wordsFileOf(QString::fromUtf8(each.program)), QString::fromUtf8(each.words));
        EXPECT_EQ(TReaderLexicon::occurrencesFileOf(QString::fromUtf8(each.program)), QString::fromUtf8(each.places));
    }
}

// One word scores its count times its first place. Several words score the product of their counts
// times the distance from the first word's first place to the second word's last place. In "dog
// cat bird" the third word adds only its count: 2 x 3 x 1 = 6, times |4 - 8| = 24; measured to
// bird's place 6 it would be 12.
TEST_F(WordIndexTest, RanksByCountsAndPlacesAsWorkedOutByHand)
{
    build({ Animals, Birds });
    const struct
    {
        const char *typed;
        std::vector<TRankedNote> expected;
    } cases[] = {
        { "cat", { { 5, 3 * 2 } } }, // three times, first at 2
        { "BIRD", { { 0, 1 * 1 }, { 5, 1 * 6 } } }, // any letter case; note 0 is found too
        { "cat dog", { { 5, 30 } } }, // |3 x 2 x (2 - 7)|
        { "dog cat bird", { { 5, 24 } } }, // |2 x 3 x 1 x (4 - 8)|
        { "cat watching", {} }, // no note holds both
        { "the cat", {} }, // a stop word is not in the index
        { "cat zebra", {} }, // nor is a word no note holds
        { "ca", {} }, // too short to be indexed
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.typed);
        EXPECT_EQ(ranked(lexicon.index, QString::fromUtf8(each.typed)), each.expected);
    }
}

// The places are École 1, and 2, école 3, ÉCOLE 4. The stop word takes a place but is not stored,
// which leaves one word with three occurrences and a score of 3 x 1. Folding must cover accented
// letters, not just ASCII.
TEST_F(WordIndexTest, WordsAreTheSameWordInEveryLetterCaseAndKeptAsFirstSpelled)
{
    build({ { 1, QStringLiteral("Schools"), { QStringLiteral("École and école; ÉCOLE") } } });
    EXPECT_EQ(lexicon.index.wordCount(), 1);
    EXPECT_EQ(lexicon.index.occurrenceCount(), 3);
    EXPECT_EQ(ranked(lexicon.index, QStringLiteral("éCoLe")), (std::vector<TRankedNote> { { 1, 3 } }));
}

// Both limits are tested from each side: two letters against three, thirty against thirty-one.
// Stop words are refused in any letter case.
TEST_F(WordIndexTest, KeepsWordsOfThreeToThirtyLettersThatAreNoStopWords)
{
    TWordIndex &index = lexicon.index;
    const QString thirty(30, u'a');
    const struct
    {
        QString word;
        bool kept;
    } cases[] = {
        { QStringLiteral("ab"), false },
        { QStringLiteral("abc"), true },
        { thirty, true },
        { thirty + u'a', false },
        { QStringLiteral("Youre"), false },
        { QStringLiteral("WHERE"), false },
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.word.toStdString());
        // All cases share one index, so each is judged by how much the count grows and not by the
        // total.
        const qint64 before = index.occurrenceCount();
        index.AddOccurrence(1, 1, each.word);
        EXPECT_EQ(index.occurrenceCount() - before, each.kept ? 1 : 0);
    }
    // Id 0 means the word cannot be indexed at all because of its length. A stop word gets a real
    // id, so a nonzero id does not prove that a word has occurrences.
    EXPECT_EQ(index.WordIdOf(QStringLiteral("ab")), 0);
    EXPECT_NE(index.WordIdOf(QStringLiteral("the")), 0); // a stop word has an id; it is only never added
}

// The product of the counts alone is 200^9, about 5.1 x 10^20, while a qint64 ends near 9.2 x
// 10^18. The score must stop at that maximum and not wrap round. Nine words is also the most a
// search takes: a tenth empties the result, even when it repeats one of the others.
TEST_F(WordIndexTest, NineCommonWordsAnswerAtOnceAndTheScoreSaturates)
{
    // Each word 200 times in one note: a join of their places would make 200^9 rows.
    const QStringList words = { QStringLiteral("alpha"), QStringLiteral("bravo"), QStringLiteral("charlie"),
        QStringLiteral("delta"), QStringLiteral("echo"), QStringLiteral("foxtrot"), QStringLiteral("golf"),
        QStringLiteral("hotel"), QStringLiteral("india") };
    QStringList paragraphs;
    for (int i = 0; i < 200; ++i)
        paragraphs.append(words.join(u' '));
    build({ { 7, QStringLiteral("Common"), paragraphs } });
    EXPECT_EQ(lexicon.index.rank(words), (std::vector<TRankedNote> { { 7, std::numeric_limits<qint64>::max() } }));
    // Two of them: 200 x 200 x (1 - 1793), the second word's last place being 2 + 9 x 199.
    EXPECT_EQ(lexicon.index.rank(words.mid(0, 2)), (std::vector<TRankedNote> { { 7, 200LL * 200 * 1792 } }));
    EXPECT_TRUE(lexicon.index.rank(words + QStringList { QStringLiteral("alpha") }).empty()); // ten words
}

// The same book is indexed twice, first without a password and then with the right one, so the
// password alone makes the difference.
TEST_F(WordIndexTest, ProtectedNotesAreIndexedOnlyWithTheRememberedPassword)
{
    SearchBook::Note locked { 9, QStringLiteral("Locked"), { QStringLiteral("secret harbour") } };
    locked.password = "x1";
    SearchBook::load(book, { Animals, locked });
    lexicon.buildFrom(book.document, {});
    EXPECT_TRUE(ranked(lexicon.index, QStringLiteral("harbour")).empty());
    lexicon.buildFrom(book.document, "x1");
    EXPECT_EQ(ranked(lexicon.index, QStringLiteral("harbour")).size(), 1u);
}

TEST_F(WordIndexTest, BuildingOnRequestWritesTheFilesThatTheNextStartLoads)
{
    SearchBook::load(book, { Animals, Birds });
    QString report;
    // With the second argument false and no files on disk, nothing is built and the lexicon does
    // not serve. The same call with true builds the index and saves it.
    EXPECT_EQ(lexicon.LoadOrBuildLexicon(program(), false, book.document, {}), TReaderLexicon::Outcome::None);
    EXPECT_FALSE(lexicon.serves());
    EXPECT_EQ(lexicon.LoadOrBuildLexicon(program(), true, book.document, {}, &report), TReaderLexicon::Outcome::Built);
    // The four words are cat, dog, bird and watching. The eight entries are six from Animals (cat
    // 3, dog 2, bird 1) and two from Birds.
    EXPECT_EQ(report, QStringLiteral("(0 second/s) Words: 4  Lexicon Entries: 8 "));
    ASSERT_TRUE(QFile::exists(TReaderLexicon::wordsFileOf(program())));
    ASSERT_TRUE(QFile::exists(TReaderLexicon::occurrencesFileOf(program())));

    TReaderLexicon nextStart;
    // The document passed here is empty, so the score of 30 below can come only from the files.
    EXPECT_EQ(nextStart.LoadOrBuildLexicon(program(), true, TOutlineDocument(), {}), TReaderLexicon::Outcome::Loaded);
    EXPECT_TRUE(nextStart.serves());
    EXPECT_EQ(ranked(nextStart.index, QStringLiteral("cat dog")), (std::vector<TRankedNote> { { 5, 30 } }));
    // Words added after loading continue the numbering instead of taking a loaded word's id.
    EXPECT_EQ(nextStart.index.WordIdOf(QStringLiteral("zebra")), 5);
    // The loaded index remains, but it must not answer for a book it was not made from.
    nextStart.setServesShownBook(false);
    EXPECT_FALSE(nextStart.serves());
}

// Building is requested with true, yet the program's name decides: both spellings of the plain
// reader get no index, whatever the letter case or the .exe ending.
TEST_F(WordIndexTest, ThePlainReaderNeverBuildsAnIndex)
{
    SearchBook::load(book, { Animals });
    for (const char *name : { "qbreader", "QBReader.exe" }) {
        const QString plain = folder.filePath(QString::fromLatin1(name));
        EXPECT_EQ(lexicon.LoadOrBuildLexicon(plain, true, book.document, {}), TReaderLexicon::Outcome::None);
        EXPECT_FALSE(QFile::exists(TReaderLexicon::wordsFileOf(plain)));
    }
}

namespace {

// Changes a saved index file with SQL of its own, as someone else's tool might.
void alter(const QString &file, const char *sql)
{
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &db), SQLITE_OK);
    // EXPECT and not ASSERT, so that the database is closed even when the SQL fails. The message
    // has to be read before the close, as it belongs to the connection.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

} // namespace

TEST_F(WordIndexTest, IndexFilesThatAreNotExactlyOursAreRefusedAndLeftAsTheyAre)
{
    build({ Animals });
    const QString words = TReaderLexicon::wordsFileOf(program());
    const QString places = TReaderLexicon::occurrencesFileOf(program());
    // save gives a true value on failure, hence ASSERT_FALSE; load is the other way round and
    // gives true on success.
    ASSERT_FALSE(lexicon.index.save(words, places));
    QFile wordsFile(words);
    ASSERT_TRUE(wordsFile.open(QIODevice::ReadOnly));
    const QByteArray saved = wordsFile.readAll();
    wordsFile.close();

    // The lambdas hold references to words, places and saved, and run only in the loop below. Most
    // damaged files are still valid databases, so being readable by SQLite is not enough to be
    // accepted. For the last case the file is removed first, because QFile::copy does not
    // overwrite.
    const struct
    {
        const char *what;
        std::function<void()> damage;
    } cases[] = {
        { "cut in half", [&] { QFile::resize(words, saved.size() / 2); } },
        { "not a database",
            [&] {
                QFile file(words);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write(QByteArray(4096, 'x'));
            } },
        { "a trigger",
            [&] { alter(words, "CREATE TRIGGER t AFTER INSERT ON wordlist BEGIN DELETE FROM wordlist; END"); } },
        { "a view", [&] { alter(words, "CREATE VIEW v AS SELECT * FROM wordlist"); } },
        { "another table", [&] { alter(words, "CREATE TABLE extra (x)"); } },
        { "an index", [&] { alter(words, "CREATE INDEX i ON wordlist (WordText)"); } },
        { "another schema",
            [&] {
                alter(words, "DROP TABLE wordlist; CREATE TABLE wordlist (id INTEGER PRIMARY KEY, WordText TEXT)");
            } },
        { "the other table", [&] { QFile::remove(words), QFile::copy(places, words); } },
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.what);
        // Every case starts from the good file again; otherwise the damage of earlier cases would
        // pile up and hide which one was refused.
        QFile::remove(words);
        QFile restore(words);
        ASSERT_TRUE(restore.open(QIODevice::WriteOnly));
        restore.write(saved);
        restore.close();
        each.damage();
        QFile damaged(words);
        ASSERT_TRUE(damaged.open(QIODevice::ReadOnly));
        const QByteArray before = damaged.readAll();
        // The same QFile is opened again after the load, which fails unless it is closed here.
        damaged.close();

        TReaderLexicon nextStart;
        // Building is requested and the book is at hand, but a words file that exists and is
        // refused must not be built over.
        nextStart.LoadOrBuildLexicon(program(), true, book.document, {});
        EXPECT_FALSE(nextStart.serves());
        // A refused file leaves no words behind from a partial load.
        EXPECT_EQ(nextStart.index.wordCount(), 0);
        ASSERT_TRUE(damaged.open(QIODevice::ReadOnly));
        EXPECT_EQ(damaged.readAll(), before);
    }
}

TEST_F(WordIndexTest, SavingReplacesTheFilesWholeAndReportsAFolderItCannotWrite)
{
    build({ Animals });
    const QString words = TReaderLexicon::wordsFileOf(program());
    const QString places = TReaderLexicon::occurrencesFileOf(program());
    ASSERT_FALSE(lexicon.index.save(words, places));
    // The second index holds only bird and watching. Rows left over from the first save would make
    // the loaded count larger than 2.
    build({ Birds });
    ASSERT_FALSE(lexicon.index.save(words, places));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 2); // no temporary file is left
    TWordIndex loaded;
    ASSERT_TRUE(loaded.load(words, places));
    EXPECT_EQ(loaded.wordCount(), 2);
    EXPECT_TRUE(lexicon.index.save(QStringLiteral("/nonexistent/x.qb_wrd"), QStringLiteral("/nonexistent/x.qb_lex")));
}

TEST(LEXWordEnumHelper, CountsEveryWordForThePlacesFromOneAgainForEachDocument)
{
    TWordIndex index;
    RichDocument page;
    page.addPlainText(QStringLiteral("an owl, an owl"));
    // The helper is tied to note 3, so both passes add to that note: four owls in all, the first
    // at place 2.
    TLEXWordEnumHelper helper(index, 3);
    helper.IndexEditor(page);
    helper.IndexEditor(page);
    // "an" is too short but counts: the owls stand at 2 and 4, both times.
    EXPECT_EQ(index.rank({ QStringLiteral("owl") }), (std::vector<TRankedNote> { { 3, 4 * 2 } }));
}

// The first place is the lowest one, not the first to arrive: owl comes to note 9 at 4, 7 and then
// 2, which scores 3 x 2.
TEST(WordIndexPlaces, NotesMetInAnyOrderAndComingBackCountAsOneNoteEach)
{
    TWordIndex index;
    // (note, place) of "owl" and "elk", a note's places not all together and the notes out of their ids' order.
    const struct
    {
        int32_t note, place;
        const char *word;
    } added[] = { { 9, 4, "owl" }, { 2, 3, "owl" }, { 9, 1, "elk" }, { 9, 7, "owl" }, { 2, 1, "elk" }, { 9, 2, "owl" },
        { 2, 5, "elk" } };
    for (const auto &each : added)
        index.AddOccurrence(each.note, each.place, QString::fromLatin1(each.word));
    EXPECT_EQ(index.rank({ QStringLiteral("owl") }), (std::vector<TRankedNote> { { 2, 3 }, { 9, 3 * 2 } }));
    // |n1 x n2 x (first owl - last elk)|: note 2: 1 x 2 x (3 - 5); note 9: 3 x 1 x (2 - 1).
    EXPECT_EQ(index.rank({ QStringLiteral("owl"), QStringLiteral("elk") }),
        (std::vector<TRankedNote> { { 2, 4 }, { 9, 3 } }));
    EXPECT_EQ(index.occurrenceCount(), 7);
}

// The first search must not freeze the index. Afterwards note 4 has two owls, still first at 2,
// and note 1 comes before it although it was added last.
TEST(WordIndexPlaces, ASearchAfterMoreWordsWereAddedSeesThemToo)
{
    TWordIndex index;
    index.AddOccurrence(4, 2, QStringLiteral("owl"));
    EXPECT_EQ(index.rank({ QStringLiteral("owl") }), (std::vector<TRankedNote> { { 4, 2 } }));
    index.AddOccurrence(4, 9, QStringLiteral("owl"));
    index.AddOccurrence(1, 5, QStringLiteral("owl"));
    EXPECT_EQ(index.rank({ QStringLiteral("owl") }), (std::vector<TRankedNote> { { 1, 5 }, { 4, 2 * 2 } }));
}

TEST(WordIndexPlaces, ChainsKeepEveryNoteInTheOrderAddedAcrossChunksAndBlocks)
{
    // Enough notes to fill several of the chains' blocks, three words taking turns.
    constexpr int Notes = 600000;
    TPlaceChains chains;
    // Slot and values all follow from the note's number, so the loop below can work them out
    // again. Note 10 goes to slot 1 as its fourth entry (index 3, 3 x 3 + 1 = 10) with count 4 and
    // places 10 and 11.
    for (int note = 0; note < Notes; ++note)
        chains.append(note % 3, { note, uint32_t(note % 7 + 1), note, note + 1 });
    for (int slot = 0; slot < 3; ++slot) {
        SCOPED_TRACE(slot);
        const std::vector<TNotePlaces> notes = chains.notesOf(slot);
        ASSERT_EQ(notes.size(), size_t(Notes / 3));
        EXPECT_EQ(chains.sizeOf(slot), uint32_t(Notes / 3));
        // One flag gathers the 200000 comparisons of a slot, so a failure is reported once and not
        // for every note.
        bool inOrder = true;
        for (size_t at = 0; at < notes.size(); ++at) {
            const int note = int(at) * 3 + slot;
            const TNotePlaces &kept = notes[at];
            inOrder = inOrder && kept.noteId == note && kept.count == uint32_t(note % 7 + 1) && kept.firstPlace == note
                && kept.lastPlace == note + 1;
        }
        EXPECT_TRUE(inOrder);
    }
    // A slot that was never appended to reads as empty, and after clear a slot used before does
    // too.
    EXPECT_TRUE(chains.notesOf(3).empty());
    chains.clear();
    EXPECT_EQ(chains.sizeOf(0), 0u);
}
