// The word index's tables, its files and the ranked search.
#include "reader/wordindex.h"

#include <QDebug>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QUrl>
#include <cstdio>
#include <sqlite3.h>

namespace {

// The tables as created in memory and as each file must hold them, byte for byte.
const char WordListSql[] = "CREATE TABLE wordlist (id INTEGER PRIMARY KEY, WordText TEXT NOT NULL, "
                           "TotalCount INTEGER, Frequency INTEGER, WordLength INTEGER, Syllables INTEGER) STRICT";
// holdsExactly compares this text with the one stored in a file, so changing even a blank makes
// load refuse files saved before.
const char WordLexSql[] = "CREATE TABLE wordlex (id INTEGER PRIMARY KEY, NoteId INTEGER NOT NULL, "
                          "WordId INTEGER NOT NULL, ReleType INTEGER NOT NULL, WrdPosition INTEGER NOT NULL) STRICT";
const char SourceSchema[] = "src";

// WordIdOf, findWord and rebuildWordKeys must all build their keys here, or a word stored by one
// is missed by another.
QString folded(const QString &word)
{
    return word.toCaseFolded();
}

// A statement that finalises itself.
class Statement
{
public:
    Statement(sqlite3 *db, const char *sql)
    {
        // A statement that fails to prepare stays null; step and run then return false, so callers
        // see no rows or a failed run.
        if (sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr) != SQLITE_OK)
            m_statement = nullptr;
    }
    ~Statement() { sqlite3_finalize(m_statement); }
    // A copy would finalise the same statement twice.
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    explicit operator bool() const { return m_statement != nullptr; }
    sqlite3_stmt *get() const { return m_statement; }
    // False means no further row, whether the rows ran out or an error stopped them.
    bool step() const { return m_statement && sqlite3_step(m_statement) == SQLITE_ROW; }
    bool run() const { return m_statement && sqlite3_step(m_statement) == SQLITE_DONE; }
    void bindText(int index, const QString &text) const
    {
        const QByteArray utf8 = text.toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy, because utf8 is gone when this method
        // returns.
        sqlite3_bind_text(m_statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    qint64 integer(int column) const { return sqlite3_column_int64(m_statement, column); }
    QString text(int column) const
    {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column)),
            sqlite3_column_bytes(m_statement, column));
    }

private:
    sqlite3_stmt *m_statement = nullptr;
};

// Attaches a file under the schema "src" read-only for as long as it lives.
class AttachedFile
{
public:
    AttachedFile(sqlite3 *db, const QString &fileName, bool readOnly)
        : m_db(db)
    {
        // Passing a URI allows the mode to be appended, and the encoding keeps a '?' or '%' in a
        // file name from being read as part of the URI syntax. It relies on SQLITE_OPEN_URI, set
        // when the connection is opened.
        QString uri = QUrl::fromLocalFile(QFileInfo(fileName).absoluteFilePath()).toString(QUrl::FullyEncoded);
        if (readOnly)
            uri += QStringLiteral("?mode=ro");
        Statement attach(db, "ATTACH DATABASE ?1 AS src");
        attach.bindText(1, uri);
        m_attached = attach.run();
    }
    ~AttachedFile()
    {
        // Detach only what this object attached: if the name "src" was already taken, the attach
        // failed and the schema belongs to another object. Statements reading from src must be
        // finalised before this runs, or SQLite reports the database as locked.
        if (m_attached)
            sqlite3_exec(m_db, "DETACH DATABASE src", nullptr, nullptr, nullptr);
    }
    explicit operator bool() const { return m_attached; }

private:
    sqlite3 *m_db;
    bool m_attached = false;
};

// The attached file holds exactly the table, as this program creates it, and passes the quick check.
bool holdsExactly(sqlite3 *db, const char *table, const char *createSql)
{
    // Tables, indexes, triggers and views each have a row in sqlite_schema, so an extra object of
    // any kind raises the count above one.
    Statement schema(db, "SELECT type, name, tbl_name, sql FROM src.sqlite_schema");
    int entries = 0;
    bool matches = true;
    while (schema.step()) {
        ++entries;
        matches = matches && schema.text(0) == QLatin1String("table") && schema.text(1) == QLatin1String(table)
            && schema.text(2) == QLatin1String(table) && schema.text(3) == QLatin1String(createSql);
    }
    // A file without any entry leaves matches true, so the count has to be tested too.
    if (entries != 1 || !matches)
        return false;
    Statement check(db, "PRAGMA src.quick_check");
    // A sound file gives the single row "ok"; problems come as other text, so a second row is
    // refused as well.
    return check.step() && check.text(0) == QLatin1String("ok") && !check.step();
}

} // namespace

// isStopWord compares a lower-cased word with these, so an entry with a capital would never match.
const QStringList TWordIndex::StopWords = { QStringLiteral("and"), QStringLiteral("any"), QStringLiteral("are"),
    QStringLiteral("for"), QStringLiteral("have"), QStringLiteral("its"), QStringLiteral("like"),
    QStringLiteral("must"), QStringLiteral("not"), QStringLiteral("only"), QStringLiteral("that"),
    QStringLiteral("the"), QStringLiteral("this"), QStringLiteral("was"), QStringLiteral("what"),
    QStringLiteral("where"), QStringLiteral("who"), QStringLiteral("with"), QStringLiteral("you"),
    QStringLiteral("your"), QStringLiteral("youre") };

TWordIndex::TWordIndex()
{
    sqlite3_open_v2(":memory:", &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI, nullptr);
    // Files from elsewhere are attached to this connection: nothing in them may run code or change its rules.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    execute("PRAGMA journal_mode = OFF");
    createTables();
    m_buffer = std::make_unique<TOccurrenceBuffer>(m_db);
}

// sqlite3_close refuses to close while statements are unfinalised. The buffer was given the
// connection too, so it is destroyed here and not with the other members, which go only after this
// body has run.
TWordIndex::~TWordIndex()
{
    sqlite3_finalize(m_insertWord);
    sqlite3_finalize(m_insertOccurrence);
    m_buffer.reset();
    sqlite3_close(m_db);
}

// Runs one or more statements separated by semicolons. A failure is only logged, so callers carry
// on without knowing of it.
void TWordIndex::execute(const char *sql) const
{
    char *error = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        qWarning() << "Word index:" << error;
        sqlite3_free(error);
    }
}

// Gives null when the SQL cannot be prepared. The caller owns the statement; the destructor
// finalises the two made in createTables.
sqlite3_stmt *TWordIndex::prepare(const char *sql) const
{
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr);
    return statement;
}

void TWordIndex::createTables()
{
    execute(WordListSql);
    execute(WordLexSql);
    // Preparing needs the tables to exist, so this follows their creation. The columns not named
    // here stay NULL.
    m_insertWord = prepare("INSERT INTO wordlist (WordText, TotalCount) VALUES (?1, 1)");
    m_insertOccurrence = prepare("INSERT INTO wordlex (NoteId, WordId, ReleType, WrdPosition) VALUES (?1, ?2, 0, ?3)");
}

bool TWordIndex::isStopWord(const QString &word)
{
    return StopWords.contains(word.toLower());
}

// Lengths count UTF-16 units. The stop-word test comes last because it has to make a QString.
bool TWordIndex::isIndexed(QStringView word)
{
    return word.size() >= MinimumWordLength && word.size() <= MaximumWordLength && !isStopWord(word.toString());
}

// If "Cat" is met first, "CAT" later folds to the same key and gets the same id, while "wordlist"
// keeps the spelling "Cat". Stop words are not turned away here; keptWord does that through
// isIndexed before calling.
qint64 TWordIndex::WordIdOf(const QString &word)
{
    if (word.size() < MinimumWordLength || word.size() > MaximumWordLength)
        return 0;
    const QString key = folded(word);
    if (const auto found = m_wordIds.constFind(key); found != m_wordIds.constEnd())
        return found.value();
    const QByteArray utf8 = word.toUtf8();
    // SQLITE_STATIC avoids a copy: utf8 outlives the step and the reset, and each call binds again
    // before stepping.
    sqlite3_bind_text(m_insertWord, 1, utf8.constData(), int(utf8.size()), SQLITE_STATIC);
    const bool added = sqlite3_step(m_insertWord) == SQLITE_DONE;
    sqlite3_reset(m_insertWord);
    if (!added)
        return 0;
    // Read at once after the insert: a later insert into "wordlex" on this connection would change
    // the value.
    const qint64 id = sqlite3_last_insert_rowid(m_db);
    m_wordIds.insert(key, id);
    return id;
}

// Remembers the outcome for each exact spelling, so "Cat" and "CAT" are two entries with the same
// id and slot. Spellings the index does not keep are remembered too, with id 0, which saves
// testing them again.
TWordIndex::KeptWord TWordIndex::keptWord(QStringView word)
{
    if (const KeptWord *found = m_keptWords.find(word))
        return *found;
    KeptWord kept;
    if (isIndexed(word)) {
        kept.id = WordIdOf(word.toString());
        if (kept.id == 0)
            return kept; // not added: tried again when next met
        kept.slot = m_places.slotOf(kept.id);
    }
    m_keptWords.insert(word, kept);
    return kept;
}

void TWordIndex::AddOccurrence(int32_t noteId, int32_t position, QStringView word)
{
    const KeptWord kept = keptWord(word);
    if (kept.id == 0)
        return;
    // The places are updated at once, even during a build, while the row for "wordlex" may still
    // wait in the buffer.
    m_places.recordPlace(kept.slot, noteId, position);
    if (m_building) {
        m_buffer->add(noteId, kept.id, position);
        if (m_buffer->isFull())
            m_buffer->flush();
        return;
    }
    // Outside a build the row is written directly, and the reset readies the statement for the
    // next call.
    sqlite3_bind_int(m_insertOccurrence, 1, noteId);
    sqlite3_bind_int64(m_insertOccurrence, 2, kept.id);
    sqlite3_bind_int(m_insertOccurrence, 3, position);
    sqlite3_step(m_insertOccurrence);
    sqlite3_reset(m_insertOccurrence);
}

std::optional<qint64> TWordIndex::findWord(const QString &word) const
{
    const auto found = m_wordIds.constFind(folded(word));
    if (found == m_wordIds.constEnd())
        return std::nullopt;
    return found.value();
}

qint64 TWordIndex::wordCount() const
{
    Statement count(m_db, "SELECT count(*) FROM wordlist");
    return count.step() ? count.integer(0) : 0;
}

// Counts the rows in the table only: during a build, those still in m_buffer are not included.
qint64 TWordIndex::occurrenceCount() const
{
    Statement count(m_db, "SELECT count(*) FROM wordlex");
    return count.step() ? count.integer(0) : 0;
}

// The tables are emptied, not dropped, so the prepared inserts stay usable. The look-up tables
// must go with them, or they would hand out ids of deleted rows. m_buffer is not touched, so rows
// waiting there during a build would still be written later.
void TWordIndex::clear()
{
    execute("DELETE FROM wordlist; DELETE FROM wordlex");
    m_wordIds.clear();
    m_keptWords.clear();
    m_places.clear();
}

// Do not call save or load before endBuild: both attach files, and SQLite cannot detach one inside
// a transaction.
void TWordIndex::beginBuild()
{
    execute("BEGIN");
    m_building = true;
}

void TWordIndex::endBuild()
{
    // The last rows are flushed before the COMMIT so that they belong to the build's transaction.
    // A failed flush is logged, and the rows already written are still committed.
    if (!m_buffer->flush())
        qWarning() << "Word index:" << sqlite3_errmsg(m_db);
    m_buffer->release();
    m_building = false;
    execute("COMMIT");
}

std::optional<QString> TWordIndex::save(const QString &wordsFile, const QString &occurrencesFile) const
{
    // The returned text is the error, so an empty optional means success.
    if (auto error = saveTable(wordsFile, "wordlist", WordListSql))
        return error;
    return saveTable(occurrencesFile, "wordlex", WordLexSql);
}

// Builds the table in a temporary file, then renames it over the target, so a failure on the way
// leaves the target as it was. On an early return the attached file is detached first and the
// temporary file removed after it, by their destructors.
std::optional<QString> TWordIndex::saveTable(const QString &fileName, const char *table, const char *createSql) const
{
    const auto failed = [&fileName](const QString &reason) {
        return QStringLiteral("The word index could not be written to %1: %2").arg(fileName, reason);
    };
    // The temporary name only extends the target's, so both lie in the same folder and the rename
    // does not cross file systems.
    QTemporaryFile temporary(fileName + QStringLiteral(".XXXXXX"));
    if (!temporary.open())
        return failed(temporary.errorString());
    // Closing keeps the file on disk; SQLite opens it by name and takes an empty file as an empty
    // database.
    temporary.close();
    {
        AttachedFile target(m_db, temporary.fileName(), false);
        if (!target)
            return failed(QString::fromUtf8(sqlite3_errmsg(m_db)));
        // SELECT * fits because both tables come from the same createSql and so have the same
        // columns in the same order.
        const QByteArray copy = QByteArray("INSERT INTO src.") + table + " SELECT * FROM main." + table;
        // "CREATE TABLE wordlex (" becomes "CREATE TABLE src.wordlex (". SQLite stores the text
        // without the schema name, so the file still matches createSql when holdsExactly reads it.
        const QByteArray create = QByteArray(createSql).replace("CREATE TABLE ", "CREATE TABLE src.");
        char *error = nullptr;
        if (sqlite3_exec(m_db, create.constData(), nullptr, nullptr, &error) != SQLITE_OK
            || sqlite3_exec(m_db, copy.constData(), nullptr, nullptr, &error) != SQLITE_OK) {
            // The message is copied before SQLite's own buffer is freed.
            const QString reason = QString::fromUtf8(error);
            sqlite3_free(error);
            return failed(reason);
        }
    }
    // The block above has ended, so the file is detached by now. std::rename replaces an existing
    // target, which QFile::rename refuses to do.
    if (std::rename(QFile::encodeName(temporary.fileName()).constData(), QFile::encodeName(fileName).constData()) != 0)
        return failed(QString::fromLocal8Bit(strerror(errno)));
    // Only after the rename: until then a failure should still remove the temporary file.
    temporary.setAutoRemove(false);
    // QTemporaryFile creates its file for the owner alone, and the rename keeps those permissions.
    QFile::setPermissions(
        fileName, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    return std::nullopt;
}

bool TWordIndex::load(const QString &wordsFile, const QString &occurrencesFile)
{
    // Rows are copied with their ids, which would clash with rows already in the tables.
    clear();
    // Each file is attached on its own (a file cannot be detached inside a transaction).
    const bool loaded
        = copyTableFrom(wordsFile, "wordlist", WordListSql) && copyTableFrom(occurrencesFile, "wordlex", WordLexSql);
    // The first table may have been copied before the second file was refused, so everything is
    // emptied again.
    if (!loaded) {
        clear();
        return false;
    }
    // The copies fill only the SQL tables; findWord and rank read the structures rebuilt here.
    rebuildWordKeys();
    rebuildPlaces();
    return true;
}

bool TWordIndex::copyTableFrom(const QString &fileName, const char *table, const char *createSql)
{
    if (!QFileInfo(fileName).isFile())
        return false;
    AttachedFile source(m_db, fileName, true);
    // The check comes before the copy, so no row of a refused file reaches the main tables.
    if (!source || !holdsExactly(m_db, table, createSql))
        return false;
    const QByteArray copy = QByteArray("INSERT INTO main.") + table + " SELECT * FROM src." + table;
    return sqlite3_exec(m_db, copy.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

void TWordIndex::rebuildWordKeys()
{
    m_wordIds.clear();
    Statement words(m_db, "SELECT id, WordText FROM wordlist ORDER BY id");
    while (words.step()) {
        const QString key = folded(words.text(1));
        // insert would replace an earlier id. With rows in id order, the lowest id wins when two
        // words fold to the same key, as it does in WordIdOf.
        if (!m_wordIds.contains(key))
            m_wordIds.insert(key, words.integer(0));
    }
}

void TWordIndex::rebuildPlaces()
{
    m_places.clear();
    // Goes through the rows by ascending id, so the places are recorded in the order of the
    // table's ids.
    Statement rows(m_db, "SELECT NoteId, WordId, WrdPosition FROM wordlex ORDER BY id");
    while (rows.step())
        m_places.recordPlace(m_places.slotOf(rows.integer(1)), int32_t(rows.integer(0)), rows.integer(2));
}

std::vector<TRankedNote> TWordIndex::rank(const QStringList &words) const
{
    if (words.isEmpty() || words.size() > MaximumSearchWords)
        return {};
    std::vector<qint64> wordIds;
    for (const QString &word : words) {
        const std::optional<qint64> id = findWord(word);
        // A note must hold every word, so one unknown word settles the search. Stop words, which
        // AddOccurrence does not store, end it here too.
        if (!id)
            return {};
        // The ids keep the order of the typed words, because the score treats the first and second
        // word differently.
        wordIds.push_back(*id);
    }
    return m_places.rank(wordIds, MaximumRankedNotes);
}
