// TOccurrenceBuffer: occurrences gathered in memory and written into "wordlex" by one statement.
#pragma once

#include "platform/memory/largeblock.h"

#include <cstddef>
#include <cstdint>

struct sqlite3;

// A statement per row costs more than the row itself: the buffer is read by SQLite as a table of its own
// (visible to this connection's own statements only) and copied with one INSERT ... SELECT.
class TOccurrenceBuffer
{
public:
    struct Row
    {
        int32_t noteId;
        int32_t place;
        int64_t wordId;
    };

    // Registers the buffer's table on the connection, which must outlive the buffer.
    explicit TOccurrenceBuffer(sqlite3 *db);

    void add(int32_t noteId, int64_t wordId, int32_t place)
    {
        if (!m_rows)
            allocate();
        m_rows[m_size++] = { noteId, place, wordId };
    }
    bool isFull() const { return m_size >= Capacity; }
    const Row *rows() const { return m_rows; }
    size_t size() const { return m_size; }
    // Appends the rows to "wordlex" in the order they came and empties the buffer; false on an SQL error.
    bool flush();
    // Gives the buffer's memory back (after a build); the next add makes it again.
    void release();

private:
    // Rows held before they are written (16 MB).
    static constexpr size_t Capacity = 1 << 20;

    void allocate();

    sqlite3 *m_db;
    TLargeBlock m_block;
    Row *m_rows = nullptr;
    size_t m_size = 0;
};
