// TNoteText: the kept characters, searched as they are kept.
#include "editor/search/notetext.h"

#include "platform/richtext/latin1text.h"
#include "platform/richtext/richplaintext.h"

// Gives one way to read and search a text held either as Latin-1 bytes or as UTF-16 units, with
// m_latin1 choosing the cast in each method. The size counts characters of the held form, not
// bytes. Texts made by borrowed have no owner, so their source must outlive them.
TNoteText::TNoteText(std::shared_ptr<const void> owner, const void *data, qsizetype size, bool latin1)
    : m_owner(std::move(owner))
    , m_data(data)
    , m_size(size)
    , m_latin1(latin1)
{
}

TNoteText TNoteText::borrowed(QStringView text)
{
    return TNoteText(nullptr, text.data(), text.size(), false);
}

TNoteText TNoteText::borrowed(const RichPlainText &text)
{
    if (text.isLatin1())
        return TNoteText(nullptr, text.latin1(), text.size(), true);
    return TNoteText(nullptr, text.utf16(), text.size(), false);
}

QChar TNoteText::at(qsizetype index) const
{
    if (m_latin1)
        return QChar::fromLatin1(static_cast<const char *>(m_data)[index]);
    return static_cast<const QChar *>(m_data)[index];
}

QString TNoteText::toString() const
{
    if (m_latin1)
        return QString::fromLatin1(static_cast<const char *>(m_data), m_size);
    return QStringView(static_cast<const QChar *>(m_data), m_size).toString();
}

// For Latin-1 the returned view points into room, which must then stay alive and unchanged as long
// as the view is used. For UTF-16 room is left untouched.
QStringView TNoteText::view(QString &room) const
{
    if (!m_latin1)
        return QStringView(static_cast<const QChar *>(m_data), m_size);
    room.resize(m_size);
    Latin1Text::widen(static_cast<const char *>(m_data), m_size, reinterpret_cast<char16_t *>(room.data()));
    return room;
}

qsizetype TNoteText::indexOf(QStringView term, qsizetype from, Qt::CaseSensitivity sensitivity) const
{
    // An empty term is turned away here because QStringView::indexOf would report it as found at
    // from.
    if (term.isEmpty() || from < 0 || from > m_size)
        return -1;
    if (m_latin1)
        return Latin1Text::indexOf(static_cast<const char *>(m_data), m_size, term, from, sensitivity);
    return QStringView(static_cast<const QChar *>(m_data), m_size).indexOf(term, from, sensitivity);
}
