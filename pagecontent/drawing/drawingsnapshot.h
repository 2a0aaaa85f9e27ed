// DrawingSnapshot: one state of a drawing for undo or redo, as its stream or as a replaced document kept whole.
#pragma once

#include <QByteArray>
#include <memory>

namespace drawing {

class BlockDocument;

// An undo step restores a snapshot by reading its stream. The state an undo replaces is kept as its block tree
// instead, and written to a stream only when a redo needs it (or when the history keeps it for longer): the
// stream is the same either way, since nothing changes a kept document.
class DrawingSnapshot
{
public:
    explicit DrawingSnapshot(QByteArray stream);
    explicit DrawingSnapshot(std::unique_ptr<BlockDocument> kept);
    DrawingSnapshot(DrawingSnapshot &&) noexcept;
    DrawingSnapshot &operator=(DrawingSnapshot &&) noexcept;
    ~DrawingSnapshot();

    bool isKeptWhole() const { return m_kept != nullptr; }
    // The document stream; a kept document is written (and let go) on the first call.
    const QByteArray &stream();
    // Writes a kept document to its stream now, so it holds no more than a stream does.
    void compact();

private:
    QByteArray m_stream;
    std::unique_ptr<BlockDocument> m_kept;
};

} // namespace drawing
