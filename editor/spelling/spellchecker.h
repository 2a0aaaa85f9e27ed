// TSpellChecker: whether a word of a note is spelled right, by the dictionary, the user's own and ignored words and
// the options, and the corrections offered for it; the user's choices live in the program folder's overlay.
#pragma once

#include "dialogs/spelling/spellingrequests.h"
#include "editor/spelling/spelldictionary.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class ProgramFolder;

class TSpellChecker
{
public:
    // Reads the options and word lists from the folder; the dictionary is opened by openDictionary.
    // dictionaryFolders: where dictionaries are looked for, first hit wins.
    TSpellChecker(const ProgramFolder &folder, QStringList dictionaryFolders);
    ~TSpellChecker();

    // The folders a checker looks in by default: the program folder's "Dictionaries" (the user's, then the
    // shipped one), then the system's Hunspell folder.
    static QStringList defaultDictionaryFolders(const ProgramFolder &folder);
    // The program folder's "Dictionaries": the user's, then the shipped one.
    static QStringList programDictionaryFolders(const ProgramFolder &folder);

    std::vector<TSpellDictionaryFiles> installedDictionaries() const;
    // The options' dictionary is opened at its first use; false when it is not installed or cannot be read (no
    // word is then checked).
    bool hasDictionary() const;
    // The files of the options' dictionary, for a thread that opens its own copy; none when not installed.
    std::optional<TSpellDictionaryFiles> dictionaryFiles() const;

    const TSpellOptions &options() const { return m_options; }
    // Takes the options, opens their dictionary and saves them; false when they could not be saved.
    bool setOptions(const TSpellOptions &options);

    // The word passes without asking the dictionary: ignored, added, or of a kind the options leave alone.
    bool acceptsWithoutDictionary(const QString &word) const;
    // The whole verdict, given the dictionary's answer (which a worker thread may have found).
    bool accepts(const QString &word, bool inDictionary) const;
    bool accepts(const QString &word) const;
    QStringList suggestions(const QString &word) const;

    const QStringList &personalWords() const { return m_personal; }
    const QStringList &ignoredWords() const { return m_ignored; }
    // Each saved at once; false when the list could not be written (the word still counts in this session).
    bool addWord(const QString &word);
    bool ignoreWord(const QString &word);
    bool setPersonalWords(const QStringList &words);
    bool setIgnoredWords(const QStringList &words);

    static const QString OptionsPath;
    static const QString PersonalWordsPath;
    static const QString IgnoredWordsPath;

private:
    void rebuildAccepted();
    void readOptions();
    bool writeOptions() const;

    const ProgramFolder &m_folder;
    QStringList m_dictionaryFolders;
    TSpellOptions m_options;
    const TSpellDictionary *dictionary() const;

    mutable std::unique_ptr<TSpellDictionary> m_dictionary;
    QStringList m_personal;
    QStringList m_ignored;
    QSet<QString> m_accepted; // both lists, as typed
};
