// TOccurrenceBuffer: occurrences gathered in memory and written into "wordlex" by one statement.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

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

    void add(int32_t noteId, int64_t wordId, int32_t place) { m_rows.push_back({ noteId, place, wordId }); }
    bool isFull() const { return m_rows.size() >= Capacity; }
    // Appends the rows to "wordlex" in the order they came and empties the buffer; false on an SQL error.
    bool flush();

private:
    // Rows held before they are written (16 MB).
    static constexpr size_t Capacity = 1 << 20;

    sqlite3 *m_db;
    std::vector<Row> m_rows;
};
