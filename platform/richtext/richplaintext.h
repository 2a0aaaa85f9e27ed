// RichPlainText: a plain text made piece by piece, one byte a character while every character is Latin-1.
#pragma once

#include <QString>
#include <QStringView>
#include <memory>

// Reading a note's text appends to one of these; its room is kept from one text to the next, so that a pass over
// many notes asks for no new memory, and most texts never take the two bytes a character of UTF-16.
class RichPlainText
{
public:
    // Empty again, keeping the room.
    void clear();
    bool isLatin1() const { return m_latin1; }
    qsizetype size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    // The characters: Latin-1 bytes while isLatin1(), UTF-16 units otherwise.
    const char *latin1() const { return m_room.get(); }
    const char16_t *utf16() const { return reinterpret_cast<const char16_t *>(m_room.get()); }
    QString toString() const;

    void append(QStringView text);
    void appendLatin1(const char *characters, qsizetype count);
    // Room for count more characters at the end, to be written by the caller: Latin-1 bytes (only while the text is
    // Latin-1) or UTF-16 units (the text turns UTF-16 first).
    char *extendLatin1(qsizetype count);
    char16_t *extendUtf16(qsizetype count);
    // Drops the characters from size on.
    void truncate(qsizetype size);

    // After use: gives back its room, and the text with it, when that room is more than bytes, so that one large
    // text does not keep it.
    void releaseRoomAbove(qsizetype bytes);

private:
    qsizetype bytes(qsizetype characters) const { return m_latin1 ? characters : characters * 2; }
    void reserveBytes(qsizetype bytes);
    void turnUtf16();

    std::unique_ptr<char[]> m_room;
    qsizetype m_capacity = 0; // bytes
    qsizetype m_size = 0; // characters
    bool m_latin1 = true;
};
