// The bytes of a hand-over between two starts of a program: a list of texts.
#pragma once

#include <QByteArray>
#include <QStringList>
#include <optional>

// Layout (little-endian): int32 length of what follows; int32 number of texts; per text an int32 byte count
// and that many UTF-8 bytes.
namespace HandOverMessage {

// Larger frames are refused: a hand-over is a few file names.
constexpr qint32 kMaxFrameBytes = 1 << 20;
// The byte the receiving instance answers with once it has taken the message.
constexpr char kReceived = 0x06;

QByteArray encode(const QStringList &texts);
// The texts of a frame whose length prefix has been read and removed; empty when the bytes are damaged.
std::optional<QStringList> decodeBody(QByteArrayView body);
// The body length announced at the start of bytes, once 4 bytes are there; -1 when the length is unusable.
std::optional<qint32> announcedLength(QByteArrayView bytes);

} // namespace HandOverMessage
