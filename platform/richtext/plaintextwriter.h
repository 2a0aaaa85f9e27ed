// PlainTextWriter: a rich document as a text file: ANSI (CP-1252) or Unicode (UTF-16), lines wrapped at a width.
#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;
class RichDocument;
class RichItemSource;

enum class PlainTextEncoding {
    Ansi, // CP-1252; characters outside it become "?"
    Unicode, // UTF-16 little-endian with its byte-order mark, as Windows writes "Unicode" text
};

// Paragraphs (table cells one after another) end in CR LF between each other; a paragraph longer than the width is
// wrapped at the last space before the width (the space is dropped), and a word longer than the width is cut.
class PlainTextWriter
{
public:
    static constexpr int DefaultLineWidth = 80;

    static QByteArray write(const RichDocument &document, PlainTextEncoding encoding, int lineWidth = DefaultLineWidth);
    // The same text of items given piece by piece (notes joined one after another), written to the device paragraph
    // by paragraph and never held whole; false when the device could not take every byte.
    static bool write(
        const RichItemSource &source, PlainTextEncoding encoding, QIODevice &device, int lineWidth = DefaultLineWidth);
    // The text with every line wrapped at the width (0: no wrapping); lines end in CR LF.
    static QString wrapped(const QString &text, int lineWidth);
};
