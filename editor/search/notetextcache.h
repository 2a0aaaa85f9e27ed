// TNoteTextCache: the plain text of notes' content, read for the searches; a few kept, within a bound.
#pragma once

#include "editor/search/notetext.h"
#include "editor/search/notetextstore.h"
#include "platform/richtext/richplaintext.h"

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <cstdint>
#include <optional>
#include <unordered_map>

// The content as the rich-text engine writes it as Unicode text (paragraphs joined by CR LF, table cells one
// paragraph after another), read by its content format; empty for empty or foreign content. Needs no window
// and runs on any thread. Read into text, whose memory is used again.
void ReadNotePlainText(int32_t contentFormat, const QByteArray &content, RichPlainText &text);
QString NotePlainText(int32_t contentFormat, const QByteArray &content);

// Keyed by item id; an entry is made again when the item's stored content or format is no longer the one it was
// made from. A search over every note keeps none of their texts: read again, they cost less time than keeping them
// all costs memory. Only texts asked for one by one are kept (the note of a result gone to), at most MostKeptBytes of
// them. Safe to use from a search thread and the window's thread at once.
class TNoteTextCache
{
public:
    static constexpr qsizetype MostKeptBytes = 8 * 1024 * 1024;

    // A text handed out stays readable while it is held, whatever happens to its entry.
    TNoteText kept(int32_t itemId, int32_t contentFormat, const QByteArray &content);
    QString text(int32_t itemId, int32_t contentFormat, const QByteArray &content);
    // For a walk that passes most notes by once: use is given the kept text, or else the text read into the
    // calling thread's room and not kept, and returns what it found in it.
    template <typename Use> auto passing(int32_t itemId, int32_t contentFormat, const QByteArray &content, Use use)
    {
        RichPlainText &room = passingRoom();
        auto found = use(keptOrRead(itemId, contentFormat, content, room));
        releasePassingRoom(room);
        return found;
    }
    // Another document: nothing kept belongs to it.
    void clear();
    qsizetype size() const;

private:
    TNoteText keptOrRead(int32_t itemId, int32_t contentFormat, const QByteArray &content, RichPlainText &room);
    static RichPlainText &passingRoom();
    static void releasePassingRoom(RichPlainText &room);

    struct Entry
    {
        int32_t contentFormat = 0;
        QByteArray content; // shares the stored bytes, so a look-up mostly compares pointers
        TNoteText text;
    };
    static bool madeFrom(const Entry &entry, int32_t contentFormat, const QByteArray &content);
    std::optional<TNoteText> find(int32_t itemId, int32_t contentFormat, const QByteArray &content) const;
    void keepAnewWhenMostlyWaste();
    void makeRoomFor(qsizetype bytes);

    mutable QMutex m_mutex;
    std::unordered_map<int32_t, Entry> m_entries;
    TNoteTextStore m_store;
    qsizetype m_bytesInUse = 0; // of the entries' texts; the rest of the store's is of texts made again
};
