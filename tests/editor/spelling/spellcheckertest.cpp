// The spell checker's verdicts, the user's words kept in the overlay, the auto-correction list and the thesaurus.
#include "editor/spelling/spellchecker.h"
#include "editor/spelling/autocorrection.h"
#include "editor/spelling/thesaurus.h"
#include "spellingfixture.h"

namespace {

// Checks spelling verdicts, auto-corrections and the thesaurus against small files written for
// each test. A test first writes the shipped or user files it needs, then constructs the object
// that reads them and queries it. Where a change must last, a second object is built on the same
// folder, so the answer has to come from disk and not from the first object's memory. The
// thesaurus tests need no checker and use SpellingFixture directly.
class SpellCheckerTest : public SpellingFixture
{
protected:
    // The dictionary is chosen before the checker is constructed. Each call returns a separate
    // checker, and what two of them share is the folder.
    std::unique_ptr<TSpellChecker> checker()
    {
        chooseTinyDictionary();
        return std::make_unique<TSpellChecker>(folder, QStringList { dictionaryFolder() });
    }
};

} // namespace

TEST_F(SpellCheckerTest, WordsAreMarkedByTheDictionaryTheUsersListsAndTheOptions)
{
    writeUser(QStringLiteral("Dictionaries/Ignored Words.txt"), "Quillbox\n");
    writeUser(QStringLiteral("Dictionaries/Personal Words.txt"), "Zarn\n");
    const auto spelling = checker();
    ASSERT_TRUE(spelling->hasDictionary());
    const struct
    {
        const char *word;
        bool accepted;
    } cases[] = {
        { "house", true }, { "hosue", false }, // misspelled
        { "Quillbox", true }, // ignored
        { "quillbox", false }, // ignored as written only
        { "Zarn", true }, // added
        { "NASA", true }, // capitals
        { "Nasa", false }, { "A4", true }, // digits
        { "abc123", true }, { "The", true }, // a dictionary word with a capital first letter
    };
    // Case counts differently by source: "The" passes through the dictionary's "the", while an
    // ignored word must match exactly. The capitals rule needs the whole word in capitals, so
    // "NASA" passes and "Nasa" does not.
    for (const auto &test : cases)
        EXPECT_EQ(spelling->accepts(QString::fromUtf8(test.word)), test.accepted) << test.word;
}

TEST_F(SpellCheckerTest, OptionsSwitchedOffMarkCapitalsAndDigitsAndAreKept)
{
    auto spelling = checker();
    TSpellOptions options = spelling->options();
    // Both options are on by default, as the test above shows by having "NASA" and "abc123"
    // accepted without setting anything.
    options.ignoreCapitals = false;
    options.ignoreWordsWithDigits = false;
    ASSERT_TRUE(spelling->setOptions(options));
    EXPECT_FALSE(spelling->accepts(QStringLiteral("NASA")));
    EXPECT_FALSE(spelling->accepts(QStringLiteral("abc123")));
    const TSpellChecker again(folder, { dictionaryFolder() });
    EXPECT_EQ(again.options(), options);
}

TEST_F(SpellCheckerTest, AddedAndIgnoredWordsAreWrittenToTheUsersFolderOnly)
{
    // A shipped list exists from the start, so the first added word has to carry its content over
    // into the user's file.
    writeShipped(QStringLiteral("Dictionaries/Personal Words.txt"), "Shipped\n");
    auto spelling = checker();
    ASSERT_TRUE(spelling->addWord(QStringLiteral("Hosue")));
    ASSERT_TRUE(spelling->ignoreWord(QStringLiteral("qbx")));
    const TSpellChecker again(folder, { dictionaryFolder() });
    EXPECT_TRUE(again.accepts(QStringLiteral("Hosue")));
    EXPECT_TRUE(again.accepts(QStringLiteral("qbx")));
    // The user's file holds the shipped word followed by the new one: it is a full copy that
    // stands in for the shipped list, not a list of additions.
    EXPECT_EQ(readUser(QStringLiteral("Dictionaries/Personal Words.txt")), "Shipped\nHosue\n");
    // Opened by its path under the shipped root, so that the user's copy cannot answer in its
    // place.
    QFile shipped(folder.shippedRoot() + QStringLiteral("/Dictionaries/Personal Words.txt"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    EXPECT_EQ(shipped.readAll(), "Shipped\n");
}

TEST_F(SpellCheckerTest, SuggestionsComeFromTheDictionary)
{
    const auto spelling = checker();
    // Only the presence of the right word is required; its rank among the suggestions is left
    // open.
    EXPECT_TRUE(spelling->suggestions(QStringLiteral("recieve")).contains(QStringLiteral("receive")));
    EXPECT_TRUE(spelling->suggestions(QStringLiteral("thier")).contains(QStringLiteral("their")));
}

TEST_F(SpellCheckerTest, WithoutADictionaryNothingIsMarkedAndNothingFails)
{
    // Names a dictionary that the folder does not hold, which is why chooseTinyDictionary() is not
    // called here.
    writeUser(QStringLiteral("Dictionaries/Spell.cfg"), "Dictionary=xx_XX\n");
    const TSpellChecker spelling(folder, { dictionaryFolder() });
    EXPECT_FALSE(spelling.hasDictionary());
    EXPECT_FALSE(spelling.dictionaryFiles().has_value());
    // With no dictionary every word counts as accepted; otherwise a whole note would be marked.
    // dictionaryFiles() is empty in this state, so callers must test it before dereferencing.
    EXPECT_TRUE(spelling.accepts(QStringLiteral("hosue")));
    EXPECT_TRUE(spelling.suggestions(QStringLiteral("hosue")).isEmpty());
}

TEST_F(SpellCheckerTest, ADamagedDictionaryIsNoDictionary)
{
    const QString dir = root.filePath(QStringLiteral("broken"));
    // The pair exists under the chosen name but cannot be used: the affix file is empty, and the
    // word list starts with text instead of a count and ends in bytes that are not UTF-8.
    write(dir + QStringLiteral("/tiny.aff"), "");
    write(dir + QStringLiteral("/tiny.dic"), "not a count\n\xff\xfe");
    chooseTinyDictionary();
    // Only the broken folder is searched, so the good dictionary of the same name cannot step in.
    const TSpellChecker spelling(folder, { dir });
    EXPECT_TRUE(spelling.accepts(QStringLiteral("hosue")));
}

TEST_F(SpellCheckerTest, InstalledDictionariesArePairsNamedOnceFirstFolderFirst)
{
    const QString first = dictionaryFolder();
    const QString second = root.filePath(QStringLiteral("second"));
    write(second + QStringLiteral("/tiny.aff"), "SET UTF-8\n");
    write(second + QStringLiteral("/tiny.dic"), "1\nother\n");
    write(second + QStringLiteral("/lonely.dic"), "1\nword\n"); // no affix file
    const std::vector<TSpellDictionaryFiles> found = TSpellDictionary::findIn({ first, second });
    // Of the second folder's files, "tiny" is dropped because the first folder already gave that
    // name, and "lonely" because it has no .aff beside it.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].wordsPath, first + QStringLiteral("/tiny.dic"));
}

TEST_F(SpellCheckerTest, AutoCorrectionsComeFromTheShippedListAndTheUsersReplacesIt)
{
    // Two lines are malformed: "broken line" has no tab and "\tempty" has no typed word. The valid
    // entry after them shows that a bad line is skipped without ending the reading.
    writeShipped(QStringLiteral("Dictionaries/AutoCorrect.txt"), "teh\tthe\nbroken line\n\tempty\nrecieve\treceive\n");
    TAutoCorrection corrections(folder);
    const struct
    {
        const char *typed;
        const char *corrected; // nullptr: none
    } cases[] = {
        { "teh", "the" },
        { "Teh", "The" },
        { "TEH", nullptr },
        { "the", nullptr },
        { "recieve", "receive" },
        { "broken", nullptr },
    };
    // A capital first letter is carried over to the correction, so "Teh" gives "The", but a word
    // all in capitals is left alone. "the" appears only as a correction, so it has none itself.
    for (const auto &test : cases) {
        const std::optional<QString> correction = corrections.correctionOf(QString::fromUtf8(test.typed));
        EXPECT_EQ(correction.has_value(), test.corrected != nullptr) << test.typed;
        // Both sides are tested so that a wrong verdict is reported above without dereferencing an
        // empty optional or a null pointer.
        if (correction && test.corrected)
            EXPECT_EQ(*correction, QString::fromUtf8(test.corrected)) << test.typed;
    }
    // The new entries replace the whole list: afterwards "teh" has no correction, although the
    // shipped file still has it.
    ASSERT_TRUE(corrections.setEntries({ { QStringLiteral("adn"), QStringLiteral("and") } }));
    const TAutoCorrection again(folder);
    EXPECT_EQ(again.correctionOf(QStringLiteral("adn")), QStringLiteral("and"));
    EXPECT_FALSE(again.correctionOf(QStringLiteral("teh")).has_value());
    EXPECT_EQ(readUser(QStringLiteral("Dictionaries/AutoCorrect.txt")), "adn\tand\n");
}

TEST(ShippedAutoCorrections, EveryLineIsATypedWordAndItsCorrection)
{
    QFile list(QStringLiteral(QB_SHIPPED_DATA_DIR "/Dictionaries/AutoCorrect.txt"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    for (const QByteArray &line : list.readAll().split('\n')) {
        // A newline at the end of the file leaves an empty last piece after the split.
        if (line.isEmpty())
            continue;
        const QList<QByteArray> parts = line.split('\t');
        // Exactly one tab is allowed per line: "teh\tthe" splits into two parts, while a missing
        // or second tab gives one or three.
        ASSERT_EQ(parts.size(), 2) << line.constData();
        EXPECT_NE(parts[0], parts[1]) << line.constData();
    }
}

TEST_F(SpellingFixture, TheThesaurusGivesMeaningsWithSynonymsAndFindsCapitalisedWords)
{
    const QString dir = root.filePath(QStringLiteral("thesaurus"));
    // MyThes's own layout: the encoding, then "word|count" and a line per meaning (part of speech, synonyms).
    const QByteArray data = "UTF-8\nhouse|2\n(noun)|home|dwelling\n(verb)|shelter|lodge\n";
    write(dir + QStringLiteral("/th_xx_XX.dat"), data);
    // The 6 is the byte offset of the "house" entry in the data file: "UTF-8" and its newline take
    // up bytes 0 to 5. Changing anything before the entry means changing this number.
    write(dir + QStringLiteral("/th_xx_XX.idx"), "UTF-8\n1\nhouse|6\n");
    const std::unique_ptr<TThesaurus> thesaurus = TThesaurus::openFirstIn({ dir });
    ASSERT_NE(thesaurus, nullptr);
    // A meaning's title is the part of speech joined to the first synonym, and that synonym stays
    // in the list: "(noun)|home|dwelling" gives "(noun) home" with "home" and "dwelling".
    const std::vector<TThesaurusMeaning> expected
        = { { QStringLiteral("(noun) home"), { QStringLiteral("home"), QStringLiteral("dwelling") } },
              { QStringLiteral("(verb) shelter"), { QStringLiteral("shelter"), QStringLiteral("lodge") } } };
    EXPECT_EQ(thesaurus->lookup(QStringLiteral("house")), expected);
    EXPECT_EQ(thesaurus->lookup(QStringLiteral("House")), expected);
    EXPECT_TRUE(thesaurus->lookup(QStringLiteral("hosue")).empty());
    EXPECT_TRUE(thesaurus->lookup(QString()).empty());
}

TEST_F(SpellingFixture, AMissingThesaurusOpensNone)
{
    EXPECT_EQ(TThesaurus::openFirstIn({ root.filePath(QStringLiteral("nothing")) }), nullptr);
    // Constructing directly from missing files still yields an object, which reports itself as not
    // open; openFirstIn() returns null instead.
    EXPECT_FALSE(TThesaurus(root.filePath(QStringLiteral("a.idx")), root.filePath(QStringLiteral("a.dat"))).isOpen());
}
