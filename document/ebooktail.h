// TEBookTail: the last 8 bytes of a stand-alone eBook, which say where the appended book starts.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

class QIODevice;

// A stand-alone eBook is the reader program, the book (a data file) behind it, then the tail: int32 offset of
// the book from the start of the file, int32 magic. The publish step writes Magic; books made by older
// publishers carry OlderMagic, which is read the same way.
struct TEBookTail
{
    static constexpr qint64 Size = 8;
    static constexpr uint32_t Magic = 0x3D6B222E;
    static constexpr uint32_t OlderMagic = 0x3D6B222D;

    qint64 bookOffset = 0;
    qint64 bookLength = 0;

    // Whether the device's last 4 bytes are either magic.
    static bool hasMagic(QIODevice &device);
    // The book the tail points to; nothing without a magic or when the offset points outside the bytes
    // before the tail.
    static std::optional<TEBookTail> read(QIODevice &device);
    // The same for a file; nothing when it cannot be opened.
    static bool fileHasMagic(const QString &path);
};
