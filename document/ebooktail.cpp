// TEBookTail: the last 8 bytes of a stand-alone eBook.
#include "document/ebooktail.h"

#include <QFile>
#include <QtEndian>

namespace {

std::optional<uint32_t> uint32At(QIODevice &device, qint64 position)
{
    char bytes[4];
    if (position < 0 || !device.seek(position) || device.read(bytes, 4) != 4)
        return std::nullopt;
    return qFromLittleEndian<uint32_t>(bytes);
}

bool isMagic(std::optional<uint32_t> value)
{
    return value == TEBookTail::Magic || value == TEBookTail::OlderMagic;
}

} // namespace

bool TEBookTail::hasMagic(QIODevice &device)
{
    return isMagic(uint32At(device, device.size() - 4));
}

std::optional<TEBookTail> TEBookTail::read(QIODevice &device)
{
    const qint64 size = device.size();
    if (!isMagic(uint32At(device, size - 4)))
        return std::nullopt;
    const std::optional<uint32_t> offset = uint32At(device, size - Size);
    // The offset is a signed 32-bit value; one outside the bytes before the tail points at no book.
    const qint64 bookOffset = offset ? static_cast<int32_t>(*offset) : -1;
    if (bookOffset < 0 || bookOffset > size - Size)
        return std::nullopt;
    return TEBookTail { bookOffset, size - bookOffset - Size };
}

bool TEBookTail::fileHasMagic(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && hasMagic(file);
}
