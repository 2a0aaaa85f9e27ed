// The word enumeration that fills the word index.
#include "reader/lexwordenumhelper.h"

#include "platform/richtext/richdocument.h"
#include "reader/notepageloader.h"
#include "reader/wordindex.h"

// Feeds a note's words into the index, from a document or from stored content. Both ways set
// m_position back to 0 and send their words through WordFound, which numbers them.
void TLEXWordEnumHelper::IndexEditor(const RichDocument &document)
{
    m_position = 0;
    document.enumerateWords([this](const QString &word) { WordFound(word); });
}

void TLEXWordEnumHelper::IndexContent(int32_t contentFormat, const QByteArray &content)
{
    m_position = 0;
    NotePageLoader::enumerateWords(contentFormat, content, [this](QStringView word) { WordFound(word); });
}

void TLEXWordEnumHelper::WordFound(QStringView word)
{
    // Raised before it is used, so the first word has place 1.
    ++m_position;
    AddOccurrence(m_noteId, m_position, word);
}

void TLEXWordEnumHelper::AddOccurrence(int32_t noteId, int32_t position, QStringView word)
{
    m_index.AddOccurrence(noteId, position, word);
}

qint64 TLEXWordEnumHelper::WordIdOf(const QString &word)
{
    return m_index.WordIdOf(word);
}
