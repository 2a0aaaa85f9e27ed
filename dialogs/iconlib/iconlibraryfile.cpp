// TIconLibraryFile: the icon library's tables on SQLite.
#include "dialogs/iconlib/iconlibraryfile.h"

#include "platform/delphi/tdatetime.h"

#include <QFileInfo>
#include <sqlite3.h>

namespace {

// "IconFolders": one row per folder, fields in creation order.
constexpr const char *CreateFolders = R"(CREATE TABLE "IconFolders" (
    "id" INTEGER CONSTRAINT "PrimaryKey" PRIMARY KEY AUTOINCREMENT, "order" INTEGER, "ParentId" INTEGER,
    "FolderType" INTEGER, "Expanded" BOOLEAN, "Level" INTEGER, "Name" VARCHAR(160), "Author" VARCHAR(160),
    "Notes" BLOB, "CreationDate" DATETIME, "ModifiedDate" DATETIME, "ImageIndex" INTEGER, "FlagImageIndex" INTEGER,
    "NumOfItems" INTEGER, "flag1" INTEGER, "flag2" INTEGER, "flag3" INTEGER, "flag4" INTEGER, "flag5" INTEGER,
    "fldrUseCustomColor" BOOLEAN, "fldrusecustomfont" BOOLEAN, "fldrfontname" VARCHAR(128), "fldrfontcolor" INTEGER,
    "fldrfontsize" INTEGER, "fldrfontbold" BOOLEAN, "fldrfontitalic" BOOLEAN, "fldrfontunderline" BOOLEAN,
    "fldrfontstrikeout" BOOLEAN, "fldrfontCharSet" INTEGER, "customfoldericon" BLOB);
CREATE INDEX "ByParentId" ON "IconFolders" ("ParentId");
CREATE INDEX "Byflag1" ON "IconFolders" ("flag1");
CREATE INDEX "ByCreationDate" ON "IconFolders" ("CreationDate");)";

// "IconProperties": one row per icon.
constexpr const char *CreateIcons = R"(CREATE TABLE "IconProperties" (
    "id" INTEGER CONSTRAINT "PrimaryKey" PRIMARY KEY AUTOINCREMENT, "FolderId" INTEGER, "IconLibId" INTEGER,
    "Position" INTEGER, "Author" VARCHAR(80), "DocumentType" INTEGER, "DocumentSize" INTEGER, "DocumentBody" BLOB,
    "CreationDate" DATETIME, "ModifiedDate" DATETIME);
CREATE INDEX "ByIconLibId" ON "IconProperties" ("IconLibId");
CREATE INDEX "ByFolderId" ON "IconProperties" ("FolderId");
CREATE INDEX "ByPosition" ON "IconProperties" ("Position");)";

// Shared head of the folder queries, to which folder() and childFolders() append their WHERE
// clause. readFolder() picks the fields by their place in this list, counted from 0 ("id" is 0,
// "Name" is 4, "fldrfontstrikeout" is 16), so a column added or moved here has to be matched
// there.
constexpr const char *FolderColumns
    = R"(SELECT "id", "order", "ParentId", "FolderType", "Name", "Notes", "ImageIndex", "NumOfItems",
    "fldrUseCustomColor", "fldrusecustomfont", "fldrfontname", "fldrfontcolor", "fldrfontsize", "fldrfontbold",
    "fldrfontitalic", "fldrfontunderline", "fldrfontstrikeout" FROM "IconFolders")";

// One prepared statement; values are bound by position from 1.
class Statement
{
public:
    // A null database or SQL that does not compile leaves m_statement null. Queries made before a
    // library is open therefore end in false, zero or an empty result instead of a crash. Only the
    // first statement of the text is prepared, which is why the multi-statement CREATE scripts go
    // through exec() instead.
    Statement(sqlite3 *db, const char *sql)
    {
        if (db)
            sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr);
    }
    // Finalizing matters beyond memory: sqlite3_close() refuses to close a connection that still
    // has live statements. Each method keeps its Statement local, so it is gone before close() can
    // run. A null statement is a no-op here.
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    bool ok() const { return m_statement != nullptr; }
    // Integer arguments are cast to int64_t by the callers because a plain int32_t converts
    // equally well to int64_t and to double, and the call would be ambiguous. The result code of a
    // bind is dropped; on a null statement the following step() or run() reports the failure.
    Statement &bind(int index, int64_t value)
    {
        sqlite3_bind_int64(m_statement, index, value);
        return *this;
    }
    Statement &bind(int index, double value)
    {
        sqlite3_bind_double(m_statement, index, value);
        return *this;
    }
    Statement &bind(int index, const QString &value)
    {
        const QByteArray utf8 = value.toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy at once. That is needed because utf8 is
        // destroyed when this method returns, before the statement is stepped.
        sqlite3_bind_text(m_statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement &bind(int index, const QByteArray &value)
    {
        // The length is passed explicitly, so zero bytes inside an icon do not cut it short.
        sqlite3_bind_blob(m_statement, index, value.constData(), int(value.size()), SQLITE_TRANSIENT);
        return *this;
    }
    // True while a row is there to read.
    bool step() { return ok() && sqlite3_step(m_statement) == SQLITE_ROW; }
    // True when the statement ran to its end.
    bool run() { return ok() && sqlite3_step(m_statement) == SQLITE_DONE; }
    // SQL NULL reads as 0, so a folder whose "NumOfItems" or font flags were not set comes back
    // with 0 and false.
    int32_t integer(int column) const { return sqlite3_column_int(m_statement, column); }
    QString text(int column) const
    {
        // The text has to be fetched before its length: sqlite3_column_text() may convert the
        // value to UTF-8, and sqlite3_column_bytes() then counts the converted bytes. For SQL NULL
        // the pointer is null and the length 0, which gives an empty string.
        const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
        return QString::fromUtf8(bytes, sqlite3_column_bytes(m_statement, column));
    }
    QByteArray blob(int column) const
    {
        const auto *bytes = static_cast<const char *>(sqlite3_column_blob(m_statement, column));
        // The bytes are copied into the array because SQLite's pointer is valid only until the
        // next step or the end of the statement.
        return QByteArray(bytes, sqlite3_column_bytes(m_statement, column));
    }

private:
    sqlite3_stmt *m_statement = nullptr;
};

// Needs a statement whose step() has just returned true and whose columns come from FolderColumns.
// Both aggregates are filled by position, so the order of the fields in TIconFolder and
// TIconFolderLook counts as much as the column numbers.
TIconFolder readFolder(const Statement &row)
{
    const TIconFolderLook look { row.integer(8) != 0, row.integer(9) != 0, row.text(10), row.integer(11),
        row.integer(12), row.integer(13) != 0, row.integer(14) != 0, row.integer(15) != 0, row.integer(16) != 0 };
    return { row.integer(0), row.integer(1), row.integer(2), row.integer(3), row.text(4), row.blob(5), row.integer(6),
        row.integer(7), look };
}

} // namespace

TIconLibraryFile::TIconLibraryFile() = default;

TIconLibraryFile::~TIconLibraryFile()
{
    close();
}

// May be called at any time and repeatedly, since closing a null handle does nothing. Resetting
// m_db to null is what makes isOpen() false and keeps a later close() or the destructor from
// closing the same handle twice.
void TIconLibraryFile::close()
{
    sqlite3_close(m_db);
    m_db = nullptr;
}

// Runs every statement in the text in turn and stops at the first that fails. Statements already
// run stay in effect, so the callers put BEGIN and ROLLBACK around a script that must succeed as a
// whole.
bool TIconLibraryFile::exec(const char *sql) const
{
    return m_db && sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The comparison is exact, including upper and lower case. A query that fails also answers false,
// in which case OpenLibrary() goes on to try creating the table.
bool TIconLibraryFile::hasTable(const char *name) const
{
    Statement query(m_db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
    query.bind(1, QString::fromLatin1(name));
    return query.step();
}

// Decides by table names alone. One of the two library tables is enough to accept the file, and
// the missing one is created afterwards. A database with no tables, such as an empty file, is not
// foreign either and gets both. SQLite's own tables, such as the "sqlite_sequence" that
// AUTOINCREMENT brings, are left out of the count.
bool TIconLibraryFile::isForeign() const
{
    Statement tables(m_db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
    // Opening a database does not yet read its content; preparing this query does, because SQLite
    // has to load the schema. A file of some other kind therefore shows itself here and not at
    // sqlite3_open_v2().
    if (!tables.ok())
        return true; // not a database at all
    bool anyTable = false;
    while (tables.step()) {
        anyTable = true;
        const QString name = tables.text(0);
        if (name == QLatin1String("IconFolders") || name == QLatin1String("IconProperties"))
            return false;
    }
    return anyTable;
}

// Closes the current library first, so after Foreign or Failed no library is open, not even the
// previous one. An existing file is probed read-only and then opened again for writing; a missing
// one goes straight to the second open, which creates it.
TIconLibraryFile::OpenResult TIconLibraryFile::OpenLibrary(const QString &fileName)
{
    close();
    const bool existed = QFileInfo::exists(fileName);
    const QByteArray path = fileName.toUtf8();
    // An existing file is first opened read-only, so that a foreign one is never touched.
    sqlite3 *probe = nullptr;
    if (existed) {
        if (sqlite3_open_v2(path.constData(), &probe, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            // SQLite usually hands out a handle even when opening fails, and that handle still has
            // to be closed.
            sqlite3_close(probe);
            return OpenResult::Foreign;
        }
        // isForeign() works on m_db, so the probe is lent to it for the length of the check;
        // close() then releases it and clears m_db before the writable open.
        m_db = probe;
        const bool foreign = isForeign();
        close();
        if (foreign)
            return OpenResult::Foreign;
    }
    if (sqlite3_open_v2(path.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        close();
        return OpenResult::Failed;
    }
    // Each table is checked and created separately, in its own transaction. If the second one
    // fails, the first stays in the file, and the next OpenLibrary() finds it and adds just the
    // other.
    const bool ready
        = (hasTable("IconFolders") || createFolderTable()) && (hasTable("IconProperties") || createIconTable());
    if (!ready) {
        close();
        return OpenResult::Failed;
    }
    return OpenResult::Opened;
}

// The table, its indexes and the two seeded rows are committed together. Without the transaction,
// a failure in between would leave a table without its root folder, and the next open would not
// seed it, because hasTable() would already answer true.
bool TIconLibraryFile::createFolderTable()
{
    if (!exec("BEGIN") || !exec(CreateFolders)) {
        exec("ROLLBACK");
        return false;
    }
    const double now = Delphi::Now();
    // The root hangs below parent 0, which is no row's id since AUTOINCREMENT starts at 1. Its new
    // id becomes the parent of the seeded folder: in a fresh table, the root gets id 1 and "New
    // Folder" id 2 with ParentId 1.
    const std::optional<int32_t> root = AddFolder(0, RootFolderType, now, FolderImageIndex, RootName);
    const bool seeded = root && AddFolder(*root, FolderType, now, FolderImageIndex, SeedFolderName);
    if (!seeded) {
        exec("ROLLBACK");
        return false;
    }
    // When the commit fails, OpenLibrary() closes the connection, which rolls back a transaction
    // still open.
    return exec("COMMIT");
}

bool TIconLibraryFile::createIconTable()
{
    if (!exec("BEGIN") || !exec(CreateIcons)) {
        exec("ROLLBACK");
        return false;
    }
    return exec("COMMIT");
}

int32_t TIconLibraryFile::rootId() const
{
    Statement query(m_db, R"(SELECT "id" FROM "IconFolders" WHERE "FolderType" = ? ORDER BY "id" LIMIT 1)");
    query.bind(1, int64_t(RootFolderType));
    return query.step() ? query.integer(0) : 0;
}

std::optional<TIconFolder> TIconLibraryFile::folder(int32_t id) const
{
    // The joined SQL text is a temporary that lives until the constructor returns. That is long
    // enough, because sqlite3_prepare_v2() keeps no pointer to it.
    Statement query(m_db, (QByteArray(FolderColumns) + R"( WHERE "id" = ?)").constData());
    query.bind(1, int64_t(id));
    if (!query.step())
        return std::nullopt;
    return readFolder(query);
}

std::vector<TIconFolder> TIconLibraryFile::childFolders(int32_t parentId) const
{
    // AddFolder() gives each new folder the order 0, so the second sort key decides until
    // setFolderOrder() is used: new siblings appear in the order they were added.
    Statement query(m_db, (QByteArray(FolderColumns) + R"( WHERE "ParentId" = ? ORDER BY "order", "id")").constData());
    query.bind(1, int64_t(parentId));
    std::vector<TIconFolder> folders;
    while (query.step())
        folders.push_back(readFolder(query));
    return folders;
}

bool TIconLibraryFile::hasChildFolders(int32_t id) const
{
    Statement query(m_db, R"(SELECT 1 FROM "IconFolders" WHERE "ParentId" = ? LIMIT 1)");
    query.bind(1, int64_t(id));
    return query.step();
}

std::optional<int32_t> TIconLibraryFile::AddFolder(
    int32_t parentId, int32_t folderType, double date, int32_t imageIndex, const QString &name)
{
    // "NumOfItems" and the look fields are not set and read back as 0, false or empty. The parent
    // is not checked, so the caller has to pass an existing folder, or 0 for a root.
    Statement insert(m_db,
        R"(INSERT INTO "IconFolders" ("order", "ParentId", "FolderType", "Name", "CreationDate", "ModifiedDate",
           "ImageIndex") VALUES (0, ?, ?, ?, ?, 0, ?))");
    insert.bind(1, int64_t(parentId)).bind(2, int64_t(folderType)).bind(3, name);
    insert.bind(4, date >= 1.0 ? date : Delphi::Now()).bind(5, int64_t(imageIndex));
    if (!insert.run())
        return std::nullopt;
    // The id belongs to the last insert on this connection, so it has to be read before anything
    // else is inserted.
    return int32_t(sqlite3_last_insert_rowid(m_db));
}

namespace {

// Shared by the single-column updates: value goes to the first placeholder, id to the second.
// SQLite counts matched rows even if the value stays the same, so renaming a folder to its present
// name succeeds, while an unknown id changes 0 rows and gives false.
bool updateOne(sqlite3 *db, const char *sql, const auto &value, int32_t id)
{
    Statement update(db, sql);
    update.bind(1, value).bind(2, int64_t(id));
    return update.run() && sqlite3_changes(db) == 1;
}

} // namespace

bool TIconLibraryFile::renameFolder(int32_t id, const QString &name)
{
    return updateOne(m_db, R"(UPDATE "IconFolders" SET "Name" = ? WHERE "id" = ?)", name, id);
}

bool TIconLibraryFile::setFolderOrder(int32_t id, int32_t order)
{
    return updateOne(m_db, R"(UPDATE "IconFolders" SET "order" = ? WHERE "id" = ?)", int64_t(order), id);
}

// Writes the parent without checking it. canMoveFolder() is the test for loops and has to be asked
// beforehand.
bool TIconLibraryFile::setFolderParent(int32_t id, int32_t parentId)
{
    return updateOne(m_db, R"(UPDATE "IconFolders" SET "ParentId" = ? WHERE "id" = ?)", int64_t(parentId), id);
}

bool TIconLibraryFile::setNumOfItems(int32_t id, int32_t count)
{
    return updateOne(m_db, R"(UPDATE "IconFolders" SET "NumOfItems" = ? WHERE "id" = ?)", int64_t(count), id);
}

// An unknown id removes 0 rows and gives false, the same answer as for a folder that still holds
// folders.
bool TIconLibraryFile::deleteFolder(int32_t id)
{
    if (hasChildFolders(id))
        return false;
    Statement remove(m_db, R"(DELETE FROM "IconFolders" WHERE "id" = ?)");
    remove.bind(1, int64_t(id));
    return remove.run() && sqlite3_changes(m_db) == 1;
}

bool TIconLibraryFile::isInside(int32_t id, int32_t ancestorId) const
{
    // A damaged file may hold a loop of parents: the walk ends after as many steps as there can be folders.
    for (int steps = 0; steps < 1'000'000 && id > 0; ++steps) {
        // Tested before the row is read, so a folder counts as inside itself. With folder 9 below
        // 5 below 1, isInside(9, 5) compares 9, goes up to 5 and answers true; isInside(5, 9) goes
        // 5, 1, 0 and answers false.
        if (id == ancestorId)
            return true;
        const std::optional<TIconFolder> current = folder(id);
        if (!current)
            return false;
        id = current->ParentId;
    }
    return false;
}

bool TIconLibraryFile::canMoveFolder(int32_t draggedId, int32_t targetId) const
{
    const std::optional<TIconFolder> dragged = folder(draggedId);
    // The root has another FolderType and so cannot be dragged, but it can be a target. Asking
    // whether the target lies inside the dragged folder rules out both a drop onto itself and one
    // that would close a loop of parents.
    return dragged && dragged->FolderType == FolderType && folder(targetId) && !isInside(targetId, draggedId);
}

// Loads the complete bytes of each icon in the folder, so the cost grows with their total size. An
// unknown folder gives an empty list, as does a query that fails.
std::vector<TIconRecord> TIconLibraryFile::icons(int32_t folderId) const
{
    Statement query(
        m_db, R"(SELECT "id", "FolderId", "DocumentBody" FROM "IconProperties" WHERE "FolderId" = ? ORDER BY "id")");
    query.bind(1, int64_t(folderId));
    std::vector<TIconRecord> records;
    while (query.step())
        records.push_back({ query.integer(0), query.integer(1), query.blob(2) });
    return records;
}

std::optional<TIconRecord> TIconLibraryFile::icon(int32_t id) const
{
    Statement query(m_db, R"(SELECT "id", "FolderId", "DocumentBody" FROM "IconProperties" WHERE "id" = ?)");
    query.bind(1, int64_t(id));
    if (!query.step())
        return std::nullopt;
    return TIconRecord { query.integer(0), query.integer(1), query.blob(2) };
}

// Stores the bytes as they come, without checking that they are an icon or that the folder exists.
// The folder's "NumOfItems" is not touched; it changes through setNumOfItems().
std::optional<int32_t> TIconLibraryFile::addIcon(int32_t folderId, const QByteArray &body)
{
    Statement insert(
        m_db, R"(INSERT INTO "IconProperties" ("FolderId", "DocumentSize", "DocumentBody") VALUES (?, ?, ?))");
    insert.bind(1, int64_t(folderId)).bind(2, int64_t(body.size())).bind(3, body);
    if (!insert.run())
        return std::nullopt;
    return int32_t(sqlite3_last_insert_rowid(m_db));
}

// Writes the folder along with the bytes, so this also moves an icon; to keep it in place, pass
// its present FolderId. "DocumentSize" is written together with the body so that the two agree.
bool TIconLibraryFile::replaceIcon(int32_t id, int32_t folderId, const QByteArray &body)
{
    Statement update(
        m_db, R"(UPDATE "IconProperties" SET "FolderId" = ?, "DocumentSize" = ?, "DocumentBody" = ? WHERE "id" = ?)");
    update.bind(1, int64_t(folderId)).bind(2, int64_t(body.size())).bind(3, body).bind(4, int64_t(id));
    return update.run() && sqlite3_changes(m_db) == 1;
}

bool TIconLibraryFile::deleteIcon(int32_t id)
{
    Statement remove(m_db, R"(DELETE FROM "IconProperties" WHERE "id" = ?)");
    remove.bind(1, int64_t(id));
    return remove.run() && sqlite3_changes(m_db) == 1;
}
