// TDataFileInput: bounded reading of a data file from a device, straight into the streams that keep the bytes.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <cstdint>

class TMappedFileCopy;

// Reads at most length bytes from the device's current position. A read that needs more than is left fails
// before anything is allocated and sets the sticky failure flag.
class TDataFileInput
{
public:
    TDataFileInput(QIODevice &device, qint64 length);

    qint64 position() const { return m_position; }
    qint64 remaining() const { return m_length - m_position; }
    bool atEnd() const { return m_position >= m_length; }
    bool ok() const { return !m_failed; }

    // Exactly count bytes, or empty and failure.
    QByteArray readBytes(qint64 count);
    int32_t readInt32();
    // An int32 count and that many bytes; a count of 0 or less is an empty block.
    QByteArray readBlock();
    // A block whose bytes are left where they are: read past, and taken from the copy of what is being read (the
    // copy starts where this reading started).
    QByteArray readBlockFrom(const TMappedFileCopy &copy);

private:
    QIODevice &m_device;
    qint64 m_length;
    qint64 m_position = 0;
    bool m_failed = false;
};
