// TNoteTextCache and the headless plain text of note content.
#include "editor/search/notetextcache.h"

#include "core/compression/notecontentcompression.h"
#include "document/outlineitem.h"
#include "platform/io/mappedfilecopy.h"
#include "platform/richtext/richcontenttext.h"
#include "platform/richtext/richdocument.h"
#include "platform/richtext/rtfreader.h"
#include "platform/richtext/rvfreader.h"

#include <QMutexLocker>

namespace {

// What reading a note needs for a while, kept by each thread from one note to the next so that a pass over many
// notes makes no new memory for each; given back after a large note.
struct ReadingRoom
{
    QByteArray unpacked;
    RichPlainText text;

    void giveBackIfLarge()
    {
        constexpr qsizetype MostKept = 4 * 1024 * 1024;
        if (unpacked.capacity() > MostKept)
            unpacked = QByteArray();
        text.releaseRoomAbove(MostKept / 2);
    }
};

ReadingRoom &readingRoom()
{
    thread_local ReadingRoom room;
    return room;
}

QString textOf(const RichContent &content)
{
    if (std::optional<QString> text = RichContentText::plainText(content))
        return *text;
    // Lists and merged cells: only a loaded document tells their text.
    RichDocument document;
    document.setContent(content);
    return document.plainText();
}

// Straight from the stream where it can tell, from the items read otherwise; empty for foreign bytes.
void readRvfText(QByteArrayView rvf, RichPlainText &text)
{
    if (rvf.isEmpty() || RvfReader::readPlainText(rvf, text))
        return;
    text.clear();
    if (const std::optional<RichContent> read = RvfReader::read(rvf).content)
        text.append(textOf(*read));
}

// Read the way the note editor reads it: compressed content unpacked, RTF it cannot read taken as RVF.
void readText(int32_t contentFormat, const QByteArray &content, RichPlainText &text)
{
    if (contentFormat == ContentFormat::Rtf) {
        if (const std::optional<RichContent> read = RtfReader::read(content).content) {
            text.append(textOf(*read));
            return;
        }
    }
    ReadingRoom &room = readingRoom();
    QByteArrayView rvf = content;
    if (contentFormat == ContentFormat::CompressedRichText) {
        DecompressNoteContent(content, room.unpacked);
        rvf = room.unpacked;
    }
    readRvfText(rvf, text);
}

} // namespace

// A note whose bytes wait in the open file's private copy gives their pages back once read: a search reads every
// note, and would otherwise leave the whole file in memory.
void ReadNotePlainText(int32_t contentFormat, const QByteArray &content, RichPlainText &text)
{
    text.clear();
    if (content.isEmpty())
        return;
    readText(contentFormat, content, text);
    TMappedFileCopy::givePagesBack(content);
}

QString NotePlainText(int32_t contentFormat, const QByteArray &content)
{
    ReadingRoom &room = readingRoom();
    ReadNotePlainText(contentFormat, content, room.text);
    QString text = room.text.toString();
    room.giveBackIfLarge();
    return text;
}

bool TNoteTextCache::madeFrom(const Entry &entry, int32_t contentFormat, const QByteArray &content)
{
    if (entry.contentFormat != contentFormat || entry.content.size() != content.size())
        return false;
    return entry.content.constData() == content.constData() || entry.content == content;
}

std::optional<TNoteText> TNoteTextCache::find(int32_t itemId, int32_t contentFormat, const QByteArray &content) const
{
    QMutexLocker lock(&m_mutex);
    const auto found = m_entries.find(itemId);
    if (found != m_entries.end() && madeFrom(found->second, contentFormat, content))
        return found->second.text;
    return std::nullopt;
}

TNoteText TNoteTextCache::keptOrRead(
    int32_t itemId, int32_t contentFormat, const QByteArray &content, RichPlainText &room)
{
    if (std::optional<TNoteText> text = find(itemId, contentFormat, content))
        return *text;
    ReadNotePlainText(contentFormat, content, room);
    return TNoteText::borrowed(room);
}

RichPlainText &TNoteTextCache::passingRoom()
{
    thread_local RichPlainText room;
    return room;
}

void TNoteTextCache::releasePassingRoom(RichPlainText &room)
{
    room.releaseRoomAbove(1024 * 1024); // a large note's room goes with it
}

TNoteText TNoteTextCache::kept(int32_t itemId, int32_t contentFormat, const QByteArray &content)
{
    if (std::optional<TNoteText> text = find(itemId, contentFormat, content))
        return *text;
    // Read outside the lock, so that the window's thread never waits for a search's reading.
    ReadingRoom &room = readingRoom();
    ReadNotePlainText(contentFormat, content, room.text);
    QMutexLocker lock(&m_mutex);
    makeRoomFor(TNoteText::borrowed(room.text).bytes());
    Entry &entry = m_entries[itemId];
    m_bytesInUse -= entry.text.bytes();
    entry = Entry { contentFormat, content, m_store.keep(TNoteText::borrowed(room.text)) };
    m_bytesInUse += entry.text.bytes();
    room.giveBackIfLarge();
    const TNoteText text = entry.text;
    keepAnewWhenMostlyWaste();
    return text;
}

QString TNoteTextCache::text(int32_t itemId, int32_t contentFormat, const QByteArray &content)
{
    return kept(itemId, contentFormat, content).toString();
}

// Texts made again for changed notes leave their old ones in the store; once those are most of it, the texts in
// use move to a new store and the old one goes when no search holds its texts any more.
void TNoteTextCache::keepAnewWhenMostlyWaste()
{
    constexpr qsizetype SmallestWorthMoving = 16 * 1024 * 1024;
    const qsizetype waste = m_store.keptBytes() - m_bytesInUse;
    if (waste < SmallestWorthMoving || waste < m_bytesInUse)
        return;
    TNoteTextStore store;
    for (auto &[id, entry] : m_entries)
        entry.text = store.keep(entry.text);
    m_store = std::move(store);
}

// Past the bound every kept text goes at once: texts already handed out stay readable while they are held.
void TNoteTextCache::makeRoomFor(qsizetype bytes)
{
    if (m_bytesInUse + bytes <= MostKeptBytes)
        return;
    m_entries.clear();
    m_store = TNoteTextStore();
    m_bytesInUse = 0;
}

void TNoteTextCache::clear()
{
    QMutexLocker lock(&m_mutex);
    m_entries.clear();
    m_store = TNoteTextStore();
    m_bytesInUse = 0;
}

qsizetype TNoteTextCache::size() const
{
    QMutexLocker lock(&m_mutex);
    return qsizetype(m_entries.size());
}
