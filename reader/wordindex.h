// TWordIndex: the word index of a book: each note's words and their places, in two in-memory SQLite tables.
#pragma once

#include "reader/occurrencebuffer.h"
#include "reader/wordplaces.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// The database "MEMORY" holds "wordlist" (one row per word, as first met) and "wordlex" (one row per occurrence
// of a word in a note, with its place counting every word of the note from 1). Words are looked up without
// regard to case for every letter, through a table of case-folded words kept beside "wordlist" (SQLite's own
// NOCASE folds only A to Z); the search reads each word's notes from TWordPlaces, kept beside "wordlex". Each table
// is saved to a file of its own holding exactly that table.
class TWordIndex
{
public:
    static constexpr int MinimumWordLength = 3;
    static constexpr int MaximumWordLength = 30;
    // Searches of more words find nothing.
    static constexpr int MaximumSearchWords = 9;
    // The ranked search stops after this many notes.
    static constexpr int MaximumRankedNotes = 5001;
    static const QStringList StopWords;

    TWordIndex();
    ~TWordIndex();
    TWordIndex(const TWordIndex &) = delete;
    TWordIndex &operator=(const TWordIndex &) = delete;

    static bool isStopWord(const QString &word);
    // A word that the index keeps: 3 to 30 characters and no stop word.
    static bool isIndexed(QStringView word);

    // The id of the word in "wordlist", added as spelled when it is new; 0 for a word shorter than 3 or longer
    // than 30 characters.
    qint64 WordIdOf(const QString &word);
    // Records that the word stands at the position of the note, unless the index does not keep it.
    void AddOccurrence(int32_t noteId, int32_t position, QStringView word);
    // The id of a word already in "wordlist", found without regard to case.
    std::optional<qint64> findWord(const QString &word) const;

    qint64 wordCount() const;
    qint64 occurrenceCount() const;
    void clear();

    // Many additions run as one transaction between these two calls, their rows written in bulk.
    void beginBuild();
    void endBuild();

    // Writes "wordlist" to wordsFile and "wordlex" to occurrencesFile, each through a temporary file in its
    // folder; the reason naming the file when one could not be written (the files before stay whole).
    std::optional<QString> save(const QString &wordsFile, const QString &occurrencesFile) const;
    // Replaces the index by the files' tables. Files from elsewhere are checked: opened read-only, each must
    // hold exactly its table as this program writes it (no other table, index, trigger or view) and pass
    // SQLite's quick check. False (and the index empty) when either is refused.
    bool load(const QString &wordsFile, const QString &occurrencesFile);

    // The notes holding every word, in the order of their ids, at most MaximumRankedNotes. A note's score is
    // |n1 x ... x nk x (first place of word 1 - last place of word 2)|, for one word n x its first place, where
    // ni counts word i in the note; it saturates at the largest 64-bit value. No words, more than
    // MaximumSearchWords words or a word the index does not hold find nothing.
    std::vector<TRankedNote> rank(const QStringList &words) const;

private:
    // A word as spelled in a note: its id and its slot in the places, or id 0 when the index does not keep it.
    struct KeptWord
    {
        qint64 id = 0;
        int slot = -1;
    };
    KeptWord keptWord(QStringView word);
    void createTables();
    void execute(const char *sql) const;
    sqlite3_stmt *prepare(const char *sql) const;
    bool copyTableFrom(const QString &fileName, const char *table, const char *createSql);
    std::optional<QString> saveTable(const QString &fileName, const char *table, const char *createSql) const;
    void rebuildWordKeys();
    void rebuildPlaces();

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_insertWord = nullptr;
    sqlite3_stmt *m_insertOccurrence = nullptr;
    std::unique_ptr<TOccurrenceBuffer> m_buffer; // rows of a build not yet in "wordlex"
    bool m_building = false;
    // Case-folded word -> its id in "wordlist".
    QHash<QString, qint64> m_wordIds;
    // Every spelling met so far, so that most words cost one look-up.
    QHash<QString, KeptWord> m_keptWords;
    TWordPlaces m_places;
};
