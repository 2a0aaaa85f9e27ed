// Compressed note content: telling it from plain rich text, and packing and unpacking it.
#pragma once

#include <QByteArray>

// Plain rich text begins with "-8"; anything else of more than two bytes, and anything of two bytes or
// fewer, is taken for compressed blocks.
bool IsCompressedContent(const QByteArray &content);

// Packs the whole source into blocks (the program's compression mode). Source and destination may be the
// same array.
void CompressNoteContent(const QByteArray &source, QByteArray &destination);

// True when the source was compressed blocks and the destination now holds the unpacked content. False when
// the source is plain or damaged: the destination then holds the source's bytes unchanged, so they can be
// loaded as they are. Source and destination may be the same array.
bool DecompressNoteContent(const QByteArray &source, QByteArray &destination);
