// TNoteTextCache: the plain text of each note's content, made once per content and kept for the searches.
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
// made from. Safe to use from a search thread and the window's thread at once.
class TNoteTextCache
{
public:
    // A text handed out stays readable while it is held, whatever happens to its entry.
    TNoteText kept(int32_t itemId, int32_t contentFormat, const QByteArray &content);
    QString text(int32_t itemId, int32_t contentFormat, const QByteArray &content);
    // The kept text, or else the text read into room and not kept: for a walk that passes most notes by once.
    TNoteText keptOrRead(int32_t itemId, int32_t contentFormat, const QByteArray &content, RichPlainText &room);
    // Another document: nothing kept belongs to it.
    void clear();
    qsizetype size() const;

private:
    struct Entry
    {
        int32_t contentFormat = 0;
        QByteArray content; // shares the stored bytes, so a look-up mostly compares pointers
        TNoteText text;
    };
    static bool madeFrom(const Entry &entry, int32_t contentFormat, const QByteArray &content);
    std::optional<TNoteText> find(int32_t itemId, int32_t contentFormat, const QByteArray &content) const;
    void keepAnewWhenMostlyWaste();

    mutable QMutex m_mutex;
    std::unordered_map<int32_t, Entry> m_entries;
    TNoteTextStore m_store;
    qsizetype m_bytesInUse = 0; // of the entries' texts; the rest of the store's is of texts made again
};
