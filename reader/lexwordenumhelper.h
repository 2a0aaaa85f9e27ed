// TLEXWordEnumHelper: feeds the words of one note into the word index, each with its place in the note.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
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
    // The same for a note's content, read as the page reads it.
    void IndexContent(int32_t contentFormat, const QByteArray &content);
    // Every word counts for the places, also those the index does not keep.
    void WordFound(QStringView word);
    void AddOccurrence(int32_t noteId, int32_t position, QStringView word);
    qint64 WordIdOf(const QString &word);

private:
    TWordIndex &m_index;
    int32_t m_noteId;
    int32_t m_position = 0;
};
