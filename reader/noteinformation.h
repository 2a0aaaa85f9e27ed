// TNoteInformation: the figures of the document information dialog, counted over the note page shown last.
#pragma once

#include <QString>

class RichDocument;

struct TNoteInformation
{
    QString title;
    QString author;
    QString copyright;
    QString itemName;
    // The stored content's length in bytes (0 for an item that is no note).
    qint64 size = 0;
    int paragraphs = 0;
    int words = 0;
    int characters = 0;
    int hyperlinks = 0;

    // Counts the page's paragraphs, and the words, characters and hyperlinks of its text items.
    void countPage(const RichDocument &page);
    // "n bytes" below 1024, else the size in kb/MB/GB followed by " (n bytes )".
    QString sizeText() const;
};

// The number of words in a text: a letter, an apostrophe or a hyphen starts a word when the character before
// belongs to none; a backslash starts none but keeps the word going (C:\Folder is one word).
int32_t CountPageWords(const QString &text);
