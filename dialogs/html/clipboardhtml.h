// TClipboardHtml: HTML on the clipboard in its header form ("Version:" and byte offsets), read and written.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

struct TClipboardHtmlRead;

// The header names the HTML, the copied fragment inside it and the page it came from, by 0-based byte offsets
// from the start of the block; the text is UTF-8.
struct TClipboardHtml
{
    QString html; // the HTML, fragment included, decoded
    qsizetype fragmentStart = -1; // the character before the fragment
    qsizetype fragmentEnd = -1; // the fragment's last character
    QString basePath; // the folder or web folder of the copied page, ending in its separator
    bool fromLocalPage = false; // the page was a local file

    // What a block reads as: nothing and no error when it is not in the header form or lacks a label; an error
    // (and no HTML) when a label has no number or the offsets leave the block or run backwards.
    static TClipboardHtmlRead read(const QByteArray &block);

    // The header form of HTML as this platform's clipboard carries it: the fragment between the StartFragment and
    // EndFragment comments, else the body, else everything; the source address as found beside it.
    static QByteArray wrap(const QByteArray &utf8Html, const QString &sourceUrl);
};

struct TClipboardHtmlRead
{
    std::optional<TClipboardHtml> html;
    QString error;
};
