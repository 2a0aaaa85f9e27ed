// TSpellChecker: the dictionary's verdict widened by the user's words and the options.
#include "editor/spelling/spellchecker.h"

#include "editor/spelling/wordlistfile.h"
#include "platform/programfolder/programfolder.h"

// Decides whether a word passes by combining the user's word lists, the kinds of words the options
// leave alone, and the dictionary. Options and lists are read once at construction and written
// back on each change, while the dictionary is opened at its first use and dropped when the
// options name another. One accepts() takes an answer found elsewhere, such as on a worker thread;
// the other asks the dictionary itself. m_accepted is derived from both lists and has to follow
// each change to them.
const QString TSpellChecker::OptionsPath = QStringLiteral("Dictionaries\\Spell.cfg");
const QString TSpellChecker::PersonalWordsPath = QStringLiteral("Dictionaries\\Personal Words.txt");
const QString TSpellChecker::IgnoredWordsPath = QStringLiteral("Dictionaries\\Ignored Words.txt");

namespace {

const QString SystemDictionaryFolder = QStringLiteral("/usr/share/hunspell");
const QString DictionaryKey = QStringLiteral("Dictionary");
const QString IgnoreCapitalsKey = QStringLiteral("IgnoreCapitals");
const QString IgnoreDigitsKey = QStringLiteral("IgnoreWordsWithDigits");

bool allCapitals(const QString &word)
{
    // One lower-case character rules the word out, and at least one letter is needed: "B-52"
    // counts as capitals, "123" does not.
    bool anyLetter = false;
    for (const QChar character : word) {
        if (character.isLower())
            return false;
        anyLetter = anyLetter || character.isLetter();
    }
    return anyLetter;
}

bool holdsDigit(const QString &word)
{
    return std::any_of(word.begin(), word.end(), [](QChar character) { return character.isDigit(); });
}

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

TSpellChecker::TSpellChecker(const ProgramFolder &folder, QStringList dictionaryFolders)
    : m_folder(folder)
    , m_dictionaryFolders(std::move(dictionaryFolders))
{
    readOptions();
    m_personal = WordListFile::read(folder, PersonalWordsPath);
    m_ignored = WordListFile::read(folder, IgnoredWordsPath);
    rebuildAccepted();
}

TSpellChecker::~TSpellChecker() = default;

QStringList TSpellChecker::programDictionaryFolders(const ProgramFolder &folder)
{
    QStringList folders;
    // The overlay comes first because findIn keeps the first dictionary of each name, so the
    // user's copy wins over the shipped one. An empty root would otherwise turn into
    // "/Dictionaries" at the top of the file system.
    for (const QString &root : { folder.overlayRoot(), folder.shippedRoot() })
        if (!root.isEmpty())
            folders.append(root + QStringLiteral("/Dictionaries"));
    return folders;
}

QStringList TSpellChecker::defaultDictionaryFolders(const ProgramFolder &folder)
{
    return programDictionaryFolders(folder) << SystemDictionaryFolder;
}

std::vector<TSpellDictionaryFiles> TSpellChecker::installedDictionaries() const
{
    return TSpellDictionary::findIn(m_dictionaryFolders);
}

std::optional<TSpellDictionaryFiles> TSpellChecker::dictionaryFiles() const
{
    // The folders are searched anew on each call, so a dictionary installed meanwhile is found.
    for (const TSpellDictionaryFiles &files : installedDictionaries())
        if (files.name.compare(m_options.dictionaryName, Qt::CaseInsensitive) == 0)
            return files;
    return std::nullopt;
}

const TSpellDictionary *TSpellChecker::dictionary() const
{
    // A dictionary that is found but cannot be read stays in m_dictionary and gives null without
    // another try until the name changes; one that is not installed is looked for again at the
    // next call.
    if (!m_dictionary) {
        const std::optional<TSpellDictionaryFiles> files = dictionaryFiles();
        if (!files)
            return nullptr;
        m_dictionary = std::make_unique<TSpellDictionary>(*files);
    }
    return m_dictionary->isOpen() ? m_dictionary.get() : nullptr;
}

bool TSpellChecker::hasDictionary() const
{
    return dictionary() != nullptr;
}

bool TSpellChecker::setOptions(const TSpellOptions &options)
{
    // A change of the flags alone keeps the opened dictionary. After a reset, pointers obtained
    // from dictionary() are no longer valid.
    if (options.dictionaryName != m_options.dictionaryName)
        m_dictionary.reset();
    m_options = options;
    return writeOptions();
}

bool TSpellChecker::acceptsWithoutDictionary(const QString &word) const
{
    // Listed words match by exact case: adding "Berlin" does not make "berlin" pass here.
    if (word.isEmpty() || m_accepted.contains(word))
        return true;
    if (m_options.ignoreWordsWithDigits && holdsDigit(word))
        return true;
    // A single capital letter is not exempt and is left to the dictionary.
    return m_options.ignoreCapitals && word.size() > 1 && allCapitals(word);
}

bool TSpellChecker::accepts(const QString &word, bool inDictionary) const
{
    return inDictionary || acceptsWithoutDictionary(word);
}

bool TSpellChecker::accepts(const QString &word) const
{
    const TSpellDictionary *words = dictionary();
    // Without a dictionary every word passes, so a missing one does not turn the whole text into
    // errors.
    return acceptsWithoutDictionary(word) || !words || words->spell(word);
}

QStringList TSpellChecker::suggestions(const QString &word) const
{
    const TSpellDictionary *words = dictionary();
    return words ? words->suggest(word) : QStringList();
}

bool TSpellChecker::addWord(const QString &word)
{
    // The list stays free of duplicates. Adding takes no word away, so the set can be extended
    // without a rebuild, and the file is written even for a known word, which retries an earlier
    // failed save.
    if (!m_personal.contains(word))
        m_personal.append(word);
    m_accepted.insert(word);
    return WordListFile::write(m_folder, PersonalWordsPath, m_personal);
}

bool TSpellChecker::ignoreWord(const QString &word)
{
    if (!m_ignored.contains(word))
        m_ignored.append(word);
    m_accepted.insert(word);
    return WordListFile::write(m_folder, IgnoredWordsPath, m_ignored);
}

bool TSpellChecker::setPersonalWords(const QStringList &words)
{
    m_personal = words;
    // A word dropped from this list may still stand in the ignored one, so the set is built again
    // from both.
    rebuildAccepted();
    return WordListFile::write(m_folder, PersonalWordsPath, m_personal);
}

bool TSpellChecker::setIgnoredWords(const QStringList &words)
{
    m_ignored = words;
    rebuildAccepted();
    return WordListFile::write(m_folder, IgnoredWordsPath, m_ignored);
}

void TSpellChecker::rebuildAccepted()
{
    m_accepted = QSet<QString>(m_personal.begin(), m_personal.end());
    m_accepted.unite(QSet<QString>(m_ignored.begin(), m_ignored.end()));
}

void TSpellChecker::readOptions()
{
    for (const QString &line : WordListFile::read(m_folder, OptionsPath)) {
        const QString key = line.section(QLatin1Char('='), 0, 0).trimmed();
        // The value reaches to the end of the line, further equal signs included. Keys that are
        // absent leave the defaults standing, and a flag is off only for "0", so an empty value
        // turns it on.
        const QString value = line.section(QLatin1Char('='), 1).trimmed();
        if (key == DictionaryKey && !value.isEmpty())
            m_options.dictionaryName = value;
        else if (key == IgnoreCapitalsKey)
            m_options.ignoreCapitals = value != QLatin1String("0");
        else if (key == IgnoreDigitsKey)
            m_options.ignoreWordsWithDigits = value != QLatin1String("0");
    }
}

bool TSpellChecker::writeOptions() const
{
    return WordListFile::write(m_folder, OptionsPath,
        { DictionaryKey + QLatin1Char('=') + m_options.dictionaryName,
            IgnoreCapitalsKey + QLatin1Char('=') + flag(m_options.ignoreCapitals),
            IgnoreDigitsKey + QLatin1Char('=') + flag(m_options.ignoreWordsWithDigits) });
}
