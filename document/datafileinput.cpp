// Bounded reading from the data file's device.
#include "datafileinput.h"

#include "platform/io/mappedfilecopy.h"

#include <QtEndian>

// Positions count from wherever the device stands now, not from its start.
TDataFileInput::TDataFileInput(QIODevice &device, qint64 length)
    : m_device(device)
    , m_length(length)
{
}

QByteArray TDataFileInput::readBytes(qint64 count)
{
    if (m_failed || count < 0 || count > remaining()) {
        m_failed = true;
        return {};
    }
    QByteArray bytes(static_cast<qsizetype>(count), Qt::Uninitialized);
    if (m_device.read(bytes.data(), count) != count) {
        m_failed = true;
        return {};
    }
    m_position += count;
    return bytes;
}

// A failed read also gives 0, so only ok() tells it from a stored 0.
int32_t TDataFileInput::readInt32()
{
    const QByteArray bytes = readBytes(4);
    return bytes.size() == 4 ? qFromLittleEndian<int32_t>(bytes.constData()) : 0;
}

QByteArray TDataFileInput::readBlock()
{
    const int32_t count = readInt32();
    return count > 0 ? readBytes(count) : QByteArray();
}

QByteArray TDataFileInput::readBlockFrom(const TMappedFileCopy &copy)
{
    const int32_t count = readInt32();
    if (m_failed || count <= 0)
        return {};
    // Taken after the count is read, so it marks the first content byte. It is an offset into the
    // copy, while seek needs the device's own: for a reading begun at device offset 1000, start 50
    // is device position 1050.
    const qint64 start = m_position;
    if (count > remaining() || start + count > copy.size() || !m_device.seek(m_device.pos() + count)) {
        m_failed = true;
        return {};
    }
    m_position += count;
    return copy.bytes(start, count);
}
