// TNoteTextCache and the headless plain text of note content.
#include "editor/search/notetextcache.h"

#include "editor/note/notecontent.h"
#include "platform/richtext/richdocument.h"

#include <QMutexLocker>

QString NotePlainText(int32_t contentFormat, const QByteArray &content)
{
    if (content.isEmpty())
        return QString();
    RichDocument document;
    const TNoteLoaders loaders { [&document](const QByteArray &rvf) { return document.loadRvf(rvf); },
        [&document](const QByteArray &rtf) { return document.loadRtf(rtf); } };
    LoadNoteContent(loaders, contentFormat, content);
    return document.plainText();
}

bool TNoteTextCache::madeFrom(const Entry &entry, int32_t contentFormat, const QByteArray &content)
{
    if (entry.contentFormat != contentFormat || entry.content.size() != content.size())
        return false;
    return entry.content.constData() == content.constData() || entry.content == content;
}

QString TNoteTextCache::text(int32_t itemId, int32_t contentFormat, const QByteArray &content)
{
    {
        QMutexLocker lock(&m_mutex);
        const auto found = m_entries.find(itemId);
        if (found != m_entries.end() && madeFrom(found->second, contentFormat, content))
            return found->second.text;
    }
    // Made outside the lock, so that the window's thread never waits for a search's extraction.
    QString text = NotePlainText(contentFormat, content);
    QMutexLocker lock(&m_mutex);
    m_entries[itemId] = Entry { contentFormat, content, text };
    return text;
}

void TNoteTextCache::clear()
{
    QMutexLocker lock(&m_mutex);
    m_entries.clear();
}

qsizetype TNoteTextCache::size() const
{
    QMutexLocker lock(&m_mutex);
    return qsizetype(m_entries.size());
}
