// Books of a few notes for the search tests, written by the fixture writers and read as the reader reads them.
#pragma once

#include "document/documenttesthost.h"
#include "reader/readerbook.h"
#include "support/datafilefixtures.h"
#include "support/notefixtures.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace SearchBook {

struct Note
{
    uint32_t id;
    QString name;
    QStringList paragraphs;
    uint32_t kind = 2;
    QByteArray password; // scrambled
};

inline DataFileFixture::Document document(const std::vector<Note> &notes)
{
    DataFileFixture::Document book;
    for (const Note &note : notes) {
        DataFileFixture::Item item;
        item.id = note.id;
        item.name = note.name;
        item.kind = note.kind;
        item.password = note.password;
        if (!note.paragraphs.isEmpty())
            item.content = NoteFixture::paragraphs(note.paragraphs);
        book.items.push_back(item);
    }
    return book;
}

inline void load(TReaderBook &book, const std::vector<Note> &notes)
{
    const QByteArray bytes = DataFileFixture::dataFile("4.0", document(notes));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    TestHost host;
    ASSERT_TRUE(book.load(buffer, bytes.size(), QStringLiteral("book.qbe"), host).ok);
}

} // namespace SearchBook
