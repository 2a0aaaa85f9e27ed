// DrawingContent: reading a stored drawing and writing it back.
#include "drawingcontent.h"

#include <QCoreApplication>

namespace drawing {

// The document exists from construction on, so document() can dereference it without a check. With
// no kept bytes, a new drawing is not read-only.
DrawingContent::DrawingContent()
    : m_document(std::make_unique<BlockDocument>())
{
}

bool DrawingContent::load(QByteArrayView bytes)
{
    m_kept.reset();
    if (bytes.isEmpty()) {
        m_document->clear();
        return true;
    }
    if (m_document->loadFromStream(bytes))
        return true;
    if (m_document->loadFromStreamAny(bytes))
        return true;
    m_document->clear();
    // The view does not own its bytes, so a copy is taken that save() can return later.
    m_kept = bytes.toByteArray();
    return false;
}

StreamStatus DrawingContent::loadFile(const QString &fileName, bool textForm)
{
    // Reading into a separate document leaves the current one and its kept bytes untouched on an
    // error. On success the object itself is replaced, so references taken earlier from document()
    // dangle.
    auto loaded = std::make_unique<BlockDocument>();
    const StreamStatus status = textForm ? loaded->loadFromTextFile(fileName) : loaded->loadFromFile(fileName);
    if (status) {
        m_document = std::move(loaded);
        m_kept.reset();
    }
    return status;
}

QByteArray DrawingContent::save() const
{
    return m_kept ? *m_kept : m_document->writeDocumentStream();
}

void DrawingContent::clear()
{
    m_kept.reset();
    m_document->clear();
}

QString DrawingContent::notice() const
{
    if (!m_kept)
        return QString();
    return QCoreApplication::translate(
        "DrawingContent", "This drawing could not be read; it is kept unchanged and cannot be edited.");
}

} // namespace drawing
