// DrawingSnapshot: a stream, or a kept document written when its stream is first needed.
#include "drawingsnapshot.h"

#include "pagecontent/drawing/blockdocument.h"

namespace drawing {

DrawingSnapshot::DrawingSnapshot(QByteArray stream)
    : m_stream(std::move(stream))
{
}

DrawingSnapshot::DrawingSnapshot(std::unique_ptr<BlockDocument> kept)
    : m_kept(std::move(kept))
{
}

DrawingSnapshot::DrawingSnapshot(DrawingSnapshot &&) noexcept = default;
DrawingSnapshot &DrawingSnapshot::operator=(DrawingSnapshot &&) noexcept = default;
DrawingSnapshot::~DrawingSnapshot() = default;

const QByteArray &DrawingSnapshot::stream()
{
    compact();
    return m_stream;
}

void DrawingSnapshot::compact()
{
    if (!m_kept)
        return;
    m_stream = m_kept->writeDocumentStream();
    m_kept.reset();
}

} // namespace drawing
