// TLEXWordEnumHelper: feeds the words of one note into the word index, each with its place in the note.
#pragma once

#include <QString>
#include <cstdint>

class RichDocument;
class TWordIndex;

class TLEXWordEnumHelper
{
public:
    TLEXWordEnumHelper(TWordIndex &index, int32_t noteId)
        : m_index(index)
        , m_noteId(noteId)
    {
    }

    // Starts counting from the first word again and adds every word of the document.
    void IndexEditor(const RichDocument &document);
    // Every word counts for the places, also those the index does not keep.
    void WordFound(const QString &word);
    void AddOccurrence(int32_t noteId, int32_t position, const QString &word);
    qint64 WordIdOf(const QString &word);

private:
    TWordIndex &m_index;
    int32_t m_noteId;
    int32_t m_position = 0;
};
