// DrawingContent: a drawing as stored bytes and as a document, keeping bytes that do not read as they were.
#pragma once

#include "pagecontent/drawing/blockdocument.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

namespace drawing {

// Shared by whoever shows or stores one drawing (a drawing item, the drawing inside a note and its live view).
// Bytes that read in neither the binary nor the text form are kept: the drawing is then empty and read-only,
// and storing writes the original bytes back rather than an empty drawing over them.
class DrawingContent
{
public:
    DrawingContent();

    BlockDocument &document() { return *m_document; }
    const BlockDocument &document() const { return *m_document; }

    // Reads the binary form, else the text form. False (and the bytes kept) when neither reads.
    bool load(QByteArrayView bytes);
    // A drawing file in the binary or the text form. On an error the drawing shown before stays.
    StreamStatus loadFile(const QString &fileName, bool textForm);
    // The binary form of the document, or the kept bytes.
    QByteArray save() const;
    // Starts an empty drawing.
    void clear();

    bool isReadOnly() const { return m_kept.has_value(); }
    // One line for the user when the bytes were kept; empty otherwise.
    QString notice() const;

private:
    std::unique_ptr<BlockDocument> m_document;
    std::optional<QByteArray> m_kept;
};

} // namespace drawing
