// The occurrence buffer and the read-only SQLite table through which "wordlex" takes its rows.
#include "reader/occurrencebuffer.h"

#include <sqlite3.h>

namespace {

using Row = TOccurrenceBuffer::Row;

// Gathers word occurrences in one memory block and lets SQLite read that block as a virtual table,
// so a whole batch reaches "wordlex" in a single INSERT ... SELECT. The constructor registers the
// module with the buffer itself as its argument; connect hands that pointer to the table and open
// hands it to each cursor. A cursor is only a row number over the live array, so nothing is copied
// on the way and the block must stay in place while flush runs its statement.
#define BUFFER_TABLE "wordindex_buffer"
enum Column { NoteIdColumn, WordIdColumn, PlaceColumn };

struct BufferCursor
{
    // Must stay the first member: SQLite holds a pointer to this base, and the functions below
    // cast it back to the whole BufferCursor. The same holds for the base in BufferVtab.
    sqlite3_vtab_cursor base;
    const TOccurrenceBuffer *buffer;
    size_t row;
};

struct BufferVtab
{
    sqlite3_vtab base;
    const TOccurrenceBuffer *buffer;
};

int connect(sqlite3 *db, void *buffer, int, const char *const *, sqlite3_vtab **table, char **)
{
    // The order of the columns here fixes the index that column() receives, so it must match the
    // Column enum.
    const int declared
        = sqlite3_declare_vtab(db, "CREATE TABLE x(NoteId INTEGER, WordId INTEGER, WrdPosition INTEGER)");
    if (declared != SQLITE_OK)
        return declared;
    // Only this program's own statements read it, never a schema's trigger or view.
    sqlite3_vtab_config(db, SQLITE_VTAB_DIRECTONLY);
    auto *created = new BufferVtab {};
    created->buffer = static_cast<const TOccurrenceBuffer *>(buffer);
    *table = &created->base;
    return SQLITE_OK;
}

int bestIndex(sqlite3_vtab *, sqlite3_index_info *info)
{
    // No constraint is taken up, so a query is always a full scan; the estimate is near the
    // 1,048,576 rows of a full buffer.
    info->estimatedRows = 1000000;
    return SQLITE_OK;
}

int disconnect(sqlite3_vtab *table)
{
    delete reinterpret_cast<BufferVtab *>(table);
    return SQLITE_OK;
}

int open(sqlite3_vtab *table, sqlite3_vtab_cursor **cursor)
{
    auto *opened = new BufferCursor {};
    opened->buffer = reinterpret_cast<BufferVtab *>(table)->buffer;
    *cursor = &opened->base;
    return SQLITE_OK;
}

int close(sqlite3_vtab_cursor *cursor)
{
    delete reinterpret_cast<BufferCursor *>(cursor);
    return SQLITE_OK;
}

BufferCursor &cursorOf(sqlite3_vtab_cursor *cursor)
{
    return *reinterpret_cast<BufferCursor *>(cursor);
}

int filter(sqlite3_vtab_cursor *cursor, int, const char *, int, sqlite3_value **)
{
    cursorOf(cursor).row = 0;
    return SQLITE_OK;
}

int next(sqlite3_vtab_cursor *cursor)
{
    ++cursorOf(cursor).row;
    return SQLITE_OK;
}

int atEnd(sqlite3_vtab_cursor *cursor)
{
    const BufferCursor &at = cursorOf(cursor);
    return at.row >= at.buffer->size();
}

int column(sqlite3_vtab_cursor *cursor, sqlite3_context *context, int index)
{
    const BufferCursor &at = cursorOf(cursor);
    const Row &row = at.buffer->rows()[at.row];
    if (index == NoteIdColumn)
        sqlite3_result_int(context, row.noteId);
    else if (index == WordIdColumn)
        sqlite3_result_int64(context, row.wordId);
    else
        sqlite3_result_int(context, row.place);
    return SQLITE_OK;
}

int rowId(sqlite3_vtab_cursor *cursor, sqlite3_int64 *id)
{
    *id = sqlite3_int64(cursorOf(cursor).row);
    return SQLITE_OK;
}

// Eponymous only (no xCreate): the table exists under the module's name and cannot be created in a schema.
const sqlite3_module BufferModule = [] {
    sqlite3_module module {};
    module.xConnect = connect;
    module.xBestIndex = bestIndex;
    module.xDisconnect = disconnect;
    module.xOpen = open;
    module.xClose = close;
    module.xFilter = filter;
    module.xNext = next;
    module.xEof = atEnd;
    module.xColumn = column;
    module.xRowid = rowId;
    return module;
}();

} // namespace

TOccurrenceBuffer::TOccurrenceBuffer(sqlite3 *db)
    : m_db(db)
{
    // SQLite keeps this pointer, so the buffer must stay at its address for as long as its table
    // can be queried.
    sqlite3_create_module(m_db, BUFFER_TABLE, &BufferModule, this);
}

// Runs on the first add, and on the first add after release(). add() checks no bound itself, so
// the caller has to flush once isFull() is true.
void TOccurrenceBuffer::allocate()
{
    m_block = TLargeBlock(Capacity * sizeof(Row));
    m_rows = reinterpret_cast<Row *>(m_block.data());
}

bool TOccurrenceBuffer::flush()
{
    if (m_size == 0)
        return true;
    const bool copied = sqlite3_exec(m_db,
                            "INSERT INTO main.wordlex (NoteId, WordId, ReleType, WrdPosition) "
                            "SELECT NoteId, WordId, 0, WrdPosition FROM " BUFFER_TABLE,
                            nullptr, nullptr, nullptr)
        == SQLITE_OK;
    // The rows go even when the statement failed: a failed batch is not tried again by the next
    // flush.
    m_size = 0;
    return copied;
}

void TOccurrenceBuffer::release()
{
    // Rows not yet flushed are dropped. The null m_rows set next is what makes a later add()
    // allocate again.
    m_size = 0;
    m_rows = nullptr;
    m_block = TLargeBlock();
}
