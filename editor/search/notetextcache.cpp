// TNoteTextCache and the headless plain text of note content.
#include "editor/search/notetextcache.h"

#include "core/compression/notecontentcompression.h"
#include "document/outlineitem.h"
#include "platform/richtext/richcontenttext.h"
#include "platform/richtext/richdocument.h"
#include "platform/richtext/rtfreader.h"
#include "platform/richtext/rvfreader.h"

#include <QMutexLocker>

namespace {

std::optional<RichContent> readRvf(const QByteArray &rvf)
{
    if (rvf.isEmpty())
        return std::nullopt;
    return std::move(RvfReader::read(rvf).content);
}

// The items the note editor's document is loaded with, read the way it reads them (compressed content unpacked,
// RTF it cannot read taken as RVF); nothing where the document stays empty or shows foreign bytes.
std::optional<RichContent> readNoteContent(int32_t contentFormat, const QByteArray &content)
{
    if (contentFormat == ContentFormat::CompressedRichText) {
        QByteArray unpacked;
        DecompressNoteContent(content, unpacked);
        return readRvf(unpacked);
    }
    if (contentFormat == ContentFormat::Rtf) {
        if (std::optional<RichContent> read = RtfReader::read(content).content)
            return read;
    }
    return readRvf(content);
}

} // namespace

QString NotePlainText(int32_t contentFormat, const QByteArray &content)
{
    if (content.isEmpty())
        return QString();
    const std::optional<RichContent> read = readNoteContent(contentFormat, content);
    if (!read)
        return QString();
    if (std::optional<QString> text = RichContentText::plainText(*read))
        return *text;
    // Lists and merged cells: only a loaded document tells their text.
    RichDocument document;
    document.setContent(*read);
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
