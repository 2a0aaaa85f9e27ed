// RichPlainText: the growing text and its turn from Latin-1 to UTF-16.
#include "platform/richtext/richplaintext.h"

#include "platform/richtext/latin1text.h"

#include <algorithm>
#include <cstring>

// Grows a text in one buffer that holds either one or two bytes a character; m_size counts
// characters, m_capacity bytes. Appending goes through the extend methods, which make room and
// then move the size on. The first piece that does not fit Latin-1 widens everything before it.
void RichPlainText::clear()
{
    m_size = 0;
    m_latin1 = true;
}

QString RichPlainText::toString() const
{
    if (m_latin1)
        return QString::fromLatin1(latin1(), m_size);
    return QString(reinterpret_cast<const QChar *>(utf16()), m_size);
}

void RichPlainText::append(QStringView text)
{
    if (m_latin1 && Latin1Text::fits(text))
        Latin1Text::narrow(text, extendLatin1(text.size()));
    else
        std::memcpy(extendUtf16(text.size()), text.data(), size_t(text.size()) * 2);
}

void RichPlainText::appendLatin1(const char *characters, qsizetype count)
{
    if (m_latin1)
        std::memcpy(extendLatin1(count), characters, size_t(count));
    else
        Latin1Text::widen(characters, count, extendUtf16(count));
}

char *RichPlainText::extendLatin1(qsizetype count)
{
    reserveBytes(m_size + count);
    char *added = m_room.get() + m_size;
    m_size += count;
    return added;
}

char16_t *RichPlainText::extendUtf16(qsizetype count)
{
    // Widening comes first, because the room is then reckoned, and the old characters copied, at
    // two bytes each.
    turnUtf16();
    reserveBytes((m_size + count) * 2);
    char16_t *added = reinterpret_cast<char16_t *>(m_room.get()) + m_size;
    m_size += count;
    return added;
}

void RichPlainText::truncate(qsizetype size)
{
    // A size past the end changes nothing, and a text that has turned UTF-16 stays so.
    m_size = std::min(m_size, size);
}

void RichPlainText::releaseRoomAbove(qsizetype bytes)
{
    if (m_capacity <= bytes)
        return;
    m_room.reset();
    m_capacity = 0;
    m_size = 0;
    m_latin1 = true;
}

void RichPlainText::reserveBytes(qsizetype bytes)
{
    if (bytes <= m_capacity)
        return;
    // At least doubling spares a copy on every append: 5000 bytes asked of a room of 4096 give
    // 8192.
    const qsizetype capacity = std::max({ bytes, m_capacity * 2, qsizetype(4096) });
    auto room = std::make_unique_for_overwrite<char[]>(size_t(capacity));
    // m_size still counts only the old characters here, as the extend methods raise it after this
    // call.
    if (m_room)
        std::memcpy(room.get(), m_room.get(), size_t(this->bytes(m_size)));
    m_room = std::move(room);
    m_capacity = capacity;
}

// The characters so far widened in place, from the last one back so that none is overwritten before it is read.
void RichPlainText::turnUtf16()
{
    if (!m_latin1)
        return;
    reserveBytes(m_size * 2);
    const auto *narrow = reinterpret_cast<const uchar *>(m_room.get());
    auto *wide = reinterpret_cast<char16_t *>(m_room.get());
    for (qsizetype index = m_size; index-- > 0;)
        wide[index] = narrow[index];
    m_latin1 = false;
}
