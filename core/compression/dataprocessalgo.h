// The base of the block processors that turn one stream of bytes into another and back.
#pragma once

#include <QByteArray>
#include <functional>

// A processor works on whole in-memory streams. Source and destination may be one and the same array: the
// result is then built apart and replaces it at the end.
class TDataProcessAlgo
{
public:
    // Called with the processor's tag and the share done in whole percent.
    using ProgressNotification = std::function<void(int tag, int percent)>;

    explicit TDataProcessAlgo(int tag = 0);
    virtual ~TDataProcessAlgo();

    int tag() const { return m_tag; }

    // Processes the first count bytes of source into destination, which is emptied first (its memory is reused).
    // False when the source cannot be processed.
    virtual bool Compress(const QByteArray &source, QByteArray &destination, qsizetype count) = 0;
    virtual bool Decompress(const QByteArray &source, QByteArray &destination, qsizetype count) = 0;

    ProgressNotification onCompressProgress;
    ProgressNotification onDecompressProgress;

private:
    int m_tag = 0;
};
